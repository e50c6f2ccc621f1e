/*
 * Builds and runs the small full-screen panels of the menu: chapter banner, chapter choice,
 * credits roll, ending screen and tips page. BuildMenuSmallScreens creates those that the canvas
 * lacks, leaves the new ones hidden, and stores each panel's component in the canvas, through
 * which other code can reach it. Showing a panel is a matter of activating its object; OnEnable
 * then resets its state. The credits and the ending set a start time there on the unscaled clock,
 * and their Update waits for it. The credits hand control back through a callback run on hiding,
 * the ending by opening the title panel.
 */
#include "game/ui_menus/UIMenuSmallScreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/BGMMgr.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIFastManual.h"
#include "game/ui_run/RunScreenFades.h"
#include "game/ui_run/UIDialogCtrl.h"

// One line of the credits or the tips page: a text by key, or as it stands.
struct MenuTextLine {
    // A non-empty Key takes precedence, and Text is then ignored.
    std::string Key;
    std::string Text;
    // A factor on both the shared FontSize and LineHeight: with the defaults, 1.5 gives a font of
    // 42 and rows 69 high.
    float Size = 1;
    // The rows of text it may wrap to.
    int Lines = 1;
};
CG_RECORD_READ(MenuTextLine, Key, Text, Size, Lines)

struct UIMenuSmallScreensLooks {
    eng::Color DimColor{0.02f, 0.025f, 0.04f, 1};
    eng::Color BannerColor{0.05f, 0.06f, 0.09f, 0.85f};
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color ConfirmColor = UIPalette::Get().Confirm;
    float FontSize = 28;
    // The distance below the middle at which the top edge of the credits starts.
    float ScreenHalfHeight = 640;
    eng::Vec2 BannerSize{720, 220};
    float BannerY = 160;
    float LineGap = 18;
    float LineHeight = 46;
    float TextWidth = 620;
    eng::Vec2 TipsViewSize{680, 1000};
    float TipsViewY = 20;
    eng::Vec2 CloseSize{220, 66};
    float CloseY = -580;
    std::vector<MenuTextLine> CreditLines;
    std::vector<MenuTextLine> TipLines;
};
CG_RECORD_READ(UIMenuSmallScreensLooks, DimColor, BannerColor, ButtonColor, ConfirmColor, FontSize, ScreenHalfHeight, BannerSize, BannerY,
               LineGap, LineHeight, TextWidth, TipsViewSize, TipsViewY, CloseSize, CloseY, CreditLines, TipLines)

namespace {
using namespace MenuWidgets;

const UIMenuSmallScreensLooks& Looks() { return LooksAsset<UIMenuSmallScreensLooks>("UIMenuSmallScreensLooks"); }

// Does nothing if no game canvas exists yet.
void OpenTitle() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
}


// The lines one under another from the top of `parent`, each anchored there; their total height.
float StackLines(eng::GameObject* parent, const std::vector<MenuTextLine>& lines) {
    const UIMenuSmallScreensLooks& l = Looks();
    // y is the top edge of the next line, counted downwards from the parent's top. Two plain lines
    // with the default gap of 18 and height of 46 are centred at -41 and -105, and the result is
    // 146, with a gap above, between and below. An empty list gives 18.
    float y = -l.LineGap;
    for (const MenuTextLine& line : lines) {
        // A row count of zero or less is taken as one, so a line always takes up room.
        const float h = l.LineHeight * line.Size * std::max(line.Lines, 1);
        eng::Text* t = Label("TxtLine", parent, {l.TextWidth, h}, {}, l.FontSize * line.Size);
        auto* rt = t->rectTransform();
        // Anchored to the top edge because the callers set the parent's height only afterwards,
        // from the returned total; the lines keep their distance from the top when it changes.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        // The label is placed by its middle, hence half its height below y.
        rt->anchoredPosition = {0, y - h / 2};
        if (!line.Key.empty())
            Localized(t, line.Key);
        else
            t->text = line.Text;
        y -= h + l.LineGap;
    }
    return -y;
}

}  // namespace

// ---- the chapter banner ----

void UIPanelChapterTips::ShowTip(std::function<void()> onShowEndDo) {
    if (TxtChapterNo) TxtChapterNo->text = std::to_string(GameCtrlQueries::Get().ChapterNo());
    if (TxtChapterName) TxtChapterName->text = eng::Localization::Translate("name_chapter_1");
    eng::CanvasGroup* group = CGStageTip.Get();
    if (!group) {
        // With no banner to play, the callback runs at once, so whatever waits for the end of the
        // tip still goes on.
        if (onShowEndDo) onShowEndDo();
        return;
    }
    eng::Sequence* seq = RunScreenFades::BannerInStayOut(group, TipFadeInDuration, TipStayDuration, TipFadeOutDuration,
                                                         std::move(onShowEndDo));
    seq->SetTarget(this);
}

// ---- the credits roll ----

void UICreditInfo::OpenAndShow(std::function<void()> onCloseDo) {
    // Stored before the activation, so that a hiding which follows at once already finds it. It
    // replaces a callback that has not run yet.
    onCloseDo_ = std::move(onCloseDo);
    gameObject()->SetActive(true);
}

void UICreditInfo::OnEnable() {
    if (!ToScrollThings) return;
    // A value below -9998 means the start position has not been taken yet. The first showing reads
    // it from the layout and later ones return to it, so the roll begins at the same place each
    // time.
    if (startYOffset < -9998) startYOffset = ToScrollThings->anchoredPosition.y;
    ToScrollThings->anchoredPosition.y = startYOffset;
    // The text rests at its start for FirstStayDelay seconds, and a paused game clock doesn't hold
    // it up.
    scrollAt = eng::Time::unscaledTime() + FirstStayDelay;
}

void UICreditInfo::Update() {
    // A negative scrollAt means that no roll is scheduled.
    if (!ToScrollThings || scrollAt < 0 || eng::Time::unscaledTime() < scrollAt) return;
    ToScrollThings->anchoredPosition.y += ScrollSpeed;
    // The pivot is at the top, so y minus the height is the bottom edge. Text 1000 high that
    // starts at -640 has its bottom at -1640 and closes once its top has passed kCloseAbove +
    // 1000.
    if (ToScrollThings->anchoredPosition.y - ToScrollThings->sizeDelta.y > kCloseAbove) CloseMe();
}

void UICreditInfo::OnDisable() {
    // One call per showing: a later hiding without a new callback runs nothing.
    if (!onCloseDo_) return;
    // The member is emptied before the call, since the callback may open the credits again with a
    // new callback, which clearing afterwards would wipe out. This runs however the screen is
    // hidden, not just through its close button.
    auto call = std::move(onCloseDo_);
    onCloseDo_ = nullptr;
    call();
}

// ---- the ending screen ----

void UIEAEndingSpace::ToTitle() {
    OpenTitle();
    gameObject()->SetActive(false);
}

void UIEAEndingSpace::OnEnable() {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // An ending already seen goes straight to the title, before the music is stopped or a dialogue
    // scheduled.
    if (profile && profile->IsThisStoryPlayed(kStoryKey)) {
        ToTitle();
        return;
    }
    if (auto* bgm = BGMMgr::Instance()) bgm->StopBGM(true, 1);
    startDialogAt = eng::Time::unscaledTime() + Delay;
}

void UIEAEndingSpace::Update() {
    // Zero or less means that nothing is waiting to start.
    if (startDialogAt <= 0 || eng::Time::unscaledTime() < startDialogAt) return;
    // Cleared first, so the dialogue starts once per showing and not again on the next frame.
    startDialogAt = -1;
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // Asked again because the story may have been marked as played during the delay.
    if (profile && profile->IsThisStoryPlayed(kStoryKey)) {
        ToTitle();
        return;
    }
    auto* canvas = UIGameCanvas::Existing();
    UIDialogCtrl* dialog = canvas ? canvas->DialogCtrl.Get() : nullptr;
    // The dialogue may end after this screen is gone, so the closure holds a Ref that it can test.
    // The story is saved in either case, and before the title opens.
    eng::Ref<UIEAEndingSpace> self = this;
    auto finished = [self] {
        if (GameProfileData* p = GameCtrlQueries::Get().Profile()) p->SaveStoryPlayed(kStoryKey);
        if (self) self->ToTitle();
    };
    if (!dialog) {
        eng::Log::Warning("the ending screen has no dialogue player; the ending goes to the title");
        // The same ending runs without the dialogue: the story counts as played and the player
        // isn't left on a black screen.
        finished();
        return;
    }
    dialog->StartDialogueBunch(kStoryKey, finished);
}

// ---- the tips page ----

void UIGamePlayTips::OnEnable() {
    // Each activation counts as one reading, whichever way the page was opened.
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile()) profile->AddGuidanceReadTimes();
    if (ScrollView) ScrollView->SetNormalizedPosition({0, 1});
}

void UIGamePlayTips::OpenFastManual() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // The manual is looked up by name at each click, and a missing one makes the button do
    // nothing. The tips page stays open.
    if (eng::GameObject* manual = canvas ? canvas->gameObject()->Find("UIFastManual") : nullptr) manual->SetActive(true);
}

void UIGamePlayTips::OpenHelpManual() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->HelpManual) canvas->HelpManual->gameObject()->SetActive(true);
}

// ---- building ----

void BuildMenuSmallScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    const UIMenuSmallScreensLooks& l = Looks();
    // Each block runs only if the canvas has no object of that name, so a second call adds no
    // duplicates.
    if (!canvasGo->Find("UIPanelChapterTips")) {
        eng::GameObject* root = Stretched("UIPanelChapterTips", canvasGo);
        auto* panel = root->AddComponent<UIPanelChapterTips>();
        eng::GameObject* banner = Box("CGStageTip", root, l.BannerSize, {0, l.BannerY}, l.BannerColor, false)->gameObject();
        panel->CGStageTip = banner->AddComponent<eng::CanvasGroup>();
        panel->TxtChapterNo = Label("TxtChapterNo", banner, {200, 90}, {0, 45}, l.FontSize * 2.2f);
        panel->TxtChapterName = Label("TxtChapterName", banner, {l.TextWidth, 60}, {0, -50}, l.FontSize * 1.3f);
        banner->SetActive(false);
        root->SetActive(false);
    }
    // Looked up outside the block, so the reference is also set when the panel was already there.
    canvas.PanelChapterTips = canvasGo->FindComponent<UIPanelChapterTips>("UIPanelChapterTips");

    if (!canvasGo->Find("UIPanelChooseChapter")) {
        eng::GameObject* root = Stretched("UIPanelChooseChapter", canvasGo);
        Box("ImgBG", root, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
        auto* panel = root->AddComponent<UIPanelChooseChapter>();
        // The click handler captures a Ref and tests it, where a raw pointer would dangle if the
        // panel were destroyed before the button.
        eng::Ref<UIPanelChooseChapter> self = panel;
        Localized(Button("BtnStart", root, l.CloseSize, {0, 0}, l.ConfirmColor,
                         [self] {
                             if (self) self->StartChapter();
                         }),
                  "ui_startChapter");
        root->SetActive(false);
    }
    canvas.PanelChooseChapter = canvasGo->FindComponent<UIPanelChooseChapter>("UIPanelChooseChapter");

    if (!canvasGo->Find("UICreditInfo")) {
        eng::GameObject* root = Stretched("UICreditInfo", canvasGo);
        Box("ImgBG", root, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
        // The height of 100 is provisional and gives way to the stacked height below.
        eng::GameObject* content = Node("ToScrollThings", root, {l.TextWidth, 100}, {});
        auto* rt = eng::RectTransform::Of(content);
        // Its top edge starts at the bottom of the screen and it rises; it closes once its
        // bottom edge is kCloseAbove over the middle, near the top.
        rt->pivot = {0.5f, 1};
        // This is the position that OnEnable takes as the start of the roll, -640 with the
        // defaults.
        rt->anchoredPosition = {0, -l.ScreenHalfHeight};
        // The real height matters beyond layout: Update derives the bottom edge from sizeDelta.y
        // to decide when to close.
        rt->sizeDelta = {l.TextWidth, StackLines(content, l.CreditLines)};
        auto* roll = root->AddComponent<UICreditInfo>();
        roll->ToScrollThings = rt;
        eng::Ref<UICreditInfo> self = roll;
        Localized(Button("BtnClose", root, l.CloseSize, {0, l.CloseY}, l.ButtonColor,
                         [self] {
                             if (self) self->CloseMe();
                         }),
                  "ui_close");
        root->SetActive(false);
    }
    canvas.CreditInfo = canvasGo->FindComponent<UICreditInfo>("UICreditInfo");

    if (!canvasGo->Find("UIEAEndingSpace")) {
        eng::GameObject* root = Stretched("UIEAEndingSpace", canvasGo);
        Box("ImgBG", root, {}, {}, {0, 0, 0, 1}, true)->rectTransform()->Stretch();
        root->AddComponent<UIEAEndingSpace>();
        root->SetActive(false);
    }
    canvas.EAEndingSpace = canvasGo->FindComponent<UIEAEndingSpace>("UIEAEndingSpace");

    if (!canvasGo->Find("UIGamePlayTips")) {
        eng::GameObject* root = Stretched("UIGamePlayTips", canvasGo);
        Box("ImgBG", root, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
        Localized(Label("TxtTitle", root, {600, 80}, {0, 580}, l.FontSize * 1.4f), "ui_gamePlayTips");
        eng::GameObject* view = Node("ScrollView", root, l.TipsViewSize, {0, l.TipsViewY});
        // Clips the lines that reach beyond the view while the content scrolls.
        view->AddComponent<eng::RectMask2D>();
        // A nearly invisible surface over the whole view, so a drag that begins between the lines
        // still has something to hit.
        Box("ViewHit", view, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
        eng::GameObject* content = Node("Content", view, {l.TipsViewSize.x, 100}, {});
        auto* rt = eng::RectTransform::Of(content);
        // Anchor and pivot both sit at the top, so the content hangs from the view's upper edge
        // and its full height extends downwards.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {l.TipsViewSize.x, StackLines(content, l.TipLines)};
        auto* scroll = view->AddComponent<eng::ScrollRect>();
        scroll->content = rt;
        scroll->horizontal = false;
        auto* tips = root->AddComponent<UIGamePlayTips>();
        tips->ScrollView = scroll;
        eng::Ref<UIGamePlayTips> self = tips;
        Localized(Button("BtnClose", root, l.CloseSize, {0, l.CloseY}, l.ButtonColor,
                         [self] {
                             if (self) self->CloseMe();
                         }),
                  "ui_close");
        // The three buttons share one row: with the default width of 220 the outer two are centred
        // at -240 and 240, which leaves a gap of 20 on either side of the close button.
        Localized(Button("BtnFastManual", root, l.CloseSize, {-l.CloseSize.x - 20, l.CloseY}, l.ButtonColor,
                         [self] {
                             if (self) self->OpenFastManual();
                         }),
                  "ui_fastManual");
        Localized(Button("BtnHelpManual", root, l.CloseSize, {l.CloseSize.x + 20, l.CloseY}, l.ButtonColor,
                         [self] {
                             if (self) self->OpenHelpManual();
                         }),
                  "ui_helpManualBtn");
        root->SetActive(false);
    }
    canvas.GamePlayTips = canvasGo->FindComponent<UIGamePlayTips>("UIGamePlayTips");
}
