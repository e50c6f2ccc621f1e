#pragma once
// The two weather tips of the fight screen: the banner shown when a fight's weather starts
// (slides in, stays, slides back and hides), and the small tip that slides in while the pointer
// is over a cell a weather warns of; every change of the hovered cell sends it back, and the
// next show stops that at once, so moving across warned cells keeps it in place.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/map/StageKinds.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class UIWeatherTip : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtTitle, TxtDesc;
    float AnimStartY = 0, AnimEndY = 0;
    float AnimDuration = 0.5f, AnimStayDuration = 4;

    void ShowWeatherTip(StageKinds::EWeather weather);
    // "weather_" + the value's name in lower case.
    static std::string TitleKeyOf(StageKinds::EWeather weather);
};

class UIWeatherAboutGridTip : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtDesc;
    float AnimStartY = 0, AnimEndY = 0;
    float AnimDuration = 0.5f;
    eng::Ref<eng::Tween> twrShow, twrBack;

    void ShowWeatherTip(StageKinds::EWeather weather, const std::string& descKey);
    void GoBack();
    void HideMe();
    void SetAnimEnd();
    // The tip key shown since the last show; empty once it went back.
    const std::string& ShowingKey() const { return showingKey_; }
    bool IsGoingBack() const { return twrBack && twrBack->IsActive(); }

private:
    std::string showingKey_;
};

class UIPanelGamePlay;
// Both tips under the fight panel, hidden, from the looks asset "UIWeatherTipLooks".
void BuildWeatherTips(UIPanelGamePlay& panel, eng::GameObject* root);
