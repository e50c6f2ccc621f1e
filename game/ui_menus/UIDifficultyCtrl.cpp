/*
 * Shows a scrolling list of difficulty settings and writes each level change straight to the
 * profile. BuildDifficultyCtrl makes the panel hidden; switching it on runs OnEnable, which has
 * InitAll fill the list the first time and then scrolls to the top. A row holds a pointer to its
 * definition and asks the profile for the level whenever it needs it, so no level is cached here.
 * A step button goes through SetLevelUp or SetLevelDown, which store the new level and then redraw
 * that one row.
 */
#include "game/ui_menus/UIDifficultyCtrl.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"

struct UIDifficultyListLooks {
    eng::Color BackColor = UIMenuLooks::Get().BackColor;
    eng::Color RowColor{0.12f, 0.13f, 0.17f, 1};
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color MainButtonColor = UIPalette::Get().Confirm;
    eng::Color UnavailableColor{0.55f, 0.4f, 0.4f, 1};
    float FontSize = 24;
    float TitleY = 580;
    eng::Vec2 ViewSize{680, 960};
    float ViewY = 20;
    eng::Vec2 RowSize{660, 80};
    float RowGap = 8;
    eng::Vec2 StepButtonSize{60, 60};
    float ValueAreaX = 200;
    float ValueAreaWidth = 240;
    float ButtonY = -580;
    eng::Vec2 ButtonSize{260, 72};
};
CG_RECORD_READ(UIDifficultyListLooks, BackColor, RowColor, ButtonColor, MainButtonColor, UnavailableColor, FontSize,
               TitleY, ViewSize, ViewY, RowSize, RowGap, StepButtonSize, ValueAreaX, ValueAreaWidth, ButtonY, ButtonSize)

namespace {
using namespace MenuWidgets;

const UIDifficultyListLooks& Looks() { return LooksAsset<UIDifficultyListLooks>("UIDifficultyListLooks"); }

GameProfileData* Profile() { return GameCtrlQueries::Get().Profile(); }

int LevelCount(const DifficultyDefineItem& d) { return static_cast<int>(d.IntForLevels.size()); }

}  // namespace

// ---- a row ----

int UIDifficultyItem::Level() const {
    // Without a definition or a profile the level reads as 0, the lowest one.
    GameProfileData* p = Profile();
    return define && p ? p->GetDifficultyLevel(define->Key) : 0;
}

void UIDifficultyItem::RefreshDisp() {
    if (!define) return;
    const int lv = Level();
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(define->Key);
    if (TxtLv) TxtLv->text = define->GetLevelValDisp(lv);
    // Levels run from 0 to the size of IntForLevels, both included. With three entries, level 0
    // shows just the right button, levels 1 and 2 show both, and level 3 just the left one.
    if (GOBtnLeft) GOBtnLeft->SetActive(lv > 0);
    if (GOBtnRight) GOBtnRight->SetActive(lv == 0 || lv != LevelCount(*define));
    // The note and the value area sit at the same place in the row, so exactly one of them is on.
    if (GOUnavailable) GOUnavailable->SetActive(define->IsForGoodEnding);
    if (GOValueArea) GOValueArea->SetActive(!define->IsForGoodEnding);
}

// Stores the level without a range check and without redrawing: the step methods keep it within 0
// and LevelCount and call RefreshDisp afterwards.
void UIDifficultyItem::SetLevel(int l) {
    if (GameProfileData* p = Profile(); p && define) p->SetDifficultyLevel(define->Key, l);
}

void UIDifficultyItem::SetLevelUp() {
    if (!define) return;
    // With three levels, 2 becomes 3 and 3 stays as it is. Without a profile Level gives 0 and
    // SetLevel stores nothing, so the row goes on showing 0.
    if (const int lv = Level(); lv < LevelCount(*define)) SetLevel(lv + 1);
    RefreshDisp();
}

void UIDifficultyItem::SetLevelDown() {
    if (!define) return;
    if (const int lv = Level(); lv > 0) SetLevel(lv - 1);
    RefreshDisp();
}

// ---- the list ----

void UIDifficultyCtrl::OnEnable() {
    InitAll();
    if (ScrollView) ScrollView->SetNormalizedPosition({0, 1});
}

void UIDifficultyCtrl::InitAll() {
    if (hasInit) return;
    // Raised before the rows are made, so a later OnEnable returns early and cannot add a second
    // set.
    hasInit = true;
    const auto& conf = GameAPPGlobal::Conf_Difficulty;
    if (!conf || !DIParent) return;
    for (const DifficultyDefineItem& def : conf->DifficultyItems) {
        if (def.Key.empty()) continue;
        if (def.IntForLevels.empty()) {
            eng::Log::Warning("first-generation difficulty \"" + def.Key + "\" has no levels: it reads 0 and is not listed");
            continue;
        }
        UIDifficultyItem* item = MakeDifficultyItem(DIParent.Get());
        // The row keeps this address, so the definitions must stay in place for as long as the
        // rows live. It has to be set before RefreshDisp, which does nothing without a definition.
        item->SetDefine(&def);
        item->RefreshDisp();
    }
    // The content grows with its rows, so the view scrolls over all of them.
    const UIDifficultyListLooks& l = Looks();
    // Three rows of 80 with a gap of 8 give 3 * 88 + 8 = 272.
    if (auto* rt = eng::RectTransform::Of(DIParent.Get()))
        rt->sizeDelta.y = static_cast<float>(DIParent->children().size()) * (l.RowSize.y + l.RowGap) + l.RowGap;
}

void UIDifficultyCtrl::StartNewGame() {
    auto* canvas = UIGameCanvas::Instance();
    if (canvas && canvas->PanelChooseCharactor) canvas->PanelChooseCharactor->ConfirmCharacter();
    CloseMe();
}

// ---- building ----

UIDifficultyItem* MakeDifficultyItem(eng::GameObject* parent) {
    const UIDifficultyListLooks& l = Looks();
    eng::GameObject* go = Box("UIDifficultyItem", parent, l.RowSize, {}, l.RowColor, false)->gameObject();
    auto* item = go->AddComponent<UIDifficultyItem>();
    // With the default looks this is 660 - 240 - 40 = 380. The label then spans -310 to 70 and
    // ends 10 short of the value area, which begins at 200 - 120 = 80.
    const float descW = l.RowSize.x - l.ValueAreaWidth - 40;
    item->TxtDesc = Label("TxtDesc", go, {descW, l.RowSize.y}, {-l.RowSize.x / 2 + 20 + descW / 2, 0}, l.FontSize);
    item->TxtDesc->style.alignment = eng::TextAnchor::MiddleLeft;
    eng::GameObject* area = Node("GOValueArea", go, {l.ValueAreaWidth, l.RowSize.y}, {l.ValueAreaX, 0});
    item->GOValueArea = area;
    item->TxtLv = Label("TxtLv", area, {l.ValueAreaWidth - 2 * l.StepButtonSize.x, l.RowSize.y}, {}, l.FontSize);
    eng::Ref<UIDifficultyItem> self = item;
    // Puts the buttons flush with the ends of the value area: (240 - 60) / 2 = 90 to either side,
    // leaving the 120 between them for the level text.
    const float bx = (l.ValueAreaWidth - l.StepButtonSize.x) / 2;
    eng::Text* left = Button("GOBtnLeft", area, l.StepButtonSize, {-bx, 0}, l.ButtonColor, [self] {
        if (self) self->SetLevelDown();
    });
    left->text = "<";
    // Button hands back its caption, so the object to show and hide is the caption's parent.
    item->GOBtnLeft = left->gameObject()->parent();
    eng::Text* right = Button("GOBtnRight", area, l.StepButtonSize, {bx, 0}, l.ButtonColor, [self] {
        if (self) self->SetLevelUp();
    });
    right->text = ">";
    item->GOBtnRight = right->gameObject()->parent();
    eng::Text* unavailable =
        Localized(Label("GOUnavailable", go, {l.ValueAreaWidth, l.RowSize.y}, {l.ValueAreaX, 0}, l.FontSize * 0.8f),
                  "ui_difficultyForGoodEnding");
    unavailable->color = l.UnavailableColor;
    item->GOUnavailable = unavailable->gameObject();
    item->GOUnavailable->SetActive(false);
    return item;
}

UIDifficultyCtrl* BuildDifficultyCtrl(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (auto* existing = canvasGo->FindComponent<UIDifficultyCtrl>("UIDifficultyCtrl")) return existing;
    const UIDifficultyListLooks& l = Looks();
    eng::GameObject* root = Stretched("UIDifficultyCtrl", canvasGo);
    // Switched off before the component is added, so that OnEnable first runs with DIParent and
    // ScrollView already set. InitAll raises hasInit even when DIParent is null.
    root->SetActive(false);
    Box("ImgBG", root, {}, {}, l.BackColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", root, {600, 70}, {0, l.TitleY}, l.FontSize * 1.4f), "ui_difficultyList");
    auto* list = root->AddComponent<UIDifficultyCtrl>();
    eng::GameObject* view = Node("ScrollView", root, l.ViewSize, {0, l.ViewY});
    view->AddComponent<eng::RectMask2D>();
    Box("ViewHit", view, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
    eng::GameObject* content = Node("DIParent", view, {l.ViewSize.x, 100}, {});
    auto* rt = eng::RectTransform::Of(content);
    // Anchors and pivot at the top centre make the height set by InitAll extend downwards, with
    // the first row staying at the top edge.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
    column->spacing = l.RowGap;
    column->childAlignment = eng::TextAnchor::UpperCenter;
    // The layout only positions the rows; their size stays the RowSize given by
    // MakeDifficultyItem, which the height sum in InitAll counts on.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = false;
    list->DIParent = content;
    list->ScrollView = scroll;
    eng::Ref<UIDifficultyCtrl> self = list;
    Localized(Button("BtnClose", root, l.ButtonSize, {-l.ButtonSize.x / 2 - 20, l.ButtonY}, l.ButtonColor,
                     [self] {
                         if (self) self->CloseMe();
                     }),
              "ui_close");
    Localized(Button("BtnStart", root, l.ButtonSize, {l.ButtonSize.x / 2 + 20, l.ButtonY}, l.MainButtonColor,
                     [self] {
                         if (self) self->StartNewGame();
                     }),
              "ui_startGame");
    return list;
}
