// Chapter three's fights played by the fight driver: a normal fight of the first and of the last
// difficulty, the highland's enemies only, with the chapter's fixed deck (every character's run deck
// plays there in run_e2e/ChapterThreeDeckEndToEndTest); the first fight writes
// build/<preset>/screens/fight_chapter3.png. A seeded fight with a yeti and a frost bug egg shows
// the roar cracking the ice, shaking a snowy pine and breaking an icicle into ice slag or a
// pick-up, and the egg hatching frost bugs as it dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/combatants/Enemy.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTPickable.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/GameSessionData.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/run/NormalModeCtrl.h"
#include "support/ChapterFight.h"
#include "support/ChapterThreeKeys.h"
#include "support/FightDriver.h"
#include "support/LogCapture.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {

using Report = fight_driver::Report;
using ChapterThreeFightEndToEndTest = TempDirCase<std::string>;

// The characters given the chapter's fixed deck (their starting deck, upgraded, at more HP): every
// character's run deck plays chapter three in run_e2e/ChapterThreeDeckEndToEndTest; this fixed deck
// keeps a short chapter-three fight of each difficulty in this program and writes its screenshot.
const std::vector<std::string>& FixedDeckCharacters() {
    static const std::vector<std::string> all = {"Wizard_Lightning"};
    return all;
}

// The fixed deck stands for what a run carries into chapter three after two chapters of rest
// sites, blacksmiths and rewards: more hit points and its cards upgraded.
constexpr int kChapterThreeHP = 150;

void AsOnEnteringChapterThree(GameSessionData& run) {
    run.PlayerMaxHP = run.PlayerCurrHP = kChapterThreeHP;
    if (!run.CardBackpack) return;
    for (const auto& card : run.CardBackpack->allCards) {
        if (!card || card->UpgradeAndUnlock.UpgradeDealer.ClassName.empty()) continue;
        const int level = card->RuntimeThings ? card->RuntimeThings->UpgradeLv : 0;
        for (int l = level; l < card->UpgradeAndUnlock.MaxUpgradeLv; ++l) card->RunUpgrade();
    }
}

// A seeded chapter-three fight whose run enters it as a run would.
fight_driver::Options ChapterThreeFight(const std::filesystem::path& saveDir) {
    fight_driver::Options o;
    o.seed = 20261229;
    o.chapter = 3;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = saveDir;
    o.onRunStarted = AsOnEnteringChapterThree;
    return o;
}

// Plays the fight: no fault, the stage gone at the end, and only the highland's enemies met.
Report PlayNotingEnemies(fight_driver::Options o, std::set<std::string>& met) {
    return fight_driver::PlayNotingEnemies(std::move(o), ChapterThreeEnemyKeys(), met);
}

TEST_P(ChapterThreeFightEndToEndTest, AFightOfTheFirstAndOfTheLastDifficultyIsWonAgainstTheHighlandsEnemies) {
    const std::string character = GetParam();
    for (int difficulty : {1, 4}) {
        SCOPED_TRACE(character + " difficulty " + std::to_string(difficulty));
        fight_driver::Options o = ChapterThreeFight(dir / ("save" + std::to_string(difficulty)));
        // A seed of its own, the one the deck rows' fights share.
        o.seed = 20261231;
        o.character = character;
        o.difficulty = difficulty;
        // With a player's choices, as the deck rows play: a wizard spends its mana cards well.
        o.playerChoices = true;
        bool shotSaved = false;
        std::set<std::string> met;
        const bool shot = character == FixedDeckCharacters().front() && difficulty == 1;
        if (shot) o.onFirstPlayerTurn = [&] { shotSaved = Shot("fight_chapter3.png"); };
        const Report r = PlayNotingEnemies(o, met);
        EXPECT_EQ(r.end, Report::End::Won) << r.Describe();
        if (shot) {
            EXPECT_TRUE(shotSaved);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterThreeFightEndToEndTest, ::testing::ValuesIn(FixedDeckCharacters()));

// Each elite fight of chapter three, seeded, ends without a stall and brings its elite.
using ChapterThreeEliteEndToEndTest = TempDirCase<std::string>;

TEST_P(ChapterThreeEliteEndToEndTest, TheFightEndsWithItsEliteAndTheHighlandsEnemiesOnly) {
    const std::string conf = GetParam();
    fight_driver::Options o = ChapterThreeFight(dir / "save");
    o.stageType = StageKinds::EStageType::Elite;
    o.fightConfName = conf;
    // The griffin gathers more blue fire than it starts with; the mind killer's assault marks the player.
    int mostBlueFire = 0;
    bool mindAssaulted = false;
    o.onFrame = [&] {
        StageCtrl* stage = StageCtrl::Current();
        if (!stage) return;
        for (Enemy* e : stage->GetAllEnemies(true))
            if (e->ActBuffDebuffHSMgr)
                if (auto hs = e->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_blueFireCharge"))
                    mostBlueFire = std::max(mostBlueFire, hs->GetEffectValue());
        if (auto* player = dynamic_cast<Creature*>(stage->PlayerRuntime.Get()); player && player->ActBuffDebuffHSMgr)
            mindAssaulted |= player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_mindAttack");
    };
    std::set<std::string> met;
    const Report r = PlayNotingEnemies(o, met);
    EXPECT_NE(r.end, Report::End::None) << conf << ": " << r.Describe();
    if (conf == "Elite_Griffin") {
        EXPECT_TRUE(met.count("e_elite_004_griffin"));
        EXPECT_GT(mostBlueFire, 1);
    } else {
        EXPECT_TRUE(met.count("e_elite_006_mindKiller"));
        EXPECT_TRUE(mindAssaulted);
    }
}

INSTANTIATE_TEST_SUITE_P(EachElite, ChapterThreeEliteEndToEndTest,
                         ::testing::Values("Elite_Griffin", "Elite_MindKiller"));

// A fight on each hand-made highland stage, as the fight node builds it, ends without a fault.
using ChapterThreeStageEndToEndTest = TempDirCase<std::string>;

TEST_P(ChapterThreeStageEndToEndTest, AFightOnTheHandMadeStageEndsWithTheHighlandsEnemies) {
    const std::string key = GetParam();
    fight_driver::Options o = ChapterThreeFight(dir / "save");
    o.handMadeStages = true;
    o.onRunStarted = [key](GameSessionData& run) {
        AsOnEnteringChapterThree(run);
        GamePlayCtrl* gpc = GamePlayCtrl::Existing();
        NormalModeCtrl* mode = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
        ASSERT_TRUE(mode && mode->ConfMGR);
        ConfStageFight* f = mode->ConfMGR->GetAllStageNormalFightConf(3).front();
        f->ManualStagePercent = 100;
        WeightThing only;
        only.KeyStr = key;
        only.Weight = 100;
        f->ManualStageKeys = {only};
    };
    // Both stages put a snowy stone in each corner of the board, which any turn of the file keeps.
    bool handMade = false;
    o.onFirstPlayerTurn = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        handMade = map != nullptr;
        for (Crdnt c : {Crdnt{0, 0}, Crdnt{7, 0}, Crdnt{0, 7}, Crdnt{7, 7}}) {
            const Map64Ctrl::OFTList* here = map ? map->GetOnFloorThingsByCrdnt(c) : nullptr;
            bool stone = false;
            if (here)
                for (OnFloorThing* t : *here) stone |= t->PrefabFrom.find("Highland/OFT_StoneSnow") != std::string::npos;
            handMade = handMade && stone;
        }
    };
    std::set<std::string> met;
    const Report r = PlayNotingEnemies(o, met);
    EXPECT_NE(r.end, Report::End::None) << key << ": " << r.Describe();
    EXPECT_TRUE(handMade);
}

INSTANTIATE_TEST_SUITE_P(EachStage, ChapterThreeStageEndToEndTest, ::testing::Values("Highland_Pass", "Highland_Frozen"));

using ChapterThreeYetiAndEggTest = TempDirCase<int>;

TEST_F(ChapterThreeYetiAndEggTest, TheRoarCracksIceShakesAPineBreaksAnIcicleAndTheEggHatchesFrostBugsAsItDies) {
    fight_driver::Options o = ChapterThreeFight(dir / "save");
    // A seed of its own: the yeti roars among the ice before the fight ends.
    o.seed = 20261230;
    // The first difficulty brings a yeti and an egg, and nothing else.
    o.onRunStarted = [](GameSessionData& run) {
        run.PlayerMaxHP = run.PlayerCurrHP = 2000;
        GamePlayCtrl* gpc = GamePlayCtrl::Existing();
        NormalModeCtrl* mode = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
        ASSERT_TRUE(mode && mode->ConfMGR);
        auto fights = mode->ConfMGR->GetAllStageNormalFightConf(3);
        ASSERT_FALSE(fights.empty());
        ConfStageFight* f = fights.front();
        f->EnemyConfs.clear();
        for (const char* name : {"Enemy022_Yeti", "Enemy036_EggOfFrostBug"}) {
            StageEnemyConf e;
            e.EnemyName = name;
            e.AtLeastAmt = e.AtMostAmt = e.AtLeastInStageInitAmt = 1;
            f->EnemyConfs.push_back(e);
        }
        f->EnemyTypePickRng = {2, 2};
        f->BonusEnemyRate = 0;
    };
    eng::Ref<Enemy> yeti, egg;
    std::vector<Crdnt> iceAround;
    eng::Ref<OFTSnowyTree> pine;
    eng::Ref<OFTC_Icicle> icicle;
    Crdnt icicleAt{-1, -1};
    // The roar hits each icicle from the roaring yeti's cell.
    LogCapture icicleHits;
    std::set<std::string> yetiCells;
    // The yeti and the egg outlast the player's first turns, the yeti stands amid ice by a pine.
    o.onFirstPlayerTurn = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        ASSERT_NE(map, nullptr);
        for (Enemy* e : stage->GetAllEnemies(true)) {
            if (e->NameKey == "e_022_yeti") yeti = e;
            if (e->NameKey == "e_036_eggOfFrostBug") egg = e;
        }
        ASSERT_TRUE(yeti && egg);
        for (Enemy* e : {yeti.Get(), egg.Get()}) e->HPMax = e->HPCurr = 900;
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(yeti->Crdnt, 1, false))
            if (GridMapUtils::IsInMap(c) && map->CanStepInto(c)) {
                map->ChangeFloorRuntime(c, "Ice");
                iceAround.push_back(c);
            }
        // The first free cell 2 to `reach` cells from the yeti gets the thing of that template.
        auto standBy = [&](const char* path, int reach) -> OnFloorThing* {
            for (Crdnt c : GridMapUtils::GetAllGridsRadius(yeti->Crdnt, reach, false)) {
                if (!GridMapUtils::IsInMap(c) || GridMapUtils::GetBlockCntDistance(c, yeti->Crdnt) < 2 ||
                    !map->CanStepInto(c))
                    continue;
                eng::GameObject* go = eng::Templates::Instantiate(path, stage->OnFloorThingRuntimeParent.Get());
                auto* thing = go ? go->GetComponent<OnFloorThing>() : nullptr;
                if (!thing) return nullptr;
                go->SetActive(true);
                map->SetOFTBorn(c, thing);
                return thing;
            }
            return nullptr;
        };
        pine = dynamic_cast<OFTSnowyTree*>(standBy("Prefabs/OnMapThings/Highland/OFT_Tree1", 2));
        ASSERT_TRUE(pine);
        // An icicle within the roar's reach, as the highland's snowfields place them.
        icicle = dynamic_cast<OFTC_Icicle*>(standBy("Prefabs/OnMapThings/Highland/OFT_Icicle", 3));
        ASSERT_TRUE(icicle);
        icicleAt = icicle->Crdnt;
    };
    bool cracked = false, shaken = false, roared = false, eggGone = false, iceBroken = false, leftSlagOrItem = false;
    std::set<const Enemy*> bugs;
    o.onFrame = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        if (!map || iceAround.empty()) return;
        for (Crdnt c : iceAround) cracked |= dynamic_cast<IceCrackedTile*>(map->GetFloorGOByCrdnt(c)) != nullptr;
        if (pine) shaken |= pine->hasSnowDown;
        // The broken icicle leaves ice slag, or now and then a pick-up, on its cell.
        if (icicleAt.x >= 0 && (!icicle || icicle->HPCurr < 1)) iceBroken = true;
        if (iceBroken && !icicle)
            leftSlagOrItem |= map->GetOnFloorThingTypeHere<TrapIceSlag>(icicleAt) ||
                              map->GetOnFloorThingTypeHere<OFTPickable>(icicleAt);
        if (yeti && !yeti->HasDead())
            yetiCells.insert("(" + std::to_string(yeti->Crdnt.x) + ", " + std::to_string(yeti->Crdnt.y) + ")");
        if (yeti && !yeti->HasDead() && yeti->ActBuffDebuffHSMgr)
            roared |= yeti->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_anger");
        bool eggHere = false;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            eggHere |= e == egg.Get();
            if (e->NameKey == "e_032_frostBug" && e->IsBornOnFighting) bugs.insert(e);
        }
        eggGone |= !eggHere;
        // Seen all: the yeti weakens so the fight comes to its end.
        if (roared && cracked && shaken && eggGone && iceBroken && yeti && !yeti->HasDead() && yeti->HPCurr > 5) yeti->HPCurr = 5;
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, Report::End::None);
    EXPECT_TRUE(roared);
    EXPECT_TRUE(cracked);
    EXPECT_TRUE(shaken);
    EXPECT_TRUE(iceBroken);
    EXPECT_TRUE(leftSlagOrItem);
    EXPECT_TRUE(std::any_of(yetiCells.begin(), yetiCells.end(),
                            [&](const std::string& cell) { return icicleHits.Has("icicle hit from " + cell); }))
        << icicleHits.Count("icicle hit from") << " hits on the icicle, none from the yeti's cells";
    EXPECT_TRUE(eggGone);
    EXPECT_GE(bugs.size(), 1u);
}

}  // namespace
