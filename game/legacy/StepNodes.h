#pragma once
// The kinds of the earlier path map's nodes: each names its icon, may prepare its content when
// the map is generated and does its job when the player arrives. Made by class name from the
// placement rules and from LE_RunStepNode; RegisterStepNodes enters them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/map/StageGenRecords.h"
#include "game/map/UtilProduceRecords.h"
#include "game/run/PathMapCtrl.h"

class PlayerBSCard;
class UtilProduceConfMB;

class SNStart : public StepNode {
public:
    const char* ClassName() const override { return "SNStart"; }
    std::string GetIconName() override { return "Node_Start"; }
};

class SNCanGoStage : public StepNode {
public:
    std::vector<MapGenTileData> StageTileResultList;
    const char* ClassName() const override { return "SNCanGoStage"; }
    // Reads the profile and answers false; nothing calls it.
    bool CheckAndGenChest();
};

class SNFight : public SNCanGoStage {
public:
    int FightTask = 0;
    const char* ClassName() const override { return "SNFight"; }
    std::string GetIconName() override { return "Node_Fight"; }
    // Raises the fight curtain; when it is up, RealGenDataAndEnter.
    void EnterNodeDo() override;
    void RealGenDataAndEnter();
    // Normal, or from phase 3 on a 15 percent chance of being attacked by surprise.
    StageKinds::EStartSituation DrawStartSituation() const;
};

class SNBoss : public SNCanGoStage {
public:
    const char* ClassName() const override { return "SNBoss"; }
    std::string GetIconName() override { return "Node_Boss"; }
};

class SNChest : public StepNode {
public:
    std::optional<ProduceResult> ContainThings;
    const char* ClassName() const override { return "SNChest"; }
    std::string GetIconName() override { return "Node_Chest"; }
    // Rolls the chest's loot once, for the node's phase; entering shows and gives nothing.
    void GenNodeData() override;
};

class SNEvent : public StepNode {
public:
    const char* ClassName() const override { return "SNEvent"; }
    std::string GetIconName() override { return "Node_Event"; }
};

class SNRest : public StepNode {
public:
    const char* ClassName() const override { return "SNRest"; }
    std::string GetIconName() override { return "Node_Rest"; }
    void EnterNodeDo() override;
};

class SNShop : public StepNode {
public:
    std::optional<std::vector<std::shared_ptr<PlayerBSCard>>> CardInventoryThisStepNode;
    const char* ClassName() const override { return "SNShop"; }
    std::string GetIconName() override { return "Node_Shop"; }
    void GenNodeData() override;
    void EnterNodeDo() override;
    // The stock for a phase of the current chapter; none without a Businessman drop configuration.
    static std::optional<std::vector<std::shared_ptr<PlayerBSCard>>> GetTradeCards(int phaseNo);
    std::optional<std::vector<std::shared_ptr<PlayerBSCard>>>& GetInventory() { return CardInventoryThisStepNode; }
    void DeleteInventoryCard(const PlayerBSCard* card);
};

void RegisterStepNodes();
