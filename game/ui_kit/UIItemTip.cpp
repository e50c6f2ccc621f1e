/*
 * Fills, places and hides the canvas's single hover tip. BuildItemTip makes it switched off,
 * CanvasItemTip finds it through UIGameCanvas, and an area's pointer events show or hide it by way
 * of that lookup. SetDisp throws out the old blocks, moves the tip under the given parent and adds
 * the first block; AddExtraTip appends further ones, so it has to come after SetDisp. PlaceFor
 * holds the placement arithmetic apart from the scene, and FollowCursor feeds it the pointer and
 * the tip's size.
 */
#include "game/ui_kit/UIItemTip.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_fight/cards/UICardTipHelpCtrl.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"

// The looks asset's record.
struct UIItemTipLooks {
    eng::Color BoxColor = UIPalette::Get().TipBox;
    eng::Color NameColor = UIPalette::Get().TipTitle;
    float FontSize = 22;
    float Width = 300;
    // NameHeight and DescHeight add up to a block's height, 32 + 64 = 96 by default, and AddBlock
    // derives both text offsets from them.
    float NameHeight = 32;
    float DescHeight = 64;
    UIItemTip::Placement Place;
};

CG_RECORD(UIItemTip::Placement, PxPerUnit, HalfVisibleHeight, LeftShift, FloorLift)
CG_RECORD_READ(UIItemTipLooks, BoxColor, NameColor, FontSize, Width, NameHeight, DescHeight, Place)

namespace {
const UIItemTipLooks& TipLooks() { return LooksAsset<UIItemTipLooks>("UIItemTipLooks"); }
}  // namespace

void StackNameAboveDesc(eng::Text& name, eng::Text& desc, std::initializer_list<eng::RectTransform*> grow,
                        float minHeight) {
    // Offsets count from the row's centre, so the pair stays centred when minHeight makes the row
    // taller. With nameH 20 and descH 40 the stack is 4 + 20 + 2 + 40 + 4 = 70, the name sits at
    // 35 - 4 - 10 = 21 and the description at 21 - 10 - 2 - 20 = -11.
    constexpr float kPad = 4, kGap = 2;
    eng::RectTransform* n = name.rectTransform();
    eng::RectTransform* d = desc.rectTransform();
    const float nameH = name.preferredSize().y, descH = desc.preferredSize().y;
    const float stack = kPad + nameH + kGap + descH + kPad;
    for (eng::RectTransform* rt : grow)
        if (rt) rt->sizeDelta.y = std::max(minHeight, stack);
    n->sizeDelta.y = nameH;
    n->anchoredPosition.y = stack / 2 - kPad - nameH / 2;
    d->sizeDelta.y = descH;
    d->anchoredPosition.y = n->anchoredPosition.y - nameH / 2 - kGap - descH / 2;
}

void UIKeyDescTip::SetDisp(const std::string& name, const std::string& desc) {
    if (TxtName) {
        TxtName->text = name;
        TxtName->gameObject()->SetActive(!name.empty());
    }
    if (TxtDesc) {
        TxtDesc->text = desc;
        TxtDesc->gameObject()->SetActive(!desc.empty());
    }
    gameObject()->SetActive(true);
}

void UIKeyDescTip::SetDisp(const KeyDescParam& kdp) {
    SetDisp(eng::Localization::Translate(kdp.Key), eng::Localization::Translate(kdp.Desc));
}

UIKeyDescTip* UIItemTip::AddBlock() {
    if (!KeyDescTipTemplate || !TipParent) return nullptr;
    const UIItemTipLooks& looks = TipLooks();
    using namespace MenuWidgets;
    // The two boxes fill the block without overlapping: with the default heights the name is
    // centred at 32 and covers 16 to 48, the description is centred at -16 and covers -48 to 16.
    // Each is 16 narrower than the block, which leaves 8 on either side.
    eng::GameObject* go = Node("KeyDescTip", TipParent.Get(), {looks.Width, looks.NameHeight + looks.DescHeight}, {});
    auto* block = go->AddComponent<UIKeyDescTip>();
    block->TxtName =
        Label("TxtName", go, {looks.Width - 16, looks.NameHeight}, {0, looks.DescHeight / 2}, looks.FontSize);
    block->TxtName->color = looks.NameColor;
    block->TxtDesc =
        Label("TxtDesc", go, {looks.Width - 16, looks.DescHeight}, {0, -looks.NameHeight / 2}, looks.FontSize * 0.85f);
    return block;
}

void UIItemTip::SetDisp(const std::string& name, const std::string& desc, eng::GameObject* parent) {
    // Blocks returns a list of its own, so destroying its entries does not disturb the loop.
    if (TipParent)
        for (UIKeyDescTip* b : Blocks()) eng::Destroy(b->gameObject());
    if (!parent || !parent->GetComponent<eng::RectTransform>()) return;
    if (gameObject()->parent() != parent) gameObject()->SetParent(parent, false);
    gameObject()->SetAsLastSibling();
    // This first placement measures the tip before its new block exists; Update places it again
    // with the size the layout has by then.
    FollowCursor();
    gameObject()->SetActive(true);
    if (UIKeyDescTip* b = AddBlock()) b->SetDisp(name, desc);
}

void UIItemTip::AddExtraTip(const KeyDescParam& p) {
    if (UIKeyDescTip* b = AddBlock()) b->SetDisp(p);
}

void UIItemTip::AddExtraTips(const std::vector<KeyDescParam>* tips) {
    if (!tips) return;
    for (const auto& p : *tips) AddExtraTip(p);
}

std::vector<UIKeyDescTip*> UIItemTip::Blocks() const {
    std::vector<UIKeyDescTip*> out;
    if (!TipParent) return out;
    // The inactive template is a child of TipParent too, and the activeSelf test is what keeps
    // SetDisp from destroying it. Blocks already marked for destruction are skipped, so only the
    // current ones are returned.
    for (auto& c : TipParent->children())
        if (auto* b = c->GetComponent<UIKeyDescTip>(); b && !c->IsDestroying() && c->activeSelf()) out.push_back(b);
    return out;
}

eng::Vec2 UIItemTip::PlaceFor(eng::Vec2 pointer, eng::Vec2 tipSizePx, const Placement& place) {
    // With the default placement and a tip of 300 by 96, a pointer at (2, -5) gives x = 2 - (3.125
    // + 5.45) = -6.575, and the floor 1 - 5.625 + 0.5 = -4.125 replaces y. A pointer at x = 0 is
    // not shifted.
    const float k = place.PxPerUnit > 0 ? place.PxPerUnit : 96;
    const float x = pointer.x > 0 ? pointer.x - (tipSizePx.x / k + place.LeftShift) : pointer.x;
    const float floor = tipSizePx.y / k - place.HalfVisibleHeight + place.FloorLift;
    const float y = pointer.y < floor ? floor : pointer.y;
    return {x, y};
}

void UIItemTip::FollowCursor() {
    if (!IsFollowCursor || !TipParent) return;
    eng::Canvas* canvas = eng::SceneManager::FindObjectOfType<eng::Canvas>();
    if (!canvas) return;
    eng::Vec2 local;
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*eng::RectTransform::Of(canvas->gameObject()),
                                                                       eng::Input::mousePosition(), nullptr, local))
        return;
    // The same fallback as in PlaceFor, so the division here, the arithmetic there and the
    // multiplication back agree on one scale.
    const float k = Place.PxPerUnit > 0 ? Place.PxPerUnit : 96;
    const eng::Rect r = eng::RectTransform::Of(TipParent.Get())->rect();
    const eng::Vec2 size{r.w, r.h};
    const eng::Vec2 at = PlaceFor(local / k, size, Place);
    SetUIPos(gameObject(), at * k);
}

void UIItemTipLikeArea::OnPointerEnter(eng::PointerEventData&) {
    if (TipKey.empty() && TipDescKey.empty()) return;
    // With BelongPanelRoot set the tip becomes the last child of that root; otherwise it hangs
    // under the area itself.
    if (UIItemTip* tip = CanvasItemTip())
        tip->SetDisp(eng::Localization::Translate(TipKey), eng::Localization::Translate(TipDescKey),
                     BelongPanelRoot ? BelongPanelRoot.Get() : gameObject());
}

void UIItemTipLikeArea::OnPointerExit(eng::PointerEventData&) { HideTip(); }

void UIItemTipLikeArea::HideTip() { HideCanvasItemTip(); }

void UITipCleaner::Clean() {
    HideCanvasItemTip();
    HideCanvasCardTips();
}

UIItemTip* CanvasItemTip() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->ItemTip.Get() : nullptr;
}

void HideCanvasItemTip() {
    if (UIItemTip* tip = CanvasItemTip()) tip->HideMe();
}

UIItemTip* BuildItemTip(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    const UIItemTipLooks& looks = TipLooks();
    using namespace MenuWidgets;
    eng::Image* box =
        Box("UIItemTip", canvasGo, {looks.Width, looks.NameHeight + looks.DescHeight}, {}, looks.BoxColor, false);
    eng::GameObject* go = box->gameObject();
    eng::RectTransform* rt = box->rectTransform();
    rt->pivot = {0, 1};
    auto* tip = go->AddComponent<UIItemTip>();
    tip->Place = looks.Place;
    // It sits under the pointer: it must never take the hover from what it describes.
    go->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    // The tip is its own block column, sized to its blocks.
    auto* column = go->AddComponent<eng::VerticalLayoutGroup>();
    column->childForceExpandHeight = column->childForceExpandWidth = false;
    column->childAlignment = eng::TextAnchor::UpperCenter;
    auto* fit = go->AddComponent<eng::ContentSizeFitter>();
    fit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    tip->TipParent = go;
    // The block template: the blocks are made like it, in code.
    eng::GameObject* tmplt = Node("KeyDescTipTemplate", go, {}, {});
    tmplt->SetActive(false);
    tip->KeyDescTipTemplate = tmplt->AddComponent<UIKeyDescTip>();
    go->SetActive(false);
    // The tip is returned but not stored; CanvasItemTip finds it only through the ItemTip of
    // UIGameCanvas.
    return tip;
}
