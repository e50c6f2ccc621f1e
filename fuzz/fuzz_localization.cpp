// The language list and text tables. The input is split at its first zero byte: before it the
// language list, after it the text table of every language the list may name.
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::SetUpOnce();
        eng::Resources::SetRoot(fuzz::Scratch() / "assets");
        return true;
    }();
    (void)ready;
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\0');
    std::string list = input.substr(0, cut);
    std::string table = cut == std::string::npos ? std::string("{}") : input.substr(cut + 1);
    fuzz::WriteFile("assets/Localization/Languages.json", list);
    for (const char* lang : {"English", "Deutsch", "Fuzz"})
        fuzz::WriteFile(std::string("assets/Localization/") + lang + ".json", table);
    eng::Localization::Reload();
    for (const auto& lang : eng::Localization::Languages()) {
        eng::Localization::SetCurrentLanguage(lang);
        (void)eng::Localization::Translate("ui_ok");
        (void)eng::Localization::CurrentLanguageCode();
        (void)eng::Localization::FontFor(lang);
    }
    return 0;
}
