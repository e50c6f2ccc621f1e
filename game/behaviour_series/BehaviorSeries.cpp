/*
 * Runs one act of a thing on the grid, from the check of the aimed cell to the launch of its
 * effects. An attack first asks its kind for two lists, the cells it may be aimed at and the cells
 * that aim affects, and refuses before anything is spent if either fails it. Only then does it
 * open the shared behaviour session, pay action points, note the round for its cooldown and queue
 * animation, tip, effect and sound. The base acts supply the session, cooldown and list helpers,
 * while the kinds override the lists and LaunchAll.
 */
#include "game/behaviour_series/BehaviorSeries.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviorMGR.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/UIGameCanvas.h"

// A null infoParams is replaced by an empty one, so InfoParams can be read after construction
// without a null check.
BehaviorSeries::BehaviorSeries(OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams)
    : Executor(executor), InfoParams(infoParams ? std::move(infoParams) : std::make_shared<InfoParamsDefine>()) {}

bool BehaviorSeries::RunSeries(std::function<void()> seriesEndDo) { return CreateBSSession(std::move(seriesEndDo)); }

bool BehaviorSeries::CreateBSSession(std::function<void()> seriesEndDo) {
    ActorBehaviorMGR* mgr = ActorBehaviorMGR::Instance();
    if (!ShouldCreateBSSession) {
        // Joining takes the running session's ID, or -1 when none runs, and reports success either
        // way. seriesEndDo is not passed on here, so the end call belongs to whoever opened the
        // session.
        sessId = mgr && mgr->CurrentSession ? mgr->CurrentSession->ID : -1;
        return true;
    }
    if (mgr && !mgr->CurrentSession) {
        const std::string who = Executor ? Executor->gameObject()->name() : std::string();
        sessId = mgr->StartNewABSession(who + " " + ClassName(), std::move(seriesEndDo));
        // A negative ID from the manager counts as a refusal and falls through to the warning
        // below, the same as a session already running.
        if (sessId >= 0) return true;
    }
    sessId = -1;
    eng::Log::Warning(std::string(ClassName()) + " refused: a behaviour session is still running");
    return false;
}

void BehaviorSeries::ShowExeTxtTip() {
    if (OnExeTxtTip.empty() || !Executor) return;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // The tip is cosmetic: with no canvas, another kind of panel or no tip controller it is
    // skipped and the act carries on.
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    if (!panel || !panel->TxtTipCtrl) return;
    panel->TxtTipCtrl->PlayTxtOnThingPos(
        {Executor->transform().position(), eng::Localization::Translate(OnExeTxtTip), eng::Color::White()});
}

void BehaviorSeries::PlayOnExeFXOnExecutor() {
    if (OnExeFXOnExecutor.empty() || !Executor) return;
    eng::GameObject* anchor = Executor->GetTransByBodyPos(OnExeFXOnExecutorPos);
    if (!anchor) return;
    StageCtrl* stage = StageCtrl::Current();
    eng::GameObject* parent = stage ? stage->FXRuntimeParent.Get() : nullptr;
    // The effect is parented to the stage's effect node, not to the body part, and takes the body
    // part's position once, at spawn.
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(OnExeFXOnExecutor, parent))
        fx->transform().SetPosition(anchor->transform().position());
}

void BehaviorSeries::PlayExeSound() {
    if (OnExeSound.empty()) return;
    if (auto* lib = GameSoundFXLib::Instance()) lib->FetchAudioSource(OnExeSound, false, true, false);
}

BSActorAct::BSActorAct(OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams)
    : BehaviorSeries(executor, std::move(infoParams)) {}

std::optional<HLInfoList> BSActorAct::GetPlaceablePosList(Crdnt, const CrdntList*, const CrdntList*) {
    return std::nullopt;
}

std::optional<HLInfoList> BSActorAct::GetExecutablePosList(Crdnt, Crdnt, const CrdntList*, const CrdntList*) {
    return std::nullopt;
}

bool BSActorAct::CanRunAt(Crdnt, Crdnt) { return true; }

// The base run only opens the session. It neither pays CostAP nor records the cooldown, so a kind
// that overrides it has to do both itself, as BSAttackAct does.
bool BSActorAct::RunSeriesAt(Crdnt, Crdnt, std::function<void()> seriesEndDo) {
    return CreateBSSession(std::move(seriesEndDo));
}

// A kind without a placeable list gives false for every cell, which is also what the base class
// gives.
bool BSActorAct::IsInPlaceableCrdnt(Crdnt startCrdnt, Crdnt check) {
    const auto list = GetPlaceablePosList(startCrdnt, nullptr, nullptr);
    return list && std::any_of(list->begin(), list->end(), [&](const HighlightTileInfo& i) { return i.Crdnt == check; });
}

// Nullopt means the cell is not in the list, while an empty string means it is listed without a
// group. The first entry for the cell decides.
std::optional<std::string> BSActorAct::GetGroupName(Crdnt crdnt, const HLInfoList& allInfoList) {
    for (const auto& i : allInfoList)
        if (i.Crdnt == crdnt) return i.GroupName;
    return std::nullopt;
}

// Cells without a group give an empty result, so ungrouped tiles are not taken for one big group.
// The pointers lead into allInfoList and hold only while its elements stay in place.
std::vector<HighlightTileInfo*> BSActorAct::GetSameGroupTiles(Crdnt crdnt, HLInfoList& allInfoList) {
    std::vector<HighlightTileInfo*> out;
    const auto group = GetGroupName(crdnt, allInfoList);
    if (!group || group->empty()) return out;
    for (auto& i : allInfoList)
        if (i.GroupName == group) out.push_back(&i);
    return out;
}

namespace {
int CurrentRound() {
    FightContext* f = FightContext::Current();
    return f ? f->RoundNum().value_or(0) : 0;
}
}  // namespace

// A hold-release act is booked one round earlier, so its cooldown ends one round sooner. Used in
// round 3, it stores 2, and any other act stores 3.
void BSActorAct::RecordUseAndSetCD() { lastRunRound = CurrentRound() - (IsHoldReleaseType ? 1 : 0); }

// The comparison is strict: with CDRound 2 and a use in round 3, 5 < round first holds in round 6.
// The -9999 that ResetCD stores makes an ordinary cooldown pass at once, even where CurrentRound
// gives 0 for want of a fight.
bool BSActorAct::IsCDOK() const { return CDRound < 1 || CDRound + lastRunRound < CurrentRound(); }

std::vector<Crdnt> BSActorAct::HeldExecutableCells(Crdnt startCrdnt, Crdnt exeCrdnt) {
    std::vector<Crdnt> out;
    if (auto list = GetExecutablePosList(startCrdnt, exeCrdnt, nullptr, nullptr))
        for (const auto& i : *list) out.push_back(i.Crdnt);
    return out;
}

bool BSActorAct::ExecutorCanPay(int cost) const {
    auto* c = dynamic_cast<Creature*>(Executor.Get());
    return !c || cost <= 0 || c->ActionPointCurr >= cost;
}

bool BSAttackAct::CanRunAt(Crdnt startCrdnt, Crdnt exeCrdnt) {
    if (!IsInPlaceableCrdnt(startCrdnt, exeCrdnt)) return false;
    // A hold-release act needs only a valid aim; whether something attackable stands in the
    // affected cells is not asked.
    if (IsHoldReleaseType) return true;
    const auto list = GetExecutablePosList(startCrdnt, exeCrdnt, nullptr, nullptr);
    if (!list) return false;
    for (const auto& i : *list)
        if (HasAttackableThingsHere(i.Crdnt)) return true;
    return false;
}

bool BSAttackAct::RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) {
    if (!CanRunAt(startCrdnt, exeCrdnt)) {
        eng::Log::Warning(std::string(ClassName()) + " can not exe attack at:" + CrdntText(exeCrdnt));
        return false;
    }
    auto posInfoList = GetExecutablePosList(startCrdnt, exeCrdnt, nullptr, nullptr);
    // CanRunAt does not look at this list for hold-release acts, so a missing or empty one has to
    // be caught here, before the session opens.
    if (!posInfoList || posInfoList->empty()) {
        eng::Log::Error(std::string(ClassName()) + " get empty executable list at:" + CrdntText(exeCrdnt));
        return false;
    }
    // Short of points, the attack refuses rather than act for free.
    if (!WillBurnOutAP && !ExecutorCanPay(CostAP)) {
        eng::Log::Warning(std::string(ClassName()) + " can not exe attack at:" + CrdntText(exeCrdnt) +
                          " (not enough action points)");
        return false;
    }
    // Payment and cooldown come after this line, so a refused session costs the executor nothing.
    if (!CreateBSSession(std::move(seriesEndDo))) return false;
    if (auto* c = dynamic_cast<Creature*>(Executor.Get())) {
        // WillBurnOutAP takes whatever the creature has left: with CostAP 2 and 5 points it pays
        // 5, and with 1 point it still runs and pays 1. Without it the same act pays 2.
        if (CostAP > 0)
            c->CostActionPoint(WillBurnOutAP ? c->ActionPointCurr : CostAP);
        else if (WillBurnOutAP)
            c->CostActionPoint(c->ActionPointCurr);
    }
    RecordUseAndSetCD();
    PlayAttAnim(exeCrdnt);
    if (OnExeJustWaitDuration > 0.01f && Executor && Executor->BehaviorCtrlr)
        Executor->BehaviorCtrlr->AddAddition(std::make_shared<ABAJustWait>(OnExeJustWaitDuration, nullptr, ""));
    ShowExeTxtTip();
    PlayOnExeFXOnExecutor();
    PlayExeSound();
    LaunchAll(startCrdnt, exeCrdnt, *posInfoList);
    return true;
}

bool BSAttackAct::HasAttackableThingsHere(Crdnt exeCrdnt) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    Map64Ctrl::OFTList* l = map ? map->GetOnFloorThingsByCrdnt(exeCrdnt) : nullptr;
    if (!l) return false;
    // Things that are not OFTCanBeHit count only if the kind accepts them through
    // IsThisNotCanBeHitThingAttackable, which refuses by default.
    for (OnFloorThing* o : *l)
        if (o && (dynamic_cast<OFTCanBeHit*>(o) || IsThisNotCanBeHitThingAttackable(o))) return true;
    return false;
}

// Turns "aim to affected cells" round into "affected cell to aims". If aim A affects X and Y, and
// aim B affects Y, the result is X with {A} and Y with {A, B}. The linear search keeps the order
// of first appearance, which a sorted map would lose.
std::vector<std::pair<Crdnt, CrdntList>> BSActorAct::AimsByAffectedCell(Crdnt startCrdnt, const CrdntList* whtList,
                                                                             const CrdntList* blkList,
                                                                             const CrdntList* exeWhtList,
                                                                             const CrdntList* exeBlkList) {
    std::vector<std::pair<Crdnt, CrdntList>> out;
    const auto places = GetPlaceablePosList(startCrdnt, whtList, blkList);
    if (!places) return out;
    for (const auto& aim : *places) {
        const auto exes = GetExecutablePosList(startCrdnt, aim.Crdnt, exeWhtList, exeBlkList);
        if (!exes) continue;
        for (const auto& e : *exes) {
            auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == e.Crdnt; });
            if (it == out.end()) it = out.insert(out.end(), {e.Crdnt, {}});
            it->second.push_back(aim.Crdnt);
        }
    }
    return out;
}

std::vector<std::pair<Crdnt, CrdntList>> BSAttackAct::GetAllHitableCrdntDict(Crdnt startCrdnt, const CrdntList* whtList,
                                                                             const CrdntList* blkList,
                                                                             const CrdntList* exeWhtList,
                                                                             const CrdntList* exeBlkList) {
    return AimsByAffectedCell(startCrdnt, whtList, blkList, exeWhtList, exeBlkList);
}

// Nullopt means no aim reaches the cell. A found entry holds at least one aim, since a cell enters
// the table together with its first one.
std::optional<CrdntList> BSAttackAct::GetExePosToHitThere(Crdnt startCrdnt, Crdnt checkHitCrdnt,
                                                          const CrdntList* whtList, const CrdntList* blkList) {
    for (auto& [hit, aims] : GetAllHitableCrdntDict(startCrdnt, whtList, blkList, nullptr, nullptr))
        if (hit == checkHitCrdnt) return aims;
    return std::nullopt;
}

void BSAttackAct::PlayAttAnim(Crdnt exeCrdnt) {
    if (Executor && Executor->BehaviorCtrlr)
        Executor->BehaviorCtrlr->AddAction(std::make_shared<ABAttack>(5.0f, nullptr, "", ABAttack::ParamDefine{exeCrdnt}));
}

void BSAttackAct::DealSelfExeBehavior(const std::optional<BehaviorExeParamDefine>& selfRunBahavior, Crdnt exeCrdnt) {
    if (!selfRunBahavior || selfRunBahavior->BehaviorClassName != "ABDash" || !Executor) return;
    ABDash::ExeParamDefine p;
    p.ParseStrParams(selfRunBahavior->BehaviorParam.StrParam);
    // Direction is set after the string is parsed, so the aimed cell decides it, measured from
    // where the executor stands at this moment.
    p.Direction = GridMapUtils::GetRelDirection(Executor->Crdnt, exeCrdnt);
    if (Executor->BehaviorCtrlr) Executor->BehaviorCtrlr->AddAction(std::make_shared<ABDash>(5.0f, nullptr, "", p));
}
