#pragma once
// What holds managers of holding states: the creature, which answers its managers by name
// ("AbilityHSMgr", "EnvBuffDebuffHSMgr", "ActBuffDebuffHSMgr", "LogicHSMgr"). Dealers reach the
// creature, player or enemy behind it by dynamic_cast.
#include <string>

class HoldingStateMgr;

class IHoldingStateOwnerV2 {
public:
    virtual ~IHoldingStateOwnerV2() = default;
    virtual HoldingStateMgr* GetHSMgr(const std::string& mgrName) = 0;
};
