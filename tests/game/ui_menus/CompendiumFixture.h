/*
 * Opens the compendium from the title screen and lets tests step the engine until a page has
 * finished its list. SetUp launches the game first and then swaps the profile's statistics store
 * for an in-memory one, so a test adds its statistics after SetUp and before OpenFromTitle for the
 * first build to see them. The waiting helpers are bounded loops followed by an assertion, so a
 * build that hangs fails the test instead of blocking the run.
 */
#pragma once
// The compendium opened from the title over a profile whose statistics count in memory.
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "game/ui_menus/MenuFixture.h"
#include "engine/render/Display.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/KeyDescParam.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_run/UILegendArtifact.h"

using Cat = GameStatDefines::ECategory;

// Counts in memory; counts how often the store was written.
struct CountingStatIO : GameStatIO {
    std::unordered_map<std::string, int> counts;
    int writes = 0;
    void AddStat(const std::string& key, int add) override { counts[key] += add; }
    // Looks the key up before indexing, because operator[] would insert an entry of 0 for a
    // statistic that was merely read.
    int GetStat(const std::string& key) override { return counts.count(key) ? counts[key] : 0; }
    void RunPersistence() override { ++writes; }
};

class CompendiumTest : public MenuTest {
protected:
    // The store is swapped last, since Profile() and its ProfileStat must already exist when io is
    // replaced.
    void SetUp() override {
        MenuTest::SetUp();
        LaunchToTitle();
        stat = std::make_shared<CountingStatIO>();
        Profile()->ProfileStat->io = stat;
    }
    GameStatCollectorORV& Stat() { return *Profile()->ProfileStat; }
    static UIGameWiki* Wiki() { return Canvas()->GameWiki.Get(); }
    static bool Shown(eng::Component* c) { return MenuTest::Shown(c); }
    // A null object counts as not shown, and an active object under an inactive parent does too.
    static bool Shown(eng::GameObject* go) { return go && go->activeInHierarchy(); }
    static UILibCards* Cards() { return Wiki()->LibCards.Get(); }
    // Opens it from the title and waits out the start-up and the first list.
    void OpenFromTitle() {
        Tap(CoverButton("BtnWiki"));
        ASSERT_TRUE(Shown(Wiki()));
        for (int i = 0; i < 400 && (Shown(Wiki()->GOLoading.Get()) || Cards()->IsBuilding()); ++i) eng::Engine::Step();
        ASSERT_FALSE(Shown(Wiki()->GOLoading.Get()));
        ASSERT_TRUE(Shown(Wiki()->GOMainPanel.Get()));
    }
    static void WaitBuilt(UIWikiListPage* page) {
        // Steps once before the first look at IsBuilding, so a build that starts on the next frame
        // is not taken for a finished one.
        eng::Engine::Step();
        for (int i = 0; i < 400 && page->IsBuilding(); ++i) eng::Engine::Step();
        ASSERT_FALSE(page->IsBuilding());
    }
    static std::vector<std::string> CardKeysOf(const std::string& character) {
        std::vector<std::string> keys;
        for (auto& c : *GameAPPGlobal::CardV3Loader->GetAllCardDefinesOfCharactor(character))
            if (c->Base.MainType != ECardMainType::SP &&
                (c->CardPoolConf.AmtInPool > 0 || c->CardPoolConf.ShowInLibIfAmt0))
                keys.push_back(c->Base.LocNameKey);
        return keys;
    }
    // Returns null for a card the profile has not visited, even when its entry stands in the list.
    static UIWikiCardObj* CardEntry(const std::string& key) {
        for (UIWikiEntryObj* e : Cards()->ShownEntries())
            if (auto* c = dynamic_cast<UIWikiCardObj*>(e); c && c->IsVisited() && c->UICard &&
                                                           c->UICard->CardDefine->Base.LocNameKey == key)
                return c;
        return nullptr;
    }
    // Shared with the profile, so a test can read counts and writes of the very object the game
    // adds to.
    std::shared_ptr<CountingStatIO> stat;
};
