#pragma once
// The system options: a list of rows, each bound by its SaveKey to one stored setting of the
// application data, either stepping through a fixed list of values or a volume slider. Stepped
// values and volumes are stored at once; a reset to defaults applies at once and is stored by
// save-all or by the row's next step. Opened from the title (style CoverMenu: it holds the path
// map, the fight grid and game time while open, and gives back what it found) and from the pause
// screen (style Pause: the pause screen holds those).
//
// The rows, their values and texts come from the configuration asset "UISysConfigLooks".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/persistence/GameAppData.h"
#include "game/ui_run/RunHudScreens.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class UIGameCanvas;

// One value of a stepping row.
class UISysConfOptionValue : public eng::Component {
public:
    bool IsValid = true;
    std::string SaveValue;
    const std::string& GetSaveValue() const { return SaveValue; }
    virtual void CheckSelfIsValidOption() {}
    virtual void OnUsing() {}
    virtual void OnNotUsing() {}
};

// A language the localization service knows becomes the current one; the log names the value
// either way.
class UISCOV_Language : public UISysConfOptionValue {
public:
    void OnUsing() override;
};
class UISCOV_GamepadVibration : public UISysConfOptionValue {
public:
    void OnUsing() override;
};
// Resolution and full screen take no effect on this platform: choosing them does nothing.
class UISCOV_FullScreen : public UISysConfOptionValue {};
class UISCOV_Resolution : public UISysConfOptionValue {};

class UISysConfigRow : public eng::Component {
public:
    std::string SaveKey;

    virtual void InitValues() {}
    // The stored text of the row's setting (its default when none is stored).
    virtual std::string GetSavedVal() const;
    virtual void RefreshCurrOpValBySavedVal() {}
    virtual void ResetToDefaultVal() {}
    virtual std::string GetCurrOptionValue() const { return {}; }
    virtual void SaveCurrValue() {}
    std::string GetDefaultVal() const;
    // The setting SaveKey names, ignoring case; false when it names none.
    bool Setting(GameAppData::ESysConfig& out) const { return SettingNamed(SaveKey, out); }
    static bool SettingNamed(const std::string& key, GameAppData::ESysConfig& out);

    void Awake() override { InitValues(); }
    void OnEnable() override { RefreshCurrOpValBySavedVal(); }

protected:
    void Store(const std::string& value) const;
};

class UISCR_NavBtns : public UISysConfigRow {
public:
    eng::Ref<eng::GameObject> BtnPrev, BtnNext, ValuesParent;
    std::vector<eng::Ref<UISysConfOptionValue>> allOptionValues;
    eng::Ref<UISysConfOptionValue> currUsingOpVal;

    void InitValues() override;
    void RefreshCurrOpValBySavedVal() override;
    void ResetToDefaultVal() override;
    std::string GetCurrOptionValue() const override;
    void SaveCurrValue() override;
    void ChangeToNextValue();
    void ChangeToPrevValue();
    void RefreshBtns();
    void RefreshOptions();

private:
    void ChangeTo(UISysConfOptionValue* value);
    void ShowOnly(UISysConfOptionValue* value);
};

class UISCR_SliderBar : public UISysConfigRow {
public:
    eng::Ref<eng::Slider> ValSlider;

    void RefreshCurrOpValBySavedVal() override;
    std::string GetCurrOptionValue() const override;
    virtual void OnValueChange(float) {}
};

class UISCR_SB_Volumn : public UISCR_SliderBar {
public:
    static constexpr float kMin = 0.0001f;
    static constexpr float kMax = 1.0f;
    // The mixer parameter the row sets, in decibels ("MusicVolume", "SoundFXVolume").
    std::string Channel;
    eng::Ref<eng::GameObject> BtnPrev, BtnNext;

    void InitValues() override;
    void OnValueChange(float value) override;
    void ResetToDefaultVal() override;
    std::string GetCurrOptionValue() const override;
    void SaveCurrValue() override;
    void SlideRighter();
    void SlideLefter();
    float GetCurrVolumeValue() const;
    void RefreshBtns();
};

class UISysConfigOptions : public eng::Component {
public:
    enum class EStyle { CoverMenu = 0, Pause = 1 };

    // The return-to-title button is hidden whenever the panel shows, so none is built; the
    // clean-profile button is built and hidden whenever the panel opens.
    eng::Ref<eng::GameObject> GOBtnReturnCoverMenu, GOBtnCleanProfileData, GOOptionArea, GOHotkeyArea;
    EStyle style = EStyle::CoverMenu;
    // In the title's style, the path map's and the grid's states found on opening
    // (orgCanOpInPathMap, orgCanOpInStage, orgCanViewStack), given back on closing.
    RunInputHold hold;

    void ShowOptions(EStyle s);
    void SaveAll();
    void SaveAllAndClose();
    void CloseMe();
    void ResetToDefault();
    void DoResetToDefault();
    // The credits roll over the panel, with no close callback.
    void OpenCredits();
    void OpenHotkeySetting();
    void OpenOptions();
    void CleanProfileData();

    std::string GetValueByConfKey(const std::string& key) const;
    UISysConfigRow* GetRowByKey(const std::string& key) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<UISysConfigRow*> ActiveRows() const;
};

// The panel under the canvas, closed; nothing when one is there already.
UISysConfigOptions* BuildSysConfigOptions(eng::GameObject* canvasGo);
