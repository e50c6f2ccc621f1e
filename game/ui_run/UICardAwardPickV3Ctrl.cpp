/*
 * Runs one showing of a card pick. ShowCardAwardsToPick resets the old cards and selection, fills
 * the slots and stores the caller's callbacks, which the confirm, cancel and hide paths then call.
 * A click on a card leads through the large card view to ConfirmSelectedCard; confirming and
 * cancelling both go through CloseMe, and the hide brings OnDisable, which clears the slots and
 * reports the close. A paid refresh has to be set up after the showing starts, because
 * ShowCardAwardsToPick hides its area. Money is read from the session at each use and not kept
 * here.
 */
#include "game/ui_run/UICardAwardPickV3Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/cards/CardV3Define.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/UICardV3List.h"

namespace {
// Zero without a session, so the money text then reads 0 and a price above zero counts as too
// high.
int Money() {
    GameSessionData* sess = AwardRunAccess::Sess();
    return sess ? sess->Money : 0;
}

// A grid of slots takes as few rows as its width allows, with the cards shared out evenly over
// them: four cards where three fit make two rows of two, not a row of three and one alone.
void BalanceRows(eng::GameObject* slots, const std::vector<UICardAwardPickV3Ctrl::CardPtr>* cards) {
    auto* grid = slots ? slots->GetComponent<eng::GridLayoutGroup>() : nullptr;
    if (!grid || !cards) return;
    // Null cards are left out of the count because ShowCardV3List makes no slot for them.
    const int n = static_cast<int>(std::count_if(cards->begin(), cards->end(), [](const auto& c) { return c; }));
    const float w = eng::RectTransform::Of(slots)->size().x - grid->padding.left - grid->padding.right;
    // The last column needs no gap after it, so one spacing is added to the width before dividing:
    // a width of 700 with cells of 200 and gaps of 20 gives 720 / 220, so 3 fit. A grid narrower
    // than one cell still counts as fitting 1, which keeps the next division valid.
    const int fit = std::max(1, static_cast<int>(std::floor((w + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x))));
    // Both divisions round up. With 5 cards where 4 fit, rows is (5 + 3) / 4 = 2 and the column
    // count is (5 + 1) / 2 = 3, giving rows of 3 and 2. With no cards both stay at 1, so nothing
    // divides by zero.
    const int rows = std::max(1, (n + fit - 1) / fit);
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = std::max(1, (n + rows - 1) / rows);
}
}  // namespace

void UICardAwardPickV3Ctrl::ShowCardAwardsToPick(const std::vector<CardPtr>* cardList, OnConfirmed onConfirmedDo,
                                                 std::function<void()> onClosed, bool /*showCancelBtn*/,
                                                 std::function<void()> onCancelDo, const std::string& cancelTxt) {
    DestroyChildrenDeferred(SlotsParent.Get());
    if (GOCardRefreshArea) GOCardRefreshArea->SetActive(false);
    showCardList.clear();
    CurrSelect = nullptr;
    gameObject()->SetActive(true);
    FillCards(cardList);
    onConfirmed = std::move(onConfirmedDo);
    OnCloseDo = std::move(onClosed);
    OnCancelDo = std::move(onCancelDo);
    if (GOCancelBtn) GOCancelBtn->SetActive(!cancelTxt.empty());
    if (GOReturnBtn) GOReturnBtn->SetActive(cancelTxt.empty());
    if (TxtCancel) TxtCancel->text = cancelTxt;
    RefreshMyMoney();
}

// The balancing comes first so that the layout pass inside ShowCardV3List already works with the
// new column count.
void UICardAwardPickV3Ctrl::FillCards(const std::vector<CardPtr>* cardList) {
    BalanceRows(SlotsParent.Get(), cardList);
    eng::Ref<UICardAwardPickV3Ctrl> self(this);
    for (UIPlayerCardV3* widget :
         ShowCardV3List(cardList, {SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get()},
                        [self](UIPlayerCardV3* w, eng::PointerEventData* d) {
                            if (self) self->OnSomeCardClicked(w, d);
                        })) {
        showCardList.emplace_back(widget);
        AwardRunAccess::CountCardSeen(*widget->CardDefine);
    }
}

// The selection and its outline are set even when there is no canvas or card view, so the
// ConfirmSelectedCard without an argument can still take the card. The view's confirm passes on
// the card it hands over, not CurrSelect.
void UICardAwardPickV3Ctrl::OnSomeCardClicked(UIPlayerCardV3* card, eng::PointerEventData*) {
    if (!card) return;
    CurrSelect = card;
    for (auto& shown : showCardList)
        if (shown) shown->ShowPickSelectedOutline(shown.Get() == card);
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UICardV3View* view = canvas ? canvas->CardV3View.Get() : nullptr;
    if (!view) return;
    view->ShowCard(card->CardDefine);
    eng::Ref<UICardAwardPickV3Ctrl> self(this);
    view->SetConfirmCallback([self](const CardPtr& picked) {
        if (self) self->ConfirmSelectedCard(picked);
    });
}

void UICardAwardPickV3Ctrl::OpenBackpack() {
    if (UIGameCanvas* canvas = AwardRunAccess::Canvas()) canvas->OpenBackpack();
}

void UICardAwardPickV3Ctrl::OnSomeCardHovering(UIPlayerCardV3* card, eng::PointerEventData*) {
    if (!card || !card->IsUsable()) return;
    if (CurrHover && CurrHover.Get() != card) CurrHover->HideOutline1();
    CurrHover = card;
    card->ShowOutline1();
}

// Works from CurrHover and ignores its arguments. The selected card keeps its outline when the
// pointer leaves it.
void UICardAwardPickV3Ctrl::OnSomeCardLeaveHover(UIPlayerCardV3*, eng::PointerEventData*) {
    if (CurrHover && CurrHover != CurrSelect) CurrHover->HideOutline1();
    CurrHover = nullptr;
}

void UICardAwardPickV3Ctrl::ConfirmSelectedCard(const CardPtr& cardDefine) {
    if (onConfirmed) onConfirmed(cardDefine);
    CloseMe();
    AwardRunAccess::PlayUISound("UI/Click/Base");
}

// With nothing selected the pick stays open and no callback runs.
void UICardAwardPickV3Ctrl::ConfirmSelectedCard() {
    if (!CurrSelect) return;
    if (onConfirmed) onConfirmed(CurrSelect->CardDefine);
    CloseMe();
}

void UICardAwardPickV3Ctrl::CloseMe() { gameObject()->SetActive(false); }

void UICardAwardPickV3Ctrl::CancelMe() {
    CloseMe();
    if (OnCancelDo) OnCancelDo();
}

void UICardAwardPickV3Ctrl::OnDisable() {
    DestroyChildrenDeferred(SlotsParent.Get());
    showCardList.clear();
    // The callback is moved out and the member emptied before the call, so a second hide cannot
    // run it again, and a callback that starts a new showing keeps the OnCloseDo it has just
    // stored. A moved-from std::function has no guaranteed state, hence the explicit null.
    if (auto close = std::move(OnCloseDo)) {
        OnCloseDo = nullptr;
        close();
    }
}

// Two texts carry the same price and one of them shows, by whether the money covers it. An exact
// match does: with 50 money a price of 50 shows TxtCardRefreshPrice, a price of 51 the other. The
// choice is made here, so it takes another call after the money changes; RefreshMyMoney updates
// just the money text.
void UICardAwardPickV3Ctrl::SetAndRefreshCardRefreshBtn(int price, std::function<void()> onRefresh) {
    cardRefreshPrice = price;
    onRefreshDo = std::move(onRefresh);
    if (GOCardRefreshArea) GOCardRefreshArea->SetActive(true);
    for (auto* t : {TxtCardRefreshPrice.Get(), TxtCardRefreshPriceCanNotBuy.Get()})
        if (t) t->text = std::to_string(price);
    const bool canBuy = Money() >= price;
    if (TxtCardRefreshPrice) TxtCardRefreshPrice->gameObject()->SetActive(canBuy);
    if (TxtCardRefreshPriceCanNotBuy) TxtCardRefreshPriceCanNotBuy->gameObject()->SetActive(!canBuy);
    RefreshMyMoney();
}

void UICardAwardPickV3Ctrl::HideRefreshArea() {
    if (GOCardRefreshArea) GOCardRefreshArea->SetActive(false);
}

void UICardAwardPickV3Ctrl::RefreshMyMoney() {
    if (TxtMoney) TxtMoney->text = std::to_string(Money());
}

// Compares the money again at the click, since it may have changed after the price was shown.
// Nothing is deducted here: once the player confirms, onRefreshDo runs, and the payment and the
// new cards are left to it.
void UICardAwardPickV3Ctrl::DoRefreshCards() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    if (Money() < cardRefreshPrice) {
        if (UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr)
            alerts->ShowAlert(eng::Localization::Translate("alert_notEnoughMoney"), true, 1, 0.1f, 0.2f);
        return;
    }
    std::string text = eng::Localization::Translate("ui_confirm_shopRefresh");
    LocTextUtil::ReplaceAll(text, "{{cost}}", LocTextUtil::FillV(eng::Localization::Translate("ui_price_gold"), cardRefreshPrice));
    LocTextUtil::ReplaceAll(text, "{{thing}}", eng::Localization::Translate("w_card"));
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) return;
    eng::Ref<UICardAwardPickV3Ctrl> self(this);
    confirm->ShowConfirm(text, [self] {
        if (self && self->onRefreshDo) self->onRefreshDo();
    });
}
