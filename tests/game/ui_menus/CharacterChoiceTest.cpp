// The character choice: lock reasons, the character page, and the run start's changes to the
// fresh run state, on the shipped game started headless.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/core/Tween.h"
#include "engine/services/Audio.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/Simple2DAnimator.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIDifficultyV2Ctrl.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UIDeadSpace.h"
#include "game/ui_run/UILegendArtifact.h"

namespace {

// Stores the keys in place of the base class's unlocking. A key unlocked twice is stored twice,
// which lets a test check that it happened exactly once.
struct RecordingAch : AchievementMgr {
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
};

class CharacterChoiceTest : public MenuTest {
protected:
    // The title's New Game with the tutorial done: the class page.
    void OpenChoice() {
        LaunchToTitle();
        // This has to precede the New Game call, which leads to the class page for a profile that
        // is done with the tutorial.
        Profile()->SetFinishedTutorialStage();
        Cover()->CheckAndStartNewGame();
        eng::Engine::Step();
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on, so
        // the first failure reported is the one to look at.
        ASSERT_TRUE(Shown(Choose()));
        ASSERT_TRUE(Shown(Choose()->ChooseMainClass.Get()));
    }
    static UIChooseSubClass* Page() { return Choose()->ChooseSubClass.Get(); }
    static eng::GameObject* ClassOption(const std::string& key) {
        return Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_" + key);
    }
    // Opens the class by a tap and selects the character by a tap.
    void Pick(const std::string& charKey) {
        // The class is the part before the first underscore: "Warrior_Hero" gives "Warrior".
        std::string cls = charKey.substr(0, charKey.find('_'));
        // Going back to the class page first lets a test call Pick again while a character page is
        // open.
        Choose()->ShowSelectMainClass();
        Tap(ClassOption(cls));
        ASSERT_TRUE(Shown(Page())) << cls;
        for (auto& o : Page()->CharacerOptionList)
            if (o->CharacterDefine->CharactorNameKey == charKey) {
                Tap(o->gameObject());
                // The loop ends with the tap, so the option list is not walked any further after
                // the selection has run. If no option matches, nothing is tapped and the key
                // comparison below fails.
                break;
            }
        ASSERT_NE(Page()->GetSelectedCharacterDefine(), nullptr);
        ASSERT_EQ(Page()->GetSelectedCharacterDefine()->CharactorNameKey, charKey);
    }
    static int CountCards(const GameSessionData& sess, const std::string& key) {
        int n = 0;
        // The comparison adds 0 or 1. A null entry in the backpack is skipped before its name is
        // read.
        for (auto& c : sess.CardBackpack->allCards) n += c && c->Base.LocNameKey == key;
        return n;
    }
    static int ActiveIcons(eng::GameObject* row) {
        int n = 0;
        // Icons on their way out can still be among the children until the frame ends, so they are
        // left out of the count.
        for (auto& c : row->Find("HoriLayout")->children()) n += c->activeSelf() && !c->IsDestroying();
        return n;
    }
};

TEST_F(CharacterChoiceTest, LockReasonsByTheProfile) {
    OpenChoice();
    // No reason means the character is unlocked, which the helper turns into an empty string.
    auto reason = [](const char* key) { return UIChooseSubClass::GetCharactorLockReason(key).value_or(""); };
    GameStatCollectorORV* stat = Profile()->ProfileStat.get();
    ASSERT_NE(stat, nullptr);

    EXPECT_EQ(reason("Warrior_Hero"), "");
    EXPECT_EQ(reason("Warrior_Defense"), "char_unlock_chapter1Hero");
    EXPECT_EQ(reason("Warrior_Berserker"), "char_unlock_talentMeat");
    EXPECT_EQ(reason("Wizard_Lightning"), "char_unlock_chapter1WF");
    EXPECT_EQ(reason("Trickster_FS"), "char_unlock_soshopUnlock");

    // The page of a locked character: the reason, no easy area, and the next button only alerts.
    Pick("Warrior_Defense");
    EXPECT_TRUE(Page()->GOLockReason->activeSelf());
    EXPECT_EQ(Page()->TxtLockReason->text, eng::Localization::Translate("char_unlock_chapter1Hero"));
    EXPECT_FALSE(Page()->GOEasyMode->activeSelf());
    ASSERT_TRUE(Page()->GOBtnNext->activeSelf());
    Tap(Page()->GOBtnNext.Get());
    EXPECT_FALSE(Gpc()->IsGamePlaying) << "a locked character starts nothing";
    int alerts = 0;
    // Counts the active alerts whose text is this very reason, so one tap has to raise exactly one
    // of them. Other children of the manager do not count.
    for (auto& c : Canvas()->AlertMgr->gameObject()->children())
        alerts += c->name() == "AlertTemplate" && c->activeSelf() &&
                  c->FindComponent<eng::Text>("Box/TxtContent")->text ==
                      eng::Localization::Translate("char_unlock_chapter1Hero");
    EXPECT_EQ(alerts, 1);

    // The profile changes step by step from here, and one chapter passed is enough for these two:
    // Warrior_Hero frees Warrior_Defense, and Wizard_Fire frees Wizard_Lightning. The talent then
    // frees Warrior_Berserker.
    stat->AddCharactorChapterPassCnt("Warrior_Hero", 1);
    EXPECT_EQ(reason("Warrior_Defense"), "");
    stat->AddCharactorChapterPassCnt("Wizard_Fire", 1);
    EXPECT_EQ(reason("Wizard_Lightning"), "");
    Profile()->SaveTalent("talV3_restOrMeat", 1);
    EXPECT_EQ(reason("Warrior_Berserker"), "");

    // "Trickster_FS": 20 talents held, or a level sum of 20.
    const auto& talents = GameAPPGlobal::Conf_Talent->UpgradeItems;
    ASSERT_GE(talents.size(), 20u);
    // The talent saved above would count as an extra item, so the profile is emptied before the
    // counting starts.
    Profile()->CleanAllTalent();
    for (int i = 0; i < 19; ++i) Profile()->SaveTalent(talents[i].NameKey, 1);
    EXPECT_EQ(reason("Trickster_FS"), "char_unlock_soshopUnlock") << "19 items, a sum of 19";
    // One more talent at level 1 brings both the number of items and the sum to 20. The steps
    // below reach 20 by level alone.
    Profile()->SaveTalent(talents[19].NameKey, 1);
    EXPECT_EQ(reason("Trickster_FS"), "") << "20 items";
    Profile()->CleanAllTalent();
    // Two talents at levels 10 and 9 make a sum of 19 from two items; raising the second to 10
    // makes 20 and unlocks without the item count coming near its limit.
    Profile()->SaveTalent(talents[0].NameKey, 10);
    Profile()->SaveTalent(talents[1].NameKey, 9);
    EXPECT_EQ(reason("Trickster_FS"), "char_unlock_soshopUnlock") << "a sum of 19";
    Profile()->SaveTalent(talents[1].NameKey, 10);
    EXPECT_EQ(reason("Trickster_FS"), "") << "a sum of 20";

    // A character in development has no next button.
    PlayerCharactorDefine* hero = GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero");
    // The flag is set on the loaded definition itself, so it has to be put back at the end. The
    // page is built anew in between, with this character selected as the first of its class.
    hero->IsLockedInEA = true;
    Page()->ShowSubClass("Warrior");
    EXPECT_FALSE(Page()->GOBtnNext->activeSelf());
    EXPECT_EQ(Page()->TxtLockReason->text, eng::Localization::Translate("tipThisIsInDev_desc"));
    hero->IsLockedInEA = false;
}

TEST_F(CharacterChoiceTest, ThePageShowsTheChosenCharacter) {
    OpenChoice();
    UpgradeItem* hpTalent = GameAPPGlobal::Conf_Talent->GetDefineByKey("talV3_initMaxHPPercentWarrior");
    ASSERT_NE(hpTalent, nullptr);
    // Level 1 is entry 0 of the list. Five percent on 70 HP is 73.5, which the page shows as 74;
    // it is set before the page opens so that the first display includes it.
    hpTalent->ParamForLevels.at(0).EffectVal = 5;
    Profile()->SaveTalent("talV3_initMaxHPPercentWarrior", 1);

    // A hover pops the class up to 30 in 0.4 s; a tap opens its characters.
    eng::GameObject* warrior = ClassOption("Warrior");
    eng::Input::InjectMouseMove(CentreOf(warrior));
    eng::Engine::StepFrames(30);
    auto* poper = eng::RectTransform::Of(warrior->Find("Poper"));
    EXPECT_NEAR(poper->anchoredPosition.y, 30, 0.5f);
    Tap(warrior, true);
    ASSERT_TRUE(Shown(Page()));
    EXPECT_FALSE(Shown(Choose()->ChooseMainClass.Get()));

    PlayerCharactorDefine* def = Page()->GetSelectedCharacterDefine();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->CharactorNameKey, "Warrior_Hero") << "the first of the class";
    // The expected "74" holds for a base of 70, so a changed definition stops the test here with a
    // clear cause.
    ASSERT_EQ(def->HPMax, 70);
    EXPECT_EQ(Page()->TxtMaxHP->text, "74");
    EXPECT_EQ(ActiveIcons(Page()->MOVPPropParent.Get()), def->WalkStepPoint);
    EXPECT_TRUE(Page()->APPropParent->activeSelf());
    EXPECT_EQ(ActiveIcons(Page()->APPropParent.Get()), def->AP);
    EXPECT_EQ(Page()->TxtOnBtnNext->text, eng::Localization::Translate("ui_startGame"));
    EXPECT_EQ(Page()->GetGetSelectedCharacterOption()->SAnim->GetCurrentAnimName(), "Warrior_Hero");

    // A selection plays its sound and turns easy mode off; a win changes the label.
    Page()->TGEasyMode->SetIsOn(true);
    // The win is recorded before the pick, because it decides the label: with a win the button
    // offers the harder difficulty, and with easy mode on it offers the plain start again.
    Profile()->ProfileStat->AddCharactorWinOrLose("Warrior_Vagrant", true);
    eng::Audio::Silent()->ClearCalls();
    Pick("Warrior_Vagrant");
    // Pick taps the class and then the character, so the calls are filtered by clip name and at
    // least one match is enough.
    int clicks = 0;
    for (auto& c : eng::Audio::Silent()->calls())
        clicks += c.what == "play" && c.clip.find("UI/Click/Charactor") != std::string::npos;
    EXPECT_GE(clicks, 1);
    EXPECT_FALSE(Page()->IsEasyMode());
    EXPECT_EQ(Page()->TxtOnBtnNext->text, eng::Localization::Translate("ui_difficultyHard"));
    Page()->TGEasyMode->SetIsOn(true);
    EXPECT_EQ(Page()->TxtOnBtnNext->text, eng::Localization::Translate("ui_startGame"));

    // Wizards show walk points but no action points.
    Pick("Wizard_Normal");
    EXPECT_FALSE(Page()->APPropParent->activeSelf());
    EXPECT_EQ(ActiveIcons(Page()->MOVPPropParent.Get()), Page()->GetSelectedCharacterDefine()->WalkStepPoint);
    // The starting artifact and item show as their widgets, with their tips over the page.
    PlayerCharactorDefine* wizard = Page()->GetSelectedCharacterDefine();
    ASSERT_FALSE(wizard->InitLA.empty());
    ASSERT_TRUE(Page()->LADisp);
    // The reference is kept to compare with later: after a change of character the page must still
    // hold this same widget.
    eng::Ref<UILegendArtifact> la = Page()->LADisp;
    ASSERT_TRUE(la->DataDefine);
    EXPECT_EQ(la->DataDefine->Key, wizard->InitLA.front());
    EXPECT_EQ(la->gameObject()->parent(), Page()->LADispParent.Get());
    EXPECT_EQ(la->TipDispParent.Get(), Page()->TipDispParent.Get());
    // The starting item is optional in the definition, so its widget is checked only when a first
    // key is present.
    if (!wizard->InitItems.empty() && !wizard->InitItems.front().empty()) {
        ASSERT_TRUE(Page()->ItemDisp);
        ASSERT_TRUE(Page()->ItemDisp->ItemDefine);
        EXPECT_EQ(Page()->ItemDisp->ItemDefine->Key, wizard->InitItems.front());
        EXPECT_TRUE(Page()->ItemDisp->gameObject()->activeSelf());
    }

    // Another character reuses the same widget.
    Pick("Warrior_Hero");
    EXPECT_EQ(Page()->LADisp.Get(), la.Get());
    Pick("Wizard_Normal");

    // An empty or unknown first key hides that widget.
    wizard = Page()->GetSelectedCharacterDefine();
    wizard->InitLA = {"la_noSuchArtifact"};
    wizard->InitItems = {""};
    // The selection is still the same, so the redraw is asked for directly instead of through a
    // tap.
    Page()->RefreshDispOfSelectedCharacter();
    EXPECT_FALSE(Page()->LADisp->gameObject()->activeSelf());
    // The item widget may not exist if no character picked so far had an item.
    if (Page()->ItemDisp) {
        EXPECT_FALSE(Page()->ItemDisp->gameObject()->activeSelf());
    }
}

TEST_F(CharacterChoiceTest, ConfirmCharacterAppliesEasyModeLadderAndChaosToTheFreshRun) {
    // A ladder of our own: easy with one burden and 10 %; levels burden 1, 0, 1 and 15 % at level 2.
    auto ladder = std::make_shared<DifficultyV2DefinesSO>();
    // On Warrior_Hero's 70 HP the easy entry takes 10 percent and leaves 63, and adds one burden
    // card. The run records it as level -1.
    ladder->EasyModeLevelDefine.RelDiffV2ItemList = {{"", "dfv2_item_initBadSpCard", 1},
                                                     {"", "dfv2_item_initLoseHPPercent", 10}};
    // A level applies all entries up to it. Level 3 gives 1 + 0 + 1 = 2 burdens and 15 percent off
    // 70, which is 59.5 and ends as 59; level 0 applies none.
    ladder->DifficultyLevels.resize(3);
    ladder->DifficultyLevels[0].RelDiffV2ItemList = {{"", "dfv2_item_initBadSpCard", 1}};
    ladder->DifficultyLevels[1].RelDiffV2ItemList = {{"", "dfv2_item_initLoseHPPercent", 15}};
    ladder->DifficultyLevels[2].RelDiffV2ItemList = {{"", "dfv2_item_initBadSpCard", 1}};

    // A row holds the choices made on the pages first and then the state expected in the fresh
    // run, from the recorded level to the achievement.
    struct Row {
        const char* name;
        bool easy, ladderActive;
        int level;
        std::vector<std::string> chaos;
        int lv, burdens, hp, maxHP, money, extraCards;
        bool ach;
    };
    // The row with more HP fixes the order of the steps: the loss turns 70 into 59, then 30 is
    // added to both values, giving 89 of 100. Adding first and taking 15 percent of 100 would give
    // 85.
    const Row rows[] = {
        {"normal", false, false, 0, {}, 0, 0, 70, 70, 60, 0, false},
        {"easy", true, false, 0, {}, -1, 1, 63, 70, 60, 0, false},
        {"ladder level 0", false, true, 0, {}, 0, 0, 70, 70, 60, 0, false},
        {"ladder level 3", false, true, 3, {}, 3, 2, 59, 70, 60, 0, false},
        {"fixed money", false, true, 0, {"chaos_fixedMoneyStart"}, 0, 0, 70, 70, 300, 0, true},
        {"more HP after the loss",
         false,
         true,
         3,
         {"chaos_moreMaxHPButDmgPerWin", "chaos_fixedMoneyStart"},
         3,
         2,
         89,
         100,
         300,
         0,
         true},
        {"three random cards", false, true, 0, {"chaos_init3RandomCards"}, 0, 0, 70, 70, 60, 3, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row gets its own save folder before the launch, so a win or a play count from one
        // row can't open the ladder or shift the numbers of the next.
        UseSaveDir(r.name);
        OpenChoice();
        // Each row launches the game again, so the test's ladder and the achievement recorder go
        // in after OpenChoice and not once before the loop.
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        auto ach = std::make_shared<RecordingAch>();
        Gpc()->AchGLB = ach;
        ASSERT_TRUE(GameAPPGlobal::Conf_Difficulty && !GameAPPGlobal::Conf_Difficulty->DifficultyItems.empty());
        const std::string v1Key = GameAPPGlobal::Conf_Difficulty->DifficultyItems.front().Key;
        // An old-style difficulty of 2 is stored so that the check for 0 further down shows the
        // run start resetting it.
        Profile()->SetDifficultyLevel(v1Key, 2);
        int plays = Profile()->GetGamePlayCount();
        UIDifficultyV2Ctrl* ctrl = Canvas()->DifficultyV2Ctrl.Get();
        ASSERT_NE(ctrl, nullptr);
        // A win opens the ladder; the rows set its level and its ticked options themselves.
        if (r.ladderActive) Profile()->ProfileStat->AddCharactorWinOrLose("Warrior_Hero", true);
        Pick("Warrior_Hero");
        // The size of the starting deck comes from the definition, so the deck checks hold when
        // the shipped deck changes.
        int deckBefore = static_cast<int>(
            GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero")->InitCards.size());
        if (r.easy) Page()->TGEasyMode->SetIsOn(true);

        Tap(Page()->GOBtnNext.Get());
        // Easy mode asks first. The run must not have begun while the question is open, and
        // confirming must start it without asking again.
        if (r.easy) {
            ASSERT_TRUE(ConfirmShown());
            EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_difficultyEasyStartConfirm"));
            EXPECT_FALSE(Gpc()->IsGamePlaying);
            Confirm()->Confirm();
            eng::Engine::Step();
            EXPECT_FALSE(ConfirmShown()) << "asked once";
        }
        EXPECT_EQ(Shown(ctrl), r.ladderActive);
        if (r.ladderActive) {
            EXPECT_FALSE(Gpc()->IsGamePlaying) << "the run starts from the ladder";
            // The level is written straight into the control and not reached through its buttons,
            // which keeps the rows independent of how levels are unlocked.
            ctrl->DifficultyV2LevelCtrl->currLevel = r.level;
            UIDifficultyV2ChaosCtrl* chaos = ctrl->DifficultyV2ChaosCtrl.Get();
            chaos->GOAvailable->SetActive(true);
            for (auto& k : r.chaos) chaos->AddOption()->SetChaosKey(k);
            chaos->AddOption();  // a locked widget carries no key and stays out
            Tap(ctrl->gameObject()->Find("BtnStart"));
            EXPECT_FALSE(Shown(ctrl));
            EXPECT_TRUE(chaos->Options().empty()) << "the run start resets the chaos area";
        }
        GameSessionData* sess = Gpc()->GetSessionData();
        ASSERT_NE(sess, nullptr);
        EXPECT_EQ(sess->CharactorNameKey, "Warrior_Hero");
        EXPECT_EQ(Profile()->GetGamePlayCount(), plays + 1);
        EXPECT_EQ(Profile()->GetDifficultyLevel(v1Key), 0);
        EXPECT_EQ(sess->DifficultyV2Lv, r.lv);
        EXPECT_EQ(CountCards(*sess, "spc_burden"), r.burdens);
        EXPECT_EQ(sess->PlayerCurrHP, r.hp);
        EXPECT_EQ(sess->PlayerMaxHP, r.maxHP);
        EXPECT_EQ(sess->Money, r.money);
        // The fixed sum counts as earned in full: the statistic is 300, not the 240 by which it
        // exceeds the usual 60.
        if (r.money != 60) { EXPECT_EQ(sess->InSessStat.TotalMoneyGet, r.money); }
        // The option with random cards also adds a single spc_tired, which the deck limits below
        // include.
        EXPECT_EQ(CountCards(*sess, "spc_tired"), r.extraCards > 0 ? 1 : 0);
        // The random cards are the option's count, or the whole pool when it holds fewer.
        int randomCards = 0;
        if (r.extraCards > 0) {
            CardPoolV3::CardPoolPickParam param;
            // The pool is built here from Normal and Advanced cards to make sure that there is
            // something to draw.
            param.IsUseQualityFilter = true;
            param.QualityFilters = {ECardQuality::Normal, ECardQuality::Advanced};
            auto pool = CardPoolV3::GenPrizePool(&param);
            ASSERT_TRUE(pool && !pool->empty());
            randomCards = std::min<int>(r.extraCards, static_cast<int>(pool->size()) + 1);
            EXPECT_GE(randomCards, 1);
        }
        int deck = 0;
        for (auto& c : sess->CardBackpack->allCards) deck += c != nullptr;
        if (r.extraCards == 0) {
            EXPECT_EQ(deck, deckBefore + r.burdens);
        } else {
            // The lower limit is the tired card and one random card; the upper one is the tired
            // card and all three. With no burdens that is 2 to 4 cards over the starting deck.
            EXPECT_GE(deck, deckBefore + r.burdens + 2);
            EXPECT_LE(deck, deckBefore + r.burdens + r.extraCards + 1);
        }
        // The keys must arrive in the order they were added, and the widget without a key must
        // leave no empty entry.
        EXPECT_EQ(sess->ChaosOptions, r.chaos);
        // One row ticks two chaos options, and even then the achievement is unlocked a single
        // time.
        EXPECT_EQ(std::count(ach->unlocked.begin(), ach->unlocked.end(), "ACH_PASSWITHCHAOS"), r.ach ? 1 : 0);
        // The death screen's figure is already set to the chosen character when the run starts.
        EXPECT_EQ(Canvas()->DeadSpace->SAnim->GetCurrentAnimName(), "Warrior_Hero");
        EXPECT_FALSE(Shown(Choose()));
    }
}

TEST_F(CharacterChoiceTest, BackGoesToTheTitleAndAClassWithoutCharactersShowsNoNextButton) {
    OpenChoice();
    Choose()->BackToCoverPanelOrSoulOrbShop();
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");
    Cover()->CheckAndStartNewGame();
    ASSERT_TRUE(Shown(Choose()));
    // The launch may have logged messages of its own, so the log is emptied to make the match
    // below come from ShowSubClass.
    lines.clear();
    // A class name that matches no character must leave an empty list, hide the next button and
    // log a message, not fail.
    Page()->ShowSubClass("Nobody");
    EXPECT_TRUE(Page()->CharacerOptionList.empty());
    EXPECT_FALSE(Page()->GOBtnNext->activeSelf());
    EXPECT_TRUE(Logged("has no character"));
}

TEST_F(CharacterChoiceTest, TheDeckButtonShowsTheChosenCharactersStartingDeckOverThePage) {
    OpenChoice();
    Pick("Wizard_Normal");
    PlayerCharactorDefine* def = Page()->GetSelectedCharacterDefine();
    ASSERT_FALSE(def->InitCards.empty());
    Tap(Page()->gameObject()->Find("InfoPad/BtnDeck"));
    UICardV3Backpack* view = UICardV3Backpack::OnCanvas();
    ASSERT_TRUE(view && view->gameObject()->activeInHierarchy());
    const auto shown = view->ShownCards();
    ASSERT_EQ(shown.size(), def->InitCards.size());
    // The view keeps the order of the definition, duplicates included, so the cards are compared
    // position by position.
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->Base.LocNameKey, def->InitCards[i]) << i;
        // The pointers must differ from the loader's own cards, otherwise a change to a shown card
        // would reach every later user of that definition.
        EXPECT_NE(shown[i], GameAPPGlobal::CardV3Loader->GetCardDefineByKey(def->InitCards[i], false))
            << "copies, not the index's cards";
    }
    // The view is drawn over the page: its close button takes the tap.
    Tap(view->gameObject()->Find("BtnClose"));
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(Page()));
}

// Every character's starting cards, artifact and item, and the run start's own cards, resolve.
TEST_F(CharacterChoiceTest, ShippedCharactersStartingThingsResolve) {
    LaunchToTitle();
    ASSERT_TRUE(GameAPPGlobal::CardV3Loader && GameAPPGlobal::LegendArtifactLoader && GameAPPGlobal::ItemV3Loader);
    // The run start adds these two by key and they need not be in any starting deck, so the loop
    // over the characters would not be sure to cover them.
    for (const char* key : {"spc_burden", "spc_tired"})
        EXPECT_NO_THROW(EXPECT_NE(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, false), nullptr)) << key;
    for (const auto& def : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        // Puts the character's key into each failure message, since the same card can appear in
        // several decks.
        SCOPED_TRACE(def.CharactorNameKey);
        EXPECT_FALSE(def.InitCards.empty());
        // Each lookup is wrapped so that one that throws is reported with its card's key and the
        // loop carries on with the rest.
        for (const auto& card : def.InitCards)
            EXPECT_NO_THROW(EXPECT_NE(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(card, false), nullptr)) << card;
        for (const auto& la : def.InitLA)
            EXPECT_NE(GameAPPGlobal::LegendArtifactLoader->GetDefine(la, false), nullptr) << la;
        for (const auto& item : def.InitItems)
            EXPECT_NE(GameAPPGlobal::ItemV3Loader->GetDefine(item, false), nullptr) << item;
    }
}

}  // namespace
