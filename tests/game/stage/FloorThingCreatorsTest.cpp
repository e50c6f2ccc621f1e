// The floor things the chapters' recipes and hand-made stages lay: over seeded stages of its
// chapter each turns up on some board, from a template of its own kind that names its on-destroy
// dealer, and a chapter never lays another chapter's things.
#include <functional>
#include <map>
#include <string>

#include "StageFixture.h"
#include "engine/core/Random.h"
#include "game/core/GameAPPGlobal.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDealers.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/StageGenerator.h"
#include "game/map/TemplateProtoCache.h"
#include "game/run/NormalModeCtrl.h"

namespace {
using Data = StageGenerator::StageGenerateData;

// Compares whole paths, so the argument must carry the "Prefabs/OnMapThings/" prefix. Each
// comparison is a bool that adds 0 or 1.
int TimesLaid(const Data& d, const std::string& path) {
    int n = 0;
    for (const auto& t : d.TileDataList) n += t.OnFloorThingPath == path;
    return n;
}

// Asks the cache for the template as a T and takes a null answer as "not of that kind". Being a
// plain function, each instance has an address that fits Laid::madeAs, so one table can check rows
// of different types.
template <class T>
bool TemplateOfKind(const std::string& path) {
    return TemplateProtoCache::Load<T>(path) != nullptr;
}

// One row of expectations: the chapter that must lay the thing, and what its template must be. The
// same row also proves the absence from the other two chapters.
struct Laid {
    int chapter;
    std::string path;  // below "Prefabs/OnMapThings/"
    bool (*madeAs)(const std::string&);
    std::string dealer;  // its DealerOnDestroyMe, or empty
};

const Laid kLaid[] = {
    {1, "Comm/Traps/Trap_BearTrap", &TemplateOfKind<TrapBearTrap>, ""},
    {1, "Forest/OFT_AppleBasket", &TemplateOfKind<OFTContainer>, "OFTD_DropApple"},
    {1, "Forest/OFT_WaterBarrel", &TemplateOfKind<OFTContainer>, "OFTD_SlimeWater"},
    {2, "Desert/OFT_AcidJar", &TemplateOfKind<OFTContainer>, "OFTD_CrossAcid"},
    {2, "Desert/OFT_BlackSandUrn", &TemplateOfKind<OFTContainer>, "OFTD_MakeBlackSand"},
    {2, "Comm/Traps/OFT_UndeadGrave", &TemplateOfKind<OFTUndeadSpawner>, ""},
    {3, "Comm/Traps/BigSnowBall", &TemplateOfKind<OFTC_BigSnowBall>, ""},
    {3, "Highland/OFT_FrostBugNest", &TemplateOfKind<OFTContainer>, "OFTD_BornPopFrostBugs"},
    {3, "Highland/OFT_FrozenBarrel", &TemplateOfKind<OFTContainer>, "OFTD_MakeIce"},
    {3, "Highland/OFT_DarkMagePortal", &TemplateOfKind<OFTC_DarkMagePortal>, "OFTD_GenCardsToDrawPile"},
    {3, "Highland/OFT_Icicle", &TemplateOfKind<OFTC_Icicle>, "OFTD_IcicleBroken"},
    {3, "Comm/Traps/Trap_ThickSnow", &TemplateOfKind<TrapThickSnow>, ""},
    {3, "Comm/Traps/Trap_IcePlantMark", &TemplateOfKind<TrapIcePlant>, ""},
    {3, "Interactive/SnowManTable", &TemplateOfKind<OFTITDialog>, ""},
};
}  // namespace

// SetUp gives chapters 1 to 3 a light fight each. The tests then seed the random source, build
// stages and count paths in the tile list.
class FloorThingCreatorsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A failure here ends SetUp, and GoogleTest then skips the test body, so no stage is built
        // without recipes.
        ASSERT_TRUE(UseShippedRecipes());
        EnemyTemplate("Grunt", 50);
        for (int chapter = 1; chapter <= 3; ++chapter) {
            auto* c = Fight("Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/Difficulty_1");
            c->EnemyConfs = {E("Grunt")};
            c->EnemyTypePickRng = {1, 1};
            // With Grunts worth 50, a budget of 100 means two of them at most, which leaves most
            // of the board free for floor things.
            c->TotalFTPowOnStage = 100;
            c->TotalFTPowThisFight = 100;
            confs[chapter] = c;
        }
    }
    std::map<int, ConfStageFight*> confs;
};

TEST_F(FloorThingCreatorsTest, EachChapterLaysItsOwnThingsFromTheirTemplates) {
    // Operator[] starts a missing count at 0, so a path that was not laid reads as 0 below.
    std::map<std::string, std::map<int, int>> laid;  // path -> chapter -> count
    for (int chapter = 1; chapter <= 3; ++chapter) {
        // The chapter is set both on the run and in the parameters, and the two must agree.
        run->ChapterNo = chapter;
        for (int seed = 0; seed < 80; ++seed) {
            // The seeds of the three chapters do not overlap: chapter 1 uses 1, 14, 27 and so on,
            // chapter 2 uses 2, 15, 28.
            eng::Random::InitState(static_cast<uint64_t>(seed * 13 + chapter));
            StageGenParamDefine p;
            p.ChapterNo = chapter;
            auto d = StageGenerator::GenRandomStageData(p, confs[chapter]);
            ASSERT_TRUE(d);
            // Counts add up over the 80 boards of a chapter. One board may lack a thing, but the
            // sum must not be 0 in its own chapter.
            for (const Laid& l : kLaid) laid[l.path][chapter] += TimesLaid(*d, "Prefabs/OnMapThings/" + l.path);
        }
    }
    for (const Laid& l : kLaid) {
        SCOPED_TRACE(l.path);
        const std::string path = "Prefabs/OnMapThings/" + l.path;
        EXPECT_TRUE(l.madeAs(path)) << "not a template of its kind";
        // Rows with an empty dealer skip this check, so they say nothing about what the template's
        // dealer is.
        if (!l.dealer.empty()) {
            auto* t = TemplateProtoCache::Load<OnFloorThing>(path);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->DealerOnDestroyMe, l.dealer);
        }
        for (int chapter = 1; chapter <= 3; ++chapter) {
            if (chapter == l.chapter) {
                EXPECT_GT(laid[l.path][chapter], 0) << "chapter " << chapter;
            } else {
                EXPECT_EQ(laid[l.path][chapter], 0) << "chapter " << chapter;
            }
        }
    }
    // The grave is one a stage at most: each raises a ghoul.
    auto* grave = TemplateProtoCache::Load<OFTPutConf>("Prefabs/OnMapThings/Comm/Traps/OFT_UndeadGrave");
    ASSERT_TRUE(grave);
    EXPECT_EQ(grave->MaxAmt, 1);
}

TEST_F(FloorThingCreatorsTest, TheOasisLaysTwoBlowUpTrapsOnSand) {
    run->ChapterNo = 2;
    ConfStageFight* c = confs[2];
    WeightThing k;
    k.KeyStr = "Desert_Oasis";
    c->ManualStageKeys = {k};
    for (const char* e : {"Enemy016_Lizard", "Enemy017_Scorpion", "Enemy018_Scarab"}) EnemyTemplate(e, 50);
    for (int seed = 0; seed < 6; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        StageGenParamDefine p;
        p.ChapterNo = 2;
        // Calling the hand-made path directly leaves out the choice between hand-made and
        // generated stages, so each seed tests the Oasis.
        auto d = StageGenerator::GenManualStageData(p, c);
        ASSERT_TRUE(d) << seed;
        // The amount must be exactly 2 for each seed, not merely on average. The loop below then
        // looks at the floor under both.
        EXPECT_EQ(TimesLaid(*d, "Prefabs/OnMapThings/Comm/Traps/Trap_BlowUp"), 2) << seed;
        for (const auto& t : d->TileDataList) {
            if (t.OnFloorThingPath == "Prefabs/OnMapThings/Comm/Traps/Trap_BlowUp") {
                EXPECT_NE(t.FloorName, "Water") << seed;
            }
        }
    }
    EXPECT_TRUE(TemplateOfKind<TrapBlowUp>("Prefabs/OnMapThings/Comm/Traps/Trap_BlowUp"));
}
