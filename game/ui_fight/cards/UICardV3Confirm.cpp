/*
 * Builds and runs two dialogs that show cards and ask for a confirmation, one for a single card
 * and one for a set. ShowCardConfirm stores the cards and handlers, clears the old slots and
 * spawns a pooled slot and widget for each card; Confirm passes the stored cards, not those read
 * back from the widgets, to the handler. BuildCardV3Confirms makes both dialogs inactive and hands
 * them to the canvas. They differ in order: the single dialog closes before its handler runs, the
 * set dialog after.
 */
#include "game/ui_fight/cards/UICardV3Confirm.h"

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/PoolFactory.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"

// The looks asset's record.
struct UICardConfirmLooks {
    eng::Color BackColor{0, 0, 0, 0.85f};
    eng::Color ConfirmColor{0.25f, 0.5f, 0.3f, 1};
    eng::Color ButtonColor = UIPalette::Get().Button;
    float FontSize = 30;
    float TitleY = 470;
    eng::Vec2 CardCell{224, 312};
    eng::Vec2 CardSpacing{10, 14};
    // With the default sizes three columns take 3 * 224 + 2 * 10 = 692 of the 700 units of width,
    // and two rows take 2 * 312 + 14 = 638 of the 660 of height.
    int CardsPerRow = 3;
    eng::Vec2 CardsSize{700, 660};
    float CardsY = 60;
    eng::Vec2 ButtonSize{220, 72};
    float ButtonsY = -420;
    // Distance between the centres of the two buttons, not the space between them: 250 with
    // buttons 220 wide leaves 30.
    float ButtonsGap = 250;
};

CG_RECORD_READ(UICardConfirmLooks, BackColor, ConfirmColor, ButtonColor, FontSize, TitleY, CardCell, CardSpacing,
               CardsPerRow, CardsSize, CardsY, ButtonSize, ButtonsY, ButtonsGap)

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

const UICardConfirmLooks& Looks() { return LooksAsset<UICardConfirmLooks>("UICardConfirmLooks"); }

// The slots go at the end of the frame; hidden now, they are out of the shown cards at once.
void ClearSlots(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children())
        if (!c->IsDestroying()) {
            c->SetActive(false);
            eng::Destroy(c.get());
        }
}

// A pooled slot under the parent with a pooled widget under the slot, showing only the full face.
UIPlayerCardV3* SpawnCardInSlot(eng::GameObject* parent, const CardPtr& card) {
    // Any missing piece gives null, which callers must expect. A null card is refused before a
    // slot is taken from the pool, so it leaves no hole in the grid.
    PoolFactory* pool = PoolFactory::Instance();
    if (!pool || !parent || !card) return nullptr;
    auto* slot = pool->Spawn<UIPlayerCardV3Slot>("Prefabs/UI/UIPlayerCardV3Slot", parent);
    if (!slot) return nullptr;
    auto* w = pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", slot->gameObject());
    if (!w) return nullptr;
    w->Init(card);
    w->SetOnlyShowFullDisp();
    slot->SetPlayerCardV3(w, true);
    return w;
}

// Reads the cards back from the widgets in child order. The active test leaves out slots that
// ClearSlots has hidden but that still exist until the end of the frame, and slots without a
// widget are passed over.
std::vector<CardPtr> CardsUnder(const eng::GameObject* parent) {
    std::vector<CardPtr> out;
    if (!parent) return out;
    for (auto& c : parent->children())
        if (auto* s = c->GetComponent<UIPlayerCardV3Slot>();
            s && c->activeSelf() && !c->IsDestroying() && s->PlayerCardV3)
            out.push_back(s->PlayerCardV3->CardDefine);
    return out;
}
}  // namespace

// ---- one card ----

void UICardV3Confirm::ShowCardConfirm(const std::string& titleTxt, const CardPtr& card, ConfirmThisCard onConfirm) {
    // A null card still opens the dialog, with no slot in it, and Confirm then hands that null to
    // the handler.
    gameObject()->SetActive(true);
    if (TxtTitle) TxtTitle->text = titleTxt;
    onConfirmDo = std::move(onConfirm);
    cardDefine = card;
    ClearSlots(SlotParent.Get());
    SpawnCardInSlot(SlotParent.Get(), card);
}

void UICardV3Confirm::Confirm() {
    CloseMe();
    // The dialog is already closed here, so a handler may show it again for another card without
    // that being undone. The handler is called through a copy because such a call replaces
    // onConfirmDo while it is running.
    if (auto handler = onConfirmDo) handler(cardDefine);
    PlayKitUISound("UI/Click/Base");
}

std::vector<CardPtr> UICardV3Confirm::ShownCards() const { return CardsUnder(SlotParent.Get()); }

// ---- a set of cards ----

void UIMultiCardV3Confirm::ShowCardConfirm(const std::string& titleTxt, const std::vector<CardPtr>& cards,
                                           ConfirmThisCard onConfirm, std::function<void()> onClosed) {
    ClearSlots(SlotParent.Get());
    gameObject()->SetActive(true);
    if (TxtTitle) TxtTitle->text = titleTxt;
    onClosedDo = std::move(onClosed);
    cardList = cards;
    onConfirmDo = std::move(onConfirm);
    // The click handlers live in pooled widgets, so they hold a Ref that is tested at the click
    // instead of a bare this.
    eng::Ref<UIMultiCardV3Confirm> self(this);
    for (const CardPtr& card : cardList) {
        UIPlayerCardV3* w = SpawnCardInSlot(SlotParent.Get(), card);
        // A card without a widget is skipped on screen only. It stays in cardList, so the handler
        // still receives it, nulls included.
        if (!w) continue;
        w->OnPointerClickDealOut = [self](UIPlayerCardV3* clicked, eng::PointerEventData*) {
            if (self) self->ClickCardView(clicked);
        };
    }
    // Counts each card that is not null, whether or not a widget could be made for it.
    for (const CardPtr& card : cardList)
        if (card) CardBackpackV3::CountCardSeen(*card);
    // Without a handler there is nothing to confirm, so the group with the single close button
    // replaces the confirm and cancel pair.
    const bool withConfirm = static_cast<bool>(onConfirmDo);
    if (GOWithConfirm) GOWithConfirm->SetActive(withConfirm);
    if (GONoConfirm) GONoConfirm->SetActive(!withConfirm);
}

void UIMultiCardV3Confirm::ClickCardView(UIPlayerCardV3* card) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (card && canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(card->CardDefine);
}

void UIMultiCardV3Confirm::Confirm() {
    // Runs while the dialog is still open, so the handler comes before the onClosed callback that
    // follows the closing. The copy keeps the function alive if the handler sets a new one.
    if (auto handler = onConfirmDo) handler(cardList);
    CloseMe();
    PlayKitUISound("UI/Click/Base");
}

void UIMultiCardV3Confirm::OpenBackpack() {
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenBackpack();
}

std::vector<CardPtr> UIMultiCardV3Confirm::ShownCards() const { return CardsUnder(SlotParent.Get()); }

// Tied to the deactivation and not to a button, so confirming, cancelling and being hidden by
// other code all report the close. The copy lets the callback show the dialog again, which
// replaces onClosedDo, while it is still running.
void UIMultiCardV3Confirm::OnDisable() {
    if (auto closed = onClosedDo) closed();
}

// ---- layout ----

namespace {
eng::GameObject* CardRows(eng::GameObject* parent, const UICardConfirmLooks& looks) {
    eng::GameObject* slots = MenuWidgets::Node("SlotParent", parent, looks.CardsSize, {0, looks.CardsY});
    auto* grid = slots->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = looks.CardCell;
    grid->spacing = looks.CardSpacing;
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    // At least one column, even if the looks asset gives zero or a negative number.
    grid->constraintCount = std::max(1, looks.CardsPerRow);
    grid->childAlignment = eng::TextAnchor::MiddleCenter;
    return slots;
}

eng::Text* KeyButton(const char* name, eng::GameObject* parent, const UICardConfirmLooks& looks, float x,
                     eng::Color color, const char* key, std::function<void()> onClick) {
    eng::Text* t = MenuWidgets::Button(name, parent, looks.ButtonSize, {x, 0}, color, std::move(onClick));
    // The caption comes from the localization key, so the button is created without a text of its
    // own.
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

eng::GameObject* DialogRoot(const char* name, eng::GameObject* canvasGo, const UICardConfirmLooks& looks) {
    using namespace MenuWidgets;
    eng::GameObject* go = Stretched(name, canvasGo);
    // Deactivated before the dialog component is added, so the dialog stays hidden until
    // ShowCardConfirm activates it.
    go->SetActive(false);
    Box("ImgBG", go, {}, {}, looks.BackColor, true)->rectTransform()->Stretch();
    return go;
}
}  // namespace

// Each dialog is built only if the canvas has none yet, so a second call adds nothing and a dialog
// set beforehand is kept.
void BuildCardV3Confirms(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    using namespace MenuWidgets;
    const UICardConfirmLooks& looks = Looks();
    if (!canvas.CardV3Confirm) {
        eng::GameObject* go = DialogRoot("UICardV3Confirm", canvasGo, looks);
        auto* dlg = go->AddComponent<UICardV3Confirm>();
        // The button handlers capture this Ref and test it, so a click after the dialog is
        // destroyed does nothing.
        eng::Ref<UICardV3Confirm> ref(dlg);
        dlg->TxtTitle = Label("TxtTitle", go, {680, 80}, {0, looks.TitleY}, looks.FontSize);
        dlg->SlotParent = CardRows(go, looks);
        eng::GameObject* buttons = Node("Buttons", go, {700, looks.ButtonSize.y}, {0, looks.ButtonsY});
        KeyButton("BtnConfirm", buttons, looks, -looks.ButtonsGap / 2, looks.ConfirmColor, "ui_confirmBtn", [ref] {
            if (ref) ref->Confirm();
        });
        KeyButton("BtnCancel", buttons, looks, looks.ButtonsGap / 2, looks.ButtonColor, "ui_cancel", [ref] {
            if (ref) ref->CloseMe();
        });
        canvas.CardV3Confirm = dlg;
    }
    if (!canvas.MultiCardV3Confirm) {
        eng::GameObject* go = DialogRoot("UIMultiCardV3Confirm", canvasGo, looks);
        auto* dlg = go->AddComponent<UIMultiCardV3Confirm>();
        eng::Ref<UIMultiCardV3Confirm> ref(dlg);
        dlg->TxtTitle = Label("TxtTitle", go, {680, 80}, {0, looks.TitleY}, looks.FontSize);
        dlg->SlotParent = CardRows(go, looks);
        auto backpack = [ref] {
            if (ref) ref->OpenBackpack();
        };
        auto close = [ref] {
            if (ref) ref->CloseMe();
        };
        // This group and GONoConfirm share one position; ShowCardConfirm activates exactly one of
        // them, so their buttons never overlap on screen.
        eng::GameObject* with = Node("GOWithConfirm", go, {700, looks.ButtonSize.y}, {0, looks.ButtonsY});
        KeyButton("BtnConfirm", with, looks, -looks.ButtonsGap / 2, looks.ConfirmColor, "ui_confirmBtn", [ref] {
            if (ref) ref->Confirm();
        });
        KeyButton("BtnClose", with, looks, looks.ButtonsGap / 2, looks.ButtonColor, "ui_cancel", close);
        dlg->GOWithConfirm = with;
        eng::GameObject* without = Node("GONoConfirm", go, {700, looks.ButtonSize.y}, {0, looks.ButtonsY});
        KeyButton("BtnClose", without, looks, 0, looks.ConfirmColor, "ui_close", close);
        dlg->GONoConfirm = without;
        // One row below the other buttons and outside both groups, so the backpack can be opened
        // with or without a handler. With the defaults it stands at -420 - 72 - 20 = -512, which
        // leaves 20 units between the rows.
        eng::GameObject* deck =
            Node("Deck", go, {700, looks.ButtonSize.y}, {0, looks.ButtonsY - looks.ButtonSize.y - 20});
        KeyButton("BtnBackpack", deck, looks, 0, looks.ButtonColor, "ui_backpack", backpack);
        canvas.MultiCardV3Confirm = dlg;
    }
}
