#pragma once
// The node kinds that start fights. A normal fight picks its difficulty from the chapter's
// normal fight configurations and the fights passed, may start ambushed or with mutated
// enemies, builds its stage and opens it through the run controller; an elite fight builds an
// elite stage; the boss is fixed when the map is built, stays locked until 5 fight and elite
// nodes were entered and shows itself at 6. Each writes the fight-start keys once its fight
// has started, so a resume restarts that fight. They are left when the fight-won screen
// returns to the map (a won boss starts the next chapter instead).
#include <optional>
#include <string>
#include <vector>

#include "game/map/StageGenRecords.h"
#include "game/map/StageGenerator.h"
#include "game/map/StageKinds.h"
#include "game/run/PathMapV3NodeData.h"

class ConfStageFight;

// What the three kinds share: the stage they generate and the keys they write once it runs.
class PMN_FightBase : public PathMapV3NodeData {
public:
    std::optional<StageGenParamDefine> genParams;
    std::optional<StageGenerator::StageGenerateData> genData;
    // Where the random source stood as the stage was built ("FTGenRandom"): a fight continued
    // from its start builds the same board again. Empty when not known.
    std::string genRandom;

    static constexpr const char* kSavGenRandom = "FTGenRandom";

    void LeaveNodeDo() override;
    // "FTPMNCrdnt", "FTGenParams", "FTGenData", "FTGenRandom", "FTStartSituation", the in-fight
    // flag, the file.
    void SaveInterruptInOpen() override;
    // The fight restarted on resume: the node holds it again, so the next full save keeps it.
    void RestoreFight(const std::optional<StageGenParamDefine>& params, const StageGenerator::StageGenerateData& data,
                      std::string random = {});

protected:
    virtual StageKinds::EStartSituation SavedStartSituation() const { return StageKinds::EStartSituation::Normal; }
    // Generated data opens its fight; none is one error line, the transition opens, the map
    // takes moves again and the node stays enterable. False then.
    bool StartGeneratedFight(std::optional<StageGenerator::StageGenerateData> data,
                             StageKinds::EStartSituation situation);
};

class PMN_Fight : public PMN_FightBase {
public:
    std::string awardMainType;
    int difficulty = 0;
    StageKinds::EStartSituation startSituation = StageKinds::EStartSituation::Normal;

    std::string ClassName() const override { return "PMN_Fight"; }
    bool CanSetIconAsUnknown() const override { return true; }
    std::string GetIconPath() const override;
    std::string GetTitleExtra() const override;
    void SetParams(const std::optional<Param3Types>& param) override;
    void EnterNodeDo() override;
    void LeaveNodeDo() override;
    void SaveInterruptThings() override;
    void LoadInterruptThings() override;
    int GetFightDifficulty() const { return difficulty; }
    void EnterStage();

    // The 1-based position of the first configuration whose running sum of fights exceeds k;
    // current when none does, or the last position (with a log line) when current is still 0.
    static int ChooseDifficulty(int k, const std::vector<int>& fightCountsToPass, int current);
    // The ambush chance in percent and the most ambushes of a chapter.
    static int AmbushChance(int chapter, int passed, int ambushLevel);
    static int AmbushLimit(int chapter, int ambushLevel);
    // The mutation chance in percent once mutation is allowed (p >= 2).
    static int MutationChance(int passed, bool moreMutateChaos);

protected:
    StageKinds::EStartSituation SavedStartSituation() const override { return startSituation; }
};

class PMN_Elite : public PMN_FightBase {
public:
    std::string ClassName() const override { return "PMN_Elite"; }
    void EnterNodeDo() override;
    void EnterStage();
};

class PMN_Boss : public PMN_FightBase {
public:
    static constexpr int kNeedFtCnt = 5;
    eng::Ref<ConfStageFight> confStageFight;

    std::string ClassName() const override { return "PMN_Boss"; }
    std::string GetIconPath() const override;
    std::string GetTitleExtra() const override;
    void GenNodeData() override;
    void EnterNodeDo() override;
    void OnOtherNodeFinished() override;
    void SaveInterruptThings() override;
    void LoadInterruptThings() override;

    std::string GetFightConfGOName() const;
    int GetNeedFtCnt() const { return kNeedFtCnt; }
    // Fight and elite nodes entered on this map.
    int GetFtCnt() const;
    void EnterStage();
    void EnterBossRoom();
};
