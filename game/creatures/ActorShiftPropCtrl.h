#pragma once
// The small strip above an enemy that shows its place in the acting order (1-based among the
// living enemies) while the stage's shift display is on. It renumbers itself whenever a thing is
// added to or taken from the stage.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace eng {
class TextMesh;
}  // namespace eng
class Creature;

class ActorShiftPropCtrl : public eng::Component {
public:
    eng::Ref<Creature> Owner;
    eng::Ref<eng::GameObject> GOSeq;
    eng::Ref<eng::TextMesh> TxtSeq;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RefreshSeq();
    // The acting order strip shows no action points or HP.
    void RefreshAPHP() {}

    // Its template names it by class: registered by the creatures' table, and before the first
    // spawn by a creature that starts without that table.
    static void EnsureRegistered() {
        if (!eng::ComponentRegistry::Has("ActorShiftPropCtrl"))
            eng::ComponentRegistry::Register<ActorShiftPropCtrl>("ActorShiftPropCtrl");
    }
};
