/*
 * Plays a slide show on parts it builds itself. PlayStoryPPT stores the show and its callback and
 * turns to the first page; from then on Update calls PlayNextPage on a release or when the timer
 * runs out. Running past the last page, Escape and the skip button all meet in OnPPTFinish, which
 * runs the callback, clears the state and closes the panel.
 */
#include "game/ui_run/UIPanelStory.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/BGMMgr.h"
#include "game/core/GameCameraCtrl.h"
#include "game/ui_kit/CanvasWidgets.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunScreenFades.h"

namespace {
constexpr const char* kPictureFolder = "Sprites/StoryPPT/";

}  // namespace

void UIPanelStory::Awake() { BuildParts(); }

void UIPanelStory::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    // The text block's presence marks the parts as built, so repeated calls add nothing. Below,
    // the backdrop comes first and the skip button last, since later siblings draw on top.
    if (go->Find("TxtWithBG")) return;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    Box("ImgBG", go, {}, {}, eng::Color{0, 0, 0, 1}, true)->rectTransform()->Stretch();
    Img = Box("Img", go, {640, 640}, {0, 180}, eng::Color::White(), false);
    Img->gameObject()->SetActive(false);
    auto* block = Node("TxtWithBG", go, {680, 260}, {0, -380});
    Box("ImgTxtBG", block, {680, 260}, {}, eng::Color{0, 0, 0, 0.6f}, false);
    Txt = Label("Txt", block, {640, 240}, {}, looks.FontSize);
    TxtWithBGTrans = block;
    eng::Ref<UIPanelStory> self = this;
    auto* skip = Button("BtnSkip", go, {150, 60}, {260, 580}, looks.ButtonColor, [self] {
        if (self) self->SkipPlay();
    });
    skip->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_skip");
}

void UIPanelStory::PlayStoryPPT(const StoryPPT& ppt, std::function<void()> onFinish) {
    BuildParts();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (TxtWithBGTrans) {
        eng::Vec2 now = eng::RectTransform::Of(TxtWithBGTrans.Get())->anchoredPosition;
        // Saved only while still near zero. Text-only pages move the block to the centre, so
        // reading the position again for a later show could take that centre for the layout's
        // place. The built block at (0, -380) is stored once and then kept.
        if (txtInitPos.x * txtInitPos.x + txtInitPos.y * txtInitPos.y < 1e-10f) txtInitPos = now;
    }
    pageIdx = -1;
    pressSeen_ = false;
    onPPTFinishDo = std::move(onFinish);
    currPPT = ppt;
    if (auto* cam = GameCameraCtrl::Existing()) cam->SwitchToMainCamera();
    PlayNextPage();
    // The show may have ended on its first call (no pages).
    if (currPPT && !currPPT->BGMName.empty())
        if (auto* bgm = BGMMgr::Existing()) bgm->PlayBGM(currPPT->BGMName, 0.6f, false);
}

// With three pages the index runs from -1 through 0, 1 and 2, and the step to 3 ends the show. The
// guard turns away calls after the end, when the index is -999.
void UIPanelStory::PlayNextPage() {
    if (!currPPT || pageIdx < -1) return;
    ++pageIdx;
    // Set anew on each page, so a page reached by a tap also gets its full time. Unscaled time
    // keeps the timer running while the game clock is stopped.
    autoGoNextAt = eng::Time::unscaledTime() + AutoNextDuration;
    if (pageIdx >= static_cast<int>(currPPT->Pages.size())) {
        OnPPTFinish();
        return;
    }
    const StoryPPTPage& page = currPPT->Pages[static_cast<size_t>(pageIdx)];
    if (Img) {
        if (page.ImgFileName.empty()) {
            if (imgTween) imgTween->Kill();
            Img->sprite.reset();
            Img->color = eng::Color{1, 1, 1, 0};
            Img->gameObject()->SetActive(false);
            // A text-only page has its text in the middle of the screen.
            if (TxtWithBGTrans) eng::RectTransform::Of(TxtWithBGTrans.Get())->anchoredPosition = {0, 0};
        } else {
            auto sprite = eng::Sprite::Load(kPictureFolder + page.ImgFileName);
            Img->gameObject()->SetActive(true);
            // A picture that is already up stays without a new fade, and one that fails to load
            // leaves the former sprite in place. A text-only page clears the sprite, so the same
            // picture after it fades in again.
            if (sprite && sprite != Img->sprite) {
                Img->sprite = sprite;
                Img->SetNativeSize();
                Img->color = eng::Color{1, 1, 1, 0};
                if (imgTween) imgTween->Kill();
                imgTween = RunScreenFades::Graphic(Img.Get(), 1, ImageFadeDuration);
            }
            if (TxtWithBGTrans) eng::RectTransform::Of(TxtWithBGTrans.Get())->anchoredPosition = txtInitPos;
        }
    }
    if (Txt) {
        Txt->text = eng::Localization::Translate(page.TxtKey);
        UILocalizationUtil::DealNewLines(Txt.Get());
        Txt->color = eng::Color{1, 1, 1, 0};
        // A quick tap can arrive during the last fade; without the kill two tweens would drive the
        // same colour.
        if (txtTween) txtTween->Kill();
        txtTween = RunScreenFades::Graphic(Txt.Get(), 1, TxtFadeDuration);
    }
}

void UIPanelStory::Update() {
    if (autoGoNextAt > 0 && eng::Time::unscaledTime() >= autoGoNextAt) PlayNextPage();
    const bool touching = eng::Input::touchCount() > 0;
    // A release goes on only after a press on the show: the click or tap whose release started
    // it (a menu button's) would otherwise skip its first page.
    if (eng::Input::GetMouseButtonDown(0) || (touching && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began))
        pressSeen_ = true;
    // One chain of alternatives, so a tap reported in the same frame as both a mouse release and a
    // touch end turns one page, not two.
    if (eng::Input::GetMouseButtonUp(0)) {
        if (pressSeen_) PlayNextPage();
        pressSeen_ = false;
    } else if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) {
        OnPPTFinish();
    } else if (touching && eng::Input::GetTouch(0).phase == eng::TouchPhase::Ended) {
        if (pressSeen_) PlayNextPage();
        pressSeen_ = false;
    }
}

void UIPanelStory::OnPPTFinish() {
    if (onPPTFinishDo) {
        // The callback is moved out before it runs, so if it ends the show again, for example
        // through SkipPlay, the nested call finds none and can't run it twice.
        auto done = std::move(onPPTFinishDo);
        onPPTFinishDo = nullptr;
        done();
    }
    onPPTFinishDo = nullptr;
    currPPT.reset();
    // The index stops PlayNextPage and the negative time stops the timer in Update, which acts
    // only on values above 0.
    pageIdx = -999;
    autoGoNextAt = -1;
    ClosePanel();
}

void UIPanelStory::SkipPlay() {
    // Without a running show the button does nothing, so a second tap can't close the panel again.
    if (currPPT) OnPPTFinish();
}

void UIPanelStory::RegisterComponent() {
    eng::ComponentRegistry::Register<UIPanelStory>("UIPanelStory", [](UIPanelStory& p, const nlohmann::json& j) {
        ReadPanelFields(p, j, "UIPanelStory");
        eng::ReadField(j, "UIPanelStory", "ImageFadeDuration", p.ImageFadeDuration);
        eng::ReadField(j, "UIPanelStory", "TxtFadeDuration", p.TxtFadeDuration);
        eng::ReadField(j, "UIPanelStory", "AutoNextDuration", p.AutoNextDuration);
    });
}
