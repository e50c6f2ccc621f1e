/*
 * Checks the order, identity and lifetime rules of EventManager and SimpleEventSys, and how
 * StateActionDealerMgr switches between child objects. Fixture listeners append their names to one
 * shared list and may then run a scripted action, which lets a test change registrations in the
 * middle of a trigger. Trigger empties that list first, so each comparison covers a single
 * trigger; tests that fire a SimpleEventSys directly have to clear it themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/SimpleEventSys.h"
#include "game/core/StateActionDealerMgr.h"
#include "support/LogCapture.h"

namespace {

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        calls.clear();
    }
    void TearDown() override { eng::Engine::Reset(); }

    // A listener named `who` that records its call and then runs its scripted action.
    EventCallback L(const std::string& who) {
        // The fixture and the name form the callback's identity, so a second L("A") counts as the
        // same listener as the first. That is what lets a test stop a listener with a newly built
        // callback.
        return EventCallback(this, who, [this, who] {
            calls.push_back(who);
            if (auto it = actions.find(who); it != actions.end()) {
                auto act = it->second;  // an action may erase itself
                act();
            }
        });
    }

    std::vector<std::string> Trigger(const std::string& name) {
        calls.clear();
        EventManager::TriggerEvent(name);
        return calls;
    }

    std::vector<std::string> calls;
    std::map<std::string, std::function<void()>> actions;
};

struct OrderCase {
    const char* title;
    std::vector<std::string> registrations;
    std::vector<std::string> stopsBefore;  // stopped after registering, before any trigger
    // During its call, `actor` runs `op` ('+' start listening, '-' stop listening) on `target`.
    std::string actor;
    // Zero in rows with an empty actor: no action is installed for them and this value is not
    // read.
    char op;
    std::string target;
    std::vector<std::string> firstTrigger;
    std::vector<std::string> secondTrigger;
};

TEST_F(EventBusTest, CallingOrderTable) {
    // The last two columns separate the trigger in which a change is made from the one after it.
    // EventManager applies changes made during a call only to the next trigger: when A registers
    // itself again, the first trigger still gives A, B and the second gives B, A.
    const std::vector<OrderCase> cases = {
        {"registered twice is called once", {"A", "A"}, {}, "", 0, "", {"A"}, {"A"}},
        {"registering again moves to the end", {"A", "B", "A"}, {}, "", 0, "", {"B", "A"}, {"B", "A"}},
        {"stopping an unregistered listener changes nothing", {"A", "B"}, {"C"}, "", 0, "", {"A", "B"}, {"A", "B"}},
        {"stopped before the trigger", {"A", "B", "C"}, {"B"}, "", 0, "", {"A", "C"}, {"A", "C"}},
        {"a later listener stopped during a trigger is still called by it",
         {"A", "B", "C"},
         {},
         "B",
         '-',
         "C",
         {"A", "B", "C"},
         {"A", "B"}},
        {"an earlier listener stopped during a trigger",
         {"A", "B", "C"},
         {},
         "C",
         '-',
         "A",
         {"A", "B", "C"},
         {"B", "C"}},
        {"a listener stopping itself", {"A", "B"}, {}, "A", '-', "A", {"A", "B"}, {"B"}},
        {"a listener added during a trigger waits for the next",
         {"A", "B"},
         {},
         "A",
         '+',
         "D",
         {"A", "B"},
         {"A", "B", "D"}},
        {"re-registering itself during a trigger moves it for the next",
         {"A", "B"},
         {},
         "A",
         '+',
         "A",
         {"A", "B"},
         {"B", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // All rows share one event name, so listeners left by the previous row must be gone.
        // Otherwise the C that remains after the row stopping an earlier listener would be called
        // in the next row, which expects only A and B.
        eng::Engine::Reset();
        actions.clear();
        const std::string ev = "OrderEvent";
        for (auto& r : c.registrations) EventManager::StartListening(ev, L(r));
        for (auto& s : c.stopsBefore) EventManager::StopListening(ev, L(s));
        if (!c.actor.empty()) {
            // The action stays installed for the second trigger and runs again there, but the
            // effect of that second run is not checked.
            actions[c.actor] = [this, ev, op = c.op, target = c.target] {
                if (op == '+')
                    EventManager::StartListening(ev, L(target));
                else
                    EventManager::StopListening(ev, L(target));
            };
        }
        EXPECT_EQ(Trigger(ev), c.firstTrigger);
        EXPECT_EQ(Trigger(ev), c.secondTrigger);
    }
}

TEST_F(EventBusTest, NamesAreSeparateAndExact) {
    EventManager::StartListening("MoneyChanged", L("money"));
    EventManager::StartListening("moneychanged", L("lower"));
    EXPECT_EQ(Trigger("MoneyChanged"), std::vector<std::string>{"money"});
    EXPECT_TRUE(Trigger("NobodyListens").empty());
    // The same callback is registered under another name, and stopping it here must leave that
    // registration alone.
    EventManager::StopListening("NobodyListens", L("money"));
    EXPECT_EQ(Trigger("MoneyChanged"), std::vector<std::string>{"money"});
}

struct Screen : eng::Component {
    // Must be set before an event reaches the screen, since both handlers write through it.
    std::vector<std::string>* calls = nullptr;
    eng::GameObject* toDestroy = nullptr;
    void OnMoney() {
        calls->push_back(name());
        if (toDestroy) eng::DestroyImmediate(toDestroy);
    }
    void OnOther() { calls->push_back(name() + ".other"); }
};

// Listeners on screens that never unregister rely on being skipped once their screen is gone.
TEST_F(EventBusTest, ListenersOfDestroyedComponentsAreSkipped) {
    auto* a = eng::GameObject::Create("a")->AddComponent<Screen>();
    auto* b = eng::GameObject::Create("b")->AddComponent<Screen>();
    auto* c = eng::GameObject::Create("c")->AddComponent<Screen>();
    for (auto* s : {a, b, c}) {
        s->calls = &calls;
        EventManager::StartListening("MoneyChanged", s, &Screen::OnMoney);
    }
    eng::Destroy(c->gameObject());
    EXPECT_EQ(Trigger("MoneyChanged"), (std::vector<std::string>{"a", "b", "c"}))
        << "destruction waits for the frame end";
    eng::Engine::Step();
    EXPECT_EQ(Trigger("MoneyChanged"), (std::vector<std::string>{"a", "b"}));

    // Destroyed by an earlier listener of the same trigger.
    a->toDestroy = b->gameObject();
    // Unlike a listener stopped during a trigger, which is still called by it, one whose component
    // has been destroyed is skipped in that very trigger.
    EXPECT_EQ(Trigger("MoneyChanged"), std::vector<std::string>{"a"});
    a->toDestroy = nullptr;

    // A plain handler object can name the component that owns it.
    auto* holder = eng::GameObject::Create("holder")->AddComponent<Screen>();
    struct Dealer {
        std::vector<std::string>* calls;
        void OnKill() { calls->push_back("dealer"); }
    } dealer{&calls};
    // The dealer is not a component, so its callback takes its lifetime from holder. The dealer
    // itself still exists at the last check; destroying holder alone is what silences it.
    EventManager::StartListening("AnyEnemyDie", EventCallback(&dealer, &Dealer::OnKill, holder));
    EXPECT_EQ(Trigger("AnyEnemyDie"), std::vector<std::string>{"dealer"});
    eng::DestroyImmediate(holder->gameObject());
    EXPECT_TRUE(Trigger("AnyEnemyDie").empty());
}

TEST_F(EventBusTest, CallbackIdentityIsObjectAndMethod) {
    auto* a = eng::GameObject::Create("a")->AddComponent<Screen>();
    auto* b = eng::GameObject::Create("b")->AddComponent<Screen>();
    a->calls = b->calls = &calls;
    struct Case {
        const char* title;
        EventCallback second;
        std::vector<std::string> expected;  // after registering (a, OnMoney) then `second`
    };
    const std::vector<Case> cases = {
        {"same object and method", EventCallback(a, &Screen::OnMoney), {"a"}},
        {"same object, other method", EventCallback(a, &Screen::OnOther), {"a", "a.other"}},
        {"other object, same method", EventCallback(b, &Screen::OnMoney), {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Registering replaces an earlier entry only when both object and method match. In the
        // first row the two callbacks are equal, so a single call is expected.
        EventManager::StartListening("E", a, &Screen::OnMoney);
        EventManager::StartListening("E", c.second);
        EXPECT_EQ(Trigger("E"), c.expected);
        EventManager::StopListening("E", c.second);
        // In the first row the line above has already removed the only entry, so this stop finds
        // nothing, which is harmless.
        EventManager::StopListening("E", a, &Screen::OnMoney);
        EXPECT_TRUE(Trigger("E").empty());
    }
}

}  // namespace

TEST_F(EventBusTest, SimpleEventSysCallsDuplicatesAndReachesHandlersAddedDuringFire) {
    SimpleEventSys sys;
    LogCapture log;
    // Firing a name without handlers still logs the event itself before the line about the absent
    // list.
    sys.FireEvent("Nothing");
    EXPECT_EQ(log.Texts(eng::LogLevel::Log),
              (std::vector<std::string>{"Fired Event:Nothing", "Can not find event handler list"}));

    sys.RegisterEvent("E", L("A"));
    sys.RegisterEvent("E", L("A"));
    sys.RegisterEvent("E", L("B"));
    calls.clear();
    sys.FireEvent("E");
    // EventManager would call A once; SimpleEventSys keeps duplicates, and registering again does
    // not move the earlier entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "B"}));

    sys.UnregisterEvent("E", L("A"));
    actions["B"] = [&] {
        // B removes its own script before registering C. If it stayed, each later fire would add
        // one more C.
        actions.erase("B");
        sys.RegisterEvent("E", L("C"));
    };
    calls.clear();
    sys.FireEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"})) << "one A removed; C reached by the same fire";

    // A handler removing an earlier one shifts the list under the index.
    actions["C"] = [&] { sys.UnregisterEvent("E", L("A")); };
    calls.clear();
    sys.FireEvent("E");
    // C runs last, at index 2, and its removal of A leaves two entries, so the fire ends there
    // without missing anyone.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    calls.clear();
    // C's script tries to remove A again, finds no match and changes nothing.
    sys.FireEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "C"}));
}

// Counting the runs tells a child that was merely activated from one whose action was also carried
// out.
struct CountingDealer : eng::Component, IStateActionDealer {
    int actions = 0;
    void Action() override { ++actions; }
};

TEST_F(EventBusTest, StateActionDealerMgrShowsOneChildAtATime) {
    auto* root = eng::GameObject::Create("root");
    auto* mgr = root->AddComponent<StateActionDealerMgr>();
    auto* idle = eng::GameObject::Create("Idle", root);
    auto* group = eng::GameObject::Create("Group", root);
    auto* attack = eng::GameObject::Create("Attack", group);
    auto* dealer = attack->AddComponent<CountingDealer>();
    // Both children start hidden, so finding one active later proves that the manager showed it.
    idle->SetActive(false);
    attack->SetActive(false);

    // Idle carries no dealer and is shown all the same.
    mgr->RunStateAction("Idle");
    EXPECT_TRUE(idle->activeSelf());
    // The name is a path below the manager's object, so a nested child can be a state. Idle is
    // hidden by the same call, although it has a different parent.
    mgr->RunStateAction("Group/Attack");
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_TRUE(attack->activeSelf());
    EXPECT_EQ(dealer->actions, 1);
    mgr->RunStateAction("Missing");
    EXPECT_FALSE(attack->activeSelf()) << "the previous child is hidden even when the new one is missing";
    mgr->RunStateAction("Group/Attack");
    EXPECT_TRUE(attack->activeSelf());
    // The count goes from 1 to 2: the missing state ran nothing, and returning to a state shown
    // earlier runs its action again.
    EXPECT_EQ(dealer->actions, 2);
}
