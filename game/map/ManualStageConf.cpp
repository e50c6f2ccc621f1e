/*
 * Reads the text of a hand-made stage file into settings and 8x8 blocks of codes, and can check
 * such a text beforehand. The constructor takes the sections by position, namely stage settings,
 * fixed blocks and dynamic blocks, and then turns the blocks if CanRotate is set. It is lenient:
 * bad entries are logged or passed over, and reading goes on where it can. FindUnreadable walks
 * the same split, stores nothing and returns the first problem it meets. The constructor does not
 * call it, so a caller who wants the strict check runs it first. Both use the same splitting
 * helpers, so their line numbers agree.
 */
#include "game/map/ManualStageConf.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/map/MSCCodeMapping.h"

namespace {
// The line must be exactly 51 '=' between two line ends; one of 50 or 52 is ordinary text. Both
// line ends belong to the separator and are not part of the pieces around it.
const std::string kSectionSep = "\n" + std::string(51, '=') + "\n";
const std::string kBlockSep = "\n" + std::string(36, '-') + "\n";

// Every part between the separators, empty parts kept.
std::vector<std::string> Split(const std::string& s, char sep) {
    // An empty string gives one empty part, and "a;" gives "a" and "". Callers rely on this: their
    // tests on the number of parts catch a missing or extra separator, such as two spaces between
    // the entries of a row.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::string NoSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// The non-empty pieces between separators, each with the file line it starts on.
std::vector<MSCLine> SplitPieces(const std::string& s, const std::string& sep, int firstLine) {
    std::vector<MSCLine> out;
    size_t start = 0;
    int line = firstLine;
    while (start <= s.size()) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) at = s.size();
        if (at > start) out.push_back({s.substr(start, at - start), line});
        line += static_cast<int>(
            std::count(s.begin() + static_cast<std::ptrdiff_t>(start),
                       s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), at + sep.size())), '\n'));
        start = at + sep.size();
    }
    return out;
}

// The non-empty lines of a piece with their file lines.
std::vector<MSCLine> NonEmptyLines(const std::string& s, int firstLine) {
    std::vector<MSCLine> out;
    int no = firstLine;
    for (const std::string& l : Split(s, '\n')) {
        // A line of spaces alone is not empty and is kept, so it counts towards the nine lines a
        // block needs.
        if (!l.empty()) out.push_back({l, no});
        ++no;
    }
    return out;
}

std::string At(const std::string& source, int line) { return source + " line " + std::to_string(line) + ": "; }

// A decimal int; nothing, with one error line naming the file and the line, otherwise.
std::optional<int> ParseInt(const std::string& s, const std::string& source, int line) {
    int v = 0;
    const char* end = s.data() + s.size();
    // from_chars takes a minus sign but no plus sign or leading space, and reports a number too
    // large for int. Stopping before the end is an error as well, so "12a" is refused rather than
    // read as 12.
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || p != end) {
        eng::Log::Error(At(source, line) + "\"" + s + "\" is not a decimal integer; the setting keeps its default");
        return std::nullopt;
    }
    return v;
}

// "a-b"; nothing for a value that does not split in two (ignored) or for a bad number (logged).
std::optional<IntPair> ParseRange(const std::string& val, const std::string& source, int line) {
    const auto parts = Split(val, '-');
    if (parts.size() != 2) return std::nullopt;
    auto a = ParseInt(parts[0], source, line);
    // The second number is read only if the first was good, so a range logs at most one error. The
    // order of the two is not looked at: "5-3" gives (5, 3).
    auto b = a ? ParseInt(parts[1], source, line) : std::nullopt;
    if (!a || !b) return std::nullopt;
    return IntPair{*a, *b};
}
}  // namespace

// ---- matrices ----

bool MSC_MatrixConf::ParseFullConf(const std::string& str, int firstLine) {
    const auto lines = NonEmptyLines(str, firstLine);
    // Nine is a title and eight rows, counted after empty lines are dropped. Nothing of a shorter
    // block is stored.
    if (lines.size() < 9) {
        eng::Log::Error(At(Source, firstLine) + "矩阵配置无法正常读取");
        return false;
    }
    ParseFullConfLines(lines);
    return true;
}

void MSC_MatrixConf::ParseFullConfLines(const std::vector<MSCLine>& lines) {
    if (lines.empty()) return;
    ParseTitle(lines[0].Text);
    ValidCodeList.clear();
    const size_t matrixEnd = std::min<size_t>(lines.size(), 9);
    // Index 0 is the title, 1 to 8 are the rows and 9 onwards the settings. With exactly nine
    // lines ParseOtherLines is not called.
    ParseTheMatrix(std::vector<MSCLine>(lines.begin() + 1, lines.begin() + static_cast<std::ptrdiff_t>(matrixEnd)));
    if (lines.size() > 9) ParseOtherLines(std::vector<MSCLine>(lines.begin() + 9, lines.end()));
}

void MSC_MatrixConf::ParseTheMatrix(const std::vector<MSCLine>& lines) {
    eng::Log::Info("分析矩阵配置:" + Title);
    const std::string notSet = GetNotSetFlag();
    for (int i = 0; i < 8 && i < static_cast<int>(lines.size()); ++i) {
        const auto entries = Split(lines[static_cast<size_t>(i)].Text, ' ');
        if (entries.size() != 8) {
            // The first row of the wrong length ends the matrix; the cells of the rows above it
            // stay in ValidCodeList.
            eng::Log::Error(At(Source, lines[static_cast<size_t>(i)].No) + "元素个数不对：" +
                            std::to_string(entries.size()));
            break;
        }
        // The text runs from the top down while y grows upwards, hence 7 - i: the second entry of
        // the first row becomes (1, 7) and the first entry of the last row (0, 0). Entries equal
        // to the not-set flag are left out, so the size of ValidCodeList is the number of marked
        // cells.
        for (int j = 0; j < 8; ++j)
            if (entries[static_cast<size_t>(j)] != notSet)
                ValidCodeList.push_back(
                    {{j, 7 - i}, entries[static_cast<size_t>(j)], lines[static_cast<size_t>(i)].No});
    }
    eng::Log::Info("有效矩阵编码个数:" + std::to_string(ValidCodeList.size()));
}

void MSC_MatrixConf::RotateMatrix(int times) {
    // Each step is one quarter turn of the stored coordinates, so 0 changes nothing and repeated
    // calls add up. Codes and line numbers stay with their cells.
    for (auto& c : ValidCodeList)
        for (int k = 0; k < times; ++k) c.Crdnt = GridMapUtils::GetClockwiseRotate90Crdnt(c.Crdnt);
}

void MSC_DynMC_WtList::ParseOtherLines(const std::vector<MSCLine>& otherLines) {
    // Starts a fresh list, so a block that has settings lines but no ID_WGHT_LIST ends with an
    // empty list rather than none.
    WeightList.emplace();
    for (const MSCLine& l : otherLines) {
        const std::string text = NoSpaces(l.Text);
        if (text.empty()) continue;
        const auto kv = Split(text, '=');
        if (kv.size() != 2) {
            eng::Log::Error(At(Source, l.No) + "存在错误的配置等式:" + l.Text);
            continue;
        }
        ParseKVThing(kv[0], kv[1], l.No);
    }
    eng::Log::Info("FillRateRng=(" + std::to_string(FillRateRng.x) + ", " + std::to_string(FillRateRng.y) +
                   "), WeightList.Count=" + std::to_string(WeightList->size()));
}

void MSC_DynMC_WtList::ParseKVThing(const std::string& key, const std::string& val, int line) {
    if (key == "FILL_RATE_RNG") {
        if (auto r = ParseRange(val, Source, line)) FillRateRng = *r;
    } else if (key == "ID_WGHT_LIST") {
        if (!WeightList) WeightList.emplace();
        WeightListLine = line;
        // "T01,3;T02,1" gives two entries. A bad item is logged and left out while the others
        // stay, and a trailing ';' makes an empty, bad item. The code itself is not looked up
        // here; DynBlockProblem does that for the blocks that have a table.
        for (const std::string& item : Split(val, ';')) {
            const auto kw = Split(item, ',');
            if (kw.size() != 2) {
                eng::Log::Error(At(Source, line) + "存在错误的权重对象配置：" + item);
                continue;
            }
            auto w = ParseInt(kw[1], Source, line);
            if (!w) continue;
            WeightThing t;
            t.KeyStr = kw[0];
            t.Weight = *w;
            WeightList->push_back(t);
        }
    }
}

void MSC_DynMC_Enemies::ParseKVThing(const std::string& key, const std::string& val, int line) {
    // The base takes the two shared keys and ignores others, so an enemy block understands both
    // sets.
    MSC_DynMC_WtList::ParseKVThing(key, val, line);
    if (key == "GEN_FIGHT_VAL") {
        if (auto v = ParseInt(val, Source, line)) GenFightVal = *v;
    } else if (key == "TYPE_PICK_RNG") {
        if (auto r = ParseRange(val, Source, line)) TypePickRng = *r;
    }
}

// Returns a number of cells, not a rate. With 10 marked cells and 25 drawn, 2.5 rounds to the even
// 2; with 6 cells, 1.5 also gives 2. A lower bound of 100 takes all the cells without a draw.
int MSC_DynMC_WtList::GetRandomFillRate() const {
    const int n = static_cast<int>(ValidCodeList.size());
    if (FillRateRng.x == 100) return n;
    // The clamp keeps the result between 0 and n even if the range in the file goes beyond 0 to
    // 100.
    const int p = std::clamp(RandomUtil::RangeInclude(FillRateRng.x, FillRateRng.y), 0, 100);
    return RoundUtil::HalfToEven(static_cast<float>(p) / 100.0f * static_cast<float>(n));
}

// ---- the file ----

const char* ManualStageConf::Name(EFixedMatrixConf t) {
    // These strings are the block titles in the file and the keys by which Fixed finds a block.
    // FixedBlockProblem and DynBlockProblem compare titles with literals of their own, so a change
    // here has to be made there too.
    switch (t) {
    case EFixedMatrixConf::FixedFloors: return "FixedFloors";
    case EFixedMatrixConf::FixedObstacles: return "FixedObstacles";
    case EFixedMatrixConf::FixedOFTsNotStepInto: return "FixedOFTsNotStepInto";
    case EFixedMatrixConf::FixedOFTsCanStepInto: return "FixedOFTsCanStepInto";
    case EFixedMatrixConf::FixedEnemies: return "FixedEnemies";
    case EFixedMatrixConf::FixedFloorAttachments: return "FixedFloorAttachments";
    }
    return "";
}

const char* ManualStageConf::Name(EDynMatrixConf t) {
    switch (t) {
    case EDynMatrixConf::DynFloors: return "DynFloors";
    case EDynMatrixConf::DynObstacles: return "DynObstacles";
    case EDynMatrixConf::DynOFTsNotStepInto: return "DynOFTsNotStepInto";
    case EDynMatrixConf::DynOFTsCanStepInto: return "DynOFTsCanStepInto";
    case EDynMatrixConf::DynEnemies: return "DynEnemies";
    }
    return "";
}

ManualStageConf::ManualStageConf(const std::string& orgConfStr, const std::string& source) : Source(source) {
    std::string text = orgConfStr;
    // The separators are built with bare line feeds, so a file with CR LF line ends would not
    // split without this.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const auto sections = SplitPieces(text, kSectionSep, 1);
    if (sections.empty()) {
        eng::Log::Error(Source + ": 获取主配置分区失败");
        return;
    }
    eng::Log::Info("主分区段数：" + std::to_string(sections.size()));
    // The settings come first because CanRotate, read there, decides about the turn at the end.
    // The later sections may be absent.
    ParseMetaInfo(sections[0].Text, sections[0].No);
    if (sections.size() > 1) ParseFixedMatrixThings(sections[1].Text, sections[1].No);
    if (sections.size() > 2) ParseDynamicMatrixThings(sections[2].Text, sections[2].No);
    if (!CanRotate) return;
    // All blocks of a file turn together.
    const int r = RandomUtil::RangeInclude(0, 3);
    for (auto& [title, m] : FixedMatrixConfDict) m.RotateMatrix(r);
    for (auto& [title, list] : DynMatrixConfDict)
        for (auto& m : list) m->RotateMatrix(r);
}

void ManualStageConf::ParseMetaInfo(const std::string& str, int firstLine) {
    const auto lines = NonEmptyLines(str, firstLine);
    eng::Log::Info("人工关卡Meta信息行数:" + std::to_string(lines.size()));
    int n = 0;
    for (const MSCLine& l : lines) {
        ++n;
        const std::string line = NoSpaces(l.Text);
        if (line.empty())
            eng::Log::Info("空行" + std::to_string(n));
        else
            eng::Log::Info("行" + std::to_string(n) + ":" + line);
        const auto kv = Split(line, '=');
        if (kv.size() != 2) {
            eng::Log::Error(At(Source, l.No) + "行" + std::to_string(n) + "配置个数错误");
            continue;
        }
        const std::string& key = kv[0];
        const std::string& val = kv[1];
        if (key == "ID") {
            if (val.empty()) {
                eng::Log::Error(At(Source, l.No) + "ID配置错误");
                break;
            }
            ID = val;
        } else if (key == "CanRotate") {
            // Written for either value, so "CanRotate=false" switches the turn off, whereas
            // CanAutoFillTraps and WeatherForbid are only ever switched on.
            CanRotate = val == "true";
        } else if (key == "CanAutoFillTraps") {
            if (val == "true") CanAutoFillTraps = true;
        } else if (key == "TrapOvAmt") {
            // Drawn once, when the file is read.
            if (auto rng = ParseRange(val, Source, l.No)) OvTrapAmt = RandomUtil::RangeInclude(rng->x, rng->y);
        } else if (key == "TrapLimits") {
            if (!val.empty()) TrapLimits = Split(val, ',');
        } else if (key == "EnemyLimits") {
            if (val.empty()) continue;
            // A later EnemyLimits line replaces an earlier one. "002-5" gives the name "002" and
            // the weight 5; an entry that does not split in two is dropped without a log line.
            EnemyLimits.clear();
            for (const std::string& entry : Split(val, ',')) {
                const auto nw = Split(entry, '-');
                if (nw.size() != 2) continue;
                auto w = ParseInt(nw[1], Source, l.No);
                if (!w) continue;
                StageEnemyConf e;
                e.EnemyName = nw[0];
                e.Weight = *w;
                EnemyLimits.push_back(e);
            }
        } else if (key == "WeatherForbid") {
            if (val == "true") WeatherForbid = true;
        }
    }
    eng::Log::Info("人工关卡Meta信息Parse结束");
}

void ManualStageConf::ParseFixedMatrixThings(const std::string& str, int firstLine) {
    eng::Log::Info("------开始分析固定矩阵配置------");
    for (const MSCLine& block : SplitPieces(str, kBlockSep, firstLine)) {
        MSC_MatrixConf m;
        m.Source = Source;
        if (!m.ParseFullConf(block.Text, block.No)) continue;
        if (FixedMatrixConfDict.count(m.Title)) {
            eng::Log::Error(At(Source, block.No) + "a second fixed block \"" + m.Title + "\": the first one is kept");
            continue;
        }
        FixedMatrixConfDict.emplace(m.Title, std::move(m));
    }
}

void ManualStageConf::ParseDynamicMatrixThings(const std::string& str, int firstLine) {
    eng::Log::Info("------开始分析动态矩阵配置------");
    for (const MSCLine& block : SplitPieces(str, kBlockSep, firstLine)) {
        const auto lines = NonEmptyLines(block.Text, block.No);
        if (lines.size() < 9) {
            // A short block ends the whole dynamic section, whereas among the fixed blocks just
            // that block is skipped. Dynamic blocks already read stay.
            eng::Log::Error(At(Source, block.No) + "动态矩阵配置无法正常读取");
            return;
        }
        const std::string& title = lines[0].Text;
        std::shared_ptr<MSC_DynMC> m;
        if (title == Name(EDynMatrixConf::DynFloors))
            m = std::make_shared<MSC_DynMC_Floor>();
        else if (title == Name(EDynMatrixConf::DynObstacles))
            m = std::make_shared<MSC_DynMC_Obstacles>();
        else if (title == Name(EDynMatrixConf::DynOFTsNotStepInto))
            m = std::make_shared<MSC_DynMC_OFTsNotStepInto>();
        else if (title == Name(EDynMatrixConf::DynOFTsCanStepInto))
            m = std::make_shared<MSC_DynMC_OFTsCanStepInto>();
        else if (title == Name(EDynMatrixConf::DynEnemies))
            m = std::make_shared<MSC_DynMC_Enemies>();
        else
            continue;
        // Set before parsing, because the error lines name the source.
        m->Source = Source;
        m->ParseFullConfLines(lines);
        // Several blocks may share a title and are kept in file order, where the fixed section
        // keeps only the first.
        DynMatrixConfDict[title].push_back(std::move(m));
    }
}

// The pointer leads into the dictionary and is valid only as long as this object and that entry.
// Null means that no block of that title was stored.
const MSC_MatrixConf* ManualStageConf::Fixed(EFixedMatrixConf t) const {
    auto it = FixedMatrixConfDict.find(Name(t));
    return it == FixedMatrixConfDict.end() ? nullptr : &it->second;
}

// ---- the check before a file is used ----

namespace {
using Problem = std::optional<std::string>;

std::string LineOf(int line) { return "line " + std::to_string(line) + ": "; }

// Text is UTF-8 without control characters other than tabs and line ends.
bool IsText(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) return false;
            ++i;
            continue;
        }
        // The high bits of the first byte tell how many bytes follow: 0xC3 means one, 0xE4 two,
        // 0xF0 three. A byte of the form 10xxxxxx cannot start a character and gives -1.
        const int more = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        if (more < 0 || i + static_cast<size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xc0) != 0x80) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// A decimal int within [lo, hi], quietly.
bool IntIn(const std::string& s, int lo, int hi) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return !s.empty() && ec == std::errc() && p == end && v >= lo && v <= hi;
}
// "a-b" with lo <= a <= b <= hi.
bool RangeIn(const std::string& s, int lo, int hi) {
    const auto parts = Split(s, '-');
    // The order of the tests matters: std::stoi throws on text it cannot read or hold, and IntIn
    // has passed both parts by then. Equal ends such as "3-3" are accepted.
    return parts.size() == 2 && IntIn(parts[0], lo, hi) && IntIn(parts[1], lo, hi) &&
           std::stoi(parts[0]) <= std::stoi(parts[1]);
}

// The bounds a stage's numbers can use: a board has 64 cells and 35 enemy codes.
constexpr int kMaxWeight = 1000000;
constexpr int kMaxFightVal = 100000;

Problem MetaProblem(const MSCLine& l) {
    const std::string line = NoSpaces(l.Text);
    const auto kv = Split(line, '=');
    if (kv.size() != 2) return LineOf(l.No) + "\"" + l.Text + "\" is not a key=value line";
    const std::string& key = kv[0];
    const std::string& val = kv[1];
    if (key == "ID") return val.empty() ? Problem(LineOf(l.No) + "an empty ID") : std::nullopt;
    // Any value passes for these: for the three flags the parser acts on the exact text "true",
    // and it takes the trap limits as they come.
    if (key == "CanRotate" || key == "CanAutoFillTraps" || key == "WeatherForbid" || key == "TrapLimits")
        return std::nullopt;
    if (key == "TrapOvAmt")
        return RangeIn(val, -1, 64) ? std::nullopt
                                    : Problem(LineOf(l.No) + "TrapOvAmt \"" + val + "\" is not a range within -1 to 64");
    if (key == "EnemyLimits") {
        for (const std::string& entry : Split(val, ',')) {
            const auto nw = Split(entry, '-');
            // An empty value splits into one empty entry; the val.empty() test lets it pass, as
            // ParseMetaInfo ignores such a line.
            if (!val.empty() && (nw.size() != 2 || !IntIn(nw[1], 0, kMaxWeight)))
                return LineOf(l.No) + "EnemyLimits entry \"" + entry + "\" is not a name and a weight";
        }
        return std::nullopt;
    }
    // Stricter than ParseMetaInfo, which passes over an unknown key silently, so a misspelt key
    // shows up here.
    return LineOf(l.No) + "the key \"" + key + "\" is not a stage key";
}

// The eight rows of a block: each of eight entries.
Problem RowsProblem(const std::vector<MSCLine>& lines) {
    // Reads the indices 1 to 8 without a size test, so callers must have made sure of nine lines
    // first.
    for (size_t i = 1; i < 9; ++i) {
        const size_t n = Split(lines[i].Text, ' ').size();
        if (n != 8) return LineOf(lines[i].No) + "a row of " + std::to_string(n) + " entries, not 8";
    }
    return std::nullopt;
}

using Table = std::optional<std::string> (*)(const std::string&);
std::optional<std::string> EnemyCode(const std::string& code) {
    // Turns the empty string for an unknown code into an empty optional, so that enemies fit the
    // Table signature like the other kinds.
    std::string name = MSCCodeMapping::GetEnemyPrefabName(code);
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

Problem CodeProblem(const std::string& code, int line, Table table, const char* tableName) {
    if (table(code)) return std::nullopt;
    return LineOf(line) + "the code \"" + code + "\" is not in the " + tableName + " table";
}

Problem FixedBlockProblem(const std::vector<MSCLine>& lines) {
    if (lines.size() < 9) return LineOf(lines.empty() ? 0 : lines[0].No) + "a block cut short";
    if (auto p = RowsProblem(lines)) return p;
    const std::string& title = lines[0].Text;
    Table table = nullptr;
    const char* name = "";
    if (title == "FixedFloors") table = MSCCodeMapping::GetFloorName, name = "floor";
    if (title == "FixedObstacles") table = MSCCodeMapping::GetEnvObstaclePath, name = "obstacle";
    if (title == "FixedOFTsNotStepInto" || title == "FixedOFTsCanStepInto") table = MSCCodeMapping::GetOFTPath, name = "thing";
    if (title == "FixedEnemies") table = EnemyCode, name = "enemy";
    // A title without a table, such as FixedFloorAttachments, has only its row lengths checked.
    if (!table) return std::nullopt;
    for (size_t i = 1; i < 9; ++i)
        for (const std::string& e : Split(lines[i].Text, ' '))
            if (e != "...")
                if (auto p = CodeProblem(e, lines[i].No, table, name)) return p;
    return std::nullopt;
}

Problem DynBlockProblem(const std::vector<MSCLine>& lines) {
    if (lines.size() < 9) return LineOf(lines.empty() ? 0 : lines[0].No) + "a block cut short";
    // Unlike in a fixed block, the entries of the rows are not looked up in a table; the codes
    // checked are those in ID_WGHT_LIST.
    if (auto p = RowsProblem(lines)) return p;
    const std::string& title = lines[0].Text;
    const bool enemies = title == "DynEnemies";
    Table table = nullptr;
    const char* name = "";
    if (title == "DynFloors") table = MSCCodeMapping::GetFloorName, name = "floor";
    if (title == "DynObstacles") table = MSCCodeMapping::GetEnvObstaclePath, name = "obstacle";
    if (title == "DynOFTsNotStepInto" || title == "DynOFTsCanStepInto") table = MSCCodeMapping::GetOFTPath, name = "thing";
    // Enemy blocks have no table here, so they are let through by the flag: their settings are
    // checked, but the codes in their ID_WGHT_LIST are not looked up.
    if (!table && !enemies) return std::nullopt;
    for (size_t i = 9; i < lines.size(); ++i) {
        const std::string text = NoSpaces(lines[i].Text);
        const auto kv = Split(text, '=');
        const std::string at = LineOf(lines[i].No);
        if (kv.size() != 2) return at + "\"" + lines[i].Text + "\" is not a key=value line";
        const std::string& key = kv[0];
        const std::string& val = kv[1];
        if (key == "FILL_RATE_RNG") {
            if (!RangeIn(val, 0, 100)) return at + "FILL_RATE_RNG \"" + val + "\" is not a range within 0 to 100";
        } else if (key == "ID_WGHT_LIST") {
            for (const std::string& item : Split(val, ';')) {
                const auto kw = Split(item, ',');
                if (kw.size() != 2 || !IntIn(kw[1], 0, kMaxWeight))
                    return at + "\"" + item + "\" is not a code and a weight";
                if (table)
                    if (auto p = CodeProblem(kw[0], lines[i].No, table, name)) return p;
            }
        } else if (enemies && key == "GEN_FIGHT_VAL") {
            if (!IntIn(val, 0, kMaxFightVal))
                return at + "GEN_FIGHT_VAL \"" + val + "\" is not a number within 0 to " + std::to_string(kMaxFightVal);
        } else if (enemies && key == "TYPE_PICK_RNG") {
            // 35 is the number of rows in the enemy table of MSCCodeMapping.cpp and has to follow
            // it.
            if (!RangeIn(val, 0, 35)) return at + "TYPE_PICK_RNG \"" + val + "\" is not a range within 0 to 35";
        } else {
            return at + "the key \"" + key + "\" is not a key of " + title;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ManualStageConf::FindUnreadable(const std::string& orgConfStr) {
    std::string text = orgConfStr;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (!IsText(text)) return std::string("not a text file");
    if (text.find_first_not_of(" \t\n") == std::string::npos) return std::string("the file is empty");
    const auto sections = SplitPieces(text, kSectionSep, 1);
    for (const MSCLine& l : NonEmptyLines(sections[0].Text, sections[0].No))
        if (auto p = MetaProblem(l)) return p;
    // The later sections are reached only if the earlier ones had no problem. One call names one
    // problem, and the file may hold more.
    if (sections.size() > 1)
        for (const MSCLine& block : SplitPieces(sections[1].Text, kBlockSep, sections[1].No))
            if (auto p = FixedBlockProblem(NonEmptyLines(block.Text, block.No))) return p;
    if (sections.size() > 2)
        for (const MSCLine& block : SplitPieces(sections[2].Text, kBlockSep, sections[2].No))
            if (auto p = DynBlockProblem(NonEmptyLines(block.Text, block.No))) return p;
    return std::nullopt;
}
