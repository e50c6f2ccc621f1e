#include "game/run/UtilProduceDealer.h"

#include "engine/core/Log.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/StageGenRecords.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/UIGameCanvas.h"

std::vector<UtilProduceDealer::DropDesc> UtilProduceDealer::DealOFTDropResult(OFTCanBeHit* oft,
                                                                              const ProduceResult* ret) {
    std::vector<DropDesc> drops;
    if (!oft || !ret) return drops;
    if (ret->Money > 0) {
        if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->AddMoney(ret->Money, "OFT Drop");
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        if (panel && panel->MoneyDropTipCtrl) panel->MoneyDropTipCtrl->ShowAtCrdnt(ret->Money, oft->Crdnt);
    }
    for (const std::string& key : ret->GetAllCardToGet())
        drops.push_back({key, oft->NameKey, oft->transform().position()});
    if (!drops.empty()) eng::Log::Info("OFT drop: " + std::to_string(drops.size()) + " card(s) described, none taken");
    return drops;
}
