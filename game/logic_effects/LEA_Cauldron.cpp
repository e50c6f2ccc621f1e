/*
 * Drives two effects that revolve around the last living cauldron: damage to a creature standing
 * near it, and its leap to a cell near the player. The leap is a chain of callbacks: DealCardPlay
 * picks the cell and queues the move on the cauldron's act manager, the end of the move queues a
 * short wait on the player, and the end of that wait sends the bone card off. The later steps are
 * static and carry at most a cell, so each looks the stage's objects up again and stops when one
 * it needs is gone.
 */
#include "game/logic_effects/LEA_Cauldron.h"

#include <algorithm>

#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/CardPluginsEnemyCards.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
// The last living cauldron of the stage's enemies in turn order.
Servitor_Guo* LastCauldron() {
    StageCtrl* stage = lea::Stage();
    Servitor_Guo* found = nullptr;
    for (Enemy* e : stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{})
        if (auto* g = dynamic_cast<Servitor_Guo*>(e)) found = g;
    return found;
}

void GuoDropAt(Crdnt at) {
    constexpr const char* kDrop = "Prefabs/FXEffectInStage/GuoDrop";
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map) return;
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(kDrop, stage->gameObject(), true))
        fx->transform().SetPosition(map->GetPosOnTile(at, false));
}
}  // namespace

// ---- damage by the distance to the cauldron ----

void LEA_DamageByGuoDistance::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Ints(typeid(*this), s, 2);
    // Set on every parse, so a later good parameter clears an earlier failure. On failure dist and
    // dmg keep their old values, and RunEffect stops on this flag.
    malformed = !v;
    if (v) {
        dist = (*v)[0];
        dmg = (*v)[1];
    }
}

void LEA_DamageByGuoDistance::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Servitor_Guo* guo = LastCauldron();
    if (malformed || !t || !guo || dmg < 1) return;
    // The limit is inclusive: with dist 2, a target 2 blocks away is hit and one 3 away is not.
    if (GridMapUtils::GetBlockCntDistance(guo->Crdnt, t->Crdnt) > dist) return;
    lea::Record(t, guo, EEffectFrom::Card, lea::ForceDamageEff(dmg), guo);
}

// ---- the cauldron's leap ----

std::vector<Crdnt> CardPlayEXDlr_E_MoveGuo::FindGoodCrdnts(const std::vector<Crdnt>& possibleList,
                                                           const std::vector<Crdnt>& notGoodList) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return out;
    for (auto it = possibleList.rbegin(); it != possibleList.rend(); ++it)
        if (map->CanStepInto(*it) && std::find(notGoodList.begin(), notGoodList.end(), *it) == notGoodList.end())
            out.push_back(*it);
    return out;
}

void CardPlayEXDlr_E_MoveGuo::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    Player* player = lea::StagePlayer();
    Servitor_Guo* guo = LastCauldron();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Checked before anything is changed or played, so a leap that cannot run leaves no sound and
    // no effect behind.
    if (!player || !guo || !map || !guo->ActMgr) return;
    const Crdnt at = player->Crdnt;
    // The player's last way out stays open.
    std::vector<Crdnt> notGood, free;
    const auto cross = GridMapUtils::GetNB4Grid(at, false);
    for (Crdnt c : cross)
        if (map->CanStepInto(c)) free.push_back(c);
    // Exactly one free neighbour is protected. With two, the cauldron may take one and the other
    // stays open; with none there is nothing to protect.
    if (free.size() == 1) notGood = free;
    std::vector<Crdnt> found;
    // Tried from near to far, and the first ring with a usable cell wins. The filter applies to
    // every ring, so a protected neighbour that turns up again in a wider one is still refused.
    for (const auto& ring : {cross, GridMapUtils::GetNB8Grid(at, false), GridMapUtils::GetAllGridsRadius(at, 2, true),
                             GridMapUtils::GetAllGridsRadius(at, 5, true)}) {
        found = FindGoodCrdnts(ring, notGood);
        if (!found.empty()) break;
    }
    // No cell means no leap, and so no bone card either, because the card hangs on the leap's end.
    if (found.empty()) return;
    transpos = RandomUtil::RandomOneFromList(found);
    // Read before the move is registered, since the move may change the cauldron's cell and the
    // take-off effect belongs to the old one.
    const Crdnt from = guo->Crdnt;
    // The callback captures the cell by value and not this effect, which need not live until the
    // landing.
    guo->ActMgr->RegisterAndRun(
        std::make_shared<AAMoveTo>(lea::Move(AAMoveTo::ESRMoveAnimStyle::HighJump, transpos, 0.8f, false, false, false)),
        nullptr, [to = transpos] { OnTransEnd(to); });
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Guo_Fly");
    GuoDropAt(from);
}

void CardPlayEXDlr_E_MoveGuo::OnTransEnd(Crdnt transpos) {
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Guo_Drop");
    GuoDropAt(transpos);
    Player* player = lea::StagePlayer();
    if (!player || !player->ActMgr) return;
    player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.45f), nullptr, [] { PutSPCard(); });
}

// The cauldron is looked up afresh: if none is left alive after the landing, no card is sent.
void CardPlayEXDlr_E_MoveGuo::PutSPCard() {
    Servitor_Guo* guo = LastCauldron();
    Player* player = lea::StagePlayer();
    if (!guo || !player) return;
    // This wait has no callback and the card does not depend on it: the bone is dealt at once,
    // even for a player without an act manager.
    if (player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(2.0f), nullptr, nullptr);
    // The bone flies from the cauldron's cell into the draw pile, above its bottom card.
    CardPlayEXDlr_E_CardToDrawStack bone;
    bone.ParseStrParams("spc_witchBone");
    bone.DealCardPlay(nullptr, guo);
}
