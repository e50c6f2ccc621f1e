/*
 * Moves a pop-up trap from Hide through Ready to Fired. At play start the trap is made walkable
 * and a delayed call lets a variant lay its triggers; a trigger merely sets a flag on the trap,
 * and CheckAndPop makes the move to Ready. TryToFire compares the round's current step with the
 * trap's fire step, and Fire then clears away zone and triggers and arranges the removal. The
 * default hover zone and the warning area both need the Ready state and a card to take their cells
 * from.
 */
#include "game/floor_things/TrapPop.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

// Only the flag is set here: the trap stays hidden until CheckAndPop is called. A creature that
// has left the cell before this pass sets nothing.
void TrapPopTrigger::RefreshOnMyTurnStart() {
    OnFloorThing::RefreshOnMyTurnStart();
    TrapPop* trap = ToPopTrap.Get();
    Map64Ctrl* map = OnGrid.Get();
    if (!trap || !map) return;
    if (map->GetOnFloorThingTypeHere<Creature>(Crdnt)) trap->SetReadyToPop();
}

TrapPop::TrapPop() {
    ShouldTipFloating = true;
    CanDestroyByBlackGas = true;
    ShouldDoubleCheck = true;
}

void TrapPop::Awake() {
    OFTTrap::Awake();
    if (!PopPSPath.empty())
        if (auto* go = gameObject()->Find(PopPSPath)) PopPS = go->GetComponent<eng::ParticleSystem>();
    eng::Ref<TrapPop> self(this);
    BindAnimCall("PlayPopPS", [self] {
        if (self) self->PlayPopPS();
    });
}

// Each matching event ends up with exactly one handler: assign replaces whatever RunEvent held, so
// binding the same name again does not run it twice. Without SAnimFree nothing is bound.
void TrapPop::BindAnimCall(const std::string& call, const std::function<void()>& run) {
    if (!SAnimFree) return;
    for (auto& a : SAnimFree->AnimDefList)
        for (auto& e : a.OnFrameEventList)
            if (e.Call == call) e.RunEvent.assign(1, run);
}

void TrapPop::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    if (OcclusionConf) OcclusionConf->ShouldNotBeObscured = false;
    CanStepIn = true;
    if (PopPS) PopPS->gameObject()->SetActive(false);
    selfPopAt = RandomUtil::RangeInclude(SelfPopUpRoundAtRng.x, SelfPopUpRoundAtRng.y);
    if (TricksterEditConf* tec = EditConf()) tec->CanTrigger = false;
    if (!UseCardKey.empty() && GameAPPGlobal::CardV3Loader && !UseCardCopy())
        eng::Log::Warning(name() + ": UseCardKey \"" + UseCardKey +
                          "\" names no enemy card; the trap shows no zone and warns of no cell");
    eng::Ref<TrapPop> self(this);
    // The trap can be removed during the 0.15 s, so the callback tests both the Ref and
    // IsDestroying before it lays triggers on the map.
    Invoke("DelayMineTriggers", 0.15f, [self] {
        if (self && !self->IsDestroying()) self->DelayMineTriggers();
    });
}

// Neither isReadyToPop nor selfPopAt is read here, so the caller has to decide whether the time
// has come. An occupied cell leaves the state at Hide, and a later call can try again.
bool TrapPop::CheckAndPop() {
    if (state != EState::Hide) return false;
    Map64Ctrl* map = OnGrid.Get();
    if (!map || !map->CanStepInto(Crdnt)) return false;
    PopAndReady();
    return true;
}

void TrapPop::PopAndReady() {
    state = EState::Ready;
    if (SAnimFree) SAnimFree->PlayAnimByName("Ready", true);
    if (OcclusionConf) OcclusionConf->ShouldNotBeObscured = true;
    CanStepIn = false;
    fireAtRoundStep = EFireAtRoundStep::EnvRoundStep;
    if (!SoundOnPop.empty()) MapFeedbackHooks::NewSound(SoundOnPop);
    StageCtrl* stage = StageCtrl::Current();
    if (!PSOnPop.empty() && stage)
        if (PoolFactory* pools = PoolFactory::Instance())
            pools->SpawnAt(PSOnPop, stage->FXRuntimeParent.Get(), gameObject()->transform().position());
    if (Map64Ctrl* map = OnGrid.Get())
        if (FloorTile* floor = map->GetFloorGOByCrdnt(Crdnt)) floor->HideAttachment();
    CanBeDestroyed = true;
    if (TricksterEditConf* tec = EditConf()) tec->CanTrigger = true;
    eng::Log::Info(name() + " pops at " + CellText(Crdnt));
}

// The test for Ready keeps a hidden trap from firing and a fired one from firing again while it
// waits for its removal.
void TrapPop::TryToFire() {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    if (!rounds || !rounds->StepFSM) return;
    const char* fireStep = "FTRoundStepENV";
    if (fireAtRoundStep == EFireAtRoundStep::BeforeEnemyRoundStep) fireStep = "FTRoundStepBeforeEnemyStep";
    if (fireAtRoundStep == EFireAtRoundStep::BeforePlayerRoundStep) fireStep = "FTRoundStepBeforePlayerStep";
    if (rounds->CurrentStepName() == fireStep && state == EState::Ready) Fire();
}

void TrapPop::Fire() {
    state = EState::Fired;
    eng::Log::Info(name() + " fires at " + CellText(Crdnt));
    // With an ActMgr to wait on, the trap outlives its shot by DelayDestroyDuration, 1 s by
    // default; otherwise it is removed at once. The zone and the triggers go now in either case.
    if (ActMgr) {
        eng::Ref<TrapPop> self(this);
        ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(DelayDestroyDuration), this, [self] {
            if (self) self->DestroyMe();
        });
    } else {
        DestroyMe();
    }
    DestroyHLActionZone();
    for (auto& t : RuntimeRelTriggers)
        if (t) t->DestroyMe();
    if (!SoundAtFire.empty()) MapFeedbackHooks::NewSound(SoundAtFire);
}

void TrapPop::PlayPopPS() {
    if (!PopPS) return;
    PopPS->gameObject()->SetActive(true);
    // Stop and Clear drop the particles of an earlier run. The object has to be made active first
    // because play start switched it off.
    PopPS->Stop();
    PopPS->Clear();
    PopPS->Play();
}

void TrapPop::OnHoverDo() {
    OFTTrap::OnHoverDo();
    if (MayShowActionZone()) ShowHighlightActionZone();
}

void TrapPop::OnHoverLeaveDo() {
    OFTTrap::OnHoverLeaveDo();
    DestroyHLActionZone();
}

void TrapPop::ShowHighlightActionZone() {
    // An open zone is kept, so repeated hovering does not stack a second one. An empty list still
    // passes the test below, while none opens no zone.
    if (actionHLZoneCtrl || state != EState::Ready) return;
    auto infos = GetToRunHighlightZone();
    if (!infos) return;
    actionHLZoneCtrl =
        HSV3ZoneCtrl::CreateNew("TrapPop " + name() + " HLActionZone", this, &*infos, nullptr, nullptr, nullptr, true);
}

std::optional<std::vector<HighlightTileInfo>> TrapPop::GetToRunHighlightZone() {
    auto cells = UseCardPlaceableCells();
    if (!cells) return std::nullopt;
    std::vector<HighlightTileInfo> out;
    out.reserve(cells->size());
    for (::Crdnt c : *cells) out.emplace_back("EnemyPreview_Att", c);
    return out;
}

void TrapPop::DestroyHLActionZone() { DestroyActionZone(actionHLZoneCtrl); }

// None and an empty list differ here: none means the trap is not Ready, an empty list that it is
// Ready but its card is missing or has no tile.
std::optional<std::vector<::Crdnt>> TrapPop::WarningAreaForPlayer() {
    if (state != EState::Ready) return std::nullopt;
    return UseCardPlaceableCells().value_or(std::vector<::Crdnt>{});
}

std::shared_ptr<CardV3Define> TrapPop::UseCardCopy() const {
    auto loader = GameAPPGlobal::CardV3Loader;
    return loader && !UseCardKey.empty() ? loader->GetEnemyCardDefineByKey(UseCardKey) : nullptr;
}

std::optional<std::vector<::Crdnt>> TrapPop::UseCardPlaceableCells() const {
    auto card = UseCardCopy();
    if (!card) return std::nullopt;
    CardV3Actuator::CardList cards{card};
    std::vector<::Crdnt> out;
    for (const auto& t : CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr))
        out.push_back(t.Crdnt);
    return out;
}

void TrapPop::PlaceTriggerAt(::Crdnt cell) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    PoolFactory* pools = PoolFactory::Instance();
    if (!stage || !map || !pools) return;
    auto* trigger = pools->Spawn<TrapPopTrigger>(TrapPopTrigger::kTemplatePath, stage->OnFloorThingRuntimeParent.Get());
    if (!trigger) {
        eng::Log::Warning(name() + ": no trigger template at " + TrapPopTrigger::kTemplatePath);
        return;
    }
    // The link is set before the trigger enters the map and starts, so it knows its trap from its
    // first refresh on.
    trigger->ToPopTrap = this;
    map->AddOnFloorThing(cell, trigger);
    map->RefreshOnFloorThingsPos(cell);
    trigger->RefreshOnPlayStart();
    RuntimeRelTriggers.emplace_back(trigger);
}

std::vector<::Crdnt> TrapPop::LinesStoppedAfterBlock(int length) const {
    std::vector<::Crdnt> out;
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return out;
    for (EAxisDirection dir : {EAxisDirection::X_Positive, EAxisDirection::Y_Negative, EAxisDirection::X_Negative,
                               EAxisDirection::Y_Positive})
        for (::Crdnt c : GridMapUtils::GetCrdntsAlongALineOfCross(dir, Crdnt, length, true)) {
            // The cell is added before it is tested, so the blocking one is included: if the third
            // of 8 cells is closed, the line gives cells 1 to 3. The break ends this line alone
            // and the next direction follows.
            out.push_back(c);
            if (!map->CanStepInto(c)) break;
        }
    return out;
}

void TrapPop::PlaceTriggersOnLines(const std::function<bool(::Crdnt)>& letsLineGoOn) {
    RuntimeRelTriggers.clear();
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    for (EAxisDirection dir : {EAxisDirection::X_Positive, EAxisDirection::Y_Negative, EAxisDirection::X_Negative,
                               EAxisDirection::Y_Positive})
        for (::Crdnt c : GridMapUtils::GetCrdntsAlongALineOfCross(dir, Crdnt, 3, true)) {
            // Here the test comes before the placing, unlike in LinesStoppedAfterBlock. With cell
            // 2 of 3 blocked and the others open, a line gets triggers on all three if
            // letsLineGoOn accepts cell 2, else on cell 1 alone.
            if (!map->CanStepInto(c) && !letsLineGoOn(c)) break;
            PlaceTriggerAt(c);
        }
}
