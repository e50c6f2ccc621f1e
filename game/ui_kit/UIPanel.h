#pragma once
// The base of every full-screen panel: an optional time stop shared by all panels through one
// counter, and a panel to reopen when this one closes.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/GameObject.h"

class UIPanel : public eng::Component {
public:
    bool UseTimeStop = false;
    std::string onDisabledReturnTo;
    static inline int TimeStopActivePanelCnt = 0;

    void SetOnDisabledReturnTo(const std::string& panelName) { onDisabledReturnTo = panelName; }
    virtual void RefreshPanel() {}
    virtual void OpenPanel();
    virtual void ClosePanel();
    virtual void FlashReopenPanel();

    // The template fields every panel has, read under the record name of the panel's class.
    static void ReadPanelFields(UIPanel& p, const nlohmann::json& j, const char* record);

    // Subclasses that override these call the base first.
    void OnEnable() override;
    void OnDisable() override;
};
