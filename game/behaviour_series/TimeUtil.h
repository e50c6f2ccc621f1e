#pragma once
// Unix time of the system clock.
#include <cstdint>

class TimeUtil {
public:
    TimeUtil() = delete;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetUnixTimestamp();
    // Whole milliseconds over the same span.
    static int64_t GetUnixTimestampMS();
};
