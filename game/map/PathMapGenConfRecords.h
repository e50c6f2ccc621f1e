#pragma once
// The earlier path map's generator settings, one record set per chapter (the chapter's
// settings object carries them, PathMapChapterGenConfGO). The generator is in game/legacy.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/WeightThing.h"

struct PathMapPhaseFrameGenRates {
    int KeepRate = 50;
    int Expand1Rate = 40, Expand2Rate = 10, Cut1Rate = 40, Cut2Rate = 10;
    // +1, +2, -1, -2, each only when its rate is above 0.
    std::vector<WeightThing> GetChangeRates() const;
};

struct PathMapPhaseExpandLinkRates {
    int Expand0LinkRate = 1, Expand1LinkRate = 0, Expand2LinkRate = 0;
    std::vector<WeightThing> GetRates() const;
    PathMapPhaseExpandLinkRates CloneMe() const { return *this; }
};

struct ChapterPathMapGenConf {
    Crdnt PhaseRange{12, 15};
    int MainPathAmt = 3;
    int MinFramePerPhaseConf = 2;
    PathMapPhaseExpandLinkRates ExpandLinkRates;
    PathMapPhaseFrameGenRates FrameGenRateAtMainPathCnt;

    int MinFramePerPhase() const;
    int MaxFramePerPhase() const { return MainPathAmt + 2; }
    PathMapPhaseFrameGenRates GetNextPhaseGenRate(int lastPhaseFrameAmt) const;
};

struct PathMapNodeGenDef {
    std::string DataClassName;
    int OffsetFromStart = 0;
    int OffsetFromEnd = 0;
    Crdnt PathCoverRateLimitRng{0, 100};
    Crdnt AmtLimitRng{1, 5};
    int MaxAmtLimitPerPath = 0;
    int MinInterval = 1;
};

struct PathMapNodeSetUnknownConfDef {
    Crdnt UnknownPercentRng{10, 15};
    std::optional<std::vector<std::string>> MustKnowNodeClassName;
    int PhaseStartOffset = 0;
    int PhaseEndOffset = 0;
};

// A chapter's settings (the engine's chapter settings object carried them as a component).
struct PathMapChapterGenConf {
    ChapterPathMapGenConf PathMapGenConf;
    std::optional<std::vector<PathMapNodeGenDef>> NodeGenDefList;
    PathMapNodeSetUnknownConfDef NodeSetUnknownConf;
};

void from_json(const nlohmann::json& j, PathMapPhaseFrameGenRates& c);
void from_json(const nlohmann::json& j, PathMapPhaseExpandLinkRates& c);
void from_json(const nlohmann::json& j, ChapterPathMapGenConf& c);
void from_json(const nlohmann::json& j, PathMapNodeGenDef& c);
void from_json(const nlohmann::json& j, PathMapNodeSetUnknownConfDef& c);
void from_json(const nlohmann::json& j, PathMapChapterGenConf& c);
