#pragma once
// The two path-map node kinds that open an encounter: the event node draws one encounter of the
// chapter that was not drawn yet and whose filters pass, and keeps its key saved while the
// dialog is open, so a resumed run shows the same encounter again; the money chest shows the
// chapter's money-chest encounter behind a disguised icon. Both leave the node when the dialog
// closes.
#include <memory>

#include "game/run/EncounterEventConfDefine.h"
#include "game/run/PathMapV3NodeData.h"

class PMN_Event : public PathMapV3NodeData {
public:
    std::shared_ptr<const EncounterEventConfDefine> encounter;

    std::string ClassName() const override { return "PMN_Event"; }
    bool CanSetIconAsUnknown() const override { return true; }
    void EnterNodeDo() override;
    bool IsAnySavedInterruptInOpen() const override;
    void SaveInterruptInOpen() override;
    void LoadInterruptInOpen() override;
    // Draws the encounter; none when nothing of the chapter is left to draw.
    void CheckAndGenData();
    void OpenEncounterDialog();
};

class PMN_MoneyChest : public PathMapV3NodeData {
public:
    std::string ClassName() const override { return "PMN_MoneyChest"; }
    bool CanSetIconAsUnknown() const override { return true; }
    std::string GetIconPath() const override;
    std::string GetTitle() const override;
    // The bag's own icon is named for what it is; the pointer's title keeps it unknown.
    std::string GetLegendTitle() const override;
    void EnterNodeDo() override;
};

namespace PMN_EncounterKinds {
void Register();
// The node's LeaveNodeDo, while its view lives.
std::function<void()> LeaveLater(PathMapV3NodeData& data);
}  // namespace PMN_EncounterKinds
