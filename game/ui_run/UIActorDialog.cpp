/*
 * Gives the typewriter a speaker: a translated name, a portrait looked up by speaker key, and a
 * dark or focused look. Awake resolves the references and bakes the box colour into a sprite
 * before the typewriter's own setup; PlayActorPages then sets name and portrait and hands the line
 * to ShowPages. Focus has no flag of its own: the portrait's colour is the state, read by GoDark
 * and set back to white by ResumeFocus. Both speaker boxes share the helpers that recolour images
 * and shadows.
 */
#include "game/ui_run/UIActorDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"

namespace {
void DarkenUnder(eng::GameObject* root, float duration) {
    for (auto* img : root->GetComponentsInChildren<eng::Image>(true)) {
        // The fade outlives this call, so its callbacks hold a Ref instead of the raw pointer:
        // once the image is gone, the getter answers white and the setter does nothing.
        eng::Ref<eng::Image> ref = img;
        eng::Tweens::DOColor(
            img, [ref] { return ref ? ref->color : eng::Color::White(); },
            [ref](eng::Color c) {
                if (ref) ref->color = c;
            },
            UIActorDialog::kDarkColor, duration);
    }
    for (auto* sh : root->GetComponentsInChildren<eng::Shadow>(true)) sh->effectColor = UIActorDialog::kDarkColor;
}

void FocusUnder(eng::GameObject* root, eng::Color shadowColor, bool stopFades) {
    for (auto* img : root->GetComponentsInChildren<eng::Image>(true)) {
        // The kill comes before the white is set; a fade left running would go on writing grey
        // over it.
        if (stopFades) eng::Tweens::Kill(img);
        img->color = eng::Color::White();
    }
    for (auto* sh : root->GetComponentsInChildren<eng::Shadow>(true)) sh->effectColor = shadowColor;
}

// Only a box in full focus darkens: one already dark or darkening is left as it is.
bool InFocus(const eng::Image* portrait) { return !portrait || portrait->color == eng::Color::White(); }
}  // namespace

std::string UIActorDialog::PortraitPath(const std::string& charactorKey) { return "Sprites/Portraits/" + charactorKey; }

void UIActorDialog::Awake() {
    // A reference set beforehand wins over the path.
    if (!ImgPortrait && !ImgPortraitPath.empty())
        ImgPortrait = gameObject()->FindComponent<eng::Image>(ImgPortraitPath);
    if (!TxtCharactorName && !TxtCharactorNamePath.empty())
        TxtCharactorName = gameObject()->FindComponent<eng::Text>(TxtCharactorNamePath);
    if (auto* bg = GetComponent<eng::Image>(); bg && BoxColor.a > 0) {
        bg->sprite = eng::Sprite::Solid(4, 4, BoxColor);
        bg->color = eng::Color::White();
    }
    TextTypeWriter::Awake();
}

void UIActorDialog::SetPortrait(std::shared_ptr<eng::Sprite> sprite) {
    if (!ImgPortrait) return;
    ImgPortrait->sprite = std::move(sprite);
    // An image without a sprite would draw a plain block: an empty portrait draws nothing.
    ImgPortrait->SetEnabled(ImgPortrait->sprite != nullptr);
    if (ImgPortrait->sprite) ImgPortrait->SetNativeSize();
}

void UIActorDialog::PlayActorPages(const std::string& charactorKey, const std::string& contentKey,
                                   const TextTypeWriter::ShowParams& params) {
    if (TxtCharactorName) TxtCharactorName->text = eng::Localization::Translate(charactorKey);
    const std::string path = PortraitPath(charactorKey);
    // The file is looked for before loading, so a speaker without a picture gets an empty
    // portrait. An empty key is ruled out first, as its path would be the bare folder.
    SetPortrait(!charactorKey.empty() && eng::Resources::Resolve(path, {".png"}) ? eng::Sprite::Load(path) : nullptr);
    // Comes last because an empty translation ends the pages inside this call; the callbacks then
    // find name and portrait already set.
    ShowPages(eng::Localization::Translate(contentKey), &params);
}

void UIActorDialog::GoDark() {
    if (!InFocus(ImgPortrait.Get())) return;
    DarkenUnder(gameObject(), DarkFadeDuration);
}

void UIActorDialog::ResumeFocus() { FocusUnder(gameObject(), TextShadowColor, true); }

void UIDialog::GoDark() {
    if (!InFocus(ImgPortrait.Get())) return;
    DarkenUnder(gameObject(), DarkFadeDuration);
}

void UIDialog::ResumeFocus() { FocusUnder(gameObject(), TextShadowColor, false); }

// Points into CharactorDefines, so the result holds until that vector is changed.
const DialogCharactorDefConf::DialogCharactorDef* DialogCharactorDefConf::GetCharactorDefByKey(
    const std::string& key) const {
    for (const auto& def : CharactorDefines)
        if (def.NameKey == key) return &def;
    return nullptr;
}

void UIActorDialog::RegisterComponent() {
    using json = nlohmann::json;
    eng::ComponentRegistry::Register<UIActorDialog>("UIActorDialog", [](UIActorDialog& d, const json& j) {
        const char* rec = "UIActorDialog";
        eng::ReadField(j, rec, "CharNormalDuration", d.CharNormalDuration);
        eng::ReadField(j, rec, "EnglishLikeDTimes", d.EnglishLikeDTimes);
        eng::ReadField(j, rec, "CharWaitMiddleDuration", d.CharWaitMiddleDuration);
        eng::ReadField(j, rec, "CharWaitLongDuration", d.CharWaitLongDuration);
        eng::ReadField(j, rec, "BipInterval", d.BipInterval);
        // The keys named after references carry template paths, so they fill the path strings;
        // Awake turns the portrait and name paths into references.
        eng::ReadField(j, rec, "TxtMesh", d.TxtMeshPath);
        eng::ReadField(j, rec, "GOTipNextPage", d.GOTipNextPagePath);
        eng::ReadField(j, rec, "GOTipEndPages", d.GOTipEndPagesPath);
        eng::ReadField(j, rec, "ImgPortrait", d.ImgPortraitPath);
        eng::ReadField(j, rec, "TxtCharactorName", d.TxtCharactorNamePath);
        eng::ReadField(j, rec, "DarkFadeDuration", d.DarkFadeDuration);
        eng::ReadField(j, rec, "TextShadowColor", d.TextShadowColor);
        eng::ReadField(j, rec, "BoxColor", d.BoxColor);
    });
}
