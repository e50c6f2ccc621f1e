#pragma once
// The death screen. Until it lands it is only the character animator the title and the
// character choice set to the run's character, so the screen shows who died.
#include "engine/core/GameObject.h"

class Simple2DAnimator;

class UIDeadSpace : public eng::Component {
public:
    eng::Ref<Simple2DAnimator> SAnim;
};
