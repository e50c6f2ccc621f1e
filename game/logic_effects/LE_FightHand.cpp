/*
 * Changes the player's hand and piles, and also holds a few effects on the whole fight: a
 * regeneration that disguises the things on the floor, the escape and the removal of a state.
 * Cards are moved in the pile lists first, then the hand's slots and the pile counts follow. Work
 * that waits for the player or for an animation goes on in a callback, which looks the piles up
 * again instead of keeping them. Bad parameter text only sets a flag, and RunEffect does nothing
 * while it is set.
 */
#include "game/logic_effects/LE_FightHand.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/MapFeedbackHooks.h"

namespace hand = lea::hand;

namespace {
template <class T>
void Enter(const char* name) {
    ObjectMaker::Register<LogicEffect, T>(name);
}

// The cards' hand slots go; a hand shown by no widget lets them go itself.
void LeaveHand(const hand::CardList& cards) {
    // The slots go first. The IsInHand test then skips cards that left the hand with their slots,
    // so no card is removed twice.
    EffectsHand::Get().DestroySlotsWithTheCards(cards);
    if (FightDeck* deck = FightDeck::Current())
        for (const auto& c : cards)
            if (deck->IsInHand(c.get())) deck->RemoveFromHand(c);
}

void DestroyCardsFromHand(const hand::CardList& cards) {
    auto piles = hand::Piles();
    if (!piles) return;
    // A copy of the hand as it is now. Chosen cards that have left the hand in the meantime match
    // nothing and are not destroyed.
    const hand::CardList inHand = hand::HandCards();
    hand::CardList leaving;
    for (const auto& c : cards)
        for (const auto& h : inHand)
            if (h == c) {
                piles->Destroyed->push_back(c);
                leaving.push_back(c);
            }
    LeaveHand(leaving);
    hand::RefreshPileCounts();
}
}  // namespace

void LE_DiscardAllAndDraw::RunEffect() {
    auto piles = hand::Piles();
    if (!piles) return;
    // Kept as a copy, because its size is needed after the hand has been emptied. A hand of four
    // is discarded whole and then four cards are asked for; an empty hand draws nothing.
    const hand::CardList old = hand::HandCards();
    if (old.empty()) return;
    for (const auto& c : old) piles->Discard->push_back(c);
    LeaveHand(old);
    hand::CardList drawn = hand::Draw(static_cast<int>(old.size()));
    // Raised before Insert and lowered in its callback, so the hand counts as animating for the
    // whole insertion. Both calls must stay paired.
    hand::SetInCardAnim(true);
    hand::Insert(std::move(drawn), [] {
        hand::SetCardAnimFinish();
        hand::RefreshPileCounts();
    });
}

void LE_DrawPileToHand::RunEffect() {
    auto piles = hand::Piles();
    if (!piles) return;
    const bool opened = EffectsHand::Get().ShowListPicker(
        eng::Localization::Translate("item_selectFromDrawStack_desc"),
        eng::Localization::Translate("ui_confirm_pickThisCard"), *piles->ToDraw,
        [](const hand::CardPtr& card) {
            auto p = hand::Piles();
            if (!p || !card) return;
            // The pick arrives later, when the draw pile may have changed. A card no longer in it
            // is ignored, and a found one is erased before Insert, so it never lies in the pile
            // and the hand together.
            auto it = std::find(p->ToDraw->begin(), p->ToDraw->end(), card);
            if (it == p->ToDraw->end()) return;
            p->ToDraw->erase(it);
            hand::SetInCardAnim(true);
            hand::Insert({card}, [] { hand::SetCardAnimFinish(); });
            hand::RefreshPileCounts();
        },
        true);
    if (!opened) eng::Log::Warning("LE_DrawPileToHand: no card list picker; nothing picked");
}

void LE_GetFreeHandCard::ParseParamsStr(const std::string& s) {
    if (auto v = lea::Int(typeid(*this), s))
        advancePercent = *v;
    else
        malformed = true;
}

void LE_GetFreeHandCard::RunEffect() {
    if (malformed || !hand::Piles()) return;
    // With advancePercent 30 a roll of 29 gives an Advanced card and a roll of 30 a Normal one.
    const ECardQuality q = RandomUtil::RandomIdx(100, false) < advancePercent ? ECardQuality::Advanced
                                                                              : ECardQuality::Normal;
    CardPoolV3::CardPoolPickParam param;
    param.IsUseQualityFilter = true;
    // The pool holds only the rolled quality. If it yields no card the effect ends without trying
    // the other one.
    param.QualityFilters = {q};
    auto pool = CardPoolV3::GenPrizePool(&param);
    auto picked = pool ? CardPoolV3::GetPickOptions(&*pool, 1) : std::nullopt;
    if (!picked || picked->empty() || !picked->front()) return;
    hand::CardPtr card = picked->front();
    // Both values are set before Insert, so the card enters the hand already free.
    card->Base.APCostVal = 0;
    card->Base.ThreatVal = 0;
    hand::Insert({card}, [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    hand::BindAllCardsEvents();
}

void LE_PickAndDestroyHandCards::ParseParamsStr(const std::string& s) {
    // An empty text is valid here and keeps the default amt.
    if (s.empty()) return;
    if (auto v = lea::Int(typeid(*this), s))
        amt = *v;
    else
        malformed = true;
}

void LE_PickAndDestroyHandCardsForDef::ParseParamsStr(const std::string& s) {
    // Two numbers are required, the count of cards and then the defence for each. Unlike in the
    // base class, an empty text goes to the parser too.
    auto v = lea::Ints(typeid(*this), s, 2);
    malformed = !v;
    if (!v) return;
    amt = (*v)[0];
    defPerCard = (*v)[1];
}

void LE_PickAndDestroyHandCards::RunEffect() {
    if (malformed || !hand::Piles()) return;
    // The cards shown on screen come first; the deck's own hand is used only when the screen
    // offers none.
    hand::CardList candidates = EffectsHand::Get().HandCardsOnScreen();
    if (candidates.empty()) candidates = hand::HandCards();
    if (candidates.empty()) {
        hand::Tip("ui_tips_noCardToPick", 1.0f);
        return;
    }
    // Asking for more cards than there are could never be fulfilled: amt 3 with two candidates
    // becomes 2. This must come before the copy below, which carries amt along.
    amt = std::min(amt, static_cast<int>(candidates.size()));
    // The overlay holds a copy of this effect until it answers.
    std::shared_ptr<LE_PickAndDestroyHandCards> self;
    // Copying a ForDef effect as its base would cut off defPerCard and its own OnDestroyed, so the
    // real type is copied. Another subclass with fields of its own would need a branch here.
    if (auto* def = dynamic_cast<LE_PickAndDestroyHandCardsForDef*>(this))
        self = std::make_shared<LE_PickAndDestroyHandCardsForDef>(*def);
    else
        self = std::make_shared<LE_PickAndDestroyHandCards>(*this);
    EffectsHand::Get().StartPick(
        "", amt, std::move(candidates),
        [self](hand::CardList cards) {
            DestroyCardsFromHand(cards);
            self->OnDestroyed(static_cast<int>(cards.size()));
        },
        true, true);
}

// Runs after the chosen cards have been destroyed. Three cards at a defPerCard of 4 add 12
// defence; an empty pick or a dead player adds none.
void LE_PickAndDestroyHandCardsForDef::OnDestroyed(int count) {
    Player* p = lea::StagePlayer();
    if (count > 0 && p && !p->HasDead()) p->AddDefenseVal(defPerCard * count);
}

void LE_EatUnknownMushroom::RunEffect() {
    StageCtrl* stage = lea::Stage();
    Player* p = lea::StagePlayer();
    if (!stage) return;
    // The regeneration needs a player with a behaviour controller, but the disguise below goes on
    // without one.
    if (p && p->BehaviorCtrlr) {
        ABARegenProp::ParamsDefine regen;
        regen.Executor = p;
        regen.RegenParam = {ABARegenProp::SupRegenPropParamsDefine::ERegenValProp::HP, 25, true};
        p->BehaviorCtrlr->AddAddition(std::make_shared<ABARegenProp>(5.0f, nullptr, "", regen));
    }
    // Gathers the active things that are not being destroyed and leaves out the player, who keeps
    // the usual look.
    std::vector<OnFloorThing*> things;
    if (eng::GameObject* parent = stage->OnFloorThingRuntimeParent.Get())
        for (auto& child : parent->children())
            if (child && child->activeInHierarchy() && !child->IsDestroying())
                if (auto* t = child->GetComponent<OnFloorThing>(); t && t != p) things.push_back(t);
    std::shared_ptr<eng::Sprite> tiny = eng::Sprite::Load("Sprites/Utils/TinyMan");
    for (OnFloorThing* t : things) {
        // The animator is switched off before the sprite is set, so that it cannot put a frame of
        // its own over it.
        if (t->SAnim) t->SAnim->SetEnabled(false);
        if (t->SR) t->SR->sprite = tiny;
        t->NameKey = "e_Unknown";
        t->DescKey = "e_Unknown";
        auto* c = dynamic_cast<Creature*>(t);
        // Things that are not creatures have their new sprite and names by now and need neither
        // the mirroring nor the bar.
        if (!c) continue;
        // The little man faces left: a creature facing right shows it mirrored.
        if (t->Facing == OnFloorThing::EFacing::Right && t->SR) {
            const eng::Vec2 sc = t->SR->gameObject()->transform().localScale();
            // Only the sign of x changes: a scale of (1.5, 1.5) becomes (-1.5, 1.5), so the size
            // stays the same.
            t->SR->gameObject()->transform().SetLocalScale({-sc.x, sc.y});
            t->ReverseFacingRightXScale();
        }
        // All creatures now share one sprite, so their bars get one common height.
        if (c->HPBarDispPos) c->HPBarDispPos->transform().SetLocalPosition({0, 1});
    }
    EffectsHand::Get().ShowBlockingAlert(eng::Localization::Translate("bs_sup_item_unknownMushroom_tip"), 2.0f, 0.1f,
                                         0.2f);
}

void LE_EscapeFighting::RunEffect() {
    StageCtrl* stage = lea::Stage();
    if (!stage) return;
    stage->EscapeFight();
    MapFeedbackHooks::SharedSound("Misc/ChickenLaugh");
}

void LE_HSRemove::RunEffect() {
    Player* p = lea::StagePlayer();
    if (rmvKey.empty() || !lea::Stage() || !p || !p->ActBuffDebuffHSMgr) return;
    // Takes away every state held under rmvKey, not just one of them.
    p->ActBuffDebuffHSMgr->RemoveAllHSByKey(rmvKey);
}

// Ties each class to the text name it is created by, so a new effect needs its line here and a
// changed name must also change wherever it is used.
void RegisterFightHandEffects() {
    Enter<LE_DiscardAllAndDraw>("LE_DiscardAllAndDraw");
    Enter<LE_DrawPileToHand>("LE_DrawPileToHand");
    Enter<LE_GetFreeHandCard>("LE_GetFreeHandCard");
    Enter<LE_PickAndDestroyHandCards>("LE_PickAndDestroyHandCards");
    Enter<LE_PickAndDestroyHandCardsForDef>("LE_PickAndDestroyHandCardsForDef");
    Enter<LE_EatUnknownMushroom>("LE_EatUnknownMushroom");
    Enter<LE_EscapeFighting>("LE_EscapeFighting");
    Enter<LE_HSRemove>("LE_HSRemove");
}
