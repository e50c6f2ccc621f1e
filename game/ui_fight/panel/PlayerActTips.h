#pragma once
// The kill feedback of the player's actions: the multi-kill tip when one card play kills two or
// more enemies (it also counts the multi-kill statistics, unlocks their achievements and records
// the multi-kill money), the kill-count tip for a streak of kills, and the short tip with money
// for environment and trap kills. The tips are short-lived copies of templates under PlayParent.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

class UIMultiKillSameTimeTip : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<eng::Image> ImgBG, ImgAmt;
    eng::Ref<eng::GameObject> CGMoneyArea;
    eng::Ref<eng::Text> TxtMoneyToGet, TxtAmt;
    float DeleyDestroy = 1;
    int SameTimeAmt = 0;
    int flyCountTag = 0;

    // The count's image ("_ch" images for simplified Chinese), the money line, and the tip's own
    // end after DeleyDestroy, shown or not.
    void ShowAsAmt(int sameTimeAmt, int flyCountTag, int moneyToGet);
    // "Sprites/UI/MultiKill/<count or lgd>_<en or ch>".
    static std::string AmtSpritePath(int sameTimeAmt, const std::string& language);
    void OnEnable() override;
    void OnDestroy() override;
};

class UIKillCountTip : public eng::Component {
public:
    eng::Ref<eng::Text> TxtCount, TxtMoneyToGet;
    eng::Ref<eng::GameObject> CGMoneyArea;
    float DeleyDestroy = 1, FlyDuration = 0.3f, FlyXTo = 0;
    void ShowKillCount(int count, int moneyToGet);
    void OnDestroy() override;
};

class UIEnvTrapKillTip : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<eng::GameObject> CGMoneyArea;
    eng::Ref<eng::Text> TxtWhatKill, TxtMoneyToGet;
    float DeleyDestroy = 1.4f;
    void ShowKillTypeTip(const std::string& tipTxt, int moneyToGet);
    void OnDestroy() override;
};

class UIPlayerActTipCtrl : public eng::Component {
public:
    eng::Ref<UIMultiKillSameTimeTip> MultiKillSameTimeTipTemplate;
    eng::Ref<UIKillCountTip> KillCountTipTemplate;
    eng::Ref<UIEnvTrapKillTip> EnvTrapKillTipTemplate;
    eng::Ref<eng::GameObject> PlayParent;
    eng::Ref<UIMultiKillSameTimeTip> runningMultiKillSameTimeTip;
    eng::Ref<UIKillCountTip> runningKillCountTip;
    float MultiKillSameTimeTipDelay = 0.4f, KillCountTipDelay = 0.5f;
    int multiKillCount = 0, maxShowed = 0, cardFlyCount = 0, maxMultiKillThisCardFly = 0;
    float showNextMkstAt = -1, showKillCountAt = -1;

    // A text tip with money at a world position.
    void ShowEnvTrapKillTip(const std::string& tipTxt, int moneyToGet, eng::Vec2 pos);
    void NTFEnemyNotInPlayerRoundKill();
    void AddMultiKillCount();
    void CheckOnAnyEnemyDieAndShow();
    void CleanMultiKillSameTimeCount();
    void ShowMultiKillSameTimeTip(bool withActive);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool HasFight();
    static bool InPlayerSteps();
    bool listening_ = false;
};

// Builds the controller and its three templates under the fight panel's root.
UIPlayerActTipCtrl* BuildPlayerActTips(eng::GameObject* root);
