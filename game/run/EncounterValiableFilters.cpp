/*
 * Decides whether an encounter may be drawn now, by testing its parameter record against the run
 * and the profile. ParseParam has to come before IsValiable, because the tests read orgParam, and
 * RegisterFilters has to run before a filter can be made by name. Where the session or the profile
 * statistics are fetched and missing, the answer is false; a missing map gives a count of 0
 * instead, which can still pass.
 */
#include "game/run/EncounterValiableFilters.h"

#include "game/core/ObjectMaker.h"
#include "game/logic_effects/EffectParams.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"

namespace {
// An empty count needs one entry; a count below 1 is 1 too.
int MinCount(const std::string& s) {
    // A text from which ReadInt gets no value counts as 1 as well, so a bad parameter never turns
    // the test into one that passes at 0 entries.
    const int n = s.empty() ? 1 : EffectParams::ReadInt(s).value_or(1);
    return n < 1 ? 1 : n;
}

GameStatCollectorORV* ProfileStat() {
    GameProfileData* profile = PathMapRun::Profile();
    return profile ? profile->ProfileStat.get() : nullptr;
}

int EventEnterCount() {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    return map ? map->GetStat("PMN_Event") : 0;
}

template <class T>
void Enter(const char* name) {
    ObjectMaker::Register<EncounterValiableFilter, T>(name);
}
}  // namespace

// Nodes without Data are passed over. Without a map the count is 0, so the two filters built on it
// fail.
int EncounterValiableFilter::CountHiddenUnvisitedNodes(const std::string& pmnClassName) {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    if (!map) return 0;
    int n = 0;
    for (PathMapV3Node* node : map->GetAllValidNodesList())
        if (node->Data && node->Data->ClassName() == pmnClassName && !node->HasVisited && !node->IsVisible) ++n;
    return n;
}

// Passes while at least one such chest node is still hidden and unvisited, and fails once none is
// left.
bool EVF_AllChestVisible::IsValiable() { return CountHiddenUnvisitedNodes("PMN_LgdArtifactChest") > 0; }
bool EVF_NotAllRestVisible::IsValiable() { return CountHiddenUnvisitedNodes("PMN_Rest") > 0; }

bool EVF_InvisiblePMNAmt::IsValiable() {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    int n = 0;
    if (map)
        for (PathMapV3Node* node : map->GetAllValidNodesList())
            if (node->GOInvisible && node->GOInvisible->activeSelf()) ++n;
    return n >= orgParam.IntParam;
}

// IntParam is the chapter and StrParam the least count: 2 with "3" needs chapter 2 entered three
// times, 2 with an empty text needs it once.
bool EVF_ChapterEnteredTimes::IsValiable() {
    GameStatCollectorORV* stat = ProfileStat();
    return stat && stat->GetChapterEnterCnt(orgParam.IntParam) >= MinCount(orgParam.StrParam);
}

bool EVF_ChapterPassedTimes::IsValiable() {
    GameStatCollectorORV* stat = ProfileStat();
    return stat && stat->GetChapterPassCnt(orgParam.IntParam) >= MinCount(orgParam.StrParam);
}

// Both bounds are strict: with 3, this one passes at 0 to 2 events and the next from 4 on, so
// exactly 3 passes neither.
bool EVF_EncounterCntLessThan::IsValiable() { return EventEnterCount() < orgParam.IntParam; }
bool EVF_EncounterCntMoreThan::IsValiable() { return EventEnterCount() > orgParam.IntParam; }

bool EVF_LAFragEnough::IsValiable() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->LAFragAmount >= orgParam.IntParam;
}

bool EVF_MoneyEnough::IsValiable() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->Money >= orgParam.IntParam;
}

bool EVF_OnlyCharactor::IsValiable() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->CharactorNameKey == orgParam.StrParam;
}

bool EVF_OnlyCharactorCategory::IsValiable() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->CharactorCategoryKey == orgParam.StrParam;
}

// Not the plain opposite of the filter above: without a session both fail.
bool EVF_ExceptCharactorCategory::IsValiable() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->CharactorCategoryKey != orgParam.StrParam;
}

bool EVF_WithLA::IsValiable() { return PathMapRun::HasLA(orgParam.StrParam); }

// The parameter is a list here, and one held artifact is enough to fail. An empty list passes.
bool EVF_WithOutLA::IsValiable() {
    for (const std::string& key : EffectParams::SplitList(orgParam.StrParam))
        if (!key.empty() && PathMapRun::HasLA(key)) return false;
    return true;
}

void EncounterValiableFilter::RegisterFilters() {
    Enter<EVF_AllChestVisible>("EVF_AllChestVisible");
    Enter<EVF_NotAllRestVisible>("EVF_NotAllRestVisible");
    Enter<EVF_InvisiblePMNAmt>("EVF_InvisiblePMNAmt");
    Enter<EVF_ChapterEnteredTimes>("EVF_ChapterEnteredTimes");
    Enter<EVF_ChapterPassedTimes>("EVF_ChapterPassedTimes");
    Enter<EVF_EncounterCntLessThan>("EVF_EncounterCntLessThan");
    Enter<EVF_EncounterCntMoreThan>("EVF_EncounterCntMoreThan");
    Enter<EVF_LAFragEnough>("EVF_LAFragEnough");
    Enter<EVF_MoneyEnough>("EVF_MoneyEnough");
    Enter<EVF_OnlyCharactor>("EVF_OnlyCharactor");
    Enter<EVF_OnlyCharactorCategory>("EVF_OnlyCharactorCategory");
    Enter<EVF_ExceptCharactorCategory>("EVF_ExceptCharactorCategory");
    Enter<EVF_WithLA>("EVF_WithLA");
    Enter<EVF_WithOutLA>("EVF_WithOutLA");
}
