// The difficulty ladder panel between the character choice and the run start, on the shipped
// game started headless: when it opens, its level area and progress points, the chaos dice, and
// the run it starts.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIDifficultyV2Ctrl.h"
#include "game/ui_run/UIDifficultyDetailTip.h"
#include "game/ui_run/UIOnPathMap.h"

namespace {

std::string T(const std::string& key) { return eng::Localization::Translate(key); }

// OpenPage prepares the profile and brings up the character page, Next presses on to the ladder,
// and Reopen raises the class level and opens the panel afresh. The accessors below look
// everything up through the canvas or the profile on each call, so nothing fetched for one launch
// is held over into the next.
class LadderTest : public MenuTest {
protected:
    // The character page of "Warrior_Hero", its class having passed the ladder up to classLevel
    // and the character holding one win.
    void OpenPage(int classLevel, bool win = true) {
        LaunchToTitle();
        Profile()->SetFinishedTutorialStage();
        // The win and the class level have to be in the profile before the next button is pressed,
        // because the ladder decides from them whether it opens and at which level. A class level
        // of 0 writes no record at all, which gives the case of a class that has passed nothing.
        if (win) Stat()->AddCharactorWinOrLose("Warrior_Hero", true);
        if (classLevel > 0) Stat()->CheckAndSaveMaxPassedDifficultyV2Level("Warrior_Hero", "Warrior", classLevel);
        Cover()->CheckAndStartNewGame();
        eng::Engine::Step();
        Tap(Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"));
        // A failed ASSERT leaves only this helper, which has to return void for it; the calling
        // test goes on to its own checks.
        ASSERT_TRUE(Shown(Page()));
        ASSERT_EQ(Page()->GetSelectedCharacterDefine()->CharactorNameKey, "Warrior_Hero");
    }
    // The next button of the character page; true when the ladder opened.
    bool Next() {
        Tap(Page()->GOBtnNext.Get());
        eng::Engine::Step();
        return Shown(Ladder());
    }
    // Raises the class's best level and opens the panel again.
    void Reopen(int classLevel) {
        // The order matters: the panel takes its starting level from the class record as it opens,
        // so the record is raised between closing and opening. Raised to 3, for example, the panel
        // comes back at level 4.
        Ladder()->CloseMe();
        Stat()->CheckAndSaveMaxPassedDifficultyV2Level("Warrior_Hero", "Warrior", classLevel);
        ASSERT_TRUE(Ladder()->CheckAndOpen());
        eng::Engine::Step();
    }
    static GameStatCollectorORV* Stat() { return Profile()->ProfileStat.get(); }
    static UIChooseSubClass* Page() { return Choose()->ChooseSubClass.Get(); }
    static UIDifficultyV2Ctrl* Ladder() { return Canvas()->DifficultyV2Ctrl.Get(); }
    static UIDifficultyV2LevelCtrl* Level() { return Ladder()->DifficultyV2LevelCtrl.Get(); }
    static UIDifficultyV2ChaosCtrl* Chaos() { return Ladder()->DifficultyV2ChaosCtrl.Get(); }
    static UIDifficultyDetailTip* Tip() {
        return Canvas()->OnPathMap->gameObject()->FindComponent<UIDifficultyDetailTip>("UIDifficultyDetailTip");
    }
    // Levels count from 1 and the list from 0, so Point(4) reads element 3. With at(), a level of
    // 0 or one past the end throws instead of reading outside the list.
    static UIDifficultyProgPoint* Point(int lv) { return Level()->Points().at(lv - 1); }
    // Pressable is a separate state from visible: one above the class level the button is still
    // shown but not interactable, while at the top of the ladder its object is switched off.
    static bool AddPressable() { return Level()->BtnAddLv->GetComponent<eng::Button>()->interactable; }
    static void SetOrbs(int n) {
        // Spending the whole balance first makes the result exactly n; adding alone would pile up
        // on what the profile already held.
        Profile()->CostSoulOrbs(Profile()->SoulOrbsAmt);
        Profile()->AddSoulOrbs(n);
    }
    // Takes the parents into account, unlike activeSelf, so an area inside a closed panel counts
    // as off. An empty reference counts as off too.
    static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::vector<std::string> ShownKeys() {
        std::vector<std::string> keys;
        // A locked option adds an empty string, so comparing the result checks the number of
        // options and the place of the locked one as well as the keys.
        for (auto* o : Chaos()->Options()) keys.push_back(o->ChaosKey());
        return keys;
    }
};

TEST_F(LadderTest, OpensOnlyForACharacterWithAWinOutsideEasyMode) {
    struct Row {
        const char* name;
        bool win, easy, opens;
    };
    for (const Row& r : {Row{"no win", false, false, false}, Row{"easy", true, true, false}, Row{"one win", true, false, true}}) {
        SCOPED_TRACE(r.name);
        // Each row gets a save directory of its own, so a win or a run stored by one row cannot
        // decide the outcome of the next.
        UseSaveDir(r.name);
        OpenPage(0, r.win);
        if (r.easy) Page()->TGEasyMode->SetIsOn(true);
        // Next() does not fit here: in easy mode a confirmation stands between the tap and the
        // outcome, and it has to be accepted before the frame is stepped.
        Tap(Page()->GOBtnNext.Get());
        if (r.easy) {
            ASSERT_TRUE(ConfirmShown());
            Confirm()->Confirm();
        }
        eng::Engine::Step();
        EXPECT_EQ(Shown(Ladder()), r.opens);
        EXPECT_EQ(Gpc()->IsGamePlaying, !r.opens) << "without the ladder the run starts at once";
        if (r.easy) {
            // Easy mode is stored as level -1, below normal at 0 and the ladder's own levels from
            // 1 up.
            EXPECT_EQ(Gpc()->GetSessionData()->DifficultyV2Lv, -1);
        }
    }
}

TEST_F(LadderTest, TheLevelAreaStopsOneAboveTheClassLevel) {
    OpenPage(0);
    const int levels = static_cast<int>(GameAPPGlobal::Conf_DifficultyV2->DifficultyLevels.size());
    ASSERT_EQ(levels, 10);
    ASSERT_TRUE(Next());
    // A class that passed nothing opens at level 1, with no chaos yet.
    EXPECT_EQ(Level()->CurrLevel(), 1);
    EXPECT_TRUE(On(Chaos()->GONotAvailableNotPassed1));
    EXPECT_FALSE(On(Chaos()->GOAvailable));
    EXPECT_EQ(Level()->TxtCurrLevel->text, T("ui_difficultyHard") + " 1");
    // One step down from level 1 reaches 0, normal difficulty, which has no chaos either but shows
    // a different notice for it. As the lowest level it also loses the reduce button.
    Tap(Level()->BtnRdcLv.Get());
    EXPECT_EQ(Level()->CurrLevel(), 0);
    EXPECT_TRUE(On(Chaos()->GONotAvailableNormal));
    EXPECT_FALSE(On(Chaos()->GONotAvailableNotPassed1));
    EXPECT_EQ(Level()->TxtCurrLevelDesc->text, T("ui_difficultyNormal"));
    EXPECT_FALSE(Level()->BtnRdcLv->activeSelf());

    // At class level 3: the panel opens at 4, the add button no longer presses there.
    Reopen(3);
    EXPECT_EQ(Level()->CurrLevel(), 4);
    ASSERT_EQ(static_cast<int>(Level()->Points().size()), levels);
    // Class level 3 splits the ten points into three kinds: 1 to 3 are passed, 4 is the one to go
    // for and is selected, and 5 to 10 carry the not-passed image.
    for (int lv = 1; lv <= levels; ++lv) {
        SCOPED_TRACE(lv);
        EXPECT_EQ(Point(lv)->IsPassed(), lv <= 3);
        EXPECT_EQ(Point(lv)->IsCurrToGo(), lv == 4);
        EXPECT_EQ(Point(lv)->ImgNotPassed->activeSelf(), lv > 4);
        EXPECT_EQ(Point(lv)->ImgSelected->activeSelf(), lv == 4);
    }
    EXPECT_TRUE(Level()->BtnAddLv->activeSelf());
    EXPECT_FALSE(AddPressable());
    Tap(Level()->BtnAddLv.Get());
    EXPECT_EQ(Level()->CurrLevel(), 4);
    Tap(Point(5)->gameObject());
    EXPECT_EQ(Level()->CurrLevel(), 4) << "a point beyond the next level ignores clicks";
    Tap(Level()->BtnRdcLv.Get());
    EXPECT_EQ(Level()->CurrLevel(), 3);
    EXPECT_TRUE(AddPressable());
    EXPECT_EQ(Level()->TxtCurrLevelDesc->text, T("dfv2_lv_3") + " [" + T("w_soulOrbs") + "+30%]");
    // The passed point shows one head per character of the class: the one that passed it, else "Empty".
    std::vector<std::string> heads;
    // Each head object is named after its sprite path, so comparing names in order checks both the
    // picture and the order of the characters.
    for (auto& c : Point(3)->HeadIconParent->children()) heads.push_back(c->name());
    std::vector<std::string> want;
    // The expected heads follow the category's own order and leave out characters locked in EA.
    // Only "Warrior_Hero" was recorded as passing, so the other characters of the class come out
    // as "Empty".
    for (auto* def : GameAPPGlobal::Conf_PlayerCharactorDefines->GetAllOfTheCategory("Warrior"))
        if (!def->IsLockedInEA)
            want.push_back("Sprites/UI/DifficultyV2/" +
                           (def->CharactorNameKey == "Warrior_Hero" ? def->CharactorNameKey : std::string("Empty")));
    EXPECT_EQ(heads, want);
    Tap(Point(4)->gameObject());
    EXPECT_EQ(Level()->CurrLevel(), 4) << "the next point selects";
    EXPECT_TRUE(Point(3)->HeadIconParent->children().empty()) << "a point not selected shows no heads";
    Tap(Point(2)->gameObject());
    EXPECT_EQ(Level()->CurrLevel(), 2);

    // A class at the top opens there, without the add button.
    Reopen(levels);
    // One above the class level would be 11 here, so the opening level is held at the last one,
    // 10.
    EXPECT_EQ(Level()->CurrLevel(), levels);
    EXPECT_FALSE(Level()->BtnAddLv->activeSelf());
    EXPECT_TRUE(Level()->BtnRdcLv->activeSelf());
}

TEST_F(LadderTest, TheDiceRollsNewOptionsForSoulOrbs) {
    OpenPage(3);
    ASSERT_TRUE(Next());
    ASSERT_TRUE(On(Chaos()->GOAvailable));
    eng::GameObject* dice = Chaos()->BtnDice.Get();
    // Four orbs are one short of the price of 5, so the tap must neither charge nor roll.
    SetOrbs(4);
    Tap(dice);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 4);
    EXPECT_TRUE(Chaos()->Options().empty());
    // Called directly so that the label and its colour are worked out from the 4 orbs now in the
    // profile.
    Chaos()->ShowPrice();
    EXPECT_EQ(Chaos()->TxtPrice->text, "-5");
    EXPECT_EQ(Chaos()->TxtPrice->color.g, 0) << "red while the orbs fall short";

    // Class level 3: one option and a locked second one that carries no key.
    SetOrbs(5);
    Tap(dice);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 0);
    EXPECT_EQ(Chaos()->TxtSoulOrbsAmt->text, "0");
    auto options = Chaos()->Options();
    ASSERT_EQ(options.size(), 2u);
    ASSERT_FALSE(options[0]->ChaosKey().empty());
    EXPECT_TRUE(options[0]->GOAvailable->activeSelf());
    EXPECT_TRUE(options[1]->ChaosKey().empty());
    EXPECT_TRUE(options[1]->GOLockedLv6->activeSelf());
    EXPECT_EQ(options[0]->TxtContenetDesc->text, T(options[0]->ChaosKey()));
    // A fresh option starts ticked and so is selected at once; the locked one has no key and adds
    // nothing, which leaves one key from two options.
    EXPECT_EQ(Ladder()->GetSelectedOptions(), std::vector<std::string>{options[0]->ChaosKey()});
    options[0]->TglChecked->SetIsOn(false);
    EXPECT_TRUE(Ladder()->GetSelectedOptions().empty()) << "an unticked option stays out";
    // The key is copied out because the later roll has to be compared with it after the panel has
    // been reopened and its options replaced.
    const std::string first = options[0]->ChaosKey();

    // Class level 4: the last roll is kept over closing; the next one brings two new options.
    Reopen(4);
    // Raising the class to 4 does not fill the second place by itself: the kept roll was made at
    // level 3, and its second option stays without a key until the dice is thrown again.
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{first, ""}));
    SetOrbs(5);
    Tap(dice);
    auto keys = ShownKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FALSE(keys[0].empty());
    EXPECT_FALSE(keys[1].empty());
    // The two keys must differ from each other and from the option shown before, so a roll repeats
    // neither itself nor the one it replaces.
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[0], first);
    EXPECT_NE(keys[1], first);
    EXPECT_EQ(Ladder()->GetSelectedOptions(), keys);

    // A list too short for the roll shows what it has; with nothing new the dice charges nothing.
    auto shipped = GameAPPGlobal::Conf_Chaos;
    // The chaos list is a global that other tests read too, so the shipped one is put back at the
    // end. Keep the checks in between to EXPECT: a failed ASSERT would leave the test with the
    // short list still in place.
    auto one = std::make_shared<ChaosDefinesSO>();
    one->ChaosOptionList.resize(1);
    one->ChaosOptionList[0].Key = "chaos_moreTraps";
    GameAPPGlobal::Conf_Chaos = one;
    // Clears the kept roll, so the single key counts as new whatever was shown before.
    Chaos()->ResetOptions();
    SetOrbs(10);
    Tap(dice);
    // Class level 4 gives two places but the list has one key, so the second place stays empty.
    // The roll is still charged: 10 - 5 leaves 5.
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{"chaos_moreTraps", ""}));
    EXPECT_EQ(Profile()->SoulOrbsAmt, 5);
    // The 5 orbs left would pay for another roll, so it is the lack of a new key, not the price,
    // that stops the charge here.
    Tap(dice);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 5);
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{"chaos_moreTraps", ""}));
    GameAPPGlobal::Conf_Chaos = shipped;
}

TEST_F(LadderTest, ARunStartedAtLevelNineCarriesTheLadderAndTheChaos) {
    // Class level 8 makes the panel open at 9, so the run starts there without touching the level
    // buttons.
    OpenPage(8);
    ASSERT_TRUE(Next());
    ASSERT_EQ(Level()->CurrLevel(), 9);
    // The options are put in by hand because a roll would not give a known key. The second is left
    // without one and must not reach the session, whose chaos list is expected to hold a single
    // entry.
    Chaos()->ResetOptions();
    Chaos()->AddOption()->SetChaosKey("chaos_fixedMoneyStart");
    Chaos()->AddOption();
    Tap(Ladder()->gameObject()->Find("BtnStart"));
    GameSessionData* sess = Gpc()->GetSessionData();
    ASSERT_NE(sess, nullptr);
    EXPECT_EQ(sess->DifficultyV2Lv, 9);
    int burdens = 0;
    // Adds 1 for each matching card; the null check comes first so that an empty place in the
    // backpack counts 0.
    for (auto& c : sess->CardBackpack->allCards) burdens += c && c->Base.LocNameKey == "spc_burden";
    EXPECT_EQ(burdens, 1);
    EXPECT_EQ(sess->PlayerMaxHP, 70);
    // A tenth of 70 is 7, so the run begins at 63 while the maximum stays at 70.
    EXPECT_EQ(sess->PlayerCurrHP, 63) << "10 % lost";
    EXPECT_EQ(sess->Money, 300);
    EXPECT_EQ(sess->ChaosOptions, std::vector<std::string>{"chaos_fixedMoneyStart"});
    EXPECT_TRUE(Chaos()->Options().empty()) << "the chaos area is reset";
    EXPECT_FALSE(Shown(Ladder()));

    // On the run's map the HUD's tip names the level and the chaos, and lists them on hover.
    for (int i = 0; i < 600 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
    // The wait stops after 600 frames, so a run that never gets ready fails here instead of
    // hanging the test.
    ASSERT_TRUE(Gpc()->IsReadyToPlay);
    eng::Engine::StepFrames(3);
    UIDifficultyDetailTip* tip = Tip();
    ASSERT_TRUE(tip && Shown(tip));
    EXPECT_EQ(tip->TxtCurrLv->text, T("ui_difficultyHard") + " 9 (" + T("ui_wordChaos") + ") ");
    EXPECT_FALSE(tip->GODetail->activeSelf());
    eng::PointerEventData at;
    tip->OnPointerEnter(at);
    EXPECT_TRUE(tip->GODetail->activeSelf());
    std::string want;
    // The detail is cumulative: level 9 lists the texts of levels 1 to 9, one to a line, and the
    // chaos options follow after them.
    for (int lv = 1; lv <= 9; ++lv) want += T("dfv2_lv_" + std::to_string(lv)) + "\n";
    want += "(" + T("ui_wordChaos") + ") " + T("chaos_fixedMoneyStart") + "\n";
    EXPECT_EQ(tip->TxtDetail->text, want);
    tip->OnPointerExit(at);
    EXPECT_FALSE(tip->GODetail->activeSelf());

    // Other runs: easy shows the easy texts, normal nothing, an unknown chaos key stands bare.
    struct Row {
        int lv;
        std::vector<std::string> chaos;
        std::string head, detail;
    };
    // The level decides before the chaos does: at 0 nothing is shown although a chaos key is set.
    // An empty head in a row therefore also stands for a hidden label and a detail that does not
    // open.
    const Row rows[] = {{-1, {}, T("ui_difficultyEasy"), T("ui_difficultyEasy_desc")},
                        {0, {"chaos_moreTraps"}, "", ""},
                        {1, {"chaos_noSuchRule"}, T("ui_difficultyHard") + " 1 (" + T("ui_wordChaos") + ") ",
                         T("dfv2_lv_1") + "\n(" + T("ui_wordChaos") + ") chaos_noSuchRule\n"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lv);
        sess->DifficultyV2Lv = r.lv;
        sess->ChaosOptions = r.chaos;
        // The session is changed behind the tip's back, so the tip has to be told to rebuild its
        // texts.
        tip->RefreshDisp();
        EXPECT_EQ(tip->TxtCurrLv->gameObject()->activeSelf(), !r.head.empty());
        EXPECT_EQ(tip->TxtCurrLv->text, r.head);
        EXPECT_EQ(tip->TxtDetail->text, r.detail);
        tip->ShowDetail();
        EXPECT_EQ(tip->GODetail->activeSelf(), !r.head.empty());
        // Closes the detail for the next row; left open by the easy row, it would spoil the check
        // that normal difficulty opens none.
        tip->HideDetail();
    }
    EXPECT_EQ(sess->GetUsingChaos("chaos_noSuchRule"), nullptr) << "an unknown key applies no rule";
}

TEST_F(LadderTest, TheShippedLadderUsesEveryItem) {
    LaunchToTitle();
    // Keys used by several levels are collected more than once, which does no harm as they are
    // only looked up.
    std::vector<std::string> used;
    for (auto& level : GameAPPGlobal::Conf_DifficultyV2->DifficultyLevels)
        for (auto& item : level.RelDiffV2ItemList) used.push_back(item.Key);
    std::vector<std::string> keys = {"dfv2_item_enemyHPPrcnt", "dfv2_item_enemyAttPrcnt", "dfv2_item_enemyDefPrcnt",
                                     "dfv2_item_hpRegenPercentAfterBossFT", "dfv2_item_initLoseHPPercent",
                                     "dfv2_item_initBadSpCard", "dfv2_item_shopPremium", "dfv2_item_mutateChanceInFt3to5",
                                     "dfv2_item_pathMapUnknownAmt", "dfv2_item_bonfireLessRestore",
                                     "dfv2_item_bonfireJituiChance", "dfv2_item_resetInFTForbid"};
    // Nine kinds over three chapters give 27 keys, from "dfv2_item_normalFTHPPrcntChap1" to
    // "dfv2_item_bossDefPrcntChap3"; with the 12 above, 39 are looked up.
    for (const char* kind : {"normalFTHPPrcntChap", "normalFTAtkPrcntChap", "normalFTDefPrcntChap", "eliteHPPrcntChap",
                             "eliteAtkPrcntChap", "eliteDefPrcntChap", "bossHPPrcntChap", "bossAtkPrcntChap",
                             "bossDefPrcntChap"})
        for (int ch = 1; ch <= 3; ++ch) keys.push_back("dfv2_item_" + std::string(kind) + std::to_string(ch));
    // The check runs one way: a listed key that no level uses fails, while a key used by a level
    // but absent from this list goes unnoticed.
    for (auto& k : keys) EXPECT_NE(std::find(used.begin(), used.end(), k), used.end()) << k;
    // A key without a text comes back unchanged from the translation, so a result that differs
    // from the key shows that a text exists.
    for (int lv = 1; lv <= 10; ++lv) EXPECT_NE(T("dfv2_lv_" + std::to_string(lv)), "dfv2_lv_" + std::to_string(lv));
    for (auto& c : GameAPPGlobal::Conf_Chaos->ChaosOptionList) EXPECT_NE(T(c.Key), c.Key);
}

using LadderShot = MenuShotTest<LadderTest>;

TEST_F(LadderShot, LevelThreeWithARoll) {
    OpenPage(3);
    ASSERT_TRUE(Next());
    // The panel opens at 4 for class level 3; one step down puts the picture on a passed level,
    // where the selected point shows its heads.
    Tap(Level()->BtnRdcLv.Get());
    SetOrbs(5);
    Tap(Chaos()->BtnDice.Get());
    ASSERT_EQ(Level()->CurrLevel(), 3);
    Save("ladder.png");
}

}  // namespace
