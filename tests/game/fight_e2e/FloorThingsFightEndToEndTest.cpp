// A seeded fight of the chapter with each floor thing the chapters now lay, played by the fight
// driver to its end: the thing stands on the board from the start (the oasis lays its blow-up
// traps itself), a breakable one is broken at the first player turn so its on-destroy dealer acts
// in the live fight, and the snowman's effect runs there too; the dark mage opens its void boom in
// its own fight. Each fight ends in a win or a defeat without a fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/Enemy.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"
#include "support/XEnding.h"

namespace {

using Report = fight_driver::Report;

struct ThingFight {
    const char* name;
    int chapter;
    // Below "Prefabs/OnMapThings/"; empty when the stage lays the thing itself.
    const char* path;
    bool breakAtFirstTurn;
    // Run at the first player turn with the cell the thing stands on; true when what it shows
    // is there.
    std::function<bool(Map64Ctrl&, Crdnt)> atFirstTurn;
    const char* handMadeStage = nullptr;
    bool darkMageBoss = false;
};

template <class T>
int CountOnMap(Map64Ctrl& map) {
    return static_cast<int>(map.GetAllOnMapByType<T>().size());
}

bool ThingGone(Map64Ctrl& map, Crdnt at, const std::string& path) {
    if (const Map64Ctrl::OFTList* here = map.GetOnFloorThingsByCrdnt(at))
        for (OnFloorThing* t : *here)
            if (t->PrefabFrom == path && !t->IsDestroying()) return false;
    return true;
}

// Whether the cell or one of its cross neighbours has that floor.
bool FloorAround(Map64Ctrl& map, Crdnt at, const std::string& key) {
    for (Crdnt c : GridMapUtils::GetNB4Grid(at, true))
        if (FloorTile* f = map.GetFloorGOByCrdnt(c); f && f->NameKey == key) return true;
    return false;
}

// The free cell nearest the board's centre, on a floor that takes it.
Crdnt FreeCellNearCentre(Map64Ctrl& map) {
    Crdnt best{-1, -1};
    int bestDist = 99;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        const Map64Ctrl::OFTList* here = map.GetOnFloorThingsByCrdnt(c);
        FloorTile* floor = map.GetFloorGOByCrdnt(c);
        if ((here && !here->empty()) || !map.CanStepInto(c) || !floor || floor->NameKey == "flr_water") continue;
        const int d = std::abs(2 * c.x - 7) + std::abs(2 * c.y - 7);
        if (d < bestDist) bestDist = d, best = c;
    }
    return best;
}

OnFloorThing* PutOnBoard(StageCtrl& stage, Map64Ctrl& map, const std::string& path, Crdnt at) {
    auto* thing = PoolFactory::Instance()->Spawn<OnFloorThing>(path, stage.OnFloorThingRuntimeParent.Get(), true);
    if (!thing) return nullptr;
    thing->PrefabFrom = path;
    map.AddOnFloorThing(at, thing);
    map.RefreshOnFloorThingsPos(at);
    thing->RefreshOnPlayStart();
    return thing;
}

const std::vector<ThingFight>& Fights() {
    static const std::vector<ThingFight> all = {
        {"BearTrap", 1, "Comm/Traps/Trap_BearTrap", false,
         [](Map64Ctrl& map, Crdnt at) { return map.GetOnFloorThingTypeHere<TrapBearTrap>(at) != nullptr; }},
        {"AppleBasket", 1, "Forest/OFT_AppleBasket", true,
         [](Map64Ctrl& map, Crdnt at) { return map.GetOnFloorThingTypeHere<OFTPickable>(at) != nullptr; }},
        {"WaterBarrel", 1, "Forest/OFT_WaterBarrel", true,
         [](Map64Ctrl& map, Crdnt at) { return FloorAround(map, at, "flr_water"); }},
        {"AcidJar", 2, "Desert/OFT_AcidJar", true,
         [](Map64Ctrl& map, Crdnt) { return CountOnMap<TrapAcidOnFloor>(map) > 0; }},
        {"BlackSandUrn", 2, "Desert/OFT_BlackSandUrn", true,
         [](Map64Ctrl& map, Crdnt at) { return FloorAround(map, at, "flr_blackSand"); }},
        {"UndeadGrave", 2, "Comm/Traps/OFT_UndeadGrave", false,
         [](Map64Ctrl&, Crdnt) {
             StageCtrl* stage = StageCtrl::Current();
             return stage && !stage->DelayToBornOFTList.empty();
         }},
        {"BlowUpTrapsOfTheOasis", 2, "", false,
         [](Map64Ctrl& map, Crdnt) { return CountOnMap<TrapBlowUp>(map) == 2; }, "Desert_Oasis"},
        {"BigSnowBall", 3, "Comm/Traps/BigSnowBall", false,
         [](Map64Ctrl& map, Crdnt at) { return map.GetOnFloorThingTypeHere<OFTC_BigSnowBall>(at) != nullptr; }},
        {"FrostBugNest", 3, "Highland/OFT_FrostBugNest", true,
         [](Map64Ctrl&, Crdnt) {
             StageCtrl* stage = StageCtrl::Current();
             int bugs = 0;
             for (Enemy* e : stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{})
                 bugs += e->NameKey == "e_032_frostBug";
             return bugs >= 1;
         }},
        {"FrozenBarrel", 3, "Highland/OFT_FrozenBarrel", true,
         [](Map64Ctrl& map, Crdnt at) { return FloorAround(map, at, "flr_ice"); }},
        {"DarkMagePortal", 3, "Highland/OFT_DarkMagePortal", true,
         [](Map64Ctrl&, Crdnt) {
             StageCtrl* stage = StageCtrl::Current();
             return stage && !stage->Deck.ToDrawList.empty() && stage->Deck.ToDrawList.front() &&
                    stage->Deck.ToDrawList.front()->Base.LocNameKey == "pc_x_darkAtt";
         }},
        {"ThickSnow", 3, "Comm/Traps/Trap_ThickSnow", false,
         [](Map64Ctrl& map, Crdnt) { return CountOnMap<TrapThickSnow>(map) > 0; }},
        {"IcePlantMark", 3, "Comm/Traps/Trap_IcePlantMark", false,
         [](Map64Ctrl& map, Crdnt) { return CountOnMap<TrapIcePlant>(map) > 0; }},
        // The snowman's option, run as its encounter runs it: icicles become big snowballs and
        // snowballs land on the free snow.
        {"SnowMan", 3, "Interactive/SnowManTable", false,
         [](Map64Ctrl& map, Crdnt) {
             auto eff = ObjectMaker::MakeObjectByName<LogicEffect>("LE_ITSnowBall");
             if (!eff) return false;
             eff->ParseParamsStr("");
             eff->RunEffect();
             return CountOnMap<TrapSnowBall>(map) > 0;
         }},
        // The dark mage's boss fight: its first phase opens a void boom under it.
        {"VoidBoomOfTheDarkMage", 3, "", false, nullptr, nullptr, true},
    };
    return all;
}

using FloorThingsFightEndToEndTest = TempDirCase<ThingFight>;

TEST_P(FloorThingsFightEndToEndTest, TheFightWithTheThingPlaysToItsEnd) {
    const ThingFight& f = GetParam();
    fight_driver::Options o = f.chapter == 2 ? fight_driver::ChapterTwoFight("Warrior_Hero", 1, CG_TEST_ASSETS, dir / "save")
                                             : fight_driver::Options{};
    o.chapter = f.chapter;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    // Chapters two and three are met with a run's hit points and upgrades behind it.
    o.onRunStarted = [&f](GameSessionData& run) {
        if (f.chapter > 1) run.PlayerMaxHP = run.PlayerCurrHP = 60 * f.chapter;
        if (!f.handMadeStage) return;
        GamePlayCtrl* gpc = GamePlayCtrl::Existing();
        NormalModeCtrl* mode = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
        ASSERT_TRUE(mode && mode->ConfMGR);
        ConfStageFight* conf = mode->ConfMGR->GetAllStageNormalFightConf(f.chapter).front();
        conf->ManualStagePercent = 100;
        WeightThing only;
        only.KeyStr = f.handMadeStage;
        only.Weight = 100;
        conf->ManualStageKeys = {only};
    };
    o.handMadeStages = f.handMadeStage != nullptr;
    bool shown = false;
    if (f.darkMageBoss) {
        o.stageType = StageKinds::EStageType::Boss;
        o.fightConfName = "Boss_DarkMage";
        o.onRunStarted = [](GameSessionData& run) {
            run.PlayerMaxHP = run.PlayerCurrHP = 2000;
            run.Chapter3BossPreview = "Boss_DarkMage";
        };
        o.passScreens = [&o] { return fight_driver::PassXEnding(o.frameSeconds); };
        // Once the boom stands, each phase is cut short so the fight ends within the bound.
        bool cutTest = false, cutWarriors = false, cutRampage = false;
        o.onFrame = [&shown, cutTest, cutWarriors, cutRampage]() mutable {
            StageCtrl* stage = StageCtrl::Current();
            Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
            if (map && !shown) shown = CountOnMap<TrapPop_VoidBoom>(*map) > 0;
            auto* script = stage ? dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get()) : nullptr;
            Boss_DarkMage* mage = script ? script->DarkMage.Get() : nullptr;
            if (!shown || !mage) return;
            if (!cutTest && mage->Phase == Boss_DarkMage::EPhase::PowerTest) cutTest = true, mage->HPCurr = 2;
            if (!cutWarriors && script->X1 && script->X2) {
                cutWarriors = true;
                script->X1->HPCurr = script->X2->HPCurr = 1;
            }
            if (!cutRampage && mage->Phase == Boss_DarkMage::EPhase::MagicRampage) cutRampage = true, mage->HPCurr = 1;
        };
    }
    Crdnt at{-1, -1};
    const std::string path = f.path[0] ? std::string("Prefabs/OnMapThings/") + f.path : std::string();
    eng::Ref<OnFloorThing> thing;
    if (f.atFirstTurn) o.onFirstPlayerTurn = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        if (!map) return;
        if (f.breakAtFirstTurn) {
            auto* box = dynamic_cast<OFTCanBeHit*>(thing.Get());
            if (!box) return;
            box->Die();
            if (!ThingGone(*map, at, path)) return;
        }
        shown = f.atFirstTurn(*map, at);
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    StageCtrl* stage = driver.Stage();
    ASSERT_TRUE(stage && stage->MapCtrl);
    if (!path.empty()) {
        at = FreeCellNearCentre(*stage->MapCtrl);
        ASSERT_NE(at, (Crdnt{-1, -1}));
        thing = PutOnBoard(*stage, *stage->MapCtrl, path, at);
        ASSERT_TRUE(thing) << path;
    }
    const Report r = driver.Play();
    SCOPED_TRACE(std::string(f.name) + ": " + r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_TRUE(r.stageGone);
    if (f.darkMageBoss) {
        // The mage's fall closes the run through the X ending, with no award screen to end it.
        for (int i = 0; i < 1800; ++i)
            if (!fight_driver::PassXEnding(o.frameSeconds)) eng::Engine::Step();
        GamePlayCtrl* gpc = GamePlayCtrl::Existing();
        GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
        ASSERT_TRUE(profile);
        EXPECT_TRUE(profile->IsThisStoryPlayed("XEndingVoidSpace"));
    } else {
        EXPECT_NE(r.end, Report::End::None);
    }
    EXPECT_TRUE(shown) << "what the thing does never showed on the board";
}

// The snowman's effect finds the highland's own things by their names: every shipped highland
// template of a kind it turns (logs, snow plants, snowy pines, stones, icicles) becomes a big
// snowball in a live chapter-three fight.
class SnowManOnHighlandThingsTest : public TempDirCase<int> {};

TEST_F(SnowManOnHighlandThingsTest, EveryConvertibleHighlandThingBecomesABigSnowBall) {
    const std::vector<std::string> kinds = {"OFT_Wood", "OFT_SnowPlant", "OFT_Tree1",
                                            "OFT_Tree2", "OFT_StoneSnow", "OFT_Icicle"};
    fight_driver::Options o;
    o.chapter = 3;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.onRunStarted = [](GameSessionData& run) { run.PlayerMaxHP = run.PlayerCurrHP = 180; };
    std::vector<std::pair<std::string, Crdnt>> placed;
    int turned = -1;
    o.onFirstPlayerTurn = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        if (!map || turned >= 0) return;
        for (const std::string& kind : kinds) {
            const Crdnt at = FreeCellNearCentre(*map);
            if (at == Crdnt{-1, -1}) return;
            if (!PutOnBoard(*stage, *map, "Prefabs/OnMapThings/Highland/" + kind, at)) return;
            placed.emplace_back(kind, at);
        }
        auto eff = ObjectMaker::MakeObjectByName<LogicEffect>("LE_ITSnowBall");
        if (!eff) return;
        eff->ParseParamsStr("");
        eff->RunEffect();
        turned = 0;
        for (const auto& [kind, at] : placed) {
            const bool ball = map->GetOnFloorThingTypeHere<OFTC_BigSnowBall>(at) != nullptr;
            EXPECT_TRUE(ball) << kind << " was not turned into a big snowball";
            turned += ball;
        }
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    ASSERT_EQ(placed.size(), kinds.size());
    EXPECT_EQ(turned, static_cast<int>(kinds.size()));
}

INSTANTIATE_TEST_SUITE_P(EachThing, FloorThingsFightEndToEndTest, ::testing::ValuesIn(Fights()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
