/*
 * Gives the map's nodes their content and their action on entry. Chests and shops roll content in
 * GenNodeData, through FindPhaseLoot, for the phase number the generator has set by then; rests
 * and shops open a panel when entered. A fight goes through the curtain, if there is one, and
 * prepares its stage only when that is up. RegisterStepNodes has to run before nodes are made by
 * class name.
 */
#include "game/legacy/StepNodes.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/PersistenceScreens.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/UtilProduceDealer.h"
#include "game/ui_kit/FightStartTips.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
using ECat = NormalModeConfMGR::EDropConfCategory;

// The phase's configuration of one drop category and the chapter's common layer over it. No
// configuration, with one error line, outside a run or without the category's.
struct PhaseLoot {
    // Null means there is nothing to roll, and the callers check just this. The layers point into
    // the configuration and own nothing.
    UtilProduceConfMB* confMB = nullptr;
    std::vector<const UtilProduceResourceConf*> layers;
};
PhaseLoot FindPhaseLoot(int phaseNo, ECat category) {
    PhaseLoot loot;
    NormalModeCtrl* run = PathMapRun::Run();
    NormalModeConfMGR* mgr = run ? run->ConfMGR.Get() : nullptr;
    const int chapter = PathMapRun::Chapter();
    loot.confMB = mgr ? mgr->GetCardDropConf(chapter, phaseNo, static_cast<int>(category)) : nullptr;
    if (!loot.confMB) {
        eng::Log::Error("[StepNode] no card drop configuration for chapter " + std::to_string(chapter) + ", phase " +
                        std::to_string(phaseNo) + "; nothing rolled");
        return loot;
    }
    // mgr can't be null here, since confMB came from it. The common layer is optional: without it
    // the roll goes on with the category's own configuration.
    if (UtilProduceConfMB* comm = mgr->GetChapterStepPhaseCommCardDropConf(chapter, phaseNo))
        loot.layers.push_back(&comm->OverrideResourceConf);
    else
        eng::Log::Error("[StepNode] no common card drop configuration for chapter " + std::to_string(chapter) +
                        ", phase " + std::to_string(phaseNo) + "; rolled without it");
    return loot;
}
}  // namespace

bool SNCanGoStage::CheckAndGenChest() {
    (void)PathMapRun::Profile();
    return false;
}

StageKinds::EStartSituation SNFight::DrawStartSituation() const {
    // The draw has 100 outcomes, 0 to 99, and 15 of them lie below 15. Through phase 2 no random
    // number is drawn at all.
    if (PhaseNo > 2 && RandomUtil::RandomIdx(100, false) < 15) return StageKinds::EStartSituation::BeSurpriseAttack;
    return StageKinds::EStartSituation::Normal;
}

void SNFight::EnterNodeDo() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIFightSceneSwitcher* curtain = canvas ? canvas->FightSceneSwitcher.Get() : nullptr;
    if (!curtain) {
        RealGenDataAndEnter();
        return;
    }
    // A node made by class name is gone before the curtain is up: the fight keeps only the phase.
    curtain->RiseCurtain(
        [phase = PhaseNo] {
            SNFight fight;
            fight.PhaseNo = phase;
            fight.RealGenDataAndEnter();
        },
        UIFightSceneSwitcher::ECurtainType::Fight);
}

// Called once the curtain is up, or directly when there is none. DrawStartSituation reads PhaseNo,
// which is why EnterNodeDo copies the number into its temporary node.
void SNFight::RealGenDataAndEnter() {
    StageGenParamDefine param;
    param.ChapterNo = PathMapRun::Chapter();
    auto data = StageGenerator::GenStageDataV2(param, StageGenerator::GetConfStageFight(param));
    NormalModeCtrl* run = PathMapRun::Run();
    if (data && run) run->StartFightStage(*data, DrawStartSituation(), {});
    else eng::Log::Error("[SNFight] no stage to enter for chapter " + std::to_string(param.ChapterNo));
    // Runs after a failed start too; otherwise the raised curtain would stay up.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (UIFightSceneSwitcher* curtain = canvas ? canvas->FightSceneSwitcher.Get() : nullptr)
        curtain->LowerCurtain(nullptr, UIFightSceneSwitcher::ECurtainType::Fight);
}

void SNChest::GenNodeData() {
    const PhaseLoot loot = FindPhaseLoot(PhaseNo, ECat::Chest);
    ContainThings = loot.confMB ? UtilProduceDealer::Produce(loot.confMB, &loot.layers) : std::nullopt;
    if (ContainThings)
        eng::Log::Info("[SNChest] phase " + std::to_string(PhaseNo) + " holds " + std::to_string(ContainThings->Money) +
                       " money and " + std::to_string(ContainThings->EQPCardList.size()) + " equipment cards");
}

void SNRest::EnterNodeDo() { PersistenceScreens::Get().OpenPanel("UIPanelRest"); }

void SNShop::GenNodeData() { CardInventoryThisStepNode = GetTradeCards(PhaseNo); }

void SNShop::EnterNodeDo() { PersistenceScreens::Get().OpenPanel("UIShopPanel"); }

// No value means there was no configuration to roll from; a shop whose cards have all been removed
// holds an empty list instead.
std::optional<std::vector<std::shared_ptr<PlayerBSCard>>> SNShop::GetTradeCards(int phaseNo) {
    const PhaseLoot loot = FindPhaseLoot(phaseNo, ECat::Businessman);
    if (!loot.confMB) return std::nullopt;
    return UtilProduceDealer::GetProducedPlayerCards(loot.confMB, &loot.layers);
}

void SNShop::DeleteInventoryCard(const PlayerBSCard* card) {
    if (!CardInventoryThisStepNode) return;
    auto& list = *CardInventoryThisStepNode;
    // Matches the object itself, so pass a pointer taken from GetInventory; an equal copy is not
    // found and nothing is removed. Erasing gives up the shop's share of the card, so the pointer
    // may dangle afterwards unless someone else holds it.
    auto it = std::find_if(list.begin(), list.end(), [card](const auto& c) { return c.get() == card; });
    if (it != list.end()) list.erase(it);
}

// Each string equals the class's ClassName. The rules' DataClassName is looked up among these
// names, and GenContentNodes skips a kind it can't make, with an error.
void RegisterStepNodes() {
    ObjectMaker::Register<StepNode, SNStart>("SNStart");
    ObjectMaker::Register<StepNode, SNCanGoStage>("SNCanGoStage");
    ObjectMaker::Register<StepNode, SNFight>("SNFight");
    ObjectMaker::Register<StepNode, SNBoss>("SNBoss");
    ObjectMaker::Register<StepNode, SNChest>("SNChest");
    ObjectMaker::Register<StepNode, SNEvent>("SNEvent");
    ObjectMaker::Register<StepNode, SNRest>("SNRest");
    ObjectMaker::Register<StepNode, SNShop>("SNShop");
}
