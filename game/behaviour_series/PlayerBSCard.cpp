/*
 * Takes a player card from selection to the end of its act, and builds cards from keys. Selecting
 * puts up a view with the placeable cells; the view calls back for the executable cells and with
 * the chosen slice, which starts the behaviour series, and the series' end callback makes the card
 * idle. These steps share BS, the view reference and isExecuting, while the player is looked up
 * from the running fight on each call. The factories choose an item or equipment card by the kind
 * that Make reports.
 */
#include "game/behaviour_series/PlayerBSCard.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FightContext.h"

PlayerBSCard::PlayerBSCard() = default;

// The flag is cleared before the teardown because the shared pointer lives until after this body:
// a weak pointer can still lock here, so only the value tells a callback that the card is going.
PlayerBSCard::~PlayerBSCard() {
    *alive = false;
    // A card dropped while selected takes its view off the grid.
    ActionModeView::TearDown(actionModeCtrlr.Get());
}

// Null without a fight, and also when the fight's player thing is not a Creature, so each caller
// tests the result.
Creature* PlayerBSCard::FightPlayer() {
    FightContext* fight = FightContext::Current();
    return fight ? dynamic_cast<Creature*>(fight->PlayerThing()) : nullptr;
}

// Called at the start of every select, detect and execute step, so the series runs for the present
// fight's player. Without a fight or an act the old Executor stays.
void PlayerBSCard::InitBeforeUse() {
    if (!FightContext::Current() || !BS) return;
    BS->Executor = FightContext::Current()->PlayerThing();
}

bool PlayerBSCard::CanUse() {
    Creature* p = FightPlayer();
    // A cost equal to the points left passes: 2 points pay for a CostAP of 2.
    return BS && p && p->ActionPointCurr >= BS->CostAP;
}

int PlayerBSCard::GetShopSellPrice() const { return BS ? BS->SellPrice : 0; }

int PlayerBSCard::GetPlayerSellPrice() const {
    if (!BS) return 0;
    // Kept in single precision on purpose: the product rounds up past whole numbers (25 -> 16).
    const float product = static_cast<float>(BS->SellPrice) * 0.6f;
    // Single precision does not raise every product: 5 gives exactly 3.0f and so 3, while 25 gives
    // just over 15 and so 16. In double precision 25 would give 15.
    return static_cast<int>(std::ceil(product));
}

void PlayerBSCard::OnSelectRun() {
    InitBeforeUse();
    // Selected again without a clean-up: the old view would stay on the grid, registered.
    ActionModeView::TearDown(actionModeCtrlr.Get());
    // The callbacks hold the flag weakly, so they do not prolong its life, and test it before
    // touching the raw this pointer.
    std::weak_ptr<bool> life = alive;
    auto detector = [this, life](Crdnt c) -> std::optional<HLInfoList> {
        if (life.expired() || !*life.lock()) return std::nullopt;
        return DetectExecutableTiles(c);
    };
    auto handler = [this, life](HighlightTileSlice* s) {
        if (!life.expired() && *life.lock()) ExecuteOnTileSlice(s);
    };
    // The placeable cells are worked out once, here; the executable ones wait for the detector,
    // which needs a cell. ClassName is virtual, so a shoe card's root is
    // "PC_EQPShoeCard_ActionMCtrlr".
    actionModeCtrlr = ActionModeView::BuildForCard(std::string(ClassName()) + "_ActionMCtrlr", DetectPlaceableTiles(),
                                                   detector, handler);
}

void PlayerBSCard::CleanSelectRun() {
    InitBeforeUse();
    ActionModeView::TearDown(actionModeCtrlr.Get());
    // With the reference dropped, IsInPlacableArea answers false until the next selection.
    actionModeCtrlr = nullptr;
}

std::optional<HLInfoList> PlayerBSCard::DetectPlaceableTiles() {
    InitBeforeUse();
    Creature* p = FightPlayer();
    // nullopt means that there was no act or player to ask, which differs from an empty list of
    // cells.
    if (!BS || !p) return std::nullopt;
    return BS->GetPlaceablePosList(p->Crdnt, nullptr, nullptr);
}

std::optional<HLInfoList> PlayerBSCard::DetectExecutableTiles(Crdnt exeCrdnt) {
    InitBeforeUse();
    Creature* p = FightPlayer();
    if (!BS || !p) return std::nullopt;
    return BS->GetExecutablePosList(p->Crdnt, exeCrdnt, nullptr, nullptr);
}

void PlayerBSCard::ExecuteOnTileSlice(HighlightTileSlice* slice) {
    InitBeforeUse();
    Creature* p = FightPlayer();
    if (isExecuting || !BS || !p || !slice || !slice->Info || p->ActionPointCurr < BS->CostAP) return;
    // Set before the series starts, so that an act ending inside RunSeriesAt can clear it again.
    // Set afterwards, it would leave the card busy for good.
    isExecuting = true;
    DoSomethingBeforeUse();
    std::weak_ptr<bool> life = alive;
    const bool started = BS->RunSeriesAt(p->Crdnt, slice->Info->Crdnt, [this, life] {
        if (!life.expired() && *life.lock()) DealAfterUse();
    });
    // A started act takes the view down and leaves isExecuting to the end callback. A refused one
    // keeps the view, so another cell can be picked, and must clear the flag here because no act
    // end is coming.
    if (started)
        CleanSelectRun();
    else
        isExecuting = false;
}

void PlayerBSCard::DealAfterUse() {
    // Cleared ahead of the hook, so an override of DoSomethingAfterUse already sees an idle card.
    isExecuting = false;
    DoSomethingAfterUse();
}

bool PlayerBSCard::IsInPlacableArea(Crdnt crdnt) const {
    ActionModeCtrlr* root = actionModeCtrlr.Get();
    ActionPreviewAreaCtrlr* preview = root ? root->ActionPreviewCtrl.Get() : nullptr;
    return preview && preview->GetInfoByCrdnt(crdnt) != nullptr;
}

void PlayerBSCard::GoNextRoundStep() {
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->RoundCtrl) stage->RoundCtrl->DelayNextStep(0.2f);
}

namespace {
// The act and kind the factory makes from the key, for the key constructors.
template <class Factory>
void FromKey(PlayerBSCard& card, const std::string& key) {
    // Make reports the row's kind through this variable, so CardType is copied from it only after
    // the call.
    E_BSCardType kind = E_BSCardType::ItemRegular;
    card.BS = Factory::Make(key, nullptr, kind);
    card.CardType = kind;
}
}  // namespace

PC_EQPWeaponCard::PC_EQPWeaponCard(const std::string& key) { FromKey<AttackBSFactory>(*this, key); }
PC_EQPWeaponCard::PC_EQPWeaponCard(std::shared_ptr<BSActorAct> act) {
    BS = std::move(act);
    CardType = E_BSCardType::Weapon;
}
bool PC_EQPWeaponCard::ShouldReselectAfterUse() {
    Creature* p = FightPlayer();
    return p && !p->HasActionDoneInMyTurn();
}

PC_EQPShoeCard::PC_EQPShoeCard(const std::string& key) { FromKey<MoveBSFactory>(*this, key); }
PC_EQPShoeCard::PC_EQPShoeCard(std::shared_ptr<BSActorAct> act) {
    BS = std::move(act);
    CardType = E_BSCardType::Shoe;
}
bool PC_EQPShoeCard::CanUse() {
    Creature* p = FightPlayer();
    return BS && p && p->CanDoMove && p->ActionPointCurr > 0;
}
bool PC_EQPShoeCard::ShouldReselectAfterUse() {
    Creature* p = FightPlayer();
    return p && !p->HasActionDoneInMyTurn();
}

PC_EQPArmorCard::PC_EQPArmorCard(const std::string& key) { FromKey<SupBSFactory>(*this, key); }
PC_EQPArmorCard::PC_EQPArmorCard(std::shared_ptr<BSActorAct> act) {
    BS = std::move(act);
    CardType = E_BSCardType::Armor;
}

// With Amt 5, CostAmt(3) leaves 4.
void PC_ItemCard::CostAmt(int) { Amt = std::max(0, Amt - 1); }

PC_ItemAttCard::PC_ItemAttCard(const std::string& key) { FromKey<AttackBSFactory>(*this, key); }
// The kind is passed in because several item kinds share this class, whereas an equipment card
// sets its own.
PC_ItemAttCard::PC_ItemAttCard(std::shared_ptr<BSActorAct> act, E_BSCardType kind) {
    BS = std::move(act);
    CardType = kind;
}

PC_ItemSupCard::PC_ItemSupCard(const std::string& key) { FromKey<SupBSFactory>(*this, key); }
PC_ItemSupCard::PC_ItemSupCard(std::shared_ptr<BSActorAct> act, E_BSCardType kind) {
    BS = std::move(act);
    CardType = kind;
}

namespace {
bool IsItemKind(E_BSCardType k) {
    return k == E_BSCardType::Att || k == E_BSCardType::Tactic || k == E_BSCardType::ItemRegular;
}

// The factory's card by the kind its row reports: an item card for the item kinds, the
// equipment card for eqKind, else none (logged unless quiet).
template <class Factory, class ItemCard, class EqCard>
std::shared_ptr<PlayerBSCard> PlayerCardOf(const std::string& key, E_BSCardType eqKind, bool quiet) {
    E_BSCardType kind = E_BSCardType::ItemRegular;
    std::shared_ptr<BSActorAct> act = Factory::Make(key, nullptr, kind);
    if (IsItemKind(kind)) return std::make_shared<ItemCard>(std::move(act), kind);
    if (kind == eqKind) return std::make_shared<EqCard>(std::move(act));
    if (!quiet) eng::Log::Error("Can not make player card:" + key);
    return nullptr;
}
}  // namespace

// A Weapon row gives a weapon card and a Tactic row an item card; an Armor row here gives null and
// an error line.
std::shared_ptr<PlayerBSCard> AttackBSFactory::MakeAsPlayerCard(const std::string& defineKey) {
    return PlayerCardOf<AttackBSFactory, PC_ItemAttCard, PC_EQPWeaponCard>(defineKey, E_BSCardType::Weapon, false);
}

// Item kinds from move rows share the attack item card.
std::shared_ptr<PlayerBSCard> MoveBSFactory::MakeAsPlayerCard(const std::string& defineKey) {
    return PlayerCardOf<MoveBSFactory, PC_ItemAttCard, PC_EQPShoeCard>(defineKey, E_BSCardType::Shoe, false);
}

// A kind that does not fit gives null here without a log line.
std::shared_ptr<PlayerBSCard> SupBSFactory::MakeAsPlayerCard(const std::string& defineKey) {
    return PlayerCardOf<SupBSFactory, PC_ItemSupCard, PC_EQPArmorCard>(defineKey, E_BSCardType::Armor, true);
}

std::shared_ptr<PlayerBSCard> BSFactoryHelper::GenCardAuto(const std::string& cardKey) {
    eng::Log::Info("Gen Card:" + cardKey);
    // The mark needs both underscores: "x_att_1" matches, "x_att" does not.
    if (cardKey.find("_att_") != std::string::npos) return AttackBSFactory::MakeAsPlayerCard(cardKey);
    if (cardKey.find("_sup_") != std::string::npos) return SupBSFactory::MakeAsPlayerCard(cardKey);
    if (cardKey.find("_mov_") != std::string::npos) return MoveBSFactory::MakeAsPlayerCard(cardKey);
    return nullptr;
}

std::shared_ptr<BSActorAct> BSFactoryHelper::GenBSActAuto(const std::string& cardKey) {
    // Make requires a kind to write to; it is dropped here, so equipment and item rows alike give
    // the bare act.
    E_BSCardType kind = E_BSCardType::ItemRegular;
    if (cardKey.find("_att_") != std::string::npos) return AttackBSFactory::Make(cardKey, nullptr, kind);
    if (cardKey.find("_sup_") != std::string::npos) return SupBSFactory::Make(cardKey, nullptr, kind);
    if (cardKey.find("_mov_") != std::string::npos) return MoveBSFactory::Make(cardKey, nullptr, kind);
    return nullptr;
}
