#pragma once
// The trickster's three small menus over the board: the edit menu of a trap or object (one tab
// per operation its TricksterEditConf allows; confirm stores the chosen command), the
// confirmation of a nature power (one tab with its text and damage) and the picker of one of
// the four axis directions around a thing. While one is shown the map takes no input and the
// piles cannot be viewed; hidden, both come back as they were.
#include <functional>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

namespace eng {
class Text;
}  // namespace eng

class OnFloorThing;
class TricksterEditConf;
class TricksterNaturePwrConf;
class UITab;
class UITabGroupCtrl;

// Saves and clears the map's pile-viewing flag and input while the owner is shown.
class UITricksterMenuBase : public eng::Component {
public:
    bool orgCanViewStack = true;
    void OnEnable() override;
    void OnDisable() override;
};

class UITricksterEditTrapPanel : public UITricksterMenuBase {
public:
    eng::Ref<UITabGroupCtrl> OperationGC;
    eng::Ref<eng::GameObject> MenuTrans;
    eng::Ref<UITab> TabUpgrade, TabTriggerNow, TabTriggerDirectional, TabRelocate, TabDestroy, TabRepair;
    eng::Ref<eng::Text> TxtUpgrade, TxtUpgradeHover;
    std::function<void()> onConfirmDo, onCancelDo;
    eng::Ref<TricksterEditConf> currtec;

    void ShowEditMenu(TricksterEditConf* tec, std::function<void()> onConfirm, std::function<void()> onCancel);
    void ConfirmOperation();
    void Cancel();
    void CloseMe();
};

class UITricksterNaturePwr : public UITricksterMenuBase {
public:
    eng::Ref<UITabGroupCtrl> OperationGC;
    eng::Ref<eng::GameObject> MenuTrans;
    eng::Ref<UITab> TabOperation;
    eng::Ref<eng::Text> TxtOperation, TxtOperationHover;
    std::function<void()> onConfirmDo, onCancelDo;
    eng::Ref<TricksterNaturePwrConf> currTnpc;

    void ShowMenu(TricksterNaturePwrConf* tnpc, int extraDmgPreview, std::function<void()> onConfirm,
                  std::function<void()> onCancel);
    void RefreshOperationDisp(int extraVal);
    void GetOperationVal() {}
    void ConfirmOperation();
    void Cancel();
    void CloseMe();
};

class UITricksterTriggerDirectional : public UITricksterMenuBase {
public:
    using DealTheDir = std::function<void(OnFloorThing*, EAxisDirection)>;
    eng::Ref<eng::GameObject> MenuParent;
    eng::Ref<OnFloorThing> oft;
    DealTheDir onConfirmRun;

    void OpenAndChooseDirection(OnFloorThing* thing, DealTheDir onConfirm);
    void ConfirmThisDirection(int dirInt);
    void CloseMe();
};

// The three menus under the fight panel's root, hidden.
UITricksterEditTrapPanel* BuildTricksterEditTrapPanel(eng::GameObject* root);
UITricksterNaturePwr* BuildTricksterNaturePwr(eng::GameObject* root);
UITricksterTriggerDirectional* BuildTricksterTriggerDirectional(eng::GameObject* root);
