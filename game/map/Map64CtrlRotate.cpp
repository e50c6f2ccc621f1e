// Map rotation: the whole grid turns a quarter at once. Everything moves together, so no step,
// trample or floor hook runs; the parts that keep cells of their own are handed the table.
#include "engine/core/Scene.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/EventManager.h"
#include "game/core/GridMapUtils.h"
#include "game/map/FightContext.h"
#include "game/map/FightScreenView.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapRotateListeners.h"

Map64Ctrl::CrdntMap Map64Ctrl::MakeRotateTable(bool isClockwise) {
    // Three clockwise turns of the matrix of cells move every cell one quarter clockwise.
    const GridMapUtils::CrdntMatrix m = GridMapUtils::GetBasicMapMatrix();
    const GridMapUtils::CrdntMatrix r = GridMapUtils::GetClockwiseRotateCrdntsAtRightAngles(isClockwise ? 3 : 1);
    CrdntMap table;
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t j = 0; j < m[i].size(); ++j) table[m[i][j]] = r[i][j];
    return table;
}

void Map64Ctrl::RotateMap(bool isClockwise) {
    const CrdntMap table = MakeRotateTable(isClockwise);

    std::unordered_map<Crdnt, FloorTile*> floors;
    for (const auto& [cell, f] : floorGODict) {
        auto it = table.find(cell);
        if (it == table.end() || !f) continue;
        const Crdnt t = it->second;
        f->Crdnt = t;
        f->transform().SetPosition(GetCenterPosByCrdnt(t));
        f->DealOnRotateMap(isClockwise);
        floors[t] = f;
    }
    floorGODict = std::move(floors);

    // Lists kept under cells off the board have no image: their things leave the grid.
    std::unordered_map<Crdnt, OFTList> things;
    std::vector<Crdnt> order;
    for (Crdnt cell : cellOrder) {
        auto it = table.find(cell);
        if (it == table.end()) continue;
        const Crdnt t = it->second;
        OFTList& list = onFloorGODict[cell];
        for (OnFloorThing* o : list) {
            const Crdnt from = o->Crdnt;
            o->Crdnt = t;
            o->RefreshOnRotateChangeCrdnt(isClockwise, table, from, t);
        }
        things[t] = std::move(list);
        order.push_back(t);
    }
    onFloorGODict = std::move(things);
    cellOrder = std::move(order);
    board.built = false;

    RotateShownHLSlices(table);

    MapRotateListeners::Get().EnemyBornOnRotate(isClockwise, table);
    for (int x = 0; x < MAX_X_TILE_AMT; ++x)
        for (int y = 0; y < MAX_Y_TILE_AMT; ++y) RefreshOnFloorThingsPos({x, y});
    MapRotateListeners::Get().WeatherOnRotate(isClockwise, table);

    // A tired card costs one more per turn; each hand card owns its copy of the definition.
    for (const auto& card : FightScreenView::Get().HandCardDefines())
        if (card && card->Base.LocNameKey == "spc_fat") ++card->Base.APCostVal;

    FightContext* stage = FightContext::Current();
    if (stage && stage->PlayerThing()) {
        MapRotateListeners::Get().CompassOnRotate(isClockwise);
        MapRotateListeners::Get().PlayerDirTipOnRotate(isClockwise);
    }
    RefreshMouseHover(true);
    RefreshAllDispByLine();
    EventManager::TriggerEvent("OnFTMapRotated");
}

void Map64Ctrl::RotateShownHLSlices(const CrdntMap& table) {
    for (const auto& z : showingHLSliceV3Ctrls) {
        // Zones that follow a moving effect container are placed by it.
        if (!z || z->name().find("AEContainerFollow_") != std::string::npos) continue;
        for (const auto& s : z->HLSlices) {
            if (!s || !s->Info) continue;
            auto it = table.find(s->Info->Crdnt);
            if (it == table.end()) continue;
            s->Info->Crdnt = it->second;
            SetThingToOnFloorPos(it->second, s->gameObject(), {0, 0});
        }
    }
}
