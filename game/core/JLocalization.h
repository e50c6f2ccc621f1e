#pragma once
// The game's own small two-language table (Chinese and English), apart from the localization
// service: texts by key from JSON text resources, with numbered placeholders "{{0}}", "{{1}}".
// Nothing loads it by default, so every lookup also works (as "_null_") without a table.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class JLocalization {
public:
    JLocalization() = delete;

    // One table resource: three parallel arrays, entry i of each belonging to one text.
    struct LoadColsInfo {
        std::vector<std::string> Key;
        std::vector<std::string> Chinese;
        std::vector<std::string> English;
    };

    static inline std::string DefaultLan = "Chinese";
    static constexpr const char* kLanPrefKey = "LocalizationLanguage";
    static constexpr const char* kNullText = "_null_";

    // A new table from the resources in order. A key given twice keeps its first text; a
    // resource that is missing or not valid JSON is one error line and adds nothing.
    static void LoadAndInit(const std::vector<std::string>& toLoadArray);
    // The cached language; read from the preference (default DefaultLan) when empty or forced.
    static std::string GetUseLan(bool forceReload = false);
    static void SetUseLan(const std::string& lan);
    // The text of the trimmed key in the current language with "{{i}}" replaced by parameter i
    // (nullopt parameters leave their placeholder); "_null_" when absent or without a table.
    static std::string GetLanText(const std::string& key,
                                  const std::vector<std::optional<std::string>>& replaceParams = {});

    // Forgets the table and the cached language (for tests).
    static void Reset();

private:
    static inline std::optional<std::unordered_map<std::string, std::string>> _dict;
    static inline std::string _currentLan;
};
