#pragma once
// The enemy detail panel of the fight screen and its rows:
// - UIEnemyDetail: portrait, name, defence, HP, walk steps and description of one enemy, a row
//   per action card (the planned one marked), the cards those actions create or name, the states
//   it holds and a column of keyword tips for every state involved. While it is open the map
//   takes no input and no pile can be viewed.
// - UIEnemyCardActionDetail: one action card's row.
// - UIExtraTipContent: one keyword tip (icon, title, description); the compendium uses it too.
// - UIEnemyCardActionEffItem: an effect's name and value (no panel of the layout uses it).
// - UIEnemyDetailPad: the fight screen's hint pad; a press opens the detail of the enemy on the
//   hovered cell.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
class Slider;
class ScrollRect;
}  // namespace eng
class CardV3Define;
class Enemy;
class SimpleGlobal2DAnimator;
class UIHSListItem;
class UIPlayerCardV3;

class UIEnemyCardActionDetail : public eng::Component {
public:
    eng::Ref<eng::Image> ImgPlanIcon;
    eng::Ref<eng::Text> TxtName;
    eng::Ref<eng::GameObject> GOCurrAct, GridTipParent;
    eng::Ref<eng::Text> TxtActionEffDesc, TxtActionEffDescLong;
    eng::Ref<eng::Image> ImgHSIconTemplate;
    eng::Ref<eng::GameObject> HSListParent;
    std::shared_ptr<CardV3Define> showingCard;

    void ShowByCard(const std::shared_ptr<CardV3Define>& card, Enemy* e);
    // The keys of the state icons a card's row shows: its previews, then the fixed additions.
    static std::vector<std::string> HSIconKeys(const CardV3Define& card);
    // Whether the living player holds the debuff that hides every enemy plan.
    static bool PlanHiddenFromPlayer();

private:
    bool widened = false;
};

class UIExtraTipContent : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtTitle, TxtDesc;

    void ShowTip(const std::string& spritePath, const std::string& titleDisp, const std::string& descDisp);
    void ShowTipWithoutIcon(const std::string& titleDisp, const std::string& descDisp, bool withRichTxt);
};

class UIEnemyCardActionEffItem : public eng::Component {
public:
    eng::Ref<eng::Text> TxtActionEffName, TxtActionEffVal;
    void SetEffectDisp(const std::string& effName, const std::string& effVal);
};

class UIEnemyDetail : public eng::Component {
public:
    eng::Ref<SimpleGlobal2DAnimator> SGAnim;
    eng::Ref<eng::Text> TxtName;
    eng::Ref<eng::GameObject> DefenseDispGO;
    eng::Ref<eng::Text> TxtDefenseValue;
    eng::Ref<eng::Slider> SldHP;
    eng::Ref<eng::Text> TxtHPValue, TxtStepPointMax, TxtDesc;
    eng::Ref<UIHSListItem> HSTemplate;
    eng::Ref<eng::GameObject> HSListParent, CardDispArea, CardTipParent;
    eng::Ref<UIEnemyCardActionDetail> CardActionDetailTemplate;
    eng::Ref<eng::GameObject> CardActionListParent;
    eng::Ref<UIExtraTipContent> ExtraTipTemplate;
    eng::Ref<eng::GameObject> ExtraTipParent;
    eng::Ref<eng::ScrollRect> ExtraTipScrollView;
    // The image the portrait animator draws on.
    eng::Ref<eng::Image> ImgPortrait;

    // The steps of the tutorial at which the panel may open and that it moves on.
    static constexpr int kTutTipRightClickEnemy = 7, kTutViewEnemyDetail = 8, kTutFinish = 45;

    void ShowDetail(Enemy* e);
    void CloseMe();
    void BindTapView(UIPlayerCardV3* card, eng::PointerEventData* data);

    void OnEnable() override;
    void OnDisable() override;

    // The keyword keys of the last showing, in order, with their values.
    const std::vector<std::pair<std::string, int>>& KeywordKeys() const { return keywordKeys; }
    Enemy* Showing() const { return showing.Get(); }

private:
    void AddKey(const std::string& key, int val);
    std::vector<std::pair<std::string, int>> keywordKeys;
    eng::Ref<Enemy> showing;
};

class UIEnemyDetailPad : public eng::Component, public eng::IPointerDownHandler {
public:
    eng::Ref<eng::Text> TxtTipDetail;

    void OnPointerDown(eng::PointerEventData&) override;
    void Update() override;
};

// The text with its markup tags ("<color=...>", "</b>") taken out.
std::string PlainOfRichText(const std::string& rich);
