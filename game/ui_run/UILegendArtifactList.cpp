/*
 * Shows the run's legend artifacts as a row of icons and rebuilds the whole row on each refresh,
 * be it on enable or on an add or remove event. ShowLAList reads the inventory and fills uilaList,
 * which the tip refresh, the flash and the collapse logic then walk. The in-play variant adds a
 * limit and a control that hides or reveals the icons past it. BuildLAListInGamePlay assembles
 * that variant in code.
 */
#include "game/ui_run/UILegendArtifactList.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/PoolFactory.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UILegendArtifact.h"

CG_RECORD_READ(UILegendArtifactLooks, CellSize, Spacing, ExtraDispLine2, FightRowSize, FightRowPos, HudRowSize,
               HudRowPos, ExpandTipSize, ExpandTipOffset, ExpandTipColor)

const UILegendArtifactLooks& UILegendArtifactLooks::Get() {
    return LooksAsset<UILegendArtifactLooks>("UILegendArtifactLooks");
}

// ---- the list ----

void UILegendArtifactList::OnEnable() {
    if (RefreshOnEnable) ShowLAList();
    if (!RefreshOnNTF) return;
    EventManager::StartListening("AddLegendArtifact", this, &UILegendArtifactList::ShowLAList);
    EventManager::StartListening("RemoveLegendArtifact", this, &UILegendArtifactList::ShowLAList);
}

void UILegendArtifactList::OnDisable() {
    // RefreshOnNTF must have the same value here as in OnEnable; otherwise the listeners stay
    // registered on a disabled list.
    if (!RefreshOnNTF) return;
    EventManager::StopListening("AddLegendArtifact", this, &UILegendArtifactList::ShowLAList);
    EventManager::StopListening("RemoveLegendArtifact", this, &UILegendArtifactList::ShowLAList);
}

void UILegendArtifactList::ShowLAList() {
    // Made fresh and empty even when there is no run, so later walks do not meet the old icons.
    // Before the first call uilaList has no value, and its users return early.
    uilaList.emplace();
    if (eng::GameObject* parent = ListParent.Get()) {
        // Hidden at once, so this frame's layout and counts see only the new row.
        GameObjectUtil::InactiveAllChildren(parent);
        GameObjectUtil::DestroyAllChildren(parent, false);
    }
    const LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
    if (!inventory) return;
    PoolFactory* pools = PoolFactory::Instance();
    for (const auto& la : inventory->LAList) {
        if (!la) {
            eng::Log::Warning("artifact list: an empty entry in the run's artifacts is skipped");
            continue;
        }
        // Without pools or after a failed spawn the artifact gets no icon, so indices in uilaList
        // need not match those in LAList.
        auto* icon = pools ? pools->Spawn<UILegendArtifact>(kIconTemplate, ListParent.Get()) : nullptr;
        if (!icon) continue;
        icon->Show(la, ShouldShowTips);
        icon->TipDispParent = TipDispParent;
        uilaList->emplace_back(icon);
    }
}

void UILegendArtifactList::RefreshAllTips() {
    if (!uilaList) return;
    for (auto& icon : *uilaList)
        if (icon) icon->RefreshTip();
}

// Flashes every icon with this key, so duplicates flash together.
void UILegendArtifactList::PlayEffectAnim(const std::string& key) {
    if (!uilaList) return;
    for (auto& icon : *uilaList)
        if (icon && icon->DataDefine && icon->DataDefine->Key == key) icon->PlayEffectAnim();
}

// ---- the in-play variant ----

int UILegendArtifactListInGamePlay::IconsPerLine() const {
    if (!GLG) return 0;
    const float width = eng::RectTransform::Of(GLG->gameObject())->size().x;
    const float step = GLG->cellSize.x + GLG->spacing.x;
    // A line of n icons has n cells but n - 1 gaps, so one gap is added to the width before
    // dividing. Width 470, cell 50 and spacing 10 give 480 / 60 = 8; without the added gap it
    // would be 7.
    return step > 0 ? static_cast<int>(std::floor((width + GLG->spacing.x) / step)) : 0;
}

void UILegendArtifactListInGamePlay::ShowLAList() {
    UILegendArtifactList::ShowLAList();
    if (!uilaList) return;
    const int perLine = IconsPerLine();
    // Set before Collapse, which hides by it. With 8 per line and an ExtraDispLine2 of 3 the limit
    // is 11, so of 14 icons the indices 11 to 13 are hidden.
    limitAmount = perLine + ExtraDispLine2;
    eng::Log::Info("amtPerLine = " + std::to_string(perLine));
    if (!GOExpandTip) return;
    if (static_cast<int>(uilaList->size()) > perLine) {
        // Switched on first, because Collapse returns early while the control is not active in the
        // hierarchy.
        GOExpandTip->SetActive(true);
        Collapse();
    } else {
        GOExpandTip->SetActive(false);
    }
}

void UILegendArtifactListInGamePlay::Collapse() {
    if (!GOExpandTip || !GOExpandTip->activeInHierarchy()) return;
    if (GOCollapse) GOCollapse->SetActive(false);
    if (GOExpand) GOExpand->SetActive(true);
    if (uilaList)
        for (size_t i = 0; i < uilaList->size(); ++i)
            if (static_cast<int>(i) >= limitAmount && (*uilaList)[i]) (*uilaList)[i]->gameObject()->SetActive(false);
    // The position is read a little later, so the grid has time to place the icons that remain;
    // the Ref covers the list being destroyed in between.
    eng::Ref<UILegendArtifactListInGamePlay> self(this);
    Invoke("RefreshExpandTipPos", 0.025f, [self] {
        if (self) self->RefreshExpandTipPos();
    });
}

// Undoes Collapse, and moves the control again because the last visible icon may now be a
// different one.
void UILegendArtifactListInGamePlay::Expand() {
    if (!GOExpandTip || !GOExpandTip->activeInHierarchy()) return;
    if (GOCollapse) GOCollapse->SetActive(true);
    if (GOExpand) GOExpand->SetActive(false);
    if (uilaList)
        for (auto& icon : *uilaList)
            if (icon && !icon->gameObject()->activeSelf()) icon->gameObject()->SetActive(true);
    RefreshAllTips();
    eng::Ref<UILegendArtifactListInGamePlay> self(this);
    Invoke("RefreshExpandTipPos", 0.025f, [self] {
        if (self) self->RefreshExpandTipPos();
    });
}

void UILegendArtifactListInGamePlay::RefreshExpandTipPos() {
    if (!GOExpandTip || !uilaList) return;
    UILegendArtifact* last = nullptr;
    // uilaList is in row order, so the last active entry is the last visible icon.
    for (auto& icon : *uilaList)
        if (icon && icon->gameObject()->activeSelf()) last = icon.Get();
    if (!last) return;
    // The icon's place on the canvas, reached by moving the control's anchored position.
    eng::RectTransform* rt = eng::RectTransform::Of(GOExpandTip.Get());
    eng::Vec2 scale{1, 1};
    if (eng::RectTransform* p = rt->parentRect()) scale = p->toCanvas().scale;
    const eng::Vec2 to = eng::RectTransform::Of(last->gameObject())->toCanvas().offset;
    const eng::Vec2 now = rt->toCanvas().offset;
    // The difference is in canvas units and anchoredPosition in the parent's, hence the division:
    // 30 on the canvas at a parent scale of 1.5 is a move of 20. A zero scale leaves that axis
    // alone.
    if (scale.x != 0) rt->anchoredPosition.x += (to.x - now.x) / scale.x;
    if (scale.y != 0) rt->anchoredPosition.y += (to.y - now.y) / scale.y;
}

UILegendArtifactListInGamePlay* BuildLAListInGamePlay(eng::GameObject* parent, const std::string& name, eng::Vec2 size,
                                                      eng::Vec2 pos, bool refreshOnEnable) {
    using namespace MenuWidgets;
    if (!parent) return nullptr;
    const UILegendArtifactLooks& looks = UILegendArtifactLooks::Get();
    eng::GameObject* row = Node(name, parent, size, pos);
    // Built inactive: the list wakes only once its parts are in place.
    row->SetActive(false);
    auto* list = row->AddComponent<UILegendArtifactListInGamePlay>();
    // Set before the row wakes, since OnEnable reads it.
    list->RefreshOnEnable = refreshOnEnable;
    eng::GameObject* icons = Node("ListParent", row, size, {});
    auto* grid = icons->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = looks.CellSize;
    grid->spacing = looks.Spacing;
    grid->childAlignment = eng::TextAnchor::UpperLeft;
    list->ListParent = icons;
    list->GLG = grid;
    list->TipDispParent = row;
    list->ExtraDispLine2 = looks.ExtraDispLine2;

    eng::Ref<UILegendArtifactListInGamePlay> ref(list);
    // A sibling of ListParent, not a child: ShowLAList destroys what is under ListParent, and the
    // grid would lay the control out as a cell.
    eng::GameObject* tip = Node("GOExpandTip", row, looks.ExpandTipSize, {});
    eng::Text* expand =
        Button("GOExpand", tip, looks.ExpandTipSize, looks.ExpandTipOffset, looks.ExpandTipColor, [ref] {
            if (ref) ref->Expand();
        });
    expand->text = "+";
    expand->fontSize = looks.ExpandTipSize.y * 0.8f;
    eng::Text* collapse =
        Button("GOCollapse", tip, looks.ExpandTipSize, looks.ExpandTipOffset, looks.ExpandTipColor, [ref] {
            if (ref) ref->Collapse();
        });
    collapse->text = "-";
    collapse->fontSize = looks.ExpandTipSize.y * 0.8f;
    // Button returns its label, so the label's parent is the object to switch on and off.
    list->GOExpand = expand->gameObject()->parent();
    list->GOCollapse = collapse->gameObject()->parent();
    list->GOCollapse->SetActive(false);
    tip->SetActive(false);
    list->GOExpandTip = tip;
    row->SetActive(true);
    return list;
}

void RegisterArtifactWidgets() {
    UILegendArtifact::RegisterComponent();
    eng::ComponentRegistry::Register<UILegendArtifactList>("UILegendArtifactList");
    eng::ComponentRegistry::Register<UILegendArtifactListInGamePlay>("UILegendArtifactListInGamePlay");
    UILAPickListCtrl::RegisterComponents();
}
