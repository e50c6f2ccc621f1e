#pragma once
// Paged text revealed one character at a time. Ordinary characters wait CharNormalDuration
// (divided by EnglishLikeDTimes in "English"), punctuation waits longer, skip characters not
// at all; waits run on game time, so a time scale of 0 halts the typing. A short bip plays at
// most once per BipInterval of game time. A complete page shows the next-page marker, the
// last one the end-of-pages marker. Input first completes the page being typed, then turns to
// the next page, and is refused once every page is complete.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

class TextTypeWriter : public eng::Component {
public:
    struct ShowParams {
        std::function<void()> OnOnePagePlayEnd;
        std::function<void()> OnAllPagesPlayEnd;
        // 0 or below: the writer's own field of that name.
        float CharNormalDuration = -1;
        float CharWaitMiddleDuration = -1;
        float CharWaitLongDuration = -1;
    };

    float CharNormalDuration = 0.05f;
    float EnglishLikeDTimes = 3;
    float CharWaitMiddleDuration = 0.2f;
    float CharWaitLongDuration = 0.6f;
    std::vector<char32_t> SkipChars{U' '};
    std::vector<char32_t> WaitMiddleChars{U';', U':', U')', U'-', U',', U'\uFF1B', U'\uFF1A', U'\uFF09', U'\uFF0C'};
    std::vector<char32_t> WaitLongChars{U'!', U'?', U'.', U'\uFF01', U'\uFF1F', U'\u3002'};
    float BipInterval = 0.2f;
    // The text on the writer's own object when unset.
    eng::Ref<eng::Text> TxtMesh;
    eng::Ref<eng::GameObject> GOTipNextPage;
    eng::Ref<eng::GameObject> GOTipEndPages;
    // Template paths below the writer's object for the three above.
    std::string TxtMeshPath, GOTipNextPagePath, GOTipEndPagesPath;

    int currPageIdx = -1;
    bool isInPlayAnim = false;
    bool hasSetTxt = false;
    float lastBipAt = 0;
    ShowParams paramx;

    void Awake() override;

    // Starts the text from its first page; an empty text ends all pages at once without
    // activating the writer.
    void ShowPages(const std::string& text, const ShowParams* params);
    // True when the input completed a page or started the next one.
    bool DoInputActionToShowNext();
    void CloseMe();
    bool IsInEndPage() const;
    bool IsSkipChar(char32_t c) const;
    bool IsWaitMiddleChar(char32_t c) const;
    bool IsLongMiddleChar(char32_t c) const;

    // The bip's sound path.
    static constexpr const char* kBipSound = "UI/DialogBip";

protected:
    void PlayNextPage();
    eng::Routine ShowPageCharacters();
    void OnPagePlayEnd();
    void OnAllPagesPlayEnd();
    int PageLastCharIdx() const;
    void SetTextAlpha(float a);
    void ShowMarkers(bool nextPage, bool endPages);

private:
    void ResolveRefs();
    bool refsResolved_ = false;
    // The markers' states, kept here too so a writer without markers still follows its pages.
    bool nextPageShown_ = false;
    bool endPagesShown_ = false;
};
