/*
 * Loads the shared palette; a colour added to UIPalette must be listed here to be read.
 */
#include "game/ui_kit/UIPalette.h"

#include "engine/core/Fields.h"
#include "game/ui_kit/LooksAsset.h"

CG_RECORD_READ(UIPalette, Text, WorldText, Panel, Slot, Popup, TipBox, TipTitle, Bar, Banner, Button, Confirm, Warning,
               Highlight, Accent)

const UIPalette& UIPalette::Get() { return LooksAsset<UIPalette>("UIPalette"); }
