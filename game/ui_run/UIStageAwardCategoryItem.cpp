/*
 * Implements the clickable awards of the fight-won panel and the money breakdown shown beside
 * them. An item is filled by a setter or an init method, which stores the reward and writes its
 * label, and pays out into the session when clicked. Fragments, money, soul orbs and single
 * artifacts are paid at once; cards, the artifact list and items without a free slot first open a
 * canvas panel, whose callback finishes the job. Each payout ends in DestroyMe, so an award whose
 * panel is closed without a choice remains on offer. Callbacks hold an eng::Ref to the item and
 * test it, since the item may be gone when they run.
 */
#include "game/ui_run/UIStageAwardCategoryItem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Define.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UIPanelLevelComplete.h"

namespace {
using eng::Localization;
using Category = GameStatDefines::ECategory;

// Adds to the colour without limiting it. That lets a later call with the negated value restore
// the original; clamping at 1 here would leave a bright image darker after each hover.
void Brighten(eng::Image* img, float by) {
    if (!img) return;
    img->color.r += by;
    img->color.g += by;
    img->color.b += by;
}

UICardAwardPickV3Ctrl* CardPick() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    return canvas ? canvas->CardAwardPickV3Ctrl.Get() : nullptr;
}

// The shared tooltip: the key's name and "_desc" text, then the extra tips.
void ShowTip(const std::string& key, const std::vector<KeyDescParam>* extraTips, eng::GameObject* parent) {
    UIItemTip* tip = CanvasItemTip();
    if (!tip) return;
    tip->SetDisp(Localization::Translate(key), Localization::Translate(key + "_desc"), parent);
    tip->AddExtraTips(extraTips);
}

}  // namespace

// ---- the base ----

void UIStageAwardCategoryItem::OnPointerEnter(eng::PointerEventData&) {
    Brighten(ImgBG.Get(), HoverHLVal);
    ShowHoverTip(true);
}

void UIStageAwardCategoryItem::OnPointerExit(eng::PointerEventData&) {
    // Takes off exactly what OnPointerEnter added, so HoverHLVal must not change while the pointer
    // is over the item.
    Brighten(ImgBG.Get(), -HoverHLVal);
    ShowHoverTip(false);
}

void UIStageAwardCategoryItem::DestroyMe() {
    // Hidden at once, so the awards left are right in this frame too; removed at its end.
    gameObject()->SetActive(false);
    eng::Destroy(gameObject());
}

void UIStageAwardCategoryItem::SetLabel(const std::string& text) {
    if (TxtContent) TxtContent->text = text;
}

void UIStageAwardCategoryItem::SetIcon(const std::string& spritePath) {
    if (!ImgIcon) return;
    ImgIcon->SetSprite(spritePath);
}

// ---- fragments, money, soul orbs ----

void UIStageAwardCategoryItem_LAFragGet::SetAmount(int amount) {
    amt = amount;
    SetLabel(Localization::Translate("ui_getLAFrag") + " +" + std::to_string(amt));
}

void UIStageAwardCategoryItem_LAFragGet::DealOnClick() {
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->AddLAFrags(amt);
    DestroyMe();
}

void UIStageAwardCategoryItem_MoneyPick::SetToGetMoney(int amount) {
    amt = amount;
    std::string label = Localization::Translate("w_money") + " +" + std::to_string(amt);
    // A boss reward is marked as fixed, which goes with the breakdown being unavailable on boss
    // stages.
    if (AwardRunAccess::IsBossStage()) label += " " + Localization::Translate("ui_fixedAward");
    SetLabel(label);
}

void UIStageAwardCategoryItem_MoneyPick::ShowQuestionBtn(bool show) {
    if (GOQuestion) GOQuestion->SetActive(show);
}

void UIStageAwardCategoryItem_MoneyPick::ShowMoneyAwardList() {
    if (AwardRunAccess::IsBossStage()) return;
    UIPanelLevelComplete* panel = UIPanelLevelComplete::Current();
    if (panel && panel->StageMoneyAwardList) panel->StageMoneyAwardList->ShowList();
}

void UIStageAwardCategoryItem_MoneyPick::HideMoneyAwardList() {
    UIPanelLevelComplete* panel = UIPanelLevelComplete::Current();
    if (panel && panel->StageMoneyAwardList) panel->StageMoneyAwardList->HideMe();
}

void UIStageAwardCategoryItem_MoneyPick::DealOnClick() {
    // Pays the amount stored by SetToGetMoney instead of asking the stage again, so the player
    // gets what the label promised.
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->AddMoney(amt, "StageMoneyAward");
    DestroyMe();
}

void UIStageAwardCategoryItem_SoulOrbsPick::SetAmount(int amount) {
    Amt = amount;
    SetLabel(Localization::Translate("w_soulOrbs") + " +" + std::to_string(Amt));
}

void UIStageAwardCategoryItem_SoulOrbsPick::DealOnClick() {
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->AddSoulOrbs(Amt);
    DestroyMe();
}

// ---- artifacts ----

void UIStageAwardCategoryItem_LAPick::SetLegendArtifact(std::shared_ptr<LegendArtifactDefine> la,
                                                        std::function<void()> onClickDoOut,
                                                        eng::GameObject* detailParent) {
    ToPickLA = std::move(la);
    onClickOutDo = std::move(onClickDoOut);
    detailDispParent = detailParent;
    // The fields are already replaced here, so a null artifact clears the earlier one while the
    // old icon and label stay.
    if (!ToPickLA) return;
    SetIcon(ToPickLA->GetIconPath());
    SetLabel(Localization::Translate("tag_la") + " " + Localization::Translate(ToPickLA->Key));
}

void UIStageAwardCategoryItem_LAPick::ShowLAInfo() {
    ShowTip(ToPickLA ? ToPickLA->Key : "", ToPickLA ? &ToPickLA->ExtraTips : nullptr, detailDispParent.Get());
}

void UIStageAwardCategoryItem_LAPick::HideLAInfo() { HideCanvasItemTip(); }

void UIStageAwardCategoryItem_LAPick::DealOnClick() {
    // The tooltip is shared and does not belong to this item, so removing the item would not take
    // it off the screen.
    HideCanvasItemTip();
    GameSessionData* sess = AwardRunAccess::Sess();
    if (ToPickLA && sess && sess->LAInventory) sess->LAInventory->AddLegendArtifact(ToPickLA->Key);
    // Runs after the artifact is added and while the item still exists. ShowCategories passes an
    // empty function, and calling that without the test would throw.
    if (onClickOutDo) onClickOutDo();
    DestroyMe();
}

void UIStageAwardCategoryItem_LAPickN::OnEnable() { SetLabel(Localization::Translate("ui_stageWin_awards_pickLA")); }

// Takes nothing itself: it opens the list of candidates, and the choice comes back through TakeLA.
void UIStageAwardCategoryItem_LAPickN::DealOnClick() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UILAPickListCtrl* pick = canvas ? canvas->LAPickListCtrl.Get() : nullptr;
    if (!pick) return;
    // Backing out of the list leaves this award in place.
    eng::Ref<UIStageAwardCategoryItem_LAPickN> self(this);
    pick->ShowLAAwardsToPick(
        laList,
        [self](const std::shared_ptr<LegendArtifactDefine>& la) {
            if (self) self->TakeLA(la);
        },
        {}, true, {}, Localization::Translate("ui_back"));
}

void UIStageAwardCategoryItem_LAPickN::TakeLA(const std::shared_ptr<LegendArtifactDefine>& la) {
    GameSessionData* sess = AwardRunAccess::Sess();
    // Hands over the chosen definition object, unlike the single pick, which adds its artifact by
    // key.
    if (la && sess && sess->LAInventory) sess->LAInventory->AddLegendArtifact(la, true);
    DestroyMe();
}

// ---- the card pick ----

void UIStageAwardCategoryItem_CardPick::OnEnable() {
    if (ImgIcon) {
        SetIcon("Sprites/UI/Awards/Card");
        // Has to follow SetIcon, because the native size comes from the sprite that is set at that
        // moment.
        ImgIcon->SetNativeSize();
    }
    SetLabel(Localization::Translate("ui_stageWin_awards_pickCard"));
}

// The boss test comes first, so a chapter 1 boss offers Legend cards and not the Normal and
// Advanced ones of its chapter. Other fights after chapter 1 pass no filter. InitToPickCards
// copies the local list, so the pointer need not outlive this call.
void UIStageAwardCategoryItem_CardPick::RunInitToPickCards(int cardToPickAmt) {
    std::vector<ECardQuality> filters;
    if (AwardRunAccess::IsBossStage())
        filters = {ECardQuality::Legend};
    else if (AwardRunAccess::ChapterNo() == 1)
        filters = {ECardQuality::Normal, ECardQuality::Advanced};
    InitToPickCards(cardToPickAmt, filters.empty() ? nullptr : &filters);
}

// Draws up to n cards into the offer. The names of the current cards are blacklisted, so a refresh
// brings different ones; on the first call there are none and the blacklist is empty.
void UIStageAwardCategoryItem_CardPick::InitToPickCards(int n, const std::vector<ECardQuality>* qualityFilters) {
    CardPoolV3::CardPoolPickParam param;
    param.IsUseQualityFilter = qualityFilters != nullptr;
    if (qualityFilters) param.QualityFilters = *qualityFilters;
    param.WithChapterRandomUpgraded = true;
    for (const CardPtr& card : cards)
        if (card) param.BlackList.push_back(card->Base.LocNameKey);
    // Both the pool and the options can be absent, and either case ends as an empty offer. The
    // parameters are passed in so that the same draw can be repeated with a changed blacklist.
    auto draw = [n](const CardPoolV3::CardPoolPickParam& p) {
        auto pool = CardPoolV3::GenPrizePool(&p);
        auto options = CardPoolV3::GetPickOptions(pool ? &*pool : nullptr, n);
        return options ? *options : std::vector<CardPtr>{};
    };
    std::vector<CardPtr> offer = draw(param);
    // A quality filter can leave too few cards once the old ones are barred. If 4 Legend cards are
    // available and 3 are blacklisted, 1 is left for n = 3, so the whole offer is drawn again with
    // repeats allowed. The second result is kept even if it is short. Unfiltered draws are not
    // repeated.
    if (qualityFilters && !param.BlackList.empty() && static_cast<int>(offer.size()) < n) {
        param.BlackList.clear();
        offer = draw(param);
    }
    cards = std::move(offer);
    if (!qualityFilters)
        for (const CardPtr& card : cards)
            if (card) AwardRunAccess::CountCardSeen(*card);
}

// The award stays in place until TakeCard, so it can be opened again with the same cards. The
// refresh button is set after the cards are shown, the same order DoRefreshCardAward uses.
void UIStageAwardCategoryItem_CardPick::DealOnClick() {
    ShowCardsToPick();
    if (TalentTreeManager::HaveThisTalentUpgraded("talV3_fightWinCardRfrsh")) ShowCardRefreshBtn();
}

void UIStageAwardCategoryItem_CardPick::ShowCardsToPick() {
    UICardAwardPickV3Ctrl* pick = CardPick();
    if (!pick) return;
    eng::Ref<UIStageAwardCategoryItem_CardPick> self(this);
    // The picker receives the address of this item's own list. Code that replaces the cards has to
    // call ShowCardsToPick again, as the refresh does.
    pick->ShowCardAwardsToPick(
        &cards,
        [self](const CardPtr& card) {
            if (self) self->TakeCard(card);
        },
        {}, true, {}, "");
}

void UIStageAwardCategoryItem_CardPick::ShowCardRefreshBtn() {
    UICardAwardPickV3Ctrl* pick = CardPick();
    if (!pick) return;
    // An award can be refreshed once. The counter belongs to the item, so reopening the picker
    // does not bring the button back.
    if (cardRefreshTimes > 0) {
        pick->HideRefreshArea();
        return;
    }
    eng::Ref<UIStageAwardCategoryItem_CardPick> self(this);
    pick->SetAndRefreshCardRefreshBtn(GetRefreshPrice(), [self] {
        if (self) self->DoRefreshCardAward();
    });
}

// The talent's effect value is itself the price, with 70 added on a boss stage: a value of 50
// costs 120 there. The button and the charge both ask this method, so they agree as long as talent
// and stage stay the same.
int UIStageAwardCategoryItem_CardPick::GetRefreshPrice() const {
    int price = TalentTreeManager::GetEffectValOfCurrLevel("talV3_fightWinCardRfrsh");
    if (AwardRunAccess::IsBossStage()) price += 70;
    return price;
}

void UIStageAwardCategoryItem_CardPick::DoRefreshCardAward() {
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->CostMoney(GetRefreshPrice());
    // Read before the new draw replaces the cards. The refresh keeps the size of the current
    // offer, so four options stay four, and an offer that came out at two asks for two again.
    const int n = static_cast<int>(cards.size());
    // Must be raised before ShowCardRefreshBtn below, which would otherwise offer a second
    // refresh.
    ++cardRefreshTimes;
    RunInitToPickCards(n);
    ShowCardsToPick();
    ShowCardRefreshBtn();
}

void UIStageAwardCategoryItem_CardPick::TakeCard(const CardPtr& card) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (card && sess && sess->CardBackpack) sess->CardBackpack->AddNewCard(card);
    DestroyMe();
}

// ---- items ----

void UIStageAwardCategoryItem_ItemPick::SetItem(std::shared_ptr<ItemsV3Define> toPick, eng::GameObject* detailParent) {
    ToPickItem = std::move(toPick);
    detailDispParent = detailParent;
    if (!ToPickItem) return;
    if (ImgIcon) {
        SetIcon("Sprites/UI/Item/" + ToPickItem->Key);
        ImgIcon->SetNativeSize();
    }
    SetLabel(Localization::Translate("tag_itemV3") + " " + Localization::Translate(ToPickItem->Key));
}

// With a free slot the item is taken at once. Otherwise the replacement panel opens, and its
// callback takes the item after the player's choice; without that panel the click changes nothing
// and the award stays.
void UIStageAwardCategoryItem_ItemPick::DealOnClick() {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (AwardItemDrops::GetFreeSlotIdx(sess ? sess->ItemBackpack.get() : nullptr) >= 0) {
        TakeItem();
        return;
    }
    eng::Ref<UIStageAwardCategoryItem_ItemPick> self(this);
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIItemRmvSelection* replace = canvas ? canvas->ItemRmvSelection.Get() : nullptr;
    if (!replace) return;
    replace->ShowSelection(
        ToPickItem,
        [self] {
            if (self) self->TakeItem();
        },
        true, nullptr);
}

void UIStageAwardCategoryItem_ItemPick::TakeItem() {
    HideCanvasItemTip();
    GameSessionData* sess = AwardRunAccess::Sess();
    // No slot index is passed on, so a slot has to be free by the time this runs. The direct route
    // has just checked for one, and the other waits for the replacement panel's callback.
    AwardItemDrops::AddItemToFreeSlot(sess ? sess->ItemBackpack.get() : nullptr, ToPickItem, true);
    DestroyMe();
}

void UIStageAwardCategoryItem_ItemPick::ShowItemInfo() {
    ShowTip(ToPickItem ? ToPickItem->Key : "", ToPickItem ? &ToPickItem->ExtraTips : nullptr, detailDispParent.Get());
}

void UIStageAwardCategoryItem_ItemPick::HideItemInfo() { HideCanvasItemTip(); }

// ---- the money breakdown ----

void UIStageMoneyAwardList_Row::Show(const std::string& txt, int val) {
    if (TxtTitle) TxtTitle->text = txt;
    if (TxtVal) TxtVal->text = "+" + std::to_string(val);
}

namespace {
// The table is indexed by the enum's value, so its order must match the enum, and a new kind needs
// both an entry and a higher bound than 9. A value outside the table gives an empty name, which
// leaves just the prefix as the translation key.
const char* MoneyKindName(InStageStat::EMoneyAwardTypes t) {
    static const char* names[] = {"Base",         "RoundCnt", "ContinuousKill", "MultiKill", "EnvKill",
                                  "FtMoneyAward", "Elite",    "Task",           "Extra"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 9 ? names[i] : "";
}
}  // namespace

// Rebuilds the rows from the stage's statistics on each call, so the list shows the values at the
// moment of opening and does not follow later changes.
void UIStageMoneyAwardList::ShowList() {
    using K = InStageStat::EMoneyAwardTypes;
    if (RowParent)
        for (auto& c : RowParent->children()) eng::Destroy(c.get());
    StageCtrl* stage = AwardRunAccess::Stage();
    // These four kinds get a row even when they earned nothing and show "+0". Other recorded kinds
    // follow once each: with Base and Task recorded, the rows are Base, ContinuousKill, MultiKill,
    // EnvKill, Task.
    const K fixed[] = {K::Base, K::ContinuousKill, K::MultiKill, K::EnvKill};
    std::vector<K> kinds(std::begin(fixed), std::end(fixed));
    if (stage)
        for (const auto& [kind, val] : stage->Stat.MoneyAwardRecDict)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    for (K kind : kinds) {
        // Without a template or container no row can be made, so the loop ends, but the total is
        // still written and the panel still opens.
        if (!RowTemplate || !RowParent) break;
        eng::GameObject* go = eng::GameObject::Clone(RowTemplate->gameObject(), RowParent.Get());
        if (!go) break;
        go->SetActive(true);
        if (auto* row = go->GetComponent<UIStageMoneyAwardList_Row>())
            row->Show(Localization::Translate(std::string("ui_moneyAwardType_") + MoneyKindName(kind)),
                      stage ? stage->Stat.GetMoneyAwardVal(kind) : 0);
    }
    // The total comes from the stage, the same source as the amount on the money item, and is not
    // added up from the rows.
    if (TxtTotalVal) TxtTotalVal->text = "+" + std::to_string(stage ? stage->GetTotalToGetMoney() : 0);
    gameObject()->SetActive(true);
}

std::vector<UIStageMoneyAwardList_Row*> UIStageMoneyAwardList::Rows() const {
    std::vector<UIStageMoneyAwardList_Row*> out;
    if (!RowParent) return out;
    // Rows from an earlier ShowList can still be children in the frame they are destroyed, so they
    // are skipped here.
    for (auto& c : RowParent->children())
        if (!c->IsDestroying())
            if (auto* row = c->GetComponent<UIStageMoneyAwardList_Row>()) out.push_back(row);
    return out;
}

void UIStageMoneyAwardList::Update() {
    auto* rt = eng::RectTransform::Of(gameObject());
    eng::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    eng::Vec2 local;
    // The parent is null whenever the rect is, so one test covers both. If the pointer cannot be
    // converted, the box keeps its last position.
    if (!parent || !eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eng::Input::mousePosition(),
                                                                                 nullptr, local))
        return;
    // It follows the pointer but stays wholly inside its panel: the money item lies near the
    // right edge, where a box centred on the pointer would be cut off.
    const eng::Rect area = parent->rect();
    // Half the box is kept free on each side. In an area from -400 to 400 a box 200 wide may have
    // its centre between -300 and 300, so a pointer at 380 puts it at 300.
    const eng::Vec2 half = rt->size() * 0.5f;
    const float lowX = area.x + half.x, highX = area.x + area.w - half.x;
    const float lowY = area.y + half.y, highY = area.y + area.h - half.y;
    // A box larger than the area turns the limits around: 900 wide in 800 gives 50 and -50.
    // std::clamp is undefined for such limits, so that axis follows the pointer unlimited, while
    // the other can still be clamped.
    if (lowX <= highX) local.x = std::clamp(local.x, lowX, highX);
    if (lowY <= highY) local.y = std::clamp(local.y, lowY, highY);
    rt->anchoredPosition = local;
}
