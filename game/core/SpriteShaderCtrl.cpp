/*
 * Swaps a sprite's material for one from the table and back. UseShaderByName copies the entry and
 * sets the end time; Update animates the entry's parameter until that time and then calls
 * SetToDefaltShaderMat.
 */
#include "game/core/SpriteShaderCtrl.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void SpriteShaderCtrl::Awake() {
    if (!SR) SR = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (SR) {
        defaultMat = SR->material;
        hasDefaultMat_ = true;
    }
}

void SpriteShaderCtrl::UseShaderByName(const std::string& name, float duration) {
    // For an SR set after Awake: its material is saved once, before the first swap, so a second
    // swap can't save a table material as the default.
    if (SR && !hasDefaultMat_) {
        defaultMat = SR->material;
        hasDefaultMat_ = true;
    }
    auto* table = SpriteShaderDefine::Instance();
    auto* def = table ? table->GetMaterialDefineByName(name) : nullptr;
    if (!def) return;
    currentUse = *def;
    if (SR) SR->material = def->Mat;
    // A duration of 2 at time 5 ends at 7; -1 fails the test for > 0 in Update, so the material
    // stays.
    durationEndAt = duration > 0 ? eng::Time::time() + duration : -1;
}

void SpriteShaderCtrl::Update() {
    if (!currentUse) return;
    float now = eng::Time::time();
    if (!currentUse->IsJustChangeMat && currentUse->Mat)
        currentUse->Mat->SetFloat(currentUse->Variable,
                                  currentUse->Anm.Evaluate(now * currentUse->Speed) * currentUse->Mul);
    if (durationEndAt > 0 && durationEndAt <= now) SetToDefaltShaderMat();
}

void SpriteShaderCtrl::SetToDefaltShaderMat() {
    currentUse.reset();
    if (SR) SR->material = defaultMat;
}
