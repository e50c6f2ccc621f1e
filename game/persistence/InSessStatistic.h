#pragma once
// The counters of one run, kept in the run state and saved whole under "Sess_InSessStat". The
// parts that count write the fields directly; the record itself only adds to its per-chapter
// source tables.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

class InSessStatistic {
public:
    using SourceTable = std::map<std::string, int>;

    int MoneyAmtGetFromKillEnemy = 0;
    int EnteredPathMapNodeCnt = 0;
    int EnteredFightPMNCnt = 0;
    int EnteredElitePMNCnt = 0;
    int RestPMNUsedCnt = 0;
    int EnemyKillAmt = 0;
    int MaxDmgOneTurn = 0;
    int MaxContinousKill = 0;
    int TotalMoneyGet = 0;
    int RoundsCount = 0;
    int NoDmgContinuousFT = 0;
    int GiveUpBossLACnt = 0;
    int FTAwardCardRefreshTimes = 0;
    std::vector<std::string> MetEliteConfGONames;
    std::vector<std::string> MetBossConfGONames;
    std::set<int> FullDiscoveredChaps;
    int FightCount = 0;
    SourceTable Chap1MoneySourceDict, Chap2MoneySourceDict, Chap3MoneySourceDict, Chap4MoneySourceDict;
    SourceTable Chap1HPLoseSourceDict, Chap2HPLoseSourceDict, Chap3HPLoseSourceDict, Chap4HPLoseSourceDict;
    std::vector<std::string> Chap1PMNList, Chap2PMNList, Chap3PMNList, Chap4PMNList;
    int FTLoadInterruptCount = 0;
    int StoreRmvCardCount = 0;
    int RestRmvCardCount = 0;

    // Into the current chapter's table (a chapter other than 2 to 4 uses chapter 1's);
    // negative amounts are added as they come.
    void AddMoneySource(int amt, const std::string& key);
    void AddHPLoseSource(int lose, const std::string& sourceKey);

    // The table of a chapter number by the same rule.
    SourceTable& MoneySourceOf(int chapNo);
    SourceTable& HPLoseSourceOf(int chapNo);

    // The money the run earned: every gain by source, in all chapters. `TotalMoneyGet` also
    // holds the money the run started with, which no source table counts.
    int MoneyEarned() const;

    bool operator==(const InSessStatistic&) const = default;
};

void to_json(nlohmann::json& j, const InSessStatistic& c);
void from_json(const nlohmann::json& j, InSessStatistic& c);
