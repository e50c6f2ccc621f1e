#pragma once
// The UI root: holds the panels (direct children of its object, found by object name) and opens
// them by name. Its fields name the panels by object name in its template and are resolved when
// it is created.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"

class UIPanel;
class UIPanelCover;
class UIPanelSoulOrbsShop;

class UIGameCanvas : public SceneSingleton<UIGameCanvas> {
public:
    struct PanelGroupStruct {
        std::vector<eng::Ref<UIPanel>> PanelsInGroup;
    };

    eng::Ref<UIPanel> PanelAppLoading;
    eng::Ref<UIPanel> PanelLoading;
    eng::Ref<UIPanel> PanelGamePlay;
    eng::Ref<UIPanelCover> PanelCover;
    eng::Ref<UIPanelSoulOrbsShop> SoulOrbsShop;
    std::vector<PanelGroupStruct> PanelGroups;

    // From the template: panel object names for the fields above, and the groups by names.
    std::string PanelAppLoadingName = "UIPanelAppLoading";
    std::string PanelLoadingName = "UIPanelLoading";
    std::string PanelGamePlayName = "UIPanelGamePlay";
    std::string PanelCoverName = "UIPanelCover";
    std::string SoulOrbsShopName = "UIPanelSoulOrbsShop";
    std::vector<std::vector<std::string>> PanelGroupNames;

    void OpenPanelByGOName(const std::string& goName);
    UIPanel* GetCurrentOpenning() const;

    void Awake() override;
    void Start() override;

    // The component registry's entries of the canvas and its panels.
    static void RegisterComponents();
};
