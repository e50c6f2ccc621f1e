/*
 * Converts a local time between its six parts and one fixed text form. Now, the JSON reader and
 * other callers go through TryParse, which checks the shape first, then reads the numbers, then
 * checks their ranges. Text that fails becomes the minimum date in Now and from_json instead of an
 * error.
 */
#include "game/persistence/LocalDateTime.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/services/Application.h"

namespace {

// 2024 and 2000 are leap years, 1900 is not: a century counts only when 400 divides it.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table directly.
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    // One reading of the clock, so the parts belong to the same second.
    return TryParse(eng::Application::FormatLocalNow(kFormat)).value_or(MinValue());
}

std::optional<LocalDateTime> LocalDateTime::TryParse(const std::string& text) {
    // Fixed widths: "yyyy/MM/dd HH:mm:ss" is 19 characters with the separators in place.
    if (text.size() != 19) return std::nullopt;
    // A 'd' stands for any digit; every other character must match exactly.
    static const char pattern[] = "dddd/dd/dd dd:dd:dd";
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    // Relies on the pattern check above, which leaves only digits at these places: "02" gives 0,
    // then 0 * 10 + 2 = 2.
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    LocalDateTime d;
    d.Year = num(0, 4);
    d.Month = num(5, 2);
    d.Day = num(8, 2);
    d.Hour = num(11, 2);
    d.Minute = num(14, 2);
    d.Second = num(17, 2);
    // The month is checked before DaysIn uses it, and the order of the conditions keeps it so.
    // 2023/02/29 fails here because DaysIn gives 28. Hour, minute and second need no lower limit,
    // since digits alone cannot give a negative number.
    if (d.Year < 1 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysIn(d.Year, d.Month) || d.Hour > 23 ||
        d.Minute > 59 || d.Second > 59)
        return std::nullopt;
    return d;
}

std::string LocalDateTime::ToString() const {
    // Parsed values give 19 characters. The parts are public, so larger numbers can be set;
    // snprintf then cuts the text to fit the buffer.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", Year, Month, Day, Hour, Minute, Second);
    return buf;
}

void to_json(nlohmann::json& j, const LocalDateTime& c) { j = c.ToString(); }

void from_json(const nlohmann::json& j, LocalDateTime& c) {
    c = j.is_string() ? LocalDateTime::TryParse(j.get<std::string>()).value_or(LocalDateTime::MinValue())
                      : LocalDateTime::MinValue();
}
