#pragma once
// One holding state shown as its icon, its value text and its countdown (the two texts are
// optional). It shows the state as it is when SetHoldingState or RefreshDisp runs; the owner calls
// RefreshDisp again when the state changes.
#include <memory>

#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class HoldingState;

class UIHoldingStateDisp : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtEffectVal, TxtCountdownInt;
    std::shared_ptr<HoldingState> hs;

    void SetHoldingState(std::shared_ptr<HoldingState> state);
    // Nothing without a state.
    void RefreshDisp();
};
