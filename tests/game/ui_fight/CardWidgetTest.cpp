// The card widget's pointer events and faces, driven by injected pointer input on the unscaled
// clock.
#include <cmath>

#include "HandFixture.h"
#include "engine/render/Sprite.h"
#include "game/core/PoolFactory.h"

namespace {

class CardWidgetTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        widget = PoolFactory::Instance()->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
        ASSERT_TRUE(widget);
        eng::RectTransform::Of(widget->gameObject())->anchoredPosition = {0, 0};
        widget->Init(Card("slash"));
        widget->OnTapDealOut = [this](UIPlayerCardV3*, eng::PointerEventData*) { ++taps; };
        widget->OnLongpressDealOut = [this](UIPlayerCardV3*, eng::PointerEventData*) { ++longPresses; };
        widget->OnRightClickDealOut = [this](UIPlayerCardV3*, eng::PointerEventData*) { ++rightPresses; };
        eng::Time::SetTimeScale(0);  // open panels stop time; the widget keeps working
        at = CentreOf(widget->gameObject());
        MoveTo(at);
    }
    void Hold(float seconds) { eng::Engine::StepFrames(static_cast<int>(seconds * 60)); }

    UIPlayerCardV3* widget = nullptr;
    eng::Vec2 at;
    int taps = 0, longPresses = 0, rightPresses = 0;
};

TEST_F(CardWidgetTest, APressHeldHalfASecondIsNeitherTapNorLongPressAndAtSixTenthsALongPress) {
    Press(at);
    Hold(0.5f);
    Release(at);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(longPresses, 0);
    Press(at);
    Hold(0.65f);
    Release(at);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(taps, 0);
    // A short press is a tap; a release off the card is none.
    Press(at);
    Release(at);
    EXPECT_EQ(taps, 1);
    Press(at);
    MoveTo({5, 5});
    Release({5, 5});
    EXPECT_EQ(taps, 1);
}

TEST_F(CardWidgetTest, InHoverModeATouchHeldAFifthOfASecondOpensTheFullFace) {
    widget->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    MoveTo({5, 5});
    Tap(at);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(widget->IsFullDisp());
    MoveTo(at);
    Press(at);
    Hold(0.1f);
    EXPECT_FALSE(widget->IsFullDisp());
    Hold(0.15f);
    EXPECT_TRUE(widget->IsFullDisp());
    Hold(0.3f);
    EXPECT_TRUE(widget->IsFullDispOK);  // the opening ran on the unscaled clock
    MoveTo({5, 5});
    Hold(0.3f);
    EXPECT_FALSE(widget->IsFullDisp());
}

TEST_F(CardWidgetTest, ARightPressOpensTheFullFaceAtOnceOnlyInRightClickMode) {
    eng::Input::InjectMouseButton(1, true, at);
    eng::Engine::Step();
    EXPECT_TRUE(widget->IsFullDisp());
    EXPECT_EQ(rightPresses, 1);
    eng::Input::InjectMouseButton(1, false, at);
    MoveTo({5, 5});
    Hold(0.3f);
    EXPECT_FALSE(widget->IsFullDisp());

    widget->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    widget->AnimToFullDelay = 5;  // no opening by hover in this check
    MoveTo(at);
    eng::Input::InjectMouseButton(1, true, at);
    eng::Engine::Step();
    EXPECT_FALSE(widget->IsFullDisp());
    EXPECT_EQ(rightPresses, 2);
    eng::Input::InjectMouseButton(1, false, at);
    eng::Engine::Step();
}

TEST_F(CardWidgetTest, EveryAreaOfTheCardNamesItAndDisplayOnlyCopiesRaiseOnlyClicks) {
    for (auto* img : widget->gameObject()->GetComponentsInChildren<eng::Image>(true)) {
        auto* f = img->GetComponent<UIBaseDispFrame>();
        ASSERT_TRUE(f) << img->gameObject()->name();
        EXPECT_EQ(f->BelongCard.Get(), widget);
    }
    widget->IsNoMouseAct = true;
    int clicks = 0;
    widget->OnPointerClickDealOut = [&clicks](UIPlayerCardV3*, eng::PointerEventData*) { ++clicks; };
    Press(at);
    Release(at);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(clicks, 1);
    widget->RunTapEvent();
    EXPECT_EQ(taps, 1);
    widget->UnbindAllEvents();
    widget->RunTapEvent();
    EXPECT_EQ(taps, 2);
}

}  // namespace

namespace {

// The pixels of the screen with only this widget shown over the hand, at the screen's centre.
std::vector<eng::Color> DrawAlone(UIPlayerCardV3* shown, UIPlayerCardV3* hidden) {
    hidden->gameObject()->SetActive(false);
    shown->gameObject()->SetActive(true);
    eng::RectTransform::Of(shown->gameObject())->anchoredPosition = {0, 0};
    eng::Engine::Step();
    eng::Display::RenderNow();
    std::vector<eng::Color> px;
    for (int y = 0; y < 1280; y += 2)
        for (int x = 0; x < 720; x += 2) px.push_back(eng::Display::ReadPixel(x, y));
    return px;
}

// Every object of the two trees, side by side: name below the root, active flag, transform,
// rect, colours, texts, sprites and the kinds of components.
void ExpectSameTrees(eng::GameObject* a, eng::GameObject* b, const std::string& path) {
    ASSERT_EQ(a->children().size(), b->children().size()) << path;
    EXPECT_EQ(a->activeSelf(), b->activeSelf()) << path;
    EXPECT_EQ(a->transform().localPosition(), b->transform().localPosition()) << path;
    EXPECT_EQ(a->transform().localScale(), b->transform().localScale()) << path;
    EXPECT_EQ(a->transform().localRotation(), b->transform().localRotation()) << path;
    ASSERT_EQ(a->components().size(), b->components().size()) << path;
    for (size_t i = 0; i < a->components().size(); ++i) {
        eng::Component* ca = a->components()[i].get();
        eng::Component* cb = b->components()[i].get();
        ASSERT_EQ(typeid(*ca), typeid(*cb)) << path;
        EXPECT_EQ(ca->enabled(), cb->enabled()) << path;
        if (auto* ra = dynamic_cast<eng::RectTransform*>(ca)) {
            auto* rb = static_cast<eng::RectTransform*>(cb);
            EXPECT_EQ(ra->anchoredPosition, rb->anchoredPosition) << path;
            EXPECT_EQ(ra->sizeDelta, rb->sizeDelta) << path;
        }
        if (auto* ga = dynamic_cast<eng::Graphic*>(ca)) {
            auto* gb = static_cast<eng::Graphic*>(cb);
            EXPECT_EQ(ga->color, gb->color) << path;
        }
        if (auto* ta = dynamic_cast<eng::Text*>(ca)) {
            EXPECT_EQ(ta->text, static_cast<eng::Text*>(cb)->text) << path;
        }
        if (auto* ia = dynamic_cast<eng::Image*>(ca)) {
            EXPECT_EQ(ia->sprite, static_cast<eng::Image*>(cb)->sprite) << path;
        }
    }
    for (size_t i = 0; i < a->children().size(); ++i) {
        eng::GameObject* ka = a->children()[i].get();
        eng::GameObject* kb = b->children()[i].get();
        EXPECT_EQ(ka->name(), kb->name()) << path;
        ExpectSameTrees(ka, kb, path + "/" + ka->name());
    }
}

}  // namespace

// A widget used hard (faces turned, states set, a tween cut short, a fade added, handlers and a
// place of its own) goes back to the pool and comes out for another card looking and acting as
// a new copy made for that card.
TEST_F(CardWidgetTest, AWidgetBackFromThePoolLooksAndActsAsANewOne) {
    widget->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    widget->SetUsable(false);
    widget->SetVineEntangled(true);
    widget->ShowOutline2();
    widget->ShowPickSelectedOutline(true);
    widget->AnimToFull();
    Hold(0.05f);
    widget->gameObject()->AddComponent<eng::CanvasGroup>()->alpha = 0.3f;
    eng::Tweens::DOScale(widget->gameObject(), 0.2f, 1)->SetUpdate(true);
    Hold(0.2f);
    int gone = 0;
    widget->OnDestroyDo = [&](UIPlayerCardV3*) { ++gone; };

    widget->ReturnToPool();
    EXPECT_EQ(gone, 0) << "given up at the frame's end";
    eng::Engine::Step();
    EXPECT_EQ(gone, 1) << "its owner is told once";
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    eng::Engine::Step();

    PoolFactory* pool = PoolFactory::Instance();
    UIPlayerCardV3* reused = pool->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
    ASSERT_EQ(reused, widget) << "the pool hands the same widget out again";
    UIPlayerCardV3* fresh = pool->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
    ASSERT_TRUE(fresh);
    ASSERT_NE(fresh, reused);
    reused->Init(Card("block"));
    fresh->Init(Card("block"));
    EXPECT_EQ(reused->FullCardMethod, fresh->FullCardMethod);
    EXPECT_FALSE(reused->OnTapDealOut) << "no handler of its last owner is left";
    EXPECT_EQ(reused->IsUsable(), fresh->IsUsable());
    eng::Engine::Step();
    ExpectSameTrees(reused->gameObject(), fresh->gameObject(), "card");
    EXPECT_EQ(DrawAlone(reused, fresh), DrawAlone(fresh, reused)) << "the two draw the same pixels";

    // And it acts as new: a tap reaches its new handler, a hover opens its full face.
    fresh->gameObject()->SetActive(false);
    reused->gameObject()->SetActive(true);
    int reusedTaps = 0;
    reused->OnTapDealOut = [&](UIPlayerCardV3*, eng::PointerEventData*) { ++reusedTaps; };
    reused->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    eng::Engine::Step();
    const eng::Vec2 c = CentreOf(reused->gameObject());
    MoveTo({5, 5});
    Tap(c);
    EXPECT_EQ(reusedTaps, 1);
    EXPECT_EQ(taps, 0) << "the old handler is gone";
    MoveTo(c);
    Hold(0.3f);
    EXPECT_TRUE(reused->IsFullDisp());
}

namespace {

// A slot's tree as it looks: each object's name, active flag, transform, rect and graphics,
// the lock's state and the slot's own settings, rounded where the layout computes them.
std::vector<std::string> SlotLook(UIPlayerCardV3Slot_PlayUI* s) {
    std::vector<std::string> out;
    auto r = [](float v) { return std::to_string(std::lround(v * 100)); };
    auto v2 = [&](eng::Vec2 v) { return r(v.x) + "," + r(v.y); };
    s->gameObject()->VisitTree(true, [&](const eng::GameObject& g) {
        std::string line = (&g == s->gameObject() ? std::string("<slot>") : g.name()) + (g.activeSelf() ? " on" : " off") +
                           " @" + v2(g.transform().localPosition()) + " x" + v2(g.transform().localScale());
        for (auto& c : g.components()) {
            line += std::string(" ") + (c->enabled() ? "+" : "-");
            if (auto* rt = dynamic_cast<eng::RectTransform*>(c.get()))
                line += "rect " + v2(rt->anchoredPosition) + " " + v2(rt->sizeDelta);
            if (auto* gr = dynamic_cast<eng::Graphic*>(c.get()))
                line += "graphic " + r(gr->color.r) + r(gr->color.g) + r(gr->color.b) + r(gr->color.a);
            if (auto* img = dynamic_cast<eng::Image*>(c.get())) line += img->sprite ? " sprite" : " no sprite";
        }
        out.push_back(line);
        return true;
    });
    UIPlayHandCardLock* lock = s->HandCardLock.Get();
    out.push_back("lock " + std::to_string(lock->Locked) + std::to_string(lock->IsUsed()) +
                  (lock->Hand.Get() == s->Hand.Get() ? " of the hand" : " of another hand"));
    out.push_back("slot " + std::to_string(s->EnableAdsorptionX) + std::to_string(s->EnableAdsorptionY) + " " +
                  r(s->CardBorderScaleAs) + " " + r(s->AdsorptionSpeed) + " " + r(s->OnHoverSlotScale));
    return out;
}

// A slot used hard (hovered, selected, locked and the lock paid, a tween cut short) goes back to
// the pool when the hand is cleared and comes out for the next card as a new slot did.
TEST_F(HandTest, AHandSlotBackFromThePoolLooksAndActsAsANewOne) {
    sess.UsableCardLockAmt = 1;
    StartFight({});
    CardPtr first = Card("first"), next = Card("next");
    Insert({first});
    ToPlay();
    UIPlayerCardV3Slot_PlayUI* slot = hand->GetSlotOfCardDefine(first.get());
    ASSERT_TRUE(slot);
    const std::vector<std::string> asNew = SlotLook(slot);

    slot->SetOnHover(true);
    slot->SetSelectStatus(true);
    slot->ShowCardLock();
    slot->HandCardLock->CheckAndSwitch();
    ASSERT_TRUE(slot->IsLocked());
    hand->SetLockAsUsed();
    eng::Tweens::DOScale(slot->gameObject(), 0.5f, 1);
    Settle(0.3f);
    ASSERT_NE(SlotLook(slot), asNew);

    const uint32_t use = slot->Use();
    hand->ForceCleanHandCardSlots();
    EXPECT_NE(slot->Use(), use) << "its use ends at once";
    eng::Engine::Step();
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_NE(slot->gameObject()->parent(), hand->SlotsParent.Get());

    Insert({next});
    ToPlay();
    ASSERT_EQ(hand->LiveSlots(), std::vector<UIPlayerCardV3Slot_PlayUI*>{slot}) << "the pooled slot serves again";
    EXPECT_EQ(slot->PlayerCardV3->CardDefine, next);
    EXPECT_EQ(SlotLook(slot), asNew);

    // And it acts as new: its lock offers itself and locks against the new allowance.
    sess.UsableCardLockAmt = 1;
    hand->ShowAllCardLocks();
    EXPECT_TRUE(slot->HandCardLock->gameObject()->activeSelf());
    slot->HandCardLock->CheckAndSwitch();
    EXPECT_TRUE(slot->IsLocked());
    EXPECT_FALSE(slot->HandCardLock->IsUsed());
}

// A fight's start readies a turn's draw of card widgets, so the turn's draw clones none, and a
// readied widget shows a card as a copy made for it does; the faces of the deck stay loaded
// through the fight though the sprite cache is pressed for room before any card is drawn.
TEST_F(HandTest, AFightsStartReadiesATurnsDrawOfWidgetsAsNewAndHoldsTheDecksFaces) {
    CardPtr legend = Card("legendTactic", ECardMainType::Tactics);
    legend->Base.Quality = ECardQuality::Legend;
    std::vector<CardPtr> deck = Cards("deck", 7);
    deck.push_back(legend);
    StartFight(deck);
    const std::weak_ptr<eng::Sprite> face = eng::Sprite::Load("Sprites/UI/Card/card_tactic_lgd");
    eng::Sprite::SetCacheLimit(1);
    eng::Sprite::Load("Sprites/UI/Card/no_such_picture");  // a new load trims what nothing holds
    eng::Sprite::SetCacheLimit(0);
    EXPECT_FALSE(face.expired()) << "the legend tactic's background is held for the fight";

    PoolFactory* pools = PoolFactory::Instance();
    GamePlayObjPool* pool = pools->FindPoolDef(UICardPlayCtrlV3::kCardPrefab);
    ASSERT_TRUE(pool);
    const int made = pool->id;
    stage->RoundCtrl->RoundNum = 2;
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    ASSERT_EQ(hand->GetAllHandCard().size(), 5u);
    EXPECT_EQ(pool->id, made) << "the turn's draw cloned no widget";
    hand->ForceCleanHandCardSlots();
    eng::Engine::Step();

    UIPlayerCardV3* readied = pools->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
    UIPlayerCardV3* fresh = nullptr;
    for (int i = 0; i < 50 && pool->id == made; ++i)
        fresh = pools->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
    ASSERT_TRUE(readied && fresh);
    ASSERT_NE(pool->id, made) << "a copy made now to set beside the readied one";
    readied->Init(legend);
    fresh->Init(legend);
    eng::Engine::Step();
    ExpectSameTrees(readied->gameObject(), fresh->gameObject(), "card");
}

// The lock and the selection mark stand over their card from the moment they show, though a
// hidden one follows nothing.
TEST_F(HandTest, AShownLockAndSelectionMarkStandOverTheirCardAtOnce) {
    sess.UsableCardLockAmt = 1;
    StartFight({});
    CardPtr a = Card("a"), b = Card("b");
    Insert({a});
    Insert({b});  // the first card's slot moves along the row
    ToPlay();
    UIPlayerCardV3Slot_PlayUI* slot = hand->GetSlotOfCardDefine(a.get());
    ASSERT_TRUE(slot);
    UIPlayerCardV3* w = slot->PlayerCardV3.Get();
    eng::GameObject* face = w->BaseDisp ? w->BaseDisp->gameObject() : w->gameObject();
    slot->ShowCardLock();
    EXPECT_NEAR(UIPosOf(slot->HandCardLock->gameObject()).x, UIPosOf(face).x, 0.01f);
    EXPECT_GT(UIPosOf(slot->HandCardLock->gameObject()).y, UIPosOf(face).y);
    slot->SetSelectStatus(true);
    EXPECT_NEAR(UIPosOf(slot->CardSelectTipGO.Get()).x, UIPosOf(w->gameObject()).x, 0.01f);
}


}  // namespace
