#pragma once
// A card of the run with its runtime state: only what the run state, the deck's save and the
// history record read, until the card model lands.
#include <memory>
#include <string>

class CardV3Define {
public:
    struct BaseDefine {
        std::string LocNameKey;  // the card key
        bool IsAttMdl = false;   // an attack-module card
    };
    struct RuntimeState {
        int UpgradeLv = 0;
        int PlayedTimes = 0;
        int PlayedTimesInSess = 0;
        bool MarkAsMustDrawFirst = false;
        bool MarkAsHolding = false;
        int IDInBackpack = 0;
        int SaveInt1 = 0;

        bool operator==(const RuntimeState&) const = default;
    };

    BaseDefine Base;
    bool IsAttMdlCard() const { return Base.IsAttMdl; }
    std::shared_ptr<RuntimeState> RuntimeThings;  // null for a card that never entered a deck
};
