#pragma once
// Floor things the player uses rather than attacks: a tap on one standing on its own cell or a
// cross neighbour during the player step, with the hand shown. When the tap may act, the grid
// records the thing as its last interactive thing and calls DoInteractive; a refusal shows why at
// the thing. The dialog things open an encounter whose option effects (LE_IT...) act on the
// recorded thing and remove it.
#include <string>

#include "game/map/OFTCanBeHit.h"

class OFTInteractiveThing : public OFTCanBeHit {
public:
    // Whether the player may use it now; a refusal text shows at the thing first.
    virtual bool IsCanDoInteractiveHere();
    // A kind's own refusal, already translated; none by default.
    virtual std::string CheckInteractiveAndGetErrTip() { return {}; }
    virtual void DoInteractive() {}

protected:
    // The encounter of that key in the encounter dialog; an unknown key logs and opens nothing.
    static void OpenEncounter(const std::string& key);
};

// Opens the encounter OpenDialogKey in the encounter dialog.
class OFTITDialog : public OFTInteractiveThing {
public:
    std::string OpenDialogKey;
    void DoInteractive() override;
};

// The heart table: a dialog thing whose encounter restores HP.
class OFT_IT_HeartTable : public OFTITDialog {};

// The skull table: opens "ecnt_stg_skull", whose option strikes its cell with LightningCard. Not
// a dialog thing: the table effects leave it alone.
class OFTSkull : public OFTInteractiveThing {
public:
    std::string LightningCard = "nc_skullTable_lightning";
    void DoInteractive() override;
};

void RegisterInteractiveThings();
