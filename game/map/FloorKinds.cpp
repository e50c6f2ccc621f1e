/*
 * Gives the special floors their effects on things that step on them and turns the floors into one
 * another. A step turns ice into cracked ice and cracked ice into water; freezing goes back the
 * same way, one stage per call. A floor change puts the creature standing there onto the new tile,
 * so one kind's step-in handler can run another's before it returns. The skip flag on the thing
 * ties these handlers together: it spares one step-in effect and is used up by a kind that honours
 * it.
 */
#include "game/map/FloorKinds.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/StageGenHooks.h"
#include "game/run/NormalModeCtrl.h"

namespace {
constexpr const char* kOnFire = "hs_actDebuff_onFire";
constexpr const char* kCold = "hs_actDebuff_cold";
constexpr const char* kIncreaseDmg = "hs_envDebuff_increaseDmg";
constexpr const char* kIceDust = "Prefabs/FXEffectInStage/IceDustSmoke";

Map64Ctrl* Grid() {
    FightContext* stage = FightContext::Current();
    return stage ? stage->Board() : nullptr;
}

// A creature that has started play (its buff and debuff states exist) and walks on the floor.
Creature* AffectedCreature(OnFloorThing* thing) {
    // A null thing fails the cast and gives null, so callers may pass the thing unchecked.
    auto* c = dynamic_cast<Creature*>(thing);
    return c && c->ActBuffDebuffHSMgr && !c->IsFloating ? c : nullptr;
}

// Does nothing for creatures other than the player, so the handlers need not tell them apart.
void Snapshot(Creature* c) {
    if (auto* p = dynamic_cast<Player*>(c)) p->TakeWalkSnapshot();
}

bool InChapter3() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    return run && run->ChapterNo == 3;
}

void Tip(const std::string& key, OnFloorThing* at) {
    MapFeedbackHooks::TextTip(eng::Localization::Translate(key), at->transform().position());
}
void DelayedTip(const std::string& key, OnFloorThing* at) {
    MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate(key), at->transform().position());
}

// A pooled effect at the cell's stand position, under the stage.
void EffectAt(const std::string& path, Crdnt crdnt) {
    FightContext* stage = FightContext::Current();
    if (!stage) return;
    eng::GameObject* fx = PoolFactory::Instance()->Spawn(path, stage->StageObject());
    if (fx && stage->Board()) fx->transform().SetPosition(stage->Board()->GetPosOnTile(crdnt, false));
}

// Entering swamp or water: fire goes out, and the creature takes more damage while it stays.
void Weaken(Creature* c, const char* floorTag) {
    HoldingStateMgr* hs = c->ActBuffDebuffHSMgr.get();
    if (hs->IsHoldingThisState(kOnFire)) {
        hs->RemoveAllHSByKey(kOnFire);
        Snapshot(c);
        DelayedTip("hs_onFireDestroy", c);
    }
    hs->AddState(nullptr, kIncreaseDmg, -1, 1, std::vector<std::string>{floorTag});
}

// Removes the state whichever floor added it. A creature going from swamp to water therefore stays
// weakened only if the step out of the swamp runs before the step into the water.
void Unweaken(OnFloorThing* thing) {
    if (Creature* c = AffectedCreature(thing)) c->ActBuffDebuffHSMgr->RemoveAllHSByKey(kIncreaseDmg);
}

// The one cell of the next step along the axis from the cell the thing came from, or none when
// it did not come along an axis.
struct SlideLine {
    bool alongAxis = false;
    int dir = 0;
    std::vector<Crdnt> cells;  // the next cell, when it lies in the map
};

// Coming from (2,3) onto ice at (3,3) gives the cell (4,3). If that cell is outside the map,
// alongAxis is still true but cells is empty; the big snowball treats this differently from not
// having come along an axis.
SlideLine SlideFrom(Crdnt from, Crdnt ice) {
    SlideLine s;
    if (from == ice) return s;
    const int rel = static_cast<int>(GridMapUtils::GetRelDirection(from, ice));
    // Only 0 to 3 may reach the cast to EAxisDirection below; other values mean there is no line
    // to slide along.
    if (rel < 0 || rel > 3) return s;
    s.alongAxis = true;
    s.dir = rel;
    s.cells = GridMapUtils::GetCrdntsAlongALineOfCross(static_cast<EAxisDirection>(rel), ice, 1, true);
    eng::Log::Info("IceTile cLastCrndt=" + CrdntText(from) + ", this.Crdnt=" + CrdntText(ice) + " 相对方向" +
                   std::to_string(rel) + ", 坐标轴" + std::to_string(rel));
    return s;
}

// Stops the current movement first, so the slide replaces the rest of the walk. One cell in
// direction 2 is passed on as "BlowByTrap;1;0.2;2".
void RunSlide(OnFloorThing* thing, int cells, int dir) {
    thing->StopAllMoveAboutSeries();
    // The flag that spared the cell slid into must not outlive the slide: a plain floor never
    // clears it, and the next floor kind entered would skip its effect.
    eng::Ref<OnFloorThing> slider(thing);
    // The thing can be gone when the slide ends, so it is held by a Ref and tested; the player's
    // walkable area is detected again either way.
    auto onEnd = [slider] {
        if (slider) slider->IsSkipWalkStepIntoEffThisTime = false;
        IceTile::OnPlayerStepInEndDo();
    };
    if (thing->ActSeriesMgr)
        thing->ActSeriesMgr->RegisterAndRun("AAS_MvAP_BeBlowAway",
                                            "BlowByTrap;" + std::to_string(cells) + ";0.2;" + std::to_string(dir),
                                            nullptr, onEnd, nullptr);
    Tip("tip_ice_sliding", thing);
}

// A frozen cell: the floor change, the freezing sound on the shared source and the ice dust.
void FreezeInto(Crdnt crdnt, const std::string& prefab) {
    Map64Ctrl* map = Grid();
    if (!map) return;
    map->ChangeFloorRuntime(crdnt, prefab);
    MapFeedbackHooks::SharedSound("Weather/FloorFreeze");
    EffectAt(kIceDust, crdnt);
}

// Returns the check's own result. CanFreeze and CanDetectFreeze both fail without a grid, so true
// is not reported where FreezeInto would find nothing to change.
bool FreezeIf(bool can, Crdnt crdnt, const std::string& prefab) {
    if (can) FreezeInto(crdnt, prefab);
    return can;
}

std::shared_ptr<eng::Sprite> IncreaseDmgIcon() {
    return eng::Sprite::Load("Sprites/BuffDebuff/hs_envDebuff_increaseDmg");
}

bool CanFreeze(Crdnt crdnt) {
    Map64Ctrl* map = Grid();
    if (!map) return false;
    const Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(crdnt);
    // A missing list counts as an empty cell. A lone TrapPopTrigger does not prevent freezing, but
    // two things do, even if both are triggers.
    if (!l || l->empty()) return true;
    return l->size() == 1 && dynamic_cast<TrapPopTrigger*>(l->front());
}

// The condition for ice to spread: the cell must be empty land and at least one of its four
// neighbours already ice or cracked ice. Unlike CanFreeze, it goes by IsEmptyLandHere and makes no
// exception of its own for a trap trigger.
bool CanDetectFreeze(Crdnt crdnt) {
    Map64Ctrl* map = Grid();
    if (!map || !map->IsEmptyLandHere(crdnt)) return false;
    for (Crdnt n : GridMapUtils::GetNB4Grid(crdnt, false)) {
        FloorTile* ft = map->GetFloorGOByCrdnt(n);
        if (dynamic_cast<IceTile*>(ft) || dynamic_cast<IceCrackedTile*>(ft)) return true;
    }
    return false;
}
}  // namespace

// ---- black sand ----

void BlackSandFloorTile::NTFExplosion() { lastExplosionAt = eng::Time::time(); }

// With an explosion at 10.0 and an ExplosionSpreadCD of 0.5, spreading is refused until the clock
// reaches 10.5, and allowed from exactly then.
bool BlackSandFloorTile::CanExplosionSpreadNow() const {
    return eng::Time::time() >= lastExplosionAt + ExplosionSpreadCD;
}

// ---- ice ----

void IceTile::Crack() {
    // Copied first, because the floor change replaces this tile and the effect still needs the
    // cell afterwards.
    const ::Crdnt at = Crdnt;
    Map64Ctrl* map = Grid();
    if (!map) return;
    map->ChangeFloorRuntime(at, "IceCracked");
    MapFeedbackHooks::NewSound("Weather/IceCrack");
    EffectAt(kIceDust, at);
}

// Looks up the stage's player instead of taking the thing that slid, so it also serves the end of
// a snowball's slide.
void IceTile::OnPlayerStepInEndDo() {
    FightContext* stage = FightContext::Current();
    if (auto* p = stage ? dynamic_cast<Player*>(stage->PlayerThing()) : nullptr)
        p->RedetectWalkableAreaOnCardPlayST();
}

void IceTile::OnBeStepIntoRun(OnFloorThing* thing) {
    FloorTile::OnBeStepIntoRun(thing);
    if (!thing) return;
    if (Creature* c = AffectedCreature(thing)) {
        // A creature arriving with the flag set uses it up here and leaves the ice whole; this is
        // what ends a slide after one cell.
        if (c->IsSkipWalkStepIntoEffThisTime) {
            c->IsSkipWalkStepIntoEffThisTime = false;
            return;
        }
        // Set for the crack below: the cracked ice takes the creature in during the change and,
        // without the flag, would turn to water in the same step.
        c->IsSkipWalkStepIntoEffThisTime = true;
        bool slides = false;
        if (IsDirectDropWater) {
            // Without the skip flag the cracked ice under the creature breaks at once.
            IsDirectDropWater = false;
            c->IsSkipWalkStepIntoEffThisTime = false;
        } else {
            SlideLine line = SlideFrom(c->LastStandingCrdnt(), Crdnt);
            if (line.alongAxis) {
                auto* player = dynamic_cast<Player*>(c);
                // Emptying the cells cancels only the slide; the ice still cracks under the
                // player.
                if (player && !line.cells.empty() && RunQueries::HasThisLA("la_noKnockBackOrDrag")) {
                    DelayedTip("la_noKnockBackOrDrag", c);
                    RunQueries::PlayLAEffectAnim("la_noKnockBackOrDrag");
                    line.cells.clear();
                }
                if (!line.cells.empty()) {
                    RunSlide(c, 1, line.dir);
                    slides = true;
                }
            }
        }
        Crack();
        // The crack puts the creature back onto the cracked ice, which uses up the skip flag;
        // the cell it slides into must still take no step-in effect, or slides would chain.
        if (slides) c->IsSkipWalkStepIntoEffThisTime = true;
        Snapshot(c);
        return;
    }
    if (auto* ball = dynamic_cast<OFTC_BigSnowBall*>(thing)) {
        ball->IsSkipWalkStepIntoEffThisTime = true;
        if (IsDirectDropWater) {
            IsDirectDropWater = false;
            ball->IsSkipWalkStepIntoEffThisTime = false;
            Crack();
            return;
        }
        SlideLine line = SlideFrom(ball->LastStandingCrdnt(), Crdnt);
        if (line.alongAxis && !line.cells.empty()) {
            // A rollGridsRuntime of 0 or 1 rolls one cell, 3 rolls three. SlideFrom has tested
            // only the first of them.
            RunSlide(ball, ball->rollGridsRuntime < 2 ? 1 : ball->rollGridsRuntime, line.dir);
            Crack();
            // Set again after the crack, as for a creature, so that the next cell's effect is
            // spared; the end of the slide clears it.
            ball->IsSkipWalkStepIntoEffThisTime = true;
        } else if (line.alongAxis) {
            // At the edge of the map the ball cannot roll on. The flag is cleared before the
            // crack, so the cracked ice takes effect and becomes water at once.
            ball->IsSkipWalkStepIntoEffThisTime = false;
            Crack();
        } else {
            Crack();
            ball->IsSkipWalkStepIntoEffThisTime = true;
        }
    }
}

// ---- cracked ice ----

void IceCrackedTile::OnBeStepIntoRun(OnFloorThing* thing) {
    FloorTile::OnBeStepIntoRun(thing);
    if (!thing) return;
    Creature* c = AffectedCreature(thing);
    auto* ball = c ? nullptr : dynamic_cast<OFTC_BigSnowBall*>(thing);
    // Other things, floating creatures among them, leave the ice whole and keep their skip flag.
    if (!c && !ball) return;
    if (thing->IsSkipWalkStepIntoEffThisTime) {
        thing->IsSkipWalkStepIntoEffThisTime = false;
        return;
    }
    // Ends the roll on this cell before water replaces the ice under the ball.
    if (ball) ball->StopAllMoveAboutSeries();
    ChangeToWater();
    if (c) Snapshot(c);
}

void IceCrackedTile::ChangeToWater() {
    const ::Crdnt at = Crdnt;
    Map64Ctrl* map = Grid();
    if (!map) return;
    map->ChangeFloorRuntime(at, "Water");
    EffectAt("Prefabs/Weather/WaterPoolSplashPS", at);
    EffectAt(kIceDust, at);
    FightContext* stage = FightContext::Current();
    OnFloorThing* player = stage ? stage->PlayerThing() : nullptr;
    // The stage counts the player as busy while the ice breaks.
    if (player && player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, nullptr);
    MapFeedbackHooks::NewSound("Weather/IceCrack");
    MapFeedbackHooks::NewSound("Weather/FloorToWater");
}

bool IceCrackedTile::Freeze() { return FreezeIf(CanFreeze(Crdnt), Crdnt, "Ice"); }

bool IceCrackedTile::DetectAndFreeze() { return FreezeIf(CanDetectFreeze(Crdnt), Crdnt, "Ice"); }

// ---- thick snow ----

void SnowThickTile::OnBeStepIntoRun(OnFloorThing* thing) {
    FloorTile::OnBeStepIntoRun(thing);
    Creature* c = AffectedCreature(thing);
    if (!c) return;
    // The flag spares both effects below, so a creature that slid into the snow keeps its fire and
    // gets no cold.
    if (c->IsSkipWalkStepIntoEffThisTime) {
        c->IsSkipWalkStepIntoEffThisTime = false;
        return;
    }
    c->ActBuffDebuffHSMgr->RemoveAllHSByKey(kOnFire);
    c->ActBuffDebuffHSMgr->AddState(nullptr, kCold, -1, 2, std::vector<std::string>{"Floor_SnowThick"});
    Snapshot(c);
}

// ---- swamp ----

void SwamptLandTile::OnBeStepIntoRun(OnFloorThing* thing) {
    FloorTile::OnBeStepIntoRun(thing);
    // The skip flag is neither read nor cleared here, so a creature sliding into the swamp is
    // weakened all the same.
    if (Creature* c = AffectedCreature(thing)) Weaken(c, "Floor_Swampt");
}

void SwamptLandTile::OnBeStepOutRun(OnFloorThing* thing) { Unweaken(thing); }

std::shared_ptr<eng::Sprite> SwamptLandTile::GetEffIconOnStepIn() { return IncreaseDmgIcon(); }

// ---- water ----

void WaterFloorTile::Start() {
    FloorTile::Start();
    // Water adds cold only in chapter 3, so its description differs there.
    if (InChapter3()) DescKey = "flr_water_ch3Desc";
}

void WaterFloorTile::OnBeStepIntoRun(OnFloorThing* thing) {
    FloorTile::OnBeStepIntoRun(thing);
    if (!thing) return;
    if (dynamic_cast<Creature*>(thing)) {
        Creature* c = AffectedCreature(thing);
        // A creature that floats or has not started play also misses the drop check at the end.
        if (!c) return;
        // Applied whatever the skip flag says; in chapter 3 the flag spares only the cold, and
        // elsewhere water leaves it untouched.
        Weaken(c, "Floor_Water");
        if (InChapter3()) {
            if (c->IsSkipWalkStepIntoEffThisTime) {
                c->IsSkipWalkStepIntoEffThisTime = false;
            } else {
                c->ActBuffDebuffHSMgr->AddState(nullptr, kCold, -1, 2, std::vector<std::string>{"Floor_Water"});
                if (!c->IsHoldingActBuffDebuff("hs_actBuff_coldImmunity")) Snapshot(c);
            }
        }
    }
    // Things that are not creatures come straight here, since weakening and cold do not concern
    // them.
    if (thing->WillDropWater) thing->CheckDropWater();
}

void WaterFloorTile::OnBeStepOutRun(OnFloorThing* thing) { Unweaken(thing); }

std::shared_ptr<eng::Sprite> WaterFloorTile::GetEffIconOnStepIn() { return IncreaseDmgIcon(); }

// Water needs two freezes to become full ice: this one gives cracked ice, and the next, through
// IceCrackedTile, gives ice.
bool WaterFloorTile::Freeze() { return FreezeIf(CanFreeze(Crdnt), Crdnt, "IceCracked"); }

bool WaterFloorTile::DetectAndFreeze() { return FreezeIf(CanDetectFreeze(Crdnt), Crdnt, "IceCracked"); }
