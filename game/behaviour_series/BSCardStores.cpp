/*
 * Moves shared card pointers between equipment slots and card lists so that a slot keeps its card
 * when the destination refuses it. The public take-off and switch methods are thin: each picks a
 * slot and leaves the work to the templates TakeOff and Switch. A store accepts or refuses through
 * the virtual CanPutIn, which AddCard asks first, so the backpack's limit holds there too.
 * InitOnNewSession of the weight-bearing space creates the slots and the backpack; until then EQP
 * and BP may be null, and the methods here test for that.
 */
#include "game/behaviour_series/BSCardStores.h"

#include <algorithm>

#include "game/core/GamePlayCtrl.h"

namespace {
// Keeps the list's order and shares the cards instead of copying them. With wanted false the test
// is turned round, so PC_EQPCard with false gives the cards that are not equipment.
template <class T>
PlayerBSCardList OfClass(const PlayerBSCardList& list, bool wanted) {
    PlayerBSCardList out;
    for (const auto& c : list)
        if ((dynamic_cast<const T*>(c.get()) != nullptr) == wanted) out.push_back(c);
    return out;
}

// Null without a controller; TakeOff treats that as a refusal and leaves the card in its slot.
Warehouse* ControllerWarehouse() {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    return ctrl ? ctrl->WH : nullptr;
}

// A slot's card into a store: the slot empties only when the store took it.
template <class Card>
bool TakeOff(std::shared_ptr<Card>& slot, Warehouse* to) {
    // An empty slot is a success even without a store, which lets Switch fill it.
    if (!slot) return true;
    if (!to || !to->AddCard(slot)) return false;
    slot = nullptr;
    return true;
}

template <class Card>
bool Switch(WeightBearingSpace& wbs, std::shared_ptr<Card>& slot, std::shared_ptr<Card> card) {
    if (!wbs.EQP || !card || card == slot) return false;
    // Deleting first frees the place the slot's card needs. With 6 of 6 places used, Delete leaves
    // 5 and TakeOff brings the count back to 6; the other way round the full backpack would
    // refuse. The card parameter keeps the card alive in between.
    if (wbs.BP) wbs.BP->Delete(card.get());
    if (!TakeOff(slot, wbs.BP.get())) return false;
    wbs.EQP->Equip(std::move(card));
    return true;
}
}  // namespace

Warehouse::Warehouse() = default;

bool Warehouse::AddCard(std::shared_ptr<PlayerBSCard> cardMdl) {
    if (!CanPutIn(cardMdl.get())) return false;
    allCards.push_back(std::move(cardMdl));
    return true;
}

bool Warehouse::Delete(const PlayerBSCard* cardMdl) {
    auto it = std::find_if(allCards.begin(), allCards.end(), [&](const auto& c) { return c.get() == cardMdl; });
    if (it == allCards.end()) return false;
    allCards.erase(it);
    return true;
}

PlayerBSCardList Warehouse::GetAllShoeEQPCards() const { return OfClass<PC_EQPShoeCard>(allCards, true); }
PlayerBSCardList Warehouse::GetAllWeaponEQPCards() const { return OfClass<PC_EQPWeaponCard>(allCards, true); }
PlayerBSCardList Warehouse::GetAllArmorEQPCards() const { return OfClass<PC_EQPArmorCard>(allCards, true); }
PlayerBSCardList Warehouse::GetAllNoneEQPCards() const { return OfClass<PC_EQPCard>(allCards, false); }

void Warehouse::InitOnNewSession() {
    allCards.clear();
    allCards.push_back(std::make_shared<PC_ItemSupCard>("bs_sup_item_regen_hp_3"));
    allCards.push_back(std::make_shared<PC_ItemSupCard>("bs_sup_item_regen_ap_2_c1"));
    if (auto knife = BSFactoryHelper::GenCardAuto("bs_att_item_flyingKnife")) allCards.push_back(std::move(knife));
}

int Backpack::GetTotalWeight() const {
    int sum = 0;
    for (const auto& c : allCards)
        if (c) sum += c->GetWeight();
    return sum;
}

void EquipmentMGR::InitOnNewSession() {
    EquipedWeapon = std::make_shared<PC_EQPWeaponCard>("bs_att_sword_pC1eS_att1");
    EquipedShoe = std::make_shared<PC_EQPShoeCard>("bs_mov_plyr_standard");
    EquipedArmor = std::make_shared<PC_EQPArmorCard>("bs_sup_eq_shield10");
}

int EquipmentMGR::GetTotalWeight() const {
    return (EquipedWeapon ? EquipedWeapon->GetWeight() : 0) + (EquipedShoe ? EquipedShoe->GetWeight() : 0) +
           (EquipedArmor ? EquipedArmor->GetWeight() : 0);
}

int WeightBearingSpace::GetTotalWeight() const {
    return (EQP ? EQP->GetTotalWeight() : 0) + (BP ? BP->GetTotalWeight() : 0);
}

bool WeightBearingSpace::AddCardToBackpack(std::shared_ptr<PlayerBSCard> cardMdl) {
    if (!BP || !BP->CanPutIn(cardMdl.get())) return false;
    return BP->AddCard(std::move(cardMdl));
}

// Without slots there is nothing to take off, which counts as success.
bool WeightBearingSpace::TakeOffWeaponToBackpack() { return !EQP || TakeOff(EQP->EquipedWeapon, BP.get()); }
bool WeightBearingSpace::TakeOffShoeToBackpack() { return !EQP || TakeOff(EQP->EquipedShoe, BP.get()); }
bool WeightBearingSpace::TakeOffArmorToBackpack() { return !EQP || TakeOff(EQP->EquipedArmor, BP.get()); }

bool WeightBearingSpace::SwitchWeaponInStage(std::shared_ptr<PC_EQPWeaponCard> card) {
    return EQP && Switch(*this, EQP->EquipedWeapon, std::move(card));
}
bool WeightBearingSpace::SwitchShoeInStage(std::shared_ptr<PC_EQPShoeCard> card) {
    return EQP && Switch(*this, EQP->EquipedShoe, std::move(card));
}
bool WeightBearingSpace::SwitchArmorInStage(std::shared_ptr<PC_EQPArmorCard> card) {
    return EQP && Switch(*this, EQP->EquipedArmor, std::move(card));
}

void WeightBearingSpace::TakeOffWeaponToWarehouse() {
    // The result is dropped, so a caller learns whether the card moved only by looking at the
    // slot.
    if (EQP) TakeOff(EQP->EquipedWeapon, ControllerWarehouse());
}
void WeightBearingSpace::TakeOffShoeToWarehouse() {
    if (EQP) TakeOff(EQP->EquipedShoe, ControllerWarehouse());
}
void WeightBearingSpace::TakeOffArmorToWarehouse() {
    if (EQP) TakeOff(EQP->EquipedArmor, ControllerWarehouse());
}

void WeightBearingSpace::InitOnNewSession() {
    // New objects replace the earlier ones, so raw pointers or references into the old EQP or BP
    // are invalid after this call.
    EQP = std::make_unique<EquipmentMGR>();
    EQP->InitOnNewSession();
    BP = std::make_unique<Backpack>();
    BP->InitOnNewSession();
}
