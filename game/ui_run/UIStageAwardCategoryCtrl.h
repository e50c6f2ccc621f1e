#pragma once
// The award area of the fight-won panel: decides which award items a won fight offers
// (fragments, money, elite artifacts, the boss artifact pick, the card pick, dropped items and
// boss soul orbs, in that display order) and makes one copy of the matching template per
// award under CategoryItemParent. The awards left are that container's active children (a
// taken or replaced item is hidden at once and removed at the end of the frame). A missing stage or fight configuration gives no fragment or money item, one line.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

class CardV3Define;
class UIStageAwardCategoryItem_LAFragGet;
class UIStageAwardCategoryItem_MoneyPick;
class UIStageAwardCategoryItem_SoulOrbsPick;
class UIStageAwardCategoryItem_CardPick;
class UIStageAwardCategoryItem_ItemPick;
class UIStageAwardCategoryItem_LAPick;
class UIStageAwardCategoryItem_LAPickN;

class UIStageAwardCategoryCtrl : public eng::Component {
public:
    eng::Ref<UIStageAwardCategoryItem_LAFragGet> CategoryLAFragTemplate;
    eng::Ref<UIStageAwardCategoryItem_MoneyPick> CategoryMoneyPickTemplate;
    eng::Ref<UIStageAwardCategoryItem_SoulOrbsPick> CategorySoulOrbsPickTemplate;
    eng::Ref<UIStageAwardCategoryItem_CardPick> CategoryCardPickTemplate;
    eng::Ref<UIStageAwardCategoryItem_ItemPick> CagegoryItemPickTemplate;
    eng::Ref<UIStageAwardCategoryItem_LAPick> CagegoryLAPickTemplate;
    eng::Ref<UIStageAwardCategoryItem_LAPickN> CagegoryLAPickNTemplate;
    eng::Ref<eng::GameObject> CategoryItemParent;

    void ShowCategories();
    // The offered cards of every card-pick item, in child order.
    std::vector<std::shared_ptr<CardV3Define>> GetAllCardsToPick() const;
    int AwardsLeftCount() const;
    // The award items left of type T, in child order.
    template <class T>
    std::vector<T*> ItemsLeft() const {
        std::vector<T*> out;
        if (!CategoryItemParent) return out;
        for (auto& c : CategoryItemParent->children())
            if (c->activeSelf() && !c->IsDestroying())
                if (T* t = c->GetComponent<T>()) out.push_back(t);
        return out;
    }

private:
    template <class T>
    T* CreateItem(const eng::Ref<T>& tmpl);
};
