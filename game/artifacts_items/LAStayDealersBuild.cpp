/*
 * Implements stay dealers that react to fight events for as long as their artifact is in the
 * stage. Init subscribes handlers by event name, and a handler fetches the player, the last play
 * or the deck anew, tests its condition and then pays out. Anger and defence go out as effect
 * records on the player, while other dealers change cards, give a card, pop stars or run an enemy
 * card. What must survive between events, such as the last round paid or the number of cards
 * given, sits in members, so the order in which events arrive matters.
 */
#include "game/artifacts_items/LAStayDealersBuild.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSHand.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LET_Stars.h"
#include "game/ui_fight/hand/UICardInputTipCtrl.h"

namespace {
using Steps = LAEffectSteps;
using CardPtr = LAEffectSteps::CardPtr;
constexpr const char* kAnger = "hs_actBuff_anger";


// The player, alive and not on its way out; none otherwise.
Player* LivePlayer() {
    // A player that is dead or being destroyed may still be registered with the stage, so handlers
    // that must not act on it ask here instead of FightPlayer.
    Player* p = Steps::FightPlayer();
    return p && !p->HasDead() && !p->IsDestroying() ? p : nullptr;
}


bool IsValidHPRegen(const EffectsUtilToActor& e) {
    return e.PropChangePreview && e.PropChangePreview->Prop == EActorProp::HP &&
           e.PropChangePreview->ChangeType == EActorPropChangeType::Regeneration && e.PropChangePreview->IsValid();
}

// Some trigger entry of the card (one for that receiver only, when given) heals.
bool HealsBy(const CardV3Define& card, const ETriggerForWho* who = nullptr) {
    for (const auto& g : card.TriggerAndRunList) {
        // A null who accepts entries for any receiver; otherwise entries for other receivers are
        // passed over.
        if (!g || (who && g->TriggerForWho != *who)) continue;
        for (const auto& e : g->EffectsToActor)
            if (e && IsValidHPRegen(*e)) return true;
    }
    return false;
}

// Wider than HealsBy: an effect whose extension has the HP steal class name counts as well. That
// test compares text, so the name here must match the one in the card data.
bool HealsOrSteals(const CardV3Define& card) {
    for (const auto& g : card.TriggerAndRunList) {
        if (!g) continue;
        for (const auto& e : g->EffectsToActor)
            if (e && (IsValidHPRegen(*e) || (e->ExtNTFToExecutor && e->ExtNTFToExecutor->ClassName == "CardV3ExtNTF_HPSteal")))
                return true;
    }
    return false;
}

// The player is both receiver and executor of the record, here and in DefenceOn.
void AngerOn(Player& p, int val) { Steps::RecordOn(&p, &p, HSDealerSteps::StateToHold(kAnger, -1, val)); }
void DefenceOn(Player& p, int val) { Steps::RecordOn(&p, &p, HSDealerSteps::Regen(EActorProp::DefenseVal, val)); }
}  // namespace

// ---- zero-cost attacks ----

void LASD_All0APAttCardAddDmg::Init() {
    // Cards already in the deck raise no new event, so one scan runs before the subscriptions.
    Scan();
    Listen("CardsInsertedToHand", this, &LASD_All0APAttCardAddDmg::Scan);
    Listen("CardsAPChanged", this, &LASD_All0APAttCardAddDmg::Scan);
}
// Brings the attack cards in line with their current cost, and may run any number of times: the
// addition is stored under kKey, so it is refreshed where the cost is 0 and taken away where it no
// longer is.
void LASD_All0APAttCardAddDmg::Scan() {
    FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr;
    if (!deck) return;
    eng::Log::Info("ScanAllCardsAndDmg");
    constexpr const char* kKey = "LASD_All0APAttCardAddDmg";
    for (const auto& c : deck->GetAllMyCards(true)) {
        if (!c || c->Base.MainType != ECardMainType::Attack) continue;
        // The runtime cost counts, not the printed one, which is why a change of cost triggers a
        // scan too.
        const bool free = c->GetAPCostRuntime(0) == 0;
        for (const auto& g : c->TriggerAndRunList) {
            // Only effects that hit the target actor are raised; other entries of the same card
            // keep their damage.
            if (!g || g->TriggerCategory != CardV3Def_TriggerAndRun::ETriggerCategory::TargetActor ||
                g->TriggersOfActorTarget != ETriggersOfActorTarget::OnHitTarget ||
                g->TriggerForWho != ETriggerForWho::TargetActor)
                continue;
            for (const auto& e : g->EffectsToActor) {
                if (!e || !e->AttPreview || !e->AttPreview->IsValidAttEff()) continue;
                if (free) {
                    // A new object for each effect, so no two attacks share one addition.
                    auto addition = std::make_shared<RuntimeAttEffAdditions>();
                    addition->SourceKey = kKey;
                    addition->DmgConstValAddition = add;
                    e->AttPreview->AddOrRefreshRuntimeAddtion(addition);
                    eng::Log::Info(std::string(kKey) + " " + c->Base.LocNameKey + " AppUp " + std::to_string(add));
                } else {
                    e->AttPreview->RemoveRuntimeAddition(kKey);
                }
            }
        }
    }
    // Done once after the loop, so the hand is refreshed with all the changes in place.
    HSHand::Get().RefreshHandCards();
}

// ---- anger ----

void LASD_AngerOnHPLose::Init() { Listen("PlayerLoseHP", this, &LASD_AngerOnHPLose::OnLoseHP); }
void LASD_AngerOnHPLose::OnLoseHP() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    // Pays the same val for each event, however much HP was lost.
    AngerOn(*p, val);
    PlayEffAnim();
}

void LASD_AngerOnHPPercent::ParseParams(const Param3Types& p) {
    const auto pieces = Steps::Pieces(p.StrParam, 2);
    const auto a = pieces ? Steps::ToInt((*pieces)[0]) : std::nullopt;
    const auto b = pieces ? Steps::ToInt((*pieces)[1]) : std::nullopt;
    // Both numbers are taken or neither: "3;x" leaves the two defaults in place. An empty text
    // does the same without a log line.
    if (!a || !b) {
        if (!p.StrParam.empty())
            eng::Log::Error("LASD_AngerOnHPPercent: \"" + p.StrParam + "\" is not two numbers joined by ';'; 1 and 1 are used");
        return;
    }
    angerOn50 = *a;
    angerOn25 = *b;
}
void LASD_AngerOnHPPercent::Init() { Listen("AfterPlayerUseCard", this, &LASD_AngerOnHPPercent::OnPlay); }
void LASD_AngerOnHPPercent::OnPlay() {
    Player* p = Steps::FightPlayer();
    const auto* last = Steps::LastPlay();
    const int round = Steps::Round();
    // Comparing with lastEffRound limits the check to once a round. Plays that do not start with
    // an attack leave before the round is marked, so a later attack can still use it.
    if (!p || !last || last->empty() || round == lastEffRound) return;
    if (!last->front() || last->front()->Base.MainType != ECardMainType::Attack) return;
    // The round's first attack play checks, whatever it finds.
    lastEffRound = round;
    // A maximum of 0 counts as full health, so no anger is paid.
    const float fill = p->GetHPMax() > 0 ? p->GetHPFillRate() : 1.0f;
    int anger = 0;
    // The lower band is tested first and the two do not add up: a rate of 0.2 pays angerOn25
    // alone, and 0.4 pays angerOn50.
    if (fill <= 0.25f)
        anger = angerOn25;
    else if (fill <= 0.5f)
        anger = angerOn50;
    if (anger <= 0) return;
    AngerOn(*p, anger);
    PlayEffAnim();
    eng::Log::Info("先祖怒气：" + std::to_string(anger));
}

// ---- stars after a defence play ----

void LASD_DefCardPopStar::Init() { Listen("AfterPlayerUseCard", this, &LASD_DefCardPopStar::OnPlay); }
void LASD_DefCardPopStar::OnFinish() {
    *alive = false;
    LAStayDealer::OnFinish();
}
void LASD_DefCardPopStar::OnPlay() {
    Player* p = Steps::FightPlayer();
    if (!p || !StageCtrl::CurrentMap() || !Steps::InPlayerStep() || !p->ActMgr) return;
    // Remembers the defence before the card's effect arrives, so that Check can tell whether the
    // play raised it.
    defBeforeCardEff = p->DefenseVal;
    // The play's defence settles in the frames that follow.
    std::weak_ptr<bool> token = alive;
    // The lambda holds a raw this, so the token is tested before Check is called: lock fails once
    // the dealer is gone, and a false value means OnFinish has already run.
    p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.15f), p, [this, token] {
        if (auto a = token.lock(); a && *a) Check();
    });
}
void LASD_DefCardPopStar::Check() {
    Player* p = Steps::FightPlayer();
    // Tested again because the fight or the player's step may have ended during the wait.
    if (!p || !StageCtrl::CurrentMap() || !Steps::InPlayerStep()) return;
    const int round = Steps::Round();
    // Defence going from 4 to 9 qualifies, 4 to 4 does not. The round is marked only after stars
    // were popped, so a play without a gain leaves the chance open.
    if (p->DefenseVal <= defBeforeCardEff || lastEffAtRound >= round) return;
    LET_PopStar pop;
    pop.ParseParams({"", popAmt, 0});
    pop.crdnt = p->Crdnt;
    pop.executorCrdnt = p->Crdnt;
    pop.RunEffect();
    lastEffAtRound = round;
}

// ---- the first model play's strike ----

void LASD_FirstMdlMakeSimpleAtt::Init() { Listen("AfterPlayerUseCard", this, &LASD_FirstMdlMakeSimpleAtt::OnPlay); }
void LASD_FirstMdlMakeSimpleAtt::OnPlay() {
    Player* p = Steps::FightPlayer();
    const auto* last = Steps::LastPlay();
    FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr;
    // hasMadeTheCard makes this a single payout for the dealer's life, which is one fight.
    if (hasMadeTheCard || !p || !last || !deck || !StageCtrl::CurrentMap()) return;
    CardPtr model;
    // There is no break, so with several model cards in the play the last one sets the damage.
    for (const auto& c : *last)
        if (c && c->IsAttMdlCard()) model = c;
    if (!model) return;
    hasMadeTheCard = true;
    const int damage = model->GetRuntimeConstAttDamageToTargetActor();
    auto card = HSDealerSteps::PlayerCardCopy("pc_c1A_simpleAtt");
    if (!card) return;
    // The two flags keep the copy temporary: it goes at the turn's end or once used.
    card->Base.DestroyAfterTurnEnd = true;
    card->Base.DestroyAfterUseInStage = true;
    // The copy's own damage is replaced by the model card's runtime damage, read above.
    if (AttEffPreview* att = HSDealerSteps::FirstEffAtt(*card)) att->DamageConstVal = damage;
    // Taken by reference, so the insertion below changes the deck's own pile.
    auto& pile = deck->ToDrawList;
    // Anywhere but after the last card.
    if (pile.empty())
        pile.push_back(card);
    else
        pile.insert(pile.begin() + RandomUtil::RandomIdx(static_cast<int>(pile.size()), false), card);
    if (UICardInputTipCtrl* tip = UICardInputTipCtrl::OfFightPanel())
        tip->ShowCardInputTip({card}, p->Crdnt, UICardInputTipCtrl::DrawPilePos());
}

// ---- the landing slash ----

void LASD_LandingSlash::Init() {
    Listen("PlayerInitPosSetEnd", this, &LASD_LandingSlash::OnInitPos);
    Listen("PlayerJumpLanding", this, &LASD_LandingSlash::Slash);
}
void LASD_LandingSlash::OnInitPos() {
    // Marks the next slash as the opening one, the only one the first-round boosters raise.
    effInit = true;
    Slash();
}
void LASD_LandingSlash::Slash() {
    Player* p = LivePlayer();
    if (!p || !StageCtrl::Current()) return;
    eng::Log::Info("天神靴 Run");
    int d = dmg;
    // With dmg 10, la_firstIsBetter makes 16, la_firstIsBetter2 alone makes 20, and both make 32,
    // because the doubling comes after the addition. Clearing effInit returns later landings to
    // plain dmg.
    if (effInit) {
        if (Steps::HasLA("la_firstIsBetter")) d += static_cast<int>(std::nearbyintf(static_cast<float>(dmg) * 0.6f));
        if (Steps::HasLA("la_firstIsBetter2")) d *= 2;
        effInit = false;
    }
    const auto around = GridMapUtils::GetNB4Grid(p->Crdnt, false);
    // front() below needs at least one neighbouring cell.
    if (around.empty()) return;
    HSDealerSteps::RunEnemyCard("nc_crs4_slash", nullptr, p->Crdnt, around.front(), HSDealerSteps::SetFirstAttDamage(d),
                                false);
}

// ---- the regeneration card ----

void LASD_LoseNHpGetRegenHPCard::ParseParams(const Param3Types& p) {
    n = p.IntParam;
    card = p.StrParam;
}
void LASD_LoseNHpGetRegenHPCard::Init() {
    // Damage can come while the hand is not in play; the second event repeats the check once the
    // play state is entered.
    Listen("PlayerLoseHP", this, &LASD_LoseNHpGetRegenHPCard::Check);
    Listen("EnterPlayerCardPlayState", this, &LASD_LoseNHpGetRegenHPCard::Check);
}
void LASD_LoseNHpGetRegenHPCard::Check() {
    Player* p = Steps::FightPlayer();
    if (!p || p->IsDestroying()) return;
    // With n of 10, a damage sum of 9 gives 0, and 10 to 19 give 1, so a card falls due when the
    // quotient passes putAmt. An n of 0 gives 0 and avoids the division.
    const int a = n == 0 ? 0 : p->DamageSum() / n;
    // Only while the hand plays; a later event pays what is owed.
    if (a <= putAmt || !EffectsHand::Get().IsInPlayState()) return;
    // Booked before the card is given, so a key that cannot be found is not tried again at the
    // same quotient.
    putAmt = a;
    if (!Steps::GiveCard(card)) return;
    Steps::Rebind();
    PlayEffAnim();
}

// ---- healing into defence or anger ----

void LASDHealGain::Init() {
    // A play has to pass Check first, while an HP steal goes straight to Gain.
    Listen("AfterPlayerUseCard", this, &LASDHealGain::Check);
    Listen("PlayerHPSteal", this, &LASDHealGain::Gain);
}
void LASD_RegenHPAddArmor::Check() {
    const auto* last = Steps::LastPlay();
    if (!last) return;
    // Only healing aimed at the card's executor counts here, unlike in LASD_RegenHPAddFury, which
    // accepts any receiver.
    const ETriggerForWho self = ETriggerForWho::ExecutorActor;
    for (const auto& c : *last)
        if (c && HealsBy(*c, &self)) {
            // Returns after the first healing card, so a play pays once however many of its cards
            // heal.
            Gain();
            return;
        }
}
void LASD_RegenHPAddArmor::Gain() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    DefenceOn(*p, val);
    PlayEffAnim();
}

void LASD_RegenHPAddFury::Check() {
    const auto* last = Steps::LastPlay();
    if (!last) return;
    bool marked = false;
    for (const auto& c : *last) {
        if (!c) continue;
        // This card counts by its key alone, whatever its trigger entries hold; the return keeps
        // the loop from paying a second time.
        if (c->Base.LocNameKey == "pc_c1C_skl_hpRegenAndDebuffEnemy") {
            Gain();
            return;
        }
        marked |= HealsBy(*c);
    }
    if (marked) Gain();
}
void LASD_RegenHPAddFury::Gain() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    AngerOn(*p, val);
    PlayEffAnim();
}

void LASD_RegenHPAddArmor2::Init() {
    // Check has to run before the cards do, because Gain relies on the isOK it leaves behind when
    // the healing arrives.
    Listen("BeforePlayerExeCards", this, &LASD_RegenHPAddArmor2::Check);
    Listen("PlayerHPRegened", this, &LASD_RegenHPAddArmor2::Gain);
}
void LASD_RegenHPAddArmor2::Check() {
    const auto* last = Steps::LastPlay();
    if (!last || last->empty()) return;
    // Reset for each play that has cards, so healing from another source after a play without a
    // healing or stealing card pays nothing.
    isOK = false;
    for (const auto& c : *last) isOK |= c && HealsOrSteals(*c);
}
void LASD_RegenHPAddArmor2::Gain() {
    Player* p = LivePlayer();
    // isOK stays set until the next play, so each healing event up to then pays its own amount: 6
    // HP regained give 6 defence.
    if (!isOK || !p || p->LastRegenHP() <= 0) return;
    DefenceOn(*p, p->LastRegenHP());
    PlayEffAnim();
}
// Same gate and same one-to-one amount as LASD_RegenHPAddArmor2::Gain, paid as anger.
void LASD_RegenHPAddFury2::Gain() {
    Player* p = LivePlayer();
    if (!isOK || !p || p->LastRegenHP() <= 0) return;
    AngerOn(*p, p->LastRegenHP());
    PlayEffAnim();
}
