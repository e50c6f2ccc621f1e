/*
 * Builds the fight panel's state list, tile pads, enemy hint pad and full enemy view in code, with
 * sizes and colours from one looks record. BuildDetailPads runs four builders in turn; each
 * creates its objects under the panel's root, fills the references its controller needs and stores
 * that controller on the panel. The small helpers at the top make the bars, rows and scrolling
 * areas the builders share. Row and tip templates are left inactive, as are the pads that appear
 * on demand. Two builders also use controllers already set on the panel, so those have to exist
 * first if they are to be wired in.
 */
#include "game/ui_fight/panel/DetailPadsLayout.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_kit/LayoutWidgets.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

CG_RECORD_READ(UIFightDetailLooks, FontSize, PadColor, RowColor, CurrActColor, DefenseColor, HPColor, DimColor,
               HSListPos, HSListSize, HSIconSize, HSListMaxDispAmt, HSPadPos, HSPadSize, HSTipSize, EnemyPadPos,
               EnemyPadSize, ThingPadPos, ThingPadSize, ThingHighPadPos, ThingHighPadSize, FloorPadTop, FloorPadSize,
               FloorHighPadSize, DetailPadPos, DetailPadSize, DetailSize, ActionRowSize, ActionListHeight,
               RelCardsSize, RelCardScale, ExtraTipSize, ExtraTipListHeight)

const UIFightDetailLooks& UIFightDetailLooks::Get() {
    return LooksAsset<UIFightDetailLooks>("UIFightDetailLooks");
}

namespace {
using namespace MenuWidgets;

// Hands back the text it was given, so it can wrap a Label call inside an assignment.
eng::Text* Left(eng::Text* t) {
    t->style.alignment = eng::TextAnchor::MiddleLeft;
    return t;
}

eng::Text* TopLeft(eng::Text* t) {
    t->style.alignment = eng::TextAnchor::UpperLeft;
    return t;
}


// A display-only bar: a dark background carries the slider, and the coloured child is the part the
// slider resizes.
eng::Slider* Bar(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color c) {
    auto* go = Box(name, parent, size, pos, {0.2f, 0.05f, 0.05f, 1}, false)->gameObject();
    auto* fill = Box("Fill", go, size, {}, c, false);
    eng::RectTransform::Of(fill->gameObject())->Stretch();
    auto* sld = go->AddComponent<eng::Slider>();
    sld->fillRect = eng::RectTransform::Of(fill->gameObject());
    // Keeps a touch on the bar from changing the value it shows.
    sld->interactable = false;
    return sld;
}

// A row of children from the left, or a column from the top.
template <class Group>
Group* Lined(eng::GameObject* go, float spacing, eng::TextAnchor align) {
    // With forced expansion off, children keep their own sizes and pack together at the alignment
    // side instead of spreading over the whole length.
    auto* g = go->AddComponent<Group>();
    g->spacing = spacing;
    g->childAlignment = align;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    return g;
}

// A vertical scroll view; its content (returned) grows with its children from the top.
eng::GameObject* ScrollColumn(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                              float spacing, eng::ScrollRect** scrollOut) {
    eng::GameObject* view = Node(name, parent, size, pos);
    view->AddComponent<eng::RectMask2D>();
    // An almost invisible image that takes pointers, so a drag that starts in a gap between rows
    // still scrolls the view.
    Box("ViewHit", view, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
    eng::GameObject* content = Node("Content", view, {size.x, size.y}, {});
    auto* rt = eng::RectTransform::Of(content);
    // Anchors and pivot both sit at the middle of the top edge, so a change of height moves only
    // the bottom edge. With a centred pivot, added rows would push the first ones up out of view.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    Lined<eng::VerticalLayoutGroup>(content, spacing, eng::TextAnchor::UpperCenter);
    // Takes the height from the layout group's preferred size, so the scroll range follows the
    // rows without being set by hand.
    content->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    // Callers that do not need the scroll component may pass null.
    if (scrollOut) *scrollOut = scroll;
    return content;
}

UIAutoScrollingText* ScrollingText(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                                   float fontSize) {
    // The node has the size of the visible window and clips to it; the text inside is what moves,
    // so the component gets both the mask's rect and the label.
    eng::GameObject* mask = Node(name, parent, size, pos);
    mask->AddComponent<eng::RectMask2D>();
    auto* scroll = mask->AddComponent<UIAutoScrollingText>();
    scroll->Direction = UIAutoScrollingText::EDirection::Vertical;
    scroll->ScrollSpeed = 20;
    scroll->ScrollDelay = 1.5f;
    scroll->UIMask = eng::RectTransform::Of(mask);
    scroll->Txt = TopLeft(Label("Txt", mask, size, {}, fontSize));
    return scroll;
}

// The hidden template of one state row.
UIHSListItem* HSRowTemplate(eng::GameObject* parent, const UIFightDetailLooks& l) {
    // The icon image is itself the root of the row, with the effect value at its lower right and
    // the rounds left at its upper left.
    eng::Image* icon = Box("UIHSListItemTemplate", parent, l.HSIconSize, {}, eng::Color::White(), false);
    eng::GameObject* go = icon->gameObject();
    auto* item = go->AddComponent<UIHSListItem>();
    item->ImgIcon = icon;
    const eng::Vec2 half = l.HSIconSize * 0.5f;
    // The label is as wide as the icon but shifted by 0.3 of half its width, so the number hangs
    // over the edge. For a 28 by 28 icon the shift is 4.2, and right-aligned text ends 4.2 past
    // the icon. The rounds label mirrors this on the left.
    item->TxtEffVal = Label("TxtEffVal", go, {half.x * 2, 18}, {half.x * 0.3f, -half.y + 8}, l.FontSize * 0.7f);
    item->TxtEffVal->style.alignment = eng::TextAnchor::MiddleRight;
    item->TxtLeftRound = Label("TxtLeftRound", go, {half.x * 2, 18}, {-half.x * 0.3f, half.y - 8}, l.FontSize * 0.6f);
    item->TxtLeftRound->style.alignment = eng::TextAnchor::MiddleLeft;
    item->TxtLeftRound->color = l.DimColor;
    go->SetActive(false);
    return item;
}

void BuildPlayerHSList(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightDetailLooks& l) {
    // Nearly transparent but set to take pointers: the strip has to be touchable even where it
    // shows no icon.
    eng::Image* area = Box("PlayerHSList", root, l.HSListSize, l.HSListPos, {0, 0, 0, 0.01f}, true);
    eng::GameObject* go = area->gameObject();
    auto* list = go->AddComponent<HSListCtrl>();
    list->MaxDispAmt = l.HSListMaxDispAmt;
    eng::GameObject* items = Node("ItemParent", go, l.HSListSize, {});
    Lined<eng::HorizontalLayoutGroup>(items, 4, eng::TextAnchor::MiddleLeft);
    list->ItemParent = items;
    // The template hangs from the strip, not from ItemParent, so ItemParent starts out empty.
    list->UIHSListItemTemplate = HSRowTemplate(go, l);
    panel.PlayerHSList = list;
    // Shares the same list with the top property display. If that is not set on the panel yet,
    // only the panel gets the list.
    if (panel.PlayerTopPropCtrl) panel.PlayerTopPropCtrl->HSCtrl = list;

    eng::Image* padImg = Box("PlayerHSListPad", root, l.HSPadSize, l.HSPadPos, l.PadColor, false);
    eng::GameObject* padGo = padImg->gameObject();
    auto* pad = padGo->AddComponent<UIPlayerHSListPad>();
    // Half a tip's height plus 6, used up and down, leaves 12 between the two rows. Tips 100 high
    // give centres at 56 and -56.
    const float rowY = l.HSTipSize.y / 2 + 6;
    pad->HSList1 = Node("HSList1", padGo, {l.HSPadSize.x - 20, l.HSTipSize.y}, {0, rowY});
    pad->HSList2 = Node("HSList2", padGo, {l.HSPadSize.x - 20, l.HSTipSize.y}, {0, -rowY});
    for (eng::GameObject* row : {pad->HSList1.Get(), pad->HSList2.Get()})
        Lined<eng::HorizontalLayoutGroup>(row, 6, eng::TextAnchor::MiddleLeft);

    eng::Image* tipImg = Box("HSTipTemplate", padGo, l.HSTipSize, {}, l.RowColor, false);
    eng::GameObject* tipGo = tipImg->gameObject();
    auto* tip = tipGo->AddComponent<UIPlayerHSTip>();
    const eng::Vec2 s = l.HSTipSize;
    // Positions count from the tip's centre, so this puts the icon's left edge 6 inside the tip's
    // left edge.
    tip->ImgIcon = Box("ImgIcon", tipGo, l.HSIconSize, {-s.x / 2 + l.HSIconSize.x / 2 + 6, s.y / 2 - 26},
                       eng::Color::White(), false);
    // Width and offset work together: the name starts 6 right of the icon and ends 4 short of the
    // tip's right edge, whatever the two sizes are. Change one and the other has to follow.
    tip->TxtHSName = Left(Label("TxtHSName", tipGo, {s.x - l.HSIconSize.x - 16, 26},
                                {l.HSIconSize.x / 2 + 4, s.y / 2 - 16}, l.FontSize * 0.8f));
    tip->TxtHSEffVal = Left(Label("TxtHSEffVal", tipGo, {60, 20}, {l.HSIconSize.x / 2 - 10, s.y / 2 - 38},
                                  l.FontSize * 0.7f));
    tip->TxtHSCountdown =
        Left(Label("TxtHSCountdown", tipGo, {50, 20}, {s.x / 2 - 30, s.y / 2 - 38}, l.FontSize * 0.7f));
    tip->TxtHSCountdown->color = l.DimColor;
    // Runs from 52 below the tip's top edge, just under the value line, to 4 above its bottom
    // edge.
    tip->TxtHSDesc = TopLeft(Label("TxtHSDesc", tipGo, {s.x - 12, s.y - 56}, {0, -24}, l.FontSize * 0.65f));
    tipGo->SetActive(false);
    pad->HSTipTemplate = tip;
    padGo->SetActive(false);
    panel.PlayerHSListPad = pad;

    // Added last because it needs the finished pad. It sits on the strip, since the pad itself is
    // inactive at this point.
    go->AddComponent<UIPlayerHSTouchArea>()->PlayerHSListPad = pad;
}

void BuildTileDetail(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightDetailLooks& l) {
    // An empty node stretched over the root; the controller lives here and stays active while the
    // pads below it are hidden one by one.
    eng::GameObject* go = Node("TileDetailCtrl", root, {}, {});
    eng::RectTransform::Of(go)->Stretch();
    auto* t = go->AddComponent<TileDetailInfoCtrl>();
    const float fs = l.FontSize;

    // The creature pad.
    {
        const eng::Vec2 s = l.EnemyPadSize;
        // This pad takes pointers because the whole of it works as a button; the thing and floor
        // pads below do not.
        eng::GameObject* pad = Box("GOEnemyDetail", go, s, l.EnemyPadPos, l.PadColor, true)->gameObject();
        t->GOEnemyDetail = pad;
        t->ImgEnemyIcon = Box("ImgEnemyIcon", pad, {64, 64}, {-s.x / 2 + 38, 14}, eng::Color::White(), false);
        t->ImgEnemyIcon->preserveAspect = true;
        t->SGAnim = t->ImgEnemyIcon->gameObject()->AddComponent<SimpleGlobal2DAnimator>();
        t->SGAnim->Img = t->ImgEnemyIcon;
        // The 84 taken off the width and the offset of 38 belong together: the name starts 80 from
        // the pad's left edge, 10 past the 64-wide icon, and ends 4 before the right edge. The HP
        // bar uses the same pair.
        t->TxtEnemyName = Left(Label("TxtEnemyName", pad, {s.x - 84, 28}, {38, s.y / 2 - 18}, fs * 0.9f));
        t->SliderHP = Bar("SliderHP", pad, {s.x - 84, 20}, {38, s.y / 2 - 44}, l.HPColor);
        t->TxtHPVal = Label("TxtHPVal", t->SliderHP->gameObject(), {s.x - 84, 20}, {}, fs * 0.7f);
        // Occupies the same strip as NPCDescGO further down, so only one of the two can be shown
        // at a time without their contents overlapping.
        eng::GameObject* prop = Node("EnemyPropGO", pad, {s.x, 50}, {0, -s.y / 2 + 30});
        t->EnemyPropGO = prop;
        Localized(Left(Label("TxtStepTitle", prop, {90, 24}, {-s.x / 2 + 52, 10}, fs * 0.7f)), "w_flr_stepCost")
            ->color = l.DimColor;
        t->TxtStepPoint = Left(Label("TxtStepPoint", prop, {40, 24}, {-s.x / 2 + 118, 10}, fs * 0.8f));
        eng::GameObject* seq = Node("SeqGO", prop, {s.x - 150, 24}, {60, 10});
        t->SeqGO = seq;
        Localized(Left(Label("TxtSeqTitle", seq, {s.x - 190, 24}, {-20, 0}, fs * 0.7f)), "w_enemySeq")->color =
            l.DimColor;
        // Lies flush with the right end of SeqGO, starting exactly where the title's box stops.
        t->TxtSeqVal = Left(Label("TxtSeqVal", seq, {40, 24}, {(s.x - 150) / 2 - 20, 0}, fs * 0.8f));
        eng::Image* hsArea = Box("HSListDisp", prop, {s.x - 16, 30}, {0, -12}, {0, 0, 0, 0}, false);
        auto* hs = hsArea->gameObject()->AddComponent<HSListCtrl>();
        eng::GameObject* items = Node("ItemParent", hsArea->gameObject(), {s.x - 16, 30}, {});
        Lined<eng::HorizontalLayoutGroup>(items, 2, eng::TextAnchor::MiddleLeft);
        hs->ItemParent = items;
        // A copy, so that smaller rows can be made here without touching the shared looks.
        // HSRowTemplate scales the font again: the effect value ends up at 0.8 x 0.7 = 0.56 of the
        // normal size.
        UIFightDetailLooks small = l;
        small.HSIconSize = {28, 28};
        small.FontSize = l.FontSize * 0.8f;
        hs->UIHSListItemTemplate = HSRowTemplate(hsArea->gameObject(), small);
        t->HSListDisp = hs;
        eng::GameObject* npc = Node("NPCDescGO", pad, {s.x - 16, 50}, {0, -s.y / 2 + 30});
        t->NPCDescGO = npc;
        t->TxtNPCText = TopLeft(Label("TxtNPCText", npc, {s.x - 16, 50}, {}, fs * 0.7f));
        npc->SetActive(false);
        // The click handler holds a reference it can test, so a click after the controller is gone
        // does nothing.
        eng::Ref<TileDetailInfoCtrl> self(t);
        pad->AddComponent<eng::Button>()->onClick.AddListener([self] {
            if (self) self->OpenEnemyDetail();
        });
        pad->SetActive(false);
    }
    // The thing pads.
    auto thing = [&](const std::string& name, eng::Vec2 s, eng::Vec2 pos, eng::Ref<eng::Text>& title,
                     eng::Ref<UIAutoScrollingText>& desc) {
        // Makes one pad and hands its title and description back through the reference parameters,
        // so the same code can fill either the plain or the high set of fields.
        eng::GameObject* pad = Box(name, go, s, pos, l.PadColor, false)->gameObject();
        title = Left(Label("TxtOFTName", pad, {s.x - 16, 26}, {0, s.y / 2 - 16}, fs * 0.9f));
        // Taking 36 off the height and moving down by 14 starts the text 32 below the pad's top
        // edge, clear of the title, and ends it 4 above the bottom.
        desc = ScrollingText("OFTDesc", pad, {s.x - 16, s.y - 36}, {0, -14}, fs * 0.7f);
        pad->SetActive(false);
        return pad;
    };
    t->GOOnFloorThingDetail =
        thing("GOOnFloorThingDetail", l.ThingPadSize, l.ThingPadPos, t->TxtOFTName, t->OFTDescAutoScrollingText);
    t->GOOnFloorThingDetailHigh = thing("GOOnFloorThingDetailHigh", l.ThingHighPadSize, l.ThingHighPadPos,
                                        t->TxtOFTNameHigh, t->OFTDescAutoScrollingTextHigh);
    // The floor pads hang from their top edge; the plain pad's background grows down for a
    // description.
    auto floor = [&](const std::string& name, eng::Vec2 s, eng::Ref<eng::RectTransform>& bg, eng::Ref<eng::Text>& title,
                     eng::Ref<UIAutoScrollingText>& desc, eng::Ref<eng::Text>& cost, eng::Ref<eng::Image>& icon) {
        eng::GameObject* pad = Node(name, go, {s.x, s.y}, l.FloorPadTop);
        auto* rt = eng::RectTransform::Of(pad);
        // Makes FloorPadTop the position of the top edge, so the two pads line up at the top
        // although their heights may differ.
        rt->pivot = {0.5f, 1};
        eng::Image* back = Box("FloorInfoBG", pad, {s.x, s.y}, {}, l.PadColor, false);
        back->rectTransform()->Stretch();
        // The controller gets the background's rect rather than the pad's. Title, cost and
        // description are children of the pad, so they stay in place when the background is
        // resized.
        bg = back->rectTransform();
        const float row = s.y / 2 - 20;
        icon = Box("ImgFloorEffIcon", pad, {28, 28}, {-s.x / 2 + 22, row}, eng::Color::White(), false);
        title = Left(Label("TxtFloorName", pad, {s.x - 130, 28}, {-10, row}, fs * 0.9f));
        Localized(Left(Label("TxtCostTitle", pad, {70, 24}, {s.x / 2 - 75, row}, fs * 0.7f)), "w_flr_stepCost")
            ->color = l.DimColor;
        cost = Label("TxtCost", pad, {30, 24}, {s.x / 2 - 20, row}, fs * 0.8f);
        // A pad taller than the plain one gets its own height less 44. The plain pad is not taller
        // than itself, so it takes the second branch and is sized for the grown background
        // instead. That branch gives a positive height only while the constant is below -8.
        const float descH = s.y > l.FloorPadSize.y ? s.y - 44 : -TileDetailInfoCtrl::kFloorBGBottomWithDesc - 8;
        // Subtracting half the height fixes the description's top at 40 below the pad's top,
        // whichever branch was taken. A height of 60 runs from 40 to 100 below it.
        desc = ScrollingText("FloorDesc", pad, {s.x - 16, descH}, {0, s.y / 2 - 40 - descH / 2}, fs * 0.7f);
        pad->SetActive(false);
        return pad;
    };
    t->GOFloorDetail = floor("GOFloorDetail", l.FloorPadSize, t->FloorInfoBG, t->TxtFloorName,
                             t->FloorDescAutoScrollingText, t->TxtCost, t->ImgFloorEffIcon);
    t->GOFloorDetailHigh = floor("GOFloorDetailHigh", l.FloorHighPadSize, t->FloorInfoBGHigh, t->TxtFloorNameHigh,
                                 t->FloorDescAutoScrollingTextHigh, t->TxtCostHigh, t->ImgFloorEffIconHigh);
    panel.TileDetailCtrl = t;
}

void BuildDetailPad(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightDetailLooks& l) {
    // Drawn almost transparent, yet it takes pointers: the whole area responds while only the hint
    // text is seen.
    eng::Image* img = Box("EnemyDetailPad", root, l.DetailPadSize, l.DetailPadPos, {0, 0, 0, 0.01f}, true);
    auto* pad = img->gameObject()->AddComponent<UIEnemyDetailPad>();
    pad->TxtTipDetail = Localized(Label("TxtTipDetail", img->gameObject(), l.DetailPadSize, {}, l.FontSize * 0.7f),
                                  "ui_enemyDetailTip");
    pad->TxtTipDetail->color = l.DimColor;
    // Under the hand: a card shown enlarged covers the hint.
    if (panel.CardPlayCtrl) img->gameObject()->SetSiblingIndex(panel.CardPlayCtrl->gameObject()->GetSiblingIndex());
    panel.EnemyDetailPad = pad;
}

UIEnemyCardActionDetail* ActionRowTemplate(eng::GameObject* parent, const UIFightDetailLooks& l) {
    const eng::Vec2 s = l.ActionRowSize;
    const float fs = l.FontSize;
    eng::GameObject* go = Box("CardActionDetailTemplate", parent, s, {}, l.RowColor, false)->gameObject();
    auto* row = go->AddComponent<UIEnemyCardActionDetail>();
    row->ImgPlanIcon = Box("ImgPlanIcon", go, {36, 36}, {-s.x / 2 + 26, s.y / 2 - 24}, eng::Color::White(), false);
    row->ImgPlanIcon->preserveAspect = true;
    row->TxtName = Left(Label("TxtName", go, {260, 30}, {-s.x / 2 + 182, s.y / 2 - 24}, fs));
    // A strip 4 high along the row's top edge. Its caption is a child, so switching GOCurrAct
    // shows or hides both together.
    eng::Image* curr = Box("GOCurrAct", go, {s.x, 4}, {0, s.y / 2 - 2}, l.CurrActColor, false);
    Localized(Label("TxtCurrAct", curr->gameObject(), {200, 24}, {s.x / 2 - 110, -18}, fs * 0.7f), "ui_enemyCurrAct")
        ->color = l.CurrActColor;
    row->GOCurrAct = curr->gameObject();
    row->GridTipParent = Node("GridTipParent", go, {100, 54}, {-s.x / 2 + 60, -14});
    // Both texts start right of the action-area picture; without one they grow left over its place.
    const float left = -s.x / 2 + 120, iconsLeft = s.x / 2 - 120;
    // Fills the space between the picture and the state icons. In a row 600 wide it runs from -180
    // to 180.
    row->TxtActionEffDesc = TopLeft(Label("TxtActionEffDesc", go, {iconsLeft - left, s.y - 40},
                                          {(left + iconsLeft) / 2, -16}, fs * 0.75f));
    // The wide form for a row without state icons: it starts at the same left edge but ends 10
    // before the row's right edge. In a row 600 wide that is -180 to 290, so 470 wide and centred
    // at 55. The two texts overlap, so only one should be filled at a time.
    row->TxtActionEffDescLong = TopLeft(Label("TxtActionEffDescLong", go, {s.x / 2 - 10 - left, s.y - 40},
                                              {(left + s.x / 2 - 10) / 2, -16}, fs * 0.75f));
    eng::GameObject* icons = Node("HSListParent", go, {110, 40}, {s.x / 2 - 62, -14});
    Lined<eng::HorizontalLayoutGroup>(icons, 2, eng::TextAnchor::MiddleRight);
    row->HSListParent = icons;
    // Lives inside the row template, so a copy of the row brings its own icon template along.
    eng::Image* icon = Box("ImgHSIconTemplate", go, {32, 32}, {}, eng::Color::White(), false);
    icon->gameObject()->SetActive(false);
    row->ImgHSIconTemplate = icon;
    go->SetActive(false);
    return row;
}

UIExtraTipContent* ExtraTipTemplate(eng::GameObject* parent, const UIFightDetailLooks& l) {
    const eng::Vec2 s = l.ExtraTipSize;
    eng::GameObject* go = Box("ExtraTipTemplate", parent, s, {}, l.RowColor, false)->gameObject();
    auto* tip = go->AddComponent<UIExtraTipContent>();
    tip->ImgIcon = Box("ImgIcon", go, {40, 40}, {-s.x / 2 + 28, 0}, eng::Color::White(), false);
    // Starts 11 right of the icon and ends 11 before the tip's right edge; the description below
    // uses the same width and offset.
    tip->TxtTitle = Left(Label("TxtTitle", go, {s.x - 70, 26}, {24, s.y / 2 - 16}, l.FontSize * 0.85f));
    tip->TxtDesc = TopLeft(Label("TxtDesc", go, {s.x - 70, s.y - 32}, {24, -12}, l.FontSize * 0.7f));
    go->SetActive(false);
    return tip;
}

void BuildEnemyDetail(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightDetailLooks& l) {
    eng::GameObject* go = Stretched("EnemyDetail", root);
    // The backdrop takes every pointer: the map beneath gets none while the panel shows.
    Box("Backdrop", go, {}, {}, {0, 0, 0, 0.6f}, true)->rectTransform()->Stretch();
    // The controller sits on the root that also holds the backdrop, so deactivating that one
    // object hides everything and frees the map's input again.
    auto* d = go->AddComponent<UIEnemyDetail>();
    const eng::Vec2 s = l.DetailSize;
    const float fs = l.FontSize;
    // The pad colour with its alpha forced to 1, so nothing beneath shows through the text; the
    // looks record itself is unchanged.
    eng::Color opaque = l.PadColor;
    opaque.a = 1;
    eng::GameObject* box = Box("DetailBox", go, s, {}, opaque, true)->gameObject();
    // Positions count from the box's centre, so rows are placed by subtracting from this top edge.
    const float top = s.y / 2;

    d->ImgPortrait = Box("ImgPortrait", box, {120, 120}, {-s.x / 2 + 80, top - 80}, eng::Color::White(), false);
    d->ImgPortrait->preserveAspect = true;
    d->SGAnim = d->ImgPortrait->gameObject()->AddComponent<SimpleGlobal2DAnimator>();
    d->SGAnim->Img = d->ImgPortrait;
    d->SGAnim->StartAtName = "Idle";
    const float infoX = -s.x / 2 + 160;
    // Lines texts of different widths up at infoX by moving each centre to infoX plus half its
    // width; 360 wide means infoX + 180. The x given to Label is overwritten, and w must equal the
    // label's real width or the left edge drifts.
    auto info = [&](eng::Text* t, float w) {
        auto* rt = eng::RectTransform::Of(t->gameObject());
        rt->anchoredPosition.x = infoX + w / 2;
        return Left(t);
    };
    d->TxtName = info(Label("TxtName", box, {360, 36}, {0, top - 38}, fs * 1.2f), 360);
    d->SldHP = Bar("SldHP", box, {300, 26}, {infoX + 150, top - 80}, l.HPColor);
    d->TxtHPValue = Label("TxtHPValue", d->SldHP->gameObject(), {300, 26}, {}, fs * 0.8f);
    // Its left edge falls 18 past the end of the 300-wide HP bar.
    eng::GameObject* def = Box("DefenseDispGO", box, {64, 36}, {infoX + 350, top - 80}, l.DefenseColor, false)
                               ->gameObject();
    d->DefenseDispGO = def;
    d->TxtDefenseValue = Label("TxtDefenseValue", def, {64, 36}, {}, fs);
    d->TxtStepPointMax = info(Label("TxtStepPointMax", box, {300, 28}, {0, top - 118}, fs * 0.85f), 300);
    d->TxtDesc = TopLeft(Label("TxtDesc", box, {s.x - 40, 70}, {0, top - 180}, fs * 0.8f));
    eng::Text* close = Button("BtnClose", box, {60, 60}, {s.x / 2 - 40, top - 40}, l.RowColor, [ref = eng::Ref(d)] {
        if (ref) ref->CloseMe();
    });
    close->text = "✕";

    eng::GameObject* hsList = Node("HSListParent", box, {s.x - 40, 44}, {0, top - 240});
    Lined<eng::HorizontalLayoutGroup>(hsList, 4, eng::TextAnchor::MiddleLeft);
    d->HSListParent = hsList;
    UIFightDetailLooks rowLooks = l;
    d->HSTemplate = HSRowTemplate(box, rowLooks);

    // From here y is the top edge of the next section. Each one is centred half its height lower,
    // then y drops by that height plus 10. A list 300 high is centred at y - 150 and the next
    // section starts at y - 310. Nothing limits the total, so DetailSize must be tall enough for
    // all three.
    float y = top - 270;
    d->CardActionListParent =
        ScrollColumn("CardActionList", box, {s.x - 40, l.ActionListHeight}, {0, y - l.ActionListHeight / 2}, 6,
                     nullptr);
    d->CardActionDetailTemplate = ActionRowTemplate(box, l);
    y -= l.ActionListHeight + 10;

    eng::GameObject* area = Node("CardDispArea", box, l.RelCardsSize, {0, y - l.RelCardsSize.y / 2});
    eng::GameObject* cards = Node("CardTipParent", area, l.RelCardsSize, {});
    Lined<eng::HorizontalLayoutGroup>(cards, 10, eng::TextAnchor::MiddleCenter);
    cards->transform().SetLocalScale({l.RelCardScale, l.RelCardScale});
    auto* crt = eng::RectTransform::Of(cards);
    // Enlarges the rect by the inverse of the scale so the shrunken row still fills the area: at
    // scale 0.5, a width of 400 becomes 800 and shows as 400. The scale must not be zero.
    crt->sizeDelta = l.RelCardsSize * (1 / l.RelCardScale);
    d->CardDispArea = area;
    d->CardTipParent = cards;
    area->SetActive(false);
    // The space is reserved although the area starts hidden, so the tips below do not shift when
    // related cards appear.
    y -= l.RelCardsSize.y + 10;

    // Unlike the action list, the tips list also gives its scroll component to the controller.
    eng::ScrollRect* tips = nullptr;
    d->ExtraTipParent = ScrollColumn("ExtraTipScrollView", box, {s.x - 40, l.ExtraTipListHeight},
                                     {0, y - l.ExtraTipListHeight / 2}, 4, &tips);
    d->ExtraTipScrollView = tips;
    d->ExtraTipTemplate = ExtraTipTemplate(box, l);

    go->SetActive(false);
    panel.EnemyDetail = d;
}
}  // namespace

// The order also sets the drawing order: the enemy detail view comes last, so its backdrop lies
// over the pads built before it. Set PlayerTopPropCtrl and CardPlayCtrl on the panel before
// calling, as the builders skip their wiring when these are null.
void BuildDetailPads(UIPanelGamePlay& panel) {
    eng::GameObject* root = panel.gameObject();
    const UIFightDetailLooks& l = UIFightDetailLooks::Get();
    BuildPlayerHSList(panel, root, l);
    BuildTileDetail(panel, root, l);
    BuildDetailPad(panel, root, l);
    BuildEnemyDetail(panel, root, l);
}
