#pragma once
// The compendium's achievement page: one row per configured achievement, unlocked ones first in
// colour, locked ones after them in grey with the progress of their statistic; a toggle narrows
// the list to the locked ones. Rows are made once for the whole application run, during the
// first build (a frame after every fifth), and afterwards only move between the shown list and
// an idle pool. Every activation opens the full list with the toggle off and refreshes the
// progress line.
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class Text;
class Toggle;
class ScrollRect;
}  // namespace eng
class AchievementDefine;

class UIWikiAchievementObj : public eng::Component {
public:
    eng::Ref<eng::Text> TxtNum;
    eng::Ref<eng::Image> ImgIconGray, ImgIconColor;
    eng::Ref<eng::Text> TxtTitle, TxtDesc;
    eng::Ref<eng::GameObject> GOAchieved, GOUnachieved;
    eng::Ref<eng::Text> TxtProgress;
    const AchievementDefine* achDef = nullptr;

    const AchievementDefine* AchDef() const { return achDef; }
    void SetDefine(const AchievementDefine* def);
    void RefreshDisp(int num);
};

class UILibAchievements : public eng::Component {
public:
    enum class EState { None = 0, FullList = 1, OnlyUnachieved = 2 };

    eng::Ref<eng::Text> TxtProgress;
    eng::Ref<eng::Toggle> TgOnlyUnachieved;
    eng::Ref<UIWikiAchievementObj> wikiAchievementTemplate;
    eng::Ref<eng::GameObject> PoolParent, PageParent;
    eng::Ref<eng::ScrollRect> ScrollView;
    eng::Ref<eng::GameObject> GOPageScrollView, GOPageLoading;
    std::map<std::string, eng::Ref<UIWikiAchievementObj>> showAchDict;
    EState State = EState::None;

    void ShowFullList();
    void ShowOnlyUnachieved();
    void OnTgChanged();
    // 2: unlocked then locked rows; 1: locked only; 0: unlocked only.
    void ShowPage(int flag);
    void RefreshProgress();
    void LetAllToPoolParent();
    // The rows shown, in order.
    std::vector<UIWikiAchievementObj*> ShownRows() const;
    // Frames the last build waited; how many builds were started.
    int LastBuildFrames = 0;
    int BuildsStarted = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Whether the game-wide achievement store reports the achievement unlocked.
    static bool IsUnlocked(const AchievementDefine& def);

private:
    eng::Routine ShowPageRoutine(int flag);
    eng::RoutineHandle running_;
    bool settingToggle_ = false;
};

// The page under the compendium's main panel, hidden.
UILibAchievements* BuildLibAchievements(eng::GameObject* parent);
