/*
 * Drives a state machine whose states write every call they get into a shared Owner, so that a
 * test can compare a whole sequence of Enter, Execute and Exit calls at once. The fixture links
 * owner and machine both ways and registers StA, StB and StC. Tests clear the call list just
 * before the part they measure. The remaining tests cover lookup by name and class, and the class
 * name each state takes from its type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/FiniteStateMachine.h"
#include "support/LogCapture.h"

namespace {

// Declared ahead because the alias needs the name, while Owner itself holds a pointer to that
// alias.
struct Owner;
using Fsm = FiniteStateMachine<Owner>;

struct Owner {
    std::vector<std::string> calls;
    // Set in the fixture's SetUp. A hook in Enter dereferences it, so it must be set before a
    // state with a hook is entered.
    Fsm* fsm = nullptr;
};

// Records every call; an optional hook runs at the end of Enter (a state changing state there).
struct LoggingState : FSMState<Owner> {
    // Empty by default, and then Enter only logs.
    std::function<void(Fsm&)> onEnter;
    void Enter(Owner* o) override {
        lastUseEntity = o;
        // Logged before the hook runs, so calls made by a nested change come after this state's
        // own Enter in the list.
        o->calls.push_back(GetName() + ".Enter");
        if (onEnter) {
            auto hook = std::exchange(onEnter, nullptr);  // once, so a revert does not repeat it
            // The outer ChangeState is still on the stack here, so a nested change finishes before
            // the outer one goes on to its Execute.
            hook(*o->fsm);
        }
    }
    void Execute(Owner* o) override { o->calls.push_back(GetName() + ".Execute"); }
    void ExecuteInUpdate(Owner* o) override { o->calls.push_back(GetName() + ".ExecuteInUpdate"); }
    void Exit(Owner* o) override { o->calls.push_back(GetName() + ".Exit"); }
};
// The states have no body because only their type matters: GetName takes the name from it.
struct StA : LoggingState {};
struct StB : LoggingState {};
struct StC : LoggingState {};
// Is a StA by class but has its own name, which lets the registry test tell the two kinds of
// lookup apart.
struct StA2 : StA {};

class FiniteStateMachineTest : public ::testing::Test {
public:  // the case table's lambdas drive the fixture
    void SetUp() override {
        eng::Engine::Reset();
        owner.fsm = &fsm;
        fsm.Register(std::make_unique<StA>());
        fsm.Register(std::make_unique<StB>());
        fsm.Register(std::make_unique<StC>());
    }
    void TearDown() override { eng::Engine::Reset(); }

    // The cast is unchecked and holds because the fixture registers LoggingState types only. An
    // unknown name gives null.
    LoggingState* S(const std::string& name) { return static_cast<LoggingState*>(fsm.GetStateObjByName(name)); }

    // Must stay above fsm, whose initialiser takes its address. Members are destroyed in reverse,
    // so the owner also outlives the machine.
    Owner owner;
    Fsm fsm{&owner};
};

TEST_F(FiniteStateMachineTest, ChangeOrderTable) {
    struct Case {
        const char* title;
        std::function<void(FiniteStateMachineTest&)> run;  // after starting in StA
        std::vector<std::string> calls;
        std::string current;
        std::string previous;
    };
    const std::vector<Case> cases = {
        {"change with execution",
         [](auto& t) { t.fsm.ChangeState("StB", true); },
         {"StA.Exit", "StB.Enter", "StB.Execute"},
         "StB",
         "StA"},
        {"change without execution",
         [](auto& t) { t.fsm.ChangeState("StB", false); },
         {"StA.Exit", "StB.Enter"},
         "StB",
         "StA"},
        {"change to the current state does nothing", [](auto& t) { t.fsm.ChangeState("StA", true); }, {}, "StA", ""},
        {"Enter changes again; the newer state is executed by the outer change",
         [](auto& t) {
             // The inner change runs StB.Exit, StC.Enter and StC.Execute. The outer one then
             // executes whatever is current, which is StC by now, hence the second StC.Execute.
             // StB is the previous state because the inner change was the last to set it.
             t.S("StB")->onEnter = [](Fsm& f) { f.ChangeState("StC", true); };
             t.fsm.ChangeState("StB", true);
         },
         {"StA.Exit", "StB.Enter", "StB.Exit", "StC.Enter", "StC.Execute", "StC.Execute"},
         "StC",
         "StB"},
        {"Enter changes again without execution, outer with",
         [](auto& t) {
             // The inner change asks for no execution, so the single StC.Execute comes from the
             // outer change.
             t.S("StB")->onEnter = [](Fsm& f) { f.ChangeState("StC", false); };
             t.fsm.ChangeState("StB", true);
         },
         {"StA.Exit", "StB.Enter", "StB.Exit", "StC.Enter", "StC.Execute"},
         "StC",
         "StB"},
        {"Enter changes again, outer without execution",
         [](auto& t) {
             t.S("StB")->onEnter = [](Fsm& f) { f.ChangeState("StC", false); };
             t.fsm.ChangeState("StB", false);
         },
         {"StA.Exit", "StB.Enter", "StB.Exit", "StC.Enter"},
         "StC",
         "StB"},
        {"revert executes the state returned to",
         [](auto& t) {
             t.fsm.ChangeState("StB", false);
             // The change to StB asked for no execution, yet the revert executes StA, so it does
             // not take over that flag.
             t.fsm.RevertToPreviousState();
         },
         {"StA.Exit", "StB.Enter", "StB.Exit", "StA.Enter", "StA.Execute"},
         "StA",
         "StB"},
        {"reverting twice returns to where it started",
         [](auto& t) {
             t.fsm.ChangeState("StB", false);
             t.fsm.RevertToPreviousState();
             // The first revert made StB the previous state, so the second goes back to it: two
             // reverts swap the pair and do not dig deeper into a history.
             t.fsm.RevertToPreviousState();
         },
         {"StA.Exit", "StB.Enter", "StB.Exit", "StA.Enter", "StA.Execute", "StA.Exit", "StB.Enter", "StB.Execute"},
         "StB",
         "StA"},
        {"unknown name changes nothing", [](auto& t) { t.fsm.ChangeState("Missing", true); }, {}, "StA", ""},
        {"execute current", [](auto& t) { t.fsm.ExcuteCurrentState(); }, {"StA.Execute"}, "StA", ""},
    };
    // The cases share one machine. Hooks set by a case are used up by the Enter it triggers, so
    // none is left for the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        fsm.Reset();
        fsm.ChangeState("StA", false);
        fsm.PreviousState = nullptr;
        // Drops the StA.Enter logged by the start, so a case lists only its own calls.
        owner.calls.clear();
        c.run(*this);
        EXPECT_EQ(owner.calls, c.calls);
        EXPECT_EQ(fsm.GetCurrentStateName(), c.current);
        EXPECT_EQ(fsm.PreviousState ? fsm.PreviousState->GetName() : "", c.previous);
    }
}

TEST_F(FiniteStateMachineTest, FirstChangeAndLogLines) {
    LogCapture log;
    EXPECT_EQ(fsm.GetCurrentStateName(), "");
    fsm.RevertToPreviousState();
    fsm.ExcuteCurrentState();
    EXPECT_TRUE(owner.calls.empty()) << "nothing current, nothing previous";

    fsm.ChangeState("StA", true);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"StA.Enter", "StA.Execute"})) << "no Exit on the first change";
    EXPECT_EQ(fsm.PreviousState, nullptr);
    EXPECT_EQ(S("StA")->lastUseEntity, &owner);
    // Changing to the current state writes no log line, which is why only two lines are expected
    // below for four calls.
    fsm.ChangeState("StA", true);
    fsm.ChangeState("StB", false);
    fsm.ChangeState("Nope", false);
    EXPECT_EQ(log.Texts(eng::LogLevel::Log),
              (std::vector<std::string>{"CurrentState=, NewState=StA", "CurrentState=StA, NewState=StB"}));
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning), std::vector<std::string>{"No such state:Nope"});

    owner.calls.clear();
    fsm.Reset();
    EXPECT_TRUE(owner.calls.empty()) << "Reset calls no Exit";
    EXPECT_EQ(fsm.GetCurrentState(), nullptr);
    EXPECT_EQ(fsm.PreviousState, nullptr);
}

TEST_F(FiniteStateMachineTest, CheckAndChangeState) {
    fsm.ChangeState("StA", false);
    owner.calls.clear();
    LogCapture log;
    EXPECT_FALSE(fsm.CheckAndChangeState("StA", true));
    EXPECT_TRUE(owner.calls.empty());
    // The result tells that the name differed from the current one, not that a change took place.
    EXPECT_TRUE(fsm.CheckAndChangeState("Missing", true)) << "true even when only the warning was logged";
    EXPECT_EQ(fsm.GetCurrentStateName(), "StA");
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning), std::vector<std::string>{"No such state:Missing"});
    EXPECT_TRUE(fsm.CheckAndChangeState("StB", true));
    // Holds the StB change alone, since neither earlier attempt called a state.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"StA.Exit", "StB.Enter", "StB.Execute"}));
}

TEST_F(FiniteStateMachineTest, RegistryKeepsTheFirstOfANameAndFindsByClassInOrder) {
    Owner o;
    Fsm m(&o);
    auto first = std::make_unique<StA>();
    // Taken before the move below, which leaves the unique_ptr empty.
    StA* firstRaw = first.get();
    // Registered ahead of the plain StA, so a search by class StA meets this one first, while a
    // search by name still finds the other.
    m.Register(std::make_unique<StA2>());
    m.Register(std::move(first));
    m.Register(std::make_unique<StA>());  // same name as firstRaw: dropped
    EXPECT_EQ(m.GetStateObjByName("StA"), firstRaw);
    EXPECT_NE(m.GetStateObjByName("StA2"), nullptr);
    EXPECT_EQ(m.GetStateObjByName("StB"), nullptr);
    EXPECT_EQ(m.GetStateObjByClass<StA>(), m.GetStateObjByName("StA2")) << "first registered that is a StA";
    EXPECT_EQ(m.GetStateObjByClass<StA2>(), m.GetStateObjByName("StA2"));
    EXPECT_EQ(m.GetStateObjByClass<StB>(), nullptr);
}

}  // namespace

namespace outer::inner {
template <class X>
struct Templated : StA {
    struct Nested : StA {};
};
}  // namespace outer::inner

TEST(FSMStateName, PlainClassNameWithoutNamespacesOrTemplateArguments) {
    // The argument itself contains "::" and "<", so cutting at the last "::" of the full name
    // would land inside the argument.
    outer::inner::Templated<std::vector<std::string>> t;
    EXPECT_EQ(t.GetName(), "Templated");
    // Here the template arguments stand in the middle, and the wanted name follows them.
    EXPECT_EQ(outer::inner::Templated<std::vector<int>>::Nested().GetName(), "Nested");
    struct Local : StA {};
    EXPECT_EQ(Local().GetName(), "Local");
    EXPECT_EQ(StC().GetName(), "StC");
    // The names are remembered per type: asked again, interleaved, each type keeps its own.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(PlainClassName(typeid(outer::inner::Templated<int>)), "Templated");
        EXPECT_EQ(PlainClassName(typeid(Local)), "Local");
        EXPECT_EQ(PlainClassName(typeid(outer::inner::Templated<char>::Nested)), "Nested");
    }
}
