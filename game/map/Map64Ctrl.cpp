#include "game/map/Map64Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "game/core/EventManager.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/map/FloorTile.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/OnFloorThing.h"
#include "engine/core/Log.h"

bool Map64Ctrl::IsLive(const OnFloorThing* o) { return o && !o->IsDestroying(); }

eng::Vec2 Map64Ctrl::GetCenterPosByCrdnt(Crdnt c) const {
    return {TileOrigin.x + static_cast<float>(c.x - c.y) * TileHalfSize.x,
            TileOrigin.y + static_cast<float>(c.x + c.y) * TileHalfSize.y};
}

Crdnt Map64Ctrl::GetCrdntByPos(eng::Vec2 pos) const {
    const float a = (pos.x - TileOrigin.x) / TileHalfSize.x;  // x - y
    const float b = (pos.y - TileOrigin.y) / TileHalfSize.y;  // x + y
    return {static_cast<int>(std::lround((a + b) / 2)), static_cast<int>(std::lround((b - a) / 2))};
}

eng::Vec2 Map64Ctrl::GetPosOnTile(Crdnt crdnt, bool useFixedAirHeight) const {
    FloorTile* ft = GetFloorGOByCrdnt(crdnt);
    if (!ft) return {0, 0};
    eng::Vec2 c = GetCenterPosByCrdnt(crdnt);
    float h = FixedInAirHeight;
    if (!useFixedAirHeight) h = (ft->SR ? ft->SR->bounds().h : 0.0f) + YTileSpriteOffset;
    return {c.x, c.y + h};
}

void Map64Ctrl::SetThingToOnFloorPos(Crdnt crdnt, eng::GameObject* trans, eng::Vec2 offset) const {
    if (!trans) return;
    eng::Vec2 p = GetPosOnTile(crdnt, false);
    trans->transform().SetPosition({p.x + offset.x, p.y + offset.y});
}

void Map64Ctrl::AddFloorTile(Crdnt crdnt, FloorTile* ft) {
    if (!ft) return;
    floorGODict[crdnt] = ft;
    ft->Crdnt = crdnt;
}

FloorTile* Map64Ctrl::GetFloorGOByCrdnt(Crdnt crdnt) const {
    auto it = floorGODict.find(crdnt);
    return it == floorGODict.end() ? nullptr : it->second;
}

Map64Ctrl::OFTList* Map64Ctrl::GetOnFloorThingsByCrdnt(Crdnt crdnt) {
    auto it = onFloorGODict.find(crdnt);
    return it == onFloorGODict.end() ? nullptr : &it->second;
}

Map64Ctrl::OFTList& Map64Ctrl::ListFor(Crdnt crdnt) {
    auto it = onFloorGODict.find(crdnt);
    if (it != onFloorGODict.end()) return it->second;
    cellOrder.push_back(crdnt);
    return onFloorGODict[crdnt];
}

void Map64Ctrl::AddOnFloorThing(Crdnt crdnt, OnFloorThing* thing) {
    if (!thing) return;
    thing->Crdnt = crdnt;
    OFTList& list = ListFor(crdnt);
    list.erase(std::remove(list.begin(), list.end(), thing), list.end());
    list.push_back(thing);
    // The newcomer first hears of everyone already there (front to back), then everyone that
    // can be stepped into hears of the newcomer (back to front).
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(list.size())) break;
        OnFloorThing* o = list[static_cast<size_t>(i)];
        if (!o->CanStepInto()) continue;
        if (o == thing) {
            OFTList others = list;
            for (OnFloorThing* x : others)
                if (x != thing) thing->OnBeTrampled(x);
        } else {
            o->OnBeTrampled(thing);
        }
    }
    if (FloorTile* ft = GetFloorGOByCrdnt(crdnt)) {
        ft->OnBeStepIntoRun(thing);
        if (thing->ShouldKillFloorAttachment) ft->HideAttachment();
    }
    thing->RefreshDispLayer();
}

void Map64Ctrl::RemoveOnFloorThing(OnFloorThing* thing) {
    if (!thing) return;
    OFTList* list = GetOnFloorThingsByCrdnt(thing->Crdnt);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), thing);
    // A thing that is not in its cell's list never shared the cell: no leave hooks.
    if (it == list->end()) return;
    list->erase(it);
    OFTList remaining = *list;
    if (thing->CanStepInto())
        for (OnFloorThing* x : remaining) thing->OnBeTrampledLeave(x);
    for (OnFloorThing* x : remaining)
        if (x->CanStepInto()) x->OnBeTrampledLeave(thing);
}

void Map64Ctrl::RefreshOnFloorThingsPos(Crdnt crdnt) {
    OFTList* list = GetOnFloorThingsByCrdnt(crdnt);
    if (!list || !GetFloorGOByCrdnt(crdnt)) return;
    for (OnFloorThing* o : *list)
        if (IsLive(o)) SetThingToOnFloorPos(crdnt, o->gameObject(), o->DispPutOffset);
}

bool Map64Ctrl::TransOnFloorThing(OnFloorThing* thing, Crdnt to) {
    if (!thing) return false;
    const Crdnt from = thing->Crdnt;
    RemoveOnFloorThing(thing);
    const bool moved = !(to == from);
    if (moved)
        if (FloorTile* old = GetFloorGOByCrdnt(from)) old->OnBeStepOutRun(thing);
    AddOnFloorThing(to, thing);
    RefreshOnFloorThingsPos(to);
    CheckAndRefreshAllOcclusion(nullptr, false);
    if (moved) EventManager::TriggerEvent("OFTMoved");
    thing->OnStandPosChanged(from);
    return true;
}

void Map64Ctrl::CheckAndRefreshAllOcclusion(const std::vector<Crdnt>*, bool) {
    // The occlusion fading of the map view is not built yet; nothing fades.
}

void Map64Ctrl::ChangeFloorRuntime(Crdnt crdnt, const std::string& prefabName) {
    FloorTile* old = GetFloorGOByCrdnt(crdnt);
    if (!old) {
        eng::Log::Error("ChangeFloorRuntime: no floor at " + CrdntText(crdnt));
        return;
    }
    OFTList copy;
    if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt)) copy = *l;
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
        OnFloorThing* o = copy[static_cast<size_t>(i)];
        if (o->IsBindOnFloor) continue;
        old->OnBeStepOutRun(o);
        RemoveOnFloorThing(o);
    }
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
        OnFloorThing* o = copy[static_cast<size_t>(i)];
        if (!o->IsBindOnFloor || dynamic_cast<OFTGroupObstacle*>(o)) continue;
        copy.erase(copy.begin() + i);
        o->DestroyMe();
    }
    floorGODict.erase(crdnt);
    eng::DestroyImmediate(old->gameObject());

    const std::string path = "Prefabs/FloorTiles/" + prefabName;
    StageCtrl* stage = StageCtrl::Current();
    eng::GameObject* parent = stage && stage->FloorRuntimeParent ? stage->FloorRuntimeParent.Get() : gameObject();
    FloorTile* ft = PoolFactory::Instance()->Spawn<FloorTile>(path, parent, false);
    if (ft) {
        ft->gameObject()->SetName(prefabName + "_Chng");
        ft->PrefabFrom = path;
        ft->transform().SetPosition(GetCenterPosByCrdnt(crdnt));
        AddFloorTile(crdnt, ft);
        ft->gameObject()->SetActive(true);
        ft->RefreshDispLayer();
    } else {
        eng::Log::Error("ChangeFloorRuntime: no floor template " + path + " for " + CrdntText(crdnt));
    }
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
        OnFloorThing* o = copy[static_cast<size_t>(i)];
        TransOnFloorThing(o, crdnt);
        o->CheckDropWater();
    }
}
