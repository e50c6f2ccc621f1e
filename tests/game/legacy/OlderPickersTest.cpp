// The keep-card lists, the skill pick, the removal confirm and the pick slot on a run.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/core/EventManager.h"
#include "game/fight/StageCtrl.h"
#include "game/legacy/OlderCardScreensFixture.h"
#include "game/legacy/UIOlderPickers.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/PathMapCtrl.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_run/UITalentUpgradeCtrl.h"

namespace {
// Wires each picker by hand, calls the handlers a hover or click would reach, and checks the
// effect beyond the screen: the stage's must-draw cards, an upgrade's level, the map's move switch
// or a callback's count. The lists gather their cards from the backpack and warehouse of the base
// fixture, so tests fill those first. What a test hangs on the controller, the run or the event
// manager is taken off again before it ends.
class OlderPickersTest : public OlderCardScreensTest {
protected:
    template <class List>
    List* MakeList(const char* name) {
        // Returned switched off, so the caller chooses when the list is enabled; the backpack list
        // fills its slots at that moment.
        auto* go = eng::GameObject::Create(name);
        go->SetActive(false);
        auto* list = go->AddComponent<List>();
        list->SlotParent = eng::GameObject::Create("Slots", go);
        list->CardParent = eng::GameObject::Create("Cards", go);
        return list;
    }
    // The index is not checked, so a test asserts the number of slots first.
    static UIPlayerBSCardObj* Obj(UICardPickContainer* list, int i) { return list->Slots[i]->CardObj.Get(); }
    static UpgradeItem Item(const std::string& name, int levels, int level) {
        UpgradeItem item;
        item.DispName = name;
        // Each level gets the same parameters, so only the number of levels and the current one
        // tell items apart.
        item.ParamForLevels.assign(levels, UpgradeItem::ParamPerLevel{5, 10});
        item.CurrLevel = level;
        return item;
    }
};
}  // namespace

TEST_F(OlderPickersTest, TheBackpackKeepListLiftsTheHoveredCardAndAClickLeavesOneMustDrawCard) {
    auto herb = Card(kHerb), shield = Card(kShield), knife = Card("bs_att_item_flyingKnife");
    // The order of adding is the order of the slots, which puts the knife at index 2, the card
    // clicked below.
    for (const auto& c : {herb, shield, knife}) wbs.BP->AddCard(c);
    auto* stage = eng::GameObject::Create("Stage")->AddComponent<StageCtrl>();
    ctrl->FTStage = stage;
    // Starts with two cards other than the one to be clicked, which shows that the click replaces
    // the list and does not add to it.
    stage->MustGetInFirstDraw = {herb, shield};

    auto* list = MakeList<UIBPKeepCardsCtrl>("KeepList");
    list->gameObject()->SetActive(true);
    ASSERT_EQ(list->Slots.size(), 3u) << "the backpack's cards, listed when enabled";
    eng::PointerEventData e;
    UIPlayerBSCardObj *a = Obj(list, 0), *b = Obj(list, 1);
    a->OnHovering(a, e);
    b->OnHovering(b, e);
    // A second hover on the same card must not add up: the offset stays 0.2 and does not become
    // 0.4.
    b->OnHovering(b, e);
    EXPECT_EQ(list->Slots[0]->PosOffset, (eng::Vec2{0, 0}));
    EXPECT_EQ(list->Slots[1]->PosOffset, (eng::Vec2{0, 0.2f}));
    // The slot's offset changes at once, while the card's own position is compared after a frame.
    eng::Engine::Step();
    const eng::Vec2 lifted = UIPosOf(b->gameObject()) - UIPosOf(list->Slots[1]->gameObject());
    EXPECT_NEAR(lifted.y, 0.2f, 1e-4f) << "the card sits 0.2 above its slot";

    UIPlayerBSCardObj* c = Obj(list, 2);
    c->OnLeftClick(c, e);
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(stage->MustGetInFirstDraw, (std::vector<std::shared_ptr<PlayerBSCard>>{knife}));
    // The controller belongs to the fixture, so it must not keep this test's stage.
    ctrl->FTStage = nullptr;
}

TEST_F(OlderPickersTest, TheOtherKeepListShowsNoCardAndTheNonEquipmentCardsComeWarehouseFirst) {
    auto whHerb = Card(kHerb), bpHerb = Card(kHerb);
    wh.AddCard(Card(kShield));
    wh.AddCard(whHerb);
    wbs.BP->AddCard(bpHerb);
    // The shield is left out as equipment. Both herbs have the same key, so the comparison by
    // pointer is what proves the order.
    EXPECT_EQ(UINoneEQPKeepCardCtrl::GetAllNoneEQPCards(), (std::vector<std::shared_ptr<PlayerBSCard>>{whHerb, bpHerb}));
    auto* list = MakeList<UINoneEQPKeepCardCtrl>("NoneEQP");
    list->gameObject()->SetActive(true);
    // Two cards would qualify, yet neither enabling the list nor this call makes a slot.
    list->InitAllCards();
    EXPECT_TRUE(list->Slots.empty());
}

TEST_F(OlderPickersTest, TheSkillPickRaisesThePickedItemAndItsClosingFreesTheMapAndEndsAStartStep) {
    auto* go = eng::GameObject::Create("SkillPick");
    go->SetActive(false);
    auto* pick = go->AddComponent<UISkillPickCtrl>();
    pick->SkillItemParent = eng::GameObject::Create("Rows", go);
    auto* rowGo = eng::GameObject::Create("RowTemplate", go);
    auto* row = rowGo->AddComponent<UISkillPickItem>();
    row->TxtTitle = eng::GameObject::Create("Title", rowGo)->AddComponent<eng::Text>();
    row->TxtDesc = eng::GameObject::Create("Desc", rowGo)->AddComponent<eng::Text>();
    pick->SkillPickItemTemplate = row;
    int stepEnds = 0;
    EventCallback onStepEnd(&stepEnds, "stepEnds", [&] { ++stepEnds; });
    EventManager::StartListening("SessionStartStepEnd", onStepEnd);
    auto* map = eng::GameObject::Create("EarlierMap")->AddComponent<PathMapCtrl>();
    // Starts as true so that both the hold on opening and the release on closing can be seen.
    map->canOpMove = true;
    Run()->PathMap = map;

    // The first item has room to rise, at level 1 of 3; the second is already at 2 of 2.
    UpgradeItem sharp = Item("Sharp eyes", 3, 1), last = Item("Thick skin", 2, 2);
    std::vector<UpgradeItem*> items{&sharp, &last}, none;
    // The list holds pointers to the test's own items, so a raised level can be read from them
    // directly.
    pick->SetPickList(&items);
    ASSERT_TRUE(go->activeSelf());
    EXPECT_FALSE(map->canOpMove);
    ASSERT_EQ(pick->Rows().size(), 2u);
    EXPECT_EQ(pick->Rows()[0]->TxtTitle->text, sharp.GetDispName());
    EXPECT_EQ(pick->Rows()[1]->TxtDesc->text, last.GetDispDesc());
    EXPECT_FALSE(rowGo->activeSelf()) << "the template stays hidden";

    pick->SetPickList(&none);
    pick->SetPickList(nullptr);
    EXPECT_EQ(pick->Rows().size(), 2u) << "an empty list keeps the rows";

    // An item at its last level does not rise, but picking it still closes the screen, frees the
    // map and ends the step.
    pick->PickThisSkill(pick->Rows()[1].Get());
    EXPECT_EQ(last.CurrLevel, 2) << "at its last level";
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(map->canOpMove);
    EXPECT_EQ(stepEnds, 1);

    // Without an earlier map the switch has nothing to hold.
    Run()->PathMap = nullptr;
    pick->SetPickList(&items);
    // The rows follow the list's order, so row 0 is the first item, which goes from level 1 to 2.
    pick->PickThisSkill(pick->Rows()[0].Get());
    EXPECT_EQ(sharp.CurrLevel, 2);
    EXPECT_EQ(stepEnds, 2);
    // The callback refers to a local counter, so it must be removed before the test returns.
    EventManager::StopListening("SessionStartStepEnd", onStepEnd);
}

// Opens the confirm twice on one object, cancelling the first time and confirming the second.
TEST_F(OlderPickersTest, TheRemovalConfirmShowsOneCardAndRunsItsActionOnlyOnConfirm) {
    auto* go = eng::GameObject::Create("Remove");
    auto* confirm = go->AddComponent<UIRemoveCardCtrl>();
    confirm->CardParent = eng::GameObject::Create("CardParent", go);
    int removed = 0;
    confirm->ShowRemoveCardConfirm(Card(kHerb), [&] { ++removed; });
    confirm->Cancel();
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(go->activeSelf());
    // Both actions raise the same counter, so a final count of 1 shows that the cancelled one did
    // not run later.
    confirm->ShowRemoveCardConfirm(Card(kShield), [&] { ++removed; });
    EXPECT_EQ(confirm->CardParent->GetComponentsInChildren<UIPlayerBSCardObj>(true).size(), 1u)
        << "the card shown before is cleared";
    confirm->Confirm();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(OlderPickersTest, ThePickSlotReportsItsCard) {
    auto* slot = eng::GameObject::Create("Slot")->AddComponent<UICardItemSlotPick>();
    std::vector<std::shared_ptr<PlayerBSCard>> picked;
    slot->PickOutDeal = [&](std::shared_ptr<PlayerBSCard> c) { picked.push_back(c); };
    auto herb = Card(kHerb);
    // The card object is made under the slot and handed to it; the click then reports the card
    // behind that object.
    slot->SetCardGO(UIHelper::LoadBSCardObj(herb, slot->gameObject()));
    slot->OnBtnClickPick();
    EXPECT_EQ(picked, (std::vector<std::shared_ptr<PlayerBSCard>>{herb}));
}
