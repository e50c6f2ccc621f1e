/*
 * Fills talent and skill rows from their own optional upgrade record and runs a talent purchase
 * against the profile. A purchase changes the row's Data and the profile but not the row's texts,
 * so a redraw through RefreshDisp or RefreshAllUIItems has to follow it. Rows without Data are
 * left as they are.
 */
#include "game/ui_run/UITalentUpgradeCtrl.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"

void UITalentItem::RefreshDisp() {
    if (!Data) return;
    const bool atMax = Data->HasLevelMax();
    const std::string row =
        LocTextUtil::FillV(eng::Localization::Translate(Data->NameKey), atMax ? Data->GetEffectVal() : Data->GetNextUpgradeEffectVal());
    if (BtnUpgrade) BtnUpgrade->gameObject()->SetActive(!atMax);
    if (UpgradeMaxDispGO) UpgradeMaxDispGO->SetActive(atMax);
    if (!atMax) {
        const int price = Data->GetPrice();
        if (TxtUpgradePrice) TxtUpgradePrice->text = std::to_string(price);
        const GameProfileData* profile = GameCtrlQueries::Get().Profile();
        // With no profile the button is shown but cannot be pressed.
        if (BtnUpgrade) BtnUpgrade->interactable = profile && profile->SoulOrbsAmt >= price;
    }
    const std::string icon = "Sprites/UI/Talent/" + Data->NameKey;
    // The sprite is replaced only when its .png resolves, so a talent without art keeps the icon
    // it had.
    if (ImgIcon && eng::Resources::Resolve(icon, {".png"})) ImgIcon->SetSprite(icon);
    if (TxtDesc) TxtDesc->text = row;
}

void UITalentItem::RefreshRowColor(int idx) {
    if (ImgDescBG) ImgDescBG->color = idx % 2 != 0 ? R1Color : R0Color;
}

void UITalentItem::DoUpgrade() {
    if (!Data) return;
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // CostSoulOrbs takes the orbs, so it stands last, after the checks that can still refuse. The
    // price is read here, before UpgradeLevel changes the level it belongs to.
    if (!profile || Data->HasLevelMax() || !profile->CostSoulOrbs(Data->GetPrice())) return;
    Data->UpgradeLevel();
    // The level it charged for is kept.
    profile->SaveTalent(Data->NameKey, Data->CurrLevel);
}

void UITalentUpgradeCtrl::ScrollToTop() {
    if (ScrollView) ScrollView->SetNormalizedPosition({ScrollView->normalizedPosition().x, 1});
}

void UITalentUpgradeCtrl::LoadAll() {
    if (ItemTemplate) ItemTemplate->gameObject()->SetActive(false);
    // Runs from the last child down, so the indexes still to visit stay valid even if a child
    // leaves the list at once.
    if (eng::GameObject* parent = ItemParent.Get())
        for (int i = parent->childCount() - 1; i >= 0; --i) eng::Destroy(parent->GetChild(i));
    ScrollToTop();
}

void UITalentUpgradeCtrl::RefreshAllUIItems() {
    if (eng::GameObject* parent = ItemParent.Get())
        for (UITalentItem* item : parent->GetComponentsInChildren<UITalentItem>()) item->RefreshDisp();
}

void UISkillPickItem::RefreshDisp() {
    if (!Data) return;
    if (TxtTitle) TxtTitle->text = Data->GetDispName();
    if (TxtDesc) TxtDesc->text = Data->GetDispDesc();
}
