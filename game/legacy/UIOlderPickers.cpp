/*
 * Implements several small pickers for cards and upgrade items. The keep lists let the base
 * container build the slots, then route each card object's hover and click to their own handlers.
 * The skill picker keeps two parallel lists, so that a clicked row leads back to the caller's
 * item. The pick slot and the removal confirm decide nothing themselves and pass the result on
 * through a stored callback.
 */
#include "game/legacy/UIOlderPickers.h"

#include "engine/core/Template.h"
#include "game/core/EventManager.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/core/GameObjectUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_run/UITalentUpgradeCtrl.h"

namespace {
UICardItemSlot* SlotOf(const UICardPickContainer& list, const UIPlayerBSCardObj* card) {
    // A null card, such as a hover not set yet, gives no slot, so callers can pass currHover
    // unchecked.
    return card ? list.GetSlotByCardObj(card) : nullptr;
}
// Every card object of a keep list hovers and clicks into the list's own handlers.
template <class List>
void BindHoverAndClick(List& list) {
    for (auto& slot : list.Slots)
        if (UIPlayerBSCardObj* obj = slot ? slot->CardObj.Get() : nullptr) {
            // The handlers hold the list by reference, so the list has to outlive the card objects
            // bound to it.
            obj->OnHovering = [&list](UIPlayerBSCardObj* c, eng::PointerEventData& e) { list.HoverCard(c, e); };
            obj->OnLeftClick = [&list](UIPlayerBSCardObj* c, eng::PointerEventData& e) { list.UseThisCard(c, e); };
        }
}
}  // namespace

std::vector<UICardPickContainer::CardPtr> UIBPKeepCardsCtrl::GetAllCards() {
    Backpack* bp = LegacyScreens::BP();
    return bp ? bp->AllCards() : std::vector<CardPtr>{};
}

void UIBPKeepCardsCtrl::InitAllCards() {
    // The base call has to come first, because the binding below walks the slots it creates.
    UICardPickContainer::InitAllCards();
    // The earlier hover belongs to a card object of the old slots.
    currHover = nullptr;
    BindHoverAndClick(*this);
}

void UIBPKeepCardsCtrl::HoverCard(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    // The earlier card is lowered before the new one is raised, so hovering the same card twice
    // still ends with it raised.
    if (UICardItemSlot* before = SlotOf(*this, currHover.Get())) before->PosOffset = {0, 0};
    currHover = card;
    if (UICardItemSlot* slot = SlotOf(*this, card)) slot->PosOffset = {0, 0.2f};
}

void UIBPKeepCardsCtrl::UseThisCard(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    // The list closes on any click, even when there is no stage or no card to store.
    gameObject()->SetActive(false);
    StageCtrl* stage = StageCtrl::Current();
    std::shared_ptr<PlayerBSCard> bsCard = card && card->BasicDisp ? card->BasicDisp->BSCard : nullptr;
    // Assigns a new one-card list, so a later pick replaces an earlier one instead of adding to
    // it.
    if (stage && bsCard) stage->MustGetInFirstDraw = {bsCard};
}

std::vector<UICardPickContainer::CardPtr> UINoneEQPKeepCardCtrl::GetAllNoneEQPCards() {
    std::vector<CardPtr> out;
    // The cast gives both list elements the same type, which the braced list needs to be deduced.
    // A missing store is skipped.
    for (Warehouse* store : {LegacyScreens::WH(), static_cast<Warehouse*>(LegacyScreens::BP())})
        if (store)
            for (auto& card : store->GetAllNoneEQPCards()) out.push_back(card);
    return out;
}

void UINoneEQPKeepCardCtrl::InitAllCards() {
    UICardPickContainer::InitAllCards();
    currHover = nullptr;
    BindHoverAndClick(*this);
}

void UINoneEQPKeepCardCtrl::HoverCard(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    // The outline is removed before currHover changes, since afterwards the earlier card could no
    // longer be found.
    if (UIPlayerBSCardObj* before = currHover.Get(); before && before->BasicDisp) before->BasicDisp->HideOutline();
    currHover = card;
    if (card && card->BasicDisp) card->BasicDisp->ShowOutline();
}

// The clicked card's key list is handed to nothing.
void UINoneEQPKeepCardCtrl::UseThisCard(UIPlayerBSCardObj*, eng::PointerEventData&) { gameObject()->SetActive(false); }

void UICardItemSlotPick::OnBtnClickPick() {
    UIPlayerBSCardObj* obj = CardObj.Get();
    std::shared_ptr<PlayerBSCard> card = obj && obj->BasicDisp ? obj->BasicDisp->BSCard : nullptr;
    // An empty slot reports a null card, so the receiver has to accept null.
    if (PickOutDeal) PickOutDeal(card);
}

void UISkillPickCtrl::OnEnable() { LegacyScreens::SetEarlierMapCanMove(false); }

// PickThisSkill closes the picker by deactivating it, so a pick gives movement back and raises the
// event through here.
void UISkillPickCtrl::OnDisable() {
    LegacyScreens::SetEarlierMapCanMove(true);
    EventManager::TriggerEvent("SessionStartStepEnd");
}

void UISkillPickCtrl::SetPickList(const std::vector<UpgradeItem*>* skillItems) {
    // The template is hidden even if the list is refused below, so it never shows as a row of its
    // own.
    if (SkillPickItemTemplate) SkillPickItemTemplate->gameObject()->SetActive(false);
    if (!skillItems || skillItems->empty() || !SkillPickItemTemplate || !SkillItemParent) return;
    GameObjectUtil::DestroyAllChildren(SkillItemParent.Get(), false);
    rows.clear();
    sources.clear();
    for (UpgradeItem* item : *skillItems) {
        // Skipped items take no row. A list of A, null, B gives rows 0 and 1, matched by sources 0
        // and 1.
        if (!item) continue;
        eng::GameObject* go = eng::GameObject::Clone(SkillPickItemTemplate->gameObject(), SkillItemParent.Get());
        auto* row = go ? go->GetComponent<UISkillPickItem>() : nullptr;
        if (!row) continue;
        // The clone comes from the hidden template, so it is switched on explicitly.
        go->SetActive(true);
        row->SetSkillAndRefresh(*item);
        rows.emplace_back(row);
        // Only the pointer is kept, so the caller's items must stay alive until a row is picked.
        sources.push_back(item);
    }
    gameObject()->SetActive(true);
}

void UISkillPickCtrl::PickThisSkill(UISkillPickItem* skill) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Get() == skill && skill) {
            sources[i]->UpgradeLevel();
            // The row shows a copy, so it is set again after the source item's level has changed.
            skill->SetSkillAndRefresh(*sources[i]);
        }
    // A null or unknown row raises nothing but still closes the picker.
    gameObject()->SetActive(false);
}

void UIRemoveCardCtrl::ShowRemoveCardConfirm(std::shared_ptr<PlayerBSCard> card, std::function<void()> onConfirmDo) {
    gameObject()->SetActive(true);
    if (UIPlayerBSCardObj* before = shownCardObj.Get()) eng::DestroyImmediate(before->gameObject());
    // Without a CardParent the card is shown directly under this object.
    shownCardObj = LegacyScreens::ShowAsDetail(std::move(card), CardParent ? CardParent.Get() : gameObject());
    onConfirmDoOut = std::move(onConfirmDo);
}

void UIRemoveCardCtrl::Confirm() {
    // Hidden first, so the action starts with the confirm already closed.
    gameObject()->SetActive(false);
    if (onConfirmDoOut) onConfirmDoOut();
}

// The stored action is not run; it stays until the next ShowRemoveCardConfirm replaces it.
void UIRemoveCardCtrl::Cancel() { gameObject()->SetActive(false); }

void RegisterOlderPickerComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIBPKeepCardsCtrl>("UIBPKeepCardsCtrl");
    ComponentRegistry::Register<UINoneEQPKeepCardCtrl>("UINoneEQPKeepCardCtrl");
    ComponentRegistry::Register<UICardItemSlotPick>("UICardItemSlotPick");
    ComponentRegistry::Register<UIPickManyCardCtrl>("UIPickManyCardCtrl");
    ComponentRegistry::Register<UISkillPickCtrl>("UISkillPickCtrl");
    ComponentRegistry::Register<UISkillPickItem>("UISkillPickItem");
    ComponentRegistry::Register<UIRemoveCardCtrl>("UIRemoveCardCtrl");
}
