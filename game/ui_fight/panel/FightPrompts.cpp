/*
 * Builds two prompt lines, both inactive at first, and decides each frame whether the second one
 * shows. The start-cell line is handed to the panel's show and hide lists and is not switched here
 * again. The tap-again line belongs to a component whose Update asks NextTapPlays and sets the
 * line to match, so no other code has to report a tap or a selection change.
 */
#include "game/ui_fight/panel/FightPrompts.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"

CG_RECORD_READ(UIFightPromptLooks, StartCellPos, TapAgainPos, Size, FontSize, BackColor, StartCellTxtColor,
               TapAgainTxtColor)

const UIFightPromptLooks& UIFightPromptLooks::Get() { return LooksAsset<UIFightPromptLooks>("UIFightPromptLooks"); }

// With the last tap on (3,4), hovering (3,4) over a player's "EmptyPath" slice gives true, while
// moving to (3,5) gives false. A non-null map implies a non-null stage, so the stage needs no test
// of its own.
bool UITapAgainTip::NextTapPlays() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (!map || !player || stage->HasStageEnd() || !map->CanDoMapInputNow() || map->IsHoverMode()) return false;
    const Crdnt h = map->MouseHoverCrdnt();
    // The bounds test comes first, so an off-map hover cannot match a last-click cell that is
    // itself off the map.
    if (!GridMapUtils::IsInMap(h) || !(h == map->GetLastClickCrdnt())) return false;
    auto* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    if (panel && panel->CardPlayCtrl && panel->CardPlayCtrl->IsAnyCardFullDisp()) return false;
    // Slices without Info or an owner are skipped, and another owner's slices do not count. The
    // names are compared as exact strings, so renaming either slice kind silently stops the tip.
    for (HighlightSliceV3* s : map->GetHLSliceHere(h))
        if (s->Info && s->BelongTo && s->BelongTo->Owner.Get() == player &&
            (s->Info->SliceName == "AttRelease" || s->Info->SliceName == "EmptyPath"))
            return true;
    return false;
}

void UITapAgainTip::Update() {
    const bool show = NextTapPlays();
    // The line is switched only when its state differs, not on every frame.
    if (Line && Line->activeSelf() != show) Line->SetActive(show);
}

namespace {
eng::GameObject* PromptLine(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, eng::Color txtColor,
                            const std::string& key) {
    using namespace MenuWidgets;
    const UIFightPromptLooks& looks = UIFightPromptLooks::Get();
    eng::GameObject* line = Box(name, parent, looks.Size, pos, looks.BackColor, false)->gameObject();
    eng::Text* t = Label("Txt", line, looks.Size, {}, looks.FontSize);
    t->color = txtColor;
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    line->SetActive(false);
    return line;
}
}  // namespace

void BuildFightPrompts(UIPanelGamePlay& panel) {
    const UIFightPromptLooks& looks = UIFightPromptLooks::Get();
    eng::GameObject* root = panel.gameObject();
    eng::GameObject* start =
        PromptLine("StartCellPrompt", root, looks.StartCellPos, looks.StartCellTxtColor, "ui_tips_chooseStartCell");
    panel.StartCellPrompt = start;
    panel.GOListShowOnPlayerSetPos.emplace_back(start);
    panel.GOListHideOnPlayStart.emplace_back(start);
    // The tip's owner stays active to look each frame; only its line comes and goes.
    auto* tip = MenuWidgets::Node("TapAgainTip", root, looks.Size, {})->AddComponent<UITapAgainTip>();
    tip->Line = PromptLine("TapAgainLine", tip->gameObject(), looks.TapAgainPos, looks.TapAgainTxtColor,
                           "ui_tips_tapAgainToPlay");
    panel.TapAgainTip = tip;
}
