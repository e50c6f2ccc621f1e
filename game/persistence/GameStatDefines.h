/*
 * Gives the statistics a fixed set of key words through scoped enumerations and one overloaded
 * Name. The argument's type picks the overload, and scoped enumerations do not convert to one
 * another or to int, so a value cannot reach another enumeration's table by accident. The class
 * holds no data.
 */
#pragma once
// The key words of the application, profile and run statistics. An enumeration's value name
// is its text in the keys (Name gives it).
#include <string>

class GameStatDefines {
public:
    // The values run from 0 to 16 without gaps and match the positions in the name table, so a
    // value put in the middle shifts those after it and needs its string at the same place.
    enum class ECategory : int {
        GamePlay = 0,
        Story = 1,
        Character_ = 2,
        Chapter = 3,
        Card = 4,
        Card_ = 5,
        LA = 6,
        Item = 7,
        Ft = 8,
        FtNormal = 9,
        FtDiffculty_ = 10,
        FtElite = 11,
        FtBoss = 12,
        Enemy = 13,
        PathMap = 14,
        PMN = 15,
        Class_ = 16,
    };
    enum class ECardStat : int {
        Cnt_ShowAsAward = 0,
        Cnt_SelectedAsAward = 1,
        Cnt_ShowAsGoods = 2,
        Cnt_BuyAsGoods = 3,
        Cnt_Del = 4,
        Cnt_Draw = 5,
        Cnt_Play = 6,
        Cnt_Win = 7,
    };
    // The same four words and numbers as EItemStat, so Name gives equal text for both; a key needs
    // something besides this word to tell them apart.
    enum class ELAStat : int { Cnt_ShowAsAward = 0, Cnt_SelectedAsAward = 1, Cnt_ShowAsGoods = 2, Cnt_BuyAsGoods = 3 };
    enum class EItemStat : int {
        Cnt_ShowAsAward = 0,
        Cnt_SelectedAsAward = 1,
        Cnt_ShowAsGoods = 2,
        Cnt_BuyAsGoods = 3
    };
    enum class EFightStat : int { Cnt_Enter = 0, Cnt_Win = 1, Cnt_Lose = 2, Cnt_ManualStage = 3 };
    enum class EEnemyStat : int {
        Cnt_Amount = 0,
        Cnt_DmgToPlayer = 1,
        Cnt_KillPlayer = 2,
        Cnt_Met = 3,
        Cnt_Killed = 4
    };
    enum class EGamePlayStat : int { Cnt_GameStart = 0, Cnt_Dead = 1, Cnt_FinishAGame = 2, Sum_SecDuPerAdventure = 3 };
    enum class EStoryStat : int { HasTipFirstFightPos = 0, HasTipPoison = 1 };
    enum class EStatCountThings : int {
        Chapter_EnterCnt = 0,
        Chapter_FinishCnt = 1,
        Boss_Bear_MeetCnt = 2,
        Boss_Bear_KilledCnt = 3,
        Boss_TreeMan_MeetCnt = 4,
        Boss_TreeMan_KilledCnt = 5,
    };

    static std::string Name(ECategory v);
    static std::string Name(ECardStat v);
    static std::string Name(ELAStat v);
    static std::string Name(EItemStat v);
    static std::string Name(EFightStat v);
    static std::string Name(EEnemyStat v);
    static std::string Name(EGamePlayStat v);
    static std::string Name(EStoryStat v);
    static std::string Name(EStatCountThings v);
};
