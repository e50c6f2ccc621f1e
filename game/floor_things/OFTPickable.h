#pragma once
// A pick-up lying on a cell, taken by the player who walks onto it: a card goes into the hand
// (through the hand's draw state, which applies the hand limit), an item into the item slots. A
// walking player halts on it; a charging one goes on. With every item slot full the item
// replacement opens; cancelling it leaves the pick-up where it lies, and stepping on it again
// reopens it. Taking it off the grid destroys it at once, with no on-destroy handler and no fade.
#include <memory>
#include <string>

#include "game/map/OnFloorThing.h"
#include "game/map/StageGenRecords.h"

class Creature;
class CardV3Define;

class OFTPickable : public OnFloorThing {
public:
    static constexpr const char* kCardPath = "Prefabs/OFTPickable/PickableItemCard";
    static constexpr const char* kItemPath = "Prefabs/OFTPickable/PickableItemComm";

    ContainThingInfoV3 PickUpInfo;

    virtual void OnPickBySomeone(Creature* c);
    virtual void PickUpCard(Creature* c);
    virtual void PickUpItem(Creature* c);
    // Into the first free item slot, then gone; nothing once the pick-up is gone.
    static void TakeItem(eng::Ref<OFTPickable> pickable);
    // The insertion animation ended; must not rely on the pick-up still existing.
    static void SetCardAnimFinish(eng::Ref<OFTPickable> pickable);
    // An item pick-up shows its item: the item's picture, name and description.
    void RefreshThingToPick();

    void OnBeTrampled(OnFloorThing* thing) override;
    void DestroyMe() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void OnDestroy() override;

    // A pick-up from the pool by template path under the stage's thing parent, active; none
    // outside a fight or when the template is missing.
    static OFTPickable* TakeFromPool(const std::string& path);
    // The pick-up gives back this very card, to the hand.
    static void SetCard(OFTPickable* pickable, std::shared_ptr<CardV3Define> card);
    // Puts a card pick-up ("oft_pickableCard") on the cell, giving that card to the hand.
    static OFTPickable* CreatePickableCardOnMap(::Crdnt crdnt, std::shared_ptr<CardV3Define> card);
    // Puts a pick-up of the item on the cell, named after the item.
    static OFTPickable* CreatePickableItemOnMap(const std::string& itemKey, ::Crdnt crdnt);

private:
    bool warnedDrawStack = false;
    bool taken = false;
    bool showingTip = false;
};
