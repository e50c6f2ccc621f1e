/*
 * Types a text out character by character, one page at a time. ShowPages resets the state and
 * starts the first page; PlayNextPage starts a routine that raises the visible character count
 * until the page's last character, then OnPagePlayEnd shows the marker and reports. Player input
 * comes in through DoInputActionToShowNext, which either finishes the page at once or moves to the
 * next. The marker flags double as state, so they must be changed through ShowMarkers.
 */
#include "game/ui_run/TextTypeWriter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSoundFXLib.h"

namespace {
// Waits summed from frame steps meet their target within this much, so a wait of exactly one
// 1/60 s frame is one frame whatever the float rounding.
constexpr float kWaitSlack = 1e-5f;

bool Holds(const std::vector<char32_t>& chars, char32_t c) {
    return std::find(chars.begin(), chars.end(), c) != chars.end();
}
}  // namespace

// Runs once, from Awake or ShowPages, whichever comes first. References already set win over
// paths, and a text on the object itself is the last resort.
void TextTypeWriter::ResolveRefs() {
    if (refsResolved_) return;
    refsResolved_ = true;
    eng::GameObject* go = gameObject();
    if (!TxtMesh && !TxtMeshPath.empty()) TxtMesh = go->FindComponent<eng::Text>(TxtMeshPath);
    if (!TxtMesh) TxtMesh = GetComponent<eng::Text>();
    if (!GOTipNextPage && !GOTipNextPagePath.empty()) GOTipNextPage = go->Find(GOTipNextPagePath);
    if (!GOTipEndPages && !GOTipEndPagesPath.empty()) GOTipEndPages = go->Find(GOTipEndPagesPath);
    // The writer shows its text a page at a time.
    if (TxtMesh) TxtMesh->overflowMode = eng::Text::OverflowMode::Page;
}

void TextTypeWriter::Awake() {
    ResolveRefs();
    ShowMarkers(false, false);
}

void TextTypeWriter::ShowMarkers(bool nextPage, bool endPages) {
    nextPageShown_ = nextPage;
    endPagesShown_ = endPages;
    if (GOTipNextPage) GOTipNextPage->SetActive(nextPage);
    if (GOTipEndPages) GOTipEndPages->SetActive(endPages);
}

void TextTypeWriter::SetTextAlpha(float a) {
    if (TxtMesh) TxtMesh->color.a = a;
}

// The index counts through the whole text, not from the start of the page. A page number out of
// range gives the text's last character.
int TextTypeWriter::PageLastCharIdx() const {
    if (!TxtMesh) return -1;
    const auto& info = TxtMesh->textInfo();
    if (currPageIdx < 0 || currPageIdx >= info.pageCount()) return info.characterCount() - 1;
    return info.pages[static_cast<size_t>(currPageIdx)].lastCharacterIndex;
}

void TextTypeWriter::ShowPages(const std::string& text, const ShowParams* params) {
    ResolveRefs();
    // An earlier text's routine would otherwise keep raising the visible count of the new one.
    StopAllRoutines();
    isInPlayAnim = false;
    ShowMarkers(false, false);
    // Stored before the empty-text exit, so that the caller's end callback is still called there.
    paramx = params ? *params : ShowParams{};
    if (text.empty() || !TxtMesh) {
        if (!TxtMesh) eng::Log::Warning("TextTypeWriter: no text to write on in '" + name() + "'");
        if (TxtMesh) TxtMesh->text.clear();
        OnAllPagesPlayEnd();
        return;
    }
    gameObject()->SetActive(true);
    hasSetTxt = true;
    if (paramx.CharNormalDuration <= 0) paramx.CharNormalDuration = CharNormalDuration;
    if (paramx.CharWaitMiddleDuration <= 0) paramx.CharWaitMiddleDuration = CharWaitMiddleDuration;
    if (paramx.CharWaitLongDuration <= 0) paramx.CharWaitLongDuration = CharWaitLongDuration;
    // PlayNextPage adds one first, so the first page gets index 0.
    currPageIdx = -1;
    TxtMesh->text = text;
    SetTextAlpha(0);
    TxtMesh->maxVisibleCharacters = 0;
    lastBipAt = 0;
    eng::Log::Info("总页数：" + std::to_string(TxtMesh->textInfo().pageCount()));
    PlayNextPage();
}

void TextTypeWriter::PlayNextPage() {
    ++currPageIdx;
    SetTextAlpha(0);
    // pageToDisplay counts from 1, currPageIdx from 0.
    if (TxtMesh) TxtMesh->pageToDisplay = currPageIdx + 1;
    isInPlayAnim = true;
    ShowMarkers(false, false);
    if (gameObject()->activeInHierarchy()) StartRoutine(ShowPageCharacters());
}

eng::Routine TextTypeWriter::ShowPageCharacters() {
    // The text component lays the new text out in the frame it was set.
    co_await eng::NextFrame{};
    const int lastIdx = PageLastCharIdx();
    SetTextAlpha(1);
    while (TxtMesh) {
        // With a last index of 9 the page ends once 10 characters are visible, after the tenth has
        // had its wait.
        if (lastIdx < TxtMesh->maxVisibleCharacters) {
            OnPagePlayEnd();
            co_return;
        }
        TxtMesh->maxVisibleCharacters += 1;
        const char32_t c = TxtMesh->textInfo().characterAt(TxtMesh->maxVisibleCharacters - 1);
        // Later checks override earlier ones: the English speed-up touches just the normal wait, a
        // long pause beats a middle one, and a skipped character has no wait at all.
        float wait = paramx.CharNormalDuration;
        if (eng::Localization::CurrentLanguage() == "English") wait /= EnglishLikeDTimes;
        if (IsWaitMiddleChar(c)) wait = paramx.CharWaitMiddleDuration;
        if (IsLongMiddleChar(c)) wait = paramx.CharWaitLongDuration;
        if (eng::Time::time() >= lastBipAt + BipInterval) {
            if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource(kBipSound, true, true, true);
            lastBipAt = eng::Time::time();
        }
        if (IsSkipChar(c)) wait = 0;
        // Characters without a wait don't yield, so a run of them appears within one frame.
        if (wait >= 0.001f) {
            float waited = 0;
            while (waited + kWaitSlack < wait) {
                co_await eng::NextFrame{};
                waited += eng::Time::deltaTime();
            }
        }
    }
}

// On the last page the page callback comes first, then the end marker replaces the next-page
// marker.
void TextTypeWriter::OnPagePlayEnd() {
    isInPlayAnim = false;
    ShowMarkers(true, false);
    eng::Log::Info("播放完了页Idx " + std::to_string(currPageIdx));
    if (paramx.OnOnePagePlayEnd) paramx.OnOnePagePlayEnd();
    if (IsInEndPage()) OnAllPagesPlayEnd();
}

void TextTypeWriter::OnAllPagesPlayEnd() {
    ShowMarkers(false, true);
    hasSetTxt = false;
    eng::Log::Info("全部都播放完了咯");
    if (paramx.OnAllPagesPlayEnd) paramx.OnAllPagesPlayEnd();
}

// Returns whether the input was used. True means it turned the page or completed the one being
// typed; false leaves it to the caller.
bool TextTypeWriter::DoInputActionToShowNext() {
    if (!hasSetTxt) return false;
    if (nextPageShown_) {
        PlayNextPage();
        return true;
    }
    if (endPagesShown_) return false;
    // Stopped first, or the routine would find the page complete and report its end a second time.
    StopAllRoutines();
    if (TxtMesh) {
        TxtMesh->maxVisibleCharacters = PageLastCharIdx() + 1;
        // Input before the first frame of the page finds it still transparent.
        SetTextAlpha(1);
    }
    OnPagePlayEnd();
    return true;
}

void TextTypeWriter::CloseMe() { gameObject()->SetActive(false); }

bool TextTypeWriter::IsInEndPage() const {
    int pages = TxtMesh ? TxtMesh->textInfo().pageCount() : 0;
    // With three pages, index 2 is the end. Without a text the count is 0, so any page is the
    // last.
    return currPageIdx >= pages - 1;
}

bool TextTypeWriter::IsSkipChar(char32_t c) const { return Holds(SkipChars, c); }
bool TextTypeWriter::IsWaitMiddleChar(char32_t c) const { return Holds(WaitMiddleChars, c); }
bool TextTypeWriter::IsLongMiddleChar(char32_t c) const { return Holds(WaitLongChars, c); }
