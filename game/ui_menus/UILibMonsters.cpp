/*
 * Fills the monster page and keeps it current. Each activation of the page leads to
 * InitOrRefreshEntryList, which either starts the build routine or rereads the records of the
 * entries already there. Both ways turn each definition into a record through MakeEntryInfo, hand
 * it to its widget with SetDisp, and end with the count and the automatic selection, which read
 * those stored records. EntryList runs parallel to DefineList by index, and building_ tells a
 * build in progress from one that was cut short. A click on an entry goes back to the page, which
 * moves the highlight and fills the detail pane.
 */
#include "game/ui_menus/UILibMonsters.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_menus/UIWikiMonsterDetail.h"

CG_RECORD_READ(UIWikiMonsterEntryDefine, Type, KeyName)
CG_RECORD_READ(UILibMonstersConf, DefineList)

struct UILibMonstersLooks {
    eng::Color CellColor{0.1f, 0.11f, 0.14f, 1};
    eng::Color HoverColor{0.3f, 0.32f, 0.4f, 1};
    eng::Color SelectColor = UIPalette::Get().Accent;
    float FontSize = 20;
    eng::Vec2 ListSize{700, 330};
    float ListY = 270;
    eng::Vec2 Cell{110, 126};
    eng::Vec2 Spacing{6, 6};
    eng::Vec2 HeadSize{72, 72};
    float ProgressY = 458;
    eng::Vec2 DetailSize{700, 640};
    float DetailY = -222;
};
CG_RECORD_READ(UILibMonstersLooks, CellColor, HoverColor, SelectColor, FontSize, ListSize, ListY, Cell, Spacing,
               HeadSize, ProgressY, DetailSize, DetailY)

namespace {
using namespace MenuWidgets;
constexpr const char* kHeadDir = "Sprites/UI/MonsterHeadIcons/";
constexpr const char* kEnemyDir = "Prefabs/Enemies/";

const UILibMonstersLooks& Looks() { return LooksAsset<UILibMonstersLooks>("UILibMonstersLooks"); }

// A null object is ignored, and SetActive runs only on a real change, so callers may repeat a
// state freely.
void SetShown(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Manual entries have no enemy template to read, so their icon comes from this table and their key
// doubles as the name key.
struct ManualEntry {
    const char* Key;
    const char* HeadIcon;
};
constexpr ManualEntry kManualEntries[] = {{"e_boss_darkMageRampageA", "Boss_DarkMage_Dawn"},
                                         {"e_boss_darkMageRampageB", "Boss_DarkMage_Twilight"}};
}  // namespace

// ---- records ----

UIWikiMonsterEntryInfo UIWikiMonsterEntryDefine::MakeEntryInfo() const {
    // Every path returns a record, even for a definition that can't be resolved. The page
    // therefore still makes one cell for each definition and the indexes stay aligned.
    UIWikiMonsterEntryInfo info;
    // Without a stat collector every test below yields false, so all entries show as unknown.
    GameStatCollectorORV* stat = WikiKnowledge::ProfileStat();
    if (Type == EType::Template) {
        info.TemplateName = KeyName;
        Enemy* e = KeyName.empty() ? nullptr : TemplateProtoCache::Load<Enemy>(kEnemyDir + KeyName);
        // An empty key or a failed load leaves the record invisible, with only TemplateName set.
        if (!e) return info;
        info.NameKey = e->NameKey;
        info.HeadIconName = KeyName;
        info.IsVisible = stat && stat->HaveMetThisEnemy(KeyName, info.NameKey);
        // Meeting the dragon-knight form reveals the knight as well.
        if (!info.IsVisible && KeyName == "Boss_DarkKnight")
            info.IsVisible = stat && stat->HaveMetThisEnemy("Boss_DarkDragonKnight", "e_boss_darkDragonKnight");
        return info;
    }
    // A key that is not in the table falls through with an empty, invisible record. TemplateName
    // stays empty for manual entries in either case.
    for (const ManualEntry& m : kManualEntries)
        if (KeyName == m.Key) {
            info.NameKey = KeyName;
            info.HeadIconName = m.HeadIcon;
            // A recorded kill is enough here, even if no meeting was recorded.
            info.IsVisible = stat && (stat->HaveMetThisEnemy(info.NameKey) || stat->HasKilledTheEnemy(KeyName));
        }
    return info;
}

// ---- entry ----

void UIMonsterWikiEntry::SetDisp(const UIWikiMonsterEntryInfo& wmei) {
    // The record is kept because the count and the automatic selection read IsVisible from it, so
    // this must run before either of them.
    info = wmei;
    if (info.IsVisible) {
        // A missing head icon leaves the image empty; the name still shows.
        ShowSpriteOrNone(ImgHeadIcon.Get(), kHeadDir + info.HeadIconName);
        if (TxtTitle) TxtTitle->text = eng::Localization::Translate(info.NameKey);
    } else {
        // The std::string is needed since two character pointers can't be added; the other branch
        // gets its string from HeadIconName.
        ShowSpriteOrNone(ImgHeadIcon.Get(), std::string(kHeadDir) + "Unknown");
        if (TxtTitle) TxtTitle->text = "?????";
    }
}

void UIMonsterWikiEntry::SetAsSelected(bool isSelected) { SetShown(GOSelected.Get(), isSelected); }
// The click goes through the page because only the page can clear the highlight of the other
// entries. An unknown entry can be selected too, as visibility isn't tested.
void UIMonsterWikiEntry::SelectMe() {
    if (BelongTo) BelongTo->SelectTheEntry(this);
}
void UIMonsterWikiEntry::Hover() { SetShown(GOHover.Get(), true); }
void UIMonsterWikiEntry::LeaveHover() { SetShown(GOHover.Get(), false); }

// ---- page ----

void UILibMonsters::OnEnable() {
    if (EntryListScrollView) EntryListScrollView->SetNormalizedPosition({0, 1});
    InitOrRefreshEntryList();
}

void UILibMonsters::OnDisable() {
    // The build stops with the page; the next showing builds the list again from the start.
    if (building_) {
        // Clearing the flag lets the next showing get past the early return for a running build.
        building_ = false;
        SetShown(GOPageLoading.Get(), false);
    }
}

void UILibMonsters::InitOrRefreshEntryList() {
    eng::Log::Info("UILibMonsters InitOrRefreshEntryList");
    // With 40 definitions: 40 entries and no build running are refreshed; 12 entries with
    // building_ set are left to the running routine; 12 entries with it cleared are a build cut
    // short, which starts over.
    if (!EntryList.empty()) {
        if (EntryList.size() == DefineList.size() && !building_) {
            RefreshEntry();
            return;
        }
        if (building_) return;
    }
    InitEntry();
}

void UILibMonsters::InitEntry() {
    CurrEntry = nullptr;
    EntryList.clear();
    if (EntryListParent) {
        // The children are copied first, so the loop that destroys them doesn't depend on a list
        // that may change under it.
        std::vector<eng::GameObject*> kids;
        for (auto& c : EntryListParent->children()) kids.push_back(c.get());
        // Entries of a build cut short are of no further use.
        for (eng::GameObject* c : kids) eng::Destroy(c);
    }
    SetShown(GOContent.Get(), false);
    SetShown(GOPageLoading.Get(), true);
    // A routine isn't started on a hidden page. EntryList is empty by now, so the next showing
    // comes back here.
    if (!gameObject()->activeInHierarchy()) return;
    // Set before the start, because with an empty DefineList the routine meets no wait and clears
    // the flag itself.
    building_ = true;
    StartRoutine(RunInitEntryList());
}

eng::Routine UILibMonsters::RunInitEntryList() {
    for (const UIWikiMonsterEntryDefine& def : DefineList) {
        const UIWikiMonsterEntryInfo info = def.MakeEntryInfo();
        if (MonsterWikiEntryTemplate && EntryListParent) {
            eng::GameObject* go =
                eng::GameObject::CloneInactive(MonsterWikiEntryTemplate->gameObject(), EntryListParent.Get());
            go->SetActive(true);
            auto* entry = go->GetComponent<UIMonsterWikiEntry>();
            entry->SetDisp(info);
            entry->BelongTo = this;
            entry->SetAsSelected(false);
            EntryList.push_back(entry);
        }
        co_await eng::NextFrame{};
    }
    // The count and the selection come last since they look at the whole of EntryList.
    building_ = false;
    SetShown(GOContent.Get(), true);
    SetShown(GOPageLoading.Get(), false);
    RefreshProgress();
    AutoSelectFirstVisibleEnemy();
}

void UILibMonsters::RefreshEntry() {
    // Records are matched to widgets by position alone, so DefineList must keep its order after
    // the build.
    for (size_t i = 0; i < DefineList.size() && i < EntryList.size(); ++i) {
        UIMonsterWikiEntry* entry = EntryList[i].Get();
        if (!entry) continue;
        entry->SetDisp(DefineList[i].MakeEntryInfo());
        entry->SetAsSelected(false);
    }
    RefreshProgress();
    AutoSelectFirstVisibleEnemy();
}

void UILibMonsters::RefreshProgress() {
    int visible = 0;
    for (auto& e : EntryList)
        if (e && e->Info().IsVisible) ++visible;
    if (!TxtProgress) return;
    std::string text = eng::Localization::Translate("ui_wikiMonsterCount");
    // With 7 of 40 visible the count is "7 / 40". A text such as "Met: {{n}}" becomes "Met: 7 /
    // 40", and one without the placeholder gets the count appended.
    const std::string count = std::to_string(visible) + " / " + std::to_string(EntryList.size());
    if (size_t at = text.find("{{n}}"); at != std::string::npos)
        text.replace(at, 5, count);
    else
        text += count;
    TxtProgress->text = text;
}

// The first visible entry in list order wins. If none is visible, the detail pane is emptied
// instead.
void UILibMonsters::AutoSelectFirstVisibleEnemy() {
    for (auto& e : EntryList)
        if (e && e->Info().IsVisible) {
            SelectTheEntry(e.Get());
            return;
        }
    if (MonsterDetail) MonsterDetail->HideAll();
}

// One pass sets the chosen highlight and clears the others, so two entries can't stay lit. An
// entry that is not in the list clears them all and leaves CurrEntry and the detail pane as they
// were.
void UILibMonsters::SelectTheEntry(UIMonsterWikiEntry* entry) {
    for (auto& e : EntryList) {
        if (!e) continue;
        if (e.Get() == entry) {
            CurrEntry = entry;
            e->SetAsSelected(true);
            ShowEnemyDetail(entry);
        } else {
            e->SetAsSelected(false);
        }
    }
}

void UILibMonsters::ShowEnemyDetail(UIMonsterWikiEntry* entry) {
    if (MonsterDetail) MonsterDetail->ShowContent(entry);
}

// ---- building ----

namespace {
UIMonsterWikiEntry* BuildEntryTemplate(eng::GameObject* parent) {
    const UILibMonstersLooks& l = Looks();
    eng::GameObject* go = Node("UIMonsterWikiEntry", parent, l.Cell, {});
    auto* entry = go->AddComponent<UIMonsterWikiEntry>();
    // Made before ImgBack and 6 larger than the cell, so only a rim of 3 shows on each side. With
    // the default spacing of 6, the rims of neighbouring cells just meet.
    entry->GOSelected = Box("GOSelected", go, l.Cell + eng::Vec2{6, 6}, {}, l.SelectColor, false)->gameObject();
    entry->GOSelected->SetActive(false);
    Box("ImgBack", go, l.Cell, {}, l.CellColor, true);
    entry->GOHover = Box("GOHover", go, l.Cell, {}, l.HoverColor, false)->gameObject();
    entry->GOHover->SetActive(false);
    entry->ImgHeadIcon = Box("ImgHeadIcon", go, l.HeadSize, {0, 16}, {1, 1, 1, 1}, false);
    // With the default cell height of 126 the label's centre is at -63 + 20 = -43, below the icon,
    // whose lower edge is at 16 - 36 = -20.
    entry->TxtTitle = Label("TxtTitle", go, {l.Cell.x - 4, 34}, {0, -l.Cell.y / 2 + 20}, l.FontSize * 0.8f);
    return entry;
}

std::vector<UIWikiMonsterEntryDefine> LoadDefineList() {
    // The loaded configuration is kept for later calls, while a failed load is tried again at the
    // next one. The caller gets its own copy of the list.
    static std::shared_ptr<UILibMonstersConf> conf;
    if (!conf) conf = GameAPPGlobal::LoadConfAsset<UILibMonstersConf>("UILibMonstersConf");
    return conf ? conf->DefineList : std::vector<UIWikiMonsterEntryDefine>{};
}
}  // namespace

UILibMonsters* BuildLibMonsters(eng::GameObject* parent) {
    if (!parent) return nullptr;
    const UILibMonstersLooks& l = Looks();
    eng::GameObject* go = Stretched("UILibMonsters", parent);
    // Switched off before the component is added, so that OnEnable can't start a build while the
    // fields below are still unset.
    go->SetActive(false);
    auto* page = go->AddComponent<UILibMonsters>();
    page->DefineList = LoadDefineList();
    eng::GameObject* content = Stretched("GOContent", go);
    page->GOContent = content;
    content->SetActive(false);
    page->TxtProgress = Label("TxtProgress", content, {600, 40}, {0, l.ProgressY}, l.FontSize * 1.1f);
    const ScrolledCardGrid grid = BuildScrolledCardGrid(content, l.ListSize, l.ListY, l.Cell, l.Spacing);
    page->EntryListParent = grid.Slots;
    page->EntryListScrollView = grid.Scroll;
    eng::GameObject* holder = Node("Templates", go, l.Cell, {});
    // The inactive holder keeps the template out of sight; clones are placed under the grid's
    // slots instead.
    holder->SetActive(false);
    page->MonsterWikiEntryTemplate = BuildEntryTemplate(holder);
    page->MonsterDetail = BuildWikiMonsterDetail(content, l.DetailSize, {0, l.DetailY});
    // The loading label hangs on the page and not on GOContent, which is hidden for as long as the
    // label is needed.
    page->GOPageLoading =
        Localized(Label("GOPageLoading", go, {600, 60}, {0, 0}, l.FontSize * 1.2f), "ui_loading")->gameObject();
    page->GOPageLoading->SetActive(false);
    return page;
}
