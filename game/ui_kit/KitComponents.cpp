/*
 * Ties the kit's widget classes to the names that object templates use for them. Widgets with
 * values worth setting in a template get a small reader that copies JSON keys into the component's
 * fields; the rest are registered by name alone. Everything happens in one call, and no state is
 * kept here beyond what the component registry stores.
 */
#include "game/ui_kit/KitComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/CanvasWidgets.h"
#include "game/ui_kit/LayoutWidgets.h"
#include "game/ui_kit/Tabs.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIHoldingStateDisp.h"

namespace {
using json = nlohmann::json;
// Registers T without a reader, so this file takes no fields for it from a template. A widget that
// gains a template field has to move from this helper to a Register call with a reader.
template <class T>
void Plain(const char* name) {
    eng::ComponentRegistry::Register<T>(name);
}
}  // namespace

// The class name is spelled out at registration and again in every ReadField call, and each field
// name is repeated as its JSON key. Renaming a class or field therefore means changing the strings
// too, or existing templates no longer match.
void RegisterKitComponents() {
    using eng::ComponentRegistry;
    using eng::ReadField;
    ComponentRegistry::Register<ButtonEX>("ButtonEX", [](ButtonEX& c, const json& j) {
        ReadField(j, "ButtonEX", "CanBeSelected", c.CanBeSelected);
        ReadField(j, "ButtonEX", "SoundEffPath", c.SoundEffPath);
    });
    ComponentRegistry::Register<ButtonLongpress>("ButtonLongpress", [](ButtonLongpress& c, const json& j) {
        ReadField(j, "ButtonLongpress", "RunDuration", c.RunDuration);
        ReadField(j, "ButtonLongpress", "Usable", c.Usable);
    });
    ComponentRegistry::Register<UIDelayInteractableBtn>(
        "UIDelayInteractableBtn",
        [](UIDelayInteractableBtn& c, const json& j) { ReadField(j, "UIDelayInteractableBtn", "Delay", c.Delay); });
    ComponentRegistry::Register<DelayInteractive>("DelayInteractive", [](DelayInteractive& c, const json& j) {
        ReadField(j, "DelayInteractive", "Delay", c.Delay);
    });
    // SelectDefaultOnEnabled makes the group select its default tab on enabling and reset that
    // tab's state on disabling. The tabs themselves are not read here; the group collects them in
    // ReloadAllHeads.
    ComponentRegistry::Register<UITabGroupCtrl>("UITabGroupCtrl", [](UITabGroupCtrl& c, const json& j) {
        ReadField(j, "UITabGroupCtrl", "DefaultSelectIdx", c.DefaultSelectIdx);
        ReadField(j, "UITabGroupCtrl", "SelectDefaultOnEnabled", c.SelectDefaultOnEnabled);
    });
    ComponentRegistry::Register<UITab>("UITab", [](UITab& c, const json& j) {
        ReadField(j, "UITab", "NameKey", c.NameKey);
        // This colour is painted on the tab's image while it is selected; the unselected colour is
        // taken from the image itself when the tab wakes.
        ReadField(j, "UITab", "OnSelectColor", c.OnSelectColor);
    });
    ComponentRegistry::Register<UIAutoScrollingText>("UIAutoScrollingText", [](UIAutoScrollingText& c, const json& j) {
        ReadField(j, "UIAutoScrollingText", "ScrollSpeed", c.ScrollSpeed);
        // In seconds; the scroll routine treats 0.01 or less as no delay.
        ReadField(j, "UIAutoScrollingText", "ScrollDelay", c.ScrollDelay);
        // The enum is read through an int that starts at the current value and is written back
        // only if the key was read and names a real direction. A template value of 2, for example,
        // leaves the default Horizontal in place.
        int dir = static_cast<int>(c.Direction);
        if (ReadField(j, "UIAutoScrollingText", "Direction", dir) && (dir == 0 || dir == 1))
            c.Direction = static_cast<UIAutoScrollingText::EDirection>(dir);
    });
    ComponentRegistry::Register<VLayoutGroup>(
        "VLayoutGroup", [](VLayoutGroup& c, const json& j) { ReadField(j, "VLayoutGroup", "Space", c.Space); });
    ComponentRegistry::Register<UIFlexItemGroup>("UIFlexItemGroup", [](UIFlexItemGroup& c, const json& j) {
        // The x part is the gap between neighbours, but the y part is the whole step from one row
        // to the next, so it has to include the item height.
        ReadField(j, "UIFlexItemGroup", "GridSpace", c.GridSpace);
    });
    ComponentRegistry::Register<SoundPlayerEnableDisable>(
        "SoundPlayerEnableDisable", [](SoundPlayerEnableDisable& c, const json& j) {
            ReadField(j, "SoundPlayerEnableDisable", "SoundOnEnable", c.SoundOnEnable);
            ReadField(j, "SoundPlayerEnableDisable", "SoundOnDisable", c.SoundOnDisable);
        });
    ComponentRegistry::Register<ScreenSupportCanvasEdge>(
        "ScreenSupportCanvasEdge", [](ScreenSupportCanvasEdge& c, const json& j) {
            ReadField(j, "ScreenSupportCanvasEdge", "LeastAspect", c.LeastAspect);
        });
    // From here on the widgets take no values from the template; what they need is set by code.
    Plain<ButtonS>("ButtonS");
    Plain<ButtonSGroup>("ButtonSGroup");
    Plain<UITabCtrl>("UITabCtrl");
    Plain<UITabHead>("UITabHead");
    Plain<UIConfirm>("UIConfirm");
    Plain<UIHoldingStateDisp>("UIHoldingStateDisp");
    Plain<UIAlertMgr>("UIAlertMgr");
    Plain<UIAlert>("UIAlert");
    Plain<UIAlertWithConfirm>("UIAlertWithConfirm");
    Plain<UIModelLayer>("UIModelLayer");
    Plain<UIShortcutKeys>("UIShortcutKeys");
    Plain<UIResolutionDetector>("UIResolutionDetector");
    Plain<UILocalizationUtil>("UILocalizationUtil");
    Plain<UICGHider>("UICGHider");
    Plain<SpriteFillProgressBar>("SpriteFillProgressBar");
    Plain<SpriteHeart>("SpriteHeart");
    Plain<SpriteHeartBar>("SpriteHeartBar");
    Plain<SpriteSlotItem>("SpriteSlotItem");
    Plain<SpriteSlotBar>("SpriteSlotBar");
    Plain<UIDot>("UIDot");
    Plain<UIDotsBar>("UIDotsBar");
    Plain<UIDotsBarAnyAmt>("UIDotsBarAnyAmt");
    Plain<CorePropPreviewTip>("CorePropPreviewTip");
    Plain<TxtContentCopier>("TxtContentCopier");
    Plain<TxtContentFollower>("TxtContentFollower");
    Plain<UIGridFollowBG>("UIGridFollowBG");
    Plain<UIRecttransformFollower>("UIRecttransformFollower");
    Plain<ImgContainer>("ImgContainer");
    Plain<MyUIHierarchyCreator>("MyUIHierarchyCreator");
    Plain<ProgressBarSeg>("ProgressBarSeg");
}
