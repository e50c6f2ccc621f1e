/*
 * Runs the trickster's two mechanics, threat and the compass. Threat changes through AddThreat,
 * and at turn end each tier it has reached is applied before it is reset. The compass is a list of
 * dealers that GenFengshuiPreviews builds and that the direction, value and rotation calls modify,
 * doing nothing until it has been built once. While the state is Ready, GetLuopanEffsToTarget
 * gives an attack its extra effects; DealAfterCoreAct then spends the state and has a new list
 * made for the next use.
 */
#include "game/cards/FightDeck.h"
#include "game/combatants/TricksterPlayerCtrl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/ClassFightTable.h"
#include "game/combatants/Player.h"
#include "game/combatants/HandStates.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
// The tiers in list order, each at the start value plus its offset.
struct TierRow {
    const char* className;
    int offset;
};
// With a start value of 4 the tiers begin at 4, 5, 6, 7, 8 and 9, so a threat of 6 meets the first
// three. Tiers are applied in row order.
constexpr TierRow kThreatTierTable[] = {
    {"TD_DrawLess", 0}, {"TD_DirtyCards", 1}, {"TD_ExtraInitThreat", 2},
    {"TD_NoMove", 3},   {"TD_SkipRound", 4},  {"TD_Die", 5},
};

bool IsFSRun() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    return sess && sess->CharactorNameKey == "Trickster_FS";
}

// A pile's AP cards become threat cards; answers how many changed.
int ConvertToThreat(const TricksterPlayerCtrl::CardList& cards) {
    // Cards already on threat are passed over, so calling this again on the same pile changes
    // nothing and answers 0.
    int n = 0;
    for (const auto& c : cards)
        if (c && !c->Base.IsUseThreat) {
            c->Base.IsUseThreat = true;
            // The AP cost carries over one to one: a card of 2 AP gets a ThreatVal of 2.
            c->Base.ThreatVal = c->Base.APCostVal;
            ++n;
        }
    return n;
}
}  // namespace

void TricksterPlayerCtrl::Awake() {
    if (!p) p = gameObject()->GetComponent<Player>();
}

// ---- threat ----

void TricksterPlayerCtrl::AddThreat(int add) {
    // Threat stops at 0, so adding -5 to 2 leaves 0; there is no upper limit here.
    ThreatVal = std::max(0, ThreatVal + add);
    const int s = GetEffStartVal();
    // The sound needs a rise, so lowering a threat that stays above the start value is silent.
    if (add > 0 && ThreatVal >= s) MapFeedbackHooks::SharedSound("Misc/HeartBeat");
    if (p) p->TriggerSomePropChangeEvent();
    // The 5 matches the offset of TD_Die in the tier table and must change with it: with a start
    // value of 4 the tip shows from 9 on.
    if (ThreatVal >= s + 5) HandStates::Get().ShowHandTip("tipCurseAndDie", 3);
}

int TricksterPlayerCtrl::GetEffStartVal() const { return RunQueries::HasThisLA("la_c3_boss_threatStartLater") ? 5 : 4; }

void TricksterPlayerCtrl::RecMaxThreatInFight() { MaxThreatInFight = std::max(MaxThreatInFight, ThreatVal); }

std::vector<std::unique_ptr<ThreatDealer>> TricksterPlayerCtrl::GetAllThreatDealers() const {
    const int s = GetEffStartVal();
    std::vector<std::unique_ptr<ThreatDealer>> out;
    for (const TierRow& row : kThreatTierTable) {
        auto d = ObjectMaker::MakeObjectByName<ThreatDealer>(row.className);
        // A tier that cannot be made is logged and left out, so the others still apply.
        if (!d) {
            eng::Log::Error(std::string("TricksterPlayerCtrl: threat tier not registered: ") + row.className);
            continue;
        }
        d->RunAtVal = s + row.offset;
        out.push_back(std::move(d));
    }
    return out;
}

void TricksterPlayerCtrl::DealThreatOnPlayerTurnEnd() {
    // Recorded first, because the threat is reset further down and the peak would be lost.
    RecMaxThreatInFight();
    // Copied so that every tier is judged by the same threat, even if a dealer changes ThreatVal.
    const int t = ThreatVal;
    for (const auto& d : GetAllThreatDealers())
        if (t >= d->RunAtVal) d->DealOnPlayerTurnEnd();
    CleanThreat();
    // Comes after the tiers, since TD_ExtraInitThreat raises this value in the loop above, and
    // after CleanThreat, which would otherwise undo it. Setting it back to 0 makes it count for
    // one turn only.
    if (NextInitThreatVal > 0) {
        ThreatVal = NextInitThreatVal;
        NextInitThreatVal = 0;
    }
}

void TricksterPlayerCtrl::RunInUpdate() {
    FightDeck* deck = FightDeck::Current();
    if (!deck) return;
    ConvertToThreat(deck->ToDrawList);
    ConvertToThreat(deck->DiscardList);
    // Loops over a copy of the hand, so a display refresh that touched the hand could not disturb
    // the loop; the copy points to the same cards, so the changes reach the real hand.
    for (const auto& c : CardList(deck->Hand))
        if (ConvertToThreat({c}) > 0) HandStates::Get().RefreshAllHandCardsDisp();
    HandStates::Get().RefreshSelectedTotalEffect();
}

// ---- compass ----

void TricksterPlayerCtrl::RefreshLuopanDisp() const {
    ClassFightTable::Get().RefreshLuopanDisp();
}

void TricksterPlayerCtrl::GenFengshuiPreviews() {
    currFengshuiDealerList.clear();
    // Set before the dealer is made, so after a failure the later calls find an empty list and
    // loop over nothing.
    hasDealerList = true;
    std::shared_ptr<FengshuiDealer> dealer = ObjectMaker::MakeObjectByName<FengshuiDealer>("FSD_Dmg");
    if (!dealer) {
        eng::Log::Error("TricksterPlayerCtrl: compass dealer FSD_Dmg not registered");
        return;
    }
    dealer->GenData();
    const auto dir = static_cast<EAxisDirection>(RandomUtil::RandomIdx(4, false));
    dealer->DirList.push_back(dir);
    // With this LA the compass points both ways, so an attack along either direction can match.
    if (RunQueries::HasThisLA("la_c3A_backPointer")) dealer->DirList.push_back(FengshuiDealer::Opposite(dir));
    currFengshuiDealerList.push_back(std::move(dealer));
    // Runs after GenData, so that the doubling works on the generated values.
    if (p && p->AbilityHSMgr && p->AbilityHSMgr->IsHoldingThisState("hs_c3_ab_luopanDouble"))
        for (auto& d : currFengshuiDealerList) d->DoubleEffVal();
    RefreshLuopanDisp();
}

void TricksterPlayerCtrl::ChangeDirection(EAxisDirection dir) {
    if (!hasDealerList) return;
    const bool back = RunQueries::HasThisLA("la_c3A_backPointer");
    for (auto& d : currFengshuiDealerList) {
        // The old directions are replaced, not added to, and the opposite pointer is derived again
        // from the new one.
        d->DirList = {dir};
        if (back) d->DirList.push_back(FengshuiDealer::Opposite(dir));
    }
    RefreshLuopanDisp();
    MapFeedbackHooks::SharedSound("Misc/Luopan/ChangeDir");
}

void TricksterPlayerCtrl::AddEffectValOut(int effVal) {
    if (!hasDealerList) return;
    for (auto& d : currFengshuiDealerList) d->EffVal += effVal;
    RefreshLuopanDisp();
}

void TricksterPlayerCtrl::SetLuopanStateReady() {
    LuopanState = ELuopanState::Ready;
    RefreshLuopanDisp();
}

void TricksterPlayerCtrl::SetLuopanEffctedThisRound() {
    StageCtrl* stage = StageCtrl::Current();
    // Without a round controller there is no round to tag, so the state and the dealers stay as
    // they are.
    if (!stage || !stage->RoundCtrl) return;
    stage->Stat.AddRoundTag(stage->RoundCtrl->RoundNum, "LuopanEff");
    // Leaving Ready is what limits the compass to one use: no further attack gets its effects
    // until SetLuopanStateReady is called.
    LuopanState = ELuopanState::PreviewNext;
    GenFengshuiPreviews();
    MapFeedbackHooks::SharedSound("Misc/Luopan/ChangeDir");
}

void TricksterPlayerCtrl::FengshuiRotateMap(bool isClockwise) {
    if (!hasDealerList) return;
    for (auto& d : currFengshuiDealerList) d->Rotate(isClockwise);
    RefreshLuopanDisp();
}

TricksterPlayerCtrl::EffList TricksterPlayerCtrl::GetLuopanEffsToTarget(::Crdnt from, ::Crdnt to,
                                                                        const CardList& cards) const {
    EffList out;
    // The first card alone decides whether this counts as an attack, while the check for the back
    // kick below looks at every card.
    if (!IsFSRun() || LuopanState != ELuopanState::Ready || cards.empty() || !cards.front() ||
        cards.front()->Base.MainType != ECardMainType::Attack)
        return out;
    const bool back = std::any_of(cards.begin(), cards.end(), [](const auto& c) {
        return c && c->Base.LocNameKey == "pc_c3_mdl_moveToBackAndKick";
    });
    // A back kick is judged from the far side: an attack from (3,2) to (3,3) is tested as one from
    // (3,3) to (3,2).
    if (back) std::swap(from, to);
    for (const auto& d : currFengshuiDealerList) {
        if (!d->IsDirectionValid(from, to)) continue;
        for (const auto& g : d->GetTEAToTargetBeforeAtt(nullptr, nullptr, p))
            if (g) out.insert(out.end(), g->EffList.begin(), g->EffList.end());
    }
    // Poison is added only on top of dealer effects, so a target outside the pointed directions
    // gets none.
    if (!out.empty()) AppendLuopanPoison(out);
    return out;
}

void TricksterPlayerCtrl::AppendLuopanPoison(EffList& out) const {
    if (!p || !p->AbilityHSMgr) return;
    if (auto hs = p->AbilityHSMgr->GetHSByKey("hs_c3_ab_luopanAddPoison")) {
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->BuffDebuffToHold.emplace();
        eff->BuffDebuffToHold->KeyName = "hs_actDebuff_poisoning";
        // The held state's effect value becomes the countdown, so a value of 3 poisons with a
        // countdown of 3.
        eff->BuffDebuffToHold->OvCountdownInt = hs->GetEffectValue();
        out.push_back(eff);
    }
}

void TricksterPlayerCtrl::DealAfterCoreAct(const CardList& lastPlayedCards, const EffList& extraToTargetEffects) {
    if (lastPlayedCards.empty() || !lastPlayedCards.front()) return;
    const auto& first = lastPlayedCards.front();
    // An attack led by "ec_att_dist5" leaves the compass ready for the next one.
    if (first->Base.MainType != ECardMainType::Attack || first->Base.LocNameKey == "ec_att_dist5" ||
        LuopanState != ELuopanState::Ready || !IsFSRun())
        return;
    const bool hit = std::any_of(extraToTargetEffects.begin(), extraToTargetEffects.end(), [](const auto& e) {
        return e && e->AttPreview && e->AttPreview->HasThisTag(EAttackTag::Luopan);
    });
    // The combo is told of misses as well as hits, before the compass is spent.
    if (RunQueries::HasThisLA("la_c3_boss_luopanCombo")) ClassFightTable::Get().LuopanComboCount(hit);
    // Reached with or without a hit, so an attack in the wrong direction uses up the ready compass
    // too.
    SetLuopanEffctedThisRound();
}
