/*
 * Builds the path-map HUD in code and keeps its numbers, node tip and legend in step with the run.
 * BuildParts makes the widgets once; afterwards the property block redraws on the
 * "PlayerPropChanged" event, on a language change, on enabling and when the run object changes.
 * Opening the legend rebuilds its icon rows from the map's active nodes and stops movement on the
 * map, and closing it allows movement again. Callbacks that can outlive the HUD hold an eng::Ref
 * and test it first. The bottom buttons only hand over to other panels of the canvas.
 */
#include "game/ui_run/UIOnPathMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapHud.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/run/PathMapV3NodeData.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/UIDifficultyDetailTip.h"
#include "game/ui_run/UILAFragProgress.h"

namespace {

// Can be null, as the HUD may exist before its run does; callers test the result before reading
// it.
GameSessionData* Run() { return GameCtrlQueries::Get().Session(); }

void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// The looks of the HUD and its legend's lines.
struct PathMapHudLooks {
    eng::Color PadColor = UIPalette::Get().Bar;
    // The legend opens over the map and its chapter title: opaque, so only its own lines show.
    eng::Color LegendColor = UIPalette::Get().Panel;
    eng::Color BarBackColor{0.25f, 0.08f, 0.08f, 1};
    eng::Color BarFillColor{0.8f, 0.2f, 0.2f, 1};
    eng::Color MarkerColor = UIPalette::Get().Highlight;
    eng::Color TipColor = UIPalette::Get().WorldText;
    // Far smaller than the labels' sizes because the tip is a TextMesh in the map's world, not a
    // text on the canvas.
    float TipFontSize = 0.45f;
    // Translation keys of the legend's fixed lines. With none, the icon rows start where the first
    // fixed line would have been.
    std::vector<std::string> LegendKeys;
    std::string HPIcon = "Sprites/UI/HUD/HP";
    std::string MoneyIcon = "Sprites/UI/Awards/Money";
    std::string LAFragIcon = "Sprites/UI/Awards/LAFrag";
    // Distance between line centres, for the fixed lines and, as an upper limit, for the icon
    // rows. The lines are 44 high, so 50 leaves 6 between them.
    float LegendRowGap = 50;
};
CG_RECORD_READ(PathMapHudLooks, PadColor, LegendColor, BarBackColor, BarFillColor, MarkerColor, TipColor, TipFontSize, LegendKeys,
               HPIcon, MoneyIcon, LAFragIcon, LegendRowGap)

const PathMapHudLooks& Looks() { return LooksAsset<PathMapHudLooks>("UIPathMapHudLooks"); }

}  // namespace

// ---- UIPlayerPropItem ----

void UIPlayerPropItem::Awake() {
    // Listens until OnDestroy, not just while enabled. An event that arrives while the object is
    // inactive is dropped by RefreshDisp, and OnEnable catches up.
    EventManager::StartListening("PlayerPropChanged", this, &UIPlayerPropItem::RefreshDisp);
    RefreshDisp();
}

void UIPlayerPropItem::OnEnable() { RefreshDisp(); }

void UIPlayerPropItem::OnDestroy() {
    EventManager::StopListening("PlayerPropChanged", this, &UIPlayerPropItem::RefreshDisp);
}

void UIPlayerPropItem::RefreshDisp() {
    if (!gameObject()->activeInHierarchy()) return;
    // The order must match the values of EProp, which index this table. A value outside 0 to 3
    // falls back to the HP title instead of reading past the end.
    static const char* const kTitleKeys[] = {"w_prop_hp", "w_prop_ap", "w_money", "w_upgradePoint"};
    const int kind = static_cast<int>(PropType);
    const std::string title = eng::Localization::Translate(kTitleKeys[kind >= 0 && kind < 4 ? kind : 0]);
    if (!UseSingleTxt && TxtTitle) TxtTitle->text = title;
    if (!TxtVal) return;
    GameSessionData* run = Run();
    if (Scope == EScope::Stage) {
        StageCtrl* stage = StageCtrl::Current();
        // Null outside a fight, and also when the stage's player is not a Creature; the HP and AP
        // branches below need it.
        Creature* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
        if (PropType == EProp::HP && player)
            TxtVal->text = std::to_string(player->HPCurr) + "/" + std::to_string(player->GetHPMax());
        else if (PropType == EProp::AP && player)
            TxtVal->text = std::to_string(player->ActionPointCurr) + "/" + std::to_string(player->GetActionPointMax());
        else if (PropType == EProp::Money && run)
            TxtVal->text = std::to_string(run->Money);
    } else if (run) {
        // The run has no current action points to show, so AP is the maximum alone: "3" here where
        // a fight would show "2/3".
        if (PropType == EProp::HP)
            TxtVal->text = std::to_string(run->PlayerCurrHP) + "/" + std::to_string(run->PlayerMaxHP);
        else if (PropType == EProp::AP)
            TxtVal->text = std::to_string(run->PlayerMaxAP);
        else if (PropType == EProp::Money)
            TxtVal->text = std::to_string(run->Money);
    }
    if (UseSingleTxt) TxtVal->text = title + SingleTxtMid + TxtVal->text;
}

// ---- UIPathMapPlayerProp ----

void UIPathMapPlayerProp::Awake() {
    EventManager::StartListening("PlayerPropChanged", this, &UIPathMapPlayerProp::RefreshProp);
    eng::Ref<UIPathMapPlayerProp> self = this;
    // The character's name is translated when it is written, so a language change has to write it
    // again. The callback tests its reference in case the component is gone.
    languageListener_ = eng::Localization::AddLanguageChangedListener([self] {
        if (self) self->RefreshProp();
    });
}

void UIPathMapPlayerProp::OnEnable() { RefreshProp(); }

void UIPathMapPlayerProp::OnDestroy() {
    EventManager::StopListening("PlayerPropChanged", this, &UIPathMapPlayerProp::RefreshProp);
    // The id stays -1 until Awake has registered the listener, so there is nothing to remove
    // before that.
    if (languageListener_ >= 0) eng::Localization::RemoveLanguageChangedListener(languageListener_);
}

void UIPathMapPlayerProp::Update() {
    // The HUD can show before its run exists (the map is built first): the first frame with a
    // new run fills the block.
    if (Run() != shownRun_) RefreshProp();
    // Polled each frame, so the marker follows changes of fragments and inventory that come
    // without an event.
    RefreshLAUpgradable();
}

void UIPathMapPlayerProp::RefreshProp() {
    if (!gameObject()->activeInHierarchy()) return;
    GameSessionData* run = Run();
    // Stored before the null test, so that the loss of a run is remembered too; otherwise Update
    // would call this again on each frame without a run.
    shownRun_ = run;
    if (!run) return;
    SetText(TxtCharactorName.Get(), eng::Localization::Translate(run->CharactorNameKey));
    SetText(TxtHPVal.Get(), std::to_string(run->PlayerCurrHP) + " / " + std::to_string(run->PlayerMaxHP));
    // Sets the bar without raising the slider's change event. 45 of 60 HP gives 0.75, and a
    // maximum of 0 gives an empty bar instead of a division by zero.
    if (SldHPBar)
        SldHPBar->SetValueWithoutNotify(
            run->PlayerMaxHP > 0 ? static_cast<float>(run->PlayerCurrHP) / static_cast<float>(run->PlayerMaxHP) : 0.0f);
    SetText(TxtMoney.Get(), std::to_string(run->Money));
    SetText(TxtLAFragProg.Get(),
            std::to_string(run->LAFragAmount) + "/" + std::to_string(run->GetLAFragSyntheticNeedAmt()));
}

// The marker shows when the fragments pay for a synthesis or for at least one upgrade formula of
// an artifact the run holds. With 20 fragments, a synthesis need of 30 and a formula that costs
// 15, it shows because of the formula.
void UIPathMapPlayerProp::RefreshLAUpgradable() {
    GameSessionData* run = Run();
    if (!GOAnyLAFragUpgradable || !run) return;
    bool can = run->LAFragAmount >= run->GetLAFragSyntheticNeedAmt();
    const LAFragFormulaConfSO* formulas = GameAPPGlobal::Conf_LAFragFormula.get();
    // The inventory is searched only when the synthesis test failed, and both loops end at the
    // first formula that can be paid for.
    if (!can && formulas && run->LAInventory)
        for (const auto& la : run->LAInventory->LAList) {
            if (!la) continue;
            for (const auto& key : la->UpgradeFormulaList) {
                if (key.empty()) continue;
                const LAFragFormulaDefine* f = formulas->GetLAFormulaDefineByKey(key);
                if (f && f->Cost <= run->LAFragAmount) can = true;
                if (can) break;
            }
            if (can) break;
        }
    // This runs each frame, so the object is switched only when its state really changes.
    if (GOAnyLAFragUpgradable->activeSelf() != can) GOAnyLAFragUpgradable->SetActive(can);
}

// ---- UIOnPathMap ----

void UIOnPathMap::Awake() { BuildParts(); }

void UIOnPathMap::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    // An object of this name counts as the whole HUD being there: nothing below runs then, the
    // node tip included. It also makes a second call harmless.
    if (go->Find("PlayerProp")) return;
    const UIMenuLooks& menu = UIMenuLooks::Get();
    const PathMapHudLooks& looks = Looks();
    eng::RectTransform::Of(go)->Stretch();

    // The property block along the top, the portrait at its left.
    eng::GameObject* pad = Box("PlayerProp", go, {700, 170}, {0, 545}, looks.PadColor, true)->gameObject();
    ImgPortrait = Box("ImgPortrait", pad, {140, 140}, {-270, 0}, eng::Color::White(), false);
    auto* prop = pad->AddComponent<UIPathMapPlayerProp>();
    prop->TxtCharactorName = Label("TxtCharactorName", pad, {300, 44}, {-40, 50}, menu.FontSize);
    eng::Image* bar = Box("SldHPBar", pad, {300, 26}, {-40, 5}, looks.BarBackColor, false);
    // Made without a size, as it is stretched over the bar next and the slider then sizes it
    // through fillRect.
    eng::Image* fill = Box("Fill", bar->gameObject(), {}, {}, looks.BarFillColor, false);
    fill->rectTransform()->Stretch();
    auto* slider = bar->gameObject()->AddComponent<eng::Slider>();
    slider->fillRect = fill->rectTransform();
    // The slider is a display only; the player must not be able to drag the HP.
    slider->interactable = false;
    prop->SldHPBar = slider;
    prop->TxtHPVal = Label("TxtHPVal", pad, {300, 36}, {-40, -40}, menu.FontSize * 0.8f);
    prop->TxtMoney = Label("TxtMoney", pad, {120, 40}, {240, 45}, menu.FontSize * 0.8f);
    prop->TxtLAFragProg = Label("TxtLAFragProg", pad, {120, 40}, {240, -15}, menu.FontSize * 0.8f);
    // Each number with its icon at its left.
    auto icon = [&](const char* name, const std::string& sprite, eng::Vec2 at) {
        eng::Image* img = Box(name, pad, {34, 34}, at, eng::Color::White(), false);
        img->SetSprite(sprite);
        // Keeps a sprite that is not square from being distorted by the 34 by 34 box.
        img->preserveAspect = true;
        return img;
    };
    prop->ImgHPIcon = icon("ImgHPIcon", looks.HPIcon, {-170, -40});
    prop->ImgMoneyIcon = icon("ImgMoneyIcon", looks.MoneyIcon, {160, 45});
    prop->ImgLAFragIcon = icon("ImgLAFragIcon", looks.LAFragIcon, {160, -15});
    prop->GOAnyLAFragUpgradable =
        Box("GOAnyLAFragUpgradable", pad, {22, 22}, {310, -15}, looks.MarkerColor, false)->gameObject();
    // Hidden until RefreshLAUpgradable finds something to pay for.
    prop->GOAnyLAFragUpgradable->SetActive(false);
    PlayerProp = prop;

    // The buttons along the bottom.
    eng::Ref<UIOnPathMap> self = this;
    // Turns a member function into a button callback that does nothing once the HUD has been
    // destroyed.
    auto bind = [self](void (UIOnPathMap::*m)()) {
        return [self, m] {
            if (self) (self.Get()->*m)();
        };
    };
    // A row of the button table: object name, translation key of the label, and handler.
    struct Btn {
        const char* name;
        const char* key;
        void (UIOnPathMap::*m)();
    };
    const Btn btns[] = {{"BtnBackpack", "ui_backpack", &UIOnPathMap::OpenBackpack},
                        {"BtnUpgrade", "ui_upgrade", &UIOnPathMap::OpenUpgradePanel},
                        {"BtnLAFrag", "ui_laFrag", &UIOnPathMap::OpenLAFragProgress},
                        {"BtnPause", "ui_pauseMenu", &UIOnPathMap::OpenPause}};
    // Centres at -255, -85, 85 and 255: four buttons of 160 with gaps of 10, symmetrical about the
    // middle. A fifth button needs a new start value.
    float x = -255;
    for (const Btn& b : btns) {
        Button(b.name, go, {160, 70}, {x, -580}, menu.ButtonColor, bind(b.m))
            ->gameObject()
            ->AddComponent<eng::LocalizedText>()
            ->SetKey(b.key);
        x += 170;
    }
    // Found by the name given in the table above, so the two must change together.
    LAFragRedDot = go->Find("BtnLAFrag");

    // The legend: a button and the panel it opens.
    Button("GOTipBtn", go, {70, 70}, {310, 430}, menu.ButtonColor, bind(&UIOnPathMap::OpenNodeTipPanel))->text = "?";
    GOTipBtn = go->Find("GOTipBtn");
    GOTipPanel = Box("GOTipPanel", go, {560, 640}, {0, 40}, looks.LegendColor, true)->gameObject();
    // Centre of the first fixed line. At a gap of 50, three keys land at 260, 210 and 160, and the
    // icon rows start at 110.
    float y = 260;
    for (const auto& key : looks.LegendKeys) {
        Label("Line", GOTipPanel.Get(), {520, 44}, {0, y}, menu.FontSize * 0.8f)
            ->gameObject()
            ->AddComponent<eng::LocalizedText>()
            ->SetKey(key);
        y -= looks.LegendRowGap;
    }
    // The icon rows start below the fixed lines; their top row's centre is at the origin.
    LegendRows = Node("LegendRows", GOTipPanel.Get(), {520, 10}, {0, y});
    Button("BtnClose", GOTipPanel.Get(), {200, 64}, {0, -270}, menu.ButtonColor, bind(&UIOnPathMap::CloseNodeTipPanel))
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_close");
    GOTipPanel->SetActive(false);
    BuildDifficultyDetailTip(go);

    // The node tip lives in the map's world, over the node.
    if (!TxtNodeTip) {
        // The tip is not made under the HUD's object, so it neither hides nor dies with it:
        // HideNodeTip and OnDestroy have to see to that.
        eng::GameObject* tip = eng::GameObject::Create("PathMapNodeTip");
        TxtNodeTip = tip->AddComponent<eng::TextMesh>();
        TxtNodeTip->color = looks.TipColor;
        TxtNodeTip->fontSize = looks.TipFontSize;
        TxtNodeTip->SetSortingOrder(100);
        tip->SetActive(false);
    }
}

void UIOnPathMap::OnDestroy() {
    // Without this the tip would stay in the scene after its HUD.
    if (TxtNodeTip) eng::Destroy(TxtNodeTip->gameObject());
}

void UIOnPathMap::OnEnable() {
    PlayBGM(1);
    HideNodeTip();
    if (ImgPortrait)
        if (GameSessionData* run = Run()) {
            // Done on each enabling and not in BuildParts, because the run, and with it the
            // character, may not have existed then.
            ImgPortrait->SetSprite("Sprites/Actors/Player_" + run->CharactorCategoryKey + "/Portrait");
            // Replaces the 140 by 140 given in BuildParts with the sprite's own size.
            ImgPortrait->SetNativeSize();
        }
    // Also lets the map move again, in case the HUD was disabled while the legend was open.
    CloseNodeTipPanel();
    if (PlayerProp) PlayerProp->RefreshProp();
}

void UIOnPathMap::Update() {
    // fittedRevision_ starts at -1 so that the first frame fits the layout; after that only a
    // change of the window's size does.
    if (fittedRevision_ != eng::Screen::sizeRevision()) FitToScreen();
}

void UIOnPathMap::FitToScreen() {
    // Recorded before the early return, so a HUD without a property block does not search for it
    // on each frame.
    fittedRevision_ = eng::Screen::sizeRevision();
    eng::GameObject* prop = gameObject()->Find("PlayerProp");
    if (!prop) return;
    eng::RectTransform* rt = eng::RectTransform::Of(prop);
    // A square window counts as portrait.
    const bool landscape = eng::Screen::width() > eng::Screen::height();
    // Acts only on the change to landscape. Saving again on a resize from one landscape size to
    // another would overwrite the portrait place with the corner's.
    if (landscape && !landscape_) {
        propAnchorMin_ = rt->anchorMin;
        propAnchorMax_ = rt->anchorMax;
        propPivot_ = rt->pivot;
        propPos_ = rt->anchoredPosition;
        // Anchors and pivot all go to the parent's top-left corner, so the offset below keeps the
        // block 12 units in from both edges at whatever size the window has.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->anchoredPosition = {12, -12};
    } else if (!landscape && landscape_) {
        rt->anchorMin = propAnchorMin_;
        rt->anchorMax = propAnchorMax_;
        rt->pivot = propPivot_;
        rt->anchoredPosition = propPos_;
    }
    landscape_ = landscape;
}

void UIOnPathMap::PlayBGM(float fadeDuration) { PathMapHud::PlayBGM(fadeDuration); }

void UIOnPathMap::ShowNodeTip(PathMapV3Node& node) {
    if (!TxtNodeTip) return;
    std::string text;
    if (node.Data) {
        text = node.Data->GetTitle();
        // A node drawn with the unknown icon gets its title alone, so the tip does not tell more
        // than the icon.
        if (!node.Data->IconAsUnknown()) text += node.Data->GetTitleExtra();
    }
    TxtNodeTip->text = text;
    const eng::Vec2 p = node.transform().position();
    TxtNodeTip->transform().SetPosition({p.x, p.y + kTipRise});
    TxtNodeTip->gameObject()->SetActive(true);
    // Has to follow the text and the position, because it measures the bounds they produce.
    KeepNodeTipInView();
}

void UIOnPathMap::KeepNodeTipInView() {
    // Moved sideways (and below its node when it would leave the top) into the path-map
    // camera's view, so no tip is cut at the window's edges.
    eng::Camera* cam = nullptr;
    // Takes the first controller that has a path-map camera; without one the tip stays where
    // ShowNodeTip put it.
    for (GameCameraCtrl* cams : eng::SceneManager::LiveObjectsOfType<GameCameraCtrl>())
        if (!cam && cams->PathMapCamera) cam = cams->PathMapCamera.Get();
    if (!cam || !TxtNodeTip) return;
    // The lower left and upper right corners of the view, in world units.
    const eng::Vec3 lo = cam->ViewportToWorldPoint({0, 0, 0}), hi = cam->ViewportToWorldPoint({1, 1, 0});
    const eng::Rect b = TxtNodeTip->bounds();
    eng::Vec2 at = TxtNodeTip->transform().position();
    // A tip with no text has no extent to fit.
    if (b.w <= 0 || b.h <= 0) return;
    // The left edge is tested first, so a tip wider than the view that sticks out on both sides is
    // aligned to the left. With the view's left at -5 and the tip's at -6, the tip moves right by
    // 1.
    if (b.x < lo.x)
        at.x += lo.x - b.x;
    else if (b.x + b.w > hi.x)
        at.x -= b.x + b.w - hi.x;
    // The tip stands kTipRise above its node, so taking off twice that puts it the same distance
    // below: from 1.5 above to 1.5 below.
    if (b.y + b.h > hi.y) at.y -= 2 * kTipRise;
    TxtNodeTip->transform().SetPosition(at);
}

void UIOnPathMap::HideNodeTip() {
    if (TxtNodeTip) TxtNodeTip->gameObject()->SetActive(false);
}

// The height the legend's rows may take, from the top row's centre to above the close button.
constexpr float kLegendHeight = 430;

void UIOnPathMap::RefreshLegend() {
    using namespace MenuWidgets;
    if (!LegendRows) return;
    for (auto& child : LegendRows->children()) eng::Destroy(child.get());
    // Destroyed children can stay in the list for the moment, so they are hidden too; otherwise
    // old and new rows could show together.
    for (auto& child : LegendRows->children()) child->SetActive(false);
    PathMapV3Ctrl* map = RunHud::RunPathMap();
    if (!map) return;
    // The icons in the order the map first shows them, each once with its node's name.
    std::vector<std::pair<std::string, std::string>> rows;
    for (PathMapV3Node* node : map->GetAllValidNodesList()) {
        // Nodes that are not active are left out, so the legend lists only kinds the map is
        // showing.
        if (!node || !node->Data || !node->gameObject()->activeInHierarchy()) continue;
        const std::string icon = node->Data->GetIconPath();
        // Rows are told apart by icon path alone. When two nodes share an icon, the title of the
        // first one stands for both. The linear search keeps the order of first appearance.
        if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == icon; }))
            rows.emplace_back(icon, node->Data->GetLegendTitle());
    }
    const PathMapHudLooks& looks = Looks();
    const UIMenuLooks& menu = UIMenuLooks::Get();
    // Two columns when one would run past the close button, the rows shared between them; a
    // map with more kinds than two full columns hold draws its rows closer, never a third column
    // over the second.
    const float gap = std::max(1.0f, looks.LegendRowGap);
    const int n = static_cast<int>(rows.size());
    // At a gap of 50 one column takes up to 7 rows, and the eighth kind starts the second column.
    const bool two = n > static_cast<int>(380 / gap);
    // Rounded up, so 9 kinds split into 5 and 4 and the column index below never passes 1. The
    // minimum of 1 keeps an empty legend from dividing by zero.
    const int perColumn = std::max(1, two ? (n + 1) / 2 : n);
    // Closes up only when needed: 8 rows a column have 53.75 each and keep the gap of 50, while 9
    // rows come down to about 47.8.
    const float rowGap = std::min(gap, kLegendHeight / static_cast<float>(perColumn));
    const float colW = two ? 260 : 520;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Fills the first column from top to bottom, then the second: with 5 a column, index 5 is
        // column 1, row 0.
        const int col = static_cast<int>(i) / perColumn;
        const int row = static_cast<int>(i) % perColumn;
        const eng::Vec2 at{two ? (col == 0 ? -130.0f : 130.0f) : 0.0f, -rowGap * static_cast<float>(row)};
        eng::GameObject* line = Node("LegendRow", LegendRows.Get(), {colW, 44}, at);
        // The 40 wide icon is centred 24 from the line's left end, which leaves a margin of 4.
        eng::Image* img = Box("Icon", line, {40, 40}, {-colW / 2 + 24, 0}, eng::Color::White(), false);
        img->SetSprite(rows[i].first);
        img->preserveAspect = true;
        // Starts 56 from the line's left end, 12 past the icon, and runs to its right end. In a
        // 260 wide line it is 204 wide and spans -74 to 130 about the centre. Changing the 56
        // means changing the 28, which is half of it.
        eng::Text* t = Label("TxtName", line, {colW - 56, 44}, {28, 0}, menu.FontSize * (two ? 0.7f : 0.8f));
        t->style.alignment = eng::TextAnchor::MiddleLeft;
        t->text = rows[i].second;
    }
}

void UIOnPathMap::OpenNodeTipPanel() {
    // Rebuilt on each opening, since the active nodes can differ from last time, and before the
    // panel is shown.
    RefreshLegend();
    if (GOTipBtn) GOTipBtn->SetActive(false);
    if (GOTipPanel) GOTipPanel->SetActive(true);
    // The map stays still under the open legend; CloseNodeTipPanel is the counterpart that lets it
    // move again.
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(false);
}

// Also called by OnEnable with no legend open, so it must stay harmless when repeated.
void UIOnPathMap::CloseNodeTipPanel() {
    if (GOTipBtn) GOTipBtn->SetActive(true);
    if (GOTipPanel) GOTipPanel->SetActive(false);
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(true);
}

void UIOnPathMap::OpenBackpack() { RunHud::ActivateCanvasChild("UIBackpack"); }

void UIOnPathMap::OpenUpgradePanel() {
    // Without a canvas the click does nothing.
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelUpgradeCtrl");
}

void UIOnPathMap::OpenPause() { RunHud::ActivateCanvasChild("UIPanelPause"); }

void UIOnPathMap::OpenLAFragProgress() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // Needs both the canvas and its fragment panel; if either is absent the click does nothing.
    if (UILAFragProgress* forge = canvas ? canvas->LAFragPrgress.Get() : nullptr) forge->OpenAndShowOperations();
}
