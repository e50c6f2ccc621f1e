/*
 * Reads lists, integers and booleans from parameter text; bad input gives an empty or default
 * result, and the caller decides whether to log it.
 */
#include "game/logic_effects/EffectParams.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/core/FiniteStateMachine.h"

namespace EffectParams {

// Empty items are kept: "a;;b" gives three items, and an empty string gives one empty item.
std::vector<std::string> SplitList(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(';', start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::optional<int> ReadInt(const std::string& s) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;  // from_chars takes '-' only
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must be used up, so "12x", an empty string and a number too large for int all
    // give nullopt.
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

bool ReadBool(const std::string& s, bool orDefault) {
    if (s == "true") return true;
    if (s == "false") return false;
    return orDefault;
}

void MalformedParam(const std::type_info& cls, const std::string& text) {
    eng::Log::Error(PlainClassName(cls) + ": malformed parameter \"" + text + "\"; not run");
}

}  // namespace EffectParams
