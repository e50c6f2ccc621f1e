#pragma once
// The state icons over a creature's head, one at a time in turn (a carousel of the children of
// DispChildParent, the my-turn cursor among them), beside the enemy's plan marker. It follows a
// state manager's notifications through NTF_HS_OP; nothing in the fight subscribes it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/HoldingStateOp.h"

class OnHeadStateTip;
class EnemyPlan;
class HoldingState;

class OnHeadTipCtrl : public eng::Component {
public:
    static constexpr const char* kMyTurnCursorPath = "Prefabs/OnHeadTips/MyTurnCursor";
    static constexpr const char* kMyTurnCursorName = "MyTurnCursor";

    eng::Ref<eng::GameObject> DispChildParent;
    eng::Ref<OnHeadStateTip> StateTipTemplate;
    // Made by the first notification.
    std::optional<std::vector<eng::Ref<OnHeadStateTip>>> stateTipDispList;
    eng::Ref<EnemyPlan> PlanOfEnemy;
    float HoriGapOffset = 0.18f;
    int carouselIdx = 0;
    float nextChangeCarouselAt = 0;  // 0: the carousel does not step
    float CarouselItemDuration = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    void NTF_HS_OP(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op);
    void RefreshTipByHoldingState(OnHeadStateTip* hsTip, const HoldingState& hs);
    OnHeadStateTip* GetTipByKey(const std::string& key) const;
    int GetTipIdxByKey(const std::string& key) const;
    void DestroyAllStateTip();
    void RefreshCarousel();
    void ResetCarousel();
    void ShowAsMyTurn();
    void DealOnEndMyTurn();

private:
    void RefreshGap();
};
