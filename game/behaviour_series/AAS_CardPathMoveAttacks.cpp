/*
 * Turns a played card into path movement followed by an ending that may add cards or states. Each
 * RunActSeries checks the play through CommonStart, works out its cells and hands them to
 * StartPath, which fills param and runs the base path walk. The walk calls back into
 * DealMeetObstacle and the step hooks, and these decide whether to lunge, pass or land. The effect
 * carrier held in ContextUtil is the shared state: it must be released before the base EndSeries
 * runs. EndSeries overrides test hasEndSeries first, so their extra effects happen once.
 */
#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/BehaviourSeriesServices.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/cards/ActionEffectContainer.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
// Looked up afresh on each use, since the stage may be gone by the time a tween or move callback
// fires; callers must handle null.
Map64Ctrl* Grid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

// Seconds per cell; a thing that is not a Creature has no walking speed of its own and gets 0.3.
float WalkTime(OnFloorThing* t) {
    auto* c = dynamic_cast<Creature*>(t);
    return c ? c->WalkTileDuration : 0.3f;
}

void FaceCell(OnFloorThing* t, Crdnt cell) {
    if (Map64Ctrl* map = Grid(); map && t) t->ChangeFacing(map->FacingTargetCrdnt(t->Crdnt, cell));
}

Player* LivingPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    auto* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    return p && !p->HasDead() ? p : nullptr;
}

// The straight direction between two cells, or none when the relation is not one of the four axis
// directions. Callers use none to refuse the move or to choose another cell.
std::optional<EAxisDirection> Straight(Crdnt from, Crdnt to) {
    const auto rel = static_cast<int>(GridMapUtils::GetRelDirection(from, to));
    // The cast below relies on the first four relative directions having the same numbers as
    // EAxisDirection; reordering either enum would send movers the wrong way.
    if (rel >= 4) return std::nullopt;
    return static_cast<EAxisDirection>(rel);
}

// The one cell after `placed` in the straight direction from `from` to `to`, if on the map.
std::vector<Crdnt> CellBeyond(Crdnt placed, EAxisDirection d) {
    const Crdnt c = ActorActHelper::GetNextCrdntInAxisDir(placed, d);
    // An empty result becomes an empty path, and the flashes' EndSeries takes a path without
    // exactly one node to mean that the carrier must not be released.
    if (!GridMapUtils::IsInMap(c)) return {};
    return {c};
}
}  // namespace

const ActReleasePosPreview* AAS_MvAP_CardMoveBase::Preview() const {
    return ContextUtil ? ContextUtil->ActReleasePreview.get() : nullptr;
}

// EndSeries is virtual, so a refused start also runs the subclass's own ending. Callers must
// return at once on null, because param has not been set up by this play.
const ActReleasePosPreview* AAS_MvAP_CardMoveBase::CommonStart() {
    const ActReleasePosPreview* p = Preview();
    if (isRunning || !p || p->ReleasePosHLSlices.empty() || IsExecutorGone()) {
        EndSeries();
        return nullptr;
    }
    return p;
}

bool AAS_MvAP_CardMoveBase::HasCarrier() const { return ContextUtil && ContextUtil->HoldingActionEffectContainer; }

std::vector<Crdnt> AAS_MvAP_CardMoveBase::GroupPath() const {
    std::vector<Crdnt> out;
    const ActReleasePosPreview* p = Preview();
    if (!p) return out;
    // The cells keep the order they have in the group, and that order becomes the walking order.
    // Without a preview or a matching group the path is empty.
    if (auto group = HighlightTileInfo::GetSameGroupHLInfoByCrdnt(&p->PlacableHLSlices, p->PlaceAtCrdnt))
        for (const auto& info : *group) out.push_back(info.Crdnt);
    return out;
}

// Builds a new parameter object for each run and stores it before the base run, which reads it.
// Lunge and the obstacle handlers read their durations from the same object, so they depend on
// this having been called.
void AAS_MvAP_CardMoveBase::StartPath(std::vector<Crdnt> cells, float secs, bool snapshot) {
    auto p = std::make_shared<ParamsDefine>();
    p->PathNodes = std::move(cells);
    p->OneTileMoveDuration = secs;
    p->TakeSnapshotOnEnd = snapshot;
    param = std::move(p);
    AAS_MoveAlongPath::RunActSeries();
}

// Charges exactly what is left, so 3 remaining points cost 3. At zero, or for a thing that is not
// a Creature, nothing is charged.
void AAS_MvAP_CardMoveBase::SpendAllStepPoints() {
    if (auto* c = dynamic_cast<Creature*>(Executor.Get()); c && c->walkStepPointRuntime > 0)
        c->CostWalkStepPoint(c->walkStepPointRuntime);
}

// Only the game object's position is tweened; the executor's Crdnt is left alone, so it still
// belongs to its old cell while it leans forward.
void AAS_MvAP_CardMoveBase::Lunge(OnFloorThing* obstacle) {
    OnFloorThing* exe = Executor.Get();
    Map64Ctrl* map = Grid();
    if (!exe || !map || !obstacle) {
        EndSeries();
        return;
    }
    const eng::Vec2 p = exe->transform().position();
    const eng::Vec2 q = map->GetPosOnTile(obstacle->Crdnt, false);
    auto* s = eng::Tweens::NewSequence();
    // With the executor at x = 0 and the obstacle at x = 4, the lunge stops at x = 3. The carrier
    // is released on arrival, before the pause and the way back, so the hit falls at the furthest
    // point.
    s->Append(eng::Tweens::DOMove(exe->gameObject(), p + (q - p) * 0.75f, param->OneTileMoveDuration)
                  ->SetEase(eng::Ease::Linear)
                  ->OnComplete(Guard([this] { ReleaseActionEffectContainer(); })));
    s->AppendInterval(0.4f);
    s->Append(eng::Tweens::DOMove(exe->gameObject(), p, 0.2f)->SetEase(eng::Ease::OutCubic));
    // Two yoyo loops of 0.1 s, up and down, fill the 0.2 s return they are joined to.
    if (exe->SR)
        s->Join(eng::Tweens::DOLocalMoveY(exe->SR->gameObject(), 0.2f, 0.1f)->SetLoops(2, eng::LoopType::Yoyo));
    // The series ends only after the return; ending earlier would let other actions start while
    // the sprite is still away from its cell.
    s->OnComplete(Guard([this] { EndSeries(); }));
    seq = s;
    AddSequenceToStage(s);
}

// The charge.

void AAS_MvAP_ChargeMoveAttack::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    // An empty string keeps the current value, while text that is not an integer sets it to 0,
    // which turns the step bonus off.
    if (!strParams.empty()) extraAttPerStep = ActParams::ReadInt(strParams).value_or(0);
}

void AAS_MvAP_ChargeMoveAttack::RunActSeries() {
    const ActReleasePosPreview* p = CommonStart();
    if (!p) return;
    OnFloorThing* exe = Executor.Get();
    const Crdnt placed = p->PlaceAtCrdnt;
    // Copied before the path starts because EndSeries reads the list, and the creature's own list
    // may have changed by then.
    if (auto* c = dynamic_cast<Creature*>(exe)) lastPlayedCards = c->LastPlayedCards;
    // A fifth of the walking time per cell: 0.3 s becomes 0.06 s.
    StartPath(GroupPath(), WalkTime(exe) * 0.2f);
    // The start above can already have ended the series or lost the executor, so it is checked
    // again before turning.
    if (!IsExecutorGone()) FaceCell(Executor.Get(), placed);
}

// Adds one more attack effect to the carrier's preview per finished step, so the bonus grows with
// the distance. With extraAttPerStep at 2, three steps leave three extra effects of 2 each.
void AAS_MvAP_ChargeMoveAttack::DealOnMoveOnStepEnd() {
    if (extraAttPerStep == 0 || !HasCarrier()) return;
    auto* carrier = dynamic_cast<ActionEffectContainer*>(ContextUtil->HoldingActionEffectContainer.Get());
    if (!carrier) return;
    ActionEffectContainer::ParamsDefine cp = carrier->GetParam();
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = extraAttPerStep;
    cp.ReleasePosPreview.ExtraToTargetEffects.push_back(eff);
    // The preview was changed in the local cp, so it has to be written back for the carrier to use
    // it.
    carrier->SetParam(cp);
}

void AAS_MvAP_ChargeMoveAttack::DealMeetObstacle(OnFloorThing* theObstacle) {
    if (!HasCarrier()) {
        EndSeries();
        return;
    }
    // Set before the lunge because EndSeries reads it: a charge that reached something hittable
    // brings no penalty cards.
    if (dynamic_cast<OFTCanBeHit*>(theObstacle)) hasMetOCB = true;
    Lunge(theObstacle);
}

// Gives the player penalty cards when a charge ends without meeting a hittable obstacle. Each
// charge card among the remembered cards adds one, so two matching cards give two.
void AAS_MvAP_ChargeMoveAttack::EndSeries() {
    if (hasEndSeries) return;
    AAS_MoveAlongPath::EndSeries();
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    StageCtrl* stage = StageCtrl::Current();
    // Only the stage's player has a hand to receive the penalty; other users of the charge stop
    // here.
    if (hasMetOCB || !exe || !stage || exe != stage->PlayerRuntime.Get()) return;
    std::vector<std::shared_ptr<CardV3Define>> shames;
    for (const auto& card : lastPlayedCards) {
        if (!card || card->Base.LocNameKey != "pc_c1_chargeRun") continue;
        if (!GameAPPGlobal::CardV3Loader) continue;
        try {
            if (auto shame = GameAPPGlobal::CardV3Loader->GetCardDefineByKey("spc_shame", true))
                shames.push_back(shame);
        } catch (const CardKeyNotFoundError& e) {
            // The charge has ended already; a missing card only costs the penalty.
            eng::Log::Error(std::string("the charge's penalty card is missing: ") + e.what());
        }
    }
    if (shames.empty()) return;
    BehaviourSeriesServices::Get().InsertCardsToHand(std::move(shames));
}

// The raid slashes.

void AAS_MvAP_RaidSlashAttack::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    bleedCardAmt = ActParams::ReadInt(strParams).value_or(bleedCardAmt);
}

void AAS_MvAP_RaidSlashAttack::RunActSeries() {
    if (!CommonStart()) return;
    // Spent only once the start is accepted, so a refused play costs no points. The walk itself is
    // free, as ShouldCostStepPoint answers false.
    SpendAllStepPoints();
    StartPath(GroupPath(), WalkTime(Executor.Get()) * 0.2f);
}

// Passes through the obstacle to the cell behind it when that cell can be entered, and otherwise
// lunges and returns. AfterSlash runs only on the passing branch, so a lunge plays no extra card.
void AAS_MvAP_RaidSlashAttack::DealMeetObstacle(OnFloorThing* theObstacle) {
    OnFloorThing* exe = Executor.Get();
    Map64Ctrl* map = Grid();
    if (!HasCarrier() || !exe || !exe->ActMgr || !map || !theObstacle) {
        EndSeries();
        return;
    }
    const auto d = Straight(exe->Crdnt, theObstacle->Crdnt);
    // From (2,3) against an obstacle at (3,3) this gives (4,3). Without a straight direction it is
    // the obstacle's own cell, and the test below decides whether that can be entered.
    const Crdnt beyond = d ? ActorActHelper::GetNextCrdntInAxisDir(theObstacle->Crdnt, *d) : theObstacle->Crdnt;
    if (!GridMapUtils::IsInMap(beyond) || !map->CanStepInto(beyond)) {
        Lunge(theObstacle);
        return;
    }
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::None;
    p.ToGoCrdnt = beyond;
    // The move covers two cells, the obstacle's and the one behind it, so it gets twice the time
    // of one.
    p.MoveDuration = param->OneTileMoveDuration * 2;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = true;
    p.ShouldPlayBodyMoveSound = false;
    exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), exe, Guard([this] { AfterSlash(); }));
    // Released as the pass begins, not when it ends; the move's callback leads to AfterSlash,
    // which ends the series.
    ReleaseActionEffectContainer();
}

// The player's cell serves as both the origin and the target of the play, since no user is given
// to measure from.
void AAS_MvAP_RaidSlashAttack::PlayAtPlayer(std::shared_ptr<CardV3Define> card) {
    Player* player = LivingPlayer();
    if (!card || !player) return;
    const std::vector<std::shared_ptr<CardV3Define>> cards{std::move(card)};
    const Crdnt at = player->Crdnt;
    const auto placeable = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, at, &cards, nullptr, nullptr);
    const auto preview =
        CardV3Actuator::GetActReleasePreview(nullptr, at, at, &cards, nullptr, placeable, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(preview);
}

void AAS_MvAP_RaidSlashAttack::AfterSlash() {
    if (LivingPlayer() && GameAPPGlobal::CardV3Loader)
        PlayAtPlayer(GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey("nc_xcard_bleed"));
    // Reached whether or not the card was played, so a dead player or an absent loader cannot
    // leave the series running.
    EndSeries();
}

void AAS_MvAP_RaidSlashAttackX::ParseStrParams(const std::string& strParams) {
    // Calls the root parser and skips the raid slash's own, because the whole string is a card key
    // here and not a number.
    ActorActSeries::ParseStrParams(strParams);
    cardKey = strParams;
}

// Uses nc_xcards as a wrapper: the configured key is written into its first effect, and the
// wrapper is then played at the player. An empty cardKey or a dead player skips this and only ends
// the series.
void AAS_MvAP_RaidSlashAttackX::AfterSlash() {
    auto card = LivingPlayer() && !cardKey.empty() && GameAPPGlobal::CardV3Loader
                    ? GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey("nc_xcards")
                    : nullptr;
    if (card) {
        auto& groups = card->TriggerAndRunList;
        if (groups.empty() || !groups.front() || groups.front()->EffectsToActor.empty() ||
            !groups.front()->EffectsToActor.front()) {
            eng::Log::Warning("nc_xcards has no first effect to carry the extra card: skipped");
        } else {
            auto& x = groups.front()->EffectsToActor.front()->XPlayerCard;
            // The slot is optional, so it is created when absent; key and amount are then both
            // overwritten.
            if (!x) x.emplace();
            x->CardKey = cardKey;
            x->Amount = 1;
            PlayAtPlayer(card);
        }
    }
    EndSeries();
}

// Jumps and flashes.

void AAS_MvAP_JumpSlash::RunActSeries() {
    const ActReleasePosPreview* p = CommonStart();
    if (!p) return;
    // One node, so the jump goes straight to the placed cell in a single step at twice the walking
    // time, for example 0.6 s for 0.3 s.
    StartPath({p->PlaceAtCrdnt}, WalkTime(Executor.Get()) * 2, true);
}

// An occupied landing cell does not stop the jump: the move is made by hand into the obstacle's
// cell, and its callback rejoins the path's normal step end.
void AAS_MvAP_JumpSlash::DealMeetObstacle(OnFloorThing* theObstacle) {
    OnFloorThing* exe = Executor.Get();
    if (!exe || !exe->ActMgr || !theObstacle) {
        EndSeries();
        return;
    }
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::MidJump;
    p.ToGoCrdnt = theObstacle->Crdnt;
    p.MoveDuration = param->OneTileMoveDuration;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = ShouldFacingMoveDir();
    p.ShouldPlayBodyMoveSound = ShouldPlayBodyMoveSound();
    // The target cell is occupied, so the move is flagged to go ahead regardless, matching
    // ShouldForceRefreshToMove.
    p.IsForceRefreshToMove = true;
    exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), Giver.Get(), Guard([this] { OnMoveOneStepEnd(); }));
}

void AAS_MvAP_JumpSlash::EndSeries() {
    if (hasEndSeries) return;
    // Released before the base end, which would destroy a carrier still held.
    ReleaseActionEffectContainer();
    AAS_MoveAlongPath::EndSeries();
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (auto* player = dynamic_cast<Player*>(exe)) {
        // Tested after the base end, from the cell the player then stands on. Landing with no
        // Enemy in the four neighbouring cells costs the player a leg state; one enemy beside is
        // enough to avoid it.
        bool enemyBeside = false;
        if (Map64Ctrl* map = Grid())
            for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
                if (map->GetOnFloorThingTypeHere<Enemy>(c)) enemyBeside = true;
        if (!enemyBeside) {
            auto eff = std::make_shared<EffectsUtilToActor>();
            eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_legTorn", 2, -1};
            player->RecordActEffToRcvThisFrame(SeriesEffectUtil::MakeRecord(player, eff));
        }
    }
    MapFeedbackHooks::Rumble("Player_Landing");
}

void AAS_MvAP_DiagonalJump::RunActSeries() {
    const ActReleasePosPreview* p = CommonStart();
    if (!p) return;
    const Crdnt u = Executor->Crdnt;
    const Crdnt placed = p->PlaceAtCrdnt;
    // Mirrors the user through the placed cell: from (2,2) with (3,3) placed it lands on (4,4).
    StartPath({{2 * placed.x - u.x, 2 * placed.y - u.y}}, WalkTime(Executor.Get()));
}

void AAS_MvAP_DiagonalJump::EndSeries() {
    if (hasEndSeries) return;
    if (const ActReleasePosPreview* p = Preview(); p && !IsExecutorGone()) {
        // The landing cell lies past the placed one, so the user has to turn round to face it
        // before the effect is released.
        FaceCell(Executor.Get(), p->PlaceAtCrdnt);
        // param is null when the start was refused, and the carrier then stays held for the base
        // end to destroy.
        if (param && param->PathNodes && param->PathNodes->size() == 1) ReleaseActionEffectContainer();
    }
    AAS_MoveAlongPath::EndSeries();
}

void AAS_MvAP_FlashToBack::RunActSeries() {
    const ActReleasePosPreview* p = CommonStart();
    if (!p) return;
    // Measured from user to target, so the next cell lies behind the target: from (2,4) with (3,4)
    // placed it is (4,4).
    const auto d = Straight(Executor->Crdnt, p->PlaceAtCrdnt);
    if (!d) {
        EndSeries();
        return;
    }
    StartPath(CellBeyond(p->PlaceAtCrdnt, *d), WalkTime(Executor.Get()));
}

void AAS_MvAP_FlashToBack::EndSeries() {
    if (hasEndSeries) return;
    if (const ActReleasePosPreview* p = Preview(); p && !IsExecutorGone()) {
        FaceCell(Executor.Get(), p->PlaceAtCrdnt);
        // A path of one node means there was a landing cell on the map. An empty path gets no
        // release, so a flash with nowhere to land has no effect.
        if (param && param->PathNodes && param->PathNodes->size() == 1) ReleaseActionEffectContainer();
    }
    AAS_MoveAlongPath::EndSeries();
}

void AAS_MvAP_FlashToFront::RunActSeries() {
    const ActReleasePosPreview* p = CommonStart();
    if (!p) return;
    // The arguments are reversed compared with the flash to the back: the direction runs from the
    // target to the user. With (4,4) placed and the user towards lower x, the landing cell is
    // (3,4), on the user's side.
    const auto d = Straight(p->PlaceAtCrdnt, Executor->Crdnt);
    if (!d) {
        EndSeries();
        return;
    }
    // Turned before the move; the user lands on its own side of the target, so EndSeries need not
    // turn it again.
    FaceCell(Executor.Get(), p->PlaceAtCrdnt);
    StartPath(CellBeyond(p->PlaceAtCrdnt, *d), WalkTime(Executor.Get()));
}

void AAS_MvAP_FlashToFront::EndSeries() {
    if (hasEndSeries) return;
    // The release must come before the base end, and only when CellBeyond supplied a cell.
    if (Preview() && param && param->PathNodes && param->PathNodes->size() == 1) ReleaseActionEffectContainer();
    AAS_MoveAlongPath::EndSeries();
}
