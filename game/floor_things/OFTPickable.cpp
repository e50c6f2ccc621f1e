#include "game/floor_things/OFTPickable.h"

#include "engine/core/Log.h"
#include "game/cards/CardPlayHooks.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

void OFTPickable::OnBeTrampled(OnFloorThing* thing) {
    OnFloorThing::OnBeTrampled(thing);
    auto* c = dynamic_cast<Creature*>(thing);
    if (!c) return;
    OnPickBySomeone(c);
    if (auto* p = dynamic_cast<Player*>(c)) p->TakeWalkSnapshot();
}

void OFTPickable::OnPickBySomeone(Creature* c) {
    auto* p = dynamic_cast<Player*>(c);
    if (!p || taken) return;
    if (PickUpInfo.Type == ContainThingInfoV3::EType::Card)
        PickUpCard(c);
    else if (PickUpInfo.Type == ContainThingInfoV3::EType::Item)
        PickUpItem(c);
    if (p->ActSeriesMgr && !p->ActSeriesMgr->IsRunningThis("AAS_MvAP_ChargeMoveAttack"))
        p->ActSeriesMgr->StopActSeriesByType<AAS_MoveAlongPath>();
}

void OFTPickable::PickUpCard(Creature* c) {
    std::shared_ptr<CardV3Define> card = PickUpInfo.RelOrgCard;
    if (!card) {
        auto loader = GameAPPGlobal::CardV3Loader;
        card = loader && loader->Dict.count(PickUpInfo.NameKey) ? loader->GetCardDefineByKey(PickUpInfo.NameKey, true)
                                                                : nullptr;
        if (card && PickUpInfo.CardLv > 1) card->RunUpgrade();
    }
    if (!card) {
        eng::Log::Warning("pick-up " + name() + ": unknown card key \"" + PickUpInfo.NameKey + "\", gives nothing");
        taken = true;
        DestroyMe();
        return;
    }
    if (PickUpInfo.CardV3PickTo != ContainThingInfoV3::ECardV3PickTo::HandCards && !warnedDrawStack) {
        // The draw pile is no destination a pick-up supports: the card goes to the hand.
        warnedDrawStack = true;
        eng::Log::Warning("pick-up " + name() + " set for the draw pile: its card goes to the hand");
    }
    taken = true;
    gameObject()->SetActive(false);
    eng::Log::Info("捡起了卡牌：" + card->Base.LocNameKey);
    if (c && !c->HasDead() && c->ActMgr) c->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.6f), this, nullptr);
    eng::Ref<OFTPickable> self(this);
    if (CardPlayHooks::InsertCardsToHand)
        CardPlayHooks::InsertCardsToHand({card}, [self] { SetCardAnimFinish(self); });
    else
        eng::Log::Warning("pick-up: no hand to insert the card into");
    if (self) DestroyMe();
}

void OFTPickable::PickUpItem(Creature*) {
    // Items and their slots are not in the fight yet: the pick-up stays where it lies.
    eng::Log::Info("pick-up " + name() + ": item \"" + PickUpInfo.NameKey + "\" left on the floor");
}

void OFTPickable::SetCardAnimFinish(eng::Ref<OFTPickable> pickable) {
    if (CardPlayHooks::OnDrawCardAnimEnd) CardPlayHooks::OnDrawCardAnimEnd();
    if (pickable) pickable->DestroyMe();
}

void OFTPickable::DestroyMe() {
    if (isDestroying) return;
    isDestroying = true;
    if (Map64Ctrl* map = OnGrid.Get()) map->RemoveOnFloorThing(this);
    eng::Destroy(gameObject());
}

OFTPickable* OFTPickable::TakeFromPool(const std::string& path) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return nullptr;
    auto* p = PoolFactory::Instance()->Spawn<OFTPickable>(path, stage->OnFloorThingRuntimeParent.Get());
    if (!p) eng::Log::Warning("pick-up template missing: " + path);
    return p;
}

void OFTPickable::SetCard(OFTPickable* pickable, std::shared_ptr<CardV3Define> card) {
    if (!pickable) return;
    pickable->PickUpInfo.Type = ContainThingInfoV3::EType::Card;
    pickable->PickUpInfo.RelOrgCard = std::move(card);
    pickable->PickUpInfo.CardV3PickTo = ContainThingInfoV3::ECardV3PickTo::HandCards;
}

OFTPickable* OFTPickable::CreatePickableCardOnMap(::Crdnt crdnt, std::shared_ptr<CardV3Define> card) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || !card) return nullptr;
    OFTPickable* p = TakeFromPool(kCardPath);
    if (!p) return nullptr;
    SetCard(p, std::move(card));
    p->SetMeAsSpawnedHere(crdnt);
    return p;
}
