#pragma once
// The card-object helpers of the older panels, the slot a card object sits in, the icon rows of
// the backpack and the equipment slots of the game controller's weight-bearing space (never
// filled in a run, so the rows stay empty there), and the registration of this folder's
// components for their templates.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ImgContainer;
class PlayerBSCard;
class UIPlayerBSCardObj;
class WeightBearingSpace;

// The slot of a card list: holds one card object, which lives on a card layer of its own and
// follows the slot each frame while IsCardFollow is set. The slot takes its card object with it
// when it goes.
class UICardItemSlot : public eng::Component {
public:
    eng::Vec2 PosOffset{};
    eng::Ref<UIPlayerBSCardObj> CardObj;
    bool IsCardFollow = true;

    // Holds the card object (null allowed) and follows it again.
    virtual void SetCardGO(UIPlayerBSCardObj* cardObj);
    void LateUpdate() override;
    void OnDestroy() override;
};

struct UIHelper {
    static constexpr const char* kCardSlot = "Prefabs/UI/UICardItemSlot";
    static constexpr const char* kBSCardObj = "Prefabs/UI/UIPlayerBSCardObj";
    static UICardItemSlot* LoadCardSlot(eng::GameObject* parent);
    // Spawned and set up with the card; null when the template cannot be made.
    static UIPlayerBSCardObj* LoadBSCardObj(std::shared_ptr<PlayerBSCard> bsCard, eng::GameObject* parent);
};

// An icon per card of the backpack, in order; nothing without a space, a backpack or cards.
class UIPlayerBackpackIcons : public eng::Component {
public:
    eng::Ref<ImgContainer> ImgCntrTemplate;
    eng::Ref<eng::GameObject> IconParent;
    void Start() override;
    void OnEnable() override;

protected:
    // The icon of one card under IconParent, hidden when its sprite is missing.
    void AddIcon(const PlayerBSCard& card);
    // The game controller's weight-bearing space, when both exist.
    virtual WeightBearingSpace* Space() const;
};

// An icon per filled equipment slot: shoe, weapon, armour.
class UIPlayerEQPIcons : public UIPlayerBackpackIcons {
public:
    void OnEnable() override;
};

void RegisterLegacyComponents();
