// The compendium's card, artifact and item pages and their entries.
#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_run/UILegendArtifact.h"

namespace {

using Cat = GameStatDefines::ECategory;

// Needs both the game controller and its profile; until then CountInspected neither counts nor
// clears a new mark.
bool HasProfile() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    return gpc && gpc->GetProfileData();
}

void MarkStatDirty() {
    if (UIGameWiki* wiki = UIGameWiki::Current()) wiki->IsStatDirty = true;
}

// An inspected entry counts as received (once the profile exists), and its new mark goes.
void CountInspected(UIWikiEntryObj& entry, Cat category, const std::string& key) {
    // The order matters: with no profile nothing happens at all, so the new mark stays. With a
    // profile the statistics are flagged as changed even for an empty key, and only a real key is
    // counted and loses its mark.
    if (!HasProfile()) return;
    MarkStatDirty();
    if (key.empty()) return;
    if (GameStatCollectorORV* stat = WikiKnowledge::ProfileStat()) stat->AddReceivedCount(category, key);
    entry.SetTipNew(false);
}

// Null stands for an unknown key as well as for a configuration that is not loaded; the callers
// treat both as no accessible list.
PlayerCharactorDefine* CharacterOf(const std::string& key) {
    auto& conf = GameAPPGlobal::Conf_PlayerCharactorDefines;
    return conf ? conf->GetCharactorDefineByKey(key) : nullptr;
}

// A widget spawned for an entry wakes under the live canvas (the list is hidden while it is
// built), then moves onto the entry's visited look.
template <class T>
T* SpawnAwake(const std::string& path, eng::GameObject* at) {
    // The target is required even though the widget usually starts under the canvas; with no
    // canvas the target is its first parent. The caller has to move the widget with PlaceOn once
    // it is set up, and must handle null.
    PoolFactory* pool = PoolFactory::Instance();
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (!pool || !at) return nullptr;
    T* w = pool->Spawn<T>(path, canvas ? canvas->gameObject() : at, true);
    return w;
}

void PlaceOn(eng::GameObject* widget, eng::GameObject* at) {
    if (!widget || !at) return;
    widget->SetParent(at, false);
    SetUIPos(widget, UIPosOf(at));
}

// Holds a Ref and not a raw pointer, because the page may be destroyed during the frame waited
// for; the flag is then left alone.
eng::Routine MarkReadyNextFrame(eng::Ref<UILibCards> page) {
    co_await eng::NextFrame{};
    if (page) page->hasInitOK = true;
}

// An unchecked cast: the record must be of the type the page's own Get method built. Each page
// here passes only its own kind to StartBuild, and that is what makes the cast valid.
template <class Info>
const Info& As(const GameWikiPageInfo& info) {
    return static_cast<const Info&>(info);
}

}  // namespace

// ---- card entries and page ----

void UIWikiCardObj::ShowAsVisited(const std::shared_ptr<CardV3Define>& cardDef) {
    ShowVisitedLook();
    if (UICard && (!UICard->CardDefine || !cardDef || UICard->CardDefine->Base.LocNameKey != cardDef->Base.LocNameKey)) {
        eng::Destroy(UICard->gameObject());
        UICard = nullptr;
    }
    // A null card leaves the entry with its visited look and no face, since the test above has
    // already removed an earlier one.
    if (!cardDef) return;
    auto* w = SpawnAwake<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", GOVisited.Get());
    if (!w) {
        eng::Log::Error("compendium: the card widget template cannot be made; " + cardDef->Base.LocNameKey +
                        " shows no face");
        return;
    }
    UICard = w;
    // The card is set up while it is still under the canvas and moved onto the entry afterwards.
    w->Init(cardDef);
    PlaceOn(w->gameObject(), GOVisited.Get());
    w->FullDispAtParent = GOVisited.Get();
    w->SetOnlyShowFullDisp();
    eng::Ref<UIWikiCardObj> self(this);
    // The widget keeps this callback, so it captures a Ref that can be tested, in case the entry
    // is gone when the click arrives.
    w->OnPointerClickDealOut = [self](UIPlayerCardV3* c, eng::PointerEventData* d) {
        if (self) self->RightClickUpgradePreview(c, d);
    };
}

// Opens the large card view and counts the card as inspected. The count uses LocNameKey, the same
// key the page asks WikiKnowledge about, so both refer to one record. Without a canvas view the
// card is still counted.
void UIWikiCardObj::RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData*) {
    if (!card || !card->CardDefine) return;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(card->CardDefine);
    CountInspected(*this, Cat::Card, card->CardDefine->Base.LocNameKey);
}

void UIWikiCardObj::OnEnable() {
    if (UICard && UICard->FullDisp) UICard->FullDisp->RefreshWinTag();
}

eng::Routine UILibCards::Init() { return MarkReadyNextFrame(eng::Ref<UILibCards>(this)); }

void UILibCards::OnEnable() {
    if (ScrollView) ScrollView->SetNormalizedPosition({0, 1});
}

// After the base class has done its part, the toggle groups are put back to the warrior's, so the
// page does not reopen on the wizard's group.
void UILibCards::OnDisable() {
    UIWikiListPage::OnDisable();
    if (TGCWizardCharactors) TGCWizardCharactors->SetActive(false);
    if (TGCWarriorCharactors) TGCWarriorCharactors->SetActive(true);
}

// Hundred thousands hold the card group and the last digit its quality, so quality only orders
// cards within a group. A Legend attack of subtype Model gives 100001, an Advanced tactics card
// 400002, and a card of another type and quality 500003.
int UILibCards::GetCardSortVal(const CardV3Define& card) {
    int group = 500000;
    switch (card.Base.MainType) {
        case ECardMainType::Attack: group = card.Base.SubType == ECardSubType::Model ? 100000 : 200000; break;
        case ECardMainType::DefRegenImprove: group = 300000; break;
        case ECardMainType::Tactics: group = 400000; break;
        default: break;
    }
    int rank = 3;
    if (card.Base.Quality == ECardQuality::Legend) rank = 1;
    else if (card.Base.Quality == ECardQuality::Advanced) rank = 2;
    return group + rank;
}

// Returns null, not an empty record, when the character is unknown or locked or has no cards.
// Otherwise it picks the cards to list, counts them and sorts the visited ones.
std::shared_ptr<GameWikiPageCardsInfo> UILibCards::GetCardsInfoOfCharactor(const std::string& charactorKey) {
    PlayerCharactorDefine* def = CharacterOf(charactorKey);
    if (!def || def->IsLockedInEA) return nullptr;
    auto& loader = GameAPPGlobal::CardV3Loader;
    const std::vector<std::shared_ptr<CardV3Define>>* list = loader ? loader->GetAllCardDefinesOfCharactor(charactorKey) : nullptr;
    if (!list || list->empty()) return nullptr;
    // If two cards share a LocNameKey, emplace keeps the first one.
    std::unordered_map<std::string, std::shared_ptr<CardV3Define>> index;
    for (const auto& c : *list)
        if (c) index.emplace(c->Base.LocNameKey, c);
    std::vector<std::shared_ptr<CardV3Define>> selected;
    std::unordered_set<std::string> taken;
    // Starting cards are taken first and whatever their pool amount, so one with an amount of 0 is
    // still listed. The taken set stops a repeated key here and stops the pool pass below from
    // adding the card again.
    for (const std::string& k : def->InitCards)
        if (auto it = index.find(k); it != index.end() && taken.insert(k).second) selected.push_back(it->second);
    for (const auto& c : *list) {
        if (!c || taken.count(c->Base.LocNameKey)) continue;
        // A card outside the pool is listed only if its configuration asks for it: amount 0 with
        // ShowInLibIfAmt0 passes, amount 0 without it does not.
        if (c->CardPoolConf.AmtInPool > 0 || c->CardPoolConf.ShowInLibIfAmt0) {
            taken.insert(c->Base.LocNameKey);
            selected.push_back(c);
        }
    }
    auto info = std::make_shared<GameWikiPageCardsInfo>();
    for (const auto& c : selected) {
        // SP cards are left out before counting, as they have their own list: 30 selected cards
        // with 2 SP among them give a total of 28.
        if (c->Base.MainType == ECardMainType::SP) continue;
        const std::string& key = c->Base.LocNameKey;
        if (WikiKnowledge::Of(Cat::Card, key).AddTo(*info, key)) info->VisitedCards.push_back(c);
        ++info->TotalAmount;
    }
    // The stable sort keeps the earlier order for equal values, so starting cards stay ahead of
    // pool cards of the same group and quality.
    std::stable_sort(info->VisitedCards.begin(), info->VisitedCards.end(),
                     [](const auto& a, const auto& b) { return GetCardSortVal(*a) < GetCardSortVal(*b); });
    return info;
}

// With no loader this gives an empty record, not null. The pool test is the one used for
// characters, but the visited cards stay in the dictionary's order, since nothing sorts them here.
std::shared_ptr<GameWikiPageCardsInfo> UILibCards::GetSPCardsInfo() {
    auto info = std::make_shared<GameWikiPageCardsInfo>();
    auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader) return info;
    for (const auto& [key, c] : loader->SPCardDict) {
        if (!c || !(c->CardPoolConf.AmtInPool > 0 || c->CardPoolConf.ShowInLibIfAmt0)) continue;
        const std::string& k = c->Base.LocNameKey;
        if (WikiKnowledge::Of(Cat::Card, k).Visited) info->VisitedCards.push_back(c);
        info->AllThings.insert(k);
        ++info->TotalAmount;
    }
    return info;
}

void UILibCards::ShowCardsOfCharactor(const std::string& charactorKey) {
    if (TxtRightclickTip) TxtRightclickTip->gameObject()->SetActive(true);
    StartBuild(GetCardsInfoOfCharactor(charactorKey));
}

// Hides the right-click hint, which ShowCardsOfCharactor turns on again for a character's cards.
void UILibCards::ShowSPCards() {
    if (TxtRightclickTip) TxtRightclickTip->gameObject()->SetActive(false);
    StartBuild(GetSPCardsInfo());
}

size_t UILibCards::VisitedAmount(const GameWikiPageInfo& info) const {
    return As<GameWikiPageCardsInfo>(info).VisitedCards.size();
}
// The index is not checked: it must be below VisitedAmount for the same record. ShowVisited relies
// on the same rule and also on the entry being a card entry.
std::string UILibCards::VisitedKey(const GameWikiPageInfo& info, size_t i) const {
    return As<GameWikiPageCardsInfo>(info).VisitedCards[i]->Base.LocNameKey;
}
void UILibCards::ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) {
    static_cast<UIWikiCardObj&>(entry).ShowAsVisited(As<GameWikiPageCardsInfo>(info).VisitedCards[i]);
}
std::string UILibCards::MissingLinePrefix(const GameWikiPageInfo& info) const {
    return "未访问过的牌有(" + std::to_string(VisitedAmount(info)) + "/" + std::to_string(info.AllThings.size()) +
           ") ：";
}

// ---- the pad pages ----

void UIWikiPadEntry::SelectMe() {
    // An entry that was not visited can be selected too: it gets the selection mark and the detail
    // pad is cleared.
    if (Page) Page->Select(this);
    // A placeholder still marks the statistics dirty but counts nothing.
    CountInspected(*this, Category(), IsVisited() ? ShownKey() : "");
}

// The new selection is stored first, because both refreshes read it.
void UIWikiPadPage::Select(UIWikiEntryObj* obj) {
    currSelect = obj;
    RefreshCurrPad();
    RefreshSelectCurr();
}

void UIWikiPadPage::RefreshCurrPad() {
    if (!DetailPad) return;
    PadContent pad;
    UIWikiEntryObj* sel = currSelect.Get();
    // No selection, an unvisited entry, or one whose widget carries no data each clear the pad, so
    // details of an earlier choice do not linger.
    if (!sel || !sel->IsVisited() || !PadOf(*sel, pad)) {
        DetailPad->Clean();
        return;
    }
    DetailPad->Show(pad.Sprite, pad.NameKey, pad.Tips);
}

// Goes through all shown entries and not just the new one, so the former selection loses its mark.
// With no selection every mark is cleared.
void UIWikiPadPage::RefreshSelectCurr() {
    for (UIWikiEntryObj* e : ShownEntries()) e->SetSelect(e == currSelect.Get());
}

// Entries are about to be filled with another list, so the old selection would point at the wrong
// thing.
void UIWikiPadPage::BeforeBuild() {
    currSelect = nullptr;
    if (DetailPad) DetailPad->Clean();
}

// ---- artifact entries and page ----

void UIWikiArtifactObj::ShowAsVisited(const std::shared_ptr<LegendArtifactDefine>& la) {
    ShowVisitedLook();
    if (UILA && (!UILA->DataDefine || !la || UILA->DataDefine->Key != la->Key)) {
        eng::Destroy(UILA->gameObject());
        UILA = nullptr;
    }
    if (!la) return;
    auto* w = SpawnAwake<UILegendArtifact>("Prefabs/UI/UILegendArtifact", GOVisited.Get());
    if (!w) {
        eng::Log::Error("compendium: the artifact icon template cannot be made; " + la->Key + " shows no icon");
        return;
    }
    UILA = w;
    w->Show(la, true);
    w->TipDispParent = TipShowParent.Get();
    if (w->ImgIcon) w->ImgIcon->material = nullptr;
    PlaceOn(w->gameObject(), GOVisited.Get());
}

// The key is read from the widget, so an entry without one gives an empty key and SelectMe then
// counts nothing.
std::string UIWikiArtifactObj::ShownKey() const { return UILA && UILA->DataDefine ? UILA->DataDefine->Key : ""; }

std::shared_ptr<GameWikiPageArtifactInfo> UILibArtifacts::GetCharactorLAInfo(const std::string& charactorKey) {
    PlayerCharactorDefine* def = CharacterOf(charactorKey);
    if (!def || def->IsLockedInEA) return nullptr;
    auto& loader = GameAPPGlobal::LegendArtifactLoader;
    if (!loader) return nullptr;
    auto it = loader->CharactorLADict().find(charactorKey);
    if (it == loader->CharactorLADict().end()) return nullptr;  // no list: the inaccessible marker
    auto info = std::make_shared<GameWikiPageArtifactInfo>();
    for (const auto& la : it->second) {
        if (!la) continue;
        // Blacklisted artifacts are dropped before they are recorded, so they appear neither in
        // the list nor in the total.
        if (std::find(def->BlackLAInLib.begin(), def->BlackLAInLib.end(), la->Key) != def->BlackLAInLib.end()) continue;
        // Its own and its class's lists may both hold one: shown and counted once.
        if (info->AllThings.count(la->Key)) continue;
        if (WikiKnowledge::Of(Cat::LA, la->Key).AddTo(*info, la->Key)) info->VisitedLAs.push_back(la);
    }
    // Taken from the key set, so an artifact held by both lists adds one: 10 entries with 2
    // repeats give 8.
    info->TotalAmount = static_cast<int>(info->AllThings.size());
    return info;
}

// A missing loader gives an empty record, because null is kept for a character's list that cannot
// be accessed.
std::shared_ptr<GameWikiPageArtifactInfo> UILibArtifacts::GetLAListInfo(bool boss) {
    auto info = std::make_shared<GameWikiPageArtifactInfo>();
    auto& loader = GameAPPGlobal::LegendArtifactLoader;
    if (!loader) return info;
    const auto& list = boss ? loader->BossLADict() : loader->CommLADict();
    for (const auto& la : list) {
        if (!la) continue;
        if (WikiKnowledge::Of(Cat::LA, la->Key).AddTo(*info, la->Key)) info->VisitedLAs.push_back(la);
    }
    info->TotalAmount = static_cast<int>(list.size());
    return info;
}

void UILibArtifacts::ShowCharactorLAList(const std::string& charactorKey) { StartBuild(GetCharactorLAInfo(charactorKey)); }
void UILibArtifacts::ShowCommLAList() { StartBuild(GetLAListInfo(false)); }
void UILibArtifacts::ShowBossLAList() { StartBuild(GetLAListInfo(true)); }

// False for an entry without artifact data, which makes RefreshCurrPad clear the pad. The tips are
// passed as a pointer into the artifact's definition, so the pad content must be used while that
// definition lives.
bool UILibArtifacts::PadOf(UIWikiEntryObj& entry, PadContent& out) const {
    auto* obj = dynamic_cast<UIWikiArtifactObj*>(&entry);
    if (!obj || !obj->UILA || !obj->UILA->DataDefine) return false;
    const auto& la = obj->UILA->DataDefine;
    out = {"Sprites/UI/LegendArtifact/" + la->Key, la->Key, &la->ExtraTips};
    return true;
}

size_t UILibArtifacts::VisitedAmount(const GameWikiPageInfo& info) const {
    return As<GameWikiPageArtifactInfo>(info).VisitedLAs.size();
}
std::string UILibArtifacts::VisitedKey(const GameWikiPageInfo& info, size_t i) const {
    return As<GameWikiPageArtifactInfo>(info).VisitedLAs[i]->Key;
}
void UILibArtifacts::ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) {
    static_cast<UIWikiArtifactObj&>(entry).ShowAsVisited(As<GameWikiPageArtifactInfo>(info).VisitedLAs[i]);
}

// ---- item entries and page ----

void UIWikiItemV3Obj::ShowAsVisited(const std::shared_ptr<ItemsV3Define>& it) {
    ShowVisitedLook();
    if (UIItem && (!UIItem->ItemDefine || !it || UIItem->ItemDefine->Key != it->Key)) {
        eng::Destroy(UIItem->gameObject());
        UIItem = nullptr;
    }
    if (!it) return;
    auto* w = SpawnAwake<UIItemV3>(UIItemV3::kPrefab, GOVisited.Get());
    if (!w) {
        eng::Log::Error("compendium: the item icon template cannot be made; " + it->Key + " shows no icon");
        return;
    }
    UIItem = w;
    // The icon takes the tap itself, so the tap selects the entry it stands on.
    eng::Ref<UIWikiItemV3Obj> self(this);
    // The Ref is tested at the tap because the widget holds this callback and the entry may be
    // gone by then.
    w->SetItemDefine(it, TipShowParent.Get(), [self](UIItemV3*) {
        if (self) self->SelectMe();
    });
    PlaceOn(w->gameObject(), GOVisited.Get());
}

std::string UIWikiItemV3Obj::ShownKey() const {
    return UIItem && UIItem->ItemDefine ? UIItem->ItemDefine->Key : "";
}

// Visits are looked up by the item's own Key, not by the dictionary's key. Null entries are
// skipped before counting, so they do not add to the total.
std::shared_ptr<GameWikiPageItemV3Info> UILibItemV3::GetItemsInfo() {
    auto info = std::make_shared<GameWikiPageItemV3Info>();
    auto& loader = GameAPPGlobal::ItemV3Loader;
    if (!loader) return info;
    for (const auto& [key, it] : loader->dict) {
        if (!it) continue;
        if (WikiKnowledge::Of(Cat::Item, it->Key).AddTo(*info, it->Key)) info->VisitedItemV3s.push_back(it);
        ++info->TotalAmount;
    }
    return info;
}

// Rebuilds the list every time the page is enabled, so items met since the last opening appear.
void UILibItemV3::OnEnable() { ShowItemV3List(); }
void UILibItemV3::ShowItemV3List() { StartBuild(GetItemsInfo()); }

// Works as on the artifact page: false clears the pad, and the tips point into the item's
// definition.
bool UILibItemV3::PadOf(UIWikiEntryObj& entry, PadContent& out) const {
    auto* obj = dynamic_cast<UIWikiItemV3Obj*>(&entry);
    if (!obj || !obj->UIItem || !obj->UIItem->ItemDefine) return false;
    const auto& it = obj->UIItem->ItemDefine;
    out = {"Sprites/UI/Item/" + it->Key, it->Key, &it->ExtraTips};
    return true;
}

size_t UILibItemV3::VisitedAmount(const GameWikiPageInfo& info) const {
    return As<GameWikiPageItemV3Info>(info).VisitedItemV3s.size();
}
std::string UILibItemV3::VisitedKey(const GameWikiPageInfo& info, size_t i) const {
    return As<GameWikiPageItemV3Info>(info).VisitedItemV3s[i]->Key;
}
void UILibItemV3::ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) {
    static_cast<UIWikiItemV3Obj&>(entry).ShowAsVisited(As<GameWikiPageItemV3Info>(info).VisitedItemV3s[i]);
}
