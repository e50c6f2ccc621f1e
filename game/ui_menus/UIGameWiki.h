#pragma once
// The compendium: what the current profile has met of the cards, the legend artifacts, the
// items and the monsters, and the achievements unlocked on this device. The title's and the pause screen's Compendium activate it (UIGameCanvas::GameWiki); while
// it is open the path map and the fight grid take no input, and closing gives back exactly what
// it found. Each list page is built by a routine that adds one new entry a frame; an entry made
// once for a key serves that key in every later build, so a rebuild costs frames only for keys
// shown for the first time.
//
// What is known of a thing comes from the profile statistics: it is visited (its real look) when
// its visited or received count is above 0, new when it was seen and never received; every other
// entry is a placeholder that tells nothing of what it stands for. Inspecting an entry counts as
// receiving it, and the statistics are written at the next closing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/persistence/GameStatDefines.h"

namespace eng {
class Image;
class Text;
class ScrollRect;
}  // namespace eng
class CardV3Define;
class LegendArtifactDefine;
class ItemsV3Define;
class KeyDescParam;
class UIPlayerCardV3;
class UILegendArtifact;
class UIItemV3;
class UIGameCanvas;
class GameStatCollectorORV;

// One page build's record: how many entries it shows, the keys marked new and every key covered.
struct GameWikiPageInfo {
    virtual ~GameWikiPageInfo() = default;
    int TotalAmount = 0;
    std::set<std::string> TipNewThings;
    std::set<std::string> AllThings;
};
struct GameWikiPageCardsInfo : GameWikiPageInfo {
    std::vector<std::shared_ptr<CardV3Define>> VisitedCards;
};
struct GameWikiPageArtifactInfo : GameWikiPageInfo {
    std::vector<std::shared_ptr<LegendArtifactDefine>> VisitedLAs;
};
struct GameWikiPageItemV3Info : GameWikiPageInfo {
    std::vector<std::shared_ptr<ItemsV3Define>> VisitedItemV3s;
};

// What the current profile knows of one thing (no profile: nothing).
struct WikiKnowledge {
    bool Visited = false;
    bool TipNew = false;
    static WikiKnowledge Of(GameStatDefines::ECategory category, const std::string& key);
    // The current profile's statistics, or none.
    static GameStatCollectorORV* ProfileStat();
    // Adds the key to the record: the total, every key, the new marks; true when visited.
    bool AddTo(GameWikiPageInfo& info, const std::string& key) const;
};

class UIGameWiki;

// An entry of a list page: the visited look, the placeholder and the new mark.
class UIWikiEntryObj : public eng::Component {
public:
    eng::Ref<eng::GameObject> GOVisited, GOUnvisited, GOTipNew, GOSelect;
    void ShowAsUnvisited();
    void SetTipNew(bool isTipNew);
    void SetSelect(bool sl);
    bool IsVisited() const;

protected:
    void ShowVisitedLook();
};

class UIWikiCardObj : public UIWikiEntryObj {
public:
    eng::Ref<UIPlayerCardV3> UICard;
    void ShowAsVisited(const std::shared_ptr<CardV3Define>& cardDef);
    bool IsVisitedCard() const { return IsVisited(); }
    // Any click the card widget reports: the card viewer, and the card counts as received.
    void RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnEnable() override;
};

class UIWikiPadPage;
// An entry of the artifact or item page: tapped, it becomes the page's selection and counts as
// received.
class UIWikiPadEntry : public UIWikiEntryObj {
public:
    eng::Ref<UIWikiPadPage> Page;
    eng::Ref<eng::GameObject> TipShowParent;
    void SelectMe();

protected:
    virtual GameStatDefines::ECategory Category() const = 0;
    // The shown definition's key; empty for a placeholder.
    virtual std::string ShownKey() const = 0;
};

class UIWikiArtifactObj : public UIWikiPadEntry {
public:
    eng::Ref<UILegendArtifact> UILA;
    void ShowAsVisited(const std::shared_ptr<LegendArtifactDefine>& la);

protected:
    GameStatDefines::ECategory Category() const override { return GameStatDefines::ECategory::LA; }
    std::string ShownKey() const override;
};

class UIWikiItemV3Obj : public UIWikiPadEntry {
public:
    eng::Ref<UIItemV3> UIItem;
    void ShowAsVisited(const std::shared_ptr<ItemsV3Define>& it);

protected:
    GameStatDefines::ECategory Category() const override { return GameStatDefines::ECategory::Item; }
    std::string ShownKey() const override;
};

class UIWikiObjDetailPadKeyWord : public eng::Component {
public:
    eng::Ref<eng::Text> TxtName;
    void Show(const std::string& orgTxt);
};

// The artifact and item pages' pad: icon, name, description and a row per keyword; the pointer on
// it shows the keywords' texts in the shared item tip.
class UIWikiObjDetailPad : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::GameObject> GOContent, KeywordDispParent, ExtraKeywordDispParent;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    const std::vector<KeyDescParam>* extraTips = nullptr;

    void Show(const std::string& iconSprite, const std::string& txtNameKey, const std::vector<KeyDescParam>* tips);
    void Clean();
    // The keyword rows shown, in order.
    std::vector<std::string> KeywordTexts() const;
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
};

// What the three list pages share: the list, its two pools of idle entries, the loading and
// inaccessible markers, the progress text and the entry made for each key.
class UIWikiListPage : public eng::Component {
public:
    eng::Ref<eng::GameObject> PageParent, ShowAsUnvisitedPoolParent, ShowAsVisitedPoolParent;
    eng::Ref<eng::GameObject> GOPageScrollView, GOPageLoading, GOPageInaccessable;
    eng::Ref<eng::ScrollRect> ScrollView;
    eng::Ref<eng::Text> TxtProgress;
    std::map<std::string, eng::Ref<UIWikiEntryObj>> showDict;

    // Frames the last build waited (one per key shown for the first time and per placeholder).
    int LastBuildFrames = 0;
    bool IsBuilding() const;
    // The active entries of the list, in display order.
    std::vector<UIWikiEntryObj*> ShownEntries() const;

    void OnDisable() override;

protected:
    // The build of a record (none: the inaccessible marker); a build under way keeps going and the
    // request is dropped.
    void StartBuild(std::shared_ptr<GameWikiPageInfo> info);
    virtual size_t VisitedAmount(const GameWikiPageInfo& info) const = 0;
    virtual std::string VisitedKey(const GameWikiPageInfo& info, size_t i) const = 0;
    virtual void ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) = 0;
    virtual UIWikiEntryObj* MakeEntry() = 0;
    virtual void BeforeBuild() {}
    virtual void AfterBuild() {}
    virtual std::string MissingLinePrefix(const GameWikiPageInfo&) const { return "未访问过的有："; }
    // The item page has no inaccessible marker.
    virtual bool HasInaccessible() const { return true; }

private:
    eng::Routine BuildRoutine(std::shared_ptr<GameWikiPageInfo> info);
    UIWikiEntryObj* TakeUnvisited();
};

class UILibCards : public UIWikiListPage {
public:
    eng::Ref<eng::GameObject> TGCWarriorCharactors, TGCWizardCharactors;
    eng::Ref<eng::Text> TxtRightclickTip;
    bool hasInitOK = false;
    bool HasInitOK() const { return hasInitOK; }

    // Marks the page ready one frame later; it runs as the caller's routine (the page itself
    // sits under the hidden main panel meanwhile).
    eng::Routine Init();
    void ShowCardsOfCharactor(const std::string& charactorKey);
    void ShowCardsOfWarriorHero() { ShowCardsOfCharactor("Warrior_Hero"); }
    void ShowCardsOfWarriorDefense() { ShowCardsOfCharactor("Warrior_Defense"); }
    void ShowCardsOfWarriorBerserker() { ShowCardsOfCharactor("Warrior_Berserker"); }
    void ShowCardsOfWarriorVagrant() { ShowCardsOfCharactor("Warrior_Vagrant"); }
    void ShowCardsOfWizardFire() { ShowCardsOfCharactor("Wizard_Fire"); }
    void ShowCardsOfWizardLightning() { ShowCardsOfCharactor("Wizard_Lightning"); }
    void ShowCardsOfTricksterFS() { ShowCardsOfCharactor("Trickster_FS"); }
    void ShowSPCards();
    void ReDoSelectWarriorCharactors() {}
    void ReDoSelectWizardCharactors() {}

    // None for a missing character, one in development or one without cards.
    static std::shared_ptr<GameWikiPageCardsInfo> GetCardsInfoOfCharactor(const std::string& charactorKey);
    static std::shared_ptr<GameWikiPageCardsInfo> GetSPCardsInfo();
    static int GetCardSortVal(const CardV3Define& card);

    void OnEnable() override;
    void OnDisable() override;

protected:
    size_t VisitedAmount(const GameWikiPageInfo& info) const override;
    std::string VisitedKey(const GameWikiPageInfo& info, size_t i) const override;
    void ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) override;
    UIWikiEntryObj* MakeEntry() override;
    std::string MissingLinePrefix(const GameWikiPageInfo& info) const override;
};

// The artifact and item pages: a selection and the detail pad it fills.
class UIWikiPadPage : public UIWikiListPage {
public:
    eng::Ref<UIWikiObjDetailPad> DetailPad;
    eng::Ref<UIWikiEntryObj> currSelect;

    void Select(UIWikiEntryObj* obj);
    // A placeholder, or nothing selected, cleans the pad.
    void RefreshCurrPad();
    void RefreshSelectCurr();

protected:
    struct PadContent {
        std::string Sprite, NameKey;
        const std::vector<KeyDescParam>* Tips = nullptr;
    };
    // False for an entry without its icon widget or definition.
    virtual bool PadOf(UIWikiEntryObj& entry, PadContent& out) const = 0;
    void BeforeBuild() override;
    void AfterBuild() override { RefreshSelectCurr(); }
};

class UILibArtifacts : public UIWikiPadPage {
public:
    void ShowCharactorLAList(const std::string& charactorKey);
    void ShowCommLAList();
    void ShowBossLAList();
    void SelectTheArtifact(UIWikiArtifactObj* obj) { Select(obj); }

    static std::shared_ptr<GameWikiPageArtifactInfo> GetCharactorLAInfo(const std::string& charactorKey);
    static std::shared_ptr<GameWikiPageArtifactInfo> GetLAListInfo(bool boss);

protected:
    size_t VisitedAmount(const GameWikiPageInfo& info) const override;
    std::string VisitedKey(const GameWikiPageInfo& info, size_t i) const override;
    void ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) override;
    UIWikiEntryObj* MakeEntry() override;
    bool PadOf(UIWikiEntryObj& entry, PadContent& out) const override;
};

class UILibItemV3 : public UIWikiPadPage {
public:
    void ShowItemV3List();
    void SelectTheItem(UIWikiItemV3Obj* obj) { Select(obj); }

    static std::shared_ptr<GameWikiPageItemV3Info> GetItemsInfo();

    void OnEnable() override;

protected:
    size_t VisitedAmount(const GameWikiPageInfo& info) const override;
    std::string VisitedKey(const GameWikiPageInfo& info, size_t i) const override;
    void ShowVisited(UIWikiEntryObj& entry, const GameWikiPageInfo& info, size_t i) override;
    UIWikiEntryObj* MakeEntry() override;
    bool PadOf(UIWikiEntryObj& entry, PadContent& out) const override;
    bool HasInaccessible() const override { return false; }
};

class UILibAchievements;
class UILibMonsters;

class UIGameWiki : public eng::Component {
public:
    eng::Ref<UILibCards> LibCards;
    eng::Ref<UILibArtifacts> LibArtifacts;
    eng::Ref<UILibItemV3> LibItems;
    eng::Ref<UILibAchievements> LibAchievements;
    eng::Ref<UILibMonsters> LibMonsters;
    eng::Ref<eng::GameObject> GOLoading, GOMainPanel;
    bool hasInited = false;
    bool canDoPathMapMove = false, canDoFTMapInput = false;
    bool IsStatDirty = false;

    void CloseMe() { gameObject()->SetActive(false); }
    // The page controls: one page shown, the others hidden.
    void ShowCardsTab();
    void ShowArtifactsTab();
    void ShowItemsTab();
    void ShowAchievementsTab();
    void ShowMonstersTab();

    void OnEnable() override;
    void OnDisable() override;

    // The canvas's compendium, or none.
    static UIGameWiki* Current();

private:
    eng::Routine StartUp();
    bool heldPathMap_ = false, heldGrid_ = false;
    bool startUpDone_ = false;
};

// Builds the compendium under the canvas (hidden) from the looks asset "UIGameWikiLooks".
UIGameWiki* BuildGameWiki(eng::GameObject* canvasGo);
