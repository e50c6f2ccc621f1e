/*
 * Fills the fight's item bar from the run's backpack and carries an item from the tap to the end
 * of its use. TapItem cancels a standing selection or opens the use tip, whose button goes through
 * ConfirmUse to ClickedItem; that selects the item for aiming or passes it to UseItemDirectly. The
 * item being aimed or run is held in currUsingItem, which the selecting, removing and ending
 * methods share. A direct use that finishes or is refused goes to OnItemUseEnd, sometimes later,
 * from the action phase's callback. BuildItemBar makes an empty bar, and InitItems must fill it
 * before RefreshSlots has anything to update.
 */
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/cards/CardUsableFilters.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {
// Null when there is no game canvas or its play panel is of another type, so callers have to test
// the result.
UIPanelGamePlay* FightPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

// Null whenever the panel is, and also while the panel has no hand control. PlayTip and
// UnselectHandCards then do nothing.
UICardPlayCtrlV3* Hand() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->CardPlayCtrl.Get() : nullptr;
}

Player* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

void PlayTip(const std::string& text, float seconds) {
    UICardPlayCtrlV3* hand = Hand();
    if (hand && hand->CardPlayTip) hand->CardPlayTip->ShowTip(text, seconds);
}

void RefreshPlayerTodoAct() {
    HandStates::Get().RefreshPlayerTodoAct();
}

void UnselectHandCards() {
    if (UICardPlayCtrlV3* hand = Hand()) hand->UnselectAllCards();
}

std::string NameOf(const ItemsV3Define& item) { return eng::Localization::Translate(item.Key); }

// A description longer than its box ran up over the name: then the two are stacked and the
// block grows to hold them. A block whose texts fit keeps its place as it was.
void StackWhenOverflowing(UIKeyDescTip& block) {
    // Preferred heights are compared with the heights of the boxes, so the texts must be set
    // before this runs. With boxes 34 and 58 high, texts that need 30 and 50 leave here unchanged,
    // while a description that needs 80 goes on to be stacked.
    if (!block.TxtName || !block.TxtDesc) return;
    if (block.TxtName->preferredSize().y <= block.TxtName->rectTransform()->sizeDelta.y &&
        block.TxtDesc->preferredSize().y <= block.TxtDesc->rectTransform()->sizeDelta.y)
        return;
    eng::RectTransform* row = eng::RectTransform::Of(block.gameObject());
    StackNameAboveDesc(*block.TxtName, *block.TxtDesc, {row}, row->sizeDelta.y);
}
}  // namespace

// ---- use tip ----

bool UIItemUseTipPanel::CanOfferUse(const ItemsV3Define& item) {
    // Asks what ClickedItem asks on confirming, and also whether cards are flying. ClickedItem
    // asks again, because the state may change while the tip stays open. Without a player or a
    // stage the answer is no; without a hand the animation test simply passes.
    Player* player = FightPlayer();
    UICardPlayCtrlV3* hand = Hand();
    StageCtrl* stage = StageCtrl::Current();
    return !item.RT_LEIH && item.HasUseInFight() && UIItemV3::TutorialAllowsItems() &&
           item.UsageMethod != ItemsV3Define::EUsageMethod::JustHolding && player && player->HasInitOnPlayStart() &&
           !(hand && hand->IsInCardAnim()) && player->CanDoCoreAct && stage && UIItemV3::FightLetsItemsAct();
}

void UIItemUseTipPanel::ShowUseTip(UIItemV3* uiItem) {
    if (!uiItem || !uiItem->ItemDefine) return;
    const ItemsV3Define& item = *uiItem->ItemDefine;
    // Remembered for ConfirmUse, which gets no item of its own from the button.
    currUIItem = uiItem;
    // The blocks of the previous item go first, or its texts would be listed with the new ones.
    // Inactive blocks are passed over and stay in the column.
    if (ItemTipParent)
        for (auto& c : ItemTipParent->children())
            if (c->GetComponent<UIKeyDescTip>() && c->activeSelf()) eng::Destroy(c.get());
    if (PosParent) SetUIPos(PosParent.Get(), UIPosOf(uiItem->gameObject()));
    // The item's own text leads and its ExtraTips follow in their order. The description's key is
    // the item's key with "_desc" added, so "item_pay2Win" takes "item_pay2Win_desc".
    std::vector<KeyDescParam> tips{{item.Key, item.Key + "_desc"}};
    tips.insert(tips.end(), item.ExtraTips.begin(), item.ExtraTips.end());
    const UIMenuLooks& looks = UIMenuLooks::Get();
    for (const auto& kdp : tips) {
        if (!ItemTipParent) break;
        using namespace MenuWidgets;
        eng::GameObject* go = Node("KeyDescTip", ItemTipParent.Get(), {360, 96}, {});
        auto* block = go->AddComponent<UIKeyDescTip>();
        block->TxtName = Label("TxtName", go, {340, 34}, {0, 28}, looks.FontSize * 0.8f);
        block->TxtDesc = Label("TxtDesc", go, {340, 58}, {0, -18}, looks.FontSize * 0.65f);
        // Must come before the overflow check, which measures the texts set here.
        block->SetDisp(kdp);
        StackWhenOverflowing(*block);
    }
    // The texts show in either case; the answer decides about the button and the place of the
    // column.
    const bool canUse = CanOfferUse(item);
    if (GOUseBtn) GOUseBtn->SetActive(canUse);
    if (ItemTipParent) eng::RectTransform::Of(ItemTipParent.Get())->anchoredPosition.y = canUse ? -55.0f : 25.0f;
    gameObject()->SetActive(true);
}

// Hands the remembered icon to ClickedItem, which decides anew whether the use may go ahead. The
// tip closes whatever the outcome.
void UIItemUseTipPanel::ConfirmUse() {
    UIPanelGamePlay* panel = FightPanel();
    if (panel && panel->ItemUsageCtrl && currUIItem) panel->ItemUsageCtrl->ClickedItem(currUIItem.Get());
    CloseMe();
}

// ---- the bar ----

void UIItemV3UsageCtrl::InitItems() {
    // The old slots leave both the scene and Slots before the backpack is tested, so a call
    // without a backpack leaves an empty bar.
    if (SlotParent)
        for (auto& c : SlotParent->children())
            if (c->GetComponent<UIItemV3Slot>()) eng::Destroy(c.get());
    Slots.clear();
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    PoolFactory* pool = PoolFactory::Instance();
    UIPanelGamePlay* panel = FightPanel();
    if (!bp || !pool) return;
    // The icons keep the handler made below and may call it after the bar is gone, so it holds a
    // Ref that it can test instead of a bare this.
    eng::Ref<UIItemV3UsageCtrl> self(this);
    for (int i = 0; i < static_cast<int>(bp->ItemSlots.size()); ++i) {
        auto* slot = pool->Spawn<UIItemV3Slot>(UIItemV3Slot::kPrefab, SlotParent.Get());
        if (!slot) {
            eng::Log::Error("UIItemV3UsageCtrl: the item slot template cannot be made");
            return;
        }
        slot->ItemTipParent = panel ? panel->gameObject() : gameObject();
        // SlotIdx is the link back to the backpack: RefreshSlots reads that index and both removal
        // methods empty it, so it must equal the place the item was taken from.
        slot->SlotIdx = i;
        slot->SetItemToSlot(bp->ItemSlots[i], [self](UIItemV3* it) {
            if (self) self->TapItem(it);
        });
        // The bar opens its own tip on a tap, so the icon's hover tip is turned off. This has to
        // follow SetItemToSlot, since a newly made icon starts with the hover tip on.
        if (slot->ItemInSlot) slot->ItemInSlot->IsShowTextTip = false;
        Slots.emplace_back(slot);
    }
}

// Updates the slots that exist and makes no new ones, so a backpack with more slots than before
// needs InitItems.
void UIItemV3UsageCtrl::RefreshSlots() {
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    if (!bp) return;
    eng::Ref<UIItemV3UsageCtrl> self(this);
    for (auto& ref : Slots) {
        UIItemV3Slot* slot = ref.Get();
        // Guards the lookup below: with four backpack slots the valid indexes are 0 to 3, and a
        // slot numbered 4 is left as it stands.
        if (!slot || slot->SlotIdx < 0 || slot->SlotIdx >= static_cast<int>(bp->ItemSlots.size())) continue;
        const auto& item = bp->ItemSlots[slot->SlotIdx];
        UIItemV3* icon = slot->ItemInSlot.Get();
        // An icon whose key still matches is left in place, and with it the highlight of an item
        // in use. An emptied backpack slot drops its icon, and another key gets a new item through
        // SetItemToSlot.
        if (icon && item && icon->ItemDefine && icon->ItemDefine->Key == item->Key) continue;
        if (icon && !item) {
            slot->DestroyItem();
            continue;
        }
        if (!item) continue;
        slot->SetItemToSlot(item, [self](UIItemV3* it) {
            if (self) self->TapItem(it);
        });
        if (slot->ItemInSlot) slot->ItemInSlot->IsShowTextTip = false;
    }
}

// Null means either that no item is selected or that the selected one has no related card;
// IsAnyItemUsing tells the two apart.
std::shared_ptr<CardV3Define> UIItemV3UsageCtrl::GetCardDefineInUsingItem() const {
    if (!currUsingItem || !currUsingItem->ItemDefine) return nullptr;
    return currUsingItem->ItemDefine->RT_RelCardDefine.Shared();
}

// Lets go of the selected item without using it up. withRefreshToDoAct covers just the refresh of
// the player's mode; the previews are cancelled and the map's hover is redone either way.
void UIItemV3UsageCtrl::UnselectCurrItem(bool withRefreshToDoAct) {
    if (!currUsingItem) return;
    currUsingItem->ShowAsUsing(false);
    // Cleared before the player is refreshed, so that anything asking the bar during the refresh
    // finds no item selected.
    currUsingItem = nullptr;
    Player* player = FightPlayer();
    if (withRefreshToDoAct && player) player->RefreshPlayerToDoActMode();
    if (player) player->CancelAllCorePropPreview();
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->RefreshMouseHover(true);
}

// Compares the icon itself, not its key, so two icons of the same item in different slots are told
// apart.
UIItemV3Slot* UIItemV3UsageCtrl::SlotHolding(const UIItemV3* item) const {
    for (auto& ref : Slots)
        if (ref && ref->ItemInSlot.Get() == item) return ref.Get();
    return nullptr;
}

// Empties the backpack slot and the bar slot together. Because currUsingItem is cleared, a second
// call does nothing; UseItemDirectly relies on this when it removes an item before its effects and
// then reaches the common removal.
void UIItemV3UsageCtrl::RemoveCurrUsingItem() {
    if (!currUsingItem) return;
    if (UIItemV3Slot* slot = SlotHolding(currUsingItem.Get())) {
        if (ItemV3Backpack* bp = ItemV3Backpack::OfRun()) bp->RemoveItemAtSlot(slot->SlotIdx);
        slot->DestroyItem();
    }
    // DestroyItem may have taken the icon away, so the reference is tested again before the key is
    // read.
    if (currUsingItem && currUsingItem->ItemDefine)
        eng::Log::Info("移除了已用的道具:" + currUsingItem->ItemDefine->Key);
    currUsingItem = nullptr;
    HideCanvasItemTip();
}

// Matches the definition object, not its key, so of two items with the same key just the one
// passed in goes. The tip is hidden even if no slot matched.
void UIItemV3UsageCtrl::RemoveTheItem(const ItemsV3Define& itemDef) {
    for (auto& ref : Slots) {
        UIItemV3Slot* slot = ref.Get();
        if (!slot || !slot->ItemInSlot || slot->ItemInSlot->ItemDefine.get() != &itemDef) continue;
        if (currUsingItem == slot->ItemInSlot) currUsingItem = nullptr;
        if (ItemV3Backpack* bp = ItemV3Backpack::OfRun()) bp->RemoveItemAtSlot(slot->SlotIdx);
        slot->DestroyItem();
        break;
    }
    HideCanvasItemTip();
}

// While an item is selected, a tap on any icon, the same or another, just cancels the selection;
// it takes a further tap to open the tip.
void UIItemV3UsageCtrl::TapItem(UIItemV3* item) {
    if (!UIItemV3::TutorialAllowsItems() || !UIItemV3::FightLetsItemsAct()) return;
    if (currUsingItem) {
        UnselectCurrItem(true);
        return;
    }
    if (UseTipPanel) UseTipPanel->ShowUseTip(item);
}

// Acts on a confirmed item in one of four ways: the item already in use is cancelled, one that
// needs no aiming runs at once, another aimed item takes over the selection, and a first aimed
// item is selected after the hand cards are let go.
void UIItemV3UsageCtrl::ClickedItem(UIItemV3* item) {
    if (!item || !item->ItemDefine) return;
    const ItemsV3Define& def = *item->ItemDefine;
    Player* player = FightPlayer();
    if (def.RT_LEIH || !def.HasUseInFight() || !UIItemV3::TutorialAllowsItems() || !player ||
        !player->HasInitOnPlayStart() || def.UsageMethod == ItemsV3Define::EUsageMethod::JustHolding)
        return;
    if (!UIItemV3::FightLetsItemsAct()) return;
    // This refusal shows the player a reason, while those above return silently.
    if (!player->CanDoCoreAct) {
        PlayTip(eng::Localization::Translate("ui_tips_canNotDoCoreAct"), 1);
        return;
    }
    eng::Log::Info("点击了道具:" + NameOf(def));
    if (currUsingItem.Get() == item) {
        UnselectCurrItem(true);
    } else if (currUsingItem) {
        // Taking off the highlight is enough for the old item: both branches below point
        // currUsingItem at the new one, and the old one stays in its slot.
        currUsingItem->ShowAsUsing(false);
        if (def.CanUseDirectly()) {
            UseItemDirectly(item);
        } else {
            eng::Log::Info("切换了道具，更换效果");
            currUsingItem = item;
            item->ShowAsUsing(true);
            player->GetReadyToUseItem();
        }
    } else if (def.CanUseDirectly()) {
        UseItemDirectly(item);
    } else {
        currUsingItem = item;
        item->ShowAsUsing(true);
        UnselectHandCards();
        player->RefreshPlayerToDoActMode();
    }
    // At the apple step the tutorial is held still first, and the delayed call moves it on 1.5
    // seconds later.
    const int step = PlayerRunServices::Get().TutorialCurrentStep();
    if (step == UIItemV3::kTutTipUseApple) PlayerRunServices::Get().TutorialMonitorHoldStill();
    if (step == UIItemV3::kTutTipUseApple)
        Invoke("TutorialNextAfterItem", 1.5f, [] {
            PlayerRunServices::Get().TutorialGoNextStep();
        });
}

// Ends a refused use through OnItemUseEnd as well, so the selection and the highlighted zones are
// cleared while the counters stay as they were.
void UIItemV3UsageCtrl::RefuseDirectUse(const std::string& tip) {
    PlayTip(tip, 1.5f);
    OnItemUseEnd(false);
}

// Works in a fixed order: select the item, refuse by item key or card rule, run LogicEff, then
// execute the related card. With a card, the use ends when the action phase does. With just an
// effect it ends here, and an item with neither ends uncounted and keeps its slot.
void UIItemV3UsageCtrl::UseItemDirectly(UIItemV3* item) {
    if (!item || !item->ItemDefine) return;
    // This copy keeps the definition alive after RemoveCurrUsingItem has destroyed the icon; its
    // key is still read later.
    const std::shared_ptr<ItemsV3Define> def = item->ItemDefine;
    eng::Log::Info("直接使用道具:" + NameOf(*def));
    UnselectHandCards();
    currUsingItem = item;
    RefreshPlayerTodoAct();
    Player* player = FightPlayer();
    StageCtrl* stage = StageCtrl::Current();
    if (!player || !stage) return;
    player->UnregistAndDestroyAllHLZone();

    UICardPlayCtrlV3* hand = Hand();
    if (def->Key == "item_escapeFighting" && stage->StageType != StageCtrl::EStageType::Normal)
        return RefuseDirectUse(eng::Localization::Translate("itemTip_escapeFightingNormal"));
    // Ten or more cards in hand refuse this item, while nine pass. A missing hand control gets the
    // same answer as an empty draw pile.
    if (def->Key == "item_selectFromDrawStack") {
        if (hand && hand->GetAllHandCard().size() >= 10)
            return RefuseDirectUse(eng::Localization::Translate("ui_handCardsIsFullNow"));
        if (!hand || hand->Deck().ToDrawList.empty())
            return RefuseDirectUse(eng::Localization::Translate("ui_drawStackEmpty"));
    }
    const std::shared_ptr<CardV3Define> card = def->RT_RelCardDefine.Shared();
    // The refusals that belong to the card come before the run effect, so a refused item has not
    // acted.
    if (card && player->IsHoldingActBuffDebuff("hs_actDebuff_noMove") && card->OvCardUsable.IsWithAnyMapMoveForSelf)
        return RefuseDirectUse(eng::Localization::Translate("hs_actDebuff_noMove") + " (" +
                               eng::Localization::Translate("hs_actDebuff_noMove_desc") + ")");
    if (card && card->OvCardUsable.IsOverrideCardUsableRules && !card->OvCardUsable.CardUsableFilter.empty()) {
        if (auto filter = MakeByName::Make<CardUsableFilter>(card->OvCardUsable.CardUsableFilter, "UseItemDirectly",
                                                             "CardUsableFilter")) {
            CardUsableFilter::ContextParams context;
            context.CardOwner = player;
            // The reason comes from the context and is shown as an alert instead of a hand tip, so
            // this branch ends the use itself and does not go through RefuseDirectUse.
            if (!filter->CanUseThisCard(card.get(), context)) {
                UIGameCanvas* canvas = UIGameCanvas::Existing();
                if (UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr)
                    alerts->ShowAlert(context.RefErrInfo, true, 1.5f, 0.1f, 0.2f);
                OnItemUseEnd(false);
                return;
            }
        }
    }

    bool acted = false;
    // The effect may destroy or replace the stage, which the raw pointer could not show; the check
    // after RunEffect needs this reference.
    eng::Ref<StageCtrl> stageRef(stage);
    if (def->LogicEff && def->LogicEff->IsValidConf())
        if (auto eff = MakeByName::Make<LogicEffect>(def->LogicEff->ClassName, "UseItemDirectly", "LogicEff")) {
            eff->ParseParamsStr(def->LogicEff->StrParams);
            eff->RunEffect();
            acted = true;
            // The effect may have ended the fight.
            if (!stageRef || StageCtrl::Current() != stageRef.Get()) return;
        }
    if (card) {
        if (def->Key == "item_pay2Win")
            if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_PAY2WIN");
        // For items marked this way the slot is emptied before the card acts, so its effects find
        // the place already free.
        if (def->ShouldRmvBeforUseEffects) RemoveCurrUsingItem();
        eng::Ref<UIItemV3UsageCtrl> self(this);
        // Started ahead of the cards, so that the end callback is in place by the time they act.
        if (stage->ActionPhaseMonitor)
            stage->ActionPhaseMonitor->StartNewActionPhaseAct(player, "PlayerUseItem_" + def->Key, [self] {
                if (self) self->OnItemUseEnd();
            });
        const std::vector<std::shared_ptr<CardV3Define>> cards{card};
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(player, player->Crdnt, &cards, nullptr, nullptr);
        // A direct use has no aimed tile, so the player's own tile is given as both start and
        // target.
        auto preview = CardV3Actuator::GetActReleasePreview(player, player->Crdnt, player->Crdnt, &cards, nullptr,
                                                            tiles, nullptr, nullptr);
        CardV3Actuator::ExecuteCards(preview);
        RemoveCurrUsingItem();
        player->TakeWalkSnapshot();
        // The return below keeps the other increment from being reached, so an item that ran both
        // an effect and a card still counts once.
        ++stage->Stat.ItemUseCnt;
        // Without an action-phase watcher nothing would end the use.
        if (!stage->ActionPhaseMonitor) OnItemUseEnd();
        return;
    }
    if (acted) {
        ++stage->Stat.ItemUseCnt;
        RemoveCurrUsingItem();
    }
    OnItemUseEnd(acted);
}

// The stage's count is read here and not raised, so it has to be raised before the use ends. A
// count of 3 asks for the achievement; 2 or 4 does not.
void UIItemV3UsageCtrl::OnItemUseEnd(bool counted) {
    StageCtrl* stage = StageCtrl::Current();
    const int cnt = stage ? stage->Stat.ItemUseCnt : 0;
    eng::Log::Info("道具使用完毕, 实际使用次数：" + std::to_string(cnt));
    // Matters for refused items, whose icon is still on the bar; after a removal the reference is
    // already null.
    if (currUsingItem) currUsingItem->ShowAsUsing(false);
    currUsingItem = nullptr;
    if (Player* player = FightPlayer()) player->UnregistAndDestroyAllHLZone();
    RefreshPlayerTodoAct();
    if (!counted) return;
    if (cnt == 3)
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_USE_3ITEMS");
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) ++sess->ItemUseCnt;
}

// ---- layout ----

// The looks asset's record.
struct UIItemBarLooks {
    eng::Color BarColor = UIPalette::Get().Bar;
    eng::Color PanelColor = UIPalette::Get().Popup;
    eng::Color UseColor = UIPalette::Get().Confirm;
    eng::Vec2 BarPos{175, -150};
    eng::Vec2 BarSize{350, 96};
    float SlotSpacing = 6;
    eng::Vec2 PanelSize{380, 420};
    eng::Vec2 PanelOffset{0, 260};
    eng::Vec2 UseBtnSize{200, 70};
    float FontSize = 26;
};

// A member left out of this list keeps its value from the struct whatever the asset says, so a new
// field has to be added here too.
CG_RECORD_READ(UIItemBarLooks, BarColor, PanelColor, UseColor, BarPos, BarSize, SlotSpacing, PanelSize, PanelOffset,
               UseBtnSize, FontSize)

namespace {
const UIItemBarLooks& BarLooks() { return LooksAsset<UIItemBarLooks>("UIItemBarLooks"); }
}  // namespace

// Returns the bar without slots. The bar and its tip both hang under panelGo, and the tip starts
// hidden.
UIItemV3UsageCtrl* BuildItemBar(eng::GameObject* panelGo) {
    using namespace MenuWidgets;
    const UIItemBarLooks& looks = BarLooks();
    eng::GameObject* go =
        Box("ItemUsageCtrl", panelGo, looks.BarSize, looks.BarPos, looks.BarColor, false)->gameObject();
    auto* ctrl = go->AddComponent<UIItemV3UsageCtrl>();
    auto* row = go->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = looks.SlotSpacing;
    row->childAlignment = eng::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    ctrl->SlotParent = go;

    // The use tip: a full-screen catcher closes it; the box sits above the bar.
    eng::GameObject* tipGo = Stretched("UseTipPanel", panelGo);
    auto* tip = tipGo->AddComponent<UIItemUseTipPanel>();
    eng::Ref<UIItemUseTipPanel> tipRef(tip);
    // Button returns the label, so its parent is the object to stretch over the screen. It is
    // built before the box and so lies beneath it.
    Button("BtnClose", tipGo, {}, {}, {0, 0, 0, 0.01f},
           [tipRef] {
               if (tipRef) tipRef->CloseMe();
           })
        ->gameObject()
        ->parent()
        ->GetComponent<eng::RectTransform>()
        ->Stretch();
    // ShowUseTip moves this node onto the tapped icon, and the box keeps its PanelOffset from
    // there, 260 up by default.
    eng::GameObject* pos = Node("PosParent", tipGo, {}, {});
    tip->PosParent = pos;
    eng::GameObject* box = Box("Box", pos, looks.PanelSize, looks.PanelOffset, looks.PanelColor, true)->gameObject();
    eng::GameObject* column = Node("ItemTipParent", box, {looks.PanelSize.x - 20, looks.PanelSize.y - 100}, {});
    auto* layout = column->AddComponent<eng::VerticalLayoutGroup>();
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    tip->ItemTipParent = column;
    // With the default sizes y is -420 / 2 + 70 / 2 + 10 = -165. The button's lower edge is then
    // at -200, 10 above the box's edge at -210.
    eng::Text* use = Button("GOUseBtn", box, looks.UseBtnSize,
                            {0, -looks.PanelSize.y / 2 + looks.UseBtnSize.y / 2 + 10}, looks.UseColor, [tipRef] {
                                if (tipRef) tipRef->ConfirmUse();
                            });
    use->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_useItem");
    // The parent of the label again, so that hiding it hides the whole button and not just its
    // text.
    tip->GOUseBtn = use->gameObject()->parent();
    tipGo->SetActive(false);
    ctrl->UseTipPanel = tip;
    return ctrl;
}
