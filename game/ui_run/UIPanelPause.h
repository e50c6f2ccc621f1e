#pragma once
// The pause panel, on the path map and in a fight: it stops the game, holds map and fight input
// while open and gives back exactly the states it found, shows the run's duration, and leads
// back to the title (the interrupted run stays saved) or gives the run up.
#include <string>

#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/RunHudScreens.h"

namespace eng {
class Text;
}

class UIPanelPause : public UIPanel {
public:
    eng::Ref<eng::Text> TxtCurrRunDuration;
    eng::Ref<eng::GameObject> BtnExParent;
    // The path map's and the grid's states found on opening (orgCanOpInPathMap, orgCanOpInStage,
    // orgCanViewStack), given back on closing.
    RunInputHold hold;

    // "ui_currRunDuration" then minutes (at least two digits) " : " seconds; negative is zero.
    static std::string DurationText(float seconds);

    void RefreshRunDuration();
    void OpenSysOptions();
    void BackToCoverMenu();
    void DoBackToCoverMenu();
    void GiveUpThisPlay();
    void OpenWiki();
    void OpenGamePlayTips();

    void BuildParts();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
