#pragma once
// STAND-IN for the fight's one-line message: the text shown and until when (unscaled clock), on
// an optional Text child "Txt"; it hides itself when the time is up, without the message's fade.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

class UICardPlayTip : public eng::Component {
public:
    std::string ShowingTxt;
    float ShownFor = 0;
    float hideAt = -1;

    void ShowTip(const std::string& txt, float duration) {
        ShowingTxt = txt;
        ShownFor = duration;
        hideAt = eng::Time::unscaledTime() + duration;
        if (auto* t = gameObject()->FindComponent<eng::Text>("Txt")) t->text = txt;
        gameObject()->SetActive(true);
    }
    bool IsShowing() const { return hideAt >= 0 && eng::Time::unscaledTime() < hideAt; }
    void Update() override {
        if (hideAt >= 0 && eng::Time::unscaledTime() >= hideAt) {
            hideAt = -1;
            ShowingTxt.clear();
            gameObject()->SetActive(false);
        }
    }
};
