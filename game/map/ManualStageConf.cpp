#include "game/map/ManualStageConf.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"

namespace {
const std::string kSectionSep = "\n" + std::string(51, '=') + "\n";
const std::string kBlockSep = "\n" + std::string(36, '-') + "\n";

// Every part between the separators, empty parts kept.
std::vector<std::string> Split(const std::string& s, char sep) {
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
    auto b = a ? ParseInt(parts[1], source, line) : std::nullopt;
    if (!a || !b) return std::nullopt;
    return IntPair{*a, *b};
}
}  // namespace

// ---- matrices ----

bool MSC_MatrixConf::ParseFullConf(const std::string& str, int firstLine) {
    const auto lines = NonEmptyLines(str, firstLine);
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
    ParseTheMatrix(std::vector<MSCLine>(lines.begin() + 1, lines.begin() + static_cast<std::ptrdiff_t>(matrixEnd)));
    if (lines.size() > 9) ParseOtherLines(std::vector<MSCLine>(lines.begin() + 9, lines.end()));
}

void MSC_MatrixConf::ParseTheMatrix(const std::vector<MSCLine>& lines) {
    eng::Log::Info("分析矩阵配置:" + Title);
    const std::string notSet = GetNotSetFlag();
    for (int i = 0; i < 8 && i < static_cast<int>(lines.size()); ++i) {
        const auto entries = Split(lines[static_cast<size_t>(i)].Text, ' ');
        if (entries.size() != 8) {
            eng::Log::Error(At(Source, lines[static_cast<size_t>(i)].No) + "元素个数不对：" +
                            std::to_string(entries.size()));
            break;
        }
        for (int j = 0; j < 8; ++j)
            if (entries[static_cast<size_t>(j)] != notSet)
                ValidCodeList.push_back(
                    {{j, 7 - i}, entries[static_cast<size_t>(j)], lines[static_cast<size_t>(i)].No});
    }
    eng::Log::Info("有效矩阵编码个数:" + std::to_string(ValidCodeList.size()));
}

void MSC_MatrixConf::RotateMatrix(int times) {
    for (auto& c : ValidCodeList)
        for (int k = 0; k < times; ++k) c.Crdnt = GridMapUtils::GetClockwiseRotate90Crdnt(c.Crdnt);
}

void MSC_DynMC_WtList::ParseOtherLines(const std::vector<MSCLine>& otherLines) {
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
    MSC_DynMC_WtList::ParseKVThing(key, val, line);
    if (key == "GEN_FIGHT_VAL") {
        if (auto v = ParseInt(val, Source, line)) GenFightVal = *v;
    } else if (key == "TYPE_PICK_RNG") {
        if (auto r = ParseRange(val, Source, line)) TypePickRng = *r;
    }
}

int MSC_DynMC_WtList::GetRandomFillRate() const {
    const int n = static_cast<int>(ValidCodeList.size());
    if (FillRateRng.x == 100) return n;
    const int p = std::clamp(RandomUtil::RangeInclude(FillRateRng.x, FillRateRng.y), 0, 100);
    return RoundUtil::HalfToEven(static_cast<float>(p) / 100.0f * static_cast<float>(n));
}

// ---- the file ----

const char* ManualStageConf::Name(EFixedMatrixConf t) {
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
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const auto sections = SplitPieces(text, kSectionSep, 1);
    if (sections.empty()) {
        eng::Log::Error(Source + ": 获取主配置分区失败");
        return;
    }
    eng::Log::Info("主分区段数：" + std::to_string(sections.size()));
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
        m->Source = Source;
        m->ParseFullConfLines(lines);
        DynMatrixConfDict[title].push_back(std::move(m));
    }
}

const MSC_MatrixConf* ManualStageConf::Fixed(EFixedMatrixConf t) const {
    auto it = FixedMatrixConfDict.find(Name(t));
    return it == FixedMatrixConfDict.end() ? nullptr : &it->second;
}
