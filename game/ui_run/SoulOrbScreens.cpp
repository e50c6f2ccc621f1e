/*
 * Builds three full-canvas screens out of boxes, labels and buttons and stores their components on
 * the game canvas. For each screen BuildSoulOrbScreens looks for a child by name; when there is
 * none it makes a stretched object, switches it off, adds the screen's component and has a builder
 * fill it. The builders read places and colours from one looks record and put the pieces they make
 * into the component's public fields, which is how the screen reaches them later. Siblings made
 * later lie over earlier ones, so the order of the building calls is also the order of the layers.
 */
#include "game/ui_run/SoulOrbScreens.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/TalentTreeNode.h"
#include "game/run/SessionUpgradeMgr.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UIPanelUpgradeCtrl.h"
#include "game/ui_run/UISoulOrbCS.h"
#include "game/ui_run/UITalentUpgradeDetail.h"

// Where one talent's node sits in the tree.
struct TalentNodePlace {
    // Compared with the NameKey and LinkNextKeys of the talent records when links are drawn. It
    // also picks the node's icon sprite and ends its object name.
    std::string Key;
    // Centre of the node, measured from the centre of NodesParent.
    eng::Vec2 Pos{};
};

// One ware of the soul-orb stall.
struct SoulOrbWare {
    std::string Key;
    // Counted in soul orbs: BuildWare draws the orb picture beside it.
    int Price = 0;
    // ClassName and StrParams go unchanged into the ware's LogicEffectConf; the builder doesn't
    // interpret them.
    std::string ClassName;
    std::string StrParams;
    bool IsCostAndSoldInLE = false;
};

// Places are offsets from the parent's centre with y pointing up, which is why the builders reach
// an edge by adding or subtracting half a size. The three screens share these values, so a change
// made for one can move or recolour another.
struct UISoulOrbShopLooks {
    eng::Color DimColor{0.05f, 0.04f, 0.08f, 1};
    eng::Color PadColor{0.86f, 0.8f, 0.66f, 1};
    eng::Color InkColor{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};
    eng::Color LinkColor{0.55f, 0.5f, 0.7f, 0.6f};
    eng::Color HoverColor{1, 0.85f, 0.3f, 0.8f};
    // Laid over the icon of a locked node, so its alpha sets how far the icon is dimmed.
    eng::Color LockColor{0, 0, 0, 0.55f};
    // Serves three places: the "!" mark on a tree node, the locked label in the talent detail and
    // the price of a ware in its not-OK state.
    eng::Color CanNotBuyColor{0.88f, 0.24f, 0.16f, 1};
    eng::Color FinishColor{0.45f, 0.75f, 0.35f, 1};
    eng::Color LevelColor{0.1f, 0.1f, 0.15f, 0.85f};
    eng::Color LvTagColor{1, 0.8f, 0.3f, 1};
    // The base size; labels scale it by their own factor, so 24 gives 31.2 for a title at 1.3 and
    // 20.4 for a detail line at 0.85.
    float FontSize = 24;
    // The shop's title uses this directly, the upgrade panel's title sits 130 lower, at 470 by
    // default.
    float TitleY = 600;
    eng::Vec2 OrbsPos{-200, 535};
    eng::Vec2 ProgressPos{190, 535};
    eng::Vec2 NodesPos{0, 70};
    eng::Vec2 NodesSize{700, 800};
    eng::Vec2 NodeSize{72, 72};
    eng::Vec2 DetailPos{0, -430};
    eng::Vec2 DetailSize{680, 250};
    // Height of the shop's two bottom buttons. The debug tip and the upgrade panel's close button
    // are placed 60 above it.
    float BottomRowY = -600;
    eng::Vec2 ButtonSize{260, 70};
    // Has no default entries: a talent without a place here gets neither a node nor a link.
    std::vector<TalentNodePlace> Nodes;
    eng::Vec2 StallSize{620, 860};
    // Distance between the centres of neighbouring wares; 150 against a ware height of 130 leaves
    // a gap of 20.
    float WareStep = 150;
    eng::Vec2 WareSize{560, 130};
    eng::Color PriceOKColor{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};
    eng::Color SoldOutColor{0.45f, 0.42f, 0.38f, 1};
    std::vector<SoulOrbWare> StallWares;
    eng::Vec2 TabSize{150, 190};
    float TabRowY = 330;
    eng::Color TabColor{0.25f, 0.27f, 0.34f, 1};
    eng::Color TabSelectColor{0.55f, 0.45f, 0.2f, 1};
    eng::Color PriceColor{1, 0.86f, 0.4f, 1};
};

// The two small records are declared ahead of the looks record, which holds lists of them. A field
// added to one of these structs has to be named here as well for the asset to reach it.
CG_RECORD_READ(TalentNodePlace, Key, Pos)
CG_RECORD_READ(SoulOrbWare, Key, Price, ClassName, StrParams, IsCostAndSoldInLE)
CG_RECORD_READ(UISoulOrbShopLooks, DimColor, PadColor, InkColor, LinkColor, HoverColor, LockColor, CanNotBuyColor,
               FinishColor, LevelColor, LvTagColor, FontSize, TitleY, OrbsPos, ProgressPos, NodesPos, NodesSize,
               NodeSize, DetailPos, DetailSize, BottomRowY, ButtonSize, Nodes, StallSize, WareStep, WareSize,
               PriceOKColor, SoldOutColor, StallWares, TabSize, TabRowY, TabColor, TabSelectColor, PriceColor)

namespace {
using namespace MenuWidgets;

const UISoulOrbShopLooks& Looks() { return LooksAsset<UISoulOrbShopLooks>("UISoulOrbShopLooks"); }

// Turns a member function into a click handler. It captures a Ref instead of the bare pointer and
// tests it at the moment of the click, so a handler that outlives its owner does nothing.
template <class T, class M>
std::function<void()> Call(T* owner, M method) {
    eng::Ref<T> ref(owner);
    return [ref, method] {
        if (ref) (ref.Get()->*method)();
    };
}

// The box is tinted white so that the sprite keeps its own colours.
eng::Image* Picture(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                    const std::string& sprite, bool raycast) {
    eng::Image* img = Box(name, parent, size, pos, {1, 1, 1, 1}, raycast);
    img->sprite = eng::Sprite::Load(sprite);
    return img;
}

// Returns the text it was given, so it can wrap a Label call inside an assignment.
eng::Text* Left(eng::Text* t) {
    t->style.alignment = eng::TextAnchor::MiddleLeft;
    return t;
}

// A link from a node down to one it opens: down, across and down again, under the nodes.
void Link(eng::GameObject* parent, eng::Vec2 a, eng::Vec2 b, eng::Color c) {
    // Added to both sides of each segment, so a segment reaches half a width past its ends and the
    // corners close without a notch.
    constexpr float kWidth = 4;
    // The crossing runs halfway between the nodes. From (0, 200) to (100, 0) midY is 100, giving a
    // 4 by 104 box at (0, 150), a 104 by 4 box at (50, 100) and a 4 by 104 box at (100, 50).
    const float midY = (a.y + b.y) / 2;
    auto segment = [&](eng::Vec2 from, eng::Vec2 to) {
        const eng::Vec2 size{std::abs(to.x - from.x) + kWidth, std::abs(to.y - from.y) + kWidth};
        Box("Link", parent, size, {(from.x + to.x) / 2, (from.y + to.y) / 2}, c, false);
    };
    segment(a, {a.x, midY});
    // For nodes straight above each other this shrinks to a 4 by 4 square that lies within the
    // vertical line.
    segment({a.x, midY}, {b.x, midY});
    segment({b.x, midY}, b);
}

// Only the key and the visual parts are filled in here; dataInfo and LinkNextNodes are left
// untouched.
void BuildNode(eng::GameObject* parent, const TalentNodePlace& place, const UISoulOrbShopLooks& l) {
    // The root is fully transparent but a raycast target, and the parts inside it are not. Pointer
    // events therefore meet one area of NodeSize, whichever marks are showing.
    eng::Image* root = Box("TreeNode_" + place.Key, parent, l.NodeSize, place.Pos, {1, 1, 1, 0}, true);
    eng::GameObject* go = root->gameObject();
    auto* node = go->AddComponent<TalentTreeNode>();
    node->TalentKey = place.Key;
    const eng::Vec2 s = l.NodeSize;
    // Made before the icon and 12 larger each way, so it shows as a rim of 6 around it.
    node->GOHover = Box("GOHover", go, {s.x + 12, s.y + 12}, {}, l.HoverColor, false)->gameObject();
    node->ImgIcon = Picture("ImgIcon", go, s, {}, TalentTreeNode::IconPath(place.Key), false);
    node->ImgIconLocked = Picture("ImgIconLocked", go, s, {}, TalentTreeNode::IconPath(place.Key) + "_lock", false);
    node->GOLock = Box("GOLock", go, s, {}, l.LockColor, false)->gameObject();
    // Shares the top right corner with GOFinish. The two don't collide because RefreshDisp never
    // shows both.
    eng::Image* cannot = Box("GOCanNotBuy", go, {22, 22}, {s.x / 2 - 8, s.y / 2 - 8}, l.CanNotBuyColor, false);
    Label("Txt", cannot->gameObject(), {22, 22}, {}, 18)->text = "!";
    node->GOCanNotBuy = cannot->gameObject();
    eng::Image* finish = Box("GOFinish", go, {24, 24}, {s.x / 2 - 8, s.y / 2 - 8}, l.FinishColor, false);
    Label("Txt", finish->gameObject(), {24, 24}, {}, 18)->text = "OK";
    node->GOFinish = finish->gameObject();
    eng::Image* level = Box("GOLevelBG", go, {48, 24}, {0, -s.y / 2 + 4}, l.LevelColor, false);
    node->TxtLevel = Label("TxtLevel", level->gameObject(), {48, 24}, {}, 18);
    node->GOLevelBG = level->gameObject();
    // GOLock is left out on purpose of this list: its active state is what IsLocked reads, so a
    // new node counts as locked until SetLocked(false) is called.
    for (eng::GameObject* mark : {node->GOHover.Get(), node->GOCanNotBuy.Get(), node->GOFinish.Get(),
                                  node->GOLevelBG.Get()})
        mark->SetActive(false);
}

// The component sits on the holder while everything visible hangs under DispArea. Switching
// DispArea off hides the detail and leaves the component's own object active.
void BuildDetail(UIPanelSoulOrbsShop& shop, const UISoulOrbShopLooks& l) {
    eng::GameObject* holder = Node("UITalentUpgradeDetail", shop.gameObject(), l.DetailSize, l.DetailPos);
    auto* d = holder->AddComponent<UITalentUpgradeDetail>();
    eng::Image* bg = Box("DispArea", holder, l.DetailSize, {}, l.PadColor, true);
    eng::GameObject* area = bg->gameObject();
    d->DispArea = area;
    d->RectTransDisp = bg->rectTransform();
    d->ImgBg = bg;
    const float w = l.DetailSize.x, h = l.DetailSize.y;
    // A starting picture only, put there before any talent has been chosen.
    d->ImgIcon = Picture("ImgIcon", area, {88, 88}, {-w / 2 + 64, h / 2 - 64}, "Sprites/UI/Talent/talV3_initMoney", false);
    d->TxtName = Left(Label("TxtName", area, {w - 150, 40}, {50, h / 2 - 30}, l.FontSize * 1.1f));
    d->TxtName->color = l.InkColor;
    eng::GameObject* progress = Node("GOLvProgress", area, {w - 150, 20}, {50, h / 2 - 62});
    eng::GameObject* marks = Node("LvDispParent", progress, {w - 150, 20}, {});
    auto* row = marks->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = eng::TextAnchor::MiddleLeft;
    // Without forced expansion the tags keep their own width and stay together at the left, where
    // otherwise the spare width would be shared out among them.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    eng::Image* tag = Box("LvTagTemplate", marks, {34, 12}, {}, l.LvTagColor, false);
    // The template stands in the same row as the level tags, so it is switched off to take no
    // place among them.
    tag->gameObject()->SetActive(false);
    d->LvTagTemplate = tag;
    d->LvDispParent = marks;
    d->GOLvProgress = progress;
    auto text = [&](const char* name, float y) {
        eng::Text* t = Left(Label(name, area, {w - 40, 34}, {0, y}, l.FontSize * 0.85f));
        t->color = l.InkColor;
        return t;
    };
    d->TxtCurrLvVal = text("TxtCurrLvVal", -5);
    d->TxtNextLvVal = text("TxtNextLvVal", -42);
    d->TxtFinish = Label("TxtFinish", area, {300, 50}, {w / 2 - 170, -h / 2 + 40}, l.FontSize);
    d->TxtFinish->color = l.FinishColor;
    eng::GameObject* price = Node("GOPrice", area, {160, 50}, {-w / 2 + 110, -h / 2 + 40});
    Picture("ImgOrb", price, {40, 40}, {-50, 0}, "Sprites/UI/Awards/SoulOrbs", false);
    d->TxtPrice = Left(Label("TxtPrice", price, {100, 50}, {30, 0}, l.FontSize));
    d->GOPrice = price;
    // The buy button and the locked label have the same centre and size, and TxtFinish overlaps
    // them. All three are left as made here, under an area that is switched off below.
    eng::Text* buy = Localized(Button("GOBtnBuy", area, {220, 60}, {w / 2 - 130, -h / 2 + 40},
                                      UIMenuLooks::Get().MainButtonColor, Call(d, &UITalentUpgradeDetail::BuyCurr)),
                               "ui_learnTalent");
    // The Text at hand is the button's label, so its parent is the button object. Keeping the
    // label instead would hide the words and leave the button.
    d->GOBtnBuy = buy->gameObject()->parent();
    eng::Text* locked = Localized(Label("GOLocked", area, {220, 60}, {w / 2 - 130, -h / 2 + 40}, l.FontSize), "ui_locked");
    locked->color = l.CanNotBuyColor;
    d->GOLocked = locked->gameObject();
    // Hidden last, once all its parts exist; a click on a tree node asks for it through
    // ShowDetail.
    area->SetActive(false);
    shop.TalentUpgradeDetail = d;
}

// Layers go up in the order of the calls: background, heading, links, nodes, then the detail and
// the bottom buttons.
void BuildShop(UIPanelSoulOrbsShop& shop) {
    const UISoulOrbShopLooks& l = Looks();
    eng::GameObject* go = shop.gameObject();
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", go, {600, 60}, {0, l.TitleY}, l.FontSize * 1.3f), "ui_soulOrbsShopTitle");
    eng::GameObject* orbs = Node("SoulOrbsArea", go, {240, 56}, l.OrbsPos);
    Picture("ImgOrb", orbs, {48, 48}, {-60, 0}, "Sprites/UI/Awards/SoulOrbs", false);
    shop.TxtSoulOrbsAmt = Left(Label("TxtSoulOrbsAmt", orbs, {140, 56}, {40, 0}, l.FontSize * 1.2f));
    shop.TxtUpgradeProgress = Label("TxtUpgradeProgress", go, {300, 80}, l.ProgressPos, l.FontSize * 0.8f);
    // The Links object below gets the same size and no offset, so a node's Pos means the same
    // point for the node and for the links that end at it.
    eng::GameObject* nodes = Node("NodesParent", go, l.NodesSize, l.NodesPos);
    // The links first, so the nodes lie over them.
    eng::GameObject* links = Node("Links", nodes, l.NodesSize, {});
    // Null for a key without a place. Should a key be listed twice, links go to the first entry,
    // though a node is built for both.
    auto placeOf = [&](const std::string& key) -> const TalentNodePlace* {
        for (const TalentNodePlace& p : l.Nodes)
            if (p.Key == key) return &p;
        return nullptr;
    };
    // A link needs both of its ends placed, otherwise it is skipped. If the configuration can't be
    // loaded the tree has no links, but its nodes are still built, because they come from the
    // looks record.
    if (const auto conf = GameAPPGlobal::LoadConfAsset<UpgradeListDefConfSO>("TalentUpgradeDefConf"))
        for (const UpgradeItem& item : conf->UpgradeItems)
            if (const TalentNodePlace* from = placeOf(item.NameKey))
                for (const std::string& k : item.LinkNextKeys)
                    if (const TalentNodePlace* to = placeOf(k)) Link(links, from->Pos, to->Pos, l.LinkColor);
    for (const TalentNodePlace& place : l.Nodes) BuildNode(nodes, place, l);
    shop.NodesParent = nodes;
    BuildDetail(shop, l);
    // Half a button plus 20 on either side of the middle: a width of 260 puts the centres at -150
    // and 150 with a gap of 40.
    Localized(Button("BtnBack", go, l.ButtonSize, {-l.ButtonSize.x / 2 - 20, l.BottomRowY},
                     UIMenuLooks::Get().ButtonColor, Call(&shop, &UIPanelSoulOrbsShop::BackToCoverPanel)),
              "ui_back");
    Localized(Button("BtnNext", go, l.ButtonSize, {l.ButtonSize.x / 2 + 20, l.BottomRowY},
                     UIMenuLooks::Get().MainButtonColor, Call(&shop, &UIPanelSoulOrbsShop::GoNext)),
              "ui_soulOrbsShopNext");
    eng::Text* debug = Label("TxtDebugTip", go, {600, 40}, {0, l.BottomRowY + 60}, l.FontSize * 0.7f);
    debug->gameObject()->SetActive(false);
    shop.TxtDebugTip = debug;
}

// The right part of the ware is kept for price and button. With a width of 560 the description is
// 340 wide around -100, so it ends at 70, and the orb picture starts at 92.
void BuildWare(eng::GameObject* parent, const SoulOrbWare& w, float y, const UISoulOrbShopLooks& l) {
    eng::Image* bg = Box("Ware_" + w.Key, parent, l.WareSize, {0, y}, {1, 1, 1, 0.9f}, false);
    eng::GameObject* go = bg->gameObject();
    auto* ware = go->AddComponent<UISoulOrbCSItem>();
    ware->Key = w.Key;
    ware->Price = w.Price;
    ware->LogicEffectConf.ClassName = w.ClassName;
    ware->LogicEffectConf.StrParams = w.StrParams;
    ware->IsCostAndSoldInLE = w.IsCostAndSoldInLE;
    // The item receives both colours because the builder doesn't compare the price with the
    // player's orbs.
    ware->ClrPriceOK = l.PriceOKColor;
    ware->ClrPriceNotOK = l.CanNotBuyColor;
    const float half = l.WareSize.x / 2;
    ware->TxtDesc = Left(Label("TxtDesc", go, {l.WareSize.x - 220, l.WareSize.y - 10}, {-100, 0}, l.FontSize * 0.85f));
    ware->TxtDesc->color = l.InkColor;
    Picture("ImgOrb", go, {36, 36}, {half - 170, 28}, "Sprites/UI/Awards/SoulOrbs", false);
    ware->TxtPrice = Left(Label("TxtPrice", go, {90, 40}, {half - 100, 28}, l.FontSize));
    eng::Text* buy = Localized(Button("GOBtnPurchase", go, {160, 54}, {half - 100, -30},
                                      UIMenuLooks::Get().MainButtonColor, Call(ware, &UISoulOrbCSItem::TryToBuy)),
                               "ui_soulOrbCSBuy");
    ware->GOBtnPurchase = buy->gameObject()->parent();
    eng::Text* sold = Localized(Label("GOSoldOut", go, {160, 54}, {half - 100, -30}, l.FontSize), "ui_soldOut");
    sold->color = l.SoldOutColor;
    ware->GOSoldOut = sold->gameObject();
    // The sold-out label covers the same spot as the purchase button, so a new ware starts with
    // the button alone.
    ware->GOSoldOut->SetActive(false);
}

// The dimmed background fills the canvas and takes raycasts, so pointer input doesn't reach what
// lies under the stall.
void BuildStall(UISoulOrbCSCtrl& stall) {
    const UISoulOrbShopLooks& l = Looks();
    eng::GameObject* go = stall.gameObject();
    Box("ImgDim", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    eng::Image* pad = Box("GOPanelArea", go, l.StallSize, {}, l.PadColor, true);
    eng::GameObject* area = pad->gameObject();
    stall.GOPanelArea = area;
    const float top = l.StallSize.y / 2;
    eng::Text* title = Localized(Label("TxtTitle", area, {500, 60}, {0, top - 50}, l.FontSize * 1.2f), "ui_soulOrbCSTitle");
    title->color = l.InkColor;
    eng::GameObject* orbs = Node("SoulOrbsArea", area, {240, 50}, {0, top - 110});
    Picture("ImgOrb", orbs, {40, 40}, {-50, 0}, "Sprites/UI/Awards/SoulOrbs", false);
    stall.TxtSoulOrbAmt = Left(Label("TxtSoulOrbAmt", orbs, {140, 50}, {40, 0}, l.FontSize * 1.1f));
    stall.TxtSoulOrbAmt->color = l.InkColor;
    eng::GameObject* wares = Node("CSItemParent", area, {l.WareSize.x, l.StallSize.y - 300}, {0, -10});
    // Centres the column of wares: three at a step of 150 start at 150 and go on to 0 and -150.
    // The count is cast before 1 is taken off, as an empty list would otherwise wrap round in
    // size_t.
    const float first = (static_cast<float>(l.StallWares.size()) - 1) * l.WareStep / 2;
    for (size_t i = 0; i < l.StallWares.size(); ++i)
        BuildWare(wares, l.StallWares[i], first - static_cast<float>(i) * l.WareStep, l);
    stall.CSItemParent = wares;
    Localized(Button("BtnClose", area, l.ButtonSize, {0, -top + 60}, UIMenuLooks::Get().ButtonColor,
                     Call(&stall, &UISoulOrbCSCtrl::CloseMe)),
              "ui_close");
    // Over the stall while it grows, so nothing is bought before it stands.
    eng::Image* block = Box("GONoActArea", go, {}, {}, {0, 0, 0, 0}, true);
    block->rectTransform()->Stretch();
    block->gameObject()->SetActive(false);
    stall.GONoActArea = block->gameObject();
}

// Makes both the template and the real tabs. The tab is given no position of its own; in the
// panel's row the layout group places it.
UISessUpgradeTab* BuildTab(eng::GameObject* parent, const UpgradeItem& item, const UISoulOrbShopLooks& l) {
    eng::Image* bg = Box("Tab_" + item.NameKey, parent, l.TabSize, {}, l.TabColor, true);
    eng::GameObject* go = bg->gameObject();
    auto* tab = go->AddComponent<UISessUpgradeTab>();
    tab->Data = item;
    tab->targetGraphic = bg;
    tab->transition = eng::Selectable::Transition::None;  // the tab paints its own selection
    // The button woke with its tint and took white for the tab's resting colour; the names are
    // pale, so the tab rests dark.
    tab->defaultSpriteColor = bg->color = l.TabColor;
    tab->OnSelectColor = l.TabSelectColor;
    // The parts stack downward from the top edge: at a height of 190 the icon is at 45, the name
    // at -4, the level at -39 and the price at -73.
    const float h = l.TabSize.y;
    tab->ImgIcon = Picture("ImgIcon", go, {72, 72}, {0, h / 2 - 50}, "Sprites/UI/SessUpgrade/" + item.NameKey, false);
    Localized(Label("TxtName", go, {l.TabSize.x - 8, 44}, {0, -4}, l.FontSize * 0.65f), item.NameKey);
    tab->LevelProc = Label("LevelProc", go, {l.TabSize.x, 28}, {0, -h / 2 + 56}, l.FontSize * 0.7f);
    tab->TxtPrice = Label("TxtPrice", go, {l.TabSize.x, 30}, {0, -h / 2 + 22}, l.FontSize * 0.8f);
    tab->TxtPrice->color = l.PriceColor;
    return tab;
}

void BuildUpgradePanel(UIPanelUpgradeCtrl& p) {
    const UISoulOrbShopLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", go, {600, 60}, {0, l.TitleY - 130}, l.FontSize * 1.3f), "ui_upgradePanelTitle");
    eng::GameObject* groupGo = Node("SessUpgradeTabGroup", go, {700, l.TabSize.y}, {0, l.TabRowY});
    eng::GameObject* row = Node("TabItemParent", groupGo, {700, l.TabSize.y}, {});
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    // Tabs keep their own width and sit together in the middle. At the default width of 150 with a
    // spacing of 16, four tabs take 648 of the 700 available.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    eng::GameObject* holder = Node("Templates", go, {}, {});
    // Hides the template through its parent, so the template's own active flag stays as it was
    // made.
    holder->SetActive(false);
    UISessUpgradeTab* tmpl = BuildTab(holder, UpgradeItem{}, l);
    // BuildTab names its object after the item's key, so the template is renamed afterwards.
    tmpl->gameObject()->SetName("SessUpgradeTabTemplate");
    p.SessUpgradeTabTemplate = tmpl;
    // Used just to load the list of upgrades and gone when this function returns, so nothing built
    // here may point into it.
    SessionUpgradeMgr mgr;
    mgr.LoadAllUpgradeItems();
    for (const UpgradeItem& item : mgr.UpgradeItemList) BuildTab(row, item, l);
    // Added once the row holds its tabs, so the group doesn't start out with an empty row.
    auto* group = groupGo->AddComponent<UISessUpgradeTabGroupCtrl>();
    group->TabItemParent = row;
    p.SessUpgradeTabGroup = group;
    eng::Image* pad = Box("DetailArea", go, {640, 420}, {0, -60}, l.PadColor, true);
    eng::GameObject* area = pad->gameObject();
    p.TxtUpgradeTitle = Label("TxtUpgradeTitle", area, {600, 50}, {0, 160}, l.FontSize * 1.2f);
    p.TxtUpgradeTitle->color = l.InkColor;
    p.TxtUpgradeDesc = Label("TxtUpgradeDesc", area, {580, 140}, {0, 50}, l.FontSize * 0.9f);
    p.TxtUpgradeDesc->color = l.InkColor;
    Box("ImgMoney", area, {36, 36}, {-60, -70}, {1, 1, 1, 1}, false)->sprite =
        eng::Sprite::Load("Sprites/UI/Awards/Money");
    p.TxtUpgradePrice = Left(Label("TxtUpgradePrice", area, {140, 50}, {40, -70}, l.FontSize * 1.1f));
    p.TxtUpgradePrice->color = l.InkColor;
    eng::Text* buy = Localized(Button("BtnPurchase", area, {260, 70}, {0, -160}, UIMenuLooks::Get().MainButtonColor,
                                      Call(&p, &UIPanelUpgradeCtrl::PurchaseCurrUpgrade)),
                               "ui_upgradeBuy");
    // Here the Button component itself is kept, where the talent detail and the wares keep the
    // button's object.
    p.BtnPurchase = buy->gameObject()->parent()->GetComponent<eng::Button>();
    Localized(Button("BtnClose", go, l.ButtonSize, {0, l.BottomRowY + 60}, UIMenuLooks::Get().ButtonColor,
                     Call(&p, &UIPanelUpgradeCtrl::ClosePanel)),
              "ui_close");
}

}  // namespace

// Can be called again on the same canvas: a screen that is found by name is not rebuilt, and its
// reference is simply looked up and stored anew. The name used to find a screen must therefore be
// the one it is created under.
void BuildSoulOrbScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo->Find(canvas.SoulOrbsShopName)) {
        eng::GameObject* go = Stretched(canvas.SoulOrbsShopName, canvasGo);
        // Switched off before the component is added, so the screen stays out of sight while it is
        // being filled and also afterwards, until something opens it.
        go->SetActive(false);
        BuildShop(*go->AddComponent<UIPanelSoulOrbsShop>());
    }
    canvas.SoulOrbsShop = canvasGo->FindComponent<UIPanelSoulOrbsShop>(canvas.SoulOrbsShopName);
    if (!canvasGo->Find("UISoulOrbCSCtrl")) {
        eng::GameObject* go = Stretched("UISoulOrbCSCtrl", canvasGo);
        go->SetActive(false);
        BuildStall(*go->AddComponent<UISoulOrbCSCtrl>());
    }
    canvas.SoulOrbCSCtrl = canvasGo->FindComponent<UISoulOrbCSCtrl>("UISoulOrbCSCtrl");
    if (!canvasGo->Find("UIPanelUpgradeCtrl")) {
        eng::GameObject* go = Stretched("UIPanelUpgradeCtrl", canvasGo);
        go->SetActive(false);
        BuildUpgradePanel(*go->AddComponent<UIPanelUpgradeCtrl>());
    }
    canvas.PanelUpgradeCtrl = canvasGo->FindComponent<UIPanelUpgradeCtrl>("UIPanelUpgradeCtrl");
}
