#pragma once
// Builds the earlier chapter map: phase 0 with the start, phases of 1 to MainPathAmt + 2 frames
// linked without crossing lines, a rest in every frame of the phase before the boss, the boss
// phase, the configured kinds placed by path rules, fights in the frames left empty, and some
// nodes marked unknown. Static; keeps nothing between calls.
#include <vector>

#include "engine/core/Math.h"
#include "game/legacy/PathMapGenRecords.h"

class PathMapGenerator {
public:
    // A candidate link between frame IdxPrevFrame of one phase and IdxNextFrame of the next.
    struct VLine {
        int IdxPrevFrame = 0, IdxNextFrame = 0;
        eng::Vec2 PosPrevFrame{}, PosNextFrame{};
        eng::Vec2 GetLinkCenterPos() const { return (PosPrevFrame + PosNextFrame) * 0.5f; }
    };
    using LinkMethod = std::vector<VLine>;
    using FramePath = std::vector<StepFrame*>;

    // Above this many start-to-boss paths, rules are rated on this many drawn uniformly.
    static constexpr int kMaxTestedPaths = 5000;
    // Above this many subsets of empty frames, this many are drawn.
    static constexpr int kMaxTestedSubsets = 5000;

    PathMapGenerator() = delete;

    static StepPhaseList GenPathMap(const ChapterPathMapGenConf& genConf,
                                    const std::vector<PathMapNodeGenDef>* nodeGenDefList,
                                    const PathMapNodeSetUnknownConfDef& nodeSetUnknownConf);
    // Appends the next phase (phases 0 and 1 on an empty list). False only when the frame-change
    // pick had no rates to pick from (logged): no later phase can be drawn either.
    // A developer's two-phase map: the start, and after it one shop of phase 1 (its stock
    // rolled), so the earlier shop can be reached in one step.
    static StepPhaseList GenDevMap();
    static bool SpawnNextPhase(const ChapterPathMapGenConf& genConf, StepPhaseList& ret);
    // Groups of valid link methods, in increasing line count.
    static std::vector<std::vector<LinkMethod>> GetAllLinkMethods(int prevFrameAmt, int nextFrameAmt);
    static void GenContentNodes(StepPhaseList& allPhase, const std::vector<PathMapNodeGenDef>* nodeGenDefList);
    static void RecursionGetFramePath(StepFrame* frame, FramePath currPath, std::vector<FramePath>& resultList);
    // The number of start-to-boss frame paths, counted phase by phase.
    static long long CountFramePaths(const StepPhaseList& allPhase);
    // Every path when there are at most kMaxTestedPaths, else that many drawn uniformly (repeats
    // allowed).
    static std::vector<FramePath> GetTestedFramePaths(const StepPhaseList& allPhase);
};
