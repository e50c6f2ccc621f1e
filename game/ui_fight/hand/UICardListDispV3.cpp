/*
 * Shows the fight deck's piles as a scrolled grid of full card faces, and the next cards to draw
 * in a smaller row on top. A Show method opens the viewer, sets the title and calls FillCards,
 * which clears the old content, makes a slot and a widget for each card and then places the
 * widgets on the laid-out slots. Slots, widgets and full faces sit under three separate parents
 * that are always cleared together. Opening the viewer stops map input and closing it gives input
 * back. The build functions make the whole screen inactive, so it starts hidden.
 */
#include "game/ui_fight/hand/UICardListDispV3.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {
constexpr const char* kCardPrefab = "Prefabs/UI/UIPlayerCardV3";

// Null once the stage has ended, so cards viewed after that keep the values they already have.
Player* LivePlayer() {
    StageCtrl* s = StageCtrl::Current();
    return s && !s->HasStageEnd() ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
}

void ClearChildren(eng::GameObject* parent) {
    if (!parent) return;
    // The children are collected first because destroying one changes the list. Destruction is
    // immediate so that the old slots do not take part in the layout rebuilt right after a refill.
    std::vector<eng::GameObject*> kids;
    for (auto& c : parent->children()) kids.push_back(c.get());
    for (eng::GameObject* go : kids) eng::DestroyImmediate(go);
}

void ShowCardView(UIPlayerCardV3* card) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (card && card->CardDefine && canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(card->CardDefine);
}

// One widget per card, in list order, each showing only its full face and following its slot; a
// click on a widget runs onClick. A missing template logs and leaves that card out.
template <class Owner>
void FillSlots(const std::vector<std::shared_ptr<CardV3Define>>& cards, eng::GameObject* slots,
               eng::GameObject* base, eng::GameObject* full, const std::string& slotTmplt, Owner* owner,
               void (Owner::*onClick)(UIPlayerCardV3*, eng::PointerEventData*)) {
    // Slots go under the parent with the layout group and widgets under another, so the layout
    // moves only the slots and the widgets follow them.
    PoolFactory* pool = PoolFactory::Instance();
    Player* player = LivePlayer();
    // The click handlers may outlive the owner, so they hold a checked reference and not the raw
    // pointer.
    eng::Ref<Owner> self(owner);
    for (const auto& card : cards) {
        if (!card) continue;
        auto* slot = pool ? pool->Spawn<UIPlayerCardV3Slot>(slotTmplt, slots) : nullptr;
        auto* w = pool ? pool->Spawn<UIPlayerCardV3>(kCardPrefab, base) : nullptr;
        // A slot and its widget are kept only as a pair: a lone slot would leave a hole in the
        // grid, and a lone widget would have no place to follow.
        if (!slot || !w) {
            eng::Log::Error("pile viewer: the card slot or widget template cannot be made; " + card->Base.LocNameKey +
                            " is not shown");
            if (slot) eng::DestroyImmediate(slot->gameObject());
            if (w) eng::DestroyImmediate(w->gameObject());
            continue;
        }
        // The layout goes by sibling order, so this keeps the slots in the order of the list.
        slot->gameObject()->SetAsLastSibling();
        w->Init(card);
        // The full face gets its layer before the widget is switched to showing that face alone.
        w->FullDispAtParent = full;
        w->SetOnlyShowFullDisp();
        // The slot keeps its widget on itself every frame (its adsorption), also while the list scrolls.
        slot->SetPlayerCardV3(w, true);
        w->OnPointerClickDealOut = [self, onClick](UIPlayerCardV3* c, eng::PointerEventData* d) {
            if (self) (self.Get()->*onClick)(c, d);
        };
        // The values the cards have in this fight.
        if (player) {
            // Both refreshes are run before the test; joined directly with || the second would be
            // skipped whenever the first returned true. They work on the pile's own card, not on a
            // copy.
            const bool ov = card->DealOvCardRefresh(player);
            const bool mage = card->DealMageCardRefresh(player);
            if (ov || mage) w->RefreshDisp();
        }
    }
}

// Lays the slots out now and puts every widget on its slot at once (the slots then keep them there).
void PlaceOnSlots(eng::GameObject* slots) {
    if (!slots) return;
    // New slots have no final position until a layout pass has run, so the rebuild must come
    // before the widgets are placed.
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(slots));
    for (auto& c : slots->children())
        if (auto* s = c->GetComponent<UIPlayerCardV3Slot>(); s && s->PlayerCardV3) s->SetCardPosToSlotPos();
}
}  // namespace

// ---- the draw preview ----

void UIToDrawCardPreviewDisp::PreviewToDrawCards() {
    FightDeck* deck = FightDeck::Current();
    StageCtrl* stage = StageCtrl::Current();
    if (!deck || !stage) return;
    // Limited to what is left, so the range copied below stays inside the list: with 2 cards in
    // the pile, n is never above 2.
    const int n = std::min<int>(kPreviewAmt, static_cast<int>(deck->ToDrawList.size()));
    if (n <= 0) return;
    // Taken from the front of the real draw list, unshuffled, unlike the viewer's own list of this
    // pile.
    CardList top(deck->ToDrawList.begin(), deck->ToDrawList.begin() + n);
    FillCards(top, false);
    gameObject()->SetActive(true);
    // Marked only here, after the early returns, so a preview that had nothing to show does not
    // count as used.
    stage->MarkAsUsedDrawStackPreview();
}

void UIToDrawCardPreviewDisp::FillCards(const CardList& cards, bool) {
    ClearChildren(SlotsParent.Get());
    ClearChildren(CardsBaseDispParent.Get());
    ClearChildren(CardsFullDispParent.Get());
    FillSlots(cards, SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get(),
              UICardListDispV3::kSlotPrefab, this, &UIToDrawCardPreviewDisp::ClickView);
    PlaceOnSlots(SlotsParent.Get());
}

void UIToDrawCardPreviewDisp::ClickView(UIPlayerCardV3* card, eng::PointerEventData*) { ShowCardView(card); }

void UIToDrawCardPreviewDisp::OnDisable() {
    ClearChildren(SlotsParent.Get());
    ClearChildren(CardsBaseDispParent.Get());
    ClearChildren(CardsFullDispParent.Get());
}

// ---- the viewer ----

void UICardListDispV3::OnEnable() {
    // Runs on opening, before the Show methods fill the list. The preview button is hidden here
    // for every pile, and ShowToDrawCards turns it on again where it applies; the list goes back
    // to its top.
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->SetCanDoMapInputNow(false);
    if (GOPreviewBtn) GOPreviewBtn->SetActive(false);
    if (ScrollView) ScrollView->SetNormalizedPosition({0, 1});
}

void UICardListDispV3::OnDisable() {
    ClearChildren(SlotsParent.Get());
    ClearChildren(CardsBaseDispParent.Get());
    ClearChildren(CardsFullDispParent.Get());
    // The preview is a child of this viewer, so it is closed too and does not come back with the
    // next opening.
    if (ToDrawCardPreviewDisp) ToDrawCardPreviewDisp->CloseMe();
    // Input returns a frame later, so the click that closed the viewer does not also act on the
    // map.
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->ResumeCanDoMapInputNextFrame();
}

// The number in the title is the pile's size, so twelve cards give the translated name followed by
// (12). The pile is read only during this call and no reference to it is kept.
void UICardListDispV3::ShowPile(const CardList& pile, const char* titleKey) {
    gameObject()->SetActive(true);
    if (TxtTitle)
        TxtTitle->text = eng::Localization::Translate(titleKey) + "(" + std::to_string(pile.size()) + ")";
    if (TxtTipsForToDrawCardList) TxtTipsForToDrawCardList->gameObject()->SetActive(false);
    FillCards(&pile, false);
}

void UICardListDispV3::ShowDiscardCards() {
    FightDeck* deck = FightDeck::Current();
    // Without a deck an empty list is shown: the title ends in (0) and the no-card text appears.
    // The other piles do the same.
    ShowPile(deck ? deck->DiscardList : CardList{}, "ui_cardStackDiscard");
}

void UICardListDispV3::ShowDestroyedCards() {
    FightDeck* deck = FightDeck::Current();
    ShowPile(deck ? deck->DestroyedList : CardList{}, "ui_cardStackDestroyed");
}

void UICardListDispV3::ShowUsedAbilityCards() {
    FightDeck* deck = FightDeck::Current();
    ShowPile(deck ? deck->AbilityList : CardList{}, "ui_cardStackUsedAbility");
}

void UICardListDispV3::ShowToDrawCards() {
    gameObject()->SetActive(true);
    if (TxtTipsForToDrawCardList) TxtTipsForToDrawCardList->gameObject()->SetActive(true);
    FightDeck* deck = FightDeck::Current();
    // A copy shuffled once: the viewer never shows the order the cards will come in.
    CardList copy = deck ? deck->ToDrawList : CardList{};
    RandomUtil::Shuffle(copy);
    if (TxtTitle)
        TxtTitle->text =
            eng::Localization::Translate("ui_cardStackToDraw") + "(" + std::to_string(copy.size()) + ")";
    FillCards(&copy, false);
    // Must come after the viewer is made active, since OnEnable hides this button.
    if (GOPreviewBtn && TalentTreeManager::HaveThisTalentUpgraded("talV3_cardPreview")) GOPreviewBtn->SetActive(true);
}

void UICardListDispV3::PreviewToDrawCards() {
    FightDeck* deck = FightDeck::Current();
    StageCtrl* stage = StageCtrl::Current();
    // An empty draw pile ends here without an alert and without using the preview.
    if (!deck || deck->ToDrawList.empty() || !stage) return;
    if (stage->CanOpenDrawStackPreview()) {
        if (ToDrawCardPreviewDisp) ToDrawCardPreviewDisp->PreviewToDrawCards();
        return;
    }
    // Reached only when the stage allows no preview now; the player gets a short alert instead.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->AlertMgr)
        canvas->AlertMgr->ShowAlert(eng::Localization::Translate("ui_drawStackPreviewNoChance"), true, 1.5f, 0.1f,
                                    0.2f);
}

void UICardListDispV3::FillCards(const CardList* cards, bool) {
    // Cleared before the empty test, so an empty or null pile does not leave the previous pile's
    // cards on screen.
    ClearChildren(SlotsParent.Get());
    ClearChildren(CardsBaseDispParent.Get());
    ClearChildren(CardsFullDispParent.Get());
    const bool none = !cards || cards->empty();
    if (TxtTipsNoCard) TxtTipsNoCard->gameObject()->SetActive(none);
    if (none) return;
    FillSlots(*cards, SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get(), CardSlotTemplate, this,
              &UICardListDispV3::RightClickUpgradePreview);
    PlaceOnSlots(SlotsParent.Get());
}

// FillSlots wires this to the widget's click; the event data is not looked at, so the mouse button
// makes no difference here.
void UICardListDispV3::RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData*) { ShowCardView(card); }

// Reads the cards back from the slots on screen, so the draw pile comes out in its shuffled
// viewing order. Slots being destroyed or without a widget are skipped.
UICardListDispV3::CardList UICardListDispV3::ShownCards() const {
    CardList out;
    if (!SlotsParent) return out;
    for (auto& c : SlotsParent->children())
        if (auto* s = c->GetComponent<UIPlayerCardV3Slot>(); s && !c->IsDestroying() && s->PlayerCardV3)
            out.push_back(s->PlayerCardV3->CardDefine);
    return out;
}

// ---- the built screen ----

// The viewer's places and colours (canvas units from the canvas centre).
struct UICardListLooks {
    eng::Color DimColor{0.02f, 0.03f, 0.05f, 0.92f};
    float FontSize = 30;
    float TitleY = 560;
    float HintY = 505;
    eng::Vec2 ListSize{700, 880};
    // Centred at -20 and 880 high, the list covers y from -460 to 420. That fits between the hint,
    // which reaches down to 485, and the buttons, which reach up to -504.
    float ListY = -20;
    eng::Vec2 CardCell{160, 224};
    eng::Vec2 CardSpacing{12, 14};
    // The widgets' layers are scaled so that a full face fits its cell.
    float CardScale = 0.62f;
    eng::Vec2 ButtonSize{220, 72};
    float CloseY = -540;
    float PreviewX = 240;
    eng::Vec2 PreviewRowSize{700, 340};
    float PreviewRowY = 40;
    eng::Color PreviewColor{0.1f, 0.12f, 0.17f, 0.97f};
};

// Every field of the struct is named in this list, so a field added above belongs here as well.
CG_RECORD_READ(UICardListLooks, DimColor, FontSize, TitleY, HintY, ListSize, ListY, CardCell, CardSpacing, CardScale,
               ButtonSize,
               CloseY, PreviewX, PreviewRowSize, PreviewRowY, PreviewColor)

namespace {
const UICardListLooks& ListLooks() { return LooksAsset<UICardListLooks>("UICardListLooks"); }


void BuildPreview(UIToDrawCardPreviewDisp& p, const UICardListLooks& l) {
    using namespace MenuWidgets;
    eng::GameObject* go = p.gameObject();
    Box("ImgBG", go, {}, {}, {0, 0, 0, 0.5f}, true)->rectTransform()->Stretch();
    eng::GameObject* row = Box("SlotsParent", go, l.PreviewRowSize, {0, l.PreviewRowY}, l.PreviewColor, false)->gameObject();
    auto* h = row->AddComponent<eng::HorizontalLayoutGroup>();
    h->childAlignment = eng::TextAnchor::MiddleCenter;
    // Without forced expansion the cards stay together in the middle, CardSpacing.x apart, and are
    // not spread over the whole row.
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->spacing = l.CardSpacing.x;
    p.SlotsParent = row;
    p.CardsBaseDispParent = Stretched("CardsBaseDispParent", go);
    p.CardsFullDispParent = Stretched("CardsFullDispParent", go);
    // Both layers take the same scale so that the parts of a card match; the slots' parent is not
    // scaled, which leaves the row's spacing as set.
    for (eng::GameObject* layer : {p.CardsBaseDispParent.Get(), p.CardsFullDispParent.Get()})
        layer->transform().SetLocalScale({l.CardScale, l.CardScale});
    eng::Ref<UIToDrawCardPreviewDisp> ref(&p);
    // Placed one button height below the row's lower edge: 40 - 170 - 72 puts the centre at -202,
    // leaving 36 units between the row and the top of the button.
    Localized(Button("BtnClose", go, l.ButtonSize, {0, l.PreviewRowY - l.PreviewRowSize.y / 2 - l.ButtonSize.y},
                     UIPalette::Get().Button,
                     [ref] {
                         if (ref) ref->CloseMe();
                     }),
              "ui_close");
}
}  // namespace

ScrolledCardGrid BuildScrolledCardGrid(eng::GameObject* go, eng::Vec2 size, float y, eng::Vec2 cell, eng::Vec2 spacing) {
    using namespace MenuWidgets;
    eng::GameObject* view = Node("ScrollView", go, size, {0, y});
    // Clips whatever is put under the view, so cards scrolled past its edges are cut off.
    view->AddComponent<eng::RectMask2D>();
    // A nearly invisible box fills the view, so that the gaps between cards also have something
    // for the pointer to hit.
    Box("ViewHit", view, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
    eng::GameObject* slots = Node("SlotsParent", view, size, {});
    auto* rt = eng::RectTransform::Of(slots);
    // Anchor and pivot both sit at the top centre, so the content grows downwards as rows are
    // added and the first row stays at the top.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    auto* grid = slots->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    // One spacing is added to the width because the last column needs none after it. With the
    // viewer's sizes, 712 / 172 is cut to 4 columns, which take 676 of the 700 units. A view
    // narrower than one cell still gets one column.
    grid->constraintCount = std::max(1, static_cast<int>((size.x + spacing.x) / (cell.x + spacing.x)));
    grid->childAlignment = eng::TextAnchor::UpperCenter;
    // The height follows the rows. In the viewer, 12 cards make 3 rows and 700 units, which fit
    // into 880; a 13th starts a fourth row, 938 units high, and the list can scroll by 58.
    slots->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    return {view, slots, scroll};
}

UICardListDispV3* BuildCardListDispV3(eng::GameObject* canvasGo) {
    using namespace MenuWidgets;
    const UICardListLooks& l = ListLooks();
    eng::GameObject* go = Stretched("CardListDispV3", canvasGo);
    // Made inactive before the component is added, so OnEnable does not stop map input while the
    // screen is only being built.
    go->SetActive(false);
    auto* v = go->AddComponent<UICardListDispV3>();
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    v->TxtTitle = Label("TxtTitle", go, {700, 60}, {0, l.TitleY}, l.FontSize * 1.2f);
    v->TxtTipsForToDrawCardList =
        Localized(Label("TxtTipsForToDrawCardList", go, {700, 40}, {0, l.HintY}, l.FontSize * 0.8f),
                  "ui_drawStackRandomOrder");
    v->TxtTipsNoCard = Localized(Label("TxtTipsNoCard", go, {600, 80}, {0, l.ListY}, l.FontSize), "ui_noCardInList");
    v->TxtTipsNoCard->gameObject()->SetActive(false);
    // The scrolled grid of slots, with the widget and full-face layers inside its clipped view.
    const ScrolledCardGrid grid = BuildScrolledCardGrid(go, l.ListSize, l.ListY, l.CardCell, l.CardSpacing);
    eng::GameObject* view = grid.View;
    eng::GameObject* slots = grid.Slots;
    eng::ScrollRect* scroll = grid.Scroll;
    v->ScrollView = scroll;
    v->SlotsParent = slots;
    // The card layers are inside the masked view, so the widgets are clipped like the slots they
    // follow. The full-face layer comes second and is drawn over the base layer.
    v->CardsBaseDispParent = Stretched("CardsBaseDispParent", view);
    v->CardsFullDispParent = Stretched("CardsFullDispParent", view);
    for (eng::GameObject* layer : {v->CardsBaseDispParent.Get(), v->CardsFullDispParent.Get()})
        layer->transform().SetLocalScale({l.CardScale, l.CardScale});
    eng::Ref<UICardListDispV3> ref(v);
    Localized(Button("BtnClose", go, l.ButtonSize, {0, l.CloseY}, UIPalette::Get().Button,
                     [ref] {
                         if (ref) ref->CloseMe();
                     }),
              "ui_close");
    eng::Text* preview = Localized(Button("GOPreviewBtn", go, l.ButtonSize, {l.PreviewX, l.CloseY},
                                          UIPalette::Get().Confirm,
                                          [ref] {
                                              if (ref) ref->PreviewToDrawCards();
                                          }),
                                   "ui_drawStackPreview");
    // Button hands back its label, so the parent is taken to hide or show the whole button and not
    // just its text.
    v->GOPreviewBtn = preview->gameObject()->parent();
    v->GOPreviewBtn->SetActive(false);
    // Added as the last child, so the preview covers the list and its buttons when it opens.
    eng::GameObject* pgo = Stretched("ToDrawCardPreviewDisp", go);
    pgo->SetActive(false);
    v->ToDrawCardPreviewDisp = pgo->AddComponent<UIToDrawCardPreviewDisp>();
    BuildPreview(*v->ToDrawCardPreviewDisp, l);
    return v;
}

// Null without a canvas or before its viewer is set, so callers must test it.
UICardListDispV3* CanvasCardListDisp() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->CardListDispV3.Get() : nullptr;
}
