/*
 * Ties the things on one block of cells into a single obstacle, led by the master. At play start
 * the master collects the slaves, hands them its texts and power values, evens out the floors and
 * places the shared sprite. The slaves must be collected first, because the floor and display
 * steps walk that list. A rotation repeats only the display part, from the cells the members then
 * hold.
 */
#include "game/map/OFTGroupObstacle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"

void OFTGroupObstacle::RefreshOnPlayStart() {
    OnFloorThing::RefreshOnPlayStart();
    if (GroupRole != EGroupRole::Master) return;
    FindAllMySlaves();
    MakeFloorsTheSame();
    RefreshMyDisp();
}

void OFTGroupObstacle::RefreshOnRotateChangeCrdnt(bool, const std::unordered_map<::Crdnt, ::Crdnt>&, ::Crdnt, ::Crdnt) {
    if (GroupRole == EGroupRole::Master) StartRoutine(RefreshDispNextFrame());
}

eng::Routine OFTGroupObstacle::RefreshDispNextFrame() {
    co_await eng::NextFrame{};
    RefreshMyDisp();
}

void OFTGroupObstacle::FindAllMySlaves() {
    Slaves.clear();
    Map64Ctrl* map = Map();
    if (!map) return;
    auto* power = GetComponent<TricksterNaturePwrConf>();
    std::vector<::Crdnt> block = GridMapUtils::Get4x4Grids(Crdnt);
    // Starts at 1 because the first cell of the block is taken as the master's own.
    for (size_t i = 1; i < block.size(); ++i) {
        auto* slave = map->GetOnFloorThingTypeHere<OFTGroupObstacle>(block[i]);
        if (!slave) continue;
        slave->MyMaster = this;
        slave->NameKey = NameKey;
        slave->DescKey = DescKey;
        if (power) {
            // One copy per slave, also when the slaves are found again.
            auto* copy = slave->GetComponent<TricksterNaturePwrConf>();
            if (!copy) copy = slave->gameObject()->AddComponent<TricksterNaturePwrConf>();
            copy->OperationKey = power->OperationKey;
            copy->Val = power->Val;
        }
        Slaves.push_back(slave);
    }
}

void OFTGroupObstacle::MakeFloorsTheSame() {
    if (FixedFloorPrefabName.empty()) return;
    Map64Ctrl* map = Map();
    if (!map) return;
    map->ChangeFloorRuntime(Crdnt, FixedFloorPrefabName);
    for (OFTGroupObstacle* s : Slaves) map->ChangeFloorRuntime(s->Crdnt, FixedFloorPrefabName);
}

::Crdnt OFTGroupObstacle::GetDispLayerAt() {
    ::Crdnt c = Crdnt;
    // Lowest x and lowest y are taken separately, so the result does not depend on which corner
    // the master holds: a master at (4,6) with slaves at (3,5), (4,5) and (3,6) gives (3,5).
    for (OFTGroupObstacle* s : Slaves) {
        c.x = std::min(c.x, s->Crdnt.x);
        c.y = std::min(c.y, s->Crdnt.y);
    }
    eng::Log::Info("OFTGroupObstacle GetDispLayerAt at " + CrdntText(c));
    return c;
}

void OFTGroupObstacle::RefreshMyDisp() {
    RefreshDispLayerAsAt(GetDispLayerAt());
    RefreshSRDispPos();
}

void OFTGroupObstacle::RefreshSRDispPos() {
    eng::GameObject* node = SpriteNode();
    Map64Ctrl* map = Map();
    if (!node || !map) return;
    ::Crdnt c = GetDispLayerAt();
    // The midpoint of two diagonal tiles is the block's centre; for corner (3,5) these are (3,5)
    // and (4,6).
    eng::Vec2 a = map->GetPosOnTile(c, false);
    eng::Vec2 b = map->GetPosOnTile({c.x + 1, c.y + 1}, false);
    node->transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
}
