// The end of a fight: the per-frame check, escape, defeat with its reset question, the win of a
// normal, elite and boss fight with their achievements, the chapter-3 endings, the money awards
// and the write-back of what the fight cards learned.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/BGMMgr.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/FightFloorThings.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundEnemySteps.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/fight/FightEndScreens.h"
#include "game/fight/FightEndingScreens.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/logic_effects/CardPluginRuns.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OnFloorThing.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/fight/RoundServices.h"

namespace {
using EMoney = InStageStat::EMoneyAwardTypes;

// Money rounding: the product is formed in single precision, then rounded half to even.
int RoundProduct(int v, float factor) {
    // The int is made a float before the multiply, so the product carries single-precision error
    // into the rounding; doing it all in double could tip a value that lies near a half. Ties go
    // to the even neighbour: 3 times 1.5f is 4.5 and gives 4, while 9 times 1.5f is 13.5 and gives
    // 14.
    return RoundUtil::HalfToEven(static_cast<double>(static_cast<float>(v) * factor));
}

// This one list decides two things: whether the base is multiplied by 2.2 in GetBaseToGetMoney and
// whether CalMoneyAward adds the FtMoneyAward record. A type added here gets both.
bool IsMoneyAwardType(const std::string& awardType) {
    return awardType == "Money" || awardType == "CardMoney" || awardType == "MoneyLAFrag";
}

// Without an achievement manager the call does nothing, so callers need no check of their own.
void Unlock(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}

GameSessionData* Session() { return GameCtrlQueries::Get().Session(); }

// "la_extraMoney" adds its holding integer to the Extra record.
void RecordArtifactExtraMoney(InStageStat& stat) {
    // The lookup gives null both when there is no inventory and when the artifact isn't held, and
    // then no Extra record is made.
    LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
    auto la = inventory ? inventory->GetLADefine("la_extraMoney") : nullptr;
    if (la) stat.RecordMoneyAward(EMoney::Extra, la->HoldingParam.IntParam);
}

void CloseFightPanel() {
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelGamePlay) canvas->PanelGamePlay->ClosePanel();
}
}  // namespace

// ---- money awards ----

int StageCtrl::GetBaseToGetMoney(int chapNo, bool withMultiple) const {
    (void)chapNo;
    // A fight without a configuration has base 0, which makes the awards computed from it 0 as
    // well. The chapter argument has no effect on the result.
    const int m = UsingFightConf ? UsingFightConf->MoneyBase : 0;
    // With a base of 10 and award type "CardMoney" this returns 22; any other award type, or
    // withMultiple false, returns the plain 10.
    if (withMultiple && IsMoneyAwardType(AwardType)) return RoundProduct(m, 2.2f);
    return m;
}

// Adds to the records already made during the fight, unlike the boss version, which clears them
// first. For an elite fight with MoneyBase 10 and award type "Money", b is 22, so the records are
// Base 22, Elite 66 and FtMoneyAward 20.
void StageCtrl::CalMoneyAward() {
    const int m = UsingFightConf ? UsingFightConf->MoneyBase : 0;
    const int b = GetBaseToGetMoney(chapterNo(), true);
    Stat.RecordMoneyAward(EMoney::Base, b);
    if (StageType == EStageType::Elite) Stat.RecordMoneyAward(EMoney::Elite, 3 * b);
    // Uses the raw base m, not b, so the 2.2 multiplier isn't applied a second time on top of the
    // doubling.
    if (IsMoneyAwardType(AwardType)) Stat.RecordMoneyAward(EMoney::FtMoneyAward, 2 * m);
    RecordArtifactExtraMoney(Stat);
}

void StageCtrl::CalMoneyAwardBoss() {
    const int b = GetBaseToGetMoney(chapterNo(), true);
    // Must come before the two records below, or it would wipe them too. Extra money recorded
    // earlier in a boss fight does not survive this call.
    Stat.CleanMoneyAward();
    Stat.RecordMoneyAward(EMoney::Base, b);
    RecordArtifactExtraMoney(Stat);
}

// Returns the amount as well as recording it, so the caller can use the same number. With a base
// of 10 in chapter 2, b1 becomes 9; a double kill then gives 7 (from 7.2), a triple 14 (from 13.5)
// and a quadruple 27.
int StageCtrl::RecordMultiKillMoneyAward(int multi) {
    if (StageType == EStageType::Boss) return 0;
    int b1 = GetBaseToGetMoney(chapterNo(), true);
    if (chapterNo() == 2) b1 = RoundProduct(b1, 0.9f);
    // The factor for every count other than 2, 3 and 4, so five or more kills pay five times b1:
    // 45 in the chapter 2 case above.
    float factor = 5;
    if (multi == 2) factor = 0.8f;
    if (multi == 3) factor = 1.5f;
    if (multi == 4) factor = 3;
    const int award = RoundProduct(b1, factor);
    Stat.RecordMoneyAward(EMoney::MultiKill, award);
    return award;
}

// Works out the amount without recording it. The streak starts to pay at 2 kills and grows by 1
// per further kill: with a base of 10 in chapter 1, 2 kills give 0 + 4 = 4 and 5 kills give 3 + 4
// = 7. In chapter 2 the base drops to 8 first, and 8 times 0.4 rounds to 3, so 5 kills give 6.
int StageCtrl::GetContinuousKillMoneyToGet(int ckill) const {
    if (ckill < 2 || StageType == EStageType::Boss) return 0;
    int b1 = GetBaseToGetMoney(chapterNo(), true);
    if (chapterNo() == 2) b1 = RoundProduct(b1, 0.8f);
    return ckill - 2 + RoundProduct(b1, 0.4f);
}

void StageCtrl::RecordContinuousKillMoneyAward(int ckill) {
    // Records even when the amount is 0, as it is for a streak below 2 or in a boss fight.
    Stat.RecordMoneyAward(EMoney::ContinuousKill, GetContinuousKillMoneyToGet(ckill));
}

int StageCtrl::RecordEnvKillAward() {
    if (StageType == EStageType::Boss) return 0;
    // Rounded before the Trickster division: a base of 20 gives 12.5, which goes to the even 12,
    // and a Trickster then gets 4. The division is on integers and drops the remainder, so an
    // award of 8 would become 2.
    int award = RoundProduct(GetBaseToGetMoney(chapterNo(), true), 0.625f);
    GameSessionData* sess = Session();
    if (sess && sess->CharactorCategoryKey == "Trickster") award /= 3;
    Stat.RecordMoneyAward(EMoney::EnvKill, award);
    return award;
}

void StageCtrl::RecordExtraMoneyAward(int toGetMoney) { Stat.RecordMoneyAward(EMoney::Extra, toGetMoney); }

// ---- the check ----

bool StageCtrl::HasAllEnemiesDiedClean() const {
    // While a behavior session runs, the fight is not treated as won even if every enemy is gone;
    // CheckStagePassOrGameOver simply asks again on a later call.
    if (RoundServices::Get().IsBehaviorSessionRunning())
        return false;
    // An enemy still in the list counts as dead once its object is inactive, and an empty list
    // counts as all dead.
    for (Enemy* e : GetAllEnemies(false))
        if (e->gameObject()->activeInHierarchy()) return false;
    return true;
}

bool StageCtrl::HasBossDiedClean() const {
    // Same wait as for ordinary enemies, so a boss that vanishes in the middle of a behavior
    // session doesn't end the fight until the session is over.
    if (RoundServices::Get().IsBehaviorSessionRunning())
        return false;
    return GetBoss() == nullptr;
}

// True means nothing on the floor asks the end to wait. One object that still does is enough to
// hold back the win, though not a defeat or an escape.
bool StageCtrl::IsNeedToWaitClean() const {
    for (OnFloorThing* t : GetAllOFT())
        if (t->IsNeedToWaitMeEndStage) return false;
    return true;
}

// Decides the outcome once, in a fixed order: escape, then defeat, then win. If the player and the
// last enemy are both gone on the same call, defeat is taken. Each outcome sets hasStageEnd before
// it schedules its handler, since a later call would otherwise schedule the handler again.
void StageCtrl::CheckStagePassOrGameOver() {
    if (hasStageEnd) return;
    // Tested before the check for flying drops, so an escape does not wait for them.
    if (isEscaping) {
        hasStageEnd = true;
        Invoke("DealEscapeFight", delayAfterGameOver * 0.5f, [this] { DealEscapeFight(); });
        return;
    }
    // Holds back both defeat and win until drops have landed; nothing is latched here, so the next
    // call starts over.
    if (FightFloorThings::Get().IsAnyDropFlying(*this)) return;

    bool defeated = false;
    // An empty player reference is what counts as death here; HP isn't looked at. A player who is
    // dead but still referenced is caught later by IsPlayerGoneOrDead in the win handlers.
    if (!PlayerRuntime) {
        eng::Log::Info("Game Over, Player Died");
        defeated = true;
    } else if (CurrStageTask == EStageTask::ProtectNPC && GetAllNPC(true).empty()) {
        eng::Log::Info("Game Over, NPC Died");
        defeated = true;
    }
    if (defeated) {
        hasStageEnd = true;
        // Brings the game back to normal speed before the delay to the defeat handler begins.
        eng::Time::SetTimeScale(1);
        Invoke("DealDefeated", delayAfterGameOver, [this] { DealDefeated(); });
        return;
    }

    const bool isBoss = StageType == EStageType::Boss;
    // A boss fight is won in either of two ways: every enemy is inactive, or the boss itself is
    // gone even though other enemies still stand. Other fights have just the first way.
    const bool won =
        (HasAllEnemiesDiedClean() && IsNeedToWaitClean()) || (isBoss && HasBossDiedClean() && IsNeedToWaitClean());
    if (!won) return;
    // Enemies or objects still queued to appear keep a normal or elite fight going although the
    // floor is empty. A boss fight ignores the queue.
    if (!isBoss && !DelayToBornOFTList.empty()) return;

    hasStageEnd = true;
    // Runs at 0.3 of the delay, ahead of the main win handler at the full delay: with a delay of 2
    // seconds, at 0.6 and 2. The artifacts' win effects and the achievement tests thus come before
    // money is awarded and the award screen opens.
    Invoke("DealBeforeFightWin", delayAfterGameOver * 0.3f, [this] { DealBeforeFightWin(); });
    if (isBoss)
        Invoke("DealWinBossFight", delayAfterGameOver, [this] { DealWinBossFight(); });
    else
        Invoke("DealWinFight", delayAfterGameOver, [this] { DealWinFight(); });
    // Done in this call rather than in the delayed handlers, so that the player step's damage
    // figures are stored when the fight ends.
    if (RoundCtrl && RoundCtrl->StepFSM)
        if (auto* step = RoundCtrl->StepFSM->GetStateObjByClass<FTRoundStepPlayerStep>()) step->CheckAndSaveDmgStat();
}

// ---- escape and defeat ----

void StageCtrl::DealEscapeFight() {
    // An escape counts as a passed fight and its cards get the same end-of-fight handling as after
    // a win, but it records no money and does not raise the finished-fight count.
    eng::Time::SetTimeScale(1);
    CountPassedFight();
    HideCanvasItemTip();
    FightEndScreens::RiseCurtainAndReturnToPathMap();
    DealJustOnWinOrEscape();
}

void StageCtrl::DealDefeated() {
    GameSessionData* sess = Session();
    // The question appears only if a reset is left. With no session or no reset, the defeat goes
    // straight to game over.
    if (!sess || sess->UsableResetAmt < 1) {
        DealGameOver();
        return;
    }
    const std::string text = eng::Localization::Translate("tipResetBattleOnDefeated");
    // Both callbacks hold a reference and test it, because the answer comes at some later time and
    // the stage may be gone by then; in that case the answer does nothing.
    auto confirm = [self = eng::Ref<StageCtrl>(this)] {
        if (self) self->ResetGameOnFight();
    };
    auto cancel = [self = eng::Ref<StageCtrl>(this)] {
        if (self) self->CleanResetTimesAndDealGameOver();
    };
    FightEndScreens::AskConfirm(text, confirm, cancel);
}

void StageCtrl::ResetGameOnFight() { FightEndScreens::ResetFightInvoke(); }

void StageCtrl::CleanResetTimesAndDealGameOver() {
    // Declining gives up all remaining resets, not just one.
    if (GameSessionData* sess = Session()) sess->UsableResetAmt = 0;
    DealGameOver();
}

void StageCtrl::DealGameOver() {
    // Several paths lead here, and the flag lets just the first one through, so a death isn't
    // counted twice. RunXEnding sets the same flag, which keeps an ending from also being booked
    // as a defeat.
    if (hasDealGameOver) return;
    hasDealGameOver = true;
    if (MapCtrl) MapCtrl->SetCanDoMapInputNow(false);
    using Journal = GameInterruptSaveLoad;
    // The journal entry is opened before the profile is changed and the ProfileCounted step is
    // marked after it. Keep that order: the mark then stands only for counts that have been made.
    // It is written even when there is no profile to count in.
    Journal::BeginRunEnd(Journal::ERunEndKind::Defeat, false, chapterNo());
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    GameSessionData* sess = Session();
    if (profile) {
        profile->AddDeathCount();
        // The cast drops the fraction, so a play time of 61.9 adds 61.
        if (sess) profile->AddGamePlayDuration(static_cast<int>(sess->GetPlayDuration()));
    }
    Journal::MarkRunEndStep(Journal::ERunEndStep::ProfileCounted);
    if (WThingsInStage) WThingsInStage->StopAllSoundFX();
    CloseFightPanel();
    FightEndScreens::CheckOnDeathStoryAndOpenRun();
}

// ---- the win ----

void StageCtrl::DealBeforeFightWin() {
    // Comes first, so the achievement tests below see HP and other values as the artifacts' win
    // effects leave them.
    if (LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun())
        inventory->NTFAndRunEffect(LegendArtifactInventory::ETrigger::StageWin);
    GameSessionData* sess = Session();
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    const int chapter = chapterNo();
    if (StageType == EStageType::Boss && sess && run && run->PathMapV3) {
        bool allVisited = true;
        // Nodes without data are passed over and don't prevent full discovery; one node with data
        // and no visit does.
        for (const PathMapV3Node* n : run->PathMapV3->GetAllValidNodesList())
            if (n->Data && n->Data->visitCnt <= 0) allVisited = false;
        // Must happen before the chapter 3 tests further down, which read the size of this
        // collection and need chapter 3 itself to be in it already.
        if (allVisited) sess->InSessStat.FullDiscoveredChaps.insert(chapter);
    }
    // Without a round controller the round is 0, which can't be mistaken for a win in round 1.
    const int round = RoundCtrl ? RoundCtrl->RoundNum : 0;
    if (round == 1) Unlock("ACH_WIN_ROUND1");

    auto* player = dynamic_cast<Player*>(PlayerRuntime.Get());
    if (player) {
        const int steps =
            player->StepCntFromTurnStart() + player->StepCntFromLastCardPlay() + player->StepCntFromLastCardPlayCache();
        const bool anyStep = player->StepCntFromTurnStart() > 0 || player->StepCntFromLastCardPlay() > 0 ||
                             player->StepCntFromLastCardPlayCache() > 0;
        if (!player->IsAnyMoveInFight && steps == 0) Unlock("ACH_WIN_NO_MOVE");
        // The +1 stands for the round in which the fight was won, and anyStep shows that the
        // player moved in it. For example, a win in round 4 qualifies with movedRoundCnt 3 and at
        // least one step counter above 0.
        if (round == player->movedRoundCnt + 1 && anyStep) {
            if (StageType == EStageType::Elite) Unlock("ACH_WIN_NO_STANDING");
            if (StageType == EStageType::Boss) Unlock("ACH_WIN_NO_STANDING_BOSS");
        }
        if (player->DamageSum() == 0 && sess) {
            // Takes the value before the increment, so 2 means this is the third fight in the
            // count and 3 the fourth. Equality makes each unlock fire just as the count passes
            // that point.
            const int before = sess->InSessStat.NoDmgContinuousFT++;
            if (before == 2) Unlock("ACH_WIN_COUNTINOUS3");
            if (before == 3) Unlock("ACH_WIN_COUNTINOUS4");
        }
        // Compares the HP at the start of the fight with 5 percent of the maximum, rounded: a
        // maximum of 80 puts the limit at 4.
        if (player->HPAtStart() <= RoundProduct(player->HPMax, 0.05f)) Unlock("ACH_WIN_LOWHP_START");
        if (player->RoundThatAttCardsPlay.empty()) Unlock("ACH_WIN_NOATT");
    }

    const std::string charKey = sess ? sess->CharactorNameKey : std::string();
    GameStatCollectorGLB* glb = GameCtrlQueries::Get().StatGLB();
    if (StageType == EStageType::Boss) {
        if (player && player->DamageSum() <= 14) Unlock("ACH_WIN_BOSS_LOWDMG");
        if (player && player->HPCurr <= 5) Unlock("ACH_WIN_BOSS_LOWHP");
        using Dyn = GameStatCollectorGLB::EGlbStatDynKeys;
        static constexpr Dyn passKeys[] = {Dyn::CNT_CHRCTR_xxx_PASS_CHAP1, Dyn::CNT_CHRCTR_xxx_PASS_CHAP2,
                                           Dyn::CNT_CHRCTR_xxx_PASS_CHAP3, Dyn::CNT_CHRCTR_xxx_PASS_CHAP4};
        // The table starts at chapter 1, hence the minus one; the range test keeps any other
        // chapter number from reading outside it.
        if (glb && chapter >= 1 && chapter <= 4) glb->AddStatDynmc(passKeys[chapter - 1], charKey, 1);
        if (glb && run && run->PathMapV3 && chapter >= 1 && chapter <= 4) {
            int notVisited = 0;
            for (const PathMapV3Node* n : run->PathMapV3->GetAllValidNodesList())
                if (n->Data && n->Data->visitCnt <= 0) ++notVisited;
            // Adds the number of unvisited nodes, not 1. With 12 valid nodes that have data and 9
            // of them visited, chapter 2 adds 3 to "CNT_P_PMN_CHAP2".
            if (notVisited > 0) glb->AddStat("CNT_P_PMN_CHAP" + std::to_string(chapter), notVisited);
        }
        if (chapter == 3 && sess) {
            const auto& st = sess->InSessStat;
            if (st.EnteredFightPMNCnt <= 18) Unlock("ACH_LEAST_PMN");
            if (st.RestPMNUsedCnt <= 3) Unlock("ACH_LEAST_REST");
            // Reaches 3 on this win only if chapter 3 was added at the top of this method and two
            // others were there before.
            if (st.FullDiscoveredChaps.size() == 3) Unlock("ACH_FULL_MAP");
            if (st.GiveUpBossLACnt >= 1) Unlock("ACH_WIN_GIVEUP_BOSSLA");
            if (sess->DifficultyV2Lv > 0) Unlock("ACH_PASSHARD1");
        }
        if (player) {
            // Goes through the cards of every round. The any flag is needed because allTactics
            // starts as true: without it, a boss beaten with no card played would pass as a
            // tactics-only win.
            bool any = false, allTactics = true;
            for (const auto& [r, cards] : player->PlayedCardsOfRoundsDict())
                for (const auto& c : cards) {
                    if (!c) continue;
                    any = true;
                    if (c->Base.MainType != ECardMainType::Tactics) allTactics = false;
                }
            if (any && allTactics) Unlock("ACH_SKILL_KILL_BOSS");
        }
    }
    if (StageType == EStageType::Elite) {
        if (player && player->DamageSum() == 0) Unlock("ACH_WIN_ELITE_NODAMAGE");
        if (chapter == 3 && sess && sess->InSessStat.EnteredElitePMNCnt == 3) Unlock("ACH_FIGHT_ELITE_ALLCHAP");
        const std::string confName = UsingFightConf ? UsingFightConf->name() : std::string();
        static const std::pair<const char*, const char*> elites[] = {{"Suancailong", "SUANCAILONG"},
                                                                     {"GoblinTeam", "GOBLINTEAM"},
                                                                     {"LizardTyrant", "LIZARDTYRANT"},
                                                                     {"MindKiller", "MINDKILLER"}};
        // Looks for the part anywhere in the configuration's name, case-sensitive, and stops at
        // the first match, so one fight counts for at most one elite. A name containing
        // "MindKiller" raises the stat for "MINDKILLER" and unlocks "ACH_KILL_ELITE_MINDKILLER".
        for (const auto& [part, word] : elites)
            if (confName.find(part) != std::string::npos) {
                if (glb) glb->AddStatDynmc(GameStatCollectorGLB::EGlbStatDynKeys::CNT_ELITE_xxx_KILLED, word, 1);
                Unlock(std::string("ACH_KILL_ELITE_") + word);
                break;
            }
        if (player && player->TricksterCtrl && player->TricksterCtrl->MaxThreatInFight <= 3)
            Unlock("ACH_WIN_ELITE_IN_3_THREAT");
    }
}

namespace {
// Covers both an empty reference and a creature that is dead but still present. The cast accepts a
// null pointer and returns null, so the order of the two steps doesn't matter.
bool IsPlayerGoneOrDead(const eng::Ref<OnFloorThing>& p) {
    auto* c = dynamic_cast<Creature*>(p.Get());
    return !p || (c && c->HasDead());
}
}  // namespace

void StageCtrl::OpenAwardScreen() { FightEndScreens::OpenAwardScreen(*this); }

void StageCtrl::CountPassedFight() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    // The counter sits on the path map, so without a run or a map nothing is counted.
    if (PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr) ++map->PassedFightCnt;
}

void StageCtrl::DealWinFight() {
    // Time passes between the check that found the win and this handler, and the player can die in
    // it. The win is then dropped for a game over, without the reset question.
    if (IsPlayerGoneOrDead(PlayerRuntime)) {
        DealGameOver();
        return;
    }
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    // A tutorial fight leaves here, before money, chapter statistics and the passed-fight count
    // are touched.
    if (IsTutorialRunning()) {
        eng::Log::Info("教学关卡结束");
        FightEndScreens::EndTutorialFight();
        return;
    }
    // Has to come before OpenAwardScreen, which is handed this stage and so finds the money
    // records complete.
    CalMoneyAward();
    if (run) {
        if (StageType == EStageType::Elite) run->AddStatChapter(NormalModeCtrl::EStatChapter::FightElitePassCnt, 1);
        if (StageType == EStageType::Normal) run->AddStatChapter(NormalModeCtrl::EStatChapter::FightNormalPassCnt, 1);
    }
    CountPassedFight();
    OpenAwardScreen();
    if (GameSessionData* sess = Session()) sess->AddFightFinishCount();
    DealJustOnWinOrEscape();
}

void StageCtrl::DealWinBossFight() {
    if (IsPlayerGoneOrDead(PlayerRuntime)) {
        DealGameOver();
        return;
    }
    auto* player = dynamic_cast<OFTCanBeHit*>(PlayerRuntime.Get());
    if (player) player->IsImmortal = true;
    CalMoneyAwardBoss();
    CountPassedFight();
    const int chapter = chapterNo();
    GameSessionData* sess = Session();
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat) {
        profile->ProfileStat->AddChapterPassCnt(chapter);
        if (sess) profile->ProfileStat->AddCharactorChapterPassCnt(sess->CharactorNameKey, chapter);
    }
    // The last chapter returns inside this branch, so it goes to an ending and does not reach the
    // award screen or the finished-fight count.
    if (chapter == 3) {
        if (sess) {
            NormalModeCtrl* run = StageGenHooks::RunCtrl();
            // Added before an ending is started, since both endings close the run through
            // RunXEnding.
            if (run && run->SoulOrbsProduceCtrl) sess->SoulOrbsTemp += run->SoulOrbsProduceCtrl->GetProduceOfBoss();
            GameProfileData* profile = GameCtrlQueries::Get().Profile();
            if (sess->Chapter3BossName == "DarkMage") {
                FadeInXEnding();
            } else if (!profile || profile->IsThisStoryPlayed("Boss3Meet1_part3")) {
                RunBadEnding();
            } else {
                eng::Ref<StageCtrl> self = this;
                // The story is marked as played when the dialog calls back, not when it starts,
                // and the bad ending waits for that call too. The mark doesn't depend on the stage
                // still being there, but the ending does.
                UIDialogCtrl::StartOnCanvas("Boss3Meet1_part3", [self] {
                    if (GameProfileData* p = GameCtrlQueries::Get().Profile()) p->SaveStoryPlayed("Boss3Meet1_part3");
                    if (self) self->RunBadEnding();
                });
            }
        }
        return;
    }
    // A difficulty below 0 finishes the run after the chapter 2 boss; money and chapter counts
    // have been booked by then, but no award screen follows.
    if (chapter == 2 && sess && sess->DifficultyV2Lv < 0) {
        FightEndScreens::OpenEasyModeFinish();
        return;
    }
    OpenAwardScreen();
    if (sess) {
        sess->AddFightFinishCount();
        // Carries the HP left after the boss fight over into the session.
        if (player) sess->PlayerCurrHP = player->HPCurr;
    }
    DealJustOnWinOrEscape();
}

void StageCtrl::DealJustOnWinOrEscape() {
    if (!Session()) return;
    CardPluginRuns::CardList gathered;
    // Cards from all four piles, destroyed ones included, go into one list, so the plugins get
    // them in a single call.
    for (const auto* pile : {&Deck.ToDrawList, &Deck.DiscardList, &Deck.DestroyedList, &Deck.AbilityList})
        gathered.insert(gathered.end(), pile->begin(), pile->end());
    CardPluginRuns::DealJustOnWinOrEscape(gathered);
}

// ---- the chapter-3 endings ----

void StageCtrl::FadeInXEnding() {
    if (BGMMgr* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 0.3f);
    if (MapCtrl) MapCtrl->SetCanDoMapInputNow(false);
    GameSessionData* sess = Session();
    // The key is copied now because the slides' callback needs it later; that way it depends
    // neither on the session nor on this stage, both of which may be gone once the run has closed.
    const std::string charKey = sess ? sess->CharactorNameKey : std::string();
    eng::Ref<StageCtrl> self = this;
    FightEndingScreens::RunXEndingSpace(
        [self] {
            if (self) self->RunXEnding();
        },
        [charKey] {
            FightEndingScreens::PlaySlidesThenTitle("PPT_XEnding",
                                                    [charKey] { FightEndingScreens::TipAfterXEnding(charKey); });
        });
}

void StageCtrl::RunXEnding() {
    // Set without being tested first: it shuts out a later DealGameOver, but doesn't stop this
    // method from running a second time, so callers must start an ending just once.
    hasDealGameOver = true;
    using Journal = GameInterruptSaveLoad;
    // Follows the same order as DealGameOver, with the journal opened before the profile counts
    // and marked after them, but the run is entered as an ending and closed as passed.
    Journal::BeginRunEnd(Journal::ERunEndKind::Ending, true, chapterNo());
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    GameSessionData* sess = Session();
    if (profile) {
        profile->AddBadEndingCount();
        if (sess) profile->AddGamePlayDuration(static_cast<int>(sess->GetPlayDuration()));
    }
    Journal::MarkRunEndStep(Journal::ERunEndStep::ProfileCounted);
    if (WThingsInStage) WThingsInStage->StopAllSoundFX();
    CloseFightPanel();
    FightEndScreens::CloseRunAsPassed();
}

void StageCtrl::RunBadEnding() {
    if (BGMMgr* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 0.3f);
    // Set before the slides start, so that a game over can't come in between; RunXEnding sets it
    // again for the path that doesn't pass through here.
    hasDealGameOver = true;
    if (MapCtrl) MapCtrl->SetCanDoMapInputNow(false);
    FightEndingScreens::PlaySlidesThenTitle("PPT_BadEnding1", [] { FightEndingScreens::TipsAfterBadEnding(); });
    // The slides play on while the run closes under them.
    RunXEnding();
}
