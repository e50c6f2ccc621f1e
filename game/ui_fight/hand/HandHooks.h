#pragma once
// What the hand asks of the player and of the card plug-ins that the player actor and the
// plug-in framework bring: one hook each, set by the subsystem that owns the member. Unset, a
// hook gives the answer written beside it, so the hand runs (and tests run) without them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Player;
class CardV3Define;

struct HandHooks {
    using CardPtr = std::shared_ptr<CardV3Define>;

    // The player's `extraToDrawCardAmt`, read and reset to 0 by the turn's draw. Unset: 0.
    static inline std::function<int(Player*)> TakeExtraToDrawCardAmt;
    // The player's `hasInitOnPlayStart`. Unset: false.
    static inline std::function<bool(Player*)> HasInitOnPlayStart;
    // Whether the player has a trickster controller (its cards ignore action points). Unset:
    // false.
    static inline std::function<bool(Player*)> HasTricksterCtrl;
    // The player's action-mode machine: the current state's name ("PlrActMdST_Move", ...), and a
    // change with execute that does nothing when the state is current. Unset: no machine.
    static inline std::function<std::string(Player*)> CurrentActMode;
    static inline std::function<void(Player*, const std::string&)> ChangeActMode;
    // The fight panel's item bar has an item selected (unset: false).
    static inline std::function<bool()> IsAnyItemUsing;
    // `RefreshAPCostPreview`, and the re-preparing of the core act after the selection
    // changed (`UnregistAndDestroyAllHLZone`, `CancelAllCorePropPreview`, `GetReadyToDoCoreAct`).
    // Unset: the second runs the creature's own GetReadyToDoCoreAct.
    static inline std::function<void(Player*)> RefreshAPCostPreview;
    static inline std::function<void(Player*)> PrepareCoreActAnew;

    // A right press that plays the selection: the player hovers and clicks the auto-play tile,
    // or else the last clicked cell's tile (`OnHoverCoreActPlacableDo`, `OnClickCoreActPlacableDo`).
    // False when there is no tile to play on. Unset: false.
    static inline std::function<bool(Player*)> RightClickPlay;
    // An exhaust dealer (`ICardV3PlayExtraDealer` by class name) parsing its parameters and
    // running DealCardPlay(card, player). False when the class cannot be made. Unset: false.
    static inline std::function<bool(const std::string& className, const std::string& strParams, CardV3Define*,
                                     Player*)>
        RunExhaustDealer;
    // A `CardUsableFilter` by class name asked CanUseThisCard: the answer with the refusal text
    // in err; none when the class cannot be made. Unset: none.
    static inline std::function<std::optional<bool>(const std::string& className, CardV3Define*, Player*,
                                                    const std::vector<CardPtr>& hand, std::string& err)>
        CanUseByFilter;

    // An ability card has reached the table's ability pile: the top bar's count refreshes.
    static inline std::function<void()> AbilityReachedPile;

    static void Reset() {
        AbilityReachedPile = nullptr;
        IsAnyItemUsing = nullptr;
        TakeExtraToDrawCardAmt = nullptr;
        HasInitOnPlayStart = nullptr;
        HasTricksterCtrl = nullptr;
        CurrentActMode = nullptr;
        ChangeActMode = nullptr;
        RefreshAPCostPreview = nullptr;
        PrepareCoreActAnew = nullptr;
        RightClickPlay = nullptr;
        RunExhaustDealer = nullptr;
        CanUseByFilter = nullptr;
    }
};
