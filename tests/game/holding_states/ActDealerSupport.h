/*
 * Builds on the fight of FightFixture so that a scenario can put holding states on the player or
 * an enemy and read back what their dealers did. SetUp registers the state tables, installs
 * TestHSServices as the fight and floor-thing services, and points the achievement and card-loader
 * globals at objects the fixture owns; TearDown takes these away again. In between, a scenario
 * adds definitions, gives states and triggers them. Where a dealer asks the fight something, the
 * scenario sets a function in TestHSHooks, which is static and therefore emptied by Install before
 * it is used.
 */
#pragma once
// The fight of FightFixture with every dealer registered: definitions the shipped lists lack are
// added to the shared act buff/debuff list for the test, achievements and the dealers' hooks are
// recorded, and a card loader holds the cards a test names.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/creatures/RunQueries.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"
#include "game/support/FightFixture.h"
#include "support/RunQueriesTap.h"

class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> unlocked;
    // Does not call the base, so an unlock is only noted here; repeats are kept, which lets a test
    // see that a key came exactly once.
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
};

// An enemy that answers its own cards.
class CardEnemy : public Enemy {
public:
    std::vector<std::shared_ptr<CardV3Define>> cards;
    // The optional is filled even when cards is empty, so the answer is then "no cards" and not
    // "no answer".
    std::optional<std::vector<std::shared_ptr<CardV3Define>>> GetAllMyCardDefines() override { return cards; }
};

// An attack card of one main hit on the target.
inline std::shared_ptr<CardV3Define> AttackCard(const std::string& key, int dmg,
                                                ECardMainType type = ECardMainType::Attack, int executeTimes = 1) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = key;
    card->Base.MainType = type;
    card->Base.ExecuteTimes = executeTimes;
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    group->EffectsToActor.push_back(life::Att(dmg));
    card->TriggerAndRunList.push_back(group);
    return card;
}

// The fight's and the floor things' answers a test sets for the dealers; unset, the interfaces'
// own answer.
struct TestHSHooks {
    static inline std::function<void(Enemy*)> RefreshEnemyPlan;
    static inline std::function<std::string()> CurrentRoundStep;
    static inline std::function<bool(Player*, int)> AddTricksterThreat;
    static inline std::function<OnFloorThing*(const std::string&)> TakePickableFromPool;
    static inline std::function<void(OnFloorThing*, std::shared_ptr<CardV3Define>)> SetPickableCard;
    static inline std::function<void(::Crdnt, int)> SpawnLightningSpirit;
    static inline std::function<void()> AllStarsStayOneRoundMore;
    static inline std::function<bool(Player*, int)> StarProducedInRound;
    static void Clear() {
        // A new hook has to be added to this list too, or a function set by one test would still
        // answer in the next.
        Clear(RefreshEnemyPlan, CurrentRoundStep, AddTricksterThreat, TakePickableFromPool, SetPickableCard,
              SpawnLightningSpirit, AllStarsStayOneRoundMore, StarProducedInRound);
    }
    // With no arguments the plain Clear() above wins over this template, so the two names do not
    // collide.
    template <class... F>
    static void Clear(F&... f) {
        ((f = nullptr), ...);
    }
};

// The dealers' fight and floor things, answering through TestHSHooks.
struct TestHSServices : HSFight, HSFloorThings {
    using H = TestHSHooks;
    void RefreshEnemyPlan(Enemy* e) override {
        // Calling an empty std::function throws, which is why each forwarder tests its hook first.
        if (H::RefreshEnemyPlan) H::RefreshEnemyPlan(e);
    }
    std::string CurrentRoundStep() override {
        // The qualified call goes straight to the interface's own body; an unqualified one would
        // come back to this override and recurse.
        return H::CurrentRoundStep ? H::CurrentRoundStep() : HSFight::CurrentRoundStep();
    }
    bool AddTricksterThreat(Player* p, int add) override {
        return H::AddTricksterThreat && H::AddTricksterThreat(p, add);
    }
    OnFloorThing* TakePickableFromPool(const std::string& path) override {
        return H::TakePickableFromPool ? H::TakePickableFromPool(path) : nullptr;
    }
    void SetPickableCard(OnFloorThing* oft, std::shared_ptr<CardV3Define> card) override {
        if (H::SetPickableCard) H::SetPickableCard(oft, std::move(card));
    }
    void SpawnLightningSpirit(::Crdnt at, int damage) override {
        if (H::SpawnLightningSpirit) H::SpawnLightningSpirit(at, damage);
    }
    void AllStarsStayOneRoundMore() override {
        if (H::AllStarsStayOneRoundMore) H::AllStarsStayOneRoundMore();
    }
    bool StarProducedInRound(Player* p, int round) override {
        return H::StarProducedInRound && H::StarProducedInRound(p, round);
    }
    // Every answer the interfaces' own again, and these in use.
    void Install() {
        // Clearing comes first, so a test starts without hooks. The two Use calls hand over a
        // pointer to this object, so it must live as long as it is in use.
        TestHSHooks::Clear();
        HSFight::Use(this);
        HSFloorThings::Use(this);
    }
};

class ActDealerFixture : public FightFixture {
public:
    // The case tables' rows reach the fight from outside the class.
    using FightFixture::artifacts;
    using FightFixture::charactorCategoryKey;
    using FightFixture::Count;
    using FightFixture::enemyA;
    using FightFixture::enemyB;
    using FightFixture::Frames;
    using FightFixture::FramesUntil;
    using FightFixture::map;
    using FightFixture::player;
    using FightFixture::sounds;
    using FightFixture::stage;
    using FightFixture::Thing;
    using FightFixture::tips;
    void SetUp() override {
        // Goes first because the loop at the end writes to the player and both enemies.
        FightFixture::SetUp();
        RegisterHoldingStateTables();
        ResetHSServices();
        // Comes after the reset, so that hsHooks is what stays in use.
        hsHooks.Install();
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader = loader;
        plays.Take([this](ActReleasePosPreview& p) { executed.push_back(p); });
        // Expected HP in the rows counts from these numbers: with 30 HP and no defence to absorb a
        // hit, a burn of 5 leaves exactly 25.
        for (Creature* c : All()) {
            c->HPMax = c->HPCurr = 30;
            c->DefenseVal = 0;
        }
    }
    void TearDown() override {
        ResetHSServices();
        // Rows set this hook themselves and rely on its being cleared here.
        TestRunQueries().LAHoldingIntParamHook = nullptr;
        TestGameCtrl().GetAchGLB = nullptr;
        GameAPPGlobal::CardV3Loader = nullptr;
        FightFixture::TearDown();
        eng::Resources::ClearCache();
    }
    // Leaves out creatures made by Spawn, which sets their HP and defence itself.
    std::vector<Creature*> All() { return {player, enemyA, enemyB}; }
    TestHSServices hsHooks;

    // A definition for the test in the shared act buff/debuff list (kept when the key is there).
    void Define(const std::string& key, const std::string& dealer, const std::string& trigger = "Tick",
                const std::string& countdownKey = "", bool countdownAsValue = false, int defaultVal = 0,
                Param3Types ext = {}) {
        auto& list = player->ActBuffDebuffHSMgr->defineConf->DefineList;
        // A second call with a known key changes nothing, whatever dealer, trigger or ext it
        // brings. A scenario that needs other parameters needs another key.
        for (auto& d : list)
            if (d->InfoBase.NameKey == key) return;
        auto d = std::make_shared<HoldingStateDefine>();
        d->InfoBase.NameKey = key;
        // The trend is read from the spelling: "hs_actDebuff_cold" contains "ebuff" and is
        // Negative, while "hs_actBuff_forceBody" and "test_darkFire" do not and are Positive.
        d->InfoBase.Trend = key.find("ebuff") != std::string::npos ? HoldingStateInfo_Base::ETrend::Negative
                                                                   : HoldingStateInfo_Base::ETrend::Positive;
        d->InfoEffectValue.DefaultEffectVal = defaultVal;
        d->InfoEffectValue.UseCountdownIntAsEffectVal = countdownAsValue;
        d->InfoLastedMode.CountdownIntTriggerKey = countdownKey;
        if (!dealer.empty()) d->InfoEventDealer = HoldingStateInfo_EventDealer{dealer, trigger, ext};
        list.push_back(d);
    }
    static HoldingStateMgr* M(Creature* c) { return c->ActBuffDebuffHSMgr.get(); }
    static void Give(Creature* c, const std::string& key, int value = -1, int countdown = -1) {
        // The null is the giver; a scenario that needs one calls AddState itself.
        M(c)->AddState(nullptr, key, value, countdown);
    }
    // Empty once the state has ended or turned into another, so test the result before reading it
    // where that can happen.
    static std::shared_ptr<HoldingState> HS(Creature* c, const std::string& key) { return M(c)->GetHSByKey(key); }
    // An ability by a definition made for the test.
    static void GiveAbility(Creature* c, const std::string& key, int value) {
        // Goes to the ability manager, so M and HS, which look at act buffs and debuffs, do not
        // find it.
        life::Give(c->AbilityHSMgr.get(), key, value);
    }
    template <class T = Enemy>
    T* Spawn(const std::string& name, Crdnt at) {
        T* t = Thing<T>(name, at);
        // The stats are written after this frame, so nothing the creature sets up during it can
        // replace them.
        Frames(1);
        t->HPMax = t->HPCurr = 30;
        t->DefenseVal = 0;
        return t;
    }
    // Filed under the card's own key; a second card with the same key replaces the first.
    void AddEnemyCard(std::shared_ptr<CardV3Define> card) { loader->EnemyCardsDict[card->Base.LocNameKey] = card; }
    // Tips are compared by their translated text, so the key is translated before counting.
    int TipCount(const std::string& key) const { return Count(tips, eng::Localization::Translate(key)); }

    RecordingAch ach;
    std::shared_ptr<CardV3ConfLoader> loader;
    std::vector<ActReleasePosPreview> executed;
};
