/*
 * Builds and maintains scrollable card lists, and tracks which drop area the pointer is over. A
 * list asks its virtual GetAllCards for the cards, then makes a slot and a card object for each
 * and keeps the slots in Slots, on which lookup, counting and removal all work. The warehouse and
 * backpack variants change their store along with the slots and refresh their text last. Card
 * objects report back through callbacks when they enter or leave the detail display, and the list
 * moves them between its layers.
 */
#include "game/legacy/UICardPickContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/core/Fields.h"
#include "engine/ui/Widgets.h"
#include "game/core/PoolFactory.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/UIPlayerBSCardObj.h"

namespace {
// A missing child and a child without the component both give null, so callers have one case to
// test.
template <class T>
T* ChildPart(eng::GameObject* go, const char* name) {
    eng::GameObject* child = go->Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

// References already set are kept; only empty ones are looked up by name. The overrides call this
// first and then find their own text. A slot parent that already has a layout group keeps it, so
// the row with spacing 8 is only a default.
void UICardPickContainer::Awake() {
    eng::GameObject* go = gameObject();
    if (!SlotParent) SlotParent = go->Find("Slots");
    if (!CardParent) CardParent = go->Find("Cards");
    if (!CardDetailParent) CardDetailParent = go->Find("Detail");
    if (!ScrollView) ScrollView = go->GetComponent<eng::ScrollRect>();
    // A list from a template lays its slots out in a row.
    if (SlotParent && !SlotParent->GetComponent<eng::LayoutGroup>())
        SlotParent->AddComponent<eng::HorizontalLayoutGroup>()->spacing = 8;
    if (ScrollView) ScrollView->onValueChanged.AddListener([this](eng::Vec2) { OnScrollViewValueChange(); });
}

UICardItemSlot* UICardPickContainer::SpawnSlot() {
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* go = pools ? pools->Spawn(SlotPath, SlotParent ? SlotParent.Get() : gameObject(), true) : nullptr;
    return go ? go->GetComponent<UICardItemSlot>() : nullptr;
}

// The slot comes first: when none can be spawned, no card object is loaded and the list stays as
// it was. A slot whose card object fails to load is still added to Slots and returned, so callers
// may meet a slot without a card object.
UICardItemSlot* UICardPickContainer::CreateByBsCard(std::shared_ptr<PlayerBSCard> bsCard) {
    UICardItemSlot* slot = SpawnSlot();
    if (!slot) return nullptr;
    UIPlayerBSCardObj* obj = UIHelper::LoadBSCardObj(std::move(bsCard), CardParent ? CardParent.Get() : gameObject());
    slot->SetCardGO(obj);
    Slots.emplace_back(slot);
    if (obj) BindCardObjDealDetail(obj);
    return slot;
}

// The callbacks hold this list by plain pointer, so a card object must not call them once the list
// is gone. Start and end of the return both reset the parent; doing it twice is harmless because
// the target is the same.
void UICardPickContainer::BindCardObjDealDetail(UIPlayerBSCardObj* cardObj) {
    cardObj->OnShowDetailStart = [this](UIPlayerBSCardObj* c) { SetThisCardParentToDetail(c); };
    cardObj->OnReturnBasicStart = [this](UIPlayerBSCardObj* c) { ResetThisCardParent(c); };
    cardObj->OnReturnBasicEnd = [this](UIPlayerBSCardObj* c) { ResetThisCardParent(c); };
    if (cardObj->BasicDisp && cardObj->BasicDisp->BSCard) cardObj->BasicDisp->BSCard->InitBeforeUse();
}

// The old slots go before the cards are fetched, so a list whose store is missing ends up empty
// instead of showing outdated cards. An empty store gives the same picture.
void UICardPickContainer::InitAllCards() {
    DestroyAllSlots();
    auto cards = GetAllCards();
    if (!cards) return;
    for (const auto& card : *cards) CreateByBsCard(card);
}

void UICardPickContainer::DestroyAllSlots() {
    // The references may already be empty if a slot was destroyed elsewhere, hence the test before
    // each destroy; the clear then drops live and empty entries alike.
    for (auto& slot : Slots)
        if (UICardItemSlot* s = slot.Get()) eng::DestroyImmediate(s->gameObject());
    Slots.clear();
}

std::optional<PlayerBSCardList> UICardPickContainer::GetAllCards() {
    eng::Log::Error("Need Inherit");
    return std::nullopt;
}

// Compares object identity, not the card shown. A null argument matches the first live slot that
// holds no card object.
UICardItemSlot* UICardPickContainer::GetSlotByCardObj(const UIPlayerBSCardObj* cardObj) const {
    for (const auto& slot : Slots)
        if (UICardItemSlot* s = slot.Get(); s && s->BSCardObj.Get() == cardObj) return s;
    return nullptr;
}

std::vector<UIPlayerBSCardObj*> UICardPickContainer::CardObjs() const {
    std::vector<UIPlayerBSCardObj*> out;
    for (const auto& slot : Slots)
        if (UICardItemSlot* s = slot.Get(); s && s->BSCardObj) out.push_back(s->BSCardObj.Get());
    return out;
}

void UICardPickContainer::DestroySlotByCardObj(UIPlayerBSCardObj* cardObj, bool withCard) {
    UICardItemSlot* slot = GetSlotByCardObj(cardObj);
    if (!slot) return;
    // The slot leaves the list before anything is destroyed, so code that reads Slots during the
    // destruction no longer finds it. The order of the remaining slots is kept.
    Slots.erase(std::remove_if(Slots.begin(), Slots.end(), [slot](const auto& s) { return s.Get() == slot; }),
                Slots.end());
    if (withCard) {
        if (UIPlayerBSCardObj* obj = slot->BSCardObj.Get()) eng::DestroyImmediate(obj->gameObject());
    }
    slot->BSCardObj = nullptr;
    eng::DestroyImmediate(slot->gameObject());
}

// The result is true even when no slot matched, so it doesn't tell whether something was removed.
bool UICardPickContainer::DeleteCard(UIPlayerBSCardObj* cardObj) {
    DestroySlotByCardObj(cardObj, true);
    return true;
}

std::shared_ptr<PlayerBSCard> UICardPickContainer::PutInCard(std::shared_ptr<PlayerBSCard> bsCard) {
    CreateByBsCard(std::move(bsCard));
    return nullptr;
}

void UICardPickContainer::OnScrollViewValueChange() {
    // CardObjs returns a separate vector, so a callback that changes Slots does not upset this
    // loop. The pointers in it are plain, though, so the callbacks must not destroy card objects
    // still to be visited.
    for (UIPlayerBSCardObj* obj : CardObjs())
        if (obj->IsDetailDisp()) obj->OnReturnToBasicEnd();
}

void UICardPickContainer::SetThisCardParentToDetail(UIPlayerBSCardObj* card) {
    if (card && CardDetailParent) card->gameObject()->SetParent(CardDetailParent.Get());
}

void UICardPickContainer::ResetThisCardParent(UIPlayerBSCardObj* card) {
    if (card && CardParent) card->gameObject()->SetParent(CardParent.Get());
}

void UICardPickContainer::SetScrollable(bool canScroll) {
    if (ScrollView) ScrollView->SetEnabled(canScroll);
}

// ---- warehouse ----

std::optional<PlayerBSCardList> UIWarehouseItemPickCtrl::GetAllCards() {
    Warehouse* wh = LegacyScreens::WH();
    if (!wh) return std::nullopt;
    return wh->AllCards();
}

// The total is written after the rebuild because it counts slots: refreshed earlier, it would show
// the number before.
void UIWarehouseItemPickCtrl::InitAllCards() {
    UICardPickContainer::InitAllCards();
    RefreshTotalAmt();
}

bool UIWarehouseItemPickCtrl::DeleteCard(UIPlayerBSCardObj* cardObj) {
    // The card is taken from the card object before that object is destroyed in the next step; the
    // shared pointer keeps it alive until the store has removed it. With no card, only the slot is
    // handled.
    std::shared_ptr<PlayerBSCard> card = cardObj && cardObj->BasicDisp ? cardObj->BasicDisp->BSCard : nullptr;
    DestroySlotByCardObj(cardObj, true);
    if (Warehouse* wh = LegacyScreens::WH(); wh && card) wh->Delete(card.get());
    RefreshTotalAmt();
    return true;
}

std::shared_ptr<PlayerBSCard> UIWarehouseItemPickCtrl::PutInCard(std::shared_ptr<PlayerBSCard> bsCard) {
    // Passed by copy here because the store still needs the pointer; only the last use may move
    // it. The null result means that no card was displaced, so the caller has nothing to return to
    // the source.
    CreateByBsCard(bsCard);
    if (Warehouse* wh = LegacyScreens::WH()) wh->AddCard(std::move(bsCard));
    RefreshTotalAmt();
    return nullptr;
}

void UIWarehouseItemPickCtrl::Awake() {
    UICardPickContainer::Awake();
    if (!TxtTotalAmt) TxtTotalAmt = ChildPart<eng::Text>(gameObject(), "TxtTotalAmt");
}

// Counts slots, not stored cards: four stored cards of which one got no slot show as 3.
void UIWarehouseItemPickCtrl::RefreshTotalAmt() {
    if (TxtTotalAmt) TxtTotalAmt->text = std::to_string(Slots.size());
}

// ---- backpack ----

std::optional<PlayerBSCardList> UIPickBackpackCtrl::GetAllCards() {
    Backpack* bp = LegacyScreens::BP();
    if (!bp) return std::nullopt;
    return bp->AllCards();
}

bool UIPickBackpackCtrl::DeleteCard(UIPlayerBSCardObj* cardObj) {
    std::shared_ptr<PlayerBSCard> card = cardObj && cardObj->BasicDisp ? cardObj->BasicDisp->BSCard : nullptr;
    DestroySlotByCardObj(cardObj, true);
    if (Backpack* bp = LegacyScreens::BP(); bp && card) bp->Delete(card.get());
    RefershGridsCnt();
    return true;
}

// Has a visible side effect, so call it for an actual attempt to put a card in, not as a silent
// query. A missing backpack refuses with the same alert.
bool UIPickBackpackCtrl::CanPutIn(const std::shared_ptr<PlayerBSCard>& card) {
    Backpack* bp = LegacyScreens::BP();
    if (bp && bp->CanPutIn(card.get())) return true;
    LegacyScreens::Alert("alert_tooHeavy");
    return false;
}

// Does not check the room itself; CanPutIn has to be asked beforehand. The grid text is refreshed
// last, once the backpack holds the card.
std::shared_ptr<PlayerBSCard> UIPickBackpackCtrl::PutInCard(std::shared_ptr<PlayerBSCard> bsCard) {
    CreateByBsCard(bsCard);
    if (Backpack* bp = LegacyScreens::BP()) bp->AddCard(std::move(bsCard));
    RefershGridsCnt();
    return nullptr;
}

void UIPickBackpackCtrl::Awake() {
    UICardPickContainer::Awake();
    if (!TxtBackpackGrids) TxtBackpackGrids = ChildPart<eng::Text>(gameObject(), "TxtBackpackGrids");
}

void UIPickBackpackCtrl::RefershGridsCnt() {
    if (TxtBackpackGrids) TxtBackpackGrids->text = LegacyScreens::BackpackGridsText(false);
}

// ---- drop areas ----

void UIPickDragArea::Awake() {
    if (!HoverGO) HoverGO = gameObject()->Find("Hover");
}

void UIPickDragArea::ShowHover() {
    if (HoverGO) HoverGO->SetActive(true);
}

void UIPickDragArea::HideHover() {
    if (HoverGO) HoverGO->SetActive(false);
}

// The caller keeps lastHitHover between events. Moving from area A to B hides A, shows B and
// stores B; a further event over B only shows it again; leaving B hides it, stores null and
// returns null.
UIPickDragArea* DetectDragHover(eng::PointerEventData& eventData, eng::Ref<UIPickDragArea>& lastHitHover) {
    eng::GameObject* hit = eventData.pointerCurrentRaycast.gameObject;
    UIPickDragArea* area = hit ? hit->GetComponentInParent<UIPickDragArea>() : nullptr;
    if (area) {
        if (UIPickDragArea* before = lastHitHover.Get(); before && before != area) before->HideHover();
        area->ShowHover();
        lastHitHover = area;
        return area;
    }
    if (UIPickDragArea* before = lastHitHover.Get()) before->HideHover();
    lastHitHover = nullptr;
    return nullptr;
}

namespace {
// One reader serves both list types. The owner name given is the base class, where SlotPath is
// declared, not the registered type.
template <class T>
void ReadSlotPath(T& list, const nlohmann::json& j) {
    eng::ReadField(j, "UICardPickContainer", "SlotPath", list.SlotPath);
}
}  // namespace

void RegisterCardPickContainerComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIWarehouseItemPickCtrl>("UIWarehouseItemPickCtrl", ReadSlotPath<UIWarehouseItemPickCtrl>);
    ComponentRegistry::Register<UIPickBackpackCtrl>("UIPickBackpackCtrl", ReadSlotPath<UIPickBackpackCtrl>);
    ComponentRegistry::Register<UIPickDragArea>("UIPickDragArea");
}
