/*
 * Gives the pop-up trap three ways to attack. Each variant lays its own triggers, names its own
 * hover zone and overrides Fire, while TrapPop::Fire does the shared part of setting the state and
 * clearing zone and triggers. Arrows and gas call it first and then run a card with no user. The
 * ice holds it back until a creature is in line, so its state stays Ready and TryToFire can call
 * it again.
 */
#include "game/floor_things/TrapPopTriggered.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/AAS_ForcedPathMoves.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GridMapUtils.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"

namespace {
constexpr EAxisDirection kLineOrder[] = {EAxisDirection::X_Positive, EAxisDirection::Y_Negative,
                                         EAxisDirection::X_Negative, EAxisDirection::Y_Positive};

std::vector<HighlightTileInfo> AsAttZone(const std::vector<Crdnt>& cells) {
    std::vector<HighlightTileInfo> out;
    out.reserve(cells.size());
    for (Crdnt c : cells) out.emplace_back("EnemyPreview_Att", c);
    return out;
}

void RunAsTrap(CardV3Actuator::ActReleasePosPreview preview) {
    preview.EffectFrom = EEffectFrom::Trap;
    CardV3Actuator::ExecuteCards(std::move(preview));
}
}  // namespace

// ---- alive ice

void TrapPop_AliveIce::Awake() {
    TrapPop::Awake();
    if (!PSOnFloatingPath.empty())
        if (auto* go = gameObject()->Find(PSOnFloatingPath)) PSOnFloating = go->GetComponent<eng::ParticleSystem>();
    if (!GOShadowPath.empty()) GOShadow = gameObject()->Find(GOShadowPath);
    eng::Ref<TrapPop_AliveIce> self(this);
    BindAnimCall("StartFloatingAnim", [self] {
        if (self) self->StartFloatingAnim();
    });
}

void TrapPop_AliveIce::DelayMineTriggers() {
    Map64Ctrl* map = OnGrid.Get();
    // A blocked cell holding an OFTCanBeHit gets a trigger and the line goes on behind it; any
    // other obstacle ends the line.
    PlaceTriggersOnLines([map](::Crdnt c) { return map && map->GetOnFloorThingTypeHere<OFTCanBeHit>(c); });
}

void TrapPop_AliveIce::PopAndReady() {
    TrapPop::PopAndReady();
    FloatState = EFloatState::HalfOn;
}

void TrapPop_AliveIce::FireDirectly() {
    // From HalfOn one call merely raises the ice, so a second is needed to make it dash at once.
    // Ice that already floats needs just the one below.
    if (FloatState == EFloatState::HalfOn) Fire();
    Fire();
}

void TrapPop_AliveIce::Fire() {
    if (FloatState == EFloatState::HalfOn) {
        FloatState = EFloatState::Floating;
        if (SAnimFree) SAnimFree->PlayAnimByName("Floating", true);
        if (!SoundOnPop.empty()) MapFeedbackHooks::NewSound(SoundOnPop);
        eng::Log::Info(name() + " rises and floats at " + CellText(Crdnt));
        // TrapPop::Fire is not reached, so the triggers remain and the next environment step can
        // bring the dash. Finding no way below has the same effect.
        return;
    }
    const auto ways = GetPossibleWays();
    if (ways.empty()) {
        eng::Log::Info(name() + " at " + CellText(Crdnt) + " finds no creature in line and keeps floating");
        return;
    }
    const std::vector<::Crdnt>* best = &ways.front();
    // The comparison is strict, so equal ways go to the earlier direction in kLineOrder: lengths
    // 5, 3 and 3 give the second.
    for (const auto& w : ways)
        if (w.size() < best->size()) best = &w;
    if (ActSeriesMgr) {
        auto param = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
        param->PathNodes = *best;
        param->OneTileMoveDuration = 0.2f;
        eng::Ref<TrapPop_AliveIce> self(this);
        // The end of the dash and the removal arranged by TrapPop::Fire both call DestroyMe; its
        // IsDestroying test makes the later call do nothing.
        ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_DashAndHit>(param), this, [self] {
            if (self) self->DestroyMe();
        });
    }
    eng::Log::Info(name() + " dashes " + std::to_string(best->size()) + " cells to " + CellText(best->back()));
    TrapPop::Fire();
}

std::vector<std::vector<::Crdnt>> TrapPop_AliveIce::GetPossibleWays() const {
    std::vector<std::vector<::Crdnt>> ways;
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return ways;
    for (EAxisDirection dir : kLineOrder) {
        std::vector<::Crdnt> way;
        for (::Crdnt c : GridMapUtils::GetCrdntsAlongALineOfCross(dir, Crdnt, 8, true)) {
            // The closed cell belongs to the way, so the path ends on the creature: two open cells
            // and a creature give a way of 3. A line closed by something else, or open for its
            // whole length, gives no way.
            way.push_back(c);
            if (map->CanStepInto(c)) continue;
            if (map->GetOnFloorThingTypeHere<Creature>(c)) ways.push_back(way);
            break;
        }
    }
    return ways;
}

std::optional<std::vector<HighlightTileInfo>> TrapPop_AliveIce::GetToRunHighlightZone() {
    // Shows the four lines up to their first closed cell, whether or not a creature stands there.
    return AsAttZone(LinesStoppedAfterBlock(8));
}

void TrapPop_AliveIce::StartFloatingAnim() {
    if (IsDestroying()) return;
    // The -1 loops without end, so DestroyMe has to kill the tween on this same parent object.
    if (SR && SR->gameObject()->parent())
        eng::Tweens::DOLocalMoveY(SR->gameObject()->parent(), 0.15f, 2)
            ->SetEase(eng::Ease::InOutCubic)
            ->SetLoops(-1, eng::LoopType::Yoyo);
    if (GOShadow) GOShadow->SetActive(true);
    if (PSOnFloating) {
        PSOnFloating->gameObject()->SetActive(true);
        PSOnFloating->Play();
    }
}

void TrapPop_AliveIce::DestroyMe() {
    if (IsDestroying()) return;
    if (GOShadow) GOShadow->SetActive(false);
    if (!SoundOnDestroy.empty()) MapFeedbackHooks::NewSound(SoundOnDestroy);
    if (SR && SR->gameObject()->parent()) eng::Tweens::Kill(SR->gameObject()->parent());
    TrapPop::DestroyMe();
}

// ---- arrows

void TrapPop_Arrows::DelayMineTriggers() {
    Map64Ctrl* map = OnGrid.Get();
    // Creatures let the line pass, so a cell behind one is watched as well.
    PlaceTriggersOnLines([map](::Crdnt c) { return map && map->GetOnFloorThingTypeHere<Creature>(c); });
}

std::optional<std::vector<HighlightTileInfo>> TrapPop_Arrows::GetToRunHighlightZone() {
    if (!UseCardCopy()) return std::nullopt;  // without its card it fires nothing
    return AsAttZone(LinesStoppedAfterBlock(8));
}

void TrapPop_Arrows::Fire() {
    TrapPop::Fire();
    auto card = UseCardCopy();
    if (!card) return;
    if (EffectsUtilToActor* eff = FirstEffect(*card)) {
        if (!eff->AttPreview) eff->AttPreview.emplace();
        // The trap's damage replaces the card's own; AttPreview has to exist before it can be
        // written.
        eff->AttPreview->DamageConstVal = GetDamage();
        AAImpactTo::ApplyTrapExtras(*eff);
    }
    CardV3Actuator::CardList cards{card};
    const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr);
    // The card is released once toward each of the four neighbours, all checked against the same
    // tile list; a neighbour outside the placeable zone is skipped.
    for (::Crdnt nb : GridMapUtils::GetNB4Grid(Crdnt, false)) {
        auto preview =
            CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, nb, &cards, nullptr, tiles, nullptr, nullptr);
        if (preview.IsInPlaceableZone) RunAsTrap(std::move(preview));
    }
    if (SAnimFree) SAnimFree->PlayAnimByName("Ending", true);
}

// ---- poison gas

void TrapPop_PoisonGas::DelayMineTriggers() {
    RuntimeRelTriggers.clear();
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(Crdnt, 2, true)) {
        if (!map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<Creature>(c)) break;
        PlaceTriggerAt(c);
    }
}

std::optional<std::vector<HighlightTileInfo>> TrapPop_PoisonGas::GetToRunHighlightZone() {
    if (!UseCardCopy()) return std::nullopt;  // without its card it fires nothing
    return AsAttZone(GridMapUtils::GetAllGridsRadius(Crdnt, 2, true));
}

void TrapPop_PoisonGas::Fire() {
    // The trap counts as Fired from here on, even if its card turns out to be missing.
    TrapPop::Fire();
    auto card = UseCardCopy();
    if (!card) return;
    if (EffectsUtilToActor* eff = FirstEffect(*card)) {
        // One assignment sets both the effect value and the countdown: a GetDebuffCD of 3 gives 3
        // for each.
        if (eff->BuffDebuffToHold)
            eff->BuffDebuffToHold->OvEffectVal = eff->BuffDebuffToHold->OvCountdownInt = GetDebuffCD();
        AAImpactTo::ApplyTrapExtras(*eff);
    }
    CardV3Actuator::CardList cards{card};
    const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr);
    // The call to front below needs at least one tile. The gas releases its card once, at the
    // first tile, where the arrows try each side.
    if (tiles.empty()) return;
    auto preview = CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, tiles.front().Crdnt, &cards, nullptr, tiles,
                                                        nullptr, nullptr);
    if (!preview.ReleasePosHLSlices.empty()) RunAsTrap(std::move(preview));
}
