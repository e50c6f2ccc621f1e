#pragma once
// The pop-up trap machine. A pop-up trap lies hidden (its cell walkable) and watches threatened
// cells through trigger things; in the environment step it pops when a creature stood on a
// trigger at the round's start or when its self-pop round has come, provided its cell is free,
// and then blocks its cell. The next environment step fires it: the variant attacks, the triggers
// and the hover zone go, and the trap removes itself DelayDestroyDuration later. A walk over a
// hidden trap sets off nothing. The before-enemy and before-player steps also ask it to fire, but
// every pop sets the environment step as the fire step, so those calls fire nothing.
//
// UseCardKey names the enemy card whose placeable tiles from the trap's cell are the default hover
// zone and the player's warning area; a key that names no card gives neither (one warning when the
// trap enters play), and the trap still pops and fires.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/floor_things/OFTTrap.h"

class CardV3Define;
struct HighlightTileInfo;
class TrapPop;
namespace eng {
class ParticleSystem;
}

// A marker on one threatened cell; never blocks it. At the trigger pass a creature standing on it
// makes its trap ready to pop.
class TrapPopTrigger : public OnFloorThing {
public:
    static constexpr const char* kTemplatePath = "Prefabs/OnMapThings/Comm/Traps/TrapPopTrigger";
    eng::Ref<TrapPop> ToPopTrap;
    void RefreshOnMyTurnStart() override;
};

class TrapPop : public OFTTrap {
public:
    enum class EState { Hide = 0, Ready = 1, Fired = 2 };
    enum class EFireAtRoundStep { EnvRoundStep = 0, BeforeEnemyRoundStep = 1, BeforePlayerRoundStep = 2 };

    // Template values.
    eng::Ref<eng::ParticleSystem> PopPS;
    std::string PopPSPath;  // the template's path to PopPS below the trap, resolved on wake
    float DelayDestroyDuration = 1;
    std::string UseCardKey;
    std::string PSOnPop = "Prefabs/FXEffectInStage/PS_SandPopOut";
    std::string SoundOnPop = "EnvInteractives/MoveOutFromSand";
    std::string SoundAtFire;
    ::Crdnt SelfPopUpRoundAtRng{2, 5};

    std::vector<eng::Ref<TrapPopTrigger>> RuntimeRelTriggers;
    EState state = EState::Hide;
    bool isReadyToPop = false;
    int selfPopAt = 0;
    EFireAtRoundStep fireAtRoundStep = EFireAtRoundStep::EnvRoundStep;
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    TrapPop();
    void Awake() override;

    EState State() const { return state; }
    bool IsReadyToPop() const { return isReadyToPop; }
    int SelfPopAt() const { return selfPopAt; }

    // Hidden and walkable, not trickster-triggerable, the self-pop round drawn, the triggers
    // placed 0.15 s later.
    void RefreshOnPlayStart() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void OnBeTrampled(OnFloorThing*) override {}
    void OnBeTrampledLeave(OnFloorThing*) override {}
    // None unless Ready; the cells of UseCardKey's placeable tiles (empty without such a card).
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override;

    // The variants place their triggers here (the base places none).
    virtual void DelayMineTriggers() {}
    void SetReadyToPop() { isReadyToPop = true; }
    // Pops a hidden trap whose cell is free; answers whether it popped.
    bool CheckAndPop();
    virtual void PopAndReady();
    // Fires a Ready trap when the current round step is its fire step.
    virtual void TryToFire();
    // Fires at once, whatever the step (the trickster's trigger-now).
    virtual void FireDirectly() { Fire(); }
    virtual void Fire();
    // Replays PopPS from the start; the template's pop animation calls it ("PlayPopPS").
    void PlayPopPS();
    virtual void ShowHighlightActionZone();
    // The hover zone's tiles, or none; the base: UseCardKey's placeable tiles.
    virtual std::optional<std::vector<HighlightTileInfo>> GetToRunHighlightZone();
    virtual void DestroyHLActionZone();

protected:
    // Binds the free animator's frame events that name `call` to `run`.
    void BindAnimCall(const std::string& call, const std::function<void()>& run);
    // A fresh copy of the enemy card UseCardKey, or none.
    std::shared_ptr<CardV3Define> UseCardCopy() const;
    // The cells of UseCardKey's placeable tiles from the trap's cell, with no user; none without
    // the card.
    std::optional<std::vector<::Crdnt>> UseCardPlaceableCells() const;
    // A trigger from the pool at the cell, reporting to this trap.
    void PlaceTriggerAt(::Crdnt cell);
    // The cells of the four straight lines (X_Positive, Y_Negative, X_Negative, Y_Positive) of up
    // to `length` cells beyond the trap inside the grid, each walked outward and stopped after the
    // first cell that cannot be entered (that cell included).
    std::vector<::Crdnt> LinesStoppedAfterBlock(int length) const;
    // Triggers along the four lines of 3 cells: every enterable cell gets one; a blocked cell ends
    // its line unless `letsLineGoOn` holds for it (it then gets one too).
    void PlaceTriggersOnLines(const std::function<bool(::Crdnt)>& letsLineGoOn);
};
