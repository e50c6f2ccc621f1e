/*
 * Turns the cell of a part's owner into a sorting order and applies it to whichever drawables sit
 * on the same object. A refresh first fills in references still empty, then finds the cell through
 * the owner, maps it to a display line and writes the order. It has to be run again whenever the
 * owner changes cell.
 */
#include "game/map/InStageDispLayerConf.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/map/FloorTile.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/OnFloorThing.h"

namespace {
// Every slice of a new highlight asks this: the cast is answered from its type's table.
IDispCellOwner* CellOwnerOf(eng::Component* c) { return c ? eng::detail::CachedCast<IDispCellOwner>(c) : nullptr; }
}  // namespace

void InStageDispLayerConf::FillFromOwnObject() {
    // Only empty references are filled, so those set by a template or an owner stay. Refreshing
    // repeats the search, which lets a part find a parent or grandparent it gained after waking.
    if (!SR) SR = GetComponent<eng::SpriteRenderer>();
    if (!SG) SG = GetComponent<eng::SortingGroup>();
    if (!PSR) PSR = GetComponent<eng::ParticleSystem>();
    if (!TxtMesh) TxtMesh = GetComponent<eng::TextMesh>();
    if (!BelongToOFT) {
        eng::GameObject* p = gameObject()->parent();
        if (p) BelongToOFT = p->GetComponent<OnFloorThing>();
        if (!BelongToOFT && p && p->parent()) BelongToOFT = p->parent()->GetComponent<OnFloorThing>();
    }
}

void InStageDispLayerConf::Awake() { FillFromOwnObject(); }

void InStageDispLayerConf::RefreshDispLayer() {
    FillFromOwnObject();
    if (!SkipBelongTo && !BelongToFloor && !BelongToOFT && !BelongToHlSlice && !BelongToActAnimEff) {
        eng::GameObject* p = gameObject()->parent();
        eng::GameObject* gp = p ? p->parent() : nullptr;
        eng::Log::Error(std::string("InStageDispLayerConf 缺乏从属内容:") + (p ? p->name() : "") + "/" +
                        (gp ? gp->name() : ""));
        return;
    }
    // The first owner present decides, floor before thing before slice before effect. A part with
    // SkipBelongTo and no owner, or one whose slice has no info, is drawn as at (0, 0).
    Crdnt cell{0, 0};
    Crdnt owned;
    if (BelongToFloor)
        cell = BelongToFloor->Crdnt;
    else if (BelongToOFT)
        cell = BelongToOFT->Crdnt;
    else if (auto* s = CellOwnerOf(BelongToHlSlice.Get()); s && s->TryGetDispCrdnt(owned))
        cell = owned;
    else if (auto* e = CellOwnerOf(BelongToActAnimEff.Get()); e && e->TryGetDispCrdnt(owned))
        cell = owned;
    RefreshAsAtCrdnt(cell);
}

void InStageDispLayerConf::RefreshAsAtCrdnt(Crdnt crdnt) {
    RefreshAsAtLine(InStageDispUtil::GetDispLineInStage(crdnt));
}

void InStageDispLayerConf::RefreshAsAtLine(int dispLayerLine) {
    const int order = dispLayerLine * 1000 + OrderOffset;
    if (SR) {
        SR->SetSortingLayerName(InStageDispUtil::kSortingLayer);
        SR->SetSortingOrder(order);
    }
    if (SG) {
        SG->sortingLayerName = InStageDispUtil::kSortingLayer;
        SG->sortingOrder = order;
    }
    if (PSR) {
        PSR->SetSortingLayerName(InStageDispUtil::kSortingLayer);
        PSR->SetSortingOrder(order);
    }
    if (TxtMesh) TxtMesh->SetSortingOrder(order);
}
