/*
 * Runs holding-state managers while their own dealers change the list under them, then checks
 * which dealer calls happened. A test scripts a dealer through the static table
 * HSTestDealer::steps, keyed "state:point" with "*" standing for every state, and reads the
 * outcome from the shared log HSTestDealer::calls or from counters its steps capture. A step must
 * be in the table before the call that reaches its point. The later tests move from a bare manager
 * to the managers inside a Creature and a Player, and check what is still ended, heard or
 * announced when the game object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HSTestSupport.h"

namespace {
using HSWalkTest = HSFixture;
using EOp = HoldingStateMgr::EStateOp;

// States a..e with the test dealer, all counting down on "Step".
std::vector<HoldingStateDefine> FiveStates() {
    std::vector<HoldingStateDefine> defs;
    for (const char* k : {"hs_a", "hs_b", "hs_c", "hs_d", "hs_e"}) {
        auto d = Def(k, true);
        d.InfoLastedMode.CountdownIntTriggerKey = "Step";
        defs.push_back(d);
    }
    // Stays out of the loop, so it gets no "Step" countdown key. The tests add it from inside a
    // dealer, never at the start.
    defs.push_back(Def("hs_late", true));
    return defs;
}
}  // namespace

// Inside every walk, the dealer of "hs_c" removes itself and "hs_a" (behind it in the trigger
// pass, ahead of it in the removal walks) and gives a new state; no removed state is visited
// again, nothing reads past the list, and the sanitizer sees no freed state touched.
TEST_F(HSWalkTest, ADealerRemovingItselfAndAnotherInsideEveryWalkIsSafe) {
    struct Walk {
        const char* name;
        // The walk has to reach this point by itself, because the scripted step runs nowhere else.
        // That is why the two trigger-like walks use their own points and the removing walks use
        // End.
        const char* point;  // where hs_c's dealer acts
        std::function<void(HoldingStateMgr&)> run;
    };
    const std::vector<Walk> walks{
        {"trigger", "hs_c:Trigger", [](HoldingStateMgr& m) { m.TriggerOutAll("Tick"); }},
        {"countdown", "hs_c:CountdownChange", [](HoldingStateMgr& m) { m.DoAllIntCountdown("Step"); }},
        {"removal", "hs_c:End", [](HoldingStateMgr& m) { m.RemoveAllHSByKey("hs_c"); }},
        {"clean", "hs_c:End", [](HoldingStateMgr& m) { m.ForceCleanAll(true); }},
        {"filter", "hs_c:End",
         [](HoldingStateMgr& m) {
             // The filter walk needs states that count as debuffs. Without this no state would be
             // dropped, hs_c would never reach End and the step would not run.
             for (auto& hs : m.HSList()) hs->Define->InfoBase.Trend = HoldingStateInfo_Base::ETrend::Negative;
             m.SetDebuffFilter(true);
         }},
    };
    for (const Walk& w : walks) {
        // Each walk builds the same set of definitions again, so cached resources and the static
        // logs of the previous walk are dropped first. Otherwise the End counts below would add up
        // over the walks.
        eng::Resources::ClearCache();
        HSTestDealer::calls.clear();
        // The previous walk's step holds a reference to that walk's `acted`, which no longer
        // exists, so the table must be emptied before any dealer runs again.
        HSTestDealer::steps.clear();
        auto& m = Make(FiveStates());
        for (const char* k : {"hs_a", "hs_b", "hs_c", "hs_d", "hs_e"}) Give(k, 1, 3);
        bool acted = false;
        HSTestDealer::steps[w.point] = [&acted](HSTestDealer& d) {
            // The point can be reached again through the removals below, so the step acts once.
            // This keeps it from recursing and from adding hs_late twice.
            if (acted) return;
            acted = true;
            HoldingStateMgr& mgr = d.Mgr();
            mgr.RemoveAllHSByKey("hs_c");  // itself (a no-op when it is already out)
            mgr.RemoveAllHSByKey("hs_a");
            mgr.AddState(nullptr, "hs_late", -1, -1);
        };
        w.run(m);
        // Guards against an empty pass: if the walk never reached the point, the checks on visits
        // would prove nothing.
        EXPECT_TRUE(acted) << w.name;
        EXPECT_FALSE(m.IsHoldingThisState("hs_c")) << w.name;
        EXPECT_FALSE(m.IsHoldingThisState("hs_a")) << w.name;
        // Every state ended at most once, and no ended state was visited afterwards.
        for (const char* k : {"hs_a", "hs_b", "hs_c", "hs_d", "hs_e", "hs_late"}) {
            const std::string key = k;
            // At most one rather than exactly one, because the trigger and countdown walks leave
            // hs_b, hs_d and hs_e alive with no End at all.
            EXPECT_LE(Calls(key + ":End"), 1) << w.name << " " << key;
            auto& calls = HSTestDealer::calls;
            auto end = std::find(calls.begin(), calls.end(), key + ":End");
            if (end != calls.end()) {
                // Counts from just after the first End, so visits before the state ended are
                // allowed and any later one fails.
                EXPECT_EQ(std::count_if(end + 1, calls.end(),
                                        [&key](const std::string& c) {
                                            return c == key + ":Trigger" || c == key + ":CountdownChange";
                                        }),
                          0)
                    << w.name << " " << key;
            }
        }
        // Reading the back pointer also touches each survivor, so a freed entry left in the list
        // would show up here.
        for (auto& hs : m.HSList()) EXPECT_EQ(hs->BelongToMgr, &m);
    }
}

// hs_late joins the list while hs_a is being triggered and must still be triggered in that same
// pass, so the walk may not stop at the length it started with.
TEST_F(HSWalkTest, TheTriggerPassReachesStatesAddedDuringIt) {
    auto& m = Make(FiveStates());
    Give("hs_a");
    Give("hs_b");
    HSTestDealer::steps["hs_a:Trigger"] = [](HSTestDealer& d) { d.Mgr().AddState(nullptr, "hs_late", -1, -1); };
    m.TriggerOutAll("Tick");
    EXPECT_EQ(Calls("hs_late:Trigger"), 1);
    EXPECT_EQ(Calls("hs_a:Trigger") + Calls("hs_b:Trigger"), 2);
    m.TriggerOutAll("Other");
    EXPECT_EQ(Calls("hs_a:Trigger"), 1);  // only on its own key
}

// The dealer removes its state while it is still being enabled. Listeners must then hear the
// removal alone, with no report of a state that is already gone, and End must run exactly once.
TEST_F(HSWalkTest, AStateItsOwnDealerRemovesWhileEnablingIsNotReported) {
    auto& m = Make(FiveStates());
    HSTestDealer::steps["hs_a:Enable"] = [](HSTestDealer& d) { d.Mgr().RemoveAllHSByKey("hs_a"); };
    Give("hs_a");
    EXPECT_TRUE(m.HSList().empty());
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, EOp>>{{"hs_a", EOp::Removed}}));
    EXPECT_EQ(Calls("hs_a:End"), 1);
}

TEST_F(HSWalkTest, EventListeningStopsWhenTheStateEndsAndWhenTheDealerIsDropped) {
    auto& m = Make(FiveStates());
    int heardEvents = 0;
    // The wildcard makes every state's dealer subscribe as it is enabled. The count then goes 2
    // with both states, 3 after one more event with only hs_b listening, and stays 3 once the
    // manager is gone.
    HSTestDealer::steps["*:Enable"] = [&heardEvents](HSTestDealer& d) {
        d.ListenGlobalEvent("HSTestEvent", [&heardEvents] { ++heardEvents; });
    };
    Give("hs_a");
    Give("hs_b");
    EventManager::TriggerEvent("HSTestEvent");
    EXPECT_EQ(heardEvents, 2);
    m.RemoveAllHSByKey("hs_a");
    EventManager::TriggerEvent("HSTestEvent");
    EXPECT_EQ(heardEvents, 3);
    mgr.reset();  // hs_b's dealer is dropped with its manager
    EventManager::TriggerEvent("HSTestEvent");
    EXPECT_EQ(heardEvents, 3);
}

namespace {
// Gives creatures real definition lists to load: the five test states are written once and copied
// under the four list names, so the same keys exist in each manager.
class HSCreatureTest : public HSFixture {
protected:
    void SetUp() override {
        HSFixture::SetUp();
        // Has to come before the copies, as it writes their source. copy_file without options
        // fails when the target exists, so the root must not hold these lists yet.
        Make(FiveStates());  // writes Conf_HoldingStates/T
        for (const char* list : {"CardAbilityHS", "EnvBuffDebuff", "ActBuffDebuff", "LogicHS"})
            std::filesystem::copy_file(root / "Conf_HoldingStates/T.json",
                                       root / "Conf_HoldingStates" / (std::string(list) + ".json"));
        eng::SceneManager::RegisterScene("Fight", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Fight");
    }
};
}  // namespace

TEST_F(HSCreatureTest, ACreaturesManagersAnswerByNameAndEndEveryStateWhenItIsDestroyed) {
    auto* go = eng::GameObject::Create("Someone");
    auto* c = go->AddComponent<Creature>();
    // The managers are used only after this call. The assertion that follows stops the test before
    // a missing one is dereferenced.
    c->RefreshOnPlayStart();
    ASSERT_TRUE(c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->defineConf);
    EXPECT_EQ(c->GetHSMgr("LogicHS"), c->LogicHSMgr.get());
    // Every kind of creature, not only the player: dealers listening on the bus stop with it.
    int heardEvents = 0;
    HSTestDealer::steps["*:Enable"] = [&heardEvents](HSTestDealer& d) {
        d.ListenGlobalEvent("HSTestEvent", [&heardEvents] { ++heardEvents; });
    };
    c->ActBuffDebuffHSMgr->AddState(nullptr, "hs_a", -1, -1);
    c->LogicHSMgr->AddState(nullptr, "hs_b", -1, -1);
    auto held = c->ActBuffDebuffHSMgr->GetHSByKey("hs_a");
    // Owner is held as the interface, so the creature is cast to the same base before the
    // addresses are compared.
    EXPECT_EQ(held->Owner.Get(), static_cast<IHoldingStateOwnerV2*>(c));
    EXPECT_EQ(held->BelongToMgr->Owner->GetHSMgr("ActorBuffDebuff"), c->ActBuffDebuffHSMgr.get());
    // Sets health directly, without any damage, to show that the state reads its owner's condition
    // at the moment it is asked.
    c->HPCurr = 0;
    EXPECT_TRUE(held->HasOwnerDead());
    EventManager::TriggerEvent("HSTestEvent");
    EXPECT_EQ(heardEvents, 2);
    eng::Destroy(go);
    // Destroy only requests the removal. The engine step carries it out, so the End calls are
    // checked after it.
    eng::Engine::Step();
    EXPECT_EQ(Calls("hs_a:End"), 1);
    EXPECT_EQ(Calls("hs_b:End"), 1);
    EventManager::TriggerEvent("HSTestEvent");
    EXPECT_EQ(heardEvents, 2);
}

TEST_F(HSCreatureTest, ThePlayersAbilitiesAreHeardLeavingWhenItIsDestroyed) {
    auto* go = eng::GameObject::Create("Player");
    auto* p = go->AddComponent<Player>();
    p->RefreshOnPlayStart();
    std::vector<std::string> removed;
    for (auto* m : {p->AbilityHSMgr.get(), p->ActBuffDebuffHSMgr.get()})
        m->AddOnOperateSomeStateOutDo([&removed](const std::shared_ptr<HoldingState>& hs, EOp op) {
            if (op == EOp::Removed) removed.push_back(hs->GetKey());
        });
    p->AbilityHSMgr->AddState(nullptr, "hs_a", -1, -1);
    p->AbilityHSMgr->AddState(nullptr, "hs_b", -1, -1);
    p->ActBuffDebuffHSMgr->AddState(nullptr, "hs_c", -1, -1);
    eng::Destroy(go);
    eng::Engine::Step();
    // Abilities leave in reverse order of being given: hs_a then hs_b went in, hs_b then hs_a come
    // out.
    EXPECT_EQ(removed, (std::vector<std::string>{"hs_b", "hs_a"}));  // the others end untold
    EXPECT_EQ(Calls("hs_c:End"), 1);
}
