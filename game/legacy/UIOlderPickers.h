#pragma once
// Small older screens around behaviour-series cards and the run's upgrade items: a card slot
// with a pick button, the skill pick that raises the picked item's level, and the confirm that
// shows a card before a removal. Nothing opens them in a run.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/legacy/UIHelper.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PlayerBSCard;
class UISkillPickItem;
class UpgradeItem;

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
