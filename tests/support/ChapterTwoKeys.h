/*
 * Builds a set of enemy name keys on the first call and gives later callers the same one, for
 * membership checks on an enemy's NameKey.
 */
#pragma once
// The monster pane's name keys of chapter two: every enemy its fights bring carries one.
#include <set>
#include <string>

inline const std::set<std::string>& ChapterTwoEnemyKeys() {
    static const std::set<std::string> keys = {
        "e_016_lizard",       "xe_016_lizard",         "e_017_scorpion",          "xe_017_scorpion",
        "e_018_scarab",       "xe_018_scarab",         "e_019_worm",              "xe_019_worm",
        "e_020_ghoul",        "xe_020_ghoul",          "e_021_mummy",             "xe_021_mummy",
        "e_026_fireSkull",    "e_027_desertEagle",     "e_028_tremorg",           "e_029_fireSala",
        "e_030_fatFly",       "e_boss_runeGolem",      "e_boss_shaman",           "e_elite_003_centipede",
        "e_elite_005_lizardQueen", "e_elite_005_lizardTyrant", "e_servitor_dryZombie"};
    // The set is a function-local static, so the reference outlives the call and can be kept
    // without a copy.
    return keys;
}
