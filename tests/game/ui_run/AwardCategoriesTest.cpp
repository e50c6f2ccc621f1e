// Which awards a won fight offers: by award type, fight kind, chapter and run, with the
// fragment ranges, the boss soul orbs on the ladder, the elite's extra-money swap and bad input.
#include "AwardFixture.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Define.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "support/LogCapture.h"
#include "support/Transitions.h"

namespace {

using KindList = std::vector<std::string>;

TEST_F(AwardTest, TheAwardTypeDecidesTheFragmentRangeAndTheCardPickOfANormalFight) {
    struct Case {
        const char* awardType;
        IntPair noneLA, la;
        int money;
        KindList expect;
        int frags;
    };
    const Case cases[] = {
        {"Money", {0, 0}, {4, 4}, 0, {}, 0},
        {"CardMoney", {2, 2}, {5, 5}, 7, {"LAFrag", "Money", "CardPick"}, 2},
        {"MoneyLAFrag", {2, 2}, {5, 5}, 0, {"LAFrag"}, 5},
        {"CardLAFrag", {2, 2}, {6, 6}, 0, {"LAFrag", "CardPick"}, 6},
        {"Card", {0, 0}, {6, 6}, 0, {"CardPick"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awardType);
        std::map<Money, int> money;
        if (c.money) money[Money::Base] = c.money;
        EnterFight(EStageType::Normal, c.awardType, c.noneLA, c.la, money);
        OpenPanel();
        EXPECT_EQ(ItemKinds(), c.expect);
        if (auto* frag = First<UIStageAwardCategoryItem_LAFragGet>()) { EXPECT_EQ(frag->amt, c.frags); }
        if (auto* m = First<UIStageAwardCategoryItem_MoneyPick>()) {
            EXPECT_EQ(m->amt, c.money);
            EXPECT_TRUE(m->GOQuestion->activeSelf()) << "a normal fight's money has its breakdown";
        }
        const bool none = c.expect.empty();
        EXPECT_EQ(Panel()->GOEndStage->activeSelf(), none);
        EXPECT_EQ(Panel()->GOGiveUp->activeSelf(), !none);
        EXPECT_EQ(Panel()->GOTipTake->activeSelf(), !none);
        // Leaving: at once without awards, else after the question (confirmed here).
        Panel()->CheckAndGo();
        EXPECT_EQ(Confirm()->gameObject()->activeSelf(), !none);
        if (!none) Confirm()->Confirm();
        EXPECT_TRUE(StepUntilCircleIdle());
        EXPECT_EQ(Stage(), nullptr);
        EXPECT_FALSE(Panel()->gameObject()->activeSelf());
        EXPECT_TRUE(Map()->CanMove());
    }
}

TEST_F(AwardTest, ABossOffersTheCardAndArtifactPicksAndSoulOrbsByTheLadder) {
    struct Case {
        int ladder, expectSoulOrbs;
    };
    const Case cases[] = {{-30, 3}, {-100, 12}, {0, 12}, {25, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ladder);
        UseSoulOrbLadder(c.ladder);
        EnterFight(EStageType::Boss, "Money", {1, 1}, {1, 1}, {{Money::Base, 30}});
        Run()->ChapterNo = 3;  // the chapter whose boss gives 12
        OpenPanel();
        EXPECT_EQ(ItemKinds(), (KindList{"LAFrag", "Money", "LAPickN", "CardPick", "SoulOrbs"}));
        EXPECT_EQ(First<UIStageAwardCategoryItem_SoulOrbsPick>()->Amt, c.expectSoulOrbs);
        EXPECT_FALSE(First<UIStageAwardCategoryItem_MoneyPick>()->GOQuestion->activeSelf()) << "no breakdown";
        EXPECT_EQ(First<UIStageAwardCategoryItem_LAPickN>()->laList.size(), 3u);
        for (const auto& card : First<UIStageAwardCategoryItem_CardPick>()->Cards())
            EXPECT_EQ(card->Base.Quality, ECardQuality::Legend) << card->Base.LocNameKey;
        Run()->ChapterNo = 1;
        Panel()->RiseCurtainAndReturnToPathMap();
        EXPECT_TRUE(StepUntilCircleIdle());
    }
}

TEST_F(AwardTest, CardPickQualitiesFollowTheFightAndTheChapterAndTheArtifactAddsAnOption) {
    struct Case {
        const char* name;
        EStageType type;
        int chapter;
        bool moreOptions;
        std::set<ECardQuality> allowed;
        size_t count;
    };
    const std::set<ECardQuality> all{ECardQuality::Normal, ECardQuality::Advanced, ECardQuality::Legend};
    const Case cases[] = {
        {"chapter 1 elite", EStageType::Elite, 1, false, {ECardQuality::Normal, ECardQuality::Advanced}, 3},
        {"chapter 1 normal, la_moreCardAwardOption",
         EStageType::Normal,
         1,
         true,
         {ECardQuality::Normal, ECardQuality::Advanced},
         4},
        {"chapter 2 normal", EStageType::Normal, 2, false, all, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.moreOptions) Sess()->LAInventory->AddLegendArtifact("la_moreCardAwardOption");
        EnterFight(c.type, "Card");
        Run()->ChapterNo = c.chapter;
        OpenPanel();
        auto* pick = First<UIStageAwardCategoryItem_CardPick>();
        ASSERT_NE(pick, nullptr);
        // As many options as asked, or every card the filtered pool holds.
        CardPoolV3::CardPoolPickParam param;
        param.IsUseQualityFilter = true;
        param.QualityFilters.assign(c.allowed.begin(), c.allowed.end());
        const auto pool = CardPoolV3::GenPrizePool(&param);
        ASSERT_TRUE(pool.has_value());
        EXPECT_EQ(pick->Cards().size(), std::min(c.count, pool->size()));
        EXPECT_GE(pick->Cards().size(), 2u);
        for (const auto& card : pick->Cards())
            EXPECT_TRUE(c.allowed.count(card->Base.Quality)) << card->Base.LocNameKey;
        EXPECT_EQ(Area()->GetAllCardsToPick().size(), pick->Cards().size());
        Run()->ChapterNo = 1;
        if (c.moreOptions) Sess()->LAInventory->RemoveLegendArtifact("la_moreCardAwardOption");
        Panel()->RiseCurtainAndReturnToPathMap();
        EXPECT_TRUE(StepUntilCircleIdle());
    }
}

TEST_F(AwardTest, TheEliteOffersExtraMoneyAloneOnlyInChapterOneAfterTwoRunsWithoutAnAxeOnTheDraw) {
    auto* stat = Profile()->ProfileStat.get();
    // The elite's own production never offers it here, so every "la_extraMoney" is the swap.
    GameAPPGlobal::LegendArtifactLoader->GetDefine("la_extraMoney", false)->ProduceWeight = 0;
    EnterFight(EStageType::Elite, "Money");
    OpenPanel();
    // Opens the award area 40 times; how many offers were "la_extraMoney" alone.
    auto swaps = [this] {
        int n = 0;
        for (int i = 0; i < 40; ++i) {
            Area()->ShowCategories();
            auto las = Area()->ItemsLeft<UIStageAwardCategoryItem_LAPick>();
            EXPECT_EQ(las.size(), 1u);
            n += las.size() == 1 && las[0]->ToPickLA && las[0]->ToPickLA->Key == "la_extraMoney";
        }
        return n;
    };
    EXPECT_EQ(swaps(), 0) << "a character's first runs";
    stat->AddCharactorWinOrLose(Sess()->CharactorNameKey, false);
    stat->AddCharactorWinOrLose(Sess()->CharactorNameKey, true);
    const int swapped = swaps();
    EXPECT_GT(swapped, 0);
    EXPECT_LT(swapped, 25) << "about one in five";
    Run()->ChapterNo = 2;
    EXPECT_EQ(swaps(), 0) << "chapter 2";
    Run()->ChapterNo = 1;
    auto axe = std::make_shared<CardV3Define>(*Sess()->CardBackpack->allCards.front());
    axe->Base.LocNameKey = "spc_axeSilver";
    Sess()->CardBackpack->allCards.push_back(axe);
    EXPECT_EQ(swaps(), 0) << "an axe card in the deck";
    Sess()->CardBackpack->allCards.pop_back();
    Sess()->LAInventory->AddLegendArtifact("la_extraMoney");
    EXPECT_EQ(swaps(), 0) << "already owned";
}

TEST_F(AwardTest, BadRangesAndAMissingConfigurationStillLeaveAWayOut) {
    {
        LogCapture log(eng::LogLevel::Warning);
        EnterFight(EStageType::Normal, "Money", {3, 1});
        OpenPanel();
        auto* frag = First<UIStageAwardCategoryItem_LAFragGet>();
        ASSERT_NE(frag, nullptr);
        EXPECT_GE(frag->amt, 1);
        EXPECT_LE(frag->amt, 3);
        EXPECT_EQ(log.Count("reversed"), 1) << log.Joined();
        Panel()->RiseCurtainAndReturnToPathMap();
        EXPECT_TRUE(StepUntilCircleIdle());
    }
    LogCapture log(eng::LogLevel::Warning);
    StageCtrl* stage = EnterFight(EStageType::Elite, "Money", {2, 2}, {2, 2}, {{Money::Base, 9}});
    stage->UsingFightConf = nullptr;
    OpenPanel();
    EXPECT_EQ(log.Count("no fragment or money award"), 1) << log.Joined();
    EXPECT_EQ(ItemKinds(), (KindList{"LA", "CardPick"}));
    EXPECT_TRUE(Panel()->GOGiveUp->activeSelf());
}

TEST_F(AwardTest, ThePanelOpenedAgainForTheSameFightShowsTheAwardsLeft) {
    EnterFight(EStageType::Normal, "CardMoney", {2, 2}, {0, 0}, {{Money::Base, 5}});
    OpenPanel();
    auto* pick = First<UIStageAwardCategoryItem_CardPick>();
    ASSERT_NE(pick, nullptr);
    const auto offer = pick->Cards();
    First<UIStageAwardCategoryItem_LAFragGet>()->DealOnClick();
    eng::Engine::Step();
    Panel()->ClosePanel();
    Canvas()->OpenPanelByGOName("UIPanelLevelComplete");
    eng::Engine::Step();
    EXPECT_EQ(ItemKinds(), (KindList{"Money", "CardPick"}));
    EXPECT_EQ(First<UIStageAwardCategoryItem_CardPick>(), pick);
    EXPECT_EQ(pick->Cards(), offer);
}

}  // namespace
