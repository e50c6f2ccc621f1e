#pragma once
// The two faces of a card widget: the small base face of the hand and the lists (background by
// type and quality, icon, name, cost or threat, flag marks, damage and defence values, type
// icon, outlines and covers) and the full face (the same enlarged, with the type line, the
// description and the win tag). GetCardDesc turns a card's translated description template
// into the shown text; every screen that describes a card uses it.
//
// Parts are found by child name when the template does not set them (see FindParts).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng
class CardV3Define;

// One value of a card's value group.
class UICardV3PropItem : public eng::Component {
public:
    eng::Ref<eng::Text> TxtVal;
    void Awake() override;
};

// The damage and defence values and the type icon on a card's small face.
class UICardV3PropItemGroupCtrl : public eng::Component {
public:
    eng::Ref<UICardV3PropItem> AttDamageValProp;
    eng::Ref<UICardV3PropItem> AttModelDamageValProp;
    eng::Ref<UICardV3PropItem> DefenseValProp;
    eng::Ref<eng::GameObject> IconAttModel, IconAttAct, IconAttAddition, IconDefAux, IconTactic, IconAbility;

    void Awake() override { FindParts(); }
    void FindParts();
    void RefreshPropDisp(const std::string& attDamageVal, const std::string& defenseVal, bool hideDmgIfZero,
                         bool hideDefenseIfZero);
    void RefreshCardTypeIcons(const CardV3Define& cardDefine);
};

// A row of property icons, each a named child carrying a value text.
class UIPlayerCardV3_PropIconItem : public eng::Component {
public:
    eng::Ref<eng::Text> TxtPropVal;
};
class UIPlayerCardV3_PropIconCtrl : public eng::Component {
public:
    void ResetAllHide();
    void ShowAndSetProp(const std::string& propChildName, const std::string& valStr);
};

class UIPlayerCardV3_BaseDisp : public eng::Component {
public:
    std::shared_ptr<CardV3Define> CardDefine;
    std::string CardBGPathBase = "Sprites/UI/Card/";
    std::string IconPathBase = "Sprites/UI/Card/V3/ActIcons/";
    eng::Ref<eng::Image> ImgBG;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> APCost;
    eng::Ref<eng::Text> TxtThreat;
    eng::Ref<eng::Text> TxtCardName;
    eng::Ref<eng::GameObject> FlagGODestroyAfterUse;
    eng::Ref<eng::GameObject> FlagGODestroyOnTurnEnd;
    eng::Ref<eng::GameObject> FlagGOCanNotPlay;
    eng::Ref<UICardV3PropItemGroupCtrl> PropItemGroupCtrl;
    eng::Ref<eng::GameObject> OutlineGO1;
    eng::Ref<eng::GameObject> OutlineGO2;
    eng::Ref<eng::GameObject> UnusableDispGO;
    eng::Ref<eng::GameObject> VineGO;
    eng::Ref<eng::GameObject> MageAttModeTips;
    // Shown while a picker has chosen the card (the full face has one).
    eng::Ref<eng::GameObject> PickSelectedOutline;

    void Awake() override { FindParts(); }
    void OnDestroy() override;
    virtual void FindParts();
    virtual void Init(const std::shared_ptr<CardV3Define>& data);
    void RefreshDisp();
    virtual void RefreshBG();
    virtual void RefreshIcon();
    virtual void RefreshBaseInfo();
    virtual void RefreshProps();

    void SetUsable(bool usable);
    bool IsUsable() const;
    void SetVineEntangled(bool entangled);
    bool IsVineEntangled() const;
    // The size of the face's background (the card's size on screen).
    eng::Vec2 BgSize() const;
    // The pictures this face shows for the card, null where it shows none (loaded and cached).
    std::shared_ptr<eng::Sprite> BGSprite(const CardV3Define& card) const;
    std::shared_ptr<eng::Sprite> IconSprite(const CardV3Define& card) const;

private:
    eng::Color nameColor_;
    bool nameColorRead_ = false;
};

class UIPlayerCardV3_FullDisp : public UIPlayerCardV3_BaseDisp {
public:
    eng::Ref<eng::Text> TxtCardType;
    eng::Ref<eng::Text> TxtCardDesc;
    eng::Ref<eng::Image> ImgWinTag;

    void FindParts() override;
    void RefreshBaseInfo() override;
    void RefreshWinTag();
    void ShowPickSelectedOutline(bool active);

    static std::string GetCardDesc(const CardV3Define& card);
};

void RegisterCardFaceComponents();
