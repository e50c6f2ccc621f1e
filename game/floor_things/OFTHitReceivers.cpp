/*
 * Turns the effect list of an attack into the destruction of the thing on the same game object.
 * Each working receiver reduces the list to one attribute, tests it with its own
 * IsValidAttAttribute and ends in DestroyMe, at once or after a delay. The exploding receiver
 * inherits its fire test and then runs a card from the cell the thing stood on.
 */
#include "game/floor_things/OFTHitReceivers.h"

#include "engine/core/Log.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnFloorThing.h"

// Fire followed by Lightning gives Lightning, and Lightning followed by Physical is still
// Lightning. Null entries are skipped, and an empty list gives Physical.
EAttackAttribute ReceivedAttackAttribute(const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& list) {
    EAttackAttribute out = EAttackAttribute::Physical;
    for (const auto& t : list)
        if (t && t->GetAttackAttribute() != EAttackAttribute::Physical) out = t->GetAttackAttribute();
    return out;
}

OnFloorThing* OFTEAER_Base::Thing() const {
    return gameObject() ? gameObject()->GetComponent<OnFloorThing>() : nullptr;
}

bool OFTEAER_BeHitTimesDestroy::IsValidAttAttribute(EAttackAttribute a) const {
    return a == EAttackAttribute::Physical || a == EAttackAttribute::Force || a == EAttackAttribute::Lightning ||
           a == EAttackAttribute::Explosion;
}

void OFTEAER_BeHitTimesDestroy::ReceiveActEff(OnFloorThing*, ::Crdnt, const EffList& list) {
    if (list.empty()) return;
    // A list that only brings states costs no hit. One that damages costs a single hit, however
    // many of its effects do damage.
    bool damages = false;
    for (const auto& t : list)
        if (t)
            for (const auto& e : t->EffList)
                if (e && e->AttPreview && e->AttPreview->DamageConstVal > 0) damages = true;
    if (!damages || !IsValidAttAttribute(ReceivedAttackAttribute(list))) return;
    --CanBeHitTimes;
    StageCtrl* stage = StageCtrl::Current();
    if (!OnBeHitEffTemplatePath.empty() && stage)
        if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(OnBeHitEffTemplatePath, stage->FXRuntimeParent.Get()))
            fx->transform().SetPosition(transform().position());
    if (!OnBeHitSound.empty()) MapFeedbackHooks::SharedSound(OnBeHitSound);
    // From 3, the third valid hit brings the count to 0 and passes. Hits during DestroyDelay still
    // play the effect and sound and lower the count further, but hasRunDestroy keeps them from
    // starting another destruction.
    if (CanBeHitTimes > 0 || hasRunDestroy) return;
    OnFloorThing* thing = Thing();
    if (!thing) return;
    hasRunDestroy = true;
    if (DestroyDelay <= 0 || !thing->ActMgr) {
        thing->DestroyMe();
        return;
    }
    // The thing may be gone before the wait ends, so the callback tests the reference first.
    eng::Ref<OnFloorThing> keep(thing);
    thing->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(DestroyDelay), thing, [keep] {
        if (keep) keep->DestroyMe();
    });
}

bool OFTEAER_FireDestory::IsValidAttAttribute(EAttackAttribute a) const {
    return a == EAttackAttribute::Fire || a == EAttackAttribute::Explosion;
}

void OFTEAER_FireDestory::ReceiveActEff(OnFloorThing*, ::Crdnt, const EffList& list) {
    OnFloorThing* thing = Thing();
    // No damage is needed here: the attribute alone decides. An empty list counts as Physical and
    // is refused.
    if (thing && IsValidAttAttribute(ReceivedAttackAttribute(list))) thing->DestroyMe();
}

void OFTEAER_FireExlposion::ReceiveActEff(OnFloorThing*, ::Crdnt, const EffList& list) {
    OnFloorThing* thing = Thing();
    // A thing already being destroyed must not explode again.
    if (!thing || thing->IsDestroying() || !IsValidAttAttribute(ReceivedAttackAttribute(list))) return;
    // The cell is copied before DestroyMe, because the card below is still to run from it.
    const ::Crdnt at = thing->Crdnt;
    thing->DestroyMe();
    MapFeedbackHooks::SharedSound("AttMoveSounds/Explosion");
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(kBoomCard) : nullptr;
    // Without the card the thing is still destroyed and the sound has played; just the blast is
    // left out.
    if (!card) return;
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, at, &cards, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(nullptr, at, at, &cards, nullptr, tiles, nullptr, nullptr));
}
