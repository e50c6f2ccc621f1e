#pragma once
// The developer panel: controls that edit the developer configuration in memory and commands
// that change the run, the current fight and the profile at once. Made only when the game
// starts with --dev (GameDevCtrl::DeveloperMode); F12 then shows or hides it.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Dropdown;
class InputField;
class Text;
class Toggle;
}  // namespace eng

class UIDevModel : public eng::Component {
public:
    eng::Ref<eng::Text> TxtTimeScaleVal, AppPath;
    eng::Ref<eng::Dropdown> DebugEnemyDropdown, DebugWeatherDropDown, DebugPMNDropdown, DDChapterNo;
    eng::Ref<eng::Toggle> TglIsDebugEnemyNoMove, TglCardUpgrade1, TglCardUpgrade2, TglCardUpgrade3, TglIsDebugWeather,
        TglSkipFight, TglMustBonusEnemy, TglMuteBGM, TglMuteSoundFX;
    eng::Ref<eng::InputField> DebugCardInputTxt1, DebugCardInputTxt2, DebugCardInputTxt3, DebugItemInputTxt1,
        DebugLAInputTxt1, DebugLAInputTxt2, DebugManualStageInputTxt, DebugInteractiveInputTxt;
    eng::Ref<eng::GameObject> DevStatMoneyLayer, DevStatHPLoseLayer;
    bool isRunInit = false;

    void OnEnable() override;
    void Update() override;

    // Commands.
    void CleanPlayerPref();
    void MuteBGM(bool on);
    void MuteSoundFX(bool on);
    void AddPlaySpeed();
    void ReducePlaySpeed();
    void AddSoulOrbs();
    void AddMoney();
    void AddHP();
    void AddAPThisRound();
    void AddMOVPThisRound();
    void AddLAFrag();
    void AddCardLock();
    void AllInStageEnemyLowHP();
    void AllInStageEnemyFullHP();
    void SetPlayerHPFull();
    void SetPlayerHP1();
    void ShowFullPathMap();
    void HideAllHUDInStage();
    void ShowAllHUDInStage();
    // Enters a boss node of the earlier path map when the run shows one; on the live map it logs and
    // does nothing.
    void EnterBossRoom();
    void DelCurrProfile();
    void CleanTalent();
    void CleanAchievement();
    void CleanStoryDialogs();
    void FastStartMage();
    void SkipTutorial();
    void OpenDevStatMoney();
    void OpenDevStatHPLose();
    void CloseMe();

    // Settings.
    void SetDebugEnemy(int index);
    void OnEnemyNoMoveChanged(bool on);
    void OnDebugCardInput();
    void OnCardUpgradeChanged();
    void OnDebugItemInput();
    void OnDebugLAInput();
    void ToggleIsDebugWeather(bool on);
    void SetDebugWeather(int index);
    void SkipFight(bool on);
    void OnDebugManualStageInput();
    void OnDebugInteractiveInput();
    void SetDebugPMN(int index);
    void SetDebugChapterNo(int index);

    bool MustBonusEnemy() const;

private:
    void FillFromConf();
    bool filled_ = false;
};

// Reads F12 on the canvas and shows or hides the panel (UIGameCanvas::SwitchDevModel).
class UIDevHotkey : public eng::Component {
public:
    void Update() override;
};

// Builds the panel and the F12 key on the canvas object; nothing without the developer switch.
UIDevModel* BuildDevModel(eng::GameObject* canvasGo);
