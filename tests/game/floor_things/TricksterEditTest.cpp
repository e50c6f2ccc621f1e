// The trickster's edit commands and nature powers on the small fixture fight: destroy and
// trigger-now on an ice mine, stacked upgrades, trigger-now on pop-up traps, where a relocation
// may go, the directional trigger's side, and the powers of stones, shrubs, huge rocks and the
// compass, with the picker's answer arriving later.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/ClassFightTable.h"
#include "game/combatants/ClassMechanicsTables.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorActMgr.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/TrapPopTriggered.h"
#include "game/floor_things/TricksterEditCmds.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/floor_things/TricksterNaturePwrDealer.h"
#include "game/logic_effects/CardPluginsPick.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LET_TargetFilters.h"
#include "game/logic_effects/LET_TrapRemoval.h"
#include "game/map/HighlightTiles.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "support/GameCtrlTap.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {

// The picker and menus of the fight screen: the direction answer is kept for the test to give.
struct PickerTap : EffectsHand {
    // Holds the pending callback between the opening of the picker and the test's answer; it is
    // empty when no choice is open.
    std::function<void(std::optional<EAxisDirection>)> answer;
    OnFloorThing* openedAt = nullptr;
    int editMenus = 0;
    // Returns at once with the choice still open, so what the caller does after this call runs
    // before any direction is known. True tells the caller that the picker was opened.
    bool ChooseDirection(OnFloorThing* at, std::function<void(std::optional<EAxisDirection>)> onChosen) override {
        openedAt = at;
        answer = std::move(onChosen);
        return true;
    }
    // Both callbacks are dropped, so opening the menu has no further effect than the count.
    bool ShowTricksterEditMenu(TricksterEditConf*, std::function<void()>, std::function<void()>) override {
        ++editMenus;
        return true;
    }
    // The kept answer, once.
    void Answer(EAxisDirection dir) {
        // Moved out and cleared before the call, so a callback that opens another choice can store
        // a new answer without having it wiped afterwards.
        auto a = std::move(answer);
        answer = nullptr;
        // Fails if no picker was opened. The assertion leaves this helper only; the calling test
        // goes on.
        ASSERT_TRUE(a);
        a(dir);
    }
};

// Keeps the keys it was asked to check in place of unlocking anything, so a test can compare the
// exact list.
class CountingAch : public AchievementMgr {
public:
    std::vector<std::string> Checked;
    void CheckStatAndUnlockAch(const std::string& key) override { Checked.push_back(key); }
};

// A container that keeps its hits.
class RecordingBox : public OFTContainer {
public:
    // The leading :: is needed for the type, because inside a floor thing the bare name Crdnt
    // means the thing's own position member.
    struct Hit {
        ::Crdnt from;
        OnFloorThing* hitter;
    };
    std::vector<Hit> hits;
    // The base handling is not called, so a hit leaves the box undamaged and a test sees only what
    // was passed in.
    void HitByAtt(int, EAttackAttribute, OnFloorThing* hitter, ::Crdnt from, const std::string&) override {
        hits.push_back({from, hitter});
    }
};

// Takes the place of the normal player where the full effect records matter; they are stored and
// not applied.
class RecordingPlayer : public Player {
public:
    std::vector<std::shared_ptr<Creature::ToReceiveActEffect>> got;
    void RecordActEffToRcvThisFrame(std::shared_ptr<Creature::ToReceiveActEffect> r) override { got.push_back(r); }
};

// Tests run a command or power directly and look at four outlets: records kept by victims, plays
// collected in played, tips, and the answer held by the picker. The fixture owns the picker,
// statistics, achievements and session, and the global hooks point to these members, so TearDown
// must unhook them before the fixture goes away.
class TricksterEditTest : public FightFixture {
protected:
    void SetUp() override {
        // Set before the base set-up so that the fight is already built for this class.
        charactorCategoryKey = "Trickster";
        FightFixture::SetUp();
        RegisterClassMechanicsTables();
        keptLoader = GameAPPGlobal::CardV3Loader;
        // These tests run real cards by key, so they need a loaded index. The earlier loader is
        // kept and put back in TearDown, because the pointer is global.
        auto loader = std::make_shared<CardV3ConfLoader>();
        loader->Init();
        GameAPPGlobal::CardV3Loader = loader;
        EffectsHand::Use(&picker);
        stats.InitLoad(std::make_shared<GameStatIOMemCache>());
        // The hooks hand out plain pointers to fixture members and keep no ownership.
        TestGameCtrl().GetStatGLB = [this] { return &stats; };
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        sess.CharactorNameKey = "Trickster_FS";
    }
    void TearDown() override {
        EffectsHand::Reset();
        TestGameCtrl().GetStatGLB = nullptr;
        TestGameCtrl().GetAchGLB = nullptr;
        TestGameCtrl().GetSessionData = nullptr;
        // Set by single tests and not by SetUp, as is the artifact hook below; clearing both here
        // also covers a test that stopped at a failed assertion.
        TestGameCtrl().GetChapterNo = nullptr;
        TestRunQueries().HasThisLAHook = nullptr;
        GameAPPGlobal::CardV3Loader = keptLoader;
        FightFixture::TearDown();
    }
    // Adds the component on first use and returns the same one afterwards, so a test may call this
    // repeatedly and still work on one set of values.
    static TricksterEditConf* Conf(OnFloorThing* t) {
        auto* c = t->GetComponent<TricksterEditConf>();
        return c ? c : t->gameObject()->AddComponent<TricksterEditConf>();
    }
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        // Current and maximum health are set together, so the victim starts unhurt.
        e->HPMax = e->HPCurr = 40;
        return e;
    }
    OnFloorThing* Wall(Crdnt at) {
        auto* w = Thing<OnFloorThing>("Wall", at);
        w->CanStepIn = false;
        return w;
    }
    // A landscape object with a nature power.
    OnFloorThing* Landscape(const std::string& key, int val, Crdnt at) {
        auto* t = Wall(at);
        auto* c = t->gameObject()->AddComponent<TricksterNaturePwrConf>();
        c->OperationKey = key;
        c->Val = val;
        return t;
    }
    static int Damage(const std::shared_ptr<Creature::ToReceiveActEffect>& r) {
        const auto& e = Eff(r);
        // -1 marks a record without an attack, which keeps it apart from an attack of 0 damage.
        return e.AttPreview ? e.AttPreview->DamageConstVal : -1;
    }
    int Tips(const char* key) const { return Count(tips, eng::Localization::Translate(key)); }
    bool Holding() const { return player->ActMgr->IsRunningThis("AAJustHold"); }
    void TakePlays() {
        // Each play is copied into played, which keeps growing until a test clears it; loops
        // therefore clear it at the start of every case.
        plays.Take([this](ActReleasePosPreview& p) { played.push_back(p); });
    }
    static const EffectsUtilToActor& FirstEff(const ActReleasePosPreview& p) {
        // Takes the first entry at each level without a check, so it may be used only on a play
        // known to have a card with an effect.
        return *p.ToRunCards.front()->TriggerAndRunList.front()->EffectsToActor.front();
    }

    PickerTap picker;
    GameStatCollectorGLB stats;
    CountingAch ach;
    GameSessionData sess;
    std::vector<ActReleasePosPreview> played;
    std::shared_ptr<CardV3ConfLoader> keptLoader;
};

}  // namespace

TEST_F(TricksterEditTest, AnIceMineDestroyedVanishesSilentlyAndOneTriggeredExplodes) {
    struct Case {
        const char* what;
        bool trigger;
        bool blast;
        const char* tip;
    };
    for (const Case& c : {Case{"destroyed", false, false, "editOp_destroy"}, Case{"triggered", true, true, "editOp_trigger"}}) {
        SCOPED_TRACE(c.what);
        tips.clear();
        auto* mine = Thing<TrapIceMine>("Mine", {5, 4});
        // Stands diagonally next to the mine, so it is reached by the side damage, 6, and not by
        // the centre damage.
        auto* side = Victim({6, 5});
        if (c.trigger)
            TE_CMD_TriggerNow().Execute(Conf(mine), mine);
        else
            TE_CMD_Destroy().Execute(Conf(mine), mine);
        Frames(3);
        EXPECT_TRUE(mine->IsDestroying());
        EXPECT_EQ(side->got.empty(), !c.blast);
        // The comparison above does not stop the test, so the first record is read only if there
        // is one.
        if (c.blast && !side->got.empty()) {
            EXPECT_EQ(Damage(side->got[0]), 6);
        }
        EXPECT_EQ(Tips(c.tip), 1);
        side->DestroyMe();
        // Lets everything destroyed in this case leave the stage before the next one uses the same
        // cells.
        Frames(80);
    }
}

TEST_F(TricksterEditTest, UpgradesStackOnASpikeAndRaiseBothImpactsOfAnAliveIce) {
    auto* spike = Thing<TrapSpike>("Spike", {5, 4});
    spike->Damage = 10;
    TricksterEditConf* tec = Conf(spike);
    tec->CanUpgradeDamage = true;
    tec->UpgradeVal = 2;
    auto* victim = Victim({5, 4});
    // Every upgrade adds 2 to what is already there: 10 becomes 12, then 14. Raising from the base
    // value each time would give 12 twice.
    for (int want : {12, 14}) {
        TE_CMD_Upgrade().Execute(tec, spike);
        victim->got.clear();
        // Called directly with the victim on the cell, so the damage is read without moving anyone
        // in and out.
        spike->RunTrapEffect(victim);
        ASSERT_EQ(victim->got.size(), 1u);
        EXPECT_EQ(Damage(victim->got[0]), want);
    }
    EXPECT_EQ(Tips("stage_attUp"), 2);

    auto* ice = Thing<TrapPop_AliveIce>("AliveIce", {2, 5});
    ice->DmgFromMyImpact = 5;
    ice->DmgToImpactor = 3;
    Conf(ice)->UpgradeVal = 4;
    TE_CMD_Upgrade().Execute(Conf(ice), ice);
    // One upgrade of 4 goes to both impacts, 5 to 9 and 3 to 7, while the sum counts it once.
    EXPECT_EQ(ice->DmgFromMyImpact, 9);
    EXPECT_EQ(ice->DmgToImpactor, 7);
    EXPECT_EQ(Conf(ice)->UpgradeSum(), 4);
}

TEST_F(TricksterEditTest, TriggerNowFiresAPoppedTrapAtOnceAndAHiddenOneIsNeverOffered) {
    TakePlays();
    auto* pop = Thing<TrapPop_Arrows>("Arrows", {5, 5});
    pop->UseCardKey = "nc_trapPop_arrows";
    TricksterEditConf* tec = Conf(pop);
    Frames(12);
    // Hidden: its CanTrigger is cleared, the tile effect and the pick refuse the cell.
    EXPECT_FALSE(tec->CanTrigger);
    LET_EditTrap edit;
    edit.param.IntParam = 8;
    EXPECT_FALSE(edit.IsThisPosValid({5, 5}));
    // The pick takes its cell from the player's last placement, so this has to be set before
    // StartPick.
    player->LastCoreActPlacableAt = {5, 5};
    CPickDlr_EditTrap pick;
    EXPECT_FALSE(pick.StartPick());
    EXPECT_EQ(picker.editMenus, 0);

    // The same filter and pick objects are asked again after the popping, so their answers must
    // follow the trap's present state and not one remembered from the first call.
    pop->PopAndReady();
    ASSERT_EQ(pop->State(), TrapPop::EState::Ready);
    EXPECT_TRUE(tec->CanTrigger);
    EXPECT_TRUE(edit.IsThisPosValid({5, 5}));
    EXPECT_TRUE(pick.StartPick());
    EXPECT_EQ(picker.editMenus, 1);
    TE_CMD_TriggerNow().Execute(tec, pop);
    // No frame has run since the command, which rules out a shot that waits for the trap's turn.
    EXPECT_FALSE(played.empty()) << "fired at once, in no environment step";
    EXPECT_EQ(pop->State(), TrapPop::EState::Fired);
    EXPECT_EQ(Tips("editOp_trigger"), 1);
    // A thing on its way out: only the tip.
    auto* mine = Thing<TrapIceMine>("GoingMine", {6, 6});
    // With its blast on destruction switched off, a hit on the neighbour could come only from the
    // trigger command.
    mine->ExplosionOnDestroy = false;
    mine->DestroyMe();
    auto* side = Victim({6, 5});
    TE_CMD_TriggerNow().Execute(Conf(mine), mine);
    Frames(3);
    EXPECT_TRUE(side->got.empty());
    EXPECT_EQ(Tips("editOp_trigger"), 2);
}

TEST_F(TricksterEditTest, ARelocationOffersOnlyCellsTheMovedThingMayTake) {
    // Around a spike at (4, 4): another trap, a hidden pop-up trap, an unhittable wall, a
    // hittable crate, the enemy; and the same cells for a void stone, with an editable and a
    // popped trap.
    auto* spike = Thing<TrapSpike>("Spike", {4, 4});
    Conf(spike)->Relocatable = true;
    Thing<TrapIceSlag>("Slag", {5, 4});
    auto* hidden = Thing<TrapPop_Arrows>("Hidden", {4, 5});
    Wall({2, 2});
    auto* crate = Thing<OFTContainer>("Crate", {2, 4});
    crate->CanStepIn = false;
    auto* popped = Thing<TrapPop_Arrows>("Popped", {5, 5});
    auto* editable = Thing<TrapSpike>("Editable", {4, 6});
    // Called only to add the component, which is what makes this spike editable and its cell
    // refused.
    Conf(editable);
    Frames(12);
    popped->PopAndReady();
    // The expected answers depend on this trap being hidden and the other one popped, so the state
    // is made certain before the cells are asked.
    ASSERT_EQ(hidden->State(), TrapPop::EState::Hide);

    struct Case {
        Crdnt cell;
        // The two columns differ where a blocking stone has other needs than a trap: a spike may
        // lie under a crate or an enemy, the stone may not, yet the stone may take the cell of a
        // plain trap.
        bool forSpike, forVoidStone;
    };
    const Case cases[] = {
        {{5, 4}, false, true},   // a trap without edit conf
        {{4, 5}, true, true},    // a hidden pop-up trap
        {{2, 2}, false, false},  // a blocker that cannot be hit
        {{2, 4}, true, false},   // a hittable blocker: under it for a trap, never for a blocking stone
        {{6, 0}, true, false},   // the enemy
        {{5, 5}, false, false},  // a popped pop-up trap
        {{4, 6}, false, false},  // an editable trap
        {{6, 6}, true, true},    // a plain cell
    };
    auto relocate = std::make_shared<TE_CMD_Relocate>();
    // The cell check needs to know which thing is moving, and here it is asked before Execute has
    // run, so the thing is set by hand.
    relocate->oft = spike;
    auto* stone = Thing<OFTC_VoidStone>("VoidStone", {1, 1});
    stone->CanStepIn = false;
    auto stoneMove = std::make_shared<TE_CMD_Relocate>();
    stoneMove->oft = stone;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.cell.x << ", " << c.cell.y << ")");
        EXPECT_EQ(relocate->IsThisPosValid(c.cell), c.forSpike);
        EXPECT_EQ(stoneMove->IsThisPosValid(c.cell), c.forVoidStone);
    }

    // The zone holds the player until a cell is tapped; the enemy's cell counts the statistic.
    relocate->Execute(Conf(spike), spike);
    ASSERT_TRUE(relocate->movableZoneCtrl);
    EXPECT_TRUE(Holding());
    // The zone has to agree with the cell check: the enemy's cell has a slice to tap and the
    // unhittable wall's cell has none.
    HighlightSliceV3* slice = relocate->movableZoneCtrl->GetHLSliceByCrdnt({6, 0});
    ASSERT_TRUE(slice);
    EXPECT_FALSE(relocate->movableZoneCtrl->GetHLSliceByCrdnt({2, 2}));
    relocate->ConfirmedMoveTo(slice);
    EXPECT_EQ(stats.GetStat("CNT_TRCKSTR_TRAPPUT"), 1);
    EXPECT_EQ(ach.Checked, std::vector<std::string>{"ACH_TRCKSTR_TRAP_PUT"});
    // The zone is gone as soon as the cell is confirmed, although the spike is still on its way.
    EXPECT_FALSE(relocate->movableZoneCtrl);
    // The move takes several frames and the player is released at its end, so both are awaited
    // together, for at most 120 frames.
    ASSERT_TRUE(FramesUntil([&] { return spike->Crdnt == Crdnt{6, 0} && !Holding(); }, 120));
}

TEST_F(TricksterEditTest, TheDirectionalTriggerHitsABarrelFromTheSideOppositeTheChoice) {
    auto* barrel = Thing<RecordingBox>("Barrel", {4, 4});
    auto cmd = std::make_shared<TE_CMD_TriggerDirectional>();
    cmd->Execute(Conf(barrel), barrel);
    EXPECT_EQ(picker.openedAt, barrel);
    // Frames pass before the hold is checked, because the holding act is not expected to run in
    // the same instant as the command.
    Frames(2);
    EXPECT_TRUE(Holding()) << "the stage stays busy until the answer";
    picker.Answer(EAxisDirection::X_Positive);
    ASSERT_EQ(barrel->hits.size(), 1u);
    // The choice is the way the barrel should go, so the blow comes from behind it: toward
    // positive x from (4, 4) means a hit from (3, 4).
    EXPECT_EQ(barrel->hits[0].from, (Crdnt{3, 4}));
    EXPECT_EQ(barrel->hits[0].hitter, player);
    Frames(2);
    EXPECT_FALSE(Holding());
    // Not a container: the player is only released.
    auto* spike = Thing<TrapSpike>("Spike", {6, 6});
    // The temporary pointer is gone before the answer arrives, so the pending callback must not
    // rely on the caller keeping the command alive.
    std::make_shared<TE_CMD_TriggerDirectional>()->Execute(Conf(spike), spike);
    picker.Answer(EAxisDirection::Y_Negative);
    Frames(2);
    EXPECT_FALSE(Holding());
}

// ---- nature powers

TEST_F(TricksterEditTest, TheNaturePowerCellNeedsAWayOutAShownThingAndTheComponent) {
    // A tree walled in on all four sides (one of them off the grid at (0, 4)'s left).
    Landscape("envMagic_tree", 10, {0, 4});
    Wall({1, 4});
    Wall({0, 5});
    Wall({0, 3});
    Landscape("envMagic_tree", 10, {5, 4});
    auto* hidden = Thing<TrapPop_Arrows>("HiddenPop", {6, 4});
    // Both pop-up traps get the component with the same key, so the differing answers for them
    // come from their state alone.
    hidden->gameObject()->AddComponent<TricksterNaturePwrConf>()->OperationKey = "envMagic_destroy";
    auto* ready = Thing<TrapPop_Arrows>("ReadyPop", {5, 2});
    ready->gameObject()->AddComponent<TricksterNaturePwrConf>()->OperationKey = "envMagic_destroy";
    Frames(12);
    ready->PopAndReady();
    Wall({7, 7});
    struct Case {
        Crdnt cell;
        bool valid;
        const char* what;
    };
    LET_NaturePwr let;
    // The range of 9 is wide enough for every cell tried below, so a refusal there has another
    // cause than distance.
    let.ParseParams(Param3Types{"", 9, 0});
    let.OftExecutor = player;
    for (const Case& c : {Case{{0, 4}, false, "walled-in tree"}, Case{{5, 4}, true, "free tree"},
                          Case{{6, 4}, false, "hidden pop-up trap"}, Case{{5, 2}, true, "ready pop-up trap"},
                          Case{{7, 7}, false, "no component"}, Case{{3, 6}, false, "empty cell"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(let.IsThisPosValid(c.cell), c.valid);
    }
    // The free tree was accepted a moment ago; only the range has changed, from 9 to 1.
    let.ParseParams(Param3Types{"", 1, 0});
    EXPECT_FALSE(let.IsThisPosValid({5, 4})) << "out of range";
}

TEST_F(TricksterEditTest, TheExtraDamageIsAPlainDecimalAndOnlyAPositiveOneIsWritten) {
    struct Case {
        const char* text;
        int runtime;
        bool malformed;
    };
    // An empty, zero or negative text leaves the old 5 without an error. "+7" is read as 7, while
    // "4,5" is refused whole and not cut down to 4.
    for (const Case& c : {Case{"", 5, false}, Case{"0", 5, false}, Case{"-2", 5, false}, Case{"4", 4, false},
                          Case{"+7", 7, false}, Case{"4,5", 5, true}, Case{"abc", 5, true}}) {
        SCOPED_TRACE(c.text);
        // An unknown key: the power does nothing, the object stays, one warning.
        OnFloorThing* rock = Landscape("envMagic_unknown", 8, {6, 6});
        auto* conf = rock->GetComponent<TricksterNaturePwrConf>();
        // Preset to a value that no accepted text gives, so an untouched field can be told from a
        // written one.
        conf->RuntimeAdditionVal = 5;
        LogCapture log;
        LET_NaturePwr let;
        let.ParseParams(Param3Types{c.text, 3, 0});
        let.crdnt = {6, 6};
        let.RunEffect();
        EXPECT_EQ(conf->RuntimeAdditionVal, c.runtime);
        EXPECT_FALSE(rock->IsDestroying());
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), c.malformed ? 1u : 0u) << log.Joined();
        // The warning is expected for the malformed texts too: a bad number is reported, but the
        // power still runs.
        EXPECT_EQ(log.Count("unknown OperationKey"), 1);
        rock->DestroyMe();
        Frames(80);
    }
}

TEST_F(TricksterEditTest, AStoneAndALogPushTwoCellsTheChosenWayWithTheirDamage) {
    TakePlays();
    struct Case {
        const char* key;
        const char* card;
    };
    for (const Case& c : {Case{"envMagic_stone", "nc_stoneFly"}, Case{"envMagic_wood", "nc_woodFly"}}) {
        SCOPED_TRACE(c.key);
        played.clear();
        OnFloorThing* stone = Landscape(c.key, 8, {5, 3});
        LET_NaturePwr let;
        // The text is the extra damage and the number the range, so the stone's 8 and the extra 4
        // make the 12 expected below.
        let.ParseParams(Param3Types{"4", 3, 0});
        let.crdnt = {5, 3};
        let.RunEffect();
        EXPECT_EQ(picker.openedAt, stone);
        Frames(2);
        EXPECT_TRUE(Holding());
        // A second power before the answer does not change the first one's damage.
        TricksterNaturePwrDealer::currTnpc = Landscape("envMagic_unknown", 1, {7, 7})->GetComponent<TricksterNaturePwrConf>();
        // By now the dealer's shared current component is one with a value of 1. The callback must
        // have kept its own data from when it was opened, or the damage would not be 12.
        picker.Answer(EAxisDirection::Y_Positive);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].ToRunCards.front()->Base.LocNameKey, c.card);
        // The card is played on the next cell in the chosen direction, (5, 3) to (5, 4), and not
        // on the stone's own cell.
        EXPECT_EQ(played[0].PlaceAtCrdnt, (Crdnt{5, 4}));
        EXPECT_EQ(played[0].EffectFrom, EEffectFrom::Trap);
        EXPECT_EQ(FirstEff(played[0]).AttPreview->DamageConstVal, 12);
        ASSERT_TRUE(FirstEff(played[0]).ActSeriesToRun);
        EXPECT_EQ(FirstEff(played[0]).ActSeriesToRun->StrParams, "BlowByTrap;2;0.2;3");
        // The stone is used up once the direction is given.
        EXPECT_TRUE(stone->IsDestroying());
        Frames(2);
        EXPECT_FALSE(Holding());
        Frames(80);
    }
}

TEST_F(TricksterEditTest, AShrubRootsAndMarksAHidingEnemyButOnlyRootsThePlayer) {
    auto* enemy = Victim({5, 5});
    OnFloorThing* shrub = Landscape("envMagic_shrub", 6, {5, 5});
    // A shrub acts on its own cell and asks for no direction, so the record is there as soon as
    // Run returns.
    TricksterNaturePwrDealer::Run(shrub->GetComponent<TricksterNaturePwrConf>());
    ASSERT_EQ(enemy->got.size(), 1u);
    const auto& effs = enemy->got[0]->TriggerAndEffects.front()->EffList;
    // Both effects travel in one record: the first carries the damage and the root, the second
    // only the mark.
    ASSERT_EQ(effs.size(), 2u);
    EXPECT_EQ(effs[0]->AttPreview->DamageConstVal, 6);
    EXPECT_EQ(effs[0]->BuffDebuffToHold->KeyName, "hs_actDebuff_noMove");
    EXPECT_EQ(effs[0]->BuffDebuffToHold->OvCountdownInt, 1);
    EXPECT_EQ(effs[1]->BuffDebuffToHold->KeyName, "hs_actDebuff_trapHitMark");
    EXPECT_EQ(effs[1]->BuffDebuffToHold->OvCountdownInt, 2);
    EXPECT_TRUE(shrub->IsDestroying());

    // The fixture's player does not keep records in got, so a second, recording one hides in the
    // bush.
    auto* hider = Thing<RecordingPlayer>("Hider", {2, 5});
    OnFloorThing* bush = Landscape("envMagic_shrub", 6, {2, 5});
    TricksterNaturePwrDealer::Run(bush->GetComponent<TricksterNaturePwrConf>());
    ASSERT_EQ(hider->got.size(), 1u);
    const auto& mine = hider->got[0]->TriggerAndEffects.front()->EffList;
    ASSERT_EQ(mine.size(), 1u) << "no mark on the player";
    EXPECT_EQ(mine[0]->BuffDebuffToHold->KeyName, "hs_actDebuff_noMove");
}

TEST_F(TricksterEditTest, AHugeRockHitsEveryCellAroundItOnceWithSnowDustOnlyInChapterThree) {
    TakePlays();
    for (int chapter : {2, 3}) {
        SCOPED_TRACE(chapter);
        played.clear();
        // The chapter is captured by value, and the hook is set anew in each round.
        TestGameCtrl().GetChapterNo = [chapter] { return chapter; };
        auto* master = Thing<OFTGroupObstacle>("Rock", {4, 4});
        master->gameObject()->AddComponent<TricksterNaturePwrConf>()->Val = 8;
        master->GetComponent<TricksterNaturePwrConf>()->OperationKey = "envMagic_stoneHuge";
        for (Crdnt c : {Crdnt{5, 4}, Crdnt{4, 5}, Crdnt{5, 5}}) {
            auto* s = Thing<OFTGroupObstacle>("RockPart", c);
            s->GroupRole = OFTGroupObstacle::EGroupRole::Slave;
            // The group is linked both ways, since the power starts from a slave, must find the
            // master, and from there reach the other parts.
            s->MyMaster = master;
            master->Slaves.push_back(s);
        }
        // Chosen through a slave.
        master->Slaves[2]->gameObject()->AddComponent<TricksterNaturePwrConf>()->OperationKey = "envMagic_stoneHuge";
        master->Slaves[2]->GetComponent<TricksterNaturePwrConf>()->Val = 8;
        TricksterNaturePwrDealer::Run(master->Slaves[2]->GetComponent<TricksterNaturePwrConf>());
        // A set drops repeated cells, so its size equals the number of plays only if no cell was
        // hit twice.
        std::set<std::pair<int, int>> cells;
        for (const auto& p : played) {
            cells.insert({p.PlaceAtCrdnt.x, p.PlaceAtCrdnt.y});
            EXPECT_EQ(FirstEff(p).AttPreview->DamageConstVal, 8);
            EXPECT_EQ(p.ToRunCards.front()->OvActContainerAndZones.ActAnimEffectOnTilePrafabName,
                      chapter == 3 ? "DustSnowIgnoreSelf" : "DustIgnoreSelf");
        }
        // The four parts fill a 2 by 2 block; with the ring around it that is 4 by 4, or 16 cells.
        // Working through the parts one by one would hit the shared cells several times.
        EXPECT_EQ(played.size(), 16u);
        EXPECT_EQ(cells.size(), 16u) << "each cell once";
        EXPECT_TRUE(master->IsDestroying());
        for (auto* s : master->Slaves) EXPECT_TRUE(s->IsDestroying());
        Frames(80);
    }
}

TEST_F(TricksterEditTest, TheCompassJoinsADirectionalPowerOnlyWhileReady) {
    struct ComboTap : ClassFightTable {
        int combos = 0;
        // The flag is added as a number: a hit counts 1 and a miss 0.
        void LuopanComboCount(bool hit) override { combos += hit; }
    } combo;
    // The table in use is global and combo is local to this test, so it must be taken out again
    // before the test returns.
    ClassFightTable::Use(&combo);
    TestRunQueries().HasThisLAHook = [](const std::string& k) {
        return k == "la_c3_luopanEffToNaturePwr" || k == "la_c3_boss_luopanCombo";
    };
    auto* t = player->gameObject()->AddComponent<TricksterPlayerCtrl>();
    // The controller is wired up by hand in both directions: the player points to it here, and it
    // learns of the player on the next line.
    player->TricksterCtrl = t;
    t->SetPlayer(player);
    t->GenFengshuiPreviews();
    t->ChangeDirection(EAxisDirection::X_Positive);
    TakePlays();
    struct Case {
        TricksterPlayerCtrl::ELuopanState state;
        EAxisDirection dir;
        bool joins;
    };
    using S = TricksterPlayerCtrl::ELuopanState;
    // Joining needs both conditions: the compass, turned toward positive x, must be ready and the
    // chosen direction must be the same. The second case breaks the direction, the third the
    // state.
    for (const Case& c : {Case{S::Ready, EAxisDirection::X_Positive, true}, Case{S::Ready, EAxisDirection::Y_Positive, false},
                          Case{S::PreviewNext, EAxisDirection::X_Positive, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " toward " << int(c.dir));
        played.clear();
        combo.combos = 0;
        // Set for every case, so whatever the previous power did to the compass does not carry
        // over.
        t->LuopanState = c.state;
        OnFloorThing* stone = Landscape("envMagic_stone", 8, {3, 5});
        TricksterNaturePwrDealer::Run(stone->GetComponent<TricksterNaturePwrConf>());
        picker.Answer(c.dir);
        ASSERT_EQ(played.size(), 1u);
        // A joining compass adds its effects to the stone's own play, which is why the number of
        // plays stays 1 in all three cases.
        EXPECT_EQ(!played[0].ExtraToTargetEffects.empty(), c.joins);
        EXPECT_EQ(combo.combos, c.joins ? 1 : 0);
        Frames(80);
    }
    ClassFightTable::Use(nullptr);
}
