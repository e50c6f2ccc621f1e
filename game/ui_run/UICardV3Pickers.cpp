/*
 * Three screens that let the player choose a card from a list, sharing the helpers at the top. A
 * click opens the large card view through ViewToConfirm, whose confirm calls back into the screen.
 * The one-pick and the list picker are given their cards, hand the chosen one to the caller and
 * then close. The removal screen fills its own list from the session's deck each time it is
 * enabled, takes the chosen card out of the deck itself, closes and then calls back.
 */
#include "game/ui_run/UICardV3Pickers.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }

void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The card view on the card, its confirm handing the card to confirm.
void ViewToConfirm(UIPlayerCardV3* card, UICardV3View::ConfirmThisCard confirm, const std::string* title = nullptr) {
    // With no canvas, card view or card nothing opens and confirm is dropped uncalled. The title
    // is read during this call alone, so a caller may point it at a local string.
    UIGameCanvas* canvas = Canvas();
    UICardV3View* view = canvas ? canvas->CardV3View.Get() : nullptr;
    if (!card || !view) return;
    view->ShowCard(card->CardDefine);
    if (title) view->ChangeTitle(*title);
    view->SetConfirmCallback(std::move(confirm));
}

void PreviewWithoutConfirm(UIPlayerCardV3* card) {
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->CardV3UpgradePreview) canvas->CardV3UpgradePreview->ShowUpgradePreview(card, nullptr);
}

void ScrollFirstToTop(eng::GameObject* root) {
    if (auto* scroll = root->GetComponentInChildren<eng::ScrollRect>(true)) scroll->SetNormalizedPosition({0, 1});
}

// Turns a screen's method into a click handler that widgets can keep. It holds an eng::Ref and
// tests it at each click, so a click that comes after the screen is gone does nothing.
template <class T>
UIPlayerCardV3::DealOut Handler(T* self, void (T::*fn)(UIPlayerCardV3*, eng::PointerEventData*)) {
    eng::Ref<T> ref(self);
    return [ref, fn](UIPlayerCardV3* w, eng::PointerEventData* d) {
        if (T* p = ref.Get()) (p->*fn)(w, d);
    };
}
}  // namespace

// ---- one-pick ----

void UICardV3OnePickCtrl::ShowCardsToPickOne(std::shared_ptr<ShowParams> param, const std::vector<CardPtr>* cardList,
                                             const std::string& title, OnConfirmed onConfirmDo,
                                             std::function<void()> onClosedDo) {
    // A null param becomes default settings, so the lines below can read showParams without
    // testing it.
    showParams = param ? std::move(param) : std::make_shared<ShowParams>();
    showCardList.clear();
    currSelect = currHover = nullptr;
    gameObject()->SetActive(true);
    onConfirmed = std::move(onConfirmDo);
    onClosed = std::move(onClosedDo);
    for (UIPlayerCardV3* w :
         ShowCardV3List(cardList, {SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get()},
                        Handler(this, &UICardV3OnePickCtrl::OnSomeCardClickedMobile)))
        showCardList.emplace_back(w);
    if (TxtTitle) TxtTitle->text = title;
    if (TxtSubTitleRightClickUpView) TxtSubTitleRightClickUpView->gameObject()->SetActive(showParams->CanRClickViewUpgrade);
    const ShowParams& p = *showParams;
    // At most one of the two buttons shows: neither when CanCancel is off, otherwise the one
    // IsCancelShowAsReturnBtn picks.
    SetShown(GOCancelBtn.Get(), p.CanCancel && !p.IsCancelShowAsReturnBtn);
    SetShown(GOReturnBtn.Get(), p.CanCancel && p.IsCancelShowAsReturnBtn);
    if (p.CanCancel && TxtCancel)
        TxtCancel->text = p.CancelBtnTxt.empty() ? eng::Localization::Translate("ui_cancelBtn") : p.CancelBtnTxt;
    SetShown(GOLines.Get(), p.ShouldShowLines);
}

void UICardV3OnePickCtrl::MarkSelected(UIPlayerCardV3* card) {
    // One pass marks the card and unmarks the rest, so an earlier choice loses its outline.
    // Widgets that are gone are passed over.
    for (auto& shown : showCardList)
        if (shown) shown->ShowPickSelectedOutline(shown.Get() == card);
}

void UICardV3OnePickCtrl::OnSomeCardClickedMobile(UIPlayerCardV3* card, eng::PointerEventData*) {
    if (!card) return;
    CurrSelect = card;
    MarkSelected(card);
    eng::Ref<UICardV3OnePickCtrl> self(this);
    ViewToConfirm(card, [self](const CardPtr& picked) {
        if (self) self->ConfirmSelectedCard(picked);
    });
}

void UICardV3OnePickCtrl::ConfirmSelectedCard(const CardPtr& cardDefine) {
    if (onConfirmed) onConfirmed(cardDefine);
    CloseMe();
}

void UICardV3OnePickCtrl::OnSomeCardClicked(UIPlayerCardV3* card, eng::PointerEventData*) {
    if (!card) return;
    currSelect = card;
    MarkSelected(card);
}

void UICardV3OnePickCtrl::OnSomeCardHovering(UIPlayerCardV3* card, eng::PointerEventData*) {
    if (!card || !card->IsUsable()) return;
    if (currHover && currHover.Get() != card) currHover->HideOutline1();
    currHover = card;
    card->ShowOutline1();
}

void UICardV3OnePickCtrl::OnSomeCardLeaveHover(UIPlayerCardV3*, eng::PointerEventData*) {
    if (!currHover) return;
    if (currHover != currSelect) currHover->HideOutline1();
    currHover = nullptr;
}

void UICardV3OnePickCtrl::ConfirmSelectedCard() {
    if (!currSelect) return;
    if (onConfirmed) onConfirmed(currSelect->CardDefine);
    CloseMe();
    AwardRunAccess::PlayUISound("UI/Click/Base");
}

void UICardV3OnePickCtrl::RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData*) {
    PreviewWithoutConfirm(card);
}

void UICardV3OnePickCtrl::OpenBackpack() {
    if (UIGameCanvas* canvas = Canvas()) canvas->OpenBackpack();
}

void UICardV3OnePickCtrl::CancelMe() {
    // Closing runs onClosed, which may show the pick again and replace showParams. The copy keeps
    // the settings of the showing being cancelled, so its own OnCanceledDo runs.
    auto params = showParams;
    CloseMe();
    if (params && params->OnCanceledDo) params->OnCanceledDo();
}

void UICardV3OnePickCtrl::CloseMe() { gameObject()->SetActive(false); }

void UICardV3OnePickCtrl::OnDisable() {
    DestroyChildrenDeferred(SlotsParent.Get());
    // Emptied before the call, so that a callback that shows the pick again keeps the new onClosed
    // it stored.
    if (auto closed = std::move(onClosed)) {
        onClosed = nullptr;
        closed();
    }
}

// ---- list picker ----

void UICardV3ListPicker::ShowToPick(PickMethodParams params, const std::vector<CardPtr>* cardDefineList) {
    pickParams = std::move(params);
    // OnConfirmCardDo is required: without it the picker is not opened or refilled, though
    // pickParams already holds the new values.
    if (!pickParams.OnConfirmCardDo) return;
    // The layers are cleared here, at the next showing, because this screen's OnDisable just gives
    // back map movement and leaves the list as it was.
    DestroyChildrenDeferred(SlotsParent.Get());
    DestroyChildrenDeferred(CardsBaseDispParent.Get());
    DestroyChildrenDeferred(CardsFullDispParent.Get());
    if (TxtTitle) TxtTitle->text = pickParams.TxtTitle;
    if (TxtRightClickViewUpgrade) TxtRightClickViewUpgrade->gameObject()->SetActive(pickParams.CanRClickViewUpgrade);
    SetShown(GOCancelBtn.Get(), pickParams.CanCancel);
    gameObject()->SetActive(true);
    ShowCardV3List(cardDefineList, {SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get()},
                   Handler(this, &UICardV3ListPicker::OnClickedCardMobile));
    ScrollFirstToTop(gameObject());
}

void UICardV3ListPicker::OnClickedCardMobile(UIPlayerCardV3* card, eng::PointerEventData*) {
    eng::Ref<UICardV3ListPicker> self(this);
    ViewToConfirm(card, [self](const CardPtr& picked) {
        if (self) self->OnConfirm(picked);
    });
}

// Asks in the UICardV3Confirm dialog, with TxtOnConfirm as its text, where OnClickedCardMobile
// asks in the card view; both end in OnConfirm.
void UICardV3ListPicker::OnClickedCard(UIPlayerCardV3* card, eng::PointerEventData*) {
    UIGameCanvas* canvas = Canvas();
    UICardV3Confirm* confirm = canvas ? canvas->CardV3Confirm.Get() : nullptr;
    if (!card || !confirm) return;
    eng::Ref<UICardV3ListPicker> self(this);
    confirm->ShowCardConfirm(pickParams.TxtOnConfirm, card->CardDefine, [self](const CardPtr& picked) {
        if (self) self->OnConfirm(picked);
    });
}

void UICardV3ListPicker::RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData*) {
    PreviewWithoutConfirm(card);
}

void UICardV3ListPicker::OnConfirm(const CardPtr& cardDefine) {
    // Called through a copy, because the callback may call ShowToPick and overwrite pickParams
    // while it is still running.
    if (auto confirm = pickParams.OnConfirmCardDo) confirm(cardDefine);
    CloseMe();
}

// The cancel callback runs before the picker hides, the reverse of the one-pick's CancelMe.
void UICardV3ListPicker::CancelPick() {
    if (auto cancel = pickParams.OnCanceledDo) cancel();
    CloseMe();
}

void UICardV3ListPicker::CloseMe() { gameObject()->SetActive(false); }

// During a run, map movement is turned off again on each frame the picker is up, so it stays off
// even if other code turns it on meanwhile. OnDisable turns it back on.
void UICardV3ListPicker::Update() {
    if (AwardRunAccess::Run())
        if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current()) map->SetCanMove(false);
}

void UICardV3ListPicker::OnDisable() {
    if (AwardRunAccess::Run())
        if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current()) map->SetCanMove(true);
}

// ---- removal ----

void UICardV3Remove::ShowRemove(std::function<void()> onConfirmDoIn, bool canCancel, const std::string& cancelBtnTxt,
                                ESearchRules rule) {
    onConfirmDo = std::move(onConfirmDoIn);
    searchRule = rule;
    // Enabling fills the list with the rule just stored.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    // The cancel button and its text are set after this, as OnEnable may itself show the button
    // for an empty list.
    gameObject()->SetActive(true);
    SetShown(GOCancelBtn.Get(), canCancel);
    if (TxtCancel) TxtCancel->text = cancelBtnTxt;
    // Needed again although OnEnable has called it: with canCancel false and nothing to remove,
    // OnEnable shows the button, SetShown hides it, and this call brings it back so the player has
    // a way out.
    ShowCancelWhenNothingListed();
}

void UICardV3Remove::OnEnable() {
    // The loop ends only because DestroyImmediate takes the child out of the list at once; with a
    // deferred destroy the list would never become empty. It also leaves no old slot behind to
    // take a place in the new layout.
    if (SlotsParent)
        while (!SlotsParent->children().empty()) eng::DestroyImmediate(SlotsParent->children().back().get());
    const std::vector<CardPtr> candidates = Candidates(searchRule);
    const bool hint = searchRule == ESearchRules::AllCards;
    SetShown(GORightClickViewTip.Get(), hint);
    ShowCardV3List(&candidates, {SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get()},
                   Handler(this, &UICardV3Remove::OnClickedCard));
    ScrollFirstToTop(gameObject());
    ShowCancelWhenNothingListed();
}

// Gives the matching cards in deck order, or none without a session or deck. NotRemovable wins
// over every rule: a Legend card with that flag is missing under LegendCards too. Under Upgraded a
// card without RuntimeThings counts as not upgraded.
std::vector<CardPtr> UICardV3Remove::Candidates(ESearchRules rule) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    std::vector<CardPtr> out;
    if (sess && sess->CardBackpack)
        for (const CardPtr& c : sess->CardBackpack->AllCards()) {
            if (!c || c->Base.NotRemovable) continue;
            const bool fits = rule == ESearchRules::AllCards ||
                              (rule == ESearchRules::LegendCards && c->Base.Quality == ECardQuality::Legend) ||
                              (rule == ESearchRules::Upgraded && c->RuntimeThings && c->RuntimeThings->UpgradeLv > 0);
            if (fits) out.push_back(c);
        }
    return out;
}

// Can only turn the button on, never off, and fills in the default text just when the caller left
// it empty.
void UICardV3Remove::ShowCancelWhenNothingListed() {
    if (!ListedCards().empty() || !GOCancelBtn) return;
    GOCancelBtn->SetActive(true);
    if (TxtCancel && TxtCancel->text.empty()) TxtCancel->text = eng::Localization::Translate("ui_cancelBtn");
}

// Read from the slots themselves, so a slot being destroyed after a removal no longer counts.
std::vector<CardPtr> UICardV3Remove::ListedCards() const { return CardsInV3Slots(SlotsParent.Get()); }

void UICardV3Remove::OnClickedCard(UIPlayerCardV3* card, eng::PointerEventData*) {
    eng::Ref<UICardV3Remove> self(this);
    const std::string title = eng::Localization::Translate("ui_confirmTip_delCard");
    ViewToConfirm(
        card,
        [self](const CardPtr& picked) {
            if (self) self->OnConfirmRemove(picked);
        },
        &title);
}

void UICardV3Remove::RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData*) {
    PreviewWithoutConfirm(card);
}

// Tries to take the card from the session's deck, then closes and runs onConfirmDo whether or not
// that worked; lastRemoved holds the outcome. Without a deck or a card it is false.
void UICardV3Remove::OnConfirmRemove(const CardPtr& cardDefine) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    CardBackpackV3* deck = sess ? sess->CardBackpack.get() : nullptr;
    lastRemoved = deck && cardDefine && deck->RemoveCard(cardDefine, false);
    UIGameCanvas* canvas = Canvas();
    if (lastRemoved) {
        if (SlotsParent)
            for (auto& c : SlotsParent->children()) {
                auto* slot = c->GetComponent<UIPlayerCardV3Slot>();
                // Compares pointers, so just the slot of this very card goes, not that of another
                // copy with the same values.
                if (slot && !c->IsDestroying() && slot->PlayerCardV3 && slot->PlayerCardV3->CardDefine == cardDefine) {
                    eng::Destroy(c.get());
                    break;
                }
            }
        if (canvas && canvas->CardV3DestroyAnimCtrl) {
            const std::vector<CardPtr> burnt{cardDefine};
            canvas->CardV3DestroyAnimCtrl->ShowCardsDestroyAnim(&burnt, nullptr);
        }
    } else if (deck) {
        // The deck refused the card. The alert shows only when the deck is at or below the
        // minimum, 6 for "Wizard" and 5 for others: a refusal at 6 cards alerts a "Wizard" but not
        // another character.
        const size_t least = sess->CharactorCategoryKey == "Wizard" ? 6 : 5;
        if (deck->AllCards().size() <= least && canvas && canvas->AlertMgr)
            canvas->AlertMgr->ShowAlert(eng::Localization::Translate("ui_alertTooFewCards"), true, 1, 0.1f, 0.2f);
    }
    // Closing comes before the callback, so a callback that calls ShowRemove again leaves the
    // screen open. It runs from a copy because that call replaces onConfirmDo.
    CloseMe();
    if (auto confirm = onConfirmDo) confirm();
}

void UICardV3Remove::CloseMe() { gameObject()->SetActive(false); }
