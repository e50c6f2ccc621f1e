/*
 * Builds and fills three screens over the run's data: the backpack, the deck view and the card
 * dictionary. BuildBackpackScreens creates them switched off, with sizes and colours from the
 * looks record; opening the backpack or the deck view fills it from the session, and closing a
 * screen destroys its rows and cards, so nothing shown is carried over to the next opening. While
 * the backpack or the deck view is open, movement on the path map is locked and the earlier
 * permission kept for closing. Item rows act on the run's item backpack themselves and then redraw
 * as an empty slot.
 */
#include "game/ui_run/UIBackpack.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/LocTextUtil.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/MakeByName.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UIPanelLevelComplete.h"

// The looks asset's record.
struct UIBackpackLooks {
    eng::Color BackColor{0.05f, 0.06f, 0.09f, 0.97f};
    eng::Color RowColor0 = UIPalette::Get().Panel;
    eng::Color RowColor1{0.17f, 0.19f, 0.25f, 1};
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color UseColor = UIPalette::Get().Confirm;
    eng::Color RemoveColor = UIPalette::Get().Warning;
    float FontSize = 24;
    // Cell width plus spacing divides CardsSize.x to give the column count, so the sum must stay
    // above 0 and no larger than CardsSize.x, or the grid gets no column.
    eng::Vec2 CardCell{120, 168};
    eng::Vec2 CardSpacing{12, 12};
    // The cards show their full faces, drawn at this scale to fit the cells.
    float CardScale = 0.5f;
    eng::Vec2 CardsSize{700, 560};
    float CardsY = 180;
    eng::Vec2 RowSize{340, 80};
    float ListsY = -360;
};

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

// Null when there is no session; the callers test for it.
GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }

}  // namespace

CG_RECORD_READ(UIBackpackLooks, BackColor, RowColor0, RowColor1, ButtonColor, UseColor, RemoveColor, FontSize, CardCell,
               CardSpacing, CardScale, CardsSize, CardsY, RowSize, ListsY)

namespace {
const UIBackpackLooks& Looks() { return LooksAsset<UIBackpackLooks>("UIBackpackLooks"); }

// Inactive children are kept, so a switched-off template below the same parent survives a refill.
// A child already being destroyed can still be listed, hence the first test; SortSlots skips such
// children for the same reason.
void ClearChildren(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children())
        if (!c->IsDestroying() && c->activeSelf()) eng::Destroy(c.get());
}

// A tap opens the card view on the card (the backpack); a right click the upgrade preview
// without a confirm (the deck view and the dictionary).
enum class ECardListAct { TapView, RightClickPreview };

// Builds the widgets through ShowCardV3List, then gives each one a single handler chosen by `act`.
// The handlers look the canvas up when the click comes and capture nothing, so they hold no
// pointer that could go stale.
void ShowCardList(const std::vector<CardPtr>& cards, eng::GameObject* slots, eng::GameObject* base,
                  eng::GameObject* full, ECardListAct act) {
    for (UIPlayerCardV3* widget : ShowCardV3List(&cards, {slots, base, full}, nullptr)) {
        if (act == ECardListAct::TapView)
            widget->OnTapDealOut = [](UIPlayerCardV3* w, eng::PointerEventData*) {
                UIGameCanvas* canvas = UIGameCanvas::Existing();
                if (w && canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(w->CardDefine);
            };
        else
            widget->OnRightClickDealOut = [](UIPlayerCardV3* w, eng::PointerEventData*) {
                UIGameCanvas* canvas = UIGameCanvas::Existing();
                if (w && canvas && canvas->CardV3UpgradePreview)
                    canvas->CardV3UpgradePreview->ShowUpgradePreview(w, nullptr);
            };
    }
}

// A row's name on one line (shrunk to fit, as in the artifact pick list) above its description;
// `grow` (the row, and the boxes' parent when that is another node) grows past `minHeight` when a
// long description needs more lines.
void StackNameAndDesc(eng::Text& name, float nameFullSize, eng::Text& desc,
                      std::initializer_list<eng::RectTransform*> grow, float minHeight) {
    // Fits from the full size, not from the current font size, so a row shown again with a shorter
    // name can grow back.
    LAEntryDisp::FitOneLine(name, nameFullSize);
    StackNameAboveDesc(name, desc, grow, minHeight);
}

// Sort rank for ordering by type, lowest first. The subtype is tested before the main type, so a
// Model card whose main type is Attack gets 0 and stands before the plain Attack cards with 1. A
// main type not listed gets 1000 and goes last.
int TypeKey(const CardV3Define& c) {
    if (c.Base.SubType == ECardSubType::Model) return 0;
    switch (c.Base.MainType) {
    case ECardMainType::Attack: return 1;
    case ECardMainType::DefRegenImprove: return 2;
    case ECardMainType::Tactics: return 3;
    case ECardMainType::Ability: return 4;
    default: return 1000;
    }
}
}  // namespace

// ---- rows ----

void UIBackpackLAItem::ShowItem(const std::shared_ptr<LegendArtifactDefine>& la, int idx) {
    // The stripe is set before the null test, so a row without an artifact still has its colour:
    // index 0 takes Color0, index 1 Color1, index 2 Color0 again.
    if (ImgBG) ImgBG->color = idx % 2 ? Color1 : Color0;
    if (!la) return;
    if (ImgIcon) ImgIcon->SetSprite(la->GetIconPath());
    if (!ImgBG || !TxtName || !TxtDesc) return;
    // Size and height are taken once, on the first showing, with 0 or below meaning not taken yet.
    // Fitting shrinks the font and stacking can enlarge the row, so reading them again later would
    // make the shrunken size the new full size and the grown height the new minimum.
    if (nameFullSize <= 0) nameFullSize = TxtName->fontSize;
    if (minHeight <= 0) minHeight = ImgBG->rectTransform()->sizeDelta.y;
    TxtName->text = eng::Localization::Translate(la->Key);
    TxtDesc->text = eng::Localization::Translate(la->Key + "_desc");
    StackNameAndDesc(*TxtName, nameFullSize, *TxtDesc, {ImgBG->rectTransform()}, minHeight);
}

void UIBackpackItem::ShowItem(const std::shared_ptr<ItemsV3Define>& it, int idx) {
    // Kept for the two buttons, which act on this item later. A null item is a valid argument and
    // stands for an empty slot.
    item = it;
    if (ImgBG) ImgBG->color = idx % 2 ? Color1 : Color0;
    RefreshDisp(it);
}

void UIBackpackItem::RefreshDisp(const std::shared_ptr<ItemsV3Define>& it) {
    // GOItem and GOEmpty are opposites: one of them shows the content with its buttons, the other
    // the empty-slot label. With no item the method stops after this swap and leaves the old texts
    // in the hidden content.
    if (GOItem) GOItem->SetActive(static_cast<bool>(it));
    if (GOEmpty) GOEmpty->SetActive(!it);
    if (!it) return;
    if (ImgIcon) ImgIcon->SetSprite("Sprites/UI/Item/" + it->Key);
    if (ImgBG && TxtName && TxtDesc) {
        if (nameFullSize <= 0) nameFullSize = TxtName->fontSize;
        if (minHeight <= 0) minHeight = ImgBG->rectTransform()->sizeDelta.y;
        TxtName->text = eng::Localization::Translate(it->Key);
        TxtDesc->text = eng::Localization::Translate(it->Key + "_desc");
        // The content node grows along with the background, because the labels sit in it and not
        // directly in the background.
        StackNameAndDesc(*TxtName, nameFullSize, *TxtDesc,
                         {ImgBG->rectTransform(), GOItem ? eng::RectTransform::Of(GOItem.Get()) : nullptr}, minHeight);
    }
    if (GOBtnUse) GOBtnUse->SetActive(it->CanUseInNoneFight());
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // While the item removal selection is open, the rows are for looking at: both buttons go, even
    // for an item that could be used. The state is read at refresh time, and this must follow the
    // line above that may switch the use button on.
    if (canvas && canvas->ItemRmvSelection && canvas->ItemRmvSelection->gameObject()->activeInHierarchy()) {
        if (GOBtnUse) GOBtnUse->SetActive(false);
        if (GOBtnRmv) GOBtnRmv->SetActive(false);
    }
}

void UIBackpackItem::RunUseAndRemoveThisItem() {
    // The item is cleared on removal, so a second click on the same row ends here.
    if (!item || !item->CanUseInNoneFight()) return;
    if (auto eff = MakeByName::Make<LogicEffect>(item->LogicEffOnNoneFT->ClassName, "RunUseAndRemoveThisItem",
                                                 "LogicEffOnNoneFT")) {
        // The parameters must be parsed before the effect runs. The effect also runs before the
        // removal below, so during it the item still takes up its slot.
        eff->ParseParamsStr(item->LogicEffOnNoneFT->StrParams);
        eff->RunEffect();
    }
    DoRemoveThisItem();
}

// Asks before discarding. Without a canvas or its confirm box nothing is removed, as there is no
// way to ask.
void UIBackpackItem::RemoveThisItem() {
    if (!item) return;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) return;
    std::string text = eng::Localization::Translate("ui_confirmTip_discardItem");
    LocTextUtil::ReplaceAll(text, "{{itemName}}", "[" + eng::Localization::Translate(item->Key) + "]");
    // The answer may come after the backpack was closed and its rows destroyed; the Ref then reads
    // as null and the confirmation does nothing.
    eng::Ref<UIBackpackItem> self(this);
    confirm->ShowConfirm(text, [self] {
        if (self) self->DoRemoveThisItem();
    });
}

void UIBackpackItem::DoRemoveThisItem() {
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    if (bp && item) {
        // Must be tested before RemoveItem, which frees a slot. With every slot taken,
        // GetFreeSlotIdx is negative here and the talent pays its current value; tested after the
        // removal, a slot would be free and nothing would be paid.
        if (bp->GetFreeSlotIdx() < 0 && TalentTreeManager::HaveThisTalentUpgraded("talV3_giveUpItemGetMoney"))
            if (GameSessionData* sess = Sess())
                sess->AddMoney(TalentTreeManager::GetEffectValOfCurrLevel("talV3_giveUpItemGetMoney"), "GiveUpItem");
        // Removal goes by the item's address, not by its key, so two items of the same kind are
        // told apart. `item` still holds the object during the call and is let go just below.
        bp->RemoveItem(item.get());
    }
    item = nullptr;
    RefreshDisp(nullptr);
}

// ---- backpack ----

void UIBackpack::OnEnable() {
    // Paired with the StopListening in OnDisable. While the screen is open, a property change
    // redraws the numbers; cards and rows are not rebuilt by it.
    EventManager::StartListening("PlayerPropChanged", this, &UIBackpack::ShowProps);
    if (BackpackLAItemTemplate) BackpackLAItemTemplate->gameObject()->SetActive(false);
    if (BackpackItemTemplate) BackpackItemTemplate->gameObject()->SetActive(false);
    ShowProps();
    ShowCards();
    ShowLAItems();
    ShowV3Items();
    if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current()) {
        // The earlier permission is remembered, not assumed: a map that was already locked when
        // the backpack opened is handed back locked. The read must come before the lock, or false
        // would be saved every time.
        pathMapCanOpMove = map->CanMove();
        map->SetCanMove(false);
    }
}

void UIBackpack::OnDisable() {
    EventManager::StopListening("PlayerPropChanged", this, &UIBackpack::ShowProps);
    // Rows and cards are destroyed on closing, since OnEnable builds them anew from the run's
    // data.
    ClearChildren(SlotsParent.Get());
    ClearChildren(BackpackLAItemParent.Get());
    ClearChildren(BackpackItemParent.Get());
    if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current()) map->SetCanMove(pathMapCanOpMove);
}

void UIBackpack::ShowProps() {
    GameSessionData* sess = Sess();
    if (!sess) return;
    int hp = sess->PlayerCurrHP;
    // On the fight-won panel the fight's actor still holds the HP the run takes over later.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    StageCtrl* stage = StageCtrl::Current();
    auto* actor = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    // The cap matters when the actor ends the fight above the run's maximum: 90 HP with a maximum
    // of 80 is shown as 80/80. Without an active panel or a Creature as the actor, the run's own
    // HP is shown.
    if (canvas && canvas->PanelLevelComplete && canvas->PanelLevelComplete->gameObject()->activeInHierarchy() && actor)
        hp = std::min(actor->HPCurr, sess->PlayerMaxHP);
    if (TxtHP) TxtHP->text = std::to_string(hp) + "/" + std::to_string(sess->PlayerMaxHP);
    if (TxtAP) TxtAP->text = std::to_string(sess->PlayerMaxAP);
    if (TxtMoney) TxtMoney->text = std::to_string(sess->Money);
    if (TxtCardTotal)
        TxtCardTotal->text = std::to_string(sess->CardBackpack ? sess->CardBackpack->AllCards().size() : 0);
    if (TxtSoulOrbAmt) TxtSoulOrbAmt->text = "+" + std::to_string(sess->SoulOrbsTemp);
    if (TxtLAFragAmt)
        TxtLAFragAmt->text =
            std::to_string(sess->LAFragAmount) + "/" + std::to_string(sess->GetLAFragSyntheticNeedAmt());
    // The icons are found by node name: BuildBackpackScreens names them after the classes, and the
    // one equal to the category key stays on. A key that matches none of them hides them all.
    if (HeadIconParent)
        for (auto& c : HeadIconParent->children()) c->SetActive(c->name() == sess->CharactorCategoryKey);
}

void UIBackpack::ShowCards() {
    // On a closed screen this triggers OnEnable, which already fills the grid; the rest of the
    // method then clears and fills it again, so the cards do not appear twice.
    gameObject()->SetActive(true);
    GameSessionData* sess = Sess();
    // This copy records the order in which the deck lists its cards, which ResortCardListByTime
    // needs after the slots have been moved around.
    defaultCardList.clear();
    if (sess && sess->CardBackpack)
        for (const auto& c : sess->CardBackpack->AllCards())
            if (c) defaultCardList.push_back(c);
    ClearChildren(SlotsParent.Get());
    ShowCardList(defaultCardList, SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get(),
                 ECardListAct::TapView);
    // New slots stand in deck order, so the next press of the sort button orders them by type.
    resortFlag = 0;
}

std::vector<CardPtr> UIBackpack::ShownCards() const { return CardsInV3Slots(SlotsParent.Get()); }

// Orders the card slots by an integer key, lowest first, by moving the nodes and not the data. The
// key is computed once per slot. Keys 2, 1, 1 put the second and third slot in front, in that
// order, followed by the first.
template <class Key>
void UIBackpack::SortSlots(Key key) {
    if (!SlotsParent) return;
    // The slots are gathered before any of them moves, because SetSiblingIndex changes the list
    // being walked.
    std::vector<std::pair<eng::GameObject*, int>> rows;
    for (auto& c : SlotsParent->children())
        if (auto* s = c->GetComponent<UIPlayerCardV3Slot>();
            s && !c->IsDestroying() && s->PlayerCardV3 && s->PlayerCardV3->CardDefine)
            rows.emplace_back(c.get(), key(*s->PlayerCardV3->CardDefine));
    // A stable sort keeps cards of equal type in the order they stood in, which is deck order
    // right after the screen was filled.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Going upwards from 0 puts each slot right behind the ones already placed; children left out
    // of the sort end up behind them.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) rows[i].first->SetSiblingIndex(i);
}

void UIBackpack::ResortAndSwitch() {
    eng::Log::Info("ResortAndSwitch");
    // The flag names the order now shown: 1 is by type, so the switch goes to deck order; 0 is
    // deck order, so it goes to type.
    resortFlag == 1 ? ResortCardListByTime() : ResortCardListByType();
}

void UIBackpack::ResortCardListByType() {
    resortFlag = 1;
    SortSlots([](const CardV3Define& c) { return TypeKey(c); });
}

void UIBackpack::ResortCardListByTime() {
    resortFlag = 0;
    SortSlots([this](const CardV3Define& c) {
        // The rank is the card's index in the saved list, compared by address, so several copies
        // of the same card keep their own places. A card not in the list ranks 1000.
        for (int i = 0; i < static_cast<int>(defaultCardList.size()); ++i)
            if (defaultCardList[i].get() == &c) return i;
        return 1000;
    });
}

void UIBackpack::ShowLAItems() {
    ClearChildren(BackpackLAItemParent.Get());
    LegendArtifactInventory* inv = LegendArtifactInventory::OfRun();
    if (!inv || !BackpackLAItemParent) return;
    const UIBackpackLooks& looks = Looks();
    using namespace MenuWidgets;
    int idx = 0;
    for (const auto& la : inv->LAList) {
        // A skipped entry does not advance `idx`, so the row colours still alternate without a
        // gap.
        if (!la) continue;
        eng::Image* bg = Box("UIBackpackLAItem", BackpackLAItemParent.Get(), looks.RowSize, {}, looks.RowColor0, false);
        auto* row = bg->gameObject()->AddComponent<UIBackpackLAItem>();
        row->Color0 = looks.RowColor0;
        row->Color1 = looks.RowColor1;
        row->ImgBG = bg;
        // Offsets are from the row's centre. At the default width of 340 the icon's middle is at
        // -170 + 36 = -134, so its 56 units run from -162 to -106, 8 in from the left edge.
        row->ImgIcon =
            Box("ImgIcon", bg->gameObject(), {56, 56}, {-looks.RowSize.x / 2 + 36, 0}, eng::Color::White(), false);
        row->TxtName = Label("TxtName", bg->gameObject(), {looks.RowSize.x - 80, 30}, {30, 18}, looks.FontSize);
        row->TxtDesc = Label("TxtDesc", bg->gameObject(), {looks.RowSize.x - 80, 40}, {30, -16}, looks.FontSize * 0.7f);
        // Called once the references are set, because ShowItem reads the font size and the row
        // height from them.
        row->ShowItem(la, idx++);
    }
}

void UIBackpack::ShowV3Items() {
    ClearChildren(BackpackItemParent.Get());
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    if (!bp || !BackpackItemParent) return;
    const UIBackpackLooks& looks = Looks();
    using namespace MenuWidgets;
    // Runs over the slots and not just the items: a null slot gets a row too, which RefreshDisp
    // shows as empty. The stripe index is therefore the slot number.
    for (int i = 0; i < static_cast<int>(bp->ItemSlots.size()); ++i) {
        eng::Image* bg = Box("UIBackpackItem", BackpackItemParent.Get(), looks.RowSize, {}, looks.RowColor0, false);
        eng::GameObject* go = bg->gameObject();
        auto* row = go->AddComponent<UIBackpackItem>();
        row->Color0 = looks.RowColor0;
        row->Color1 = looks.RowColor1;
        row->ImgBG = bg;
        // Everything that belongs to an item hangs below this node, so RefreshDisp can swap it for
        // the empty label with one switch.
        eng::GameObject* content = Node("GOItem", go, looks.RowSize, {});
        row->ImgIcon = Box("ImgIcon", content, {56, 56}, {-looks.RowSize.x / 2 + 36, 0}, eng::Color::White(), false);
        row->TxtName = Label("TxtName", content, {160, 30}, {-30, 18}, looks.FontSize);
        row->TxtDesc = Label("TxtDesc", content, {160, 40}, {-30, -16}, looks.FontSize * 0.6f);
        // The buttons capture a Ref to the row, so a click arriving after the row was destroyed
        // has no effect.
        eng::Ref<UIBackpackItem> ref(row);
        auto use = Button("GOBtnUse", content, {70, 34}, {looks.RowSize.x / 2 - 45, 18}, looks.UseColor, [ref] {
            if (ref) ref->RunUseAndRemoveThisItem();
        });
        use->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_useItem");
        // Button returns the label inside the button, so its parent is the button node. Storing
        // the parent makes hiding take the whole button away, not just its caption.
        row->GOBtnUse = use->gameObject()->parent();
        auto rmv = Button("GOBtnRmv", content, {70, 34}, {looks.RowSize.x / 2 - 45, -20}, looks.RemoveColor, [ref] {
            if (ref) ref->RemoveThisItem();
        });
        rmv->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_throwAwayItem");
        row->GOBtnRmv = rmv->gameObject()->parent();
        row->GOItem = content;
        eng::Text* empty = Label("GOEmpty", go, looks.RowSize, {}, looks.FontSize * 0.8f);
        empty->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_emptyItemSlot");
        row->GOEmpty = empty->gameObject();
        // Must stay last: it reads the images, labels and nodes assigned above, and a reference
        // still unset would be passed over silently.
        row->ShowItem(bp->ItemSlots[i], i);
    }
}

// ---- deck view ----

void UICardV3Backpack::OnEnable() {
    ShowCards();
    if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current()) {
        // The same save and lock as in the backpack. Opened over a backpack that has locked the
        // map, this saves false and gives false back, leaving the lock to the backpack.
        pathMapCanOpMove = map->CanMove();
        map->SetCanMove(false);
    }
}

void UICardV3Backpack::OnDisable() {
    ClearChildren(SlotsParent.Get());
    if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current()) map->SetCanMove(pathMapCanOpMove);
}

void UICardV3Backpack::ShowCards() {
    gameObject()->SetActive(true);
    GameSessionData* sess = Sess();
    // Passes the address of the run's own list, without copying it; FillCards uses it during the
    // call. Null stands for no run or no deck.
    FillCards(sess && sess->CardBackpack ? &sess->CardBackpack->AllCards() : nullptr);
}

void UICardV3Backpack::FillCards(const std::vector<CardPtr>* cards) {
    // Clears before looking at the list, so a null or empty one leaves an empty grid and not the
    // previous cards.
    ClearChildren(SlotsParent.Get());
    if (!cards || cards->empty()) return;
    if (TxtCardTotal) TxtCardTotal->text = "Total: " + std::to_string(cards->size());
    ShowCardList(*cards, SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get(),
                 ECardListAct::RightClickPreview);
}

void UICardV3Backpack::ShowOtherCards(const std::vector<CardPtr>* cards) {
    // Opening fills the run's deck first; these replace it.
    gameObject()->SetActive(true);
    // Null or empty is allowed here and leaves the grid empty, even though opening has just put
    // the deck in it.
    FillCards(cards);
}

std::vector<CardPtr> UICardV3Backpack::ShownCards() const { return CardsInV3Slots(SlotsParent.Get()); }

UICardV3Backpack* UICardV3Backpack::OnCanvas() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // Found by node name, so the name given in BuildBackpackScreens and this one must stay the
    // same.
    return canvas ? canvas->gameObject()->FindComponent<UICardV3Backpack>("UICardV3Backpack") : nullptr;
}

// ---- dictionary ----

void UICardV3Dictionary::ShowCards() {
    gameObject()->SetActive(true);
    GameSessionData* sess = Sess();
    std::string key = sess ? sess->CharactorNameKey : std::string();
    // Without a run, or with no character name in it, the dictionary shows this character's cards.
    if (key.empty()) key = "Warrior_Hero";
    std::vector<CardPtr> cards;
    // A missing loader or an unknown key leaves `cards` empty, and FillCards then returns without
    // touching the grid.
    if (auto& loader = GameAPPGlobal::CardV3Loader)
        if (auto it = loader->PlayerCharactorCardsDict.find(key); it != loader->PlayerCharactorCardsDict.end())
            cards = it->second;
    FillCards(&cards);
}

void UICardV3Dictionary::FillCards(const std::vector<CardPtr>* cards) {
    // Here the test comes before the clearing, unlike in the deck view: a null or empty list
    // leaves grid and count as they are.
    if (!cards || cards->empty()) return;
    if (TxtCardTotal) TxtCardTotal->text = "Total:" + std::to_string(cards->size());
    ClearChildren(SlotsParent.Get());
    ShowCardList(*cards, SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get(),
                 ECardListAct::RightClickPreview);
}

std::vector<CardPtr> UICardV3Dictionary::ShownCards() const { return CardsInV3Slots(SlotsParent.Get()); }

void UICardV3Dictionary::ShowAsBig() {
    if (!CardsBaseDispParent) return;
    for (auto* w : CardsBaseDispParent->GetComponentsInChildren<UIPlayerCardV3>(false)) w->SetOnlyShowFullDisp();
}

void UICardV3Dictionary::ShowAsSmall() {
    if (!CardsBaseDispParent) return;
    for (auto* w : CardsBaseDispParent->GetComponentsInChildren<UIPlayerCardV3>(false)) w->SwitchToBaseDisp();
}

// The dictionary does not lock the map, so there is no permission to give back here.
void UICardV3Dictionary::OnDisable() { ClearChildren(SlotsParent.Get()); }

// ---- layout ----

namespace {
eng::GameObject* CardGrid(eng::GameObject* parent, const UIBackpackLooks& looks) {
    using namespace MenuWidgets;
    eng::GameObject* slots = Node("SlotsParent", parent, looks.CardsSize, {0, looks.CardsY});
    auto* grid = slots->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = looks.CardCell;
    grid->spacing = looks.CardSpacing;
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    // Rounded down, with one spacing counted per column: 700 / (120 + 12) is 5.3, so 5 columns.
    // Their real width is 5 * 120 + 4 * 12 = 648, which fits into 700.
    grid->constraintCount = static_cast<int>(looks.CardsSize.x / (looks.CardCell.x + looks.CardSpacing.x));
    grid->childAlignment = eng::TextAnchor::UpperCenter;
    return slots;
}

eng::GameObject* CardLayer(const char* name, eng::GameObject* parent, const UIBackpackLooks& looks) {
    eng::GameObject* go = MenuWidgets::Stretched(name, parent);
    // The scale sits on the layer, so the cards below keep their own sizes. At 0.5, a cell of 120
    // by 168 covers 240 by 336 units inside the layer.
    go->transform().SetLocalScale({looks.CardScale, looks.CardScale});
    return go;
}

eng::GameObject* Column(const char* name, eng::GameObject* parent, const UIBackpackLooks& looks, float x) {
    using namespace MenuWidgets;
    eng::GameObject* go = Node(name, parent, {looks.RowSize.x, 360}, {x, looks.ListsY});
    auto* col = go->AddComponent<eng::VerticalLayoutGroup>();
    col->spacing = 6;
    col->childAlignment = eng::TextAnchor::UpperCenter;
    // Without forced expansion, spare height is not shared out among the rows: a short list stays
    // packed at the top, 6 units apart.
    col->childForceExpandWidth = col->childForceExpandHeight = false;
    return go;
}

// A bottom-row button with a translated label.
void KeyButton(const char* name, eng::GameObject* parent, const UIBackpackLooks& looks, float x, const char* key,
               std::function<void()> onClick) {
    MenuWidgets::Button(name, parent, {200, 64}, {x, -580}, looks.ButtonColor, std::move(onClick))
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey(key);
}

// A screen of one card list with its count and a close button (the deck view, the dictionary).
template <class T>
T* CardListScreen(const char* name, eng::GameObject* canvasGo, const UIBackpackLooks& looks) {
    using namespace MenuWidgets;
    eng::GameObject* go = Stretched(name, canvasGo);
    // Switched off before the component is added, so its OnEnable does not run while the
    // references below are still unset.
    go->SetActive(false);
    Box("ImgBG", go, {}, {}, looks.BackColor, true)->rectTransform()->Stretch();
    auto* screen = go->AddComponent<T>();
    eng::Ref<T> ref(screen);
    screen->TxtCardTotal = Label("TxtCardTotal", go, {300, 50}, {0, 560}, looks.FontSize);
    screen->SlotsParent = CardGrid(go, looks);
    screen->CardsBaseDispParent = CardLayer("CardsBaseDispParent", go, looks);
    screen->CardsFullDispParent = CardLayer("CardsFullDispParent", go, looks);
    KeyButton("BtnClose", go, looks, 0, "ui_close", [ref] {
        if (ref) ref->CloseMe();
    });
    return screen;
}
}  // namespace

// Can be called again: each screen is built just when it is missing, so one supplied beforehand is
// kept. The backpack and the dictionary are known by their canvas fields, the deck view by its
// node name.
void BuildBackpackScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    using namespace MenuWidgets;
    const UIBackpackLooks& looks = Looks();
    if (!canvas.Backpack) {
        // A node of this name already on the canvas is used as the backpack's root; otherwise a
        // stretched one is made.
        eng::GameObject* go = canvasGo->Find("UIBackpack");
        if (!go) go = Stretched("UIBackpack", canvasGo);
        go->SetActive(false);
        Box("ImgBG", go, {}, {}, looks.BackColor, true)->rectTransform()->Stretch();
        auto* bp = go->AddComponent<UIBackpack>();
        eng::Ref<UIBackpack> ref(bp);
        eng::GameObject* props = Node("Props", go, {700, 60}, {0, 560});
        auto* row = props->AddComponent<eng::HorizontalLayoutGroup>();
        row->spacing = 14;
        row->childAlignment = eng::TextAnchor::MiddleCenter;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        bp->HeadIconParent = Node("HeadIconParent", props, {56, 56}, {});
        // These names double as the values ShowProps compares with the category key, so a new
        // class needs its entry here to have a head icon.
        for (const char* cls : {"Warrior", "Wizard", "Trickster"})
            Box(cls, bp->HeadIconParent.Get(), {56, 56}, {}, eng::Color::White(), false)
                ->SetSprite(PlayerCharactorDefine::ClassPortraitPath(cls));
        // The two arrays run in parallel: the label named names[i] goes into fields[i]. A new
        // number needs an entry at the same place in both, and the loop's 6 raised.
        eng::Ref<eng::Text>* fields[] = {&bp->TxtHP,        &bp->TxtAP,         &bp->TxtMoney,
                                         &bp->TxtCardTotal, &bp->TxtSoulOrbAmt, &bp->TxtLAFragAmt};
        const char* names[] = {"TxtHP", "TxtAP", "TxtMoney", "TxtCardTotal", "TxtSoulOrbAmt", "TxtLAFragAmt"};
        for (int i = 0; i < 6; ++i) *fields[i] = Label(names[i], props, {95, 50}, {}, looks.FontSize);
        bp->SlotsParent = CardGrid(go, looks);
        bp->CardsBaseDispParent = CardLayer("CardsBaseDispParent", go, looks);
        bp->CardsFullDispParent = CardLayer("CardsFullDispParent", go, looks);
        // Half a row plus 10 to either side of the middle: at width 340 the columns are centred at
        // -180 and 180, which leaves 20 between them.
        bp->BackpackLAItemParent = Column("BackpackLAItemParent", go, looks, -looks.RowSize.x / 2 - 10);
        bp->BackpackItemParent = Column("BackpackItemParent", go, looks, looks.RowSize.x / 2 + 10);
        KeyButton("BtnResort", go, looks, -120, "ui_backpack_resort", [ref] {
            if (ref) ref->ResortAndSwitch();
        });
        KeyButton("BtnClose", go, looks, 120, "ui_close", [ref] {
            if (ref) ref->CloseMe();
        });
        canvas.Backpack = bp;
    }
    if (!canvasGo->Find("UICardV3Backpack")) CardListScreen<UICardV3Backpack>("UICardV3Backpack", canvasGo, looks);
    if (!canvas.CardV3Dictionary)
        canvas.CardV3Dictionary = CardListScreen<UICardV3Dictionary>("UICardV3Dictionary", canvasGo, looks);
}

// Registered without field readers, unlike the speaker box; BuildBackpackScreens sets the
// references of the screens it makes.
void RegisterBackpackComponents() {
    eng::ComponentRegistry::Register<UIBackpack>("UIBackpack");
    eng::ComponentRegistry::Register<UICardV3Backpack>("UICardV3Backpack");
    eng::ComponentRegistry::Register<UICardV3Dictionary>("UICardV3Dictionary");
}
