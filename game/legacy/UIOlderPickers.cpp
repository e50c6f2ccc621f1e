#include "game/legacy/UIOlderPickers.h"

#include "engine/core/Template.h"
#include "game/core/EventManager.h"
#include "game/core/GameObjectUtil.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_run/UITalentUpgradeCtrl.h"

void UICardItemSlotPick::OnBtnClickPick() {
    UIPlayerBSCardObj* obj = CardObj.Get();
    std::shared_ptr<PlayerBSCard> card = obj && obj->BasicDisp ? obj->BasicDisp->BSCard : nullptr;
    if (PickOutDeal) PickOutDeal(card);
}

void UISkillPickCtrl::OnEnable() { LegacyScreens::SetEarlierMapCanMove(false); }

void UISkillPickCtrl::OnDisable() {
    LegacyScreens::SetEarlierMapCanMove(true);
    EventManager::TriggerEvent("SessionStartStepEnd");
}

void UISkillPickCtrl::SetPickList(const std::vector<UpgradeItem*>* skillItems) {
    if (SkillPickItemTemplate) SkillPickItemTemplate->gameObject()->SetActive(false);
    if (!skillItems || skillItems->empty() || !SkillPickItemTemplate || !SkillItemParent) return;
    GameObjectUtil::DestroyAllChildren(SkillItemParent.Get(), false);
    rows.clear();
    sources.clear();
    for (UpgradeItem* item : *skillItems) {
        if (!item) continue;
        eng::GameObject* go = eng::GameObject::Clone(SkillPickItemTemplate->gameObject(), SkillItemParent.Get());
        auto* row = go ? go->GetComponent<UISkillPickItem>() : nullptr;
        if (!row) continue;
        go->SetActive(true);
        row->SetSkillAndRefresh(*item);
        rows.emplace_back(row);
        sources.push_back(item);
    }
    gameObject()->SetActive(true);
}

void UISkillPickCtrl::PickThisSkill(UISkillPickItem* skill) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Get() == skill && skill) {
            sources[i]->UpgradeLevel();
            skill->SetSkillAndRefresh(*sources[i]);
        }
    gameObject()->SetActive(false);
}

void UIRemoveCardCtrl::ShowRemoveCardConfirm(std::shared_ptr<PlayerBSCard> card, std::function<void()> onConfirmDo) {
    gameObject()->SetActive(true);
    if (UIPlayerBSCardObj* before = shownCardObj.Get()) eng::DestroyImmediate(before->gameObject());
    shownCardObj = LegacyScreens::ShowAsDetail(std::move(card), CardParent ? CardParent.Get() : gameObject());
    onConfirmDoOut = std::move(onConfirmDo);
}

void UIRemoveCardCtrl::Confirm() {
    gameObject()->SetActive(false);
    if (onConfirmDoOut) onConfirmDoOut();
}

void UIRemoveCardCtrl::Cancel() { gameObject()->SetActive(false); }

void RegisterOlderPickerComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UICardItemSlotPick>("UICardItemSlotPick");
    ComponentRegistry::Register<UIPickManyCardCtrl>("UIPickManyCardCtrl");
    ComponentRegistry::Register<UISkillPickCtrl>("UISkillPickCtrl");
    ComponentRegistry::Register<UISkillPickItem>("UISkillPickItem");
    ComponentRegistry::Register<UIRemoveCardCtrl>("UIRemoveCardCtrl");
}
