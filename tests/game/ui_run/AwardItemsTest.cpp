// Taking the awards: fragments, money and soul orbs at once, artifacts, the boss pick, items and
// a full backpack, the card pick with its paid refresh, the pick's callbacks, and the money
// breakdown.
#include <cstdio>
#include <filesystem>

#include "AwardFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "support/Transitions.h"

namespace {

std::shared_ptr<ItemsV3Define> FixtureItem() {
    auto& loader = GameAPPGlobal::ItemV3Loader;
    return loader ? loader->GetDefine("item_hpRegen", true) : nullptr;
}

TEST_F(AwardTest, FragmentsMoneyAndSoulOrbsAreGrantedAtOnceByClickOrTap) {
    UseSoulOrbLadder(0);
    EnterFight(EStageType::Boss, "Money", {3, 3}, {0, 0}, {{Money::Base, 20}});
    OpenPanel();
    const int frags = Sess()->LAFragAmount, money = Sess()->Money, orbs = Sess()->SoulOrbsTemp;
    Click(First<UIStageAwardCategoryItem_LAFragGet>()->gameObject());
    EXPECT_EQ(Sess()->LAFragAmount, frags + 3);
    // The forge shows the gain over the panel; the player leaves it.
    ASSERT_TRUE(Canvas()->LAFragPrgress->gameObject()->activeSelf());
    Click(Canvas()->LAFragPrgress->GOBtnKeepAndLeave.Get());
    Tap(First<UIStageAwardCategoryItem_MoneyPick>()->gameObject());
    EXPECT_EQ(Sess()->Money, money + 20);
    const int expectOrbs = First<UIStageAwardCategoryItem_SoulOrbsPick>()->Amt;
    Click(First<UIStageAwardCategoryItem_SoulOrbsPick>()->gameObject());
    EXPECT_EQ(Sess()->SoulOrbsTemp, orbs + expectOrbs);
    EXPECT_EQ(ItemKinds(), (std::vector<std::string>{"LAPickN", "CardPick"}));
}

TEST_F(AwardTest, ArtifactsBossPickAndItemsAreTakenAndAFullBackpackKeepsTheItem) {
    AwardItemDrops::ProduceItemsOnFightWin = [] { return std::vector<std::shared_ptr<ItemsV3Define>>{FixtureItem()}; };
    EnterFight(EStageType::Elite, "Money");
    OpenPanel();
    auto* la = First<UIStageAwardCategoryItem_LAPick>();
    ASSERT_NE(la, nullptr);
    const std::string key = la->ToPickLA->Key;
    la->DealOnClick();
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(key));

    auto* item = First<UIStageAwardCategoryItem_ItemPick>();
    ASSERT_NE(item, nullptr);
    ItemV3Backpack* bp = Sess()->ItemBackpack.get();
    for (auto& slot : bp->ItemSlots) slot = FixtureItem();
    // A full backpack opens the replacement; cancelling it leaves the award.
    UIItemRmvSelection* replace = Canvas()->ItemRmvSelection.Get();
    ASSERT_TRUE(replace);
    item->DealOnClick();
    eng::Engine::Step();
    ASSERT_TRUE(replace->gameObject()->activeSelf());
    ASSERT_EQ(replace->BackpackItemSlots.size(), bp->ItemSlots.size());
    replace->CloseMe();
    eng::Engine::Step();
    EXPECT_EQ(First<UIStageAwardCategoryItem_ItemPick>(), item) << "a cancelled replacement leaves the award";
    // Throwing away the last backpack item makes room: the award goes into its slot.
    const auto award = item->ToPickItem;
    item->DealOnClick();
    replace->SelectThisSlot(replace->BackpackItemSlots.back().Get());
    EXPECT_TRUE(replace->GOBtnRmv->activeSelf());
    replace->RemoveCurrItem();
    EXPECT_FALSE(replace->gameObject()->activeSelf());
    eng::Engine::Step();
    EXPECT_EQ(First<UIStageAwardCategoryItem_ItemPick>(), nullptr);
    EXPECT_EQ(bp->ItemSlots.back(), award);

    Panel()->RiseCurtainAndReturnToPathMap();
    EXPECT_TRUE(StepUntilCircleIdle());
    EnterFight(EStageType::Boss, "Money");
    OpenPanel();
    auto* bossPick = First<UIStageAwardCategoryItem_LAPickN>();
    ASSERT_NE(bossPick, nullptr);
    UILAPickListCtrl* list = Canvas()->LAPickListCtrl.Get();
    const size_t owned = Sess()->LAInventory->LAList.size();
    Click(bossPick->gameObject());
    ASSERT_TRUE(list->gameObject()->activeSelf()) << "the boss pick opens the artifact list";
    ASSERT_EQ(list->LAToPickItems.size(), 3u);
    EXPECT_TRUE(list->GOCancelBtn->activeSelf());
    EXPECT_EQ(list->TxtCancel->text, eng::Localization::Translate("ui_back"));
    list->CancelPick();
    eng::Engine::Step();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(First<UIStageAwardCategoryItem_LAPickN>(), bossPick) << "backing out leaves the award";
    EXPECT_EQ(Sess()->LAInventory->LAList.size(), owned);

    Click(bossPick->gameObject());
    eng::Engine::Step();
    UILAToPick* second = list->LAToPickItems.at(1).Get();
    const std::string chosen = second->LaDefine()->Key;
    Click(second->gameObject());
    EXPECT_EQ(list->CurrSelected.Get(), second);
    list->Confirm();
    eng::Engine::Step();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(chosen)) << "the chosen artifact is taken";
    EXPECT_EQ(Sess()->LAInventory->LAList.size(), owned + 1);
    EXPECT_EQ(First<UIStageAwardCategoryItem_LAPickN>(), nullptr) << "and the award is gone";
}

TEST_F(AwardTest, TheCardPickAddsTheConfirmedCardAndReturningLeavesTheAward) {
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    auto* item = First<UIStageAwardCategoryItem_CardPick>();
    ASSERT_NE(item, nullptr);
    Click(item->gameObject());
    ASSERT_TRUE(Pick()->gameObject()->activeSelf());
    EXPECT_EQ(Pick()->showCardList.size(), item->Cards().size());
    EXPECT_TRUE(Pick()->GOReturnBtn->activeSelf());
    EXPECT_FALSE(Pick()->GOCancelBtn->activeSelf());
    Pick()->CloseMe();
    eng::Engine::Step();
    EXPECT_EQ(First<UIStageAwardCategoryItem_CardPick>(), item) << "returning keeps the award";

    item->DealOnClick();
    eng::Engine::Step();
    const size_t deck = Sess()->CardBackpack->allCards.size();
    UIPlayerCardV3* second = Pick()->showCardList.at(1).Get();
    const auto secondCard = second->CardDefine;  // the widget goes with the pick
    Click(second->gameObject());
    EXPECT_EQ(Pick()->CurrSelect.Get(), second);
    Pick()->ConfirmSelectedCard();
    eng::Engine::Step();
    EXPECT_FALSE(Pick()->gameObject()->activeSelf());
    ASSERT_EQ(Sess()->CardBackpack->allCards.size(), deck + 1);
    EXPECT_EQ(Sess()->CardBackpack->allCards.back(), secondCard);
    EXPECT_EQ(First<UIStageAwardCategoryItem_CardPick>(), nullptr);
}

// As soon as the pick shows, a click on the middle of a card's face selects that card and opens
// the card view on it: the legacy's two cards, the award's three, and the four the artifact
// "la_moreCardAwardOption" makes. The faces lie whole on the screen, none over another.
TEST_F(AwardTest, AClickOnEachOfferedCardPicksThatCard) {
    struct Case {
        const char* name;
        size_t count;
        bool moreOptions;  // the count comes from the artifact, not from a new offer
    };
    const Case cases[] = {{"two cards", 2, false}, {"three cards", 3, false}, {"four cards", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.moreOptions) Sess()->LAInventory->AddLegendArtifact("la_moreCardAwardOption");
        EnterFight(EStageType::Normal, "Card");
        OpenPanel();
        auto* item = First<UIStageAwardCategoryItem_CardPick>();
        ASSERT_NE(item, nullptr);
        if (!c.moreOptions) item->RunInitToPickCards(static_cast<int>(c.count));
        const auto offer = item->Cards();
        ASSERT_EQ(offer.size(), c.count);
        for (size_t i = 0; i < offer.size(); ++i) {
            SCOPED_TRACE("card " + std::to_string(i));
            Click(item->gameObject());
            ASSERT_TRUE(Pick()->gameObject()->activeSelf());
            ASSERT_EQ(Pick()->showCardList.size(), offer.size());
            std::vector<eng::Rect> faces;
            for (auto& w : Pick()->showCardList) {
                ASSERT_TRUE(w && w->FullDisp);
                eng::Canvas::ForceUpdateCanvases();
                faces.push_back(eng::RectTransform::Of(w->FullDisp->gameObject())->screenRect());
            }
            if (i == 0) {
                const float sw = static_cast<float>(eng::Screen::width()), sh = static_cast<float>(eng::Screen::height());
                for (size_t a = 0; a < faces.size(); ++a) {
                    const eng::Rect& f = faces[a];
                    EXPECT_TRUE(f.x >= -0.5f && f.y >= -0.5f && f.x + f.w <= sw + 0.5f && f.y + f.h <= sh + 0.5f)
                        << "face " << a << " off the screen";
                    for (size_t b = a + 1; b < faces.size(); ++b) {
                        const eng::Rect& o = faces[b];
                        EXPECT_FALSE(f.x < o.x + o.w - 0.5f && o.x < f.x + f.w - 0.5f && f.y < o.y + o.h - 0.5f &&
                                     o.y < f.y + f.h - 0.5f)
                            << "face " << a << " over face " << b;
                    }
                }
                std::filesystem::create_directories(CG_SCREENS_DIR);
                const std::string shot =
                    std::string(CG_SCREENS_DIR) + "/card_award_pick_" + std::to_string(c.count) + ".png";
                eng::Display::RenderNow();
                EXPECT_TRUE(eng::Display::SaveScreenshot(shot));
                std::printf("The card pick of %zu cards, as it opens: %s\n", c.count, shot.c_str());
            }
            MouseClickAt({faces[i].x + faces[i].w / 2, faces[i].y + faces[i].h / 2});
            ASSERT_TRUE(Pick()->CurrSelect);
            EXPECT_EQ(Pick()->CurrSelect.Get(), Pick()->showCardList[i].Get());
            EXPECT_EQ(Pick()->CurrSelect->CardDefine, offer[i]);
            UICardV3View* view = Canvas()->CardV3View.Get();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_EQ(view->cardDefine, offer[i]) << "the card view shows the card clicked";
            view->CloseMe();
            Pick()->CloseMe();
            eng::Engine::Step();
        }
        if (c.moreOptions) Sess()->LAInventory->RemoveLegendArtifact("la_moreCardAwardOption");
        Panel()->RiseCurtainAndReturnToPathMap();
        EXPECT_TRUE(StepUntilCircleIdle());
    }
}

TEST_F(AwardTest, TheCloseCallbackRunsOnceAfterConfirmAndBeforeCancel) {
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    const auto cards = First<UIStageAwardCategoryItem_CardPick>()->Cards();
    std::vector<std::string> calls;
    auto show = [&](const std::string& cancelTxt) {
        calls.clear();
        Pick()->ShowCardAwardsToPick(
            &cards, [&](const auto&) { calls.push_back("confirm"); }, [&] { calls.push_back("close"); }, false,
            [&] { calls.push_back("cancel"); }, cancelTxt);
        eng::Engine::Step();
    };
    show("");
    Pick()->ConfirmSelectedCard(cards.front());
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "close"}));
    show("give up");
    EXPECT_TRUE(Pick()->GOCancelBtn->activeSelf());
    EXPECT_EQ(Pick()->TxtCancel->text, "give up");
    Pick()->CancelMe();
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "cancel"}));
    show("");
    Pick()->CloseMe();
    Pick()->CloseMe();
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    Pick()->ConfirmSelectedCard();
    EXPECT_EQ(calls, (std::vector<std::string>{"close"})) << "no selection confirms nothing";

    Pick()->ShowCardAwardsToPick(nullptr, {}, {}, true, {}, "");
    eng::Engine::Step();
    EXPECT_TRUE(Pick()->SlotsParent->children().empty());
    EXPECT_TRUE(Pick()->GOReturnBtn->activeSelf());
}

TEST_F(AwardTest, OnePaidRefreshAvoidsTheShownCardsAndTooLittleMoneyOnlyAlerts) {
    Profile()->SaveTalent("talV3_fightWinCardRfrsh", 1);
    EnterFight(EStageType::Normal, "Card");
    Run()->ChapterNo = 2;  // no quality filter: the refreshed offer never repeats a card shown
    OpenPanel();
    auto* item = First<UIStageAwardCategoryItem_CardPick>();
    const int price = item->GetRefreshPrice();
    EXPECT_EQ(price, TalentTreeManager::GetEffectValOfCurrLevel("talV3_fightWinCardRfrsh"));
    Stage()->StageType = EStageType::Boss;
    EXPECT_EQ(item->GetRefreshPrice(), price + 70);
    Stage()->StageType = EStageType::Normal;

    Sess()->Money = price - 1;
    item->DealOnClick();
    eng::Engine::Step();
    ASSERT_TRUE(Pick()->GOCardRefreshArea->activeSelf());
    EXPECT_TRUE(Pick()->TxtCardRefreshPriceCanNotBuy->gameObject()->activeSelf());
    EXPECT_FALSE(Pick()->TxtCardRefreshPrice->gameObject()->activeSelf());
    const size_t alerts = Canvas()->AlertMgr->gameObject()->children().size();
    Pick()->DoRefreshCards();
    eng::Engine::Step();
    EXPECT_EQ(Canvas()->AlertMgr->gameObject()->children().size(), alerts + 1) << "an alert";
    EXPECT_FALSE(Confirm()->gameObject()->activeSelf());
    EXPECT_EQ(Sess()->Money, price - 1);

    Sess()->Money = price + 50;
    Pick()->SetAndRefreshCardRefreshBtn(item->GetRefreshPrice(), Pick()->onRefreshDo);
    const auto before = item->Cards();
    Pick()->DoRefreshCards();
    ASSERT_TRUE(Confirm()->gameObject()->activeSelf());
    EXPECT_EQ(Confirm()->TxtContent->text, "Card: redraw for " + std::to_string(price) + " gold?");
    Confirm()->Confirm();
    eng::Engine::Step();
    EXPECT_EQ(Sess()->Money, 50);
    EXPECT_EQ(item->cardRefreshTimes, 1);
    for (const auto& card : item->Cards())
        for (const auto& old : before) EXPECT_NE(card->Base.LocNameKey, old->Base.LocNameKey);
    EXPECT_FALSE(Pick()->GOCardRefreshArea->activeSelf()) << "one refresh per award";
    Pick()->CloseMe();
    item->DealOnClick();
    eng::Engine::Step();
    EXPECT_FALSE(Pick()->GOCardRefreshArea->activeSelf()) << "also when the pick opens again";
    Run()->ChapterNo = 1;
}

TEST_F(AwardTest, TheMoneyBreakdownShowsTheFourFixedRowsThenTheOthersRecorded) {
    EnterFight(EStageType::Normal, "Money", {0, 0}, {0, 0}, {{Money::Elite, 4}, {Money::MultiKill, 3}});
    OpenPanel();
    auto* money = First<UIStageAwardCategoryItem_MoneyPick>();
    ASSERT_NE(money, nullptr);
    money->ShowMoneyAwardList();
    eng::Engine::Step();
    UIStageMoneyAwardList* list = Panel()->StageMoneyAwardList.Get();
    ASSERT_TRUE(list->gameObject()->activeSelf());
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto* row : list->Rows()) rows.emplace_back(row->TxtTitle->text, row->TxtVal->text);
    using L = eng::Localization;
    const std::vector<std::pair<std::string, std::string>> expect{
        {L::Translate("ui_moneyAwardType_Base"), "+0"},      {L::Translate("ui_moneyAwardType_ContinuousKill"), "+0"},
        {L::Translate("ui_moneyAwardType_MultiKill"), "+3"}, {L::Translate("ui_moneyAwardType_EnvKill"), "+0"},
        {L::Translate("ui_moneyAwardType_Elite"), "+4"},
    };
    EXPECT_EQ(rows, expect);
    EXPECT_EQ(list->TxtTotalVal->text, "+7");
    money->HideMoneyAwardList();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    Stage()->StageType = EStageType::Boss;
    money->ShowMoneyAwardList();
    EXPECT_FALSE(list->gameObject()->activeSelf()) << "never for a boss";
}

// The breakdown follows the pointer and stays wholly on the screen, the money item at the right
// edge and the pointer at any corner.
TEST_F(AwardTest, TheMoneyBreakdownStaysOnTheScreenWhereverThePointerIs) {
    EnterFight(EStageType::Normal, "Money", {0, 0}, {0, 0}, {{Money::Elite, 4}});
    OpenPanel();
    auto* money = First<UIStageAwardCategoryItem_MoneyPick>();
    ASSERT_NE(money, nullptr);
    money->ShowMoneyAwardList();
    UIStageMoneyAwardList* list = Panel()->StageMoneyAwardList.Get();
    const eng::Rect screen = eng::RectTransform::Of(Canvas()->gameObject())->screenRect();
    for (eng::Vec2 at : {eng::Vec2{screen.w - 2, screen.h / 2}, eng::Vec2{2, 2}, eng::Vec2{screen.w - 2, screen.h - 2},
                         eng::Vec2{2, screen.h - 2}, eng::Vec2{screen.w / 2, screen.h / 2}}) {
        eng::Input::InjectMouseMove(at);
        eng::Engine::StepFrames(2);
        eng::Canvas::ForceUpdateCanvases();
        const eng::Rect r = eng::RectTransform::Of(list->gameObject())->screenRect();
        EXPECT_TRUE(r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f && r.x + r.w <= screen.x + screen.w + 0.5f &&
                    r.y + r.h <= screen.y + screen.h + 0.5f)
            << "pointer at " << at.x << "," << at.y << ": the box at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    const eng::Rect mid = eng::RectTransform::Of(list->gameObject())->screenRect();
    EXPECT_NEAR(mid.x + mid.w / 2, screen.w / 2, 1) << "centred on the pointer where it fits";
    eng::Input::InjectMouseMove({-50, -50});
    money->HideMoneyAwardList();
}

}  // namespace
