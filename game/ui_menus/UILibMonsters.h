#pragma once
// The compendium's monster page: a fixed, configured list of entries (asset "UILibMonstersConf":
// enemy template keys, and the two manual dark-mage forms), each shown with its head icon and name
// once the profile has met the monster, else as "?????"; a count of the met ones; and the detail
// pane of the selected entry. The entry widgets are made once, one a frame; later showings only
// refresh their records, in one frame, and select the first visible entry again. A page hidden
// during its first build builds again at its next showing, so the list is never short.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
class ScrollRect;
}  // namespace eng
class UILibMonsters;
class UIWikiMonsterDetail;

struct UIWikiMonsterEntryInfo {
    bool IsVisible = false;
    std::string HeadIconName, NameKey, TemplateName;
};

struct UIWikiMonsterEntryDefine {
    enum class EType { Template = 0, Manual = 1 };
    EType Type = EType::Template;
    std::string KeyName;

    UIWikiMonsterEntryInfo MakeEntryInfo() const;
};
inline int CgEnumCount(UIWikiMonsterEntryDefine::EType) { return 2; }

// The page's configuration: the entries in display order.
struct UILibMonstersConf {
    std::vector<UIWikiMonsterEntryDefine> DefineList;
};

class UIMonsterWikiEntry : public eng::Component,
                           public eng::IPointerEnterHandler,
                           public eng::IPointerExitHandler,
                           public eng::IPointerClickHandler {
public:
    eng::Ref<eng::GameObject> GOHover, GOSelected;
    eng::Ref<eng::Image> ImgHeadIcon;
    eng::Ref<eng::Text> TxtTitle;
    eng::Ref<UILibMonsters> BelongTo;
    UIWikiMonsterEntryInfo info;

    const UIWikiMonsterEntryInfo& Info() const { return info; }
    void SetDisp(const UIWikiMonsterEntryInfo& wmei);
    void SetAsSelected(bool isSelected);
    void SelectMe();
    void Hover();
    void LeaveHover();
    void OnPointerEnter(eng::PointerEventData&) override { Hover(); }
    void OnPointerExit(eng::PointerEventData&) override { LeaveHover(); }
    void OnPointerClick(eng::PointerEventData&) override { SelectMe(); }
};

class UILibMonsters : public eng::Component {
public:
    std::vector<UIWikiMonsterEntryDefine> DefineList;
    std::vector<eng::Ref<UIMonsterWikiEntry>> EntryList;
    eng::Ref<UIMonsterWikiEntry> CurrEntry;
    eng::Ref<UIMonsterWikiEntry> MonsterWikiEntryTemplate;
    eng::Ref<eng::GameObject> EntryListParent;
    eng::Ref<eng::ScrollRect> EntryListScrollView;
    eng::Ref<eng::GameObject> GOContent, GOPageLoading;
    eng::Ref<eng::Text> TxtProgress;
    eng::Ref<UIWikiMonsterDetail> MonsterDetail;

    void InitOrRefreshEntryList();
    void InitEntry();
    void RefreshEntry();
    void RefreshProgress();
    void AutoSelectFirstVisibleEnemy();
    void SelectTheEntry(UIMonsterWikiEntry* entry);
    void ShowEnemyDetail(UIMonsterWikiEntry* entry);
    bool IsBuilding() const { return building_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine RunInitEntryList();
    bool building_ = false;
};

// The page under the compendium's main panel, hidden, with its list from "UILibMonstersConf".
UILibMonsters* BuildLibMonsters(eng::GameObject* parent);
