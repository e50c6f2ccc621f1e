/*
 * Runs the first step of the character choice: one option per class, which rises under the pointer
 * and is taken on press. The page builds its options when it is first enabled with an empty slot
 * parent and reuses them later. A press goes from the option up to the page, which records the
 * key, marks the option, hides itself and hands the key to SubClassPage. Locked options only show
 * a tip, which also belongs to that second page.
 */
#include "game/ui_menus/UIChooseMainClass.h"

#include <algorithm>
#include "engine/core/Tween.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {
UIChooseSubClass* SubPageOf(eng::GameObject* go) {
    for (eng::GameObject* p = go; p; p = p->parent())
        if (auto* page = p->GetComponent<UIChooseMainClass>()) return page->SubClassPage.Get();
    return nullptr;
}

void MovePoperTo(UIMainClassOption* option, float y, float duration) {
    eng::GameObject* poper = option->Poper.Get();
    if (!poper) return;
    // A rise and a fall can overlap when the pointer moves quickly, so the running tween is killed
    // first; otherwise both would write the same y. SetTarget below is what lets this Kill find
    // the tween, and the Ref covers a poper destroyed halfway.
    eng::Tweens::Kill(poper);
    eng::Ref<eng::RectTransform> rt = eng::RectTransform::Of(poper);
    eng::Tweens::To([rt] { return rt ? rt->anchoredPosition.y : 0.0f; },
                    [rt](float v) {
                        if (rt) rt->anchoredPosition.y = v;
                    },
                    y, duration)
        ->SetTarget(poper);
}
}  // namespace

void UIMainClassOption::OnEnable() {
    if (Poper) eng::RectTransform::Of(Poper.Get())->anchoredPosition.y = 0;
}

void UIMainClassOption::ShowPopUp() { MovePoperTo(this, HoverPopAnchorY, HoverPopDuration); }
void UIMainClassOption::ShowPopDown() { MovePoperTo(this, 0, LeaveDownDuration); }

void UIMainClassOption::OnPointerEnter(eng::PointerEventData&) {
    if (IsLockedOnEA) {
        if (auto* sub = SubPageOf(gameObject())) sub->ShowTip("tipThisIsInDev", "ui_stillDeveloping");
        return;
    }
    if (!SlotParent) return;
    // The other options are sent down too, so at most one stays raised even if its exit event did
    // not come.
    for (auto* option : SlotParent->GetComponentsInChildren<UIMainClassOption>()) {
        if (option == this)
            option->ShowPopUp();
        else
            option->ShowPopDown();
    }
}

void UIMainClassOption::OnPointerExit(eng::PointerEventData&) {
    if (auto* sub = SubPageOf(gameObject())) sub->HideTip();
    if (!IsLockedOnEA) ShowPopDown();
}

void UIMainClassOption::OnPointerDown(eng::PointerEventData&) {
    if (IsLockedOnEA) return;
    if (Poper) {
        // The tween has to end before y is set, or it would move the poper again.
        eng::Tweens::Kill(Poper.Get());
        eng::RectTransform::Of(Poper.Get())->anchoredPosition.y = 0;
    }
    for (eng::GameObject* p = gameObject(); p; p = p->parent())
        if (auto* page = p->GetComponent<UIChooseMainClass>()) {
            // Choosing comes first because ConfirmMainClass does nothing while the key is empty.
            page->ChooseMainClass(this);
            page->ConfirmMainClass();
            return;
        }
}

void UIChooseMainClass::BuildOptions() {
    using namespace MenuWidgets;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    std::vector<std::string> classes;
    if (GameAPPGlobal::Conf_PlayerCharactorDefines)
        for (const auto& def : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines)
            if (std::find(classes.begin(), classes.end(), def.CharactorCategoryKey) == classes.end())
                classes.push_back(def.CharactorCategoryKey);
    // Centres the row: three classes with a gap of 220 start at -220 and go on to 0 and 220. The
    // cast to float comes before the subtraction, so an empty list cannot wrap around.
    float x = -(static_cast<float>(classes.size()) - 1) * looks.ClassOptionGap / 2;
    for (const auto& key : classes) {
        // The option takes the pointer over its whole slot; its poper is what rises.
        auto* slot = Box("Class_" + key, SlotParent.Get(), looks.ClassOptionSize, {x, 0}, {0, 0, 0, 0}, true);
        auto* poper = Node("Poper", slot->gameObject(), looks.ClassOptionSize, {});
        // The frame is 12 larger than the picture, so 6 show on each side, and it is created first
        // to lie behind it.
        auto* selected =
            Box("GOOnSelected", poper, looks.ClassOptionSize + eng::Vec2{12, 12}, {}, looks.SelectColor, false);
        selected->gameObject()->SetActive(false);
        // The class's picture, its name in the frame's lower part. The name may run as wide as
        // the slot's pitch, so a long name (seven kana) stays on one line.
        auto* img = Box("ImgClass", poper, looks.ClassOptionSize, {}, eng::Color::White(), false);
        img->SetSprite(OptionPicturePath(key));
        Label("TxtClass", poper, {std::max(looks.ClassOptionSize.x, looks.ClassOptionGap), 60}, {0, -looks.ClassOptionSize.y / 2 + 50}, looks.FontSize)
            ->gameObject()
            ->AddComponent<eng::LocalizedText>()
            ->SetKey(key);
        auto* option = slot->gameObject()->AddComponent<UIMainClassOption>();
        option->MainClassKey = key;
        option->SlotParent = SlotParent;
        option->Poper = poper;
        option->GOOnSelected = selected->gameObject();
        x += looks.ClassOptionGap;
    }
}

void UIChooseMainClass::OnEnable() {
    ChoosedMainClassKey.clear();
    // Options already placed under the slot parent are kept; the search below then collects them,
    // inactive ones included.
    if (Options.empty() && SlotParent && SlotParent->children().empty()) BuildOptions();
    if (Options.empty())
        for (auto* option : gameObject()->GetComponentsInChildren<UIMainClassOption>(true))
            Options.emplace_back(option);
    for (auto& option : Options)
        if (option && option->GOOnSelected) option->GOOnSelected->SetActive(false);
}

void UIChooseMainClass::ChooseMainClass(UIMainClassOption* option) {
    // A null option clears the choice and every mark.
    ChoosedMainClassKey = option ? option->MainClassKey : std::string();
    for (auto& o : Options)
        if (o && o->GOOnSelected) o->GOOnSelected->SetActive(o.Get() == option);
}

void UIChooseMainClass::ConfirmMainClass() {
    if (ChoosedMainClassKey.empty()) return;
    // This page goes off before the next one shows; the key stays valid because only OnEnable and
    // ChooseMainClass change it.
    gameObject()->SetActive(false);
    if (SubClassPage) SubClassPage->ShowSubClass(ChoosedMainClassKey);
}
