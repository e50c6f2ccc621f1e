// An enemy's end on the small test fight: which kills earn the environment tip and award, the
// boss's death protecting the player, an immortal enemy surviving, and the teammate notice.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/BossFightFixture.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {
// Stages enemy deaths on the small fight and reads what they set off: tips and award money,
// artifact effects, achievements, dropped things and teammate notices. The fixture points global
// hooks at its own members, so a test sets artifact answers and reads results through plain
// fields. A test picks the cause of death by writing the received-effect records, then calls
// OnHPEmptyDead directly or empties HPCurr and calls Die. HearingEnemy keeps the base handling of
// a teammate's death and adds a line to a shared list, which shows who heard whom and how often.
class HearingEnemy : public Enemy {
public:
    // Borrowed, not owned: several enemies may write to one list, and null means nothing is
    // recorded.
    std::vector<std::string>* heard = nullptr;
    void RcvAnyTeammateDied(Enemy* e) override {
        Enemy::RcvAnyTeammateDied(e);
        // The hearer comes first, so "D<-C" reads as D hearing of C's death.
        if (heard) heard->push_back(name() + "<-" + e->name());
    }
};

class EnemyDeathTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 10;
        auto* conf = stage->gameObject()->AddComponent<ConfStageFight>();
        conf->MoneyBase = 10;
        stage->UsingFightConf = conf;
        stage->AwardType = "Money";
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        TestGameCtrl().GetAchGLB = [this] { return &achs; };
        // Ignores which artifact is asked about and reads the member at call time, so a test can
        // change the answer between two deaths.
        TestRunQueries().LAHoldingIntParamHook = [this](const std::string&) { return std::optional<int>(laInt); };
        TestRunQueries().LAHoldingStrParamHook = [this](const std::string&) { return std::optional<std::string>(laStr); };
        EnemyDisplays::Use(&killTipsSeen);
    }
    // The hooks are global and capture this fixture, so they are removed before its members go
    // away.
    void TearDown() override {
        TestRunQueries().LAHoldingIntParamHook = nullptr;
        TestRunQueries().LAHoldingStrParamHook = nullptr;
        EnemyDisplays::Use(nullptr);
        TestGameCtrl().ClearAll();
        FightFixture::TearDown();
    }
    // Builds the smallest record that names a cause: one group with its origin, plus the executor,
    // and no effects inside.
    std::shared_ptr<Creature::ToReceiveActEffect> Rec(EEffectFrom from, OnFloorThing* executor) {
        auto rec = std::make_shared<Creature::ToReceiveActEffect>();
        auto group = std::make_shared<TriggerAndEffectsOnActor>();
        group->EffectFrom = from;
        rec->TriggerAndEffects.push_back(group);
        rec->Executor = executor;
        return rec;
    }

    GameSessionData sess;
    RecordingAchs achs;
    std::vector<std::string> killTips;
    // The act tip panel's kill tips, as text and money.
    struct KillTipsSeen : EnemyDisplays {
        // Keeps a reference to the test's list. killTips is declared before killTipsSeen, so it is
        // constructed first and destroyed last.
        explicit KillTipsSeen(std::vector<std::string>& into) : into(into) {}
        void ShowEnvTrapKillTip(Enemy*, const std::string& text, int money) override {
            into.push_back(text + " " + std::to_string(money));
        }
        std::vector<std::string>& into;
    } killTipsSeen{killTips};
    // The poison explosion deals this number as its damage.
    int laInt = 4;
    // The poison explosion reads this as the countdown of the state it gives, so it has to parse
    // as a number.
    std::string laStr = "2";
};

TEST_F(EnemyDeathTest, OnlyEnvironmentTrapAndUnownedBurningKillsEarnTheTip) {
    auto* trap = Thing<OFTTrap>("Trap", {5, 5});
    struct Case {
        const char* what;
        EEffectFrom from;
        OnFloorThing* executor;
        std::string tip;
    };
    // For burning, the executor decides: a trap, nobody or the enemy itself counts as the
    // environment, while the player's burning earns nothing.
    const std::vector<Case> cases = {
        {"weather", EEffectFrom::Env, nullptr, "ui_tip_envKill"},
        {"a trap", EEffectFrom::Trap, trap, "ui_tip_trapKill"},
        {"burning a trap set", EEffectFrom::BuffDebuff, trap, "ui_moneyAwardType_EnvKill"},
        {"burning no one set", EEffectFrom::BuffDebuff, nullptr, "ui_moneyAwardType_EnvKill"},
        {"burning it set itself", EEffectFrom::BuffDebuff, enemyA, "ui_moneyAwardType_EnvKill"},
        {"burning the player set", EEffectFrom::BuffDebuff, player, ""},
        {"the player's card", EEffectFrom::Card, player, ""},
    };
    // The stage's statistic adds up over the cases, so the expected sum does too: 70 after the
    // five paying cases, unchanged by the last two.
    int paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        killTips.clear();
        // Assigned, not appended, so each case has exactly one cause. OnHPEmptyDead is called
        // without Die, and the same enemy serves every case.
        enemyA->toRcvActEffRecsThisFrame = {Rec(c.from, c.executor)};
        enemyA->OnHPEmptyDead();
        if (!c.tip.empty()) paid += 14;
        // The tip is the translated key (keys without a text stand as they are).
        const std::string tip = c.tip.empty() ? "" : eng::Localization::Translate(c.tip);
        EXPECT_EQ(killTips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{tip + " 14"});
        EXPECT_EQ(stage->Stat.GetMoneyAwardVal(InStageStat::EMoneyAwardTypes::EnvKill), paid);
    }
    // Killed directly, with no record of the frame: no tip, no award.
    killTips.clear();
    enemyA->toRcvActEffRecsThisFrame.clear();
    enemyA->OnHPEmptyDead();
    EXPECT_TRUE(killTips.empty());
}

TEST_F(EnemyDeathTest, ABossDeathMakesThePlayerImmortalAndAnImmortalEnemySurvives) {
    enemyB->IsImmortal = true;
    enemyB->HPCurr = 0;
    enemyB->Die();
    EXPECT_FALSE(enemyB->IsDestroying());

    // enemyB still stands, so the protection tested here does not come from the last enemy
    // falling.
    enemyA->IsBoss = true;
    enemyA->HPCurr = 0;
    enemyA->Die();
    EXPECT_TRUE(enemyA->IsDestroying());
    EXPECT_TRUE(player->IsImmortal);
}

TEST_F(EnemyDeathTest, TeammatesHearOfADeathOnce) {
    std::vector<std::string> heard;
    auto* c = Thing<HearingEnemy>("C", {4, 4});
    auto* d = Thing<HearingEnemy>("D", {5, 5});
    c->HPMax = c->HPCurr = d->HPMax = d->HPCurr = 5;
    c->heard = d->heard = &heard;
    c->HPCurr = 0;
    c->Die();
    // A second call in the same frame must send no second notice. C listens as well, so the single
    // entry also shows that it does not hear of its own death.
    c->Die();
    EXPECT_EQ(heard, (std::vector<std::string>{"D<-C"}));
}
TEST_F(EnemyDeathTest, TheBurnKillJumpHitsOneOfTwoNeighboursAndABossSendsNothing) {
    artifacts = {"la_c2A_burnKillAttack"};
    auto* c = Thing<Enemy>("C", {6, 2});
    auto* d = Thing<Enemy>("D", {4, 1});
    auto* boss = Thing<Enemy>("Boss", {5, 0});
    boss->IsBoss = true;
    for (Enemy* e : {c, d, boss}) e->HPMax = e->HPCurr = 10;
    // The burning deals 3, a different number from laInt's 4, so the later drop from 10 to 7 shows
    // that the jump carries the burning's damage.
    auto burning = life::MakeRec(nullptr, {life::Att(3)}, EEffectFrom::BuffDebuff);
    // The origin alone would fit poison too; the tag is what marks this record as fire.
    burning->KeyTag = "hs_actDebuff_onFire";
    // Both within 3 cells of either dying enemy.
    for (Enemy* dying : {boss, enemyA}) {
        SCOPED_TRACE(dying->name());
        // This test fills the last frame's records, not the current frame's as the tip test does.
        dying->lastRcvActEffRecsThisFrame = {burning};
        dying->HPCurr = 0;
        dying->Die();
        if (dying == boss) {
            // 1.5 s, time for a jump to land if one had been sent. The boss goes first, while both
            // neighbours still have their full 10 + 10.
            Frames(90);
            EXPECT_EQ(c->HPCurr + d->HPCurr, 20);
            continue;
        }
        // The flight keeps the stage busy on the player's act manager.
        EXPECT_TRUE(player->ActMgr->IsAnyActRunning());
        ASSERT_TRUE(FramesUntil([&] { return c->HPCurr + d->HPCurr < 20; }, 120));
        // Either neighbour may be chosen, but just one of them may lose HP.
        EXPECT_TRUE((c->HPCurr == 7 && d->HPCurr == 10) || (c->HPCurr == 10 && d->HPCurr == 7));
    }
}

TEST_F(EnemyDeathTest, APoisonKillExplodesAroundButSparesTheAdjacentPlayer) {
    artifacts = {"la_c3_poisonExplosion"};
    auto* c = Thing<Enemy>("C", {4, 3});
    // (5, 4) touches (4, 3) diagonally, so it lies among the eight cells around C.
    auto* d = Thing<Enemy>("D", {5, 4});
    c->HPMax = c->HPCurr = d->HPMax = d->HPCurr = 10;
    // "two" is no number: the damage still goes out, but without the state and with one error
    // logged.
    for (const char* str : {"2", "two"}) {
        SCOPED_TRACE(str);
        laStr = str;
        life::Give(c->ActBuffDebuffHSMgr.get(), "hs_actDebuff_poisoning", 1, 3);
        // Records of the first pass would otherwise still be there and break the count of one.
        d->toRcvActEffRecsThisFrame.clear();
        player->toRcvActEffRecsThisFrame.clear();
        c->toRcvActEffRecsThisFrame = {
            life::MakeRec(nullptr, {life::Att(2, {}, EAttackAttribute::Poison)}, EEffectFrom::BuffDebuff)};
        LogCapture log(eng::LogLevel::Error);
        c->OnHPEmptyDead();
        // No frame runs after the death, so the records show who was hit before any HP changes.
        EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
        ASSERT_EQ(d->toRcvActEffRecsThisFrame.size(), 1u);
        const auto& rec = *d->toRcvActEffRecsThisFrame.front();
        EXPECT_EQ(rec.Executor.Get(), c);
        EXPECT_TRUE(rec.IsFromLegendArtifact());
        const auto& eff = *rec.TriggerAndEffects.front()->EffList.front();
        // The damage is laInt's 4, not the 2 of the poison that killed, and its attribute is Force
        // rather than Poison.
        EXPECT_EQ(eff.AttPreview->DamageConstVal, 4);
        EXPECT_EQ(eff.AttPreview->AttAttribute, EAttackAttribute::Force);
        const bool good = std::string(str) == "2";
        EXPECT_EQ(eff.BuffDebuffToHold.has_value(), good);
        if (good) { EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 2); }
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), good ? 0u : 1u);
        // Sounds and effects pile up over the two passes, so the second expects 2 sounds and 16
        // effects.
        EXPECT_EQ(Count(sounds, "AttMoveSounds/Explosion"), good ? 1 : 2);
        // The explosion shows on all eight cells around, the player's included, each on its cell.
        int shown = 0, offCell = 0;
        for (const auto& fx : stage->FXRuntimeParent->children()) {
            if (!fx->activeSelf() || fx->name().find("PS_PoisonExplosion") == std::string::npos) continue;
            ++shown;
            const auto at = fx->transform().position();
            bool onOne = false;
            for (Crdnt cell : GridMapUtils::GetNB8Grid(c->Crdnt, false)) {
                const auto want = map->GetPosOnTile(cell, false);
                onOne = onOne || (std::abs(at.x - want.x) < 1e-4f && std::abs(at.y - want.y) < 1e-4f);
            }
            // Adds 1 for an effect that matches none of the eight cells.
            offCell += !onOne;
        }
        EXPECT_EQ(shown, good ? 8 : 16);
        EXPECT_EQ(offCell, 0);
    }
}

TEST_F(EnemyDeathTest, ThePlayersBigHitsUnlockTheDamageAchievements) {
    struct Case {
        int damage;
        std::vector<std::string> unlocked;
    };
    // The values sit on both sides of each bound: over 50 unlocks the first, over 100 both with
    // ULTRAHIGH listed first, and 500 neither.
    const std::vector<Case> cases = {{50, {}},
                                     {51, {"ACH_DMG_HIGH"}},
                                     {100, {"ACH_DMG_HIGH"}},
                                     {101, {"ACH_DMG_ULTRAHIGH", "ACH_DMG_HIGH"}},
                                     {499, {"ACH_DMG_ULTRAHIGH", "ACH_DMG_HIGH"}},
                                     {500, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        achs.unlocked.clear();
        // 1000 HP lets the enemy outlive even the 500 hit, and each case starts full.
        enemyA->HPMax = enemyA->HPCurr = 1000;
        enemyA->RecordActEffToRcvThisFrame(life::MakeRec(player, {life::Att(c.damage)}));
        Frames(1);
        EXPECT_EQ(achs.unlocked, c.unlocked);
    }
    // Another's hit, or the player's artifact, unlocks nothing.
    achs.unlocked.clear();
    // 200 would unlock both achievements as the player's card hit, so only the executor here and
    // the origin in the next record can prevent it.
    enemyA->RecordActEffToRcvThisFrame(life::MakeRec(enemyB, {life::Att(200)}));
    enemyA->RecordActEffToRcvThisFrame(life::MakeRec(player, {life::Att(200)}, EEffectFrom::LegendArtifact));
    Frames(1);
    EXPECT_TRUE(achs.unlocked.empty());
}

TEST_F(EnemyDeathTest, OnlyAnEnemyWithNoHPLeftDropsItsThingAndTheStageWaitsForIt) {
    RegisterFloorThingsComponents();
    const std::string fire = "Prefabs/OnMapThings/Comm/Traps/Trap_Fire";
    // Both enemies carry the same drop, so only their HP tells them apart.
    enemyA->OnDeadBornOFTPath = enemyB->OnDeadBornOFTPath = fire;
    const Crdnt at = enemyA->Crdnt;
    enemyA->HPCurr = 0;
    enemyA->Die();
    EXPECT_TRUE(player->ActMgr->IsAnyActRunning());
    enemyA->DropOnDeadV2();
    enemyB->DropOnDeadV2();
    auto things = [&](Crdnt cell) {
        auto* here = map->GetOnFloorThingsByCrdnt(cell);
        return here ? static_cast<int>(here->size()) : 0;
    };
    // The one thing left here is the fire, as the dead enemy has gone from its cell.
    EXPECT_EQ(things(at), 1);
    EXPECT_EQ(things(enemyB->Crdnt), 1);  // the living enemy itself only
    // The wait is 1.3 s from the death.
    Frames(70);
    EXPECT_TRUE(player->ActMgr->IsAnyActRunning());
    // 70 frames are 1.17 s and 80 are 1.33 s, one on each side of the 1.3 s wait.
    Frames(10);
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
}
TEST_F(EnemyDeathTest, AHidingEnemyLeavesTheGridAndPutsOutItsFire) {
    life::Give(enemyA->ActBuffDebuffHSMgr.get(), "hs_actDebuff_onFire", 2, 3);
    const Crdnt at = enemyA->Crdnt;
    enemyA->HideMe(true);
    EXPECT_TRUE(enemyA->IsHidingSomewhere);
    auto* here = map->GetOnFloorThingsByCrdnt(at);
    // A cell with nothing on it may give no list at all, which also counts as having left.
    EXPECT_TRUE(!here || std::find(here->begin(), here->end(), enemyA) == here->end());
    EXPECT_FALSE(enemyA->IsHoldingActBuffDebuff("hs_actDebuff_onFire"));
    EXPECT_TRUE(enemyA->ActMgr->IsAnyActRunning());  // the fade keeps it busy for 1 s
    // One frame more than the 1 s fade.
    Frames(61);
    EXPECT_FLOAT_EQ(enemyA->SR->color.a, 0.0f);
    enemyA->ComeOutMe(true);
    // The flag falls at once, while the colour needs about half a second to come back.
    EXPECT_FALSE(enemyA->IsHidingSomewhere);
    Frames(31);
    EXPECT_FLOAT_EQ(enemyA->SR->color.a, 1.0f);
}
}  // namespace
