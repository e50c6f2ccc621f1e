/*
 * Shows one artifact's icon with an optional counter text, a flash copy and a hover tip. Show
 * binds the data and resets the flash copy; RefreshTip, PlayEffectAnim and the pointer handlers
 * then work from that state. Without an artifact the icon path and the text are empty, and
 * hovering does nothing.
 */
#include "game/ui_run/UILegendArtifact.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/ui_kit/CanvasWidgets.h"
#include "game/ui_kit/UIItemTip.h"

void UILegendArtifact::Awake() { ResolveParts(); }

// Fills only the fields still unset, so parts assigned beforehand are kept. Show calls it too,
// since it may run before Awake.
void UILegendArtifact::ResolveParts() {
    eng::GameObject* go = gameObject();
    if (!ImgIcon) ImgIcon = go->FindComponent<eng::Image>("ImgIcon");
    if (!ImgIconEffAnim) ImgIconEffAnim = go->FindComponent<eng::Image>("ImgIconEffAnim");
    if (!TxtTip) TxtTip = go->FindComponent<eng::Text>("TxtTip");
    // The flash copy never catches the pointer meant for the icon under it.
    if (ImgIconEffAnim) ImgIconEffAnim->raycastTarget = false;
}

void UILegendArtifact::Show(std::shared_ptr<LegendArtifactDefine> data, bool shouldShowTip) {
    ResolveParts();
    DataDefine = std::move(data);
    const std::string icon = DataDefine ? DataDefine->GetIconPath() : std::string();
    if (ImgIcon) ImgIcon->SetSprite(icon);
    if (ImgIconEffAnim) {
        ImgIconEffAnim->SetSprite(icon);
        // Off until PlayEffectAnim, so the copy does not cover the icon.
        ImgIconEffAnim->gameObject()->SetActive(false);
    }
    if (!TxtTip) return;
    TxtTip->gameObject()->SetActive(shouldShowTip);
    if (shouldShowTip) TxtTip->text = DataDefine ? DataDefine->GetTipTxt() : std::string();
}

void UILegendArtifact::RefreshTip() {
    // The text is written only while the counter is switched on. activeSelf looks at the counter
    // alone, so icons hidden by a collapsed list are updated too.
    if (TxtTip && TxtTip->gameObject()->activeSelf()) TxtTip->text = DataDefine ? DataDefine->GetTipTxt() : "";
}

void UILegendArtifact::PlayEffectAnim() {
    if (!gameObject()->activeInHierarchy() || !ImgIconEffAnim) return;
    PlayIconFlash(ImgIconEffAnim.Get(), AnimEffDuration);
}

void UILegendArtifact::StopEffectTweens() { StopIconFlash(ImgIconEffAnim.Get()); }

// Stops a running flash so that it does not go on with an image that is being destroyed.
void UILegendArtifact::OnDestroy() { StopEffectTweens(); }

void UILegendArtifact::OnPointerEnter(eng::PointerEventData&) {
    if (!DataDefine) return;
    const std::string& key = DataDefine->Key;
    UIItemTip* tip = CanvasItemTip();
    if (!tip) return;
    tip->SetDisp(eng::Localization::Translate(key), eng::Localization::Translate(key + "_desc"), TipDispParent.Get());
    // No place to show it: the tooltip shows nothing, so nothing is appended to it either.
    if (TipDispParent) tip->AddExtraTips(&DataDefine->ExtraTips);
}

void UILegendArtifact::OnPointerExit(eng::PointerEventData&) { HideCanvasItemTip(); }

void UILegendArtifact::OnPointerUp(eng::PointerEventData&) { HideCanvasItemTip(); }

void UILegendArtifact::RegisterComponent() {
    eng::ComponentRegistry::Register<UILegendArtifact>(
        "UILegendArtifact", [](UILegendArtifact& c, const nlohmann::json& j) {
            eng::ReadField(j, "UILegendArtifact", "AnimEffDuration", c.AnimEffDuration);
        });
}
