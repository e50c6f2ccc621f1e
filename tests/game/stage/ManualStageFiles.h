#pragma once
// Text builders for hand-made stage files in tests: 8 by 8 blocks with codes on given cells.
#include <string>
#include <utility>
#include <vector>

#include "game/core/Crdnt.h"

namespace msf {
inline const std::string kSections = "\n" + std::string(51, '=') + "\n";
inline const std::string kBlocks = "\n" + std::string(36, '-') + "\n";

// A block: the title, the 8 rows (top row y = 7) with `code` on the cells, the not-set mark
// elsewhere, then the extra lines.
inline std::string Block(const std::string& title, const std::vector<std::pair<Crdnt, std::string>>& codes,
                         bool dynamic, const std::vector<std::string>& extra = {}) {
    std::string out = title;
    for (int y = 7; y >= 0; --y) {
        out += "\n";
        for (int x = 0; x < 8; ++x) {
            std::string entry = dynamic ? "." : "...";
            for (const auto& [c, code] : codes)
                if (c == Crdnt{x, y}) entry = code;
            out += (x ? " " : "") + entry;
        }
    }
    for (const auto& l : extra) out += "\n" + l;
    return out;
}
// Every cell with the same code.
inline std::vector<std::pair<Crdnt, std::string>> All(const std::string& code) {
    std::vector<std::pair<Crdnt, std::string>> out;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) out.push_back({{x, y}, code});
    return out;
}
inline std::string Join(const std::vector<std::string>& blocks) {
    std::string out;
    for (size_t i = 0; i < blocks.size(); ++i) out += (i ? kBlocks : "") + blocks[i];
    return out;
}
// meta, fixed blocks and (when given) dynamic blocks.
inline std::string File(const std::string& meta, const std::vector<std::string>& fixed,
                        const std::vector<std::string>& dyn = {}) {
    std::string out = meta + kSections + Join(fixed);
    if (!dyn.empty()) out += kSections + Join(dyn);
    return out + "\n";
}
}  // namespace msf
