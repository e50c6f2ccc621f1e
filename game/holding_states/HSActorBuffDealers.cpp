/*
 * Runs the buff behaviours a creature holds during a fight: counter-hits, power-ups, deferred
 * teleports and effects on the grid around it. The enable, trigger, countdown and end hooks each
 * find the holder through the state, read the state's runtime value and act through the shared
 * step helpers or the holder's state managers. Hit reactions depend on the records the holder
 * received this frame, so they must run while those records are held. Enemy card changes are
 * followed by a refresh of the enemy's plan, so the shown intent matches the new numbers. A dealer
 * that may remove its own state first takes a shared pointer to it, and work put off to the end of
 * the action phase holds only a weak one.
 */
#include "game/cards/FightDeck.h"
#include "game/holding_states/HSActorBuffDealers.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSDisplays.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/map/FightContext.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/DifficultyDefinesSO.h"

using S = HSDealerSteps;

namespace {
// A null manager counts as not holding the state, so callers can pass the result of a manager
// lookup unchecked.
bool Holds(HoldingStateMgr* m, std::string_view key) { return m && m->IsHoldingThisState(key); }

// Turns the raw state pointer into the owning one by searching the manager's list. The result is
// null once the state has left that list, so it must be taken before any removal.
std::shared_ptr<HoldingState> Shared(HoldingState* hs) {
    if (hs && hs->BelongToMgr)
        for (auto& held : hs->BelongToMgr->HSList())
            if (held.get() == hs) return held;
    return nullptr;
}

// For code that writes a runtime field directly: the manager is told afterwards that the value
// changed. Nothing is sent when the state is no longer in its manager's list.
void TellValueChanged(HoldingState* hs) {
    if (auto held = Shared(hs)) hs->BelongToMgr->DealStateOPOut(held, HoldingStateMgr::EStateOp::ValueChanged);
}

// The whole text must be one number: "12" parses, while "12a", " 12" and an empty string fail. On
// failure out keeps its old value.
bool ParseInt(const std::string& text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// Keeps empty parts, so the number of parts is the number of separators plus one: "3;4" gives two,
// "3;" gives "3" and "", and an empty text gives one empty part. Callers rely on this when they
// check the count.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// The first played card is a non-item attack card.
bool LastPlayedIsAttack(Creature* c) {
    if (!c || c->LastPlayedCards.empty() || !c->LastPlayedCards.front()) return false;
    const CardV3Define& card = *c->LastPlayedCards.front();
    return !card.IsItemCard() && card.Base.MainType == ECardMainType::Attack;
}

// Every attack card of the enemy's own cards, with a valid first attack, grows by amountOf(card).
void PowerUpEnemyCards(Creature* owner, const std::function<int(const CardV3Define&)>& amountOf) {
    // The owner must not be null here; callers check it first. The cards themselves are changed,
    // so repeated calls add up.
    auto cards = owner->GetAllMyCardDefines();
    if (cards)
        for (auto& card : *cards) {
            if (!card || card->Base.MainType != ECardMainType::Attack || card->TriggerAndRunList.empty()) continue;
            auto& group = card->TriggerAndRunList.front();
            if (!group || group->EffectsToActor.empty() || !group->EffectsToActor.front()) continue;
            auto& att = group->EffectsToActor.front()->AttPreview;
            if (!att || !att->IsValidAttEff()) continue;
            const int add = amountOf(*card);
            // A constant damage of 0 stays 0, so a card that uses only the random range does not
            // gain a constant part as well.
            if (att->DamageConstVal > 0) att->DamageConstVal += add;
            // Both ends grow by the same amount, which keeps the width of the range: 4 to 7 with 3
            // added becomes 7 to 10.
            if (att->RndConstDmgBeforeUse.x > 0) {
                att->RndConstDmgBeforeUse.x += add;
                att->RndConstDmgBeforeUse.y += add;
            }
            eng::Log::Info("Power Up on card:" + card->Base.LocNameKey);
        }
    S::RefreshEnemyPlan(owner);
}

// amount grown by the percent of the profile's level of that difficulty item, rounded.
int ScaledByDifficulty(int amount, const std::string& key) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const int level = profile ? profile->GetDifficultyLevel(key) : 0;
    // Without a profile, a level above 0, a difficulty table or a matching entry, the amount comes
    // back unscaled.
    if (level <= 0 || !GameAPPGlobal::Conf_Difficulty) return amount;
    const DifficultyDefineItem* item = GameAPPGlobal::Conf_Difficulty->GetDefineByKey(key);
    if (!item) return amount;
    // The level's value is a percentage added on top: an amount of 8 with a value of 25 gives 8 +
    // 2 = 10.
    return amount +
           RoundUtil::HalfToEven(static_cast<float>(amount) * static_cast<float>(item->GetValOfLevel(level)) / 100.0f);
}

// Puts a pause in the creature's own action queue and returns at once; the calling code does not
// block.
void Wait(Creature* c, float seconds) {
    if (c && c->ActMgr) c->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, nullptr);
}
}  // namespace

// ---- Strike back and its helpers ------------------------------------------------------------

void HSActorBuffDlr_StrikeBack::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    // The ability is looked up when the state is enabled, not at each hit; the trigger then
    // multiplies by the stored Times.
    if (Holds(S::AbilityMgr(owner), "hs_ab_strikeBackUp")) Times = 2;
    S::Body(owner, "StrikeBack", true);
}

void HSActorBuffDlr_StrikeBack::DealHSOnEnd() { S::Body(S::Owner(HS), "StrikeBack", false); }

// Answers one attacker per call and spends one point of the state's value for it. With a value of
// 3, Times at 2 and both player bonuses active, the hit is 3 + 3 + 3 * 2 = 12.
void HSActorBuffDlr_StrikeBack::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || owner->toRcvActEffRecsThisFrame.empty()) return;
    auto* player = dynamic_cast<Player*>(owner);
    // The counter normally reaches only the four neighbouring cells; a player with la_longSpike
    // gets a radius of 32 instead.
    std::vector<::Crdnt> reach = player && RunQueries::HasThisLA("la_longSpike")
                                     ? GridMapUtils::GetAllGridsRadius(owner->Crdnt, 32, true)
                                     : GridMapUtils::GetNB4Grid(owner->Crdnt, true);
    Creature* attacker = S::FindAttacker(owner, S::EFilter::Strict, [&](Creature* c) {
        return std::find(reach.begin(), reach.end(), c->Crdnt) != reach.end();
    });
    // Leaving here, before the value is reduced, means a hit from out of reach costs no strike
    // back.
    if (!attacker) return;
    const int value = HS->GetEffectValue();
    int extra = 0;
    if (player) {
        const auto& last = owner->lastDmgEffPreview;
        // Counts only when the last damage really lowered HP; a hit fully taken by defence leaves
        // HPAfter equal to HPBefore and adds nothing.
        if (RunQueries::HasThisLA("la_strikeBackOnHPLose") && last && last->HPAfter < last->HPBefore) extra = value;
        if (Holds(S::LogicMgr(owner), "hs_lgc_strikebackDouble")) extra += value;
    }
    S::HitBack(owner, attacker, EEffectFrom::StrikeBack, S::Att(extra + value * Times));
    S::Tip(attacker, "hs_actBuff_strikeBack");
    if (HoldingStateMgr* ab = S::AbilityMgr(owner))
        if (auto addDef = ab->GetHSByKey("hs_ab_strikeBackAddDef"))
            S::SelfRec(owner, S::Regen(EActorProp::DefenseVal, addDef->GetEffectValue()));
    // With this effect the player's strike back value is not used up, so the reduction and removal
    // below are skipped.
    if (player && RunQueries::HasThisLA("la_holdStrikeBackEffVal")) return;
    // The removal below drops the manager's pointer to this state; the local copy keeps the state
    // alive until the method has returned.
    auto keep = Shared(HS);
    HS->RuntimeEffectValue -= 1;
    if (HS->RuntimeEffectValue < 1)
        if (HoldingStateMgr* m = S::ActMgr(owner)) m->RemoveAllHSByKey("hs_actBuff_strikeBack");
    HSDisplays::Get().RefreshPlayerHSList();
}

// Uses up one dodge, then runs the strike back dealer directly. A dodged attack is therefore still
// answered, under that dealer's own rules for reach and cost.
void HSActorBuffDlr_Dodge::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    HoldingStateMgr* m = S::ActMgr(owner);
    if (!m) return;
    // The countdown may end this very state, so it is held until the method is done.
    auto keep = Shared(HS);
    m->ForceSomeHSCountdownInt(HS->GetKey());
    // The strike back answers the dodged attacker: the frame's records are still held.
    if (auto sb = m->GetHSByKey("hs_actBuff_strikeBack"))
        if (sb->EvntDealer) sb->EvntDealer->DealHSOnTrigger();
}

// Hits back at the first record whose executor is a creature on a neighbouring cell, then stops.
// Several attackers in one frame get one answer, and the state's value is not spent.
void HSActorBuffDlr_StrikeBackConst::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || owner->toRcvActEffRecsThisFrame.empty()) return;
    const auto around = GridMapUtils::GetNB4Grid(owner->Crdnt, false);
    for (auto& rec : owner->toRcvActEffRecsThisFrame) {
        auto* c = rec ? dynamic_cast<Creature*>(rec->Executor.Get()) : nullptr;
        if (!c || std::find(around.begin(), around.end(), c->Crdnt) == around.end()) continue;
        S::HitBack(owner, c, EEffectFrom::BuffDebuff, S::Att(HS->GetEffectValue()));
        return;
    }
}

void HSActorBuffDlr_StrikeBackUp::DealHSOnEnable() {
    // Sets the value of each held strike back to this state's value; it replaces the old number
    // and does not add to it.
    if (HoldingStateMgr* m = S::ActMgr(S::Owner(HS)))
        for (auto& sb : m->GetAllHSByKey("hs_actBuff_strikeBack")) sb->RuntimeEffectValue = HS->RuntimeEffectValue;
}

void HSActorBuffDlr_AddAttOnBeHit::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!S::IsAlive(owner)) return;
    ++cnt;
    // A new key every time: the additions pile up and stay after the state.
    const std::string key = "HSActorBuffDlr_AddAttOnBeHit" + std::to_string(cnt);
    const int add = HS->GetEffectValue();
    S::ForEachCardEffect(owner, [&](EffectsUtilToActor& eff) {
        // Cards without constant damage are passed over, so a random range or a non-attack effect
        // gets no addition.
        if (!eff.AttPreview || eff.AttPreview->DamageConstVal <= 0) return;
        auto a = std::make_shared<RuntimeAttEffAdditions>();
        a->SourceKey = key;
        a->DmgConstValAddition = add;
        eff.AttPreview->AddOrRefreshRuntimeAddtion(a);
    });
    S::RefreshEnemyPlan(owner);
}

void HSActorBuffDlr_AddEvilChargeOnHit::DealHSOnTrigger() {
    attacker = nullptr;
    Creature* owner = S::Owner(HS);
    Player* player = S::FightPlayer();
    if (!S::IsAlive(player) || !S::IsAlive(owner)) return;
    attacker = S::FindAttacker(owner, S::EFilter::Strict);
    // Only the player's hits count; any other attacker ends the trigger without a charge.
    if (attacker != player) return;
    const int d = owner->lastDmgEffPreview ? owner->lastDmgEffPreview->DamageVal : 0;
    if (d < 1) return;
    // The charge is 40 percent of the damage, rounded down: 7 damage gives 2, while 2 damage gives
    // 0 and adds no state. HSActorBuffDlr_EvilCharge later deals this value to the player.
    const int n = static_cast<int>(std::floor(static_cast<float>(d) * 40.0f / 100.0f));
    if (n >= 1)
        if (HoldingStateMgr* m = S::ActMgr(owner)) m->AddState(attacker, "hs_actBuff_evilCharge", n, -1);
}

void HSActorBuffDlr_ColdShield::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || owner->toRcvActEffRecsThisFrame.empty()) return;
    Creature* attacker = S::FindAttacker(owner, S::EFilter::Loose);
    if (!attacker) return;
    // StateToHold and AddState take their two numbers in opposite order: cold is 2, -1 here and
    // -1, 2 in HSActorBuffDlr_ColdInRange. Swapping them would turn the duration into the value.
    S::HitBack(owner, attacker, EEffectFrom::BuffDebuff, S::StateToHold("hs_actDebuff_cold", 2, -1));
    S::Tip(attacker, "hs_actBuff_coldShield");
}

// ---- Anger, berserk, dark armour ------------------------------------------------------------

void HSActorBuffDlr_Anger::RefreshDispPlan() {
    Creature* owner = S::Owner(HS);
    if (S::IsAlive(owner)) S::RefreshEnemyPlan(owner);
}

// Anger is spent once an attack card has been played; other cards and ec_ww_badCardBleed leave it
// in place. LastPlayedIsAttack also rejects a null holder and an empty list, so it must stay the
// first test.
void HSActorBuffDlr_Anger::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!LastPlayedIsAttack(owner) || owner->LastPlayedCards.front()->Base.LocNameKey == "ec_ww_badCardBleed") return;
    const int v = HS->GetEffectValue();
    if (HoldingStateMgr* ab = S::AbilityMgr(owner))
        if (auto endless = ab->GetHSByKey("hs_ab_endlessAnger"); endless && v > 1) {
            // hs_ab_endlessAnger keeps a percentage instead of clearing everything: at 50, anger
            // 10 drops to 5. Anger of 1, or a share that rounds to 0, falls through to the removal
            // below.
            const int c =
                RoundUtil::HalfToEven(static_cast<float>(endless->GetEffectValue()) / 100.0f * static_cast<float>(v));
            if (c > 0) {
                HS->RuntimeEffectValue = c;
                TellValueChanged(HS);
                return;
            }
        }
    auto keep = Shared(HS);
    if (HoldingStateMgr* m = S::ActMgr(owner)) m->RemoveAllHSByKey("hs_actBuff_anger");
}

void HSActorBuffDlr_Berserk::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    // The amount is read before the defence is taken away, since the same number becomes the
    // anger: 12 defence turns into 12 anger. With no defence, no anger is added.
    const int d = owner->GetDefenseVal();
    if (d > 0) {
        owner->ReduceDefenseVal(d);
        if (HoldingStateMgr* m = S::ActMgr(owner)) m->AddState(nullptr, "hs_actBuff_anger", d, 1);
    }
    // The hand is the player's: another holder of berserk leaves it alone.
    if (!dynamic_cast<Player*>(owner)) return;
    if (FightDeck* deck = FightDeck::Current()) {
        for (auto& card : deck->GetAllMyCards(true))
            if (card && card->Base.MainType == ECardMainType::DefRegenImprove) {
                // The cost stops at 0, so a free card stays free and does not go negative. Both
                // changes are written to the card itself.
                card->Base.APCostVal = std::max(0, card->Base.APCostVal - 1);
                card->Base.DestroyAfterUseInStage = true;
            }
        HSHand::Get().RefreshHandCards();
    }
    if (HS->GetEffectValue() > 0) HSHand::Get().DrawDefAuxCard();
}

// The listener registered in DealHSOnEnable captures this object's raw pointer, so it must be gone
// before the object is. Without this, a later property change would call into a destroyed dealer.
HSActorBuffDlr_BossDarkArmor::~HSActorBuffDlr_BossDarkArmor() { Unsubscribe(); }

// Can be called repeatedly: after the first call the id is 0 and nothing more is removed. The
// creature is remembered separately because the listener must be taken off the one it was put on.
void HSActorBuffDlr_BossDarkArmor::Unsubscribe() {
    if (subscribedTo && propListenId) subscribedTo->RemoveOnSomePropChanged(propListenId);
    subscribedTo = nullptr;
    propListenId = 0;
}

void HSActorBuffDlr_BossDarkArmor::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    // Drops an earlier listener first, so enabling twice does not leave two callbacks with only
    // the last id known.
    Unsubscribe();
    subscribedTo = owner;
    propListenId = owner->AddOnSomePropChanged([this] { OnPropChangedDo(); });
}

void HSActorBuffDlr_BossDarkArmor::DealHSOnEnd() { Unsubscribe(); }

void HSActorBuffDlr_BossDarkArmor::DealHSOnTrigger() {
    if (Creature* owner = S::Owner(HS)) owner->DoNotCleanDefenseNextTurnStart = true;
}

// Runs after property changes of the holder and waits for the moment its defence falls from above
// 0 to below 1. The power-up happens once for this dealer: runAttUp blocks later breaks of the
// armour.
void HSActorBuffDlr_BossDarkArmor::OnPropChangedDo() {
    Creature* owner = S::Owner(HS);
    if (runAttUp || !owner) return;
    if (lastRecDefVal > 0 && owner->DefenseVal < 1) {
        const int percent = HS->GetEffectValue();
        const std::string key = HS->GetKey();
        S::ForEachCardEffect(owner, [&](EffectsUtilToActor& eff) {
            auto& att = eff.AttPreview;
            if (!att) return;
            if (att->DamageConstVal > 0) {
                auto a = std::make_shared<RuntimeAttEffAdditions>();
                a->SourceKey = key;
                // Whole-number percentage of the card's constant damage: 9 at 50 percent gives 450
                // / 100 = 4. It is stored as a keyed addition, while the random range below is
                // changed in place.
                a->DmgConstValAddition = att->DamageConstVal * percent / 100;
                att->AddOrRefreshRuntimeAddtion(a);
            } else if (att->RndConstDmgBeforeUse.x > 0) {
                // Worked out before x changes, so both ends get the same amount: 6 to 10 at 50
                // percent becomes 9 to 13.
                const int add = att->RndConstDmgBeforeUse.x * percent / 100;
                att->RndConstDmgBeforeUse.x += add;
                att->RndConstDmgBeforeUse.y += add;
            }
        });
        S::RefreshEnemyPlan(owner);
        S::Body(owner, "PowerUp", true);
        S::Sound("BuffDebuff/BuffComm", false);
        S::Tip(owner, "stage_attUp");
        runAttUp = true;
        eng::Log::Info("攻击力提升:lastRecDefVal=" + std::to_string(lastRecDefVal) + ", c.DefenseVal" +
                       std::to_string(owner->DefenseVal));
    }
    // Must come after the comparison above, which needs the defence from the previous change.
    // Recording it first would make the old and new values equal and the break would never be
    // seen.
    lastRecDefVal = owner->DefenseVal;
}

// ---- Enemy power-ups ------------------------------------------------------------------------

void HSActorBuffDlr_DeathGainPwr::ParseParam() {
    const std::string text = ExtParam ? ExtParam->StrParam : std::string();
    if (text.empty()) return;
    auto parts = Split(text, ';');
    // Both numbers are parsed into locals and copied only when both are valid, so a bad text
    // leaves hpAdd and attAdd as they were. "20;4" gives 20 and 4; "20" or "20;x" logs a warning.
    int h = 0, a = 0;
    if (parts.size() != 2 || !ParseInt(parts[0], h) || !ParseInt(parts[1], a)) {
        eng::Log::Warning("HSActorBuffDlr_DeathGainPwr: expected \"hp;att\", got \"" + text + "\"");
        return;
    }
    hpAdd = h;
    attAdd = a;
}

void HSActorBuffDlr_DeathGainPwr::DealHSOnTrigger() {
    auto* owner = dynamic_cast<Enemy*>(S::Owner(HS));
    if (!S::IsAlive(owner)) return;
    owner->AddMaxHP(ScaledByDifficulty(hpAdd, "dif_enemyHP"), true);
    const int a = ScaledByDifficulty(attAdd, "dif_enemyDmg");
    // The damage is shared among the card's repeats, rounded down: 7 on a card that runs 3 times
    // adds 2 to each. The test for 0 repeats prevents a division by zero.
    PowerUpEnemyCards(owner,
                      [a](const CardV3Define& c) { return c.Base.ExecuteTimes == 0 ? 0 : a / c.Base.ExecuteTimes; });
    S::Body(owner, "PowerUp", true);
    S::Sound("BuffDebuff/ZombiePowerUp", false);
}

void HSActorBuffDlr_InCrossGainPwr::ParseParam() {
    if (ExtParam) attAdd = ExtParam->IntParam;
}

void HSActorBuffDlr_InCrossGainPwr::DealHSOnTrigger() {
    auto* owner = dynamic_cast<Enemy*>(S::Owner(HS));
    Player* player = S::FightPlayer();
    if (!S::IsAlive(owner) || !player) return;
    const ::Crdnt p = player->Crdnt, o = owner->Crdnt;
    // Continues only when the two share a column or a row but not the same cell. With the holder
    // at (3, 1), a player at (3, 5) counts and one at (4, 5) does not; the distance between them
    // is not limited.
    if (p == o || (p.x != o.x && p.y != o.y)) return;
    const int a = attAdd;
    // Each card gets the full amount, whatever its number of repeats, unlike in
    // HSActorBuffDlr_DeathGainPwr.
    PowerUpEnemyCards(owner, [a](const CardV3Define&) { return a; });
    S::Body(owner, "AttUp", true);
    Wait(owner, 1.5f);
    S::Sound("BuffDebuff/BuffComm", false);
    S::Tip(owner, "stage_attUp");
}

// Strengthens two named cards of the holder, each in its own way, and updates their plan text to
// the new number. Repeated triggers keep adding, because the result is written back to the card.
void HSActorBuffDlr_MindLink::DealHSOnTrigger() {
    auto* owner = dynamic_cast<Enemy*>(S::Owner(HS));
    if (!S::IsAlive(owner)) return;
    if (auto cards = owner->GetAllMyCardDefines())
        for (auto& card : *cards) {
            if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) continue;
            auto& group = *card->TriggerAndRunList.front();
            if (card->Base.LocNameKey == "ec_mindKiller_mindAttack") {
                auto parts = Split(group.ExtraDealerConf.StrParams, ';');
                int p1 = 0, p2 = 0;
                if (parts.size() != 3 || !ParseInt(parts[1], p1) || !ParseInt(parts[2], p2)) {
                    eng::Log::Warning("HSActorBuffDlr_MindLink: expected \"P0;P1;P2\", got \"" +
                                      group.ExtraDealerConf.StrParams + "\"");
                    continue;
                }
                // Only the last of the three parts grows: "A;2;3" becomes "A;2;4" and the tip
                // reads "↓4". The first part is carried over unparsed.
                group.ExtraDealerConf.StrParams = parts[0] + ";" + std::to_string(p1) + ";" + std::to_string(p2 + 1);
                card->CardUIOptions.PlanTipTxt = "↓" + std::to_string(p2 + 1);
            } else if (card->Base.LocNameKey == "ec_mindKiller_parasite") {
                if (group.EffectsToActor.empty() || !group.EffectsToActor.front() ||
                    !group.EffectsToActor.front()->XPlayerCard) {
                    eng::Log::Warning("HSActorBuffDlr_MindLink: ec_mindKiller_parasite has no card effect");
                    continue;
                }
                auto& x = *group.EffectsToActor.front()->XPlayerCard;
                x.Amount += 1;
                card->CardUIOptions.PlanTipTxt = "x" + std::to_string(x.Amount);
            }
        }
    S::RefreshEnemyPlan(owner);
    S::Body(owner, "PowerUp", true);
    S::Sound("ActorSounds/MindKiller/PowerUp", false);
}

void HSActorBuffDlr_EvilCharge::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    Player* player = S::FightPlayer();
    if (!S::IsAlive(player) || !S::IsAlive(owner)) return;
    // The value is read while the state is still held; the key is copied below for the same
    // reason, as the tip needs it after the removal.
    const int dmg = HS->GetEffectValue();
    S::RunEnemyCard("ec_evilCharge", owner, owner->Crdnt, player->Crdnt, S::SetFirstAttDamage(dmg), false);
    auto keep = Shared(HS);
    const std::string key = HS->GetKey();
    // The charge is removed whether or not the card could run, so it goes off once.
    if (HoldingStateMgr* m = S::ActMgr(owner)) m->RemoveAllHSByKey(key);
    S::Tip(owner, key, 1.5f);
}

// ---- The grid -------------------------------------------------------------------------------

void HSActorBuffDlr_ColdInRange::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!owner || !map || !S::IsAlive(S::FightPlayer())) return;
    for (::Crdnt cell : GridMapUtils::GetAllGridsRadius(owner->Crdnt, 2, false)) {
        FloorTile* floor = map->GetFloorGOByCrdnt(cell);
        // A failed cast gives null, so a missing floor or another kind of floor is simply skipped;
        // only water and cracked ice are frozen.
        if (auto* water = dynamic_cast<WaterFloorTile*>(floor)) water->Freeze();
        if (auto* ice = dynamic_cast<IceCrackedTile*>(floor)) ice->Freeze();
        // The holder does not chill itself. Other creatures in range get cold, with the holder
        // passed as its source.
        if (cell != owner->Crdnt)
            if (auto* c = map->GetOnFloorThingTypeHere<Creature>(cell))
                if (HoldingStateMgr* m = S::ActMgr(c)) m->AddState(owner, "hs_actDebuff_cold", -1, 2);
        S::Pooled("Prefabs/FXEffectInStage/ColdAir", cell);
    }
    Wait(owner, 1.2f);
    S::Sound("BuffDebuff/ColdAirArea", true);
}

void HSActorBuffDlr_Fly::DealHSOnEnable() {
    if (Creature* owner = S::Owner(HS)) owner->IsFloating = true;
}

void HSActorBuffDlr_Fly::DealHSOnEnd() {
    if (Creature* owner = S::Owner(HS)) owner->IsFloating = false;
}

// Fires once for every multiple of 10 passed since the last call, even when one change jumps over
// several. Going from 8 to 21 passes 10 and 20, runs the effect twice and leaves 21 % 10 = 1.
void HSActorBuffDlr_Guts::DealHSAfterCountdownChange() {
    const int cd = HS->RuntimeCountdownInt;
    eng::Log::Info("HSActorBuffDlr_Guts CDChanged: " + std::to_string(lastCountdown) + " to " + std::to_string(cd));
    bool ran = false;
    for (int i = lastCountdown + 1; i <= cd; ++i)
        if (i > 0 && i % 10 == 0) {
            RunEffect();
            ran = true;
        }
    if (ran) {
        // At exactly 10 the state is removed, yet it is still passed to the holder and read at the
        // end of the method, so it has to be kept alive here.
        auto keep = Shared(HS);
        if (cd > 10)
            HS->RuntimeCountdownInt = cd % 10;
        else if (HS->BelongToMgr)
            HS->BelongToMgr->RemoveAllHSByKey(HS->GetKey());
        if (Creature* owner = S::Owner(HS))
            owner->DealOnActBuffDebuffChange(keep, HoldingStateMgr::EStateOp::ValueChanged);
    }
    // Stores the count after the reduction, so the next call measures from the remainder. A
    // falling count skips the loop and only updates this mark.
    lastCountdown = HS->RuntimeCountdownInt;
}

void HSActorBuffDlr_Guts::RunEffect() {
    auto loader = GameAPPGlobal::CardV3Loader;
    // The loader's lookup throws on a missing key: ask for it only when it is there.
    const bool known = loader && loader->Dict.count("pc_c1A_skl_gutsBurst") && loader->Dict.at("pc_c1A_skl_gutsBurst");
    auto card = known ? loader->GetCardDefineByKey("pc_c1A_skl_gutsBurst", true) : nullptr;
    if (!card) {
        eng::Log::Warning("HSActorBuffDlr_Guts: card not found: pc_c1A_skl_gutsBurst");
    } else {
        // The upgrade is made before the card is handed out, so the deck receives the upgraded
        // card.
        if (RunQueries::HasThisLA("la_c1A_upgradeGutsBurst") && CardBackpackV3::CanUpgrade(card.get()))
            card->RunUpgrade();
        const std::string step = S::RoundStep();
        // Before and during the player's step the card goes straight to the hand. In other steps
        // it waits in ExtraCardsDrawState.
        const bool now = step == "FTRoundStepBeforePlayerStep" || step == "FTRoundStepPlayerStep";
        if (FightDeck* deck = FightDeck::Current(); deck && card) {
            if (now)
                deck->InsertCardsToHand({card}, [] {
                    FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish);
                });
            else
                deck->ExtraCardsDrawState.push_back(card);
        }
    }
    // Sent even when no card was found or no deck is present, so states listening for "OnGuts10"
    // do not depend on the card.
    if (Creature* owner = S::Owner(HS)) owner->TriggerForHSMgrs("OnGuts10");
}

void HSActorBuffDlr_HuntZone::DealHSOnEnd() {
    // The hunt belongs to a countdown that has run out; a state removed with time left ends
    // without one.
    if (HS->RuntimeCountdownInt < 1) Hunt();
}

void HSActorBuffDlr_HuntZone::Hunt() {
    // The request to skip is used up here: it cancels one hunt and the next one runs again.
    if (skipNextHunt) {
        skipNextHunt = false;
        return;
    }
    Creature* owner = S::Owner(HS);
    FightContext* stage = FightContext::Current();
    if (!owner || !stage) return;
    const int r = HS->GetEffectValue();
    // Targets are gathered before the first card runs, so the effects of one hunt card do not
    // alter the list being walked.
    std::vector<Enemy*> targets;
    for (Enemy* e : stage->GetAllEnemies(true))
        if (e && GridMapUtils::GetBlockCntDistance(e->Crdnt, owner->Crdnt) <= r) targets.push_back(e);
    const bool markAdds = RunQueries::HasThisLA("la_c3_hitMarkEffToTBAndHZ");
    for (Enemy* e : targets) {
        int dmg = 12;
        if (markAdds)
            if (HoldingStateMgr* m = S::ActMgr(e))
                if (auto mark = m->GetHSByKey("hs_actDebuff_trapHitMark"))
                    dmg = 12 + RoundUtil::HalfToEven(static_cast<float>(mark->GetEffectValue()) * 0.5f * 12.0f);
        const bool ran = S::RunEnemyCard("nc_voidHunt", owner, e->Crdnt, e->Crdnt, S::SetFirstAttDamage(dmg), false);
        // One card that cannot run ends the whole hunt, leaving the remaining targets untouched.
        if (!ran) return;
    }
}

void HSActorBuffDlr_ImmuneToDebuff::DealHSOnEnable() {
    if (HoldingStateMgr* m = S::ActMgr(S::Owner(HS))) m->SetDebuffFilter(true);
}

void HSActorBuffDlr_ImmuneToDebuff::DealHSOnEnd() {
    if (HoldingStateMgr* m = S::ActMgr(S::Owner(HS))) m->SetDebuffFilter(false);
}

void HSActorBuffDlr_RegenDefenseVal::DealHSOnTrigger() {
    S::SelfRec(S::Owner(HS), S::Regen(EActorProp::DefenseVal, HS->GetEffectValue()));
}

void HSActorBuffDlr_RobustShell::DealHSOnTrigger() {
    S::SelfRec(S::Owner(HS), S::Regen(EActorProp::DefenseVal, HS->GetEffectValue()));
}

void HSActorBuffDlr_Sneak::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    owner->AddWalkStepPoint(1);
    if (HoldingStateMgr* m = S::ActMgr(owner)) m->AddState(owner, "hs_actBuff_dodge", -1, 1);
}

// Grants the step point and the dodge again by calling the enable hook, so a change to that hook
// also changes every trigger.
void HSActorBuffDlr_Sneak::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    DealHSOnEnable();
    auto* player = dynamic_cast<Player*>(owner);
    // The threat rises by one more each time, but only after a successful add; a refused one
    // leaves the next amount unchanged.
    if (player && HSFight::Get().AddTricksterThreat(player, nextInitThreatAdd))
        ++nextInitThreatAdd;
}

void HSActorBuffDlr_Sneak::DealHSOnEnd() {
    Creature* owner = S::Owner(HS);
    // A positive effect value is paid out as extra step points when the state ends; 0 or less
    // gives nothing.
    if (owner && HS->GetEffectValue() > 0) owner->AddWalkStepPoint(HS->GetEffectValue());
}

void HSActorBuffDlr_TreeTeam::ParseParam() {
    if (ExtParam) Regen = ExtParam->IntParam;
}

void HSActorBuffDlr_TreeTeam::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!owner || !map) return;
    for (::Crdnt cell : GridMapUtils::GetNB4Grid(owner->Crdnt, false))
        if (auto* list = map->GetOnFloorThingsByCrdnt(cell))
            for (auto& t : *list)
                if (t && t->NameKey.find("_tree") != std::string::npos) {
                    S::SelfRec(owner, S::Regen(EActorProp::HP, Regen));
                    // One tree is enough: the holder heals once however many trees stand next to
                    // it.
                    return;
                }
}

void HSActorBuffDlr_TrickCombo::DealHSAfterCountdownChange() {
    if (!RunQueries::HasThisLA("la_c3_comboMarkExistLong")) return;
    // Puts one back after each countdown change, so a step from 3 down to 2 ends at 3 and the
    // combo lasts.
    HS->RuntimeCountdownInt += 1;
    TellValueChanged(HS);
}

void HSActorBuffDlr_TrickCombo::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!LastPlayedIsAttack(owner)) return;
    // The state may be removed just below, and the manager trigger after it still runs inside this
    // dealer, so the state is held to the end.
    auto keep = Shared(HS);
    if (!Holds(S::LogicMgr(owner), "hs_lgc_keepTrickCombo"))
        if (HoldingStateMgr* m = S::ActMgr(owner)) m->RemoveAllHSByKey(HS->GetKey());
    // Sent after the clean-up and also when hs_lgc_keepTrickCombo spared the combo, so listeners
    // must look for themselves whether it is still held.
    owner->TriggerForHSMgrs("AfterTrickComboCheckClean");
}

// ---- Armour from HP taken, teleports --------------------------------------------------------

void HSActorBuffDlr_LoseHPAsArmor::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || owner->HasDead() || owner->IsDestroying()) return;
    // Measures HP actually lost: 20 before and 14 now gives 6. A hit that defence absorbed gives 0
    // and stops here.
    const int lost = owner->HPBeforeReduce() - owner->HPCurr;
    if (lost < 1) return;
    // During the holder's own turn the armour comes at once. Otherwise the same amount is stored
    // in a state for the next turn.
    const bool inTurn = owner->IsRunningInMyTurn();
    if (inTurn)
        S::SelfRec(owner, S::Regen(EActorProp::DefenseVal, lost));
    else
        S::SelfRec(owner, S::StateToHold("hs_lgc_addDefenseValNextTurn", 1, lost));
    eng::Log::Info("根据扣血获得护甲+" + std::to_string(lost) + ", RunningInMyTurn=" + (inTurn ? "True" : "False"));
}

namespace {
constexpr const char* kReserveGroup = "OFTCanNotStepInto";

// A cell is free only if it can be stepped on and no other teleport has reserved it in this group.
// TeleportNextTo makes that reservation, which keeps two creatures from choosing the same landing
// cell.
bool FreeToLand(Map64Ctrl* map, FightContext* stage, ::Crdnt cell) {
    return map->CanStepInto(cell) && stage->IsGroupToGoPosOK(kReserveGroup, cell);
}

// A cell next to the attacker (last neighbour first), else the nearest free cell in grid order.
std::vector<::Crdnt> CellsAwayFrom(::Crdnt from, Map64Ctrl* map, FightContext* stage) {
    std::vector<::Crdnt> out;
    auto around = GridMapUtils::GetNB8Grid(from, false);
    for (auto it = around.rbegin(); it != around.rend(); ++it)
        if (GridMapUtils::IsInMap(*it) && FreeToLand(map, stage, *it)) out.push_back(*it);
    if (!out.empty()) return out;
    int best = 9999;
    for (::Crdnt cell : GridMapUtils::GetFullMapCrdnts()) {
        if (!FreeToLand(map, stage, cell)) continue;
        const int d = GridMapUtils::GetBlockCntDistance(cell, from);
        // The strict comparison keeps the first of several equally near cells, so this fallback
        // returns at most one. It returns none when no cell on the map is free.
        if (d < best) {
            best = d;
            out = {cell};
        }
    }
    return out;
}

// The flash move: a 0.1 s transport that costs no step point.
void FlashMove(Creature* owner, ::Crdnt to, std::function<void()> onEnd) {
    // Without an action manager nothing moves and onEnd is not called, so callers cannot count on
    // the callback.
    if (!owner->ActMgr) return;
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::Transport;
    p.ToGoCrdnt = to;
    p.MoveDuration = 0.1f;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = true;
    p.ShouldPlayBodyMoveSound = false;
    p.ShouldTakeSnapshotOnEnd = false;
    p.IsForceRefreshToMove = false;
    owner->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), nullptr, std::move(onEnd));
    S::Pooled("Prefabs/FXEffectInStage/FlashMoveBlue", owner->Crdnt);
}

// Runs fn on the state's dealer before the current action phase ends, while the state is held.
template <class D>
void BeforePhaseEnd(HoldingState* hs, void (D::*fn)()) {
    FightContext* stage = FightContext::Current();
    if (!stage || !stage->PhaseMonitor()) return;
    // The state can end between the hit and the end of the phase. A weak pointer does not prolong
    // its life, and the call is dropped when the dealer is no longer held.
    std::weak_ptr<HoldingState> weak = Shared(hs);
    stage->PhaseMonitor()->AddExtraEventBeforeEnd([weak, fn] {
        if (auto* d = dynamic_cast<D*>(S::HeldDealer(weak))) (d->*fn)();
    });
}

// The trigger both neighbour teleports share; false when nothing is to be deferred.
bool RememberAttacker(HoldingState* hs, eng::Ref<Creature>& remembered) {
    Creature* owner = S::Owner(hs);
    if (!FightContext::Current() || !S::FightPlayer() || !S::IsAlive(owner)) return false;
    if (!owner->CanDoMove) {
        S::Tip(owner, "ui_tips_canNotMove");
        return false;
    }
    if (owner->toRcvActEffRecsThisFrame.empty()) return false;
    // Only a found attacker overwrites the remembered one. An attacker stored by an earlier hit in
    // the phase stays valid and still lets the teleport be scheduled.
    if (Creature* a = S::FindAttacker(owner, S::EFilter::Loose)) remembered = a;
    return remembered.Get() != nullptr;
}

// The teleport both neighbour teleports share; the chosen cell, or none.
std::optional<::Crdnt> TeleportNextTo(Creature* owner, Creature* attacker, std::function<void()> onEnd) {
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!stage || !map || !S::IsAlive(owner) || !attacker) return std::nullopt;
    auto cells = CellsAwayFrom(attacker->Crdnt, map, stage);
    if (cells.empty()) return std::nullopt;
    const ::Crdnt to = cells[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(cells.size()), false))];
    // Reserved before the move starts, because the holder does not stand on the cell yet and
    // another teleport could still pick it.
    stage->RecordGroupToGoPos(kReserveGroup, to);
    FlashMove(owner, to, std::move(onEnd));
    S::Sound("ActorSounds/IceDemon/Flash", true);
    if (eng::SpriteRenderer* copy = owner->CopyCleanSRGO()) eng::Destroy(copy->gameObject(), 1.6f);
    return to;
}
}  // namespace

void HSActorBuffDlr_TeleportNB8OnBeHit::DealHSOnTrigger() {
    if (RememberAttacker(HS, creatureBeStrikedBack))
        BeforePhaseEnd(HS, &HSActorBuffDlr_TeleportNB8OnBeHit::RunTeleport);
}

void HSActorBuffDlr_TeleportNB8OnBeHit::RunTeleport() {
    TeleportNextTo(S::Owner(HS), creatureBeStrikedBack.Get(), nullptr);
    // Several hits in one phase schedule several calls. Clearing the attacker makes the first call
    // the only one that moves, since TeleportNextTo stops on a null attacker.
    creatureBeStrikedBack = nullptr;
}

void HSActorBuffDlr_TeleportNB8OnBeHitEX::DealHSOnTrigger() {
    if (RememberAttacker(HS, creatureBeStrikedBack))
        BeforePhaseEnd(HS, &HSActorBuffDlr_TeleportNB8OnBeHitEX::RunTeleport);
}

void HSActorBuffDlr_TeleportNB8OnBeHitEX::RunTeleport() {
    Creature* owner = S::Owner(HS);
    // The old cell is stored before the move, because the callback runs when the holder is already
    // elsewhere and the cold air belongs where it left.
    if (owner) preCrdnt = owner->Crdnt;
    std::weak_ptr<HoldingState> weak = Shared(HS);
    TeleportNextTo(owner, creatureBeStrikedBack.Get(), [weak] {
        if (auto* d = dynamic_cast<HSActorBuffDlr_TeleportNB8OnBeHitEX*>(S::HeldDealer(weak)))
            d->LeaveColdAirAtPrecrdnt();
    });
    creatureBeStrikedBack = nullptr;
}

void HSActorBuffDlr_TeleportNB8OnBeHitEX::LeaveColdAirAtPrecrdnt() {
    CommClassWith3TypesParamConf conf;
    conf.ClassName = "LET_MakeColdAirHere";
    CardTileEffects::Get().RunTileEffect(conf, nullptr, preCrdnt);
}

void HSActorBuffDlr_TPAndDropCardOnHit::DealHSOnTrigger() {
    attacker = nullptr;
    Creature* owner = S::Owner(HS);
    Player* player = S::FightPlayer();
    if (!FightContext::Current() || !S::IsAlive(player) || !S::IsAlive(owner)) return;
    Creature* a = S::FindAttacker(owner, S::EFilter::Strict);
    if (!a || a != player) return;
    attacker = a;
    // A holder that cannot move shows the tip and also skips the card drop, not just the teleport.
    if (!owner->CanDoMove) {
        S::Tip(owner, "ui_tips_canNotMove");
        return;
    }
    BeforePhaseEnd(HS, &HSActorBuffDlr_TPAndDropCardOnHit::RunTeleport);
    // The drop happens right away, while the teleport above waits for the end of the action phase.
    if (auto drop = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_DropCardsToFloor")) {
        drop->Init(player, "1");
        drop->RunEffect();
    }
}

void HSActorBuffDlr_TPAndDropCardOnHit::RunTeleport() {
    Player* player = S::FightPlayer();
    Creature* owner = S::Owner(HS);
    Map64Ctrl* map = FightContext::CurrentMap();
    if (S::IsAlive(player) && S::IsAlive(owner) && map) {
        const ::Crdnt p = player->Crdnt;
        auto ring = GridMapUtils::GetCircleGridsRadius(p, 2, 4);
        if (player->MageCtrl) {
            ring = GridMapUtils::GetCircleGridsRadius(p, 3, 5);
            // The mage's ring of 3 to 5 is widened to 1 to 5 when it has four cells or fewer, as
            // can happen near the map's edge. Cells are counted here before the blocked ones are
            // taken out.
            if (ring.size() <= 4) ring = GridMapUtils::GetCircleGridsRadius(p, 1, 5);
        }
        // Checked last, so this closer ring replaces whatever was chosen above.
        if (player->TricksterCtrl) ring = GridMapUtils::GetCircleGridsRadius(p, 1, 3);
        std::vector<::Crdnt> cells;
        for (::Crdnt c : ring)
            if (map->CanStepInto(c)) cells.push_back(c);
        // With no free cell in the ring the holder stays where it is, without a sound.
        if (!cells.empty()) {
            const ::Crdnt to = cells[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(cells.size()), false))];
            FlashMove(owner, to, nullptr);
            S::Sound("ActorSounds/DarkMage/Teleport", false);
        }
    }
    attacker = nullptr;
}

void HSActorBuffDlr_FirePath::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    // The fire goes on the cell the holder last stood on, which need not be its current one.
    const ::Crdnt at = owner->LastStandingCrdnt();
    CommClassWith3TypesParamConf conf;
    conf.ClassName = "LET_PlantTrapSmallFire";
    conf.Param.IntParam = 0;  // the fire keeps its own life time
    CardTileEffects::Get().RunTileEffect(conf, owner, at);
    const int extra = HS->GetEffectValue();
    // Has to follow the tile effect, which plants the fire this call adjusts. A negative effect
    // value is passed as 0, so it cannot reduce anything.
    HSFloorThings::Get().SetSmallFireOnCell(at, 2, extra > 0 ? extra : 0);
    S::Sound("AttHitSounds/HitByFire", true);
    if (auto* p = dynamic_cast<Player*>(owner)) p->TakeWalkSnapshot();
}
