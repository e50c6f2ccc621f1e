#pragma once
// The HP bar and shield number over a hittable thing, moved aside while a shield shows, and the
// on-head tip block placed by whether the bar shows. Its operations have the forms of the
// thing's callbacks; nothing in the fight subscribes them.
#include "engine/core/GameObject.h"

class OFTCanBeHit;
class OnHeadTipCtrl;
class SpriteFillProgressBar;
class ShieldValDisp;

class OFTPropUtilCtrl : public eng::Component {
public:
    eng::Ref<OFTCanBeHit> Owner;
    eng::Ref<eng::GameObject> OnHeadTipGO;
    eng::Ref<eng::GameObject> HPBarAreaGO;
    eng::Ref<OnHeadTipCtrl> OnHeadCtrl;
    eng::Ref<SpriteFillProgressBar> HPBar;
    eng::Ref<ShieldValDisp> ShieldDisp;
    eng::Ref<eng::GameObject> OnHeadTipPosNoBar;
    eng::Ref<eng::GameObject> OnHeadTipPosWithBar;
    eng::Ref<eng::GameObject> HPBarWithShieldPos;
    eng::Ref<eng::GameObject> ShieldDispPos;
    bool ShouldShowHPBar = true;

    void Start() override;
    void HandlePropChanged();
    // Below 1 the shield hides and the bar returns to its place.
    void SetShieldDispVal(int val);
    void DispHPBarLine();
    void HideHPBarLine();
};
