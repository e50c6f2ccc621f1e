// Every button of the title, the path-map HUD and the pause screen, and the close or back of each
// screen they open, tapped by injected pointer input on the shipped game. A tap must change what
// the player sees or what the game holds: a screen opened or closed, a run started or ended, an
// address opened, the application asked to quit. Each case prints the buttons it tapped with
// what changed, and fails naming a button whose tap changed nothing or not what it should.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "RunEndFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/services/Application.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_menus/UIProfilePanel.h"
#include "game/ui_menus/UIStatAndHistory.h"
#include "game/ui_menus/UISysConfigOptions.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelPause.h"
#include "game/ui_run/UIPanelUpgradeCtrl.h"

namespace {

// What a tap may change, read before and after it.
struct Seen {
    // The screens shown: the canvas's active children and theirs, by path.
    std::set<std::string> shown;
    size_t urls = 0;
    bool quit = false, playing = false, runFile = false;
};

class EveryButtonTest : public RunEndTest {
protected:
    void SetUp() override {
        RunEndTest::SetUp();
        Launch();
    }
    void TearDown() override {
        std::printf("Buttons tapped:\n");
        for (const auto& l : tapped) std::printf("  %s\n", l.c_str());
        RunEndTest::TearDown();
    }

    Seen Look() const {
        Seen s;
        for (auto& c : Canvas()->gameObject()->children()) {
            // The main panel is empty (it has nothing of its own to show), and any panel opened by
            // name hides it.
            if (!c->activeSelf() || c->name() == "UIPanelMain") continue;
            s.shown.insert(c->name());
            for (auto& g : c->children())
                if (g->activeSelf()) s.shown.insert(c->name() + "/" + g->name());
        }
        s.urls = urls.size();
        s.quit = eng::Engine::QuitRequested();
        s.playing = Gpc()->IsGamePlaying;
        s.runFile = GameInterruptSaveLoad::HaveAnInterruptSave();
        return s;
    }
    // What changed, in words; empty when nothing did.
    std::string Change(const Seen& a, const Seen& b) const {
        // A screen shown or hidden whole is named alone, without its parts.
        auto listed = [](const std::set<std::string>& from, const std::set<std::string>& other) {
            std::string names;
            for (const auto& n : from) {
                const auto slash = n.find('/');
                if (other.count(n) || (slash != std::string::npos && !other.count(n.substr(0, slash)))) continue;
                names += (names.empty() ? "" : ", ") + n;
            }
            return names;
        };
        const std::string opened = listed(b.shown, a.shown), closed = listed(a.shown, b.shown);
        std::string out;
        auto add = [&out](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
        if (!opened.empty()) add("shown " + opened);
        if (!closed.empty()) add("hidden " + closed);
        if (b.urls > a.urls) add("opened the address " + urls.back());
        if (b.quit != a.quit) add("asked to quit");
        if (b.playing != a.playing) add(b.playing ? "a run started" : "the run ended");
        if (b.runFile != a.runFile) add(b.runFile ? "the run's file written" : "the run's file given up");
        return out;
    }
    // Taps the button and answers what changed; a tap that changed nothing fails by its name.
    std::string Press(const std::string& name, eng::GameObject* button, bool touch = false) {
        if (!button || !button->activeInHierarchy()) {
            ADD_FAILURE() << "the button " << name << " is not shown";
            tapped.push_back(name + ": not shown");
            return "";
        }
        const Seen before = Look();
        UiClickOrTap(button, touch);
        eng::Engine::StepFrames(3);
        const std::string change = Change(before, Look());
        tapped.push_back(name + ": " + (change.empty() ? "nothing changed" : change));
        EXPECT_FALSE(change.empty()) << "tapping " << name << " changed nothing";
        return change;
    }
    // The first shown object of that name under the screen, at any depth.
    static eng::GameObject* Under(eng::Component* screen, const std::string& name) {
        return screen ? Under(screen->gameObject(), name) : nullptr;
    }
    static eng::GameObject* Under(eng::GameObject* go, const std::string& name) {
        if (!go || !go->activeInHierarchy()) return nullptr;
        for (auto& c : go->children()) {
            if (c->name() == name && c->activeInHierarchy()) return c.get();
            if (eng::GameObject* deeper = Under(c.get(), name)) return deeper;
        }
        return nullptr;
    }
    // The screen opens at the button's tap and closes at its own close or back, back to what
    // was shown before.
    void OpensAndCloses(const std::string& name, eng::GameObject* button, eng::Component* screen,
                        const std::string& closeName, bool touch = false) {
        ASSERT_NE(screen, nullptr) << name;
        const Seen before = Look();
        Press(name, button, touch);
        EXPECT_TRUE(Shown(screen)) << name << " did not open " << screen->gameObject()->name();
        Press(name + " > " + closeName, Under(screen, closeName), touch);
        EXPECT_FALSE(Shown(screen)) << name << " > " << closeName << " left it open";
        EXPECT_EQ(Look().shown, before.shown) << name << " > " << closeName << ": " << Change(before, Look());
    }
    static eng::GameObject* ConfirmButton(bool yes) {
        return (yes ? Confirm()->TxtConfirm : Confirm()->TxtCancel)->gameObject()->parent();
    }
    static eng::GameObject* HudButton(const std::string& name) { return Hud()->gameObject()->Find(name); }
    static eng::GameObject* PauseButton(const std::string& name) { return Pause()->BtnExParent->Find(name); }
    static UIOnPathMap* Hud() { return Canvas()->OnPathMap.Get(); }
    static UIPanelPause* Pause() { return Canvas()->PanelPause.Get(); }
    static void WaitForMap() {
        for (int i = 0; i < 300 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
        ASSERT_TRUE(Gpc()->IsReadyToPlay);
    }

    std::vector<std::string> tapped;
};

TEST_F(EveryButtonTest, EveryTitleButtonAndTheBackOfWhatItOpens) {
    Profile()->SetFinishedTutorialStage();
    // The opening's white layer fades by itself; the menu is tapped once it has gone.
    for (int i = 0; i < 120 && Cover()->GOFadeInWhite->activeSelf(); ++i) eng::Engine::Step();
    ASSERT_FALSE(Cover()->GOFadeInWhite->activeSelf());

    OpensAndCloses("title: Profiles", CoverButton("BtnProfile"), Canvas()->ProfilePanel.Get(), "BtnBack");
    OpensAndCloses("title: Compendium", CoverButton("BtnWiki"), Canvas()->GameWiki.Get(), "BtnClose");
    OpensAndCloses("title: Statistics", CoverButton("BtnStat"), Canvas()->StatAndHistory.Get(), "BtnClose");
    OpensAndCloses("title: Options", CoverButton("BtnSysConfig"), Canvas()->SysConfigOptions.Get(), "BtnSaveClose");

    // The change log is the one shipped in the assets, opened where it lies.
    Press("title: Change Log", CoverButton("BtnChangeLog"));
    ASSERT_FALSE(urls.empty());
    auto log = eng::Resources::Resolve(Cover()->ChangeLogURLSteam);
    ASSERT_TRUE(log) << Cover()->ChangeLogURLSteam;
    EXPECT_EQ(urls.back(), eng::Application::FileUrl(*log));
    EXPECT_TRUE(eng::Application::IsOpenableUrl(urls.back()));

    // Each link the menu shows opens its address.
    for (const char* link : {"BtnQQGroup", "BtnDiscord", "BtnTwitter", "BtnWishlist"})
        if (eng::GameObject* b = CoverButton(link)) {
            const size_t before = urls.size();
            Press(std::string("title: ") + link, b);
            EXPECT_EQ(urls.size(), before + 1) << link;
        }

    // New Game opens the character choice, whose back returns to the title.
    EXPECT_FALSE(Cover()->BtnContinue->activeInHierarchy());
    Press("title: New Game", CoverButton("BtnNewGame"), true);
    EXPECT_EQ(OpenPanelName(), "UIPanelChooseCharactor");
    Press("character choice: Back", Under(Choose(), "BtnBack"), true);
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");

    Press("title: Quit", CoverButton("BtnQuit"));
    EXPECT_TRUE(eng::Engine::QuitRequested());
}

// The shipped configuration sets no community link and no store page, so the menu shows none of
// them: a title built with them set shows each, and each opens its own address.
TEST_F(EveryButtonTest, EachLinkTheTitleShowsOpensItsAddress) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(CoverButton("BtnQQGroup"), nullptr);
    // The shipped values come back however the case ends.
    struct Restore {
        DevConfSO* dev;
        DevConfSO conf;
        std::string store;
        ~Restore() {
            *dev = conf;
            const_cast<UIMenuLooks&>(UIMenuLooks::Get()).WishlistURL = store;
        }
    } restore{dev, *dev, UIMenuLooks::Get().WishlistURL};
    dev->QQGroupLink = "https://qq.example.org/group";
    dev->DiscordLink = "https://discord.example.org/invite";
    dev->TwitterLink = "https://twitter.example.org/cardgrid";
    auto& looks = const_cast<UIMenuLooks&>(UIMenuLooks::Get());
    looks.WishlistURL = "https://store.example.org/cardgrid";
    Cover()->ClosePanel();
    auto* go = eng::GameObject::Create("UIPanelCover", Canvas()->gameObject());
    UIPanelCover* cover = go->AddComponent<UIPanelCover>();
    eng::Engine::StepFrames(2);
    const struct {
        const char* button;
        std::string address;
    } links[] = {{"BtnQQGroup", dev->QQGroupLink},
                 {"BtnDiscord", dev->DiscordLink},
                 {"BtnTwitter", dev->TwitterLink},
                 {"BtnWishlist", looks.WishlistURL}};
    for (const auto& l : links) {
        Press(std::string("title: ") + l.button, cover->gameObject()->Find(std::string("MainMenuArea/") + l.button));
        ASSERT_FALSE(urls.empty()) << l.button;
        EXPECT_EQ(urls.back(), l.address) << l.button;
    }
}

TEST_F(EveryButtonTest, EveryHudAndPauseButtonAndTheCloseOfWhatItOpens) {
    // The run starts from the title as a player starts it: New Game, the class, the character
    // (whose page's back is tapped on the way), Next.
    Profile()->SetFinishedTutorialStage();
    eng::Random::InitState(20261229);
    Press("title: New Game", CoverButton("BtnNewGame"), true);
    Press("class choice: Warrior", Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"), true);
    UIChooseSubClass* page = Choose()->ChooseSubClass.Get();
    ASSERT_TRUE(Shown(page));
    Press("character page: Back", Under(page, "BtnBack"), true);
    EXPECT_TRUE(Shown(Choose()->ChooseMainClass.Get()));
    Press("class choice: Warrior", Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"), true);
    for (auto& o : page->CharacerOptionList)
        if (o && o->CharacterDefine && o->CharacterDefine->CharactorNameKey == "Warrior_Hero") UiClickOrTap(o->gameObject(), true);
    ASSERT_TRUE(page->GetSelectedCharacterDefine());
    ASSERT_EQ(page->GetSelectedCharacterDefine()->CharactorNameKey, "Warrior_Hero");
    Press("character page: Next", page->GOBtnNext.Get(), true);
    WaitForMap();
    ASSERT_TRUE(Shown(Hud()));
    // The new run's file is written once its map is up: waited for, so no tap is credited with it.
    for (int i = 0; i < 300 && !GameInterruptSaveLoad::HaveAnInterruptSave(); ++i) eng::Engine::Step();
    ASSERT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());

    Press("HUD: map legend", Hud()->GOTipBtn.Get(), true);
    EXPECT_TRUE(Hud()->GOTipPanel->activeInHierarchy());
    Press("map legend: close", Hud()->GOTipPanel->Find("BtnClose"), true);
    EXPECT_FALSE(Hud()->GOTipPanel->activeInHierarchy());
    EXPECT_TRUE(Hud()->GOTipBtn->activeInHierarchy());
    OpensAndCloses("HUD: backpack", HudButton("BtnBackpack"), Canvas()->Backpack.Get(), "BtnClose", true);
    OpensAndCloses("HUD: upgrade", HudButton("BtnUpgrade"), Canvas()->PanelUpgradeCtrl.Get(), "BtnClose", true);
    OpensAndCloses("HUD: forge", HudButton("BtnLAFrag"), Canvas()->LAFragPrgress.Get(), "GOBtnKeepAndLeave", true);

    // The pause and each of its screens.
    Press("HUD: pause", HudButton("BtnPause"), true);
    ASSERT_TRUE(Shown(Pause()));
    OpensAndCloses("pause: Options", PauseButton("BtnOptions"), Canvas()->SysConfigOptions.Get(), "BtnSaveClose");
    OpensAndCloses("pause: Compendium", PauseButton("BtnWiki"), Canvas()->GameWiki.Get(), "BtnClose");
    OpensAndCloses("pause: Tips", PauseButton("BtnTips"), Canvas()->GamePlayTips.Get(), "BtnClose");
    Press("pause: Continue", PauseButton("BtnContinue"));
    EXPECT_FALSE(Shown(Pause()));

    // Back to the title: asked first; cancelled, the pause stays; confirmed, the run is left
    // with its file kept, and Continue brings it back.
    Press("HUD: pause", HudButton("BtnPause"));
    Press("pause: back to the title", PauseButton("BtnBackToCover"));
    ASSERT_TRUE(ConfirmShown());
    Press("pause: back to the title > cancel", ConfirmButton(false));
    EXPECT_TRUE(Shown(Pause()));
    Press("pause: back to the title", PauseButton("BtnBackToCover"));
    Press("pause: back to the title > confirm", ConfirmButton(true));
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");
    EXPECT_FALSE(Gpc()->IsGamePlaying);
    EXPECT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());

    Press("title: Continue", CoverButton("BtnContinue"));
    WaitForMap();
    EXPECT_TRUE(Shown(Hud()));

    // Giving up: asked first, then the run and its file are gone and the title offers New Game.
    Press("HUD: pause", HudButton("BtnPause"), true);
    Press("pause: give up", PauseButton("BtnGiveUp"), true);
    ASSERT_TRUE(ConfirmShown());
    Press("pause: give up > cancel", ConfirmButton(false), true);
    EXPECT_TRUE(Shown(Pause()));
    Press("pause: give up", PauseButton("BtnGiveUp"), true);
    Press("pause: give up > confirm", ConfirmButton(true), true);
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");
    EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
    EXPECT_TRUE(Cover()->BtnNewGame->activeInHierarchy());
}

}  // namespace
