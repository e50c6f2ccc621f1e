/*
 * Counts serials per group in a replaceable, shared map that holds the last number given, not the
 * next.
 */
#include "game/combatants/UUID.h"

#include "engine/core/Log.h"

void UUID::SetDict(std::shared_ptr<Dict> dict) {
    if (!dict) {
        eng::Log::Error("UUID::SetDict: no map given; keeping the current one");
        return;
    }
    idDict = std::move(dict);
}

int UUID::GetNextUUID(const std::string& grp) {
    auto it = idDict->find(grp);
    if (it == idDict->end()) {
        (*idDict)[grp] = 0;
        return 0;
    }
    int next = it->second + 1;
    // Stored 59999 makes next 60000, so the group restarts at 0.
    it->second = next > 59999 ? 0 : next;
    return it->second;
}
