#pragma once
// The rest site "UIPanelRest" (the canvas's PanelRest), opened by a rest node. The player
// restores a share of maximum HP and leaves, or leaves without resting (the rest stays on the
// map, restoring 5 points less per node passed since). On a first visit talents add three
// alternatives: a discovery (UIDiscoverInRest), maximum HP paid for a card removal, and a
// healing item. Every alternative and the rest end with FinishAndLeave, which finishes the node
// for good when the panel closes. The panel also plays the profile's two bonfire dialogs and
// offers the hooded man's chat.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
}
class CardV3Define;

// The discovery overlay: ten dots on unscaled time, then a rolled reward to take.
class UIDiscoverInRest : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    struct DiscoverResult {
        enum class ECategory { Money = 0, LAFrag = 1, RareItem = 2, NormalCards = 3, UpgradedCards = 4 };
        ECategory Category = ECategory::Money;
        int Amount = 0;
        std::string Key;
        std::vector<CardPtr> CardsList;
    };

    eng::Ref<eng::GameObject> GODiscovering;
    eng::Ref<eng::Text> TxtDots;
    float DotInterval = 0.25f;
    eng::Ref<eng::GameObject> GOResult;
    eng::Ref<eng::Text> TxtResult;
    eng::Ref<eng::GameObject> GOBtnTake;
    float nextDotAt = -1;
    std::optional<DiscoverResult> result;

    void StartDiscover();
    void Update() override;
    // Draws r from 0 to 99 and shows its result.
    void GenAndShowResult();
    // The result of the roll r in the run's chapter, shown.
    void ShowResultOf(int r);
    // Bound to the take button.
    void TakeResult();
    void GetItemAndLeave();
    void TakeTheCard(const CardPtr& card);
    // Hides the overlay and finishes the rest, once per discovery.
    void CloseMe();

    // The category of a roll, and the money of a chapter (0 outside chapters 1 to 3).
    static DiscoverResult::ECategory CategoryOf(int r);
    static int MoneyOfChapter(int chapter);

private:
    bool closed = false;
};

class UIPanelRest : public UIPanel {
public:
    eng::Ref<eng::Text> TxtPlayerHP, TxtRegenPercent, TxtRestoreBtn;
    eng::Ref<eng::GameObject> GOLoseRegenArea;
    eng::Ref<eng::Text> TxtLoseRegenInfo;
    int HPMaxLosePercent = -7;
    int HPMaxLoseDelta = 8;
    eng::Ref<eng::GameObject> GOBtnDiscover, GOBtnHPMaxRmvCard;
    eng::Ref<eng::Text> TxtBtnHPMaxRmvCard;
    eng::Ref<eng::GameObject> GOBtnMeat;
    // The card upgrade: offered on a first visit only, since taking it leaves the rest open.
    eng::Ref<eng::GameObject> GOBtnUpgrade;
    eng::Ref<UIDiscoverInRest> DiscoverInRest;
    eng::Ref<eng::GameObject> GOBonfireEff, GOChatBtn;
    std::string keyBase = "Chat_HoodMan_";
    GameProfileData::ESaveKeys chatIdxSaveKey = GameProfileData::ESaveKeys::ChatIdxHoodMan;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Bound to the controls.
    void RestoreHP();
    void ConfirmDiscover();
    void ConfirmHPMaxRmvCard();
    void ConfirmGetMeat();
    void OpenUpgradePanel();
    void JustLeave();
    void OpenBackpack();
    void PlayBonfireJoke();
    void Chat();

    int GetRegenPercent() const;
    // -7, -15, -23, ... percent over the run.
    int GetRmvCardHPPercentPrice() const;
    bool IsAnyOtherActions() const;
    void FinishAndLeave();
    void RmvCardForHPMax();
    void DiscoverAndLeave();
    void GetMeatAndLeave();
    void DoGetMeatAndLeave();
    void RefreshChatBtn();
    std::string GetNextChatKey() const;

    // The rest node this opening belongs to; null off a rest node.
    PMN_Rest* Node() const;

private:
    PathMapV3NodeData* openedBy = nullptr;
};

