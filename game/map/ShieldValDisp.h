#pragma once
// The shield number over a thing's head.
#include "engine/core/GameObject.h"

namespace eng {
class TextMesh;
}

class ShieldValDisp : public eng::Component {
public:
    eng::Ref<eng::TextMesh> TxtVal;

    // The text becomes val in decimal.
    void SetVal(int val);
};
