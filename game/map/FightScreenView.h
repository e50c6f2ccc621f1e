#pragma once
// What the grid, its input and the things on it need of the fight screen, which is built above
// them: the fight panel's state, its tips and detail panels, the hand's few answers, and the few
// widgets a thing holds (its HUD, HP bar and plan marker). The fight screen implements it
// (game/ui_fight/FightScreenMapView.cpp); the map names the screen's classes by declaration only.
//
// Every panel call looks the panel up the way the map did itself (the UI root that exists, without
// making one) and does nothing where there is none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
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

class FightScreenView {
public:
    enum class EPanel { None, Hidden, Shown };

    virtual ~FightScreenView() = default;
    // The fight screen's side (defined with it).
    static FightScreenView& Get();

    // ---- the fight panel ----
    virtual EPanel PanelState() const = 0;
    // The canvas of the UI root, for the map input's ray casts onto the hand.
    virtual eng::Canvas* RootCanvas() const = 0;
    // A text tip at a world position; a negative delay keeps the tip's own.
    virtual void PlayTip(eng::Vec2 pos, const std::string& key, float delay) = 0;
    virtual void WeatherTipGoBack() = 0;
    virtual void ShowWeatherTip(StageKinds::EWeather weather, const std::string& descKey) = 0;
    virtual void ShowTileDetail(Crdnt crdnt) = 0;
    virtual void ShowEnemyDetail(Enemy* enemy) = 0;
    virtual void SwitchHoverMode() = 0;

    // ---- the hand ----
    virtual bool IsAnyCardFullDisp() const = 0;
    virtual void UnselectAllCards() = 0;
    // A tap beside the board: the selection goes, unless a side part of the screen keeps it.
    virtual void UnselectCardsOnTapBeside() = 0;
    // A swipe up that began on a card: a selected card is played, another one tapped.
    virtual void SwipeUpCard(UIPlayerCardV3* card) = 0;
    // The card whose frame the object is, when it is one (the card itself may be gone).
    virtual std::optional<eng::Ref<UIPlayerCardV3>> CardOfFrame(const eng::GameObject& hit) const = 0;
    virtual std::vector<std::shared_ptr<CardV3Define>> HandCardDefines() const = 0;

    // ---- the widgets a thing holds ----
    virtual void KeepHUD(OFTCanBeHit& owner, ActorHUDCtrl* hud) = 0;
    virtual void ShowHUDProps(OFTCanBeHit& owner, bool show) = 0;
    virtual void SetHUDSoftOcc(Creature& creature, bool faded) = 0;
    virtual void SetBarValues(SpriteFillProgressBar& bar, int curr, int max) = 0;
    virtual eng::GameObject* BarObject(SpriteFillProgressBar& bar) const = 0;
    virtual eng::GameObject* PlanObject(EnemyPlan& plan) const = 0;
};
