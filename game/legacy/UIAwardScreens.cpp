/*
 * Offers the cards and money won in a run and moves what the player takes into the session,
 * backpack or warehouse. Three separate screens do this: a pad of award items that fly to their
 * places, a queue that confirms dropped cards one at a time, and a pick of one card from the
 * stage-win drop tables. On the pad an item destroys itself and then calls back, and the pad hides
 * once its item parent is empty. The backpack is asked for room before a card goes in; the
 * warehouse is not. During a fight the pad and the confirm also make the player wait.
 */
#include "game/legacy/UIAwardScreens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GamePlayCtrl.h"
#include "engine/services/Localization.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OnFloorThing.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/StepNodes.h"
#include "game/legacy/UIHelper.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/UtilProduceDealer.h"

namespace {
// Null when the child or its Text is missing; go itself must not be null.
eng::Text* ChildText(eng::GameObject* go, const char* name) {
    eng::GameObject* child = go->Find(name);
    return child ? child->GetComponent<eng::Text>() : nullptr;
}
eng::GameObject* Child(eng::GameObject* go, const char* name) { return go->Find(name); }
void SetShown(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// The fight's player waits that long before it acts again.
void PlayerWaits(float seconds) {
    // Without a stage, a player or its behaviour controller nothing happens, so a caller needn't
    // check for a fight first.
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (player && player->BehaviorCtrlr)
        player->BehaviorCtrlr->AddAddition(std::make_shared<ABAJustWait>(seconds, nullptr, std::string()));
}
// Puts the translated name in place of each mark. The search resumes after the inserted name, so a
// name that itself held the mark couldn't loop for ever: in "From {Enemy}" the name "Rat" goes in
// at 5 and the search goes on from 8.
std::string DropByText(const std::string& nameKey) {
    std::string text = eng::Localization::Translate("ui_cardDropBy");
    const std::string name = eng::Localization::Translate(nameKey);
    const std::string mark = "{Enemy}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + name.size()))
        text.replace(at, mark.size(), name);
    return text;
}
// A fight is under way while the stage holds its player and has not ended.
bool InFight() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->PlayerRuntime && !stage->hasStageEnd;
}
}  // namespace

// ---- awards ----

void UIAwardItem::StartAnim(eng::Vec2 posStart, eng::Vec2 posEnd, float duration, float delay, float initScale) {
    // Running tweens are killed first, or a replay would compete with the earlier flight. During
    // the delay the item is already visible, at its start place and initial scale. Move and scale
    // share duration and delay, so they end together.
    eng::GameObject* go = gameObject();
    eng::Tweens::Kill(go);
    go->SetActive(true);
    go->transform().SetPosition(posStart);
    go->transform().SetLocalScale({initScale, initScale});
    eng::Tweens::DOScale(go, {1, 1}, duration)->SetDelay(delay);
    eng::Tweens::DOMove(go, posEnd, duration)->SetDelay(delay);
}

void UIAwardItem::InvokeOnCloseDoOut() {
    if (OnCloseDoOut) OnCloseDoOut();
}

// The callback is copied out because the member goes with the item. It runs after the destruction
// so that the pad's child count no longer includes this item. Callers must not touch their own
// members once this returns.
void UIAwardItem::CloseAndDestroy() {
    std::function<void()> out = OnCloseDoOut;
    eng::Tweens::Kill(gameObject());
    eng::DestroyImmediate(gameObject());
    if (out) out();
}

// The whole item is the button; there is no separate take or skip child.
void UIMoneyAwardItem::Awake() {
    if (!TxtMoneyVal) TxtMoneyVal = ChildText(gameObject(), "TxtMoneyVal");
    LegacyScreens::BindClick(gameObject(), [this] { TakeThis(); });
}

void UIMoneyAwardItem::SetToGetMoney(int toGetAmt) {
    toGetMoney = toGetAmt;
    if (TxtMoneyVal) TxtMoneyVal->text = "x " + std::to_string(toGetAmt);
}

// The amount is zeroed once paid, so a second call would add nothing. That has to come before
// CloseAndDestroy, which ends the object.
void UIMoneyAwardItem::TakeThis() {
    if (GameSessionData* sess = LegacyScreens::Session()) sess->AddMoney(toGetMoney, "UIMoneyAwardItem");
    toGetMoney = 0;
    CloseAndDestroy();
}

void UICardAwardItem::Awake() {
    eng::GameObject* go = gameObject();
    if (!CardParent) CardParent = Child(go, "CardParent");
    if (!TxtBackpackGrids) TxtBackpackGrids = ChildText(go, "TxtBackpackGrids");
    if (!BtnPutToDrawArea) BtnPutToDrawArea = Child(go, "BtnPutToDrawArea");
    if (!BtnPutToBackpack) BtnPutToBackpack = Child(go, "BtnPutToBackpack");
    if (!BtnPutToWarehouse) BtnPutToWarehouse = Child(go, "BtnPutToWarehouse");
    LegacyScreens::BindClick(BtnPutToDrawArea.Get(), [this] { TakeToDrawArea(); });
    LegacyScreens::BindClick(BtnPutToBackpack.Get(), [this] { TakeToBackpack(); });
    LegacyScreens::BindClick(BtnPutToWarehouse.Get(), [this] { TakeToWarehouse(); });
    // Skip is looked up on the spot and not kept, as no later step shows or hides it.
    LegacyScreens::BindClick(Child(go, "BtnSkip"), [this] { Skip(); });
}

// A bad key is logged and the item still opens without a card, so it keeps its place on the pad
// and can be closed with Skip.
void UICardAwardItem::ShowCard(const std::string& cardKey) {
    Card = BSFactoryHelper::GenCardAuto(cardKey);
    if (!Card) {
        eng::Log::Error("Bad BSCard Key " + cardKey);
    } else {
        CardObj = LegacyScreens::ShowAsDetail(Card, CardParent ? CardParent.Get() : gameObject());
    }
    RefreshBackpackCapacity();
    // The draw-area button is hidden on each showing, and the backpack button is hidden during a
    // fight, which leaves the warehouse and Skip.
    SetShown(BtnPutToDrawArea.Get(), false);
    SetShown(BtnPutToBackpack.Get(), !InFight());
    SetShown(BtnPutToWarehouse.Get(), true);
    gameObject()->SetActive(true);
}

// The pad calls this again after another item closes, since taking that card may have changed the
// free grids. While no game is playing the label is shown with its text unchanged.
void UICardAwardItem::RefreshBackpackCapacity() {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    if (!TxtBackpackGrids) return;
    if (ctrl && ctrl->IsGamePlaying) TxtBackpackGrids->text = LegacyScreens::BackpackGridsText();
    TxtBackpackGrids->gameObject()->SetActive(true);
}

// No card, no backpack and no room give the same alert, and the item stays open for another
// choice.
void UICardAwardItem::TakeToBackpack() {
    Backpack* bp = LegacyScreens::BP();
    if (!Card || !bp || !bp->CanPutIn(Card.get())) {
        LegacyScreens::Alert("alert_tooHeavy");
        return;
    }
    bp->AddCard(Card);
    LegacyScreens::PlaySound("UI/BackpackAbout/TakeToBackpack");
    CloseMe();
}

void UICardAwardItem::TakeToWarehouse() {
    if (Warehouse* wh = LegacyScreens::WH(); wh && Card) wh->AddCard(Card);
    CloseMe();
    // Playing the sound after CloseMe works because it uses no member of the destroyed item.
    LegacyScreens::PlaySound("UI/BackpackAbout/TakeToWarehouse");
}

void UICardAwardItem::Skip() { CloseMe(); }

void UICardAwardItem::CloseMe() { CloseAndDestroy(); }

// ---- the pad ----

void UIAwardsPickCtrl::Awake() {
    if (PosGOTemplate) PosGOTemplate->SetActive(false);
}

// showAnim is a one-shot switch: setting it replays the fly-in at the next update, with the items
// and start position of the last ShowAwards.
void UIAwardsPickCtrl::Update() {
    if (!showAnim) return;
    showAnim = false;
    PlayFlyIn();
}

// The callback is taken out before it runs, so it fires once for each time it is set and may
// itself set a new one. The explicit null is needed because a moved-from std::function is left in
// an unspecified state.
void UIAwardsPickCtrl::OnDisable() {
    std::function<void()> out = std::move(OnDisabledDoOut);
    OnDisabledDoOut = nullptr;
    if (out) out();
}

// Replaces whatever the pad showed. Money comes first and then the cards in key order, and that
// order decides which marker and delay an item gets. A dropper supplies both the drop line and the
// start of the flight; without one, outDropByInfo is the line, hidden when empty, and the flight
// starts at (0, 0).
void UIAwardsPickCtrl::ShowAwards(const std::vector<std::string>& cardKeys, int moneyAmt, OnFloorThing* oftDropper,
                                  const std::string& outDropByInfo) {
    gameObject()->SetActive(true);
    CleanAll();
    LegacyScreens::PlaySound("UI/Card/Draw");
    // The same value is the flight time of an item, so raising it also holds the player longer.
    if (InFight()) PlayerWaits(ShowCardDuration);
    animStartPos = {0, 0};
    if (oftDropper) {
        if (TxtDropBy) {
            TxtDropBy->gameObject()->SetActive(true);
            TxtDropBy->text = DropByText(oftDropper->NameKey);
        }
        animStartPos = oftDropper->gameObject()->transform().position();
    } else if (TxtDropBy) {
        TxtDropBy->gameObject()->SetActive(!outDropByInfo.empty());
        TxtDropBy->text = outDropByInfo;
    }

    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* parent = AwardItemsParent ? AwardItemsParent.Get() : gameObject();
    auto close = [this] { CheckOnAwardClosed(); };
    if (moneyAmt > 0 && pools) {
        if (auto* money = pools->Spawn<UIMoneyAwardItem>(kMoneyAward, parent)) {
            money->SetToGetMoney(moneyAmt);
            money->OnCloseDoOut = close;
            AwardItems.emplace_back(money);
        }
    }
    for (const std::string& key : cardKeys) {
        auto* card = pools ? pools->Spawn<UICardAwardItem>(kCardAward, parent) : nullptr;
        if (!card) continue;
        card->ShowCard(key);
        card->OnCloseDoOut = close;
        AwardItems.emplace_back(card);
    }
    // One marker is cloned for each item. The layout is then rebuilt at once because PlayFlyIn
    // reads the markers' positions straight away and can't wait for a later layout pass.
    for (size_t i = 0; i < AwardItems.size(); ++i) MakeANewPos();
    if (AwardItemPosParent)
        if (auto* rt = eng::RectTransform::Of(AwardItemPosParent.Get()))
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    PlayFlyIn();
}

// Item i flies to child i of the marker parent and waits i times ShowInterval: with an interval of
// 0.2 the third item sets off after 0.4 seconds. Items start at a tenth of their size, and an item
// without a child at its index is left where it is.
void UIAwardsPickCtrl::PlayFlyIn() {
    const int markers = AwardItemPosParent ? AwardItemPosParent->childCount() : 0;
    for (size_t i = 0; i < AwardItems.size(); ++i) {
        UIAwardItem* item = AwardItems[i].Get();
        if (!item || static_cast<int>(i) >= markers) continue;
        const eng::Vec2 end = AwardItemPosParent->GetChild(static_cast<int>(i))->transform().position();
        item->StartAnim(animStartPos, end, ShowCardDuration, ShowInterval * static_cast<float>(i), 0.1f);
        eng::Log::Info("award pad pos :(" + std::to_string(end.x) + ", " + std::to_string(end.y) + ")");
    }
}

// Runs once the closed item is already destroyed. The list is walked backwards so that erasing an
// entry doesn't shift those still to be visited, and the remaining card items get their grid text
// refreshed.
void UIAwardsPickCtrl::CheckOnAwardClosed() {
    for (int i = static_cast<int>(AwardItems.size()) - 1; i >= 0; --i) {
        UIAwardItem* item = AwardItems[i].Get();
        if (!item || item->IsDestroying()) {
            AwardItems.erase(AwardItems.begin() + i);
            continue;
        }
        if (auto* card = dynamic_cast<UICardAwardItem*>(item)) card->RefreshBackpackCapacity();
    }
    eng::GameObject* parent = AwardItemsParent ? AwardItemsParent.Get() : nullptr;
    if (parent && parent->childCount() > 0) return;
    CleanAll();
    gameObject()->SetActive(false);
}

// Immediate destruction shortens the child list, hence the walk from last to first. The template
// is spared because MakeANewPos clones it. Items are destroyed directly and not through
// CloseAndDestroy, so their callbacks don't re-enter CheckOnAwardClosed.
void UIAwardsPickCtrl::CleanAll() {
    if (AwardItemPosParent) {
        for (int i = AwardItemPosParent->childCount() - 1; i >= 0; --i) {
            eng::GameObject* marker = AwardItemPosParent->GetChild(i);
            if (marker != PosGOTemplate.Get()) eng::DestroyImmediate(marker);
        }
    }
    for (auto& item : AwardItems)
        if (UIAwardItem* a = item.Get()) eng::DestroyImmediate(a->gameObject());
    AwardItems.clear();
}

eng::GameObject* UIAwardsPickCtrl::MakeANewPos() {
    if (!PosGOTemplate || !AwardItemPosParent) return nullptr;
    eng::GameObject* go = eng::GameObject::Clone(PosGOTemplate.Get(), AwardItemPosParent.Get());
    // Awake switched the template off, so the clone has to be switched on to take part in the
    // layout.
    if (go) go->SetActive(true);
    return go;
}

// ---- the drop-confirm queue ----

void UIPickCardConfirm::Awake() {
    eng::GameObject* go = gameObject();
    if (!DispGO) DispGO = Child(go, "Disp");
    // Without a Disp child the lookups fall back to the root, and ShowCard then skips the flight
    // from the drop point.
    eng::GameObject* disp = DispGO ? DispGO.Get() : go;
    if (!CardParent) CardParent = Child(disp, "CardParent");
    if (!TxtDropBy) TxtDropBy = ChildText(disp, "TxtDropBy");
    if (!TxtBackpackGrids) TxtBackpackGrids = ChildText(disp, "TxtBackpackGrids");
    LegacyScreens::BindClick(Child(disp, "BtnPutToWarehouse"), [this] { TakeToWarehouse(); });
    LegacyScreens::BindClick(Child(disp, "BtnSkip"), [this] { Skip(); });
}

void UIPickCardConfirm::ShowCard(const DropCardInfo& cardInfo) {
    Card = BSFactoryHelper::GenCardAuto(cardInfo.CardKey);
    if (!Card) {
        CloseMe();
        return;
    }
    if (TxtDropBy) {
        TxtDropBy->gameObject()->SetActive(!cardInfo.DropBy.empty());
        if (!cardInfo.DropBy.empty()) TxtDropBy->text = DropByText(cardInfo.DropBy);
    }
    CardObj = LegacyScreens::ShowAsDetail(Card, CardParent ? CardParent.Get() : gameObject());
    if (TxtBackpackGrids) TxtBackpackGrids->text = LegacyScreens::BackpackGridsText();
    gameObject()->SetActive(true);
    PlayerWaits(0.5f);
    if (eng::GameObject* disp = DispGO.Get()) {
        // The resting place must be read before the panel is moved to the drop point. It is a
        // local position while the drop point is set as a world one, hence the local move back.
        const eng::Vec2 rest = disp->transform().localPosition();
        disp->transform().SetPosition(cardInfo.DropAtPos);
        disp->transform().SetLocalScale({0.1f, 0.1f});
        eng::Tweens::DOScale(disp, {1, 1}, FadeInDuration);
        eng::Tweens::DOLocalMove(disp, rest, FadeInDuration);
    }
    LegacyScreens::PlaySound("UI/Card/Draw");
}

void UIPickCardConfirm::TakeToWarehouse() {
    if (Warehouse* wh = LegacyScreens::WH(); wh && Card) wh->AddCard(Card);
    CloseMe();
    LegacyScreens::PlaySound("UI/BackpackAbout/TakeToWarehouse");
}

void UIPickCardConfirm::CloseMe() {
    if (OnClosed) OnClosed();
    eng::Destroy(gameObject());
}

// The template exists to be cloned and stays hidden itself; a confirm left from an earlier showing
// is removed.
void UIPickCardConfirmCtrl::OnEnable() {
    if (PickCardConfirm_template) PickCardConfirm_template->gameObject()->SetActive(false);
    if (UIPickCardConfirm* shown = RunningPickCardConfirm.Get()) eng::Destroy(shown->gameObject());
}

// Does nothing while a confirm is up, the queue is empty or the template isn't set, so it may be
// called at any time. A confirm already being destroyed doesn't count as up. The entry is popped
// after the clone is known to be usable, so a failed clone leaves it queued.
void UIPickCardConfirmCtrl::CheckAndPop() {
    UIPickCardConfirm* shown = RunningPickCardConfirm.Get();
    if ((shown && !shown->IsDestroying()) || toConfirmDrop.empty() || !PickCardConfirm_template) return;
    eng::GameObject* go = eng::GameObject::Clone(PickCardConfirm_template->gameObject(), gameObject());
    auto* confirm = go ? go->GetComponent<UIPickCardConfirm>() : nullptr;
    if (!confirm) return;
    RunningPickCardConfirm = confirm;
    go->SetActive(true);
    // Copied, because after pop_front a reference to the front entry would dangle while ShowCard
    // reads it.
    const DropCardInfo drop = toConfirmDrop.front();
    confirm->OnClosed = [this] { CheckAndPop(); };
    toConfirmDrop.pop_front();
    confirm->ShowCard(drop);
}

// ---- the stage-award pick ----

void UIStageAwardCardPickCtrl::ShowStageAwardCards() {
    DestroyAll();
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    NormalModeCtrl* run = ctrl ? ctrl->ModeNormalCtrl.Get() : nullptr;
    NormalModeConfMGR* mgr = run ? run->ConfMGR.Get() : nullptr;
    PathMapCtrl* map = run ? run->PathMap.Get() : nullptr;
    // With no map or no current node the phase counts as 0.
    const int phase = map && map->CurrNode ? map->CurrNode->PhaseNo : 0;
    const int stageWin = static_cast<int>(NormalModeConfMGR::EDropConfCategory::StageWin);
    // mgr can be set just when run is, and confMB just when mgr is, so the one check below covers
    // the plain uses of run and mgr after it.
    UtilProduceConfMB* confMB = mgr ? mgr->GetCardDropConf(run->ChapterNo, phase, stageWin) : nullptr;
    // Without a drop table the earlier cards are already gone and the panel's active state stays
    // as it was.
    if (!confMB) return;
    std::vector<const UtilProduceResourceConf*> layers;
    // The common table for this chapter and phase goes in as an extra layer. The list holds a
    // pointer into that table, so the table must live through the call below.
    if (UtilProduceConfMB* comm = mgr->GetChapterStepPhaseCommCardDropConf(run->ChapterNo, phase))
        layers.push_back(&comm->OverrideResourceConf);
    for (const auto& card : UtilProduceDealer::GetProducedPlayerCards(confMB, &layers)) {
        UIPlayerBSCardObj* obj = LegacyScreens::ShowAsDetail(card, CardParent ? CardParent.Get() : gameObject());
        if (!obj) continue;
        // A card without a slot stays under its first parent but is still listed and can be
        // picked.
        if (UICardItemSlot* slot = UIHelper::LoadCardSlot(SlotsParent ? SlotsParent.Get() : gameObject()))
            slot->SetCardGO(obj);
        cardObjList.emplace_back(obj);
        obj->OnLeftClick = [this](UIPlayerBSCardObj* c, eng::PointerEventData& e) { OnSomeCardSelected(c, e); };
    }
    if (TxtBPGrids) TxtBPGrids->text = LegacyScreens::BackpackGridsText(false);
    gameObject()->SetActive(true);
}

// Keeps one outline at most by taking it off the old card before giving it to the new one.
// Clicking the selected card again leaves it selected.
void UIStageAwardCardPickCtrl::OnSomeCardSelected(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    if (card == currSelect.Get()) return;
    if (UIPlayerBSCardObj* prev = currSelect.Get())
        if (prev->DetailDisp) prev->DetailDisp->HideOutline();
    if (card && card->DetailDisp) card->DetailDisp->ShowOutline();
    currSelect = card;
}

// Nothing selected and no room each give their own alert and leave the panel open for another
// choice.
void UIStageAwardCardPickCtrl::PutToBackpack() {
    UIPlayerBSCardObj* sel = currSelect.Get();
    if (!sel || !sel->BasicDisp || !sel->BasicDisp->BSCard) {
        LegacyScreens::Alert("alert_selectACard");
        return;
    }
    auto card = sel->BasicDisp->BSCard;
    Backpack* bp = LegacyScreens::BP();
    if (!bp || !bp->CanPutIn(card.get())) {
        LegacyScreens::Alert("alert_tooHeavy");
        return;
    }
    LegacyScreens::WBS()->AddCardToBackpack(card);
    CloseMe();
    LegacyScreens::PlaySound("UI/BackpackAbout/TakeToBackpack");
}

// Needs a selection like PutToBackpack, but there is no room check.
void UIStageAwardCardPickCtrl::PutToWarehouse() {
    UIPlayerBSCardObj* sel = currSelect.Get();
    if (!sel || !sel->BasicDisp || !sel->BasicDisp->BSCard) {
        LegacyScreens::Alert("alert_selectACard");
        return;
    }
    if (Warehouse* wh = LegacyScreens::WH()) wh->AddCard(sel->BasicDisp->BSCard);
    CloseMe();
    LegacyScreens::PlaySound("UI/BackpackAbout/TakeToWarehouse");
}

// Hides the panel without destroying the cards; they stay until the next ShowStageAwardCards
// clears them. The panel is already inactive when OnClosed runs.
void UIStageAwardCardPickCtrl::CloseMe() {
    gameObject()->SetActive(false);
    if (OnClosed) OnClosed();
}

// The selection is cleared with the cards, so a new showing starts with none and the first click
// has no earlier outline to remove.
void UIStageAwardCardPickCtrl::DestroyAll() {
    for (auto& obj : cardObjList)
        if (UIPlayerBSCardObj* o = obj.Get()) eng::DestroyImmediate(o->gameObject());
    if (SlotsParent) GameObjectUtil::DestroyAllChildren(SlotsParent.Get(), true);
    cardObjList.clear();
    currSelect = nullptr;
}

// Registers the components under their names. Those with a reader take their timings, and the pad
// also showAnim, from JSON. UIAwardItem is the shared base of the money and card items and is not
// registered itself.
void RegisterOlderAwardScreenComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIMoneyAwardItem>("UIMoneyAwardItem");
    ComponentRegistry::Register<UICardAwardItem>("UICardAwardItem");
    ComponentRegistry::Register<UIAwardsPickCtrl>("UIAwardsPickCtrl", [](UIAwardsPickCtrl& c, const nlohmann::json& j) {
        eng::ReadField(j, "UIAwardsPickCtrl", "ShowCardDuration", c.ShowCardDuration);
        eng::ReadField(j, "UIAwardsPickCtrl", "ShowInterval", c.ShowInterval);
        eng::ReadField(j, "UIAwardsPickCtrl", "showAnim", c.showAnim);
    });
    ComponentRegistry::Register<UIPickCardConfirm>("UIPickCardConfirm", [](UIPickCardConfirm& c, const nlohmann::json& j) {
        eng::ReadField(j, "UIPickCardConfirm", "FadeInDuration", c.FadeInDuration);
    });
    ComponentRegistry::Register<UIPickCardConfirmCtrl>("UIPickCardConfirmCtrl");
    ComponentRegistry::Register<UIStageAwardCardPickCtrl>("UIStageAwardCardPickCtrl");
}
