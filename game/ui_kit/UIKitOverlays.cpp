/*
 * Builds the confirm dialog and the two alert managers in code, with sizes and colours from
 * UIKitLooks. BuildKitOverlays looks up each overlay by name and builds the ones it does not find.
 * The small makers at the top create boxes, labels and buttons; BuildConfirm and BuildAlertMgr put
 * them together and hand the parts to the components that drive them. The dialog and the alert
 * templates start inactive, while each manager's own root stays active.
 */
#include "game/ui_kit/UIKitOverlays.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"

CG_RECORD_READ(UIKitLooks, DimColor, AlertDimColor, BoxColor, TextColor, ButtonColor, ConfirmButtonColor, FontSize,
               BoxSize, ButtonSize, AlertBoxSize)

const UIKitLooks& UIKitLooks::Get() { return LooksAsset<UIKitLooks>("UIKitLooks"); }

namespace {
eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color c,
                     bool raycast) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = eng::RectTransform::Of(go);
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    auto* img = go->AddComponent<eng::Image>();
    img->color = c;
    img->raycastTarget = raycast;
    return go;
}

eng::GameObject* FullScreen(const std::string& name, eng::GameObject* parent) {
    auto* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(go)->Stretch();
    return go;
}

eng::Text* Label(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                 const UIKitLooks& looks) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = eng::RectTransform::Of(go);
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    auto* t = go->AddComponent<eng::Text>();
    t->fontSize = looks.FontSize;
    t->color = looks.TextColor;
    t->style.alignment = eng::TextAnchor::MiddleCenter;
    // The label leaves the pointer to the box behind it, so a tap on a button's caption still
    // lands on the button.
    t->raycastTarget = false;
    return t;
}

eng::Text* KitButton(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, eng::Color c,
                     const UIKitLooks& looks, std::function<void()> onClick) {
    auto* go = Box(name, parent, looks.ButtonSize, pos, c, true);
    go->AddComponent<eng::Button>()->onClick.AddListener(std::move(onClick));
    return Label("Txt", go, looks.ButtonSize, {}, looks);
}

void BuildConfirm(eng::GameObject* canvasGo, const UIKitLooks& looks) {
    auto* root = FullScreen("Confirm", canvasGo);
    root->SetActive(false);
    auto* confirm = root->AddComponent<UIConfirm>();
    // The dim layer is created before the box so that it lies behind it, and it takes the pointer,
    // which keeps taps beside the box from reaching the screen below.
    Box("ImgDim", root, {}, {}, looks.DimColor, true)->GetComponent<eng::Image>()->rectTransform()->Stretch();
    auto* box = Box("Box", root, looks.BoxSize, {}, looks.BoxColor, true);
    // The buttons stand 24 above the box's lower edge and the text fills the rest with 12 to spare
    // above and below. By default btnY is -170 + 40 + 24 = -106, so a button covers -146 to -66;
    // the text is 212 tall at y 52 and covers -54 to 158, under the box's top at 170.
    float bw = looks.BoxSize.x, bh = looks.BoxSize.y, btnY = -bh / 2 + looks.ButtonSize.y / 2 + 24;
    confirm->TxtContent =
        Label("TxtContent", box, {bw - 48, bh - looks.ButtonSize.y - 48}, {0, looks.ButtonSize.y / 2 + 12}, looks);
    // The listeners hold a Ref and test it, so a click does nothing once the dialog is gone.
    eng::Ref<UIConfirm> ref = confirm;
    confirm->TxtCancel = KitButton("BtnCancel", box, {-bw / 4, btnY}, looks.ButtonColor, looks, [ref] {
        if (ref) ref->Cancel();
    });
    confirm->TxtConfirm = KitButton("BtnConfirm", box, {bw / 4, btnY}, looks.ConfirmButtonColor, looks, [ref] {
        if (ref) ref->Confirm();
    });
}

// The alert's parts: a fader at alpha 0 over a full-screen background, and the message box.
struct AlertParts {
    eng::GameObject* root;
    eng::CanvasGroup* group;
    eng::GameObject* bg;
    eng::GameObject* box;
    eng::Text* text;
};

AlertParts AlertBody(const std::string& name, eng::GameObject* parent, const UIKitLooks& looks, float boxHeight) {
    AlertParts p{};
    p.root = FullScreen(name, parent);
    p.root->SetActive(false);
    p.group = p.root->AddComponent<eng::CanvasGroup>();
    p.group->alpha = 0;
    p.bg = Box("ImgFullBG", p.root, {}, {}, looks.AlertDimColor, true);
    eng::RectTransform::Of(p.bg)->Stretch();
    // Only the background takes input: without it, taps reach the screen below.
    p.box = Box("Box", p.root, {looks.AlertBoxSize.x, boxHeight}, {}, looks.BoxColor, false);
    // The text is centred in the top AlertBoxSize.y of the box, whatever room boxHeight adds
    // below. For the plain alert the offset is 0; for a box of 264 it is 132 - 80 = 52.
    p.text = Label("TxtContent", p.box, {looks.AlertBoxSize.x - 40, looks.AlertBoxSize.y - 20},
                   {0, boxHeight / 2 - looks.AlertBoxSize.y / 2}, looks);
    return p;
}

void BuildAlertMgr(const std::string& name, eng::GameObject* canvasGo, const UIKitLooks& looks) {
    auto* root = FullScreen(name, canvasGo);
    auto* mgr = root->AddComponent<UIAlertMgr>();

    AlertParts plain = AlertBody("AlertTemplate", root, looks, looks.AlertBoxSize.y);
    auto* alert = plain.root->AddComponent<UIAlert>();
    alert->ImgFullBG = plain.bg->GetComponent<eng::Image>();
    alert->AlertCanvasGroup = plain.group;
    alert->TxtContent = plain.text;
    mgr->AlertTemplate = alert;

    // The extra height holds the button with 12 above and 12 below it. By default h is 160 + 80 +
    // 24 = 264 and the button's centre is at -132 + 40 + 12 = -80, so it covers -120 to -40, clear
    // of the message part that ends at -28.
    float h = looks.AlertBoxSize.y + looks.ButtonSize.y + 24;
    AlertParts withOk = AlertBody("AlertWithConfirmTemplate", root, looks, h);
    auto* alertOk = withOk.root->AddComponent<UIAlertWithConfirm>();
    alertOk->AlertCanvasGroup = withOk.group;
    alertOk->TxtContent = withOk.text;
    eng::Ref<UIAlertWithConfirm> ref = alertOk;
    KitButton("BtnOK", withOk.box, {0, -h / 2 + looks.ButtonSize.y / 2 + 12}, looks.ConfirmButtonColor, looks, [ref] {
        if (ref) ref->DestroyMe();
    })->text = eng::Localization::Translate("ui_ok");
    mgr->AlertWithConfirmTemplate = alertOk;
}
}  // namespace

void BuildKitOverlays(eng::GameObject* canvasGo) {
    if (!canvasGo) return;
    const UIKitLooks& looks = UIKitLooks::Get();
    // The order of building is the order of drawing: when all three are new, the alert managers
    // come after the dialog and show over it.
    if (!canvasGo->Find("Confirm")) BuildConfirm(canvasGo, looks);
    for (const char* name : {"AlertMgr", "EventAlertMgr"})
        if (!canvasGo->Find(name)) BuildAlertMgr(name, canvasGo, looks);
}
