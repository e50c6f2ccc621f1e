// An enemy's end on the small test fight: which kills earn the environment tip and award, the
// boss's death protecting the player, an immortal enemy surviving, and the teammate notice.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "game/combatants/EnemyHooks.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/EffectRecords.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameSessionData.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/support/FightFixture.h"

namespace {
class HearingEnemy : public Enemy {
public:
    std::vector<std::string>* heard = nullptr;
    void RcvAnyTeammateDied(Enemy* e) override {
        Enemy::RcvAnyTeammateDied(e);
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
        PersistenceHooks::GetSessionData = [this] { return &sess; };
        EnemyHooks::ShowEnvTrapKillTip = [this](Enemy*, const std::string& text, int money) {
            killTips.push_back(text + " " + std::to_string(money));
        };
    }
    void TearDown() override {
        EnemyHooks::Reset();
        PersistenceHooks::ClearAll();
        FightFixture::TearDown();
    }
    std::shared_ptr<Creature::ToReceiveActEffect> Rec(EEffectFrom from, OnFloorThing* executor) {
        auto rec = std::make_shared<Creature::ToReceiveActEffect>();
        auto group = std::make_shared<TriggerAndEffectsOnActor>();
        group->EffectFrom = from;
        rec->TriggerAndEffects.push_back(group);
        rec->Executor = executor;
        return rec;
    }

    GameSessionData sess;
    std::vector<std::string> killTips;
};

TEST_F(EnemyDeathTest, OnlyEnvironmentTrapAndUnownedBurningKillsEarnTheTip) {
    auto* trap = Thing<OFTTrap>("Trap", {5, 5});
    struct Case {
        const char* what;
        EEffectFrom from;
        OnFloorThing* executor;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"weather", EEffectFrom::Env, nullptr, "ui_tip_envKill"},
        {"a trap", EEffectFrom::Trap, trap, "ui_tip_trapKill"},
        {"burning a trap set", EEffectFrom::BuffDebuff, trap, "ui_moneyAwardType_EnvKill"},
        {"burning no one set", EEffectFrom::BuffDebuff, nullptr, "ui_moneyAwardType_EnvKill"},
        {"burning it set itself", EEffectFrom::BuffDebuff, enemyA, "ui_moneyAwardType_EnvKill"},
        {"burning the player set", EEffectFrom::BuffDebuff, player, ""},
        {"the player's card", EEffectFrom::Card, player, ""},
    };
    int paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        killTips.clear();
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
    c->Die();
    EXPECT_EQ(heard, (std::vector<std::string>{"D<-C"}));
}
}  // namespace
