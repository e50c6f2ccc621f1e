#pragma once
// The two stores on chapter 1's path map with the game canvas: a store node of each kind (the
// seeded map's own, else one put in place of an unvisited fight), entered from the map, and
// helpers for the screens, the confirm dialog, talents, artifacts and the ladder premium.
#include <gtest/gtest.h>

#include <string>

#include "AwardFixture.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/ObjectMaker.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/run/PMN_StoreKinds.h"
#include "game/ui_run/UILAItemShopPanel.h"
#include "game/ui_run/UIShopPanelV3.h"
#include "engine/core/Scene.h"
#include "engine/services/Localization.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "support/LogCapture.h"

class StoreTest : public AwardTest {
protected:
    // The shipped pool offers only a few cards: the run's character gets cards of the tests'
    // own, 8 normal, 6 advanced and 3 legend ones, each twice in the pool.
    void SetUp() override {
        AwardTest::SetUp();
        AddStoreCards(Sess()->CharactorNameKey);
    }
    // Again after a restart, before a saved run holding them is read.
    void AddStoreCards(const std::string& character) {
        ASSERT_TRUE(GameAPPGlobal::CardV3Loader);
        CardV3ConfLoader& loader = *GameAPPGlobal::CardV3Loader;
        auto& list = loader.PlayerCharactorCardsDict[character];
        ASSERT_FALSE(list.empty());
        const auto base = list.front();
        auto add = [&](ECardQuality q, const char* name, int n) {
            for (int i = 0; i < n; ++i) {
                auto c = std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*base));
                c->Base.LocNameKey = std::string("card_store_") + name + std::to_string(i);
                c->Base.Quality = q;
                c->CardPoolConf.AmtInPool = 2;
                c->CardPoolConf.LeastClassPlayedTimes = c->CardPoolConf.LeastCharPlayedTimes = 0;
                list.push_back(c);
                loader.Dict[c->Base.LocNameKey] = c;
            }
        };
        add(ECardQuality::Normal, "n", 8);
        add(ECardQuality::Advanced, "a", 6);
        add(ECardQuality::Legend, "l", 3);
    }

    UIShopPanelV3* CardPanel() const { return Canvas()->ShopPanel.Get(); }
    UILAItemShopPanel* LAPanel() const { return Canvas()->LAItemShopPanel.Get(); }
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

    // The map's node of that kind, else an unvisited fight turned into one; enterable. With
    // neverEntered, a node left open after an entry is passed over too.
    template <class Kind>
    PathMapV3Node* StoreNode(bool neverEntered = false) {
        // The map's own, restocked from the fuller pool.
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            if (dynamic_cast<Kind*>(n->Data.get()) && !n->HasVisited && !(neverEntered && n->Data->visitCnt > 0)) {
                n->Data->GenNodeData();
                return Enterable(n);
            }
        PathMapV3Node* n = Map()->GetNode(EnterableFight());
        auto store = std::make_shared<Kind>();
        store->Crdnt = n->Data->Crdnt;
        store->BelongTo = n;
        n->Data = store;
        store->GenNodeData();
        return Enterable(n);
    }
    static PathMapV3Node* Enterable(PathMapV3Node* n) {
        n->CanVisit = true;
        n->SetVisible(true);
        return n;
    }
    template <class Kind>
    static Kind* DataOf(PathMapV3Node* n) {
        return dynamic_cast<Kind*>(n->Data.get());
    }
    // A tap on the node as the map takes it, then a few frames.
    void Enter(PathMapV3Node* n) {
        Map()->OnNodeClick(*n);
        eng::Engine::StepFrames(3);
    }
    // The question on screen, or empty.
    std::string Asking() const {
        UIConfirm* c = Confirm();
        return Shown(c) && c->TxtContent ? c->TxtContent->text : std::string();
    }
    void Answer(bool yes) {
        if (yes)
            Confirm()->Confirm();
        else
            Confirm()->Cancel();
        eng::Engine::StepFrames(2);
    }
    void Talent(const std::string& key) { Profile()->SaveTalent(key, 1); }
    void GiveLA(const std::string& key) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        Sess()->LAInventory->LAList.push_back(la);
    }
    static bool AlertShown(const std::string& text, const LogCapture& log) {
        for (UIAlert* a : eng::SceneManager::FindObjectsOfType<UIAlert>())
            if (a->TxtContent && a->TxtContent->text.find(text) != std::string::npos) return true;
        return log.Count(text) > 0;
    }
    static std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }
    static std::shared_ptr<ItemsV3Define> Item(const std::string& key, ItemsV3Define::EQuality q, int floatPrice) {
        auto it = std::make_shared<ItemsV3Define>();
        it->Key = key;
        it->Quality = q;
        it->FloatPriceInShop = floatPrice;
        return it;
    }
};
