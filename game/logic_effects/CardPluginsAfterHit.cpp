/*
 * Reacts to a hit or kill with rewards, states, grid effects or follow-up damage, using the
 * target's values recorded before the hit and its state now. Parameters are read first; unreadable
 * numbers set bad, which the dealers that use them check before acting. Most effects happen at
 * once inside DealNTF. DmgAsArmor and DemonSword instead gather per executor in a shared map and
 * queue a conversion on its DDProxy, so several hits of one release can be settled together over
 * LastPlayedCards.
 */
#include "game/logic_effects/CardPluginsAfterHit.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/DelayDealerProxy.h"
#include "game/core/EventManager.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LET_Stars.h"
#include "game/map/FightTips.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"

namespace hand = lea::hand;

// ---- Shared ----

Creature* CardV3ExtNTFMember::Target() const { return toDealNTF.FromCreature.Get(); }

// The target must be dead now and alive before the hit, so striking a creature that was already
// dead is no second kill. IsKill also vouches for a non-null target.
bool CardV3ExtNTFMember::IsKill() const {
    Creature* t = toDealNTF.FromCreature.Get();
    return t && t->HasDead() && !toDealNTF.HasDeadBefore;
}

void CardV3ExtNTFMember::ReadOne(const std::string& s, int& into, bool atLeastOne) {
    auto v = plugin::Integer(typeid(*this), s);
    if (!v) {
        bad = true;
        return;
    }
    // With atLeastOne, "0" and "-4" become 1 while "5" stays 5; without it the number is taken as
    // read.
    into = atLeastOne && *v < 2 ? 1 : *v;
}

// A wrong item count only warns and leaves bad unset, so the dealer still runs on its defaults. An
// unreadable number, handled in ItemInt, stops it instead.
bool CardV3ExtNTFMember::ItemsOf(const std::string& s, size_t n, std::vector<std::string>& items) {
    items = EffectParams::SplitList(s);
    if (items.size() == n) return true;
    eng::Log::Warning(PlainClassName(typeid(*this)) + ": \"" + s + "\" needs " + std::to_string(n) +
                      " items; the defaults stay");
    return false;
}

bool CardV3ExtNTFMember::ItemInt(const std::string& whole, const std::string& item, int& into) {
    auto v = EffectParams::ReadInt(item);
    if (!v) {
        // The error quotes the whole parameter, and bad keeps it to one report per dealer.
        if (!bad) EffectParams::MalformedParam(typeid(*this), whole);
        bad = true;
        return false;
    }
    into = *v;
    return true;
}

namespace {

HoldingStateMgr* Buffs(Creature* c) { return c ? c->ActBuffDebuffHSMgr.get() : nullptr; }

// Accepts a null creature and never matches an empty key. A true answer means Buffs(c) is not
// null, which is why callers use it unchecked afterwards.
bool Holds(Creature* c, const std::string& key) {
    HoldingStateMgr* m = Buffs(c);
    return m && !key.empty() && m->IsHoldingThisState(key);
}

// HP now: HPAtDead (overkill included) for a dead target.
int HPNow(Creature* t) { return t->HasDead() ? t->HPAtDead : t->HPCurr; }

// The first effect of the first trigger group of a played card.
EffectsUtilToActor* FirstEffect(const std::shared_ptr<CardV3Define>& card) {
    // Empty lists and null entries give null. The card owns the returned effect.
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) return nullptr;
    auto& effs = card->TriggerAndRunList.front()->EffectsToActor;
    return effs.empty() || !effs.front() ? nullptr : effs.front().get();
}

// The integer of the card's own after-hit entry; a bad one is one error line and none.
std::optional<int> CardEntryInt(const char* cls, const std::shared_ptr<CardV3Define>& card) {
    // A card without an entry is passed over silently; only unreadable text is logged. The number
    // comes from the given card, not from the dealer's own parameter, since one conversion covers
    // several played cards.
    EffectsUtilToActor* e = FirstEffect(card);
    if (!e || !e->ExtNTFToExecutor) return std::nullopt;
    auto v = EffectParams::ReadInt(e->ExtNTFToExecutor->StrParams);
    if (!v)
        eng::Log::Error(std::string(cls) + ": the entry \"" + e->ExtNTFToExecutor->StrParams + "\" of " +
                        card->Base.LocNameKey + " is not an integer; that card is skipped");
    return v;
}

void TellMoney(int add, const std::string& key) {
    StageCtrl* s = lea::Stage();
    if (!s) return;
    // The award is recorded even when there is no player to show the tip at.
    s->RecordExtraMoneyAward(add);
    if (Player* p = lea::StagePlayer())
        FightTips::Get().EnvKillTip(eng::Localization::Translate(key), add, p->transform().position());
}

void DrawWithEnd(int n) {
    plugin::DrawToHand(n, [] { hand::SetCardAnimFinish(); });
}

// What one executor gathered over a release, until its queued conversion runs.
struct Gathered {
    int dmgSum = 0;
    bool shouldAdd = false;
};
// Both gathering dealers share this map, each with its own field. The keys are plain addresses and
// keep no creature alive.
std::unordered_map<const Creature*, Gathered>& GatheredOf() {
    static std::unordered_map<const Creature*, Gathered> sums;
    return sums;
}

void QueueOn(Creature* executor, const void* who, const char* key, std::function<void()> fn) {
    if (!executor || !executor->DDProxy) return;
    // The call is due 0.1 seconds from now. Without an executor or its proxy nothing is queued,
    // and what was gathered stays in the map.
    executor->DDProxy->AddDealer({EventCallback(who, key, std::move(fn)), eng::Time::time() + 0.1f});
}

}  // namespace

// Drops sums whose conversion never ran; otherwise a later creature at the same address would
// start with them.
void after_hit::ClearGatheredSums() { GatheredOf().clear(); }

// ---- Action points ----

void CardV3ExtNTF_AddAPIfHit::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && Executor) Executor->RegenerateActionPoint(add);
}

void CardV3ExtNTF_AddAPIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && Executor && IsKill()) Executor->RegenerateActionPoint(add);
}

void CardV3ExtNTF_AddAPIfHasHS::ParseStrParam(const std::string& s) {
    std::vector<std::string> items;
    if (!ItemsOf(s, 3, items)) return;
    // Both numbers go into locals first, so one unreadable item leaves all three fields as they
    // were.
    int times = countdownTimes, a = add;
    if (!ItemInt(s, items[1], times) || !ItemInt(s, items[2], a)) return;
    buffName = items[0];
    countdownTimes = times;
    add = a;
}

void CardV3ExtNTF_AddAPIfHasHS::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (bad || !Executor || !Holds(t, buffName)) return;
    // The forced countdown runs countdownTimes times, but the action points are granted once,
    // whatever countdown was left.
    for (int i = 0; i < countdownTimes; ++i) Buffs(t)->ForceSomeHSCountdownInt(buffName);
    Executor->RegenerateActionPoint(add);
}

void CardV3ExtNTF_AddAPCost::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (Card) Card->Base.APCostVal += 1;
}

// ---- Defence ----

void CardV3ExtNTF_AddDefIfHit::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && Executor) Executor->AddDefenseVal(add);
}

void CardV3ExtNTF_GetDefByHSCD::ParseStrParam(const std::string& s) {
    std::vector<std::string> items;
    if (!ItemsOf(s, 2, items)) return;
    int times = countdownTimes;
    if (!ItemInt(s, items[1], times)) return;
    buffName = items[0];
    countdownTimes = times;
}

void CardV3ExtNTF_GetDefByHSCD::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (bad || !Executor || !Holds(t, buffName)) return;
    // A countdown of 4 with countdownTimes 2 gives 8 defence. The state is only read here, not
    // counted down.
    const int amount = Buffs(t)->GetHSByKey(buffName)->RuntimeCountdownInt * countdownTimes;
    if (amount > 0) Executor->AddDefenseVal(amount);
}

void CardV3ExtNTF_GetDefByHSCDN::ParseStrParam(const std::string& s) {
    std::vector<std::string> items;
    if (!ItemsOf(s, 3, items)) return;
    int n = perN, times = countdownTimes;
    // Here the divisor comes first and the state's key second, unlike GetDefByHSCD, where the key
    // leads.
    if (!ItemInt(s, items[0], n) || !ItemInt(s, items[2], times)) return;
    perN = n;
    buffName = items[1];
    countdownTimes = times;
}

void CardV3ExtNTF_GetDefByHSCDN::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (bad || !Executor || !Holds(t, buffName)) return;
    const int cd = Buffs(t)->GetHSByKey(buffName)->RuntimeCountdownInt;
    // Only full groups count: countdown 7, perN 3 and countdownTimes 2 give 2 * 2 = 4 defence. A
    // perN of 0 gives nothing instead of dividing by zero.
    const int amount = (perN == 0 ? 0 : cd / perN) * countdownTimes;
    if (amount > 0) Executor->AddDefenseVal(amount);
}

// ---- Cards and hand ----

void CardV3ExtNTF_DrawCardIfHit::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && IsHit()) DrawWithEnd(intParam);
}

void CardV3ExtNTF_DrawCardIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && IsKill()) DrawWithEnd(intParam);
}

void CardV3ExtNTF_AddAngerIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    auto piles = hand::Piles();
    if (bad || !Executor || !piles || !IsKillOrFakeKill()) return;
    for (const auto& c : Executor->LastPlayedCards) {
        // The card must still lie in the discard pile. Once it is taken out below, a second kill
        // of the same play no longer finds it, so it returns and grants anger once.
        if (!hand::HasKey(c, "pc_c1_killAddAnger") || !plugin::Contains(*piles->Discard, c)) continue;
        // Taken out before the insert, so that the card is never in the discard pile and the hand
        // together.
        plugin::RemoveFrom(*piles->Discard, c);
        hand::Insert({c}, [] { hand::SetCardAnimFinish(); });
        if (HoldingStateMgr* m = Buffs(Executor.Get())) m->AddState(nullptr, "hs_actBuff_anger", add, 1);
    }
    hand::RefreshPileCounts();
}

// ---- Money ----

void CardV3ExtNTF_GetMoneyIfHit::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && IsHit()) TellMoney(add, "spc_axeSilver");
}

void CardV3ExtNTF_GetMoneyIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!bad && IsKill()) TellMoney(add, "spc_axeGold");
}

// ---- Maximum HP ----

void CardV3ExtNTF_AddHPMaxIfKill::ParseStrParam(const std::string& s) {
    auto v = plugin::Integer(typeid(*this), s);
    if (!v) {
        bad = true;
        return;
    }
    // Values below 1 fall back to 3, not to 1 as in ReadOne: "0" gives 3 and "5" gives 5.
    addHPMaxVal = *v < 1 ? 3 : *v;
}

void CardV3ExtNTF_AddHPMaxIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (bad || !Executor || !IsKillOrFakeKill()) return;
    // The maximum rises before the heal below, so a heal limited by the maximum has room even at
    // full HP.
    Executor->AddMaxHP(addHPMaxVal, false);
    // Only the player's kill belongs to the run's maximum.
    if (Executor.Get() == lea::StagePlayer())
        if (GameSessionData* sess = lea::Session()) sess->PlayerMaxHP += addHPMaxVal;
    Executor->RegenerateHP(addHPMaxVal);
}

// ---- States on the target and its neighbours ----

void CardV3ExtNTF_NoMoveIfLessMove::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (!bad && Holds(t, "hs_actDebuff_lessMove")) Buffs(t)->AddState(nullptr, "hs_actDebuff_noMove", -1, cd);
}

void CardV3ExtNTF_PoisonSpread::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    StageCtrl* s = lea::Stage();
    if (bad || !s || !Holds(t, "hs_actDebuff_poisoning")) return;
    for (Enemy* e : s->GetAllEnemies(true)) {
        // Distance 3 is still reached and 4 is not. The target is passed over because it already
        // holds the poison that spreads.
        if (!e || e == t || GridMapUtils::GetBlockCntDistance(e->Crdnt, t->Crdnt) > 3) continue;
        if (HoldingStateMgr* m = Buffs(e)) m->AddState(nullptr, "hs_actDebuff_poisoning", -1, poisonCD > 0 ? poisonCD : -1);
        if (eng::GameObject* fx = eng::Templates::Instantiate("Prefabs/FXEffectInStage/PS_Poison", s->FXParent()))
            fx->transform().SetPosition(e->transform().position());
    }
}

void CardV3ExtNTF_RdcThreatIfHasHS::ParseStrParam(const std::string& s) {
    std::vector<std::string> items;
    if (!ItemsOf(s, 2, items)) return;
    int r = rdc;
    if (!ItemInt(s, items[1], r)) return;
    buffName = items[0];
    rdc = r;
}

void CardV3ExtNTF_RdcThreatIfHasHS::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    // The cast gives null for a missing executor as well as for one that is no Player, so one
    // check covers both.
    auto* p = dynamic_cast<Player*>(Executor.Get());
    if (bad || !p || !p->TricksterCtrl || !Holds(Target(), buffName)) return;
    p->TricksterCtrl->AddThreat(-rdc);
}

void CardV3ExtNTF_ResetBlueFire::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    HoldingStateMgr* m = Buffs(Executor.Get());
    if (!m) return;
    // All held charges go first, so the state starts again at 1 instead of adding to what was
    // there. This happens whatever became of the target.
    m->RemoveAllHSByKey("hs_actBuff_blueFireCharge");
    m->AddState(Executor.Get(), "hs_actBuff_blueFireCharge", 1, -1);
}

// ---- Things on the grid ----

void CardV3ExtNTF_PopStarIfArmored::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    // The defence from before the hit decides, so a hit that broke the last of it still counts.
    // The star pops at the executor's tile, not the target's.
    if (!Executor || !IsHit() || toDealNTF.DefenseValBefore <= 0) return;
    LET_PopStar pop;
    Param3Types p;
    p.IntParam = 1;
    pop.ParseParams(p);
    pop.crdnt = Executor->Crdnt;
    pop.OftExecutor = Executor.Get();
    pop.RunEffect();
}

void CardV3ExtNTF_ExplosionFireIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Player* p = lea::StagePlayer();
    Creature* t = toDealNTF.FromCreature.Get();
    if (bad || !lea::Stage() || !p || !t || !IsKill()) return;
    for (::Crdnt c : GridMapUtils::GetNB8Grid(t->Crdnt, false)) {
        // Tiles off the map and the player's own tile get no fire. A target in a corner has only 3
        // of its 8 neighbours on the map.
        if (!GridMapUtils::IsInMap(c) || c == p->Crdnt) continue;
        LET_PlantTrapSmallFireWithDmg fire;
        fire.crdnt = c;
        fire.executorCrdnt = t->Crdnt;
        Param3Types param;
        param.StrParam = "forcePlant";
        param.IntParam = dmg;
        fire.ParseParams(param);
        fire.RunEffect();
    }
}

// ---- Damage-derived ----

void CardV3ExtNTF_HPSteal::ParseStrParam(const std::string& s) {
    ReadOne(s, percent, false);
    // A negative percentage becomes 0, which heals nothing.
    percent = std::max(percent, 0);
}

void CardV3ExtNTF_HPSteal::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = toDealNTF.FromCreature.Get();
    if (bad || !Executor || !t) return;
    // HPAtDead takes over once HPCurr is below 1, so overkill is stolen too: from 10 down to -4
    // counts as 14 lost.
    const int now = t->HPCurr >= 1 ? t->HPCurr : t->HPAtDead;
    if (now >= toDealNTF.HPBefore) return;
    // Dividing by 100.0 keeps the fraction until the rounding. At 50 percent, a loss of 5 is 2.5
    // and heals 2, and a loss of 7 is 3.5 and heals 4.
    const int heal = RoundUtil::HalfToEven((toDealNTF.HPBefore - now) * percent / 100.0);
    // A steal that rounds to 0 ends here, before the achievement and the event.
    if (heal <= 0) return;
    if (t->NameKey == "e_elite_002_werewolf") HSDealerSteps::UnlockAchievement("ACH_STEALHPFROMWEREWOLF");
    lea::Record(Executor.Get(), Executor.Get(), EEffectFrom::Card, lea::RegenEff(EActorProp::HP, heal));
    EventManager::TriggerEvent("PlayerHPSteal");
}

void CardV3ExtNTF_DmgAsArmor::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (!Executor) return;
    int hpPart = 0, defPart = 0;
    if (Creature* t = toDealNTF.FromCreature.Get()) {
        hpPart = std::max(0, toDealNTF.HPBefore - HPNow(t));
        defPart = toDealNTF.DefenseValBefore - t->GetDefenseVal();
    } else if (toDealNTF.IsFromFakeEnemy) {
        hpPart = std::max(0, toDealNTF.FakeEnemyOvDmg);
    }
    // HP and defence losses add up: HP 10 to 6 and defence 3 to 0 give 7. Each part is held at 0
    // or more, so defence gained meanwhile does not reduce the HP part.
    const int dmg = hpPart + std::max(0, defPart);
    if (dmg <= 0) return;
    // Later hits add to the same sum until a conversion takes it.
    GatheredOf()[Executor.Get()].dmgSum += dmg;
    // The object lives on in the queued call.
    auto self = std::make_shared<CardV3ExtNTF_DmgAsArmor>(*this);
    QueueOn(Executor.Get(), Executor.Get(), "CardV3ExtNTF_DmgAsArmor", [self] { self->DealAddArmor(); });
}

void CardV3ExtNTF_DmgAsArmor::DealAddArmor() {
    Creature* exe = Executor.Get();
    auto at = GatheredOf().find(exe);
    if (!exe || at == GatheredOf().end() || at->second.dmgSum == 0) return;
    const int sum = at->second.dmgSum;
    // Emptied before the armour is given, so another queued call converts only damage gathered
    // since and the same damage never counts twice.
    at->second.dmgSum = 0;
    int count = 0;
    double total = 0;
    for (const auto& c : exe->LastPlayedCards) {
        if (!hand::HasKey(c, "pc_c1_dmgAsArmor")) continue;
        auto p = CardEntryInt("CardV3ExtNTF_DmgAsArmor", c);
        if (!p) continue;
        ++count;
        // An entry below 1 counts as 30 percent.
        total += (*p < 1 ? 30 : *p) / 100.0 * sum;
    }
    // The cards' shares are averaged, not added: a sum of 20 with entries 30 and 50 gives (6 + 10)
    // / 2 = 8. A card with an unreadable entry is not counted. A positive total implies at least
    // one counted card, so the division has a non-zero count.
    if (total > 0) exe->AddDefenseVal(RoundUtil::HalfToEven(total / count));
}

void CardV3ExtNTF_DemonSword::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = toDealNTF.FromCreature.Get();
    // HP must have dropped; a hit wholly absorbed by defence does not strengthen the sword.
    if (!Executor || !t || t->HPCurr >= toDealNTF.HPBefore) return;
    // A flag, not a sum: several hits before the conversion still raise the damage once.
    GatheredOf()[Executor.Get()].shouldAdd = true;
    auto self = std::make_shared<CardV3ExtNTF_DemonSword>(*this);
    QueueOn(Executor.Get(), Executor.Get(), "CardV3ExtNTF_DemonSword", [self] { self->DealAddAtt(); });
}

void CardV3ExtNTF_DemonSword::DealAddAtt() {
    Creature* exe = Executor.Get();
    auto at = GatheredOf().find(exe);
    if (!exe || at == GatheredOf().end() || !at->second.shouldAdd) return;
    at->second.shouldAdd = false;
    for (const auto& c : exe->LastPlayedCards) {
        if (!hand::HasKey(c, "pc_c1_demonSword")) continue;
        auto add = CardEntryInt("CardV3ExtNTF_DemonSword", c);
        EffectsUtilToActor* e = FirstEffect(c);
        if (!add || !e || !e->AttPreview) continue;
        // Each matching played card grows by its own entry, with values below 2 counting as 1:
        // entries 0 and 3 add 1 and 3. The card itself is changed, not a preview of it.
        e->AttPreview->DamageConstVal += *add < 2 ? 1 : *add;
    }
}

// Yields the first boss the map lists, or null without a stage, a board or a boss.
Creature* CardV3ExtNTF_BossHPReg::FindBoss() {
    StageCtrl* s = lea::Stage();
    Map64Ctrl* map = s ? s->Board() : nullptr;
    if (!map) return nullptr;
    for (Enemy* e : map->GetAllOnMapByType<Enemy>())
        if (e && e->IsBoss) return e;
    return nullptr;
}

void CardV3ExtNTF_BossHPReg::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Player* p = lea::StagePlayer();
    if (!lea::Stage() || !p || p->HasDead() || !Executor) return;
    sumDmgVal = 0;
    if (Creature* t = toDealNTF.FromCreature.Get()) {
        // Losses are clamped one by one: defence 5 to 0 and HP 12 to 9 heal the boss by 8, and a
        // gain in one part cannot cancel a loss in the other.
        sumDmgVal += std::max(0, toDealNTF.DefenseValBefore - t->GetDefenseVal());
        sumDmgVal += std::max(0, toDealNTF.HPBefore - HPNow(t));
    }
    if (sumDmgVal < 1) return;
    Creature* boss = FindBoss();
    // A dead boss is not healed, which also covers the hit that has just killed it.
    if (!boss || boss->HasDead()) return;
    lea::Record(boss, Executor.Get(), EEffectFrom::Card, lea::RegenEff(EActorProp::HP, sumDmgVal), Executor.Get());
}

void CardV3ExtNTF_ExplosionIfKill::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    if (bad || !Executor) return;
    ::Crdnt at{0, 0};
    int overkill = 0;
    if (IsKill()) {
        Creature* t = toDealNTF.FromCreature.Get();
        const auto& last = t->LastDmgEffPreview();
        // An exact kill leaves HPAfter at 0 and causes no explosion; only damage beyond the last
        // HP feeds it.
        if (!last || last->HPAfter >= 0) return;
        at = t->Crdnt;
        overkill = -last->HPAfter;
    } else if (toDealNTF.IsFromFakeEnemy) {
        // A fake enemy has no creature to ask, so its tile and surplus damage come from the
        // notification.
        at = toDealNTF.FakeEnemyCrdnt;
        overkill = toDealNTF.FakeEnemyOvDmg;
        if (overkill < 1) return;
    } else {
        return;
    }
    eng::Log::Info("CardV3ExtNTF_ExplosionIfKill overkill " + std::to_string(overkill));
    // An HPAfter of -6 is an overkill of 6; at 50 percent the explosion deals 3.
    const int dmg = RoundUtil::HalfToEven(overkill * percent / 100.0);
    auto card = plugin::FreshCardOrLog(typeid(*this), "pc_c1_tr_killExplosion");
    EffectsUtilToActor* e = FirstEffect(card);
    if (!e || !e->AttPreview) return;
    // Set on the fresh copy before the preview is built from it, so the preview works with this
    // damage.
    e->AttPreview->DamageConstVal = dmg;
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(Executor.Get(), at, &cards, nullptr, nullptr);
    if (tiles.empty()) return;
    auto preview =
        CardV3Actuator::GetActReleasePreview(Executor.Get(), Executor->Crdnt, at, &cards, nullptr, tiles, nullptr, nullptr);
    // The executor is needed for the tiles and the preview above and is cleared only now, so the
    // cards run with none set in the preview.
    preview.Executor = nullptr;
    CardV3Actuator::ExecuteCards(std::move(preview));
}
