/*
 * Runs the loadout screen, where cards are dragged between warehouse, backpack and equipment
 * slots. UICardPickContainer turns a store's cards into slots with card objects, and its
 * subclasses change their view and their store together. A drag records its source area in the
 * drag layer and moves the card object with the pointer; the release asks the source CanTakeOut
 * and the target CanPutIn before DeleteCard and PutInCard move the card. Containers must be filled
 * before drag handlers are bound, and handlers are bound again after a move because PutInCard
 * creates new card objects.
 */
#include "game/legacy/UIPickBeforeStageStart.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/PoolFactory.h"
#include "game/legacy/LegacyBSStores.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/ui_kit/KitSound.h"

namespace {
void SetShown(UIPickDragArea* area, bool on) {
    if (area) area->gameObject()->SetActive(on);
}

// Returns a shared pointer of its own, so a caller can destroy the card object and still use the
// card. Any missing link gives null.
std::shared_ptr<PlayerBSCard> CardOf(const UIPlayerBSCardObj* obj) {
    return obj && obj->BasicDisp ? obj->BasicDisp->BSCard : nullptr;
}

// Fetched anew at each call and null when there is no store, so each caller has to test the
// result.
Backpack* BP() {
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    return wbs ? wbs->BP.get() : nullptr;
}

EquipmentMGR* EQP() {
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    return wbs ? wbs->EQP.get() : nullptr;
}

void DestroyCardObj(UIPlayerBSCardObj* obj) {
    // Skips an object that is already being destroyed, so it is not destroyed twice.
    if (obj && !obj->gameObject()->IsDestroying()) eng::Destroy(obj->gameObject());
}

// A dragged card lies under the pointer and would catch the raycast meant for the drop area behind
// it. The canvas group that switches this is added on first need.
void SetBlocksRaycasts(UIPlayerBSCardObj* obj, bool on) {
    if (!obj) return;
    auto* group = obj->gameObject()->GetComponent<eng::CanvasGroup>();
    if (!group) group = obj->gameObject()->AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = on;
}
}  // namespace

void UIBackpackSlotDisp::Awake() {
    // A reference that is already set is kept; the child is looked up by name only to fill a gap.
    if (!FreeSlotGO) FreeSlotGO = gameObject()->Find("Free");
    if (!InvalidSlotGO) InvalidSlotGO = gameObject()->Find("Invalid");
    // Both marks start hidden. BuildBackpackSlots later turns the invalid one on, so this has to
    // run before that or it would hide the mark again.
    if (FreeSlotGO) FreeSlotGO->SetActive(false);
    if (InvalidSlotGO) InvalidSlotGO->SetActive(false);
}

// ---- container base ----

void UICardPickContainer::Start() {
    if (!ScrollView) return;
    eng::Ref<UICardPickContainer> self(this);
    // The listener tests a Ref at each call, because the scroll view may still report a change
    // once the container is gone.
    ScrollView->onValueChanged.AddListener([self](eng::Vec2) {
        if (self) self->OnScrollViewValueChange();
    });
}

// Gives null when there is no pool, no spawned object or no slot component on it; CreateByBsCard
// then adds nothing.
UICardItemSlot* UICardPickContainer::SpawnSlot() {
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* go = pools ? pools->Spawn(SlotPath, SlotParent.Get(), true) : nullptr;
    return go ? go->GetComponent<UICardItemSlot>() : nullptr;
}

UICardItemSlot* UICardPickContainer::CreateByBsCard(CardPtr bsCard) {
    UICardItemSlot* slot = SpawnSlot();
    if (!slot) return nullptr;
    UIPlayerBSCardObj* obj = UIHelper::LoadBSCardObj(std::move(bsCard), CardParent.Get());
    slot->SetCardGO(obj);
    // The slot is recorded even when no card object could be loaded, so DestroyAllSlots still
    // removes it. Code that walks Slots therefore has to test CardObj.
    Slots.emplace_back(slot);
    if (obj) BindCardObjDealDetail(obj);
    return slot;
}

// Needs a card object that is not null; the callers test it first. Drag handlers are not set here
// but by the panel's BindDrag.
void UICardPickContainer::BindCardObjDealDetail(UIPlayerBSCardObj* cardObj) {
    eng::Ref<UICardPickContainer> self(this);
    cardObj->OnShowDetailStart = [self](UIPlayerBSCardObj* c) {
        if (self) self->SetThisCardParentToDetail(c);
    };
    // Start and end of the return share one handler, so the card goes back under CardParent at
    // whichever comes first, and doing it twice does no harm.
    cardObj->OnReturnBasicStart = cardObj->OnReturnBasicEnd = [self](UIPlayerBSCardObj* c) {
        if (self) self->ResetThisCardParent(c);
    };
    if (CardPtr card = CardOf(cardObj)) card->InitBeforeUse();
}

// Rebuilds the view from the store through the virtual GetAllCards. The old slots go first, so
// repeated calls do not double the list.
void UICardPickContainer::InitAllCards() {
    DestroyAllSlots();
    for (const CardPtr& c : GetAllCards()) CreateByBsCard(c);
}

void UICardPickContainer::DestroyAllSlots() {
    for (auto& s : Slots)
        if (s) eng::Destroy(s->gameObject());
    Slots.clear();
}

// A subclass that uses InitAllCards as it stands has to override this; the base only logs an error
// and yields an empty list.
std::vector<UICardPickContainer::CardPtr> UICardPickContainer::GetAllCards() {
    eng::Log::Error("Need Inherit");
    return {};
}

// Matches the card object itself and not the card it shows, so two equal cards in a list stay
// apart. Null matches nothing, not even an empty slot.
UICardItemSlot* UICardPickContainer::GetSlotByCardObj(const UIPlayerBSCardObj* cardObj) const {
    for (const auto& s : Slots)
        if (s && cardObj && s->CardObj.Get() == cardObj) return s.Get();
    return nullptr;
}

void UICardPickContainer::DestroySlotByCardObj(UIPlayerBSCardObj* cardObj, bool withCard) {
    UICardItemSlot* slot = GetSlotByCardObj(cardObj);
    if (!slot) return;
    // Taken off the list before it is destroyed, so a later walk over Slots does not meet it.
    std::erase_if(Slots, [slot](const eng::Ref<UICardItemSlot>& s) { return s.Get() == slot; });
    // Unlinks the card object when the caller wants to keep it, so that only the slot is
    // destroyed.
    if (!withCard) slot->SetCardGO(nullptr);
    eng::Destroy(slot->gameObject());
}

// Changes only the view; a container backed by a store has to override this to remove the card
// there as well.
bool UICardPickContainer::DeleteCard(UIPlayerBSCardObj* cardObj) {
    DestroySlotByCardObj(cardObj, true);
    return true;
}

// By default a container neither gives up nor accepts a card, so a subclass has to allow each
// direction itself.
bool UICardPickContainer::CanTakeOut(UIPlayerBSCardObj*) { return false; }
bool UICardPickContainer::CanPutIn(const CardPtr&) { return false; }

// The return value is the card pushed out by the new one. A list has room beside its other cards,
// so here it is null.
UICardPickContainer::CardPtr UICardPickContainer::PutInCard(CardPtr bsCard) {
    CreateByBsCard(std::move(bsCard));
    return nullptr;
}

// A card in detail sits outside the scrolled list, so it is put back to its basic form as soon as
// the list moves.
void UICardPickContainer::OnScrollViewValueChange() {
    for (auto& s : Slots)
        if (UIPlayerBSCardObj* c = s ? s->CardObj.Get() : nullptr; c && c->IsDetailDisp()) c->OnReturnToBasicEnd();
}

void UICardPickContainer::SetThisCardParentToDetail(UIPlayerBSCardObj* card) {
    // Without a CardDetailParent the card stays where it is.
    if (card && CardDetailParent) card->gameObject()->SetParent(CardDetailParent.Get(), true);
}

void UICardPickContainer::ResetThisCardParent(UIPlayerBSCardObj* card) {
    if (card && CardParent) card->gameObject()->SetParent(CardParent.Get(), true);
}

void UICardPickContainer::SetScrollOn(bool on) {
    if (ScrollView) ScrollView->SetEnabled(on);
}

// ---- warehouse ----

std::vector<UICardPickContainer::CardPtr> UIWarehouseItemPickCtrl::GetAllCards() {
    Warehouse* wh = LegacyBSStores::Get().WH();
    return wh ? wh->AllCards() : std::vector<CardPtr>{};
}

void UIWarehouseItemPickCtrl::RefreshTotalAmt() {
    // Counts the store's cards and not the slots, so it has to be called after the store has
    // changed.
    if (TxtTotalAmt) TxtTotalAmt->text = std::to_string(GetAllCards().size());
}

bool UIWarehouseItemPickCtrl::DeleteCard(UIPlayerBSCardObj* cardObj) {
    // The card is read first, because destroying the slot takes away the object that leads to it.
    // The local pointer also keeps the card alive until Delete has used it.
    CardPtr card = CardOf(cardObj);
    DestroySlotByCardObj(cardObj, true);
    if (Warehouse* wh = LegacyBSStores::Get().WH()) wh->Delete(card.get());
    RefreshTotalAmt();
    return true;
}

UICardPickContainer::CardPtr UIWarehouseItemPickCtrl::PutInCard(CardPtr bsCard) {
    // The view gets a copy of the pointer and the store the moved one. In the opposite order the
    // new slot would be built from an emptied pointer.
    CreateByBsCard(bsCard);
    if (Warehouse* wh = LegacyBSStores::Get().WH()) wh->AddCard(std::move(bsCard));
    RefreshTotalAmt();
    return nullptr;
}

// ---- backpack ----

void UIPickBackpackCtrl::OnEnable() {
    BuildBackpackSlots();
    RefershGridsCnt();
}

std::vector<UICardPickContainer::CardPtr> UIPickBackpackCtrl::GetAllCards() {
    Backpack* bp = BP();
    return bp ? bp->AllCards() : std::vector<CardPtr>{};
}

void UIPickBackpackCtrl::RefershGridsCnt() {
    Backpack* bp = BP();
    // Each card counts as one grid: 7 cards with MaxGrids 12 show as "7 / 12".
    if (TxtBackpackGrids && bp)
        TxtBackpackGrids->text = std::to_string(bp->AllCards().size()) + " / " + std::to_string(bp->MaxGrids);
}

void UIPickBackpackCtrl::BuildBackpackSlots() {
    Backpack* bp = BP();
    if (!GridSlotGLG || !bp) return;
    eng::GameObject* grid = GridSlotGLG->gameObject();
    // The old cells are removed first, since the panel builds the grid again each time it is
    // enabled.
    GameObjectUtil::DestroyAllChildren(grid, true);
    // Only a fixed column count says how wide the grid is; any other constraint is treated as one
    // column. The lower bound of 1 keeps the division below from dividing by zero.
    const int cols = GridSlotGLG->constraint == eng::GridLayoutGroup::Constraint::FixedColumnCount
                         ? std::max(1, GridSlotGLG->constraintCount)
                         : 1;
    // Rounds up to whole rows. With MaxGrids 10 and 4 columns, (10 + 3) / 4 gives 3 rows, hence 12
    // cells.
    const int rows = (bp->MaxGrids + cols - 1) / cols;
    for (int i = 0; i < cols * rows; ++i) {
        eng::GameObject* go = eng::Templates::Instantiate(kCellTemplate, grid);
        auto* cell = go ? go->GetComponent<UIBackpackSlotDisp>() : nullptr;
        // Cells past the capacity only fill up the last row and are marked invalid: in a grid of
        // 12 for 10 cards, those with index 10 and 11.
        if (cell && cell->InvalidSlotGO && i >= bp->MaxGrids) cell->InvalidSlotGO->SetActive(true);
    }
}

bool UIPickBackpackCtrl::DeleteCard(UIPlayerBSCardObj* cardObj) {
    // Read before the slot is destroyed, for the store's Delete below.
    CardPtr card = CardOf(cardObj);
    DestroySlotByCardObj(cardObj, true);
    if (Backpack* bp = BP()) bp->Delete(card.get());
    RefershGridsCnt();
    return true;
}

// The store decides whether the card fits. A refusal, or having no backpack, also shows an alert,
// so call this for an actual drop and not as a silent test.
bool UIPickBackpackCtrl::CanPutIn(const CardPtr& bsCard) {
    Backpack* bp = BP();
    if (bp && bp->CanPutIn(bsCard.get())) return true;
    ShowBSCardAlert("alert_tooHeavy");
    return false;
}

UICardPickContainer::CardPtr UIPickBackpackCtrl::PutInCard(CardPtr bsCard) {
    // The copy goes to the view before the pointer is moved into the store; the grid count follows
    // last because it reads the store.
    CreateByBsCard(bsCard);
    if (Backpack* bp = BP()) bp->AddCard(std::move(bsCard));
    RefershGridsCnt();
    return nullptr;
}

// ---- equipment ----

void UIEQPPickCtrl::ShowInSlot(UICardEQPItemSlot* slot, CardPtr card) {
    if (!slot) return;
    // A null card leaves the slot empty. The object shown before is not destroyed here, so callers
    // remove it first.
    UIPlayerBSCardObj* obj = card ? UIHelper::LoadBSCardObj(std::move(card), CardParent.Get()) : nullptr;
    slot->SetCardGO(obj);
    if (obj) BindCardObjDealDetail(obj);
}

void UIEQPPickCtrl::InitAllCards() {
    // Unlike the base, this only forgets the slots. The three equipment slots are fixed parts of
    // the screen, so just the card objects in them are replaced.
    Slots.clear();
    for (UICardEQPItemSlot* s : {SlotShoe.Get(), SlotWeapon.Get(), SlotArmor.Get()}) {
        if (!s) continue;
        DestroyCardObj(s->CardObj.Get());
        s->SetCardGO(nullptr);
        // Listed even when empty, so that GetSlotByCardObj and BindDrag work here as they do for
        // the other containers.
        Slots.emplace_back(s);
    }
    EquipmentMGR* eqp = EQP();
    // With no equipment store the three slots stay empty.
    ShowInSlot(SlotShoe.Get(), eqp ? eqp->EquipedShoe : nullptr);
    ShowInSlot(SlotWeapon.Get(), eqp ? eqp->EquipedWeapon : nullptr);
    ShowInSlot(SlotArmor.Get(), eqp ? eqp->EquipedArmor : nullptr);
}

bool UIEQPPickCtrl::DeleteCard(UIPlayerBSCardObj* cardObj) {
    EquipmentMGR* eqp = EQP();
    for (UICardEQPItemSlot* s : {SlotShoe.Get(), SlotWeapon.Get(), SlotArmor.Get()}) {
        if (!s || !cardObj || s->CardObj.Get() != cardObj) continue;
        DestroyCardObj(cardObj);
        // The slot that held the object tells which equipped card to clear; the slot itself stays
        // in place for the next card.
        if (eqp && s == SlotShoe.Get()) eqp->EquipedShoe = nullptr;
        if (eqp && s == SlotWeapon.Get()) eqp->EquipedWeapon = nullptr;
        if (eqp && s == SlotArmor.Get()) eqp->EquipedArmor = nullptr;
        s->SetCardGO(nullptr);
        return true;
    }
    // The object is in none of the slots. OnCardEndDrag treats this as a refused move.
    return false;
}

// Shoes and weapon cannot be left empty, so taking them out is refused with an alert. They change
// only when another card is dropped on them; armor may come off with nothing in its place.
bool UIEQPPickCtrl::CanTakeOut(UIPlayerBSCardObj* cardObj) {
    if (!cardObj) return false;
    if (SlotShoe && SlotShoe->CardObj.Get() == cardObj) {
        ShowBSCardAlert("alert_mustEqpShoe");
        return false;
    }
    if (SlotWeapon && SlotWeapon->CardObj.Get() == cardObj) {
        ShowBSCardAlert("alert_mustEqpWeapon");
        return false;
    }
    return SlotArmor && SlotArmor->CardObj.Get() == cardObj;
}

// Equips the card and returns the one it replaces. Dropping weapon B from the backpack while A is
// equipped returns A, which OnCardEndDrag puts into the backpack. Null means either an empty slot
// before or a card that was not equipped, so the caller has to ask CanPutIn first.
UICardPickContainer::CardPtr UIEQPPickCtrl::PutInCard(CardPtr bsCard) {
    EquipmentMGR* eqp = EQP();
    if (!eqp || !bsCard) return nullptr;
    CardPtr before;
    UICardEQPItemSlot* slot = nullptr;
    if (auto shoe = std::dynamic_pointer_cast<PC_EQPShoeCard>(bsCard)) {
        // The current card is read before Equip puts the new one in its place, here and in the two
        // branches below.
        before = eqp->EquipedShoe;
        eqp->Equip(shoe);
        slot = SlotShoe.Get();
    } else if (auto weapon = std::dynamic_pointer_cast<PC_EQPWeaponCard>(bsCard)) {
        before = eqp->EquipedWeapon;
        eqp->Equip(weapon);
        slot = SlotWeapon.Get();
    } else if (auto armor = std::dynamic_pointer_cast<PC_EQPArmorCard>(bsCard)) {
        before = eqp->EquipedArmor;
        eqp->Equip(armor);
        slot = SlotArmor.Get();
    } else {
        return nullptr;
    }
    if (slot) {
        // ShowInSlot does not remove the object already there, so it is destroyed first.
        DestroyCardObj(slot->CardObj.Get());
        ShowInSlot(slot, bsCard);
    }
    return before;
}

// ---- drop areas and the drag layer ----

void UIPickDragArea::ShowHover() {
    if (HoverGO) HoverGO->SetActive(true);
}

void UIPickDragArea::HideHover() {
    if (HoverGO) HoverGO->SetActive(false);
}

UIPickDragArea* UIPickDragLayerCtrl::EQPAreaOf(UIPlayerBSCardObj* card) const {
    // A card object without a card gives a null pointer; each cast then yields null and no area is
    // chosen.
    PlayerBSCard* bs = CardOf(card).get();
    if (dynamic_cast<PC_EQPShoeCard*>(bs)) return AreaEQPShoe.Get();
    if (dynamic_cast<PC_EQPWeaponCard*>(bs)) return AreaEQPWeapon.Get();
    if (dynamic_cast<PC_EQPArmorCard*>(bs)) return AreaEQPArmor.Get();
    return nullptr;
}

void UIPickDragLayerCtrl::DetectCardTypeAndShowArea(UIPlayerBSCardObj* card) {
    SetShown(AreaEQPShoe.Get(), false);
    SetShown(AreaEQPWeapon.Get(), false);
    SetShown(AreaEQPArmor.Get(), false);
    // A card that is not equipment has no area, and SetShown ignores the null, so all three stay
    // hidden.
    SetShown(EQPAreaOf(card), true);
}

void UIPickDragLayerCtrl::ShowDragFromList(UIPlayerBSCardObj* card, UIPickDragArea* from, UIPickDragArea* to) {
    gameObject()->SetActive(true);
    // Remembered because the release and ConfirmRemove find the source container through this
    // area.
    DragStartArea = from;
    // The source's own area is hidden, so letting go over the source list hits no area and the
    // card simply returns.
    SetShown(from, false);
    SetShown(to, true);
    DetectCardTypeAndShowArea(card);
    if (card && CardParent) card->gameObject()->SetParent(CardParent.Get(), true);
}

void UIPickDragLayerCtrl::ShowDragFromWarehouse(UIPlayerBSCardObj* card) {
    ShowDragFromList(card, AreaWarehouse.Get(), AreaBackpack.Get());
}

void UIPickDragLayerCtrl::ShowDragFromBackpack(UIPlayerBSCardObj* card) {
    ShowDragFromList(card, AreaBackpack.Get(), AreaWarehouse.Get());
}

void UIPickDragLayerCtrl::ShowDragFromEQP(UIPlayerBSCardObj* card) {
    gameObject()->SetActive(true);
    if (UIPickDragArea* area = EQPAreaOf(card)) DragStartArea = area;
    // A card taken from an equipment slot can go only to a list, so all three equipment areas are
    // hidden and both list areas are shown.
    SetShown(AreaEQPShoe.Get(), false);
    SetShown(AreaEQPWeapon.Get(), false);
    SetShown(AreaEQPArmor.Get(), false);
    SetShown(AreaWarehouse.Get(), true);
    SetShown(AreaBackpack.Get(), true);
    if (card && CardParent) card->gameObject()->SetParent(CardParent.Get(), true);
}

// Finds the drop area under the pointer and moves the highlight to it. It serves both each drag
// step and the release, where its result is the drop target. Null means the pointer is over no
// area.
UIPickDragArea* UIPickDragLayerCtrl::DetectDragHover(UIPlayerBSCardObj*, eng::PointerEventData& e) {
    eng::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    if (UIPickDragArea* area = hit ? hit->GetComponent<UIPickDragArea>() : nullptr) {
        // The earlier area is switched off only when it differs, so one area at a time is lit.
        if (lastHitHover && lastHitHover.Get() != area) lastHitHover->HideHover();
        area->ShowHover();
        lastHitHover = area;
        return area;
    }
    if (lastHitHover) lastHitHover->HideHover();
    lastHitHover = nullptr;
    return nullptr;
}

// ---- the panel ----

void UIPickBeforeStageStart::OnEnable() {
    UIPanel::OnEnable();
    if (PickDragLayerCtrl) PickDragLayerCtrl->gameObject()->SetActive(false);
    // All three containers are filled before the binding below, which walks their slots and would
    // find none.
    if (WarehouseItemPickCtrl) WarehouseItemPickCtrl->InitAllCards();
    if (EQPPickCtrl) EQPPickCtrl->InitAllCards();
    if (PickBackpackCtrl) PickBackpackCtrl->InitAllCards();
    BindAllWarehouseItemDragDeal();
    BindAllBackpackItemDragDeal();
    BindAllEQPItemDragDeal();
}

// Dragging and release are handled alike for each list; only the start differs, so it is passed in
// as a member pointer.
void UIPickBeforeStageStart::BindDrag(UICardPickContainer* list,
                                      void (UIPickBeforeStageStart::*begin)(UIPlayerBSCardObj*, eng::PointerEventData&)) {
    if (!list) return;
    eng::Ref<UIPickBeforeStageStart> self(this);
    for (auto& s : list->Slots) {
        UIPlayerBSCardObj* obj = s ? s->CardObj.Get() : nullptr;
        // Empty equipment slots have no card object to bind.
        if (!obj) continue;
        // Assignment replaces the earlier handler, so binding the same object again after a later
        // drop does not run it twice.
        obj->OnBeginDragOut = [self, begin](UIPlayerBSCardObj* c, eng::PointerEventData& e) {
            if (self) (self.Get()->*begin)(c, e);
        };
        obj->OnDragOut = [self](UIPlayerBSCardObj* c, eng::PointerEventData& e) {
            if (self) self->OnCardDrag(c, e);
        };
        obj->OnEndDragOut = [self](UIPlayerBSCardObj* c, eng::PointerEventData& e) {
            if (self) self->OnCardEndDrag(c, e);
        };
    }
}

void UIPickBeforeStageStart::BindAllWarehouseItemDragDeal() {
    BindDrag(WarehouseItemPickCtrl.Get(), &UIPickBeforeStageStart::OnWarehouseCardBeginDrag);
}
void UIPickBeforeStageStart::BindAllBackpackItemDragDeal() {
    BindDrag(PickBackpackCtrl.Get(), &UIPickBeforeStageStart::OnBackpackCardBeginDrag);
}
void UIPickBeforeStageStart::BindAllEQPItemDragDeal() {
    BindDrag(EQPPickCtrl.Get(), &UIPickBeforeStageStart::OnEQPCardBeginDrag);
}

void UIPickBeforeStageStart::OnBeginDragBaseDo(UIPlayerBSCardObj* card) {
    currDragingCard = card;
    // Done before the drag layer takes the card, because the hooks for returning to the basic form
    // put it back under its list's CardParent.
    if (card && card->IsDetailDisp()) card->OnReturnToBasicEnd();
    // Scrolling is held off so the lists stay still during the drag; OnCardEndDrag turns it on
    // again.
    if (WarehouseItemPickCtrl) WarehouseItemPickCtrl->SetScrollOn(false);
    if (PickBackpackCtrl) PickBackpackCtrl->SetScrollOn(false);
    // Lets the pointer's raycast pass through the card to the drop areas.
    SetBlocksRaycasts(card, false);
}

// Stops the slot from pulling the card back while OnCardDrag places it. It relies on
// currDragingCard, so OnBeginDragBaseDo has to run before it.
void UIPickBeforeStageStart::AfterBeginDrag(UICardPickContainer* source) {
    if (UICardItemSlot* slot = source ? source->GetSlotByCardObj(currDragingCard.Get()) : nullptr)
        slot->IsCardFollow = false;
}

void UIPickBeforeStageStart::OnWarehouseCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    OnBeginDragBaseDo(card);
    if (PickDragLayerCtrl) PickDragLayerCtrl->ShowDragFromWarehouse(card);
    AfterBeginDrag(WarehouseItemPickCtrl.Get());
}

void UIPickBeforeStageStart::OnBackpackCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    OnBeginDragBaseDo(card);
    if (PickDragLayerCtrl) PickDragLayerCtrl->ShowDragFromBackpack(card);
    AfterBeginDrag(PickBackpackCtrl.Get());
}

void UIPickBeforeStageStart::OnEQPCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    OnBeginDragBaseDo(card);
    if (PickDragLayerCtrl) PickDragLayerCtrl->ShowDragFromEQP(card);
    AfterBeginDrag(EQPPickCtrl.Get());
}

void UIPickBeforeStageStart::OnCardDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e) {
    if (!card || !PickDragLayerCtrl) return;
    if (eng::GameObject* parent = PickDragLayerCtrl->CardParent.Get()) {
        eng::Vec2 local;
        // The card now lies under the layer's CardParent, so the screen position is converted to
        // that parent's space. If that fails, the card keeps its place and the hover is still
        // updated.
        if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*eng::RectTransform::Of(parent), e.position,
                                                                          nullptr, local))
            eng::RectTransform::Of(card->gameObject())->anchoredPosition = local;
    }
    PickDragLayerCtrl->DetectDragHover(card, e);
}

// Leads from an area back to the container behind it. The three equipment areas share one
// container; the trash can and a null area have none.
UICardPickContainer* UIPickBeforeStageStart::ContainerOfArea(const UIPickDragArea* area) const {
    if (!area || !PickDragLayerCtrl) return nullptr;
    const UIPickDragLayerCtrl& l = *PickDragLayerCtrl;
    if (area == l.AreaWarehouse.Get()) return WarehouseItemPickCtrl.Get();
    if (area == l.AreaBackpack.Get()) return PickBackpackCtrl.Get();
    if (area == l.AreaEQPShoe.Get() || area == l.AreaEQPWeapon.Get() || area == l.AreaEQPArmor.Get())
        return EQPPickCtrl.Get();
    return nullptr;
}

void UIPickBeforeStageStart::OnCardEndDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e) {
    if (!PickDragLayerCtrl) return;
    // Looked up once more, so the drop is judged by where the pointer is at the release.
    UIPickDragArea* drop = PickDragLayerCtrl->DetectDragHover(card, e);
    UICardPickContainer* source = ContainerOfArea(PickDragLayerCtrl->DragStartArea.Get());
    bool moved = false;
    if (drop) {
        UICardPickContainer* target = ContainerOfArea(drop);
        // Held here because DeleteCard removes the card from its store and destroys its object
        // before PutInCard receives it.
        std::shared_ptr<PlayerBSCard> bs = CardOf(card);
        bool refused = false;
        // The tests run from harmless to final: CanTakeOut and CanPutIn change no store, while
        // DeleteCard does and so comes last. A drop on the trash can counts as refused, and the
        // card returns to its place.
        if (source && !source->CanTakeOut(card))
            refused = true;
        else if ((target && !target->CanPutIn(bs)) || drop == PickDragLayerCtrl->AreaTrashCan.Get())
            refused = true;
        else if (source && !source->DeleteCard(card))
            refused = true;
        if (!refused && target) {
            // A replaced equipment card goes to where the dropped one came from, so swapping
            // weapons with the backpack leaves its card count unchanged.
            if (auto displaced = target->PutInCard(bs); displaced && source) source->PutInCard(displaced);
            // The card objects made by PutInCard have no drag handlers yet, and either container
            // may have received one, so all three lists are bound again.
            BindAllWarehouseItemDragDeal();
            BindAllBackpackItemDragDeal();
            BindAllEQPItemDragDeal();
            if (target == WarehouseItemPickCtrl.Get())
                PlayKitUISound("UI/BackpackAbout/TakeToWarehouse");
            else if (target == PickBackpackCtrl.Get())
                PlayKitUISound("UI/BackpackAbout/TakeToBackpack");
            else
                PlayKitUISound("UI/BackpackAbout/ChangeEQP");
        }
        moved = !refused;
    }
    // Undoes the start of the drag: the slot leads the card again, the card returns to its list's
    // parent and it catches raycasts once more. After a move this is skipped, since the dragged
    // object was destroyed with its removal.
    if (!moved && card) {
        if (UICardItemSlot* slot = source ? source->GetSlotByCardObj(card) : nullptr) slot->IsCardFollow = true;
        if (source && source->CardParent) card->gameObject()->SetParent(source->CardParent.Get(), true);
        SetBlocksRaycasts(card, true);
    }
    // The layer closes and scrolling returns whether or not the card was moved.
    PickDragLayerCtrl->gameObject()->SetActive(false);
    if (WarehouseItemPickCtrl) WarehouseItemPickCtrl->SetScrollOn(true);
    if (PickBackpackCtrl) PickBackpackCtrl->SetScrollOn(true);
}

void UIPickBeforeStageStart::ConfirmRemove() {
    // Works on the card and the source area of the latest drag, so a drag has to come before it;
    // with no card left to remove, it logs an error and stops.
    if (!CardOf(currDragingCard.Get())) {
        eng::Log::Error("Bad bscard!");
        return;
    }
    UICardPickContainer* source =
        PickDragLayerCtrl ? ContainerOfArea(PickDragLayerCtrl->DragStartArea.Get()) : nullptr;
    // The container's own DeleteCard runs, so the card leaves the store as well as the view.
    if (source) source->DeleteCard(currDragingCard.Get());
}

// ---- remove confirm ----

void UIConfirmRemoveCard::ShowConfirm(std::shared_ptr<PlayerBSCard> card) {
    gameObject()->SetActive(true);
    // Clears the card of an earlier confirm, so only the current one is seen.
    GameObjectUtil::DestroyAllChildren(CardParent.Get(), false);
    if (UIPlayerBSCardObj* obj = UIHelper::LoadBSCardObj(std::move(card), CardParent.Get())) obj->SetJustShowAsDetail();
}

void UIConfirmRemoveCard::Cancel() { gameObject()->SetActive(false); }

void UIConfirmRemoveCard::Confirm() {
    // Closed before the callback, so its work starts with the confirm already hidden.
    gameObject()->SetActive(false);
    if (OnConfirm) OnConfirm();
}

void RegisterLoadoutComponents() {
    using eng::ComponentRegistry;
    // The names are plain strings, so they do not follow when a class is renamed.
    ComponentRegistry::Register<UICardEQPItemSlot>("UICardEQPItemSlot");
    ComponentRegistry::Register<UIBackpackSlotDisp>("UIBackpackSlotDisp");
    ComponentRegistry::Register<UIWarehouseItemPickCtrl>("UIWarehouseItemPickCtrl");
    ComponentRegistry::Register<UIPickBackpackCtrl>("UIPickBackpackCtrl");
    ComponentRegistry::Register<UIEQPPickCtrl>("UIEQPPickCtrl");
    ComponentRegistry::Register<UIPickDragArea>("UIPickDragArea");
    ComponentRegistry::Register<UIPickDragLayerCtrl>("UIPickDragLayerCtrl");
    ComponentRegistry::Register<UIPickBeforeStageStart>("UIPickBeforeStageStart");
    ComponentRegistry::Register<UIConfirmRemoveCard>("UIConfirmRemoveCard");
}
