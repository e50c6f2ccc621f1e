/*
 * Works out where two kinds of attack may be aimed, which cells they then affect, and launches
 * them. Both build highlight lists from their parameters: the target-position attack through range
 * shapes, the projectile by walking a line until something stops it. A launch takes a fresh copy
 * of the hit parameters, so chance draws never alter the stored ones. The target-position attack
 * expects the executable list to be handed back at launch, while the projectile works out its
 * direction again from start and aim cell.
 */
#include "game/behaviour_series/BSAttackKinds.h"

#include <algorithm>

#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"

namespace {
constexpr const char* kAttackable = "Attackable";
constexpr const char* kExecutable = "Executable";

// A null list holds nothing, so callers may pass null for no exceptions.
bool Holds(const CrdntList* list, Crdnt c) { return list && std::find(list->begin(), list->end(), c) != list->end(); }

// Null when there is no current map, so callers test the list before walking it.
Map64Ctrl::OFTList* ThingsAt(Crdnt c) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    return map ? map->GetOnFloorThingsByCrdnt(c) : nullptr;
}

// Relies on the enum's order: the axis directions must stay in front of Z1.
bool IsAxis(ECrossDirection d) { return static_cast<int>(d) < static_cast<int>(ECrossDirection::Z1); }
}  // namespace

ParamAttExeDefine BSAttParamsDefineBase::MakeLaunchCopy() const {
    ParamAttExeDefine c = AttExt.Clone();
    // A buff already present in the hit parameters wins and no draw is made. Otherwise the draw
    // must be below the percentage: with 30, a draw of 29 passes and a draw of 30 does not.
    if (!c.BuffDebuffExeParam && ToTriggerBuffDebuff && BuffDebuffTriggerPercent > 0 &&
        RandomUtil::RandomIdx(100, false) < BuffDebuffTriggerPercent)
        c.BuffDebuffExeParam = *ToTriggerBuffDebuff;
    // Unlike the buff above, this one is replaced or cleared in every copy, so a value set
    // directly in AttExt does not survive. The percentage travels along undrawn.
    if (ToTriggerOnHPLoseBuffDebuff)
        c.BuffDebuffOnHPLoseParam = *ToTriggerOnHPLoseBuffDebuff;
    else
        c.BuffDebuffOnHPLoseParam.reset();
    c.BuffDebuffOnHPLosePercent = BuffDebuffOnHPLoseTriggerPercent;
    return c;
}

void BSAttParamsDefineStandard::SetOtherParams(bool isMelee, bool showFullPlaceablePos,
                                               std::shared_ptr<PlaceRangeDefine> placeRange,
                                               std::shared_ptr<ExeRangeDefine> executeRange,
                                               ETargetPosAttDispStyle attDispStyle) {
    IsMelee = isMelee;
    ShowFullPlaceablePos = showFullPlaceablePos;
    // A null range keeps the present one. The position lists dereference both ranges without a
    // test, so they must never become null.
    if (placeRange) PlaceRange = std::move(placeRange);
    if (executeRange) ExecuteRange = std::move(executeRange);
    AttDispStyle = attDispStyle;
}

BSAttStandardBase::BSAttStandardBase(BSAttParamsDefineStandard param, int costAp, OnFloorThing* executor,
                                     std::shared_ptr<InfoParamsDefine> infoParams)
    : BSAttackAct(executor, std::move(infoParams)), Param(std::move(param)) {
    // CostAP is inherited, so it is assigned here and cannot stand in the initialiser list.
    CostAP = costAp;
}

// The two cell lists are ignored: the range definition and the things on the map decide alone.
std::optional<HLInfoList> BSAttStandardBase::GetPlaceablePosList(Crdnt start, const CrdntList*, const CrdntList*) {
    const PlaceRangeDefine& r = *Param.PlaceRange;
    HLInfoList out;
    switch (r.Range) {
    case EBSPlaceRange::Cross:
        // The grouped form marks which arm a cell belongs to, which the CrossDirFullCover execute
        // range needs to pick out one arm.
        out = BSHelper::GetGroupedCrossLineHighlight(start, kAttackable, r.RngLen, r.RngOffset);
        break;
    case EBSPlaceRange::Diagonal:
        out = BSHelper::GetDiagonalLineHighlight(start, kAttackable, r.RngLen, r.RngOffset);
        break;
    case EBSPlaceRange::StepDistance:
        out = BSHelper::GetStepDistanceHighlight(start, kAttackable, r.RngLen, r.RngOffset);
        break;
    case EBSPlaceRange::Radius: out = BSHelper::GetRadiusHighlight(start, kAttackable, r.RngLen, r.RngOffset); break;
    case EBSPlaceRange::Square: {
        // The start cell goes in the place where the execute range passes its blkPosList.
        // RngOffset plays no part for a square.
        const CrdntList self{start};
        out = BSHelper::GetSquareHighlight(start, kAttackable, r.RngLen, nullptr, &self);
        break;
    }
    }
    // Walks backwards so that erasing a cell does not shift the ones still to be checked.
    if (!Param.ShowFullPlaceablePos)
        for (size_t i = out.size(); i-- > 0;)
            if (!HasAttackableThingsHere(out[i].Crdnt)) out.erase(out.begin() + static_cast<long>(i));
    return out;
}

// Some shapes are built around the aimed cell and others reuse the place range from the start
// cell. When the place range hides cells without targets, the reusing shapes lack them too.
std::optional<HLInfoList> BSAttStandardBase::GetExecutablePosList(Crdnt start, Crdnt exe, const CrdntList*,
                                                                  const CrdntList* blkPosList) {
    const ExeRangeDefine& r = *Param.ExecuteRange;
    HLInfoList out;
    auto placed = [&] {
        HLInfoList p = GetPlaceablePosList(start, nullptr, nullptr).value_or(HLInfoList{});
        for (auto& i : p) i.SliceName = kExecutable;
        return p;
    };
    switch (r.Range) {
    case EBSExeRange::SinglePos: out = BSHelper::GetSingleCrdntHightlight(exe, kExecutable); break;
    case EBSExeRange::Cross: out = BSHelper::GetCrossLineHighlight(exe, kExecutable, r.RngLen, r.RngOffset); break;
    case EBSExeRange::FullCoverPlaceRange: out = placed(); break;
    case EBSExeRange::CrossDirFullCover: {
        HLInfoList p = placed();
        // The group search returns pointers into p, so the tiles are copied out while p is still
        // alive.
        for (HighlightTileInfo* i : GetSameGroupTiles(exe, p)) out.push_back(*i);
        break;
    }
    case EBSExeRange::Dir3HoriLine:
        out = BSHelper::GetHori3Highlight(start, BSHelper::DetectDirection(start, exe), kExecutable);
        break;
    case EBSExeRange::EveryEnemyInPlaceRange: {
        const HLInfoList p = GetPlaceablePosList(start, nullptr, nullptr).value_or(HLInfoList{});
        if (StageCtrl* stage = StageCtrl::Current())
            for (Enemy* e : stage->GetAllEnemies(true))
                for (const auto& i : p)
                    if (e && e->Crdnt == i.Crdnt) out.emplace_back(kExecutable, e->Crdnt);
        break;
    }
    case EBSExeRange::Radius: out = BSHelper::GetRadiusHighlight(exe, kExecutable, r.RngLen, r.RngOffset); break;
    case EBSExeRange::Square: out = BSHelper::GetSquareHighlight(exe, kExecutable, r.RngLen, nullptr, blkPosList); break;
    }
    const bool anyToHit =
        std::any_of(out.begin(), out.end(), [&](const HighlightTileInfo& i) { return HasAttackableThingsHere(i.Crdnt); });
    // One cell with a target keeps the whole list executable. Without any, the cells are still
    // returned, under a name that marks them as unusable.
    if (!anyToHit)
        for (auto& i : out) i.SliceName = "Inoperable";
    return out;
}

// The first hittable thing on the cell decides the answer, and things after it are not looked at.
// With attack above 0 it is a target; with attack 0 it must be a creature and the attack must
// carry a named buff or behaviour. A wall-like hittable thing under a pure buff attack therefore
// gives false.
bool BSAttStandardBase::HasAttackableThingsHere(Crdnt exeCrdnt) {
    Map64Ctrl::OFTList* l = ThingsAt(exeCrdnt);
    if (!l) return false;
    for (OnFloorThing* o : *l) {
        if (!o) continue;
        if (dynamic_cast<OFTCanBeHit*>(o)) {
            if (Param.AttExt.Att > 0) return true;
            const bool creature = dynamic_cast<Creature*>(o) != nullptr;
            if (Param.ToTriggerBuffDebuff && !Param.ToTriggerBuffDebuff->ClassName.empty() && creature) return true;
            if (Param.AttExt.BehaviorExeParam && !Param.AttExt.BehaviorExeParam->BehaviorClassName.empty() && creature)
                return true;
            return false;
        }
        if (IsThisNotCanBeHitThingAttackable(o)) return true;
    }
    return false;
}

void BSAttStandardBase::LaunchAll(Crdnt, Crdnt exeCrdnt, HLInfoList& posInfoList) {
    // Runs once before the cell attacks, however many cells follow.
    if (Param.AttExt.SelfBehaviorParam && !Param.AttExt.SelfBehaviorParam->BehaviorClassName.empty())
        DealSelfExeBehavior(Param.AttExt.SelfBehaviorParam, exeCrdnt);
    for (const auto& entry : posInfoList) {
        // Copied inside the loop so that each cell gets its own buff draw: three cells mean up to
        // three draws, and one may get the buff while its neighbour does not.
        ParamAttExeDefine copy = Param.MakeLaunchCopy();
        if (Param.AttackMethod == EAttackMethod::Targeted)
            TileAttackLauncher::LaunchTargetPosAttack(Param.AttDispStyle, entry.Crdnt, Executor.Get(), std::move(copy));
    }
}

BSAttProjectileSingle::BSAttProjectileSingle(BSAttParamsDefinePrjtlSingle param, int costAp, OnFloorThing* executor,
                                             std::shared_ptr<InfoParamsDefine> infoParams)
    : BSAttackAct(executor, std::move(infoParams)), Param(std::move(param)) {
    CostAP = costAp;
}

// Lets a fire attack count things that cannot be hit but can burn. It looks at the buff fixed in
// AttExt, not at the one drawn for by percentage.
bool BSAttProjectileSingle::IsThisNotCanBeHitThingAttackable(OnFloorThing* thing) {
    const auto& b = Param.AttExt.BuffDebuffExeParam;
    return thing && b && b->ClassName == "DebuffOnFire" && thing->CanBeOnFire;
}

// An empty cell gives Unknown, which the line walk treats like a free cell. White-listed cells are
// tested before black-listed ones, so a cell in both lists does not block.
BSAttProjectileSingle::EDealFlag BSAttProjectileSingle::GetProjectileDealFlag(Crdnt crdnt, const CrdntList* whtPosList,
                                                                              const CrdntList* blkPosList) {
    Map64Ctrl::OFTList* l = ThingsAt(crdnt);
    if (!l || l->empty()) return EDealFlag::Unknown;
    for (OnFloorThing* o : *l) {
        if (!o || Holds(whtPosList, o->Crdnt)) continue;
        if (Holds(blkPosList, o->Crdnt)) return EDealFlag::DealAsHitThing;
        // A thing lets the projectile pass when it can be both stepped into and blown through;
        // failing either one stops it.
        if (!o->CanStepInto() || !o->CanBeBlownThrough()) return EDealFlag::DealAsHitThing;
    }
    return EDealFlag::DealAsThrough;
}

BSAttProjectileSingle::LineAttInfo BSAttProjectileSingle::DetectProjectileLine(ECrossDirection dir, Crdnt startCrdnt,
                                                                               int len, int placeOffset,
                                                                               const CrdntList* whtPosList,
                                                                               const CrdntList* blkPosList) {
    LineAttInfo line;
    line.Dir = dir;
    if (!IsAxis(dir)) return line;
    Crdnt c = startCrdnt;
    // Skipped cells are not examined, so a blocker among them does not stop the line.
    for (int i = 0; i < placeOffset; ++i) c = BSHelper::GetNextCrdntInCrossDir(c, dir);
    while (GridMapUtils::IsInMap(c)) {
        const EDealFlag flag = GetProjectileDealFlag(c, whtPosList, blkPosList);
        // Added before the stop tests, so the blocking cell belongs to the line. With offset 1,
        // length 3 and a blocker two cells away, the line holds two cells and HitCrdnt is the
        // second.
        line.LineTileCrdnts.push_back(c);
        if (flag == EDealFlag::DealAsHitThing) {
            line.IsHitOnEnd = true;
            line.HitCrdnt = c;
            break;
        }
        // Tested after the cell is added, so a length of 0 or less still yields one cell if it
        // lies on the map.
        if (static_cast<int>(line.LineTileCrdnts.size()) >= len) break;
        c = BSHelper::GetNextCrdntInCrossDir(c, dir);
    }
    return line;
}

std::optional<HLInfoList> BSAttProjectileSingle::GetPlaceablePosList(Crdnt start, const CrdntList* whtPosList,
                                                                     const CrdntList* blkPosList) {
    HLInfoList out;
    for (ECrossDirection d : {ECrossDirection::D1, ECrossDirection::D2, ECrossDirection::D3, ECrossDirection::D4}) {
        const LineAttInfo line = DetectProjectileLine(d, start, Param.RunLenth, Param.PlaceOffset, whtPosList, blkPosList);
        for (Crdnt c : line.LineTileCrdnts) {
            // The blocking cell gets its own slice name so it stands out from the cells merely
            // flown over. A line that ends by length or at the map's edge has no such cell.
            HighlightTileInfo& i = out.emplace_back(line.IsHitOnEnd && c == line.HitCrdnt ? "AttackTarget" : kAttackable, c);
            i.GroupName = BSHelper::DirName(d);
        }
    }
    return out;
}

std::optional<HLInfoList> BSAttProjectileSingle::GetExecutablePosList(Crdnt start, Crdnt exe,
                                                                      const CrdntList* whtPosList,
                                                                      const CrdntList* blkPosList) {
    // The aimed cell supplies just a direction: aiming near or far along the same axis gives the
    // same full line, and an aim off the axes gives an empty list.
    const ECrossDirection d = BSHelper::DetectDirection(start, exe);
    if (!IsAxis(d)) return HLInfoList{};
    return BSHelper::FillAllCrdntToSame(
        DetectProjectileLine(d, start, Param.RunLenth, Param.PlaceOffset, whtPosList, blkPosList).LineTileCrdnts,
        kExecutable);
}

void BSAttProjectileSingle::LaunchAll(Crdnt startCrdnt, Crdnt exeCrdnt, HLInfoList&) {
    // One copy for the whole flight, so the buff is drawn for once and not per cell.
    ParamAttExeDefine copy = Param.MakeLaunchCopy();
    if (copy.SelfBehaviorParam && !copy.SelfBehaviorParam->BehaviorClassName.empty())
        DealSelfExeBehavior(copy.SelfBehaviorParam, exeCrdnt);
    TileAttackLauncher::LaunchProjectileAttack(Param.AttDispStyle, startCrdnt, Executor.Get(), std::move(copy),
                                               BSHelper::DetectDirection(startCrdnt, exeCrdnt), Param.RunLenth);
}
