/*
 * Shows the records of past runs: one run in detail with its deck and artifacts, and a paged list
 * to choose another from. Enabling the screen shows the latest record; the page list, when opened,
 * reads its pages from GamePlayHistory and makes one row per record. A clicked row closes the list
 * and hands its own copy of the record to the detail view, which keeps it as currHistory for the
 * card list. Records hold only keys for cards and artifacts, so these are looked up in the game's
 * loaders, and keys no longer known are left out. HistoryTexts gives the list and the details the
 * same wording.
 */
#include "game/ui_menus/UIStatAndHistory.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/PoolFactory.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/ui_fight/cards/UICardTipHelpCtrl.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILegendArtifact.h"

// Positions are centres with y growing upwards, and the font sizes in use are fractions or
// multiples of FontSize. The defaults fit together: ten list rows 92 apart run from 460 down to
// -368, which stays above the page number at -480.
struct UIStatAndHistoryLooks {
    eng::Color BackColor = UIMenuLooks::Get().BackColor;
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color RowColor{0.12f, 0.13f, 0.17f, 1};
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color LabelColor{0.7f, 0.72f, 0.78f, 1};
    float FontSize = 24;
    float TitleY = 590;
    float BaseInfoY = 500;
    eng::Vec2 BaseInfoSize{680, 80};
    float ClassIconY = 430;
    eng::Vec2 ClassIconSize{56, 56};
    float FirstValueY = 370;
    float ValueGap = 38;
    eng::Vec2 ValueLabelSize{260, 34};
    float ValueLabelX = -200;
    float ValueX = 60;
    float ColumnX = 340;
    eng::Vec2 DeckSize{680, 330};
    float DeckY = -90;
    eng::Vec2 DeckEntrySize{330, 34};
    float DeckEntryGap = 36;
    float ArtifactRowY = -300;
    float ArtifactCell = 64;
    float ButtonY = -590;
    eng::Vec2 ButtonSize{200, 62};
    float ButtonGap = 215;
    // The page list.
    eng::Vec2 RowSize{680, 86};
    float FirstRowY = 460;
    float RowGap = 92;
    float PageInfoY = -480;
};
// Names the fields of the struct above one by one, so keep the two in step when a field is added
// or renamed.
CG_RECORD_READ(UIStatAndHistoryLooks, BackColor, PadColor, RowColor, ButtonColor, LabelColor, FontSize, TitleY, BaseInfoY,
               BaseInfoSize, ClassIconY, ClassIconSize, FirstValueY, ValueGap, ValueLabelSize, ValueLabelX, ValueX,
               ColumnX, DeckSize, DeckY, DeckEntrySize, DeckEntryGap, ArtifactRowY, ArtifactCell, ButtonY, ButtonSize,
               ButtonGap, RowSize, FirstRowY, RowGap, PageInfoY)

namespace {
using namespace MenuWidgets;

constexpr const char* kClickSound = "UI/Click/Base";
// Both folders end in a slash because the sprite name is appended straight to them.
constexpr const char* kTypeIconDir = "Sprites/UI/Card/V3/PropIcons/";
constexpr const char* kClassIconDir = "Sprites/UI/ClassIcons/";

const UIStatAndHistoryLooks& Looks() { return LooksAsset<UIStatAndHistoryLooks>("UIStatAndHistoryLooks"); }

std::string T(const std::string& key) { return eng::Localization::Translate(key); }


// Unset labels are passed over, so a view that lacks some of its texts can still be filled.
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// Callers count on the children being gone when this returns: AddRow places a new row by the
// number of children it finds.
void ClearChildren(const eng::Ref<eng::GameObject>& parent) { GameObjectUtil::DestroyAllChildren(parent.Get(), true); }

// The card's copy, or null for a key the loader does not know (one line).
std::shared_ptr<CardV3Define> CardCopy(const std::string& key) {
    // The result has to be the caller's own copy: ShowStatCard upgrades it and OpenCardsList sets
    // flags on it, which on a shared definition would change the card elsewhere too. Callers must
    // expect null, also when the loader is not set.
    if (!GameAPPGlobal::CardV3Loader) return nullptr;
    try {
        return GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError&) {
        eng::Log::Warning("history: the card \"" + key + "\" is no longer in the game; left out");
        return nullptr;
    }
}

// Sorting weight of a deck entry, higher first: model attacks, other attacks, defence, tactics,
// ability, then the rest. Only the order of the numbers matters.
int Rank(const CardV3Define& d) {
    switch (d.Base.MainType) {
    case ECardMainType::Attack: return d.Base.SubType == ECardSubType::Model ? 1100 : 1000;
    case ECardMainType::DefRegenImprove: return 900;
    case ECardMainType::Tactics: return 800;
    case ECardMainType::Ability: return 700;
    default: return 100;
    }
}

}  // namespace

// ---- shared texts ----

std::string HistoryTexts::Result(bool isWin) {
    // The colour travels inside the string as markup, so the result can be joined into the longer
    // base line and keep its own colour there.
    return isWin ? "<color=#58814AFF>" + T("ui_playEndSuccess") + "</color>"
                 : "<color=#EE4513FF>" + T("ui_playEndFail") + "</color>";
}

std::string HistoryTexts::Date(const LocalDateTime& at) {
    // Ordinary values take 19 characters and the terminator; snprintf cuts a longer text off
    // instead of writing past the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", at.Year, at.Month, at.Day, at.Hour, at.Minute,
                  at.Second);
    return buf;
}

// Minutes are not carried into hours: 3725 seconds read as 62 minutes and 5 seconds.
std::string HistoryTexts::Duration(int seconds) {
    return std::to_string(seconds / 60) + T("w_minute") + " " + std::to_string(seconds % 60) + T("w_seconds");
}

std::string HistoryTexts::Charactor(const HistoryRecord& r) {
    return T(r.CharactorCategoryKey) + "-" + T(r.CharactorNameKey);
}

// A record can describe its difficulty in two ways. The option list wins if at least one of its
// keys is known; otherwise the level and the chaos options are used. The list is thus also passed
// over when the difficulty configuration is not loaded.
std::string HistoryTexts::Difficulty(const HistoryRecord& r) {
    std::string text;
    if (auto& conf = GameAPPGlobal::Conf_Difficulty)
        for (const Param3Types& opt : r.DifficultyOptions)
            if (const DifficultyDefineItem* def = conf->GetDefineByKey(opt.StrParam)) {
                text += T(def->Key);
                // A value is added only for an option with more than one level, since with a
                // single level the name says it all.
                if (def->IntForLevels.size() > 1) text += ":" + def->GetLevelValDisp(opt.IntParam);
                text += "; ";
            }
    if (!text.empty()) return text;
    const int lv = r.DifficultyV2Level;
    // The number belongs to the last case alone: -1 reads as easy, 0 as normal, and 3 as hard
    // followed by 3.
    text = lv < 0 ? T("ui_difficultyEasy") : lv == 0 ? T("ui_difficultyNormal") : T("ui_difficultyHard") + " " + std::to_string(lv);
    for (const std::string& key : r.ChaosOptions) text += "; (" + T("ui_wordChaos") + ")" + T(key);
    return text;
}

// ---- a deck entry ----

std::string UIStatCard::TypeIconName(const CardV3Define& def) {
    // Model attacks get an icon of their own, the same split that Rank makes. If the fallback name
    // has no sprite, ShowStatCard hides the icon.
    switch (def.Base.MainType) {
    case ECardMainType::Attack: return def.Base.SubType == ECardSubType::Model ? "icon_attModel" : "icon_att";
    case ECardMainType::Tactics: return "icon_tactic";
    case ECardMainType::DefRegenImprove: return "icon_defAux";
    case ECardMainType::Ability: return "icon_ability";
    default: return "x";
    }
}

void UIStatCard::ShowStatCard(const std::string& card, bool upgraded, int amt) {
    // A preview left from an earlier card has to go, because OnPointerEnter reuses the card it
    // finds here.
    ClearChildren(CardDispPos);
    cardDef = CardCopy(card);
    // An unknown card leaves the texts as they were, and the null cardDef keeps OnPointerEnter
    // from showing a preview.
    if (!cardDef) return;
    isUpgraded = upgraded;
    // Changes this entry's copy, which the preview is later made from, so the preview shows the
    // upgraded card as well.
    if (upgraded) cardDef->RunUpgrade();
    if (CardIcon) {
        auto sprite = eng::Sprite::Load(kTypeIconDir + TypeIconName(*cardDef));
        // The icon is hidden when its sprite cannot be loaded; otherwise its size follows the
        // sprite and no longer the box it was built with.
        CardIcon->gameObject()->SetActive(static_cast<bool>(sprite));
        if (sprite) {
            CardIcon->sprite = sprite;
            CardIcon->SetNativeSize();
        }
    }
    std::string name = T(card);
    // Translated names can hold a line break written as two characters, a backslash and an n. Both
    // are erased to keep the name on one line, and the search resumes at the same place, so pairs
    // in a row go too.
    for (size_t at = name.find("\\n"); at != std::string::npos; at = name.find("\\n", at)) name.erase(at, 2);
    if (upgraded) name += "+";
    // The count goes in front after the plus is added at the end: three upgraded copies of Strike
    // read "3xStrike+". A single copy shows no number.
    if (amt > 1) name = std::to_string(amt) + "x" + name;
    SetText(TxtCardName, name);
    if (TxtCardNameDisp) TxtCardNameDisp->color = cardDef->Base.Quality == ECardQuality::Legend ? ClrLegend : ClrNormal;
}

void UIStatCard::OnPointerEnter(eng::PointerEventData&) {
    if (!CardDispPos || !cardDef) return;
    // The preview is created on the first hover and reused afterwards. The argument true makes the
    // search include inactive objects, which matters because OnPointerExit leaves the card under a
    // switched-off parent.
    UIPlayerCardV3* shown = CardDispPos->GetComponentInChildren<UIPlayerCardV3>(true);
    if (!shown) {
        PoolFactory* pool = PoolFactory::Instance();
        shown = pool ? pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", CardDispPos.Get()) : nullptr;
        // Without a pool or a spawned card the holder stays off, so no empty preview appears.
        if (!shown) return;
        shown->Init(cardDef);
        shown->IsNoMouseAct = true;
        shown->FullDispAtParent = CardDispPos;
        shown->SetOnlyShowFullDisp();
    }
    CardDispPos->SetActive(true);
    shown->ShowCardTips();
}

void UIStatCard::OnPointerExit(eng::PointerEventData&) {
    // Only hides the preview; the card stays for the next hover until ShowStatCard clears it.
    if (CardDispPos) CardDispPos->SetActive(false);
    HideCanvasCardTips();
}

// ---- a row of the page list ----

void UIHistoryPageRow::Show(const HistoryRecord& r) {
    // The row keeps its own copy, because the page it was loaded from lives only as long as
    // JumpToPage runs.
    record = r;
    SetText(TxtDate, HistoryTexts::Date(r.EndDateTime));
    SetText(TxtCharactor, HistoryTexts::Charactor(r));
    // The list uses only the level with short wording; the record's option list appears in the
    // details.
    const int lv = r.DifficultyV2Level;
    SetText(TxtDifficulty, lv < 0    ? T("ui_difficultyEasyShort")
                           : lv == 0 ? T("ui_difficultyNormalShort")
                                     : T("ui_difficultyHard") + " " + std::to_string(lv));
    SetText(TxtResult, HistoryTexts::Result(r.IsWin));
    SetText(TxtDuration, HistoryTexts::Duration(r.PlayDurationSec));
}

void UIHistoryPageRow::SelectMeToShow() {
    if (!record || !Detail) return;
    // Copied to a local first, because closing the list can run OnDisable, which clears the rows
    // and with them the record held here.
    const HistoryRecord r = *record;
    if (Detail->PagePanel) Detail->PagePanel->CloseMe();
    Detail->ShowHistory(r);
}

// ---- the page list ----

void UIHistoryPage::ClearRows() { ClearChildren(HistoryPageRowParent); }

void UIHistoryPage::OnEnable() {
    ClearRows();
    GamePlayHistory& history = *GamePlayHistory::Instance();
    history.Init();
    HistoryIndex* index = history.GetHRI();
    // Page numbers in the order of the index, with the newest page last. currPageIdx is a position
    // in this list and not a page number.
    hri = index ? index->ValidPageNumList : std::vector<int>{};
    // With no pages this gives 0, so the page text reads "0/0" and both arrows are hidden.
    currPageIdx = static_cast<int>(hri.size());
    offsetIdxInPage = 0;
    if (hri.empty()) {
        RefreshPageInfo();
        return;
    }
    const int n = static_cast<int>(GamePlayHistory::LoadHistoryPage(hri.back()).HRList.size());
    // A partly filled newest page is topped up from the page before it, and this is how many
    // records it borrows. Later pages skip that many at their end. With ten records to a page and
    // 3 on the newest, the offset is 7.
    if (n >= 1 && n <= 9) offsetIdxInPage = GamePlayHistory::kRecordsPerPage - n;
    // Turns the page count into the position of the newest page.
    --currPageIdx;
    JumpToPage(currPageIdx);
}

// Rows exist only while the list is open; OnEnable reads the pages afresh.
void UIHistoryPage::OnDisable() { ClearRows(); }

// Callers set currPageIdx to the same position first, since RefreshPageInfo reads that field and
// not idx. An index out of range leaves the list empty.
void UIHistoryPage::JumpToPage(int idx) {
    ClearRows();
    const int count = static_cast<int>(hri.size());
    if (idx >= 0 && idx < count) {
        const HistoryPage page = GamePlayHistory::LoadHistoryPage(hri[idx]);
        const int m = static_cast<int>(page.HRList.size());
        if (m >= 1) {
            int start = m - 1;
            // Skips the records already shown as top-up on the newer view: with 10 records and an
            // offset of 7, start is 2. The newest page skips nothing, and a page too short for the
            // offset starts at its own end.
            if (idx < count - 1 && offsetIdxInPage >= 1 && m - 1 - offsetIdxInPage >= 0) start = m - 1 - offsetIdxInPage;
            // Records run from old to new within a page, so counting down puts the newest on top.
            for (int i = start; i >= 0; --i) AddRow(page.HRList[i]);
            if (idx > 0 && start <= 8) {
                const HistoryPage older = GamePlayHistory::LoadHistoryPage(hri[idx - 1]);
                // Fills the view up to ten rows. With start at 2 three rows are there, so 7 more
                // come from the end of the older page, or fewer if it holds fewer.
                int left = 9 - start;
                for (int i = static_cast<int>(older.HRList.size()) - 1; i >= 0 && left > 0; --i, --left)
                    AddRow(older.HRList[i]);
            }
        }
    }
    RefreshPageInfo();
}

void UIHistoryPage::RefreshPageInfo() {
    const int count = static_cast<int>(hri.size());
    // Pages count from the newest on screen: of 5 pages, position 4 reads "1/5" and position 0
    // reads "5/5".
    SetText(TxtPageInfo, std::to_string(count - currPageIdx) + "/" + std::to_string(count));
    // Previous leads to newer records and so to a higher position, next to older ones and a lower
    // position.
    if (BtnPrevPage) BtnPrevPage->SetActive(currPageIdx < count - 1);
    if (BtnNextPage) BtnNextPage->SetActive(currPageIdx >= 1);
}

void UIHistoryPage::GoNextPage() {
    // The same limit that hides the button, kept here too so that a direct call cannot leave the
    // range.
    if (currPageIdx <= 0) return;
    JumpToPage(--currPageIdx);
}

void UIHistoryPage::GoPrevPage() {
    if (currPageIdx >= static_cast<int>(hri.size()) - 1) return;
    JumpToPage(++currPageIdx);
}

// The pointers lead into the rows' own records, so they hold only until the rows are cleared, as
// by a page change or by closing the list. They come in the order the rows were added.
std::vector<const HistoryRecord*> UIHistoryPage::ShownRecords() const {
    std::vector<const HistoryRecord*> out;
    if (!HistoryPageRowParent) return out;
    for (auto& c : HistoryPageRowParent->children())
        if (auto* row = c->GetComponent<UIHistoryPageRow>(); row && row->record) out.push_back(&*row->record);
    return out;
}

void UIHistoryPage::AddRow(const HistoryRecord& r) {
    if (!HistoryPageRowParent) return;
    const UIStatAndHistoryLooks& l = Looks();
    // The number of children is the new row's place, counted from the top: the first stands at
    // 460, the second at 368. The parent must therefore hold nothing but rows.
    const int at = static_cast<int>(HistoryPageRowParent->children().size());
    eng::Ref<UIHistoryPageRow> self;
    auto* back = Box("UIHistoryPageRow", HistoryPageRowParent.Get(), l.RowSize, {0, l.FirstRowY - at * l.RowGap},
                     l.RowColor, true);
    eng::GameObject* go = back->gameObject();
    auto* row = go->AddComponent<UIHistoryPageRow>();
    self = row;
    // The button sits on the row's own backdrop, so a press anywhere on the row selects it.
    go->AddComponent<eng::Button>()->onClick.AddListener([self] {
        if (self) self->SelectMeToShow();
    });
    row->Detail = Detail;
    const float w = l.RowSize.x;
    const float s = l.FontSize * 0.85f;
    // Two lines of text: date and character share the upper one, each 0.45 of the width, while
    // difficulty, result and duration share the lower one at 0.3 each.
    row->TxtDate = Label("TxtDate", go, {w * 0.45f, 36}, {-w * 0.25f, 18}, s);
    row->TxtCharactor = Label("TxtCharactor", go, {w * 0.45f, 36}, {w * 0.25f, 18}, s);
    row->TxtDifficulty = Label("TxtDifficulty", go, {w * 0.3f, 36}, {-w * 0.33f, -20}, s);
    row->TxtResult = Label("TxtResult", go, {w * 0.3f, 36}, {0, -20}, s);
    row->TxtDuration = Label("TxtDuration", go, {w * 0.3f, 36}, {w * 0.33f, -20}, s);
    // Has to follow the label assignments, since SetText silently passes over a label that is not
    // set yet.
    row->Show(r);
}

// ---- the details of one run ----

void UIHistoryDetail::ShowLatestHistory() {
    auto latest = GamePlayHistory::Instance()->GetLatest10History();
    // A missing result is treated like an empty list. The first entry is taken as the latest run.
    latestList = latest ? std::move(*latest) : std::vector<HistoryRecord>{};
    if (!latestList.empty()) {
        ShowHistory(latestList.front());
        return;
    }
    // With no record left, OpenCardsList has nothing to open.
    currHistory.reset();
    if (GONoHistory) GONoHistory->SetActive(true);
    if (GOHistory) GOHistory->SetActive(false);
}

void UIHistoryDetail::ShowHistory(const HistoryRecord& r) {
    if (GONoHistory) GONoHistory->SetActive(false);
    if (GOHistory) GOHistory->SetActive(true);
    SetText(TxtVersion, r.AppVersion.empty() ? "" : "Ver " + r.AppVersion);
    std::string base = HistoryTexts::Date(r.EndDateTime) + "  |  " + HistoryTexts::Result(r.IsWin) + "  |  " +
                       HistoryTexts::Charactor(r);
    // The cause of defeat is added only to a lost run whose killer was recorded.
    if (!r.IsWin && !r.KilledByKey.empty()) base += "  |  " + T("ui_playEndFailReason") + " " + T(r.KilledByKey);
    SetText(TxtValBaseInfo, base);
    if (CharactorCategoryImgParent) {
        // Icons are matched by object name, so the names given in BuildStatAndHistory must equal
        // the category keys. An unknown key turns them all off.
        for (auto& c : CharactorCategoryImgParent->children()) c->SetActive(c->name() == r.CharactorCategoryKey);
    }
    SetText(TxtValDuration, HistoryTexts::Duration(r.PlayDurationSec));
    // The nodes visited are counted over the four chapter lists together.
    SetText(TxtValPMNCount, std::to_string(r.Chap1PMNList.size() + r.Chap2PMNList.size() + r.Chap3PMNList.size() +
                                           r.Chap4PMNList.size()));
    SetText(TxtValKill, std::to_string(r.EnemyKilledSum));
    SetText(TxtValMaxDmgOneTurn, std::to_string(r.MaxDamageOneTurn));
    SetText(TxtValTotalMoney, std::to_string(r.MoneyGetSum));
    SetText(TxtValTotalRound, std::to_string(r.FTRoundSum));
    SetText(TxtValMaxContinousKill, std::to_string(r.MaxContinousKill));
    SetText(TxtValSoulOrbs, std::to_string(r.SoulOrbsGetSum));
    SetText(TxtValHPMax, std::to_string(r.MaxHP));
    SetText(TxtValItemSlotAmt, std::to_string(r.ItemSlotAmt));
    if (GOFTInterruptTimes) GOFTInterruptTimes->SetActive(false);
    SetText(TxtDifficultyOptions, HistoryTexts::Difficulty(r));
    ShowHistoryCards(r);
    ShowHistoryLAList(r);
}

std::vector<UIHistoryDetail::TmpCardInfo> UIHistoryDetail::DeckEntries(const std::vector<CardSaveLoadObj>& cards) {
    // A vector instead of a map, so that cards stay in the order in which they first appear in the
    // deck.
    std::vector<std::pair<std::string, int>> counts;
    for (const CardSaveLoadObj& c : cards) {
        // Plain and upgraded copies count apart, while different upgrade levels count together: A,
        // upgraded A, A gives A twice and A+ once. The cut further down takes everything from the
        // first plus, so a card key must not contain one itself.
        const std::string key = c.CardKey + (c.UpgradeLv > 0 ? "+" : "");
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& p) { return p.first == key; });
        if (it == counts.end())
            counts.emplace_back(key, 1);
        else
            ++it->second;
    }
    std::vector<TmpCardInfo> out;
    for (const auto& [key, amt] : counts) {
        TmpCardInfo info;
        info.IsUpgraded = key.find('+') != std::string::npos;
        info.CardKey = info.IsUpgraded ? key.substr(0, key.find('+')) : key;
        info.Amt = amt;
        info.CardDef = CardCopy(info.CardKey);
        // Unknown cards have to be dropped before the sort, because Rank is called on the
        // definition without a null check.
        if (info.CardDef) out.push_back(std::move(info));
    }
    // A stable sort keeps cards of equal rank in their deck order.
    std::stable_sort(out.begin(), out.end(),
                     [](const TmpCardInfo& a, const TmpCardInfo& b) { return Rank(*a.CardDef) > Rank(*b.CardDef); });
    return out;
}

void UIHistoryDetail::ShowHistoryCards(const HistoryRecord& r) {
    // Stored before the early return, so a run without cards also replaces the one shown before
    // it.
    currHistory = r;
    ClearChildren(StatCardParent);
    if (!StatCardParent || r.CardList.empty()) return;
    const UIStatAndHistoryLooks& l = Looks();
    int i = 0;
    for (const TmpCardInfo& info : DeckEntries(r.CardList)) {
        // Two columns filled row by row. With the default sizes they are centred at -170 and 170,
        // the first row at 148 and the second at 112.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * l.DeckSize.x / 4;
        const float y = l.DeckSize.y / 2 - l.DeckEntrySize.y / 2 - (i / 2) * l.DeckEntryGap;
        // Almost invisible, but it takes the pointer, so hovering anywhere over the entry opens
        // the preview.
        auto* back = Box("UIStatCard", StatCardParent.Get(), l.DeckEntrySize, {x, y}, {0, 0, 0, 0.01f}, true);
        eng::GameObject* go = back->gameObject();
        auto* entry = go->AddComponent<UIStatCard>();
        auto* icon = Box("CardIcon", go, {28, 28}, {-l.DeckEntrySize.x / 2 + 18, 0}, {1, 1, 1, 1}, false);
        entry->CardIcon = icon;
        entry->TxtCardName = Label("TxtCardName", go, {l.DeckEntrySize.x - 40, l.DeckEntrySize.y}, {18, 0},
                                   l.FontSize * 0.8f);
        // One label serves as both the name and the text that takes the quality colour.
        entry->TxtCardNameDisp = entry->TxtCardName;
        // The preview above the deck, over the screen.
        eng::GameObject* disp = Node("CardDispPos", go, {200, 280}, {0, 200});
        disp->SetActive(false);
        entry->CardDispPos = disp;
        // Called once the parts are assigned, because it skips those that are unset.
        entry->ShowStatCard(info.CardKey, info.IsUpgraded, info.Amt);
        ++i;
    }
}

void UIHistoryDetail::ShowHistoryLAList(const HistoryRecord& r) {
    ClearChildren(LAListParent);
    if (!LAListParent || !GameAPPGlobal::LegendArtifactLoader) return;
    const UIStatAndHistoryLooks& l = Looks();
    PoolFactory* pool = PoolFactory::Instance();
    int i = 0;
    // Centres the row: three artifacts in cells of 64 start at -64 and stand at -64, 0 and 64. The
    // cast comes before the subtraction, so an empty list does not wrap around as an unsigned size
    // would.
    const float left = -(static_cast<float>(r.LAList.size()) - 1) * l.ArtifactCell / 2;
    for (const std::string& key : r.LAList) {
        auto def = GameAPPGlobal::LegendArtifactLoader->GetDefine(key, true);
        if (!def) continue;
        auto* w = pool ? pool->Spawn<UILegendArtifact>("Prefabs/UI/UILegendArtifact", LAListParent.Get()) : nullptr;
        if (!w) continue;
        w->Show(def, true);
        w->TipDispParent = gameObject();
        if (w->ImgIcon) w->ImgIcon->material = nullptr;
        eng::RectTransform::Of(w->gameObject())->anchoredPosition = {left + i * l.ArtifactCell, 0};
        // Counts only the icons really made, so a skipped key leaves no hole between its
        // neighbours.
        ++i;
    }
}

void UIHistoryDetail::OpenPagesToSelect() {
    // Activating the list is what loads it, through its OnEnable.
    if (PagePanel) PagePanel->gameObject()->SetActive(true);
}

void UIHistoryDetail::OpenCardsList() {
    if (!currHistory || currHistory->CardList.empty()) return;
    UICardListDispV3::CardList cards;
    for (const CardSaveLoadObj& saved : currHistory->CardList) {
        // Unlike the deck entries, cards are not merged here, so each one keeps its own upgrade
        // and flags.
        auto def = CardCopy(saved.CardKey);
        if (!def) continue;
        if (saved.UpgradeLv > 0) def->RunUpgrade();
        if (def->RuntimeThings) def->RuntimeThings->MarkAsMustDrawFirst = saved.MarkAsMustDrawFirst;
        // The saved flags are set after the upgrade, so they have the last word.
        def->Base.HoldInHand = saved.MarkAsHolding;
        cards.push_back(std::move(def));
    }
    auto* canvas = UIGameCanvas::Existing();
    UICardListDispV3* list = canvas ? canvas->CardListDispV3.Get() : nullptr;
    // The list is not opened at all when none of the saved cards is known any more.
    if (cards.empty() || !list) return;
    list->gameObject()->SetActive(true);
    SetText(list->TxtTitle, T("ui_cards"));
    list->FillCards(cards, true);
    if (list->TxtTipsForToDrawCardList) list->TxtTipsForToDrawCardList->gameObject()->SetActive(true);
}

// ---- the screen ----

void UIStatAndHistory::OnEnable() {
    // Each opening starts again at the latest run, whichever one was viewed before.
    if (HistoryDetail) HistoryDetail->ShowLatestHistory();
    PlayKitUISound(kClickSound);
}

void UIStatAndHistory::CloseMe() {
    gameObject()->SetActive(false);
    PlayKitUISound(kClickSound);
}

// ---- building ----

UIStatAndHistory* BuildStatAndHistory(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    // A second call returns the screen already there and builds nothing.
    if (auto* existing = canvasGo->FindComponent<UIStatAndHistory>("UIStatAndHistory")) return existing;
    const UIStatAndHistoryLooks& l = Looks();
    eng::GameObject* root = Stretched("UIStatAndHistory", canvasGo);
    // Switched off before the parts are added, so that OnEnable does not look for a record in a
    // half-built screen.
    root->SetActive(false);
    Box("ImgBG", root, {}, {}, l.BackColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", root, {600, 70}, {0, l.TitleY}, l.FontSize * 1.4f), "ui_statAndHistory");
    auto* screen = root->AddComponent<UIStatAndHistory>();
    eng::GameObject* detailGo = Stretched("UIHistoryDetail", root);
    auto* detail = detailGo->AddComponent<UIHistoryDetail>();
    screen->HistoryDetail = detail;
    // The button handlers capture these Refs by value and test them on each press, as they outlive
    // this function.
    eng::Ref<UIHistoryDetail> d = detail;
    eng::Ref<UIStatAndHistory> s = screen;

    detail->GONoHistory = Localized(Label("GONoHistory", detailGo, {600, 80}, {0, 100}, l.FontSize), "ui_noHistory")
                              ->gameObject();
    eng::GameObject* view = Stretched("GOHistory", detailGo);
    detail->GOHistory = view;
    detail->TxtVersion = Label("TxtVersion", view, {300, 34}, {250, l.TitleY - 50}, l.FontSize * 0.7f);
    detail->TxtValBaseInfo = Label("TxtValBaseInfo", view, l.BaseInfoSize, {0, l.BaseInfoY}, l.FontSize * 0.85f);
    eng::GameObject* classIcons = Node("CharactorCategoryImgParent", view, l.ClassIconSize, {0, l.ClassIconY});
    // Each name is used twice: as the sprite's file name and as the object name that ShowHistory
    // compares with the record's category key.
    for (const char* cls : {"Warrior", "Wizard", "Trickster"}) {
        auto* img = Box(cls, classIcons, l.ClassIconSize, {}, {1, 1, 1, 1}, false);
        img->sprite = eng::Sprite::Load(std::string(kClassIconDir) + cls);
        img->gameObject()->SetActive(false);
    }
    detail->CharactorCategoryImgParent = classIcons;
    // Pairs a label key with the member that receives the value's text, so one loop can build
    // them. ShowHistory fills the members.
    struct Value {
        const char* label;
        eng::Ref<eng::Text> UIHistoryDetail::*field;
    };
    const Value values[] = {{"ui_statDuration", &UIHistoryDetail::TxtValDuration},
                            {"ui_statNodes", &UIHistoryDetail::TxtValPMNCount},
                            {"ui_statKills", &UIHistoryDetail::TxtValKill},
                            {"ui_statMaxDmgOneTurn", &UIHistoryDetail::TxtValMaxDmgOneTurn},
                            {"ui_statMoney", &UIHistoryDetail::TxtValTotalMoney},
                            {"ui_statRounds", &UIHistoryDetail::TxtValTotalRound},
                            {"ui_statMaxContinousKill", &UIHistoryDetail::TxtValMaxContinousKill},
                            {"ui_statSoulOrbs", &UIHistoryDetail::TxtValSoulOrbs},
                            {"ui_statMaxHP", &UIHistoryDetail::TxtValHPMax},
                            {"ui_statItemSlots", &UIHistoryDetail::TxtValItemSlotAmt},
                            {"ui_statDifficulty", &UIHistoryDetail::TxtDifficultyOptions}};
    int i = 0;
    for (const Value& v : values) {
        const bool wide = v.field == &UIHistoryDetail::TxtDifficultyOptions;
        const float colX = wide ? 0 : (i % 2 == 0 ? -l.ColumnX / 2 : l.ColumnX / 2);
        // The values fill two columns, so the fourth lands on the right at 332. The difficulty
        // takes a row of its own at 180; rounding up puts it on a fresh row even after an odd
        // number of values.
        const float y = l.FirstValueY - (wide ? (i + 1) / 2 : i / 2) * l.ValueGap;
        const eng::Vec2 half{l.ValueLabelSize.x * 0.6f, l.ValueLabelSize.y};
        auto* label = Localized(Label("TxtLabel", view, half, {colX - half.x / 2, y}, l.FontSize * 0.75f), v.label);
        label->color = l.LabelColor;
        const eng::Vec2 valSize = wide ? eng::Vec2{l.DeckSize.x - half.x, half.y} : half;
        // Label and value meet at colX: the label ends there and the value begins.
        detail->*v.field =
            Label(v.label + std::string("Val"), view, valSize, {colX + valSize.x / 2, y}, l.FontSize * 0.75f);
        ++i;
    }
    detail->GOFTInterruptTimes = Node("GOFTInterruptTimes", view, {10, 10}, {0, 0});
    detail->GOFTInterruptTimes->SetActive(false);
    detail->StatCardParent = Node("StatCardParent", view, l.DeckSize, {0, l.DeckY});
    detail->LAListParent = Node("LAListParent", view, {l.DeckSize.x, l.ArtifactCell}, {0, l.ArtifactRowY});

    struct Btn {
        const char* name;
        const char* key;
        std::function<void()> onClick;
        float x;
    };
    const Btn btns[] = {{"BtnPages", "ui_historyPages", [d] { if (d) d->OpenPagesToSelect(); }, -l.ButtonGap},
                        {"BtnCards", "ui_cards", [d] { if (d) d->OpenCardsList(); }, 0},
                        {"BtnClose", "ui_close", [s] { if (s) s->CloseMe(); }, l.ButtonGap}};
    for (const Btn& b : btns)
        Localized(Button(b.name, root, l.ButtonSize, {b.x, l.ButtonY}, l.ButtonColor, b.onClick), b.key);

    // The page list over the details.
    eng::GameObject* pagesGo = Stretched("UIHistoryPage", detailGo);
    // Covers the details and takes the pointer, so the deck entries beneath do not react while the
    // list is open.
    Box("ImgBG", pagesGo, {}, {}, l.BackColor, true)->rectTransform()->Stretch();
    auto* pages = pagesGo->AddComponent<UIHistoryPage>();
    // The two views need each other: rows get their Detail from the list, and the detail view
    // opens and closes the list through PagePanel.
    pages->Detail = detail;
    detail->PagePanel = pages;
    pages->HistoryPageRowParent = Node("HistoryPageRowParent", pagesGo, {}, {});
    eng::RectTransform::Of(pages->HistoryPageRowParent.Get())->Stretch();
    pages->TxtPageInfo = Label("TxtPageInfo", pagesGo, {200, 50}, {0, l.PageInfoY}, l.FontSize);
    eng::Ref<UIHistoryPage> p = pages;
    auto btn = [&](const char* name, const char* glyph, float x, std::function<void()> f) {
        eng::Text* t = Button(name, pagesGo, {90, 62}, {x, l.PageInfoY}, l.ButtonColor, std::move(f));
        t->text = glyph;
        // Button returns its text, whose parent is the button object itself. RefreshPageInfo has
        // to switch that whole object and not just the glyph.
        return t->gameObject()->parent();
    };
    pages->BtnPrevPage = btn("BtnPrevPage", "<", -150, [p] { if (p) p->GoPrevPage(); });
    pages->BtnNextPage = btn("BtnNextPage", ">", 150, [p] { if (p) p->GoNextPage(); });
    Localized(Button("BtnBack", pagesGo, l.ButtonSize, {0, l.ButtonY}, l.ButtonColor, [p] { if (p) p->CloseMe(); }),
              "ui_back");
    // Stays off until OpenPagesToSelect, so no history page is read just by building the screen.
    pagesGo->SetActive(false);
    return screen;
}
