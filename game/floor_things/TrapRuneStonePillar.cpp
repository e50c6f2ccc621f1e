/*
 * Drives two hazards from their turn-start call, each with its own round counter. The rune stone
 * strikes from its current cell first, then counts, and burrows elsewhere when the count reaches
 * its limit. Stones coordinate through their placed flag and target cell: one that finds no other
 * stone placed goes where it can reach the player, the others avoid overlapping those already
 * placed. The pillar counts up to a drawn number, while damage or a player beside it can bring the
 * end forward; all these ways meet in Collapse.
 */
#include "game/floor_things/TrapRuneStonePillar.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
bool Contains(const std::vector<::Crdnt>& list, ::Crdnt c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Leaves out the stone itself and those being destroyed. Without a fight the list is empty, and
// the stone places itself as if it were alone.
std::vector<TrapRuneStone*> OtherStones(const TrapRuneStone* self) {
    std::vector<TrapRuneStone*> out;
    if (FightContext* fight = FightContext::Current())
        for (TrapRuneStone* s : fight->GetAllOFTByType<TrapRuneStone>())
            if (s && s != self && !s->IsDestroying()) out.push_back(s);
    return out;
}
}  // namespace

// ---- rune stone ----

std::vector<::Crdnt> TrapRuneStone::GetAttackablePos(::Crdnt start) const {
    std::vector<::Crdnt> out;
    for (::Crdnt c : GridMapUtils::GetCrossLines(start, AttackableLength, 1))
        if (GridMapUtils::IsInMap(c) && !Contains(out, c)) out.push_back(c);
    return out;
}

void TrapRuneStone::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    roundCnt = 0;
    Invoke("SetPosInit", 0.1f, [this] { SetPosInit(); });
}

// Starts from the free cells off the outer rim, then drops those whose reach overlaps too much
// with placed stones, and finally those stones' target cells. A stone whose placed flag is down
// claims nothing here.
std::vector<::Crdnt> TrapRuneStone::GetPutablePosList() {
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return {};
    std::vector<::Crdnt> list;
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 6; ++y)
            if (map->CanStepInto({x, y})) list.push_back({x, y});
    list = map->FilterNoneWayBlockObstaclePutPos(list);
    if (list.empty()) return list;
    std::unordered_set<::Crdnt> taken;
    const auto others = OtherStones(this);
    for (TrapRuneStone* s : others)
        if (s->HasSetPos())
            for (::Crdnt c : s->GetAttackablePos(s->Crdnt)) taken.insert(c);
    // Runs backwards so that an erase leaves the indices still to come unchanged. Two shared cells
    // are allowed, three are not: with reach 3, a stone at (2, 2) lets (3, 3) stay, sharing (2, 3)
    // and (3, 2), but removes (4, 2), which shares (1, 2), (3, 2) and (5, 2).
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        int shared = 0;
        for (::Crdnt c : GetAttackablePos(list[static_cast<size_t>(i)])) shared += taken.count(c) > 0;
        if (shared > 2) list.erase(list.begin() + i);
    }
    // Another stone may still be burrowing, so its target can read as free on the map.
    for (TrapRuneStone* s : others)
        if (s->HasSetPos()) list.erase(std::remove(list.begin(), list.end(), s->TogoPos()), list.end());
    return list;
}

void TrapRuneStone::SetPosInit() {
    // Set even if no cell is found: the stone then stays where it is and counts as placed for the
    // others.
    hasSetPos = true;
    const auto list = GetPutablePosList();
    Map64Ctrl* map = OnGrid.Get();
    if (list.empty() || !map) return;
    togoPos = RandomUtil::RandomOneFromList(list);
    eng::Log::Info("Rune Stone设置到了：" + CellText(togoPos));
    map->TransOnFloorThing(this, togoPos);
}

// The strike comes before the count, so it uses the cell held before a move. With
// ChangePosRoundCnt 3, the first call counts 1, the second counts 2 and lowers the placed flag,
// and the third resets the count to 0 and moves the stone.
void TrapRuneStone::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    bool struck = false;
    Player* p = lea::StagePlayer();
    if (p && Contains(GetAttackablePos(Crdnt), p->Crdnt) && EnemyCardCopy(kCard)) {
        eng::Log::Info("玩家在符文石柱攻击范围内");
        StrikeWithCard(kCard, Damage, "RuneSeal", Crdnt, p->Crdnt);
        if (SAnimFree && SAnimFree->HasThisAnim("Act")) SAnimFree->PlayAnimByName("Act", true);
        MapFeedbackHooks::SharedSound("EnvInteractives/RuneStone/Attack");
        if (p->ActMgr) {
            // The wait sits in the player's ActMgr and its end returns the stone to its normal
            // animation. The reference covers a stone destroyed in the meantime.
            eng::Ref<TrapRuneStone> self(this);
            p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.5f), this, [self] {
                if (self) self->StopAnim();
            });
        }
        struck = true;
    }
    ++roundCnt;
    if (roundCnt >= ChangePosRoundCnt) {
        roundCnt = 0;
        hasSetPos = false;
        // After a strike the move waits the same 1.5 seconds as the act above, so the stone does
        // not burrow away in the middle of it.
        if (struck)
            Invoke("ResetMyPos", 1.5f, [this] { ResetMyPos(); });
        else
            ResetMyPos();
    } else if (roundCnt == ChangePosRoundCnt - 1) {
        hasSetPos = false;  // no longer placed for the stones that move before it
    }
}

// A stone that finds no other placed, a lone one included, looks for a cell from which it reaches
// the player. Otherwise, or when there is none, it falls back on GetPutablePosList.
void TrapRuneStone::ResetMyPos() {
    StopAnim();
    Map64Ctrl* map = OnGrid.Get();
    if (!map || IsDestroying()) return;
    const auto others = OtherStones(this);
    const bool othersPlaced =
        std::any_of(others.begin(), others.end(), [](TrapRuneStone* s) { return s->HasSetPos(); });
    Player* p = lea::StagePlayer();
    if (!othersPlaced && p) {
        // Reach is the same in all four directions, so the cells reached from the player are also
        // the cells that reach the player.
        std::vector<::Crdnt> list = GetAttackablePos(p->Crdnt);
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
            if (!map->CanStepInto(list[static_cast<size_t>(i)])) list.erase(list.begin() + i);
        list = map->FilterNoneWayBlockObstaclePutPos(list);
        if (!list.empty()) {
            hasSetPos = true;
            togoPos = RandomUtil::RandomOneFromList(list);
            eng::Log::Info("Rune Stone设置到了攻击玩家范围：" + CellText(togoPos));
            BurrowTo(togoPos);
            return;
        }
    }
    hasSetPos = true;
    const auto list = GetPutablePosList();
    // The flag is already up, so a stone without a free cell stays put and still counts as placed.
    if (list.empty()) return;
    togoPos = RandomUtil::RandomOneFromList(list);
    eng::Log::Info("Rune Stone设置到了新位置：" + CellText(togoPos));
    BurrowTo(togoPos);
}

void TrapRuneStone::BurrowTo(::Crdnt to) {
    if (!ActMgr) return;
    AAMoveTo::ParamsDefine defaults;
    ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(lea::Move(AAMoveTo::ESRMoveAnimStyle::Burrow, to,
                                                                defaults.MoveDuration, false, false, false)),
                           this, nullptr);
}

void TrapRuneStone::StopAnim() {
    if (SAnimFree && SAnimFree->HasThisAnim("Normal")) SAnimFree->PlayAnimByName("Normal", true);
}

void TrapRuneStone::OnHoverDo() {
    OFTTrap::OnHoverDo();
    ShowCommonActionZoneOnHover(actionHLZoneCtrl, GetAttackablePos(Crdnt));
}

void TrapRuneStone::OnHoverLeaveDo() {
    OFTTrap::OnHoverLeaveDo();
    DestroyActionZone(actionHLZoneCtrl);
}

void TrapRuneStone::OnDestroy() {
    // A stone removed while hovered must take its zone with it, as the hover may not end in the
    // normal way.
    DestroyActionZone(actionHLZoneCtrl);
    OFTTrap::OnDestroy();
}

// ---- unstable pillar ----

std::vector<::Crdnt> TrapUnstablePillar::GetAttackablePos() const { return GridMapUtils::GetNB4Grid(Crdnt, false); }

void TrapUnstablePillar::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    // AliveRoundCntRng is a Crdnt serving as a pair of bounds: {4, 6} gives 4, 5 or 6 rounds.
    AliveRoundCnt = RandomUtil::RangeInclude(AliveRoundCntRng);
    roundCnt = 0;
}

void TrapUnstablePillar::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    Player* p = lea::StagePlayer();
    // roundCnt is still 0 at the first call, so a player beside the pillar is spared then. Left
    // alone with AliveRoundCnt 4, it collapses at the fourth call.
    if (roundCnt > 0 && p && Contains(GetAttackablePos(), p->Crdnt)) {
        Collapse();
        return;
    }
    if (++roundCnt >= AliveRoundCnt) Collapse();
}

void TrapUnstablePillar::Collapse() {
    if (IsDestroying() || hasCollapse) return;
    // Raised before the strike, so a call that comes back here during it stops at the guard
    // instead of striking again.
    hasCollapse = true;
    eng::Log::Info(name() + " collapses at " + CellText(Crdnt));
    CollapseOntoNeighbours(this, Damage);
    DestroyMe();
}

void TrapUnstablePillar::ReceiveActEff(
    OnFloorThing*, ::Crdnt, const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& triggerAndEffects) {
    // One effect with damage above 0 is enough, whatever its size; the return ends the search
    // there. Effects without damage leave the pillar standing.
    for (const auto& t : triggerAndEffects) {
        if (!t) continue;
        for (const auto& e : t->EffList)
            if (e && e->AttPreview && e->AttPreview->GetRuntimeDamageConstVal() > 0) {
                Collapse();
                return;
            }
    }
}

void TrapUnstablePillar::OnHoverDo() {
    OFTTrap::OnHoverDo();
    ShowCommonActionZoneOnHover(actionHLZoneCtrl, GetAttackablePos());
}

void TrapUnstablePillar::OnHoverLeaveDo() {
    OFTTrap::OnHoverLeaveDo();
    DestroyActionZone(actionHLZoneCtrl);
}

void TrapUnstablePillar::OnDestroy() {
    DestroyActionZone(actionHLZoneCtrl);
    OFTTrap::OnDestroy();
}
