#pragma once
// The looks and places of the title menu and the character choice, from the configuration asset
// "UIMenuLooks" (the defaults below when it is missing), and the small widget makers the two
// screens build themselves with; the fight and run screens build their buttons and rows with the
// same makers, so they sit in the kit. Positions are canvas units from the parent's centre.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

namespace eng {
class GameObject;
class Text;
class Image;
}  // namespace eng

struct UIMenuLooks {
    eng::Color BackColor{0.06f, 0.07f, 0.1f, 1};
    eng::Color CloudColor{0.16f, 0.2f, 0.3f, 1};
    eng::Color TextColor = UIPalette::Get().Text;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color MainButtonColor = UIPalette::Get().Confirm;
    eng::Color LogoColor{0.85f, 0.6f, 0.2f, 1};
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color SelectColor = UIPalette::Get().Accent;
    eng::Color LockColor{0.55f, 0.15f, 0.1f, 0.85f};
    float FontSize = 30;
    float LogoFontSize = 72;
    eng::Vec2 LogoSize{560, 200};
    eng::Vec2 LogoPos{0, 380};
    // The three logos: simplified Chinese, traditional Chinese, every other language.
    std::string LogoSpriteChs = "Sprites/UI/Title/TitleChs";
    std::string LogoSpriteChsT = "Sprites/UI/Title/TitleChsT";
    std::string LogoSpriteEn = "Sprites/UI/Title/TitleEn";
    std::string LogoTextChs = "卡格";
    std::string LogoTextChsT = "卡格";
    std::string LogoTextEn = "cardgrid";
    std::string CloudSprite = "Sprites/UI/Title/Cloud";
    eng::Vec2 MenuButtonSize{360, 76};
    float MenuTop = 120;
    float MenuGap = 92;
    eng::Vec2 LinkButtonSize{170, 60};
    float LinkRowY = -480;
    eng::Vec2 VersionPos{-250, -600};
    std::string ChangeLogURLSteam;
    std::string ChangeLogURLInChina;
    std::string WishlistURL;

    // The character choice.
    eng::Vec2 ClassOptionSize{200, 320};
    float ClassOptionGap = 220;
    eng::Vec2 CharOptionSize{150, 150};
    float CharOptionGap = 160;
    float CharRowY = 400;
    eng::Vec2 InfoPadSize{660, 560};
    float InfoPadY = -60;
    eng::Vec2 IconSize{28, 28};

    // The shipped looks, or the defaults above when the asset is missing.
    static const UIMenuLooks& Get();
};

// Widget makers of the menu screens.
namespace MenuWidgets {
eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos);
eng::GameObject* Stretched(const std::string& name, eng::GameObject* parent);
eng::Image* Box(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color c,
                bool raycast);
eng::Text* Label(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, float fontSize);
// The text shows the translation of key, in every language the player switches to.
eng::Text* Localized(eng::Text* t, const std::string& key);
// A button that answers touch and mouse; its label is the returned text.
eng::Text* Button(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color c,
                  std::function<void()> onClick);
}  // namespace MenuWidgets
