/*
 * Supplies the path map generator with weighted choices computed from a chapter's settings.
 * GetNextPhaseGenRate selects a rate set by comparing the last phase's frame count with
 * MainPathAmt, and that set's GetChangeRates turns it into signed frame changes with weights. The
 * link rates become a similar list through GetRates. The macro lines at the end name the fields
 * read from JSON, so a new setting has to be added there too.
 */
#include "game/map/PathMapGenConfRecords.h"

#include "engine/core/Fields.h"
#include "game/core/JsonRecords.h"

namespace {
void AddRate(std::vector<WeightThing>& list, int val, int weight) {
    // Rates of 0 or less add no entry, so a list can come out empty.
    if (weight <= 0) return;
    WeightThing w;
    w.IntVal = val;
    w.Weight = weight;
    list.push_back(w);
}
}  // namespace

// KeepRate is not in the list, so the caller has to treat "no change" separately. The defaults
// give 1, 2, -1, -2 with weights 40, 10, 40, 10.
std::vector<WeightThing> PathMapPhaseFrameGenRates::GetChangeRates() const {
    std::vector<WeightThing> list;
    AddRate(list, 1, Expand1Rate);
    AddRate(list, 2, Expand2Rate);
    AddRate(list, -1, Cut1Rate);
    AddRate(list, -2, Cut2Rate);
    return list;
}

std::vector<WeightThing> PathMapPhaseExpandLinkRates::GetRates() const {
    std::vector<WeightThing> list;
    AddRate(list, 0, Expand0LinkRate);
    AddRate(list, 1, Expand1LinkRate);
    AddRate(list, 2, Expand2LinkRate);
    return list;
}

int ChapterPathMapGenConf::MinFramePerPhase() const {
    // With MainPathAmt 3, a setting of 2 gives 2, 5 is capped to 3, and 0 or less gives 1.
    return MinFramePerPhaseConf < 1 ? 1 : std::min(MainPathAmt, MinFramePerPhaseConf);
}

PathMapPhaseFrameGenRates ChapterPathMapGenConf::GetNextPhaseGenRate(int lastPhaseFrameAmt) const {
    const PathMapPhaseFrameGenRates& b = FrameGenRateAtMainPathCnt;
    const int m = MainPathAmt;
    if (lastPhaseFrameAmt == m) return b;
    PathMapPhaseFrameGenRates r;
    // Copied before the cases, so even a frame count more than 2 away from MainPathAmt uses the
    // configured KeepRate.
    r.KeepRate = b.KeepRate;
    if (lastPhaseFrameAmt == m + 1) {
        // Integer division drops the remainder: a Cut2Rate of 10 adds 3 to each of the three
        // rates, so the default rates become 43, 13, 43, 0 and add up to 99, not 100.
        r.Expand1Rate = b.Expand1Rate + b.Cut2Rate / 3;
        r.Expand2Rate = b.Expand2Rate + b.Cut2Rate / 3;
        r.Cut1Rate = b.Cut1Rate + b.Cut2Rate / 3;
        r.Cut2Rate = 0;
    } else if (lastPhaseFrameAmt == m + 2) {
        r.Expand1Rate = b.Expand1Rate + (b.Cut1Rate + b.Cut2Rate) / 2;
        r.Expand2Rate = b.Expand2Rate + (b.Cut1Rate + b.Cut2Rate) / 2;
        r.Cut1Rate = 0;
        r.Cut2Rate = 0;
    } else if (lastPhaseFrameAmt == m - 1) {
        r.Expand1Rate = b.Expand1Rate + b.Expand2Rate / 3;
        r.Expand2Rate = 0;
        r.Cut1Rate = b.Cut1Rate + b.Expand2Rate / 3;
        r.Cut2Rate = b.Cut2Rate + b.Expand2Rate / 3;
    } else if (lastPhaseFrameAmt == m - 2) {
        r.Expand1Rate = 0;
        r.Expand2Rate = 0;
        r.Cut1Rate = b.Cut1Rate + (b.Expand1Rate + b.Expand2Rate) / 2;
        r.Cut2Rate = b.Cut2Rate + (b.Expand1Rate + b.Expand2Rate) / 2;
    }  // else: the record's own defaults, 40, 10, 40, 10
    return r;
}

CG_RECORD_READ(PathMapPhaseFrameGenRates, KeepRate, Expand1Rate, Expand2Rate, Cut1Rate, Cut2Rate)
CG_RECORD_READ(PathMapPhaseExpandLinkRates, Expand0LinkRate, Expand1LinkRate, Expand2LinkRate)
CG_RECORD_READ(ChapterPathMapGenConf, PhaseRange, MainPathAmt, MinFramePerPhaseConf, ExpandLinkRates,
               FrameGenRateAtMainPathCnt)
CG_RECORD_READ(PathMapNodeGenDef, DataClassName, OffsetFromStart, OffsetFromEnd, PathCoverRateLimitRng, AmtLimitRng,
               MaxAmtLimitPerPath, MinInterval)
CG_RECORD_READ(PathMapNodeSetUnknownConfDef, UnknownPercentRng, MustKnowNodeClassName, PhaseStartOffset,
               PhaseEndOffset)
CG_RECORD_READ(PathMapChapterGenConf, PathMapGenConf, NodeGenDefList, NodeSetUnknownConf)
