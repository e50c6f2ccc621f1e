// The earlier path-map generator: phase counts and frame changes, link methods, the placement
// rules' limits and errors, and the widest map, whose paths are too many to test one by one.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/legacy/PathMapGenerator.h"
#include "game/legacy/PathMapData.h"
#include "game/legacy/StepNodes.h"
#include "support/LogCapture.h"

namespace {
// An index past the end never touches the list. The start check below passes size() - 1, which
// wraps to the largest size_t on an empty list and is caught by the same test.
std::string NodeClass(const StepFrame& f, size_t i = 0) {
    return i < f.NodeList.size() ? f.NodeList[i]->ClassName() : "";
}

// Every link recorded on both ends, frames and nodes alike.
void ExpectLinksBothWays(const StepPhaseList& map) {
    // The walk starts from the forward lists and looks up the owner in the back list of each
    // target. It compares raw pointers, because the phases own the frames and the link lists only
    // refer to them.
    for (auto& phase : map)
        for (auto& frame : phase->FrameList) {
            for (StepFrame* next : frame->LinkNextList) {
                const auto& back = next->LinkPrevList;
                EXPECT_NE(std::find(back.begin(), back.end(), frame.get()), back.end());
            }
            for (auto& node : frame->NodeList)
                for (StepNode* next : node->LinkNextList) {
                    const auto& back = next->LinkPrevList;
                    EXPECT_NE(std::find(back.begin(), back.end(), node.get()), back.end());
                }
        }
}

// Builds bare phases without nodes, each frame bound to all frames of the phase before. {1, 2, 1}
// gives four links and two start-to-end paths.
StepPhaseList PhasesOf(std::vector<int> frameCounts) {
    StepPhaseList map;
    for (int count : frameCounts) {
        auto phase = std::make_unique<StepPhase>();
        for (int i = 0; i < count; ++i) {
            StepFrame* f = phase->AddEmptyFrame();
            // The new phase is not in the map yet, so map.back() is still the phase before it. The
            // first phase finds the map empty and binds nothing.
            if (!map.empty())
                for (auto& prev : map.back()->FrameList) f->BindFrameAsMyPrev(prev.get());
        }
        // Only the owning pointer moves. The phase and its frames stay where they are, so the
        // links made above remain valid.
        map.push_back(std::move(phase));
    }
    return map;
}
}  // namespace

class PathMapGeneratorTest : public ::testing::Test {
protected:
    // Rules name their nodes by class-name string, so the kinds have to be registered before a
    // generator can make them.
    void SetUp() override { RegisterStepNodes(); }
};

// Twelve fixed seeds each give a whole map that must keep the same structure: a single start, a
// rest phase, a single boss, and one to five frames in each phase between the ends.
TEST_F(PathMapGeneratorTest, TheDefaultRangeGivesThirteenToSixteenPhasesWithRestsBeforeTheBoss) {
    const PathMapChapterGenConf conf = PathMapDataConf("chapter_default.json");
    std::set<size_t> sizes;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        eng::Random::InitState(seed);
        // The rule list goes in as a plain pointer into conf, which outlives the call. The
        // empty-rates test passes nullptr here instead.
        const StepPhaseList map = PathMapGenerator::GenPathMap(conf.PathMapGenConf, &*conf.NodeGenDefList,
                                                               conf.NodeSetUnknownConf);
        ASSERT_GE(map.size(), 13u) << seed;
        ASSERT_LE(map.size(), 16u) << seed;
        sizes.insert(map.size());
        ASSERT_EQ(map.front()->FrameList.size(), 1u);
        const StepFrame& start = *map.front()->FrameList[0];
        // SNStart is looked for at the end of the list, so other nodes may stand before it in the
        // start frame.
        EXPECT_EQ(NodeClass(start, start.NodeList.size() - 1), "SNStart");
        for (auto& f : map[map.size() - 2]->FrameList) EXPECT_EQ(NodeClass(*f), "SNRest");
        ASSERT_EQ(map.back()->FrameList.size(), 1u);
        EXPECT_EQ(NodeClass(*map.back()->FrameList[0]), "SNBoss");
        // Equal counts mean that each rest frame leads to the boss and none is a dead end.
        EXPECT_EQ(map.back()->FrameList[0]->LinkPrevList.size(), map[map.size() - 2]->FrameList.size());
        int unknown = 0;
        // Leaves out the start and the boss; a map of 13 phases is checked from 1 to 11. Writing p
        // + 1 < size() avoids subtracting from an unsigned value.
        for (size_t p = 1; p + 1 < map.size(); ++p) {
            const int frames = static_cast<int>(map[p]->FrameList.size());
            EXPECT_GE(frames, 1);
            EXPECT_LE(frames, 5);
            for (auto& f : map[p]->FrameList) {
                ASSERT_FALSE(f->NodeList.empty());
                for (auto& n : f->NodeList) {
                    EXPECT_EQ(n->PhaseNo, static_cast<int>(p));
                    unknown += n->IsUnknown;
                    if (n->IsUnknown) {
                        EXPECT_STRNE(n->ClassName(), "SNRest") << "listed as always known";
                    }
                }
            }
        }
        EXPECT_GE(unknown, 1);
        ExpectLinksBothWays(map);
    }
    // One size over all twelve seeds would mean a fixed count, which the range checks inside the
    // loop cannot tell from a drawn one.
    EXPECT_GT(sizes.size(), 1u) << "the phase count is drawn";
}

TEST_F(PathMapGeneratorTest, TheNextPhaseVariesAroundTheMainPathNotTheLastPhase) {
    ChapterPathMapGenConf conf;  // MainPathAmt 3, default rates
    struct Case {
        int last;
        std::set<int> allowed;
    };
    // With the main path at 3, a last phase of 5 allows 3 to 5, one of 1 allows 1 to 3, and one of
    // exactly 3 allows both sides, 1 to 5.
    for (const Case& c : {Case{5, {3, 4, 5}}, Case{1, {1, 2, 3}}, Case{3, {1, 2, 3, 4, 5}}}) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            eng::Random::InitState(seed);
            // SpawnNextPhase appends to the map it is given, so each seed needs a fresh one. The
            // drawn phase is then the third.
            StepPhaseList map = PhasesOf({1, c.last});
            ASSERT_TRUE(PathMapGenerator::SpawnNextPhase(conf, map));
            ASSERT_EQ(map.size(), 3u);
            seen.insert(static_cast<int>(map.back()->FrameList.size()));
        }
        // Set equality asks for two things: no count outside the allowed ones, and each allowed
        // one drawn at least once in the 200 seeds.
        EXPECT_EQ(seen, c.allowed) << "after " << c.last << " frames";
    }
}

TEST_F(PathMapGeneratorTest, TwoThreeFramePhasesHaveSevenLinesAndOneStraightMethodOfThree) {
    LogCapture log(eng::LogLevel::Log);
    const auto groups = PathMapGenerator::GetAllLinkMethods(3, 3);
    // Seven is three straight lines plus four diagonals between neighbouring indexes; 0 to 2 and 2
    // to 0 are not among them.
    EXPECT_TRUE(log.Has("[PathMapGenerator] possibleLinks.Count = 7"));
    ASSERT_FALSE(groups.empty());
    // The result nests groups, then methods, then lines. The first group has the fewest lines, and
    // its single method joins each frame to the one with its own index.
    ASSERT_EQ(groups[0].size(), 1u);
    ASSERT_EQ(groups[0][0].size(), 3u);
    for (const auto& line : groups[0][0]) EXPECT_EQ(line.IdxPrevFrame, line.IdxNextFrame);
    for (const auto& group : groups)
        for (const auto& method : group) {
            // A line from 0 to 1 crosses one from 1 to 0, so a method may hold either of them but
            // not both.
            bool down = false, up = false;
            for (const auto& l : method) {
                down = down || (l.IdxPrevFrame == 0 && l.IdxNextFrame == 1);
                up = up || (l.IdxPrevFrame == 1 && l.IdxNextFrame == 0);
            }
            EXPECT_FALSE(down && up) << "crossing diagonals";
        }
    // The first method of each group stands for its group, and the line count must rise strictly
    // from one group to the next.
    for (size_t g = 1; g < groups.size(); ++g) EXPECT_GT(groups[g][0].size(), groups[g - 1][0].size());
}

TEST_F(PathMapGeneratorTest, AnAmountEqualToTheEmptyFramesStopsItsRule) {
    // Start frame, two frames, the boss: three empty frames.
    auto build = [] {
        StepPhaseList map = PhasesOf({1, 2, 1});
        // A frame that holds a node is not empty, so the boss leaves 3 of the 4 frames free for
        // the rule.
        map.back()->FrameList[0]->NodeList.push_back(std::make_shared<SNBoss>());
        return map;
    };
    // ClassName() returns a C string; wrapping it in std::string makes == compare the text and not
    // the pointers.
    auto placed = [](const StepPhaseList& map) {
        int n = 0;
        for (auto& p : map)
            for (auto& f : p->FrameList)
                for (auto& node : f->NodeList) n += std::string(node->ClassName()) == "SNEvent";
        return n;
    };
    PathMapNodeGenDef rule;
    rule.DataClassName = "SNEvent";
    // No spacing is demanded, so the number of empty frames alone decides the outcome.
    rule.MinInterval = 0;
    struct Case {
        Crdnt amounts;
        int placedNodes;
    };
    for (const Case& c : {Case{{3, 3}, 0}, Case{{2, 3}, 2}}) {
        eng::Random::InitState(3);
        StepPhaseList map = build();
        rule.AmtLimitRng = c.amounts;
        LogCapture log(eng::LogLevel::Error);
        const std::vector<PathMapNodeGenDef> rules{rule};
        PathMapGenerator::GenContentNodes(map, &rules);
        // The message says that the remaining empty frames are too few, and 3 for 3 already counts
        // as too few. Both cases log the amount 3 once; {3, 3} then places nothing, while {2, 3}
        // still ends with two nodes.
        EXPECT_EQ(log.Count("剩余空Frame根本不够放东西！: Node = SNEvent, allEmptyFrames.Count = 3, amt = 3"), 1);
        EXPECT_EQ(placed(map), c.placedNodes);
    }
}

TEST_F(PathMapGeneratorTest, BadRulesAndEmptyRatesAreOneErrorLineAndPlaceNothing) {
    {
        StepPhaseList map = PhasesOf({1, 3, 3, 1});
        PathMapNodeGenDef rule;
        // No node kind is registered under this name, so the rule fails when its node is to be
        // made, and the frames must stay as they were.
        rule.DataClassName = "SNNoSuchNode";
        LogCapture log(eng::LogLevel::Error);
        const std::vector<PathMapNodeGenDef> rules{rule};
        PathMapGenerator::GenContentNodes(map, &rules);
        EXPECT_EQ(log.Count(""), 1);
        EXPECT_TRUE(log.Has("SNNoSuchNode"));
        for (auto& p : map)
            for (auto& f : p->FrameList) EXPECT_TRUE(f->NodeList.empty());
    }
    {
        ChapterPathMapGenConf conf;
        conf.PhaseRange = {8, 8};
        // With all rates zero no frame count can be drawn. Generation stops after one error, but
        // the map is still closed with its rests and boss: 3 phases instead of the 8 asked for.
        conf.FrameGenRateAtMainPathCnt = {0, 0, 0, 0, 0};
        eng::Random::InitState(1);
        LogCapture log(eng::LogLevel::Error);
        const StepPhaseList map = PathMapGenerator::GenPathMap(conf, nullptr, {});
        EXPECT_EQ(log.Count(""), 1);
        EXPECT_EQ(map.size(), 3u) << "start, main path (rests), boss";
    }
}

TEST_F(PathMapGeneratorTest, TheWidestMapGenerates) {
    const PathMapChapterGenConf conf = PathMapDataConf("chapter_widest.json");
    eng::Random::InitState(11);
    const StepPhaseList map =
        PathMapGenerator::GenPathMap(conf.PathMapGenConf, &*conf.NodeGenDefList, conf.NodeSetUnknownConf);
    ASSERT_EQ(map.size(), 16u);
    // Starts at 2, so the phase right after the start is not held to five frames. With 16 phases
    // this covers 2 to 14.
    for (size_t p = 2; p + 1 < map.size(); ++p) EXPECT_EQ(map[p]->FrameList.size(), 5u);
    int events = 0;
    for (auto& p : map)
        for (auto& f : p->FrameList)
            for (auto& n : f->NodeList) events += std::string(n->ClassName()) == "SNEvent";
    EXPECT_GE(events, 3);
    EXPECT_LE(events, 6);
    ExpectLinksBothWays(map);
}

TEST_F(PathMapGeneratorTest, PlacementOnTooManyPathsRatesDrawnWholePaths) {
    // 14 phases of 5 frames, each frame linked to the up to three frames beside it: millions of
    // start-to-boss paths.
    StepPhaseList map;
    auto first = std::make_unique<StepPhase>();
    first->AddEmptyFrame();
    map.push_back(std::move(first));
    for (int p = 1; p <= 14; ++p) {
        auto phase = std::make_unique<StepPhase>();
        for (int i = 0; i < 5; ++i) {
            StepFrame* f = phase->AddEmptyFrame();
            auto& prev = map.back()->FrameList;
            // The single start frame is linked to all five. Later on, an edge frame gets two
            // previous frames and an inner one three, for example frame 0 gets 0 and 1, frame 2
            // gets 1, 2 and 3.
            for (int j = 0; j < static_cast<int>(prev.size()); ++j)
                if (prev.size() == 1 || std::abs(i - j) <= 1) f->BindFrameAsMyPrev(prev[j].get());
        }
        map.push_back(std::move(phase));
    }
    auto boss = std::make_unique<StepPhase>();
    StepFrame* bossFrame = boss->AddEmptyFrame();
    // The boss phase is pushed only afterwards, so map.back() is the last five-frame phase here.
    // Joining all five to one boss adds no further paths.
    for (auto& f : map.back()->FrameList) bossFrame->BindFrameAsMyPrev(f.get());
    bossFrame->NodeList.push_back(std::make_shared<SNBoss>());
    map.push_back(std::move(boss));

    // The paths reaching each phase number 5, 13, 35, 95 and so on, growing about 2.7 times per
    // phase to 2,193,451 at phase 14.
    EXPECT_GT(PathMapGenerator::CountFramePaths(map), 1'000'000);
    eng::Random::InitState(5);
    const auto tested = PathMapGenerator::GetTestedFramePaths(map);
    ASSERT_EQ(tested.size(), static_cast<size_t>(PathMapGenerator::kMaxTestedPaths));
    std::set<StepFrame*> ends;
    for (const auto& path : tested) {
        ASSERT_EQ(path.size(), map.size());
        // A path holds one frame per phase, so path[7] is its frame in phase 7. Drawing that
        // favoured one side would leave some of the five frames out of the set.
        ends.insert(path[7]);
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            const auto& next = path[k]->LinkNextList;
            ASSERT_NE(std::find(next.begin(), next.end(), path[k + 1]), next.end());
        }
    }
    EXPECT_EQ(ends.size(), 5u) << "drawn paths pass every frame of a middle phase";

    PathMapNodeGenDef rule;
    rule.DataClassName = "SNEvent";
    rule.AmtLimitRng = {4, 6};
    rule.MaxAmtLimitPerPath = 2;
    rule.MinInterval = 2;
    rule.PathCoverRateLimitRng = {20, 100};
    const std::vector<PathMapNodeGenDef> rules{rule};
    LogCapture log(eng::LogLevel::Log);
    PathMapGenerator::GenContentNodes(map, &rules);
    EXPECT_TRUE(log.Has("[GenPathMap][GenContentNodes] Path Count = "));
    int events = 0;
    for (auto& p : map)
        for (auto& f : p->FrameList) events += !f->NodeList.empty() && std::string(NodeClass(*f)) == "SNEvent";
    // The bounds are those of AmtLimitRng: even with the limits per path, on spacing and on
    // coverage, the lower amount has to be reached on the drawn paths.
    EXPECT_GE(events, 4);
    EXPECT_LE(events, 6);
}
