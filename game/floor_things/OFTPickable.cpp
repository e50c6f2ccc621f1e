/*
 * Lets the player collect cards and items from the floor and builds such pick-ups during play. A
 * creature entering the cell leads through OnBeTrampled and OnPickBySomeone to the card or the
 * item path, and both set the shared flag taken before they destroy the pick-up, so a second step
 * or a late callback gives nothing more. A card goes to the hand at once, while an item may first
 * wait for the replacement view to confirm. The two Create functions fill in the name and
 * PickUpInfo before BornOnCell, which reads them and puts the thing on the grid.
 */
#include "game/cards/FightDeck.h"
#include "game/floor_things/OFTPickable.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"

namespace {
UIPanelGamePlay* FightPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

std::shared_ptr<ItemsV3Define> ItemCopy(const std::string& key) {
    auto& loader = GameAPPGlobal::ItemV3Loader;
    return loader && !key.empty() ? loader->GetDefine(key, true) : nullptr;
}
}  // namespace

// The pick-up may destroy itself inside OnPickBySomeone, so what follows uses only the creature
// pointer and no member. The player's walk snapshot is taken last, even when the item stayed on
// the floor.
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
    // Also reached when an item could not be taken, so the player halts on it all the same. A
    // charge is the one series that keeps running.
    if (p->ActSeriesMgr && !p->ActSeriesMgr->IsRunningThis("AAS_MvAP_ChargeMoveAttack"))
        p->ActSeriesMgr->StopActSeriesByType<AAS_MoveAlongPath>();
}

// A card stored in RelOrgCard wins over NameKey and is given as it is. The key and CardLv count
// only when no such card is set.
void OFTPickable::PickUpCard(Creature* c) {
    std::shared_ptr<CardV3Define> card = PickUpInfo.RelOrgCard;
    if (!card) {
        auto loader = GameAPPGlobal::CardV3Loader;
        card = loader && loader->Dict.count(PickUpInfo.NameKey) ? loader->GetCardDefineByKey(PickUpInfo.NameKey, true)
                                                                : nullptr;
        if (card && PickUpInfo.CardLv > 1) card->RunUpgrade();
    }
    // A pick-up that can give nothing is removed, so it does not lie there warning at each step.
    if (!card) {
        eng::Log::Warning("pick-up " + name() + ": unknown card key \"" + PickUpInfo.NameKey + "\", gives nothing");
        taken = true;
        DestroyMe();
        return;
    }
    // Only the warning depends on CardV3PickTo; the insertion below goes to the hand either way.
    // The flag keeps it to one warning per pick-up.
    if (PickUpInfo.CardV3PickTo != ContainThingInfoV3::ECardV3PickTo::HandCards && !warnedDrawStack) {
        // The draw pile is no destination a pick-up supports: the card goes to the hand.
        warnedDrawStack = true;
        eng::Log::Warning("pick-up " + name() + " set for the draw pile: its card goes to the hand");
    }
    // Marked and hidden before the insertion starts, so nothing that runs during it can take the
    // same card again.
    taken = true;
    gameObject()->SetActive(false);
    eng::Log::Info("捡起了卡牌：" + card->Base.LocNameKey);
    if (c && !c->HasDead() && c->ActMgr) c->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.6f), this, nullptr);
    // The callback holds this guarded reference instead of a bare pointer, because the pick-up is
    // destroyed below without waiting for the animation. The check before DestroyMe covers the
    // opposite order, where the callback has already run.
    eng::Ref<OFTPickable> self(this);
    if (FightDeck* deck = FightDeck::Current())
        deck->InsertCardsToHand({card}, [self] { SetCardAnimFinish(self); });
    else
        eng::Log::Warning("pick-up: no hand to insert the card into");
    if (self) DestroyMe();
}

void OFTPickable::PickUpItem(Creature*) {
    auto item = ItemCopy(PickUpInfo.NameKey);
    if (!item) {
        eng::Log::Warning("pick-up " + name() + ": unknown item key \"" + PickUpInfo.NameKey + "\", gives nothing");
        taken = true;
        DestroyMe();
        return;
    }
    // Without a backpack the flag taken stays false, so a later step onto the cell can try again.
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    if (!bp) {
        eng::Log::Warning("pick-up " + name() + ": no run to take the item into; it stays on the floor");
        return;
    }
    eng::Ref<OFTPickable> self(this);
    // An index of -1 means that every slot is full; only then is the replacement view needed.
    if (bp->GetFreeSlotIdx() != -1) {
        TakeItem(self);
        return;
    }
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIItemRmvSelection* replace = canvas ? canvas->ItemRmvSelection.Get() : nullptr;
    if (!replace) {
        eng::Log::Warning("pick-up " + name() + ": item slots full and no replacement view; it stays on the floor");
        return;
    }
    // Cancelling calls nothing: the pick-up stays, and stepping on it again asks again.
    replace->ShowSelection(
        item, [self] { TakeItem(self); }, true, nullptr);
}

// Static and given a guarded reference because the replacement view may confirm long after the
// step, when the pick-up may be gone or already taken. Both cases return without touching the
// backpack.
void OFTPickable::TakeItem(eng::Ref<OFTPickable> pickable) {
    if (!pickable || pickable->taken) return;
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    auto item = ItemCopy(pickable->PickUpInfo.NameKey);
    if (bp && item) {
        // Fails quietly when the new item was used up at once from the replacement view.
        bp->AddItemToFreeSlot(item, true);
        UIPanelGamePlay* panel = FightPanel();
        if (panel && panel->ItemUsageCtrl) panel->ItemUsageCtrl->RefreshSlots();
    }
    pickable->taken = true;
    pickable->gameObject()->SetActive(false);
    pickable->DestroyMe();
}

// One key gives all three: for a NameKey "k" the picture is "Sprites/UI/Item/k", the name "k" and
// the description "k_desc". Card pick-ups return at once and keep the name they were given.
void OFTPickable::RefreshThingToPick() {
    if (PickUpInfo.Type != ContainThingInfoV3::EType::Item || PickUpInfo.NameKey.empty()) return;
    if (SR) SR->sprite = eng::Sprite::Load("Sprites/UI/Item/" + PickUpInfo.NameKey);
    NameKey = PickUpInfo.NameKey;
    DescKey = PickUpInfo.NameKey + "_desc";
}

// The extra tip needs the card object itself, so a card known only by its key shows none.
// showingTip is set only once the tip has been filled, which keeps OnHoverLeaveDo from hiding a
// tip this pick-up did not open.
void OFTPickable::OnHoverDo() {
    OnFloorThing::OnHoverDo();
    const auto& card = PickUpInfo.RelOrgCard;
    if (PickUpInfo.Type != ContainThingInfoV3::EType::Card || !card || !PickUpInfo.HoverShowRelCards) return;
    UIItemTip* tip = CanvasItemTip();
    UIPanelGamePlay* panel = FightPanel();
    if (!tip || !panel) return;
    tip->SetDisp(eng::Localization::Translate(card->Base.LocNameKey), UIPlayerCardV3_FullDisp::GetCardDesc(*card),
                 panel->gameObject());
    showingTip = true;
}

void OFTPickable::OnHoverLeaveDo() {
    OnFloorThing::OnHoverLeaveDo();
    if (!showingTip) return;
    showingTip = false;
    HideCanvasItemTip();
}

// Covers a pick-up destroyed while its tip is open, for example when the player takes it with the
// mouse still resting on it.
void OFTPickable::OnDestroy() {
    if (showingTip) HideCanvasItemTip();
    showingTip = false;
    OnFloorThing::OnDestroy();
}

// The view is told first and in every case, since the pick-up has usually been destroyed by the
// time the animation ends.
void OFTPickable::SetCardAnimFinish(eng::Ref<OFTPickable> pickable) {
    FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd);
    if (pickable) pickable->DestroyMe();
}

// The flag is set before the grid is touched, so a repeated call, such as the one from
// SetCardAnimFinish, ends at the first line.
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

namespace {
// Placed at the cell's stand position, set up for play and born on the cell.
void BornOnCell(Map64Ctrl& map, OFTPickable& p, ::Crdnt crdnt, const char* path) {
    // The grid gets the thing last, when its position, picture and texts are already set.
    p.PrefabFrom = path;
    p.transform().SetPosition(map.GetPosOnTile(crdnt, false));
    p.RefreshOnPlayStart();
    p.RefreshThingToPick();
    map.SetOFTBorn(crdnt, &p);
}
}  // namespace

OFTPickable* OFTPickable::CreatePickableCardOnMap(::Crdnt crdnt, std::shared_ptr<CardV3Define> card) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || !card) return nullptr;
    OFTPickable* p = TakeFromPool(kCardPath);
    if (!p) return nullptr;
    eng::Log::Info("CreatePickableCardOnMap " + card->Base.LocNameKey + " at " + OFTTrap::CellText(crdnt));
    p->NameKey = "oft_pickableCard";
    p->DescKey = "oft_pickableCard_desc";
    // Starts from an empty record so that no value from the template survives. The key must be
    // copied out of the card before SetCard takes over the pointer.
    p->PickUpInfo = ContainThingInfoV3{};
    p->PickUpInfo.NameKey = card->Base.LocNameKey;
    SetCard(p, std::move(card));
    BornOnCell(*map, *p, crdnt, kCardPath);
    return p;
}

OFTPickable* OFTPickable::CreatePickableItemOnMap(const std::string& itemKey, ::Crdnt crdnt) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return nullptr;
    OFTPickable* p = TakeFromPool(kItemPath);
    if (!p) return nullptr;
    eng::Log::Info("CreatePickableItemOnMap " + itemKey + " at " + OFTTrap::CellText(crdnt));
    p->NameKey = itemKey;
    p->DescKey = itemKey + "_desc";
    // The type is not written here, so it has to come from the template under kItemPath;
    // RefreshThingToPick and OnPickBySomeone both depend on it.
    p->PickUpInfo.NameKey = itemKey;
    BornOnCell(*map, *p, crdnt, kItemPath);
    return p;
}
