/*
 * Plays the enemy's turn as a chain of decision steps: a step starts one card act, and that act's
 * end callback starts the next step. Play start turns the template's definition lists into attack,
 * support and move cards and settles runtimeTrend, which decides what a step prefers. A step looks
 * first for cards usable from the current cell; failing that, it collects cells from which a card
 * would be usable and gives them to the first move card. ActionPointCurr drives the chain: below 1
 * the next step ends the turn, so giving up means zeroing the points and stepping once more. The
 * threat queries use the same cards to list cells without running an act.
 */
#include "game/behaviour_series/EnemyWalkNAttack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"

// Names the fields filled when the definition lists are read from a template; a field added to the
// record has to be added here too.
CG_RECORD_READ(EnemyWalkNAttack::BSAbilityConfDefine, BSKey, Random_Weight)

namespace {
// A turn whose acts spend no points would decide for ever; past this many steps it passes.
constexpr int kMaxDecisionStepsInTurn = 64;
// Used both to enter the hold state and to recognise it in DoNextAction, so it must equal the name
// the state machine reports for that state.
constexpr const char* kHoldStateName = "ActorStateHoldThenRelease";

bool Holds(const std::vector<Crdnt>& list, Crdnt c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// Gives the fallback when there is no stage or no player on it. Callers in this code pass the
// enemy's own cell, so without a player the enemy aims at where it stands.
Crdnt PlayerCellOr(Crdnt fallback) {
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* p = stage ? stage->PlayerRuntime.Get() : nullptr;
    return p ? p->Crdnt : fallback;
}
}  // namespace

// ---- play start ----

void EnemyWalkNAttack::RefreshOnPlayStart() {
    Enemy::RefreshOnPlayStart();
    // Must come before the generators: they may replace the trend when one of the two definition
    // lists is empty, and a later reset would undo that.
    runtimeTrend = AITrend;
    GenAllAttackActions();
    GenAllSupActions();
    GenAllMoveActionList();
}

void EnemyWalkNAttack::GenAllAttackActions() {
    // Tests the definitions, not the cards made from them: a list holding only bad keys still
    // counts as filled and leaves the trend alone.
    if (!AttBSDefineList.empty()) {
        for (const BSAbilityConfDefine& d : AttBSDefineList) {
            if (d.BSKey.empty()) continue;
            BSCardPtr card = AttackBSFactory::MakeAsEnemyCard(d.BSKey, this);
            if (!card || !card->BS) continue;  // the factory logged the bad key
            card->RuntimeRndWeight = d.Random_Weight;
            AttackActionList.push_back(std::move(card));
        }
    } else if (!SupBSDefineList.empty()) {
        // With supports defined but no attacks, a configured Warrior acts as an Auxiliary. With
        // both lists empty neither generator touches the trend.
        runtimeTrend = EAITrend::Auxiliary;
    }
}

void EnemyWalkNAttack::GenAllSupActions() {
    if (!SupBSDefineList.empty()) {
        for (const BSAbilityConfDefine& d : SupBSDefineList) {
            if (d.BSKey.empty()) continue;
            BSCardPtr card = SupBSFactory::MakeAsEnemyCard(d.BSKey, this);
            if (card && card->BS) SupActionList.push_back(std::move(card));
        }
    } else if (!AttBSDefineList.empty()) {
        // The mirror case: attacks but no supports makes a Warrior. For a configured Auxiliary or
        // Summoner this lasts only until the first full decision step, which sets the trend again.
        runtimeTrend = EAITrend::Warrior;
    }
}

void EnemyWalkNAttack::GenAllMoveActionList() {
    // Starting from an empty list makes a repeated call rebuild the cards instead of doubling
    // them. Definition order matters, because GetToUseMove takes the first card that could be
    // made.
    MoveActionList.clear();
    for (const BSAbilityConfDefine& d : MoveBSDefineList) {
        if (d.BSKey.empty()) continue;
        BSCardPtr card = MoveBSFactory::MakeAsEnemyCard(d.BSKey, this);
        if (card && card->BS) MoveActionList.push_back(std::move(card));
    }
}

// ---- the turn ----

void EnemyWalkNAttack::DoActionInMyTurn() {
    if (HasDead()) return;
    // The step limit counts per turn, so it is reset before anything in this turn can decide.
    decisionStepsThisTurn = 0;
    Enemy::DoActionInMyTurn();
    // A fake-dead enemy's turn start ended the turn already.
    if (HasEndMyTurn()) return;
    DoNextAction();
}

// One decision step. It either ends the turn, resumes a held act, or starts one act or walk and
// returns; the end callback of what it started calls it again.
void EnemyWalkNAttack::DoNextAction() {
    // The single place where this class ends the turn. PassMyRound relies on it by bringing the
    // points to 0 and stepping again.
    if (ActionPointCurr < 1 || HasDead()) {
        ActionPointCurr = 0;
        EndMyTurn();
        return;
    }
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    // A held act takes precedence over new decisions and is not counted as a step. When its state
    // ends, OnHoldThenReleaseStateEndDo continues the chain.
    if (StateFSM && StateFSM->GetCurrentStateName() == kHoldStateName) {
        StateFSM->ExcuteCurrentState();
        return;
    }
    // Steps 1 to 64 decide normally; the 65th logs and passes.
    if (++decisionStepsThisTurn > kMaxDecisionStepsInTurn) {
        eng::Log::Warning(gameObject()->name() + " decided " + std::to_string(kMaxDecisionStepsInTurn) +
                          " times in one turn and passes");
        PassMyRound();
        return;
    }
    // Support trends are re-evaluated at every step, since the last Warrior may have died in
    // between: then the enemy fights as a Warrior itself. The check reads AITrend, so an enemy
    // that merely acts as a Warrior does not count. A configured Warrior keeps its current
    // runtimeTrend.
    if (AITrend == EAITrend::Auxiliary || AITrend == EAITrend::Summoner) {
        const auto walkers = LivingWalkers();
        const bool warriorLives = std::any_of(walkers.begin(), walkers.end(),
                                              [](EnemyWalkNAttack* w) { return w->AITrend == EAITrend::Warrior; });
        runtimeTrend = warriorLives ? AITrend : EAITrend::Warrior;
    }
    // The leading :: is needed because the member Crdnt hides the type of the same name inside the
    // class.
    const ::Crdnt target = GetAttackTargetCrdnt();
    // Uses the points left now, unlike CheckNWalk, which assumes a full turn's points.
    const auto attList = GetUsableAttActionsHere(Crdnt, target, ActionPointCurr, nullptr, nullptr);
    const std::optional<UsableBSActInfo> attack = PickToUseAttAct(&attList);
    const auto supList = GetUsableSupActionsHere(Crdnt, ActionPointCurr);
    const std::optional<UsableBSActInfo> support = PickToUseSupAct(&supList);
    std::optional<UsableBSActInfo> chosen;
    switch (runtimeTrend) {
    case EAITrend::Warrior: chosen = attack ? attack : support; break;
    case EAITrend::Auxiliary: chosen = support ? support : attack; break;
    // Each side enters with at most one card, already picked. Three usable attacks and one usable
    // support therefore still give a list of two: index 0 the attack, index 1 the support.
    case EAITrend::Summoner: {
        std::vector<UsableBSActInfo> both;
        if (attack) both.push_back(*attack);
        if (support) both.push_back(*support);
        if (!both.empty()) chosen = both[RandomUtil::RandomIdx(static_cast<int>(both.size()), false)];
        break;
    }
    }
    if (chosen) {
        RunUsableBSActInfo(chosen);
        return;
    }
    CheckNWalk();
}

void EnemyWalkNAttack::RunUsableBSActInfo(const std::optional<UsableBSActInfo>& info) {
    // Returns without ending the turn or stepping on, so the caller must pass an info with an act
    // and at least one cell. The lists built by the GetUsable methods leave out cards without
    // cells.
    if (!info || !info->Act || !info->Act->BS || info->PossibleExeList.empty()) return;
    std::shared_ptr<BSActorAct> act = info->Act->BS;
    // The first cell is the one used, so the order of PossibleExeList matters.
    const ::Crdnt cell = info->PossibleExeList.front();
    if (act->IsHoldReleaseType) {
        ActorStateHoldThenRelease* hold = GetStateHoldThenRelease();
        if (hold && StateFSM) {
            // The act and cell are stored before the state is entered, so that the state finds
            // them on entry. Without a hold state or state machine the act falls through and runs
            // at once like any other.
            hold->Param = ActorStateHoldThenRelease::ParamsDefine{"", act, cell, act->HoldWithRefreshView};
            StateFSM->ChangeState(kHoldStateName, false);
            return;
        }
    }
    // The callback keeps a Ref instead of a bare this and tests it, because the act may finish
    // after this call has returned.
    eng::Ref<EnemyWalkNAttack> self = this;
    // A refused act sends no end call: the enemy passes so that its turn still ends.
    if (!act->RunSeriesAt(Crdnt, cell, [self] {
            if (self) self->DoNextAction();
        }))
        PassMyRound();
}

void EnemyWalkNAttack::OnHoldThenReleaseStateEndDo() {
    // The base handling comes first; the step after it spends what points remain or ends the turn,
    // which would otherwise stall after the release.
    Enemy::OnHoldThenReleaseStateEndDo();
    DoNextAction();
}

void EnemyWalkNAttack::PassMyRound() {
    CanDoMove = false;
    if (ActionPointCurr > 0) CostActionPoint(ActionPointCurr);
    // Set to 0 whatever CostActionPoint left behind: with a point remaining, the call below would
    // decide again instead of ending the turn.
    ActionPointCurr = 0;
    DoNextAction();
}

// ---- targets and usable cards ----

CrdntList EnemyWalkNAttack::PathTo(::Crdnt from, ::Crdnt to, const CrdntList* whtList, const CrdntList* blkList) {
    // A null list becomes an absent one, which differs from an empty list. Both are copied, so the
    // caller's lists are not tied to the finder.
    MapActorWalkPathfinder finder(whtList ? std::optional<CrdntList>(*whtList) : std::nullopt,
                                  blkList ? std::optional<CrdntList>(*blkList) : std::nullopt, this);
    finder.Grid = OnGrid.Get();
    CrdntList path = AStarPathfindUtil::StartFinding(finder, from, to);
    // The search result begins with the start cell, which costs no step. A path (0,0), (0,1),
    // (0,2) is returned as its last two cells; an empty result means that no path was found.
    if (!path.empty()) path.erase(path.begin());
    return path;
}

int EnemyWalkNAttack::PathCost(::Crdnt from, ::Crdnt to, const CrdntList* whtList, const CrdntList* blkList) {
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return 99999;
    const CrdntList path = PathTo(from, to, whtList, blkList);
    return map->GetTotalStepCostByPath(&path);
}

::Crdnt EnemyWalkNAttack::GetAttackTargetCrdnt() {
    StageCtrl* stage = StageCtrl::Current();
    const ::Crdnt playerCell = PlayerCellOr(Crdnt);
    const std::vector<NPCInStage*> npcs = stage ? stage->GetAllNPC(true) : std::vector<NPCInStage*>{};
    if (npcs.empty()) return playerCell;
    // Lies below the 99999 of an unreachable cell, so an NPC that cannot be reached never lowers
    // it. If none can be reached, the first NPC stays as the fallback.
    int minCost = 9999;
    NPCInStage* kept = npcs.front();
    for (NPCInStage* npc : npcs) {
        // The goal cell is occupied by the NPC itself, so it is whitelisted for the search to be
        // able to end there.
        const CrdntList white{npc->Crdnt};
        const int cost = PathCost(Crdnt, npc->Crdnt, &white, nullptr);
        if (cost < minCost) {
            minCost = cost;
            kept = npc;
        }
    }
    const CrdntList white{playerCell};
    // The player must be strictly cheaper to reach. With the nearest NPC at cost 5, a player at 4
    // is chosen and a player at 5 is not. If neither is reachable, 99999 is not below 9999 and the
    // first NPC's cell is the answer.
    return PathCost(Crdnt, playerCell, &white, nullptr) < minCost ? playerCell : kept->Crdnt;
}

// Keeps list order and drops cards that are cooling down or cost more than assumeAP. The points
// are a parameter so that the same test serves both this moment and a future turn.
std::vector<EnemyWalkNAttack::BSCardPtr> EnemyWalkNAttack::UsableOf(const std::vector<BSCardPtr>& list,
                                                                    int assumeAP) const {
    std::vector<BSCardPtr> out;
    for (const BSCardPtr& c : list)
        if (c && c->BS && c->BS->IsCDOK() && c->BS->CostAP <= assumeAP) out.push_back(c);
    return out;
}

std::vector<EnemyWalkNAttack::BSCardPtr> EnemyWalkNAttack::PickUsableAttackActions(int assumeAP) {
    return UsableOf(AttackActionList, assumeAP);
}

std::vector<EnemyWalkNAttack::BSCardPtr> EnemyWalkNAttack::PickUsableSupActions(int assumeAP) {
    return UsableOf(SupActionList, assumeAP);
}

// Lists the attack cards that could reach target from start, with the cells to aim at. Start may
// be a cell the enemy does not stand on, which is how CheckNWalk rates destinations.
std::vector<EnemyWalkNAttack::UsableBSActInfo> EnemyWalkNAttack::GetUsableAttActionsHere(::Crdnt start,
                                                                                         ::Crdnt target, int assumeAP,
                                                                                         const CrdntList* whtList,
                                                                                         const CrdntList* blkList) {
    std::vector<UsableBSActInfo> out;
    Map64Ctrl* map = OnGrid.Get();
    for (const BSCardPtr& card : PickUsableAttackActions(assumeAP)) {
        auto* act = dynamic_cast<BSAttackAct*>(card->BS.get());
        if (!act) continue;
        std::optional<CrdntList> cells = act->GetExePosToHitThere(start, target, whtList, blkList);
        if (!cells || cells->empty()) continue;
        auto* standard = dynamic_cast<BSAttStandardBase*>(act);
        if (standard && standard->Param.ExecuteRange && standard->Param.ExecuteRange->Range != EBSExeRange::SinglePos) {
            // An area attack never hits its user and hits as few teammates as it can.
            std::vector<int> counts;
            // Both 999 values mark an aim that would hit the user. If three aims hit two
            // teammates, one teammate and the user, counts is 2, 1, 999 and only the second aim
            // stays.
            int least = 999;
            for (::Crdnt e : *cells) {
                int n = 0;
                if (auto tiles = act->GetExecutablePosList(start, e, whtList, blkList))
                    for (const HighlightTileInfo& t : *tiles) {
                        Enemy* on = map ? map->GetOnFloorThingTypeHere<Enemy>(t.Crdnt) : nullptr;
                        if (on == this) {
                            n = 999;
                            break;
                        }
                        if (on) ++n;
                    }
                // Pushed once per cell, so that counts and cells share their indices in the filter
                // below.
                counts.push_back(n);
                least = std::min(least, n);
            }
            // Every aim would hit the user, so the card is not usable from here.
            if (least == 999) continue;
            CrdntList kept;
            for (size_t i = 0; i < cells->size(); ++i)
                if (counts[i] == least) kept.push_back((*cells)[i]);
            kept = GridMapUtils::GetNearestCrdnts(kept, target);
            if (kept.empty()) continue;
            cells = std::move(kept);
        }
        out.push_back({start, card, std::move(*cells)});
    }
    return out;
}

std::vector<EnemyWalkNAttack::UsableBSActInfo> EnemyWalkNAttack::GetUsableSupActionsHere(::Crdnt start,
                                                                                         int assumeAP) {
    std::vector<UsableBSActInfo> out;
    for (const BSCardPtr& card : PickUsableSupActions(assumeAP)) {
        auto* act = dynamic_cast<BSSupAct*>(card->BS.get());
        if (!act) continue;
        // Supports need no target cell: any cell where the act can be executed from start makes
        // the card usable.
        CrdntList cells = act->GetAllExectablePosInPlacablePosList(start, nullptr, nullptr);
        if (!cells.empty()) out.push_back({start, card, std::move(cells)});
    }
    return out;
}

std::optional<EnemyWalkNAttack::UsableBSActInfo> EnemyWalkNAttack::PickToUseBSAct(
    const std::vector<UsableBSActInfo>* list) {
    // A null or empty list yields no pick, which the step takes as nothing usable. Attack and
    // support picks both come through here, so an override changes both.
    if (!list || list->empty()) return std::nullopt;
    return (*list)[RandomUtil::RandomIdx(static_cast<int>(list->size()), false)];
}

std::optional<EnemyWalkNAttack::UsableBSActInfo> EnemyWalkNAttack::PickToUseAttAct(
    const std::vector<UsableBSActInfo>* list) {
    return PickToUseBSAct(list);
}

std::optional<EnemyWalkNAttack::UsableBSActInfo> EnemyWalkNAttack::PickToUseSupAct(
    const std::vector<UsableBSActInfo>* list) {
    return PickToUseBSAct(list);
}

// ---- walking ----

void EnemyWalkNAttack::CheckNWalk() {
    // Reached when nothing is usable from the current cell. If moving is no longer allowed either,
    // nothing is left to do this turn.
    if (!CanDoMove) {
        PassMyRound();
        return;
    }
    BSCardPtr card = GetToUseMove();
    // A bound target is kept while it lives, so the supporter does not switch with every step.
    if (runtimeTrend == EAITrend::Auxiliary && (!SupTarget || SupTarget->HasDead())) BindSupTarget();
    // Nothing to walk with: the turn is over.
    if (!card || !card->BS) {
        PassMyRound();
        return;
    }
    const ::Crdnt target = GetAttackTargetCrdnt();
    // Cells are rated with a full turn's points, since the act there may come in a later turn.
    // With 1 of 3 points left, a card costing 3 is unusable now but still makes a cell worth
    // walking to.
    const int points = GetActionPointMax();
    Map64Ctrl* map = OnGrid.Get();
    std::vector<ActablePosRec> candidates;
    // A Summoner collects no candidates, and the fallback below is for an Auxiliary, so it ends in
    // the pass after the error log.
    if (map && runtimeTrend != EAITrend::Summoner) {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const ::Crdnt cell{x, y};
                // The current cell is no destination.
                if (cell == Crdnt) continue;
                Enemy* mate = map->GetOnFloorThingTypeHere<Enemy>(cell);
                // A cell blocked by a teammate stays a candidate, because the teammate may move
                // away. The move methods decide how much such a cell counts.
                if (!map->CanStepInto(cell) && !mate) continue;
                std::vector<UsableBSActInfo> usable = runtimeTrend == EAITrend::Warrior
                                                          ? GetUsableAttActionsHere(cell, target, points, nullptr, nullptr)
                                                          : GetUsableSupActionsHere(cell, points);
                if (!usable.empty()) candidates.push_back({cell, std::move(usable), mate});
            }
    }
    if (candidates.empty() && runtimeTrend == EAITrend::Auxiliary && SupTarget)
        candidates.push_back({SupTarget->Crdnt, std::nullopt, nullptr});
    if (candidates.empty()) {
        eng::Log::Error("异常，当前没有任何备选移动目的地");
        PassMyRound();
        return;
    }
    // Stays false for a move card of neither type and for a refused act; both end in the pass
    // below. Once an act has started, its end callback continues the turn.
    bool moved = false;
    if (auto* transport = dynamic_cast<BSMovTransport*>(card->BS.get()))
        moved = MoveTransport(*transport, candidates);
    else if (auto* step = dynamic_cast<BSMovWalkToNb1Step*>(card->BS.get()))
        moved = MoveNBStep(*step, candidates);
    if (moved) return;
    eng::Log::Warning(gameObject()->name() + " Walk Fail At " + CrdntText(Crdnt));
    PassMyRound();
}

bool EnemyWalkNAttack::MoveTransport(BSMovTransport& act, const std::vector<ActablePosRec>& candidates) {
    // Cells with a teammate on them are considered only if there are no others. The pointers refer
    // into candidates and are valid during this call only.
    std::vector<const ActablePosRec*> considered;
    for (const ActablePosRec& c : candidates)
        if (!c.TeammateInTheWay) considered.push_back(&c);
    if (considered.empty())
        for (const ActablePosRec& c : candidates) considered.push_back(&c);
    // The nearest by block distance wins, and on a tie the earlier candidate. This is the goal,
    // not yet the landing cell: that is the placeable cell closest to it.
    const ActablePosRec* preferred = considered.front();
    for (const ActablePosRec* c : considered)
        if (GridMapUtils::GetBlockCntDistance(Crdnt, c->StandCrdnt) <
            GridMapUtils::GetBlockCntDistance(Crdnt, preferred->StandCrdnt))
            preferred = c;
    const ::Crdnt destination = GetAITransportWalkTarget(act, Crdnt, preferred->StandCrdnt);
    // The start cell as answer means there is nowhere to go. Returning false lets CheckNWalk pass
    // the turn.
    if (destination == Crdnt) {
        CanDoMove = false;
        return false;
    }
    eng::Ref<EnemyWalkNAttack> self = this;
    return act.RunSeriesAt(Crdnt, destination, [self] {
        if (self) self->DoNextAction();
    });
}

::Crdnt EnemyWalkNAttack::GetAITransportWalkTarget(BSMovTransport& act, ::Crdnt start, ::Crdnt preferred) {
    const auto places = act.GetPlaceablePosList(start, nullptr, nullptr);
    // Without a placeable cell the start is returned, which MoveTransport reads as no move.
    if (!places || places->empty()) return start;
    ::Crdnt best = places->front().Crdnt;
    for (const HighlightTileInfo& p : *places)
        if (GridMapUtils::GetBlockCntDistance(p.Crdnt, preferred) < GridMapUtils::GetBlockCntDistance(best, preferred))
            best = p.Crdnt;
    return best;
}

bool EnemyWalkNAttack::MoveNBStep(BSMovWalkToNb1Step& act, const std::vector<ActablePosRec>& candidates) {
    // Teammate-held cells are dropped only if some free candidate can really be reached; otherwise
    // all candidates stay, so the enemy at least closes in.
    bool freeReachable = false;
    for (const ActablePosRec& c : candidates)
        if (!c.TeammateInTheWay && !PathTo(Crdnt, c.StandCrdnt, nullptr, nullptr).empty()) {
            freeReachable = true;
            break;
        }
    std::vector<const ActablePosRec*> considered;
    for (const ActablePosRec& c : candidates)
        if (!freeReachable || !c.TeammateInTheWay) considered.push_back(&c);
    CrdntList mates;
    for (Enemy* e : StageCtrl::Current() ? StageCtrl::Current()->GetAllEnemies(true) : std::vector<Enemy*>{})
        if (e != this) mates.push_back(e->Crdnt);
    // Finds the cheapest candidate, optionally treating teammates' cells as passable. The best
    // cost starts at INT_MAX, so even an unreachable candidate at 99999 is taken when there is
    // nothing better, and the result names a real cell.
    auto search = [&](bool throughMates) {
        WalkTargetInfo best;
        for (const ActablePosRec* c : considered) {
            // The goal is whitelisted because it may be occupied, by a teammate or by the support
            // target.
            CrdntList white{c->StandCrdnt};
            if (throughMates) white.insert(white.end(), mates.begin(), mates.end());
            CrdntList path = PathTo(Crdnt, c->StandCrdnt, &white, nullptr);
            const int cost = OnGrid ? OnGrid->GetTotalStepCostByPath(&path) : 99999;
            if (cost < best.TotalStepCost) best = {c->StandCrdnt, std::move(path), cost};
        }
        return best;
    };
    const WalkTargetInfo first = search(false);
    const WalkTargetInfo second = search(true);
    // The list lives in the card's act and outlasts this turn, so the one from an earlier walk has
    // to be cleared.
    act.Params.OutWhtList.reset();
    const WalkTargetInfo* chosen = &first;
    // A route through teammates must save at least three full turns of points, as they may still
    // block it. With ActionPointMax 2 the bar is 6: costs 10 and 4 switch to it, 9 and 4 do not. A
    // blocked direct route costs 99999 and so normally gives way. The arithmetic is in long long
    // so that large costs cannot overflow.
    if (static_cast<long long>(first.TotalStepCost) - second.TotalStepCost >= 3LL * ActionPointMax) {
        chosen = &second;
        // The act gets the same teammate cells, so that it accepts the route this search assumed.
        act.Params.OutWhtList = mates;
    }
    eng::Ref<EnemyWalkNAttack> self = this;
    return act.RunSeriesAt(Crdnt, chosen->Crdnt, [self] {
        if (self) self->DoNextAction();
    });
}

// ---- whom to support ----

std::vector<EnemyWalkNAttack*> EnemyWalkNAttack::LivingWalkers() const {
    std::vector<EnemyWalkNAttack*> out;
    if (StageCtrl* stage = StageCtrl::Current())
        for (Enemy* e : stage->GetAllEnemies(true))
            if (auto* w = dynamic_cast<EnemyWalkNAttack*>(e)) out.push_back(w);
    return out;
}

// Tiers go by configured trend in falling priority: Warriors with HPMax of 11 or more, Summoners,
// Auxiliaries. Only the first tier with members is used, so a Warrior who already has support
// still comes before an unsupported Summoner. With all tiers empty, SupTarget is unchanged.
void EnemyWalkNAttack::BindSupTarget() {
    const auto walkers = LivingWalkers();
    std::vector<EnemyWalkNAttack*> tiers[3];
    for (EnemyWalkNAttack* w : walkers) {
        if (w->AITrend == EAITrend::Warrior && w->HPMax > 10) tiers[0].push_back(w);
        if (w->AITrend == EAITrend::Summoner) tiers[1].push_back(w);
        if (w->AITrend == EAITrend::Auxiliary) tiers[2].push_back(w);
    }
    for (const auto& tier : tiers) {
        if (tier.empty()) continue;
        std::vector<EnemyWalkNAttack*> unsupported;
        for (EnemyWalkNAttack* w : tier)
            if (w->GetWhoAreSupMe().empty()) unsupported.push_back(w);
        // Within the tier, those nobody supports yet come first, which spreads supporters out; if
        // all have support, the whole tier is open again.
        SupTarget = GetNearestTeammate(unsupported.empty() ? tier : unsupported);
        return;
    }
}

// Null for an empty list; on equal distance the earlier entry is kept.
EnemyWalkNAttack* EnemyWalkNAttack::GetNearestTeammate(const std::vector<EnemyWalkNAttack*>& list) const {
    EnemyWalkNAttack* best = nullptr;
    for (EnemyWalkNAttack* w : list)
        if (!best || GridMapUtils::GetBlockCntDistance(Crdnt, w->Crdnt) < GridMapUtils::GetBlockCntDistance(Crdnt, best->Crdnt))
            best = w;
    return best;
}

// ---- threat queries ----

std::vector<::Crdnt> EnemyWalkNAttack::GetAllWalkPossibleCrdnts() {
    std::vector<::Crdnt> out;
    const ::Crdnt playerCell = PlayerCellOr(Crdnt);
    const CrdntList white{playerCell};
    for (const BSCardPtr& card : MoveActionList) {
        auto* act = card ? dynamic_cast<BSMoveAct*>(card->BS.get()) : nullptr;
        if (!act) continue;
        // One point is held back, because a step with none left ends the turn before any act. With
        // a maximum of 3, cells within 2 points of movement are listed. All move cards count here,
        // not just the first.
        if (auto tiles = act->GetAllMoveablePos(ActionPointMax - 1, Crdnt, playerCell, &white, nullptr))
            for (const HighlightTileInfo& t : *tiles)
                if (!Holds(out, t.Crdnt)) out.push_back(t.Crdnt);
    }
    return out;
}

std::vector<::Crdnt> EnemyWalkNAttack::GetAllPossibleAttackCrdnts() {
    std::vector<::Crdnt> out;
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return out;
    const CrdntList white{PlayerCellOr(Crdnt)};
    for (::Crdnt cell : GetAllWalkPossibleCrdnts())
        for (const BSCardPtr& card : AttackActionList) {
            auto* act = card ? dynamic_cast<BSAttackAct*>(card->BS.get()) : nullptr;
            if (!act) continue;
            // Only the single projectile gets the player's cell as a whitelist, for both of the
            // list pairs the query takes.
            const CrdntList* w = dynamic_cast<BSAttProjectileSingle*>(act) ? &white : nullptr;
            // Cells that can neither be entered nor hold something hittable, such as a solid
            // obstacle, are left out.
            for (const auto& [hit, aims] : act->GetAllHitableCrdntDict(cell, w, nullptr, w, nullptr))
                if (!Holds(out, hit) && (map->CanStepInto(hit) || map->GetOnFloorThingTypeHere<OFTCanBeHit>(hit)))
                    out.push_back(hit);
        }
    return out;
}

std::vector<::Crdnt> EnemyWalkNAttack::GetAllPossibleSupCrdnts() {
    std::vector<::Crdnt> out;
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return out;
    for (::Crdnt cell : GetAllWalkPossibleCrdnts())
        for (const BSCardPtr& card : PickUsableSupActions(ActionPointCurr)) {
            auto* act = dynamic_cast<BSSupAct*>(card->BS.get());
            if (!act) continue;
            for (const auto& [sup, aims] : act->GetAllSupableCrdntDict(cell, nullptr, nullptr, nullptr, nullptr))
                if (!Holds(out, sup) && (map->CanStepInto(sup) || map->GetOnFloorThingTypeHere<Creature>(sup)))
                    out.push_back(sup);
        }
    return out;
}

std::vector<HighlightTileInfo> EnemyWalkNAttack::GetAllPossibleExeHighlightInfo() {
    std::vector<HighlightTileInfo> out;
    std::vector<::Crdnt> cells;
    std::string slice;
    // Follows the trend in force now, which a decision step may have changed. A Summoner matches
    // neither branch and gets no highlights.
    if (runtimeTrend == EAITrend::Auxiliary) {
        cells = GetAllPossibleSupCrdnts();
        slice = "SupWarning";
    } else if (runtimeTrend == EAITrend::Warrior) {
        cells = GetAllPossibleAttackCrdnts();
        slice = "AttackWarning";
    }
    for (::Crdnt c : cells) {
        HighlightTileInfo info;
        info.SliceName = slice;
        info.Crdnt = c;
        out.push_back(std::move(info));
    }
    return out;
}

// Asks what the cards are for, not whether one can be used now: cooldown, points and distance are
// ignored.
bool EnemyWalkNAttack::HasTeammateSupAction() const {
    for (const BSCardPtr& card : SupActionList)
        if (auto* act = card ? dynamic_cast<BSSupAct*>(card->BS.get()) : nullptr)
            if (act->Param.Receiver == ESupReceiver::Teammate || act->Param.Receiver == ESupReceiver::SelfNTeammate)
                return true;
    return false;
}

std::vector<EnemyWalkNAttack::SupExecutableInfo> EnemyWalkNAttack::GetAllExecutableSupActionsInMap(int assumeAP) {
    std::vector<SupExecutableInfo> out;
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return out;
    for (const BSCardPtr& card : PickUsableSupActions(assumeAP)) {
        auto act = std::dynamic_pointer_cast<BSSupAct>(card->BS);
        if (!act) continue;
        // The act is shared, but the creatures are plain pointers that do not keep them alive, so
        // the result is for immediate use.
        SupExecutableInfo info{act, {}};
        for (Enemy* e : stage->GetAllEnemies(true))
            if (act->CanRunAt(Crdnt, e->Crdnt)) info.SupCreatures.push_back(e);
        if (!info.SupCreatures.empty()) out.push_back(std::move(info));
    }
    return out;
}

std::vector<Creature*> EnemyWalkNAttack::GetAllSupableCreatureInMap(int assumeAP) {
    std::vector<Creature*> out;
    for (const SupExecutableInfo& info : GetAllExecutableSupActionsInMap(assumeAP))
        for (Creature* c : info.SupCreatures)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

// ---- templates ----

void ReadEnemyWalkNAttackFields(EnemyWalkNAttack& e, const nlohmann::json& j) {
    // Only configuration is read. The runtime trend and the card lists are derived from it in
    // RefreshOnPlayStart, so these fields must be filled before play starts.
    eng::ReadField(j, "EnemyWalkNAttack", "AITrend", e.AITrend);
    eng::ReadField(j, "EnemyWalkNAttack", "AttBSDefineList", e.AttBSDefineList);
    eng::ReadField(j, "EnemyWalkNAttack", "SupBSDefineList", e.SupBSDefineList);
    eng::ReadField(j, "EnemyWalkNAttack", "MoveBSDefineList", e.MoveBSDefineList);
}
