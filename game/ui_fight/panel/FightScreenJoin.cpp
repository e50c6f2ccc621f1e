#include "game/ui_fight/panel/FightScreenJoin.h"

#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyHooks.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/fight/FTRoundEnemySteps.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerHooks.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FloatingTips.h"

namespace {
UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

ActorHUDCtrl* HUDOf(OFTCanBeHit* thing) { return thing ? thing->ActorHUD.Get() : nullptr; }

// The banner, or the step goes on at once when the panel has none.
void ShowBanner(bool player, std::function<void()> onEnd) {
    UIPanelGamePlay* panel = FightPanel();
    UIRoundTip* tip = panel ? panel->RoundTip.Get() : nullptr;
    if (!tip || !tip->gameObject()->activeInHierarchy()) {
        if (onEnd) onEnd();
        return;
    }
    player ? tip->ShowPlayerRoundTip(std::move(onEnd)) : tip->ShowEnemyRoundTip(std::move(onEnd));
}

const std::string kBodyEffDir = "Prefabs/OnBodyDispEffects/";
}  // namespace

void JoinFightScreen() {
    JoinFloatingTips();
    PlayerHooks::ShowAsPlayerSetPosToStart = [] {
        if (UIPanelGamePlay* p = FightPanel()) p->ShowAsPlayerSetPosToStart();
    };
    PlayerHooks::ShowPlayStartWidgets = [] {
        if (UIPanelGamePlay* p = FightPanel()) p->ShowOnPlayStart();
    };
    PlayerHooks::ShowPlayerRoundTip = [](std::function<void()> onEnd) { ShowBanner(true, std::move(onEnd)); };
    FTRoundEnemyStepHooks::ShowEnemyRoundTip = [](std::function<void()> onEnd) { ShowBanner(false, std::move(onEnd)); };
    // The card pick overlay is not built yet: it never shows.
    PlayerHooks::IsCardPickPanelShown = [] { return false; };
    PlayerHooks::RefreshAllPropWidgets = [] {
        if (UIPanelGamePlay* p = FightPanel()) p->RefreshAllPropThings();
    };
    StageCtrl::RefreshRoundDisplaysHook = [](int) {
        if (UIPanelGamePlay* p = FightPanel()) {
            p->RefreshRoundNum();
            p->RefreshAllPropThings();
        }
    };

    OFTCanBeHit::CreateHUDForActor = [](OFTCanBeHit* owner) { return UIStageActorHUDCtrl::CreateHUDForActor(owner); };
    EnemyHooks::SetEnemyPlan = [](Enemy* e, const std::shared_ptr<CardV3Define>& card, bool withShow) {
        if (ActorHUDCtrl* hud = HUDOf(e)) hud->SetEnemyPlan(card, withShow);
    };
    EnemyHooks::HideEnemyPlan = [](Enemy* e) {
        if (ActorHUDCtrl* hud = HUDOf(e)) hud->HideEnemyPlan();
    };
    EnemyHooks::ShowMyTurnTip = [](Creature* c) {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->ShowMyTurnTip();
    };
    EnemyHooks::HideMyTurnTip = [](Creature* c) {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->HideMyTurnTip();
    };
    HSDealerHooks::HideEnemyPlans = [](bool hide) {
        StageCtrl* stage = StageCtrl::Current();
        if (!stage) return;
        for (Enemy* e : stage->GetAllEnemies(true))
            if (ActorHUDCtrl* hud = HUDOf(e)) hide ? hud->HideEnemyPlan() : hud->ShowEnemyPlan();
    };
    // The top bar's state list is not built yet: its refresh has nothing to redraw.
    HSDealerHooks::RefreshPlayerHSList = [] {};
    // A body effect is a copy of its template under the thing, named after the effect, so that
    // taking it away finds it by name.
    HSDealerHooks::BodyEffect = [](OFTCanBeHit* t, const std::string& name, bool show) {
        if (!t || name.empty()) return;
        eng::GameObject* at = t->SR ? t->SR->gameObject() : t->gameObject();
        if (!show) {
            for (auto& c : at->children())
                if (c->name() == name && !c->IsDestroying()) eng::Destroy(c.get());
            return;
        }
        if (!eng::Templates::Exists(kBodyEffDir + name)) return;
        if (eng::GameObject* go = eng::Templates::Instantiate(kBodyEffDir + name, at)) go->SetName(name);
    };
    HSDealerHooks::PooledEffect = [](const std::string& path, ::Crdnt at) {
        Map64Ctrl* map = StageCtrl::CurrentMap();
        if (!map || !eng::Templates::Exists(path)) return;
        if (eng::GameObject* go = eng::Templates::Instantiate(path))
            go->transform().SetPosition(map->GetPosOnTile(at, false));
    };
}
