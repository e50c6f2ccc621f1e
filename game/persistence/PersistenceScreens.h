#pragma once
// The screens the stores and the run's state show: a panel by name, the fragment progress bar,
// the artifact pick list and the achievement popup. game/boot sets the implementation (the
// canvas's widgets); with none set nothing shows and no pick list is there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/WiredInterface.h"

class LegendArtifactDefine;

class PersistenceScreens : public WiredInterface<PersistenceScreens> {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    virtual ~PersistenceScreens() = default;
    // A panel by object name (UIGameCanvas::OpenPanelByGOName).
    virtual void OpenPanel(const std::string& /*name*/) {}
    // The fragment progress bar (UILAFragProgress::ShowProgress) from `from` to `to` of `max`.
    virtual void ShowLAFragProgress(int /*from*/, int /*to*/, int /*max*/) {}
    // True when an artifact pick list is there to show an offer in.
    virtual bool HasLAPickList() { return false; }
    // The artifact pick list (UILAPickListCtrl::ShowLAAwardsToPick) without close or cancel;
    // the picked artifact goes to onConfirmed.
    virtual void ShowLAAwardsToPick(const std::vector<LAPtr>& /*laList*/, std::function<void(LAPtr)> /*onConfirmed*/) {}
    // The in-game achievement popup.
    virtual void ShowAchievementUnlock(const std::string& /*key*/, const std::string& /*keyDesc*/) {}
};
