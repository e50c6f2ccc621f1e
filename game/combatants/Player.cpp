/*
 * Drives the player from the start cell through each turn. A normal start offers cells, lands the
 * player with a transport move and begins the turn in OnInitPosSetAnimEnd; other starts begin it
 * at once. Each turn builds a new action-mode machine, whose states put up and clear the highlight
 * zones. Walking and its undo share walkSnapshot, walkStepPointRuntime and the step caches. Hand,
 * item bar and screen are reached through interfaces that may be unset, and delayed callbacks
 * check a Ref to the player before using it.
 */
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/PlayerScreen.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/map/FightTips.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/NPCInStage.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/fight/FTRoundSteps.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
using ETrigger = LegendArtifactInventory::ETrigger;

void NotifyLA(ETrigger at) {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->NTFAndRunEffect(at);
}

GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }

bool IsWizardRun() {
    GameSessionData* s = Sess();
    return s ? s->IsWizard() : RunQueries::CharactorCategoryKey() == "Wizard";
}

Map64Ctrl* Grid() { return StageCtrl::CurrentMap(); }

// Without a map there is no register to leave, so the zone's object is destroyed directly. A null
// zone is ignored, which lets callers pass a Ref's content unchecked.
void Unregister(HSV3ZoneCtrl* zone) {
    if (!zone) return;
    if (Map64Ctrl* map = Grid())
        map->UnregisterHLSliceV3Ctrl(zone, true);
    else
        eng::Destroy(zone->gameObject());
}

bool ZoneHas(const eng::Ref<HSV3ZoneCtrl>& zone, ::Crdnt c) { return zone && zone->GetHLSliceByCrdnt(c); }

// No stage counts as not idle, so clicks that ask here are ignored then.
bool IsStageIdle() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->IsNothingRunningByAction(true);
}

std::string CrdntText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// A 0.2 s fade-over move onto the cell that costs no step points, keeps the facing and is silent.
AAMoveTo::ParamsDefine TransportMove(::Crdnt to) {
    AAMoveTo::ParamsDefine p;
    p.ToGoCrdnt = to;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = false;
    p.ShouldPlayBodyMoveSound = false;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::Transport;
    p.MoveDuration = 0.2f;
    return p;
}
}  // namespace

// ---- action modes ----

void PlrActMdST_Move::Execute(Player* p) {
    if (p) p->DetectWalkableArea();
}
void PlrActMdST_Move::Exit(Player* p) {
    if (p) p->UnregistAndDestroyAllHLZone();
}
void PlrActMdST_CoreAction::Execute(Player* p) {
    if (p) p->GetReadyToDoCoreAct();
}
void PlrActMdST_CoreAction::Exit(Player* p) {
    if (!p) return;
    p->UnregistAndDestroyAllHLZone();
    // The tip is given only while step points remain; with none left the player could not walk
    // anyway.
    if (p->walkStepPointRuntime > 0 && p->IsHoldingActBuffDebuff("hs_actDebuff_noMove"))
        MapFeedbackHooks::TextTip(eng::Localization::Translate("hs_actDebuff_noMove"), p->transform().position());
}
void PlrActMdST_UseItem::Execute(Player* p) {
    if (p) p->GetReadyToUseItem();
}
void PlrActMdST_UseItem::Exit(Player* p) {
    if (p) p->UnregistAndDestroyAllHLZone();
}

// ---- creation ----

Player::Player() = default;
Player::~Player() = default;

namespace {
// The controller of the class, reused when a recycled player object still carries one and
// removed when the character has none; a controller that cannot be made leaves the character
// plain, with one warning.
template <class T>
T* ClassCtrl(Player& p, bool wanted, const char* className) {
    T* c = p.gameObject()->GetComponent<T>();
    if (!wanted) {
        if (c) eng::Destroy(c);
        return nullptr;
    }
    if (c) return c;
    auto made = eng::ComponentRegistry::Create(className, nullptr);
    // The type is checked before the component is attached, so a registry entry of another class
    // never lands on the player and the cast below is valid.
    if (!dynamic_cast<T*>(made.get())) {
        eng::Log::Warning(std::string("Player: no class controller ") + className + ", the character plays without it");
        return nullptr;
    }
    return static_cast<T*>(p.gameObject()->AttachComponent(std::move(made)));
}
}  // namespace

// A class that doesn't apply leaves its pointer null, which the rest of the code tests before use.
// The wizard's player is set before InitOffensiveMode because the switch in there writes the
// core-act parameters through it. The starshield goes by the character's name, the other two by
// its category.
void Player::AttachClassCtrls(const std::string& charactorCategoryKey, const std::string& charactorNameKey) {
    MageCtrl = ClassCtrl<MagePlayerCtrl>(*this, charactorCategoryKey == "Wizard", "MagePlayerCtrl");
    if (MageCtrl) {
        MageCtrl->SetPlayer(this);
        MageCtrl->InitOffensiveMode();
    }
    StarshieldCtrl = ClassCtrl<StarshieldPlayerCtrl>(
        *this, charactorNameKey == "Warrior_Defense" || charactorNameKey == "Warrior_Vagrant", "StarshieldPlayerCtrl");
    if (StarshieldCtrl) StarshieldCtrl->SetPlayer(this);
    TricksterCtrl = ClassCtrl<TricksterPlayerCtrl>(*this, charactorCategoryKey == "Trickster", "TricksterPlayerCtrl");
    if (TricksterCtrl) TricksterCtrl->SetPlayer(this);
}

void Player::Start() {
    Creature::Start();
    if (SAnim)
        if (GameSessionData* s = Sess(); s && SAnim->HasThisAnim(s->CharactorNameKey))
            SAnim->PlayAnimByName(s->CharactorNameKey, false);
    EventManager::StartListening("AnyEnemyDie", this, &Player::CheckOnAnyEnemyDieInMyTurn);
    // Remembers that the listener was added, so OnDestroy removes it only if Start has run.
    listensEnemyDie = true;
}

void Player::ShowCharactorBody(const std::string& charactorNameKey) {
    if (!SR || !GameAPPGlobal::Conf_PlayerCharactorDefines) return;
    const PlayerCharactorDefine* def =
        GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey(charactorNameKey);
    if (!def) return;
    // Without its art the character keeps the template's body rather than a labelled block.
    auto body = eng::Sprite::Load(def->GetBodySpritePath());
    if (body && !body->isPlaceholder()) SR->sprite = body;
}

void Player::Update() {
    Creature::Update();
    // Tested after the base update, so a death or destruction in it stops the work below in the
    // same frame.
    if (!gameObject() || isDestroying || HasDead()) return;
    if (GameSessionData* s = Sess(); s && s->CharactorNameKey == "Warrior_Berserker" && SR && SAnim && HPMax > 0) {
        // The second body shows below a quarter of the health: a fill rate of 0.24 selects it,
        // 0.25 doesn't. The animation is started only when the name differs, or it would restart
        // every frame.
        const char* body = GetHPFillRate() < 0.25f ? "Warrior_Berserker_EX2" : "Warrior_Berserker";
        if (SAnim->GetCurrentAnimName() != body) SAnim->PlayAnimByName(body, false);
    }
    if (FightDeck* deck = FightDeck::Current()) {
        // Each card added since the last frame fires one event: a list grown from 3 to 5 fires
        // two. The size is read once before the loop, so cards destroyed by a handler are told in
        // the next frame. A list that shrank only lowers the stored count.
        const int destroyed = static_cast<int>(deck->DestroyedList.size());
        for (int i = lastDestroyCardListCnt; i < destroyed; ++i) TriggerForHSMgrs("OnCardExhausted");
        lastDestroyCardListCnt = destroyed;
    }
}

void Player::OnDestroy() {
    if (listensEnemyDie) EventManager::StopListening("AnyEnemyDie", this, &Player::CheckOnAnyEnemyDieInMyTurn);
    listensEnemyDie = false;
    // The player's abilities end with their removals told; the base then ends the rest.
    if (AbilityHSMgr) AbilityHSMgr->ForceCleanAll(true);
    Creature::OnDestroy();
}

// ---- kill counters ----

namespace {
// Answers only when stage, round controller and step machine all exist, so callers may use StepFSM
// and the current stage without further tests.
FTRoundCtrl* RoundsWithSteps() {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    return rounds && rounds->StepFSM ? rounds : nullptr;
}
}  // namespace

void Player::CheckOnAnyEnemyDieInMyTurn() {
    FTRoundCtrl* rounds = RoundsWithSteps();
    if (!rounds) return;
    const std::string step = rounds->CurrentStepName();
    if (step != "FTRoundStepPlayerStep" && step != "FTRoundStepBeforePlayerStep" &&
        step != "FTRoundStepAfterPlayerStep")
        return;
    // Two counts with different lives: the first restarts every turn, the second is the streak
    // that RefreshOnMyTurnStart clears after a turn without a kill.
    ++enemyKilledCntInMyTurn;
    ++enemyContinuousKillCnt;
    isContinuousKillThisTurn = true;
    StageCtrl::Current()->RecordContinuousKillMoneyAward(enemyContinuousKillCnt);
    if (GameSessionData* s = Sess())
        s->InSessStat.MaxContinousKill = std::max(s->InSessStat.MaxContinousKill, enemyContinuousKillCnt);
}

void Player::OnHPEmptyDead() {
    // A resurrection gets the first chance; when it saves the player, the base death handling
    // never runs.
    if (LEIH_Resurrection::SaveThePlayerOfRun()) return;
    Creature::OnHPEmptyDead();
}

// A kill outside the player's own steps extends the streak but leaves the count of this turn
// alone. The flag has to be set here too, or the next turn start would clear the streak.
void Player::NTFAnyEnemyDieByMeNotMyTurn() {
    if (!RoundsWithSteps()) return;
    ++enemyContinuousKillCnt;
    isContinuousKillThisTurn = true;
    StageCtrl::Current()->RecordContinuousKillMoneyAward(enemyContinuousKillCnt);
}

// ---- zones and modes ----

void Player::UnregistAndDestroyAllHLZone() {
    eng::Log::Info("Player UnregistAndDestroyAllHLZone");
    // The walkable zone is hidden and kept, so that DetectWalkableArea can show it again if its
    // tiles are the same. There is room for one spare, so an older one is unregistered first. The
    // other zones are removed for good.
    if (HSV3ZoneCtrl* walkable = WalkableHLZoneCtrl.Get()) {
        Unregister(hiddenWalkableHLZoneCtrl.Get());
        walkable->Hide();
        hiddenWalkableHLZoneCtrl = walkable;
        WalkableHLZoneCtrl = nullptr;
    }
    for (HSV3ZoneCtrl* z :
         {CoreActionPlacableHLZoneCtrl.Get(), CoreActionExecutableHLZoneCtrl.Get(), ItemUsePlacableHLZoneCtrl.Get(),
          ItemUseExecutableHLZoneCtrl.Get(), WalkPreviewHLZoneCtrl.Get()})
        Unregister(z);
}

bool Player::IsInPlacableHLZone(::Crdnt crdnt) const {
    return ZoneHas(CoreActionPlacableHLZoneCtrl, crdnt) || ZoneHas(ItemUsePlacableHLZoneCtrl, crdnt);
}

bool Player::IsInExecutableHLZone(::Crdnt crdnt) const { return ZoneHas(CoreActionExecutableHLZoneCtrl, crdnt); }

// Parameters set on the player, such as those of the wizard's mode, come first. Only without them
// does the character's definition supply style, offset and length, and without a definition the
// base decides.
PlaceZoneParamsDefine Player::GetMyAttCoreActPlaceZone() {
    if (CoreActPlaceZoneParams || !CharactorDefine) return Creature::GetMyAttCoreActPlaceZone();
    PlaceZoneParamsDefine r;
    r.ZoneStyle = static_cast<PlaceZoneParamsDefine::EZoneStyle>(CharactorDefine->AttActPlaceStyle);
    r.Offset = CharactorDefine->AttActPlacePosOffset;
    r.Length = CharactorDefine->AttActPlacePosLength;
    return r;
}

Player::CardList Player::GetAllSelectedCardOrItemCard() const {
    // Before the first turn has built the machine, the core-action mode is assumed, so selected
    // cards are still reported. In the move mode the list is empty, whatever is selected.
    const std::string mode = ActionModeFSM ? ActionModeFSM->GetCurrentStateName() : "PlrActMdST_CoreAction";
    if (mode == "PlrActMdST_UseItem") return GetItemCardToUse();
    if (mode != "PlrActMdST_CoreAction") return {};
    return FightDeck::CurrentSelection().value_or(CardList{});
}

Player::CardList Player::GetItemCardToUse() const {
    CardPtr card = FightItemBar::Get().CardInUse();
    return card ? CardList{card} : CardList{};
}

std::optional<Player::CardList> Player::GetAllMyHandCardDefines() {
    return FightDeck::CurrentHand();
}

std::optional<Player::CardList> Player::GetAllMyCardDefines() {
    FightDeck* deck = FightDeck::Current();
    // Without a deck the answer is an empty list, not an empty optional.
    return deck ? deck->GetAllMyCards(false) : CardList{};
}

void Player::RefreshPlayerToDoActMode() { HandStates::Get().RefreshPlayerTodoAct(); }

void Player::ChooseActionMode(bool anyCardSelected, bool anyItemInUse) {
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->HasStageEnd()) return;
    if (!ActionModeFSM) return;
    // A card and an item at once is a contradiction; it is logged and the current mode stays as it
    // is.
    if (anyCardSelected && anyItemInUse) {
        eng::Log::Error("异常，又有卡选择了又有道具选择了");
        return;
    }
    const char* mode = anyCardSelected ? "PlrActMdST_CoreAction"
                       : anyItemInUse  ? "PlrActMdST_UseItem"
                                       : "PlrActMdST_Move";
    ActionModeFSM->CheckAndChangeState(mode, true);
}

void Player::InitActionModeFSM() {
    // The states must be registered before ChooseActionMode asks for one by name. Replacing the
    // machine means that each turn starts without a mode from the turn before.
    ActionModeFSM = std::make_unique<PlayerActionModeFSM>(this);
    ActionModeFSM->Register(std::make_unique<PlrActMdST_Move>());
    ActionModeFSM->Register(std::make_unique<PlrActMdST_CoreAction>());
    ActionModeFSM->Register(std::make_unique<PlrActMdST_UseItem>());
}

// ---- the hand's states, with a fallback while no hand is wired ----

namespace {
// The hand's draw state deals and then switches to its play state, which chooses the action
// mode; without a hand the player goes straight to choosing (no card, no item: the move mode).
void HandDrawThenPlay(Player* p) {
    if (HandStates::Get().Present())
        HandStates::Get().ToDrawState();
    else if (p)
        p->ChooseActionMode(false, false);
}
void HandPlay(Player* p) {
    if (HandStates::Get().Present())
        HandStates::Get().ToPlayState();
    else if (p)
        p->ChooseActionMode(false, false);
}
void ShowEnterStageTip(Player* p, bool show) {
    if (p->GOEnterStageTip) p->GOEnterStageTip->SetActive(show);
}
}  // namespace

// ---- start position and turn cycle ----

void Player::DoActionBeforeStagePlay() {
    eng::Log::Info("Player DoActionBeforeStagePlay");
    if (IsWizardRun()) ShouldKeepActionPoint = true;
    GameSessionData* sess = Sess();
    if (sess) {
        // In a normal start RefreshOnPlayStart runs only after the start cell is chosen; these
        // values serve until it reads the session again.
        HPMax = sess->PlayerMaxHP;
        HPCurr = sess->PlayerCurrHP;
    }
    PlayerScreen::Get().CleanHSList();
    if (sess) {
        MaxSaveAP = sess->PlayerMaxSaveAP;
        WalkStepPoint = sess->PlayerWalkStepPoint;
    }
    StageCtrl* stage = StageCtrl::Current();
    auto situation = stage ? stage->StartSituation : StageCtrl::EStartSituation::Normal;
    if (situation == StageCtrl::EStartSituation::SurpriseAttack) {
        // No fight starts this way and nothing would place the player: prepare as a normal start.
        eng::Log::Warning("Player DoActionBeforeStagePlay: start situation SurpriseAttack prepared as Normal");
        situation = StageCtrl::EStartSituation::Normal;
    }
    switch (situation) {
    case StageCtrl::EStartSituation::TutorialInit:
    case StageCtrl::EStartSituation::BeSurpriseAttack:
        // Both situations skip the choice of a cell, so the flag is set here; EndMyTurn returns at
        // once while it is false.
        hasSetStartPos = true;
        FightItemBar::Get().Init();
        PlayerScreen::Get().ShowPlayStartWidgets();
        if (situation == StageCtrl::EStartSituation::TutorialInit)
            DoActionMyTutorialTurn();
        else
            DoActionInMyTurn();
        ShowEnterStageTip(this, false);
        break;
    case StageCtrl::EStartSituation::Normal:
    case StageCtrl::EStartSituation::SurpriseAttack: OpenStartCellChoice(); break;
    }
    NotifyLA(ETrigger::StageReady);
    eng::Ref<Player> self(this);
    Invoke("TryPopTrap", 0.1f, [self] {
        if (self) self->TryPopTrap();
    });
}

void Player::OpenStartCellChoice() {
    GameSessionData* sess = Sess();
    if (sess) ActionPointCurr = sess->PlayerMaxAP;
    walkStepPointRuntime = WalkStepPoint;
    // The zero has to come before the bonuses, so a wizard with both kinds sees 0 + 1 + 2 = 3
    // points. Several of the first three artifacts together still add only 1.
    if (IsWizardRun()) ActionPointCurr = 0;
    // Shown during the choice only; the landing's turn start refills over them.
    if (RunQueries::HasThisLA("la_boss_addAPPerOddTurns") || RunQueries::HasThisLA("la_boss_addAP") ||
        RunQueries::HasThisLA("la_c1_addAPFirstRound"))
        ActionPointCurr += 1;
    if (RunQueries::HasThisLA("la_c2_atLeastMP")) ActionPointCurr += 2;

    Map64Ctrl* map = Grid();
    // The player is parked away from the board, so that it stands on none of the cells offered.
    if (map) map->TransPlayerInit(this, {99, 99});
    std::vector<::Crdnt> candidates = GridMapUtils::GetMapBorderCrdnts();
    if (RunQueries::HasThisLA("la_boss_initPosFullMap")) {
        // The whole board replaces the border cells. The step bonus is 2, and 1 or 2 more with a
        // second artifact: 3 points become 6 with la_firstIsBetter, which wins if both are held.
        // RefreshOnMyTurnStart adds the same amounts again in round 1.
        candidates = GridMapUtils::GetFullMapCrdnts();
        walkStepPointRuntime += 2;
        if (RunQueries::HasThisLA("la_firstIsBetter"))
            walkStepPointRuntime += 1;
        else if (RunQueries::HasThisLA("la_firstIsBetter2"))
            walkStepPointRuntime += 2;
    }
    auto tilesOf = [map](const std::vector<::Crdnt>& cells) {
        std::vector<HighlightTileInfo> tiles;
        for (::Crdnt c : cells)
            if (map && map->CanStepInto(c)) {
                HighlightTileInfo t;
                t.SliceName = "PosSetOnStart";
                t.Crdnt = c;
                tiles.push_back(std::move(t));
            }
        return tiles;
    };
    std::vector<HighlightTileInfo> tiles = tilesOf(candidates);
    // A board whose candidates are all blocked still offers every cell the player can enter.
    if (tiles.empty()) tiles = tilesOf(GridMapUtils::GetFullMapCrdnts());

    if (HandStates& hand = HandStates::Get(); hand.Present()) {
        // The cards are dealt while the cell is being chosen, and the hand then holds;
        // OnInitPosSetAnimEnd sends it on to the play state after the landing.
        hand.ToDrawState();
        hand.HoldAfterDraw();
    }
    PlayerScreen::Get().ShowAsPlayerSetPosToStart();
    ShowEnterStageTip(this, true);
    // A stored choice is replayed before the tiles are looked at, so no choice zone is put up for
    // it.
    if (CheckInterruptStartSet()) return;
    // With no cell to click the fight could never begin, so the player leaves it instead of
    // waiting. A missing map ends here too, as it gives no tiles.
    if (tiles.empty()) {
        eng::Log::Error("Player: no cell of the board can be entered, the start cell cannot be chosen");
        ShowEnterStageTip(this, false);
        if (StageCtrl* stage = StageCtrl::Current()) stage->EscapeFight();
        return;
    }
    eng::Ref<Player> self(this);
    startPosPlaceHLSCtrl = HSV3ZoneCtrl::CreateNew(
        "PlayerSetStartPos", this, &tiles, nullptr, nullptr,
        [self](HighlightSliceV3* s) {
            if (self) self->SetStartPosAndDoAction(s);
        },
        true);
}

bool Player::CheckInterruptStartSet() {
    if (!GameInterruptSaveLoad::Load<bool>(kSavStartSetOK, false)) return false;
    // A missing cell loads as (-1, -1), which fails the map test. A cell that can't be entered is
    // refused unless the player already stands on it. Each false leaves the choice to the player.
    const ::Crdnt c = GameInterruptSaveLoad::Load<::Crdnt>(kSavStartCrdnt, {-1, -1});
    if (!GridMapUtils::IsInMap(c)) return false;
    Map64Ctrl* map = Grid();
    if (!(c == Crdnt) && (!map || !map->CanStepInto(c))) return false;
    DoSetStartPosAndDoAction(c);
    const std::string mode = GameInterruptSaveLoad::Load<std::string>(kSavStartMageMode, "");
    // There are just two modes, so when the saved name is valid and differs from the current one,
    // a single SwitchMode reaches it.
    if (!mode.empty() && MageCtrl) {
        if (!MagePlayerCtrl::ModeOfName(mode))
            eng::Log::Warning("Player: the saved wizard mode \"" + mode + "\" is no mode, ignored");
        else if (MageCtrl->GetCurrModeName() != mode)
            MageCtrl->SwitchMode();
    }
    return true;
}

void Player::SetStartPosAndDoAction(HighlightSliceV3* slice) {
    // Once the landing has begun, hasSetStartPos makes a second click on the zone do nothing.
    if (!slice || !slice->Info || !IsStageIdle() || hasSetStartPos) return;
    HandStates::Get().SaveInterruptCards();
    // The cell is copied first: without an act manager the landing ends inside the next call,
    // which also unregisters the zone this slice belongs to.
    const ::Crdnt c = slice->Info->Crdnt;
    DoSetStartPosAndDoAction(c);
    // CheckInterruptStartSet reads these entries back and looks at the cell and mode only if this
    // flag is true. They are written to the file at once, so an interruption right after the
    // landing starts doesn't lose the choice.
    GameInterruptSaveLoad::Save<bool>(kSavStartSetOK, true);
    GameInterruptSaveLoad::Save<::Crdnt>(kSavStartCrdnt, c);
    if (MageCtrl) GameInterruptSaveLoad::Save<std::string>(kSavStartMageMode, MageCtrl->GetCurrModeName());
    GameInterruptSaveLoad::SaveToFileNow();
}

void Player::DoSetStartPosAndDoAction(::Crdnt crdnt) {
    if (IsWizardRun()) ActionPointCurr = 0;
    // Has to come before the landing ends, because RefreshOnMyTurnStart returns early while
    // hasInitOnPlayStart is false.
    RefreshOnPlayStart();
    hasSetStartPos = true;
    AAMoveTo::ParamsDefine p = TransportMove(crdnt);
    p.IsForceRefreshToMove = true;
    eng::Ref<Player> self(this);
    auto onEnd = [self] {
        if (self) self->OnInitPosSetAnimEnd();
    };
    if (ActMgr)
        ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), this, onEnd);
    else
        onEnd();
    ShowEnterStageTip(this, false);
}

void Player::OnInitPosSetAnimEnd() {
    // The turn's values are refreshed before the turn begins, because the walk snapshot taken in
    // DoActionInMyTurn stores the step points an undo returns to.
    RefreshOnMyTurnStart();
    Unregister(startPosPlaceHLSCtrl.Get());
    DoActionInMyTurn();
    HandPlay(this);
    PlayerScreen::Get().ShowPlayStartWidgets();
    EventManager::TriggerEvent("PlayerInitPosSetEnd");
}

void Player::DoActionMyTutorialTurn() {
    // Set by hand because this turn doesn't go through the base DoActionInMyTurn. No action mode
    // is chosen here either; after the delay the tutorial takes its next step.
    isInMyTurn = true;
    InitActionModeFSM();
    TakeWalkSnapshot();
    eng::Ref<Player> self(this);
    Invoke("GoNextTutorialStep", 2, [self] {
        if (self) self->GoNextTutorialStep();
    });
}

void Player::GoNextTutorialStep() { PlayerRunServices::Get().TutorialGoNextStep(); }

void Player::TryPopTrap() {
    if (FTRoundCtrl* rounds = RoundsWithSteps())
        if (auto* env = rounds->StepFSM->GetStateObjByClass<FTRoundStepENV>()) env->RefreshTrapTrigger();
}

void Player::DoActionInMyTurn() {
    eng::Log::Info("Player DoActionInMyTurn");
    Creature::DoActionInMyTurn();
    // The machine must exist before HandDrawThenPlay: without a hand that call goes straight to
    // ChooseActionMode, which does nothing when there is no machine.
    InitActionModeFSM();
    TakeWalkSnapshot();
    HandDrawThenPlay(this);
    TriggerForHSMgrs("JustMyTurn");
    // The tutorial waits before the player's third round for this turn to begin.
    if (PlayerRunServices::Get().TutorialCurrentStep() == 39) PlayerRunServices::Get().TutorialGoNextStep();
}

void Player::RefreshOnPlayStart() {
    eng::Log::Info("Player RefreshOnPlayStart");
    OutPropChangeEvtName = "PlayerPropChanged";
    GameSessionData* sess = Sess();
    if (sess) {
        HPMax = sess->PlayerMaxHP;
        ActionPointMax = sess->PlayerMaxAP;
        WalkStepPoint = sess->PlayerWalkStepPoint;
    }
    Creature::RefreshOnPlayStart();
    if (ActBuffDebuffHSMgr) {
        eng::Ref<Player> self(this);
        // The filter is asked about new states and refuses one by answering false. If the player
        // is gone, everything passes.
        ActBuffDebuffHSMgr->OutNewStateFilter = [self](const std::shared_ptr<HoldingState>& hs) {
            return !self || self->BuffDebuffAddFilter(hs);
        };
    }
    // The run's health replaces what the base refresh left; a session value of 0 or less is not
    // taken over.
    if (sess && sess->PlayerCurrHP > 0) HPCurr = sess->PlayerCurrHP;
    PlayerScreen::Get().BindHSList(this);
    EventManager::TriggerEvent("PlayerFightStart");
    NotifyLA(ETrigger::PlayerRefreshOnPlayStart);
}

void Player::DealOnActBuffDebuffChange(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op) {
    Creature::DealOnActBuffDebuffChange(hs, op);
    PlayerScreen::Get().HSListOperate(hs, op);
}

void Player::RefreshOnMyTurnStart() {
    eng::Log::Info("Player RefreshOnMyTurnStart");
    if (!hasInitOnPlayStart) {
        eng::Log::Info("Player RefreshOnMyTurnStart not hasInitOnPlayStart");
        return;
    }
    // Tested before the base refresh, so the achievement sees the defence as the last round left
    // it.
    if (DefenseVal >= 50)
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_ARMOR_OV50");
    NotifyLA(ETrigger::BeforeEveryPlayerTurnStart);
    // A negative value means not yet recorded, so only the first turn start of the fight stores
    // the health.
    if (hpAtStart < 0) hpAtStart = HPCurr;
    Creature::RefreshOnMyTurnStart();
    StageCtrl* stage = StageCtrl::Current();
    // The price of being surprised is paid once per stage, guarded by HasDealStartSituation. It
    // follows the base refresh, so the point comes off the refreshed amount. The artifact turns
    // the loss into two extra cards.
    if (stage && stage->StartSituation == StageCtrl::EStartSituation::BeSurpriseAttack &&
        !stage->HasDealStartSituation) {
        if (RunQueries::HasThisLA("la_beRaidedNotReduceAP"))
            extraToDrawCardAmt += 2;
        else
            CostActionPoint(1);
        stage->HasDealStartSituation = true;
    }
    // The bonus shown during the start choice is given again here, after the base refresh, so that
    // it lasts into the first turn.
    if (stage && stage->RoundCtrl && stage->RoundCtrl->RoundNum == 1 &&
        RunQueries::HasThisLA("la_boss_initPosFullMap")) {
        AddWalkStepPoint(2);
        if (RunQueries::HasThisLA("la_firstIsBetter"))
            AddWalkStepPoint(1);
        else if (RunQueries::HasThisLA("la_firstIsBetter2"))
            AddWalkStepPoint(2);
    }
    // The cut is silent: 6 points under a limit of 5 become 5, without the overload events that
    // RegenerateActionPoint sends.
    if (ActionPointCurr > MaxSaveAP) ActionPointCurr = MaxSaveAP;
    PlayerScreen::Get().RefreshAllPropWidgets();
    stepCntFromTurnStart = 0;
    enemyKilledCntInMyTurn = 0;
    cardsFlyCountThisTurn = 0;
    // A streak lives as long as each turn brings a kill. Two kills in one turn and one in the next
    // make 3; a turn start that finds the flag still false sets the count to 0.
    if (!isContinuousKillThisTurn) enemyContinuousKillCnt = 0;
    isContinuousKillThisTurn = false;
    PlayedCardsThisTurn = {};
    // Taken before the turn's first walk snapshot, so a move made between turns or the landing
    // itself doesn't count there as a changed standing cell.
    lastSnapshotCrdnt = Crdnt;
    NotifyLA(ETrigger::OnEveryPlayerTurnStart);
    TriggerForHSMgrs("OnMyTurnInit");
    EventManager::TriggerEvent("OnPlayerTurnInit");
}

void Player::DealDefenseValAtTurnStart() {
    // With hs_ab_deployDef and no move noted by TakeWalkSnapshot, the defence drops only by the
    // state's value; otherwise the base rule applies. The cached defence is added afterwards, so
    // it is never reduced: 12 less 5 plus a cached 4 gives 11.
    std::shared_ptr<HoldingState> deploy = AbilityHSMgr ? AbilityHSMgr->GetHSByKey("hs_ab_deployDef") : nullptr;
    if (deploy && !IsAnyMoveInTurn)
        ReduceDefenseVal(deploy->GetEffectValue());
    else
        Creature::DealDefenseValAtTurnStart();
    if (cacheDefOnBeforePlayerStep > 0) {
        AddDefenseVal(cacheDefOnBeforePlayerStep);
        cacheDefOnBeforePlayerStep = 0;
    }
}

void Player::RegenerateActionPoint(int amt) {
    Creature::RegenerateActionPoint(amt);
    // If the base leaves 7 points under a limit of 5, the amount is cut to 5 and two overload
    // events follow. The cut comes first, so their handlers see the capped value.
    const int over = ActionPointCurr - MaxSaveAP;
    if (over <= 0) return;
    ActionPointCurr = MaxSaveAP;
    TriggerSomePropChangeEvent();
    for (int i = 0; i < over; ++i) TriggerForHSMgrs("OnEveryAPOverload");
}

// Answers true to let a state in. Only negative states can be refused, and only in a run with a
// session.
bool Player::BuffDebuffAddFilter(const std::shared_ptr<HoldingState>& hs) {
    if (!hs || !hs->Define || hs->Define->InfoBase.Trend != HoldingStateInfo_Base::ETrend::Negative || !Sess())
        return true;
    const char* key = RunQueries::HasThisLA("la_ignoreDebuff")     ? "la_ignoreDebuff"
                      : RunQueries::HasThisLA("la_ignoreDebuffEX") ? "la_ignoreDebuffEX"
                                                                   : nullptr;
    if (!key) return true;
    // A state whose first tag contains "Floor_" gets through and doesn't use up the artifact's
    // counter.
    const bool fromFloor =
        hs->TagList && !hs->TagList->empty() && hs->TagList->front().find("Floor_") != std::string::npos;
    if (fromFloor || !RunQueries::Get().LACounterCountOK(key)) return true;
    Tip("la_ignoreDebuff");
    // A refusal is counted against the artifact and gives one extra action point next turn. If
    // both artifacts are held, only the counter of la_ignoreDebuff is used.
    RunQueries::Get().LACounterAddCount(key);
    ++apExtraAddNextTurn;
    return false;
}

void Player::EndMyTurn() {
    // Nothing has been changed up to the base call below, so a request refused because of a
    // running act or card animation can simply be made again.
    if (hasEndMyTurn || !hasSetStartPos) return;
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->IsHandInCardAnim) return;
    if (stage && stage->ActionPhaseMonitor && stage->ActionPhaseMonitor->IsAnyActRunning()) return;
    if (IsAnyActOrSeriesRunning()) return;
    Creature::EndMyTurn();
    UnregistAndDestroyAllHLZone();
    // The star is dealt with before the limit is computed, because it changes the combo: standing
    // on one with a combo of 2 that grows to 3 gives a limit of 30 instead of 20.
    DealEndTurnOnStar();
    if (StarshieldCtrl) {
        KeepDefenseLimit = StarshieldCtrl->CurrCombo() * 10;
        if (RunQueries::HasThisLA("la_c1B_comboMax") && StarshieldCtrl->IsMaxCombo()) {
            KeepDefenseLimit = 0;
            DoNotCleanDefenseNextTurnStart = true;
        }
    }
    FTRoundCtrl* rounds = RoundsWithSteps();
    // The round is moved on only from the player's own step; in another step the work above is
    // done but no step is told to end.
    if (!rounds || rounds->CurrentStepName() != "FTRoundStepPlayerStep") return;
    NotifyLA(ETrigger::PlayerJustEndMyTurn);
    if (auto* step = rounds->StepFSM->GetStateObjByClass<FTRoundStepPlayerStep>()) step->CheckHoldEffCardsAndEndTurn();
    HandStates::Get().MarkSlotLocksUsed();
}

void Player::DealEndTurnOnStar() {
    Map64Ctrl* map = Grid();
    OFTStar* star = map ? map->GetOnFloorThingTypeHere<OFTStar>(Crdnt) : nullptr;
    // Ending the turn off a star costs the starshield its combo: all of it, or a reduction with
    // la_c1B_comboDoNotClean.
    if (!star) {
        if (StarshieldCtrl) {
            if (RunQueries::HasThisLA("la_c1B_comboDoNotClean"))
                StarshieldCtrl->ReduceCombo();
            else
                StarshieldCtrl->CleanCombo();
        }
        return;
    }
    // Fills the defence up to 10: with 4 it adds 6, and from 10 on it adds nothing.
    if (RunQueries::HasThisLA("la_c1B_least10DefInStar") && DefenseVal <= 9) AddDefenseVal(10 - DefenseVal);
    if (StarshieldCtrl) {
        StarshieldCtrl->AddStarEatCnt();
        StarshieldCtrl->AddCombo();
    }
    if (star->IsUltraStar()) {
        RegenerateHP(4);
        if (StageCtrl* stage = StageCtrl::Current()) stage->RecordExtraMoneyAward(10);
        FightTips::Get().EnvKillTip(eng::Localization::Translate("starLightUltra"), 10, transform().position());
    }
    // Destroyed only after its last use, as IsUltraStar is still asked above.
    star->DestroyMe();
    MapFeedbackHooks::SharedSound("Misc/Star/Collect");
}

void Player::RefreshOnMyTurnEnd() {
    Creature::RefreshOnMyTurnEnd();
    // A last snapshot books the steps walked since the previous one and notes a changed cell
    // before the turn-end event goes out.
    TakeWalkSnapshot();
    EventManager::TriggerEvent("OnPlayerTurnEnd");
}

// ---- walking ----

std::unique_ptr<MapActorWalkPathfinder> Player::GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                      const CrdntList* blkPosList) {
    auto finder = Creature::GetWalkStepPathFinder(whtPosList, blkPosList);
    // Extra floor costs count in each search that uses a finder made here; a null finder from the
    // base is passed on.
    if (finder) finder->WithFloorExtraCost = true;
    return finder;
}

bool Player::EveryStepCostsOne() const {
    return RunQueries::HasThisLA("la_c3_allFloorCost1") || Creature::EveryStepCostsOne();
}

bool Player::IsMyOpponent(OnFloorThing* oft) { return dynamic_cast<Enemy*>(oft) != nullptr; }

bool Player::IsMyTeammate(OnFloorThing* oft) { return dynamic_cast<NPCInStage*>(oft) != nullptr; }

void Player::RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                        ::Crdnt from, ::Crdnt to) {
    Creature::RefreshOnRotateChangeCrdnt(isClockwise, crdntMap, from, to);
    // The preview shows cells from before the turn of the board, so it is dropped. The snapshot's
    // cell is carried along through the map, or an undo would send the player to the cell's old
    // place; a cell missing from the map stays as it is.
    Unregister(WalkPreviewHLZoneCtrl.Get());
    if (walkSnapshot)
        if (auto it = crdntMap.find(walkSnapshot->StandingCrdnt); it != crdntMap.end())
            walkSnapshot->StandingCrdnt = it->second;
}

void Player::DetectWalkableArea() {
    eng::Log::Info("Player DetectWalkableArea");
    // Runs before the new cells are found, so the zone now on show becomes the spare that may be
    // reused below. When the player can't move, or has nowhere to go, the board stays clear.
    UnregistAndDestroyAllHLZone();
    if (!CanDoMove) return;
    auto finder = GetWalkStepPathFinder(nullptr, nullptr);
    // Trap attention is off, so the cells offered aren't limited by it; the hover preview does the
    // warning about traps.
    if (finder) finder->TrapAttention = false;
    const auto cells = GetAllWalkablePos(Crdnt, walkStepPointRuntime, nullptr, nullptr, finder.get());
    if (cells.empty()) return;
    std::vector<HighlightTileInfo> tiles;
    for (const auto& c : cells) {
        HighlightTileInfo t;
        t.SliceName = "Walkable";
        t.Crdnt = c.Crdnt;
        t.TxtDisp = std::to_string(c.StepCost);
        tiles.push_back(std::move(t));
    }
    eng::Ref<Player> self(this);
    {
        // The hover refresh below runs the occlusion pass.
        const Map64Ctrl::OcclusionHold hold(Grid());
        // The spare is taken out of its field first, so one zone is never held as both shown and
        // hidden. It returns if its tiles are the same, else it is unregistered and a new zone is
        // built.
        HSV3ZoneCtrl* hidden = hiddenWalkableHLZoneCtrl.Get();
        hiddenWalkableHLZoneCtrl = nullptr;
        if (hidden && hidden->ShowAgainIfSame(tiles)) {
            WalkableHLZoneCtrl = hidden;
        } else {
            Unregister(hidden);
            WalkableHLZoneCtrl = HSV3ZoneCtrl::CreateNew(
                "PlayerWalkable", this, &tiles,
                [self](HighlightSliceV3* s) {
                    if (self) self->OnWalkableHLSliceHoverDO(s);
                },
                [self](HighlightSliceV3* s) {
                    if (self) self->OnWalkableHLSliceLeaveHoverDO(s);
                },
                nullptr, true);
        }
    }
    // The mouse may already rest on one of the new cells; the refresh brings up the path preview
    // without waiting for it to move.
    if (Map64Ctrl* map = Grid()) map->RefreshMouseHover(true);
}

void Player::RedetectWalkableAreaOnCardPlayST() {
    if (HandStates::Get().InPlayStateWithNoSelection())
        DetectWalkableArea();
}

void Player::OnWalkableHLSliceHoverDO(HighlightSliceV3* slice) {
    if (!slice || !slice->Info) return;
    const ::Crdnt target = slice->Info->Crdnt;
    // The first search uses the default finder. If its path costs more than the points left, say 5
    // with 3 remaining, a second search with trap attention off finds the way by which the cell
    // was offered, and that path is shown as a warning.
    CrdntList path = GetWalkStepPath(Crdnt, target, nullptr, nullptr, nullptr);
    if (path.empty()) return;
    std::string sliceName = "WalkStep";
    if (GetTotalStepPointCostOfPath(&path) > walkStepPointRuntime) {
        auto finder = GetWalkStepPathFinder(nullptr, nullptr);
        if (finder) finder->TrapAttention = false;
        path = GetWalkStepPath(Crdnt, target, nullptr, nullptr, finder.get());
        if (path.empty()) return;
        sliceName = "WalkStepWarning";
    }
    // One trap on the way that isn't to be ignored is enough to mark the whole path, even if the
    // first search found it.
    if (Map64Ctrl* map = Grid())
        for (::Crdnt c : path)
            for (OFTTrap* trap : map->GetAllOnFloorThingTypeHere<OFTTrap>(c))
                if (trap->AttentionLv != OFTTrap::EAttentionLv::Ignore) sliceName = "WalkStepWarning";
    std::vector<HighlightTileInfo> tiles;
    for (::Crdnt c : path) {
        HighlightTileInfo t;
        t.SliceName = sliceName;
        t.Crdnt = c;
        tiles.push_back(std::move(t));
    }
    eng::Ref<Player> self(this);
    // The click belongs to this preview and not to the walkable zone, so a walk can start only
    // where a path is being shown.
    WalkPreviewHLZoneCtrl = HSV3ZoneCtrl::CreateNew(
        "PlayerWalkable_Preview", this, &tiles, nullptr, nullptr,
        [self](HighlightSliceV3* s) {
            if (self) self->OnWalkableHLSliceClickDo(s);
        },
        true);
}

void Player::OnWalkableHLSliceLeaveHoverDO(HighlightSliceV3*) { Unregister(WalkPreviewHLZoneCtrl.Get()); }

void Player::OnWalkableHLSliceClickDo(HighlightSliceV3* slice) {
    if (!slice || !slice->Info) return;
    // Copied before the zones are destroyed below, because the clicked slice belongs to the
    // preview zone among them.
    const ::Crdnt target = slice->Info->Crdnt;
    if (target == Crdnt || !IsStageIdle()) return;
    walkToCrdnt = target;
    UnregistAndDestroyAllHLZone();
    eng::Ref<Player> self(this);
    DoWalkToCrdnt([self] {
        if (self) self->OnAllWalkStepsEndDo();
    });
}

void Player::OnAllWalkStepsEndDo() { DetectWalkableArea(); }

void Player::OnOneStepEndDo() {
    if (LogicHSMgr && LogicHSMgr->IsHoldingThisState("hs_lgc_stepAddAtt"))
        MapFeedbackHooks::TextTip(eng::Localization::Translate("pc_c1_stepAddAtt_tip"), transform().position());
}

void Player::TakeWalkSnapshot() {
    walkSnapshot = WalkSnapshotDefine{Crdnt, walkStepPointRuntime};
    // Steps walked since the last snapshot become final: with 3 in the cache both counts grow by 3
    // and the cache returns to 0. An undo only clears the cache, so it can't take back steps
    // booked here.
    stepCntFromTurnStart += stepCntFromLastCardPlayCache;
    stepCntFromLastCardPlay += stepCntFromLastCardPlayCache;
    stepCntFromLastCardPlayCache = 0;
    if (!(Crdnt == PosCrdntOnMyTurnStart)) IsAnyMoveInTurn = true;
    // A changed cell is told at a snapshot and not at every step, so a walk that is undone before
    // the next snapshot fires nothing.
    if (!(Crdnt == lastSnapshotCrdnt)) TriggerForHSMgrs("StandPosChanged");
    lastSnapshotCrdnt = Crdnt;
}

void Player::SetWalkSnapshotCrdnt(::Crdnt newCrdnt) {
    if (walkSnapshot) walkSnapshot->StandingCrdnt = newCrdnt;
}

// A snapshot with no step points offers no undo. Otherwise a different cell or a different number
// of points is enough: a player who walked out and back stands on the same cell with fewer points
// and can still reset.
bool Player::CanResetToWalkSnapshot() const {
    return walkSnapshot && walkSnapshot->StepPoints > 0 &&
           (!(Crdnt == walkSnapshot->StandingCrdnt) || walkStepPointRuntime != walkSnapshot->StepPoints);
}

void Player::ResetPlayerWalkStepPointAndPosition() {
    if (!walkSnapshot) return;
    // Works on a copy, so a new snapshot taken by a callback during the reset can't change the
    // target.
    const WalkSnapshotDefine snap = *walkSnapshot;
    eng::Log::Info("Player Reset Move: StepPoint = " + std::to_string(snap.StepPoints) +
                   ", Crdnt = " + CrdntText(snap.StandingCrdnt));
    // The undone steps were only in the cache, so dropping it keeps them out of both step counts.
    stepCntFromLastCardPlayCache = 0;
    UnregistAndDestroyAllHLZone();
    walkStepPointRuntime = snap.StepPoints;
    StageCtrl* stage = StageCtrl::Current();
    if (Crdnt == snap.StandingCrdnt) {
        DetectWalkableArea();
    } else {
        eng::Ref<Player> self(this);
        auto detect = [self] {
            if (self) self->DetectWalkableArea();
        };
        // The phase is opened before the move, with the search for walkable cells as its end
        // callback, so the cells are found from the restored position. Without a monitor the
        // search is called directly further down.
        if (stage && stage->ActionPhaseMonitor)
            stage->ActionPhaseMonitor->StartNewActionPhaseAct(this, name() + "_ResetMove", detect);
        const AAMoveTo::ParamsDefine p = TransportMove(snap.StandingCrdnt);
        // Set before the move starts and cleared when it ends, so the skip covers the way back and
        // later walks behave normally. Without an act manager it is cleared at once.
        IsSkipWalkStepIntoEffThisTime = true;
        auto onEnd = [self] {
            if (self) self->IsSkipWalkStepIntoEffThisTime = false;
        };
        if (ActMgr)
            ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), this, onEnd);
        else
            onEnd();
        if (!stage || !stage->ActionPhaseMonitor) detect();
    }
    TriggerSomePropChangeEvent();
    HandStates::Get().UnselectAllCardsAndItem();
    if (Map64Ctrl* map = Grid()) map->SetLastClickCrdnt(snap.StandingCrdnt);
}
