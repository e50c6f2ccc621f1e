// Whole generations over many seeds: every kind in its counted number (or its step's error),
// one boss, every node reachable, and one seed giving one map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "PathMapFixture.h"

namespace {

// Generates path maps from fixed seeds and checks them against the counts they were asked to hold.
// A test picks the chapter and options, seeds the random source, generates, and then reads the
// matrix together with the log lines captured by the fixture, because a shortage is accepted only
// when it was logged. Chapter, session options and the talent in the profile are shared inputs of
// the generator, so they are set before seeding and generating. Smaller tests feed the generator
// impossible counts, or the usability check hand-built maps, to fix how unusable maps are
// recognised and replaced.
class PathMapSweepTest : public PathMapTest {
protected:
    // The numeric value goes into the sweep's seed and its failure text, so reordering these
    // changes which maps are generated.
    enum class Variant { Plain, MoreElite, LessRestMoreWitch, Legacy };

    // Clears both the chaos options and the legacy talent first, so nothing leaks from one variant
    // into the next. The Legacy variant passes the fixture's chapter on to the profile, so the
    // caller has to set chapter before calling this.
    void Use(Variant v) {
        sess->ChaosOptions.clear();
        profile->SaveTalent("talV3_myLegacy", 0);
        if (v == Variant::MoreElite) sess->ChaosOptions = {"chaos_moreElite"};
        if (v == Variant::LessRestMoreWitch) sess->ChaosOptions = {"chaos_lessRestMoreWitch"};
        if (v == Variant::Legacy) {
            profile->SaveTalent("talV3_myLegacy", 1);
            profile->SaveLastPlayLegacy(sess.get(), chapter);
        }
    }

    // True when any error begins with any of the given texts. rfind with position 0 can match only
    // at the very start, so a message may carry details after the listed part, but the listed part
    // must equal the logged text exactly.
    bool HasError(const std::vector<std::string>& errors, std::initializer_list<const char*> starts) const {
        for (const std::string& e : errors)
            for (const char* s : starts)
                if (e.rfind(s, 0) == 0) return true;
        return false;
    }

    // The cell kinds and awards, column by column.
    static std::string Signature(const Gen::NodeMatrix& m) {
        std::string s;
        for (int x = 0; x < m.Width(); ++x)
            for (int y = 0; y < m.Height(); ++y) {
                const Node* n = m.At(x, y);
                // A removed cell is written as # in place of its kind, and a cell without a
                // parameter adds no award. A card fight linked both left and down becomes
                // "PMN_FightCard<v;", while an empty unlinked cell is just ";".
                s += (n->RemoveFlag ? "#" : n->TypeClassName) + (n->ParamToParse ? n->ParamToParse->StrParam : "") +
                     (n->LinkLeft ? "<" : "") + (n->LinkDown ? "v" : "") + ";";
            }
        return s;
    }
};

// Runs 3 chapters x 4 variants x 80 seeds = 960 maps. Each failure text carries chapter, variant
// and seed, which is enough to generate that one map again.
TEST_F(PathMapSweepTest, EveryKindFindsItsCellsOnEveryChapter) {
    int maps = 0, regenerated = 0, unusable = 0;
    for (int c = 1; c <= 3; ++c)
        for (Variant v : {Variant::Plain, Variant::MoreElite, Variant::LessRestMoreWitch, Variant::Legacy})
            for (uint64_t seed = 1; seed <= 80; ++seed) {
                // Set before Use, which reads it for the legacy variant.
                chapter = c;
                Use(v);
                // Gives each combination its own seed: chapter 2, variant 3 and seed 1 make 1000 +
                // 20 + 3 = 1023. It comes before the counts, so the counts and the map both follow
                // from this one number.
                Seed(seed * 1000 + c * 10 + static_cast<int>(v));
                const Gen::NodeCounts counts = Gen::GenNodeCounts();
                // Dropped after the counts are made, so the lines looked at below come from
                // generating this map and not from an earlier one.
                lines.clear();
                const Gen::NodeMatrix m = Gen::GenMapByCounts(counts);
                ++maps;
                // Adds 0 or 1, so a map that was redone several times still counts once in the
                // share.
                regenerated += LinesWith("Path map generated again") > 0;
                unusable += !Gen::FindUnusableReason(m).empty();
                const std::vector<std::string> errors = ErrorsOfKeptMap();
                auto kinds = CountKinds(m);
                const std::string where = "chapter " + std::to_string(c) + " variant " +
                                          std::to_string(static_cast<int>(v)) + " seed " + std::to_string(seed);

                // An exact count passes at once. Too few passes only if the step that places the
                // kind logged one of its errors; too many fails whatever was logged. With 2 elites
                // asked for, 1 needs an elite error and 3 is a failure.
                auto expect = [&](const char* kind, int count, std::initializer_list<const char*> errorStarts) {
                    const int got = kinds[kind];
                    if (got == count) return;
                    EXPECT_LT(got, count) << kind << " " << where;
                    EXPECT_TRUE(HasError(errors, errorStarts)) << kind << " " << got << "/" << count << " " << where;
                };
                EXPECT_EQ(kinds["PMN_Start"], 1) << where;
                EXPECT_EQ(kinds["PMN_Boss"], 1) << where;
                // A step can run short at more than one point, each with its own message, so a
                // kind lists every start that may explain its shortage.
                expect("PMN_Elite", counts.Elite,
                       {"当前地图无法放置精英战斗的节点", "空节点不够放精英战", "筛选的空节点不够放精英战"});
                expect("PMN_Rest", counts.RestPlaced(),
                       {"空节点不够放休息点", "过滤后的空节点不够放休息点", "随机方案不够放休息点",
                        "No cell left for the rest"});
                expect("PMN_Legacy", counts.Legacy, {"空节点不够放遗产点", "过滤后的空节点不够放遗产点"});
                expect("PMN_LgdArtifactChest", counts.LgdArtifactChest, {"空节点不够放秘宝宝箱"});
                expect("PMN_MoneyChest", counts.MoneyChest, {"空节点不够放金币宝箱", "剔除后的空节点不够放金币宝箱"});
                expect("PMN_LgdArtifactStore", counts.LgdArtifactStore,
                       {"空节点不够放秘宝商店", "筛选的空节点不够放秘宝商店"});
                expect("PMN_CardStore", counts.CardStore, {"空节点不够放卡牌商店"});
                expect("PMN_Blacksmith", counts.Blacksmith, {"空节点不够放铁匠铺"});
                expect("PMN_Fight", counts.Fights.GetTotalAmt(), {"当前地图不够放置战斗节点"});
                expect("PMN_Event", counts.Event, {"空节点不够放事件"});
                // Awards are compared only when all the fights were placed. With one fight
                // missing, its award is missing too, and the totals below could not all match.
                if (kinds["PMN_Fight"] == counts.Fights.GetTotalAmt()) {
                    const auto& f = counts.Fights;
                    EXPECT_EQ(CountAward(m, "Card"), f.FightForCardAmt) << where;
                    EXPECT_EQ(CountAward(m, "LAFrag"), f.FightForLAFragAmt) << where;
                    EXPECT_EQ(CountAward(m, "Money"), f.FightForMoneyAmt) << where;
                    // A merged fight counts under its joined name only, so a CardLAFrag fight adds
                    // nothing to Card or LAFrag above.
                    EXPECT_EQ(CountAward(m, "CardLAFrag"), f.MergeFightForCardLAFragAmt) << where;
                    EXPECT_EQ(CountAward(m, "CardMoney"), f.MergeFightForCardMoneyAmt) << where;
                    EXPECT_EQ(CountAward(m, "MoneyLAFrag"), f.MergeFightForMoneyLAFragAmt) << where;
                }

                EXPECT_EQ(Gen::FindUnusableReason(m), "") << where;
                // Walking from the start has to reach as many nodes as the map holds, which rules
                // out an island of nodes with no way in.
                EXPECT_EQ(Reached(m, FindKind(m, "PMN_Start")), Gen::GetPathNodeCount(m)) << where;
                const Crdnt money = FindKind(m, "PMN_MoneyChest");
                // The chest may have been left out with a logged error, and then there is no cell
                // whose neighbours could be checked.
                if (m.Contains(money)) {
                    for (const Node* nb : Gen::GetNBNodes(m, money))
                        EXPECT_NE(nb->TypeClassName, "PMN_LgdArtifactChest") << where;
                }
                // Only chapter 1 keeps the card store and the blacksmith away from the cells next
                // to the start.
                if (c == 1) {
                    for (const Node* nb : Gen::GetNBNodes(m, FindKind(m, "PMN_Start"))) {
                        EXPECT_TRUE(nb->TypeClassName != "PMN_CardStore" && nb->TypeClassName != "PMN_Blacksmith")
                            << where;
                    }
                }
            }
    const double share = static_cast<double>(regenerated) / maps;
    std::cout << "[ sweep    ] " << maps << " maps, " << regenerated << " generated again (" << share * 100 << " %), "
              << unusable << " kept unusable\n";
    RecordProperty("maps", maps);
    RecordProperty("regenerated", regenerated);
    EXPECT_EQ(unusable, 0);
    // Of 960 maps at most 95 may need a second try; 96 would be exactly 0.1 and fail.
    EXPECT_LT(share, 0.1);
}

// Generates twice from the same seed with different arguments, so it shows both that the seed
// decides the map and that the arguments do not.
TEST_F(PathMapSweepTest, OneSeedGivesOneMapAndDump) {
    for (int c = 1; c <= 3; ++c) {
        chapter = c;
        for (uint64_t seed = 1; seed <= 15; ++seed) {
            Seed(seed);
            const Gen::NodeMatrix a = Gen::GenPathMapData(0, GamePlayCtrl::EDifficulty::Normal);
            // Seeded again because the first map has already drawn from the random source; without
            // this the second would start further along the sequence.
            Seed(seed);
            const Gen::NodeMatrix b = Gen::GenPathMapData(3, GamePlayCtrl::EDifficulty::Hard);  // arguments ignored
            EXPECT_EQ(Signature(a), Signature(b)) << c << " " << seed;
            EXPECT_EQ(Gen::DebugLogNodeMatrix(a), Gen::DebugLogNodeMatrix(b));
        }
    }
}

// With no fights in the counts each attempt is unusable, so the loop runs to its limit instead of
// stopping at a good map.
TEST_F(PathMapSweepTest, AnUnusableMapIsGeneratedAgainAtMostTenTimes) {
    Gen::NodeCounts counts;
    counts.Fights = {};  // no normal fight can ever be placed
    Seed(11);
    const Gen::NodeMatrix m = Gen::GenMapByCounts(counts);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "Path map generated again"), Gen::kMaxRegenerations);
    // The reason is logged once per regeneration. The map that is finally kept is unusable as well
    // but adds no further warning, so the count equals the limit and not one more.
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "no normal fight"), Gen::kMaxRegenerations);
    EXPECT_EQ(Gen::FindUnusableReason(m), "no normal fight");  // the last one is kept
    EXPECT_EQ(CountKinds(m)["PMN_Boss"], 1);
}

TEST_F(PathMapSweepTest, UnusableMapsAreRecognised) {
    // start - fight - boss along row 0 of a ladder of three, the upper row empty cells.
    auto make = [] {
        Gen::NodeMatrix m = Ladder(3);
        m.At(1, 0)->TypeClassName = "PMN_Fight";
        m.At(2, 0)->TypeClassName = "PMN_Boss";
        return m;
    };
    EXPECT_EQ(Gen::FindUnusableReason(make()), "");
    Gen::NodeMatrix noBoss = make();
    noBoss.At(2, 0)->TypeClassName.clear();
    EXPECT_EQ(Gen::FindUnusableReason(noBoss), "no boss");
    Gen::NodeMatrix noFight = make();
    // An event still fills the cell and keeps the path whole, so the missing fight is the only
    // thing left to report.
    noFight.At(1, 0)->TypeClassName = "PMN_Event";
    EXPECT_EQ(Gen::FindUnusableReason(noFight), "no normal fight");
    // The fight leaves, and an empty cell now stands between the start and the boss.
    Gen::NodeMatrix cutOff = make();
    cutOff.At(1, 0)->TypeClassName.clear();
    // The fight is moved, not dropped, so that a missing fight cannot be the reason. It stays
    // linked to the start from above, which leaves the boss as the one node cut off; empty cells
    // are not counted.
    cutOff.At(0, 1)->TypeClassName = "PMN_Fight";
    EXPECT_EQ(Gen::FindUnusableReason(cutOff), "1 nodes cut off from the start");
}

// Leaves a seeded chapter-1 map, as the log draws it, beside the test results.
TEST_F(PathMapSweepTest, WritesTheDumpOfASeededChapterOneMap) {
    // The same number stands in the file name and in the header text below, so the three have to
    // change together.
    Seed(20261227);
    const Gen::NodeCounts counts = Gen::GenNodeCounts();
    const Gen::NodeMatrix m = Gen::GenMapByCounts(counts);
    const std::string dump = Gen::DebugLogNodeMatrix(m);
    const auto path = std::filesystem::current_path() / "PathMapDump_chapter1_seed20261227.txt";
    std::ofstream out(path);
    out << "chapter 1, seed 20261227, " << counts.Total() << " nodes on " << m.Width() << " x " << m.Height()
        << "\n@ start  B boss  E elite  F fight  L artifact chest  M money chest  $ card store\n"
        << "% artifact store  ! event  R rest  U blacksmith  O other or empty\n\n"
        << dump;
    // Closed before the check so the text is flushed to disk.
    out.close();
    EXPECT_TRUE(std::filesystem::exists(path));
    // Counts in the dump alone and not in the written file, whose legend contains @ and B as well.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 8);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '@'), 1);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), 'B'), 1);
}

}  // namespace
