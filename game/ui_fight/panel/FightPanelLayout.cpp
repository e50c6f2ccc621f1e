/*
 * Builds the fight panel's parts in code, fills the panel's fields with them, and later fits them
 * to the screen's shape. Each builder creates objects under the panel root, adds the display
 * components and wires button presses to panel methods, taking many of its sizes and colours from
 * one looks record. Parts made later lie over earlier ones, so the order of the builders matters.
 * Once built, UIFightPanelFit watches for a new screen size; it moves the listed parts to their
 * landscape places and gives back their kept portrait values when the screen turns upright. Two
 * helpers called from outside tint the End turn twin and raise the hand while a card is enlarged.
 */
#include "game/ui_fight/panel/FightPanelLayout.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/ChargePileUpgrade.h"
#include "game/ui_fight/panel/TricksterEditMenus.h"
#include "game/ui_fight/panel/FightPrompts.h"
#include "game/ui_fight/panel/DetailPadsLayout.h"
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILegendArtifactList.h"

CG_RECORD(UIFightPanelLooks::SpeedEntry, SpriteBtn, Speed)
CG_RECORD(UIFightPanelLooks::Placement, Path, Anchor, Pivot, Pos, Size, Scale)
CG_RECORD_READ(UIFightPanelLooks, BarColor, ButtonColor, EndTurnColor, EndTurnDisabledTint, HPColor, APColor,
               ManaColor, BannerColor, PlayerRoundColor, EnemyRoundColor, FontSize, TopBarY, ControlRowY, ButtonRowY, EndTurnSize, EndTurnX,
               EndTurnKeyWidth, SmallButtonSize, BannerFadeIn, BannerStay, BannerFadeOut, ChangeToTxtWhenN,
               EndTurnLongPressSeconds, SpeedConfs, LandscapeFromAspect, Landscape)

const UIFightPanelLooks& UIFightPanelLooks::Get() { return LooksAsset<UIFightPanelLooks>("UIFightPanelLooks"); }

namespace {
using namespace MenuWidgets;


// The filled square is made after the empty one, so it lies on top; being 22 wide in 26, it leaves
// a rim of 2 units on each side. Callers use these dots as templates for the action point bar.
UIDot* MakeDot(const std::string& name, eng::GameObject* parent, eng::Color c) {
    auto* go = Node(name, parent, {26, 26}, {});
    auto* dot = go->AddComponent<UIDot>();
    auto* empty = Box("ImgHeartEmpty", go, {26, 26}, {}, {0.25f, 0.25f, 0.25f, 1}, false);
    auto* filled = Box("ImgHeartFilled", go, {22, 22}, {}, c, false);
    dot->ImgHeartEmpty = empty;
    dot->ImgHeartFilled = filled;
    return dot;
}

// The control is added to the bar before its parts exist, so its first OnEnable finds its fields
// unset. That is why the display methods test each field and why the artifact row is shown by hand
// at the end.
void BuildTopBar(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightPanelLooks& looks) {
    auto* bar = Box("PlayerTopPropCtrl", root, {720, 110}, {0, looks.TopBarY}, looks.BarColor, false)->gameObject();
    auto* top = bar->AddComponent<UIPlayerTopPropCtrl>();
    top->ImgPortrait = Box("ImgPortrait", bar, {90, 90}, {-300, 0}, eng::Color::White(), false);
    top->TxtCharactorName = Label("TxtCharactorName", bar, {240, 36}, {-120, 30}, looks.FontSize);
    auto* sldGo = Box("SldHPBar", bar, {260, 30}, {-120, -18}, {0.2f, 0.05f, 0.05f, 1}, false)->gameObject();
    auto* fill = Box("Fill", sldGo, {260, 30}, {}, looks.HPColor, false);
    // The fill stretches with its parent, and the slider then drives it as its fill rect.
    eng::RectTransform::Of(fill->gameObject())->Stretch();
    auto* sld = sldGo->AddComponent<eng::Slider>();
    sld->fillRect = eng::RectTransform::Of(fill->gameObject());
    // The bar only displays health; presses must not drag its value.
    sld->interactable = false;
    top->SldHPBar = sld;
    // A child of the bar made after the fill, so the numbers stay readable over it.
    top->TxtHPVal = Label("TxtHPVal", sldGo, {260, 30}, {}, looks.FontSize * 0.8f);
    // The three borders frame the bar; only one shows.
    const eng::Color borders[] = {{0.8f, 0.8f, 0.8f, 1}, {0.95f, 0.6f, 0.1f, 1}, {1, 0.1f, 0.1f, 1}};
    const char* names[] = {"GOHPBorderNormal", "GOHPBorderP50", "GOHPBorderP25"};
    // Names, colours and field addresses are paired by index, so the three arrays must keep the
    // same order: normal, then half, then quarter.
    eng::Ref<eng::GameObject>* fields[] = {&top->GOHPBorderNormal, &top->GOHPBorderP50, &top->GOHPBorderP25};
    for (int i = 0; i < 3; ++i) {
        auto* b = Box(names[i], sldGo, {266, 4}, {0, -18}, borders[i], false)->gameObject();
        *fields[i] = b;
    }
    auto* def = Box("GODefense", bar, {60, 44}, {60, -18}, {0.25f, 0.45f, 0.85f, 1}, false)->gameObject();
    top->TxtDefenseVal = Label("TxtDefenseVal", def, {60, 44}, {}, looks.FontSize);
    top->GODefense = def;
    auto* money = Node("GOMoneyDisp", bar, {120, 44}, {150, -18});
    top->TxtMoneyAmt = Label("TxtMoneyAmt", money, {120, 44}, {}, looks.FontSize);
    top->GOMoneyDisp = money;
    auto* ab = Box("AbilityListShow", bar, {56, 44}, {250, -22}, looks.ButtonColor, true)->gameObject();
    Localized(Label("TxtTitle", ab, {56, 20}, {0, 10}, looks.FontSize * 0.5f), "ui_abEntry");
    top->AbilityListShow = ab->AddComponent<UIAbilityListShow>();
    top->AbilityListShow->TxtAbCardAmt = Label("TxtAbCardAmt", ab, {56, 24}, {0, -10}, looks.FontSize * 0.8f);
    // Hidden until RefreshAmt counts at least one ability card.
    top->AbilityListShow->TxtAbCardAmt->gameObject()->SetActive(false);
    panel.PlayerTopPropCtrl = top;
    top->HSCtrl = panel.PlayerHSList;
    // The run's artifacts under the button row; the bar rebuilds the row when it shows.
    const UILegendArtifactLooks& la = UILegendArtifactLooks::Get();
    if (auto* row = BuildLAListInGamePlay(root, "LAList", la.FightRowSize, la.FightRowPos, false)) {
        top->LAList = row;
        // The bar woke before its row existed: this first showing is rebuilt here.
        if (top->isActiveAndEnabled()) row->ShowLAList();
    }
    panel.TxtRoundNum = Label("TxtRoundNum", bar, {200, 40}, {250, 28}, looks.FontSize);
}

void BuildResourceRow(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightPanelLooks& looks) {
    const float y = looks.ControlRowY;
    auto* apGo = Box("PlayerAPBar", root, {300, 70}, {-200, y}, looks.BarColor, false)->gameObject();
    auto* ap = apGo->AddComponent<UIAPDispCtrl>();
    ap->ChangeToTxtWhenN = looks.ChangeToTxtWhenN;
    ap->TxtAPTitle = Label("TxtAPTitle", apGo, {80, 60}, {-105, 0}, looks.FontSize);
    auto* dotsGo = Node("DotsBar", apGo, {200, 40}, {40, 0});
    // The group lines up whatever is put under DotsBar, starting from the left, so the dots need
    // no positions of their own.
    auto* row = dotsGo->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = eng::TextAnchor::MiddleLeft;
    auto* dots = dotsGo->AddComponent<UIDotsBarAnyAmt>();
    dots->DotsParenet = dotsGo;
    // The templates hang under the bar and not under DotsBar, so the layout group gives them no
    // place in the row. They stay inactive for the same reason: they are patterns, not points.
    ap->DotTmpltAP = MakeDot("DotTmpltAP", apGo, looks.APColor);
    ap->DotTmpltMana = MakeDot("DotTmpltMana", apGo, looks.ManaColor);
    ap->DotTmpltAP->gameObject()->SetActive(false);
    ap->DotTmpltMana->gameObject()->SetActive(false);
    // A starting value; RefreshAPStyle swaps in the mana template for a wizard.
    dots->DotTmplt = ap->DotTmpltAP;
    ap->DotsBar = dots;
    // Takes the same place as the row of dots. RefreshAmt shows one of the two, and the dots are
    // the starting state.
    auto* more = Node("MoreAPDisp", apGo, {200, 60}, {40, 0});
    ap->TxtAPVal = Label("TxtAPVal", more, {200, 60}, {}, looks.FontSize);
    more->SetActive(false);
    ap->MoreAPDisp = more;
    panel.PlayerAPBar = ap;

    // Has exactly the place and size of the action point bar and would cover it, so it starts
    // hidden.
    auto* threatGo = Box("PlayerThreatDisp", root, {300, 70}, {-200, y}, looks.BarColor, true)->gameObject();
    auto* threat = threatGo->AddComponent<UIThreatDispCtrl>();
    threat->TxtTitle = Localized(Label("TxtTitle", threatGo, {120, 60}, {-80, 0}, looks.FontSize), "w_threat");
    threat->TxtVal = Label("TxtVal", threatGo, {150, 60}, {70, 0}, looks.FontSize);
    // Both marks share one spot; RefreshAmt shows red when the threat will take effect and green
    // otherwise.
    threat->ImgGreen = Box("ImgGreen", threatGo, {16, 16}, {-140, 24}, {0.2f, 0.8f, 0.3f, 1}, false);
    threat->ImgRed = Box("ImgRed", threatGo, {16, 16}, {-140, 24}, {0.9f, 0.1f, 0.1f, 1}, false);
    threatGo->SetActive(false);
    panel.PlayerThreatDisp = threat;

    // This row hangs 64 units under the control row, the same drop that the class displays use.
    // The box ends at x = -210 and theirs begins at -200, which leaves a gap of 10.
    auto* walk = Box("WalkStep", root, {140, 50}, {-280, y - 64}, looks.BarColor, false)->gameObject();
    Localized(Label("TxtTitle", walk, {80, 50}, {-26, 0}, looks.FontSize * 0.8f), "w_prop_walkStep");
    panel.WalkStepPoint = Label("WalkStepPoint", walk, {50, 50}, {42, 0}, looks.FontSize);
}

// Beside the walk steps, the class's own display: the wizard's attack mode or the starshield's
// combo (no character has both).
void BuildClassDisplays(eng::GameObject* root, const UIFightPanelLooks& looks) {
    const eng::Vec2 at{-70, looks.ControlRowY - 64};
    const float fs = looks.FontSize * 0.8f;
    // The root stays active for every class, because the component's Update must run to find out
    // whether there is a wizard. What shows are the icons and the button inside it, which all
    // start hidden.
    auto* modeGo = Node("MageOffensiveModeDisp", root, {260, 50}, at);
    auto* mode = modeGo->AddComponent<UIMageOffensiveModeDisp>();
    // Each mode's icon carries its name; only the mode in use shows.
    auto icon = [&](const char* name, const char* sprite, const char* key) {
        eng::Image* img = Box(name, modeGo, {44, 44}, {-104, 0}, eng::Color::White(), false);
        img->SetSprite(sprite);
        Localized(Label("TxtMode", img->gameObject(), {130, 50}, {94, 0}, fs), key)->style.alignment =
            eng::TextAnchor::MiddleLeft;
        img->gameObject()->SetActive(false);
        return img;
    };
    mode->ImgIconProjectile = icon("ImgIconProjectile", "Sprites/UI/MageMode/Projectile", "mageAttMode_prjctl");
    mode->ImgIconTargeted = icon("ImgIconTargeted", "Sprites/UI/MageMode/GridTarget", "mageAttMode_targeted");
    // Lies over both icons' place. On a change of mode the display copies the new icon's sprite
    // here and flashes this image, so the icon itself is left untouched.
    eng::Image* anim = Box("ImgAnim", modeGo, {44, 44}, {-104, 0}, eng::Color::White(), false);
    anim->gameObject()->SetActive(false);
    mode->ImgAnim = anim;
    // The press handler holds a reference and tests it, so a press does nothing once the display
    // is gone.
    eng::Ref<UIMageOffensiveModeDisp> modeRef(mode);
    eng::Text* sw = Button("BtnSwitchOnInit", modeGo, {80, 42}, {84, 0}, looks.ButtonColor, [modeRef] {
        if (modeRef) modeRef->SwitchMageOffenseMode();
    });
    sw->fontSize = fs;
    Localized(sw, "ui_mageModeSwitch");
    // Button hands back its label, and the button component sits on the label's parent. The other
    // buttons here are reached in the same way.
    mode->BtnSwitchOnInit = sw->gameObject()->parent()->GetComponent<eng::Button>();
    mode->BtnSwitchOnInit->gameObject()->SetActive(false);

    auto* comboGo = Node("StarshieldComboDisp", root, {260, 50}, at);
    auto* combo = comboGo->AddComponent<UIStarshieldComboDisp>();
    // The visible part is a child and not the component's own object: switching that one off would
    // also stop the Update that has to show it again.
    eng::GameObject* disp = Box("DispGO", comboGo, {260, 50}, {}, looks.BarColor, false)->gameObject();
    Localized(Label("TxtTitle", disp, {140, 50}, {-52, 0}, fs), "ui_starshieldCombo")->style.alignment =
        eng::TextAnchor::MiddleLeft;
    // One pip per step of the starshield's full combo.
    constexpr int kComboSteps = 3;
    for (int k = 0; k < kComboSteps; ++k) {
        // The steps stand at x = 48, 80 and 112, so the last slot ends at 125, inside the box's
        // right edge at 130. The slot is made before its pip and never hidden here, so it remains
        // as the empty mark when the pip is off.
        const eng::Vec2 pos{48 + 32.0f * static_cast<float>(k), 0};
        Box("ComboSlot" + std::to_string(k), disp, {26, 26}, pos, {0.25f, 0.25f, 0.25f, 1}, false);
        eng::GameObject* pip =
            Box("Combo" + std::to_string(k), disp, {20, 20}, pos, looks.APColor, false)->gameObject();
        pip->SetActive(false);
        // Order matters: the display lights entry k while the combo is above k, so the pips are
        // added from left to right.
        combo->ComboGOArr.emplace_back(pip);
    }
    disp->SetActive(false);
    combo->DispGO = disp;
}

void BuildButtons(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightPanelLooks& looks) {
    eng::Ref<UIPanelGamePlay> self(&panel);
    // Turns a panel method into a press handler. It keeps a reference and tests it at each press,
    // so a handler that outlives the panel does nothing.
    auto call = [self](void (UIPanelGamePlay::*fn)()) {
        return [self, fn] {
            if (self) (self.Get()->*fn)();
        };
    };
    const float y = looks.ControlRowY;
    auto button = [&](const std::string& name, eng::Vec2 size, eng::Vec2 pos, eng::Color c, const std::string& key,
                      void (UIPanelGamePlay::*fn)()) {
        eng::Text* t = Button(name, root, size, pos, c, call(fn));
        t->fontSize = looks.FontSize;
        // An empty key leaves the label unlocalized, for the buttons whose text is a key letter
        // and a sign set by hand below.
        if (!key.empty()) Localized(t, key);
        return t->gameObject()->parent()->GetComponent<eng::Button>();
    };
    // Both end-round buttons carry their label and, at the left, the key that ends the round.
    const eng::Vec2 endSize = looks.EndTurnSize;
    const eng::Vec2 endPos{looks.EndTurnX, y};
    auto endTurnLabels = [&](eng::GameObject* btn, eng::Text* label) {
        const float key = looks.EndTurnKeyWidth;
        // The key takes a strip at the left and the label gets the rest. For a button 200 wide
        // with a key width of 40, the key is centred at -80 and the label is 160 wide, centred at
        // 20, so they meet at -60 without overlapping.
        Label("TxtKey", btn, {key, endSize.y}, {-endSize.x / 2 + key / 2, 0}, looks.FontSize)->text = "F";
        auto* rt = eng::RectTransform::Of(label->gameObject());
        rt->sizeDelta = {endSize.x - key, endSize.y};
        rt->anchoredPosition = {key / 2, 0};
        label->fontSize = looks.FontSize;
        Localized(label, "ui_btn_endRound");
    };
    eng::Text* endLabel = Button("BtnEndPlayerRound", root, endSize, endPos, looks.EndTurnColor,
                                 call(&UIPanelGamePlay::CheckAndEndPlayerRound));
    eng::GameObject* endGo = endLabel->gameObject()->parent();
    endTurnLabels(endGo, endLabel);
    panel.BtnEndPlayerRound = endGo->GetComponent<eng::Button>();
    // The plain button shows its unusable state through this colour; its long-press twin is given
    // the same tint by ShowEndTurnUsable.
    panel.BtnEndPlayerRound->colors.disabledColor = looks.EndTurnDisabledTint;
    // The long-press twin: held for its duration, it ends the round.
    auto* lpImg = Box("BtnEndPlayerRoundLongpress", root, endSize, endPos, looks.EndTurnColor, true);
    endTurnLabels(lpImg->gameObject(), Label("Txt", lpImg->gameObject(), endSize, {}, looks.FontSize));
    auto* lp = lpImg->gameObject()->AddComponent<ButtonLongpress>();
    lp->RunDuration = looks.EndTurnLongPressSeconds;
    // A strip 8 units high along the lower edge: for a button 70 high its centre is at -31, so it
    // covers -35 to -27.
    auto* lpSldGo = Box("Sld", lpImg->gameObject(), {endSize.x, 8}, {0, -endSize.y / 2 + 4}, {0.1f, 0.1f, 0.1f, 1},
                        false)
                        ->gameObject();
    auto* lpFill = Box("Fill", lpSldGo, {endSize.x, 8}, {}, {1, 1, 1, 1}, false);
    eng::RectTransform::Of(lpFill->gameObject())->Stretch();
    auto* lpSld = lpSldGo->AddComponent<eng::Slider>();
    lpSld->fillRect = eng::RectTransform::Of(lpFill->gameObject());
    // Shows how far the press has run and must not be dragged itself.
    lpSld->interactable = false;
    lpSldGo->SetActive(false);
    lp->Sld = lpSld;
    // The same panel method as the plain button, so both ways of ending the round pass the same
    // checks.
    lp->OnLongPressRunDo.AddListener(call(&UIPanelGamePlay::CheckAndEndPlayerRound));
    lpImg->gameObject()->SetActive(false);
    panel.BtnEndPlayerRoundLongpress = lp;

    // Between the action points and End turn, clear of the hand's unselect button below.
    panel.BtnResetMove = button("BtnResetMove", {160, 56}, {40, y}, looks.ButtonColor, "ui_btn_resetMove",
                                &UIPanelGamePlay::ResetMove);
    // Starts hidden, unlike the buttons of the row below.
    panel.BtnResetMove->gameObject()->SetActive(false);

    const float by = looks.ButtonRowY;
    const eng::Vec2 small = looks.SmallButtonSize;
    panel.BtnRotateCounterclockwise = button("BtnRotateCounterclockwise", small, {-300, by}, looks.ButtonColor, "",
                                             &UIPanelGamePlay::RotateMapCounterclockwise);
    // The search through the children finds the label that Button made, here and for the buttons
    // that follow.
    panel.BtnRotateCounterclockwise->gameObject()->GetComponentInChildren<eng::Text>()->text = "Q ⟲";
    panel.BtnRotateClockwise =
        button("BtnRotateClockwise", small, {-200, by}, looks.ButtonColor, "", &UIPanelGamePlay::RotateMapClockwise);
    panel.BtnRotateClockwise->gameObject()->GetComponentInChildren<eng::Text>()->text = "⟳ E";
    panel.BtnHoverMode =
        button("BtnHoverMode", small, {-100, by}, looks.ButtonColor, "", &UIPanelGamePlay::SwitchHoverMode);
    auto* hoverGo = panel.BtnHoverMode->gameObject();
    // The button's own label is emptied because the two signs below stand in for it. This comes
    // before they are added, so the search cannot pick up one of them.
    hoverGo->GetComponentInChildren<eng::Text>()->text = "";
    panel.ImgHoverMode = Label("ImgHoverMode", hoverGo, small, {}, looks.FontSize)->gameObject();
    panel.ImgHoverMode->GetComponent<eng::Text>()->text = "◎";
    // Both signs fill the button at the same place; the inactive one is the starting state.
    panel.ImgHoverModeActive = Label("ImgHoverModeActive", hoverGo, small, {}, looks.FontSize)->gameObject();
    panel.ImgHoverModeActive->GetComponent<eng::Text>()->text = "◉";
    panel.ImgHoverModeActive->SetActive(false);
    panel.BtnReset =
        button("BtnReset", {120, small.y}, {180, by}, looks.ButtonColor, "", &UIPanelGamePlay::CheckAndRunReset);
    panel.BtnReset->gameObject()->GetComponentInChildren<eng::Text>()->text = "R ↺";
    // Added after the button's own text is set, since from here on the button has two labels under
    // it.
    panel.TxtResetTimes =
        Label("TxtResetTimes", panel.BtnReset->gameObject(), {30, 30}, {48, 18}, looks.FontSize * 0.7f);

    auto* speedImg = Box("GameSpeedBtn", root, small, {300, by}, looks.ButtonColor, true);
    // The press goes to the panel and not straight to the component's SwitchFTPlaySpeedConf, so
    // the panel decides what else a change of speed involves.
    speedImg->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(call(&UIPanelGamePlay::SwitchFTPlaySpeed));
    auto* speed = speedImg->gameObject()->AddComponent<UIGameSpeedBtn>();
    // The box is both the press area and the picture that RefreshDisp replaces when an entry names
    // a sprite.
    speed->ImgBtn = speedImg;
    speed->TxtSpeed = Label("TxtSpeed", speedImg->gameObject(), small, {}, looks.FontSize);
    // The looks' order is the order in which presses step through the speeds, wrapping from the
    // last entry to the first.
    for (const auto& e : looks.SpeedConfs) speed->SpeedConfs.push_back({e.SpriteBtn, e.Speed});
    panel.GameSpeedBtn = speed;
}

void BuildBanner(UIPanelGamePlay& panel, eng::GameObject* root, const UIFightPanelLooks& looks) {
    auto* tipRoot = Node("RoundTip", root, {720, 140}, {0, 120});
    // Sits on the outer object, which stays active; the part that the banner switches on and off
    // is the child CGTip. Update therefore keeps running between banners.
    auto* tip = tipRoot->AddComponent<UIRoundTip>();
    tip->FadeInDuration = looks.BannerFadeIn;
    tip->StayDuration = looks.BannerStay;
    tip->FadeOutDuration = looks.BannerFadeOut;
    auto* cgGo = Box("CGTip", tipRoot, {720, 140}, {}, looks.BannerColor, false)->gameObject();
    tip->CGTip = cgGo->AddComponent<eng::CanvasGroup>();
    // The banner covers a wide strip over the board, and presses must pass through it while it
    // shows.
    tip->CGTip->blocksRaycasts = false;
    // Both texts are under the one group, so a single alpha fades whichever of them Show has
    // chosen.
    auto* player = Localized(Label("PlayerRoundTipGO", cgGo, {720, 140}, {}, looks.FontSize * 2), "ui_playerRound");
    player->color = looks.PlayerRoundColor;
    auto* enemy = Localized(Label("EnemyRoundTipGO", cgGo, {720, 140}, {}, looks.FontSize * 2), "ui_enemyRound");
    enemy->color = looks.EnemyRoundColor;
    tip->PlayerRoundTipGO = player->gameObject();
    tip->EnemyRoundTipGO = enemy->gameObject();
    cgGo->SetActive(false);
    panel.RoundTip = tip;
}
// The bubbles float in the world over the board: their objects are made under the fight's stage.
void BuildWordPops(UIPanelGamePlay& panel, eng::GameObject* root) {
    panel.ActorWordPopCtrl = eng::GameObject::Create("ActorWordPopCtrl", root)->AddComponent<UIActorWordPopCtrl>();
    panel.ActorSpawnWordPopCtrl =
        eng::GameObject::Create("ActorSpawnWordPopCtrl", root)->AddComponent<UIActorSpawnWordPopCtrl>();
}
}  // namespace

// Tints the long-press twin only; the plain button takes its look from its own disabled colour.
// Nothing here stops a press, so whether the round may end has to be decided elsewhere.
void ShowEndTurnUsable(UIPanelGamePlay& panel, bool usable) {
    const UIFightPanelLooks& looks = UIFightPanelLooks::Get();
    if (panel.BtnEndPlayerRoundLongpress)
        if (auto* img = panel.BtnEndPlayerRoundLongpress->gameObject()->GetComponent<eng::Image>())
            img->SetStateTint(usable ? eng::Color::White() : looks.EndTurnDisabledTint);
}

// Works by sibling order, so it needs the hand to be a direct child of the panel, as the banner
// is; otherwise the two indices could not be compared and it leaves everything alone. One enlarged
// card raises the whole hand.
void KeepEnlargedCardOnTop(UIPanelGamePlay& panel) {
    UICardPlayCtrlV3* hand = panel.CardPlayCtrl.Get();
    eng::GameObject* root = panel.gameObject();
    if (!hand || hand->gameObject()->parent() != root || !panel.RoundTip) return;
    bool enlarged = false;
    for (UIPlayerCardV3* card : hand->GetAllHandCard())
        if (card && card->IsFullDisp()) enlarged = true;
    eng::GameObject* go = hand->gameObject();
    // With the hand at 0 and the banner at 12 the target is 11: lifting the hand out moves the
    // banner down to 11, and putting it back in at 11 pushes the banner up to 12 again. Once
    // there, the tests below are false, so repeated calls move nothing.
    const int banner = panel.RoundTip->gameObject()->GetSiblingIndex();
    const int index = go->GetSiblingIndex();
    // Raised: just under the round banner and the floating tips; else first, under the bars.
    if (enlarged && index < banner - 1)
        go->SetSiblingIndex(banner - 1);
    else if (!enlarged && index != 0)
        go->SetSiblingIndex(0);
}

void UIFightPanelFit::Update() {
    // Compares a counter and not the width and height, so a frame without a size change costs one
    // test.
    if (fittedRevision_ != eng::Screen::sizeRevision()) Fit();
}

void UIFightPanelFit::Fit() {
    // Noted before anything moves, so Update stays quiet until the next change of size.
    fittedRevision_ = eng::Screen::sizeRevision();
    // The hand's cards stand against its slots; they come along when the hand moves.
    auto* panel = GetComponent<UIPanelGamePlay>();
    // The hovered cell's pads may stand on their other side: home first, so that the layout keeps
    // and gives their own places, and the pads take their homes anew from the new layout.
    if (TileDetailInfoCtrl* tile = panel ? panel->TileDetailCtrl.Get() : nullptr) tile->ForgetPadHomes();
    if (UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr)
        hand->KeepCardsOnSlotsThrough([this] { Place(); });
    else
        Place();
}

// Moves parts only when the screen crosses between portrait and landscape. A change of size within
// one shape leaves them alone, which also keeps the stored portrait values from being overwritten
// by landscape ones.
void UIFightPanelFit::Place() {
    const UIFightPanelLooks& looks = UIFightPanelLooks::Get();
    // Multiplying avoids a division by the height. With a limit of 1.2, a screen of 1200 by 1000
    // already counts as landscape and 1199 by 1000 does not.
    const bool landscape = eng::Screen::width() >= looks.LandscapeFromAspect * eng::Screen::height();
    if (landscape && !landscape_) {
        // What each listed part had before, to give back on a portrait screen.
        portrait_.clear();
        for (const UIFightPanelLooks::Placement& p : looks.Landscape) {
            eng::GameObject* go = gameObject()->Find(p.Path);
            // A path that matches nothing is logged and skipped; the remaining placements are
            // still applied.
            if (!go) {
                eng::Log::Warning("UIFightPanelLooks: no part \"" + p.Path + "\" on the fight panel");
                continue;
            }
            eng::RectTransform* rt = eng::RectTransform::Of(go);
            // Must come before the writes below. List each part once: a second entry would store
            // the landscape values of the first and, being given back later, would win on a
            // portrait screen.
            portrait_.push_back({go, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta,
                                 go->transform().localScale()});
            // Both anchors go to one point, so the size below is the part's real size and not an
            // addition to its parent's.
            rt->anchorMin = rt->anchorMax = p.Anchor;
            rt->pivot = p.Pivot;
            rt->anchoredPosition = p.Pos;
            // A size needs both sides above zero to count; {0, 0} keeps the portrait size, so a
            // placement can just move or scale a part.
            if (p.Size.x > 0 && p.Size.y > 0) rt->sizeDelta = p.Size;
            go->transform().SetLocalScale({p.Scale, p.Scale});
        }
    } else if (!landscape && landscape_) {
        for (const Kept& k : portrait_) {
            // A part destroyed since the switch to landscape is skipped.
            if (!k.Go) continue;
            eng::RectTransform* rt = eng::RectTransform::Of(k.Go.Get());
            rt->anchorMin = k.AnchorMin;
            rt->anchorMax = k.AnchorMax;
            rt->pivot = k.Pivot;
            rt->anchoredPosition = k.Pos;
            rt->sizeDelta = k.Size;
            k.Go->transform().SetLocalScale(k.Scale);
        }
        portrait_.clear();
    }
    // Set last, since both branches above compare against the shape of the previous call.
    landscape_ = landscape;
}

// The order of the calls is the order of layers: what is built later lies over what came before.
// The bars and buttons come first, then the banner, the floating tips and the detail pads.
// KeepEnlargedCardOnTop relies on this when it slips the hand in just under the banner, so a part
// moved across the banner's place also changes sides with an enlarged card.
void BuildFightPanelLayout(UIPanelGamePlay& panel) {
    eng::GameObject* root = panel.gameObject();
    const UIFightPanelLooks& looks = UIFightPanelLooks::Get();
    BuildTopBar(panel, root, looks);
    BuildResourceRow(panel, root, looks);
    BuildClassDisplays(root, looks);
    BuildButtons(panel, root, looks);
    BuildBanner(panel, root, looks);
    BuildFightPrompts(panel);
    panel.StageActorHUDCtrl = eng::GameObject::Create("StageActorHUDCtrl", root)->AddComponent<UIStageActorHUDCtrl>();
    panel.TempRunInStageParent = eng::GameObject::Create("TempRunInStageParent", root);
    panel.TxtTipCtrl = eng::GameObject::Create("TxtTipCtrl", root)->AddComponent<UITxtTipCtrl>();
    panel.DamageTipCtrl = eng::GameObject::Create("DamageTipCtrl", root)->AddComponent<UIDamageTipCtrl>();
    panel.DropReceiveTipCtrl =
        eng::GameObject::Create("DropReceiveTipCtrl", root)->AddComponent<UIDropReceiveTipCtrl>();
    panel.MoneyDropTipCtrl = eng::GameObject::Create("MoneyDropTipCtrl", root)->AddComponent<UIMoneyDropTipCtrl>();
    panel.PlayerActTipCtrl = BuildPlayerActTips(root);
    BuildWordPops(panel, root);
    BuildWeatherTips(panel, root);
    panel.GridOptions = BuildGridOptions(root);
    panel.ChargePileUpgradeCtrl = BuildChargePileUpgrade(root)->gameObject();
    panel.TxtDescTipParent = eng::GameObject::Create("TxtDescTipParent", root);
    BuildDetailPads(panel);
    // Over the detail pads: the board's questions are answered here.
    panel.TricksterEditTrapPanel = BuildTricksterEditTrapPanel(root)->gameObject();
    panel.TricksterNaturePwr = BuildTricksterNaturePwr(root)->gameObject();
    panel.TricksterTriggerDirectional = BuildTricksterTriggerDirectional(root)->gameObject();
    panel.ExtraTut = BuildExtraTut(root);  // above the other parts
    // Added once the parts exist, because Place finds them by their path under the panel.
    root->AddComponent<UIFightPanelFit>();
}
