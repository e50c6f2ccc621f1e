#pragma once
// The legend artifacts the run owns, in order of acquisition, and the one place their behaviour
// starts from: the fight code calls NTFAndRunEffect at each trigger point, and the stage starts
// and finishes the stage-long dealers through it. Entries are copies owned by the run; each
// carries its own running stage-long dealer.
//
// Adding runs the get dealer (only while the game is ready to play), raises "AddLegendArtifact",
// plays "UI/LA/Get" when asked and counts a receipt in the profile's statistics; adding the very
// object already held appends nothing but does all of that again. Removing finishes the
// stage-long dealer, runs the removal dealer, drops the first entry of the key and raises
// "RemoveLegendArtifact". Saved under "LAInventory_laList" as the keys in order; a reload runs
// each artifact's reload dealer in that order and none of the adding steps.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"

class LegendArtifactInventory {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    using ETrigger = LegendArtifactDefine::EDealerTriggerAt;
    static constexpr const char* ITRPT_SAVKEY = "LAInventory_";

    std::vector<LAPtr> LAList;  // entries may be null

    // The running run's inventory, or nothing (no run, or a run state without one).
    static LegendArtifactInventory* OfRun();

    // Empties the list, then adds the starting artifacts without sound.
    void InitCharactorLA(const std::string& charactorKey);
    // Copies of the character's known InitLA keys, then of the developer configuration's known
    // non-empty DebugLegendArtifacts; nothing, with "不存在角色定义错误", for an unknown character.
    std::vector<LAPtr> GetInitLA(const std::string& charactorKey) const;

    void AddLegendArtifact(const LAPtr& def, bool withSound);
    // A fresh copy of the key's definition, with sound; nothing for an unknown key.
    void AddLegendArtifact(const std::string& key);
    void AddLegendArtifactWithSound(const LAPtr& def) { AddLegendArtifact(def, true); }
    // Nothing for a key not owned.
    void RemoveLegendArtifact(const std::string& key);

    bool HasThisLA(const std::string& key) const;
    // The first entry of that key, or null.
    LAPtr GetLADefine(const std::string& key) const;

    // Runs a fresh dealer of that point, with its artifact as Owner, for every owned artifact
    // configuring one, in list order. GetMe and RemoveMe do nothing here. An artifact added
    // during the pass is visited in it; one removed during it is not visited after its removal,
    // and its removal makes no other artifact be skipped or visited twice.
    void NTFAndRunEffect(ETrigger triggerAt);

    // The stage's start: a fresh stage-long dealer for every owned artifact that names one, in
    // list order. The stage's end: each one finished and dropped.
    void InitStayDealersInStage();
    void FinishStayDealersInStage();

    void SaveInterruptThings() const;
    // An absent or empty list logs "中断存档错误，没有秘宝" and keeps the inventory; a key the
    // loader does not know is skipped with one warning naming it.
    void LoadInterruptThings();

private:
    // A snapshot of the entries, held alive while their dealers run.
    std::vector<LAPtr> Snapshot() const { return LAList; }
};
