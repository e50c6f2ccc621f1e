#pragma once
// The statistics and history screen of the title: the details of one recorded run of the current
// profile (result, character, duration, counters, difficulty, deck and artifacts) and a paged list
// of every recorded run, newest first, from which a run is chosen. Every activation reads the play
// history afresh. Looks from the configuration asset "UIStatAndHistoryLooks".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/cards/CardBackpackV3.h"
#include "game/persistence/GamePlayHistory.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class CardV3Define;
class UIGameCanvas;
class UIHistoryDetail;

// The texts every view of a record shares.
struct HistoryTexts {
    static std::string Result(bool isWin);
    // "yyyy-MM-dd HH:mm:ss".
    static std::string Date(const LocalDateTime& at);
    static std::string Duration(int seconds);
    static std::string Charactor(const HistoryRecord& r);
    // The first-generation options alone when there are any; else the ladder level and the
    // chaos options.
    static std::string Difficulty(const HistoryRecord& r);
};

// One deck entry: a card with its copies and a preview while the pointer is on it.
class UIStatCard : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::Image> CardIcon;
    eng::Ref<eng::Text> TxtCardName, TxtCardNameDisp;
    eng::Color ClrNormal{0.92f, 0.92f, 0.95f, 1};
    eng::Color ClrLegend{0.95f, 0.72f, 0.25f, 1};
    eng::Ref<eng::GameObject> CardDispPos;
    std::shared_ptr<CardV3Define> cardDef;
    bool isUpgraded = false;

    void ShowStatCard(const std::string& card, bool upgraded, int amt);
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;

    // The type icon's sprite name of a card.
    static std::string TypeIconName(const CardV3Define& def);
};

class UIHistoryPageRow : public eng::Component {
public:
    eng::Ref<eng::Text> TxtDate, TxtCharactor, TxtDifficulty, TxtResult, TxtDuration;
    eng::Ref<UIHistoryDetail> Detail;
    std::optional<HistoryRecord> record;

    void Show(const HistoryRecord& r);
    void SelectMeToShow();
};

// Shown pages hold 10 rows, newest first; a newest stored page of fewer than 10 records is
// topped up from the page before, and so on down, so that only the oldest shown page is short.
class UIHistoryPage : public eng::Component {
public:
    eng::Ref<eng::GameObject> HistoryPageRowParent, BtnNextPage, BtnPrevPage;
    eng::Ref<eng::Text> TxtPageInfo;
    eng::Ref<UIHistoryDetail> Detail;
    int currPageIdx = 0;
    int offsetIdxInPage = 0;
    std::vector<int> hri;  // the history index's existing page numbers, ascending

    void GoNextPage();
    void GoPrevPage();
    void CloseMe() { gameObject()->SetActive(false); }
    void JumpToPage(int idx);
    // The records of the rows shown, top first.
    std::vector<const HistoryRecord*> ShownRecords() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearRows();
    void AddRow(const HistoryRecord& r);
    void RefreshPageInfo();
};

class UIHistoryDetail : public eng::Component {
public:
    struct TmpCardInfo {
        std::string CardKey;
        bool IsUpgraded = false;
        int Amt = 0;
        std::shared_ptr<CardV3Define> CardDef;
    };

    eng::Ref<UIHistoryPage> PagePanel;
    eng::Ref<eng::GameObject> GONoHistory, GOHistory, GOFTInterruptTimes;
    eng::Ref<eng::Text> TxtVersion, TxtValBaseInfo, TxtValDuration, TxtValPMNCount, TxtValKill, TxtValMaxDmgOneTurn,
        TxtValTotalMoney, TxtValTotalRound, TxtValMaxContinousKill, TxtValSoulOrbs, TxtValHPMax, TxtValItemSlotAmt,
        TxtDifficultyOptions;
    eng::Ref<eng::GameObject> CharactorCategoryImgParent, StatCardParent, LAListParent;
    std::vector<HistoryRecord> latestList;
    std::optional<HistoryRecord> currHistory;

    void ShowLatestHistory();
    void ShowHistory(const HistoryRecord& r);
    void OpenPagesToSelect();
    void OpenCardsList();
    // The deck's entries: plain and upgraded copies apart, highest rank first.
    static std::vector<TmpCardInfo> DeckEntries(const std::vector<CardSaveLoadObj>& cards);

private:
    void ShowHistoryCards(const HistoryRecord& r);
    void ShowHistoryLAList(const HistoryRecord& r);
};

class UIStatAndHistory : public eng::Component {
public:
    eng::Ref<UIHistoryDetail> HistoryDetail;
    void OnEnable() override;
    void CloseMe();
};

// The screen under the canvas, hidden, and the canvas's field; nothing made twice.
UIStatAndHistory* BuildStatAndHistory(eng::GameObject* canvasGo);
