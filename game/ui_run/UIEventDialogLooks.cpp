/*
 * Ties the encounter dialog's looks to their configuration record: the macro names the fields that
 * can be read, and Get hands out a shared read-only value.
 */
#include "game/ui_run/UIEventDialogLooks.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_kit/LooksAsset.h"

// A new field must be listed here too, or the asset cannot change it.
CG_RECORD_READ(UIEventDialogLooks, DimColor, FrameColor, TitleColor, ContentColor, OptionDefaultColor, OptionHoverColor,
               OptionBackColor, OptionCopyColor, TipColor, InfoBoxColor, FrameSize, FramePos, TitleSize, TitlePos,
               ImgPos, ImgMaxSize, ContentSize, ContentPos, OptionAreaSize, OptionAreaPos, OptionHeight, OptionSpacing,
               TipSize, TitleFontSize, ContentFontSize, OptionFontSize, CardAnchorAPos, CardAnchorBPos, InfoBoxSize,
               InfoBoxOffset, InfoIconSize, InfoNameFontSize, InfoDescFontSize, BackpackBtnSize, BackpackBtnPos,
               CGBtnSize, CGBtnPos, CGHiddenAlpha)

const UIEventDialogLooks& UIEventDialogLooks::Get() { return LooksAsset<UIEventDialogLooks>("UIEventDialogLooks"); }
