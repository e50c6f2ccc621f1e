#pragma once
// One legend artifact's icon, the one widget every screen that shows artifacts uses. Show binds
// it to an artifact (icon by the artifact's icon path, a placeholder when the sprite is missing;
// the small counter text only when asked). PlayEffectAnim is the short trigger flash: a copy of
// the icon grows to 3 times its size and fades out over AnimEffDuration on the game clock, so it
// stands still while the game clock does; it plays only on an icon shown in the hierarchy.
// Pointer enter shows the shared tooltip (name, "_desc" text, the artifact's extra tips) under
// TipDispParent; pointer exit and pointer up hide it. The template may name the parts by child
// name (ImgIcon, ImgIconEffAnim, TxtTip); they are found when the widget wakes.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class LegendArtifactDefine;

class UILegendArtifact : public eng::Component,
                         public eng::IPointerEnterHandler,
                         public eng::IPointerExitHandler,
                         public eng::IPointerUpHandler {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Image> ImgIconEffAnim;
    float AnimEffDuration = 0.6f;
    eng::Ref<eng::Text> TxtTip;
    eng::Ref<eng::GameObject> TipDispParent;
    std::shared_ptr<LegendArtifactDefine> DataDefine;

    void Show(std::shared_ptr<LegendArtifactDefine> data, bool shouldShowTip);
    void RefreshTip();
    void PlayEffectAnim();

    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;

    void Awake() override;
    void OnDestroy() override;

    static void RegisterComponent();

private:
    // The parts by child name, for a template that leaves the fields unset.
    void ResolveParts();
    void StopEffectTweens();
};
