#include "game/ui_run/UIEventDialogLooks.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "game/core/GameAPPGlobal.h"

CG_RECORD_READ(UIEventDialogLooks, DimColor, FrameColor, TitleColor, ContentColor, OptionDefaultColor, OptionHoverColor,
               OptionBackColor, OptionCopyColor, TipColor, InfoBoxColor, FrameSize, FramePos, TitleSize, TitlePos,
               ImgPos, ImgMaxSize, ContentSize, ContentPos, OptionAreaSize, OptionAreaPos, OptionHeight, OptionSpacing,
               TipSize, TitleFontSize, ContentFontSize, OptionFontSize, CardAnchorAPos, CardAnchorBPos, InfoBoxSize,
               InfoBoxOffset, InfoIconSize, InfoNameFontSize, InfoDescFontSize, BackpackBtnSize, BackpackBtnPos,
               CGBtnSize, CGBtnPos, CGHiddenAlpha)

const UIEventDialogLooks& UIEventDialogLooks::Get() {
    static const UIEventDialogLooks fallback;
    static std::shared_ptr<UIEventDialogLooks> loaded;
    if (!loaded && eng::Resources::Resolve("UIEventDialogLooks", {".json"}))
        loaded = GameAPPGlobal::LoadConfAsset<UIEventDialogLooks>("UIEventDialogLooks");
    return loaded ? *loaded : fallback;
}
