#pragma once
// Small older screens around behaviour-series cards and the run's upgrade items: the keep-card
// lists (the backpack's, whose click makes the card the fight's first draw, and one for the
// cards that are not equipment), a card slot with a pick button, the skill pick that raises the
// picked item's level, and the confirm that shows a card before a removal. Nothing opens them
// in a run.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/legacy/UIPickBeforeStageStart.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PlayerBSCard;
class UISkillPickItem;
class UpgradeItem;

// The backpack's cards; hovering lifts a card 0.2 above its slot, a click makes it the only card
// the fight's first draw must take and hides the list.
class UIBPKeepCardsCtrl : public UICardPickContainer {
public:
    int MaxPickAmt = 1;
    eng::Ref<UIPlayerBSCardObj> currHover;

    void OnEnable() override { InitAllCards(); }
    std::vector<CardPtr> GetAllCards() override;
    void InitAllCards() override;
    void HoverCard(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void UseThisCard(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
};

// A keep list for the cards that are not equipment; it lists none, hovering moves the outline,
// a click only hides it.
class UINoneEQPKeepCardCtrl : public UICardPickContainer {
public:
    eng::Ref<UIPlayerBSCardObj> currHover;

    // The warehouse's, then the backpack's cards that are not equipment, in their order.
    static std::vector<CardPtr> GetAllNoneEQPCards();
    std::vector<CardPtr> GetAllCards() override { return {}; }
    void InitAllCards() override;
    void HoverCard(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void UseThisCard(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
};

// A card slot whose button reports the card it holds.
class UICardItemSlotPick : public UICardItemSlot {
public:
    std::function<void(std::shared_ptr<PlayerBSCard>)> PickOutDeal;
    eng::Ref<eng::GameObject> BtnPick;
    void OnBtnClickPick();
};

// No fields and no behaviour.
class UIPickManyCardCtrl : public eng::Component {};

// Offers upgrade items; the picked one goes up a level. Movement on the earlier path map is held
// off while it is open, and its closing raises "SessionStartStepEnd".
class UISkillPickCtrl : public eng::Component {
public:
    eng::Ref<UISkillPickItem> SkillPickItemTemplate;
    eng::Ref<eng::GameObject> SkillItemParent;

    void OnEnable() override;
    void OnDisable() override;
    // The rows show copies; a pick raises the level of the item the caller gave. No list, or an
    // empty one, keeps the rows and the picker as they are.
    void SetPickList(const std::vector<UpgradeItem*>* skillItems);
    void PickThisSkill(UISkillPickItem* skill);
    // The rows made by the last SetPickList, in order.
    const std::vector<eng::Ref<UISkillPickItem>>& Rows() const { return rows; }

private:
    std::vector<eng::Ref<UISkillPickItem>> rows;
    std::vector<UpgradeItem*> sources;
};

// A card shown before its removal; Confirm runs the action given with it.
class UIRemoveCardCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> CardParent;
    std::function<void()> onConfirmDoOut;
    eng::Ref<UIPlayerBSCardObj> shownCardObj;

    // The card object shown before is cleared first.
    void ShowRemoveCardConfirm(std::shared_ptr<PlayerBSCard> card, std::function<void()> onConfirmDo);
    void Confirm();
    void Cancel();
};

void RegisterOlderPickerComponents();
