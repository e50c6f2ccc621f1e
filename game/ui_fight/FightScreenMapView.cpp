// The fight screen's side of what the grid, its input and the things on it ask of it
// (game/map/FightScreenView.h). It keeps nothing: each call finds the panel as it stands.
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/Creature.h"
#include "game/map/FightScreenView.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/EnemyPlan.h"
#include "game/ui_fight/panel/FightScreenJoin.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

namespace {
// The UI root, without making one when there is none.
UIGameCanvas* Root() {
    // The scene search is the fallback for a root that has not registered itself yet, and it is
    // skipped while the game quits.
    UIGameCanvas* ui = UIGameCanvas::Existing();
    if (!ui && !UIGameCanvas::IsQuitting()) ui = eng::SceneManager::FindObjectOfType<UIGameCanvas>();
    return ui;
}

UIPanelGamePlay* FightPanel() {
    // Null when there is no root, when its field is empty, and when the panel there is of another
    // type.
    UIGameCanvas* ui = Root();
    return ui ? dynamic_cast<UIPanelGamePlay*>(ui->PanelGamePlay.Get()) : nullptr;
}

UICardPlayCtrlV3* Hand() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->CardPlayCtrl.Get() : nullptr;
}

// Counts the parents too: an object switched on under a hidden parent is not shown.
bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

// Any side part of the fight screen that keeps the selection through a tap beside the board.
bool AnySidePartShown(const UIPanelGamePlay& p) {
    // Some parts are components and need a null check before their object is asked for; the others
    // are game objects, whose null Shown handles itself.
    return (p.EnemyDetail && Shown(p.EnemyDetail->gameObject())) || Shown(p.TricksterEditTrapPanel.Get()) ||
           Shown(p.TricksterNaturePwr.Get()) || Shown(p.TricksterTriggerDirectional.Get()) ||
           (p.GridOptions && Shown(p.GridOptions->gameObject())) || Shown(p.ChargePileUpgradeCtrl.Get());
}

// Calls that need the panel or one of its parts do nothing, or answer with an empty or false
// value, when it is missing, so the callers need no checks of their own. The HUD calls do not go
// through the panel: they use the handle that KeepHUD stored in the thing itself.
class FightScreenMapView final : public FightScreenView {
public:
    EPanel PanelState() const override {
        // A missing panel and a hidden one are different answers, so a caller can tell "no fight
        // screen" from "fight screen closed for now".
        UIPanelGamePlay* panel = FightPanel();
        if (!panel) return EPanel::None;
        return panel->gameObject()->activeInHierarchy() ? EPanel::Shown : EPanel::Hidden;
    }
    eng::Canvas* RootCanvas() const override {
        // Found even while the game quits, as the map input always did.
        UIGameCanvas* ui = UIGameCanvas::Existing();
        if (!ui) ui = eng::SceneManager::FindObjectOfType<UIGameCanvas>();
        return ui ? ui->gameObject()->GetComponent<eng::Canvas>() : nullptr;
    }
    void PlayTip(eng::Vec2 pos, const std::string& key, float delay) override {
        UIPanelGamePlay* panel = FightPanel();
        if (!panel || !panel->TxtTipCtrl) return;
        UITxtTipCtrl::TxtTipParamDefine param(pos, eng::Localization::Translate(key), eng::Color::White());
        // A negative delay keeps the default of the parameter object; zero is a real value and
        // means at once.
        if (delay >= 0) param.delay = delay;
        panel->TxtTipCtrl->PlayTxtOnThingPos(param);
    }
    void WeatherTipGoBack() override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->WeatherGridTip) panel->WeatherGridTip->GoBack();
    }
    void ShowWeatherTip(StageKinds::EWeather weather, const std::string& descKey) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->WeatherGridTip)
            panel->WeatherGridTip->ShowWeatherTip(weather, descKey);
    }
    void ShowTileDetail(Crdnt crdnt) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->TileDetailCtrl)
            panel->TileDetailCtrl->ShowAllDetailOnMapTile(crdnt);
    }
    bool IsOnHoverReader(eng::Vec2 screen) const override {
        UIPanelGamePlay* panel = FightPanel();
        if (!panel) return false;
        eng::GameObject* detail = panel->TileDetailCtrl ? panel->TileDetailCtrl->gameObject() : nullptr;
        eng::GameObject* pad = panel->EnemyDetailPad ? panel->EnemyDetailPad->gameObject() : nullptr;
        // A cast hits only what is switched on: with both readers hidden, none can be under it.
        if (!(detail && detail->activeInHierarchy()) && !(pad && pad->activeInHierarchy())) return false;
        // A hit is usually on some child of a reader, so each one is followed up through its
        // parents. An absent reader cannot match by accident, because go is not null inside the
        // loop.
        for (const eng::RaycastResult& hit : eng::EventSystem::RaycastAll(screen))
            for (eng::GameObject* go = hit.gameObject; go; go = go->parent())
                if (go == detail || go == pad) return true;
        return false;
    }
    void ShowEnemyDetail(Enemy* enemy) override {
        // The enemy is tested before the panel's parts are used, so a null enemy leaves an open
        // detail as it is.
        if (UIPanelGamePlay* panel = FightPanel(); enemy && panel && panel->EnemyDetail)
            panel->EnemyDetail->ShowDetail(enemy);
    }
    void SwitchHoverMode() override {
        if (UIPanelGamePlay* panel = FightPanel()) panel->SwitchHoverMode();
    }

    bool IsAnyCardFullDisp() const override {
        UICardPlayCtrlV3* hand = Hand();
        return hand && hand->IsAnyCardFullDisp();
    }
    void UnselectAllCards() override {
        if (UICardPlayCtrlV3* hand = Hand()) hand->UnselectAllCards();
    }
    void UnselectCardsOnTapBeside() override {
        UIPanelGamePlay* panel = FightPanel();
        UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
        // The visible unselect button stands for a selection that can be dropped. An open side
        // part keeps the selection, since the tap may belong to work in that part.
        if (hand && Shown(hand->BtnUnselectCards.Get()) && !AnySidePartShown(*panel)) hand->UnselectAllCards();
    }
    void SwipeUpCard(UIPlayerCardV3* card) override {
        UIPanelGamePlay* panel = FightPanel();
        UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
        if (!card || !hand || !hand->FSM) return;
        // Nothing is done without a card, a hand or its state machine, and hover mode then stays
        // as it is too.
        const std::vector<UIPlayerCardV3*>& selected = hand->GetAllSelectedCards();
        if (!selected.empty() && std::find(selected.begin(), selected.end(), card) != selected.end()) {
            // A second swipe on a selected card acts as a right click. The pointer exit is sent
            // first, so that the card leaves its hover state before the click is handled.
            card->OnPointerExit(nullptr);
            card->RunRightClickEvent();
        } else {
            // A card not yet selected is treated as tapped.
            card->RunTapEvent();
        }
        // Both paths end hover mode. The panel needs no check here, because the hand tested above
        // was taken from it.
        panel->CancelHoverMode();
    }
    std::optional<eng::Ref<UIPlayerCardV3>> CardOfFrame(const eng::GameObject& hit) const override {
        // Two kinds of "no card" are kept apart: nullopt means that the object is no card frame at
        // all, while an empty reference inside the optional means a frame that has no card.
        UIBaseDispFrame* frame = hit.GetComponent<UIBaseDispFrame>();
        if (!frame) return std::nullopt;
        return frame->BelongCard;
    }
    std::vector<std::shared_ptr<CardV3Define>> HandCardDefines() const override {
        UICardPlayCtrlV3* hand = Hand();
        return hand ? hand->GetAllHandCardDefine() : std::vector<std::shared_ptr<CardV3Define>>{};
    }

    // The other HUD calls below read this handle; before it is set, or after its HUD is destroyed,
    // they do nothing.
    void KeepHUD(OFTCanBeHit& owner, ActorHUDCtrl* hud) override { owner.ActorHUD = hud; }
    void ShowHUDProps(OFTCanBeHit& owner, bool show) override {
        ActorHUDCtrl* hud = owner.ActorHUD.Get();
        if (!hud) return;
        if (show)
            hud->ReqShowProps();
        else
            hud->ReqHideProps();
    }
    void HideHUD(OFTCanBeHit& owner) override {
        if (ActorHUDCtrl* hud = owner.ActorHUD.Get()) hud->HideAll();
    }
    void HUDToFront(OFTCanBeHit& owner) override {
        // The last sibling is drawn over the others, so this HUD lies on top until RestoreHUDOrder
        // sorts them again.
        if (ActorHUDCtrl* hud = owner.ActorHUD.Get()) hud->gameObject()->SetAsLastSibling();
    }
    void SetHUDCovered(OFTCanBeHit& owner, bool covered) override {
        if (ActorHUDCtrl* hud = owner.ActorHUD.Get()) hud->ShowAsHUDOcc(covered);
    }
    // Works on the whole layer and not on one owner, so it needs no handle.
    void RestoreHUDOrder() override { UIStageActorHUDCtrl::RefreshHUDLayer(); }
    void SetHUDSoftOcc(Creature& creature, bool faded) override {
        if (ActorHUDCtrl* hud = creature.ActorHUD.Get()) hud->CheckAndShowAsHUDSoftOcc(faded);
    }
    // The bar and plan calls take references, so the caller guarantees that the object exists.
    void SetBarValues(SpriteFillProgressBar& bar, int curr, int max) override { bar.SetValues(curr, max); }
    eng::GameObject* BarObject(SpriteFillProgressBar& bar) const override { return bar.gameObject(); }
    eng::GameObject* PlanObject(EnemyPlan& plan) const override { return plan.gameObject(); }
};
}  // namespace

FightScreenView& FightScreenViewOfScreen() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. One instance serves every fight because it has no fields.
    static FightScreenMapView view;
    return view;
}
