/*
 * Books money and HP losses by source into the tables of the chapter that is current at the moment
 * of the call, and sums the money tables again on request. Both adders ask GameCtrlQueries for the
 * chapter number, and ByChapter turns it into a reference to one of four tables. The field list at
 * the end ties the record's members to CG_RECORD.
 */
#include "game/persistence/InSessStatistic.h"

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/persistence/GameCtrlQueries.h"

namespace {
// Returns a reference to one of the arguments, not a copy, so what the caller adds lands in the
// record itself.
template <class T>
T& ByChapter(int chapNo, T& c1, T& c2, T& c3, T& c4) {
    switch (chapNo) {
    case 4: return c4;
    case 3: return c3;
    case 2: return c2;
    default: return c1;
    }
}
}  // namespace

InSessStatistic::SourceTable& InSessStatistic::MoneySourceOf(int chapNo) {
    return ByChapter(chapNo, Chap1MoneySourceDict, Chap2MoneySourceDict, Chap3MoneySourceDict, Chap4MoneySourceDict);
}

InSessStatistic::SourceTable& InSessStatistic::HPLoseSourceOf(int chapNo) {
    return ByChapter(chapNo, Chap1HPLoseSourceDict, Chap2HPLoseSourceDict, Chap3HPLoseSourceDict,
                     Chap4HPLoseSourceDict);
}

int InSessStatistic::MoneyEarned() const {
    // Negative entries lower the sum: 30 in chapter 1 and 20 and -5 in chapter 3 give 45.
    int sum = 0;
    for (const SourceTable* t :
         {&Chap1MoneySourceDict, &Chap2MoneySourceDict, &Chap3MoneySourceDict, &Chap4MoneySourceDict})
        for (const auto& [source, amt] : *t) sum = eng::AddSaturated(sum, amt);
    return sum;
}

void InSessStatistic::AddMoneySource(int amt, const std::string& key) {
    // A source seen for the first time is created at 0 by the map, then the amount is added
    // through the reference.
    int& v = MoneySourceOf(GameCtrlQueries::Get().ChapterNo())[key];
    v = eng::AddSaturated(v, amt);
}

void InSessStatistic::AddHPLoseSource(int lose, const std::string& sourceKey) {
    int& v = HPLoseSourceOf(GameCtrlQueries::Get().ChapterNo())[sourceKey];
    v = eng::AddSaturated(v, lose);
}

// The one list of the record's fields. A new member of the class must be added here too, while the
// defaulted operator== compares it either way.
#define CG_INSESS_FIELDS                                                                                               \
    MoneyAmtGetFromKillEnemy, EnteredPathMapNodeCnt, EnteredFightPMNCnt, EnteredElitePMNCnt, RestPMNUsedCnt,           \
        EnemyKillAmt, MaxDmgOneTurn, MaxContinousKill, TotalMoneyGet, RoundsCount, NoDmgContinuousFT, GiveUpBossLACnt, \
        FTAwardCardRefreshTimes, MetEliteConfGONames, MetBossConfGONames, FullDiscoveredChaps, FightCount,             \
        Chap1MoneySourceDict, Chap2MoneySourceDict, Chap3MoneySourceDict, Chap4MoneySourceDict, Chap1HPLoseSourceDict, \
        Chap2HPLoseSourceDict, Chap3HPLoseSourceDict, Chap4HPLoseSourceDict, Chap1PMNList, Chap2PMNList, Chap3PMNList, \
        Chap4PMNList, FTLoadInterruptCount, StoreRmvCardCount, RestRmvCardCount
CG_RECORD(InSessStatistic, CG_INSESS_FIELDS)
#undef CG_INSESS_FIELDS
