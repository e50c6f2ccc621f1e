#pragma once
// The world-space marker of an enemy's plan with a grow-in: the plan's icon tinted by kind, its
// value and how many times it runs. Nothing in a fight drives it; the on-head tips show, hide and
// place its object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng
class CardV3Define;

class EnemyPlan : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::TextMesh> TxtVal, TxtMultiTimes;
    float PlanAnimDuration = 0.5f;
    // Entry 0 tints attack plans, entry 1 defence plans.
    std::vector<eng::Color> ColorForDev;

    // The end callback is never called.
    void ShowPlan(const std::shared_ptr<CardV3Define>& cardDefine, const std::function<void()>& onAnimEndDo);
    void SetVal(const std::string& txtVal, int multiTimes);
    // Only activates the marker.
    void HidePlan() { gameObject()->SetActive(true); }
    void Update() override;

private:
    float growFor = -1;
};
