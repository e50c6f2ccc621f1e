// Walls, the maze and the extra links.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PathMapFixture.h"
#include "game/core/RecursiveBacktrackerMazeGenerator.h"
#include "game/core/RoundUtil.h"

namespace {

// Checks the shape of the map in the order it is built: cells are cut to walls, a maze is laid
// over the open cells, and links are added to break long corridors. Much of what is checked
// appears only in the log, so tests clear the captured lines before a step and pick out what it
// wrote by prefix. Changing the wording of those log lines therefore breaks tests here. Grids are
// four rows high, and the start is drawn from the seeded stream before the cuts.
class PathMapShapeTest : public PathMapTest {
protected:
    // Cells named by a log line that starts with `prefix`, in log order.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very beginning, so a prefix in
        // the middle of a line does not count.
        for (auto& [l, t] : lines)
            if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
        return out;
    }
    // Has to match the way the generator logs a cell, since the two texts are compared character
    // by character.
    static std::string Text(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
    static bool Outer(int w, Crdnt c) { return c.x == 0 || c.x == w - 1 || c.y == 0 || c.y == 3; }
};

TEST_F(PathMapShapeTest, CutPlansSplitTheCutsBetweenTheRings) {
    for (auto [k, plans] : {std::pair{4, std::set<std::string>{"4, 0", "3, 1", "2, 2"}},
                            std::pair{7, std::set<std::string>{"7, 0", "6, 1", "5, 2", "4, 3"}}}) {
        // Cleared once per cut count, so the plans of all 100 seeds pile up and are compared as
        // one set. The second number goes up to half the cuts, rounded down: 2 of 4, 3 of 7.
        lines.clear();
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            Seed(seed);
            Gen::CalculateCutNodes(9, 4, {0, 0}, k);
        }
        std::set<std::string> seen;
        for (const std::string& s : Named("要裁剪个数:" + std::to_string(k) + ", 使用的裁剪方案:")) seen.insert(s);
        EXPECT_EQ(seen, plans) << k;
    }
    EXPECT_TRUE(Gen::CalculateCutNodes(7, 4, {0, 0}, 0).empty());
}

TEST_F(PathMapShapeTest, WallsNeverSplitTheGridNorTakeTheStart) {
    bool sawCornerRun = false;
    for (int w = 6; w <= 11; ++w)
        for (int k = 4; k <= 7; ++k)
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                // Gives each mix of width, cut count and seed a random stream of its own.
                Seed(seed * 100 + w * 10 + k);
                // Braces evaluate left to right, so x is drawn before y and a seed always gives
                // the same start.
                const Crdnt start{eng::Random::Range(0, 2), eng::Random::Range(0, 4)};
                lines.clear();
                const std::vector<Crdnt> walls = Gen::CalculateCutNodes(w, 4, start, k);
                ASSERT_EQ(static_cast<int>(walls.size()), k) << w << " " << k << " " << seed;
                EXPECT_FALSE(std::count(walls.begin(), walls.end(), start));
                const Gen::CrdntSet set(walls.begin(), walls.end());
                Gen::CrdntSet reached;
                // Used as a flood fill from the start: the position (-1, -1) lies off the grid and
                // adds no wall. Reaching 4 * w - k cells, 20 for width 6 and 4 cuts, means that no
                // open cell is cut off.
                Gen::CheckWillThePosSplitMap(w, 4, set, start, {-1, -1}, reached);
                EXPECT_EQ(static_cast<int>(reached.size()), 4 * w - k);

                // These lines name the outer cells reached by walking on from an earlier cut; an
                // outer wall missing here was drawn afresh.
                const std::vector<std::string> walked = Named("外圈裁剪:");
                auto wasWalked = [&walked](Crdnt c) {
                    return std::find(walked.begin(), walked.end(), Text(c)) != walked.end();
                };
                for (size_t i = 0; i < walls.size(); ++i) {
                    const Crdnt c = walls[i];
                    if (!Outer(w, c)) {
                        // An inner cut sits beside an outer wall cut before it.
                        const Crdnt outer[] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
                        bool beside = false;
                        for (Crdnt o : outer)
                            beside |=
                                Outer(w, o) && std::find(walls.begin(), walls.begin() + i, o) != walls.begin() + i;
                        EXPECT_TRUE(beside) << Text(c);
                    }
                    // A corner ends its run: the next wall is drawn, not walked to.
                    if (Gen::IsCornerNode(w, 4, c) && i + 1 < walls.size()) {
                        EXPECT_FALSE(wasWalked(walls[i + 1])) << Text(c) << " then " << Text(walls[i + 1]);
                        // Notes a corner that was itself drawn, the case where a run ends on its
                        // first cell. The final check makes sure the seeds really produced one.
                        sawCornerRun |= !wasWalked(c);
                    }
                }
            }
    EXPECT_TRUE(sawCornerRun);
}

TEST_F(PathMapShapeTest, CuttingEndsOnSmallGridsWhenCandidatesRunOut) {
    // Narrow grids run out of outer candidates: the outer runs end and the later phases decide.
    int failed = 0;
    for (int w = 2; w <= 4; ++w)
        for (int k = 1; k < 4 * w; ++k)
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                Seed(seed);
                const Crdnt start{eng::Random::Range(0, 2), eng::Random::Range(0, 4)};
                lines.clear();
                const std::vector<Crdnt> walls = Gen::CalculateCutNodes(w, 4, start, k);
                // With k at least 1, an empty result can only mean that cutting gave up, and it
                // must come with exactly one error. A result is all k cuts or none.
                if (walls.empty()) {
                    ++failed;
                    EXPECT_EQ(CountLines(eng::LogLevel::Error, "异常，没有合适的点位可以继续放置节点"), 1);
                    continue;
                }
                ASSERT_EQ(static_cast<int>(walls.size()), k);
                const Gen::CrdntSet set(walls.begin(), walls.end());
                EXPECT_EQ(set.count(start), 0u);
                Gen::CrdntSet reached;
                Gen::CheckWillThePosSplitMap(w, 4, set, start, {-1, -1}, reached);
                EXPECT_EQ(static_cast<int>(reached.size()), 4 * w - k);
            }
    EXPECT_GT(failed, 0);
}

TEST_F(PathMapShapeTest, TheMazeBecomesATreeOverEveryOpenCell) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        // Three widths and four cut counts repeat with periods 3 and 4, so any twelve seeds in a
        // row cover all twelve pairs.
        const int w = 7 + static_cast<int>(seed % 3);
        const Crdnt start{eng::Random::Range(0, 2), eng::Random::Range(0, 4)};
        const std::vector<Crdnt> walls = Gen::CalculateCutNodes(w, 4, start, 4 + static_cast<int>(seed % 4));
        RecursiveBacktrackerMazeGenerator maze;
        maze.GenMapNodeStyle(w, 4, start, walls);
        const Gen::NodeMatrix m = Gen::TranslateFromMazeToNodeMap(maze);
        ASSERT_EQ(m.Width(), w);
        ASSERT_EQ(m.Height(), 4);
        const int open = Gen::GetPathNodeCount(m);
        EXPECT_EQ(open, 4 * w - static_cast<int>(walls.size()));
        // One link fewer than cells, together with every cell being reached, is what makes a tree:
        // no loops and nothing apart. Width 7 with 4 walls has 24 open cells and 23 links.
        EXPECT_EQ(CountLinks(m), open - 1);
        EXPECT_EQ(Reached(m, start), open);
        EXPECT_EQ(m.At(start)->TypeClassName, "PMN_Start");
        for (Crdnt c : walls) {
            EXPECT_TRUE(m.At(c)->RemoveFlag);
            // Walls stay in the matrix as flagged cells, so they must carry no links, or a walk
            // could step onto them.
            EXPECT_TRUE(Gen::GetNBNodes(m, c).empty());
        }
    }
}

// Maximal runs of cells with exactly two links, as the corridor breaking sees them.
bool HasBreakableCorridor(const Gen::NodeMatrix& m) {
    // Shared by all the calls below, so a corridor already collected from one of its cells is not
    // collected again from another.
    Gen::CrdntSet covered;
    for (int x = 0; x < m.Width(); ++x)
        for (int y = 0; y < m.Height(); ++y) {
            if (m.At(x, y)->RemoveFlag) continue;
            std::vector<Crdnt> corridor;
            Gen::RecursiveGetLongLinkedNodes(m, covered, {x, y}, corridor);
            if (corridor.size() < 3) continue;
            for (Crdnt c : corridor) {
                const Node* p = m.At(c);
                // A cell stores just its left and down links, so those are the sides looked at. A
                // gap to the right or above counts only when the cell across it is in a long
                // corridor too.
                if (c.x > 0 && !p->LinkLeft && !m.At(c.x - 1, c.y)->RemoveFlag) return true;
                if (c.y > 0 && !p->LinkDown && !m.At(c.x, c.y - 1)->RemoveFlag) return true;
            }
        }
    return false;
}

TEST_F(PathMapShapeTest, CorridorBreakingLeavesNoLongCorridorWithAFreeSide) {
    int reachedTarget = 0, short_ = 0;
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        Seed(seed);
        const int w = 7 + static_cast<int>(seed % 3);
        const Crdnt start{eng::Random::Range(0, 2), eng::Random::Range(0, 4)};
        RecursiveBacktrackerMazeGenerator maze;
        maze.GenMapNodeStyle(w, 4, start, Gen::CalculateCutNodes(w, 4, start, 4 + static_cast<int>(seed % 4)));

        // Breaking alone (no target): no breakable corridor is left.
        {
            Gen::NodeMatrix m = Gen::TranslateFromMazeToNodeMap(maze);
            // A target of 0 percent leaves corridor breaking as the sole source of links. It
            // changes the matrix, so the second half translates the same maze again.
            Gen::MakeMorePathsV2(m, 0);
            EXPECT_FALSE(HasBreakableCorridor(m)) << seed;
        }
        // With the target: random links only for what breaking left short of it.
        Gen::NodeMatrix m = Gen::TranslateFromMazeToNodeMap(maze);
        const int before = CountLinks(m);
        // 23 links give 8.28, so a target of 8. Rounding must agree with the generator's, or the
        // exact link counts below would be off by one.
        const int target = RoundUtil::HalfToEven(0.36f * static_cast<float>(before));
        lines.clear();
        Gen::MakeMorePathsV2(m, 36);
        const int broke = CountLines(eng::LogLevel::Log, "打通通路");
        int addedByBreaking = 0;
        for (auto& [l, t] : lines)
            if (t.rfind("从长路径里面打通的通路：", 0) == 0)
                addedByBreaking = std::stoi(t.substr(std::string("从长路径里面打通的通路：").size()));
        if (addedByBreaking >= target) {
            ++reachedTarget;
            // Breaking is not capped by the target: once it has reached it, all its links stay and
            // no random ones follow.
            EXPECT_EQ(CountLinks(m), before + addedByBreaking);
            EXPECT_EQ(broke, addedByBreaking);
        } else {
            ++short_;
            // Links from breaking count towards the target, so random ones fill just the
            // difference.
            EXPECT_EQ(CountLinks(m), before + target);
        }
        EXPECT_EQ(Reached(m, start), Gen::GetPathNodeCount(m));
    }
    // Both branches must have been taken, otherwise one of the two rules went untested.
    EXPECT_GT(reachedTarget, 0);
    EXPECT_GT(short_, 0);
}

TEST_F(PathMapShapeTest, NeighboursComeLeftDownRightUp) {
    Gen::NodeMatrix m = Ladder(3);
    const Gen::NodeList nbs = Gen::GetNBNodes(m, {1, 0});
    // Row 0 has nothing below it, and a missing side is skipped rather than returned as null. That
    // leaves left, right and up.
    ASSERT_EQ(nbs.size(), 3u);
    EXPECT_EQ(nbs[0]->Crdnt, (Crdnt{0, 0}));
    EXPECT_EQ(nbs[1]->Crdnt, (Crdnt{2, 0}));
    EXPECT_EQ(nbs[2]->Crdnt, (Crdnt{1, 1}));
}

TEST_F(PathMapShapeTest, TheDumpDrawsKindsAndLinks) {
    Gen::NodeMatrix m = Ladder(2);
    m.At(1, 1)->TypeClassName = "PMN_Boss";
    m.At(1, 0)->TypeClassName = "PMN_Legacy";
    const std::string dump = Gen::DebugLogNodeMatrix(m);
    // Rows print from the top, so the two blank pairs are the walls of rows 3 and 2. Under each
    // row of cells comes a row for its down links, one character longer. The legacy cell at (1, 0)
    // draws as O, like a cell without a kind. Trailing spaces are part of the text.
    EXPECT_EQ(dump,
              "        \n"
              "         \n"
              "        \n"
              "         \n"
              "   O - B\n"
              "   |   | \n"
              "   @ - O\n"
              "         \n");
}

}  // namespace
