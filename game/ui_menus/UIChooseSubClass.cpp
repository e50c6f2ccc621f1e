/*
 * Fills the character page for one class and keeps its texts in step with the chosen character.
 * ShowSubClass stores the class key, rebuilds the row of options and selects the first one; a
 * press on an option finds the page through PageOf and selects that one instead. The choice has no
 * field of its own: it is read back from the option whose selection frame is active, so the frames
 * must be set before the page is refreshed. The refresh then works out the shown numbers, widgets
 * and lock text from the character's definition and the profile.
 */
#include "game/ui_menus/UIChooseSubClass.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/cards/CardBackpackV3.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/PoolFactory.h"
#include "game/core/Simple2DAnimator.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UILegendArtifact.h"

namespace {
// The children are copied out first, so the loop does not walk the parent's own list while they
// are being destroyed.
void DestroyChildren(eng::GameObject* parent) {
    std::vector<eng::GameObject*> children;
    for (auto& child : parent->children()) children.push_back(child.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it) eng::DestroyImmediate(*it);
}

// Callers here accept null: talents then count as 0, no win is assumed and the characters with a
// progress condition stay locked.
GameProfileData* Profile() {
    auto* gpc = GamePlayCtrl::Instance();
    return gpc ? gpc->GetProfileData() : nullptr;
}

// Walks up from the object itself to the nearest page above it. An option used outside the page,
// as on the game-over result, finds none, and its pointer handlers then do nothing.
UIChooseSubClass* PageOf(eng::GameObject* go) {
    for (eng::GameObject* p = go; p; p = p->parent())
        if (auto* page = p->GetComponent<UIChooseSubClass>()) return page;
    return nullptr;
}

// Null for any other category, which leaves the character's HP without a talent bonus.
const char* HPTalentOf(const std::string& category) {
    if (category == "Warrior") return "talV3_initMaxHPPercentWarrior";
    if (category == "Wizard") return "talV3_initMaxHPPercentWizard";
    if (category == "Trickster") return "talV3_initMaxHPPercentTrickster";
    return nullptr;
}

// A starting thing's widget from the pool: made under the live canvas so that it wakes even while
// the page is being built hidden, then moved onto the centre of its parent.
template <class T>
T* SpawnDisp(const std::string& path, eng::GameObject* parent) {
    PoolFactory* pool = PoolFactory::Instance();
    if (!pool || !parent) return nullptr;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // Without a live canvas the widget is made directly under its final parent, and the move below
    // changes nothing.
    T* w = pool->Spawn<T>(path, canvas ? canvas->gameObject() : parent, true);
    if (!w) {
        eng::Log::Error("character page: the template " + path + " cannot be made; no starting thing is shown");
        return nullptr;
    }
    w->gameObject()->SetParent(parent, false);
    eng::RectTransform::Of(w->gameObject())->anchoredPosition = {0, 0};
    return w;
}

}  // namespace

// ---- character options ----

UICharacerOption* UICharacerOption::Create(eng::GameObject* parent, PlayerCharactorDefine* def) {
    eng::GameObject* go = eng::Templates::Instantiate(kPrefab, parent);
    UICharacerOption* option = go ? go->GetComponent<UICharacerOption>() : nullptr;
    if (!option) {
        if (go) {
            eng::Log::Error(std::string("the template \"") + kPrefab + "\" has no UICharacerOption");
            eng::DestroyImmediate(go);
        }
        return nullptr;
    }
    // Awake resolves the parts as well. The lines below need them whether or not it has run, and a
    // second call only looks up fields that are still empty.
    option->ResolveParts();
    option->CharacterDefine = def;
    // The frame goes off before PlayAnim below, which chooses the animation by the frame's state.
    if (option->GOSelected) option->GOSelected->SetActive(false);
    if (auto* name = option->TxtName ? option->TxtName->GetComponent<eng::LocalizedText>() : nullptr)
        name->SetKey(def ? def->CharactorNameKey : std::string());
    option->PlayAnim();
    return option;
}

void UICharacerOption::ResolveParts() {
    eng::GameObject* go = gameObject();
    if (!GOSelected) GOSelected = go->Find("GOSelected");
    if (!GOLocked) GOLocked = go->Find("GOLocked");
    if (!TxtName) TxtName = go->FindComponent<eng::Text>("TxtName");
    if (!SAnim) SAnim = go->FindComponent<Simple2DAnimator>("SAnim");
    if (!SAnim) return;
    // An image set beforehand is kept; otherwise the one on the animator's own object is used.
    // PlayAnim skips the sizing when there is none.
    if (!SAnim->Img) SAnim->Img = SAnim->gameObject()->GetComponent<eng::Image>();
    // The characters are known once the configuration is loaded, after the template was read.
    if (SAnim->AnimDefList.empty()) FillCharactorAnims(*SAnim);
}

void UICharacerOption::RegisterComponent() { eng::ComponentRegistry::Register<UICharacerOption>("UICharacerOption"); }

// The selection frame decides which animation plays: for the key "Warrior_Hero" a selected option
// plays "Warrior_Hero", any other "Warrior_Hero_static". It has to be called again after each
// change of the frame.
void UICharacerOption::PlayAnim() {
    if (!CharacterDefine) return;
    const std::string& key = CharacterDefine->CharactorNameKey;
    if (SAnim) {
        SAnim->PlayAnimByNameWithRestart(GOSelected && GOSelected->activeSelf() ? key : key + "_static");
        // Comes after the animation call, as the native size is that of the sprite the image holds
        // at that moment.
        if (SAnim->Img) SAnim->Img->SetNativeSize();
    }
    // The mark is only switched on here; for other characters it keeps the state it has in the
    // template.
    if (CharacterDefine->IsLockedInEA && GOLocked) GOLocked->SetActive(true);
}

// Only characters with IsLockedInEA bring up the tip. The locks that depend on progress are
// explained by the page's lock text once the character is selected.
void UICharacerOption::OnPointerEnter(eng::PointerEventData&) {
    if (CharacterDefine && CharacterDefine->IsLockedInEA)
        if (auto* page = PageOf(gameObject())) page->ShowTip("tipThisIsInDev", "tipThisIsInDev_desc");
}

void UICharacerOption::OnPointerExit(eng::PointerEventData&) {
    if (CharacterDefine && CharacterDefine->IsLockedInEA)
        if (auto* page = PageOf(gameObject())) page->HideTip();
}

void UICharacerOption::OnPointerDown(eng::PointerEventData&) {
    // A character with IsHideInfo ignores the press. A locked one can still be selected, and the
    // page then tells why it is locked.
    if (!CharacterDefine || CharacterDefine->IsHideInfo) return;
    auto* page = PageOf(gameObject());
    if (page && page->gameObject()->activeInHierarchy()) page->SelectTheCharacter(this);
}

// ---- the page ----

void UIChooseSubClass::ShowSubClass(const std::string& mainClassKey) {
    MainClassKey = mainClassKey;
    gameObject()->SetActive(true);
    if (TxtClassDesc) TxtClassDesc->text = eng::Localization::Translate(mainClassKey + "_desc");
    InitToChooseCharacters();
    // A class without options still needs the refresh, or the button, lock text and easy-mode
    // toggle of the class shown before would stay.
    if (!CharacerOptionList.empty())
        SelectTheCharacter(CharacerOptionList.front().Get());
    else
        RefreshDispOfSelectedCharacter();
}

void UIChooseSubClass::InitToChooseCharacters() {
    if (PadBG) {
        PadBG->SetSprite("Sprites/UI/CharactorChoose/" + MainClassKey + "_BigBG");
        // Without the class's picture the page keeps its plain dark colour.
        const bool art = PadBG->sprite && !PadBG->sprite->isPlaceholder();
        if (!art) PadBG->sprite.reset();
        PadBG->color = art ? eng::Color::White() : UIMenuLooks::Get().BackColor;
    }
    // Emptied ahead of the early returns below, so that after a failure the list holds no option
    // of the previous class.
    CharacerOptionList.clear();
    std::vector<PlayerCharactorDefine*> defs;
    if (GameAPPGlobal::Conf_PlayerCharactorDefines)
        defs = GameAPPGlobal::Conf_PlayerCharactorDefines->GetAllOfTheCategory(MainClassKey);
    if (!CharacterParentTrans) return;
    DestroyChildren(CharacterParentTrans.Get());
    if (defs.empty()) {
        eng::Log::Error("the class \"" + MainClassKey + "\" has no character to choose");
        return;
    }
    const UIMenuLooks& looks = UIMenuLooks::Get();
    // Centres the row on 0: with a gap of G, one character stands at 0, two at -G/2 and G/2, three
    // at -G, 0 and G. The size is cast before the subtraction so that the sum is done in signed
    // floats.
    float x = -(static_cast<float>(defs.size()) - 1) * looks.CharOptionGap / 2;
    for (PlayerCharactorDefine* def : defs) {
        UICharacerOption* option = UICharacerOption::Create(CharacterParentTrans.Get(), def);
        // The same template would fail for the rest too, so the row ends with the options made so
        // far.
        if (!option) return;
        auto* rt = eng::RectTransform::Of(option->gameObject());
        rt->sizeDelta = looks.CharOptionSize;
        rt->anchoredPosition = {x, 0};
        CharacerOptionList.emplace_back(option);
        x += looks.CharOptionGap;
    }
}

// Exactly the option passed in gets the frame, and every option's animation is started again to
// match its new state. An option that is not in the list leaves nothing selected.
void UIChooseSubClass::SelectTheCharacter(UICharacerOption* coption) {
    for (auto& option : CharacerOptionList) {
        if (!option) continue;
        if (option->GOSelected) option->GOSelected->SetActive(option.Get() == coption);
        option->PlayAnim();
    }
    // Must follow the loop, because the refresh finds the character by the active frame.
    RefreshDispOfSelectedCharacter();
    // This also runs when the page opens on a class, since ShowSubClass selects the first option
    // through this method.
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource("UI/Click/Charactor", true, true, true);
}

// The first option with an active frame is the answer. It asks activeSelf, not the state in the
// hierarchy, so the choice can be read even while the page is hidden.
UICharacerOption* UIChooseSubClass::GetGetSelectedCharacterOption() const {
    for (auto& option : CharacerOptionList)
        if (option && option->GOSelected && option->GOSelected->activeSelf()) return option.Get();
    return nullptr;
}

PlayerCharactorDefine* UIChooseSubClass::GetSelectedCharacterDefine() const {
    UICharacerOption* option = GetGetSelectedCharacterOption();
    return option ? option->CharacterDefine : nullptr;
}

bool UIChooseSubClass::IsEasyMode() const { return TGEasyMode && TGEasyMode->isOn(); }

int UIChooseSubClass::TalentValue(const GameProfileData* profile, const std::string& talKey) {
    if (!profile || !GameAPPGlobal::Conf_Talent) return 0;
    UpgradeItem* def = GameAPPGlobal::Conf_Talent->GetDefineByKey(talKey);
    if (!def) return 0;
    // The level is written into a copy, because the definition is shared configuration and must
    // not take on one profile's level.
    UpgradeItem held = *def;
    held.CurrLevel = profile->GetTalentLevel(talKey);
    return held.CurrLevel > 0 ? held.GetEffectVal() : 0;
}

void UIChooseSubClass::FillIconRow(eng::GameObject* row, int count) {
    if (!row) return;
    eng::GameObject* layout = row->Find("HoriLayout");
    eng::GameObject* tmpl = nullptr;
    // Only the row's direct children are searched, so a copy inside the layout is not taken for
    // the template even if it bears the same name.
    for (auto& child : row->children())
        if (child->name() == "disp_template") tmpl = child.get();
    if (!layout || !tmpl) return;
    // The old icons go first, so repeated calls do not add up; a count of 0 or less leaves the
    // layout empty.
    DestroyChildren(layout);
    for (int i = 0; i < count; ++i) { eng::GameObject::Clone(tmpl, layout)->SetActive(true); }
}

void UIChooseSubClass::RefreshDispOfSelectedCharacter() {
    PlayerCharactorDefine* def = GetSelectedCharacterDefine();
    // A class without characters shows neither a character nor a way on.
    if (GOBtnNext) GOBtnNext->SetActive(def && !def->IsLockedInEA);
    if (!def) {
        if (GOLockReason) GOLockReason->SetActive(false);
        if (GOEasyMode) GOEasyMode->SetActive(false);
        return;
    }
    GameProfileData* profile = Profile();
    // The talent is a percentage of the base HP and the bonus is rounded up: with 75 HP and a
    // value of 10 the bonus is 7.5, raised to 8, and the page shows 83.
    int maxHP = def->HPMax;
    if (const char* hpTalent = HPTalentOf(def->CharactorCategoryKey))
        if (int p = TalentValue(profile, hpTalent); p > 0)
            maxHP += static_cast<int>(std::ceil(static_cast<float>(p) * static_cast<float>(def->HPMax) / 100.0f));
    // Money and item slots grow by the talent's value itself, not by a percentage: 3 slots and a
    // value of 1 show 4.
    int money = def->Money;
    if (int v = TalentValue(profile, "talV3_initMoney"); v > 0) money += v;
    int slots = def->ItemSlots;
    if (int v = TalentValue(profile, "talV3_moreItemSlot"); v > 0) slots += v;

    if (TxtCharacterName) TxtCharacterName->text = eng::Localization::Translate(def->CharactorNameKey);
    if (TxtCharacterDesc) TxtCharacterDesc->text = eng::Localization::Translate(def->CharactorNameKey + "_desc");
    if (TxtMaxHP) TxtMaxHP->text = std::to_string(maxHP);
    if (TxtMoney) TxtMoney->text = std::to_string(money);
    if (TxtItemSlots) TxtItemSlots->text = std::to_string(slots);
    if (TxtHandCards) TxtHandCards->text = std::to_string(def->HandCardAmt);
    FillIconRow(MOVPPropParent.Get(), def->WalkStepPoint);
    // Only this category shows the AP row; for the others it is hidden and its old icons are left
    // unused.
    bool warrior = def->CharactorCategoryKey == "Warrior";
    if (APPropParent) {
        APPropParent->SetActive(warrior);
        if (warrior) FillIconRow(APPropParent.Get(), def->AP);
    }

    // The first starting artifact and item, their tips over the page; an empty or unknown key
    // hides its widget.
    std::shared_ptr<LegendArtifactDefine> la;
    if (!def->InitLA.empty() && GameAPPGlobal::LegendArtifactLoader)
        la = GameAPPGlobal::LegendArtifactLoader->GetDefine(def->InitLA.front(), true);
    // A failed spawn leaves LADisp empty, so it is tried again at the next refresh that has an
    // artifact to show. The item below works the same way.
    if (la && !LADisp) LADisp = SpawnDisp<UILegendArtifact>("Prefabs/UI/UILegendArtifact", LADispParent.Get());
    if (LADisp) {
        LADisp->gameObject()->SetActive(la != nullptr);
        if (la) {
            LADisp->TipDispParent = TipDispParent;
            LADisp->Show(la, true);
            if (LADisp->ImgIcon) LADisp->ImgIcon->material = nullptr;
        }
    }
    std::shared_ptr<ItemsV3Define> item;
    if (!def->InitItems.empty() && !def->InitItems.front().empty() && GameAPPGlobal::ItemV3Loader)
        item = GameAPPGlobal::ItemV3Loader->GetDefine(def->InitItems.front(), true);
    if (item && !ItemDisp) ItemDisp = SpawnDisp<UIItemV3>(UIItemV3::kPrefab, ItemDispParent.Get());
    if (ItemDisp) {
        ItemDisp->gameObject()->SetActive(item != nullptr);
        if (item) ItemDisp->SetItemDefine(item, TipDispParent.Get(), nullptr);
    }

    // IsLockedInEA comes first, so its text is shown even when a progress condition is unmet too.
    // Any reason shows the lock text and takes away the easy-mode choice.
    std::optional<std::string> reason;
    if (def->IsLockedInEA)
        reason = "tipThisIsInDev_desc";
    else
        reason = GetCharactorLockReason(def->CharactorNameKey);
    if (GOLockReason) GOLockReason->SetActive(reason.has_value());
    if (reason && TxtLockReason) TxtLockReason->text = eng::Localization::Translate(*reason);
    if (GOEasyMode) GOEasyMode->SetActive(!reason.has_value());
    // Each refresh starts with easy mode off. The toggle's listeners are not told, so the button
    // text is renewed by hand, and only after this line because it reads the toggle.
    if (TGEasyMode) TGEasyMode->SetIsOnWithoutNotify(false);
    RefreshStartGameText();
}

// A character that has won at least once is offered the hard text unless easy mode is on. With no
// win, or with the toggle on, the plain start text stays.
void UIChooseSubClass::RefreshStartGameText() {
    PlayerCharactorDefine* def = GetSelectedCharacterDefine();
    if (!def || !TxtOnBtnNext) return;
    GameProfileData* profile = Profile();
    bool hasWin = profile && profile->ProfileStat &&
                  profile->ProfileStat->GetCharactorWinOrLoseAmt(def->CharactorNameKey, true) >= 1;
    TxtOnBtnNext->text = eng::Localization::Translate(hasWin && !IsEasyMode() ? "ui_difficultyHard" : "ui_startGame");
}

void UIChooseSubClass::ShowCardDeck() {
    // The chosen character's starting deck in the deck view, until the card list panel joins
    // this page.
    PlayerCharactorDefine* def = GetSelectedCharacterDefine();
    UICardV3Backpack* view = UICardV3Backpack::OnCanvas();
    if (!def || !view) return;
    // The list is a local that ends with this method, so the pointer handed to the view is valid
    // only during the call.
    const auto cards = CardBackpackV3::StartingCards(def->InitCards);
    view->ShowOtherCards(&cards);
}

// Returns the text key of the first unmet condition; a character not named here is open. Without a
// profile every character named here is locked.
std::optional<std::string> UIChooseSubClass::GetCharactorLockReason(const std::string& charactorKey) {
    GameProfileData* profile = Profile();
    GameStatCollectorORV* stat = profile ? profile->ProfileStat.get() : nullptr;
    auto passedChapter1 = [stat](const char* key) { return stat && stat->GetCharactorChapterPassCnt(key, 1) >= 1; };
    if (charactorKey == "Warrior_Defense" && !passedChapter1("Warrior_Hero")) return "char_unlock_chapter1Hero";
    if (charactorKey == "Warrior_Berserker" && (!profile || profile->GetTalentLevel("talV3_restOrMeat") < 1))
        return "char_unlock_talentMeat";
    if (charactorKey == "Wizard_Lightning" && !passedChapter1("Wizard_Fire")) return "char_unlock_chapter1WF";
    if (charactorKey == "Trickster_FS") {
        int unlocked = 0, sum = 0;
        if (profile && GameAPPGlobal::Conf_Talent)
            for (const auto& item : GameAPPGlobal::Conf_Talent->UpgradeItems) {
                int lv = profile->GetTalentLevel(item.NameKey);
                unlocked += lv > 0;
                sum += lv;
            }
        // The lock holds only while both numbers fall short. Nineteen talents at level 1 give 19
        // and 19 and stay locked; five talents at level 4 give a sum of 20 and open the character.
        if (unlocked <= 19 && sum < 20) return "char_unlock_soshopUnlock";
    }
    return std::nullopt;
}

// One text carries both parts, the name on the first line and the description under it. It stays
// up until HideTip, which the option calls when the pointer leaves.
void UIChooseSubClass::ShowTip(const std::string& nameKey, const std::string& textKey) {
    if (!TxtTip) return;
    TxtTip->text = eng::Localization::Translate(nameKey) + "\n" + eng::Localization::Translate(textKey);
    TxtTip->gameObject()->SetActive(true);
}

void UIChooseSubClass::HideTip() {
    if (TxtTip) TxtTip->gameObject()->SetActive(false);
}
