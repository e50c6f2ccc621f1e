// The older award screens on a run: the award pad's fly-in order and its closing, the
// drop-confirm queue one drop at a time, and the stage-award pick's selection.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/legacy/OlderCardScreensFixture.h"
#include "game/legacy/UIAwardScreens.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/map/OnFloorThing.h"
#include "game/run/GameSessionData.h"
#include "support/SoundTap.h"

namespace {
// Builds the older award screens as bare object trees, calls the handlers a button would reach,
// and checks what is shown and what reached the stores. MakePad wires the fly-in pad, while the
// confirm queue and the stage pick are wired inside their own tests. The session's money, the
// backpack wbs.BP and the warehouse wh come from the base fixtures, so a card taken on a screen is
// looked for there. Time passes only when a test steps the engine, so a check right after a call
// sees the state before the next frame.
class OlderAwardScreensTest : public OlderCardScreensTest {
protected:
    // Returns the pad wired but switched off, so that a test can see ShowAwards switch it on.
    UIAwardsPickCtrl* MakePad() {
        auto* go = eng::GameObject::Create("AwardsPad");
        eng::RectTransform::Of(go);
        auto* pad = go->AddComponent<UIAwardsPickCtrl>();
        pad->AwardItemPosParent = eng::GameObject::Create("Positions", go);
        // The layout group spreads the markers, and the awards are later expected to land on them.
        auto* grid = pad->AwardItemPosParent->AddComponent<eng::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        pad->PosGOTemplate = eng::GameObject::Create("PosTemplate", go);
        eng::RectTransform::Of(pad->PosGOTemplate.Get());
        pad->AwardItemsParent = eng::GameObject::Create("Items", go);
        pad->TxtDropBy = eng::GameObject::Create("TxtDropBy", go)->AddComponent<eng::Text>();
        go->SetActive(false);
        return pad;
    }
    static float Scale(UIAwardItem* a) { return a->gameObject()->transform().localScale().x; }
    static eng::Vec2 Pos(eng::GameObject* go) { return go->transform().position(); }
};
}  // namespace

// Steps through the fly-in in 0.1 s pieces to see each award start, then runs past the end to
// compare the landing places.
TEST_F(OlderAwardScreensTest, TwoCardsAndMoneyFlyInMoneyFirstOneIntervalApartFromTheDropper) {
    UIAwardsPickCtrl* pad = MakePad();
    auto* dropper = eng::GameObject::Create("Slime")->AddComponent<OnFloorThing>();
    dropper->NameKey = "ui_skip";
    // A place away from the origin, so that awards starting at the dropper cannot be mistaken for
    // awards left at a default position.
    dropper->gameObject()->transform().SetPosition({3, 2});
    std::vector<std::string> sounds;
    // The tap must exist before ShowAwards, because the draw sound is expected during that call,
    // once for all three awards.
    SoundTap tap(sounds);
    pad->ShowAwards({kHerb, kShield}, 30, dropper, "");

    EXPECT_TRUE(pad->gameObject()->activeSelf());
    EXPECT_EQ(pad->TxtDropBy->text, "Dropped by " + Tr("ui_skip"));
    ASSERT_EQ(pad->AwardItems.size(), 3u);
    auto* money = dynamic_cast<UIMoneyAwardItem*>(pad->AwardItems[0].Get());
    ASSERT_NE(money, nullptr) << "the money award comes first";
    EXPECT_EQ(money->TxtMoneyVal->text, "x 30");
    for (int i : {1, 2}) ASSERT_NE(dynamic_cast<UICardAwardItem*>(pad->AwardItems[i].Get()), nullptr);
    EXPECT_EQ(pad->AwardItemPosParent->childCount(), 3) << "one marker per award";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/Card/Draw"), 1);
    // No frame has run since ShowAwards, so even award 0 is still at its starting size on the
    // dropper.
    for (auto& a : pad->AwardItems) {
        EXPECT_FLOAT_EQ(Scale(a.Get()), 0.1f);
        EXPECT_EQ(Pos(a->gameObject()), (eng::Vec2{3, 2}));
    }

    // Award i leaves after 0.1 s x i.
    const bool moving[][3] = {{true, false, false}, {true, true, false}, {true, true, true}};
    // Row n is the state after 0.1 x (n + 1) s. Award 1 is due at 0.1 s but has not grown by the
    // end of the first row; it shows in the second, at 0.2 s.
    for (const auto& row : moving) {
        StepSeconds(0.1f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Scale(pad->AwardItems[i].Get()) > 0.1f, row[i]) << "award " << i;
    }
    // This brings the total to 0.9 s. The last award left at 0.2 s, so it has had about 0.7 s to
    // arrive.
    StepSeconds(0.6f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Scale(pad->AwardItems[i].Get()), 1);
        // Awards and markers sit under different parents and are paired by index, award i with
        // child i.
        const eng::Vec2 at = Pos(pad->AwardItems[i]->gameObject()), marker = Pos(pad->AwardItemPosParent->GetChild(i));
        EXPECT_NEAR(at.x, marker.x, 1e-3f);
        EXPECT_NEAR(at.y, marker.y, 1e-3f);
    }
}

// Takes the money, puts the herb in the backpack's last place, has the shield refused there and
// then sends it to the warehouse, checking the pad after each closing.
TEST_F(OlderAwardScreensTest, EachAwardClosesOnceAndTheLastOneHidesThePad) {
    UIAwardsPickCtrl* pad = MakePad();
    int disabled = 0;
    // Set after MakePad has switched the pad off, so only a later hiding counts.
    pad->OnDisabledDoOut = [&] { ++disabled; };
    // Five of the six places are taken: the herb still fits, and the shield after it does not.
    FillBackpack(5);
    Sess()->Money = 100;
    pad->ShowAwards({kHerb, kShield}, 30, nullptr, "from the chest");
    EXPECT_EQ(pad->TxtDropBy->text, "from the chest");
    StepSeconds(1);
    // The pointers are taken before anything closes, since each closing removes an entry and
    // shifts the indexes: once the money is gone, the herb is at 0 instead of 1.
    auto* money = dynamic_cast<UIMoneyAwardItem*>(pad->AwardItems[0].Get());
    auto* herb = dynamic_cast<UICardAwardItem*>(pad->AwardItems[1].Get());
    auto* shield = dynamic_cast<UICardAwardItem*>(pad->AwardItems[2].Get());
    ASSERT_TRUE(money && herb && shield);
    EXPECT_EQ(shield->TxtBackpackGrids->text, "(5 / 6)");
    EXPECT_FALSE(herb->BtnPutToDrawArea->activeSelf()) << "the draw area takes nothing";
    EXPECT_TRUE(herb->BtnPutToBackpack->activeSelf()) << "outside a fight";

    money->TakeThis();
    EXPECT_EQ(Sess()->Money, 130);
    EXPECT_EQ(pad->AwardItems.size(), 2u);

    std::vector<std::string> sounds;
    // Started after the money was taken, so the exact comparison below sees only the sound of the
    // herb's move.
    SoundTap tap(sounds);
    herb->TakeToBackpack();
    EXPECT_EQ(wbs.BP->AllCards().size(), 6u);
    EXPECT_EQ(shield->TxtBackpackGrids->text, "(6 / 6)") << "counts refresh when any award closes";
    EXPECT_EQ(sounds, std::vector<std::string>{"UI/BackpackAbout/TakeToBackpack"});
    {
        // The capture spans only the refused take, so the one alert counted belongs to it.
        LogCapture log(eng::LogLevel::Warning);
        shield->TakeToBackpack();
        EXPECT_EQ(AlertsShown("alert_tooHeavy", log), 1);
    }
    EXPECT_EQ(pad->AwardItems.size(), 1u) << "a refused award stays";
    EXPECT_TRUE(pad->gameObject()->activeSelf());

    // The warehouse takes the shield although the backpack is full, and as the last award it also
    // closes the pad.
    shield->TakeToWarehouse();
    ASSERT_EQ(wh.AllCards().size(), 1u);
    EXPECT_EQ(wh.AllCards()[0]->BS->InfoParams->NameKey, kShield);
    EXPECT_FALSE(pad->gameObject()->activeSelf());
    EXPECT_EQ(pad->AwardItemPosParent->childCount(), 0) << "the markers go with the last award";
    EXPECT_TRUE(pad->AwardItems.empty());
    EXPECT_EQ(disabled, 1);
}

// An unknown key still gets its place on the pad, and that empty award can be skipped like any
// other.
TEST_F(OlderAwardScreensTest, ABadCardKeyIsOneErrorLineAndAnAwardWithoutCard) {
    UIAwardsPickCtrl* pad = MakePad();
    LogCapture log(eng::LogLevel::Error);
    // A money amount of 0 adds no money award, so the bad key's award is alone in the list.
    pad->ShowAwards({"bs_nothing_here"}, 0, nullptr, "");
    EXPECT_EQ(log.Count("Bad BSCard Key bs_nothing_here"), 1);
    ASSERT_EQ(pad->AwardItems.size(), 1u);
    auto* award = dynamic_cast<UICardAwardItem*>(pad->AwardItems[0].Get());
    EXPECT_FALSE(award->Card);
    EXPECT_FALSE(pad->TxtDropBy->gameObject()->activeSelf()) << "no dropper and no text";
    award->Skip();
    EXPECT_FALSE(pad->gameObject()->activeSelf());
}

// Sends four drops, the second with a bad key, so three cards are shown in turn while the queue
// shrinks behind them.
TEST_F(OlderAwardScreensTest, ThreeDropsShowOneAtATimeAndTheQueueEndsAfterTheThird) {
    auto* go = eng::GameObject::Create("DropConfirms");
    // The object stays off until the template and its parts are wired; it is then switched on and
    // given one frame, after which the template must be hidden.
    go->SetActive(false);
    auto* queue = go->AddComponent<UIPickCardConfirmCtrl>();
    auto* tmplGo = eng::GameObject::Create("Template", go);
    auto* tmpl = tmplGo->AddComponent<UIPickCardConfirm>();
    tmpl->DispGO = eng::GameObject::Create("Disp", tmplGo);
    tmpl->CardParent = eng::GameObject::Create("CardParent", tmpl->DispGO.Get());
    tmpl->TxtDropBy = eng::GameObject::Create("TxtDropBy", tmpl->DispGO.Get())->AddComponent<eng::Text>();
    queue->PickCardConfirm_template = tmpl;
    go->SetActive(true);
    eng::Engine::Step();
    EXPECT_FALSE(tmplGo->activeSelf());
    EXPECT_TRUE(queue->ShouldEndNow());

    const char* keys[] = {kHerb, "bs_nothing_here", kShield, kHerb};
    for (const char* key : keys) {
        DropCardInfo drop;
        drop.CardKey = key;
        drop.DropAtPos = {2, 1};
        queue->SendDropCardToConfirm(drop);
    }
    // The confirm shown after at most a few frames, none when the queue stays empty; each
    // comes on a frame after the one before it closed.
    std::shared_ptr<PlayerBSCard> last;
    auto next = [&]() -> UIPickCardConfirm* {
        UIPickCardConfirm* now = queue->RunningPickCardConfirm.Get();
        // On the first call both sides are empty. Later the closed confirm is still the running
        // one, holding the card returned last, until a frame has run.
        EXPECT_EQ(now ? now->Card : nullptr, last) << "nothing new at once";
        // The limit leaves frames for the bad key's confirm to come and go, and ends the wait when
        // the queue is empty.
        for (int frame = 0; frame < 4; ++frame) {
            eng::Engine::Step();
            UIPickCardConfirm* c = queue->RunningPickCardConfirm.Get();
            // A confirm without a card is passed over. Cards are compared by pointer, and last
            // keeps its card alive, so the second herb cannot share an address with an earlier
            // card.
            if (c && c->Card && c->Card != last) {
                last = c->Card;
                return c;
            }
        }
        return nullptr;
    };
    UIPickCardConfirm* herb = next();
    ASSERT_NE(herb, nullptr);
    EXPECT_EQ(herb->Card->BS->InfoParams->NameKey, kHerb);
    // Four were sent and the one on show has already left the waiting list.
    EXPECT_EQ(queue->ToConfirmDrop().size(), 3u);
    EXPECT_FALSE(herb->TxtDropBy->gameObject()->activeSelf()) << "no dropper";
    EXPECT_FALSE(queue->ShouldEndNow());
    herb->Skip();
    // The bad key closes its confirm silently; the shield follows.
    UIPickCardConfirm* shield = next();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Card->BS->InfoParams->NameKey, kShield);
    // The bad key and the shield have both left the list, which leaves the final herb.
    EXPECT_TRUE(queue->ToConfirmDrop().size() == 1u);
    shield->TakeToWarehouse();
    EXPECT_EQ(wh.AllCards().size(), 1u);
    UIPickCardConfirm* third = next();
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(queue->ToConfirmDrop().empty());
    EXPECT_FALSE(queue->ShouldEndNow()) << "the third is still shown";
    third->Skip();
    EXPECT_EQ(next(), nullptr);
    EXPECT_TRUE(queue->ShouldEndNow()) << "only once the last confirm has gone";
    // Hidden objects are included in the search, so a closed confirm that was only switched off
    // would be counted too.
    EXPECT_EQ(go->GetComponentsInChildren<UIPickCardConfirm>(true).size(), 1u) << "only the template is left";
}

// Tries both buttons with nothing selected, then selects, changes the selection and puts the
// chosen card in the backpack.
TEST_F(OlderAwardScreensTest, TheStageAwardPickPutsTheSelectedCardAwayAndDiscardsTheRest) {
    auto* go = eng::GameObject::Create("StageAward");
    auto* pick = go->AddComponent<UIStageAwardCardPickCtrl>();
    pick->SlotsParent = eng::GameObject::Create("Slots", go);
    pick->CardParent = eng::GameObject::Create("Cards", go);
    pick->TxtBPGrids = eng::GameObject::Create("Grids", go)->AddComponent<eng::Text>();
    int closed = 0;
    pick->OnClosed = [&] { ++closed; };
    // Switched off after the wiring, so that ShowStageAwardCards has to switch it on.
    go->SetActive(false);
    FillBackpack(2);
    // A fixed seed makes the roll the same on each run.
    eng::Random::InitState(5);
    pick->ShowStageAwardCards();
    ASSERT_TRUE(go->activeSelf());
    ASSERT_EQ(pick->cardObjList.size(), 3u) << "the stage-win roll picks three times";
    EXPECT_EQ(pick->SlotsParent->childCount(), 3);
    EXPECT_EQ(pick->TxtBPGrids->text, "2 / 6");
    {
        LogCapture log(eng::LogLevel::Warning);
        // Without a selection each button only raises an alert, and the pick stays open with its
        // cards.
        pick->PutToBackpack();
        pick->PutToWarehouse();
        EXPECT_EQ(AlertsShown("alert_selectACard", log), 2);
    }
    EXPECT_EQ(closed, 0);

    UIPlayerBSCardObj* second = pick->cardObjList[1].Get();
    eng::PointerEventData click;
    pick->OnSomeCardSelected(pick->cardObjList[0].Get(), click);
    pick->OnSomeCardSelected(second, click);
    // Selecting the same card again must keep it selected, not toggle it off.
    pick->OnSomeCardSelected(second, click);
    EXPECT_EQ(pick->currSelect.Get(), second);
    EXPECT_FALSE(pick->cardObjList[0]->DetailDisp->OutlineGO->activeSelf());
    EXPECT_TRUE(second->DetailDisp->OutlineGO->activeSelf());

    // The card is read before the put, which closes the pick, and is later compared by pointer
    // with the backpack's newest card.
    auto chosen = second->BasicDisp->BSCard;
    pick->PutToBackpack();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(go->activeSelf());
    // Two fillers and the chosen card make three, so neither of the other two awards slipped in.
    ASSERT_EQ(wbs.BP->AllCards().size(), 3u);
    EXPECT_EQ(wbs.BP->AllCards().back(), chosen);
    EXPECT_TRUE(wh.AllCards().empty()) << "the cards not chosen are discarded";
}
