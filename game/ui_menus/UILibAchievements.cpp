/*
 * Lists the configured achievements as rows, either all of them with the unlocked ones first, or
 * only the locked ones. Enabling the page starts a full build and refreshes the total; the toggle
 * switches between the two lists. ShowPageRoutine does the work over several frames: it creates
 * rows, keeps them by key in showAchDict, and moves them between an inactive pool and the visible
 * list. Unlock state and progress are not stored in the rows but read from the AchievementMgr
 * whenever a row is shown.
 */
#include "game/ui_menus/UILibAchievements.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

struct UILibAchievementsLooks {
    eng::Color RowColor{0.1f, 0.11f, 0.14f, 1};
    eng::Color AchievedColor{0.36f, 0.62f, 0.3f, 1};
    eng::Color UnachievedColor{0.3f, 0.3f, 0.34f, 1};
    eng::Color GrayTint{0.35f, 0.35f, 0.38f, 1};
    eng::Color ProgressColor{0.95f, 0.75f, 0.3f, 1};
    float FontSize = 24;
    eng::Vec2 ListSize{700, 860};
    float ListY = -60;
    eng::Vec2 RowSize{680, 96};
    float RowGap = 8;
    eng::Vec2 IconSize{72, 72};
    float ProgressY = 440;
    float ToggleY = 440;
};
CG_RECORD_READ(UILibAchievementsLooks, RowColor, AchievedColor, UnachievedColor, GrayTint, ProgressColor, FontSize,
               ListSize, ListY, RowSize, RowGap, IconSize, ProgressY, ToggleY)

namespace {
using namespace MenuWidgets;
constexpr const char* kIconDir = "Sprites/UI/Achievements/";

const UILibAchievementsLooks& Looks() { return LooksAsset<UILibAchievementsLooks>("UILibAchievementsLooks"); }

// Acts only on a real change, so repeated calls don't toggle the object again; a null object is
// ignored.
void SetShown(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
template <class C>
void SetShown(const eng::Ref<C>& c, bool on) {
    if (c) SetShown(c->gameObject(), on);
}

// Null without a configuration. The pointer leads into the shared list itself, not to a copy.
const std::vector<AchievementDefine>* Configured() {
    auto& conf = GameAPPGlobal::Conf_Achievements;
    return conf ? &conf->AchDefineList : nullptr;
}
}  // namespace

// ---- row ----

void UIWikiAchievementObj::SetDefine(const AchievementDefine* def) {
    // The row keeps a pointer into the configured list, so that list must stay in place, without
    // growing or being replaced, for as long as rows exist.
    achDef = def;
    if (!def) return;
    // A missing icon leaves both images without a sprite; the texts still show.
    ShowSpriteOrNone(ImgIconGray.Get(), kIconDir + def->Key);
    ShowSpriteOrNone(ImgIconColor.Get(), kIconDir + def->Key);
}

// num is the 1-based place in the list being shown, not a fixed number of the achievement: the
// same row can be 4 in the full list and 1 in the locked-only one.
void UIWikiAchievementObj::RefreshDisp(int num) {
    if (!achDef) return;
    if (TxtNum) TxtNum->text = std::to_string(num);
    if (TxtTitle) TxtTitle->text = eng::Localization::Translate(achDef->Key);
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(achDef->Key + "_desc");
    const bool unlocked = UILibAchievements::IsUnlocked(*achDef);
    SetShown(ImgIconColor, unlocked);
    SetShown(GOAchieved.Get(), unlocked);
    SetShown(ImgIconGray, !unlocked);
    SetShown(GOUnachieved.Get(), !unlocked);
    bool progress = false;
    // Progress appears only on a locked row whose statistic needs more than one step; a value of 3
    // towards 10 reads "3/10". Without a manager the value counts as 0.
    if (!unlocked && !achDef->RelStatKey.empty() && achDef->RelStatValUnlock > 1) {
        AchievementMgr* mgr = GameCtrlQueries::Get().AchGLB();
        const int val = mgr ? mgr->GetRelStatVal(achDef) : 0;
        if (TxtProgress) TxtProgress->text = std::to_string(val) + "/" + std::to_string(achDef->RelStatValUnlock);
        progress = true;
    }
    SetShown(TxtProgress, progress);
}

// ---- page ----

bool UILibAchievements::IsUnlocked(const AchievementDefine& def) {
    // Without a manager everything counts as locked.
    AchievementMgr* mgr = GameCtrlQueries::Get().AchGLB();
    return mgr && mgr->IsThisAchievementUnlocked(&def);
}

void UILibAchievements::OnEnable() {
    ShowFullList();
    RefreshProgress();
}

// The loading label is switched off only at the end of a build, so closing the page midway would
// otherwise leave it on.
void UILibAchievements::OnDisable() { SetShown(GOPageLoading.Get(), false); }

// Unlike ShowOnlyUnachieved this has no early return for an unchanged state, because OnEnable
// relies on it to rebuild the list at each opening.
void UILibAchievements::ShowFullList() {
    State = EState::FullList;
    ShowPage(2);
    // Set without notifying: otherwise clearing a checked toggle would come back through
    // OnTgChanged and start a second build.
    if (TgOnlyUnachieved) TgOnlyUnachieved->SetIsOnWithoutNotify(false);
}

void UILibAchievements::ShowOnlyUnachieved() {
    if (State == EState::OnlyUnachieved) return;
    State = EState::OnlyUnachieved;
    ShowPage(1);
    if (TgOnlyUnachieved) TgOnlyUnachieved->SetIsOnWithoutNotify(true);
}

void UILibAchievements::OnTgChanged() {
    if (!TgOnlyUnachieved) return;
    if (TgOnlyUnachieved->isOn())
        ShowOnlyUnachieved();
    else
        ShowFullList();
}

// flag picks the rows: 0 the unlocked, 1 the locked, 2 both. On an inactive page nothing is built;
// the next OnEnable starts a full build anyway.
void UILibAchievements::ShowPage(int flag) {
    if (!gameObject()->activeInHierarchy()) return;
    // One build at a time: a new request replaces the one under way.
    if (running_) StopRoutine(running_);
    ++BuildsStarted;
    running_ = StartRoutine(ShowPageRoutine(flag));
}

// Counts over the whole configuration, whatever the toggle filters: 3 unlocked of 12 ends in
// ":3/12". It runs from OnEnable, and switching the toggle does not recount.
void UILibAchievements::RefreshProgress() {
    const auto* list = Configured();
    int unlocked = 0, total = 0;
    if (list)
        for (const AchievementDefine& def : *list) {
            ++total;
            unlocked += IsUnlocked(def) ? 1 : 0;
        }
    if (TxtProgress)
        TxtProgress->text = eng::Localization::Translate("ui_achProgress") + ":" + std::to_string(unlocked) + "/" +
                            std::to_string(total);
}

void UILibAchievements::LetAllToPoolParent() {
    if (!PageParent || !PoolParent) return;
    // Collected first, because SetParent changes the children list that the loop is walking.
    std::vector<eng::GameObject*> rows;
    for (auto& c : PageParent->children())
        if (!c->IsDestroying()) rows.push_back(c.get());
    for (eng::GameObject* go : rows) {
        go->SetParent(PoolParent.Get(), false);
        go->SetActive(false);
    }
}

std::vector<UIWikiAchievementObj*> UILibAchievements::ShownRows() const {
    std::vector<UIWikiAchievementObj*> out;
    if (!PageParent) return out;
    for (auto& c : PageParent->children())
        if (auto* r = c->GetComponent<UIWikiAchievementObj>(); r && c->activeSelf() && !c->IsDestroying())
            out.push_back(r);
    return out;
}

// LastBuildFrames counts the waits. With 12 achievements a first full build waits 3 frames making
// rows, 1 after the pooling and 2 while showing them, 6 in all; a later full build waits 3.
eng::Routine UILibAchievements::ShowPageRoutine(int flag) {
    LastBuildFrames = 0;
    // The list, the total and the toggle stay hidden until the rows are in place, so a half-filled
    // list is never on screen.
    SetShown(GOPageScrollView.Get(), false);
    SetShown(TxtProgress, false);
    SetShown(TgOnlyUnachieved, false);
    SetShown(GOPageLoading.Get(), true);
    const auto* list = Configured();
    if (showAchDict.empty() && list && wikiAchievementTemplate) {
        for (size_t i = 0; i < list->size(); ++i) {
            const AchievementDefine& def = (*list)[i];
            if (auto it = showAchDict.find(def.Key); it != showAchDict.end() && it->second) continue;
            eng::GameObject* go = eng::GameObject::CloneInactive(wikiAchievementTemplate->gameObject(), PoolParent.Get());
            if (!go) continue;
            // The row is active in itself but stays unseen, since its parent, the pool, is
            // inactive.
            go->SetActive(true);
            auto* row = go->GetComponent<UIWikiAchievementObj>();
            row->SetDefine(&def);
            showAchDict[def.Key] = row;
            // Waits after indexes 0, 5, 10 and so on, which spreads the cloning over frames.
            if (i % 5 == 0) {
                ++LastBuildFrames;
                co_await eng::NextFrame{};
            }
        }
    }
    // Every build starts from an empty list, so rows the new filter leaves out do not linger.
    LetAllToPoolParent();
    ++LastBuildFrames;
    co_await eng::NextFrame{};

    std::vector<UIWikiAchievementObj*> unlocked, locked;
    // Splits in configuration order, so each group keeps that order. A definition without a row is
    // left out.
    if (list)
        for (const AchievementDefine& def : *list) {
            auto it = showAchDict.find(def.Key);
            if (it == showAchDict.end() || !it->second) continue;
            (IsUnlocked(def) ? unlocked : locked).push_back(it->second.Get());
        }
    std::vector<UIWikiAchievementObj*> shown;
    if (flag == 0 || flag == 2) shown = unlocked;
    if (flag == 1 || flag == 2) shown.insert(shown.end(), locked.begin(), locked.end());
    for (size_t i = 0; i < shown.size(); ++i) {
        UIWikiAchievementObj* row = shown[i];
        if (!row || !PageParent) continue;
        row->gameObject()->SetParent(PageParent.Get(), false);
        // Moving each row to the end makes the display order follow shown, whatever order the rows
        // had in the pool.
        row->gameObject()->SetAsLastSibling();
        row->gameObject()->SetActive(true);
        row->RefreshDisp(static_cast<int>(i) + 1);
        if (i % 10 == 0) {
            ++LastBuildFrames;
            co_await eng::NextFrame{};
        }
    }

    SetShown(GOPageScrollView.Get(), true);
    SetShown(TxtProgress, true);
    SetShown(TgOnlyUnachieved, true);
    SetShown(GOPageLoading.Get(), false);
    if (ScrollView && PageParent) {
        // The content height must be up to date before the scroll position is set; {0, 1} is the
        // top of the list.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(PageParent.Get()));
        ScrollView->SetNormalizedPosition({0, 1});
    }
}

// ---- building ----

namespace {
// With the default looks the text starts at -340 + 90 + 72 = -178 and is 680 - 162 - 150 = 368
// wide. It ends at 190, which leaves the right-hand 150 for the mark and the progress.
UIWikiAchievementObj* BuildRowTemplate(eng::GameObject* parent) {
    const UILibAchievementsLooks& l = Looks();
    eng::GameObject* go = Node("UIWikiAchievementObj", parent, l.RowSize, {});
    auto* row = go->AddComponent<UIWikiAchievementObj>();
    Box("ImgBack", go, {}, {}, l.RowColor, false)->rectTransform()->Stretch();
    const float left = -l.RowSize.x / 2;
    row->TxtNum = Label("TxtNum", go, {56, 40}, {left + 30, 0}, l.FontSize * 0.9f);
    const eng::Vec2 iconPos{left + 70 + l.IconSize.x / 2, 0};
    // Both icons share one place, as do the two marks below; RefreshDisp shows one of each pair.
    row->ImgIconGray = Box("ImgIconGray", go, l.IconSize, iconPos, l.GrayTint, false);
    row->ImgIconColor = Box("ImgIconColor", go, l.IconSize, iconPos, {1, 1, 1, 1}, false);
    const float textX = left + 90 + l.IconSize.x;
    const float textW = l.RowSize.x - (textX - left) - 150;
    row->TxtTitle = Label("TxtTitle", go, {textW, 36}, {textX + textW / 2, 22}, l.FontSize);
    row->TxtTitle->style.alignment = eng::TextAnchor::MiddleLeft;
    row->TxtDesc = Label("TxtDesc", go, {textW, 48}, {textX + textW / 2, -20}, l.FontSize * 0.72f);
    row->TxtDesc->style.alignment = eng::TextAnchor::UpperLeft;
    const eng::Vec2 markPos{l.RowSize.x / 2 - 70, 18};
    row->GOAchieved =
        Localized(Label("GOAchieved", go, {130, 34}, markPos, l.FontSize * 0.8f), "ui_achAchieved")->gameObject();
    row->GOAchieved->GetComponent<eng::Text>()->color = l.AchievedColor;
    row->GOUnachieved =
        Localized(Label("GOUnachieved", go, {130, 34}, markPos, l.FontSize * 0.8f), "ui_achUnachieved")->gameObject();
    row->GOUnachieved->GetComponent<eng::Text>()->color = l.UnachievedColor;
    row->TxtProgress = Label("TxtProgress", go, {130, 34}, {l.RowSize.x / 2 - 70, -20}, l.FontSize * 0.8f);
    row->TxtProgress->color = l.ProgressColor;
    return row;
}
}  // namespace

UILibAchievements* BuildLibAchievements(eng::GameObject* parent) {
    if (!parent) return nullptr;
    const UILibAchievementsLooks& l = Looks();
    eng::GameObject* go = Stretched("UILibAchievements", parent);
    // Switched off before the component is added, so OnEnable cannot run while the page's
    // references are still unset.
    go->SetActive(false);
    auto* page = go->AddComponent<UILibAchievements>();
    page->TxtProgress = Label("TxtProgress", go, {400, 44}, {-140, l.ProgressY}, l.FontSize);
    page->TxtProgress->style.alignment = eng::TextAnchor::MiddleLeft;

    // The locked-only toggle: a box with a check mark and its label.
    eng::GameObject* tg = Node("TgOnlyUnachieved", go, {300, 48}, {210, l.ToggleY});
    Box("ImgHit", tg, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
    Box("Frame", tg, {36, 36}, {-140, 0}, UIPalette::Get().Button, false);
    eng::Image* check = Box("Checkmark", tg, {24, 24}, {-140, 0}, UIPalette::Get().Accent, false);
    eng::Text* label = Localized(Label("Label", tg, {260, 44}, {20, 0}, l.FontSize * 0.9f), "ui_achOnlyUnachieved");
    label->style.alignment = eng::TextAnchor::MiddleLeft;
    auto* toggle = tg->AddComponent<eng::Toggle>();
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    page->TgOnlyUnachieved = toggle;
    // The listener holds a Ref, so a toggle change after the page is gone does nothing.
    eng::Ref<UILibAchievements> self(page);
    toggle->onValueChanged.AddListener([self](bool) {
        if (self) self->OnTgChanged();
    });

    eng::GameObject* view = Node("GOPageScrollView", go, l.ListSize, {0, l.ListY});
    view->AddComponent<eng::RectMask2D>();
    Box("ViewHit", view, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
    eng::GameObject* rows = Node("PageParent", view, l.ListSize, {});
    auto* rt = eng::RectTransform::Of(rows);
    // Anchored and pivoted at the top, the content grows downwards as the fitter sets its height.
    // By default 12 rows take 12 * 96 + 11 * 8 = 1240, of which the view shows 860.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    auto* v = rows->AddComponent<eng::VerticalLayoutGroup>();
    v->spacing = l.RowGap;
    v->childAlignment = eng::TextAnchor::UpperCenter;
    rows->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    page->GOPageScrollView = view;
    page->PageParent = rows;
    page->ScrollView = scroll;
    eng::GameObject* pool = Node("PoolParent", go, l.RowSize, {});
    // The pool must stay inactive: fresh clones wait in it switched on and would otherwise be
    // drawn.
    pool->SetActive(false);
    page->PoolParent = pool;
    eng::GameObject* templateHolder = Node("Templates", go, l.RowSize, {});
    templateHolder->SetActive(false);
    page->wikiAchievementTemplate = BuildRowTemplate(templateHolder);
    page->GOPageLoading =
        Localized(Label("GOPageLoading", go, {600, 60}, {0, l.ListY}, l.FontSize), "ui_loading")->gameObject();
    page->GOPageLoading->SetActive(false);
    return page;
}
