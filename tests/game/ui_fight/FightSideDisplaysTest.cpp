// The fight screen's parts around the board in a started fixture fight: a hand card a play's
// extra dealer destroys flies to the table's destroyed pile; hovering the turn-order dice shows
// each living enemy's place in the order over it; the displays beside the board are hidden when
// the stage goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorShiftPropCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/panel/GridOptions.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_fight/table/FightTable.h"

namespace {

// Each test starts from a started fight with eight passed to FreeDeck. The tests then enter the
// board view themselves through PlayInBoardView.
class FightSideDisplaysTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
        FreeDeck(8);
    }
    // Null counts as not shown. Only the object's own flag is read, so a hidden parent makes no
    // difference here.
    static bool Shown(const eng::GameObject* go) { return go && go->activeSelf(); }
};

TEST_F(FightSideDisplaysTest, ADestroyedHandCardFliesToTheDestroyedPileAndLandsOnce) {
    // A fatal failure inside a helper only returns from that helper; this wrapper stops the test
    // as well, before it reads a board that was not set up.
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    const auto widgets = hand->GetAllHandCard();
    // One card is flown directly, and at least one more must be left for the dealer to destroy.
    ASSERT_GE(widgets.size(), 2u);
    UIPlayerCardV3* w = widgets.front();
    const std::shared_ptr<CardV3Define> card = w->CardDefine;
    // The widget is destroyed during the test, so later checks go through this reference, which
    // turns false once the object is gone. The raw w must not be used after that.
    eng::Ref<eng::GameObject> widgetGo = w->gameObject();
    CardStackOnDesktop* pile = TableStack(CardStackOnDesktop::EStackType::DestroyedStack);
    ASSERT_NE(pile, nullptr);
    // The pile lies in world space and the widget in UI space, so the landing point is converted
    // before the two are compared.
    const eng::Vec2 target = WorldToUIPos(pile->transform().position());
    const size_t slotsBefore = hand->CardSlots.size();

    int landed = 0;
    eng::Vec2 landedAt{};
    float landedScale = 1;
    // Raised by hand here; the check after landing expects the flight to have cleared it.
    hand->SetIsInCardAnim(true);
    // Position and scale are recorded inside the callback because the widget no longer exists once
    // the frames have been stepped. If it were already gone here, landedScale would stay 1 and the
    // 0.3 check would fail.
    EffectsHand::Get().FlyHandCardToDestroyed(card, [&] {
        ++landed;
        if (widgetGo) {
            landedAt = UIPosOf(widgetGo.Get());
            landedScale = widgetGo->transform().localScale().x;
        }
    });
    EXPECT_EQ(hand->CardSlots.size(), slotsBefore - 1) << "the slot leaves the hand at once";
    // At 60 frames a second, 20 frames are about 0.33 s, short of the 0.5 s move; the next 20
    // bring it to about 0.67 s, past the landing.
    eng::Engine::StepFrames(20);
    EXPECT_EQ(landed, 0) << "a third of a second into the half-second move";
    ASSERT_TRUE(widgetGo);
    EXPECT_LT(widgetGo->transform().localScale().x, 1.0f);
    eng::Engine::StepFrames(20);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(landedAt.x, target.x, 1.0f);
    EXPECT_NEAR(landedAt.y, target.y, 1.0f);
    EXPECT_NEAR(landedScale, 0.3f, 0.01f);
    EXPECT_FALSE(hand->IsInCardAnim());
    EXPECT_FALSE(widgetGo) << "the slot and its widget are gone";
    // Another second of frames shows that the callback does not fire again.
    eng::Engine::StepFrames(60);
    EXPECT_EQ(landed, 1);

    // The dealer itself: the chosen card ends in the destroyed pile, the player dodges, and the
    // hand shows one card fewer once the flight has landed.
    auto dealer = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>("CAED_DestroyCardForDodge");
    ASSERT_NE(dealer, nullptr);
    dealer->ParseStrParams("2");
    // Counted afresh, since the first flight has already taken a card out of the hand.
    const size_t handBefore = hand->GetAllHandCard().size();
    const size_t destroyedBefore = hand->Deck().DestroyedList.size();
    dealer->DealCardPlay(nullptr, player);
    // The pile grows before any frame is stepped, while the hand's widgets are counted only after
    // the flight. Stopping here on failure also keeps back() off an empty list.
    ASSERT_EQ(hand->Deck().DestroyedList.size(), destroyedBefore + 1);
    const std::shared_ptr<CardV3Define> gone = hand->Deck().DestroyedList.back();
    EXPECT_TRUE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_dodge"));
    eng::Engine::StepFrames(40);
    const auto after = hand->GetAllHandCard();
    EXPECT_EQ(after.size(), handBefore - 1);
    // Compares shared pointers, so it looks for the same card object, not an equal card.
    for (UIPlayerCardV3* h : after) EXPECT_NE(h->CardDefine, gone);
}

TEST_F(FightSideDisplaysTest, HoveringTheDiceNumbersTheLivingEnemiesInTurnOrderAndLeavingHidesThem) {
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(3));
    auto* dice = eng::SceneManager::FindObjectOfType<DiceOnDesktop>();
    ASSERT_NE(dice, nullptr);
    std::vector<Enemy*> enemies = stage->GetAllEnemies(true);
    // Three are needed so that killing the middle one leaves a living enemy behind the gap.
    ASSERT_GE(enemies.size(), 3u);
    // A dead enemy keeps its object but has no place in the order.
    enemies[1]->HPCurr = 0;
    ASSERT_TRUE(enemies[1]->HasDead());
    const std::vector<Enemy*> living = stage->GetAllEnemies(true);
    ASSERT_EQ(living.size(), enemies.size() - 1);

    dice->HoverOn();
    EXPECT_TRUE(stage->IsShiftPropShown());
    // Numbers run over the living only: with three enemies and the second dead, the first shows 1
    // and the third shows 2, not 3.
    for (size_t i = 0; i < living.size(); ++i) {
        ActorShiftPropCtrl* shift = living[i]->ShiftPropCtrl.Get();
        ASSERT_NE(shift, nullptr);
        EXPECT_TRUE(shift->gameObject()->activeInHierarchy()) << i;
        ASSERT_TRUE(shift->GOSeq && shift->TxtSeq);
        EXPECT_TRUE(shift->GOSeq->activeSelf()) << i;
        EXPECT_EQ(shift->TxtSeq->text, std::to_string(i + 1));
    }
    // A dead enemy without the control or its number object passes, as there is nothing to show.
    // Otherwise activeInHierarchy also accepts a number hidden through its parent.
    if (ActorShiftPropCtrl* shift = enemies[1]->ShiftPropCtrl.Get(); shift && shift->GOSeq) {
        EXPECT_FALSE(shift->GOSeq->activeInHierarchy()) << "the dead enemy shows no place";
    }
    ActorShiftPropCtrl* own = player->ShiftPropCtrl.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->GOSeq && own->GOSeq->activeInHierarchy()) << "no number over the player";

    dice->HoverOff();
    EXPECT_FALSE(stage->IsShiftPropShown());
    // Here activeSelf is checked, so each control's own object must be switched off, not merely
    // sit under a hidden parent.
    for (Creature* c : stage->GetAllCreatures(false, true)) {
        if (ActorShiftPropCtrl* shift = c->ShiftPropCtrl.Get()) {
            EXPECT_FALSE(shift->gameObject()->activeSelf()) << c->gameObject()->name();
        }
    }
}

TEST_F(FightSideDisplaysTest, TheDisplaysBesideTheBoardAreHiddenWhenTheStageGoes) {
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    Enemy* enemy = stage->GetAllEnemies(true).front();
    ASSERT_TRUE(panel->EnemyDetail);
    panel->EnemyDetail->ShowDetail(enemy);
    eng::Engine::Step();
    ASSERT_TRUE(Shown(panel->EnemyDetail->gameObject()));
    // Every other side display open as well, each as its menu or viewer leaves it.
    std::vector<eng::GameObject*> side = {panel->EnemyDetail->gameObject()};
    if (UICardListDispV3* list = hand->ListDisp()) side.push_back(list->gameObject());
    // The list type is spelled out because the three pointers have different classes and must be
    // taken as their common base.
    for (eng::Component* c : std::initializer_list<eng::Component*>{panel->CardPickCtrlUtil.Get(),
                                                                    panel->GridOptions.Get(), panel->ExtraTut.Get()})
        if (c) side.push_back(c->gameObject());
    for (const eng::Ref<eng::GameObject>& go : {panel->ChargePileUpgradeCtrl, panel->TricksterEditTrapPanel,
                                                panel->TricksterNaturePwr, panel->TricksterTriggerDirectional})
        if (go) side.push_back(go.Get());
    // Nine displays are gathered at most: the enemy detail, the card list, three components and
    // four plain objects. Null ones are skipped, so no more than one may be missing.
    ASSERT_GE(side.size(), 8u) << "the fight panel builds its side displays";
    // All are switched on first, so an inactive flag at the end can only come from what happens
    // after this point.
    for (eng::GameObject* go : side) go->SetActive(true);

    // Frames are stepped after the call so that the destruction has taken effect before stage is
    // tested.
    eng::Destroy(stage->gameObject());
    eng::Engine::StepFrames(2);
    ASSERT_FALSE(stage);
    // The raw pointers are still read here, so the displays must outlive the stage: they are
    // expected to be hidden, not destroyed with it.
    for (eng::GameObject* go : side) EXPECT_FALSE(go->activeSelf()) << go->name();
}

}  // namespace
