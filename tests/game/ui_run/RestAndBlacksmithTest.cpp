// The rest site and the blacksmith: the healing share and its caption, leaving unrested and the
// nodes passed, the three talent alternatives, the discovery, the bonfire dialogs and chats, the
// blacksmith's prices, chaos purchase, leave, chat and companion tip, the saved rest, and both
// screens on the headless screen.
#include <cstdio>
#include <filesystem>

#include "StoreFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelBlacksmith.h"
#include "game/ui_run/UIPanelRest.h"

namespace {
using Store = GameInterruptSaveLoad;
using Cat = UIDiscoverInRest::DiscoverResult::ECategory;

// Fixture for both sites. Its helpers change the run, the session, the profile and the global
// configuration in place, so a setting made early in a test stays in force until that test
// replaces or clears it; several tests below rely on this, and on the order of their steps.
class RestTest : public StoreTest {
protected:
    // The boot's registration of the upgrade steps.
    void SetUp() override {
        StoreTest::SetUp();
        RegisterCardUpgradeDealers();
    }
    UIPanelRest* RestPanel() const { return Canvas()->PanelRest.Get(); }
    UIPanelBlacksmith* Smith() const { return Canvas()->PanelBlacksmith.Get(); }
    UIDiscoverInRest* Discover() const { return RestPanel()->DiscoverInRest.Get(); }
    PMN_Rest* RestOf(PathMapV3Node* n) const { return DataOf<PMN_Rest>(n); }
    // A node of the kind never entered.
    template <class Kind>
    PathMapV3Node* Fresh() {
        return StoreNode<Kind>(true);
    }
    bool HudShown() const { return Shown(Canvas()->OnPathMap.Get()); }
    // Both bonfire stories played, so the panel opens without a dialog.
    void BonfireStoriesPlayed() {
        Profile()->SaveStoryPlayed("BonefireJoke");
        Profile()->SaveStoryPlayed("Bonefire2");
    }
    // A ladder whose level 1 holds every item given.
    void UseLadderItems(const std::vector<std::pair<std::string, int>>& items) {
        // Each call builds a new ladder and swaps it in for the global one, so items do not add up
        // across calls: a call with an empty list takes the earlier items out of force. The
        // session is put on level 1 as well, since the items sit in that level.
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        DifficultyV2LevelDefine lv1;
        for (auto& [k, v] : items) lv1.RelDiffV2ItemList.push_back({"", k, v});
        ladder->DifficultyLevels.push_back(lv1);
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        Sess()->DifficultyV2Lv = 1;
    }
    void SetChapter(int c) { Run()->ChapterNo = c; }
    // The chaos option in force with that IntVal1.
    void UseChaos(const std::string& key, int intVal1) {
        // The option's value is changed in the shared configuration, while the key is appended to
        // the session's list on each call. A second call with the same key therefore overwrites
        // the value that the first one set, which the chaos purchase test uses to go from 2 to 0
        // to -3.
        for (ChaosOption& o : GameAPPGlobal::Conf_Chaos->ChaosOptionList)
            if (o.Key == key) o.IntVal1 = intVal1;
        Sess()->ChaosOptions.push_back(key);
    }
    // The dialogue read through with its advance input.
    void FinishDialog() {
        UIDialogCtrl* d = Canvas()->DialogCtrl.Get();
        // The count of 200 keeps a dialogue that does not end from hanging the run. Two frames
        // pass after each input so that the dialogue can react before it is asked again.
        for (int i = 0; d && d->IsPlaying() && i < 200; ++i) {
            d->DoInputAction();
            eng::Engine::StepFrames(2);
        }
        // A fatal assertion returns only from this helper: the test is marked as failed, but the
        // caller goes on with its next line. With no dialogue controller at all the check passes.
        ASSERT_FALSE(d && d->IsPlaying());
    }
};

// Follows one rest node through being left, losing healing share as other nodes are finished, and
// being entered again and used. The same node object serves throughout, so the order of the steps
// matters.
TEST_F(RestTest, TheRestShareItsCaptionAndWhatLeavingUnrestedCosts) {
    BonfireStoriesPlayed();
    PathMapV3Node* n = Fresh<PMN_Rest>();
    PMN_Rest* rest = RestOf(n);
    // 51 is chosen so that the share does not come out whole: 30 % is 15.3 and 20 % is 10.2, which
    // shows the rounding up to 16 here and to 11 on the return visit.
    Sess()->PlayerMaxHP = 51;
    Sess()->PlayerCurrHP = 20;
    Enter(n);
    ASSERT_TRUE(Shown(RestPanel()));
    EXPECT_FALSE(HudShown()) << "the path-map HUD hides while the rest is open";
    // The expected caption is built from the translated template with its two placeholders filled
    // in, so the check does not depend on the wording of the current language.
    std::string caption = Tr("ui_pmn_rest_btn");
    LocTextUtil::ReplaceAll(caption, "{{percent}}", "30");
    LocTextUtil::ReplaceAll(caption, "{{val}}", "16");
    EXPECT_EQ(RestPanel()->TxtRestoreBtn->text, caption) << "30 % of 51 rounds up to 16";
    EXPECT_EQ(RestPanel()->TxtPlayerHP->text, Tr("ui_currHP") + ": 20 / 51");
    EXPECT_FALSE(Shown(RestPanel()->GOLoseRegenArea.Get()));

    // Left unrested: asked, the rest stays on the map with its visited icon.
    Click(RestPanel()->gameObject()->Find("BtnLeave"));
    EXPECT_EQ(Asking(), Tr("tip_leaveBonfire"));
    Answer(true);
    EXPECT_FALSE(Shown(RestPanel()));
    EXPECT_TRUE(HudShown());
    // The node has to stay unvisited, because the return visit further down enters this same node
    // again.
    EXPECT_FALSE(n->HasVisited);
    EXPECT_EQ(Sess()->PlayerCurrHP, 20);
    EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 0);
    // Leaving already counts as one node passed. The three finished nodes below bring the count to
    // 4, and each costs 5 points of the share.
    EXPECT_EQ(rest->nodePassedAfterLeave, 1);
    EXPECT_EQ(rest->GetIconPath(), "Sprites/PathMapV3/PMN_Rest_visited");
    for (int i = 0; i < 3; ++i) rest->OnOtherNodeFinished();
    EXPECT_EQ(rest->GetHPRegenPercent(), 10) << "30 - 4 x 5";

    // The expected share is 30, plus 10 for the talent, less the ladder cut and 5 for each node
    // passed, with 10 as the floor. The second row would give 30 + 10 - 5 - 45 = -10 and is held
    // at 10; in the third, a cut of -8 counted as it stands would give 18.
    struct Case {
        int passed, talentLv, ladderCut;
        bool noPriceIncrease;
        int want;
    } cases[] = {
        {4, 1, 5, false, 15},   // 30 + 10 - 5 - 20
        {9, 1, 5, false, 10},   // never below the least
        {4, 0, -8, false, 10},  // a negative ladder cut counts 0
        {4, 0, 0, true, 30},    // the artifact takes nothing off
    };
    // The row with the artifact has to be last: nothing in the loop takes the artifact away again,
    // so a row after it would run with it too.
    for (const Case& c : cases) {
        Profile()->SaveTalent("talV3_restMoreHP", c.talentLv);
        UseLadderItems({{"dfv2_item_bonfireLessRestore", c.ladderCut}});
        if (c.noPriceIncrease) GiveLA("la_noPriceIncrease");
        rest->nodePassedAfterLeave = c.passed;
        EXPECT_EQ(rest->GetHPRegenPercent(), c.want) << c.passed << " " << c.talentLv << " " << c.ladderCut;
    }

    // The return visit: the loss shown (not with the artifact), then the rest taken.
    Sess()->LAInventory->LAList.clear();
    Profile()->SaveTalent("talV3_restMoreHP", 0);
    UseLadderItems({});
    // The talent that offers the discovery is given on purpose. Without it the button would be
    // hidden anyway, and the check below would say nothing about return visits.
    Talent("talV3_restAdventure");
    rest->nodePassedAfterLeave = 2;
    Enter(n);
    ASSERT_TRUE(Shown(RestPanel()));
    EXPECT_TRUE(Shown(RestPanel()->GOLoseRegenArea.Get()));
    EXPECT_EQ(RestPanel()->TxtLoseRegenInfo->text, Tr("ui_bonfireLose") + ": -10%");
    EXPECT_FALSE(Shown(RestPanel()->GOBtnDiscover.Get())) << "no alternative on a return";
    Click(RestPanel()->gameObject()->Find("Actions/BtnRestore"));
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(Shown(RestPanel()));
    EXPECT_EQ(Sess()->PlayerCurrHP, 20 + 11) << "20 % of 51 rounds up";
    EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 1);
    EXPECT_TRUE(n->HasVisited) << "a rest taken finishes the node";
}

// An upgrade by the fire counts as leaving, not as resting: the rest use is not counted, the node
// stays open, and the count of nodes passed starts at 1 just as when leaving unrested.
TEST_F(RestTest, AnUpgradeByTheFireClosesTheRestUnfinishedAndIsNotOfferedOnTheReturn) {
    BonfireStoriesPlayed();
    PathMapV3Node* n = Fresh<PMN_Rest>();
    Enter(n);
    ASSERT_TRUE(Shown(RestPanel()->GOBtnUpgrade.Get()));
    const auto upgradable = Sess()->CardBackpack->GetAllUpgradableCards();
    ASSERT_FALSE(upgradable.empty());
    // The card and its level are noted before the purchase, so the check afterwards compares the
    // same card and not whatever then stands first among the upgradable ones.
    const auto card = upgradable.front();
    const int level = card->RuntimeThings->UpgradeLv;
    Click(RestPanel()->gameObject()->Find("Actions/GOBtnUpgrade"));
    UICardV3Upgrade* up = Canvas()->CardV3Upgrade.Get();
    ASSERT_TRUE(Shown(up)) << "the button opens the card upgrade list";
    up->OnConfirmUpgrade(card);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(card->RuntimeThings->UpgradeLv, level + 1);
    EXPECT_FALSE(Shown(RestPanel()));
    EXPECT_FALSE(n->HasVisited) << "the rest stays open on the map";
    EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 0);
    EXPECT_EQ(RestOf(n)->nodePassedAfterLeave, 1);

    Enter(n);
    ASSERT_TRUE(Shown(RestPanel()));
    EXPECT_FALSE(Shown(RestPanel()->GOBtnUpgrade.Get())) << "only the restore remains on a return";
}

TEST_F(RestTest, LeavingAsksTheSecondQuestionWhileAnAlternativeIsOfferedEvenWithTheArtifact) {
    BonfireStoriesPlayed();
    GiveLA("la_noPriceIncrease");
    PathMapV3Node* n = Fresh<PMN_Rest>();
    Enter(n);
    // With the artifact the healing share does not shrink, so leaving costs nothing and the panel
    // closes without asking. The second half shows that an alternative still on offer brings a
    // question back, with a text of its own.
    RestPanel()->JustLeave();
    EXPECT_EQ(Asking(), "") << "with the artifact and nothing else offered, no question";
    EXPECT_FALSE(Shown(RestPanel()));
    // The talent is given only after the first rest was left, so that first visit has no
    // alternative of this kind to lose. A second, unentered node is needed because a return visit
    // offers none.
    Talent("talV3_restOrMeat");
    PathMapV3Node* other = Fresh<PMN_Rest>();
    ASSERT_NE(other, n);
    Enter(other);
    ASSERT_TRUE(Shown(RestPanel()->GOBtnMeat.Get()));
    RestPanel()->JustLeave();
    EXPECT_EQ(Asking(), Tr("tip_leaveBonfire2"));
    Answer(true);
    EXPECT_FALSE(other->HasVisited);
}

TEST_F(RestTest, TheMaxHPRemovalWaitsForChapterTwoGrowsInPriceAndNeedsARemovableCard) {
    BonfireStoriesPlayed();
    Talent("talV3_restDelCard");
    PathMapV3Node* n = Fresh<PMN_Rest>();
    Enter(n);
    EXPECT_FALSE(Shown(RestPanel()->GOBtnHPMaxRmvCard.Get())) << "not in chapter 1";
    RestPanel()->JustLeave();
    Answer(true);
    // The chapter now allows the removal, so the button that stays hidden on this second entry is
    // hidden because the node is being revisited. The fresh node below then shows it in the same
    // chapter.
    SetChapter(2);
    Enter(n);
    EXPECT_FALSE(Shown(RestPanel()->GOBtnHPMaxRmvCard.Get())) << "not on a return";
    RestPanel()->JustLeave();
    Answer(true);

    PathMapV3Node* fresh = Fresh<PMN_Rest>();
    // The price depends on the removals already made in the run: 23 % of the maximum HP after two,
    // against 7 % after none, as the confirmation further down shows. The price is returned as a
    // negative number, while the button names it without regard to the sign.
    Sess()->InSessStat.RestRmvCardCount = 2;
    Enter(fresh);
    ASSERT_TRUE(Shown(RestPanel()->GOBtnHPMaxRmvCard.Get()));
    EXPECT_EQ(RestPanel()->GetRmvCardHPPercentPrice(), -23) << "the third removal of a run";
    EXPECT_NE(RestPanel()->TxtBtnHPMaxRmvCard->text.find("23"), std::string::npos);

    // Too few cards, or none removable: the alert and no HP taken.
    auto& deck = Sess()->CardBackpack->AllCards();
    const auto full = deck;
    LogCapture log;
    Sess()->PlayerMaxHP = 100;
    deck.resize(5);
    RestPanel()->ConfirmHPMaxRmvCard();
    EXPECT_TRUE(AlertShown(Tr("ui_alertTooFewCards"), log));
    EXPECT_EQ(Asking(), "");
    deck = full;
    // The deck must be clearly large enough here. Otherwise the alert could come from the number
    // of cards, as it did with five, and not from the cards being unremovable.
    ASSERT_GT(deck.size(), 6u);
    for (auto& c : deck) c->Base.NotRemovable = true;
    // A second capture is used so that the alert logged for the short deck cannot satisfy this
    // check.
    LogCapture log2;
    RestPanel()->ConfirmHPMaxRmvCard();
    EXPECT_TRUE(AlertShown(Tr("ui_alertTooFewCards"), log2)) << "nothing the removal could list";
    EXPECT_EQ(Asking(), "");
    EXPECT_EQ(Sess()->PlayerMaxHP, 100);

    // Paid first, then a card removed without a cancel; the rest finishes.
    for (auto& c : deck) c->Base.NotRemovable = false;
    // Back to the first price. The maximum was set to 100 above, so 7 % is exactly 7 HP and leaves
    // 93.
    Sess()->InSessStat.RestRmvCardCount = 0;
    RestPanel()->ConfirmHPMaxRmvCard();
    std::string ask = Tr("pmn_rest_confirm_hpmxForCardDel");
    LocTextUtil::ReplaceAll(ask, "{{val}}", "7");
    EXPECT_EQ(Asking(), ask);
    Answer(true);
    EXPECT_EQ(Sess()->PlayerMaxHP, 93);
    EXPECT_EQ(Sess()->InSessStat.RestRmvCardCount, 1);
    UICardV3Remove* rmv = Canvas()->CardV3Remove.Get();
    ASSERT_TRUE(Shown(rmv));
    // The HP is already gone when the list opens, so a cancel button would let the player pay and
    // get no removal.
    EXPECT_FALSE(Shown(rmv->GOCancelBtn.Get()));
    const size_t before = deck.size();
    rmv->OnConfirmRemove(deck.front());
    eng::Engine::StepFrames(3);
    EXPECT_EQ(deck.size(), before - 1);
    EXPECT_FALSE(Shown(RestPanel()));
    EXPECT_TRUE(fresh->HasVisited);
    EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 1);
}

TEST_F(RestTest, TheHealingItemComesAtMostTwiceAChapterUnderTheLadderItem) {
    BonfireStoriesPlayed();
    Talent("talV3_restOrMeat");
    UseLadderItems({{"dfv2_item_bonfireJituiChance", 1}});
    for (int taken = 0; taken < 3; ++taken) {
        PathMapV3Node* n = Fresh<PMN_Rest>();
        Enter(n);
        if (taken == 2) {
            EXPECT_FALSE(Shown(RestPanel()->GOBtnMeat.Get())) << "a third in the chapter";
            break;
        }
        ASSERT_TRUE(Shown(RestPanel()->GOBtnMeat.Get())) << taken;
        RestPanel()->ConfirmGetMeat();
        EXPECT_EQ(Asking(), Tr("pmn_rest_confirm_meat"));
        Answer(true);
        EXPECT_FALSE(Shown(RestPanel()));
        EXPECT_TRUE(n->HasVisited);
        // The item just taken is removed from its slot, so the backpack does not fill up from pass
        // to pass and the chapter's count is what tells the third rest from the first two. The
        // slot is emptied and not erased, which keeps the number of slots.
        for (auto& item : Sess()->ItemBackpack->ItemSlots)
            if (item && item->Key == "item_hpRegenMid") item = nullptr;
    }
    EXPECT_EQ(Run()->GetStatChapter(NormalModeCtrl::EStatChapter::RestKaoRouCnt), 2);
}

TEST_F(RestTest, TheBonfireDialogsComeFirstThenTheHoodedMansChatUntilTheDarkMageWasMet) {
    PathMapV3Node* first = Fresh<PMN_Rest>();
    Enter(first);
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("BonefireJoke")) << "recorded, not played";
    EXPECT_FALSE(Canvas()->DialogCtrl->IsPlaying());
    EXPECT_FALSE(Shown(RestPanel()->GOChatBtn.Get())) << "no chat before both stories";
    RestPanel()->JustLeave();
    Answer(true);
    PathMapV3Node* second = Fresh<PMN_Rest>();
    Enter(second);
    EXPECT_TRUE(Canvas()->DialogCtrl->IsPlaying()) << "the second visit plays Bonefire2";
    FinishDialog();
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("Bonefire2"));
    EXPECT_EQ(RestPanel()->GetNextChatKey(), "Chat_HoodMan_1");
    // The panel was opened while Bonefire2 was still unplayed. The button is refreshed here so
    // that it reflects the story that has since been read.
    RestPanel()->RefreshChatBtn();
    EXPECT_TRUE(Shown(RestPanel()->GOChatBtn.Get()));
    RestPanel()->Chat();
    FinishDialog();
    EXPECT_EQ(Profile()->GetChatStoryIdx(GameProfileData::ESaveKeys::ChatIdxHoodMan), 1);
    // A dialogue has just been played, and the interval since the last one holds back the next
    // chat. Moving the stored time back by 721 opens it again without waiting.
    Sess()->LastDialogPlayAt = eng::Time::unscaledTime() - 721;
    EXPECT_EQ(RestPanel()->GetNextChatKey(), "Chat_HoodMan_2");
    // The interval is still open and a further chat was due a line earlier, so the empty key comes
    // from this meeting alone.
    Profile()->ProfileStat->MetEnemyInStage("e_boss_darkMage");
    EXPECT_EQ(RestPanel()->GetNextChatKey(), "");
}

TEST_F(RestTest, TheDiscoveryShowsItsResultAfterTenDotsAndRollsByTheTable) {
    // The rolls sit on both sides of each border. Of the values 0 to 99, 12 give upgraded cards,
    // 25 normal cards, 28 a rare item and 35 money.
    struct Roll {
        int r;
        Cat cat;
    } rolls[] = {{0, Cat::UpgradedCards}, {11, Cat::UpgradedCards}, {12, Cat::NormalCards}, {36, Cat::NormalCards},
                 {37, Cat::RareItem},     {64, Cat::RareItem},      {65, Cat::Money},       {99, Cat::Money}};
    for (const Roll& x : rolls) EXPECT_EQ(UIDiscoverInRest::CategoryOf(x.r), x.cat) << x.r;
    EXPECT_EQ(UIDiscoverInRest::MoneyOfChapter(1), 46);
    EXPECT_EQ(UIDiscoverInRest::MoneyOfChapter(2), 66);
    EXPECT_EQ(UIDiscoverInRest::MoneyOfChapter(3), 86);
    EXPECT_EQ(UIDiscoverInRest::MoneyOfChapter(4), 0);

    BonfireStoriesPlayed();
    Talent("talV3_restAdventure");
    PathMapV3Node* n = Fresh<PMN_Rest>();
    Enter(n);
    ASSERT_TRUE(Shown(RestPanel()->GOBtnDiscover.Get()));
    RestPanel()->ConfirmDiscover();
    EXPECT_EQ(Asking(), Tr("pmn_rest_confirm_discover"));
    // The time is taken before the answer, because the answer starts the discovery. The loop then
    // advances one frame at a time, so the moment the result appears is known to within a frame;
    // 600 steps are the limit if it does not appear.
    const float start = eng::Time::unscaledTime();
    Answer(true);
    ASSERT_TRUE(Shown(Discover()->GODiscovering.Get()));
    float shownAt = -1;
    for (int i = 0; i < 600 && shownAt < 0; ++i) {
        eng::Engine::Step();
        if (Shown(Discover()->GOResult.Get())) shownAt = eng::Time::unscaledTime();
    }
    ASSERT_GT(shownAt, 0);
    EXPECT_EQ(Discover()->TxtDots->text, "..........");
    EXPECT_NEAR(shownAt - start, 2.75f, 0.06f);

    // A card taken: one rest use, though the picker reports its closing after the take.
    Discover()->ShowResultOf(20);
    ASSERT_EQ(Discover()->result->CardsList.size(), 3u);
    Discover()->TakeResult();
    ASSERT_TRUE(Shown(Pick()));
    const size_t deck = Sess()->CardBackpack->AllCards().size();
    Pick()->ConfirmSelectedCard(Discover()->result->CardsList[1]);
    eng::Engine::StepFrames(3);
    EXPECT_EQ(Sess()->CardBackpack->AllCards().size(), deck + 1);
    EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 1);
    EXPECT_FALSE(Shown(RestPanel()));
    EXPECT_TRUE(n->HasVisited);
    // Closing once more after the reward was taken must not count a second rest use.
    Discover()->CloseMe();
    EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 1) << "a discovery finishes once";

    // Money by chapter, and two upgraded cards.
    PathMapV3Node* m = Fresh<PMN_Rest>();
    Enter(m);
    RestPanel()->DiscoverAndLeave();
    // The chapter has to be set before the result is made, since the amount follows it: a roll of
    // 80 is money, and in chapter 2 that is 66, where chapter 1 would give 46.
    SetChapter(2);
    Discover()->ShowResultOf(80);
    const int money = Sess()->Money;
    Discover()->TakeResult();
    EXPECT_EQ(Sess()->Money, money + 66);
    EXPECT_TRUE(m->HasVisited);
    // The node is already finished, so this result is only looked at and not taken. A roll of 5
    // falls in the first band, which offers two cards that are already upgraded.
    Discover()->ShowResultOf(5);
    ASSERT_EQ(Discover()->result->CardsList.size(), 2u);
    for (auto& c : Discover()->result->CardsList) EXPECT_GT(c->RuntimeThings->UpgradeLv, 0);
}

TEST_F(RestTest, ABlacksmithsPricesRiseInAVisitUnderChaosAndThePremium) {
    PathMapV3Node* n = Fresh<PMN_Blacksmith>();
    Sess()->Money = 200;
    Enter(n);
    UIPanelBlacksmith* s = Smith();
    ASSERT_TRUE(Shown(s));
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(s->TxtPrice->text, "50");
    EXPECT_EQ(s->TxtUpgrades->text, Tr("ui_title_upgradeACard"));
    EXPECT_FALSE(IsShownAsRefused(s->gameObject()->Find("BtnUpgrade")));
    // Two purchases at 50 and 100 take the 200 down to 50, which is then too little for the third
    // price of 150. The list of upgradable cards is read anew on each pass, because the upgrade
    // just made can change it.
    for (int i = 0; i < 2; ++i) {
        s->CheckAndOpenUpgradePanel();
        UICardV3Upgrade* up = Canvas()->CardV3Upgrade.Get();
        ASSERT_TRUE(Shown(up));
        up->OnConfirmUpgrade(Sess()->CardBackpack->GetAllUpgradableCards().front());
        eng::Engine::StepFrames(2);
        if (i == 0) {
            EXPECT_EQ(s->TxtPrice->text, "100");
        }
    }
    EXPECT_EQ(Sess()->Money, 50);
    EXPECT_EQ(s->TxtPrice->text, "150");
    EXPECT_EQ(s->TxtPrice->color, s->ColorCanNotBuy);
    EXPECT_TRUE(IsShownAsRefused(s->gameObject()->Find("BtnUpgrade"))) << "short of money it looks refused";
    {
        LogCapture log;
        Click(s->gameObject()->Find("BtnUpgrade"));
        EXPECT_FALSE(Shown(Canvas()->CardV3Upgrade.Get())) << "short of money, nothing opens";
        EXPECT_TRUE(AlertShown(Tr("alert_notEnoughMoney"), log)) << "and the tap says why";
        eng::Engine::StepFrames(120);  // the alert goes
    }

    struct Case {
        bool chaos;
        int premium, count, want;
    } cases[] = {{true, 0, 0, 50}, {true, 0, 1, 125}, {true, 0, 2, 200}, {false, 10, 1, 110}, {false, 5, 0, 52}};
    for (const Case& c : cases) {
        // The list is emptied for each row, or the chaos option of the earlier rows would still
        // apply to the last two.
        Sess()->ChaosOptions.clear();
        if (c.chaos) UseChaos("chaos_witchUpCardRnd2", 2);
        UseLadderItems({{"dfv2_item_shopPremium", c.premium}});
        s->HasUpgradeCnt = c.count;
        EXPECT_EQ(s->GetPrice(), c.want) << c.chaos << " " << c.premium << " " << c.count;
    }
    // The last row left the count at 0, which would count as nothing bought and bring up the
    // question on leaving.
    s->HasUpgradeCnt = 2;

    // Leaving after a purchase closes at once and finishes the node.
    Click(s->gameObject()->Find("BtnLeave"));
    EXPECT_EQ(Asking(), "");
    EXPECT_FALSE(Shown(s));
    EXPECT_TRUE(n->HasVisited);
    EXPECT_TRUE(HudShown());
}

TEST_F(RestTest, UnderChaosAPurchaseUpgradesDrawnCardsAndLeavingUnboughtAsks) {
    auto& deck = Sess()->CardBackpack->AllCards();
    // A single card is fewer than the two the option asks for. The purchase must then upgrade the
    // one there is, at the normal first price: 120 - 50 = 70.
    deck.resize(1);
    ASSERT_EQ(Sess()->CardBackpack->GetAllUpgradableCards().size(), 1u);
    UseChaos("chaos_witchUpCardRnd2", 2);
    Sess()->Money = 120;
    Enter(Fresh<PMN_Blacksmith>());
    EXPECT_EQ(Smith()->TxtUpgrades->text, Tr("ui_title_upgrade2CardsRnd"));
    Smith()->CheckAndOpenUpgradePanel();
    EXPECT_EQ(deck.front()->RuntimeThings->UpgradeLv, 1);
    EXPECT_EQ(Sess()->Money, 70);
    EXPECT_FALSE(Shown(Canvas()->CardV3Upgrade.Get()));
    Smith()->ClosePanel();

    // IntVal1 below 1 still upgrades one card; none upgradable costs nothing.
    for (int v : {0, -3}) {
        // The card is put back to level 0 and the money refilled, so each value starts from the
        // same state and an upgrade shows as level 1 again.
        deck.front()->RuntimeThings->UpgradeLv = 0;
        Sess()->Money = 120;
        UseChaos("chaos_witchUpCardRnd2", v);
        Enter(Fresh<PMN_Blacksmith>());
        Smith()->CheckAndOpenUpgradePanel();
        EXPECT_EQ(deck.front()->RuntimeThings->UpgradeLv, 1) << v;
        Smith()->ClosePanel();
    }
    // With no cards there is nothing to upgrade, so the purchase leaves the money at 120. It also
    // does not count as a purchase, which is why leaving asks; a refusal keeps the panel open and
    // only the second answer closes it.
    deck.clear();
    PathMapV3Node* n = Fresh<PMN_Blacksmith>();
    Enter(n);
    Sess()->Money = 120;
    Smith()->CheckAndOpenUpgradePanel();
    EXPECT_EQ(Sess()->Money, 120);
    Smith()->CheckAndLeave();
    EXPECT_EQ(Asking(), Tr("ui_confirmLeavewithoutUp"));
    Answer(false);
    EXPECT_TRUE(Shown(Smith()));
    Smith()->CheckAndLeave();
    Answer(true);
    EXPECT_FALSE(Shown(Smith()));
    EXPECT_TRUE(n->HasVisited) << "a blacksmith left is finished";
}

TEST_F(RestTest, TheChapterChatPlaysWhateverTheIntervalAndTheCompanionTipOnTheSecondLeaveOnly) {
    using K = GameProfileData::ESaveKeys;
    // The witch's first chat is marked as read and the last dialogue is set to this very moment.
    // Her ordinary chats are therefore held back, and the chapter chat offered below has to get
    // past the interval.
    Profile()->AddChatStoryIdx(K::ChatIdxWitchShop);
    Sess()->LastDialogPlayAt = eng::Time::unscaledTime();
    SetChapter(2);
    Enter(Fresh<PMN_Blacksmith>());
    EXPECT_EQ(Smith()->GetNextChatKey(), "Chat_Witch_Chap2_d1");
    EXPECT_TRUE(Shown(Smith()->GOChatBtn.Get()));
    Smith()->Chat();
    FinishDialog();
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("Chat_Witch_Chap2_d1"));
    EXPECT_EQ(Profile()->GetChatStoryIdx(K::ChatIdxWitchShop), 1) << "a chapter chat does not count";
    EXPECT_EQ(Smith()->GetNextChatKey(), "") << "the interval holds the next";
    Sess()->LastDialogPlayAt = eng::Time::unscaledTime() - 721;
    EXPECT_EQ(Smith()->GetNextChatKey(), "Chat_Witch_2");
    Smith()->ClosePanel();
    const int first = Profile()->GetLeaveLilyTimes();

    // Looks for the tip by its translated text among the active alerts, since other alerts of the
    // same type may be open.
    auto tipShown = [] {
        for (UIAlertWithConfirm* a : eng::SceneManager::FindObjectsOfType<UIAlertWithConfirm>())
            if (a->gameObject()->activeInHierarchy() && a->TxtContent &&
                a->TxtContent->text == eng::Localization::Translate("tipsOfLilyIsValid"))
                return true;
        return false;
    };
    // An alert left open would be found again after the next visit, so active ones are closed and
    // two frames are given for them to go.
    auto clearTips = [] {
        for (UIAlertWithConfirm* a : eng::SceneManager::FindObjectsOfType<UIAlertWithConfirm>())
            if (a->gameObject()->activeInHierarchy()) a->DestroyMe();
        eng::Engine::StepFrames(2);
    };
    ASSERT_EQ(first, 1);
    EXPECT_FALSE(tipShown()) << "not on the first leave";
    Enter(Fresh<PMN_Blacksmith>());
    Smith()->ClosePanel();
    EXPECT_TRUE(tipShown()) << "the second leave";
    clearTips();
    Enter(Fresh<PMN_Blacksmith>());
    Smith()->ClosePanel();
    EXPECT_FALSE(tipShown()) << "not the third";
    // A profile that passed chapter 3, or read the guidance, never sees it.
    for (int which = 0; which < 2; ++which) {
        // Set back to 1, the count from which the next leave showed the tip above, so that its
        // absence here is due to the profile and not to the number of leaves.
        Profile()->Save<int>("LeaveLilyTimes", 1);
        if (which == 0) Profile()->ProfileStat->AddChapterPassCnt(3);
        else Profile()->AddGuidanceReadTimes();
        Enter(Fresh<PMN_Blacksmith>());
        Smith()->ClosePanel();
        EXPECT_FALSE(tipShown()) << which;
    }
}

TEST_F(RestTest, ARestLeftSavedAndResumedKeepsItsNodesPassedAndBadPercentsReadAsDefaults) {
    BonfireStoriesPlayed();
    PathMapV3Node* n = Fresh<PMN_Rest>();
    Enter(n);
    RestPanel()->JustLeave();
    Answer(true);
    // One for the leaving itself and one for this node make 2, so the share after loading is 30 -
    // 2 x 5 = 20.
    RestOf(n)->OnOtherNodeFinished();
    Map()->SaveInterruptThings();
    // A second map is created and loaded from the store, so the values checked have been through
    // saving and loading and are not those of the node still in memory. The node is found again by
    // its coordinates.
    PathMapV3Ctrl* map = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")->GetComponent<PathMapV3Ctrl>();
    map->LoadInterruptThings();
    auto* back = dynamic_cast<PMN_Rest*>(map->GetNode(n->Data->Crdnt)->Data.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->nodePassedAfterLeave, 2);
    EXPECT_EQ(back->visitCnt, 1);
    EXPECT_FALSE(back->ShouldSetVisitedOnFinish);
    EXPECT_EQ(back->GetHPRegenPercent(), 20);

    // A save from before the rest kept its percents; then percents outside 0 to 100.
    PMN_Rest old;
    old.Crdnt = {9, 4};
    const std::string p = old.GetISaveKeyPrefix();
    // Both percents are zeroed first, so the 10 and 30 found after loading must have been set by
    // the load and not left over from construction.
    old.leastRestoreHPPercent = old.restoreHPPercent = 0;
    Store::Save(p + "ShouldSetVisitedOnFinish", true);
    LogCapture log;
    old.LoadInterruptThings();
    EXPECT_EQ(old.leastRestoreHPPercent, 10);
    EXPECT_EQ(old.restoreHPPercent, 30);
    EXPECT_FALSE(old.ShouldSetVisitedOnFinish) << "the stand-in saved every rest to finish when left";
    // Percents missing from the save take their defaults silently; only stored values out of range
    // are reported. The same capture runs on, so the count of 2 below is one report each for -1
    // and 150, while the valid 3 is kept.
    EXPECT_EQ(log.Count("its default is used"), 0);
    Store::Save(p + "leastRestoreHPPercent", -1);
    Store::Save(p + "restoreHPPercent", 150);
    Store::Save(p + "nodePassedAfterLeave", 3);
    old.LoadInterruptThings();
    EXPECT_EQ(old.leastRestoreHPPercent, 10);
    EXPECT_EQ(old.restoreHPPercent, 30);
    EXPECT_EQ(old.nodePassedAfterLeave, 3);
    EXPECT_EQ(log.Count("its default is used"), 2);
}

TEST_F(RestTest, TheRestAndTheBlacksmithOfTheSeededMapOnScreen) {
    BonfireStoriesPlayed();
    Talent("talV3_restAdventure");
    Talent("talV3_restOrMeat");
    // Half the HP gives the rest screen something to restore in the picture.
    Sess()->PlayerCurrHP = Sess()->PlayerMaxHP / 2;
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string restPath = std::string(CG_SCREENS_DIR) + "/rest_site.png";
    const std::string smithPath = std::string(CG_SCREENS_DIR) + "/blacksmith.png";
    Enter(Fresh<PMN_Rest>());
    eng::Engine::StepFrames(30);
    ASSERT_TRUE(Shown(RestPanel()));
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(restPath));
    // The rest is used up so that its panel is closed before the blacksmith is entered and does
    // not show in the second picture.
    RestPanel()->RestoreHP();
    eng::Engine::StepFrames(3);

    // 80 covers the first price of 50, so the upgrade is pictured as affordable.
    Sess()->Money = 80;
    Enter(Fresh<PMN_Blacksmith>());
    eng::Engine::StepFrames(30);
    ASSERT_TRUE(Shown(Smith()));
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(smithPath));
    // A size check only: it catches a missing or nearly empty picture, while what the picture
    // shows is left to whoever opens the paths printed below.
    for (const std::string& path : {restPath, smithPath}) EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The rest site and the blacksmith: %s, %s\n", restPath.c_str(), smithPath.c_str());
}

}  // namespace
