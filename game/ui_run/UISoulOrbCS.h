#pragma once
// The soul-orb stall's wares as the run effects see them: the parent of the wares in display
// order (UIGameCanvas field SoulOrbCSCtrl) and each ware's price, effect and sold-out mark. The
// stall's own screen builds on these.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/CommClassWithStrParamsConf.h"

class UISoulOrbCSItem : public eng::Component {
public:
    int Price = 0;
    CommClassWithStrParamsConf LogicEffectConf;
    // The ware's effect pays and marks it sold out itself.
    bool IsCostAndSoldInLE = false;
    bool IsSoldOut = false;
    void SetSoldOut();
};

class UISoulOrbCSCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> CSItemParent;
    // The wares under CSItemParent, in display order.
    std::vector<UISoulOrbCSItem*> Items() const;
    // Redraws the wares' marks; the stall's screen fills it in.
    void RefreshDisplay() {}
};
