/*
 * Scans the raw text once, tracking open brackets outside strings, and stops at the first that
 * exceeds the limit.
 */
#include "engine/core/JsonDepth.h"

namespace eng {

bool JsonNestsTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) return true;
            break;
        case ']':
        case '}':
            // Stray closers cannot go below zero and hide later nesting: "]][" ends at 1, not -1.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return false;
}

}  // namespace eng
