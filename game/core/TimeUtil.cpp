/*
 * Reads the system clock as whole seconds or milliseconds since its epoch, cutting off the
 * remainder: 1999 ms count as 1 second.
 */
#include "game/core/TimeUtil.h"

#include <chrono>

int64_t TimeUtil::GetUnixTimestamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t TimeUtil::GetUnixTimestampMS() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
