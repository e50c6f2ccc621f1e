#pragma once
// A speaker box of the story dialogue: a typewriter with a portrait and a name. Out of focus
// its images fade to grey over DarkFadeDuration of game time and its text shadows turn grey at
// once; back in focus both return at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui_run/TextTypeWriter.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

class UIActorDialog : public TextTypeWriter {
public:
    eng::Ref<eng::Image> ImgPortrait;
    eng::Ref<eng::Text> TxtCharactorName;
    float DarkFadeDuration = 0.5f;
    eng::Color TextShadowColor{0, 0, 0, 0.5f};
    std::string ImgPortraitPath = "ImgPortrait", TxtCharactorNamePath = "TxtCharactorName";
    // The box's own background colour, carried by its sprite: focus changes set image colours
    // to white or grey, which then only tint it. Clear: the background is left as it is.
    eng::Color BoxColor{0, 0, 0, 0};

    // "Sprites/Portraits/" + speaker key.
    static std::string PortraitPath(const std::string& charactorKey);
    static constexpr eng::Color kDarkColor{0.5f, 0.5f, 0.5f, 1};

    void Awake() override;
    // Name and portrait of the speaker, then the typewriter on the translated line.
    void PlayActorPages(const std::string& charactorKey, const std::string& contentKey,
                        const TextTypeWriter::ShowParams& paramx);
    // Shows the sprite at its native size; nothing leaves the portrait empty.
    void SetPortrait(std::shared_ptr<eng::Sprite> sprite);
    void GoDark();
    void ResumeFocus();

    static void RegisterComponent();
};

// The darkening half of an older speaker box; no screen uses it.
class UIDialog : public eng::Component {
public:
    eng::Ref<eng::Image> ImgPortrait;
    float DarkFadeDuration = 0.5f;
    eng::Color TextShadowColor{0, 0, 0, 0.5f};

    void GoDark();
    // Like the speaker box's, without stopping fades still running.
    void ResumeFocus();
};

// A speaker-name table; nothing looks names up in it.
class DialogCharactorDefConf : public eng::Component {
public:
    struct DialogCharactorDef {
        std::string NameKey;
    };
    std::vector<DialogCharactorDef> CharactorDefines;

    // The first entry of that key, or null.
    const DialogCharactorDef* GetCharactorDefByKey(const std::string& key) const;
};
