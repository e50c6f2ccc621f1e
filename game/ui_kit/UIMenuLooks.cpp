/*
 * Loads the menu looks and holds the widget makers that other screens share. Node and Stretched
 * create the bare rectangles; Box and Label add an image or a text to a Node, and Button puts a
 * Label on a Box that takes the pointer. Parts made later under the same parent are drawn over
 * earlier ones, so callers create backgrounds first.
 */
#include "game/ui_kit/UIMenuLooks.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_kit/LooksAsset.h"

// A field added to UIMenuLooks has to be listed here too before the asset can set it.
CG_RECORD_READ(UIMenuLooks, BackColor, CloudColor, TextColor, ButtonColor, MainButtonColor, LogoColor, PadColor,
               SelectColor, LockColor, FontSize, LogoFontSize, LogoSize, LogoPos, LogoSpriteChs, LogoSpriteChsT,
               LogoSpriteEn, LogoTextChs, LogoTextChsT, LogoTextEn, CloudSprite, MenuButtonSize, MenuTop, MenuGap,
               LinkButtonSize, LinkRowY, VersionPos, ChangeLogURLSteam, ChangeLogURLInChina, WishlistURL,
               ClassOptionSize, ClassOptionGap, CharOptionSize, CharOptionGap, CharRowY, InfoPadSize, InfoPadY,
               IconSize)

const UIMenuLooks& UIMenuLooks::Get() { return LooksAsset<UIMenuLooks>("UIMenuLooks"); }

namespace MenuWidgets {
eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = eng::RectTransform::Of(go);
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return go;
}

eng::GameObject* Stretched(const std::string& name, eng::GameObject* parent) {
    auto* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(go)->Stretch();
    return go;
}

eng::Image* Box(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color c,
                bool raycast) {
    auto* img = Node(name, parent, size, pos)->AddComponent<eng::Image>();
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

// Returns the text it was given, so it can wrap a Label or Button call directly.
eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

eng::Text* Label(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, float fontSize) {
    auto* t = Node(name, parent, size, pos)->AddComponent<eng::Text>();
    t->fontSize = fontSize;
    // The colour is the menu's for every caller; a screen with another text colour sets it on the
    // returned text, as the item tip does for its names.
    t->color = UIMenuLooks::Get().TextColor;
    t->style.alignment = eng::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

eng::Text* Button(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color c,
                  std::function<void()> onClick) {
    auto* img = Box(name, parent, size, pos, c, true);
    img->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(std::move(onClick));
    // The label covers the whole button and always starts at the menu's FontSize, whatever the
    // button's size.
    return Label("Txt", img->gameObject(), size, {}, UIMenuLooks::Get().FontSize);
}
}  // namespace MenuWidgets
