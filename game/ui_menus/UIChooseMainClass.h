#pragma once
// The class page of the character choice: one option per class, which pops up under the
// pointer and opens the class's characters when pressed.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

class UIChooseSubClass;

class UIMainClassOption : public eng::Component,
                          public eng::IPointerEnterHandler,
                          public eng::IPointerExitHandler,
                          public eng::IPointerDownHandler {
public:
    std::string MainClassKey;
    eng::Ref<eng::GameObject> GOOnSelected;
    float HoverPopAnchorY = 30;
    float HoverPopDuration = 0.4f;
    float LeaveDownDuration = 0.3f;
    bool IsLockedOnEA = false;
    eng::Ref<eng::GameObject> SlotParent;
    eng::Ref<eng::GameObject> Poper;

    void OnEnable() override;
    void ShowPopUp();
    void ShowPopDown();
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerDown(eng::PointerEventData&) override;
};

class UIChooseMainClass : public eng::Component {
public:
    std::string ChoosedMainClassKey;
    std::vector<eng::Ref<UIMainClassOption>> Options;
    eng::Ref<UIChooseSubClass> SubClassPage;
    // Where the options are, one per class of the character configuration, made at the first
    // enable when the page has none.
    eng::Ref<eng::GameObject> SlotParent;

    void OnEnable() override;
    void BuildOptions();
    // A class option's picture: "Sprites/UI/CharactorChoose/" + class key + "_Option".
    static std::string OptionPicturePath(const std::string& classKey) {
        return "Sprites/UI/CharactorChoose/" + classKey + "_Option";
    }
    void ChooseMainClass(UIMainClassOption* option);
    void ConfirmMainClass();
};
