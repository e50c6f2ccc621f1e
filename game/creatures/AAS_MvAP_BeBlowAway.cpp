/*
 * Turns parameter strings into straight paths for the path mover. Each parser splits the string,
 * checks its form name and field count, works out a direction and has Line build the cells from
 * the executor's position. The blow and push forms pass onMapOnly as false and the pull passes
 * true. When no direction can be had, no new path is set.
 */
#include "game/creatures/AAS_MvAP_BeBlowAway.h"

#include "engine/core/Log.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActHelper.h"
#include "game/map/OnFloorThing.h"

namespace {
std::shared_ptr<AAS_MoveAlongPath::ParamsDefine> Line(Crdnt from, EAxisDirection dir, int len, float secs,
                                                      bool onMapOnly) {
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    // A time of 0 or less, which is also what an unreadable field gives, becomes 0.1 seconds per
    // cell.
    p->OneTileMoveDuration = secs > 0 ? secs : 0.1f;
    p->PathNodes = GridMapUtils::GetCrdntsAlongALineOfCross(dir, from, len, onMapOnly);
    return p;
}
}  // namespace

void AAS_MvAP_BeBlowAway::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    OnFloorThing* exe = Executor.Get();
    // The path starts from the executor's cell, so without one the string is not even matched.
    if (!exe) return;
    if (f.size() == 4 && f[0] == "BlowByTrap") {
        // The fields after the name are length, seconds per cell and direction. An unreadable
        // direction becomes -1, fails the range check and sets no path.
        const int dir = ActParams::ReadInt(f[3]).value_or(-1);
        if (dir >= 0 && dir <= 3)
            SetParam(Line(exe->Crdnt, static_cast<EAxisDirection>(dir), ActParams::ReadInt(f[1]).value_or(0),
                          ActParams::ReadFloat(f[2]).value_or(0), false));
        return;
    }
    if (f.size() == 3 && f[0] == "PushByGiver") {
        EAxisDirection dir = EAxisDirection::X_Positive;
        // The giver's cell comes first here and second in the pull, which turns the direction
        // round: away from the giver here, towards it there.
        if (Giver && Giver.Get() != exe && ActorActHelper::GetAxisDir(Giver->Crdnt, exe->Crdnt, dir))
            SetParam(Line(exe->Crdnt, dir, ActParams::ReadInt(f[1]).value_or(0), ActParams::ReadFloat(f[2]).value_or(0),
                          false));
        return;
    }
    eng::Log::Warning(ClassName() + ": the parameter string \"" + strParams + "\" matches no form");
}

void AAS_MvAP_Pull::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    OnFloorThing* exe = Executor.Get();
    EAxisDirection dir = EAxisDirection::X_Positive;
    if (f.size() == 4 && f[0] == "PullByGiver" && exe && Giver && Giver.Get() != exe &&
        ActorActHelper::GetAxisDir(exe->Crdnt, Giver->Crdnt, dir)) {
        SetParam(
            Line(exe->Crdnt, dir, ActParams::ReadInt(f[1]).value_or(0), ActParams::ReadFloat(f[2]).value_or(0), true));
        return;
    }
    // A string of the right form that lacks only an executor, a giver or a direction passes
    // without a warning.
    if (f.size() != 4 || f[0] != "PullByGiver")
        eng::Log::Warning(ClassName() + ": the parameter string \"" + strParams + "\" matches no form");
}
