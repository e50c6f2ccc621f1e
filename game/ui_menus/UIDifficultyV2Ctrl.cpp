/*
 * Lets the player pick a difficulty level and roll for chaos options before a run. CheckAndOpen
 * switches the panel on, and OnEnable then rebuilds the progress points, picks the highest open
 * level and refreshes the chaos area, in that order. What is open follows from LadderSubject,
 * which is read afresh from the character page and the profile's statistics on each refresh. The
 * level area owns currLevel, and after a step or a click it tells the chaos area to redraw, since
 * that area depends on the level. GetCurrLevel and GetSelectedOptions hand the choice to the
 * caller.
 */
#include "game/ui_menus/UIDifficultyV2Ctrl.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/core/Simple2DAnimator.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"

// Each field here is also named in CG_RECORD_READ below, so a new one belongs in both places.
struct UIDifficultyV2Looks {
    eng::Color BackColor = UIMenuLooks::Get().BackColor;
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color MainButtonColor = UIPalette::Get().Confirm;
    eng::Color SelectColor = UIPalette::Get().Accent;
    eng::Color PassedColor{0.35f, 0.6f, 0.3f, 1};
    eng::Color CurrToGoColor{0.85f, 0.6f, 0.2f, 1};
    eng::Color NotPassedColor{0.25f, 0.25f, 0.3f, 1};
    eng::Color LockedColor{0.3f, 0.2f, 0.2f, 1};
    eng::Color PriceColor{137 / 255.f, 104 / 255.f, 80 / 255.f, 1};
    float FontSize = 26;
    eng::Vec2 CharImgSize{220, 220};
    float CharImgY = 420;
    float LevelTextY = 260;
    float LevelDescY = 190;
    eng::Vec2 LevelDescSize{640, 80};
    float LevelButtonX = 250;
    eng::Vec2 LevelButtonSize{80, 70};
    float PointRowY = 90;
    float PointCell = 64;
    eng::Vec2 HeadIconSize{36, 36};
    eng::Vec2 ChaosAreaSize{680, 420};
    float ChaosAreaY = -250;
    eng::Vec2 OptionSize{300, 120};
    eng::Vec2 DiceSize{110, 110};
    // The dice's row over the options: in its middle before a roll, to one side after.
    float DiceRowY = 70;
    float DiceCenterX = 0;
    float DiceSideX = -230;
    float OptionRowY = -100;
    float ButtonY = -560;
    eng::Vec2 ButtonSize{280, 76};
};
CG_RECORD_READ(UIDifficultyV2Looks, BackColor, PadColor, ButtonColor, MainButtonColor, SelectColor, PassedColor,
               CurrToGoColor, NotPassedColor, LockedColor, PriceColor, FontSize, CharImgSize, CharImgY, LevelTextY,
               LevelDescY, LevelDescSize, LevelButtonX, LevelButtonSize, PointRowY, PointCell, HeadIconSize,
               ChaosAreaSize, ChaosAreaY, OptionSize, DiceSize, DiceRowY, DiceCenterX, DiceSideX, OptionRowY, ButtonY,
               ButtonSize)

namespace {
using namespace MenuWidgets;

constexpr const char* kHeadDir = "Sprites/UI/DifficultyV2/";

const UIDifficultyV2Looks& Looks() { return LooksAsset<UIDifficultyV2Looks>("UIDifficultyV2Looks"); }

std::string T(const std::string& key) { return eng::Localization::Translate(key); }

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Copies the child pointers first, because destroying a child changes the list that would
// otherwise be walked.
void ClearChildren(eng::GameObject* parent) {
    if (!parent) return;
    std::vector<eng::GameObject*> kids;
    for (auto& c : parent->children()) kids.push_back(c.get());
    for (auto* c : kids) eng::DestroyImmediate(c);
}

// Gives null when the canvas, the choice panel or the page is absent, so callers need to test just
// the result.
UIChooseSubClass* CharacterPage() {
    auto* canvas = UIGameCanvas::Instance();
    auto* choose = canvas ? canvas->PanelChooseCharactor.Get() : nullptr;
    return choose ? choose->ChooseSubClass.Get() : nullptr;
}

GameProfileData* Profile() {
    auto* gpc = GamePlayCtrl::Instance();
    return gpc ? gpc->GetProfileData() : nullptr;
}

GameStatCollectorORV* ProfileStat() {
    GameProfileData* p = Profile();
    return p ? p->ProfileStat.get() : nullptr;
}

void SetInteractable(const eng::Ref<eng::GameObject>& go, bool on) {
    if (!go) return;
    if (auto* b = go->GetComponent<eng::Button>()) b->interactable = on;
}
}  // namespace

// ---- the subject ----

LadderSubject LadderSubject::Current() {
    // Charactor stays null when no page or selection exists, and callers treat that as nothing to
    // show. ClassLevel belongs to the character's category, not to the character, so a pass by one
    // member opens the next level for its whole class.
    LadderSubject s;
    UIChooseSubClass* page = CharacterPage();
    s.Charactor = page ? page->GetSelectedCharacterDefine() : nullptr;
    if (s.Charactor)
        if (GameStatCollectorORV* stat = ProfileStat())
            s.ClassLevel = stat->GetMaxPassedDifficultyV2LevelOfClass(s.Charactor->CharactorCategoryKey);
    return s;
}

int LadderSubject::Levels() {
    return GameAPPGlobal::Conf_DifficultyV2 ? static_cast<int>(GameAPPGlobal::Conf_DifficultyV2->DifficultyLevels.size())
                                            : 0;
}

// ---- a progress point ----

void UIDifficultyProgPoint::SetInfo(int lv, const std::string& cls) {
    level = lv;
    classKey = cls;
}

// Compares addresses, not the objects referred to, so the argument must be one of this point's own
// three members. A copy of such a Ref would match none of them and hide all three pictures.
void UIDifficultyProgPoint::ShowOnly(const eng::Ref<eng::GameObject>& which) {
    for (auto* img : {&ImgPassed, &ImgCurrToGo, &ImgNotPassed}) Show(*img, img == &which);
}

void UIDifficultyProgPoint::ShowAsPassed() { ShowOnly(ImgPassed); }
void UIDifficultyProgPoint::ShowAsCurrToGo() { ShowOnly(ImgCurrToGo); }
void UIDifficultyProgPoint::ShowAsNotPassed() { ShowOnly(ImgNotPassed); }
// The picture that is switched on is itself the record of the point's state; there is no separate
// flag. activeSelf ignores the parents, so the answer holds while the panel is hidden too.
bool UIDifficultyProgPoint::IsPassed() const { return ImgPassed && ImgPassed->activeSelf(); }
bool UIDifficultyProgPoint::IsCurrToGo() const { return ImgCurrToGo && ImgCurrToGo->activeSelf(); }

void UIDifficultyProgPoint::CheckSelectedShow(int lv) {
    if (lv == level) {
        Show(ImgSelected, true);
        // Just the selected point carries head icons, and just when it is passed; moving the
        // selection away removes them.
        if (IsPassed()) ShowCurrPassedIcons();
    } else {
        Show(ImgSelected, false);
        DestroyHeadIcons();
    }
}

void UIDifficultyProgPoint::DestroyHeadIcons() { ClearChildren(HeadIconParent.Get()); }

void UIDifficultyProgPoint::ShowCurrPassedIcons() {
    DestroyHeadIcons();
    if (classKey.empty() || !IsPassed() || !HeadIconParent || !GameAPPGlobal::Conf_PlayerCharactorDefines) return;
    GameStatCollectorORV* stat = ProfileStat();
    const UIDifficultyV2Looks& l = Looks();
    for (PlayerCharactorDefine* def : GameAPPGlobal::Conf_PlayerCharactorDefines->GetAllOfTheCategory(classKey)) {
        if (!def || def->IsLockedInEA) continue;
        // Each unlocked character of the class gets one icon: its own picture after at least one
        // pass at this level, otherwise the one named "Empty". Without statistics all of them are
        // "Empty".
        const bool passed = stat && stat->GetPassedTimesDifficultyOfChar(def->CharactorNameKey, level) >= 1;
        const std::string sprite = kHeadDir + (passed ? def->CharactorNameKey : std::string("Empty"));
        // Named by its sprite, so a missing picture still says what it stands for.
        auto* img = Box(sprite, HeadIconParent.Get(), l.HeadIconSize, {}, {1, 1, 1, 1}, false);
        img->sprite = eng::Sprite::Load(sprite);
    }
}

void UIDifficultyProgPoint::OnPointerClick(eng::PointerEventData&) {
    // Points beyond the next level to beat ignore clicks. Point levels begin at 1, so normal
    // difficulty, level 0, is reached with the left button and not by a point.
    if (!LevelCtrl || !(IsPassed() || IsCurrToGo())) return;
    LevelCtrl->SetToLevel(level);
}

// ---- the level area ----

std::vector<UIDifficultyProgPoint*> UIDifficultyV2LevelCtrl::Points() const {
    std::vector<UIDifficultyProgPoint*> out;
    if (!ProgPointParent) return out;
    // Children already being destroyed are left out, so nobody is handed a point about to vanish.
    for (auto& c : ProgPointParent->children())
        if (auto* p = c->GetComponent<UIDifficultyProgPoint>(); p && !c->IsDestroying()) out.push_back(p);
    return out;
}

void UIDifficultyV2LevelCtrl::RefreshProgress() {
    LadderSubject s = LadderSubject::Current();
    if (!s.Charactor || !ProgPointParent) return;
    ClearChildren(ProgPointParent.Get());
    const UIDifficultyV2Looks& l = Looks();
    const int levels = LadderSubject::Levels();
    // Centres the row on its parent: ten levels with cells of 64 start at -9 * 64 / 2 = -288 and
    // end at 288.
    const float left = -(levels - 1) * l.PointCell / 2;
    for (int i = 0; i < levels; ++i) {
        auto* go = Box("Point_" + std::to_string(i + 1), ProgPointParent.Get(), {l.PointCell - 8, l.PointCell - 8},
                       {left + i * l.PointCell, 0}, {0, 0, 0, 0}, true)
                       ->gameObject();
        auto* p = go->AddComponent<UIDifficultyProgPoint>();
        p->LevelCtrl = this;
        const eng::Vec2 inner{l.PointCell - 16, l.PointCell - 16};
        p->ImgSelected = Box("ImgSelected", go, {l.PointCell - 4, l.PointCell - 4}, {}, l.SelectColor, false)->gameObject();
        p->ImgPassed = Box("ImgPassed", go, inner, {}, l.PassedColor, false)->gameObject();
        p->ImgCurrToGo = Box("ImgCurrToGo", go, inner, {}, l.CurrToGoColor, false)->gameObject();
        p->ImgNotPassed = Box("ImgNotPassed", go, inner, {}, l.NotPassedColor, false)->gameObject();
        Label("TxtLv", go, inner, {}, l.FontSize * 0.8f)->text = std::to_string(i + 1);
        auto* heads = Node("HeadIconParent", go, {l.HeadIconSize.x * 4, l.HeadIconSize.y}, {0, -l.PointCell * 0.9f});
        auto* row = heads->AddComponent<eng::HorizontalLayoutGroup>();
        row->spacing = 2;
        row->childControlWidth = row->childControlHeight = false;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        p->HeadIconParent = heads;
        p->ImgSelected->SetActive(false);
        // The level shown is i + 1 while i counts from 0, which is why the tests below compare i
        // with ClassLevel. With ClassLevel 2, points 1 and 2 are passed, point 3 is the one to
        // beat and the rest are not passed. When every level is passed, no point is marked as the
        // one to beat.
        p->SetInfo(i + 1, s.Charactor->CharactorCategoryKey);
        if (i < s.ClassLevel)
            p->ShowAsPassed();
        else if (i == s.ClassLevel)
            p->ShowAsCurrToGo();
        else
            p->ShowAsNotPassed();
    }
}

void UIDifficultyV2LevelCtrl::ResetCurrLevelToMaxUnlocked() {
    LadderSubject s = LadderSubject::Current();
    if (!s.Charactor) return;
    // Selects the first level not yet passed, or the last one when none is left: of ten levels,
    // ClassLevel 2 gives 3 and ClassLevel 10 gives 10.
    currLevel = LadderSubject::Levels() >= s.ClassLevel + 1 ? s.ClassLevel + 1 : s.ClassLevel;
    RefreshCtrlArea();
}

// Redraws everything in the level area that depends on currLevel. The chaos area is not touched,
// so the methods that change the level refresh it themselves.
void UIDifficultyV2LevelCtrl::RefreshCtrlArea() {
    LadderSubject s = LadderSubject::Current();
    if (!s.Charactor) return;
    const int levels = LadderSubject::Levels();
    SetText(TxtCurrLevel, T("ui_difficultyHard") + " " + std::to_string(currLevel));
    if (currLevel > 0) {
        const int pct =
            GameAPPGlobal::Conf_DifficultyV2 ? GameAPPGlobal::Conf_DifficultyV2->GetSumExtraSoulOrbPercent(currLevel) : 0;
        SetText(TxtCurrLevelDesc, T("dfv2_lv_" + std::to_string(currLevel)) + " [" + T("w_soulOrbs") + "+" +
                                      std::to_string(pct) + "%]");
    } else {
        // Level 0 is the normal difficulty: it has no number and no soul orb bonus, so this
        // replaces the text set above.
        SetText(TxtCurrLevel, T("ui_difficultyNormal"));
        SetText(TxtCurrLevelDesc, T("ui_difficultyNormal"));
    }
    // The add button is visible while a higher level exists but can be pressed only up to
    // ClassLevel + 1. With ClassLevel 2 of ten levels it works at level 2, and at level 3 it is
    // shown but disabled.
    Show(BtnAddLv, currLevel < levels);
    Show(BtnRdcLv, currLevel > 0);
    SetInteractable(BtnAddLv, currLevel <= s.ClassLevel);
    for (UIDifficultyProgPoint* p : Points()) p->CheckSelectedShow(currLevel);
}

// Has no range check of its own: the hidden or disabled buttons set up by RefreshCtrlArea keep
// currLevel between 0 and the highest open level. Code that calls this or ReduceLevel directly
// must keep to the same range.
void UIDifficultyV2LevelCtrl::AddLevel() {
    ++currLevel;
    RefreshCtrlArea();
    if (ChaosCtrl) ChaosCtrl->RefreshDisp();
}

void UIDifficultyV2LevelCtrl::ReduceLevel() {
    --currLevel;
    RefreshCtrlArea();
    if (ChaosCtrl) ChaosCtrl->RefreshDisp();
}

void UIDifficultyV2LevelCtrl::SetToLevel(int lv) {
    LadderSubject s = LadderSubject::Current();
    // Repeats the limits of the add button, because a point's click does not pass through it. A
    // refused level leaves the selection as it was.
    if (!s.Charactor || lv > LadderSubject::Levels() || lv > s.ClassLevel + 1) return;
    currLevel = lv;
    RefreshCtrlArea();
    if (ChaosCtrl) ChaosCtrl->RefreshDisp();
}

void UIDifficultyV2LevelCtrl::UpdateCharImg() {
    UIChooseSubClass* page = CharacterPage();
    UICharacerOption* option = page ? page->GetGetSelectedCharacterOption() : nullptr;
    if (!ImgChar || !option || !option->SAnim || !option->SAnim->Img) return;
    // Takes the sprite the option shows at this moment; later frames of its animation are not
    // followed.
    ImgChar->sprite = option->SAnim->Img->sprite;
}

// ---- a chaos option ----

void UITglChaosOption::SetChaosKey(const std::string& key) {
    // The key serves both as the option's identity and as the translation key of its text. A new
    // option starts out checked, so a rolled option counts as selected until the player unchecks
    // it.
    chaosKey = key;
    SetText(TxtContenetDesc, T(key));
    if (TglChecked) TglChecked->SetIsOn(true);
    ShowAsAvailable();
}

void UITglChaosOption::ShowAsLocked() {
    Show(GOLockedLv6, true);
    Show(GOAvailable, false);
    Show(GOUnknown, false);
}

void UITglChaosOption::ShowAsAvailable() {
    Show(GOLockedLv6, false);
    Show(GOAvailable, true);
    Show(GOUnknown, false);
}

void UITglChaosOption::ShowAsUnknown() {
    Show(GOLockedLv6, false);
    Show(GOAvailable, false);
    Show(GOUnknown, true);
}

// ---- the chaos area ----

std::vector<UITglChaosOption*> UIDifficultyV2ChaosCtrl::Options() const {
    std::vector<UITglChaosOption*> out;
    if (!TglChaosParent) return out;
    for (auto& c : TglChaosParent->children())
        if (auto* o = c->GetComponent<UITglChaosOption>(); o && !c->IsDestroying()) out.push_back(o);
    return out;
}

void UIDifficultyV2ChaosCtrl::DestroyOptions() { ClearChildren(TglChaosParent.Get()); }

void UIDifficultyV2ChaosCtrl::PlaceDice(float x) {
    if (DicePosRectTrans)
        if (auto* rt = eng::RectTransform::Of(DicePosRectTrans.Get())) rt->anchoredPosition = {x, 0};
}

UITglChaosOption* UIDifficultyV2ChaosCtrl::AddOption() {
    if (!TglChaosParent) return nullptr;
    const UIDifficultyV2Looks& l = Looks();
    // The side is chosen by whether an option already exists, so the row is laid out for two and
    // must be emptied before a new roll. With a width of 300 the centres are -160 and 160, which
    // leaves a gap of 20.
    const float x = Options().empty() ? -l.OptionSize.x / 2 - 10 : l.OptionSize.x / 2 + 10;
    auto* go = Node("UITglChaosOption", TglChaosParent.Get(), l.OptionSize, {x, 0});
    auto* o = go->AddComponent<UITglChaosOption>();
    o->GOAvailable = Box("GOAvailable", go, l.OptionSize, {}, l.PadColor, false)->gameObject();
    auto* box = Box("TglChecked", o->GOAvailable.Get(), {44, 44}, {-l.OptionSize.x / 2 + 34, 0}, l.ButtonColor, true);
    auto* check = Box("Checkmark", box->gameObject(), {30, 30}, {}, l.SelectColor, false);
    auto* toggle = box->gameObject()->AddComponent<eng::Toggle>();
    toggle->graphic = check;
    o->TglChecked = toggle;
    o->TxtContenetDesc =
        Label("TxtContenetDesc", o->GOAvailable.Get(), {l.OptionSize.x - 80, l.OptionSize.y}, {30, 0}, l.FontSize * 0.7f);
    o->GOLockedLv6 = Box("GOLockedLv6", go, l.OptionSize, {}, l.LockedColor, false)->gameObject();
    auto* lockText = Label("TxtLocked", o->GOLockedLv6.Get(), l.OptionSize, {}, l.FontSize * 0.7f);
    lockText->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_chaosLockedSecond");
    o->GOUnknown = Box("GOUnknown", go, l.OptionSize, {}, l.NotPassedColor, false)->gameObject();
    Label("TxtUnknown", o->GOUnknown.Get(), l.OptionSize, {}, l.FontSize)->text = "?";
    // A fresh widget is locked and has no key until SetChaosKey is called.
    o->ShowAsLocked();
    return o;
}

void UIDifficultyV2ChaosCtrl::RefreshDisp() {
    LadderSubject s = LadderSubject::Current();
    if (!s.Charactor) return;
    // Begins from the normal difficulty's message and replaces it only once a level above 0 is
    // certain, so an early return still leaves one message showing. At a higher level, a class
    // without any passed level gets the second message instead of the dice.
    Show(GONotAvailableNormal, true);
    Show(GONotAvailableNotPassed1, false);
    Show(GOAvailable, false);
    if (!LevelCtrl || LevelCtrl->currLevel == 0) return;
    Show(GONotAvailableNormal, false);
    if (s.ClassLevel < 1) {
        Show(GONotAvailableNotPassed1, true);
        return;
    }
    Show(GOAvailable, true);
    // A roll is kept while the player steps through the levels; widgets are cleared and the dice
    // centred only when nothing is rolled. Passing through level 0 hides the rolled options but
    // does not lose them.
    if (genChaosOptions.empty()) {
        DestroyOptions();
        PlaceDice(DicePosCenterX);
    }
    if (GameProfileData* p = Profile()) SetText(TxtSoulOrbsAmt, std::to_string(p->SoulOrbsAmt));
}

// The colour is worked out when the pointer enters the dice: red if the profile has fewer orbs
// than the price. Having exactly the price is enough, as in CostSoulOrbsAndReroll.
void UIDifficultyV2ChaosCtrl::ShowPrice() {
    Show(GODicePrice, true);
    if (!TxtPrice) return;
    TxtPrice->text = "-" + std::to_string(ChaosPrice);
    GameProfileData* p = Profile();
    TxtPrice->color = p && p->SoulOrbsAmt < ChaosPrice ? eng::Color{1, 0, 0, 1} : Looks().PriceColor;
}

void UIDifficultyV2ChaosCtrl::HidePrice() { Show(GODicePrice, false); }

// Rolls new options for soul orbs. All checks come before the payment, so a refused roll changes
// neither the orbs nor the options on screen.
void UIDifficultyV2ChaosCtrl::CostSoulOrbsAndReroll() {
    LadderSubject s = LadderSubject::Current();
    GameProfileData* profile = Profile();
    if (!s.Charactor || !profile || profile->SoulOrbsAmt < ChaosPrice) return;
    // The keys on display are read from the widgets, so this has to happen before DestroyOptions.
    // They are left out of the draw, so a reroll does not bring back an option just seen: of five
    // keys with two shown, three remain.
    std::vector<std::string> shown;
    for (UITglChaosOption* o : Options())
        if (!o->ChaosKey().empty()) shown.push_back(o->ChaosKey());
    // These are pointers into the Conf_Chaos list, not copies, so that list must outlive their
    // use.
    std::vector<const ChaosOption*> candidates;
    if (GameAPPGlobal::Conf_Chaos)
        for (const ChaosOption& c : GameAPPGlobal::Conf_Chaos->ChaosOptionList)
            if (std::find(shown.begin(), shown.end(), c.Key) == shown.end()) candidates.push_back(&c);
    // A list with nothing new to offer charges nothing.
    if (candidates.empty()) return;
    profile->CostSoulOrbs(ChaosPrice);
    SetText(TxtSoulOrbsAmt, std::to_string(profile->SoulOrbsAmt));
    // Up to ClassLevel 3 one option is drawn, from 4 on two.
    genChaosOptions = RandomUtil::PickNItemUseWeightList(candidates, s.ClassLevel < 4 ? 1 : 2);
    DestroyOptions();
    if (UITglChaosOption* first = AddOption()) first->SetChaosKey(genChaosOptions.front()->Key);
    // The second widget is made even when one option was drawn, and it then stays in the locked
    // look that AddOption gives it. The size test covers a ClassLevel of 4 or more with a single
    // candidate left, where there is no second entry to read.
    UITglChaosOption* second = AddOption();
    if (second && s.ClassLevel > 3 && genChaosOptions.size() > 1) second->SetChaosKey(genChaosOptions[1]->Key);
    PlaceDice(DicePosSide);
}

std::vector<std::string> UIDifficultyV2ChaosCtrl::GetSelectedOptions() const {
    std::vector<std::string> keys;
    // An inactive parent counts as well, so a closed panel or normal difficulty yields an empty
    // list even if checked options still exist.
    if (!GOAvailable || !GOAvailable->activeInHierarchy()) return keys;
    // A widget without a key (the locked second one) is never selected.
    for (UITglChaosOption* o : Options())
        if (!o->ChaosKey().empty() && o->TglChecked && o->TglChecked->isOn()) keys.push_back(o->ChaosKey());
    return keys;
}

// Drops the roll and its widgets together. The dice keeps its side position until the next
// RefreshDisp finds nothing rolled and centres it.
void UIDifficultyV2ChaosCtrl::ResetOptions() {
    genChaosOptions.clear();
    DestroyOptions();
}

// ---- the panel ----

bool UIDifficultyV2Ctrl::CheckAndOpen() {
    // Returns false without opening when no character is selected, easy mode is on, or the
    // character's count is below 1, so the caller can tell whether the panel took over. A non-null
    // def implies a non-null page, which makes the IsEasyMode call valid.
    UIChooseSubClass* page = CharacterPage();
    PlayerCharactorDefine* def = page ? page->GetSelectedCharacterDefine() : nullptr;
    if (!def || page->IsEasyMode()) return false;
    GameStatCollectorORV* stat = ProfileStat();
    if (!stat || stat->GetCharactorWinOrLoseAmt(def->CharactorNameKey, true) < 1) return false;
    gameObject()->SetActive(true);
    return true;
}

void UIDifficultyV2Ctrl::OnEnable() {
    if (DifficultyV2LevelCtrl) {
        // The order matters: resetting the level marks the selected point, so the points must
        // already exist with their passed state. The chaos area comes last because it reads the
        // level chosen here.
        DifficultyV2LevelCtrl->RefreshProgress();
        DifficultyV2LevelCtrl->ResetCurrLevelToMaxUnlocked();
        DifficultyV2LevelCtrl->UpdateCharImg();
    }
    if (DifficultyV2ChaosCtrl) DifficultyV2ChaosCtrl->RefreshDisp();
}

void UIDifficultyV2Ctrl::StartRun() {
    auto* canvas = UIGameCanvas::Instance();
    // Confirms before closing, because GetSelectedOptions is empty once the panel is inactive.
    // GetCurrLevel has no such condition.
    if (canvas && canvas->PanelChooseCharactor) canvas->PanelChooseCharactor->ConfirmCharacter();
    CloseMe();
}

void UIDifficultyV2Ctrl::CloseMe() { gameObject()->SetActive(false); }

int UIDifficultyV2Ctrl::GetCurrLevel() const { return DifficultyV2LevelCtrl ? DifficultyV2LevelCtrl->CurrLevel() : 0; }

std::vector<std::string> UIDifficultyV2Ctrl::GetSelectedOptions() const {
    return DifficultyV2ChaosCtrl ? DifficultyV2ChaosCtrl->GetSelectedOptions() : std::vector<std::string>{};
}

void UIDifficultyV2Ctrl::ResetOptions() {
    if (DifficultyV2ChaosCtrl) DifficultyV2ChaosCtrl->ResetOptions();
}

// ---- building ----

namespace {
}  // namespace

UIDifficultyV2Ctrl* BuildDifficultyV2Ctrl(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (auto* existing = canvasGo->FindComponent<UIDifficultyV2Ctrl>("UIDifficultyV2Ctrl")) return existing;
    const UIDifficultyV2Looks& l = Looks();
    eng::GameObject* root = Stretched("UIDifficultyV2Ctrl", canvasGo);
    // Hidden before the components are added, so OnEnable first runs when both areas are built and
    // linked.
    root->SetActive(false);
    Box("ImgBG", root, {}, {}, l.BackColor, true)->rectTransform()->Stretch();
    auto* panel = root->AddComponent<UIDifficultyV2Ctrl>();
    eng::Ref<UIDifficultyV2Ctrl> pr = panel;

    // The level area.
    eng::GameObject* levelGo = Stretched("UIDifficultyV2LevelCtrl", root);
    auto* level = levelGo->AddComponent<UIDifficultyV2LevelCtrl>();
    eng::Ref<UIDifficultyV2LevelCtrl> lr = level;
    level->ImgChar = Box("ImgChar", levelGo, l.CharImgSize, {0, l.CharImgY}, {1, 1, 1, 1}, false);
    level->TxtCurrLevel = Label("TxtCurrLevel", levelGo, {400, 60}, {0, l.LevelTextY}, l.FontSize * 1.4f);
    level->TxtCurrLevelDesc = Label("TxtCurrLevelDesc", levelGo, l.LevelDescSize, {0, l.LevelDescY}, l.FontSize * 0.8f);
    // Returns the button object, the parent of the caption that Button gives back, because
    // RefreshCtrlArea shows, hides and disables the button as a whole.
    auto lvButton = [&](const char* name, const char* glyph, float x, std::function<void()> f) {
        eng::Text* t = Button(name, levelGo, l.LevelButtonSize, {x, l.LevelTextY}, l.ButtonColor, std::move(f));
        t->text = glyph;
        return t->gameObject()->parent();
    };
    level->BtnRdcLv = lvButton("BtnRdcLv", "<", -l.LevelButtonX, [lr] { if (lr) lr->ReduceLevel(); });
    level->BtnAddLv = lvButton("BtnAddLv", ">", l.LevelButtonX, [lr] { if (lr) lr->AddLevel(); });
    level->ProgPointParent = Node("ProgPointParent", levelGo, {l.ChaosAreaSize.x, l.PointCell}, {0, l.PointRowY});
    panel->DifficultyV2LevelCtrl = level;

    // The chaos area.
    eng::GameObject* chaosGo =
        Box("UIDifficultyV2ChaosCtrl", root, l.ChaosAreaSize, {0, l.ChaosAreaY}, l.PadColor, false)->gameObject();
    auto* chaos = chaosGo->AddComponent<UIDifficultyV2ChaosCtrl>();
    eng::Ref<UIDifficultyV2ChaosCtrl> cr = chaos;
    // The two areas refer to each other: the chaos area reads currLevel, and the level area calls
    // RefreshDisp after each change.
    chaos->LevelCtrl = level;
    level->ChaosCtrl = chaos;
    const eng::Vec2 area = l.ChaosAreaSize;
    chaos->GONotAvailableNormal =
        Localized(Label("GONotAvailableNormal", chaosGo, area, {}, l.FontSize), "ui_chaosNotAvailableNormal")->gameObject();
    chaos->GONotAvailableNotPassed1 =
        Localized(Label("GONotAvailableNotPassed1", chaosGo, area, {}, l.FontSize), "ui_chaosNotAvailableNotPassed1")
            ->gameObject();
    eng::GameObject* avail = Node("GOAvailable", chaosGo, area, {});
    chaos->GOAvailable = avail;
    Localized(Label("TxtChaosTitle", avail, {area.x, 50}, {0, area.y / 2 - 40}, l.FontSize), "ui_wordChaos");
    Localized(Label("TxtSoulOrbsCaption", avail, {200, 44}, {area.x / 2 - 200, area.y / 2 - 40}, l.FontSize * 0.8f),
              "w_soulOrbs");
    chaos->TxtSoulOrbsAmt = Label("TxtSoulOrbsAmt", avail, {80, 44}, {area.x / 2 - 50, area.y / 2 - 40}, l.FontSize * 0.8f);
    chaos->TglChaosParent = Node("TglChaosParent", avail, {area.x, l.OptionSize.y}, {0, l.OptionRowY});
    chaos->DicePosCenterX = l.DiceCenterX;
    chaos->DicePosSide = l.DiceSideX;
    eng::GameObject* diceRow = Node("DiceRow", avail, {area.x, l.DiceSize.y}, {0, l.DiceRowY});
    // The button and its price both hang under this node, so PlaceDice moves them together.
    eng::GameObject* dicePos = Node("DicePosRectTrans", diceRow, l.DiceSize, {chaos->DicePosCenterX, 0});
    chaos->DicePosRectTrans = dicePos;
    eng::Text* dice = Button("BtnDice", dicePos, l.DiceSize, {}, l.MainButtonColor, [cr] {
        if (cr) cr->CostSoulOrbsAndReroll();
    });
    Localized(dice, "ui_chaosDice");
    chaos->BtnDice = dice->gameObject()->parent();
    chaos->GODicePrice = Node("GODicePrice", dicePos, {l.DiceSize.x, 40}, {0, -l.DiceSize.y / 2 - 24});
    chaos->TxtPrice = Label("TxtPrice", chaos->GODicePrice.Get(), {l.DiceSize.x, 40}, {}, l.FontSize * 0.8f);
    chaos->GODicePrice->SetActive(false);
    // The dice's hover shows its price.
    struct Hover : eng::Component, eng::IPointerEnterHandler, eng::IPointerExitHandler {
        eng::Ref<UIDifficultyV2ChaosCtrl> ctrl;
        void OnPointerEnter(eng::PointerEventData&) override {
            if (ctrl) ctrl->ShowPrice();
        }
        void OnPointerExit(eng::PointerEventData&) override {
            if (ctrl) ctrl->HidePrice();
        }
    };
    chaos->BtnDice->AddComponent<Hover>()->ctrl = chaos;
    // Leaves just the normal difficulty's message on, the same state RefreshDisp starts from.
    avail->SetActive(false);
    chaos->GONotAvailableNotPassed1->SetActive(false);
    panel->DifficultyV2ChaosCtrl = chaos;

    Localized(Button("BtnBack", root, l.ButtonSize, {-l.ButtonSize.x / 2 - 20, l.ButtonY}, l.ButtonColor,
                     [pr] { if (pr) pr->CloseMe(); }),
              "ui_back");
    Localized(Button("BtnStart", root, l.ButtonSize, {l.ButtonSize.x / 2 + 20, l.ButtonY}, l.MainButtonColor,
                     [pr] { if (pr) pr->StartRun(); }),
              "ui_startGame");
    return panel;
}
