/*
 * Draws the state of one talent node and passes pointer input on to the soul-orb shop, which is
 * found through the existing game canvas. RefreshDisp derives the marks from the talent record,
 * the lock and the profile's orbs, so it has to run again after any of them changes. Buying and
 * the choice of the detailed node are left to the shop.
 */
#include "game/ui_run/TalentTreeNode.h"

#include "engine/ui/Canvas.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UITalentUpgradeDetail.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void Show(const eng::Ref<eng::Image>& img, bool on) {
    if (img) img->gameObject()->SetActive(on);
}
// Without a profile the player counts as having 0 orbs, so any node with a price above 0 looks too
// expensive.
int SoulOrbs() {
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile ? profile->SoulOrbsAmt : 0;
}
UIPanelSoulOrbsShop* Shop() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->SoulOrbsShop.Get() : nullptr;
}
}  // namespace

bool TalentTreeNode::IsLocked() const { return GOLock && GOLock->activeSelf(); }

void TalentTreeNode::SetLocked(bool locked) { Show(GOLock, locked); }

// CurrLevel is also the index of the next level to buy: at level 1 the price is that of
// ParamForLevels[1], the second entry.
int TalentTreeNode::GetBuyPrice() const {
    if (!dataInfo || dataInfo->HasLevelMax()) return kNoPrice;
    const auto& levels = dataInfo->ParamForLevels;
    const int lv = dataInfo->CurrLevel;
    return lv >= 0 && lv < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(lv)].Price : 0;
}

void TalentTreeNode::BuyMe() {
    if (IsLocked()) return;
    if (UIPanelSoulOrbsShop* shop = Shop()) shop->Buy(this);
}

void TalentTreeNode::RefreshDisp() {
    if (!dataInfo) return;
    const int lv = dataInfo->CurrLevel;
    const int count = dataInfo->GetMaxLevelCanUpgrade();
    if (dataInfo->HasLevelMax()) {
        Show(GOFinish, true);
        Show(GOLevelBG, false);
        Show(GOCanNotBuy, false);
    } else {
        Show(GOFinish, false);
        // A talent with a single level shows no counter, and neither does one not yet learned.
        // Level 2 of 5 reads "2/5".
        const bool levelShown = count > 1 && lv > 0;
        Show(GOLevelBG, levelShown);
        if (levelShown && TxtLevel) TxtLevel->text = std::to_string(lv) + "/" + std::to_string(count);
        if (SoulOrbs() < GetBuyPrice()) {
            // Being short of orbs takes the counter away again. A locked node gets no "can't buy"
            // mark, since the lock already tells why.
            Show(GOLevelBG, false);
            Show(GOCanNotBuy, !IsLocked());
        } else {
            Show(GOCanNotBuy, false);
        }
    }
    if (IsLocked()) {
        if (ImgIconLocked) ImgIconLocked->SetSprite(IconPath(TalentKey) + "_lock");
        Show(ImgIconLocked, true);
        Show(ImgIcon, false);
    } else {
        Show(ImgIcon, true);
        Show(ImgIconLocked, false);
    }
}

void TalentTreeNode::RefreshIconEditor() {
    auto conf = GameAPPGlobal::LoadConfAsset<UpgradeListDefConfSO>("TalentUpgradeDefConf");
    if (!conf || !conf->GetDefineByKey(TalentKey)) return;
    if (ImgIcon) ImgIcon->SetSprite(IconPath(TalentKey));
    if (ImgIconLocked) ImgIconLocked->SetSprite(IconPath(TalentKey) + "_lock");
    gameObject()->SetName("TreeNode_" + TalentKey);
}

void TalentTreeNode::OnEnable() { Show(GOHover, false); }

void TalentTreeNode::OnPointerEnter(eng::PointerEventData&) { Show(GOHover, true); }

// Doesn't switch GOHover off itself but leaves the highlight to the shop.
void TalentTreeNode::OnPointerExit(eng::PointerEventData&) {
    if (UIPanelSoulOrbsShop* shop = Shop()) shop->RefreshCurrDetailHover();
}

void TalentTreeNode::OnPointerClick(eng::PointerEventData&) {
    UIPanelSoulOrbsShop* shop = Shop();
    if (!shop) return;
    // The detail comes first, so that the hover refresh runs with this node already handed over.
    if (shop->TalentUpgradeDetail) shop->TalentUpgradeDetail->ShowDetail(this);
    shop->RefreshCurrDetailHover();
}
