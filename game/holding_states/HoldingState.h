#pragma once
// STAND-IN for a live holding state: its definition, value and countdown, and the displays of
// them that the on-head state display reads. The holding-state subsystem replaces it.
#include <memory>
#include <string>

#include "game/holding_states/HoldingStateDefine.h"

class HoldingState {
public:
    std::shared_ptr<HoldingStateDefine> Define;
    int RuntimeEffectValue = 0;
    int RuntimeCountdownInt = 0;

    int GetEffectValue() const {
        return Define && Define->InfoEffectValue.UseCountdownIntAsEffectVal ? RuntimeCountdownInt : RuntimeEffectValue;
    }
    // The definition's template with every "{{v}}" replaced by the effect value.
    std::string GetEffectValDisp() const {
        std::string text = Define ? Define->InfoEffectValue.EffectValDispTmplt : std::string();
        std::string v = std::to_string(GetEffectValue());
        for (size_t at = text.find("{{v}}"); at != std::string::npos; at = text.find("{{v}}", at + v.size()))
            text.replace(at, 5, v);
        return text;
    }
    // The icon folder followed by the name key.
    std::string GetIconPath() const { return Define ? Define->InfoBase.IconDir + Define->InfoBase.NameKey : ""; }
};
