/*
 * Lets a card be selected, aimed at tiles and played. Selecting builds a view from the tiles the
 * card detects, and a click in that view comes back to the card, which runs its behaviour series.
 * The end of the series leads to DealAfterUse, which may move the round on. Callbacks can outlive
 * the card, so they check the shared alive flag before touching it, and isInAnim keeps a second
 * play from starting while one runs.
 */
#include "game/legacy/ActionCardMdl.h"

#include <algorithm>

#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

ActionCardMdl::ActionCardMdl() = default;

// Callbacks hold only a weak pointer to the flag. Setting it false covers a call that arrives
// while the card is being destroyed; once the flag itself is gone, the expired pointer gives the
// same answer.
ActionCardMdl::~ActionCardMdl() { *alive = false; }

Creature* ActionCardMdl::FightPlayer() {
    FightContext* fight = FightContext::Current();
    return fight ? dynamic_cast<Creature*>(fight->PlayerThing()) : nullptr;
}

bool ActionCardMdl::ShouldEndRoundAfterUse() {
    Creature* p = FightPlayer();
    return p && p->HasActionDoneInMyTurn();
}

// The used-up state is worked out even when the round goes on, so it has to come before the early
// return.
void ActionCardMdl::DealAfterUse() {
    isInAnim = false;
    CalculateHasUsedUpThisRound();
    if (!ShouldEndRoundAfterUse()) return;
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->RoundCtrl) stage->RoundCtrl->DelayNextStep(0.3f);
}

// The amount passed in is ignored: each call takes one and stops at 0, so 3 becomes 2 and 0 stays
// 0.
void ActionCardMdl::CostConsumableAmt(int) { ConsumableAmt = std::max(0, ConsumableAmt - 1); }

ActionModeCtrlr* ActionCardMdl::BuildView(std::optional<HLInfoList> validTiles,
                                          std::function<std::optional<HLInfoList>(Crdnt)> detector,
                                          std::function<void(HighlightTileSlice*)> handler) {
    std::weak_ptr<bool> life = alive;
    auto live = [life] { return !life.expired() && *life.lock(); };
    // Both callbacks are wrapped, so callers may capture this freely: after the card is gone the
    // detector reports no tiles and the handler does nothing.
    return ActionModeView::BuildForCard(
        std::string(ClassName()) + "_ActionMCtrlr", std::move(validTiles),
        [live, detector](Crdnt c) { return live() ? detector(c) : std::nullopt; },
        [live, handler](HighlightTileSlice* s) {
            if (live()) handler(s);
        });
}

HLInfoList ActionCardMdl::GetSameGroupTiles(Crdnt crdnt, HLInfoList allInfoList) {
    HLInfoList out;
    // The helper returns pointers, so the tiles are copied out by value before the local list they
    // were picked from ends with this call.
    for (HighlightTileInfo* i : BSActorAct::GetSameGroupTiles(crdnt, allInfoList)) out.push_back(*i);
    return out;
}

void ACActorCardMdl::OnSelectRun() {
    // The old view goes first, so selecting twice does not leave two views for one card.
    ActionModeView::TearDown(actionModeCtrlr.Get());
    actionModeCtrlr = BuildView(
        DetectValidTiles(), [this](Crdnt c) { return DetectExecuteTiles(c); },
        [this](HighlightTileSlice* s) { ExecuteOnTileSlice(s); });
}

void ACActorCardMdl::CleanSelectRun() {
    ActionModeView::TearDown(actionModeCtrlr.Get());
    actionModeCtrlr = nullptr;
}

std::optional<HLInfoList> ACActorCardMdl::DetectValidTiles() {
    return GroupAndMakeHLTInfo(FilterValidPreviewTiles(GetPreviewTilesFull()));
}

void ACActorCardMdlV2::FromKey(const std::string& key) {
    ActBS = BSFactoryHelper::GenBSActAuto(key);
    InitDispThingByBSActorAct();
    // This resets apCost after the display set-up has already filled it, which is why the next
    // line reads it again. With a series costing 2 it goes 2, 1, 2; with no series all three
    // values stay 1.
    Weight = ConsumableAmt = apCost = 1;
    if (ActBS) apCost = ActBS->CostAP;
}

void ACActorCardMdlV2::InitDispThingByBSActorAct() {
    if (!ActBS) return;
    if (ActBS->InfoParams) {
        iconName = ActBS->InfoParams->IconName;
        titleKey = ActBS->InfoParams->NameKey;
        descKey = ActBS->InfoParams->DescKey;
    }
    apCost = ActBS->CostAP;
}

void ACActorCardMdlV2::InitBeforeUse() {
    // The executor is taken from the current fight, so this has to run before the series is used
    // in it.
    if (FightContext* fight = FightContext::Current(); fight && ActBS) ActBS->Executor = fight->PlayerThing();
}

void ACActorCardMdlV2::OnSelectRun() {
    ActionModeView::TearDown(actionModeCtrlr.Get());
    actionModeCtrlr = BuildView(
        DetectPlaceableTiles(), [this](Crdnt c) { return DetectExecutableTiles(c); },
        [this](HighlightTileSlice* s) { ExecuteOnTileSlice(s); });
}

void ACActorCardMdlV2::CleanSelectRun() {
    ActionModeView::TearDown(actionModeCtrlr.Get());
    actionModeCtrlr = nullptr;
}

std::optional<HLInfoList> ACActorCardMdlV2::DetectPlaceableTiles() {
    Creature* p = FightPlayer();
    if (!ActBS || !p) return std::nullopt;
    return ActBS->GetPlaceablePosList(p->Crdnt, nullptr, nullptr);
}

std::optional<HLInfoList> ACActorCardMdlV2::DetectExecutableTiles(Crdnt exeCrdnt) {
    Creature* p = FightPlayer();
    if (!ActBS || !p) return std::nullopt;
    return ActBS->GetExecutablePosList(p->Crdnt, exeCrdnt, nullptr, nullptr);
}

void ACActorCardMdlV2::ExecuteOnTileSlice(HighlightTileSlice* slice) {
    Creature* p = FightPlayer();
    if (isInAnim || !ActBS || !p || !slice || !slice->Info) return;
    // Set before the series starts, because the end callback may come before RunSeriesAt returns.
    // DealAfterUse then clears the flag, and the started branch below leaves it alone. If the
    // series does not start, the flag is cleared here so that the card can be tried again.
    isInAnim = true;
    std::weak_ptr<bool> life = alive;
    const bool started = ActBS->RunSeriesAt(p->Crdnt, slice->Info->Crdnt, [this, life] {
        if (!life.expired() && *life.lock()) DealAfterUse();
    });
    if (started)
        CleanSelectRun();
    else
        isInAnim = false;
}

void AC_EQShoe::CalculateHasUsedUpThisRound() {
    Creature* p = FightPlayer();
    // Points of 0 mark the card used up, 1 does not. This only ever sets the flag; it does not
    // clear one set earlier.
    if (p && (!p->CanDoMove || p->ActionPointCurr < 1)) HasUsedUpThisRound = true;
}

namespace {
// Points into the live preview, so the result must not be kept past the view. Null means there is
// no view, no preview or no detected tiles.
const HLInfoList* HeldValidTiles(const ACActorCardMdl& mdl) {
    ActionModeCtrlr* root = mdl.ActionModeCtrlrRT();
    ActionPreviewAreaCtrlr* preview = root ? root->ActionPreviewCtrl.Get() : nullptr;
    return preview && preview->DetectedValidTiles ? &*preview->DetectedValidTiles : nullptr;
}

HighlightTileInfo Renamed(const HighlightTileInfo& from, const std::string& sliceName) {
    HighlightTileInfo i;
    i.SliceName = sliceName;
    i.Crdnt = from.Crdnt;
    i.GroupName = from.GroupName;
    return i;
}
}  // namespace

HLInfoList ACHelper::SetAllValidHighlight(const ACActorCardMdl& actorCardMdl, const std::string& highlightName) {
    HLInfoList out;
    if (const HLInfoList* valid = HeldValidTiles(actorCardMdl))
        for (const auto& t : *valid) out.push_back(Renamed(t, highlightName));
    return out;
}

HLInfoList ACHelper::SetAllSameGroupHighlight(const ACActorCardMdl& actorCardMdl, Crdnt startCrdnt,
                                              const std::string& highlightName) {
    HLInfoList out;
    const HLInfoList* valid = HeldValidTiles(actorCardMdl);
    if (!valid) return out;
    // Two absent group names count as equal.
    const std::optional<std::string> group = BSActorAct::GetGroupName(startCrdnt, *valid);
    for (const auto& t : *valid)
        if (t.GroupName == group) out.push_back(Renamed(t, highlightName));
    return out;
}

// Walks from the cell next to the player to the map's edge: 1 is +x, 2 is -y, 3 is -x, anything
// else +y. Empty cells are added here; an occupied one is left to func, which may add it, set
// ToHit and return true to stop. Without func, occupied cells are passed over and the walk goes
// on.
ACHelper::LineAttInfo ACHelper::DetectAllRowLine(int dirFlag, const MakeLineOrBreakFunc& func) {
    LineAttInfo line;
    FightContext* fight = FightContext::Current();
    OnFloorThing* player = fight ? fight->PlayerThing() : nullptr;
    Map64Ctrl* map = fight ? fight->Board() : nullptr;
    if (!player) return line;
    const Crdnt step = dirFlag == 1 ? Crdnt{1, 0} : dirFlag == 2 ? Crdnt{0, -1} : dirFlag == 3 ? Crdnt{-1, 0} : Crdnt{0, 1};
    for (Crdnt c{player->Crdnt.x + step.x, player->Crdnt.y + step.y}; GridMapUtils::IsInMap(c);
         c = {c.x + step.x, c.y + step.y}) {
        const Map64Ctrl::OFTList* things = map ? map->GetOnFloorThingsByCrdnt(c) : nullptr;
        if (!things || things->empty()) {
            line.LineTileCrdnts.push_back(c);
            continue;
        }
        if (func && func(line, *things, c)) break;
    }
    return line;
}

HLInfoList ACHelper::MakeRowLineHLTInfo(const CrdntList*, const MakeLineOrBreakFunc& func) {
    HLInfoList out;
    for (int dir = 1; dir <= 4; ++dir) {
        const LineAttInfo line = DetectAllRowLine(dir, func);
        for (Crdnt c : line.LineTileCrdnts) {
            // The target is marked only if func also put its cell in the line. A target in
            // direction 2 then gives an "AttackTarget" tile in group "D2", with the other cells of
            // that line "Attackable" in the same group.
            const bool target = line.ToHit && line.ToHit->Crdnt == c;
            HighlightTileInfo& i = out.emplace_back(target ? "AttackTarget" : "Attackable", c);
            i.GroupName = "D" + std::to_string(dir);
        }
    }
    return out;
}
