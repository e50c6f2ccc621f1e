#pragma once
// The two path-map node kinds that open an encounter: the event node draws one encounter of the
// chapter that was not drawn yet and whose filters pass, and keeps its key saved while the
// dialog is open, so a resumed run shows the same encounter again; the money chest shows the
// chapter's money-chest encounter behind a disguised icon. Both leave the node when the dialog
// closes. A run stored with either dialog open goes on in it: the pages shown since the entry are
// kept with the visit, and a choice that ended it leaves the node at once.
#include <memory>
#include <string>
#include <vector>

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
    bool ResumesOpenVisit() const override { return true; }
    void ResumeOpenVisit() override;
    void SaveOpenVisit() override;
    void LoadOpenVisit() override;

    // The pages of the open visit as last stored or read: empty once a choice ended it.
    std::vector<std::string> openPages;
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
    bool ResumesOpenVisit() const override { return true; }
    void ResumeOpenVisit() override;
    void SaveOpenVisit() override;
    void LoadOpenVisit() override;

    std::vector<std::string> openPages;
};

namespace PMN_EncounterKinds {
void Register();
// The node's LeaveNodeDo, while its view lives.
std::function<void()> LeaveLater(PathMapV3NodeData& data);
// The run stored at once when the visit is an event's or a money chest's, for a choice that ended
// it or showed another page: a kill keeps what the choice gave once and never offers it again.
void StoreChoiceMade();
}  // namespace PMN_EncounterKinds
