/*
 * Carries a hit on from its target to other cells, by a flying projectile or by one immediate
 * strike. For a projectile, DealNTF copies its dealer into a shared pointer, picks a cell and
 * passes Fly a callback that holds the copy, so the chain's state lives until arrival while the
 * notified dealer's own chain fields stay unchanged. The dart jumps once; fire and lightning
 * repeat the pick, flight and strike until their limit is reached or no cell is found. Strikes go
 * through StrikeWithNoExecutor, and a chosen cell with a negative x means there is no target.
 */
#include "game/logic_effects/CardPluginsJumps.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/FightTips.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

// PickOne returns this for an empty list; the chains test only x < 0.
constexpr ::Crdnt kNone{-1, -1};

// First effect of the card's first group, or null when the card, group or effect is missing. The
// pointer is borrowed from the card, so the card must be kept alive while it is used.
EffectsUtilToActor* FirstEffect(const std::shared_ptr<CardV3Define>& card) {
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) return nullptr;
    auto& effs = card->TriggerAndRunList.front()->EffectsToActor;
    return effs.empty() || !effs.front() ? nullptr : effs.front().get();
}

// The enemy standing on the cell, or none.
Enemy* EnemyAt(::Crdnt c) {
    StageCtrl* s = lea::Stage();
    Map64Ctrl* map = s ? s->Board() : nullptr;
    return map ? map->GetOnFloorThingTypeHere<Enemy>(c) : nullptr;
}

::Crdnt PickOne(const std::vector<::Crdnt>& cells) {
    return cells.empty() ? kNone : RandomUtil::RandomOneFromList(cells);
}

// The cards fired from `from` at `to` with no user.
void StrikeWithNoExecutor(const std::vector<std::shared_ptr<CardV3Define>>& cards, ::Crdnt from, ::Crdnt to) {
    // An empty list is normal here: MakeCardCopies leaves one when there is no executor or no card
    // was played.
    if (cards.empty()) return;
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, from, &cards, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(nullptr, from, to, &cards, nullptr, tiles, nullptr, nullptr));
}

// A copy of the enemy card, or none with one error line: that strike is skipped.
std::shared_ptr<CardV3Define> EnemyCardOrLog(const char* cls, const std::string& key) {
    auto& loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(key) : nullptr;
    if (!card) eng::Log::Error(std::string(cls) + ": the card index has no " + key + "; that strike is skipped");
    return card;
}

// Null without a board or when the template gives no object. In the second case Fly still runs on
// its wait alone, so the chain goes on unseen.
eng::GameObject* Projectile(const std::string& path, ::Crdnt at, bool restartParticles) {
    StageCtrl* s = lea::Stage();
    Map64Ctrl* map = s ? s->Board() : nullptr;
    if (!map) return nullptr;
    eng::GameObject* go = eng::Templates::Instantiate(path, s->FXParent());
    if (!go) return nullptr;
    go->SetActive(true);
    // Particles are stopped before the move and played after it, so that they start at the cell
    // and not where the object was created.
    if (restartParticles)
        for (auto* ps : go->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->Stop();
    go->transform().SetPosition(map->GetPosOnTile(at, false));
    if (restartParticles)
        for (auto* ps : go->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->Play();
    return go;
}

// The flight of a projectile from a to b: a wait on the player's act manager holds the stage
// until it has arrived; onArrive runs on the tween's end (at the wait's end without projectile).
void Fly(eng::GameObject* go, float perDistance, Creature* giver, ::Crdnt a, ::Crdnt b, const std::string& sound,
         const std::string& logName, std::function<void()> onArrive) {
    StageCtrl* s = lea::Stage();
    Map64Ctrl* map = s ? s->Board() : nullptr;
    Player* p = lea::StagePlayer();
    // On this return onArrive is not run, so the chain goes no further.
    if (!map || !p || !p->ActMgr) return;
    const eng::Vec2 pa = map->GetPosOnTile(a, false), pb = map->GetPosOnTile(b, false);
    // Flight time grows with distance: a length of 4 at 0.15 takes 0.6. The wait is 0.1 longer
    // than the tween.
    const float d = (pb - pa).Length() * perDistance;
    if (go) {
        p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(d + 0.1f), giver, nullptr);
        eng::Tweens::DOMove(go, pb, d)->SetEase(eng::Ease::Linear)->OnComplete(std::move(onArrive));
    } else {
        // There is no tween to finish without a projectile, so the wait has to carry the callback
        // or the strike would be lost.
        p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(d + 0.1f), giver, std::move(onArrive));
    }
    FightTips::Get().TextTip(eng::Localization::Translate("tipWord_catapult"), pa, eng::Color::White());
    if (!sound.empty()) MapFeedbackHooks::NewSound(sound);
    eng::Log::Info(logName + " " + std::to_string(b.x) + "," + std::to_string(b.y));
}

}  // namespace

// ---- Shared ----

bool CardV3ExtNTFJumpChain::Visited(::Crdnt c) const {
    return std::find(visitedCrdnt.begin(), visitedCrdnt.end(), c) != visitedCrdnt.end();
}

void CardV3ExtNTFJumpChain::MakeCardCopies(const char* ownClass) {
    // currCard stays null when no copy names ownClass, so users of it must allow for that.
    cloneRunCards.clear();
    currCard = nullptr;
    if (!Executor) return;
    for (const auto& c : Executor->LastPlayedCards) {
        if (!c) continue;
        auto copy = std::make_shared<CardV3Define>(*c);
        copy->OvActContainerAndZones.IsOverrideActAnimEffectOnTile = false;
        copy->OvActContainerAndZones.IsOverrideActEffectContainer = true;
        copy->OvActContainerAndZones.ContainerPrafabName = "Empty";
        if (EffectsUtilToActor* e = FirstEffect(copy)) {
            // A match in either entry empties both, even if the other names a different class.
            // Left in place, the entry could start a new chain from the copy's strike.
            const bool names = (e->ExtNTFToExecutor && e->ExtNTFToExecutor->ClassName == ownClass) ||
                               (e->ExtNTFToExecutorBeforeEffRun && e->ExtNTFToExecutorBeforeEffRun->ClassName == ownClass);
            if (names) {
                if (e->ExtNTFToExecutor) e->ExtNTFToExecutor->ClassName.clear();
                if (e->ExtNTFToExecutorBeforeEffRun) e->ExtNTFToExecutorBeforeEffRun->ClassName.clear();
                // When several copies match, the last one becomes currCard. It is the same object
                // as the one in cloneRunCards, so later changes made through currCard show in the
                // strike.
                currCard = copy;
            }
        }
        cloneRunCards.push_back(copy);
    }
}

void CardV3ExtNTFJumpChain::StartProjectile(const std::string& path, ::Crdnt at, bool restartParticles) {
    goPS = Projectile(path, at, restartParticles);
}

void CardV3ExtNTFJumpChain::JumpToNextCrdnt(::Crdnt from, ::Crdnt to, const std::string& sound,
                                            const std::string& logName, std::function<void()> onArrive) {
    Fly(goPS.Get(), durationPerDistance, Executor.Get(), from, to, sound, logName, std::move(onArrive));
}

void CardV3ExtNTFJumpChain::DestroyProjectile(float delay) {
    if (goPS) eng::Destroy(goPS.Get(), delay);
}

// ---- The dart ----

::Crdnt CardV3ExtNTF_JumpDart::GetNextJumpCrdnt(::Crdnt from) {
    // Cells already visited are never taken again, unlike the fire's choice. The cell just hit
    // must therefore be in visitedCrdnt before this is called, or it could be picked as the next
    // one.
    std::vector<::Crdnt> cells;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(from, bonceDistance, true))
        if (!Visited(c) && EnemyAt(c)) cells.push_back(c);
    return PickOne(cells);
}

void CardV3ExtNTF_JumpDart::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (!lea::Stage() || !t || !Executor) return;
    // From here on the chain's fields are written on the copy, so a later notice does not inherit
    // this chain's visited cells.
    auto self = std::make_shared<CardV3ExtNTF_JumpDart>(*this);
    self->visitedCrdnt.push_back(t->Crdnt);
    self->nextToGoCrdnt = self->GetNextJumpCrdnt(t->Crdnt);
    if (self->nextToGoCrdnt.x < 0) return;
    // The destination must be the last entry, because DealAttackEff strikes visitedCrdnt.back().
    self->visitedCrdnt.push_back(self->nextToGoCrdnt);
    // Without effect records on the target for this frame, no dart flies at all.
    if (t->lastRcvActEffRecsThisFrame.empty()) return;
    std::vector<std::shared_ptr<EffectsUtilToActor>> collected;
    // A null record or group is replaced by an empty list, so the inner loops pass over it. What
    // is collected are shared pointers to the received effects themselves, not copies.
    for (const auto& rec : t->lastRcvActEffRecsThisFrame)
        for (const auto& g : rec ? rec->TriggerAndEffects : decltype(rec->TriggerAndEffects){})
            for (const auto& e : g ? g->EffList : decltype(g->EffList){})
                if (e && e->AttPreview &&
                    std::count(e->AttPreview->TagList.begin(), e->AttPreview->TagList.end(), EAttackTag::Luopan))
                    collected.push_back(e);
    Player* p = lea::StagePlayer();
    // The poisoning is added only when at least one tagged effect was collected and the player
    // holds this ability.
    if (!collected.empty() && p && p->AbilityHSMgr)
        if (auto ab = p->AbilityHSMgr->GetHSByKey("hs_c3_ab_luopanAddPoison"))
            collected.push_back(lea::StateEff("hs_actDebuff_poisoning", ab->GetEffectValue(), -1));
    self->MakeCardCopies("CardV3ExtNTF_JumpDart");
    // When no copy names the dart, the collected effects are dropped and the copies strike with
    // their own zones.
    if (auto& c = self->currCard) {
        auto& ov = c->OvActContainerAndZones;
        // The dart flies from the hit enemy, but DealAttackEff fires the cards from the executor's
        // cell. The wider place zone is there to span that longer way to the second enemy.
        ov.IsOverridePlaceZone = true;
        ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::GridDistance;
        ov.PlaceZoneParams.Length = 8;
        ov.IsOverrideReleaseZone = true;
        ov.ReleaseZoneParams.ReleaseZoneMethod = ReleaseZoneParamsDefine::EReleaseZoneMethod::Independent;
        if (!c->TriggerAndRunList.empty() && c->TriggerAndRunList.front())
            for (auto& e : collected) c->TriggerAndRunList.front()->EffectsToActor.push_back(e);
    }
    self->StartProjectile("Prefabs/FXEffectInStage/JumpDart", t->Crdnt, false);
    // The lambda's shared pointer keeps the copy alive during the flight. DealAttackEff starts no
    // further flight, so the dart makes one jump.
    self->JumpToNextCrdnt(t->Crdnt, self->nextToGoCrdnt, "", "Dart JumpTo", [self] { self->DealAttackEff(); });
}

void CardV3ExtNTF_JumpDart::DealAttackEff() {
    // The executor is tested again because this runs after the flight. The projectile is removed
    // whether or not a strike happens.
    if (Executor && !visitedCrdnt.empty()) StrikeWithNoExecutor(cloneRunCards, Executor->Crdnt, visitedCrdnt.back());
    DestroyProjectile(0);
}

// ---- The fire ----

::Crdnt CardV3ExtNTF_JumpFire::GetNextJumpCrdnt(::Crdnt from) {
    // Unvisited enemies come first, and visited ones are used only when none is left. With just A
    // and B in reach, a chain that starts on A goes to B and may then return to A.
    std::vector<::Crdnt> fresh, any;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(from, bonceDistance, true)) {
        Enemy* e = EnemyAt(c);
        if (!e || e->IsHidingSomewhere) continue;
        any.push_back(c);
        if (!Visited(c)) fresh.push_back(c);
    }
    return PickOne(fresh.empty() ? any : fresh);
}

void CardV3ExtNTF_JumpFire::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (bad || !lea::Stage() || !t || !Executor) return;
    auto self = std::make_shared<CardV3ExtNTF_JumpFire>(*this);
    self->visitedCrdnt.push_back(t->Crdnt);
    const ::Crdnt next = self->GetNextJumpCrdnt(t->Crdnt);
    if (next.x < 0) return;
    self->visitedCrdnt.push_back(next);
    self->MakeCardCopies("CardV3ExtNTF_JumpFire");
    // Counted after the first target was chosen: the bonus reaches from the second jump on.
    for (const auto& c : Executor->LastPlayedCards)
        if (lea::hand::HasKey(c, "pc_c2_att_addDist")) ++self->bonceDistance;
    self->StartProjectile("Prefabs/FXEffectInStage/PS_JumpFire", t->Crdnt, true);
    self->JumpToNextCrdnt(t->Crdnt, next, "AttMoveSounds/MagicJumpFire", "JumpFire JumpTo",
                          [self] { self->TryToJumpNext(); });
}

void CardV3ExtNTF_JumpFire::TryToJumpNext() {
    // The addition comes before the strike and stays on the shared copy, so it adds up: a constant
    // of 5 with dmgAddition 1 strikes for 6 on the first arrival and 7 on the second.
    if (EffectsUtilToActor* e = FirstEffect(currCard); e && e->AttPreview) e->AttPreview->DamageConstVal += dmgAddition;
    const ::Crdnt hit = visitedCrdnt.back();
    if (Executor) StrikeWithNoExecutor(cloneRunCards, Executor->Crdnt, hit);
    eng::Log::Info("JumpFire TryToJumpNext");
    // The list holds the first target plus each landing. It has two entries on the first arrival
    // and three on the second, so the fire makes at most two jumps.
    if (visitedCrdnt.size() >= 3) return Finish("JumpFire Finish No Chance");
    const ::Crdnt next = GetNextJumpCrdnt(hit);
    if (next.x < 0 || !Executor) return Finish("JumpFire Finish Nowhere");
    visitedCrdnt.push_back(next);
    // The chain lives on in the tween's callback.
    auto self = std::make_shared<CardV3ExtNTF_JumpFire>(*this);
    // The new copy shares the projectile and the card copies, so the same object flies on and the
    // raised damage carries over.
    self->JumpToNextCrdnt(hit, next, "AttMoveSounds/MagicJumpFire", "JumpFire JumpTo", [self] { self->TryToJumpNext(); });
}

void CardV3ExtNTF_JumpFire::Finish(const char* why) {
    eng::Log::Info(why);
    // Both endings of the chain come through here. The delay keeps the projectile in place for a
    // while after the last strike.
    DestroyProjectile(1.0f);
    MapFeedbackHooks::NewSound("AttMoveSounds/MagicJumpFire");
}

// ---- The lightning ----

void CardV3ExtNTF_JumpLightning::ParseStrParam(const std::string& s) {
    std::vector<std::string> items;
    if (!ItemsOf(s, 2, items)) return;
    // Both items are read into locals first, so a bad second number leaves both fields as they
    // were.
    int amt = bounceAmt, extra = extraDmgForNext;
    if (!ItemInt(s, items[0], amt) || !ItemInt(s, items[1], extra)) return;
    bounceAmt = amt;
    extraDmgForNext = extra;
}

::Crdnt CardV3ExtNTF_JumpLightning::GetNextJumpCrdnt(::Crdnt from) {
    // No visited cells are kept here, so the lightning can bounce back and forth between two
    // enemies.
    std::vector<::Crdnt> cells;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(from, bonceDistance, true)) {
        Enemy* e = EnemyAt(c);
        if (e && !e->HasDead() && !e->IsImmortal && !e->IsHidingSomewhere) cells.push_back(c);
    }
    Player* p = lea::StagePlayer();
    // The player is a candidate only when no enemy qualifies, and not when already standing on the
    // starting cell, so the bolt cannot jump from the player to the player.
    if (cells.empty() && p && p->Crdnt != from && GridMapUtils::GetBlockCntDistance(p->Crdnt, from) <= bonceDistance)
        cells.push_back(p->Crdnt);
    return PickOne(cells);
}

void CardV3ExtNTF_JumpLightning::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    if (bad || !lea::Stage() || !t || !Executor) return;
    auto self = std::make_shared<CardV3ExtNTF_JumpLightning>(*this);
    for (const auto& c : Executor->LastPlayedCards) {
        // The strike damage is read from the played lightning card; with several, the last one
        // counts.
        if (lea::hand::HasKey(c, "pc_c2B_mthd_lightningChain")) self->damage = c->GetRuntimeConstAttDamageToTargetActor();
        // Counted before the first target is chosen, so unlike the fire's bonus it already helps
        // the first jump. Two such cards raise a reach of 3 to 5.
        if (lea::hand::HasKey(c, "pc_c2_att_addDist")) ++self->bonceDistance;
    }
    // Damage is still 0 when no matching card set it, and then there is no chain.
    if (self->damage == 0) return;
    self->currStartPos = t->Crdnt;
    self->bouncedCnt = 0;
    self->currToGoPos = self->GetNextJumpCrdnt(self->currStartPos);
    if (self->currToGoPos.x < 0) return;
    self->goPS = Projectile("Prefabs/FXEffectInStage/PS_JumpElectric", self->currStartPos, true);
    self->JumpToNextCrdnt(self->currStartPos, self->currToGoPos);
}

void CardV3ExtNTF_JumpLightning::JumpToNextCrdnt(::Crdnt from, ::Crdnt to) {
    // HitAndTryToJumpNext reads the start and destination from this copy, not from the arguments.
    // Both fields must be set before the call and agree with from and to.
    auto self = std::make_shared<CardV3ExtNTF_JumpLightning>(*this);
    Fly(goPS.Get(), durationPerDistance, Executor.Get(), from, to, "AttMoveSounds/MagicLightning",
        "JumpLightning JumpTo", [self] { self->HitAndTryToJumpNext(); });
}

void CardV3ExtNTF_JumpLightning::HitAndTryToJumpNext() {
    int strike = damage;
    Player* p = lea::StagePlayer();
    // The player's cell is compared on arrival. Landing on the player strikes for 0 and stores the
    // extra damage, which the next strike elsewhere uses up. With damage 4 and an extra of 3, the
    // player takes 0, the next enemy 7 and the one after 4.
    if (p && p->Crdnt == currToGoPos) {
        strike = 0;
        if (extraDmgForNext > 0) runtimeExtraDmgForNext = extraDmgForNext;
    } else if (strike > 0 && runtimeExtraDmgForNext > 0) {
        strike += runtimeExtraDmgForNext;
        runtimeExtraDmgForNext = 0;
    }
    // A missing card skips only this strike; the bounce is still counted and the chain may go on.
    if (auto card = EnemyCardOrLog("CardV3ExtNTF_JumpLightning", "ec_lightning")) {
        if (EffectsUtilToActor* e = FirstEffect(card); e && e->AttPreview) e->AttPreview->DamageConstVal = strike;
        StrikeWithNoExecutor({card}, currStartPos, currToGoPos);
    }
    // Landing on the player counts as a bounce too. The limit is tested after the strike, so a
    // bounceAmt of 3 allows three strikes, while 1 or less still gives one.
    ++bouncedCnt;
    if (bouncedCnt < bounceAmt) {
        // The landing cell becomes the new start before the next choice, since the reach is
        // measured from there.
        currStartPos = currToGoPos;
        currToGoPos = GetNextJumpCrdnt(currStartPos);
        if (currToGoPos.x >= 0) return JumpToNextCrdnt(currStartPos, currToGoPos);
    }
    EndJump();
}

void CardV3ExtNTF_JumpLightning::EndJump() {
    if (goPS) eng::Destroy(goPS.Get(), 1.0f);
    eng::Log::Info("JumpLightning Finish");
}

// ---- The chain lightning ----

void CardV3ExtNTF_LightningChainIfHit::ParseStrParam(const std::string& s) {
    std::vector<std::string> items;
    if (!ItemsOf(s, 2, items)) return;
    int d = dist, m = dmg;
    if (!ItemInt(s, items[0], d) || !ItemInt(s, items[1], m)) return;
    dist = d;
    // Only the damage has a floor: items 3 and 0 give a distance of 3 and a damage of 1.
    dmg = m < 2 ? 1 : m;
}

void CardV3ExtNTF_LightningChainIfHit::DealNTF() {
    CardV3ExtNTFAfterHitDealer::DealNTF();
    Creature* t = Target();
    StageCtrl* s = lea::Stage();
    if (bad || !s || !t) return;
    std::vector<::Crdnt> cells;
    // Candidates come from the whole enemy list and are filtered by block distance to the target,
    // which is itself left out. With dist 2, an enemy 2 blocks away qualifies and one 3 away does
    // not.
    for (Enemy* e : s->GetAllEnemies(true))
        if (e && e != t && !e->IsImmortal && !e->IsHidingSomewhere &&
            GridMapUtils::GetBlockCntDistance(e->Crdnt, t->Crdnt) <= dist)
            cells.push_back(e->Crdnt);
    if (cells.empty()) return;
    const ::Crdnt to = RandomUtil::RandomOneFromList(cells);
    auto card = EnemyCardOrLog("CardV3ExtNTF_LightningChainIfHit", "ec_lightningChain");
    // FirstEffect returns null for a null card, so the next test covers both a missing card and
    // one without effects.
    EffectsUtilToActor* e = FirstEffect(card);
    if (!e || !e->AttPreview) return;
    e->AttPreview->DamageConstVal = dmg;
    std::vector<std::shared_ptr<CardV3Define>> cards{card};
    // The strike helper makes this tile query again but does not check the result, so a card with
    // nowhere to be placed is stopped here.
    if (CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, t->Crdnt, &cards, nullptr, nullptr).empty()) return;
    StrikeWithNoExecutor(cards, t->Crdnt, to);
}
