#pragma once
// The floor of one grid cell: its kind (name key), step cost, sprite, landing sound, and the
// hooks the floor kinds override when something steps in or out or an environment step passes.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

namespace eng { class SpriteRenderer; }
class OnFloorThing;

class FloorTile : public eng::Component {
public:
    enum class EFloorType { Land = 0, Water = 1, SpikeTrap = 2, Death = 3, Empty = 4 };

    ::Crdnt Crdnt{0, 0};
    std::string PrefabFrom;
    std::string NameKey;
    std::string DescKey;
    EFloorType FloorType = EFloorType::Land;
    int StepCost = 1;
    int PathFindExtraCost = 0;
    int ActorDefAddition = 0;
    bool ShouldNotBeObscured = false;
    eng::Ref<eng::SpriteRenderer> SR;
    std::string StepSoundName;
    std::string MoveInFXPath;

    virtual bool CanStepInto() { return true; }
    virtual void OnBeStepIntoRun(OnFloorThing* thing);
    virtual void OnBeStepOutRun(OnFloorThing*) {}
    virtual void DealOnEnvRoundStep() {}

    void Awake() override;
    void HideAttachment();
    void RefreshDispLayer();
};
