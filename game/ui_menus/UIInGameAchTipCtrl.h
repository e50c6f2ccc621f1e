#pragma once
// The achievement unlock pop-up: the UI root's spawner makes one notice per unlock under its
// parent, which stacks them, and plays "UI/Achieved". A notice fades in over 0.2 s, stays, fades
// out over the last 0.4 s of its DispDuration (from DispDuration - 0.4 s, for 0.2 s) and is
// destroyed at DispDuration; all on the unscaled clock, so a paused game still sees it go.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
class CanvasGroup;
}  // namespace eng

class UIInGameAchTip : public eng::Component {
public:
    float DispDuration = 5;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    eng::Ref<eng::Image> ImgIcon;
    float destroyAtUnscale = -1;

    void ShotTip(const std::string& key, const std::string& keyDesc);
    void Update() override;
    void OnDestroy() override;

private:
    void StopFades();
};

class UIInGameAchTipCtrl : public eng::Component {
public:
    eng::Ref<UIInGameAchTip> InGameAchTipTemplate;
    eng::Ref<eng::GameObject> TipParent;

    void ShowAchievementUnlock(const std::string& key, const std::string& keydesc);
    // The notices on screen, oldest first.
    std::vector<UIInGameAchTip*> ShownTips() const;
};

// The spawner under the canvas, drawn over every panel; nothing made twice.
UIInGameAchTipCtrl* BuildInGameAchTipCtrl(eng::GameObject* canvasGo);
