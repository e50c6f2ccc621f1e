#pragma once
// One talent of the soul-orb shop's tree: its key, its record (shared with the talent
// configuration, so the shop's copies of the profile's levels are what the tree draws), the
// marks it shows (hover, lock, can't buy, finished, level) and the nodes it opens once learned.
// A node is locked exactly while its GOLock is active.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/persistence/UpgradeListDefConfSO.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class TalentTreeNode : public eng::Component,
                       public eng::IPointerEnterHandler,
                       public eng::IPointerExitHandler,
                       public eng::IPointerClickHandler {
public:
    // The price of a node without a record or at its last level: never affordable.
    static constexpr int kNoPrice = 9999;

    std::string TalentKey;
    // Aliases the talent configuration, which it keeps alive.
    std::shared_ptr<UpgradeItem> dataInfo;
    eng::Ref<eng::Image> ImgIcon, ImgIconLocked;
    eng::Ref<eng::GameObject> GOHover, GOLock, GOCanNotBuy, GOFinish, GOLevelBG;
    eng::Ref<eng::Text> TxtLevel;
    std::vector<eng::Ref<TalentTreeNode>> LinkNextNodes;

    UpgradeItem* DataInfo() const { return dataInfo.get(); }
    bool IsLocked() const;
    void SetLocked(bool locked);
    int GetBuyPrice() const;
    // Nothing while locked; else the shop's Buy of this node.
    void BuyMe();
    void RefreshDisp();
    // The authoring aid: icons and object name from the shipped talent record.
    void RefreshIconEditor();

    void OnEnable() override;
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerClick(eng::PointerEventData&) override;

    static std::string IconPath(const std::string& key) { return "Sprites/UI/Talent/" + key; }
};
