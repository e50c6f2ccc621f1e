#pragma once
// The run's difficulty on the path-map HUD: easy mode, or the ladder level with "(chaos)" when
// the run carries chaos options; the pointer on it shows every level's line and every option.
// A normal run shows nothing.
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
}

class UIDifficultyDetailTip : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::Text> TxtCurrLv;
    eng::Ref<eng::GameObject> GODetail;
    eng::Ref<eng::Text> TxtDetail;

    void RefreshDisp();
    void ShowDetail();
    void HideDetail();

    void Start() override { Clear(); }
    void OnEnable() override;
    void OnPointerEnter(eng::PointerEventData&) override { ShowDetail(); }
    void OnPointerExit(eng::PointerEventData&) override { HideDetail(); }

private:
    void Clear();
    void ShowLabel(bool on);
};

// The tip under the HUD, at the looks' place; nothing made twice.
UIDifficultyDetailTip* BuildDifficultyDetailTip(eng::GameObject* hud);
