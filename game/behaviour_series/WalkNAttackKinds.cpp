/*
 * Gives three enemy kinds their own attack choice or turn on top of EnemyWalkNAttack, and
 * registers them and the base kind as template components. The attack pickers take a list of
 * usable attacks and answer with one entry, or with nothing when no attack is to be used. The
 * slime keeps a count of the turns it has acted: its turn start reads the count and its turn end
 * raises it.
 */
#include "game/behaviour_series/WalkNAttackKinds.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviorMGR.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FightTips.h"
#include "game/map/MapComponents.h"

namespace {
// Any missing link between the action and its card parameters gives one shared empty string, so
// callers can compare names without null checks of their own.
const std::string& NameOf(const EnemyWalkNAttack::UsableBSActInfo& info) {
    static const std::string none;
    return info.Act && info.Act->BS && info.Act->BS->InfoParams ? info.Act->BS->InfoParams->NameKey : none;
}

std::optional<EnemyWalkNAttack::UsableBSActInfo> FirstNamed(const std::vector<EnemyWalkNAttack::UsableBSActInfo>& list,
                                                            const std::string& name) {
    for (const auto& info : list)
        if (NameOf(info) == name) return info;
    return std::nullopt;
}

constexpr const char* kBearBase = "bs_att_e_bossBear_base";
constexpr const char* kBearRoar = "bs_att_e_bossBear_roar";
// Tested with < and >=, so a loss rate of exactly 0.55 already allows the roar.
constexpr float kBearRoarLoseRate = 0.55f;
}  // namespace

std::optional<EnemyWalkNAttack::UsableBSActInfo> EnemyBossBear::PickToUseAttAct(
    const std::vector<UsableBSActInfo>* list) {
    if (!list || list->empty()) return std::nullopt;
    const float loseRate = GetHPLoseRate();
    // A lone roar is held back below the threshold (a loss rate of 0.40 gives no attack). Another
    // lone attack is returned without looking at where the player stands.
    if (list->size() == 1) {
        if (NameOf(list->front()) == kBearRoar && loseRate < kBearRoarLoseRate) return std::nullopt;
        return list->front();
    }
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    // Asked before the roar, so a player on a cross neighbour gets the base attack even at a loss
    // rate of 0.70, provided the list holds it.
    if (player && GridMapUtils::IsNBGridCross(player->Crdnt, Crdnt))
        if (auto base = FirstNamed(*list, kBearBase)) return base;
    if (player && loseRate >= kBearRoarLoseRate && GridMapUtils::IsNBGridCircle(player->Crdnt, Crdnt))
        if (auto roar = FirstNamed(*list, kBearRoar)) return roar;
    // Reached without a player, when neither place test fits, or when the wanted name is not in
    // the list.
    return PickToUseBSAct(list);
}

void EnemyTreeMan::GenAllAttackActions() {
    // Emptied first so that a repeated call does not double the cards. A key that yields no card,
    // or a card without its BS, is left out, so the list may end up with fewer than two.
    AttackActionList.clear();
    for (const char* key : {"bs_att_claw_pC1eS_att2", "bs_att_e_noMove_treeman"})
        if (BSCardPtr card = AttackBSFactory::MakeAsEnemyCard(key, this); card && card->BS)
            AttackActionList.push_back(std::move(card));
}

std::optional<EnemyWalkNAttack::UsableBSActInfo> EnemyTreeMan::PickToUseAttAct(
    const std::vector<UsableBSActInfo>* list) {
    if (!list || list->empty()) return std::nullopt;
    return list->front();
}

void EnemySlimeX::RefreshOnPlayStart() {
    EnemyWalkNAttack::RefreshOnPlayStart();
    // With the default threshold of 5 the count runs 1 to 5 over five acting turns; the sixth turn
    // finds 6 and takes the escape branch.
    aliveRoundCnt = 1;
}

void EnemySlimeX::DoActionInMyTurn() {
    if (aliveRoundCnt <= EscapeAfterNRound) {
        // Set before the base call, so that a turn which ends inside that call is still counted.
        actingThisTurn = true;
        EnemyWalkNAttack::DoActionInMyTurn();
        return;
    }
    // The callbacks below run later, when the slime may be gone, so they hold a Ref and test it
    // first.
    eng::Ref<EnemySlimeX> self = this;
    // The escape tip shows after a second, over the slime where it stands then.
    Invoke("TipEscape", 1.0f, [self] {
        if (self)
            FightTips::Get().TextTip(eng::Localization::Translate("e_act_escape"), self->transform().position(),
                                     eng::Color::White());
    });
    ActorBehaviorMGR* mgr = ActorBehaviorMGR::Instance();
    const int sess = mgr ? mgr->StartNewABSession("Tip Escape", [self] {
        if (self) self->EndMyTurn();
    })
                         : -1;
    if (BehaviorCtrlr) BehaviorCtrlr->AddAddition(std::make_shared<ABAJustWait>(2.0f, nullptr, ""));
    ActionPointCurr = 0;
    // Without its session no end call would come: the turn ends at once.
    if (sess < 0) EndMyTurn();
}

void EnemySlimeX::EndMyTurn() {
    // Escape turns leave the count alone, and clearing the flag keeps a second call in the same
    // turn from counting twice.
    if (actingThisTurn) ++aliveRoundCnt;
    actingThisTurn = false;
    EnemyWalkNAttack::EndMyTurn();
}

namespace {
template <class T>
void RegisterWalker(const char* name, void (*extra)(T&, const nlohmann::json&) = nullptr) {
    eng::ComponentRegistry::Register<T>(name, [extra](T& c, const nlohmann::json& j) {
        LoadHittableTemplateFields(c, j);
        ReadEnemyTemplateFields(c, j);
        ReadEnemyWalkNAttackFields(c, j);
        if (extra) extra(c, j);
    });
}
}  // namespace

void RegisterWalkNAttackComponents() {
    RegisterWalker<EnemyWalkNAttack>("EnemyWalkNAttack");
    RegisterWalker<EnemyBossBear>("EnemyBossBear");
    RegisterWalker<EnemyTreeMan>("EnemyTreeMan");
    // The unary plus turns the capture-free lambda into the function pointer RegisterWalker takes.
    // At the lower bound 0 the slime escapes on its first turn, as its count starts at 1.
    RegisterWalker<EnemySlimeX>("EnemySlimeX", +[](EnemySlimeX& c, const nlohmann::json& j) {
        eng::ReadFieldIn(j, "EnemySlimeX", "EscapeAfterNRound", c.EscapeAfterNRound, 0, 999);
    });
}
