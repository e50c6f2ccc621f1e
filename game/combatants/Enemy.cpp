/*
 * Carries an enemy through a fight: set-up gathers its AI cards and scales them by difficulty, and
 * each turn then runs as coroutines plus a check in every frame. SetReadyToStartAct begins the
 * turn a frame later, and CheckAndStartCommAI waits for an idle stage before raising
 * shouldRefreshAIAndCMD. While that flag is up, Update runs the waiting command or, on an idle
 * stage, another AI cycle. EndMyTurn lowers the flag, waits for idleness again and reports to the
 * round loop. The shown plan and the turn both work on ToRunCard. The template readers and
 * component registrations close the file.
 */
#include "game/combatants/Enemy.h"
#include "game/combatants/ClassMechanicsTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/AIActionCMD.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/EnemyDifficultyConf.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/EnemyMonitorMgr.h"
#include "game/combatants/SPDebutCtrl.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/combatants/Player.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/JsonRecords.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/NPCInStage.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/PlayerDirTip.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapComponents.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"

// These three nested records are read by ReadEnemyTemplateFields as BornConf, EnemyAIConfV4 and
// EnemyAIConf; a new field of theirs has to be listed here to be loaded.
CG_RECORD_READ(Enemy::BornConfDefine, CanBornFromMapEdge, CanBornFromHideOutOFT, CanBornFromFloor, UseSPDebutCtrlBorn)
CG_RECORD_READ(Enemy::EnemyAIConfDefineV4, ScoreWtAttDmgOpponentAmt, ScoreWtAttDmgTmtAmt)
CG_RECORD_READ(Enemy::EnemyAIConfDefine, ScoreWtAttDistFromStandToTarget, ScoreWtDistFromTeammateAfter,
               ScoreWtFromStandPosToNextKeyStandPos, ScoreWtAttDmgOpponentAmt, ScoreWtAttDmgTmtAmt)

namespace {
// The scaled part of a value: value × percent / 100 in single precision, half to even.
int Scaled(int value, int percent) {
    // 25 at 10 percent is 2.5 and gives 2, while 35 is 3.5 and gives 4. Small values may gain
    // nothing: 4 at 10 percent is 0.4 and gives 0.
    return RoundUtil::HalfToEven(static_cast<float>(value) * static_cast<float>(percent) / 100.0f);
}

// The round loop's idle test (bounded by its watchdog), or the stage's own without a loop.
bool IsStageIdle(StageCtrl* stage) {
    if (FTRoundCtrl* rounds = stage->RoundCtrl.Get()) return rounds->IsStageIdleForStep();
    return stage->IsNothingRunningByAction(true);
}
void MarkWaiting(StageCtrl* stage) {
    if (FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr) rounds->MarkWaitingForIdle();
}
}  // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// ---- set-up ----

void Enemy::RefreshOnPlayStart() {
    Creature::RefreshOnPlayStart();
    // Set before the talent states are added further down, so the filter is already in place for
    // them.
    if (ActBuffDebuffHSMgr)
        ActBuffDebuffHSMgr->OutNewStateFilter = [this](const std::shared_ptr<HoldingState>& hs) {
            return BuffDebuffAddFilter(hs);
        };
    if (!MyAI) MyAI = GetComponent<EnemyAI>();

    // Must come before DealDifficultyChangeThings, which walks runtimeAICards: the other way
    // round, the attack and defence percentages would find no cards to change.
    BuildRuntimeAICards();
    const std::string& name = gameObject()->name();
    if (runtimeAICards.empty())
        eng::Log::Error(name + "没有卡牌！" +
                        (missingAICardKeys.empty() ? "" : " (not in the card index: " + missingAICardKeys + ")") +
                        " It has no plan and ends its turns.");
    if (!MyAI) eng::Log::Error(name + "没有AI！");

    DealDifficultyChangeThings(true);
    if (ActBuffDebuffHSMgr)
        for (const HoldingStatePreview& t : TalentBuffList)
            ActBuffDebuffHSMgr->AddState(this, t.KeyName, t.OvEffectVal, t.OvCountdownInt);
    if (auto* debut = GetComponent<SPDebutCtrl>()) debut->DealAfterStartInStage();
    if (IsMutated && BodyDispEffMgr) BodyDispEffMgr->CreateDispEffect("MumateFX", EBodyPos::Foot);
    RecordVisitStat();
}

// Rebuilds the list in the order of CardKeysForAI, so a key given twice yields two entries.
// Without a loader the list stays empty. Missing keys are gathered in quotes with commas between
// them; they go to missingAICardKeys only when no card at all was found, for the set-up's error
// line.
void Enemy::BuildRuntimeAICards() {
    runtimeAICards = {};
    CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get();
    if (!loader) return;
    loader->LoadCardsOfEnemy(NameKey);
    std::string missing;
    for (const std::string& key : CardKeysForAI) {
        if (key.empty()) continue;
        if (CardPtr card = loader->GetEnemyCardDefineByKey(key))
            runtimeAICards.push_back(std::move(card));
        else
            missing += (missing.empty() ? "\"" : ", \"") + key + "\"";
    }
    // One line for the keys the index lacks; with none left the set-up's own line says it all.
    if (!missing.empty() && !runtimeAICards.empty())
        eng::Log::Warning(gameObject()->name() + ": AI cards " + missing + " are not in the card index, skipped");
    if (!missing.empty() && runtimeAICards.empty()) missingAICardKeys = missing;
}

// The boss flag is tested first, so an enemy with both flags counts only as a boss. A NameKey
// without a stat key moves no counter. The profile's record of met enemies is made for plain
// enemies too.
void Enemy::RecordVisitStat() const {
    if (GameStatCollectorGLB* glb = GameCtrlQueries::Get().StatGLB()) {
        using K = GameStatCollectorGLB::EGlbStatDynKeys;
        if (IsBoss) {
            if (auto key = GameStatCollectorGLB::GetBossStatKey(NameKey))
                glb->AddStatDynmc(K::CNT_BOSS_xxx_VISIT, *key, 1);
        } else if (IsElite) {
            if (auto key = GameStatCollectorGLB::GetEliteStatKey(NameKey))
                glb->AddStatDynmc(K::CNT_ELITE_xxx_VISIT, *key, 1);
        }
    }
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->MetEnemyInStage(NameKey);
}

// The percentages are added to the present values, so a second call on the same cards compounds:
// 20 at 50 percent becomes 30, then 45. Call it once for each newly built card list. An enemy
// without an EnemyDifficultyConf keeps its values as they are.
void Enemy::DealDifficultyChangeThings(bool withHP) {
    auto* conf = GetComponent<EnemyDifficultyConf>();
    if (!conf) return;
    const std::string& name = gameObject()->name();
    if (withHP) {
        if (const int p = conf->GetHPAddPercent(); p != 0) {
            eng::Log::Info("敌人" + name + "生命值变化：" + std::to_string(p) + "%");
            // 80 HP at 25 percent becomes 80 + 20 = 100, and current HP is then set to that full
            // 100. In mid-fight this would also heal the enemy, hence the withHP switch.
            HPMax += Scaled(HPMax, p);
            HPCurr = HPMax;
            TriggerSomePropChangeEvent();
        }
    }
    // Hands fn each non-null effect of the runtime cards, so the attack and defence steps below
    // need only decide which effects concern them.
    auto eachEffect = [this](auto&& fn) {
        for (const CardPtr& card : runtimeAICards) {
            if (!card) continue;
            for (const auto& tr : card->TriggerAndRunList) {
                if (!tr) continue;
                for (const auto& eff : tr->EffectsToActor)
                    if (eff) fn(*eff);
            }
        }
    };
    if (const int p = conf->GetAtkAddPercent(); p != 0) {
        eng::Log::Info("敌人" + name + "攻击力变化：" + std::to_string(p) + "%");
        eachEffect([p](EffectsUtilToActor& eff) {
            if (!eff.AttPreview) return;
            ::Crdnt& rng = eff.AttPreview->RndConstDmgBeforeUse;
            // A range that starts below 1 offers no amount to scale, as a percentage of 0 is 0.
            // The percentage itself is then attached to the preview as a runtime addition.
            if (rng.x < 1) {
                auto add = std::make_shared<RuntimeAttEffAdditions>();
                add->DmgPercentAddition = p;
                eff.AttPreview->AddOrRefreshRuntimeAddtion(add);
            } else {
                // Both ends move by the share of the lower end, which keeps the width of the
                // range: 10 to 14 at 20 percent becomes 12 to 16.
                const int f = Scaled(rng.x, p);
                rng.x += f;
                rng.y += f;
            }
        });
    }
    if (const int p = conf->GetDefAddPercent(); p != 0) {
        eng::Log::Info("敌人" + name + "防御力变化：" + std::to_string(p) + "%");
        eachEffect([p](EffectsUtilToActor& eff) {
            auto& prop = eff.PropChangePreview;
            if (!prop || prop->ChangeType != EActorPropChangeType::Regeneration || prop->Prop != EActorProp::DefenseVal)
                return;
            // A fixed value of 1 or more takes precedence and leaves the range alone: 6 at 50
            // percent becomes 9. Otherwise a range with a positive lower end is shifted as a
            // whole, like the attack range above.
            if (prop->ConstVal >= 1) {
                prop->ConstVal += Scaled(prop->ConstVal, p);
            } else if (prop->RndConstValBeforeUse.x > 0) {
                const int f = Scaled(prop->RndConstValBeforeUse.x, p);
                prop->RndConstValBeforeUse.x += f;
                prop->RndConstValBeforeUse.y += f;
            }
        });
    }
}

// Returns true on every path, so it turns no state away; its effect is the change made in passing.
// With la_c3_comboMarkExistLong in the run, the two named states get one more on their countdown,
// so 2 becomes 3.
bool Enemy::BuffDebuffAddFilter(const std::shared_ptr<HoldingState>& hs) {
    if (!hs || !hs->Define) return true;
    const std::string& key = hs->Define->InfoBase.NameKey;
    if ((key == "hs_actDebuff_trapHitMark" || key == "hs_actBuff_trickCombo") &&
        RunQueries::HasThisLA("la_c3_comboMarkExistLong"))
        hs->RuntimeCountdownInt += 1;
    return true;
}

// ---- the turn ----

void Enemy::SetReadyToStartAct() {
    // This trigger goes out at once, while the refresh and the action follow a frame later, so
    // states reacting to it still see the values from before the refresh.
    TriggerForHSMgrs("BeforeRefreshMyTurn");
    StartRoutine(RefreshAndDoActionInMyTurn());
}

eng::Routine Enemy::RefreshAndDoActionInMyTurn() {
    co_await eng::NextFrame{};
    RefreshOnMyTurnStart();
    DoActionInMyTurn();
}

void Enemy::RefreshOnMyTurnStart() {
    Creature::RefreshOnMyTurnStart();
    hasRunCoreActThisTurn = false;
    // Keeps DealToRunCMDs idle until CheckAndStartCommAI has seen the stage come to rest.
    shouldRefreshAIAndCMD = false;
    TriggerForHSMgrs("OnMyTurnInit");
    // Stands last so that nothing earlier in this refresh, the OnMyTurnInit states included, can
    // give the walking points back.
    if (DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && dev->AllEnemyNotMovable) walkStepPointRuntime = 0;
}

void Enemy::DoActionInMyTurn() {
    // An enemy in fake death must still go through EndMyTurn, which starts the report to the round
    // loop; a bare return here would send none.
    if (isInFakeDeath) {
        EndMyTurn();
        return;
    }
    Creature::DoActionInMyTurn();
    EnemyDisplays::Get().ShowMyTurnTip(this);
    TriggerForHSMgrs("BeforeMyTurn");
    if (ToRunCard) {
        // The owner has to be in place before DealBeforeAIRun is called on the card.
        if (ToRunCard->RuntimeThings) ToRunCard->RuntimeThings->Owner = this;
        ToRunCard->DealBeforeAIRun();
    }
    // This routine yields a frame before it tests anything, so the JustMyTurn trigger below is
    // sent before the AI can be let loose.
    StartRoutine(CheckAndStartCommAI());
    TriggerForHSMgrs("JustMyTurn");
    // The adjacent small fires of the artifacts land with the floor things' small fire.
}

// Shared by the start and the end of a turn. It writes stageOn only when the stage is gone or has
// ended, so callers must set it to true beforehand, and the variable must live until the wait is
// over. The first yield puts the idle test after whatever the current frame still starts.
eng::Routine Enemy::WaitForIdleStage(bool* stageOn) {
    co_await eng::NextFrame{};
    MarkWaiting(StageCtrl::Current());
    while (true) {
        // Fetched anew on each pass, because the stage may go away between two frames.
        StageCtrl* stage = StageCtrl::Current();
        if (!stage || stage->HasStageEnd()) {
            *stageOn = false;
            co_return;
        }
        if (IsStageIdle(stage)) co_return;
        co_await eng::NextFrame{};
    }
}

eng::Routine Enemy::CheckAndStartCommAI() {
    bool stageOn = true;
    co_await WaitForIdleStage(&stageOn);
    if (!stageOn) co_return;
    // Asked after the wait, since the enemy may have died during it.
    if (!HasDead()) shouldRefreshAIAndCMD = true;
}

void Enemy::EndMyTurn() {
    eng::Log::Info(gameObject()->name() + " EndMyTurn");
    Creature::EndMyTurn();
    // From here on Update starts no further command or AI cycle for this turn.
    shouldRefreshAIAndCMD = false;
    EnemyDisplays::Get().HideMyTurnTip(this);
    EnemyDisplays::Get().HideEnemyPlan(this);
    TriggerForHSMgrs("AfterMyTurn");
    // The routine yields before its first idle test, so the chaos damage recorded right after it
    // is already entered when the stage is judged.
    StartRoutine(CheckAndEndMyTurn());
    AddChaosRoundDamage();
}

// Builds an effect record by hand and enters it among those this enemy receives, instead of
// lowering HP directly. It runs at the end of each turn, fake death included, but not for a dead
// enemy or in a run without that chaos option.
void Enemy::AddChaosRoundDamage() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    const ChaosOption* chaos = sess ? sess->GetUsingChaos("chaos_everyRoundDmg1") : nullptr;
    if (!chaos || HasDead()) return;
    auto rec = ToReceiveActEffect::CreateEmptyRec(this);
    rec->SpriteTag = SR && SR->sprite ? SR->sprite->path() : std::string();
    rec->KeyTag = "chaos_everyRoundDmg1";
    rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Chaos;
    auto eff = std::make_shared<EffectsUtilToActor>();
    // AttPreview is an optional and starts out empty; it has to be filled before its damage can be
    // set.
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = chaos->IntVal1;
    rec->TriggerAndEffects.front()->EffList.push_back(eff);
    RecordActEffToRcvThisFrame(rec);
}

eng::Routine Enemy::CheckAndEndMyTurn() {
    bool stageOn = true;
    co_await WaitForIdleStage(&stageOn);
    if (!stageOn) co_return;
    // A dying enemy has reported with its death.
    if (isDestroying || HasDead()) co_return;
    ReportToRoundLoop();
    eng::Log::Info("【AI】" + gameObject()->name() + "结束回合");
}

void Enemy::ReportToRoundLoop() {
    StageCtrl* stage = StageCtrl::Current();
    if (FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr) rounds->CheckAndRunNextEnemy(this);
}

// Takes at most one step per frame: a waiting command goes first and the return keeps the AI from
// being asked in the same frame. Only the AI cycle needs an idle stage; a command runs without
// that test.
void Enemy::DealToRunCMDs() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !shouldRefreshAIAndCMD || HasDead()) return;
    if (toRunActionCMD) {
        // Taken out of the field before it runs, so a follow-up command set during RunCMD is not
        // wiped afterwards. The local pointer keeps the command alive meanwhile.
        std::shared_ptr<AIActionCMD> cmd = std::move(toRunActionCMD);
        toRunActionCMD = nullptr;
        // The monitor is told before RunCMD, so the action is already watched when it begins. Its
        // callback holds its own share of the command, which therefore outlives this function.
        if (ActionPhaseActMonitor* monitor = stage->ActionPhaseMonitor.Get())
            monitor->StartNewActionPhaseAct(this, "Enemy" + gameObject()->name() + "_RunCMD_" + cmd->ClassName(),
                                            [cmd] { cmd->SetEnd(); });
        cmd->RunCMD();
        return;
    }
    if (IsStageIdle(stage)) RunAICycleV4();
}

void Enemy::Update() {
    if (!StageCtrl::Current()) return;
    Creature::Update();
    // Asked again after the base update, so that a death settled there stops commands in the same
    // frame.
    if (HasDead()) return;
    DealToRunCMDs();
    // Repeated each frame while the enemy hides; during an act or series the sprite keeps whatever
    // alpha that gives it.
    if (IsHidingSomewhere && SR && !IsAnyActOrSeriesRunning()) SR->color.a = 0;
}

// ---- the plan ----

void Enemy::DecideToUseCard() {
    // Without an AI nothing is decided and the display stays as it was. Otherwise the card is
    // picked, then refreshed for this enemy, and only then shown, so that the plan displays the
    // refreshed card.
    if (!MyAI) return;
    MyAI->DecideToRunCard();
    if (ToRunCard) ToRunCard->DealOvCardRefresh(this);
    ShowPlan();
}

void Enemy::ShowPlan() {
    if (!ToRunCard) {
        EnemyDisplays::Get().HideEnemyPlan(this);
        return;
    }
    EnemyDisplays::Get().SetEnemyPlan(this, ToRunCard, true);
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    // The debuff is looked up on the player, not on this enemy, and hides the plan just set above.
    if (player && player->ActBuffDebuffHSMgr &&
        player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_hidePlan"))
        EnemyDisplays::Get().HideEnemyPlan(this);
}

void Enemy::RefreshDispPlan() {
    // EndMyTurn has hidden the plan; without this test a late refresh would bring it back.
    // DecideToUseCard calls ShowPlan directly and so is not held up here.
    if (hasEndMyTurn) {
        eng::Log::Info(gameObject()->name() + "hasEndMyTurn 无法刷新plan");
        return;
    }
    ShowPlan();
}

// The card's main type decides which list applies, and each list names the exceptions. An Attack
// card is offensive unless listed, so ec_iceFrog_posExchange gives false; a card of another type
// is offensive only if listed, as ec_scarab_fly is. Keys are compared whole, so a new card that
// departs from its type needs its own entry.
bool Enemy::IsOffensivePlan() const {
    if (!ToRunCard) return false;
    const std::string& key = ToRunCard->Base.LocNameKey;
    auto in = [&key](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (key == k) return true;
        return false;
    };
    if (ToRunCard->Base.MainType == ECardMainType::Attack)
        return !in({"ec_iceFrog_posExchange", "ec_fatFly_addFatCards", "ec_beholder_gaussianBlur",
                    "ec_eggOfFrostBug_noMove", "ec_scl_vineEntangled", "ec_scl_vineMark", "ec_mindKiller_parasite"});
    return in({"ec_scarab_fly", "ec_tremorg_attRange", "ec_boss_darkKnight_jumpSlash", "ec_centipede_acidFountain",
               "ec_centipede_acidFountainAtt", "ec_centipede_multiAtt", "ec_centipede_multiAttDo"});
}

// The hand has exactly one entry, which is null when no card is planned, so callers must test the
// entry and not just the size.
std::optional<std::vector<Enemy::CardPtr>> Enemy::GetAllMyHandCardDefines() { return std::vector<CardPtr>{ToRunCard}; }

// The list is a copy but its pointers lead to the enemy's own cards: changing a card through it
// changes the enemy's.
std::optional<std::vector<Enemy::CardPtr>> Enemy::GetAllMyCardDefines() { return runtimeAICards; }

// ---- queries ----

std::vector<Enemy*> Enemy::GetWhoAreSupMe() const {
    // No list of supporters is kept; each call scans the stage's enemies for those whose SupTarget
    // is this one. Without a stage the answer is empty.
    std::vector<Enemy*> out;
    if (StageCtrl* stage = StageCtrl::Current())
        for (Enemy* e : stage->GetAllEnemies(true))
            if (e->SupTarget.Get() == this) out.push_back(e);
    return out;
}

std::unique_ptr<MapActorWalkPathfinder> Enemy::GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                     const CrdntList* blkPosList) {
    auto finder = Creature::GetWalkStepPathFinder(whtPosList, blkPosList);
    // The base may return no finder, hence the test. Everything except TrapAttention stays as the
    // base set it.
    if (finder) finder->TrapAttention = false;
    return finder;
}

// Sides are told by class: the player and stage NPCs are opponents, and other floor things are
// neither opponent nor teammate. Null gives false in both tests.
bool Enemy::IsMyOpponent(OnFloorThing* oft) {
    return oft && (dynamic_cast<Player*>(oft) || dynamic_cast<NPCInStage*>(oft));
}

// Also true for this enemy itself, so callers who want only the others must leave it out.
bool Enemy::IsMyTeammate(OnFloorThing* oft) { return oft && dynamic_cast<Enemy*>(oft); }

// ---- templates ----

void ReadEnemyTemplateFields(Enemy& c, const nlohmann::json& j) {
    using eng::ReadField;
    // Points a turn spends and the budget's fight value: out of these ranges a loop over them
    // or a sum of them runs away.
    eng::ReadFieldIn(j, "Enemy", "WalkStepPoint", c.WalkStepPoint, 0, 99);
    eng::ReadFieldIn(j, "Enemy", "ActionPointMax", c.ActionPointMax, 0, 99);
    eng::ReadFieldIn(j, "Enemy", "FTVal", c.FTVal, 0, 100000);
    ReadField(j, "Enemy", "IsElite", c.IsElite);
    ReadField(j, "Enemy", "IsBoss", c.IsBoss);
    ReadField(j, "Enemy", "IsSummonLeader", c.IsSummonLeader);
    ReadField(j, "Enemy", "IsBossFollower", c.IsBossFollower);
    ReadField(j, "Enemy", "IsEliteFollower", c.IsEliteFollower);
    ReadField(j, "Enemy", "IsMutated", c.IsMutated);
    ReadField(j, "Enemy", "BornConf", c.BornConf);
    ReadField(j, "Enemy", "TalentBuffList", c.TalentBuffList);
    ReadField(j, "Enemy", "LEAOnEndStepList", c.LEAOnEndStepList);
    ReadField(j, "Enemy", "OnDeadBornOFTPath", c.OnDeadBornOFTPath);
    ReadField(j, "Enemy", "CardKeysForAI", c.CardKeysForAI);
    ReadField(j, "Enemy", "ShowAICardsUnique", c.ShowAICardsUnique);
    ReadField(j, "Enemy", "EnemyAIConfV4", c.EnemyAIConfV4);
    ReadField(j, "Enemy", "EnemyAIConf", c.EnemyAIConf);
    ReadField(j, "Enemy", "TalkWords", c.TalkWords);
    ReadField(j, "Enemy", "CanTalkThisTurn", c.CanTalkThisTurn);
}

namespace {
// Shared by the plain AI and the card-sequence AI, each passing its own record name. The key
// strings must match the templates letter for letter, DefualtMoveLocStyle included.
void ReadEnemyAIFields(EnemyAI& c, const nlohmann::json& j, const char* record) {
    eng::ReadField(j, record, "DefualtMoveLocStyle", c.DefualtMoveLocStyle);
    eng::ReadField(j, record, "ExtraMoveLocParam", c.ExtraMoveLocParam);
    eng::ReadField(j, record, "TeammateBlockLongRng", c.TeammateBlockLongRng);
}
}  // namespace

void RegisterCombatantsComponents() {
    // The fields shared by hittable things are read first, then the enemy's own.
    eng::ComponentRegistry::Register<Enemy>("Enemy", [](Enemy& c, const nlohmann::json& j) {
        LoadHittableTemplateFields(c, j);
        ReadEnemyTemplateFields(c, j);
    });
    RegisterClassMechanicsTables();
    // The deterrent debuff's arrow template.
    eng::ComponentRegistry::Register<PlayerDirTip>("PlayerDirTip");
    using eng::ComponentRegistry;
    using eng::ReadField;
    ComponentRegistry::Register<EnemyAI>(
        "EnemyAI", [](EnemyAI& c, const nlohmann::json& j) { ReadEnemyAIFields(c, j, "EnemyAI"); });
    ComponentRegistry::Register<EnemyAISeqPickCard>(
        "EnemyAISeqPickCard", [](EnemyAISeqPickCard& c, const nlohmann::json& j) {
            ReadEnemyAIFields(c, j, "EnemyAISeqPickCard");
            ReadField(j, "EnemyAISeqPickCard", "CardSeqType", c.CardSeqType);
            ReadField(j, "EnemyAISeqPickCard", "ToRunIdx", c.ToRunIdx);
        });
    ComponentRegistry::Register<EnemyInStageInitCoPlanConf>(
        "EnemyInStageInitCoPlanConf", [](EnemyInStageInitCoPlanConf& c, const nlohmann::json& j) {
            ReadField(j, "EnemyInStageInitCoPlanConf", "CoPlanDetailList", c.CoPlanDetailList);
        });
    ComponentRegistry::Register<EnemyDifficultyConf>(
        "EnemyDifficultyConf", [](EnemyDifficultyConf& c, const nlohmann::json& j) {
            ReadField(j, "EnemyDifficultyConf", "OvHPAddPercentList", c.OvHPAddPercentList);
            ReadField(j, "EnemyDifficultyConf", "OvDmgAddPercentList", c.OvDmgAddPercentList);
        });
    ComponentRegistry::Register<Player>("Player", LoadHittableTemplateFields);
    // These calls bring in the monitors, the boss fights and the debut controllers, so start-up
    // gets them all through this one function.
    RegisterEnemyMonitors();
    RegisterWitchFight();
    RegisterDragonKnightFight();
    RegisterDarkMageFight();
    RegisterSPDebutCtrls();
}
