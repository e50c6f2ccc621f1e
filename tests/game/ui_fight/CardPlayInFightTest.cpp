// A card played by hand in a started fight: the turn's draw, a tap on a card widget, the
// placeable zone on the grid, a click on the enemy's cell through the grid's input, the flight,
// the blow landing on the enemy, the action point paid, and the turn ended. The moment after the
// blow is saved to build/<preset>/screens/card_play.png, the hovered preview before it to
// card_preview.png.
#include <algorithm>
#include <filesystem>

#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardV3Define.h"
#include "game/core/EventManager.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_kit/Bars.h"
#include "support/CellPoint.h"

namespace {

// A 1-point attack of 5 that may be placed anywhere and lands on the placed cell.
std::shared_ptr<CardV3Define> StrikeCard(int i) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = "strike" + std::to_string(i);
    c->Base.MainType = ECardMainType::Attack;
    c->Base.APCostVal = 1;
    auto& ov = c->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    ov.IsOverrideActEffectContainer = true;
    ov.ActionEffectContainerType = EActionEffectContainerType::TargetPos;
    auto hit = std::make_shared<EffectsUtilToActor>();
    hit->AttPreview = AttEffPreview{};
    hit->AttPreview->DamageConstVal = 5;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(hit);
    c->TriggerAndRunList.push_back(g);
    return c;
}

class CardPlayInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        for (int i = 0; i < 8; ++i) sess->CardBackpack->AddNewCard(StrikeCard(i));
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
    }
};

TEST_F(CardPlayInFightTest, ATappedCardPlayedOnTheEnemysCellHitsItAndPaysItsPoint) {
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Map64Ctrl* map = stage->MapCtrl.Get();
    ASSERT_TRUE(map);

    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(player->startPosPlaceHLSCtrl); }));
    auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
    ASSERT_FALSE(starts.empty());
    HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.front().Crdnt);
    ASSERT_TRUE(start);
    ASSERT_TRUE(StepUntil([&] {
        if (start && !player->HasSetStartPos()) start->OnClick(start);
        return player->HasSetStartPos();
    }));
    ASSERT_TRUE(StepUntil([&] { return hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play"; }));
    eng::Engine::Step();
    ASSERT_EQ(hand->GetAllHandCard().size(), 5u);
    UIPlayerCardV3* first = hand->GetAllHandCardSeq().front();
    ASSERT_TRUE(StepUntil([&] { return first->IsUsable(); }));

    std::vector<std::string> events;
    for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
        EventManager::StartListening(e, EventCallback(this, e, [&events, e] { events.push_back(e); }));

    // The tap selects the card and puts the player in the core-action mode with its zone.
    first->RunTapEvent();
    ASSERT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{first}));
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_CoreAction");
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    Enemy* enemy = enemies.front();
    const ::Crdnt target = enemy->Crdnt;
    EXPECT_TRUE(player->IsInPlacableHLZone(target));
    // The hand shows the selection's total effect above it.
    UITotalEffectPreviewCtrl* total = hand->TotalEffectPreviewCtrl.Get();
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->IsTargetShown());
    EXPECT_EQ(total->TxtTargetActor->text,
              UITotalEffectPreviewCtrl::MakePreviewRichText(player->GetTotalToShowEffectForActor()));
    EXPECT_EQ(total->TxtTargetActor->text.rfind(eng::Localization::Translate("ui_prvw_dmg"), 0), 0u);
    // The action-point bar previews the selection's point: its last dot blinks.
    const auto dots = panel->PlayerAPBar->DotsBar->CurrentDots();
    ASSERT_EQ(static_cast<int>(dots.size()), player->ActionPointCurr);
    EXPECT_EQ(std::count_if(dots.begin(), dots.end(), [](UIDot* d) { return d->IsCostPreviewPlaying(); }), 1);
    EXPECT_TRUE(dots.back()->IsCostPreviewPlaying());

    // Hovering the enemy's cell shows the release preview; a click there plays the card.
    const int hpBefore = enemy->HPCurr + enemy->DefenseVal;
    const int apBefore = player->ActionPointCurr;
    // A point the grid's pointer picking reads as the enemy's cell.
    const eng::Vec2 at = WorldPointOfCell(*map, target);
    map->SetHoverPos(at);
    EXPECT_EQ(map->MouseHoverCrdnt(), target);
    EXPECT_TRUE(player->IsInExecutableHLZone(target));
    // The enemy's display previews the blow: 5 off its defence first, the rest off its HP.
    ASSERT_TRUE(enemy->ActorHUD);
    const int offDefence = std::min(5, enemy->DefenseVal);
    if (offDefence < 5) { EXPECT_EQ(enemy->ActorHUD->TxtHPPreview->text, std::to_string(offDefence - 5)); }
    if (offDefence > 0) { EXPECT_EQ(enemy->ActorHUD->TxtDefensePreview->text, std::to_string(-offDefence)); }
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string previewPath = std::string(CG_SCREENS_DIR) + "/card_preview.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(previewPath));
    std::printf("The placeable zone and the release preview: %s\n", previewPath.c_str());
    // The first tap on a previewed cell selects it; the second plays.
    map->NTFClickPos(at);
    EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(total->IsTargetShown());
    map->NTFClickPos(at);
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl);
    EXPECT_FALSE(total->IsTargetShown());
    EXPECT_EQ(events, (std::vector<std::string>{"AfterPlayerFlyCard"}));
    EXPECT_TRUE(StepUntil([&] { return enemy->HPCurr + enemy->DefenseVal < hpBefore; }, 600))
        << "hp " << enemy->HPCurr << " def " << enemy->DefenseVal << " before " << hpBefore;
    EXPECT_EQ(player->ActionPointCurr, apBefore - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"}));
    EXPECT_EQ(hand->GetAllHandCard().size(), 4u);
    EXPECT_EQ(hand->Deck().DiscardList.size(), 1u);

    const std::string path = std::string(CG_SCREENS_DIR) + "/card_play.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The card play: %s\n", path.c_str());

    // Once the stage is idle the play ends; the turn can then be ended.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_EQ(player->ActionModeFSM->GetCurrentStateName(), "PlrActMdST_Move");
    player->EndMyTurn();
    EXPECT_TRUE(StepUntil([&] { return stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep"; }, 600));
    for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
        EventManager::StopListening(e, EventCallback(this, e, nullptr));
    eng::Display::Close();
}

// The trickster's total line follows the fight each frame, not only the selection's changes.
TEST_F(CardPlayInFightTest, TheTrickstersTotalEffectLineFollowsItsStatesEveryFrame) {
    sess->CharactorCategoryKey = "Trickster";
    sess->CharactorNameKey = "Trickster_FS";
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_TRUE(player->TricksterCtrl);
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    UIPlayerCardV3* first = hand->GetAllHandCardSeq().front();
    ASSERT_TRUE(StepUntil([&] { return first->IsUsable(); }));
    first->RunTapEvent();
    ASSERT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{first}));
    UITotalEffectPreviewCtrl* total = hand->TotalEffectPreviewCtrl.Get();
    ASSERT_TRUE(total && total->IsTargetShown());
    const std::string before = total->TxtTargetActor->text;
    ASSERT_TRUE(player->ActBuffDebuffHSMgr);
    player->ActBuffDebuffHSMgr->AddState(player, "hs_actBuff_anger", 3, 2);
    eng::Engine::Step();
    EXPECT_NE(total->TxtTargetActor->text, before);
    EXPECT_EQ(total->TxtTargetActor->text,
              UITotalEffectPreviewCtrl::MakePreviewRichText(player->GetTotalToShowEffectForActor()));
    EXPECT_EQ(player->GetTotalToShowEffectForActor().BuffAngerDmgAdd, 3);
    // Unselecting hides the line.
    hand->UnselectAllCards();
    EXPECT_FALSE(total->IsTargetShown());
    eng::Display::Close();
}

}  // namespace
