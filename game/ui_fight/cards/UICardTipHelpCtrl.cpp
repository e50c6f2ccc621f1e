/*
 * Fills and places the tips shown beside a card. ShowCardTips empties the column, lets ShowRelCard
 * spawn the related card and add its keywords to the pairs, then clones rows and zone boxes from
 * the inactive templates that BuildCardTipHelpCtrl makes. RefreshTipPos places the result, first
 * from ShowCardTips and then on each Update, and turns the control off once its card is gone or
 * inactive. These methods share cardV3, which has to be set before ShowRelCard or RefreshTipPos
 * runs.
 */
#include "game/ui_fight/cards/UICardTipHelpCtrl.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"

// The looks asset's record.
struct UICardTipHelpLooks {
    eng::Color RowColor = UIPalette::Get().TipBox;
    eng::Color TitleColor = UIPalette::Get().TipTitle;
    eng::Color OutlineColor{1, 0.85f, 0.4f, 0.9f};
    float FontSize = 20;
    float Width = 260;
    float TitleHeight = 30;
    float DescHeight = 70;
    float Spacing = 6;
    // Added to the native height of a zone picture to get the height of its box.
    float ZoneTipExtraHeight = 57;
    eng::Vec2 RelCardSize{240, 340};
    eng::Vec2 AnchorPosOffset{10, 0};
    // In world units from the canvas centre, unlike the offsets around it, which are canvas units.
    float PosXToReverseHSide = 5;
    float PosYToOffsetUp = -530;
    float RelCardShiftWithRows = 501;
    float RelCardShiftNoRows = 221;
    float RelCardShiftMiddle = -525;
};

CG_RECORD_READ(UICardTipHelpLooks, RowColor, TitleColor, OutlineColor, FontSize, Width, TitleHeight, DescHeight,
               Spacing, ZoneTipExtraHeight, RelCardSize, AnchorPosOffset, PosXToReverseHSide, PosYToOffsetUp,
               RelCardShiftWithRows, RelCardShiftNoRows, RelCardShiftMiddle)

namespace {
const UICardTipHelpLooks& Looks() { return LooksAsset<UICardTipHelpLooks>("UICardTipHelpLooks"); }

// Half the root canvas width, which turns a position counted from the left edge into one counted
// from the centre. Without a canvas it is 0 and the position stays as it was.
float CanvasHalfWidth(eng::GameObject* go) {
    eng::Canvas* c = go ? eng::RectTransform::Of(go)->rootCanvas() : nullptr;
    return c ? c->size().x / 2 : 0;
}

// The children are copied to a list first because destroying one changes the container being
// walked. Destruction is immediate so that the layout rebuilt later in the same call measures only
// the new rows.
void DestroyChildren(eng::GameObject* go) {
    if (!go) return;
    std::vector<eng::GameObject*> kids;
    for (auto& c : go->children()) kids.push_back(c.get());
    for (eng::GameObject* c : kids) eng::DestroyImmediate(c);
}
}  // namespace

void UICardTipHelp::Show(const std::string& title, const std::string& desc) {
    if (TxtTitle) TxtTitle->text = title;
    if (TxtDesc) TxtDesc->text = desc;
}

bool UICardTipHelpCtrl::RelCardUpgradesWithCard(const std::string& cardKey) {
    // Compared whole with the shown card's LocNameKey, which is what ShowRelCard passes in.
    static const char* const kKeys[] = {"pc_c1A_skl_attLightGroup",
                                        "pc_c2A_skl_fireSeed",
                                        "pc_c3_skl_exhForAssassinate",
                                        "pc_c3_skl_exhForDrawMore",
                                        "pc_c3_ab_flyCard",
                                        "pc_c3_skl_voidSpikeMulti",
                                        "pc_c3_skl_anqiPack",
                                        "pc_c3_ab_baseAttToAssassinate"};
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return cardKey == k; });
}

std::vector<eng::GameObject*> UICardTipHelpCtrl::ColumnItems() const {
    std::vector<eng::GameObject*> out;
    if (!VLGParent) return out;
    for (auto& c : VLGParent->gameObject()->children())
        if (!c->IsDestroying() && c->activeSelf()) out.push_back(c.get());
    return out;
}

UIPlayerCardV3* UICardTipHelpCtrl::RelCard() const {
    if (!RelCardDispParent) return nullptr;
    for (auto& c : RelCardDispParent->children())
        if (auto* w = c->GetComponent<UIPlayerCardV3>(); w && !c->IsDestroying()) return w;
    return nullptr;
}

bool UICardTipHelpCtrl::IsAnyThingShowing() const { return !ColumnItems().empty() || RelCard(); }

// Relies on the hasRel test in ShowCardTips: cardV3 and its CardDefine are set and RelCardsInfo
// has an entry. Only the first entry is shown. The keywords go into pairs before the widget is
// spawned, so they get their rows even when no pool or widget is available.
void UICardTipHelpCtrl::ShowRelCard(Pairs& pairs) {
    const CardV3Define& shown = *cardV3->CardDefine;
    const RelCardInfo& info = shown.Base.RelCardsInfo.front();
    std::shared_ptr<CardV3Define> clone;
    try {
        if (GameAPPGlobal::CardV3Loader) clone = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(info.Key, true);
    } catch (const CardKeyNotFoundError&) {
        // Bad card data must never break a hover: the tips show without the related card.
        eng::Log::Error("UICardTipHelpCtrl: the related card \"" + info.Key + "\" of \"" + shown.Base.LocNameKey +
                        "\" is not in the card index");
        return;
    }
    if (!clone) return;
    const bool shownUpgraded = shown.RuntimeThings && shown.RuntimeThings->UpgradeLv > 0;
    // One upgrade at most, whatever the level of the shown card: with UpgradeLv 2 and a listed
    // key, RunUpgrade still runs once. It comes before KeyTips is read, so the rows describe the
    // card as it is displayed.
    if (info.IsUpgraded || (shownUpgraded && RelCardUpgradesWithCard(shown.Base.LocNameKey))) clone->RunUpgrade();
    if (info.IsDestroyAfterUse) clone->Base.DestroyAfterUseInStage = true;
    if (info.IsDestroyAfterTurnEnd) clone->Base.DestroyAfterTurnEnd = true;
    for (const StCardKeyTip& t : clone->Base.KeyTips) {
        std::string title = eng::Localization::Translate(t.Key);
        // Duplicates are found by translated title, so the caller's pairs must hold translated
        // titles to match. The row already in the list wins, and since pairs grows in this loop, a
        // title repeated within the related card is dropped too.
        const bool listed = std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == title; });
        if (!listed) pairs.emplace_back(std::move(title), eng::Localization::Translate(t.Desc));
    }
    PoolFactory* pool = PoolFactory::Instance();
    auto* w = pool ? pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", RelCardDispParent.Get()) : nullptr;
    if (!w) return;
    eng::RectTransform::Of(w->gameObject())->anchoredPosition = {0, 0};
    w->Init(clone);
    w->FullDispAtParent = RelCardDispParent;
    w->IsNoMouseAct = true;  // a picture beside the tips; the pointer belongs to the card below
    w->SetOnlyShowFullDisp();
    // Reached only with a widget in place, so the outline never frames an empty spot.
    if (GORelCardOutline) GORelCardOutline->SetActive(true);
}

// Rebuilds everything for one card. The order matters: the card is stored, the old content
// removed, the control activated, the related card made, and only then the rows, because
// ShowRelCard may lengthen the list they are made from.
void UICardTipHelpCtrl::ShowCardTips(const Pairs& keyDescPairs, const std::vector<std::string>& zoneTips,
                                     UIPlayerCardV3* card) {
    eng::Log::Info("UICardTipHelpCtrl ShowCardTips");
    const bool hasRel = card && card->CardDefine && !card->CardDefine->Base.RelCardsInfo.empty();
    // With nothing to show, the call leaves before it touches the stored card or the current
    // content.
    if (keyDescPairs.empty() && zoneTips.empty() && !hasRel) return;
    cardV3 = card;
    if (VLGParent) DestroyChildren(VLGParent->gameObject());
    DestroyChildren(RelCardDispParent.Get());
    if (GORelCardOutline) GORelCardOutline->SetActive(false);
    RefreshTipPos();

    // Active before the related card is made, so that its widget wakes (finds its faces) at once.
    gameObject()->SetActive(true);
    // A copy, since ShowRelCard appends to it and the caller's list is const.
    Pairs pairs = keyDescPairs;
    if (hasRel) ShowRelCard(pairs);
    eng::GameObject* column = VLGParent ? VLGParent->gameObject() : nullptr;
    if (column && UICardTipHelpTemplate)
        for (const auto& [title, desc] : pairs) {
            eng::GameObject* go = eng::GameObject::Clone(UICardTipHelpTemplate->gameObject(), column);
            go->SetActive(true);
            auto* row = go->GetComponent<UICardTipHelp>();
            if (!row) continue;
            // The labels are looked up by name inside the copy, so Show writes to this row and not
            // to the template. The names must match those given in BuildCardTipHelpCtrl.
            row->TxtTitle = go->FindComponent<eng::Text>("TxtTitle");
            row->TxtDesc = go->FindComponent<eng::Text>("TxtDesc");
            row->Show(title, desc);
        }
    if (column && GOZoneTipTemplate)
        for (const std::string& name : zoneTips) {
            const std::string path = kZoneTipDir + name;
            // Checked before cloning, so a zone name without a picture leaves no empty box in the
            // column.
            if (!eng::Resources::Resolve(path, {".png"})) continue;
            eng::GameObject* go = eng::GameObject::Clone(GOZoneTipTemplate.Get(), column);
            go->SetActive(true);
            if (!go->children().empty())
                if (auto* img = go->children().front()->GetComponent<eng::Image>()) {
                    img->SetSprite(path);
                    img->SetNativeSize();
                    // The template's fixed height gives way to one that follows the picture: a
                    // sprite 100 high with the default extra of 57 gives a box of 157.
                    if (auto* le = go->GetComponent<eng::LayoutElement>())
                        le->preferredHeight = img->rectTransform()->size().y + Looks().ZoneTipExtraHeight;
                }
        }
    // Placed again because the height of the column, and whether it has rows at all, are known
    // only now.
    RefreshTipPos();
}

// Moves the rectangle back inside its canvas where it sticks out (its top kept when it is
// taller than the canvas), so no tip is cut at the window's edges.
void UICardTipHelpCtrl::KeepOnScreen(eng::RectTransform* rt) {
    const eng::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    if (!canvas) return;
    const eng::Vec2 room = canvas->size();
    const eng::Rect r = rt->canvasRect();
    float dx = 0, dy = 0;
    if (r.x < 0)
        dx = -r.x;
    else if (r.x + r.w > room.x)
        dx = room.x - (r.x + r.w);
    if (r.y < 0) dy = -r.y;
    // Tested with dy included, so the top edge has the last word. For a rectangle 1100 high at y
    // -40 in a canvas of 1080, the bottom test gives dy 40, the top would then stand at 1100, and
    // dy becomes 20: the top ends at 1080 and the bottom stays 20 below the edge.
    if (r.y + r.h + dy > room.y) dy = room.y - (r.y + r.h);
    if (dx == 0 && dy == 0) return;
    eng::Vec2 scale{1, 1};
    // The correction is in canvas units but anchoredPosition is in the parent's, so it is divided
    // by the parent's scale: 30 canvas units under a scale of 0.5 become 60. A zero scale leaves
    // that axis alone.
    if (eng::RectTransform* p = rt->parentRect()) scale = p->toCanvas().scale;
    if (scale.x != 0) rt->anchoredPosition.x += dx / scale.x;
    if (scale.y != 0) rt->anchoredPosition.y += dy / scale.y;
}

// Works from the face's current position each time instead of adding to the last result, so
// calling it every frame does not drift. A missing, inactive or dying card switches the control
// off, which also ends the tips when nobody hides them.
void UICardTipHelpCtrl::RefreshTipPos() {
    UIPlayerCardV3* card = cardV3.Get();
    if (!card || !card->gameObject()->activeInHierarchy() || card->IsDestroying()) {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    if (!VLGParent) return;
    eng::GameObject* face = card->FullDisp ? card->FullDisp->gameObject() : card->gameObject();
    eng::GameObject* column = VLGParent->gameObject();
    eng::RectTransform* crt = eng::RectTransform::Of(column);
    const float unit = UIWorldUnit();
    // Distance of the face from the canvas centre in world units. If a unit were 100 canvas units,
    // a face 600 right of the centre would give 6, past the default limit of 5, and the column
    // would go to the left.
    const float faceWorldX = (UIPosOf(face).x - CanvasHalfWidth(face)) / (unit != 0 ? unit : 1);
    const bool onLeft = faceWorldX > PosXToReverseHSide;
    const int s = onLeft ? -1 : 1;
    // Alignment and pivot are touched only when the side changes. The starting value 0 equals
    // neither side, so the first placement always sets them.
    if (s != sideFactor) {
        sideFactor = s;
        VLGParent->childAlignment = onLeft ? eng::TextAnchor::UpperRight : eng::TextAnchor::UpperLeft;
        crt->pivot = {onLeft ? 1.0f : 0.0f, 1};
    }
    SetUIPos(column, UIPosOf(face));
    // Rows may have been added in this very call; without the rebuild the height read below would
    // be the old one.
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(crt);
    const eng::Vec2 xy = crt->anchoredPosition;
    const float h = crt->size().y;
    const eng::Vec2 wh = card->FullDisp ? card->FullDisp->BgSize() : card->GetCurrDispSize();
    const float bottom = xy.y - h;
    // Lifts a column that would hang too low, measured with its top at the face's centre. With the
    // face at y -300 and a column 400 high, the bottom is at -700, so the default limit of -530
    // gives a lift of 170.
    const float lift = PosYToOffsetUp > bottom ? PosYToOffsetUp - bottom : 0;
    // The pivot lies on the column's edge nearest the card, so half the face's width plus the
    // offset leaves just that gap: 130 for a face 240 wide and an offset of 10. Half the face's
    // height brings the column's top level with the face's top before the lift.
    crt->anchoredPosition = {xy.x + s * (AnchorPosOffset.x + wh.x / 2), xy.y + AnchorPosOffset.y + wh.y / 2 + lift};
    KeepOnScreen(crt);

    if (!RelCardPos) return;
    // Outside the middle band the related card goes to the far side of the column, away from the
    // card, and further when rows take up room. Within the band, limits included, the column is on
    // the right and the negative default sends the related card left.
    float shift = RelCardShiftMiddle;
    const bool hasRows = !ColumnItems().empty();
    if (faceWorldX > PosXToReverseHSide)
        shift = -(hasRows ? RelCardShiftWithRows : RelCardShiftNoRows);
    else if (faceWorldX < -PosXToReverseHSide)
        shift = hasRows ? RelCardShiftWithRows : RelCardShiftNoRows;
    // Taken from the column after KeepOnScreen has moved it, so the related card follows that
    // correction.
    const eng::Vec2 at = UIPosOf(column) + eng::Vec2{shift, 0.2f * unit};
    SetUIPos(RelCardPos.Get(), at);
}

void UICardTipHelpCtrl::OnDisable() { eng::Log::Info("UICardTipHelpCtrl Disable"); }

UICardTipHelpCtrl* BuildCardTipHelpCtrl(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    const UICardTipHelpLooks& looks = Looks();
    using namespace MenuWidgets;
    eng::GameObject* go = Node("CardTipHelpCtrl", canvasGo, {0, 0}, {});
    go->SetActive(false);
    // It stands over the card it describes: the pointer must keep reaching the card.
    go->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    auto* ctrl = go->AddComponent<UICardTipHelpCtrl>();
    ctrl->AnchorPosOffset = looks.AnchorPosOffset;
    ctrl->PosXToReverseHSide = looks.PosXToReverseHSide;
    ctrl->PosYToOffsetUp = looks.PosYToOffsetUp;
    ctrl->RelCardShiftWithRows = looks.RelCardShiftWithRows;
    ctrl->RelCardShiftNoRows = looks.RelCardShiftNoRows;
    ctrl->RelCardShiftMiddle = looks.RelCardShiftMiddle;

    eng::GameObject* rel = Node("RelCardPos", go, looks.RelCardSize, {});
    ctrl->RelCardPos = rel;
    eng::Image* outline =
        Box("GORelCardOutline", rel, looks.RelCardSize + eng::Vec2{12, 12}, {}, looks.OutlineColor, false);
    outline->gameObject()->SetActive(false);
    ctrl->GORelCardOutline = outline->gameObject();
    ctrl->RelCardDispParent = Node("RelCardDispParent", rel, looks.RelCardSize, {});

    eng::GameObject* column = Node("VLGParent", go, {looks.Width, 0}, {});
    // The top left corner is the fixed point, so the column grows downwards as rows are added.
    // RefreshTipPos moves the pivot to the right corner when the column changes sides.
    eng::RectTransform::Of(column)->pivot = {0, 1};
    auto* vlg = column->AddComponent<eng::VerticalLayoutGroup>();
    vlg->spacing = looks.Spacing;
    vlg->childForceExpandWidth = vlg->childForceExpandHeight = false;
    auto* fit = column->AddComponent<eng::ContentSizeFitter>();
    // Makes the column as high as its content; RefreshTipPos reads that height to work out the
    // lift.
    fit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    ctrl->VLGParent = vlg;

    // Templates: inactive, outside the column.
    const float rowH = looks.TitleHeight + looks.DescHeight;
    eng::Image* rowBox = Box("UICardTipHelpTemplate", go, {looks.Width, rowH}, {}, looks.RowColor, false);
    eng::GameObject* row = rowBox->gameObject();
    row->SetActive(false);
    auto* help = row->AddComponent<UICardTipHelp>();
    // Each label is shifted by half the other's height so that they fill the row without overlap.
    // With 30 and 70 the row is 100 high: the title is centred at 35 and covers 20 to 50, the
    // description is centred at -15 and covers -50 to 20.
    help->TxtTitle =
        Label("TxtTitle", row, {looks.Width - 16, looks.TitleHeight}, {0, looks.DescHeight / 2}, looks.FontSize);
    help->TxtTitle->color = looks.TitleColor;
    help->TxtDesc =
        Label("TxtDesc", row, {looks.Width - 16, looks.DescHeight}, {0, -looks.TitleHeight / 2}, looks.FontSize * 0.8f);
    ctrl->UICardTipHelpTemplate = help;

    eng::Image* zoneBox = Box("GOZoneTipTemplate", go, {looks.Width, 120}, {}, looks.RowColor, false);
    eng::GameObject* zone = zoneBox->gameObject();
    zone->SetActive(false);
    zone->AddComponent<eng::LayoutElement>()->preferredHeight = 120;
    // ShowCardTips takes the picture from the box's first child, so this image must stay first.
    Box("ImgZone", zone, {100, 100}, {}, {1, 1, 1, 1}, false);
    ctrl->GOZoneTipTemplate = zone;
    return ctrl;
}

UICardTipHelpCtrl* CanvasCardTipHelpCtrl() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->CardTipHelpCtrl.Get() : nullptr;
}

void HideCanvasCardTips() {
    if (UICardTipHelpCtrl* ctrl = CanvasCardTipHelpCtrl(); ctrl && ctrl->gameObject()->activeSelf())
        ctrl->gameObject()->SetActive(false);
}
