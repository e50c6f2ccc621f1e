/*
 * Runs the traps that hurt, hold or throw what steps on them: acid, bear trap, black gas, blow-up
 * trap and broken floor. RefreshOnPlayStart sets each one up on its cell, with a lifetime, a
 * cleared cell, a direction or a raised step cost. Entering things arrive through RunTrapEffect,
 * while acid and gas also strike their occupant in the environment step before they may expire.
 * Acid splits its strike into an immediate armour loss and a delayed hit, linked by a queue of
 * creatures. Bear and blow-up traps work once, guarded by a flag that is set before anything else
 * can trigger them again.
 */
#include "game/floor_things/StepOnTraps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combatants/Player.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RoundUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTContainers.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"

// ---- acid ----

void TrapAcidOnFloor::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    runtimeLifeTime = LifeTime;
}

void TrapAcidOnFloor::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    if (!oft) return;
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c) {
        // For a thing that isn't a creature, its own coexist type decides whether it goes, the
        // acid goes or both stay.
        switch (oft->AcidCoexistType) {
        case EAcidCoexistType::DestroyByAcid: oft->DestroyMe(); break;
        case EAcidCoexistType::DestroyAcid: DestroyMe(); break;
        case EAcidCoexistType::Coexist: break;
        }
        return;
    }
    LoseArmorThenTakeDamage(c);
    WalkSnapshotIfPlayer(c);
}

// Asked when the acid strikes and again when the delayed damage lands, so a creature that died,
// became immune or began to float in between is spared.
bool TrapAcidOnFloor::CanBeEatenBy(Creature* c) const {
    if (!c || c->HasDead()) return false;
    if (c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_acidImmunity")) return false;
    return !(c->IsFloating && !EffectToFloating);
}

void TrapAcidOnFloor::LoseArmorThenTakeDamage(Creature* c) {
    if (!CanBeEatenBy(c)) return;
    // The loss is a percentage of the current armour, rounded but at least 1: at 10 percent, 3
    // armour gives 0.3, which rounds to 0 and is lifted to 1. Without armour this record is
    // skipped and only the delayed damage follows.
    if (const int def = c->GetDefenseVal(); def > 0) {
        const float loss = static_cast<float>(def) * static_cast<float>(ArmorLosePercent) / 100.0f;
        AttEffPreview att = OFTTrap::Damage(std::max(1, RoundUtil::HalfToEven(loss)), EAttackAttribute::Acid);
        att.TagList.push_back(EAttackTag::OnlyDmgArmor);
        SendRecord(this, c, EEffectFrom::Trap, att, std::nullopt);
    }
    // The damage waits 0.1 s so that the armour loss goes first. Creatures queue up here, and each
    // delayed call takes one from the front.
    takeDmgC.emplace_back(c);
    Invoke("TakeDamage" + std::to_string(takeDmgC.size()), 0.1f, [this] { TakeDamage(); });
}

void TrapAcidOnFloor::TakeDamage() {
    if (takeDmgC.empty()) return;
    Creature* c = takeDmgC.front().Get();
    takeDmgC.erase(takeDmgC.begin());
    // The reference may have emptied during the wait; the check covers null too.
    if (!CanBeEatenBy(c)) return;
    SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(Damage, EAttackAttribute::Acid), std::nullopt);
}

void TrapAcidOnFloor::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    if (Map64Ctrl* map = OnGrid.Get())
        if (Creature* c = map->GetOnFloorThingTypeHere<Creature>(Crdnt)) LoseArmorThenTakeDamage(c);
    CountDownLifeTime(this, runtimeLifeTime);
}

// ---- bear trap ----

void TrapBearTrap::RunTrapEffect(OnFloorThing* oft) {
    // A trap that has caught something ignores later entrants while its destruction is under way.
    if (!oft || IsTrapProofProp(oft) || hasCaught) return;
    OFTTrap::RunTrapEffect(oft);
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        hasCaught = true;
        // Damage and the hold, with a countdown of 2, travel in one record.
        SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(GetDamage()), State("hs_actDebuff_noMove", 2));
        // The walk is stopped before the snapshot, so the player's reset point is the trap's cell
        // and not a later one on his path.
        c->StopAllMoveAboutSeries();
        WalkSnapshotIfPlayer(c);
        if (c->NameKey == "e_boss_bear")
            if (GamePlayCtrl* gpc = GamePlayCtrl::Existing(); gpc && gpc->AchGLB)
                gpc->AchGLB->UnlockAchievement("ACH_BEARTRAP_FOR_BEAR");
        DestroyMe();
    } else if (auto* box = dynamic_cast<OFTContainer*>(oft)) {
        // The flag is set and the trap removed before the container dies, so nothing its death
        // sets off can spring the trap again.
        hasCaught = true;
        DestroyMe();
        box->Die();
    }
}

// ---- black gas ----

void TrapBlackGas::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(Crdnt);
    if (!here) return;
    const Map64Ctrl::OFTList others = *here;  // destruction edits the cell's list
    for (OnFloorThing* o : others) {
        if (o == this || !o || o->IsDestroying()) continue;
        if (auto* gas = dynamic_cast<TrapBlackGas*>(o)) {
            // A negative count means gas without end, since the turn step neither lowers it nor
            // finds it at 0. New gas with 2 replacing old gas with 4 takes over 4; replacing -1 it
            // becomes endless; gas that is itself endless stays so.
            const bool longer = gas->CountToDestroy < 0 || (CountToDestroy > 0 && CountToDestroy < gas->CountToDestroy);
            if (longer && CountToDestroy >= 0) {
                eng::Log::Info("black gas takes over the older gas's count " + std::to_string(gas->CountToDestroy));
                CountToDestroy = gas->CountToDestroy;
            }
            gas->DestroyMe();
        } else if (auto* trap = dynamic_cast<OFTTrap*>(o)) {
            if (trap->CanDestroyByBlackGas) trap->DestroyMe();
        } else if (!map->CanStepInto(Crdnt) && !dynamic_cast<OFTCanBeHit*>(o) && !o->CanStepInto()) {
            // Reached only for a thing that blocks the cell, can't be stepped into and isn't a
            // hittable object. It goes without its destruction sound.
            o->SoundOnDestroyMe.clear();
            o->DestroyMe();
        }
    }
}

void TrapBlackGas::RefreshOnMyTurnStart() {
    eng::Log::Info("black gas at (" + std::to_string(Crdnt.x) + ", " + std::to_string(Crdnt.y) + ") refreshes");
    // Lowered before the strike but tested after it: a count of 1 becomes 0, the player on the
    // cell is still hit, and then the gas goes.
    if (CountToDestroy > 0) --CountToDestroy;
    if (Map64Ctrl* map = OnGrid.Get())
        if (auto* p = dynamic_cast<Player*>(map->GetOnFloorThingTypeHere<Creature>(Crdnt))) {
            SendRecord(this, p, EEffectFrom::Trap, OFTTrap::Damage(Damage), State("hs_actDebuff_darkErosion", 1));
            p->StopAllMoveAboutSeries();
            p->TakeWalkSnapshot();
        }
    if (CountToDestroy == 0) DestroyMe();
}

void TrapBlackGas::DestroyMe() {
    // Repeated calls stop here, so the base destruction and the log line run once.
    if (IsDestroying()) return;
    OFTTrap::DestroyMe();
    eng::Log::Info("black gas destroyed");
}

// ---- blow-up trap ----

void TrapBlowUp::RefreshOnPlayStart() {
    static constexpr EAxisDirection kOrder[] = {EAxisDirection::X_Positive, EAxisDirection::Y_Negative,
                                                EAxisDirection::X_Negative, EAxisDirection::Y_Positive};
    std::vector<EAxisDirection> valid;
    for (EAxisDirection d : kOrder) {
        // Directions that lead straight off the 8 by 8 grid are dropped: at (0, 7) only X_Positive
        // and Y_Negative remain.
        if ((d == EAxisDirection::X_Negative && Crdnt.x == 0) || (d == EAxisDirection::X_Positive && Crdnt.x == 7) ||
            (d == EAxisDirection::Y_Negative && Crdnt.y == 0) || (d == EAxisDirection::Y_Positive && Crdnt.y == 7))
            continue;
        valid.push_back(d);
    }
    if (!valid.empty()) blowDirection = valid[eng::Random::Range(0, static_cast<int>(valid.size()))];
    // A second pass looks for directions with another kind of trap in line, and a pick among those
    // overrides the random one.
    std::vector<EAxisDirection> preferred;
    if (Map64Ctrl* map = OnGrid.Get())
        for (EAxisDirection d : kOrder)
            for (::Crdnt c : GridMapUtils::GetCrdntsAlongALineOfCross(d, Crdnt, 3, true)) {
                // A blocked cell ends the line, unless a creature is what stands there, since it
                // may move away.
                if (!map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<Creature>(c)) break;
                bool otherTrap = false;
                for (OFTTrap* t : map->GetAllOnFloorThingTypeHere<OFTTrap>(c))
                    if (!dynamic_cast<TrapBlowUp*>(t) && !t->IsDestroying()) otherTrap = true;
                if (otherTrap) {
                    // Leaving the line after the first find enters each direction at most once, so
                    // several traps in one line don't raise its odds.
                    preferred.push_back(d);
                    break;
                }
            }
    if (!preferred.empty()) {
        eng::Log::Info("blow-up trap aims at traps in " + std::to_string(preferred.size()) + " directions");
        blowDirection = preferred[eng::Random::Range(0, static_cast<int>(preferred.size()))];
    }
    PlayDirectionClip();
    OFTTrap::RefreshOnPlayStart();
}

void TrapBlowUp::PlayDirectionClip() {
    static const char* kNames[] = {"X_Positive", "Y_Negative", "X_Negative", "Y_Positive"};
    // The names stand in the order of the direction's numbers, and the mask keeps the index within
    // 0 to 3.
    if (SAnimFree) SAnimFree->PlayAnimByName(kNames[static_cast<int>(blowDirection) & 3], true);
}

void TrapBlowUp::RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                            ::Crdnt from, ::Crdnt to) {
    OFTTrap::RefreshOnRotateChangeCrdnt(isClockwise, crdntMap, from, to);
    const int d = static_cast<int>(blowDirection);
    // A quarter turn moves one place through the four directions. Adding 3 steps back without
    // going negative: 0 becomes 3 counterclockwise, and 3 becomes 0 clockwise.
    blowDirection = static_cast<EAxisDirection>(isClockwise ? (d + 1) % 4 : (d + 3) % 4);
    PlayDirectionClip();
}

void TrapBlowUp::RunTrapEffect(OnFloorThing* oft) {
    auto* c = dynamic_cast<Creature*>(oft);
    // A creature without an act series manager can't be thrown and leaves the trap armed.
    if (!c || hasThrown || !c->ActSeriesMgr) return;
    hasThrown = true;
    eng::Log::Info(name() + " throws " + c->name());
    c->StopAllMoveAboutSeries();
    std::function<void()> onEnd = [] {};
    if (auto* p = dynamic_cast<Player*>(c)) {
        // Taken before the throw starts, so the reset point is the trap's cell. The highlight
        // zones go too, as they were worked out for the old position.
        p->TakeWalkSnapshot();
        p->UnregistAndDestroyAllHLZone();
        eng::Ref<Player> pr(p);
        // Holds only the player, not the trap, which is destroyed below while the throw may still
        // be running.
        onEnd = [pr] {
            if (pr) pr->RedetectWalkableAreaOnCardPlayST();
        };
    }
    // The arguments are joined by semicolons with the direction's number last, as in
    // "BlowByTrap;3;0.13;1" for Y_Negative.
    c->ActSeriesMgr->RegisterAndRun("AAS_MvAP_BeBlowAway",
                                    "BlowByTrap;3;0.13;" + std::to_string(static_cast<int>(blowDirection)), this, onEnd,
                                    nullptr);
    MapFeedbackHooks::SharedSound("TrapSounds/BlowTrap");
    DestroyMe();
}

void TrapBlowUp::OnPlayerStepInEndDo() {
    // The walkable area is worked out again only if the player is still on this cell.
    if (Map64Ctrl* map = OnGrid.Get(); map)
        if (auto* p = dynamic_cast<Player*>(map->GetOnFloorThingTypeHere<Player>(Crdnt)))
            p->RedetectWalkableAreaOnCardPlayST();
}

// ---- broken floor ----

void TrapBrokenFloor::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    // Remembers which floor was raised, so that OnDestroy lowers that same one.
    RaiseFloorStepCost(raisedFloor);
}

void TrapBrokenFloor::OnDestroy() {
    LowerFloorStepCost(raisedFloor);
    OFTTrap::OnDestroy();
}
