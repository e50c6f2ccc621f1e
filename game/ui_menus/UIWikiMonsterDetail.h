#pragma once
// The monster page's detail pane: what the selected monster's enemy template and enemy cards say
// of it (name, kind, picture, description, kill counts, move points, HP, chapter, innate states,
// the card its destruction leaves) and one row per action it can take, each with its plan icon,
// target-area animation, effect text and the states it applies. Filled anew at every selection;
// a monster not met shows only the cover. The picture is the template's first animation, or the
// entry's head icon where there is none (a manual entry, a template without frames).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/creatures/EffectRecords.h"

namespace eng {
class Image;
class Text;
class ScrollRect;
class Sprite;
}  // namespace eng
class CardV3Define;
class Simple2DAnimator;
class UIExtraTipContent;
class UIMonsterWikiEntry;
struct UIWikiMonsterEntryInfo;

struct UIWikiMonsterActionInfo {
    std::shared_ptr<CardV3Define> OrgCardDefine;
    std::string NameKey, AreaTipName;
    std::vector<HoldingStatePreview> RelBuffDebuffList;
    std::string RelCardKey;
};

struct UIWikiMonsterDetailInfo {
    enum class EType { Normal = 0, Elite = 1, Boss = 2, Servant = 3 };
    std::string NameKey;
    EType Type = EType::Normal;
    std::vector<std::shared_ptr<eng::Sprite>> AnimSprites;
    int MOVP = 0, HPMax = 0, ChapterNo = 0;
    std::vector<HoldingStatePreview> TalentBuffList;
    std::string RelCardKey;
    std::vector<UIWikiMonsterActionInfo> ActionList;
    int BeKilled = 0, KilledPlayer = 0;
    // The entry's head icon: the picture when there are no frames.
    std::string HeadIconName;
};

class UIWikiEnemyActionDetail : public eng::Component {
public:
    eng::Ref<eng::Image> ImgPlanIcon;
    eng::Ref<eng::Text> TxtName;
    eng::Ref<eng::GameObject> GridTipParent;
    eng::Ref<eng::Text> TxtActionEffDesc;
    eng::Ref<eng::Image> ImgHSIconTemplate;
    eng::Ref<eng::GameObject> HSListParent;
    const UIWikiMonsterActionInfo* showingAction = nullptr;

    void ShowByCardInfo(const UIWikiMonsterActionInfo& info);
    // How much the effect text was widened (the area's width and the icon list's).
    float WidenedBy() const { return widenedBy_; }

private:
    void Widen(float by, bool toLeft);
    float widenedBy_ = 0;
};

class UIWikiMonsterDetail : public eng::Component {
public:
    eng::Ref<eng::GameObject> GONotVisible, GOContent;
    eng::Ref<eng::Text> TxtName;
    eng::Ref<eng::Image> DispImage;
    eng::Ref<eng::Text> TxtType;
    eng::Ref<Simple2DAnimator> Anim;
    eng::Ref<eng::Text> TxtDesc, TxtKillStat, TxtMOVP, TxtHP, TxtChapter;
    eng::Ref<eng::ScrollRect> ScrollActions;
    eng::Ref<eng::GameObject> GOTalentArea, TalentParent;
    eng::Ref<UIExtraTipContent> BuffTipTemplate;
    eng::Ref<eng::GameObject> GORelCardsArea, RelCardsParent, ActionListParent;
    eng::Ref<UIWikiEnemyActionDetail> ActionDetailTemplate;
    eng::Ref<UIExtraTipContent> ActionRelTipTemplate;

    void ShowContent(UIMonsterWikiEntry* entry);
    void HideAll();
    static UIWikiMonsterDetailInfo GetDetailInfo(const UIWikiMonsterEntryInfo& info);
    void ShowDetail(const UIWikiMonsterDetailInfo& info);
    static int GetChapterNoByMonsterNameKey(const std::string& key);
    // The detail last shown.
    const UIWikiMonsterDetailInfo& Showing() const { return showing_; }

private:
    UIWikiMonsterDetailInfo showing_;
};

// The pane under its page: content and cover, hidden.
UIWikiMonsterDetail* BuildWikiMonsterDetail(eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos);
