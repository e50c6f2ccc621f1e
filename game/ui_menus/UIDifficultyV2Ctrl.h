#pragma once
// The difficulty ladder panel between the character choice and the run start: a level area with
// one progress point per ladder level, and a chaos area whose dice rolls chaos options for soul
// orbs. Levels open per class up to one above the class's best passed level. The run start reads
// the level and the ticked options while the panel is still open. Looks from the configuration
// asset "UIDifficultyV2Looks".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
class Toggle;
class Button;
}  // namespace eng
class ChaosOption;
class PlayerCharactorDefine;
class UIDifficultyV2LevelCtrl;
class UIDifficultyV2ChaosCtrl;

// The selected character of the character page and its class's best passed ladder level.
struct LadderSubject {
    PlayerCharactorDefine* Charactor = nullptr;
    int ClassLevel = 0;
    static LadderSubject Current();
    // The ladder's level count (0 without a ladder).
    static int Levels();
};

class UIDifficultyProgPoint : public eng::Component,
                              public eng::IPointerEnterHandler,
                              public eng::IPointerExitHandler,
                              public eng::IPointerClickHandler {
public:
    int level = 1;
    std::string classKey;
    eng::Ref<eng::GameObject> ImgSelected, ImgPassed, ImgCurrToGo, ImgNotPassed, ImgHeadIcon, HeadIconParent;
    eng::Ref<UIDifficultyV2LevelCtrl> LevelCtrl;

    void SetInfo(int lv, const std::string& cls);
    void CheckSelectedShow(int lv);
    void ShowCurrPassedIcons();
    void DestroyHeadIcons();
    void ShowAsPassed();
    void ShowAsCurrToGo();
    void ShowAsNotPassed();
    bool IsPassed() const;
    bool IsCurrToGo() const;

    void OnPointerEnter(eng::PointerEventData&) override {}
    void OnPointerExit(eng::PointerEventData&) override { DestroyHeadIcons(); }
    void OnPointerClick(eng::PointerEventData&) override;

private:
    void ShowOnly(const eng::Ref<eng::GameObject>& which);
};

class UIDifficultyV2LevelCtrl : public eng::Component {
public:
    int currLevel = 0;
    eng::Ref<eng::Image> ImgChar;
    eng::Ref<eng::GameObject> ProgPointParent, BtnRdcLv, BtnAddLv;
    eng::Ref<eng::Text> TxtCurrLevel, TxtCurrLevelDesc;
    eng::Ref<UIDifficultyV2ChaosCtrl> ChaosCtrl;

    int CurrLevel() const { return currLevel; }
    void AddLevel();
    void ReduceLevel();
    void SetToLevel(int lv);
    void RefreshProgress();
    void ResetCurrLevelToMaxUnlocked();
    void UpdateCharImg();
    void RefreshCtrlArea();
    void RefreshDisp() { RefreshCtrlArea(); }
    std::vector<UIDifficultyProgPoint*> Points() const;

    void Update() override { UpdateCharImg(); }
};

class UITglChaosOption : public eng::Component {
public:
    std::string chaosKey;
    eng::Ref<eng::Toggle> TglChecked;
    eng::Ref<eng::Text> TxtContenetDesc;
    eng::Ref<eng::GameObject> GOLockedLv6, GOAvailable, GOUnknown;

    const std::string& ChaosKey() const { return chaosKey; }
    void SetChaosKey(const std::string& key);
    void ShowAsLocked();
    void ShowAsAvailable();
    void ShowAsUnknown();
};

class UIDifficultyV2ChaosCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> GONotAvailableNormal, GONotAvailableNotPassed1, GOAvailable;
    eng::Ref<eng::Text> TxtSoulOrbsAmt;
    eng::Ref<eng::GameObject> TglChaosParent, DicePosRectTrans, BtnDice, GODicePrice;
    eng::Ref<eng::Text> TxtPrice;
    float DicePosCenterX = 268;
    float DicePosSide = -141;
    int ChaosPrice = 5;
    std::vector<const ChaosOption*> genChaosOptions;
    eng::Ref<UIDifficultyV2LevelCtrl> LevelCtrl;

    void RefreshDisp();
    void CostSoulOrbsAndReroll();
    void ShowPrice();
    void HidePrice();
    std::vector<std::string> GetSelectedOptions() const;
    void ResetOptions();
    std::vector<UITglChaosOption*> Options() const;
    // A new option widget under TglChaosParent, shown locked and carrying no key.
    UITglChaosOption* AddOption();

private:
    void DestroyOptions();
    void PlaceDice(float x);
};

class UIDifficultyV2Ctrl : public eng::Component {
public:
    eng::Ref<UIDifficultyV2LevelCtrl> DifficultyV2LevelCtrl;
    eng::Ref<UIDifficultyV2ChaosCtrl> DifficultyV2ChaosCtrl;

    bool IsActive() const { return gameObject()->activeInHierarchy(); }
    // Opens the panel only for a selected character with a recorded win, easy mode off.
    bool CheckAndOpen();
    // The start button: the character choice starts the run reading this panel, then it hides.
    void StartRun();
    void CloseMe();
    int GetCurrLevel() const;
    std::vector<std::string> GetSelectedOptions() const;
    void ResetOptions();

    void OnEnable() override;
};

// The panel under the canvas, hidden; nothing made twice.
UIDifficultyV2Ctrl* BuildDifficultyV2Ctrl(eng::GameObject* canvasGo);
