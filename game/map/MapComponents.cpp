#include "game/map/MapComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/CoreComponents.h"
#include "game/core/JsonHelper.h"
#include "game/creatures/Creature.h"
#include "game/creatures/NPCInStage.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorTile.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/MapTemplateLibraries.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OFTCountdownDestroy.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/map/OFTPlacementConfs.h"

namespace {
using eng::ComponentRegistry;
using nlohmann::json;

template <class E>
void ReadEnum(const json& j, const char* name, E& field) {
    if (auto it = j.find(name); it != j.end() && it->is_number_integer()) field = static_cast<E>(it->get<int>());
}

Crdnt ReadCrdnt(const json& j) { return {j.at(0).get<int>(), j.at(1).get<int>()}; }

void ReadCrdnts(const json& j, const char* name, std::vector<Crdnt>& out) {
    if (auto it = j.find(name); it != j.end() && it->is_array())
        for (auto& c : *it) out.push_back(ReadCrdnt(c));
}

void LoadOFT(OnFloorThing& c, const json& j) {
#define R(f) JsonHelper::Read(j, #f, c.f)
    R(NameKey);
    R(DescKey);
    R(IsFixedGenPos);
    R(PrefabFrom);
    R(ShouldChangeFacingWhenMove);
    R(IsBindOnFloor);
    R(CanStepIn);
    R(ExtraPlayerPathFindingG);
    R(ShouldKillFloorAttachment);
    R(CanCreatureHideOut);
    R(CanPutTrapInMe);
    R(IsFloating);
    R(IsMovable);
    R(CanBeBlownThroughVal);
    R(CanBeOnFire);
    R(OnFireHP);
    R(LightFireHP);
    R(SoundOnMove);
    R(SoundOnBeTrampled);
    R(SoundOnBeTrampledLeave);
    R(DmgFromMyImpact);
    R(DmgToImpactor);
    R(IsDestroySelfAfterJump);
    R(IsNeedToWaitMeEndStage);
    R(DealerOnDestroyMe);
    R(DealerParamOnDestroyMe);
    R(FXOnDestroyMe);
    R(SoundOnDestroyMe);
    R(TxtKeyOnDestroyMe);
    R(SkipSRFadeOnDestroy);
    R(WillDropWater);
#undef R
    ReadEnum(j, "Facing", c.Facing);
    ReadEnum(j, "Height", c.Height);
    ReadEnum(j, "AcidCoexistType", c.AcidCoexistType);
    if (auto it = j.find("DispPutOffset"); it != j.end() && it->is_array() && it->size() >= 2)
        c.DispPutOffset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (auto it = j.find("OcclusionConf"); it != j.end() && it->is_object()) {
        OnFloorThing::OcclusionConfClass occ;
        JsonHelper::Read(*it, "ShouldNotBeObscured", occ.ShouldNotBeObscured);
        JsonHelper::Read(*it, "IsSoftOccWithHL", occ.IsSoftOccWithHL);
        ReadCrdnts(*it, "OcclusionRelCrdnts", occ.OcclusionRelCrdnts);
        ReadCrdnts(*it, "SoftOcclusionRelCrdnts", occ.SoftOcclusionRelCrdnts);
        c.OcclusionConf = occ;
    }
    auto& r = c.templateRefs;
    JsonHelper::Read(j, "SR", r.SR);
    JsonHelper::Read(j, "SAnim", r.SAnim);
    JsonHelper::Read(j, "DispPS", r.DispPS);
    JsonHelper::Read(j, "BodyHeadPos", r.BodyHeadPos);
    JsonHelper::Read(j, "BodyCenterPos", r.BodyCenterPos);
    JsonHelper::Read(j, "OnOccShowSR", r.OnOccShowSR);
}

void LoadHittable(OFTCanBeHit& c, const json& j) {
    LoadOFT(c, j);
#define R(f) JsonHelper::Read(j, #f, c.f)
    R(OutPropChangeEvtName);
    R(ShouldShowHUD);
    R(HPMax);
    R(ShowHPBar);
    R(HideHPBar);
    R(IsImmortal);
    R(UseCardV3OnDie);
    R(SoundOnDie);
#undef R
}
}  // namespace

void RegisterMapComponents() {
    RegisterCoreComponents();
    // The floors' colliders answer the ray pick of the map on this layer.
    if (eng::LayerMask::NameToLayer("TileFloor") < 0) eng::LayerMask::SetLayerName(kTileFloorLayer, "TileFloor");
    ComponentRegistry::Register<OnFloorThing>("OnFloorThing", LoadOFT);
    ComponentRegistry::Register<OFTCanBeHit>("OFTCanBeHit", LoadHittable);
    ComponentRegistry::Register<Creature>("Creature", [](Creature& c, const json& j) {
        LoadHittable(c, j);
        JsonHelper::Read(j, "WalkStepPoint", c.WalkStepPoint);
        JsonHelper::Read(j, "ActionPointMax", c.ActionPointMax);
    });
    ComponentRegistry::Register<Enemy>("Enemy", [](Enemy& c, const json& j) {
        LoadHittable(c, j);
        JsonHelper::Read(j, "WalkStepPoint", c.WalkStepPoint);
        JsonHelper::Read(j, "ActionPointMax", c.ActionPointMax);
        JsonHelper::Read(j, "FTVal", c.FTVal);
        JsonHelper::Read(j, "IsElite", c.IsElite);
        JsonHelper::Read(j, "IsBoss", c.IsBoss);
    });
    ComponentRegistry::Register<Player>("Player", LoadHittable);
    ComponentRegistry::Register<NPCInStage>("NPCInStage", LoadHittable);
    ComponentRegistry::Register<OFTContainer>("OFTContainer", LoadHittable);
    ComponentRegistry::Register<OFTChest>("OFTChest", LoadOFT);
    ComponentRegistry::Register<OFTC_FakeEnemy>("OFTC_FakeEnemy", LoadOFT);
    ComponentRegistry::Register<OFTTrap>("OFTTrap", LoadOFT);
    ComponentRegistry::Register<TrapPopTrigger>("TrapPopTrigger", LoadOFT);
    ComponentRegistry::Register<OFTProjectile>("OFTProjectile", LoadOFT);
    ComponentRegistry::Register<OFTGroupObstacle>("OFTGroupObstacle", [](OFTGroupObstacle& c, const json& j) {
        LoadOFT(c, j);
        ReadEnum(j, "GroupRole", c.GroupRole);
        JsonHelper::Read(j, "FixedFloorPrefabName", c.FixedFloorPrefabName);
    });
    ComponentRegistry::Register<OFTCountdownDestroy>("OFTCountdownDestroy", [](OFTCountdownDestroy& c, const json& j) {
        JsonHelper::Read(j, "CountdownInt", c.CountdownInt);
        if (auto it = j.find("CountdownRandomRng"); it != j.end() && it->is_array())
            c.CountdownRandomRng = ReadCrdnt(*it);
        JsonHelper::Read(j, "CountdownTriggerAt", c.CountdownTriggerAt);
        JsonHelper::Read(j, "GOCountdownKillSelf", c.GOCountdownKillSelfPath);
        JsonHelper::Read(j, "TxtCountdownKillSelf", c.TxtCountdownKillSelfPath);
        JsonHelper::Read(j, "TipScaleBig", c.TipScaleBig);
        JsonHelper::Read(j, "TipDuration", c.TipDuration);
    });
    ComponentRegistry::Register<NoneTrapDoubleCheckOFT>("NoneTrapDoubleCheckOFT");
    ComponentRegistry::Register<OFTBornConf>("OFTBornConf", [](OFTBornConf& c, const json& j) {
        JsonHelper::Read(j, "WhitelistFloorNames", c.WhitelistFloorNames);
        JsonHelper::Read(j, "BlacklistFloorNames", c.BlacklistFloorNames);
    });
    ComponentRegistry::Register<OFTPutConf>("OFTPutConf", [](OFTPutConf& c, const json& j) {
        JsonHelper::Read(j, "BlacklistFloorNames", c.BlacklistFloorNames);
        JsonHelper::Read(j, "IsAvoidOutBorder", c.IsAvoidOutBorder);
        JsonHelper::Read(j, "GenWeight", c.GenWeight);
        JsonHelper::Read(j, "AmtSlot", c.AmtSlot);
        JsonHelper::Read(j, "MaxAmt", c.MaxAmt);
    });
    ComponentRegistry::Register<FloorTile>("FloorTile", [](FloorTile& c, const json& j) {
#define R(f) JsonHelper::Read(j, #f, c.f)
        R(NameKey);
        R(DescKey);
        R(StepCost);
        R(PathFindExtraCost);
        R(ActorDefAddition);
        R(ShouldNotBeObscured);
        R(AttachmentShowPercent);
        R(StepSoundName);
        R(MoveInFXPath);
#undef R
        ReadEnum(j, "FloorType", c.FloorType);
        JsonHelper::Read(j, "SR", c.SRPath);
        JsonHelper::Read(j, "FloorAttachmentParent", c.FloorAttachmentParentPath);
        if (auto it = j.find("RandomSRList"); it != j.end() && it->is_array())
            for (auto& e : *it) {
                SpriteWithWeight s;
                s.Sprite = eng::Sprite::Load(e.value("Sprite", std::string()));
                s.Weight = e.value("Weight", 100);
                c.RandomSRList.push_back(s);
            }
    });
    ComponentRegistry::Register<FloorTileAttachment>("FloorTileAttachment", [](FloorTileAttachment& c, const json& j) {
#define R(f) JsonHelper::Read(j, #f, c.f)
        R(ThemeTagList);
        R(Weight);
        R(RelAttachmentPercent);
        R(ShouldFadeAlpha);
        R(HideIfBeStepInto);
        R(HideIfTrapOnMe);
#undef R
        JsonHelper::Read(j, "RelAttachment", c.RelAttachmentName);
        JsonHelper::Read(j, "RotateClockwiseAttachment", c.RotateClockwiseName);
        JsonHelper::Read(j, "RotateCounterclockwiseAttachment", c.RotateCounterclockwiseName);
    });
    ComponentRegistry::Register<OnMapTileAnimEffect>("OnMapTileAnimEffect", [](OnMapTileAnimEffect& c, const json& j) {
        if (auto it = j.find("Offset"); it != j.end() && it->is_array() && it->size() >= 2)
            c.Offset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        JsonHelper::Read(j, "DelayToDestroy", c.DelayToDestroy);
    });
    ComponentRegistry::Register<MouseMapTileHover>("MouseMapTileHover");
    ComponentRegistry::Register<EnemyDefineLibrary>("EnemyDefineLibrary");
    ComponentRegistry::Register<InStageDispLayerConf>("InStageDispLayerConf",
                                                      [](InStageDispLayerConf& c, const json& j) {
                                                          JsonHelper::Read(j, "OrderOffset", c.OrderOffset);
                                                          JsonHelper::Read(j, "SkipBelongTo", c.SkipBelongTo);
                                                      });
}
