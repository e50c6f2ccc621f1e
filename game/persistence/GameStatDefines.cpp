/*
 * Turns a statistic's enumeration value into its key text. Each Name overload hands EnumName the
 * value and a table whose strings stand in the order of the enumeration's values, starting at 0,
 * so a table and its enumeration must change together. The tables are constant, and no other state
 * is kept between calls.
 */
#include "game/persistence/GameStatDefines.h"

#include "game/persistence/EnumNames.h"

namespace {

// Shared by ELAStat and EItemStat, whose four values have the same names and numbers; a value
// added to only one of them needs a table of its own.
const char* const kAwardNames[] = {"Cnt_ShowAsAward", "Cnt_SelectedAsAward", "Cnt_ShowAsGoods", "Cnt_BuyAsGoods"};

}  // namespace

std::string GameStatDefines::Name(ECategory v) {
    // Seventeen strings for the values 0 to 16. The spelling is part of the keys, with "Card" and
    // "Card_" as two separate entries, so after a change here counts kept under the old text are
    // no longer found.
    static const char* const n[] = {"GamePlay", "Story", "Character_", "Chapter",  "Card",         "Card_",
                                    "LA",       "Item",  "Ft",         "FtNormal", "FtDiffculty_", "FtElite",
                                    "FtBoss",   "Enemy", "PathMap",    "PMN",      "Class_"};
    return EnumName(v, n);
}
std::string GameStatDefines::Name(ECardStat v) {
    static const char* const n[] = {"Cnt_ShowAsAward", "Cnt_SelectedAsAward",
                                    "Cnt_ShowAsGoods", "Cnt_BuyAsGoods",
                                    "Cnt_Del",         "Cnt_Draw",
                                    "Cnt_Play",        "Cnt_Win"};
    return EnumName(v, n);
}
std::string GameStatDefines::Name(ELAStat v) { return EnumName(v, kAwardNames); }
std::string GameStatDefines::Name(EItemStat v) { return EnumName(v, kAwardNames); }
std::string GameStatDefines::Name(EFightStat v) {
    static const char* const n[] = {"Cnt_Enter", "Cnt_Win", "Cnt_Lose", "Cnt_ManualStage"};
    return EnumName(v, n);
}
std::string GameStatDefines::Name(EEnemyStat v) {
    static const char* const n[] = {"Cnt_Amount", "Cnt_DmgToPlayer", "Cnt_KillPlayer", "Cnt_Met", "Cnt_Killed"};
    return EnumName(v, n);
}
std::string GameStatDefines::Name(EGamePlayStat v) {
    static const char* const n[] = {"Cnt_GameStart", "Cnt_Dead", "Cnt_FinishAGame", "Sum_SecDuPerAdventure"};
    return EnumName(v, n);
}
std::string GameStatDefines::Name(EStoryStat v) {
    static const char* const n[] = {"HasTipFirstFightPos", "HasTipPoison"};
    return EnumName(v, n);
}
std::string GameStatDefines::Name(EStatCountThings v) {
    static const char* const n[] = {"Chapter_EnterCnt",    "Chapter_FinishCnt",    "Boss_Bear_MeetCnt",
                                    "Boss_Bear_KilledCnt", "Boss_TreeMan_MeetCnt", "Boss_TreeMan_KilledCnt"};
    return EnumName(v, n);
}
