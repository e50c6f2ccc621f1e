#pragma once
// Shows one named child object at a time: switching to a state hides the previous child, shows
// the child at the state's path and lets it act.
#include <string>

#include "engine/core/GameObject.h"

class IStateActionDealer {
public:
    virtual ~IStateActionDealer() = default;
    virtual void Action() = 0;
};

class StateActionDealerMgr : public eng::Component {
public:
    // stateName is a "/"-separated path of child names below this object. When nothing is
    // there, the previous child stays hidden and stays the current one.
    void RunStateAction(const std::string& stateName);

private:
    eng::Ref<eng::GameObject> _currentChildGO;
};
