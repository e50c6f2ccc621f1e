// The compendium built in code: its places, sizes and colours come from "UIGameWikiLooks".
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_menus/UILibAchievements.h"
#include "game/ui_menus/UILibMonsters.h"

// Builds the compendium panel's object tree under a canvas and wires its buttons to the wiki and
// its pages. BuildGameWiki is the entry point: it creates the panel once, then hands the card,
// artifact and item pages to their builders, which add tabs, a scrolled list and, for artifacts
// and items, a detail pad. The lists start without entries; the MakeEntry overrides add them one
// at a time under the PageParent that BuildList stored, so a page must be built before it makes
// entries. Click handlers hold an eng::Ref and test it before calling. Positions are offsets from
// the parent's centre.
struct UIGameWikiLooks {
    eng::Color DimColor{0.03f, 0.035f, 0.05f, 1};
    // The palette is read when a looks record is constructed, so these colours start from the
    // shared menu palette rather than from fixed numbers.
    eng::Color TabColor = UIPalette::Get().Button;
    eng::Color PageTabColor = UIPalette::Get().Confirm;
    eng::Color PlaceholderColor{0.16f, 0.17f, 0.21f, 1};
    eng::Color VisitedColor{0.1f, 0.11f, 0.14f, 1};
    eng::Color NewColor{0.95f, 0.75f, 0.2f, 1};
    eng::Color SelectColor = UIPalette::Get().Accent;
    eng::Color PadColor = UIPalette::Get().Panel;
    float FontSize = 26;
    float TitleY = 590;
    float PageTabY = 515;
    eng::Vec2 PageTabSize{132, 62};
    // Measured from centre to centre, not edge to edge: 140 with tabs 132 wide leaves 8 between
    // neighbours. TabGap works the same way, 172 against 165 leaving 7.
    float PageTabGap = 140;
    eng::Vec2 TabSize{165, 54};
    float TabGap = 172;
    float TabRow1Y = 440;
    float TabRow2Y = 378;
    float TabRow3Y = 316;
    float HintY = 322;
    float CloseY = -595;
    eng::Vec2 CloseSize{220, 66};
    float ProgressY = -530;
    // The card list: cells hold a full face scaled by CardScale.
    eng::Vec2 CardListSize{700, 800};
    float CardListY = -100;
    eng::Vec2 CardCell{160, 224};
    eng::Vec2 CardSpacing{10, 12};
    float CardScale = 0.62f;
    // The artifact and item lists and their detail pad.
    eng::Vec2 IconListSize{700, 560};
    float ArtifactListY = 0;
    // With a height of 560 the item list spans 450 down to -110, using the room where the artifact
    // page has its tab rows. The artifact list at 0 spans 280 to -280, and its lower edge meets
    // the top of the pad (-395 + 115 = -280).
    float ItemListY = 170;
    eng::Vec2 IconCell{110, 110};
    eng::Vec2 IconSpacing{12, 12};
    eng::Vec2 PadSize{690, 230};
    float PadY = -395;
    eng::Vec2 PadIconSize{96, 96};
};

// Names each field of the struct; a field added above has to be added here too.
CG_RECORD_READ(UIGameWikiLooks, DimColor, TabColor, PageTabColor, PlaceholderColor, VisitedColor, NewColor, SelectColor, PadColor,
               FontSize, TitleY, PageTabY, PageTabSize, PageTabGap, TabSize, TabGap, TabRow1Y, TabRow2Y, TabRow3Y,
               HintY, CloseY, CloseSize, ProgressY, CardListSize, CardListY, CardCell, CardSpacing, CardScale,
               IconListSize, ArtifactListY, ItemListY, IconCell, IconSpacing, PadSize, PadY, PadIconSize)

namespace {
using namespace MenuWidgets;

const UIGameWikiLooks& Looks() { return LooksAsset<UIGameWikiLooks>("UIGameWikiLooks"); }


// Localized gives back the label, so the button object is reached as the label's parent; this
// relies on the label being a direct child of the button. The text is set to 0.85 of the common
// font size.
eng::GameObject* TabButton(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                           eng::Color c, const std::string& key, std::function<void()> onClick) {
    eng::Text* t = Localized(Button(name, parent, size, pos, c, std::move(onClick)), key);
    t->fontSize = Looks().FontSize * 0.85f;
    return t->gameObject()->parent();
}

// The page's list in the clipped, scrolled grid the card lists use.
void BuildList(UIWikiListPage& page, eng::GameObject* go, eng::Vec2 size, float y, eng::Vec2 cell, eng::Vec2 spacing) {
    const ScrolledCardGrid grid = BuildScrolledCardGrid(go, size, y, cell, spacing);
    eng::GameObject* view = grid.View;
    eng::GameObject* list = grid.Slots;
    auto* scroll = grid.Scroll;
    page.GOPageScrollView = view;
    // MakeEntry parents new entries here, so this must be set before the page asks for its first
    // one.
    page.PageParent = list;
    page.ScrollView = scroll;
    // The idle entries wait in two hidden pools.
    for (const char* pool : {"ShowAsUnvisitedPoolParent", "ShowAsVisitedPoolParent"}) {
        eng::GameObject* p = Node(pool, go, cell, {0, 0});
        // Switching off the pool itself hides whatever is parked under it, without touching the
        // state of the single entries.
        p->SetActive(false);
        (std::string(pool) == "ShowAsUnvisitedPoolParent" ? page.ShowAsUnvisitedPoolParent : page.ShowAsVisitedPoolParent) = p;
    }
    const UIGameWikiLooks& l = Looks();
    page.TxtProgress = Label("TxtProgress", go, {600, 44}, {0, l.ProgressY}, l.FontSize);
    page.TxtProgress->gameObject()->SetActive(false);
    // This text and the inaccessible one share the list's y, so they appear over the middle of the
    // list area. Both start hidden, as does the progress text.
    page.GOPageLoading = Localized(Label("GOPageLoading", go, {600, 60}, {0, y}, l.FontSize), "ui_loading")->gameObject();
    page.GOPageLoading->SetActive(false);
    page.GOPageInaccessable =
        Localized(Label("GOPageInaccessable", go, {600, 80}, {0, y}, l.FontSize), "ui_wikiInaccessible")->gameObject();
    page.GOPageInaccessable->SetActive(false);
}

// The parts every entry has; the visited look is `visitedScale` times the cell inside.
template <class Obj>
Obj* BuildEntry(eng::GameObject* parent, eng::Vec2 cell, float visitedScale) {
    const UIGameWikiLooks& l = Looks();
    eng::GameObject* go = Node("WikiObj", parent, cell, {});
    auto* obj = go->AddComponent<Obj>();
    // Eight units larger than the cell, so 4 stick out on each side of the backdrop. It has to be
    // created before the backdrop, which covers its middle; a 160 x 224 card cell gets a 168 x 232
    // frame.
    obj->GOSelect = Box("GOSelect", go, cell + eng::Vec2{8, 8}, {}, l.SelectColor, false)->gameObject();
    obj->GOSelect->SetActive(false);
    // The backdrop of the visited look; the selection shows as its border.
    Box("ImgBack", go, cell, {}, l.VisitedColor, true);
    // A new entry starts in the unvisited look: this question mark box stays active while the
    // visited node below is switched off.
    auto* unvisited = Box("GOUnvisited", go, cell, {}, l.PlaceholderColor, true);
    Label("Txt", unvisited->gameObject(), cell, {}, l.FontSize * 1.6f)->text = "?";
    obj->GOUnvisited = unvisited->gameObject();
    // The node is enlarged by the inverse of the scale and then shrunk by it, so its content is
    // laid out at full size and still fills the cell. For cards 160 / 0.62 is about 258 wide,
    // shown as 160 again. visitedScale must not be zero; 1 leaves the cell size as it is.
    eng::GameObject* visited = Node("GOVisited", go, cell * (1.0f / visitedScale), {});
    visited->transform().SetLocalScale({visitedScale, visitedScale});
    visited->SetActive(false);
    obj->GOVisited = visited;
    // The mark's centre lies 14 in from the top right corner and half its width is 11, which
    // leaves a margin of 3. In a card cell the centre is at (66, 98).
    auto* mark = Box("GOTipNew", go, {22, 22}, {cell.x / 2 - 14, cell.y / 2 - 14}, l.NewColor, false);
    obj->GOTipNew = mark->gameObject();
    obj->GOTipNew->SetActive(false);
    return obj;
}

// The background sits on the pad itself and the details under GOContent, so the details can be
// hidden while the pad stays visible.
UIWikiObjDetailPad* BuildPad(eng::GameObject* parent) {
    const UIGameWikiLooks& l = Looks();
    eng::GameObject* go = Node("DetailPad", parent, l.PadSize, {0, l.PadY});
    Box("ImgBG", go, {}, {}, l.PadColor, true)->rectTransform()->Stretch();
    auto* pad = go->AddComponent<UIWikiObjDetailPad>();
    eng::GameObject* content = Node("GOContent", go, l.PadSize, {});
    pad->GOContent = content;
    // Children are placed from the pad's centre, so its edges are half sizes away: a 690 x 230 pad
    // has left -345 and top 115. The icon, 96 wide with a margin of 20, then centres at (-277,
    // 47).
    const float left = -l.PadSize.x / 2;
    const float top = l.PadSize.y / 2;
    pad->ImgIcon = Box("ImgIcon", content, l.PadIconSize, {left + 20 + l.PadIconSize.x / 2, top - 20 - l.PadIconSize.y / 2},
                       {1, 1, 1, 1}, false);
    // The text column starts after the icon and a margin of 20 on both sides of it. With the
    // initial sizes it begins at -209 and is 534 wide, ending at 325, again 20 short of the right
    // edge. Labels are placed by their centre, hence textX + textW / 2.
    const float textX = left + 40 + l.PadIconSize.x;
    const float textW = l.PadSize.x - 60 - l.PadIconSize.x;
    pad->TxtName = Label("TxtName", content, {textW, 40}, {textX + textW / 2, top - 34}, l.FontSize);
    pad->TxtName->style.alignment = eng::TextAnchor::MiddleLeft;
    pad->TxtDesc = Label("TxtDesc", content, {textW, 100}, {textX + textW / 2, top - 110}, l.FontSize * 0.8f);
    pad->TxtDesc->style.alignment = eng::TextAnchor::UpperLeft;
    // Centred 30 above the lower edge, at -85, so its 44 units of height end at -63, clear of the
    // description, which reaches down to -45.
    eng::GameObject* rows = Node("KeywordDispParent", content, {textW, 44}, {textX + textW / 2, -top + 30});
    auto* h = rows->AddComponent<eng::HorizontalLayoutGroup>();
    h->spacing = 12;
    h->childAlignment = eng::TextAnchor::MiddleLeft;
    pad->KeywordDispParent = rows;
    // Parented to the pad and not to the content, so hiding the content does not hide it. Its
    // centre is 10 above the pad's top edge.
    pad->ExtraKeywordDispParent = Node("ExtraKeywordDispParent", go, {300, 10}, {0, top + 10});
    content->SetActive(false);
    return pad;
}

// One character tab: the key serves both as the text key and as the end of the button's name, and
// the member pointer is the page method a click calls.
struct CharTab {
    const char* key;
    void (UILibCards::*cards)();
};

// Both character groups must exist before the class row is built, because its handlers capture
// references to them.
void BuildCardPage(UILibCards& page, eng::GameObject* go) {
    const UIGameWikiLooks& l = Looks();
    eng::Ref<UILibCards> ref(&page);
    // Turns a page method into a click handler; a click after the page is gone does nothing.
    auto call = [ref](void (UILibCards::*f)()) {
        return [ref, f] {
            if (ref) (ref.Get()->*f)();
        };
    };
    // The two groups occupy the same row, so at most one may be active. The warriors start shown
    // and the wizards hidden.
    page.TGCWarriorCharactors = Node("TGCWarriorCharactors", go, {700, 60}, {0, l.TabRow2Y});
    page.TGCWizardCharactors = Node("TGCWizardCharactors", go, {700, 60}, {0, l.TabRow2Y});
    page.TGCWizardCharactors->SetActive(false);
    const CharTab warriors[] = {{"Warrior_Hero", &UILibCards::ShowCardsOfWarriorHero},
                                {"Warrior_Defense", &UILibCards::ShowCardsOfWarriorDefense},
                                {"Warrior_Berserker", &UILibCards::ShowCardsOfWarriorBerserker},
                                {"Warrior_Vagrant", &UILibCards::ShowCardsOfWarriorVagrant}};
    // The bound must match the table's length. Subtracting 1.5 centres four tabs: with a gap of
    // 172 they stand at -258, -86, 86 and 258.
    for (int i = 0; i < 4; ++i)
        TabButton(std::string("Btn_") + warriors[i].key, page.TGCWarriorCharactors.Get(), l.TabSize,
                  {(i - 1.5f) * l.TabGap, 0}, l.TabColor, warriors[i].key, call(warriors[i].cards));
    const CharTab wizards[] = {{"Wizard_Fire", &UILibCards::ShowCardsOfWizardFire},
                               {"Wizard_Lightning", &UILibCards::ShowCardsOfWizardLightning}};
    // Two tabs are centred by 0.5, giving -86 and 86.
    for (int i = 0; i < 2; ++i)
        TabButton(std::string("Btn_") + wizards[i].key, page.TGCWizardCharactors.Get(), l.TabSize,
                  {(i - 0.5f) * l.TabGap, 0}, l.TabColor, wizards[i].key, call(wizards[i].cards));
    // The class row picks the group of characters; the trickster and the special cards show at once.
    eng::Ref<eng::GameObject> warriorGroup(page.TGCWarriorCharactors.Get()), wizardGroup(page.TGCWizardCharactors.Get());
    // Sets both groups on each click, so no earlier choice stays visible, then shows the cards.
    // The inner lambda copies its captures, because it outlives this function's locals; a null
    // show only switches the groups.
    auto group = [warriorGroup, wizardGroup, ref](bool warrior, bool wizard, void (UILibCards::*show)()) {
        return [=] {
            if (warriorGroup) warriorGroup->SetActive(warrior);
            if (wizardGroup) wizardGroup->SetActive(wizard);
            if (ref && show) (ref.Get()->*show)();
        };
    };
    TabButton("Btn_Warrior", go, l.TabSize, {-1.5f * l.TabGap, l.TabRow1Y}, l.TabColor, "Warrior",
              group(true, false, &UILibCards::ShowCardsOfWarriorHero));
    TabButton("Btn_Wizard", go, l.TabSize, {-0.5f * l.TabGap, l.TabRow1Y}, l.TabColor, "Wizard",
              group(false, true, &UILibCards::ShowCardsOfWizardFire));
    TabButton("Btn_Trickster_FS", go, l.TabSize, {0.5f * l.TabGap, l.TabRow1Y}, l.TabColor, "Trickster_FS",
              group(false, false, &UILibCards::ShowCardsOfTricksterFS));
    TabButton("Btn_SPCards", go, l.TabSize, {1.5f * l.TabGap, l.TabRow1Y}, l.TabColor, "ui_wikiSPCards",
              group(false, false, &UILibCards::ShowSPCards));
    // Fits between the second tab row, whose lower edge is at 351, and the top of the card list at
    // 300: the hint covers 340 to 304.
    page.TxtRightclickTip =
        Localized(Label("TxtRightclickTip", go, {700, 36}, {0, l.HintY}, l.FontSize * 0.75f), "ui_wikiClickHint");
    BuildList(page, go, l.CardListSize, l.CardListY, l.CardCell, l.CardSpacing);
}

void BuildArtifactPage(UILibArtifacts& page, eng::GameObject* go) {
    const UIGameWikiLooks& l = Looks();
    eng::Ref<UILibArtifacts> ref(&page);
    const char* chars[] = {"Warrior_Hero", "Warrior_Defense", "Warrior_Berserker", "Warrior_Vagrant",
                           "Wizard_Fire",  "Wizard_Lightning", "Trickster_FS"};
    for (int i = 0; i < 7; ++i) {
        const std::string key = chars[i];
        // The first four characters fill the top row and the other three start the second in the
        // same columns, at -258, -86 and 86. The fourth column, 258, is left for the common
        // artifacts button below.
        const float y = i < 4 ? l.TabRow1Y : l.TabRow2Y;
        const float x = i < 4 ? (i - 1.5f) * l.TabGap : (i - 4 - 1.5f) * l.TabGap;
        // The key is captured by value, since the local string ends with each pass of the loop.
        TabButton("Btn_" + key, go, l.TabSize, {x, y}, l.TabColor, key, [ref, key] {
            if (ref) ref->ShowCharactorLAList(key);
        });
    }
    TabButton("Btn_CommLA", go, l.TabSize, {1.5f * l.TabGap, l.TabRow2Y}, l.TabColor, "ui_wikiCommLA", [ref] {
        if (ref) ref->ShowCommLAList();
    });
    TabButton("Btn_BossLA", go, l.TabSize, {0, l.TabRow3Y}, l.TabColor, "ui_wikiBossLA", [ref] {
        if (ref) ref->ShowBossLAList();
    });
    BuildList(page, go, l.IconListSize, l.ArtifactListY, l.IconCell, l.IconSpacing);
    page.DetailPad = BuildPad(go);
}

// The item page has no tabs of its own, only the list and the pad.
void BuildItemPage(UILibItemV3& page, eng::GameObject* go) {
    const UIGameWikiLooks& l = Looks();
    BuildList(page, go, l.IconListSize, l.ItemListY, l.IconCell, l.IconSpacing);
    page.DetailPad = BuildPad(go);
}

}  // namespace

// Cards use the reduced scale and get no click listener here, unlike the entries of the pad pages.
UIWikiEntryObj* UILibCards::MakeEntry() {
    const UIGameWikiLooks& l = Looks();
    return BuildEntry<UIWikiCardObj>(PageParent.Get(), l.CardCell, l.CardScale);
}

namespace {
// Shared by the artifact and item pages. The visited look is built at scale 1, and clicking
// anywhere on the entry's button selects it through SelectMe.
template <class Obj>
Obj* BuildPadEntry(UIWikiPadPage& page) {
    auto* obj = BuildEntry<Obj>(page.PageParent.Get(), Looks().IconCell, 1);
    obj->Page = &page;
    obj->TipShowParent = obj->gameObject();
    eng::Ref<Obj> self(obj);
    // The template keyword is required because obj's type depends on Obj; without it the angle
    // bracket would be parsed as a comparison.
    obj->gameObject()->template AddComponent<eng::Button>()->onClick.AddListener([self] {
        if (self) self->SelectMe();
    });
    return obj;
}
}  // namespace

UIWikiEntryObj* UILibArtifacts::MakeEntry() { return BuildPadEntry<UIWikiArtifactObj>(*this); }
UIWikiEntryObj* UILibItemV3::MakeEntry() { return BuildPadEntry<UIWikiItemV3Obj>(*this); }

// Gives null for a null canvas. When the canvas already holds a panel of this name, that one is
// returned unchanged, so repeated calls do not build a second.
UIGameWiki* BuildGameWiki(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (eng::GameObject* old = canvasGo->Find("UIGameWiki")) return old->GetComponent<UIGameWiki>();
    const UIGameWikiLooks& l = Looks();
    eng::GameObject* go = Stretched("UIGameWiki", canvasGo);
    // Switched off before any component is added, so the tree is put together while hidden and the
    // caller receives a closed panel.
    go->SetActive(false);
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    auto* wiki = go->AddComponent<UIGameWiki>();
    Localized(Label("TxtTitle", go, {600, 60}, {0, l.TitleY}, l.FontSize * 1.3f), "ui_compendium");
    eng::Ref<UIGameWiki> ref(wiki);
    Localized(Button("BtnClose", go, l.CloseSize, {0, l.CloseY}, UIPalette::Get().Button,
                     [ref] {
                         if (ref) ref->CloseMe();
                     }),
              "ui_close");
    eng::GameObject* main = Stretched("GOMainPanel", go);
    wiki->GOMainPanel = main;
    // Pairs each tab's text key with the wiki method it calls. The order must agree with tabNames,
    // and kTabs with the length of both.
    const std::pair<const char*, void (UIGameWiki::*)()> tabs[] = {
        {"ui_wikiCardTab", &UIGameWiki::ShowCardsTab},         {"ui_wikiLATab", &UIGameWiki::ShowArtifactsTab},
        {"ui_wikiItemTab", &UIGameWiki::ShowItemsTab},         {"ui_wikiAchTab", &UIGameWiki::ShowAchievementsTab},
        {"ui_wikiMonsterTab", &UIGameWiki::ShowMonstersTab}};
    const char* tabNames[] = {"BtnTabCards", "BtnTabArtifacts", "BtnTabItems", "BtnTabAchievements", "BtnTabMonsters"};
    constexpr int kTabs = 5;
    for (int i = 0; i < kTabs; ++i) {
        auto f = tabs[i].second;
        // Centres the row for any kTabs: five tabs with a gap of 140 stand at -280, -140, 0, 140
        // and 280.
        TabButton(tabNames[i], main, l.PageTabSize, {(i - (kTabs - 1) / 2.0f) * l.PageTabGap, l.PageTabY}, l.PageTabColor,
                  tabs[i].first,
                  [ref, f] {
                      if (ref) (ref.Get()->*f)();
                  });
    }
    eng::GameObject* cards = Stretched("UILibCards", main);
    // The component must exist and be stored before its builder runs, because the builder fills in
    // its fields. This page is left active while the artifact and item pages are switched off, so
    // the cards are in front at first.
    wiki->LibCards = cards->AddComponent<UILibCards>();
    BuildCardPage(*wiki->LibCards, cards);
    eng::GameObject* artifacts = Stretched("UILibArtifacts", main);
    wiki->LibArtifacts = artifacts->AddComponent<UILibArtifacts>();
    BuildArtifactPage(*wiki->LibArtifacts, artifacts);
    artifacts->SetActive(false);
    eng::GameObject* items = Stretched("UILibItemV3", main);
    wiki->LibItems = items->AddComponent<UILibItemV3>();
    BuildItemPage(*wiki->LibItems, items);
    items->SetActive(false);
    wiki->LibAchievements = BuildLibAchievements(main);
    wiki->LibMonsters = BuildLibMonsters(main);
    // A child of the panel and not of GOMainPanel, so it can show while the main panel is hidden.
    wiki->GOLoading = Localized(Label("GOLoading", go, {600, 80}, {}, l.FontSize * 1.2f), "ui_loading")->gameObject();
    wiki->GOLoading->SetActive(false);
    return wiki;
}
