#pragma once
// The two faces of a card widget: the small base face of the hand and the lists (background by
// type and quality, icon, name, cost or threat, flag marks, damage and defence values, type
// icon, outlines and covers) and the full face (the same enlarged, with the type line, the
// description and the win tag). GetCardDesc turns a card's translated description template
// into the shown text; every screen that describes a card uses it.
//
// Parts are found by child name when the template does not set them (see FindParts).
//
// A face's refresh reads what its look is made of first; when that equals what the last refresh
// showed, the widgets already show it and are left as they are. The parts a refresh writes are
// written by the faces only (the value group counts the writes made through it), and the sprites
// it shows stay cached while the face holds them, so a skipped refresh looks exactly as a full
// one would.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
    // Grows with every call of the two above.
    int Writes() const { return writes_; }

private:
    int writes_ = 0;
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
    // Shows the card as it is now; nothing to do when it shows the same as at the last refresh.
    void RefreshDisp();
    // The next refresh is made in full (the widgets were put back to the template's look).
    void ForgetShown() { shownValid_ = false; }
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

protected:
    // Every value a refresh of this face reads, of the card and of the game.
    struct Shown {
        const CardV3Define* card = nullptr;
        std::string bgPathBase, iconPathBase, nameKey, name, dmgValDisp, defenseValDisp;
        int mainType = 0, subType = 0, quality = 0, apCostType = 0, apCost = 0, threat = 0, dmg = 0, defence = 0;
        int mageMode = 0;
        bool upgraded = false, mageLimited = false, canPlaySP = false, useThreat = false, destroyAfterUse = false,
             destroyOnTurnEnd = false, hideDmgIfZero = false;
        // The full face's.
        std::string typeText;
        bool winTag = false;
        bool operator==(const Shown&) const = default;
    };
    // Reads what a refresh would show into s (the card is set).
    virtual void ReadShown(Shown& s) const;
    // What a refresh does before it reads the card (the full face runs the card's refresher).
    virtual void BeforeRefresh() {}
    // The full refresh of every part.
    virtual void RefreshParts();
    // Reads the card and answers whether the widgets show that already: it equals the last full
    // refresh's reading and nothing wrote the parts past the face since.
    virtual bool ShowsStill();
    // Keeps the reading just shown in full.
    virtual void Showing();

private:
    eng::Color nameColor_;
    bool nameColorRead_ = false;
    Shown now_, shown_;
    bool shownValid_ = false;
    int groupWrites_ = -1;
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

    // Everything of a card and of the texts that its description is made from, but the two
    // counts of the running game that only some templates name (the deck's size, the player's
    // most HP): those the text reads as it is made.
    struct DescParts {
        std::string templ;  // translated, line breaks as the tables write them
        int dmg = 0, dmgForExecutor = 0, dmgPercent = 0, defence = 0, hpRegen = 0, propRegen = 0, propAPRegen = 0,
            drawAmt = 0, prjctl = 0;
        std::pair<int, int> defenseRnd{}, dmgRnd{};
        std::string logicToActorParam;
        bool tileValid = false;
        std::string tileStr;
        int tileInt = 0;
        bool coreActEndValid = false;
        std::string coreActEndParams;
        // Only the first state's values are ever placed.
        std::optional<std::pair<int, int>> firstHS, firstAbilityHS;
        bool ovPlayMethod = false;
        std::string fresherParam;
        std::optional<std::string> exNTFParams, extraDealerParams;
        std::string prjctlName;  // translated when prjctl is at least 1
        // The flag tags in their order: shown or not, and the translated name of a shown one.
        std::array<bool, 7> tags{};
        std::array<std::string, 7> tagNames;
        bool operator==(const DescParts&) const = default;
    };
    // The two counts a description read as it was made; none for one it did not read.
    struct DescCounts {
        std::optional<int> actDeckAmt, maxHP;
    };
    static void ReadDescParts(const CardV3Define& card, DescParts& out);
    // The text of the parts (GetCardDesc reads and makes it in one); counts, when given, get the
    // counts the text read.
    static std::string MakeCardDesc(const DescParts& parts, DescCounts* counts = nullptr);

protected:
    void ReadShown(Shown& s) const override;
    void BeforeRefresh() override { RunNoneStageRefresher(); }
    void RefreshParts() override;
    bool ShowsStill() override;
    void Showing() override;

private:
    // The card's own refresher, where it also works outside a fight.
    void RunNoneStageRefresher();
    // The base info, type, description and win tag.
    void ShowBaseInfo(const DescParts* read);
    DescParts descNow_, descShown_;
    DescCounts descCounts_;
};

void RegisterCardFaceComponents();
