#pragma once
// Translation by key from the tables under assets/Localization: "Languages.json" lists the
// languages (name, code, font kind) and "<Name>.json" maps keys to texts. The first listed
// language is current until another is set. A key missing from the current table gives the
// key itself and one warning per key and language. "{{v}}" placeholders are left to the game.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Localization {
public:
    static std::string Translate(const std::string& key);
    static bool HasTranslation(const std::string& key);

    static const std::string& CurrentLanguage();
    // The code of the current language ("en", "zh-CN", "zh-TW", "ja").
    static std::string CurrentLanguageCode();
    static std::vector<std::string> Languages();
    static bool HasLanguage(const std::string& language);
    // Makes a known language current and raises the change event when it differs; an unknown
    // one is refused with a warning.
    static bool SetCurrentLanguage(const std::string& language);

    // Called after each change of the current language.
    static int AddLanguageChangedListener(std::function<void()> listener);
    static void RemoveLanguageChangedListener(int id);

    // The font file for a language's script: DejaVu Sans for Latin text, WenQuanYi Micro Hei
    // for Chinese and Japanese. Nothing when the font is not installed.
    static std::optional<std::filesystem::path> FontFor(const std::string& language);
    static std::optional<std::filesystem::path> FontForCurrentLanguage() { return FontFor(CurrentLanguage()); }

    // Merges a spreadsheet table (first row: a "Key" column and one column per language,
    // named by its name or code; cells may be quoted with "" for a quote) into the loaded
    // texts: keys are updated or added, none removed, nothing written to assets/. A row with
    // fewer cells leaves its missing languages unchanged (one warning per table). False, with
    // an error line, when the table has no "Key" column. `source` names it in log lines.
    static bool MergeTable(const std::string& table, char separator, const std::string& source);
    // Tells every shown text to translate itself again (the language change event).
    static void RefreshAll();

    // Reads the tables again from the assets root and goes back to the first language.
    static void Reload();
};

}  // namespace eng
