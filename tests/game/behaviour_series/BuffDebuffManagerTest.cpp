/*
 * Checks how a creature's state manager admits, merges, refuses, counts down and removes holding
 * states. The fixture installs a small table of state infos as the global configuration, and the
 * tests change those infos or add filters before they add states, because the manager follows them
 * when a state comes in. Results are read in three ways: the lists the manager holds, the reports
 * and change notices it sends out, and the tips shown on screen. The last test follows the effects
 * further, to the owner's state machine, its sprite colour and its queued hits.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/BuffDebuffManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorStateFSM.h"
#include "support/LogCapture.h"
#include "SeriesFixture.h"

namespace {
using Info = ActorHoldingStateInfo;
using Op = BuffDebuffManager::EStateChangeOp;

// A creature holding the earlier model's states.
class StateHolder : public Creature, public IHoldingStateOwner {
public:
    // The manager is a member built with its holder's address, so the two share one lifetime.
    BuffDebuffManager Mgr{this};
    BuffDebuffManager* GetBuffDebuffMgr() override { return &Mgr; }
};

class BuffDebuffManagerTest : public SeriesFixture {
protected:
    void SetUp() override {
        SeriesFixture::SetUp();
        conf = std::make_shared<ActorHoldingStateInfoConfSO>();
        // All four debuffs start with a default countdown of 4, a number the merge test relies on.
        for (const char* key : {"hs_DebuffBleed", "hs_DebuffPoison", "hs_DebuffOnFire", "hs_DebuffNoMove"}) {
            Info info;
            info.NameKey = key;
            info.DefaultCountdown = 4;
            conf->DebuffInfoList.push_back(info);
        }
        Info shield;
        shield.NameKey = "hs_BuffShieldEQDefense";
        conf->BuffInfoList.push_back(shield);
        // Installed globally before any state is added. The test keeps its own pointer to the same
        // object, so later edits through InfoOf are seen by the manager.
        GameAPPGlobal::Conf_AHSInfo = conf;
        holder = Thing<StateHolder>("Holder", {5, 3});
        holder->HPMax = holder->HPCurr = 100;
        // Only the address is recorded, which does not keep the state alive. A test may compare it
        // with a state it still holds but must not follow it otherwise.
        holder->Mgr.OnStateChangeDoOut = [this](const BuffDebuffManager::StatePtr& s, Op op) {
            reports.emplace_back(s.get(), op);
        };
        // Counts notices, not states: one notice can cover several changes, so the number is
        // checked apart from the reports.
        holder->Mgr.OnAnyChangeNTF.Add([this] { ++changes; });
    }
    void TearDown() override {
        GameAPPGlobal::Conf_AHSInfo.reset();
        SeriesFixture::TearDown();
    }
    // Returns a reference into the configuration's vectors, valid until something is appended to
    // that list. An unknown key throws, so a mistyped name stops the test at once.
    Info& InfoOf(const std::string& key) {
        for (auto* list : {&conf->BuffInfoList, &conf->DebuffInfoList})
            for (Info& i : *list)
                if (i.NameKey == key) return i;
        throw std::runtime_error(key);
    }
    // Filters pile up across calls. A test that wants a new rule by itself clears ListStyleFilters
    // first.
    void Filter(const std::string& owner, std::vector<std::string> keys, AHSKeyListFilter::EListUsage usage) {
        AHSKeyListFilter f;
        f.NameKey = owner;
        f.RelNameKeyList = std::move(keys);
        f.ListUsage = usage;
        conf->ListStyleFilters.push_back(f);
    }
    template <class T>
    std::shared_ptr<T> Add(int val) {
        // The effect value is set before AddState because adding may already start the state or
        // merge its value into a held one. The state is returned even when the manager refused or
        // dropped it.
        auto s = std::make_shared<T>();
        s->RuntimeEffectVal = val;
        holder->Mgr.AddState(s);
        return s;
    }
    // Counts over the whole test, so a later expectation includes the immunity tips of earlier
    // steps.
    int Immunities() const { return Count(tips, eng::Localization::Translate("state_immunity")); }

    std::shared_ptr<ActorHoldingStateInfoConfSO> conf;
    StateHolder* holder = nullptr;
    std::vector<std::pair<ActorHoldingState*, Op>> reports;
    int changes = 0;
};
}  // namespace

TEST_F(BuffDebuffManagerTest, AHeldStateOfTheSameKeyTakesTheMergeAndTheNewOneIsDropped) {
    auto& poison = InfoOf("hs_DebuffPoison");
    poison.DuplicateEffectValueDeal = Info::EDuplicateEffectValueDeal::Addition;
    poison.DuplicateCountdownDeal = Info::EDuplicateCountdownDeal::Addition;
    auto held = Add<DebuffPoison>(8);
    EXPECT_EQ(held->GetCountdown(), 3);  // its start set it
    auto second = Add<DebuffPoison>(8);
    ASSERT_EQ(holder->Mgr.CountdownList().size(), 1u);
    // The merge adds 5 to the held 8, not the newcomer's raw 8. The same 5 is what a poison of 8
    // deals as damage in the last test of this file.
    EXPECT_EQ(held->RuntimeEffectVal, 13);
    EXPECT_EQ(held->GetEffectVal(), 5);
    // The newcomer contributes 4, equal to the default countdown in its info, and not the 3 that
    // the held state got when it started.
    EXPECT_EQ(held->GetCountdown(), 3 + 4);
    ASSERT_EQ(reports.size(), 2u);
    // The report for a merge carries the incoming state, although the held one has taken its
    // value. The cast makes both pair types the same for the comparison.
    EXPECT_EQ(reports[1], std::make_pair(static_cast<ActorHoldingState*>(second.get()), Op::ValueChanged));
    EXPECT_EQ(changes, 2);

    auto& fire = InfoOf("hs_DebuffOnFire");
    fire.DuplicateEffectValueDeal = Info::EDuplicateEffectValueDeal::MaxOne;
    auto burning = Add<DebuffOnFire>(2);
    Add<DebuffOnFire>(3);
    // With MaxOne the held 2 and the new 3 come to 5 here, their sum.
    EXPECT_EQ(burning->RuntimeEffectVal, 5);

    // Independent states are held side by side.
    InfoOf("hs_DebuffBleed").DuplicateStrategy = Info::EDuplicateStrategy::Independent;
    Add<DebuffBleed>(1);
    Add<DebuffBleed>(1);
    EXPECT_EQ(holder->Mgr.GetAllByNameKey("hs_DebuffBleed").size(), 2u);
}

TEST_F(BuffDebuffManagerTest, ImmunityFiltersRefuseOrClearAndShowTheImmunityText) {
    using U = AHSKeyListFilter::EListUsage;
    // A held bleed black-lists poison: refused, nothing changes.
    Filter("hs_DebuffBleed", {"hs_DebuffPoison"}, U::ImmunityBlackList);
    Add<DebuffBleed>(1);
    // Cleared so that the arrival of the bleed does not count towards what the refused poison
    // causes.
    reports.clear();
    changes = 0;
    Add<DebuffPoison>(3);
    EXPECT_FALSE(holder->Mgr.HasThisState("hs_DebuffPoison"));
    EXPECT_EQ(holder->Mgr.CountdownList().size(), 1u);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Immunities(), 1);

    // A new fire black-lists the two held keys: both go, the fire is held.
    conf->ListStyleFilters.clear();
    // Independent handling lets two poisons be held at once. With the bleed from above that makes
    // three states under two keys.
    InfoOf("hs_DebuffPoison").DuplicateStrategy = Info::EDuplicateStrategy::Independent;
    Add<DebuffPoison>(1);
    Add<DebuffPoison>(2);
    Filter("hs_DebuffOnFire", {"hs_DebuffBleed", "hs_DebuffPoison"}, U::ImmunityBlackList);
    reports.clear();
    Add<DebuffOnFire>(5);
    ASSERT_EQ(holder->Mgr.CountdownList().size(), 1u);
    EXPECT_EQ(holder->Mgr.CountdownList().front()->GetInfoNameKey(), "hs_DebuffOnFire");
    // One removal is reported per state, so three for the two listed keys. The new fire is
    // reported last, after the clearing is done.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](auto& r) { return r.second == Op::Removed; }), 3);
    EXPECT_EQ(reports.back().second, Op::NewState);
    // One tip comes from the refused poison and one from this clearing: three states went, but the
    // text appeared once.
    EXPECT_EQ(Immunities(), 2);

    // A white list of two keys clears every held state, and admits the new one.
    conf->ListStyleFilters.clear();
    // Fire and bleed are now both held and both named by the white list, and still both go.
    Add<DebuffBleed>(1);
    Filter("hs_DebuffNoMove", {"hs_DebuffBleed", "hs_DebuffOnFire"}, U::ImmunityWhiteList);
    Add<DebuffNoMove>(1);
    ASSERT_EQ(holder->Mgr.CountdownList().size(), 1u);
    EXPECT_EQ(holder->Mgr.CountdownList().front()->GetInfoNameKey(), "hs_DebuffNoMove");
    // The admitted state really takes effect on its owner, which can no longer move.
    EXPECT_FALSE(holder->CanDoMove);
}

TEST_F(BuffDebuffManagerTest, WithAnEmptyCountdownListNoFilterIsConsulted) {
    // Time mode has to be set before the state is added. It sends the shield to the time list and
    // leaves the countdown list empty, so the shield's black list does not stop the poison that
    // follows.
    InfoOf("hs_BuffShieldEQDefense").ExecutionMode = Info::ELastedMode::Time;
    Filter("hs_BuffShieldEQDefense", {"hs_DebuffPoison"}, AHSKeyListFilter::EListUsage::ImmunityBlackList);
    Add<BuffShieldEQDefense>(1);
    ASSERT_EQ(holder->Mgr.TimeList().size(), 1u);
    Add<DebuffPoison>(3);
    EXPECT_TRUE(holder->Mgr.HasThisState("hs_DebuffPoison"));
    EXPECT_EQ(Immunities(), 0);
}

TEST_F(BuffDebuffManagerTest, CountingDownAtATriggerRemovesEndedStatesWithOneNotice) {
    // A countdown of 1 means that the first matching trigger ends the state.
    InfoOf("hs_DebuffNoMove").DefaultCountdown = 1;
    InfoOf("hs_BuffShieldEQDefense").DefaultCountdown = 1;
    Add<DebuffPoison>(2);  // countdown 3
    Add<DebuffNoMove>(1);
    Add<BuffShieldEQDefense>(1);
    // Bleed now counts at another moment, so the trigger below must leave it alone.
    InfoOf("hs_DebuffBleed").CountdownTriggerAt = EHoldingStateTriggerAt::AfterOwnerRound;
    Add<DebuffBleed>(1);
    reports.clear();
    changes = 0;
    // The result is the number of states counted down, including those that end by it: poison,
    // no-move and shield. Poison goes from 3 to 2 and stays, while the other two reach 0 and are
    // removed under a single notice.
    EXPECT_EQ(holder->Mgr.CountdownAllAt(EHoldingStateTriggerAt::BeforeOwnerRound), 3);
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](auto& r) { return r.second == Op::Removed; }), 2);
    EXPECT_EQ(changes, 1);
    // Poison and the untouched bleed are what remains.
    ASSERT_EQ(holder->Mgr.CountdownList().size(), 2u);
    EXPECT_EQ(holder->Mgr.GetOneStateByNameKey("hs_DebuffPoison")->GetCountdown(), 2);
    // No held state counts at this trigger, so the result is 0 and no notice goes out.
    EXPECT_EQ(holder->Mgr.CountdownAllAt(EHoldingStateTriggerAt::StepOutOfGrid), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(BuffDebuffManagerTest, BadKeysAreDroppedSilentlyAndAnUnknownOneLogsOnce) {
    holder->Mgr.AddNoneRunEffectState("", 1, 1);
    LogCapture log(eng::LogLevel::Error);
    holder->Mgr.AddNoneRunEffectState("hs_Nothing", 2, 2);
    EXPECT_EQ(log.Count("Can not get info : hs_Nothing"), 1);
    // Together with the line above this allows exactly one error, with that text. The unknown key
    // leaves no state, no report and no notice.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(holder->Mgr.CountdownList().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(BuffDebuffManagerTest, TheStartPresentationAndTheKindsEffectsReachTheOwner) {
    auto& poison = InfoOf("hs_DebuffPoison");
    poison.OnEnableTipTxt = "hs_DebuffPoison";
    poison.IsBreakActorState = true;
    poison.IconName = "NoSuchIcon";  // a missing sprite: no icon pop, the rest runs
    // The parameters are given before the change of state, so the owner is in a hold that the
    // poison's arrival can break.
    holder->GetStateHoldThenRelease()->Param = ActorStateHoldThenRelease::ParamsDefine{};
    holder->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
    ASSERT_EQ(holder->StateFSM->GetCurrentStateName(), "ActorStateHoldThenRelease");
    Add<DebuffPoison>(3);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("hs_DebuffPoison")), 1);
    EXPECT_EQ(holder->StateFSM->GetCurrentStateName(), "ActorStateNormal");
    EXPECT_FALSE(stage->FXRuntimeParent->Find("AHS_OnEnableEff1"));

    // Fire greys the owner and gives its colour back when it goes.
    holder->SR->color = {1, 1, 1, 0.5f};
    auto fire = Add<DebuffOnFire>(7);
    // Red drops from 1 to 0.5 while alpha keeps the 0.5 it had. Starting with a half-transparent
    // sprite shows that greying leaves alpha alone.
    EXPECT_EQ(holder->SR->color.r, 0.5f);
    EXPECT_EQ(holder->SR->color.a, 0.5f);
    holder->Mgr.RemoveState(fire);
    EXPECT_EQ(holder->SR->color.r, 1.0f);

    // Each damaging kind queues one be-hit of its own type and value.
    struct Case {
        std::shared_ptr<ActorHoldingState> state;
        EAttackType type;
        int att;
    } cases[] = {{std::make_shared<DebuffBleed>(), EAttackType::Bleed, 3},
                 {std::make_shared<DebuffPoison>(), EAttackType::Poison, 5},
                 {std::make_shared<DebuffOnFire>(), EAttackType::Burn, 7}};
    // The stored value is not always the damage: bleed of 10 hits for 3, poison of 8 for 5, and
    // fire of 7 for the full 7.
    cases[0].state->RuntimeEffectVal = 10;
    cases[1].state->RuntimeEffectVal = 8;
    cases[2].state->RuntimeEffectVal = 7;
    for (const Case& c : cases) {
        // These states go straight to RunEffect without passing through AddState, so their owner
        // has to be set by hand.
        c.state->Owner = holder;
        // Hits may still be queued from earlier in the test, so growth by one is checked and not
        // an absolute size.
        const size_t before = holder->BehaviorCtrlr->ActionList().size();
        c.state->RunEffect();
        ASSERT_EQ(holder->BehaviorCtrlr->ActionList().size(), before + 1);
        auto* hit = dynamic_cast<ABBeHit*>(holder->BehaviorCtrlr->ActionList().back().get());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->Param.AttExe.AttackType, c.type);
        EXPECT_EQ(hit->Param.AttExe.Att, c.att);
        EXPECT_EQ(hit->Param.AttExe.StartingPos, holder->Crdnt);
        // The hit starts on the owner's own cell and names no attacker, so code that handles such
        // hits must cope with an empty one.
        EXPECT_FALSE(hit->Param.Attacker);
    }
}
