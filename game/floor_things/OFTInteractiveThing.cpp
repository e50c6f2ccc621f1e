/*
 * Decides whether a tap may use a floor thing and carries out what the use does.
 * IsCanDoInteractiveHere is the shared gate, while each kind supplies its own DoInteractive: the
 * dialog things and the skull go through OpenEncounter, the chest pays and dies. The registration
 * at the end ties each component name to a loader that reads the fields of its template.
 */
#include "game/floor_things/OFTInteractiveThing.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/combatants/Player.h"
#include "engine/core/Template.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChest.h"
#include "game/map/MapComponents.h"
#include "game/run/EncounterConfLoader.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIPanelEventDialog.h"

namespace {
UIPanelGamePlay* FightPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

// The test is activeInHierarchy, so a hand under a hidden parent counts as hidden too.
bool HandShown() {
    UIPanelGamePlay* panel = FightPanel();
    UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
    return hand && hand->gameObject()->activeInHierarchy();
}

void TipAt(OnFloorThing& thing, const std::string& text) {
    UIPanelGamePlay* panel = FightPanel();
    // Without a fight panel or its tip control the text is dropped silently.
    if (!panel || !panel->TxtTipCtrl) return;
    panel->TxtTipCtrl->PlayTxtOnThingPos({thing.transform().position(), text, eng::Color::White()});
}
}  // namespace

bool OFTInteractiveThing::IsCanDoInteractiveHere() {
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    // Refusals up to the step and hand check are silent; those about distance or from the kind
    // itself show a text.
    if (!stage || !player || !stage->RoundCtrl || !stage->RoundCtrl->StepFSM) return false;
    if (stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep" || !HandShown()) return false;
    std::string refusal;
    // Distance comes first, so a thing out of reach never shows its own refusal. With the player
    // at (3, 3), a thing at (3, 3) or (3, 4) is in reach, and one at the diagonal (4, 4) is too
    // far.
    if (Crdnt != player->Crdnt && !GridMapUtils::IsNBGridCross(Crdnt, player->Crdnt))
        refusal = eng::Localization::Translate("ui_tipInteractiveTooFar");
    else
        refusal = CheckInteractiveAndGetErrTip();
    if (refusal.empty()) return true;
    // The check has a visible side effect, so it belongs to an actual tap and not to a test
    // repeated every frame.
    TipAt(*this, refusal);
    return false;
}

void OFTInteractiveThing::OpenEncounter(const std::string& key) {
    // A missing loader is handled like an unknown key.
    auto enc = GameAPPGlobal::EncounterLoader ? GameAPPGlobal::EncounterLoader->GetByKey(key) : nullptr;
    if (!enc) {
        eng::Log::Error("OFTInteractiveThing: no encounter \"" + key + "\" to open");
        return;
    }
    UIPanelEventDialog::ShowOnCanvas(*enc, "", nullptr);
}

// Does not ask the gate itself: the caller must have called IsCanDoInteractiveHere.
void OFTITDialog::DoInteractive() { OpenEncounter(OpenDialogKey); }

// The encounter key is fixed here, so a template can change the skull's lightning card but not its
// encounter.
void OFTSkull::DoInteractive() { OpenEncounter("ecnt_stg_skull"); }

void OFTChest::DoInteractive() {
    // The chest asks the gate again, so a refused call costs no action point and leaves it closed.
    if (!IsCanDoInteractiveHere()) return;
    StageCtrl* stage = StageCtrl::Current();
    if (auto* p = dynamic_cast<Creature*>(stage ? stage->PlayerRuntime.Get() : nullptr)) p->CostActionPoint(1);
    Die();
}

void RegisterInteractiveThings() {
    eng::ComponentRegistry::Register<OFTChest>("OFTChest", [](OFTChest& c, const nlohmann::json& j) {
        // In each loader the fields shared by hittable things are read first, then those of the
        // kind itself.
        LoadHittableTemplateFields(c, j);
        eng::ReadField(j, "OFTChest", "IsLocked", c.IsLocked);
    });
    eng::ComponentRegistry::Register<OFTITDialog>("OFTITDialog", [](OFTITDialog& c, const nlohmann::json& j) {
        LoadHittableTemplateFields(c, j);
        eng::ReadField(j, "OFTITDialog", "OpenDialogKey", c.OpenDialogKey);
    });
    // The heart table adds no members to OFTITDialog, but it needs its own registration to be
    // created as its own type from its own name.
    eng::ComponentRegistry::Register<OFT_IT_HeartTable>("OFT_IT_HeartTable",
                                                   [](OFT_IT_HeartTable& c, const nlohmann::json& j) {
                                                       LoadHittableTemplateFields(c, j);
                                                       eng::ReadField(j, "OFT_IT_HeartTable", "OpenDialogKey",
                                                                      c.OpenDialogKey);
                                                   });
    eng::ComponentRegistry::Register<OFTSkull>("OFTSkull", [](OFTSkull& c, const nlohmann::json& j) {
        LoadHittableTemplateFields(c, j);
        eng::ReadField(j, "OFTSkull", "LightningCard", c.LightningCard);
    });
}
