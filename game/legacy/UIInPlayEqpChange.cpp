/*
 * Backs the side widgets of the hand: the equipment change panel, the change button, a card holder
 * and a pile view. ShowChangePanel clears the previous widgets, reads the equipped card and the
 * candidates from the stores, and gives each candidate card callbacks that lead to OnHovering,
 * OnLeaveHover and OnSelect. Those handlers only move CurrHover, CurrSelect and the outlines.
 * Nothing is equipped here: ConfirmCurrSelect hands the chosen card to OnConfirmRun and then
 * closes through Cancel, which empties the panel.
 */
#include "game/legacy/UIInPlayEqpChange.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/core/Template.h"
#include "engine/ui/Widgets.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/core/GameObjectUtil.h"
#include "game/legacy/LegacyBSStores.h"
#include "game/legacy/UIHelper.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

namespace {
void SetShown(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A slot under slotsParent holding a new widget of the card under cardsParent.
UICardItemSlot* SlotWithCard(std::shared_ptr<PlayerBSCard> card, eng::GameObject* slotsParent,
                             eng::GameObject* cardsParent) {
    UICardItemSlot* slot = UIHelper::LoadCardSlot(slotsParent);
    // Without a slot no card object is made, so none is left over with nothing to place it.
    if (!slot) return nullptr;
    slot->SetCardGO(UIHelper::LoadBSCardObj(std::move(card), cardsParent));
    return slot;
}
}  // namespace

// ---- change panel ----

void UIInPlayEqpChangePanel::ShowChangePanel(E_BSCardType cardType) {
    gameObject()->SetActive(true);
    // Clearing first keeps a second call on an open panel from stacking rows, and drops a
    // selection made for another equipment kind.
    DestroyAllExist();
    toChangeCardType = cardType;
    WeightBearingSpace* wbs = LegacyBSStores::Get().WBS();
    // With no store both pointers stay null, so the candidate list stays empty and the panel opens
    // on its reason text.
    EquipmentMGR* eqp = wbs ? wbs->EQP.get() : nullptr;
    Backpack* bp = wbs ? wbs->BP.get() : nullptr;
    std::shared_ptr<PlayerBSCard> equipped;
    std::vector<std::shared_ptr<PlayerBSCard>> candidates;
    eng::GameObject* mark = nullptr;
    switch (cardType) {
        case E_BSCardType::Weapon:
            if (eqp) equipped = eqp->EquipedWeapon;
            if (bp) candidates = bp->GetAllWeaponEQPCards();
            mark = EQPWeaponSlot.Get();
            break;
        case E_BSCardType::Armor:
            if (eqp) equipped = eqp->EquipedArmor;
            if (bp) candidates = bp->GetAllArmorEQPCards();
            mark = EQPArmorSlot.Get();
            break;
        case E_BSCardType::Shoe:
            if (eqp) equipped = eqp->EquipedShoe;
            if (bp) candidates = bp->GetAllShoeEQPCards();
            mark = EQPShoesSlot.Get();
            break;
        // Any other kind leaves the candidates empty and no marker to switch, which also ends at
        // the reason text.
        default:
            break;
    }
    // The marker stands for an empty equipment slot. With no armor equipped, asking for Armor
    // turns EQPArmorSlot on; with armor equipped it turns it off.
    if (mark) mark->SetActive(equipped == nullptr);
    if (!candidates.empty()) {
        SetShown(AreaCanOP, true);
        SetShown(AreaCanNotOP, false);
        if (equipped) {
            if (UIPlayerBSCardObj* shown = UIHelper::LoadBSCardObj(equipped, EQPCardParent.Get())) {
                shown->SetJustShowAsDetail();
                // This card is loaded without a slot, so it has to be placed on its parent by
                // hand.
                SetUIPos(shown->gameObject(), UIPosOf(EQPCardParent.Get()));
            }
        }
        if (TxtOpType) TxtOpType->text = eng::Localization::Translate(equipped ? "ui_eqpOpChg" : "ui_eqpOpUse");
        // The callbacks hold a Ref and test it at each call, so a pointer event that comes once
        // the panel is gone does nothing.
        eng::Ref<UIInPlayEqpChangePanel> self(this);
        for (const auto& c : candidates) {
            UICardItemSlot* slot = SlotWithCard(c, CardSlotsParent.Get(), CardParent.Get());
            if (!slot) continue;
            if (UIPlayerBSCardObj* card = slot->CardObj.Get()) {
                card->SetJustShowAsDetail();
                card->OnHovering = [self](UIPlayerBSCardObj* w, eng::PointerEventData& e) {
                    if (self) self->OnHovering(w, e);
                };
                card->OnLeaveHover = [self](UIPlayerBSCardObj* w, eng::PointerEventData& e) {
                    if (self) self->OnLeaveHover(w, e);
                };
                card->OnLeftClick = [self](UIPlayerBSCardObj* w, eng::PointerEventData& e) {
                    if (self) self->OnSelect(w, e);
                };
            }
            // DestroyAllExist finds the slots through this list, so a slot not added here would
            // survive the next opening.
            PickableCardList.emplace_back(slot);
        }
        // Arranged once after the loop, so the layout covers all the new slots.
        if (CardSlotsParent)
            if (auto* layout = CardSlotsParent->GetComponent<eng::LayoutGroup>()) layout->Arrange();
    } else {
        SetShown(AreaCanOP, false);
        SetShown(AreaCanNotOP, true);
        if (TxtNoOPReason) TxtNoOPReason->text = eng::Localization::Translate("ui_noEQPCanChange");
    }
    // Runs for both outcomes, once the panel's contents are in place.
    if (OnPanelOpenRun) OnPanelOpenRun();
}

// The selected card already has its outline and a repeated hover changes nothing, so both return
// early.
void UIInPlayEqpChangePanel::OnHovering(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    if (!card || card == CurrSelect.Get() || card == CurrHover.Get()) return;
    CurrHover = card;
    if (card->DetailDisp) card->DetailDisp->ShowOutline();
}

// Leaving the selected card keeps its outline. After a click on A and a move to B, both are
// outlined; leaving B clears only B.
void UIInPlayEqpChangePanel::OnLeaveHover(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    if (!card || card == CurrSelect.Get()) return;
    CurrHover = nullptr;
    if (card->DetailDisp) card->DetailDisp->HideOutline();
}

// Clicking the selected card again does not deselect it. Clicking B while A is selected hides A's
// outline before B's is shown, so one selection is marked at a time.
void UIInPlayEqpChangePanel::OnSelect(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    if (!card || card == CurrSelect.Get()) return;
    if (UIPlayerBSCardObj* before = CurrSelect.Get(); before && before->DetailDisp) before->DetailDisp->HideOutline();
    CurrSelect = card;
    if (card->DetailDisp) card->DetailDisp->ShowOutline();
}

void UIInPlayEqpChangePanel::ConfirmCurrSelect() {
    UIPlayerBSCardObj* chosen = CurrSelect.Get();
    // The shared pointer is taken before Cancel destroys the widgets, so the card does not depend
    // on the widget that showed it.
    std::shared_ptr<PlayerBSCard> card = chosen && chosen->BasicDisp ? chosen->BasicDisp->BSCard : nullptr;
    if (card && OnConfirmRun) OnConfirmRun(card);
    // Closes even when nothing was selected; in that case OnConfirmRun is not called.
    Cancel();
}

void UIInPlayEqpChangePanel::Cancel() {
    DestroyAllExist();
    gameObject()->SetActive(false);
}

void UIInPlayEqpChangePanel::DestroyAllExist() {
    GameObjectUtil::DestroyAllChildren(EQPCardParent.Get(), false);
    for (auto& slot : PickableCardList) {
        if (!slot) continue;
        // Hidden before it is destroyed, so the old slot is out of sight even if the destruction
        // finishes later.
        slot->gameObject()->SetActive(false);
        eng::Destroy(slot->gameObject());
    }
    // Both refer to card widgets of the list being thrown away, so they are reset along with it.
    CurrSelect = nullptr;
    CurrHover = nullptr;
    PickableCardList.clear();
}

// ---- holder, change button, pile view ----

void UIInPlayEqpChangeCard::Init(UIPlayerBSCardObj* bsCard, bool withSetPos) {
    PlayerBSCardDisp = bsCard;
    PosFollow = withSetPos;
    // Placed at once, so the card does not wait for the first Update to reach the holder's
    // position.
    if (withSetPos && bsCard) SetUIPos(bsCard->gameObject(), UIPosOf(gameObject()));
}

void UIInPlayEqpChangeCard::Update() {
    if (PlayerBSCardDisp && PosFollow) SetUIPos(PlayerBSCardDisp->gameObject(), UIPosOf(gameObject()));
}

// The holder takes its card widget down with it; the IsDestroying test avoids a second Destroy
// when the widget is already going.
void UIInPlayEqpChangeCard::OnDestroy() {
    if (PlayerBSCardDisp && !PlayerBSCardDisp->gameObject()->IsDestroying()) eng::Destroy(PlayerBSCardDisp->gameObject());
}

void UIBtnChangeEQP::Start() {
    if (!Btn) Btn = gameObject()->GetComponent<eng::Button>();
}

void UIBtnChangeEQP::Update() {
    if (!Btn) return;
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerThing()) : nullptr;
    // Worked out again every frame: 1 action point enables the button, 0 disables it, and so does
    // having no stage or a player that is not a Creature.
    Btn->interactable = player && player->ActionPointCurr > 0;
}

// Sets only the title; the cards come from ShowAllCards, which both pile titles share.
void UIFetchFoldCardsDisp::ShowFetchListCards() {
    gameObject()->SetActive(true);
    if (TxtTile) TxtTile->text = eng::Localization::Translate("ui_cardFetchArea");
}

void UIFetchFoldCardsDisp::ShowFoldListCards() {
    gameObject()->SetActive(true);
    if (TxtTile) TxtTile->text = eng::Localization::Translate("ui_cardFoldArea");
}

void UIFetchFoldCardsDisp::CloseMe() { gameObject()->SetActive(false); }

void UIFetchFoldCardsDisp::ShowAllCards(const std::vector<std::shared_ptr<PlayerBSCard>>* cards) {
    // A null list keeps the earlier contents, while an empty one clears the slots and shows
    // NoCardDisp.
    if (!cards) return;
    GameObjectUtil::DestroyAllChildren(SlotsParent.Get(), false);
    for (const auto& c : *cards) SlotWithCard(c, SlotsParent.Get(), CardsParent.Get());
    SetShown(NoCardDisp, cards->empty());
}

void RegisterInPlayEqpChangeComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIInPlayEqpChangePanel>("UIInPlayEqpChangePanel");
    ComponentRegistry::Register<UIInPlayEqpChangeCard>("UIInPlayEqpChangeCard");
    ComponentRegistry::Register<UIBtnChangeEQP>("UIBtnChangeEQP");
    ComponentRegistry::Register<UIFetchFoldCardsDisp>("UIFetchFoldCardsDisp");
}
