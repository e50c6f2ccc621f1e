/*
 * Runs the compendium: its shell with the page tabs, the shared build of the list pages, the
 * entries and the detail pad. A list page hands a page record to StartBuild, and BuildRoutine
 * fills the page over several frames, reusing entries by key and taking blank ones from a pool.
 * Several states live in the objects' visibility: the loading cover means "building", and an
 * entry's shown half tells whether it is visited. Opening the shell blocks path map and fight
 * input, and closing it restores both and saves changed statistics.
 */
#include "game/ui_menus/UIGameWiki.h"

#include "game/ui_menus/UILibAchievements.h"
#include "game/ui_menus/UILibMonsters.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/KeyDescParam.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/RunHudScreens.h"

namespace {

void ClickSound() { PlayKitUISound("UI/Click/Base"); }

// Null at any missing link, for instance outside a fight; callers test the result.
Map64Ctrl* FightGrid() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    StageCtrl* stage = gpc ? gpc->FTStage.Get() : nullptr;
    return stage ? stage->MapCtrl.Get() : nullptr;
}

void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void DestroyRows(eng::GameObject* parent) {
    if (!parent) return;
    std::vector<eng::GameObject*> rows;
    // The pointers are copied first because destroying a row changes the child list being walked.
    for (auto& c : parent->children()) rows.push_back(c.get());
    for (eng::GameObject* go : rows) eng::DestroyImmediate(go);
}

}  // namespace

// ---- knowledge ----

GameStatCollectorORV* WikiKnowledge::ProfileStat() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    return profile ? profile->ProfileStat.get() : nullptr;
}

// Something received counts as visited even with no visit recorded. It is new only while visited
// but never received: counts 3 and 0 give visited and new, 0 and 1 give visited but not new, 0 and
// 0 neither. Without a profile the default record is returned.
WikiKnowledge WikiKnowledge::Of(GameStatDefines::ECategory category, const std::string& key) {
    WikiKnowledge k;
    GameStatCollectorORV* stat = ProfileStat();
    if (!stat) return k;
    const int visited = stat->GetVisitedCount(category, key);
    const int received = stat->GetReceivedCount(category, key);
    k.Visited = visited > 0 || received > 0;
    k.TipNew = visited > 0 && received == 0;
    return k;
}

// Registers the key in AllThings whether or not it is visited, since BuildRoutine compares that
// set with the visited keys to find the missing ones. The result tells the caller whether the key
// belongs among the visited.
bool WikiKnowledge::AddTo(GameWikiPageInfo& info, const std::string& key) const {
    if (TipNew) info.TipNewThings.insert(key);
    info.AllThings.insert(key);
    return Visited;
}

// ---- entries ----

void UIWikiEntryObj::ShowAsUnvisited() {
    SetShown(GOVisited.Get(), false);
    SetShown(GOUnvisited.Get(), true);
    SetTipNew(false);
}

void UIWikiEntryObj::ShowVisitedLook() {
    SetShown(GOVisited.Get(), true);
    SetShown(GOUnvisited.Get(), false);
}

void UIWikiEntryObj::SetTipNew(bool isTipNew) { SetShown(GOTipNew.Get(), isTipNew); }
void UIWikiEntryObj::SetSelect(bool sl) { SetShown(GOSelect.Get(), sl); }
// Read from the look itself, so ShowVisitedLook and ShowAsUnvisited are also what decides the pool
// an entry returns to in BuildRoutine.
bool UIWikiEntryObj::IsVisited() const { return GOVisited && GOVisited->activeSelf(); }

// ---- detail pad ----

void UIWikiObjDetailPadKeyWord::Show(const std::string& orgTxt) {
    if (TxtName) TxtName->text = orgTxt;
}

// Shows one object: the name comes from txtNameKey and the description from the same key with
// "_desc" added. The tips are kept as a pointer for the later hover, so the vector must stay alive
// until Clean or the next Show.
void UIWikiObjDetailPad::Show(const std::string& iconSprite, const std::string& txtNameKey,
                              const std::vector<KeyDescParam>* tips) {
    DestroyRows(KeywordDispParent.Get());
    if (ImgIcon) {
        std::shared_ptr<eng::Sprite> sprite = iconSprite.empty() ? nullptr : eng::Sprite::Load(iconSprite);
        ImgIcon->sprite = sprite;
        // Sized only with a sprite present; with none the icon is hidden, so the previous object's
        // picture does not remain.
        if (sprite) ImgIcon->SetNativeSize();
        ImgIcon->gameObject()->SetActive(sprite != nullptr);
    }
    if (TxtName) TxtName->text = eng::Localization::Translate(txtNameKey);
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(txtNameKey + "_desc");
    extraTips = tips;
    if (tips && KeywordDispParent)
        for (const KeyDescParam& p : *tips) {
            eng::GameObject* row = eng::GameObject::Create("Keyword", KeywordDispParent.Get());
            row->AddComponent<eng::RectTransform>()->sizeDelta = eng::Vec2{150, 40};
            auto* text = row->AddComponent<eng::Text>();
            text->fontSize = 24;
            text->style.alignment = eng::TextAnchor::MiddleLeft;
            auto* kw = row->AddComponent<UIWikiObjDetailPadKeyWord>();
            kw->TxtName = text;
            kw->Show(eng::Localization::Translate(p.Key));
        }
    SetShown(GOContent.Get(), true);
}

// Also forgets the tips, so hovering over an emptied pad opens nothing.
void UIWikiObjDetailPad::Clean() {
    SetShown(GOContent.Get(), false);
    extraTips = nullptr;
    DestroyRows(KeywordDispParent.Get());
}

std::vector<std::string> UIWikiObjDetailPad::KeywordTexts() const {
    std::vector<std::string> out;
    if (!KeywordDispParent) return out;
    for (auto& c : KeywordDispParent->children())
        if (auto* kw = c->GetComponent<UIWikiObjDetailPadKeyWord>(); kw && !c->IsDestroying() && kw->TxtName)
            out.push_back(kw->TxtName->text);
    return out;
}

void UIWikiObjDetailPad::OnPointerEnter(eng::PointerEventData&) {
    if (!extraTips || extraTips->empty()) return;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIItemTip* tip = canvas ? canvas->ItemTip.Get() : nullptr;
    if (!tip) return;
    const KeyDescParam& first = extraTips->front();
    // The first tip fills the main tip box and the rest, from index 1, are added as extras: three
    // tips give one main box and two extras.
    tip->SetDisp(eng::Localization::Translate(first.Key), eng::Localization::Translate(first.Key + "_desc"),
                 ExtraKeywordDispParent.Get());
    for (size_t i = 1; i < extraTips->size(); ++i) tip->AddExtraTip((*extraTips)[i]);
}

void UIWikiObjDetailPad::OnPointerExit(eng::PointerEventData&) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->ItemTip) canvas->ItemTip->HideMe();
}

// ---- the list pages' build ----

bool UIWikiListPage::IsBuilding() const { return GOPageLoading && GOPageLoading->activeSelf(); }

// Pooled, hidden and dying entries are left out, so this lists what the page shows at the moment,
// also halfway through a build.
std::vector<UIWikiEntryObj*> UIWikiListPage::ShownEntries() const {
    std::vector<UIWikiEntryObj*> out;
    if (!PageParent) return out;
    for (auto& c : PageParent->children())
        if (auto* e = c->GetComponent<UIWikiEntryObj>(); e && c->activeSelf() && !c->IsDestroying()) out.push_back(e);
    return out;
}

void UIWikiListPage::OnDisable() {
    // A build stopped by the page closing must not block the next request.
    SetShown(GOPageLoading.Get(), false);
}

void UIWikiListPage::StartBuild(std::shared_ptr<GameWikiPageInfo> info) {
    // A page that is not visible drops the request, so it has to be asked again once it is open.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(BuildRoutine(std::move(info)));
}

// Only finds a blank entry and leaves it in the pool; it is the caller's SetParent that takes it
// out.
UIWikiEntryObj* UIWikiListPage::TakeUnvisited() {
    if (!ShowAsUnvisitedPoolParent) return nullptr;
    for (auto& c : ShowAsUnvisitedPoolParent->children())
        if (auto* e = c->GetComponent<UIWikiEntryObj>(); e && !c->IsDestroying()) return e;
    return nullptr;
}

// Fills the page from the record: visited entries first, then blank ones up to the total. The
// shared pointer is taken by value, which keeps the record alive over the frames the build waits.
eng::Routine UIWikiListPage::BuildRoutine(std::shared_ptr<GameWikiPageInfo> info) {
    BeforeBuild();
    if (IsBuilding()) {
        // The running build goes on with its own record.
        SetShown(GOPageScrollView.Get(), false);
        SetShown(GOPageInaccessable.Get(), false);
        if (TxtProgress) TxtProgress->gameObject()->SetActive(false);
        co_return;
    }
    SetShown(GOPageScrollView.Get(), false);
    // No record means the page cannot be shown now; pages with an "inaccessible" look show that
    // instead of a list.
    if (!info) {
        if (HasInaccessible()) {
            SetShown(GOPageInaccessable.Get(), true);
            if (TxtProgress) TxtProgress->gameObject()->SetActive(false);
        }
        SetShown(GOPageLoading.Get(), false);
        co_return;
    }
    SetShown(GOPageInaccessable.Get(), false);
    if (TxtProgress) TxtProgress->gameObject()->SetActive(false);
    // Besides covering the page, this makes IsBuilding true. It has to come before the first wait,
    // or a second request could start a build over the same entries.
    SetShown(GOPageLoading.Get(), true);
    LastBuildFrames = 0;

    // Every shown entry back to its pool.
    std::vector<eng::GameObject*> shown;
    // Collected first, because moving an entry to a pool changes the child list.
    for (auto& c : PageParent->children())
        if (c->activeSelf() && !c->IsDestroying() && c->GetComponent<UIWikiEntryObj>()) shown.push_back(c.get());
    for (eng::GameObject* go : shown) {
        auto* e = go->GetComponent<UIWikiEntryObj>();
        go->SetActive(false);
        go->SetParent(e->IsVisited() ? ShowAsVisitedPoolParent.Get() : ShowAsUnvisitedPoolParent.Get(), false);
    }

    const size_t visited = VisitedAmount(*info);
    for (size_t i = 0; i < visited; ++i) {
        const std::string key = VisitedKey(*info, i);
        UIWikiEntryObj* entry = nullptr;
        // An entry filled earlier for this key is reused without waiting; a reference whose object
        // is gone is filled anew. With 40 visited keys and 35 already in showDict, this loop waits
        // 5 frames.
        if (auto it = showDict.find(key); it != showDict.end() && it->second) entry = it->second.Get();
        if (!entry) {
            entry = TakeUnvisited();
            if (!entry) entry = MakeEntry();
            if (!entry) continue;
            ShowVisited(*entry, *info, i);
            showDict[key] = entry;
            ++LastBuildFrames;
            co_await eng::NextFrame{};
        }
        // Set for reused entries too, as the mark may have changed since they were filled.
        entry->SetTipNew(info->TipNewThings.count(key) > 0);
        entry->gameObject()->SetParent(PageParent.Get(), false);
        // Moving each entry to the end makes the page follow the order of the record, whatever
        // order the entries had before.
        entry->gameObject()->SetAsLastSibling();
        entry->gameObject()->SetActive(true);
    }
    // For 50 things with 42 visited, 8 blanks are added. A total below the visited count gives a
    // negative number and the loop does not run.
    const int placeholders = info->TotalAmount - static_cast<int>(visited);
    for (int i = 0; i < placeholders; ++i) {
        UIWikiEntryObj* entry = TakeUnvisited();
        if (!entry) {
            entry = MakeEntry();
            if (!entry) break;
            // Only a newly made entry needs this; those from the unvisited pool already have the
            // blank look.
            entry->ShowAsUnvisited();
        }
        entry->gameObject()->SetParent(PageParent.Get(), false);
        entry->gameObject()->SetAsLastSibling();
        entry->gameObject()->SetActive(true);
        ++LastBuildFrames;
        co_await eng::NextFrame{};
    }

    if (TxtProgress)
        TxtProgress->text = eng::Localization::Translate("ui_fullLibProgress") + ": " + std::to_string(visited) + "/" +
                            std::to_string(info->TotalAmount);
    SetShown(GOPageScrollView.Get(), true);
    if (TxtProgress) TxtProgress->gameObject()->SetActive(true);
    // Ends the "building" state before AfterBuild, so a build requested from there is not turned
    // away.
    SetShown(GOPageLoading.Get(), false);
    AfterBuild();
    if (ScrollView) {
        // The layout is brought up to date first, so that the scroll to the top works with the new
        // content's height.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(PageParent.Get()));
        ScrollView->SetNormalizedPosition({0, 1});
    }

    std::vector<std::string> missing;
    std::set<std::string> visitedKeys;
    for (size_t i = 0; i < visited; ++i) visitedKeys.insert(VisitedKey(*info, i));
    for (const std::string& k : info->AllThings)
        if (!visitedKeys.count(k)) missing.push_back(k);
    // A nearly complete page logs what is still missing, from one to nine keys; longer lists are
    // skipped.
    if (!missing.empty() && missing.size() < 10) {
        std::string line = MissingLinePrefix(*info);
        for (const std::string& k : missing) line += k + "(" + eng::Localization::Translate(k) + "), ";
        eng::Log::Info(line);
    }
}

// ---- the shell ----

UIGameWiki* UIGameWiki::Current() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->GameWiki.Get() : nullptr;
}

// Holds whichever of path map and fight grid exists, remembering its earlier state and, in the
// held flags, that it was held. OnDisable restores only what these flags name.
void UIGameWiki::OnEnable() {
    ClickSound();
    heldPathMap_ = heldGrid_ = false;
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) {
        canDoPathMapMove = map->CanOpMove();
        map->SetCanMove(false);
        heldPathMap_ = true;
    }
    if (Map64Ctrl* grid = FightGrid()) {
        canDoFTMapInput = grid->CanDoMapInputNow();
        grid->SetCanDoMapInputNow(false);
        heldGrid_ = true;
    }
    // A panel closed during its start-up starts it again, so the cover never stays up.
    if (!hasInited || !startUpDone_) {
        hasInited = true;
        SetShown(GOLoading.Get(), true);
        SetShown(GOMainPanel.Get(), false);
        StartRoutine(StartUp());
    }
}

void UIGameWiki::OnDisable() {
    ClickSound();
    if (!GamePlayCtrl::Existing()) return;
    if (heldPathMap_)
        if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(canDoPathMapMove);
    if (heldGrid_)
        if (Map64Ctrl* grid = FightGrid()) grid->SetCanDoMapInputNow(canDoFTMapInput);
    heldPathMap_ = heldGrid_ = false;
    // Changed statistics are saved once on closing, and a visit that changed nothing writes
    // nothing.
    if (IsStatDirty) {
        GameStatCollectorORV* stat = WikiKnowledge::ProfileStat();
        if (stat && stat->IO()) {
            stat->IO()->RunPersistence();
        }
        IsStatDirty = false;
    }
}

// Runs behind the loading cover: waits for the cards page to initialise, then swaps the cover for
// the main panel. startUpDone_ is set only at the end, so a start-up cut short by closing runs
// again at the next opening.
eng::Routine UIGameWiki::StartUp() {
    co_await eng::NextFrame{};
    if (!LibCards) co_return;
    co_await LibCards->Init();
    while (LibCards && !LibCards->HasInitOK()) co_await eng::NextFrame{};
    SetShown(GOLoading.Get(), false);
    SetShown(GOMainPanel.Get(), true);
    startUpDone_ = true;
    // The first list a player sees: the first character's cards.
    if (LibCards && LibCards->gameObject()->activeInHierarchy()) LibCards->ShowCardsOfWarriorHero();
}

namespace {
// Shows one page of the compendium and hides the others.
void ShowOnly(UIGameWiki& w, eng::Component* page) {
    // A new page has to be added here, or it would stay visible under the others.
    eng::Component* pages[] = {w.LibCards.Get(), w.LibArtifacts.Get(), w.LibItems.Get(), w.LibAchievements.Get(),
                               w.LibMonsters.Get()};
    for (eng::Component* p : pages)
        if (p && p != page) p->gameObject()->SetActive(false);
    if (page) page->gameObject()->SetActive(true);
}
}  // namespace

void UIGameWiki::ShowCardsTab() { ShowOnly(*this, LibCards.Get()); }
void UIGameWiki::ShowArtifactsTab() { ShowOnly(*this, LibArtifacts.Get()); }
void UIGameWiki::ShowItemsTab() { ShowOnly(*this, LibItems.Get()); }
void UIGameWiki::ShowAchievementsTab() { ShowOnly(*this, LibAchievements.Get()); }
void UIGameWiki::ShowMonstersTab() { ShowOnly(*this, LibMonsters.Get()); }
