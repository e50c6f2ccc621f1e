#pragma once
// The stores of the player's behaviour-series cards outside the grid: the warehouse (unbounded),
// the backpack (a warehouse of MaxGrids places, counted by cards), the three equipment slots,
// and the weight-bearing space that joins slots and backpack, sums their weight (reported, never
// enforced) and moves cards between slots, backpack and the game controller's warehouse.
// Nothing saves them: LoadData does nothing anywhere.
#include <memory>
#include <vector>

#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/Singleton.h"

using PlayerBSCardList = std::vector<std::shared_ptr<PlayerBSCard>>;

class Warehouse {
public:
    Warehouse();
    virtual ~Warehouse() = default;

    const PlayerBSCardList& AllCards() const { return allCards; }
    virtual bool CanPutIn(const PlayerBSCard*) { return true; }
    // False, changing nothing, when CanPutIn refuses.
    bool AddCard(std::shared_ptr<PlayerBSCard> cardMdl);
    // Removes the first entry that is this very card.
    bool Delete(const PlayerBSCard* cardMdl);
    virtual PlayerBSCardList GetAllShoeEQPCards() const;
    virtual PlayerBSCardList GetAllWeaponEQPCards() const;
    virtual PlayerBSCardList GetAllArmorEQPCards() const;
    PlayerBSCardList GetAllNoneEQPCards() const;
    virtual void LoadData() {}
    // The starting cards: the two support items and the flying knife.
    virtual void InitOnNewSession();

protected:
    PlayerBSCardList allCards;
};

class Backpack : public Warehouse {
public:
    int MaxGrids = 6;

    int GetTotalWeight() const;
    bool IsGridFull() const { return static_cast<int>(allCards.size()) >= MaxGrids; }
    bool CanPutIn(const PlayerBSCard*) override { return !IsGridFull(); }
    void LoadData() override {}
    // A new backpack starts empty.
    void InitOnNewSession() override {}
};

class EquipmentMGR : public Singleton<EquipmentMGR> {
public:
    EquipmentMGR() = default;

    std::shared_ptr<PC_EQPWeaponCard> EquipedWeapon;
    std::shared_ptr<PC_EQPShoeCard> EquipedShoe;
    std::shared_ptr<PC_EQPArmorCard> EquipedArmor;

    // Empties the slots, then the starting sword, standard shoes and shield.
    void InitOnNewSession();
    // Replaces what the slot held without moving it anywhere.
    void Equip(std::shared_ptr<PC_EQPWeaponCard> weapon) { EquipedWeapon = std::move(weapon); }
    void Equip(std::shared_ptr<PC_EQPShoeCard> shoes) { EquipedShoe = std::move(shoes); }
    void Equip(std::shared_ptr<PC_EQPArmorCard> armor) { EquipedArmor = std::move(armor); }
    int GetTotalWeight() const;
    void LoadData() {}
};

class WeightBearingSpace {
public:
    std::unique_ptr<EquipmentMGR> EQP;
    std::unique_ptr<Backpack> BP;
    int maxWeight = 99;

    int GetMaxWeight() const { return maxWeight; }
    int GetTotalWeight() const;
    bool CanPutIn(const PlayerBSCard*) const { return true; }
    bool AddCardToBackpack(std::shared_ptr<PlayerBSCard> cardMdl);
    // A filled slot's card goes to the backpack and the slot empties; a full backpack keeps the
    // card in its slot and answers false (it would be lost). True when the slot ends empty.
    bool TakeOffWeaponToBackpack();
    bool TakeOffShoeToBackpack();
    bool TakeOffArmorToBackpack();
    // Moves the card from the backpack into its slot, the slot's card taking the freed place.
    // False when it is already equipped, or when the slot's card finds no place.
    bool SwitchWeaponInStage(std::shared_ptr<PC_EQPWeaponCard> card);
    bool SwitchShoeInStage(std::shared_ptr<PC_EQPShoeCard> card);
    bool SwitchArmorInStage(std::shared_ptr<PC_EQPArmorCard> card);
    // To the game controller's warehouse; nothing without one.
    void TakeOffWeaponToWarehouse();
    void TakeOffShoeToWarehouse();
    void TakeOffArmorToWarehouse();
    void LoadData() {}
    void InitOnNewSession();
};
