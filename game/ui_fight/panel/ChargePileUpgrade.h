#pragma once
// The charging-post upgrade picker over the board: one option per post variant (picture, name,
// description), a tap marks one, confirm upgrades the post through LET_UpgradeChargePile with
// the calling effect's record. While shown the map takes no input and the piles cannot be
// viewed; hidden, both come back as they were. There is no cancel.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

class UIChargePileUpgradeCtrl;

class UIChargePileUpgradeOption : public eng::Component {
public:
    std::string TemplateName;
    eng::Ref<eng::Image> ImgLook;
    eng::Ref<eng::Text> TxtTitle, TxtDesc;
    eng::Ref<eng::GameObject> GOSelectedDisp;
    eng::Ref<UIChargePileUpgradeCtrl> BelongTo;

    void SelectMe();
    void SetAsSelected(bool selected);
    bool IsSelected() const;
    // Fills the picture, name and description from the post's template, once; a missing
    // template leaves the option as laid out.
    void FillFromTemplate();

private:
    bool filled = false;
};

class UIChargePileUpgradeCtrl : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> CG;
    std::vector<eng::Ref<UIChargePileUpgradeOption>> Options;
    ::Crdnt plantAtCrdnt{0, 0};
    Param3Types param;
    bool orgCanViewStack = true;

    void ShowUpgradeAt(::Crdnt at, Param3Types p);
    void SelectTheOne(UIChargePileUpgradeOption* selected);
    void ConfirmSelect();
    void HideCG();
    void ShowCG();

    void OnEnable() override;
    void OnDisable() override;
};

// Held down, the picker fades to let the board show through; released, it comes back.
class UIChargePilePeek : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    eng::Ref<UIChargePileUpgradeCtrl> Picker;
    void OnPointerDown(eng::PointerEventData&) override;
    void OnPointerUp(eng::PointerEventData&) override;
};

// The picker with the shipped options, built under the fight panel's root (hidden).
UIChargePileUpgradeCtrl* BuildChargePileUpgrade(eng::GameObject* root);
