#pragma once
// The 8 by 8 grid of one fight: one floor per cell and an ordered list of things per cell. It is
// the one authority on which floor lies on a cell and what stands there; every query answers
// null, false, 0 or an empty list for cells without floor or things, and never raises.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

class FloorTile;
class OnFloorThing;

class Map64Ctrl : public eng::Component {
public:
    using OFTList = std::vector<OnFloorThing*>;

    static constexpr int MAX_X_TILE_AMT = 8;
    static constexpr int MAX_Y_TILE_AMT = 8;

    float YTileSpriteOffset = -0.9f;
    float FixedInAirHeight = 0.6f;
    // The floor tile map: cell (x, y) has its centre at Origin + (x - y) * TileHalfSize.x,
    // (x + y) * TileHalfSize.y, a diamond layout with (0, 0) nearest the viewer.
    eng::Vec2 TileOrigin{0, 0};
    eng::Vec2 TileHalfSize{0.5f, 0.25f};

    // Positions.
    eng::Vec2 GetCenterPosByCrdnt(Crdnt crdnt) const;
    Crdnt GetCrdntByPos(eng::Vec2 pos) const;
    eng::Vec2 GetPosOnTile(Crdnt crdnt, bool useFixedAirHeight) const;
    void SetThingToOnFloorPos(Crdnt crdnt, eng::GameObject* trans, eng::Vec2 offset) const;

    // Floors.
    const std::unordered_map<Crdnt, FloorTile*>& FloorGODict() const { return floorGODict; }
    void AddFloorTile(Crdnt crdnt, FloorTile* ft);
    FloorTile* GetFloorGOByCrdnt(Crdnt crdnt) const;

    // Things on cells. The cell's live list, or nothing when the cell never held a thing.
    OFTList* GetOnFloorThingsByCrdnt(Crdnt crdnt);
    template <class T>
    T* GetOnFloorThingTypeHere(Crdnt crdnt) {
        if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
            for (OnFloorThing* o : *l)
                if (auto* t = dynamic_cast<T*>(o); t && IsLive(o)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllOnFloorThingTypeHere(Crdnt crdnt) {
        std::vector<T*> out;
        if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
            for (OnFloorThing* o : *l)
                if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    // Every thing of kind T, cells in the order they first received a thing, each cell's things
    // in list order.
    template <class T>
    std::vector<T*> GetAllOnMapByType() {
        std::vector<T*> out;
        for (auto& cell : cellOrder)
            for (OnFloorThing* o : onFloorGODict[cell])
                if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    const std::vector<Crdnt>& CellsInArrivalOrder() const { return cellOrder; }

    // Placing and removing things.
    void AddOnFloorThing(Crdnt crdnt, OnFloorThing* thing);
    void RemoveOnFloorThing(OnFloorThing* thing);
    // Moves the thing at once; false only for a null thing. A move onto its own cell re-seats
    // it: leave and enter hooks again, no floor step-out and no "OFTMoved".
    bool TransOnFloorThing(OnFloorThing* thing, Crdnt to);
    void RefreshOnFloorThingsPos(Crdnt crdnt);
    // Replaces the cell's floor by a pooled "Prefabs/FloorTiles/" + prefabName, named
    // prefabName + "_Chng". Things bound to the old floor are destroyed (group obstacles stay);
    // the others step out of the old floor and are re-seated onto the new one.
    void ChangeFloorRuntime(Crdnt crdnt, const std::string& prefabName);
    // The occlusion pass: fades things that hide cells that must stay visible.
    void CheckAndRefreshAllOcclusion(const std::vector<Crdnt>* extraCells, bool force);

private:
    static bool IsLive(const OnFloorThing* o);
    OFTList& ListFor(Crdnt crdnt);

    std::unordered_map<Crdnt, FloorTile*> floorGODict;
    std::unordered_map<Crdnt, OFTList> onFloorGODict;
    std::vector<Crdnt> cellOrder;  // keys of onFloorGODict in the order they were made
};
