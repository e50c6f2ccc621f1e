#pragma once
// The artifact chest's panel: the offered artifacts as options ("Prefabs/UI/UILAOption"), one to
// select and take, a redraw paid in fragments that offers none of the artifacts shown before, and
// a skip that asks first. Closing it (after a take or a skip) clears the run's record of the open
// chest and leaves the node being visited; the node saves the offers when it opens the chest and
// the panel after each paid redraw.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Image;
class Text;
class Button;
class ParticleSystem;
}  // namespace eng
class LegendArtifactDefine;

class UILAOption : public eng::Component,
                   public eng::IPointerEnterHandler,
                   public eng::IPointerExitHandler,
                   public eng::IPointerClickHandler {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    eng::Ref<eng::GameObject> GOSelect;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    eng::Ref<eng::ParticleSystem> PS;  // optional
    std::function<void(UILAOption*)> OnSelectDo;
    eng::Ref<eng::GameObject> itemTipParent;
    float nameFullSize = 0;  // the name's size as built; 0 until the parts are found

    const LAPtr& LaDefine() const { return laDefine; }
    void Show(LAPtr la, std::function<void(UILAOption*)> onSelectDo, eng::GameObject* tipParent);
    void SelectMe();

    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void OnPointerClick(eng::PointerEventData& d) override;
    void Update() override;

private:
    void ResolveParts();
    LAPtr laDefine;
};

class UILAChestPanel : public UIPanel {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    static constexpr const char* kOptionTemplate = "Prefabs/UI/UILAOption";

    eng::Ref<eng::GameObject> LAOptionParent;
    eng::Ref<eng::Text> TxtLAFragProgress, TxtLARefreshPrice;
    eng::Ref<eng::Button> BtnRefreshLA;
    eng::Ref<UILAOption> currLAOption;

    const std::vector<LAPtr>& LaDefines() const { return laDefines; }
    // The given offers, or one artifact drawn from the fragment pool when none are given.
    void ShowCategories(const std::vector<LAPtr>& specifiedDefList);
    void SelectTheOption(UILAOption* option);
    void RefreshLAFragThings();
    // The option widgets shown now, in order.
    std::vector<UILAOption*> Options() const;

    // Bound to the controls.
    void ConfirmLAOption();
    void RefreshLAInChest();
    void Cancel();
    void OpenBackpack();

    void ClosePanel() override;
    void Update() override;

private:
    void ShowOptions(bool countSeen);
    std::vector<LAPtr> laDefines;
};
