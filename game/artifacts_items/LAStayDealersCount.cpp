/*
 * Turns fight events into counts and pays for them in action points, draws, walk points, defence
 * or anger. A dealer's Init subscribes a handler to a named event; the handler reads the player
 * and the play through LAEffectSteps, moves its own count, pays at the mark and redraws the tips
 * if it shows one. The step total, the plain counter and the combo subscribe to nothing here and
 * are moved by direct calls, for which StayDealerOfRunByKey finds the running dealer. The counts
 * are members of the dealer, so a newly made dealer starts over.
 */
#include "game/artifacts_items/LAStayDealersCount.h"

#include "engine/core/Log.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/holding_states/HoldingStateMgr.h"

namespace {
using Steps = LAEffectSteps;

std::string Of(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }


// Adds to the field instead of setting it, so several payments in one turn stack.
void APNextTurn(Player& p) { ++p.apExtraAddNextTurn; }
}  // namespace

// The pointer is borrowed: the artifact's RuntimeStayDealerInStage owns the dealer and destroys it
// when the stage's dealer is finished, so look it up again instead of keeping it.
LAStayDealer* StayDealerOfRunByKey(const std::string& laKey) {
    const LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
    auto la = inventory ? inventory->GetLADefine(laKey) : nullptr;
    return la ? la->RuntimeStayDealerInStage.Get() : nullptr;
}

// ---- turns and plays ----

void LASD_AddAPRoundInterval::Init() {
    // The countdown is filled here and not by its initialiser because the parameters, which may
    // change countToAddAP, are parsed before Init runs.
    countdown = countToAddAP;
    Listen("OnPlayerTurnInit", this, &LASD_AddAPRoundInterval::OnTurnInit);
}
// Shows the turns counted since the last payment: with countToAddAP 3 it reads 0, 1, 2, then 0
// again, as the paying turn refills the countdown.
std::string LASD_AddAPRoundInterval::GetTip() const { return std::to_string(countToAddAP - countdown); }
void LASD_AddAPRoundInterval::OnTurnInit() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    // The test uses the value from before the decrement: with countToAddAP 3 the turns see 3, 2
    // and 1, and the third one pays. A setting of 1 or less pays at each turn start.
    const int before = countdown--;
    if (before <= 1) {
        countdown = countToAddAP;
        p->RegenerateActionPoint(1);
        eng::Log::Info("LASD_AddAPRoundInterval 获取1点AP");
        PlayEffAnim();
    }
    RefreshTips();
}

void LASD_CardPlayCountAddAP::Init() {
    countdown = countToAddAP;
    Listen("AfterPlayerFlyCard", this, &LASD_CardPlayCountAddAP::OnFlyCard);
}
std::string LASD_CardPlayCountAddAP::GetTip() const { return Of(countToAddAP - countdown, countToAddAP); }
void LASD_CardPlayCountAddAP::OnFlyCard() {
    Player* p = Steps::FightPlayer();
    const auto sel = Steps::Selection();
    if (!p || !sel) return;
    // Counts cards, not plays. With 2 left, a play worth 5 brings the countdown to -3 and still
    // pays a single point.
    countdown -= Steps::CardAmountSum(*sel);
    if (countdown < 1) {
        // What went past the mark is not carried over.
        countdown = countToAddAP;
        p->RegenerateActionPoint(1);
        eng::Log::Info("LASD_CardPlayCountAddAP 恢复1点AP");
        PlayEffAnim();
    }
    RefreshTips();
}

// Here the parameter is an amount to add to the running total, not a setting; the setting
// triggerAt comes in through ParseParams.
void LASD_CountStepAddAP::ParseParamsOut(const Param3Types& p) {
    Player* player = Steps::FightPlayer();
    if (!player) return;
    totalStepCount += p.IntParam;
    // Pays at triggerAt, the number its tip counts to.
    if (totalStepCount >= triggerAt) {
        // Steps beyond the mark are dropped: at 8 of 10, 5 more steps make 13, pay one point and
        // restart from 0, not 3.
        totalStepCount = 0;
        APNextTurn(*player);
        PlayEffAnim();
    }
    RefreshTips();
}
std::string LASD_CountStepAddAP::GetTip() const { return Of(totalStepCount, triggerAt); }

// ---- kills ----

void LASD_FirstRoundKillAddAP::Init() { Listen("AnyEnemyDie", this, &LASD_FirstRoundKillAddAP::OnKill); }
// Nothing limits this to one payment, so two kills in round 1 give two extra points for the next
// turn.
void LASD_FirstRoundKillAddAP::OnKill() {
    Player* p = Steps::FightPlayer();
    if (p && Steps::Round() == 1) APNextTurn(*p);
}

// The count is not capped here. CountOK turns false once count reaches maxCount, and it is up to
// the caller to ask before adding.
void LASD_JustCounter::AddCount() {
    ++count;
    PlayEffAnim();
}

void LASDKillDealer::Init() {
    // Both kinds of death lead to the same virtual OnKill, so a subclass supplies only its payment
    // and needs no Init of its own.
    Listen("AnyEnemyDie", this, &LASDKillDealer::OnKill);
    Listen("FakeEnemyDie", this, &LASDKillDealer::OnKill);
}

void LASD_KillAddAP::OnKill() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    // The point is given at once in the player's step and otherwise saved for the next turn; the
    // "Wizard" category gets it at once in either case.
    if (RunQueries::CharactorCategoryKey() == "Wizard" || Steps::InPlayerStep())
        p->RegenerateActionPoint(1);
    else
        APNextTurn(*p);
    PlayEffAnim();
}

void LASD_KillAddDefVal::OnKill() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    p->AddDefenseVal(def);
    PlayEffAnim();
}

void LASD_KillDrawCard::OnKill() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->RoundCtrl || !Steps::FightPlayer()) return;
    // In the player's step the card is drawn straight away; a kill outside it is turned into an
    // extra draw instead.
    if (Steps::InPlayerStep()) {
        Steps::DrawNow(1);
        Steps::Rebind();
    } else {
        Steps::ExtraDraw(1);
    }
    PlayEffAnim();
}

// ---- the compass combo ----

void LASD_LuopanCombo::AddCombo() {
    ++combo;
    RefreshTips();
}
void LASD_LuopanCombo::CleanCombo() {
    combo = 0;
    RefreshTips();
}
// Shows the damage bonus, not the number of hits: a combo of 3 at 2 damage each reads "+6", and a
// cleared combo "+0".
std::string LASD_LuopanCombo::GetTip() const { return "+" + std::to_string(GetExtraDamage()); }

// ---- plays of many cards ----

void LASD_MCPCountAddAPNext::Init() { Listen("AfterPlayerUseCard", this, &LASD_MCPCountAddAPNext::OnPlay); }
// mcpCount keeps growing, so the remainder gives the progress: with perN 3, the fourth counted
// play shows 1/3. A paying play shows 0/3. ParseParams turns a perN of 0 into 1, which keeps the
// remainder defined.
std::string LASD_MCPCountAddAPNext::GetTip() const { return Of(mcpCount % perN, perN); }
void LASD_MCPCountAddAPNext::OnPlay() {
    const auto* last = Steps::LastPlay();
    if (!last || Steps::CardAmountSum(*last) <= 2) return;
    ++mcpCount;
    if (mcpCount % perN == 0) {
        Pay();
        PlayEffAnim();
    }
    RefreshTips();
}
// The reward is split from the counting so that a subclass can change what is paid and keep the
// same rhythm and tip.
void LASD_MCPCountAddAPNext::Pay() {
    if (Player* p = Steps::FightPlayer()) APNextTurn(*p);
}
void LASD_MCPCountDraw1Next::Pay() { Steps::ExtraDraw(1); }

// ---- attack and model plays ----

void LASD_UseAttCardAddAnger::Init() {
    Listen("AfterPlayerUseCard", this, &LASD_UseAttCardAddAnger::OnPlay);
    Listen("OnPlayerTurnEnd", this, &LASD_UseAttCardAddAnger::OnTurnEnd);
}
// The 3 written here has to match the limit tested in OnTurnEnd.
std::string LASD_UseAttCardAddAnger::GetTip() const { return std::to_string(countAttUseRound) + "/3"; }
void LASD_UseAttCardAddAnger::OnPlay() {
    const auto* last = Steps::LastPlay();
    // One attack card marks the whole turn, so further attack plays in it add nothing to the
    // streak.
    if (!last || markedThisTurn) return;
    for (const auto& c : *last)
        if (c && c->Base.MainType == ECardMainType::Attack) markedThisTurn = true;
}
// Counts turns in a row with an attack play, judged at the turn's end. Attack, attack, none,
// attack leaves the count at 1, because the idle turn resets it.
void LASD_UseAttCardAddAnger::OnTurnEnd() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    if (!markedThisTurn) {
        countAttUseRound = 0;
        RefreshTips();
        return;
    }
    markedThisTurn = false;
    if (++countAttUseRound >= 3) {
        // Reset before the state is looked up, so the streak is used up even when no anger can be
        // given.
        countAttUseRound = 0;
        HoldingStateMgr* mgr = p->ActBuffDebuffHSMgr.get();
        const auto def = mgr ? mgr->GetJustHSDefine("hs_actBuff_anger") : nullptr;
        if (def) {
            // An angerAdd below 1 means the state's own default effect value is used.
            const int val = angerAdd >= 1 ? angerAdd : def->InfoEffectValue.DefaultEffectVal;
            mgr->AddState(nullptr, "hs_actBuff_anger", val, 1);
            PlayEffAnim();
        }
    }
    RefreshTips();
}

void LASD_UseMdlGetDef::ParseParams(const Param3Types& p) {
    atLeastCount = Steps::Threshold(p.StrParam, "LASD_UseMdlGetDef");
    add = p.IntParam;
}
void LASD_UseMdlGetDef::Init() { Listen("AfterPlayerUseCard", this, &LASD_UseMdlGetDef::OnPlay); }
// The count is not held at the mark, so with a mark of 2 the tip can read 5/2.
std::string LASD_UseMdlGetDef::GetTip() const { return Of(countUsed, atLeastCount); }
void LASD_UseMdlGetDef::OnPlay() {
    Player* p = Steps::FightPlayer();
    const auto* last = Steps::LastPlay();
    if (!p || !last) return;
    // Only the running total is tested below, so after the mark even a play without attack models
    // earns the defence.
    countUsed += Steps::CountAttackModels(*last);
    // Once reached, every later play pays too.
    if (countUsed >= atLeastCount) {
        p->AddDefenseVal(add);
        PlayEffAnim();
    }
    RefreshTips();
}

void LASD_UseMdlGetMOVP::ParseParams(const Param3Types& p) {
    atLeastCount = Steps::Threshold(p.StrParam, "LASD_UseMdlGetMOVP");
    movpAdd = p.IntParam;
}
void LASD_UseMdlGetMOVP::Init() {
    Listen("AfterPlayerUseCard", this, &LASD_UseMdlGetMOVP::OnPlay);
    Listen("OnPlayerTurnEnd", this, &LASD_UseMdlGetMOVP::OnTurnEnd);
}
// Empty once this turn's walk points are paid, since nothing more can be earned until the turn
// ends.
std::string LASD_UseMdlGetMOVP::GetTip() const { return paidThisTurn ? "" : Of(countUsedCurrRound, atLeastCount); }
void LASD_UseMdlGetMOVP::OnPlay() {
    Player* p = Steps::FightPlayer();
    const auto* last = Steps::LastPlay();
    if (!p || !last || paidThisTurn) return;
    countUsedCurrRound += Steps::CountAttackModels(*last);
    if (countUsedCurrRound >= atLeastCount) {
        p->AddWalkStepPoint(movpAdd);
        paidThisTurn = true;
        PlayEffAnim();
    }
    RefreshTips();
}
// Count and flag must be cleared together: a flag left set would block the payment in later turns,
// and a count left over would carry this turn's models into the next.
void LASD_UseMdlGetMOVP::OnTurnEnd() {
    countUsedCurrRound = 0;
    paidThisTurn = false;
    RefreshTips();
}
