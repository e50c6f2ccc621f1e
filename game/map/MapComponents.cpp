/*
 * Ties the names of the map's component types to the functions that fill them from template JSON.
 * Registration runs once through a single function, which hands the registry a type, its name and,
 * where there are fields to read, a loader. Loaders build on each other: shared fields go through
 * the record readers declared at the top, and a more specific kind calls its base loader before
 * reading its own keys. Keys whose member has another name, mostly references kept as path
 * strings, are read one at a time. Two thin wrappers open the thing loaders to other code.
 */
#include "game/map/MapComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "game/core/JsonRecords.h"
#include "game/map/FTCameraEffectsCtrl.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/InStageTouchInputMgr.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapTemplateLibraries.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OFTCountdownDestroy.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/OnBodyDispEffMgr.h"

// The fields a template gives under the members' own names; the rest are read by hand below.
CG_RECORD_READ(OnFloorThing::OcclusionConfClass, ShouldNotBeObscured, IsSoftOccWithHL, OcclusionRelCrdnts,
               SoftOcclusionRelCrdnts)
CG_RECORD_READ(OnFloorThing::TemplateRefs, SR, SAnim, DispPS, BodyHeadPos, BodyCenterPos, OnOccShowSR)
CG_RECORD_READ(OnFloorThing, NameKey, DescKey, IsFixedGenPos, PrefabFrom, ShouldChangeFacingWhenMove, IsBindOnFloor,
               CanStepIn, ExtraPlayerPathFindingG, ShouldKillFloorAttachment, CanCreatureHideOut, CanPutTrapInMe,
               IsFloating, IsMovable, CanBeBlownThroughVal, CanBeOnFire, OnFireHP, LightFireHP, SoundOnMove,
               SoundOnBeTrampled, SoundOnBeTrampledLeave, DmgFromMyImpact, DmgToImpactor, IsDestroySelfAfterJump,
               IsNeedToWaitMeEndStage, DealerOnDestroyMe, DealerParamOnDestroyMe, FXOnDestroyMe, SoundOnDestroyMe,
               TxtKeyOnDestroyMe, SkipSRFadeOnDestroy, WillDropWater, Facing, Height, AcidCoexistType, DispPutOffset,
               OcclusionConf)
CG_RECORD_READ(OFTCanBeHit, OutPropChangeEvtName, ShouldShowHUD, HPMax, ShowHPBar, HideHPBar, IsImmortal,
               UseCardV3OnDie, IsOvCardOnDieFrom, OvCardOnDieFrom, IsCardOnDieCanWarnPlayer, IsCardOnDieAlwaysShowZone,
               OvCardOnDieAlwaysShowHLName, SoundOnDie)
CG_RECORD_READ(FloorTile, NameKey, DescKey, StepCost, PathFindExtraCost, ActorDefAddition, ShouldNotBeObscured,
               AttachmentShowPercent, StepSoundName, MoveInFXPath, FloorType)
CG_RECORD_READ(FloorTileAttachment, ThemeTagList, Weight, RelAttachmentPercent, ShouldFadeAlpha, HideIfBeStepInto,
               HideIfTrapOnMe)

namespace {
using eng::ComponentRegistry;
using eng::ReadField;
using nlohmann::json;

// Reads the same JSON object twice, into the thing and into its templateRefs, as the two records
// take different keys from one flat object. The parameter's type picks the OnFloorThing reader, so
// a derived thing passed in gets just the shared fields here.
void LoadOFT(OnFloorThing& c, const json& j) {
    from_json(j, c);
    // The template's references sit beside the thing's own fields.
    from_json(j, c.templateRefs);
}

}  // namespace

// Gives code elsewhere the loader above, which is local to its unnamed namespace.
void LoadOnFloorThingTemplateFields(OnFloorThing& c, const json& j) { LoadOFT(c, j); }

namespace {
// A thing that can be hit has at least 1 HP, or it could neither live nor be killed.
constexpr int kMaxTemplateHP = 1'000'000;

// Shared fields come from LoadOFT; the from_json call below then picks the OFTCanBeHit reader,
// which covers that type's own fields and not the base's.
void LoadHittable(OFTCanBeHit& c, const json& j) {
    LoadOFT(c, j);
    // Taken before from_json can overwrite HPMax, so the range check receives the component's own
    // value as the default and not the template's.
    const int hpDefault = c.HPMax;
    from_json(j, c);
    eng::KeepFieldIn("OFTCanBeHit", "HPMax", c.HPMax, hpDefault, 1, kMaxTemplateHP);
}
// Keeps the main sprite and the attachment parent as path strings, while the sprites of the random
// list are loaded right here.
void LoadFloor(FloorTile& c, const json& j) {
    from_json(j, c);
    ReadField(j, "FloorTile", "SR", c.SRPath);
    ReadField(j, "FloorTile", "FloorAttachmentParent", c.FloorAttachmentParentPath);
    // Entries are appended, so filling the same tile twice would list its sprites twice. A sprite
    // named in two entries stays as two, each with its own weight.
    for (auto& e : eng::ListField(j, "FloorTile", "RandomSRList")) {
        SpriteWithWeight sw;
        std::string sprite;
        ReadField(e, "SpriteWithWeight", "Sprite", sprite);
        ReadField(e, "SpriteWithWeight", "Weight", sw.Weight);
        sw.Sprite = eng::Sprite::Load(sprite);
        c.RandomSRList.push_back(sw);
    }
}
}  // namespace

// Includes the HP range check, so a type built on OFTCanBeHit elsewhere gets the same 1 to
// 1,000,000 limit by calling this.
void LoadHittableTemplateFields(OFTCanBeHit& c, const json& j) { LoadHittable(c, j); }

// Has to run before templates naming these types are instantiated. The layer name is set just when
// it is not yet known, so an existing TileFloor layer is left alone.
void RegisterMapComponents() {
    FTCameraEffectsCtrl::RegisterComponent();
    eng::ComponentRegistry::Register<InStageTouchInputMgr>("InStageTouchInputMgr");
    // The floors' colliders answer the ray pick of the map on this layer.
    if (eng::LayerMask::NameToLayer("TileFloor") < 0) eng::LayerMask::SetLayerName(kTileFloorLayer, "TileFloor");
    InStageDispUtil::RegisterSortingLayer();
    // Registered without a loader: no template fields are read for this type here.
    ComponentRegistry::Register<Map64Ctrl>("Map64Ctrl");
    ComponentRegistry::Register<OnFloorThing>("OnFloorThing", LoadOFT);
    ComponentRegistry::Register<OFTCanBeHit>("OFTCanBeHit", LoadHittable);
    // Uses the base loader directly, so a projectile takes the shared fields and none of its own.
    ComponentRegistry::Register<OFTProjectile>("OFTProjectile", LoadOFT);
    // Shared fields first, then the two keys that belong to group obstacles; without the LoadOFT
    // call its name, facing and the like would be left unread.
    ComponentRegistry::Register<OFTGroupObstacle>("OFTGroupObstacle", [](OFTGroupObstacle& c, const json& j) {
        LoadOFT(c, j);
        ReadField(j, "OFTGroupObstacle", "GroupRole", c.GroupRole);
        ReadField(j, "OFTGroupObstacle", "FixedFloorPrefabName", c.FixedFloorPrefabName);
    });
    // Reads its own keys and none of the shared OnFloorThing fields. The two display references
    // are stored as paths under members ending in Path, which is why they are read by hand.
    ComponentRegistry::Register<OFTCountdownDestroy>("OFTCountdownDestroy", [](OFTCountdownDestroy& c, const json& j) {
        ReadField(j, "OFTCountdownDestroy", "CountdownInt", c.CountdownInt);
        ReadField(j, "OFTCountdownDestroy", "CountdownRandomRng", c.CountdownRandomRng);
        ReadField(j, "OFTCountdownDestroy", "CountdownTriggerAt", c.CountdownTriggerAt);
        ReadField(j, "OFTCountdownDestroy", "GOCountdownKillSelf", c.GOCountdownKillSelfPath);
        ReadField(j, "OFTCountdownDestroy", "TxtCountdownKillSelf", c.TxtCountdownKillSelfPath);
        ReadField(j, "OFTCountdownDestroy", "TipScaleBig", c.TipScaleBig);
        ReadField(j, "OFTCountdownDestroy", "TipDuration", c.TipDuration);
    });
    ComponentRegistry::Register<NoneTrapDoubleCheckOFT>("NoneTrapDoubleCheckOFT");
    ComponentRegistry::Register<OFTBornConf>("OFTBornConf", [](OFTBornConf& c, const json& j) {
        ReadField(j, "OFTBornConf", "WhitelistFloorNames", c.WhitelistFloorNames);
        ReadField(j, "OFTBornConf", "BlacklistFloorNames", c.BlacklistFloorNames);
    });
    // Unlike the born rules above, placement has a blacklist and no whitelist.
    ComponentRegistry::Register<OFTPutConf>("OFTPutConf", [](OFTPutConf& c, const json& j) {
        ReadField(j, "OFTPutConf", "BlacklistFloorNames", c.BlacklistFloorNames);
        ReadField(j, "OFTPutConf", "IsAvoidOutBorder", c.IsAvoidOutBorder);
        ReadField(j, "OFTPutConf", "GenWeight", c.GenWeight);
        ReadField(j, "OFTPutConf", "AmtSlot", c.AmtSlot);
        ReadField(j, "OFTPutConf", "MaxAmt", c.MaxAmt);
    });
    ComponentRegistry::Register<FloorTile>("FloorTile", LoadFloor);
    // LoadFloor supplies step cost, sprites and the other common tile fields; the one key after it
    // is this floor's own.
    ComponentRegistry::Register<BlackSandFloorTile>("BlackSandFloorTile", [](BlackSandFloorTile& c, const json& j) {
        LoadFloor(c, j);
        ReadField(j, "BlackSandFloorTile", "ExplosionSpreadCD", c.ExplosionSpreadCD);
    });
    ComponentRegistry::Register<IceTile>("IceTile", [](IceTile& c, const json& j) {
        LoadFloor(c, j);
        ReadField(j, "IceTile", "IsDirectDropWater", c.IsDirectDropWater);
    });
    // This and the next three kinds add no keys of their own, so the plain floor loader serves
    // them as it is.
    ComponentRegistry::Register<IceCrackedTile>("IceCrackedTile", LoadFloor);
    ComponentRegistry::Register<SnowThickTile>("SnowThickTile", LoadFloor);
    // The spelling is part of the registered name, so it has to change together with whatever
    // refers to the component by it.
    ComponentRegistry::Register<SwamptLandTile>("SwamptLandTile", LoadFloor);
    ComponentRegistry::Register<WaterFloorTile>("WaterFloorTile", LoadFloor);
    // from_json covers the fields whose keys match their members. The three related attachments
    // are kept as names, under members ending in Name.
    ComponentRegistry::Register<FloorTileAttachment>("FloorTileAttachment", [](FloorTileAttachment& c, const json& j) {
        from_json(j, c);
        ReadField(j, "FloorTileAttachment", "RelAttachment", c.RelAttachmentName);
        ReadField(j, "FloorTileAttachment", "RotateClockwiseAttachment", c.RotateClockwiseName);
        ReadField(j, "FloorTileAttachment", "RotateCounterclockwiseAttachment", c.RotateCounterclockwiseName);
    });
    ComponentRegistry::Register<OnMapTileAnimEffect>("OnMapTileAnimEffect", [](OnMapTileAnimEffect& c, const json& j) {
        ReadField(j, "OnMapTileAnimEffect", "Offset", c.Offset);
        ReadField(j, "OnMapTileAnimEffect", "DelayToDestroy", c.DelayToDestroy);
    });
    ComponentRegistry::Register<MouseMapTileHover>("MouseMapTileHover");
    // Both references are stored as path strings, not as resolved objects.
    ComponentRegistry::Register<HighlightSliceV3>("HighlightSliceV3", [](HighlightSliceV3& c, const json& j) {
        ReadField(j, "HighlightSliceV3", "SR", c.SRPath);
        ReadField(j, "HighlightSliceV3", "TxtMesh", c.TxtMeshPath);
    });
    ComponentRegistry::Register<EnemyDefineLibrary>("EnemyDefineLibrary");
    ComponentRegistry::Register<OnBodyDispEffect>("OnBodyDispEffect", [](OnBodyDispEffect& c, const json& j) {
        // The key is spelled as the member is, and template data has to use that same spelling to
        // be read.
        ReadField(j, "OnBodyDispEffect", "DestoryMethod", c.DestoryMethod);
        ReadField(j, "OnBodyDispEffect", "DelayDuration", c.DelayDuration);
    });
    ComponentRegistry::Register<InStageDispLayerConf>(
        "InStageDispLayerConf", [](InStageDispLayerConf& c, const json& j) {
            ReadField(j, "InStageDispLayerConf", "OrderOffset", c.OrderOffset);
            ReadField(j, "InStageDispLayerConf", "SkipBelongTo", c.SkipBelongTo);
        });
}
