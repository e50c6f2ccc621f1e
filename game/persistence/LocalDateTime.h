#pragma once
// A local date and time as the save files keep it: text in one general form,
// "yyyy/MM/dd HH:mm:ss", which is what is written and the only form read back.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class LocalDateTime {
public:
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;

    static constexpr const char* kFormat = "yyyy/MM/dd HH:mm:ss";
    // Kept as text: the field reader hands it any JSON value and it checks the value itself.
    static constexpr bool kReadsAnyJsonKind = true;

    static LocalDateTime Now();
    // 0001/01/01 00:00:00: the date of something that never happened.
    static LocalDateTime MinValue() { return {}; }
    // Nothing unless the text is exactly in the general form and names a real date and time.
    static std::optional<LocalDateTime> TryParse(const std::string& text);

    std::string ToString() const;
    bool operator==(const LocalDateTime&) const = default;
};

// As its text; a text that does not read back gives the minimum date.
void to_json(nlohmann::json& j, const LocalDateTime& c);
void from_json(const nlohmann::json& j, LocalDateTime& c);
