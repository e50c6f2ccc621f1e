#pragma once
// The hand's total-effect preview: while cards are selected, one rich-text line with what the
// selection would do to its target (damage with its bonuses, then block), above the hand. A
// second line for the player itself exists and stays empty: the hand shows the target part only.
//
// Promises:
// - MakePreviewRichText is a pure function of the record; a record with nothing to show makes
//   an empty text, and RefreshDisp then shows no line.
// - HideAll hides both lines and nothing else.
#include <string>

#include "engine/core/GameObject.h"
#include "game/combatants/Player.h"

namespace eng {
class Text;
}

class UITotalEffectPreviewCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> TargetActorPreviewGO;
    eng::Ref<eng::Text> TxtTargetActor;
    eng::Ref<eng::GameObject> SelfActorPreviewGO;
    eng::Ref<eng::Text> TxtSelfActor;

    // Finds its parts by name ("TargetActorPreviewGO/TxtTargetActor", "SelfActorPreviewGO/
    // TxtSelfActor") when the fields are unset.
    void Awake() override;

    static std::string MakePreviewRichText(const Player::TotalEffectToActorPreview& p);
    void RefreshDisp(const std::string& richTxtForTarget, const std::string& richTxtForSelf);
    void HideAll();
    bool IsTargetShown() const;

    // A preview with its two lines under `parent`, above the hand, for a template that has none.
    static UITotalEffectPreviewCtrl* BuildUnder(eng::GameObject* parent);
};
