#pragma once
// What the grid, its input and the things on it need of the fight screen, which is built above
// them: the fight panel's state, its tips and detail panels, the hand's few answers, and the few
// widgets a thing holds (its HUD, HP bar and plan marker). The fight screen implements it
// (game/ui_fight/FightScreenMapView.cpp) and game/boot sets it; the map names the screen's classes
// by declaration only. With none set there is no screen: no panel, no canvas, no hand, no widget
// objects, and each call does nothing.
//
// Every panel call looks the panel up the way the map did itself (the UI root that exists, without
// making one) and does nothing where there is none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"
#include "game/map/StageKinds.h"

namespace eng {
class Canvas;
}  // namespace eng
class ActorHUDCtrl;
class CardV3Define;
class Creature;
class Enemy;
class EnemyPlan;
class OFTCanBeHit;
class SpriteFillProgressBar;
class UIPlayerCardV3;

class FightScreenView : public WiredInterface<FightScreenView> {
public:
    enum class EPanel { None, Hidden, Shown };

    virtual ~FightScreenView() = default;
    // ---- the fight panel ----
    virtual EPanel PanelState() const { return EPanel::None; }
    // The canvas of the UI root, for the map input's ray casts onto the hand.
    virtual eng::Canvas* RootCanvas() const { return nullptr; }
    // A text tip at a world position; a negative delay keeps the tip's own.
    virtual void PlayTip(eng::Vec2 /*pos*/, const std::string& /*key*/, float /*delay*/) {}
    virtual void WeatherTipGoBack() {}
    virtual void ShowWeatherTip(StageKinds::EWeather /*weather*/, const std::string& /*descKey*/) {}
    virtual void ShowTileDetail(Crdnt /*crdnt*/) {}
    virtual void ShowEnemyDetail(Enemy* /*enemy*/) {}
    // Whether a screen point lies on a panel that acts on the hovered cell (the tile detail, the
    // enemy hint pad).
    virtual bool IsOnHoverReader(eng::Vec2 /*screen*/) const { return false; }
    virtual void SwitchHoverMode() {}

    // ---- the hand ----
    virtual bool IsAnyCardFullDisp() const { return false; }
    virtual void UnselectAllCards() {}
    // A tap beside the board: the selection goes, unless a side part of the screen keeps it.
    virtual void UnselectCardsOnTapBeside() {}
    // A swipe up that began on a card: a selected card is played, another one tapped.
    virtual void SwipeUpCard(UIPlayerCardV3* /*card*/) {}
    // The card whose frame the object is, when it is one (the card itself may be gone).
    virtual std::optional<eng::Ref<UIPlayerCardV3>> CardOfFrame(const eng::GameObject& /*hit*/) const {
        return std::nullopt;
    }
    virtual std::vector<std::shared_ptr<CardV3Define>> HandCardDefines() const { return {}; }

    // ---- the widgets a thing holds ----
    virtual void KeepHUD(OFTCanBeHit& /*owner*/, ActorHUDCtrl* /*hud*/) {}
    virtual void ShowHUDProps(OFTCanBeHit& /*owner*/, bool /*show*/) {}
    // A dying thing's display hides everything.
    virtual void HideHUD(OFTCanBeHit& /*owner*/) {}
    // A display drawn over the others (hover), marked as covered by another's, and the drawing
    // order of all displays restored (hover leave).
    virtual void HUDToFront(OFTCanBeHit& /*owner*/) {}
    virtual void SetHUDCovered(OFTCanBeHit& /*owner*/, bool /*covered*/) {}
    virtual void RestoreHUDOrder() {}
    virtual void SetHUDSoftOcc(Creature& /*creature*/, bool /*faded*/) {}
    virtual void SetBarValues(SpriteFillProgressBar& /*bar*/, int /*curr*/, int /*max*/) {}
    virtual eng::GameObject* BarObject(SpriteFillProgressBar& /*bar*/) const { return nullptr; }
    virtual eng::GameObject* PlanObject(EnemyPlan& /*plan*/) const { return nullptr; }
};
