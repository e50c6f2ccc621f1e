#pragma once
// The fight panel's displays of the player's resources and the round banner:
// - UIAPDispCtrl: action points (mana for a wizard) as dots, or as "x (6/8)" from
//   ChangeToTxtWhenN points on, with the selected cards' cost previewed on either.
// - UIThreatDispCtrl: the trickster's threat, red once it will take effect, with a previewed change.
// - UIPlayerTopPropCtrl: portrait, name, HP bar and number (borders by fill for the two
//   warriors that care), defence and money; polls the fight each frame. Its artifact row
//   (LAList) is rebuilt whenever the bar shows.
// - UIMageOffensiveModeDisp: the wizard's attack mode, the icon flashing when it changes, and a
//   switch button until the player's start of play; polls the fight each frame.
// - UIStarshieldComboDisp: the starshield's combo as pips, lit below the current combo; polls
//   the fight each frame.
// - UIRoundTip: the player's or enemies' round banner; fades in, stays and fades out on the
//   game clock, then calls back once.
// - UIGameSpeedBtn: the fight speed button cycling through its entries.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
class Image;
class Slider;
class CanvasGroup;
class Sprite;
class Button;
}  // namespace eng
class UIDotsBarAnyAmt;
class UIDot;
class UILegendArtifactList;
class StarshieldPlayerCtrl;
class HSListCtrl;

class UIAPDispCtrl : public eng::Component {
public:
    eng::Ref<UIDotsBarAnyAmt> DotsBar;
    eng::Ref<UIDot> DotTmpltAP, DotTmpltMana;
    eng::Ref<eng::GameObject> MoreAPDisp;
    eng::Ref<eng::Text> TxtAPTitle, TxtAPVal;
    int ChangeToTxtWhenN = 6;
    int currAmt = 0, maxAmt = 0;

    void RefreshAPStyle();
    void RefreshAmt(int amt, int maxAmt);
    void PreviewCost(int cost);

private:
    std::string PlainTxt() const;
};

class UIThreatDispCtrl : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::Image> ImgGreen, ImgRed;
    eng::Ref<eng::Text> TxtTitle, TxtVal;
    eng::Ref<eng::GameObject> GOFirstTip;
    int currAmt = 0, maxAmt = 0;

    void RefreshAmt(int amt, bool willTakeEff);
    void PreviewChange(int add, bool willTakeEff);
    void CheckAndShowFirstTip();
    void OnEnable() override { CheckAndShowFirstTip(); }
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
};

// The top bar's count of ability cards played this fight; hovering names it, a click opens the
// used abilities in the pile viewer.
class UIAbilityListShow : public eng::Component,
                          public eng::IPointerEnterHandler,
                          public eng::IPointerExitHandler,
                          public eng::IPointerClickHandler {
public:
    eng::Ref<eng::Text> TxtAbCardAmt;

    void RefreshAmt();
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerClick(eng::PointerEventData&) override;
};

// The hover tip's text of the threat display: the threat's description, then each tier of the
// trickster's threat, the reached ones highlighted.
std::string ThreatTipContent();

class UIPlayerTopPropCtrl : public eng::Component {
public:
    eng::Ref<eng::Image> ImgPortrait;
    eng::Ref<eng::GameObject> GOMoneyDisp, GOHPBorderNormal, GOHPBorderP50, GOHPBorderP25, GODefense;
    eng::Ref<eng::Text> TxtMoneyAmt, TxtCharactorName, TxtHPVal, TxtDefenseVal;
    eng::Ref<eng::Slider> SldHPBar;
    eng::Ref<UILegendArtifactList> LAList;
    eng::Ref<UIAbilityListShow> AbilityListShow;
    // The player's state list: the name gives way to it while it has rows.
    eng::Ref<HSListCtrl> HSCtrl;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // The border shown for a fill, for the characters whose border follows it.
    static int BorderIdxByFill(float fill);

private:
    void RefreshName();
    void RefreshPortrait();
    int languageListener = -1;
};

class UIMageOffensiveModeDisp : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIconProjectile, ImgIconTargeted, ImgAnim;
    eng::Ref<eng::Button> BtnSwitchOnInit;
    float SwitchAnimDuration = 1;

    void OnEnable() override;
    void Update() override;
    // The button's action: the player's wizard switches to the other mode.
    void SwitchMageOffenseMode();
};

class UIStarshieldComboDisp : public eng::Component {
public:
    eng::Ref<eng::GameObject> DispGO;
    // One per combo step; step k is shown while the combo is above k.
    std::vector<eng::Ref<eng::GameObject>> ComboGOArr;
    eng::Ref<StarshieldPlayerCtrl> spc;

    void OnEnable() override;
    void Update() override;
};

class UIRoundTip : public eng::Component {
public:
    eng::Ref<eng::GameObject> PlayerRoundTipGO, EnemyRoundTipGO;
    eng::Ref<eng::CanvasGroup> CGTip;
    float FadeInDuration = 0.5f;
    float StayDuration = 1;
    float FadeOutDuration = 0.5f;

    void ShowPlayerRoundTip(std::function<void()> onTipEnd);
    void ShowEnemyRoundTip(std::function<void()> onTipEnd);
    bool IsShowing() const { return elapsed >= 0; }
    void Update() override;

private:
    void Show(bool player, std::function<void()> onTipEnd);
    float elapsed = -1;
    std::function<void()> onEnd;
};

class UIGameSpeedBtn : public eng::Component {
public:
    struct SpeedConf {
        std::string SpriteBtn;
        float Speed = 1;
    };
    eng::Ref<eng::Image> ImgBtn;
    eng::Ref<eng::Text> TxtSpeed;
    std::vector<SpeedConf> SpeedConfs;
    int currIdx = 0;

    void SetPlaySpeed(float speed);
    void RefreshDisp();
    float GetCurrSpeed() const;
    void SwitchFTPlaySpeedConf();
};
