/*
 * Remembers in one process-wide set which hook and class pairs have already missed.
 */
#include "game/logic_effects/MakeByName.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace MakeByName {

bool FirstMissFor(const std::string& hook, const std::string& className) {
    static std::set<std::pair<std::string, std::string>> seen;
    // Asking also marks the pair, so a second call with it returns false.
    return seen.emplace(hook, className).second;
}

void WarnUnknown(const std::string& hook, const std::string& field, const std::string& className) {
    if (FirstMissFor(hook, className))
        eng::Log::Warning(hook + ": no class " + className + " (named by " + field + ")");
}

}  // namespace MakeByName
