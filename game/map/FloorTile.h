#pragma once
// The floor of one grid cell: its kind (name key), step cost, randomly chosen sprite, an optional
// decoration chosen by weight and theme, a landing sound and a move-in effect, and the hooks the
// floor kinds override when something steps in or out or an environment step passes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/IWeight.h"
#include "game/map/SpriteWithWeight.h"

namespace eng {
class SpriteRenderer;
}
class OnFloorThing;

class FloorTileAttachment : public eng::Component, public IWeight {
public:
    std::vector<std::string> ThemeTagList;
    int Weight = 100;
    eng::Ref<FloorTileAttachment> RelAttachment;
    int RelAttachmentPercent = 0;
    eng::Ref<FloorTileAttachment> RotateClockwiseAttachment;
    eng::Ref<FloorTileAttachment> RotateCounterclockwiseAttachment;
    bool ShouldFadeAlpha = false;
    bool HideIfBeStepInto = false;
    bool HideIfTrapOnMe = false;
    // Template names of the related and rotated variants (siblings under the same parent).
    std::string RelAttachmentName, RotateClockwiseName, RotateCounterclockwiseName;

    int GetWeight() const override { return Weight; }
    bool IsValidInTheme() const;
    bool IsContainsTheTag(const std::string& tag) const;
    void DealOnOFTStepInto(OnFloorThing* thing);
    void ResolveNames();
};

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
    std::vector<SpriteWithWeight> RandomSRList;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::GameObject> FloorAttachmentParent;
    eng::Ref<FloorTileAttachment> ShowingAttachment;
    int AttachmentShowPercent = 100;
    std::string StepSoundName;
    std::string MoveInFXPath;
    // Template paths of the sprite and the attachments' parent below the floor.
    std::string SRPath, FloorAttachmentParentPath;

    virtual bool CanStepInto() { return true; }
    virtual void OnBeStepIntoRun(OnFloorThing* thing);
    virtual void OnBeStepOutRun(OnFloorThing*) {}
    virtual std::shared_ptr<eng::Sprite> GetEffIconOnStepIn() { return nullptr; }
    virtual void DealOnEnvRoundStep() {}

    void Awake() override;
    void RefreshDisp();
    void RefreshAttachment();
    void ShowAttachmentWithTheTag(const std::string& tag);
    void HideAttachment();
    void RefreshDispLayer();
    void DealOnRotateMap(bool isClockwise);

private:
    std::vector<FloorTileAttachment*> AllAttachments() const;
};
