#pragma once
// The HUD over the path map: portrait, the run's property block, the tip of the node under the
// pointer (a text in the map's world), the node-legend panel and the buttons. It builds its own
// parts when the template gives none; the legend's lines come from the "UIPathMapHudLooks" asset.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Text;
class Image;
class Slider;
class TextMesh;
}  // namespace eng
class PathMapV3Node;

// One player property as a label, read from the fight's player or from the run.
class UIPlayerPropItem : public eng::Component {
public:
    enum class EScope { Stage = 0, GameSession = 1 };
    enum class EProp { HP = 0, AP = 1, Money = 2, UpgradePoint = 3 };
    EScope Scope = EScope::Stage;
    EProp PropType = EProp::HP;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtTitle, TxtVal;
    bool UseSingleTxt = false;
    std::string SingleTxtMid = ": ";

    void RefreshDisp();
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

class UIPathMapPlayerProp : public eng::Component {
public:
    eng::Ref<eng::Slider> SldHPBar;
    eng::Ref<eng::Text> TxtCharactorName, TxtHPVal, TxtMoney, TxtLAFragProg;
    eng::Ref<eng::GameObject> GOAnyLAFragUpgradable;  // optional
    // The icons beside the HP, money and fragment numbers (optional).
    eng::Ref<eng::Image> ImgHPIcon, ImgMoneyIcon, ImgLAFragIcon;

    void RefreshProp();
    void RefreshLAUpgradable();
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    int languageListener_ = -1;
    const void* shownRun_ = nullptr;  // compared only, never read through
};

class UIOnPathMap : public eng::Component {
public:
    eng::Ref<UIPathMapPlayerProp> PlayerProp;
    eng::Ref<eng::TextMesh> TxtNodeTip;
    eng::Ref<eng::Image> ImgPortrait;
    eng::Ref<eng::GameObject> LAFragRedDot, GOTipBtn, GOTipPanel;

    // Above the node the tip is placed, in world units.
    static constexpr float kTipRise = 1.5f;
    // Below the legend panel's title: one row for each icon the map's nodes show, that icon and
    // its node's name, made anew each time the panel opens.
    eng::Ref<eng::GameObject> LegendRows;
    void RefreshLegend();

    void PlayBGM(float fadeDuration);
    void ShowNodeTip(PathMapV3Node& node);
    void KeepNodeTipInView();
    void HideNodeTip();
    void OpenNodeTipPanel();
    void CloseNodeTipPanel();
    void OpenBackpack();
    void OpenUpgradePanel();
    void OpenPause();
    void OpenLAFragProgress();

    // Builds the parts the template left out (a canvas under test gets the same HUD).
    void BuildParts();
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // On a landscape window the property block moves to the top-left corner, off the chapter's
    // title that the map shows under the top centre; a portrait window gives it its place back.
    void FitToScreen();
    int fittedRevision_ = -1;
    bool landscape_ = false;
    eng::Vec2 propAnchorMin_{0.5f, 0.5f}, propAnchorMax_{0.5f, 0.5f}, propPivot_{0.5f, 0.5f}, propPos_{};
};
