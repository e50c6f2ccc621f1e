/*
 * Offers the post variants as a row of cards and passes the marked one to the upgrade effect.
 * BuildChargePileUpgrade lays the tree out once, inactive; ShowUpgradeAt keeps the target cell and
 * the effect's record and activates the tree, which brings in OnEnable to block the map. A tap
 * runs from a card's button through SelectMe to SelectTheOne, and ConfirmSelect reads the choice
 * back, runs the effect and deactivates the tree, so OnDisable hands the map back. The choice is
 * stored nowhere but in the active flags of the cards' markers.
 */
#include "game/ui_fight/panel/ChargePileUpgrade.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/logic_effects/LET_ChargeSpirits.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

// The picker's layout: the variants offered, in order, and the sizes and colours.
struct UIChargePileUpgradeLooks {
    // Each entry does double duty: it completes the template path a card is filled from, and it
    // becomes the StrParam handed to the effect.
    std::vector<std::string> Options{"ChargingPile_MP", "ChargingPile_MOVP", "ChargingPile_Shield",
                                     "ChargingPile_Magnetic"};
    eng::Vec2 OptionSize{200, 290};
    // Measured from centre to centre: 215 with cards 200 wide leaves 15 between them, or 3 between
    // their 212-wide markers.
    float OptionGap = 215;
    eng::Vec2 LookSize{96, 96};
    float TitleFontSize = 24;
    float DescFontSize = 15;
    eng::Color OptionColor{0.14f, 0.16f, 0.22f, 0.96f};
    eng::Color SelectedColor{0.95f, 0.8f, 0.3f, 0.9f};
    eng::Color ShadeColor{0, 0, 0, 0.45f};
    eng::Color ButtonColor{0.2f, 0.3f, 0.45f, 0.95f};
    eng::Vec2 ButtonSize{180, 56};
    float ButtonsY = -240;
    float Dimmed = 0.3f;
    static const UIChargePileUpgradeLooks& Get();
};

CG_RECORD_READ(UIChargePileUpgradeLooks, Options, OptionSize, OptionGap, LookSize, TitleFontSize, DescFontSize,
               OptionColor, SelectedColor, ShadeColor, ButtonColor, ButtonSize, ButtonsY, Dimmed)

const UIChargePileUpgradeLooks& UIChargePileUpgradeLooks::Get() {
    return LooksAsset<UIChargePileUpgradeLooks>("UIChargePileUpgradeLooks");
}

// ---- one option ----

void UIChargePileUpgradeOption::SelectMe() {
    // Goes through the picker because marking one card must also unmark the others.
    if (BelongTo) BelongTo->SelectTheOne(this);
}

void UIChargePileUpgradeOption::SetAsSelected(bool selected) {
    if (GOSelectedDisp) GOSelectedDisp->SetActive(selected);
}

// A card without a marker reads as unselected, so ConfirmSelect passes it over.
bool UIChargePileUpgradeOption::IsSelected() const { return GOSelectedDisp && GOSelectedDisp->activeSelf(); }

void UIChargePileUpgradeOption::FillFromTemplate() {
    if (filled) return;
    // Set before the template is looked up, so a missing template is logged once and not tried
    // again each time the picker opens. TemplateName must be in place by the first call.
    filled = true;
    const std::string path = std::string(OFTChargingPile::kTemplateDir) + TemplateName;
    if (!eng::Templates::Exists(path)) {
        eng::Log::Warning("charging-post picker: no template " + path);
        return;
    }
    // Read from a copy under a hidden holder, so the post never starts.
    eng::GameObject* holder = eng::GameObject::Create("TemplateHolder", gameObject());
    // Has to come before Instantiate: under an active holder the copy would come to life as a real
    // post.
    holder->SetActive(false);
    eng::GameObject* go = eng::Templates::Instantiate(path, holder);
    OFTChargingPile* pile = go ? go->GetComponent<OFTChargingPile>() : nullptr;
    if (pile) {
        // Unstarted, the post has not resolved its sprite reference: its first sprite is the look.
        eng::SpriteRenderer* sr = pile->SR ? pile->SR.Get() : go->GetComponentInChildren<eng::SpriteRenderer>(true);
        if (ImgLook && sr && sr->sprite) {
            ImgLook->sprite = sr->sprite;
            // Replaces the LookSize box with the sprite's own size, so LookSize holds only for a
            // card that got no picture.
            ImgLook->SetNativeSize();
        }
        if (TxtTitle) TxtTitle->text = pile->GetLocalizedName();
        if (TxtDesc) TxtDesc->text = pile->GetLocalizedDescDynmc();
    } else {
        eng::Log::Warning("charging-post picker: no post in " + path);
    }
    // Reached with or without a post; the copy goes with its holder.
    eng::Destroy(holder);
}

// ---- the picker ----

void UIChargePileUpgradeCtrl::ShowUpgradeAt(::Crdnt at, Param3Types p) {
    // Target and record are stored before activation, so they are in place by the time the picker
    // can be used.
    plantAtCrdnt = at;
    param = std::move(p);
    gameObject()->SetActive(true);
    for (auto& o : Options)
        if (o) o->FillFromTemplate();
}

// Matches by identity and rewrites every marker, so at most one stays lit; null would clear them
// all.
void UIChargePileUpgradeCtrl::SelectTheOne(UIChargePileUpgradeOption* selected) {
    for (auto& o : Options)
        if (o) o->SetAsSelected(o.Get() == selected);
}

void UIChargePileUpgradeCtrl::ConfirmSelect() {
    UIChargePileUpgradeOption* chosen = nullptr;
    for (auto& o : Options)
        if (o && o->IsSelected()) {
            chosen = o.Get();
            break;
        }
    // With nothing marked, confirm does nothing and the picker stays open.
    if (!chosen) return;
    LET_UpgradeChargePile upgrade;
    upgrade.crdnt = plantAtCrdnt;
    // Only the string of the stored record is replaced; its other values reach the effect as the
    // caller gave them. This must precede ParseParams, which is handed the record.
    param.StrParam = chosen->TemplateName;
    upgrade.ParseParams(param);
    upgrade.RunEffect();
    // Comes last, so the effect runs while the map is still blocked; deactivating is what triggers
    // OnDisable.
    gameObject()->SetActive(false);
}

void UIChargePileUpgradeCtrl::HideCG() {
    if (CG) CG->alpha = UIChargePileUpgradeLooks::Get().Dimmed;
}

void UIChargePileUpgradeCtrl::ShowCG() {
    if (CG) CG->alpha = 1;
}

void UIChargePileUpgradeCtrl::OnEnable() {
    for (auto& o : Options)
        if (o) o->SetAsSelected(false);
    Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr;
    if (!map) return;
    // Saved before the next line overwrites it, since OnDisable relies on the earlier value.
    orgCanViewStack = map->CanViewStack;
    map->CanViewStack = false;
    map->SetCanDoMapInputNow(false);
}

void UIChargePileUpgradeCtrl::OnDisable() {
    for (auto& o : Options)
        if (o) o->SetAsSelected(false);
    // Undoes a peek that is still held when the picker closes; otherwise the next opening would
    // start faded.
    ShowCG();
    Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr;
    if (!map) return;
    map->CanViewStack = orgCanViewStack;
    map->SetCanDoMapInputNow(orgCanViewStack);
}

void UIChargePilePeek::OnPointerDown(eng::PointerEventData&) {
    if (Picker) Picker->HideCG();
}

void UIChargePilePeek::OnPointerUp(eng::PointerEventData&) {
    if (Picker) Picker->ShowCG();
}

UIChargePileUpgradeCtrl* BuildChargePileUpgrade(eng::GameObject* root) {
    const UIChargePileUpgradeLooks& looks = UIChargePileUpgradeLooks::Get();
    eng::GameObject* go = MenuWidgets::Stretched("ChargePileUpgrade", root);
    // Deactivated before the picker component is added, so that building it does not run OnEnable
    // and block the map.
    go->SetActive(false);
    auto* picker = go->AddComponent<UIChargePileUpgradeCtrl>();
    picker->CG = go->AddComponent<eng::CanvasGroup>();
    MenuWidgets::Box("Shade", go, {0, 0}, {0, 0}, looks.ShadeColor, true)->rectTransform()->Stretch();
    eng::Ref<UIChargePileUpgradeCtrl> self(picker);
    // Centres the row on x = 0: four cards at 215 give -322.5, -107.5, 107.5 and 322.5.
    const float left = -looks.OptionGap * static_cast<float>(looks.Options.size() - 1) * 0.5f;
    for (size_t i = 0; i < looks.Options.size(); ++i) {
        const eng::Vec2 at{left + looks.OptionGap * static_cast<float>(i), 20};
        eng::GameObject* node = MenuWidgets::Node("Option" + std::to_string(i), go, looks.OptionSize, at);
        auto* option = node->AddComponent<UIChargePileUpgradeOption>();
        option->TemplateName = looks.Options[i];
        option->BelongTo = picker;
        // Created before the button and 12 larger each way, so the button covers its middle and a
        // rim of 6 shows all round.
        eng::Image* marker = MenuWidgets::Box("GOSelectedDisp", node,
                                              {looks.OptionSize.x + 12, looks.OptionSize.y + 12}, {0, 0},
                                              looks.SelectedColor, false);
        option->GOSelectedDisp = marker->gameObject();
        eng::Ref<UIChargePileUpgradeOption> ref(option);
        MenuWidgets::Button("Btn", node, looks.OptionSize, {0, 0}, looks.OptionColor, [ref] {
            if (ref) ref->SelectMe();
        });
        option->ImgLook = MenuWidgets::Box("ImgLook", node, looks.LookSize, {0, looks.OptionSize.y * 0.25f},
                                           eng::Color::White(), false);
        option->TxtTitle = MenuWidgets::Label("TxtTitle", node, {looks.OptionSize.x - 20, 36}, {0, -10},
                                              looks.TitleFontSize);
        // At the default card height of 290 this is 116 high and centred at -87, so it runs from
        // -29, just under the title, to the card's bottom edge at -145.
        option->TxtDesc = MenuWidgets::Label("TxtDesc", node, {looks.OptionSize.x - 20, looks.OptionSize.y * 0.4f},
                                             {0, -looks.OptionSize.y * 0.3f}, looks.DescFontSize);
        option->GOSelectedDisp->SetActive(false);
        picker->Options.emplace_back(option);
    }
    eng::Text* confirm = MenuWidgets::Button("BtnConfirm", go, looks.ButtonSize, {looks.ButtonSize.x * 0.6f, looks.ButtonsY},
                                             looks.ButtonColor, [self] {
                                                 if (self) self->ConfirmSelect();
                                             });
    confirm->text = eng::Localization::Translate("ui_confirm");
    // The click handler is empty because peeking depends on press and release, which a click
    // cannot tell apart.
    eng::Text* peek = MenuWidgets::Button("BtnPeek", go, looks.ButtonSize, {-looks.ButtonSize.x * 0.6f, looks.ButtonsY},
                                          looks.ButtonColor, [] {});
    peek->text = eng::Localization::Translate("ui_cpPeekBoard");
    // Button returns its label, so the peek component goes on the label's parent, the button
    // object itself.
    peek->gameObject()->parent()->AddComponent<UIChargePilePeek>()->Picker = picker;
    return picker;
}
