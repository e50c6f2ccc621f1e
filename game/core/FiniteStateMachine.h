#pragma once
// A state machine whose states are objects of their own classes, registered under their class
// names. The owner changes state by name; the machine runs the exit and enter operations in a
// fixed order. It does not tick itself: the owner calls the current state's ExecuteInUpdate
// from its own per-frame update.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// The plain class name of a dynamic type ("CardCtrlV3ST_Play"): no namespace, no template
// arguments.
std::string PlainClassName(const std::type_info& type);

template <class T>
class FSMState {
public:
    virtual ~FSMState() = default;

    virtual std::string GetName() const {
        // Owners ask for the current name every frame; demangle once.
        if (plainName_.empty()) plainName_ = PlainClassName(typeid(*this));
        return plainName_;
    }
    virtual void Enter(T* entity) = 0;
    // One-shot work: on a change with execution, and on ExcuteCurrentState.
    virtual void Execute(T* entity) = 0;
    virtual void ExecuteInUpdate(T* entity) = 0;
    virtual void Exit(T* entity) = 0;

    // The owner last handed to the state; states store it in Enter by convention.
    T* lastUseEntity = nullptr;

private:
    mutable std::string plainName_;
};

template <class T>
class FiniteStateMachine {
public:
    explicit FiniteStateMachine(T* owner) : Owner(owner) {}
    virtual ~FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

    // Takes the state; a second state under a name already used is dropped.
    void Register(std::unique_ptr<FSMState<T>> stateObj) {
        if (!stateObj) return;
        std::string name = stateObj->GetName();
        if (GetStateObjByName(name)) return;
        _regDict.emplace_back(std::move(name), std::move(stateObj));
    }

    FSMState<T>* GetStateObjByName(const std::string& name) const {
        for (auto& [n, s] : _regDict)
            if (n == name) return s.get();
        return nullptr;
    }

    // The first registered state that is an X (or derives from it).
    template <class X>
    X* GetStateObjByClass() const {
        for (auto& [n, s] : _regDict)
            if (auto* x = dynamic_cast<X*>(s.get())) return x;
        return nullptr;
    }

    // Forgets the current and previous state without calling Exit.
    void Reset() {
        CurrentState = nullptr;
        PreviousState = nullptr;
    }

    FSMState<T>* GetCurrentState() const { return CurrentState; }
    std::string GetCurrentStateName() const { return CurrentState ? CurrentState->GetName() : std::string(); }

    void ExcuteCurrentState() {
        if (CurrentState) CurrentState->Execute(Owner);
    }

    // A state's Enter may change state again: that change runs completely first, and the
    // execution at the end is of whichever state is current by then.
    void ChangeState(FSMState<T>* NewState, bool withExcute) {
        if (NewState == CurrentState) return;
        eng::Log::Info("CurrentState=" + ClassText(CurrentState) + ", NewState=" + ClassText(NewState));
        PreviousState = CurrentState;
        if (CurrentState) CurrentState->Exit(Owner);
        CurrentState = NewState;
        if (NewState) NewState->Enter(Owner);
        if (withExcute && CurrentState) CurrentState->Execute(Owner);
    }

    void ChangeState(const std::string& name, bool withExcute) {
        FSMState<T>* state = GetStateObjByName(name);
        if (!state) {
            eng::Log::Warning("No such state:" + name);
            return;
        }
        ChangeState(state, withExcute);
    }

    // False only when the named state is already current; an unknown name still gives true.
    bool CheckAndChangeState(const std::string& name, bool withExcute) {
        if (GetCurrentStateName() == name) return false;
        ChangeState(name, withExcute);
        return true;
    }

    // Reverting twice returns to where it started; the state returned to is executed.
    void RevertToPreviousState() {
        if (PreviousState) ChangeState(PreviousState, true);
    }

    T* Owner;
    FSMState<T>* CurrentState = nullptr;
    FSMState<T>* PreviousState = nullptr;

protected:
    std::vector<std::pair<std::string, std::unique_ptr<FSMState<T>>>> _regDict;

private:
    static std::string ClassText(const FSMState<T>* s) { return s ? PlainClassName(typeid(*s)) : std::string(); }
};
