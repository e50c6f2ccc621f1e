#pragma once
// What the player and its round steps ask of the fight screen's item bar: the card of the item in
// use, unselecting it, filling the bar, freeing the slot of the item in use, and whether that item
// leaves the backpack before its effects run, and taking a held item off the bar when it is used up. The fight screen implements it and game/boot sets
// it; with none set there is no bar: each call does nothing or answers "none" and false.
#include <memory>

#include "game/core/WiredInterface.h"

class CardV3Define;
class ItemsV3Define;

class FightItemBar : public WiredInterface<FightItemBar> {
public:
    virtual ~FightItemBar() = default;
    virtual std::shared_ptr<CardV3Define> CardInUse() const { return nullptr; }
    virtual void UnselectCurrItem(bool /*refresh*/) {}
    virtual void Init() {}
    virtual void RemoveCurrUsingItem() {}
    virtual bool InUseRemovedBeforeEffects() const { return false; }
    // A held item used up by its own effect leaves the bar.
    virtual void RemoveItem(ItemsV3Define&) {}
};
