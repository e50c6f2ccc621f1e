/*
 * Looks up the short codes of stage files in four fixed tables and returns the names or prefab
 * paths they stand for. Find does the search for the public functions, which differ in the table
 * they read, the folder they put in front and how they report an unknown code: floors, obstacles
 * and things give an empty optional, enemies an empty string. Nothing here changes between calls,
 * so they need no order.
 */
#include "game/map/MSCCodeMapping.h"

#include <string_view>
#include <utility>

namespace {
using Row = std::pair<std::string_view, std::string_view>;

// The same code may stand in several tables: "W01" is Water here and Highland/OFT_Wood among the
// obstacles, so a lookup in the wrong table can succeed with the wrong thing.
constexpr Row kFloors[] = {
    {"W01", "Water"},     {"W02", "SwamptLand"}, {"G01", "GrassLand"}, {"G02", "GreenLand"}, {"SA6", "DesertBrick"},
    {"SA1", "Sand_L"},    {"SA2", "Sand_M"},     {"SA3", "Sand_H"},    {"SA4", "BrownSand"}, {"SA5", "DarkSand"},
    {"M01", "LoessLand"}, {"I01", "Ice"},        {"SN1", "Snow"},      {"SN2", "SnowRoad"},  {"SN3", "SnowThick"},
};

constexpr Row kObstacles[] = {
    {"T01", "Forest/Obstacles/OFT_Tree1"}, {"T02", "Forest/Obstacles/OFT_Tree2"},
    {"T03", "Forest/Obstacles/OFT_Tree3"}, {"T04", "Desert/OFT_DeadTree"},
    {"T05", "Highland/OFT_KuTree1"},       {"T06", "Highland/OFT_KuTree2"},
    {"T07", "Highland/OFT_Tree1"},         {"T08", "Highland/OFT_Tree2"},
    {"W01", "Highland/OFT_Wood"},          {"R01", "Forest/Obstacles/OFT_StoneGray"},
    {"R02", "Desert/OFT_StoneYellowTall"}, {"R03", "Highland/OFT_StoneSnow"},
    {"C01", "Desert/OFT_CactusBall"},      {"C02", "Desert/OFT_CactusShort"},
    {"C03", "Desert/OFT_CactusTall"},
};

// "Sh1" is found here and "SH1" is not.
constexpr Row kOFTs[] = {
    {"T01", "Comm/Traps/Trap_BearTrap"},       {"T02", "Comm/Traps/Trap_Fire"},
    {"T03", "Comm/Traps/Trap_Spring"},         {"T04", "Comm/Traps/Trap_BlowUp"},
    {"T05", "Comm/Traps/Trap_Spike"},          {"T06", "Comm/Traps/Trap_BigSandBug"},
    {"T07", "Comm/Traps/Trap_SandHole"},       {"T08", "Comm/Traps/Trap_SandPortal"},
    {"T09", "Comm/Traps/TrapPop_Arrows"},      {"T10", "Comm/Traps/TrapPop_Poison"},
    {"T11", "Comm/Traps/Trap_IceLeafs"},       {"T12", "Comm/Traps/Trap_RuneStone"},
    {"M01", "Comm/Traps/Trap_DynamiteBarrel"}, {"Sh1", "Forest/Shelters/OFT_Shrub"},
    {"Sh2", "Highland/OFT_ShrubSnow"},         {"P01", "Highland/OFT_SnowPlant"},
    {"I01", "Interactive/SkullTable"},
};

// There are 35 rows, and DynBlockProblem in ManualStageConf.cpp writes that number out as the
// upper bound of TYPE_PICK_RNG, so a new row needs that bound raised too. The numbering has gaps:
// "004" and "B04" are not codes.
constexpr Row kEnemies[] = {
    {"002", "Enemy002_Skeleton"},
    {"003", "Enemy003_FlyThing"},
    {"006", "Enemy006_Frog"},
    {"008", "Enemy008_Goblin"},
    {"009", "Enemy009_Snake"},
    {"010", "Enemy010_Wolf"},
    {"011", "Enemy011_WildBoar"},
    {"012", "Enemy012_Gnoll"},
    {"013", "Enemy013_Orc"},
    {"014", "Enemy014_Hedgehog"},
    {"015", "Enemy015_Boomer"},
    {"016", "Enemy016_Lizard"},
    {"017", "Enemy017_Scorpion"},
    {"018", "Enemy018_Scarab"},
    {"019", "Enemy019_Worm"},
    {"020", "Enemy020_Ghoul"},
    {"021", "Enemy021_Mummy"},
    {"022", "Enemy022_Yeti"},
    {"023", "Enemy023_IceDemon"},
    {"024", "Enemy024_IceWolf"},
    {"025", "Enemy025_BoneDragon"},
    {"026", "Enemy026_FireSkull"},
    {"027", "Enemy027_DesertEagle"},
    {"028", "Enemy028_Tremorg"},
    {"B01", "Boss001_HugeBear"},
    {"B02", "Boss002_TreeMan"},
    {"B03", "Boss003_ShamanKing"},
    {"B05", "Boss005_Witch"},
    {"B0M", "Boss_DarkMage"},
    {"B0D", "Boss_TheDragon"},
    {"E01", "Elite001_Suancailong"},
    {"S01", "Enemy_Servitor_SmallBear"},
    {"S02", "Enemy_Servitor_DryZombie"},
    {"S03", "Enemy_Servitor_LittleDryad"},
    {"S04", "Enemy_Servitor_Guo"},
};

const std::string kThingFolder = "Prefabs/OnMapThings/";

// N is deduced from the table, so rows can be added without touching a count. The search runs from
// the top and the first match wins. The returned view points into a string literal and stays valid
// after the call.
template <size_t N>
std::optional<std::string_view> Find(const Row (&table)[N], const std::string& code) {
    for (const Row& r : table)
        if (r.first == code) return r.second;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> MSCCodeMapping::GetFloorName(const std::string& code) {
    if (auto v = Find(kFloors, code)) return std::string(*v);
    return std::nullopt;
}

std::optional<std::string> MSCCodeMapping::GetEnvObstaclePath(const std::string& code) {
    if (auto v = Find(kObstacles, code)) return kThingFolder + std::string(*v);
    return std::nullopt;
}

std::optional<std::string> MSCCodeMapping::GetOFTPath(const std::string& code) {
    if (auto v = Find(kOFTs, code)) return kThingFolder + std::string(*v);
    return std::nullopt;
}

std::string MSCCodeMapping::GetEnemyPrefabName(const std::string& code) {
    auto v = Find(kEnemies, code);
    return v ? std::string(*v) : std::string();
}

// The path alone does not show that a code was unknown; a caller who needs to know tests
// GetEnemyPrefabName for an empty result.
std::string MSCCodeMapping::GetEnemyPath(const std::string& code) {
    return "Prefabs/Enemies/" + GetEnemyPrefabName(code);
}
