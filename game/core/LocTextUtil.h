#pragma once
// Filling the game's "{{name}}" placeholders in translated texts, and key spelling.
#include <cctype>
#include <string>

namespace LocTextUtil {
// Every occurrence of `what`, left to right; a replacement is never searched again.
inline void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
// ASCII upper case, as statistic and achievement keys spell character keys.
inline std::string ToUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
// `pattern` with "{{v}}" replaced by v in decimal.
inline std::string FillV(std::string pattern, int v) {
    ReplaceAll(pattern, "{{v}}", std::to_string(v));
    return pattern;
}
}  // namespace LocTextUtil
