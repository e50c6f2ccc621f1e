/*
 * Runs the choice of class and character, turns it into a started run and builds the widgets for
 * both pages from code. The next button leads through TryStartOrOpenDifficultyCtrl, where a lock,
 * the easy mode question or the difficulty ladder may hold the start back, and from there to
 * ConfirmCharacter. That method starts the run first and only then lets ApplyRunStartChoices
 * change the new session, because the session is fetched from the game control after the start.
 * BuildMenuScreens creates the panels hidden and fills the canvas's fields, which the other
 * functions read and check for null.
 */
#include "game/ui_menus/UIPanelChooseCharactor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/Simple2DAnimator.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIDifficultyV2Ctrl.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UIDeadSpace.h"

namespace {
// Null when there is no canvas or the canvas has no ladder panel; the callers then go on as if no
// ladder were in play.
UIDifficultyV2Ctrl* Ladder() {
    auto* canvas = UIGameCanvas::Instance();
    return canvas ? canvas->DifficultyV2Ctrl.Get() : nullptr;
}

// The ladder's sum of an item for the run's level: the easy level's at -1, nothing at 0.
int SumIntByDiffLvInSess(const GameSessionData& sess, const std::string& itemKey) {
    // Without the configuration the sum is 0, so the penalties built on it drop out.
    return GameAPPGlobal::Conf_DifficultyV2
               ? GameAPPGlobal::Conf_DifficultyV2->GetSumIntByDiffLv(sess.DifficultyV2Lv, itemKey)
               : 0;
}

// Adds one card by its key. Without the card loader or a backpack it does nothing, so a run can
// still start with a shorter deck.
void AddCardToDeck(GameSessionData& sess, const std::string& key) {
    if (!GameAPPGlobal::CardV3Loader || !sess.CardBackpack) return;
    sess.CardBackpack->AddNewCard(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true));
}
}  // namespace

// The list is cleared first, so a second fill does not double the entries. If the character
// configuration is not there yet the list stays empty, and that emptiness is what makes
// PlayDeadSpaceAnim try again on its next call.
void FillCharactorAnims(Simple2DAnimator& animator) {
    animator.AnimDefList.clear();
    if (!GameAPPGlobal::Conf_PlayerCharactorDefines) return;
    for (const auto& def : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines)
        for (const std::string& name : {def.CharactorNameKey, def.CharactorNameKey + "_static"}) {
            Simple2DAnimation anim;
            anim.Name = name;
            anim.FrameSprites.push_back(eng::Sprite::Load("Sprites/UI/CharactorChoose/" + name));
            animator.AnimDefList.push_back(std::move(anim));
        }
}

// Does nothing while the canvas, the death screen or its animator is absent, so a run start can
// call it without checking.
void PlayDeadSpaceAnim(const std::string& charactorKey) {
    auto* canvas = UIGameCanvas::Instance();
    Simple2DAnimator* anim = canvas && canvas->DeadSpace ? canvas->DeadSpace->SAnim.Get() : nullptr;
    if (!anim) return;
    // The characters are known once the configuration is loaded, after the canvas was built.
    if (anim->AnimDefList.empty()) FillCharactorAnims(*anim);
    anim->PlayAnimByName(charactorKey, false);
}

// ---- the panel ----

void UIPanelChooseCharactor::OnEnable() {
    // Each opening begins on the class page, even if the panel was last closed on the character
    // page.
    UIPanel::OnEnable();
    ShowSelectMainClass();
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->IsReadyToPlay = false;
}

// Leaves just the class page showing. It serves both the opening of the panel and the character
// page's back button.
void UIPanelChooseCharactor::ShowSelectMainClass() {
    if (ChooseSubClass) ChooseSubClass->gameObject()->SetActive(false);
    if (ChooseMainClass) ChooseMainClass->gameObject()->SetActive(true);
}

// Makes the same choice as UIPanelCover::StartWithoutTutorial, so going back returns to the shop
// when the profile should see it. With no profile it goes to the title.
void UIPanelChooseCharactor::BackToCoverPanelOrSoulOrbShop() {
    auto* canvas = UIGameCanvas::Instance();
    if (!canvas) return;
    auto* gpc = GamePlayCtrl::Instance();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    if (profile && profile->ShouldShowSoulOrbsShop())
        canvas->OpenPanelByGOName("UIPanelSoulOrbsShop");
    else
        canvas->OpenPanelByGOName("UIPanelCover");
}

// Stops silently when no character is selected and with an alert when the selected one is locked.
// Otherwise the way is: easy mode question if the toggle is on, then the ladder, then
// ConfirmCharacter.
void UIPanelChooseCharactor::TryStartOrOpenDifficultyCtrl() {
    if (!ChooseSubClass) return;
    PlayerCharactorDefine* def = ChooseSubClass->GetSelectedCharacterDefine();
    if (!def) return;
    auto* canvas = UIGameCanvas::Instance();
    if (auto reason = UIChooseSubClass::GetCharactorLockReason(def->CharactorNameKey)) {
        if (canvas && canvas->AlertMgr)
            canvas->AlertMgr->ShowAlert(eng::Localization::Translate(*reason), true, 1.5f, 0.1f, 0.2f);
        return;
    }
    // The step below may run long after this call, when the player answers the question, so it
    // holds a Ref and checks that the panel still exists.
    eng::Ref<UIPanelChooseCharactor> self = this;
    auto startOrLadder = [self] {
        if (!self) return;
        UIDifficultyV2Ctrl* ladder = Ladder();
        // A true from CheckAndOpen means the ladder has taken over, and the run is not started
        // here.
        if (!ladder || !ladder->CheckAndOpen()) self->ConfirmCharacter();
    };
    // Without a shared confirm dialog easy mode starts unasked. A yes still passes through the
    // ladder check, as a normal start does.
    if (ChooseSubClass->IsEasyMode() && canvas && canvas->Confirm) {
        canvas->Confirm->ShowConfirm(eng::Localization::Translate("ui_difficultyEasyStartConfirm"), startOrLadder);
        return;
    }
    startOrLadder();
}

// Returns before touching the profile when there is no character or no game control, and the panel
// then stays open. Otherwise the play is counted, the run started, and the session adjusted before
// the panel closes.
void UIPanelChooseCharactor::ConfirmCharacter() {
    PlayerCharactorDefine* def = ChooseSubClass ? ChooseSubClass->GetSelectedCharacterDefine() : nullptr;
    auto* gpc = GamePlayCtrl::Instance();
    if (!def || !gpc) return;
    // The key is copied and the toggle read before the run starts, so the later steps do not
    // depend on the page's selection.
    const std::string key = def->CharactorNameKey;
    bool easy = ChooseSubClass->IsEasyMode();
    if (GameProfileData* profile = gpc->GetProfileData()) {
        profile->AddGamePlayCount();
        profile->ResetDifficultyV1();
    }
    gpc->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, key);
    PlayDeadSpaceAnim(key);
    if (GameSessionData* sess = gpc->GetSessionData()) {
        ApplyRunStartChoices(*sess, easy);
        // This has to follow ApplyRunStartChoices, which is what copies the ladder's options into
        // the session.
        if (!sess->ChaosOptions.empty() && gpc->AchGLB) gpc->AchGLB->UnlockAchievement("ACH_PASSWITHCHAOS");
    }
    ClosePanel();
}

// The order matters: the difficulty level is set first because the ladder sums read it from the
// session, and the chaos options are copied before GetUsingChaos looks for them.
void UIPanelChooseCharactor::ApplyRunStartChoices(GameSessionData& sess, bool easyMode) {
    UIDifficultyV2Ctrl* ladder = Ladder();
    bool ladderActive = ladder && ladder->IsActive();
    if (easyMode) {
        // Easy mode wins over the ladder: with the ladder at 3 and easy mode on, the run's level
        // is -1. A ladder level of 0 leaves the session's own level as it is.
        sess.DifficultyV2Lv = -1;
        eng::Log::Info("以简单模式启动了游戏");
    } else if (ladderActive && ladder->GetCurrLevel() > 0) {
        sess.DifficultyV2Lv = ladder->GetCurrLevel();
        eng::Log::Info("以难度天梯启动了游戏--" + std::to_string(sess.DifficultyV2Lv));
    }
    // A sum of 2 puts two burden cards into the deck; 0 or less adds none.
    int burdens = SumIntByDiffLvInSess(sess, "dfv2_item_initBadSpCard");
    for (int i = 0; i < burdens; ++i) AddCardToDeck(sess, "spc_burden");
    // Taken before the max HP option further down, so that bonus is not part of the HP this loss
    // works on.
    if (int lose = SumIntByDiffLvInSess(sess, "dfv2_item_initLoseHPPercent"); lose > 0) sess.LoseHP(lose, true, true);
    if (ladderActive) {
        // Options are appended to those the session already has, in easy mode too. The ladder's
        // selection is reset only after the copy, since resetting first would leave nothing to
        // copy.
        for (auto& k : ladder->GetSelectedOptions()) sess.ChaosOptions.push_back(k);
        ladder->ResetOptions();
    }
    std::string chaosLog = "混乱项目有：";
    for (auto& k : sess.ChaosOptions) chaosLog += k + "; ";
    eng::Log::Info(chaosLog);

    // The random cards come from a pool limited to two qualities, without the chapter's random
    // upgrades; IntVal1 is how many are asked for.
    if (const ChaosOption* chaos = sess.GetUsingChaos("chaos_init3RandomCards")) {
        CardPoolV3::CardPoolPickParam param;
        param.IsUseQualityFilter = true;
        param.QualityFilters = {ECardQuality::Normal, ECardQuality::Advanced};
        param.WithChapterRandomUpgraded = false;
        auto pool = CardPoolV3::GenPrizePool(&param);
        if (pool)
            if (auto picks = CardPoolV3::GetPickOptions(&*pool, chaos->IntVal1))
                for (auto& card : *picks)
                    if (sess.CardBackpack) sess.CardBackpack->AddNewCard(card);
        // Stands outside the pool checks, so the tired card is added even when no pool or no picks
        // came back.
        AddCardToDeck(sess, "spc_tired");
    }
    if (const ChaosOption* chaos = sess.GetUsingChaos("chaos_fixedMoneyStart")) {
        // Replaces the starting money instead of adding to it: with IntVal1 at 50 the run has 50,
        // whatever it had before. The statistic gets the same number so that the total agrees with
        // the purse.
        sess.Money = chaos->IntVal1;
        sess.InSessStat.TotalMoneyGet = chaos->IntVal1;
    }
    if (const ChaosOption* chaos = sess.GetUsingChaos("chaos_moreMaxHPButDmgPerWin")) {
        // Both values rise by the same amount, so HP already lost stays lost: with 10, a run at 60
        // of 70 goes to 70 of 80.
        sess.PlayerMaxHP += chaos->IntVal1;
        sess.PlayerCurrHP += chaos->IntVal1;
    }
}

// ---- building ----

namespace {
using namespace MenuWidgets;


// A labelled value of the info pad: the caption on the left, the value on the right.
eng::Text* ValueRow(eng::GameObject* pad, const char* name, const char* captionKey, float y) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    // Each column is half the pad less 40. For a pad 680 wide that is 300: the caption spans -310
    // to -10 from the pad's middle, and the value spans 0 to 300.
    float w = looks.InfoPadSize.x / 2 - 40;
    auto* caption = Localized(
        Label(std::string(name) + "Caption", pad, {w, 36}, {-w / 2 - 10, y}, looks.FontSize * 0.8f), captionKey);
    caption->style.alignment = eng::TextAnchor::MiddleLeft;
    auto* value = Label(name, pad, {w, 36}, {w / 2, y}, looks.FontSize * 0.8f);
    value->style.alignment = eng::TextAnchor::MiddleLeft;
    return value;
}

// A labelled place for a widget of the info pad (the starting artifact or item) at the start of
// the value column, drawn at `scale`.
eng::GameObject* WidgetRow(eng::GameObject* pad, const char* name, const char* captionKey, float y, float scale) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    float w = looks.InfoPadSize.x / 2 - 40;
    auto* caption = Localized(
        Label(std::string(name) + "Caption", pad, {w, 36}, {-w / 2 - 10, y}, looks.FontSize * 0.8f), captionKey);
    caption->style.alignment = eng::TextAnchor::MiddleLeft;
    auto* node = Node(name, pad, {48, 48}, {34, y});
    // The scale sits on the holder, so the widget put into it shrinks along with it and needs no
    // size of its own for this page.
    node->transform().SetLocalScale({scale, scale});
    return node;
}

// An icon row: a caption, the hidden "disp_template" icon and the "HoriLayout" the copies go in.
eng::GameObject* IconRow(eng::GameObject* pad, const char* name, const char* captionKey, float y, eng::Color c) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    float w = looks.InfoPadSize.x / 2 - 40;
    auto* row = Node(name, pad, {looks.InfoPadSize.x - 40, 36}, {0, y});
    Localized(Label("Caption", row, {w, 36}, {-w / 2 - 10, 0}, looks.FontSize * 0.8f), captionKey)->style.alignment =
        eng::TextAnchor::MiddleLeft;
    auto* tmpl = Box("disp_template", row, looks.IconSize, {}, c, false)->gameObject();
    tmpl->SetActive(false);
    auto* layout = Node("HoriLayout", row, {w, 36}, {w / 2, 0});
    auto* group = layout->AddComponent<eng::HorizontalLayoutGroup>();
    group->spacing = 6;
    // The group only places the icons. With control or expansion on, it would resize or spread
    // them, and they would lose the template's size.
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    return row;
}

// Needs the character page already built, because the class page keeps a pointer to it.
void BuildClassPage(UIPanelChooseCharactor& panel, eng::GameObject* root, UIChooseSubClass* sub) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    auto* pageGo = Stretched("ChooseMainClass", root);
    Localized(Label("TxtTitle", pageGo, {640, 60}, {0, 520}, looks.FontSize * 1.4f), "ui_chooseClass");
    auto* slots = Node("SlotParent", pageGo, {720, looks.ClassOptionSize.y}, {0, 60});
    auto* page = pageGo->AddComponent<UIChooseMainClass>();
    page->SubClassPage = sub;
    page->SlotParent = slots;
    eng::Ref<UIPanelChooseCharactor> ref = &panel;
    Localized(Button("BtnBack", pageGo, looks.MenuButtonSize, {0, -520}, looks.ButtonColor,
                     [ref] {
                         if (ref) ref->BackToCoverPanelOrSoulOrbShop();
                     }),
              "ui_back");
    panel.ChooseMainClass = page;
}

// Builds the character page, fills the page's widget fields and returns it hidden. The caller
// stores the result in the panel.
UIChooseSubClass* BuildCharacterPage(UIPanelChooseCharactor& panel, eng::GameObject* root) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    auto* pageGo = Stretched("ChooseSubClass", root);
    auto* page = pageGo->AddComponent<UIChooseSubClass>();
    auto* bg = Box("PadBG", pageGo, {}, {}, looks.BackColor, false);
    bg->rectTransform()->Stretch();
    page->PadBG = bg;
    page->TxtClassDesc = Label("TxtClassDesc", pageGo, {660, 60}, {0, 560}, looks.FontSize * 0.8f);
    page->CharacterParentTrans =
        Node("CharacterParentTrans", pageGo, {720, looks.CharOptionSize.y}, {0, looks.CharRowY});

    auto* pad = Box("InfoPad", pageGo, looks.InfoPadSize, {0, looks.InfoPadY}, looks.PadColor, false)->gameObject();
    // Rows are placed downwards from the pad's upper edge: with a pad 600 high, top is 300 and the
    // name lies at 260.
    float top = looks.InfoPadSize.y / 2;
    page->TxtCharacterName = Label("TxtCharacterName", pad, {620, 50}, {0, top - 40}, looks.FontSize * 1.2f);
    page->TxtCharacterDesc = Label("TxtCharacterDesc", pad, {620, 70}, {0, top - 100}, looks.FontSize * 0.7f);
    page->TxtMaxHP = ValueRow(pad, "TxtMaxHP", "ui_maxHP", top - 160);
    page->TxtMoney = ValueRow(pad, "TxtMoney", "ui_money", top - 200);
    page->TxtItemSlots = ValueRow(pad, "TxtItemSlots", "ui_itemSlots", top - 240);
    page->TxtHandCards = ValueRow(pad, "TxtHandCards", "ui_handCards", top - 280);
    page->MOVPPropParent = IconRow(pad, "MOVPPropParent", "ui_walkPoints", top - 320, {0.3f, 0.7f, 0.9f, 1});
    page->APPropParent = IconRow(pad, "APPropParent", "ui_actionPoints", top - 360, {0.95f, 0.75f, 0.2f, 1});
    // The artifact's widget is 56 units square and the item's 74: both drawn about 46 high.
    page->LADispParent = WidgetRow(pad, "LADispParent", "ui_initArtifact", top - 410, 0.82f);
    page->ItemDispParent = WidgetRow(pad, "ItemDispParent", "ui_initItem", top - 465, 0.62f);
    eng::Ref<UIChooseSubClass> pageRef = page;
    Localized(Button("BtnDeck", pad, {300, 50}, {0, top - 520}, looks.ButtonColor,
                     [pageRef] {
                         if (pageRef) pageRef->ShowCardDeck();
                     }),
              "ui_initCards");

    // The lock reason and the easy mode row share one place, 50 below the pad's lower edge, so
    // they would overlap if both were shown.
    auto* lock = Box("GOLockReason", pageGo, {660, 60}, {0, looks.InfoPadY - top - 50}, looks.LockColor, false);
    page->GOLockReason = lock->gameObject();
    page->TxtLockReason = Label("TxtLockReason", lock->gameObject(), {640, 60}, {}, looks.FontSize * 0.8f);
    auto* easy = Node("GOEasyMode", pageGo, {660, 60}, {0, looks.InfoPadY - top - 50});
    page->GOEasyMode = easy;
    auto* toggleBox = Box("TGEasyMode", easy, {48, 48}, {-150, 0}, looks.ButtonColor, true);
    auto* check = Box("Checkmark", toggleBox->gameObject(), {32, 32}, {}, looks.SelectColor, false);
    auto* toggle = toggleBox->gameObject()->AddComponent<eng::Toggle>();
    // The check mark is the graphic the toggle shows when on and hides when off; the box around it
    // stays.
    toggle->graphic = check;
    toggle->onValueChanged.AddListener([pageRef](bool) {
        if (pageRef) pageRef->RefreshStartGameText();
    });
    page->TGEasyMode = toggle;
    Localized(Label("TxtEasyMode", easy, {300, 48}, {40, 0}, looks.FontSize * 0.8f), "ui_easyMode");

    eng::Ref<UIPanelChooseCharactor> ref = &panel;
    auto* next = Button("GOBtnNext", pageGo, looks.MenuButtonSize, {170, -540}, looks.MainButtonColor, [ref] {
        if (ref) ref->TryStartOrOpenDifficultyCtrl();
    });
    // Button hands back its label, so the button object itself is the label's parent.
    page->GOBtnNext = next->gameObject()->parent();
    page->TxtOnBtnNext = next;
    Localized(Button("BtnBack", pageGo, {260, looks.MenuButtonSize.y}, {-220, -540}, looks.ButtonColor,
                     [ref] {
                         if (ref) ref->ShowSelectMainClass();
                     }),
              "ui_back");
    page->TipDispParent = pageGo;
    auto* tip = Label("TxtTip", pageGo, {600, 90}, {0, looks.CharRowY - looks.CharOptionSize.y / 2 - 60},
                      looks.FontSize * 0.7f);
    tip->gameObject()->SetActive(false);
    page->TxtTip = tip;
    // Hidden because the class page comes first.
    pageGo->SetActive(false);
    return page;
}
}  // namespace

// Each screen is created only if the canvas has no child of that name, but the canvas's fields are
// set on every call, so they also find screens that were there before.
void BuildMenuScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    if (!canvasGo->Find("UIPanelChooseCharactor")) {
        auto* root = Stretched("UIPanelChooseCharactor", canvasGo);
        root->SetActive(false);
        Box("ImgBG", root, {}, {}, UIMenuLooks::Get().BackColor, true)->rectTransform()->Stretch();
        auto* panel = root->AddComponent<UIPanelChooseCharactor>();
        // The character page comes first, as the class page takes it as an argument.
        UIChooseSubClass* sub = BuildCharacterPage(*panel, root);
        BuildClassPage(*panel, root, sub);
        panel->ChooseSubClass = sub;
    }
    canvas.PanelChooseCharactor = canvasGo->FindComponent<UIPanelChooseCharactor>("UIPanelChooseCharactor");
    canvas.DifficultyV2Ctrl = BuildDifficultyV2Ctrl(canvasGo);
    if (!canvasGo->Find("UIDeadSpace")) {
        auto* go = eng::GameObject::Create("UIDeadSpace", canvasGo);
        go->SetActive(false);
        auto* dead = go->AddComponent<UIDeadSpace>();
        // The animator starts with an empty list; PlayDeadSpaceAnim fills it on first use.
        dead->SAnim = go->AddComponent<Simple2DAnimator>();
    }
    canvas.DeadSpace = canvasGo->FindComponent<UIDeadSpace>("UIDeadSpace");
}
