#pragma once
// STAND-INS for the fight screen parts the grid's hover and taps and the map input reach: the
// fight panel (its hand is the real one, game/ui_fight/hand), the side parts,
// floating-text tips, weather tip, tile detail and enemy detail, and the per-thing HUD the
// occlusion pass half-fades. Each keeps only what the grid calls and what
// tests need to see. The fight screen replaces them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Crdnt.h"
#include "game/core/FiniteStateMachine.h"
#include "game/map/StageKinds.h"
#include "game/ui_fight/UIPanel.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"

class Enemy;
class CardV3Define;

class UITxtTipCtrl : public eng::Component {
public:
    struct TxtTipParamDefine {
        eng::Vec2 thingPos;
        std::string txt;
        eng::Color color = eng::Color::White();
        float duration = 1;
        float delay = 0.6f;
        TxtTipParamDefine(eng::Vec2 pos, std::string text, eng::Color c)
            : thingPos(pos), txt(std::move(text)), color(c) {}
    };
    // The texts asked for, in order; the real control floats each one over the position.
    std::vector<TxtTipParamDefine> Played;
    void PlayTxtOnThingPos(const TxtTipParamDefine& param) { Played.push_back(param); }
};

class UIWeatherAboutGridTip : public eng::Component {
public:
    std::string ShowingKey;
    int GoBackCnt = 0;
    void ShowWeatherTip(StageKinds::EWeather, const std::string& descKey) { ShowingKey = descKey; }
    void GoBack() {
        ShowingKey.clear();
        ++GoBackCnt;
    }
};

class TileDetailInfoCtrl : public eng::Component {
public:
    Crdnt Showing{-1, -1};
    void ShowAllDetailOnMapTile(Crdnt crdnt) { Showing = crdnt; }
};

class UIEnemyDetail : public eng::Component {
public:
    eng::Ref<Enemy> Showing;
    void ShowDetail(Enemy* e) { Showing = e; }
};

class UIPanelGamePlay : public UIPanel {
public:
    eng::Ref<UICardPlayCtrlV3> CardPlayCtrl;
    // The hand is the panel's child in its template.
    void Awake() override {
        if (!CardPlayCtrl) CardPlayCtrl = gameObject()->GetComponentInChildren<UICardPlayCtrlV3>(true);
    }
    // The fight's reset: the hand's part (the panel's own part comes with the fight panel).
    void ResetBeforePlay() {
        if (CardPlayCtrl) CardPlayCtrl->ResetBeforePlay();
    }
    eng::Ref<UITxtTipCtrl> TxtTipCtrl;
    eng::Ref<UIWeatherAboutGridTip> WeatherGridTip;
    eng::Ref<TileDetailInfoCtrl> TileDetailCtrl;
    eng::Ref<UIEnemyDetail> EnemyDetail;
    // Side parts whose being shown keeps a tap beside the board from dropping the selection.
    eng::Ref<eng::GameObject> TricksterEditTrapPanel;
    eng::Ref<eng::GameObject> TricksterNaturePwr;
    eng::Ref<eng::GameObject> TricksterTriggerDirectional;
    eng::Ref<eng::GameObject> GridOptions;
    eng::Ref<eng::GameObject> ChargePileUpgradeCtrl;

    // With a fight and its grid, flips the grid's hover mode; nothing otherwise.
    void SwitchHoverMode();
    // Leaves the grid's hover mode when a fight's grid is in it.
    void CancelHoverMode();
};

// A thing's HUD: only the head part's opacity that covering and soft covering set.
class ActorHUDCtrl : public eng::Component {
public:
    bool IsShownAsOcc = false;
    bool IsSoftOcc = false;
    float HeadAlpha = 1;
    void ShowAsHUDOcc(bool asOcc) {
        IsShownAsOcc = asOcc;
        HeadAlpha = asOcc ? 0.5f : 1.0f;
    }
    void CheckAndShowAsHUDSoftOcc(bool isSoftOcc) {
        IsSoftOcc = isSoftOcc;
        if (!IsShownAsOcc) HeadAlpha = isSoftOcc ? 0.5f : 1.0f;
    }
};
