/*
 * Draws a hand of action cards and turns pointer and key input into a pick. SetCards builds a
 * widget for each model, and InitCards points the widgets' hover, leave and click callbacks at the
 * controller, so a widget shows states but decides nothing. A pick goes through SelectCard, which
 * asks the gate, updates CurrentSelect and tells the models through OnSelectRun and
 * CleanSelectRun. The can-not-use mark follows the model's HasUsedUpThisRound and has to be
 * refreshed after that flag changes. Body height carries the visual state: 0 at rest, 20 hovered,
 * 50 selected.
 */
#include "game/legacy/UIActionCardHand.h"

#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/legacy/ActionCardMdl.h"

// References already set are kept; empty ones are looked up under Body, or under the widget itself
// when there is no Body. A child that isn't found leaves its reference empty, which the other
// methods check before use. HideHover comes last because it needs HoverGO and BaseCardGO resolved.
void UIActionCard::Awake() {
    eng::GameObject* g = gameObject();
    if (!BaseCardGO) BaseCardGO = g->Find("Body");
    eng::GameObject* body = BaseCardGO ? BaseCardGO.Get() : g;
    if (!TxtCardOneWord) TxtCardOneWord = body->FindComponent<eng::Text>("Title");
    if (!TxtAPCost) TxtAPCost = body->FindComponent<eng::Text>("APCost");
    if (!AmtDispGO) AmtDispGO = body->Find("Amt");
    if (!TxtAmt) TxtAmt = body->FindComponent<eng::Text>("Amt/Txt");
    if (!SwitchEQGO) SwitchEQGO = body->Find("SwitchEQ");
    if (!HoverGO) HoverGO = body->Find("Hover");
    if (!CanNotUseGO) CanNotUseGO = body->Find("CanNotUse");
    HideHover();
}

// A null model is stored but leaves the texts as they were. InitBeforeUse has to come before the
// title and cost are read.
void UIActionCard::SetCardMdl(std::shared_ptr<ActionCardMdl> dataMdl) {
    CardDataMdl = std::move(dataMdl);
    if (!CardDataMdl) return;
    CardDataMdl->InitBeforeUse();
    // A model without a title key (the plain shoe) shows no title rather than a missing key.
    const std::string title = CardDataMdl->GetTitle();
    if (TxtCardOneWord) TxtCardOneWord->text = title.empty() ? std::string() : eng::Localization::Translate(title);
    if (TxtAPCost) TxtAPCost->text = std::to_string(CardDataMdl->GetAPCostDisp());
    // An AC_EQCardMdl shows the switch marker in place of the amount, so the two are never on
    // together after this.
    const bool eq = dynamic_cast<AC_EQCardMdl*>(CardDataMdl.get()) != nullptr;
    if (AmtDispGO) AmtDispGO->SetActive(!eq);
    if (SwitchEQGO) SwitchEQGO->SetActive(eq);
    RefreshDisp();
}

void UIActionCard::RefreshDisp() {
    if (TxtAmt && CardDataMdl) TxtAmt->text = std::to_string(CardDataMdl->ConsumableAmt);
}

// The running tween is killed first, or two tweens would write the same y. The new one starts from
// the current height: a hover left at 12 on its way to 20 glides from 12 back to 0 rather than
// jumping.
void UIActionCard::MoveBodyTo(float y) {
    if (auto* t = movRunningTweener.Get()) t->Kill();
    if (!BaseCardGO) return;
    // A vertical move of the body's place in its parent, no snapping.
    eng::RectTransform* rt = eng::RectTransform::Of(BaseCardGO.Get());
    movRunningTweener = eng::Tweens::To([rt] { return rt->anchoredPosition.y; },
                                        [rt](float v) { rt->anchoredPosition.y = v; }, y, 0.3f)
                            ->SetTarget(BaseCardGO.Get());
}

void UIActionCard::ShowHover() {
    if (HoverGO) HoverGO->SetActive(true);
    MoveBodyTo(20);
}

void UIActionCard::ShowSelected() {
    if (HoverGO) HoverGO->SetActive(true);
    MoveBodyTo(50);
}

void UIActionCard::HideHover() {
    if (HoverGO) HoverGO->SetActive(false);
    MoveBodyTo(0);
}

void UIActionCard::ShowUnselected() { HideHover(); }

void UIActionCard::ShowCanNotUse() {
    if (CanNotUseGO) CanNotUseGO->SetActive(true);
}

void UIActionCard::HideCanNotUse() {
    if (CanNotUseGO) CanNotUseGO->SetActive(false);
}

bool UIActionCard::ShowsCanNotUse() const { return CanNotUseGO && CanNotUseGO->activeSelf(); }

void UIActionCard::OnPointerEnter(eng::PointerEventData&) {
    if (OnHoverDoOut) OnHoverDoOut(this);
}

void UIActionCard::OnPointerExit(eng::PointerEventData&) {
    if (OnLeaveHoverDoOut) OnLeaveHoverDoOut(this);
}

void UIActionCard::OnPointerClick(eng::PointerEventData&) {
    if (OnSelectDoOut) OnSelectDoOut(this);
}

// Replaces the whole hand; a null list just empties it. The order at the end matters: callbacks
// and OnExistRun come before the usability calculation.
void UIActionCardPlayCtrl::SetCards(const std::vector<std::shared_ptr<ActionCardMdl>>* cardsList) {
    CleanAllCards();
    if (!cardsList) return;
    eng::GameObject* parent = GLGLine1 ? GLGLine1.Get() : gameObject();
    for (size_t i = 0; i < cardsList->size(); ++i) {
        const auto& mdl = (*cardsList)[i];
        if (!mdl) continue;
        eng::GameObject* go = eng::Templates::Instantiate(kCardTemplate, parent);
        auto* card = go ? go->GetComponent<UIActionCard>() : nullptr;
        if (!card) {
            if (go) eng::Destroy(go);
            continue;
        }
        // The suffix is the list index, not the hand index: for {a, null, b} the names end in _0
        // and _2, while b sits at hand position 1.
        go->SetName(std::string(mdl->ClassName()) + "_" + std::to_string(i));
        card->SetCardMdl(mdl);
        AllHandCards.emplace_back(card);
    }
    InitCards();
    RefreshAllUsable(true);
}

// The callbacks hold a bare pointer to this controller, so the widgets must not receive pointer
// events after it is gone. Calling this again also runs OnExistRun again on the models.
void UIActionCardPlayCtrl::InitCards() {
    for (auto& c : AllHandCards) {
        if (!c) continue;
        c->OnHoverDoOut = [this](UIActionCard* w) { OnHoverShowThings(w); };
        c->OnLeaveHoverDoOut = [this](UIActionCard* w) { OnLeaveHover(w); };
        c->OnSelectDoOut = [this](UIActionCard* w) { SelectCard(w); };
        if (c->CardDataMdl) c->CardDataMdl->OnExistRun();
    }
}

void UIActionCardPlayCtrl::CleanAllCards() {
    CurrentSelect = nullptr;
    CurrentHover = nullptr;
    for (auto& c : AllHandCards)
        if (c) eng::Destroy(c->gameObject());
    AllHandCards.clear();
}

// -1 stands both for no selection and for a selected widget that is no longer in the hand.
int UIActionCardPlayCtrl::GetCurrentSelectIdx() const {
    if (!CurrentSelect) return -1;
    for (size_t i = 0; i < AllHandCards.size(); ++i)
        if (AllHandCards[i].Get() == CurrentSelect.Get()) return static_cast<int>(i);
    return -1;
}

// withCalculate makes the models work out their used-up flag first; without it the marks show the
// flag as it stands.
void UIActionCardPlayCtrl::RefreshAllUsable(bool withCalculate) {
    for (auto& c : AllHandCards) {
        if (!c) continue;
        if (withCalculate && c->CardDataMdl) c->CardDataMdl->CalculateHasUsedUpThisRound();
        RefreshUsable(c.Get());
        c->RefreshDisp();
    }
}

// A card without a model counts as usable.
void UIActionCardPlayCtrl::RefreshUsable(UIActionCard* card) {
    if (!card) return;
    if (card->CardDataMdl && card->CardDataMdl->HasUsedUpThisRound)
        card->ShowCanNotUse();
    else
        card->HideCanNotUse();
}

bool UIActionCardPlayCtrl::SelectionGateOpen() const {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->RoundCtrl || stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep") return false;
    auto* player = dynamic_cast<Creature*>(stage->PlayerThing());
    return player && !player->HasActionDoneInMyTurn();
}

// Clicking the selected card toggles it off, though a closed gate blocks that too. Otherwise the
// hand is walked in order: the clicked card is selected unless used up, and the others are
// unselected, with CleanSelectRun called even on cards that were not selected. With hand {A, B,
// C}, B selected and A clicked, A's OnSelectRun therefore runs before B's CleanSelectRun.
void UIActionCardPlayCtrl::SelectCard(UIActionCard* card) {
    if (!card || !SelectionGateOpen()) return;
    if (card == CurrentSelect.Get()) {
        UnselectCurrent();
        return;
    }
    // Copied: a model's select may change the hand.
    const auto hand = AllHandCards;
    for (const auto& c : hand) {
        if (!c) continue;
        const bool usedUp = c->CardDataMdl && c->CardDataMdl->HasUsedUpThisRound;
        if (c.Get() == card && !usedUp) {
            CurrentSelect = c;
            ShowSelectThings(c.Get());
            if (c->CardDataMdl) c->CardDataMdl->OnSelectRun();
            continue;
        }
        OnUnselectDealDisp(c.Get());
        if (c->CardDataMdl) c->CardDataMdl->CleanSelectRun();
        // Reached when the clicked card is used up. The same walk unselects the earlier card, so
        // the hand ends with no selection.
        if (c.Get() == card) CurrentSelect = nullptr;
    }
}

void UIActionCardPlayCtrl::UnselectCurrent() {
    if (UIActionCard* c = CurrentSelect.Get()) {
        OnUnselectDealDisp(c);
        if (c->CardDataMdl) c->CardDataMdl->CleanSelectRun();
    }
    CurrentSelect = nullptr;
}

void UIActionCardPlayCtrl::ShowSelectThings(UIActionCard* selected) {
    if (!selected) return;
    selected->ShowSelected();
    RefreshUsable(selected);
}

void UIActionCardPlayCtrl::OnUnselectDealDisp(UIActionCard* unselected) {
    if (!unselected) return;
    unselected->ShowUnselected();
    RefreshUsable(unselected);
}

// Unlike a click, the key of the already selected card does nothing instead of toggling it off.
void UIActionCardPlayCtrl::SelectByIdx(int idx) {
    if (idx < 0 || idx >= static_cast<int>(AllHandCards.size())) return;
    UIActionCard* c = AllHandCards[idx].Get();
    if (c && c != CurrentSelect.Get()) SelectCard(c);
}

void UIActionCardPlayCtrl::SelectByMdl(const ActionCardMdl* mdl) {
    for (auto& c : AllHandCards)
        if (c && c->CardDataMdl.get() == mdl) {
            SelectCard(c.Get());
            return;
        }
}

// Doesn't ask the gate, so it also works outside the player's step. CleanSelectRun goes just to
// the selected card here, unlike in SelectCard.
void UIActionCardPlayCtrl::UnselectAllCard() {
    for (auto& c : AllHandCards) {
        if (!c) continue;
        OnUnselectDealDisp(c.Get());
        if (c.Get() == CurrentSelect.Get() && c->CardDataMdl) c->CardDataMdl->CleanSelectRun();
    }
    CurrentSelect = nullptr;
}

// Searches from the end, so when two widgets share a model the later one goes.
void UIActionCardPlayCtrl::RemoveCardByMdl(const ActionCardMdl* mdl) {
    for (auto it = AllHandCards.rbegin(); it != AllHandCards.rend(); ++it)
        if (*it && (*it)->CardDataMdl.get() == mdl) {
            eng::Destroy((*it)->gameObject());
            // A reverse iterator's base() points one past its element. For position 1 of three,
            // next(it) is at 0 and its base() is at 1, the element to erase.
            AllHandCards.erase(std::next(it).base());
            return;
        }
}

// RefreshAllUsable(true) calculates right after the clearing, so the marks show what the models
// work out, not simply the cleared flag.
void UIActionCardPlayCtrl::ResetAllCardsUsable() {
    for (auto& c : AllHandCards)
        if (c && c->CardDataMdl) c->CardDataMdl->HasUsedUpThisRound = false;
    RefreshAllUsable(true);
}

// The selected card is skipped because the hover move would lower it from 50 to 20.
void UIActionCardPlayCtrl::OnHoverShowThings(UIActionCard* hoverOne) {
    if (!hoverOne || hoverOne == CurrentSelect.Get() || hoverOne->ShowsCanNotUse()) return;
    hoverOne->ShowHover();
    RefreshUsable(hoverOne);
}

void UIActionCardPlayCtrl::OnLeaveHover(UIActionCard* leaveOne) {
    if (!leaveOne || leaveOne == CurrentSelect.Get() || leaveOne->ShowsCanNotUse()) return;
    leaveOne->HideHover();
    if (CurrentSelect) ShowSelectThings(CurrentSelect.Get());
}

void UIActionCardPlayCtrl::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Alpha1)) SelectByIdx(0);
    if (eng::Input::GetKeyDown(eng::KeyCode::Alpha2)) SelectByIdx(1);
}
