/*
 * Hands out one fixed set of enemy name keys, in the form that PlayNotingEnemies and
 * ContentNames::OnlyEnemiesOf take as chapterKeys to look up an enemy's NameKey.
 */
#pragma once
// The monster pane's name keys of chapter three: every enemy its fights bring carries one.
#include <set>
#include <string>

inline const std::set<std::string>& ChapterThreeEnemyKeys() {
    // Lookups match the whole string, so an xe_ key needs its own entry: xe_022_yeti is listed
    // beside e_022_yeti, while e_024_iceWolf stands alone and xe_024_iceWolf would count as
    // foreign to the chapter.
    static const std::set<std::string> keys = {
        "e_022_yeti",          "xe_022_yeti",          "e_023_iceDemon",          "xe_023_iceDemon",
        "e_024_iceWolf",       "e_025_boneDragon",     "e_031_shadowInSnow",      "e_032_frostBug",
        "xe_032_frostBug",     "e_033_icicleMonster",  "e_034_iceFrog",           "xe_034_iceFrog",
        "e_035_beholder",      "xe_035_beholder",      "e_036_eggOfFrostBug",     "xe_036_eggOfFrostBug",
        "e_037_coldAssistant", "xe_037_coldAssistant", "e_038_tamer",             "e_039_iceBull",
        "e_boss_darkDragonKnight", "e_boss_darkKnight", "e_boss_darkMage",        "e_boss_darkMageRampageA",
        "e_boss_darkMageRampageB", "e_boss_theDragon",  "e_elite_004_griffin",    "e_elite_006_mindKiller",
        "e_servitor_blackShadow",  "e_servitor_boneDragon", "e_servitor_demonWolf", "e_servitor_snowWolf",
        "e_servitor_xwarrior1",    "e_servitor_xwarrior2"};
    return keys;
}
