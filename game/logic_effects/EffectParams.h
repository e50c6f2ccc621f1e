#pragma once
// The one set of parameter readers every logic effect and card plug-in uses: ';' lists split
// with no trimming (empty items stay), integers in the invariant form (an optional sign and
// decimal digits, nothing else), and booleans that are true only for the exact text "true".
// A reader that fails answers nothing; the member then logs MalformedParam and does not run.
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace EffectParams {

std::vector<std::string> SplitList(const std::string& s);
std::optional<int> ReadInt(const std::string& s);
// Exact "true" gives true, exact "false" false; anything else keeps `orDefault`.
bool ReadBool(const std::string& s, bool orDefault);
// One error line naming the class and the text.
void MalformedParam(const std::type_info& cls, const std::string& text);

}  // namespace EffectParams
