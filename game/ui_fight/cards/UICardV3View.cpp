/*
 * Shows one card in a modal view with an optional upgraded preview and confirm button. ShowCard
 * opens it in look-only mode, and a caller that wants confirming calls SetConfirmCallback
 * afterwards, because each opening drops the earlier handler. The given card stays in cardDefine
 * while the slot may show a preview instead; ShowCardInSlot replaces the slot's widget for either.
 * Closing deactivates the object, and OnDisable then forgets the card. BuildCardV3View lays out
 * the widgets and wires their clicks to these methods.
 */
#include "game/ui_fight/cards/UICardV3View.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/PoolFactory.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIMenuLooks.h"

void UICardV3View::ShowCard(const std::shared_ptr<CardV3Define>& card) {
    // A null card leaves the view exactly as it was, open or closed.
    if (!card) return;
    onConfirmDo = nullptr;
    gameObject()->SetActive(true);
    if (TxtTitle) TxtTitle->text = eng::Localization::Translate("w_card");
    if (TxtConfirmBtn) TxtConfirmBtn->text = eng::Localization::Translate("ui_confirmBtn");
    cardDefine = card;
    ShowCardInSlot(card);
    if (GOFullScreenClose) GOFullScreenClose->SetActive(true);
    if (WithConfrimArea) WithConfrimArea->SetActive(false);
    if (NoConfrimArea) NoConfrimArea->SetActive(true);
    const bool upgradable = CardBackpackV3::CanUpgrade(card.get());
    if (GOViewUpgrade) GOViewUpgrade->SetActive(upgradable);
    // The slot already shows the given card, so the switch goes back to off without notifying; a
    // notification would spawn the same widget a second time.
    if (upgradable && TgViewUpgrade) TgViewUpgrade->SetIsOnWithoutNotify(false);
}

void UICardV3View::SetConfirmCallback(ConfirmThisCard ctc) {
    // The full-screen close button goes away here, so in confirm mode a tap beside the card no
    // longer closes the view.
    if (GOFullScreenClose) GOFullScreenClose->SetActive(false);
    if (WithConfrimArea) WithConfrimArea->SetActive(true);
    if (NoConfrimArea) NoConfrimArea->SetActive(false);
    onConfirmDo = std::move(ctc);
}

void UICardV3View::ChangeTitle(const std::string& title) {
    if (TxtTitle) TxtTitle->text = title;
}

void UICardV3View::SetConfirmBtnText(const std::string& txt) {
    if (TxtConfirmBtn) TxtConfirmBtn->text = txt;
}

void UICardV3View::HideUpgradeView() {
    if (GOViewUpgrade) GOViewUpgrade->SetActive(false);
}

void UICardV3View::Confirm() {
    // The handler runs before CloseMe, because closing clears cardDefine. The local copy keeps the
    // function alive even if the handler replaces onConfirmDo.
    if (auto handler = onConfirmDo) handler(cardDefine);
    CloseMe();
}

void UICardV3View::OnTgViewUpgradeChanged() {
    if (!gameObject()->activeInHierarchy() || !cardDefine || !CardBackpackV3::CanUpgrade(cardDefine.get())) return;
    if (TgViewUpgrade && TgViewUpgrade->isOn()) {
        // The upgrade runs on the copy, so cardDefine keeps the card that Confirm hands over. If
        // no copy can be made, the slot keeps what it shows.
        if (auto copy = CardBackpackV3::MakeUpgradeCard(cardDefine)) {
            copy->RunUpgrade();
            ShowCardInSlot(copy);
        }
    } else {
        ShowCardInSlot(cardDefine);
    }
}

void UICardV3View::ShowCardInSlot(const std::shared_ptr<CardV3Define>& card) {
    if (!CardSlot) return;
    // The old widget goes first, so without a pool or a spawned widget the slot ends up empty and
    // ShownCard returns null.
    CardSlot->DestroyPlayerCardV3();
    PoolFactory* pool = PoolFactory::Instance();
    auto* w = pool ? pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", CardSlot->gameObject()) : nullptr;
    if (!w) return;
    w->Init(card);
    w->SetOnlyShowFullDisp();
    w->ShowCardTips();
    CardSlot->SetPlayerCardV3(w, true);
}

std::shared_ptr<CardV3Define> UICardV3View::ShownCard() const {
    return CardSlot && CardSlot->PlayerCardV3 ? CardSlot->PlayerCardV3->CardDefine : nullptr;
}

UICardV3View* BuildCardV3View(eng::GameObject* canvasGo) {
    using namespace MenuWidgets;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = Stretched("UICardV3View", canvasGo);
    go->SetActive(false);
    auto* view = go->AddComponent<UICardV3View>();
    // The click handlers capture this Ref and test it before each use instead of holding a bare
    // pointer.
    eng::Ref<UICardV3View> ref(view);
    // Opaque: it opens over pickers with their own title and buttons, which must not show through.
    Box("ImgBG", go, {}, {}, {0.02f, 0.02f, 0.04f, 1}, true)->rectTransform()->Stretch();
    eng::Text* closeAll = Button("GOFullScreenClose", go, {}, {}, {0, 0, 0, 0.01f}, [ref] {
        if (ref) ref->CloseMe();
    });
    // Button returns its label, so the label's parent is the button object, the one to stretch and
    // to switch on and off.
    eng::RectTransform::Of(closeAll->gameObject()->parent())->Stretch();
    view->GOFullScreenClose = closeAll->gameObject()->parent();
    view->TxtTitle = Label("TxtTitle", go, {600, 70}, {0, 480}, looks.FontSize * 1.2f);
    view->CardSlot = Node("CardSlot", go, {260, 380}, {0, 80})->AddComponent<UIPlayerCardV3Slot>();
    view->CardSlot->StopAdsorption();

    eng::GameObject* upgrade = Node("GOViewUpgrade", go, {360, 70}, {0, -250});
    eng::Image* box = Box("TgViewUpgrade", upgrade, {56, 56}, {-140, 0}, looks.PadColor, true);
    auto* tg = box->gameObject()->AddComponent<eng::Toggle>();
    tg->graphic = Box("Check", box->gameObject(), {36, 36}, {}, looks.SelectColor, false);
    tg->onValueChanged.AddListener([ref](bool) {
        if (ref) ref->OnTgViewUpgradeChanged();
    });
    view->TgViewUpgrade = tg;
    Label("Txt", upgrade, {260, 56}, {40, 0}, looks.FontSize * 0.8f)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_viewUpgradedCard");
    view->GOViewUpgrade = upgrade;

    // This area and NoConfrimArea lie at the same place, so one must be hidden whenever the other
    // shows; ShowCard and SetConfirmCallback switch them as a pair.
    eng::GameObject* with = Node("WithConfrimArea", go, {600, 90}, {0, -380});
    view->TxtConfirmBtn =
        Button("BtnConfirm", with, looks.MenuButtonSize * 0.6f, {-120, 0}, looks.MainButtonColor, [ref] {
            if (ref) ref->Confirm();
        });
    Button("BtnCancel", with, looks.MenuButtonSize * 0.6f, {120, 0}, looks.ButtonColor,
           [ref] {
               if (ref) ref->CloseMe();
           })
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_cancel");
    view->WithConfrimArea = with;
    eng::GameObject* without = Node("NoConfrimArea", go, {600, 90}, {0, -380});
    Button("BtnBack", without, looks.MenuButtonSize * 0.6f, {}, looks.ButtonColor,
           [ref] {
               if (ref) ref->CloseMe();
           })
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_back");
    view->NoConfrimArea = without;
    return view;
}
