#pragma once
// STAND-IN for a holding state's definition: only the records the on-head state display reads
// (name key, icon folder, value template, lasting mode). The holding-state subsystem replaces it.
#include <string>

struct HoldingStateInfo_Base {
    std::string NameKey;
    std::string IconDir;
};

struct HoldingStateInfo_EffectValue {
    std::string EffectValDispTmplt = "{{v}}";
    bool UseCountdownIntAsEffectVal = false;
};

struct HoldingStateInfo_LastedMode {
    enum class ELastedMode { Holding = 0, CountdownInt = 1, CountdownTime = 2, KillAfterEventTriggered = 3 };
    ELastedMode LastedMode = ELastedMode::Holding;
};

class HoldingStateDefine {
public:
    HoldingStateInfo_Base InfoBase;
    HoldingStateInfo_EffectValue InfoEffectValue;
    HoldingStateInfo_LastedMode InfoLastedMode;
};
