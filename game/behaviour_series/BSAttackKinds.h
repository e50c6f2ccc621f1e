/*
 * Describes attacks as data and runs them through two action classes. The parameter structs hold
 * the hit values, the chance buffs and the reach; each action keeps its own copy of a struct and
 * reads it whenever it lists cells or launches. Callers ask for placeable cells first, then for
 * the executable cells of the chosen one, and then launch.
 */
#pragma once
// The two attacks of the behaviour-series layer: the target-position attack (aim at a cell of
// the place range, affect the cells of the execute range around it, one target-position tile
// attack on each) and the single projectile (aim along an axis line, one projectile along it).
#include <memory>
#include <optional>

#include "game/behaviour_series/BehaviorSeries.h"
#include "game/behaviour_series/TileAttackLauncher.h"

enum class EBSPlaceRange { Cross = 0, Diagonal = 1, StepDistance = 2, Radius = 3, Square = 4 };
// The count has to follow the enum when a shape is added or removed.
inline int CgEnumCount(EBSPlaceRange) { return 5; }
// SinglePos, Cross, Radius and Square are built around the aimed cell, and Dir3HoriLine from the
// start cell and the direction of aim. The other three are derived from the place range.
enum class EBSExeRange {
    SinglePos = 0,
    Cross = 1,
    FullCoverPlaceRange = 2,
    CrossDirFullCover = 3,
    Dir3HoriLine = 4,
    EveryEnemyInPlaceRange = 5,
    Radius = 6,
    Square = 7,
};
inline int CgEnumCount(EBSExeRange) { return 8; }

// Offset and length are handed to the helper for the chosen shape; Square uses the length alone.
struct PlaceRangeDefine {
    EBSPlaceRange Range = EBSPlaceRange::Cross;
    int RngOffset = 1;
    int RngLen = 1;
};
// Offset and length matter for Cross and Radius, and the length for Square. The remaining shapes
// ignore both.
struct ExeRangeDefine {
    EBSExeRange Range = EBSExeRange::SinglePos;
    int RngOffset = 1;
    int RngLen = 1;
};

struct BSAttParamsDefineBase {
    EAttackMethod AttackMethod = EAttackMethod::Targeted;
    // Serves as the template for launches, which work on a copy and leave it unchanged.
    ParamAttExeDefine AttExt;
    // Null means no chance buff. Even when set, it needs a percentage above 0 and an AttExt
    // without a buff of its own.
    std::shared_ptr<BuffDebuffExeParamDefine> ToTriggerBuffDebuff;
    int BuffDebuffTriggerPercent = 0;
    std::shared_ptr<BuffDebuffExeParamDefine> ToTriggerOnHPLoseBuffDebuff;
    // Copied into the hit parameters as it stands; no draw is made for it at launch.
    int BuffDebuffOnHPLoseTriggerPercent = 0;

    BSAttParamsDefineBase(EAttackMethod method, ParamAttExeDefine attExt,
                          std::shared_ptr<BuffDebuffExeParamDefine> toTrigger, int percent)
        : AttackMethod(method), AttExt(std::move(attExt)), ToTriggerBuffDebuff(std::move(toTrigger)),
          BuffDebuffTriggerPercent(percent) {}
    // The hit parameters of one launch: a copy, the buff drawn for, the HP-loss buff set.
    ParamAttExeDefine MakeLaunchCopy() const;
};

struct BSAttParamsDefineStandard : BSAttParamsDefineBase {
    bool IsMelee = true;
    // When false, cells without an attackable thing are dropped from the placeable list.
    bool ShowFullPlaceablePos = true;
    bool MustExeOnHitableThing = true;
    // Never null by default, and the setter keeps it so. Copies of the struct share the range
    // objects, so a change made through one pointer shows in all of them.
    std::shared_ptr<PlaceRangeDefine> PlaceRange = std::make_shared<PlaceRangeDefine>();
    std::shared_ptr<ExeRangeDefine> ExecuteRange = std::make_shared<ExeRangeDefine>();
    ETargetPosAttDispStyle AttDispStyle = ETargetPosAttDispStyle::SwordSlash;

    // Fixes the method to Targeted, the value LaunchAll requires before it launches at a cell.
    BSAttParamsDefineStandard(ParamAttExeDefine attExt, std::shared_ptr<BuffDebuffExeParamDefine> toTrigger = {},
                              int percent = 0)
        : BSAttParamsDefineBase(EAttackMethod::Targeted, std::move(attExt), std::move(toTrigger), percent) {}
    void SetOtherParams(bool isMelee, bool showFullPlaceablePos, std::shared_ptr<PlaceRangeDefine> placeRange,
                        std::shared_ptr<ExeRangeDefine> executeRange, ETargetPosAttDispStyle attDispStyle);
};

struct BSAttParamsDefinePrjtlSingle : BSAttParamsDefineBase {
    // Steps taken from the start cell before the line begins: 1 leaves out the start cell, 0 would
    // include it.
    int PlaceOffset = 1;
    // Counts cells from the first one after the offset. With offset 1 the line reaches 8 cells
    // away at most, with offset 2 it reaches 9.
    int RunLenth = 8;
    EProjectileDispStyle AttDispStyle = EProjectileDispStyle::BlowAir;

    BSAttParamsDefinePrjtlSingle(ParamAttExeDefine attExt, std::shared_ptr<BuffDebuffExeParamDefine> toTrigger = {},
                                 int percent = 0)
        : BSAttParamsDefineBase(EAttackMethod::Projectile, std::move(attExt), std::move(toTrigger), percent) {}
    void SetOtherParams(int placeOffset, int runLenth, EProjectileDispStyle attDispStyle) {
        PlaceOffset = placeOffset;
        RunLenth = runLenth;
        AttDispStyle = attDispStyle;
    }
};

// Affects a set of cells at once, each with its own tile attack. What counts as a target depends
// on the attack value and on the buff or behaviour carried.
class BSAttStandardBase : public BSAttackAct {
public:
    BSAttStandardBase(BSAttParamsDefineStandard param, int costAp, OnFloorThing* executor,
                      std::shared_ptr<InfoParamsDefine> infoParams);
    BSAttParamsDefineStandard Param;

    const char* ClassName() const override { return "BSAttStandardBase"; }
    int GetAttVal() override { return Param.AttExt.Att; }
    std::optional<HLInfoList> GetPlaceablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                  const CrdntList* blkPosList) override;
    std::optional<HLInfoList> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt, const CrdntList* whtPosList,
                                                   const CrdntList* blkPosList) override;
    bool HasAttackableThingsHere(Crdnt exeCrdnt) override;
    void LaunchAll(Crdnt startCrdnt, Crdnt exeCrdnt, HLInfoList& posInfoList) override;
};

class BSAttProjectileSingle : public BSAttackAct {
public:
    // One walked line. HitCrdnt has meaning when IsHitOnEnd is true; otherwise it keeps 0, 0,
    // which may look like a real cell.
    struct LineAttInfo {
        CrdntList LineTileCrdnts;
        ECrossDirection Dir = ECrossDirection::D1;
        bool IsHitOnEnd = false;
        Crdnt HitCrdnt{0, 0};
    };
    // DealAsHitThing is the one value that ends a line; the other two let it go on.
    enum class EDealFlag { Unknown = 0, DealAsHitThing = 1, DealAsThrough = 2 };

    BSAttProjectileSingle(BSAttParamsDefinePrjtlSingle param, int costAp, OnFloorThing* executor,
                          std::shared_ptr<InfoParamsDefine> infoParams);
    BSAttParamsDefinePrjtlSingle Param;

    const char* ClassName() const override { return "BSAttProjectileSingle"; }
    int GetAttVal() override { return Param.AttExt.Att; }
    bool IsThisNotCanBeHitThingAttackable(OnFloorThing* thing) override;
    std::optional<HLInfoList> GetPlaceablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                  const CrdntList* blkPosList) override;
    std::optional<HLInfoList> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt, const CrdntList* whtPosList,
                                                   const CrdntList* blkPosList) override;
    // A projectile may fly along a line with nothing on it.
    bool CanRunAt(Crdnt startCrdnt, Crdnt exeCrdnt) override { return IsInPlaceableCrdnt(startCrdnt, exeCrdnt); }
    void LaunchAll(Crdnt startCrdnt, Crdnt exeCrdnt, HLInfoList& posInfoList) override;
    EDealFlag GetProjectileDealFlag(Crdnt crdnt, const CrdntList* whtPosList, const CrdntList* blkPosList);
    // An offset or length passed here is used as given, and a direction off the axes returns a
    // line without cells.
    LineAttInfo DetectProjectileLine(ECrossDirection dir, Crdnt startCrdnt, int len, int placeOffset,
                                     const CrdntList* whtPosList, const CrdntList* blkPosList);
};
