/*
 * Lets the player pick cards from an offered row during a fight. Each offered card gets a widget
 * and a slot; a tap moves the card to a new slot in the other row, and the rows themselves are the
 * only record of what is picked. Opening saves the map's view flag and blocks map input;
 * confirming hands the picked cards to the caller's handler, cancelling skips it, and both close
 * by deactivating the object, which empties the rows and gives the map back. BuildCardPickOverlay
 * must have filled in the rows and parents before a pick can show cards.
 */
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
constexpr const char* kCardPrefab = "Prefabs/UI/UIPlayerCardV3";

// Null when no stage is running or when its player is not a Creature, so callers check the result.
Creature* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
}

bool StoryDialogActive() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIDialogCtrl* dialog = canvas ? canvas->DialogCtrl.Get() : nullptr;
    return dialog && dialog->gameObject()->activeInHierarchy();
}
}  // namespace

// An empty list returns at once: the overlay stays as it was and the handler is not called. Null
// entries in the list are skipped. The title is expected already translated, since it is shown as
// given.
void UICardPickCtrlUtil::StartPick(const std::string& titleTxt, int amt, const CardList& cardsToPick,
                                   OnConfirm onConfirmOut, bool canLess, bool canCancel) {
    if (cardsToPick.empty()) return;
    // Activating a closed overlay runs OnEnable here, before pickAmt is set, so the count it
    // writes may belong to the previous pick; RefreshAmtTxt at the end of this method corrects it.
    gameObject()->SetActive(true);
    pickAmt = amt;
    OnConfirmOut = std::move(onConfirmOut);
    canLessAmt = canLess;
    // Only non-null cards count as offered. With 3 to pick, 2 real cards and neither fewer nor
    // cancel allowed, pickAmt drops to 2 so that Confirm can succeed.
    const int offered = static_cast<int>(
        std::count_if(cardsToPick.begin(), cardsToPick.end(), [](auto& c) { return static_cast<bool>(c); }));
    if (offered < pickAmt && !canLessAmt && !canCancel) {
        // It could never be confirmed nor left.
        eng::Log::Warning("UICardPickCtrlUtil: " + std::to_string(offered) + " cards offered to pick " +
                          std::to_string(pickAmt) + ", with neither fewer nor cancel allowed; picking " +
                          std::to_string(offered));
        pickAmt = offered;
    }
    if (TxtTitle) TxtTitle->text = titleTxt.empty() ? eng::Localization::Translate("ui_pickCards") : titleTxt;
    // Leftover slots go immediately rather than deferred, because the row is refilled and laid out
    // within this same call and old slots would still take up space.
    DestroyRow(SlotsToPickParent.Get(), true);

    Creature* player = FightPlayer();
    PoolFactory* pool = PoolFactory::Instance();
    std::vector<UIPlayerCardV3*> widgets;
    for (const CardPtr& card : cardsToPick) {
        if (!card) continue;
        auto* w = pool ? pool->Spawn<UIPlayerCardV3>(kCardPrefab, CardsBaseDispParent.Get()) : nullptr;
        if (!w) {
            eng::Log::Error("UICardPickCtrlUtil: the card widget template cannot be made; " + card->Base.LocNameKey +
                            " is not offered");
            continue;
        }
        w->Init(card);
        w->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
        w->FullDispAtParent = CardsFullDispParent;
        // Without a slot the card would belong to neither row and could not be picked, so its
        // widget is removed again.
        if (!NewSlot(SlotsToPickParent.Get(), w)) {
            eng::Destroy(w->gameObject());
            continue;
        }
        if (player) {
            // Both refreshes are stored before being combined; writing them directly around the ||
            // would skip the second whenever the first returned true.
            const bool ov = card->DealOvCardRefresh(player);
            const bool mage = card->DealMageCardRefresh(player);
            if (ov || mage) w->RefreshDisp();
        }
        widgets.push_back(w);
    }
    if (ToPickLayoutGrp) {
        ToPickLayoutGrp->spacing = RowSpacing(static_cast<int>(widgets.size()));
        // Cards are placed at their slots' positions in the loop below, so the layout has to be
        // computed now with the final spacing instead of waiting for a later layout pass.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(SlotsToPickParent.Get()));
    }
    eng::Ref<UICardPickCtrlUtil> self(this);
    for (UIPlayerCardV3* w : widgets) {
        if (UIPlayerCardV3Slot* slot = SlotOf(SlotsToPickParent.Get(), w)) slot->SetCardPosToSlotPos();
        // The handler lives on the card widget and can outlast the overlay, hence the check of
        // self before use.
        w->OnTapDealOut = [self](UIPlayerCardV3* c, eng::PointerEventData* d) {
            if (self) self->OnSomeCardClicked(c, d);
        };
        w->OnLongpressDealOut = [self](UIPlayerCardV3* c, eng::PointerEventData* d) {
            if (self) self->OnSomeCardLongpressed(c, d);
        };
        w->CanAnimToFull = false;
    }
    RefreshSlotOffsets();
    RefreshAmtTxt();
    if (GOBtnCancel) GOBtnCancel->SetActive(canCancel);
}

// Adds a slot holding the card at the end of the row. Returns null when the row is missing or the
// slot can't be spawned; the card itself is left untouched in that case.
UIPlayerCardV3Slot* UICardPickCtrlUtil::NewSlot(eng::GameObject* row, UIPlayerCardV3* card) {
    if (!row) return nullptr;
    PoolFactory* pool = PoolFactory::Instance();
    auto* slot = pool ? pool->Spawn<UIPlayerCardV3Slot>(CardV3SlotTemplate, row) : nullptr;
    if (!slot) {
        eng::Log::Error("UICardPickCtrlUtil: the card slot template cannot be made");
        return nullptr;
    }
    // The row's child order is the order in which CardsOf returns cards, so placing new slots last
    // makes the picked list follow the order of picking. A card put back and picked again moves to
    // the end.
    slot->gameObject()->SetAsLastSibling();
    slot->SetPlayerCardV3(card, false);
    return slot;
}

// Finds the slot by comparing widget pointers, so two copies of the same card stay distinct. Slots
// already marked for destruction can still be listed as children and are passed over.
UIPlayerCardV3Slot* UICardPickCtrlUtil::SlotOf(eng::GameObject* row, UIPlayerCardV3* card) const {
    if (!row || !card) return nullptr;
    for (auto& c : row->children())
        if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>();
            slot && !c->IsDestroying() && slot->PlayerCardV3.Get() == card)
            return slot;
    return nullptr;
}

// The row that holds the card's slot decides the direction: a picked card can always go back,
// while an offered one moves only if there is room. With pickAmt 2 and two cards picked, a tap on
// a third changes nothing.
void UICardPickCtrlUtil::OnSomeCardClicked(UIPlayerCardV3* card, eng::PointerEventData*) {
    eng::Log::Info("OnSomeCardClicked");
    if (!card) return;
    if (UIPlayerCardV3Slot* picked = SlotOf(SlotsPickedParent.Get(), card)) {
        // The slot lets go of the card before it goes, so the card survives it.
        picked->PlayerCardV3 = nullptr;
        eng::DestroyImmediate(picked->gameObject());
        NewSlot(SlotsToPickParent.Get(), card);
    } else {
        UIPlayerCardV3Slot* toPick = SlotOf(SlotsToPickParent.Get(), card);
        if (!toPick || static_cast<int>(PickedCards().size()) >= pickAmt) return;
        toPick->PlayerCardV3 = nullptr;
        eng::Destroy(toPick->gameObject());
        NewSlot(SlotsPickedParent.Get(), card);
    }
    RefreshSlotOffsets();
    // The card has just moved to the other row, so its hover mark is dropped rather than carried
    // along.
    if (CurrHover.Get() == card) {
        card->HideOutline1();
        CurrHover = nullptr;
    }
    RefreshAmtTxt();
}

// Gives each slot the full-card offset of its row. Every move creates a new slot without these
// settings, so this has to run after each one as well as after the first fill.
void UICardPickCtrlUtil::RefreshSlotOffsets() {
    for (auto [row, offsetY, dynamicY] : {std::tuple{SlotsPickedParent.Get(), PickedSlotOffsetY, false},
                                          std::tuple{SlotsToPickParent.Get(), ToPickSlotOffsetY, true}}) {
        if (!row) continue;
        for (auto& c : row->children())
            if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>(); slot && !c->IsDestroying()) {
                slot->CardFullDispLocalOffset = {0, offsetY};
                slot->IsFullDispDynamicY = dynamicY;
                slot->RefreshCardDispSettings();
            }
    }
}

// Opens the card in the large viewer and leaves the pick as it is.
void UICardPickCtrlUtil::OnSomeCardLongpressed(UIPlayerCardV3* card, eng::PointerEventData*) {
    eng::Log::Info("OnSomeCardLongpressed");
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (card && canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(card->CardDefine);
}

// Reads the cards from left to right out of the live slots; empty slots and those being destroyed
// do not count. The picked amount, the confirm check and the row spacing all rest on this.
UICardPickCtrlUtil::CardList UICardPickCtrlUtil::CardsOf(eng::GameObject* row) {
    CardList out;
    if (!row) return out;
    for (auto& c : row->children())
        if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>(); slot && !c->IsDestroying() && slot->PlayerCardV3)
            out.push_back(slot->PlayerCardV3->CardDefine);
    return out;
}

UICardPickCtrlUtil::CardList UICardPickCtrlUtil::PickedCards() const { return CardsOf(SlotsPickedParent.Get()); }
UICardPickCtrlUtil::CardList UICardPickCtrlUtil::ToPickCards() const { return CardsOf(SlotsToPickParent.Get()); }

// Does nothing while too few cards are picked, unless fewer are allowed; then even an empty list
// can reach the handler.
void UICardPickCtrlUtil::Confirm() {
    CardList picked = PickedCards();
    if (!canLessAmt && static_cast<int>(picked.size()) < pickAmt) return;
    // A copy of the handler is called, so the running function survives if OnConfirmOut is
    // reassigned meanwhile. The overlay is still open during the call and closes right after it,
    // so a new pick must not be started directly from the handler.
    if (auto handler = OnConfirmOut) handler(std::move(picked));
    gameObject()->SetActive(false);
}

// The confirm handler is not told about a cancel. Instead the player creature is made ready to act
// again, which Confirm leaves to its handler.
void UICardPickCtrlUtil::Cancel() {
    gameObject()->SetActive(false);
    if (Creature* player = FightPlayer()) player->GetReadyToDoCoreAct();
}

// The first-round redraw is recognised by its displayed title alone, so whoever starts it must
// pass exactly this key's translation.
bool UICardPickCtrlUtil::IsFirstRoundRedraw() const {
    return TxtTitle && TxtTitle->text == eng::Localization::Translate("la_firstRoundRedraw_desc");
}

// Fades the overlay while peeking. During the first-round redraw it also asks the enemies' HUDs to
// show their properties if they were hidden.
void UICardPickCtrlUtil::HideCG() {
    if (CG) CG->alpha = 0.3f;
    StageCtrl* stage = StageCtrl::Current();
    if (!IsFirstRoundRedraw() || !stage) return;
    const auto enemies = stage->GetAllEnemies(true);
    // The last enemy that has a HUD speaks for all of them; its state is remembered so that ShowCG
    // hides the properties again only if they were hidden before.
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
        if (ActorHUDCtrl* hud = (*it)->ActorHUD.Get()) {
            isEnemyHideProp = !hud->IsPropShown();
            break;
        }
    if (!isEnemyHideProp) return;
    for (Enemy* e : enemies)
        if (ActorHUDCtrl* hud = e->ActorHUD.Get()) hud->ReqShowProps();
}

void UICardPickCtrlUtil::ShowCG() {
    if (CG) CG->alpha = 1;
    StageCtrl* stage = StageCtrl::Current();
    if (!IsFirstRoundRedraw() || !stage || !isEnemyHideProp) return;
    for (Enemy* e : stage->GetAllEnemies(true))
        if (ActorHUDCtrl* hud = e->ActorHUD.Get()) hud->ReqHideProps();
}

void UICardPickCtrlUtil::RefreshAmtTxt() {
    if (TxtPickedAmt) TxtPickedAmt->text = std::to_string(PickedCards().size()) + "/" + std::to_string(pickAmt);
}

// Below the threshold the default gap applies; from there it changes linearly and stays at the
// ten-card value beyond ten. For example, with a threshold of 5, a default of 10 and a ten-card
// spacing of -40, seven cards give 10 - 50 / 5 * 2 = -10, an overlap. The lower bound of 1 on the
// steps prevents a division by zero when the threshold is 10.
float UICardPickCtrlUtil::RowSpacing(int n) const {
    if (n < LayoutSpaceChangeStartAt) return LayoutDefaultSpace;
    // From the crowded count on the row narrows step by step to the ten-card spacing.
    const float steps = std::max(1.0f, 10 - LayoutSpaceChangeStartAt);
    const float over = std::min(static_cast<float>(n), 10.0f) - LayoutSpaceChangeStartAt;
    return LayoutDefaultSpace - (LayoutDefaultSpace - LayoutAt10Space) / steps * over;
}

// Taps change the row sizes without touching the spacing, so both are recomputed from the live
// slots each frame.
void UICardPickCtrlUtil::Update() {
    if (PickedLayoutGrp) PickedLayoutGrp->spacing = RowSpacing(static_cast<int>(PickedCards().size()));
    if (ToPickLayoutGrp) ToPickLayoutGrp->spacing = RowSpacing(static_cast<int>(ToPickCards().size()));
}

void UICardPickCtrlUtil::OnEnable() {
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) {
        // While a story dialog is showing, true is stored whatever the map's flag says, so closing
        // the overlay then turns stack viewing and map input on.
        orgCanViewStack = StoryDialogActive() ? true : map->CanViewStack;
        map->CanViewStack = false;
        map->SetCanDoMapInputNow(false);
    }
    RefreshAmtTxt();
    // The overlay may have been closed while faded for a peek, so it starts opaque again.
    if (CG) CG->alpha = 1;
}

void UICardPickCtrlUtil::OnDisable() {
    DestroyRow(SlotsPickedParent.Get(), false);
    DestroyRow(SlotsToPickParent.Get(), false);
    CurrHover = nullptr;
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) {
        map->CanViewStack = orgCanViewStack;
        // Map input has no saved value of its own; it follows the saved stack-view flag.
        map->SetCanDoMapInputNow(orgCanViewStack);
    }
    // Taken out and cleared before the call, so it runs once per closing and a callback registered
    // from inside it is kept for the next one.
    if (auto done = std::move(OnDisabledDealOut)) {
        OnDisabledDealOut = nullptr;
        done();
    }
}

void UICardPickCtrlUtil::DestroyRow(eng::GameObject* row, bool atOnce) {
    if (!row) return;
    // The slots are collected first because immediate destruction changes the child list that the
    // loop walks.
    std::vector<eng::GameObject*> slots;
    for (auto& c : row->children())
        if (c->GetComponent<UIPlayerCardV3Slot>() && !c->IsDestroying()) slots.push_back(c.get());
    for (eng::GameObject* go : slots) atOnce ? eng::DestroyImmediate(go) : eng::Destroy(go);
}

// The overlay's places and colours (canvas units from the canvas centre).
struct UICardPickLooks {
    eng::Color DimColor{0.02f, 0.02f, 0.04f, 0.9f};
    eng::Color RowColor{0.13f, 0.15f, 0.2f, 0.9f};
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color ConfirmColor = UIPalette::Get().Confirm;
    float FontSize = 30;
    eng::Vec2 TitlePos{0, 520};
    eng::Vec2 AmtPos{0, 460};
    eng::Vec2 RowSize{700, 180};
    float PickedRowY = 250;
    float ToPickRowY = -60;
    eng::Vec2 ButtonSize{220, 80};
    eng::Vec2 ConfirmPos{-130, -330};
    eng::Vec2 CancelPos{130, -330};
    eng::Vec2 PeekPos{0, -440};
    eng::Vec2 PeekSize{160, 64};
};

CG_RECORD_READ(UICardPickLooks, DimColor, RowColor, ButtonColor, ConfirmColor, FontSize, TitlePos, AmtPos, RowSize,
               PickedRowY, ToPickRowY, ButtonSize, ConfirmPos, CancelPos, PeekPos, PeekSize)

namespace {
const UICardPickLooks& PickLooks() { return LooksAsset<UICardPickLooks>("UICardPickLooks"); }

// The peek control: held down, the overlay fades so the map shows through.
class UICardPickPeek : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    eng::Ref<UICardPickCtrlUtil> Owner;
    void OnPointerDown(eng::PointerEventData&) override {
        if (Owner) Owner->HideCG();
    }
    void OnPointerUp(eng::PointerEventData&) override {
        if (Owner) Owner->ShowCG();
    }
};

// Builds a row's box and returns it, handing its layout group back through grp so that the overlay
// can adjust the spacing later. Forced expansion is off, so that spacing alone sets the gaps
// between the centred slots.
eng::GameObject* Row(const char* name, eng::GameObject* parent, const UICardPickLooks& looks, float y,
                     eng::Ref<eng::HorizontalLayoutGroup>& grp) {
    using namespace MenuWidgets;
    eng::GameObject* go = Box(name, parent, looks.RowSize, {0, y}, looks.RowColor, false)->gameObject();
    auto* row = go->AddComponent<eng::HorizontalLayoutGroup>();
    row->childAlignment = eng::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    grp = row;
    return go;
}
}  // namespace

// Builds the widgets under the overlay's own object and stores them in its fields. An existing
// CanvasGroup is reused; its alpha is what the peek fades. The buttons hold a checked reference to
// the overlay.
void BuildCardPickOverlay(UICardPickCtrlUtil& pick) {
    using namespace MenuWidgets;
    const UICardPickLooks& looks = PickLooks();
    eng::GameObject* go = pick.gameObject();
    pick.CG = go->GetComponent<eng::CanvasGroup>() ? go->GetComponent<eng::CanvasGroup>()
                                                   : go->AddComponent<eng::CanvasGroup>();
    Box("ImgBG", go, {}, {}, looks.DimColor, true)->rectTransform()->Stretch();
    pick.TxtTitle = Label("TxtTitle", go, {700, 70}, looks.TitlePos, looks.FontSize * 1.2f);
    pick.TxtPickedAmt = Label("TxtPickedAmt", go, {300, 50}, looks.AmtPos, looks.FontSize);
    pick.SlotsPickedParent = Row("SlotsPickedParent", go, looks, looks.PickedRowY, pick.PickedLayoutGrp);
    pick.SlotsToPickParent = Row("SlotsToPickParent", go, looks, looks.ToPickRowY, pick.ToPickLayoutGrp);
    pick.CardsBaseDispParent = Stretched("CardsBaseDispParent", go);
    pick.CardsFullDispParent = Stretched("CardsFullDispParent", go);
    eng::Ref<UICardPickCtrlUtil> ref(&pick);
    auto confirm = Button("BtnConfirm", go, looks.ButtonSize, looks.ConfirmPos, looks.ConfirmColor, [ref] {
        if (ref) ref->Confirm();
    });
    confirm->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_confirmBtn");
    auto cancel = Button("GOBtnCancel", go, looks.ButtonSize, looks.CancelPos, looks.ButtonColor, [ref] {
        if (ref) ref->Cancel();
    });
    cancel->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_cancel");
    // The returned object is the one carrying the text, so its parent is stored; StartPick then
    // shows or hides the whole button and not just its words.
    pick.GOBtnCancel = cancel->gameObject()->parent();
    eng::Image* peek = Box("BtnPeek", go, looks.PeekSize, looks.PeekPos, looks.ButtonColor, true);
    peek->gameObject()->AddComponent<UICardPickPeek>()->Owner = ref;
    Label("Txt", peek->gameObject(), looks.PeekSize, {}, looks.FontSize * 0.8f)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_pickCards_peek");
}
