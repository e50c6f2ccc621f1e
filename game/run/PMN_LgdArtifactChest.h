#pragma once
// The artifact-chest node: entering it opens the chest panel with one artifact of the fragment
// pool, or, when the run was interrupted with a chest open, with the offers saved then (run-wide
// under "Sess_InterruptLAChestResults"). The panel saves the offers again after each redraw and
// clears them when it closes, which leaves the node. A run stored with the chest open goes on in
// it: Continue opens the panel again on the saved offers.
#include <memory>
#include <string>
#include <vector>

#include "game/run/PathMapV3NodeData.h"

class LegendArtifactDefine;

class PMN_LgdArtifactChest : public PathMapV3NodeData {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    enum class EChestType { Normal = 0, ChooseOne = 1, CanChange = 2 };

    EChestType ChestType = EChestType::Normal;

    std::string ClassName() const override { return "PMN_LgdArtifactChest"; }
    void EnterNodeDo() override;
    bool IsAnySavedInterruptInOpen() const override;
    void SaveInterruptInOpen() override;
    void LoadInterruptInOpen() override;
    bool ResumesOpenVisit() const override { return true; }
    void ResumeOpenVisit() override { LoadInterruptInOpen(); }
    void SaveInterruptThings() override;
    void LoadInterruptThings() override;

    // Saved offers of a fragment draw made again: every key still producible is offered again,
    // the others are replaced by fresh draws (fewer when the pool runs short); a key that names
    // no artifact is skipped with a warning. foundLog and lostLog are the lines logged when keys
    // were read and when some were no longer producible.
    static std::vector<LAPtr> RestoreLAFragOffers(const std::vector<std::string>& keys, const std::string& foundLog,
                                                  const std::string& lostLog);
    static void Register();
};
