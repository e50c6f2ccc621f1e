/*
 * Fills the deck's upgrade list, the two before/after previews and the upgrade and burn
 * animations. A tap in the list opens the upgrade preview. Its confirm returns to the list, which
 * starts the animation, upgrades the deck card, closes and then reports to its caller. Previews
 * and animations work on copies or fresh base cards, so the one deck card changed here is the one
 * confirmed in the list. Each controller stores its callbacks when it opens, and it must be active
 * before card widgets are bound. The upgrade animation runs on scaled time, the burn on unscaled
 * time.
 */
#include "game/ui_run/UICardV3UpgradeScreens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/PoolFactory.h"
#include "game/core/RumbleMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_run/UICardV3List.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }

void Rumble(const char* key) {
    if (RumbleMgr* rumble = RumbleMgr::Existing()) rumble->SetToRunRumble(key);
}

void PlaySound(const char* path, bool ui) {
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource(path, true, true, ui);
}

// A fresh copy of the card index's card of the key, or null (the index throws for a key it lacks).
CardPtr BaseCopyOf(const std::string& key) {
    const auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader || !loader->Dict.count(key)) return nullptr;
    return loader->GetCardDefineByKey(key, true);
}

// A pooled widget of the card in full under the slot, put into it; a tap opens the card view.
void ShowInSlot(UIPlayerCardV3Slot* slot, const CardPtr& card) {
    PoolFactory* pool = PoolFactory::Instance();
    if (!slot || !card || !pool) return;
    auto* w = pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", slot->gameObject());
    if (!w) return;
    w->Init(card);
    w->SetOnlyShowFullDisp();
    // The handler reads the card from the tapped widget and finds the canvas at tap time, so it
    // holds no pointer that could go stale.
    w->OnPointerClickDealOut = [](UIPlayerCardV3* widget, eng::PointerEventData*) {
        UIGameCanvas* canvas = Canvas();
        if (widget && canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(widget->CardDefine);
    };
    slot->SetPlayerCardV3(w, true);
}

// A loaded (not pooled) widget of the card under parent, full face only, deaf to the pointer.
UIPlayerCardV3* ShowOnly(eng::GameObject* parent, const CardPtr& card) {
    if (!parent || !card) return nullptr;
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/UI/UIPlayerCardV3", parent);
    auto* w = go ? go->GetComponent<UIPlayerCardV3>() : nullptr;
    if (!w) return nullptr;
    // Active before Init, so that the widget has found its faces. The parent must be active too,
    // which is why callers hide their parents only after this call.
    go->SetActive(true);
    w->IsNoMouseAct = true;
    w->Init(card);
    w->SetOnlyShowFullDisp();
    return w;
}

// Adds the group when the object has none, so a caller gets null only for a null object.
eng::CanvasGroup* GroupOf(eng::GameObject* go) {
    if (!go) return nullptr;
    auto* g = go->GetComponent<eng::CanvasGroup>();
    return g ? g : go->AddComponent<eng::CanvasGroup>();
}
}  // namespace

// ---- upgrade list ----

void UICardV3Upgrade::ShowCards(std::function<void()> onConfirm, std::function<void()> onDisable) {
    // Both callbacks are stored before the empty check: a deck with nothing to upgrade still opens
    // the screen with its tip, and closing it still runs onDisableDo.
    onConfirmDo = std::move(onConfirm);
    onDisableDo = std::move(onDisable);
    gameObject()->SetActive(true);
    // Slots of an earlier opening must go, or the new cards would be listed after the old ones.
    DestroyChildrenDeferred(SlotsParent.Get());
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    const std::vector<CardPtr> cards =
        sess && sess->CardBackpack ? sess->CardBackpack->GetAllUpgradableCards() : std::vector<CardPtr>{};
    if (TxtTipsNoCard) TxtTipsNoCard->gameObject()->SetActive(cards.empty());
    if (cards.empty()) return;
    eng::Ref<UICardV3Upgrade> self(this);
    ShowCardV3List(&cards, {SlotsParent.Get(), CardsBaseDispParent.Get(), CardsFullDispParent.Get()},
                   [self](UIPlayerCardV3* w, eng::PointerEventData* d) {
                       if (self) self->OnCardClicked(w, d);
                   });
    // Each filled list starts from the same vertical position; the horizontal one is left as it
    // was.
    if (ScrollView) ScrollView->SetNormalizedPosition({ScrollView->normalizedPosition().x, 1});
}

void UICardV3Upgrade::OnCardClicked(UIPlayerCardV3* card, eng::PointerEventData*) {
    UIGameCanvas* canvas = Canvas();
    if (!card || !canvas || !canvas->CardV3UpgradePreview) return;
    eng::Ref<UICardV3Upgrade> self(this);
    canvas->CardV3UpgradePreview->ShowUpgradePreview(card, [self](UIPlayerCardV3* w) {
        if (self) self->OnConfirmUpgrade(w);
    });
}

// The preview hands back its widget through a Ref, which can be null by then; in that case nothing
// is upgraded.
void UICardV3Upgrade::OnConfirmUpgrade(UIPlayerCardV3* card) {
    if (card) OnConfirmUpgrade(card->CardDefine);
}

// The order matters. The animation copies the card as it is now, so RunUpgrade must come after it,
// or the "before" face would already show the upgrade. The animation is not waited for. As the
// preview calls this before closing itself, onConfirmDo runs with the list already closed and the
// preview still open.
void UICardV3Upgrade::OnConfirmUpgrade(const CardPtr& card) {
    if (!card) return;
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->CardV3UpgradeAnimCtrl) {
        const std::vector<CardPtr> one{card};
        canvas->CardV3UpgradeAnimCtrl->ShowCardsUpgradeAnim(&one, nullptr);
    }
    card->RunUpgrade();
    CloseMe();
    // The callback is called through a local copy: it may open this screen again, and replacing
    // onConfirmDo while it runs would destroy the function being executed. The other callbacks
    // here are called the same way.
    if (auto confirm = onConfirmDo) confirm();
}

// The callback stays stored, so it runs at each deactivation until the next ShowCards replaces it.
void UICardV3Upgrade::OnDisable() {
    if (auto disable = onDisableDo) disable();
}

// ---- upgrade preview ----

void UICardV3UpgradePreview::ShowUpgradePreview(UIPlayerCardV3* card, OnConfirmed onConfirm) {
    // All refusals come before any field or slot is touched, so a refused card leaves the preview
    // as it was.
    if (!card || !card->CardDefine || card->CardDefine->Base.MainType == ECardMainType::SP) return;
    CardPtr left = card->CardDefine;
    // A card without RuntimeThings counts as not upgraded. A card at level 2 is shown as its base
    // beside that base upgraded once, not as level 2 beside level 3.
    if (left->RuntimeThings && left->RuntimeThings->UpgradeLv > 0) {
        const std::string& key = left->Base.LocNameKey;
        CardPtr base = BaseCopyOf(key);
        if (!base) {
            eng::Log::Warning("UICardV3UpgradePreview: no base card \"" + key + "\" to preview the upgraded card from");
            return;
        }
        left = base;
    }
    // The widget stays the one passed in, even when the left face shows a base copy, so the
    // confirm acts on the caller's card and not on the copy.
    toShowCard = card;
    toShowCardDefine = left;
    onConfirmDo = std::move(onConfirm);
    if (WithConfrimArea) WithConfrimArea->SetActive(static_cast<bool>(onConfirmDo));
    if (NoConfrimArea) NoConfrimArea->SetActive(!onConfirmDo);
    for (auto* slot : {SlotFrom.Get(), SlotTo.Get()})
        if (slot) slot->DestroyPlayerCardV3();
    // Active first: a widget wakes (finds its faces) only in an active tree, before Init.
    gameObject()->SetActive(true);
    ShowInSlot(SlotFrom.Get(), toShowCardDefine);
    // The upgrade runs on a copy, because toShowCardDefine can be the deck's own card.
    auto upgraded = std::make_shared<CardV3Define>(*toShowCardDefine);
    upgraded->RunUpgrade();
    ShowInSlot(SlotTo.Get(), upgraded);
}

// Confirms first and closes after, so the callback runs while the preview is still active. Without
// a callback it just closes.
void UICardV3UpgradePreview::ConfirmUpgrade() {
    if (auto confirm = onConfirmDo) confirm(toShowCard.Get());
    CloseMe();
}

// ---- down-level preview ----

CardPtr UICardV3DownLevelPreview::MakeDownLevelCopy(const CardV3Define& card) {
    // Starts from a fresh base card and carries over just the two marks below; other changes made
    // to the card are not taken along. The edits stay off the card index because the base is a
    // copy.
    const std::string& key = card.Base.LocNameKey;
    CardPtr copy = BaseCopyOf(key);
    if (!copy) {
        eng::Log::Warning("UICardV3DownLevelPreview: no base card \"" + key + "\" to level the card down to");
        return nullptr;
    }
    // The mark is only ever added: a base card that holds in hand by itself keeps doing so.
    if (card.Base.HoldInHand) copy->Base.HoldInHand = true;
    if (card.RuntimeThings && card.RuntimeThings->MarkAsMustDrawFirst) {
        // The tip is added together with the flag, since the base card's tips do not mention a
        // mark given during the run. RuntimeThings may be absent on a base copy and is then
        // created.
        copy->Base.KeyTips.push_back({"ui_tag_firstDraw", "ui_tag_firstDraw_desc", ""});
        if (!copy->RuntimeThings) copy->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        copy->RuntimeThings->MarkAsMustDrawFirst = true;
    }
    return copy;
}

void UICardV3DownLevelPreview::ShowDownLevelPreview(const CardPtr& card, OnConfirmed onConfirm) {
    if (!card || (card->RuntimeThings && card->RuntimeThings->UpgradeLv == 0)) return;
    // Made before any field changes, so a key without a base card leaves the panel as it was.
    CardPtr right = MakeDownLevelCopy(*card);
    if (!right) return;
    onConfirmDo = std::move(onConfirm);
    toShowCard = card;
    for (auto* slot : {SlotFrom.Get(), SlotTo.Get()})
        if (slot) slot->DestroyPlayerCardV3();
    gameObject()->SetActive(true);
    ShowInSlot(SlotFrom.Get(), card);
    ShowInSlot(SlotTo.Get(), right);
}

// The callback gets the card still at its present level; nothing in this panel changes it.
void UICardV3DownLevelPreview::ConfirmDownLevel() {
    if (auto confirm = onConfirmDo) confirm(toShowCard);
    CloseMe();
}

// ---- upgrade animation ----

void UICardV3UpgradeAnimCtrl::ShowCardsUpgradeAnim(const std::vector<CardPtr>* cardDefines, std::function<void()> onEnd) {
    if (!cardDefines || cardDefines->empty()) return;
    onEndDo = std::move(onEnd);
    // The sequences below run on scaled time. At scale 0 the closing callback would never come,
    // and at 0.05 the default EndDelay of 2 s would last 40 s, so the caller is told at once that
    // it is over.
    if (eng::Time::timeScale() <= 0.05f) {
        if (auto end = onEndDo) end();
        return;
    }
    DestroyChildrenDeferred(DispParent.Get());
    // Active first, so the card widgets wake before they are bound.
    gameObject()->SetActive(true);
    for (const CardPtr& card : *cardDefines) {
        if (!card || !AnimTemplate || !DispParent) continue;
        eng::GameObject* go = eng::GameObject::CloneInactive(AnimTemplate->gameObject(), DispParent.Get());
        auto* anim = go ? go->GetComponent<UICardV3UpgradeAnim>() : nullptr;
        if (!anim) continue;
        go->SetActive(true);
        anim->StartShowCardUpgradeAnim(card);
    }
    eng::Ref<UICardV3UpgradeAnimCtrl> self(this);
    // EndDelay is not derived from the animation's durations. With the defaults the white has
    // faded at 0.3 + 0.3 + 0.35 + 0.167 + 0.42 = 1.537 s, which leaves the upgraded face about
    // 0.46 s before the panel closes. Longer durations need a longer EndDelay.
    eng::Tweens::NewSequence()->AppendInterval(EndDelay)->AppendCallback([self] {
        if (self) self->CloseMe();
    })->SetTarget(this);
}

// Deactivates first, so that an onEndDo which opens the panel again is not undone by this close.
void UICardV3UpgradeAnimCtrl::CloseMe() {
    gameObject()->SetActive(false);
    if (auto end = onEndDo) end();
}

// Expects a non-null card; the controller skips null entries. Three faces are prepared: B, the old
// card that grows in, A, the upgraded card that replaces it, and C, a second old face that swells
// and fades during the change.
void UICardV3UpgradeAnim::StartShowCardUpgradeAnim(const CardPtr& cardDefine) {
    copyCardDefine = std::make_shared<CardV3Define>(*cardDefine);
    // B and C keep a copy of their own: a widget redrawn later must still show the card before.
    auto before = std::make_shared<CardV3Define>(*copyCardDefine);
    ShowOnly(CardParentB.Get(), before);
    ShowOnly(CardParentC.Get(), before);
    copyCardDefine->RunUpgrade();
    ShowOnly(CardParentA.Get(), copyCardDefine);
    // A and C are hidden only now, after their widgets were bound in an active tree.
    if (CardParentA) CardParentA->SetActive(false);
    if (CardParentB) CardParentB->transform().SetLocalScale({0, 0});
    if (CardWhiteBGImage) {
        CardWhiteBGImage->color = {1, 1, 1, 0};
        CardWhiteBGImage->gameObject()->SetActive(false);
    }
    if (eng::CanvasGroup* g = GroupOf(CardParentC.Get())) g->alpha = 0;
    if (CardParentC) CardParentC->SetActive(false);
    if (CardParentB) eng::Tweens::DOScale(CardParentB.Get(), 1.0f, FadeInDuration);
    eng::Ref<UICardV3UpgradeAnim> self(this);
    eng::Tweens::NewSequence()->AppendInterval(FadeInDuration + StayDuration)->AppendCallback([self] {
        if (self) self->StartCoolUpgradeAnim();
    })->SetTarget(this);
}

void UICardV3UpgradeAnim::StartCoolUpgradeAnim() {
    eng::Image* white = CardWhiteBGImage.Get();
    if (white) white->gameObject()->SetActive(true);
    eng::Ref<UICardV3UpgradeAnim> self(this);
    eng::Ref<eng::Image> whiteRef(white);
    // Getter and setter both test the Ref, because the tween can outlive the image.
    auto fade = [whiteRef](float to, float dur) {
        return eng::Tweens::DOFade(
            whiteRef.Get(), [whiteRef] { return whiteRef ? whiteRef->color : eng::Color::Clear(); },
            [whiteRef](eng::Color c) {
                if (whiteRef) whiteRef->color = c;
            },
            to, dur);
    };
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->Append(fade(1, 0.35f));
    seq->AppendCallback([self] {
        if (!self) return;
        if (self->CardParentA) self->CardParentA->SetActive(true);
        if (self->CardParentB) self->CardParentB->SetActive(false);
    });
    seq->AppendInterval(0.167f);
    seq->Append(fade(0, 0.42f));
    seq->AppendInterval(FinishStayDuration);
    seq->SetTarget(this);

    eng::GameObject* c = CardParentC.Get();
    if (!c) return;
    c->SetActive(true);
    eng::CanvasGroup* group = GroupOf(c);
    group->alpha = 1;
    eng::Ref<eng::CanvasGroup> groupRef(group);
    eng::Tweens::To([groupRef] { return groupRef ? groupRef->alpha : 0.0f; },
                    [groupRef](float a) {
                        if (groupRef) groupRef->alpha = a;
                    },
                    0, 0.45f)
        ->SetDelay(0.167f)
        ->OnStart([] {
            PlaySound("UI/Card/Upgrade", true);
            Rumble("Event_CardUpgrade");
        })
        ->SetTarget(c);
    eng::Tweens::DOScale(c, 1.4f, 0.45f)->SetDelay(0.167f);
}

// ---- destroy animation ----

void UIImageShader::UseOwnMaterial() {
    if (Target) Target->OwnMaterial();
}

void UICardV3DestroyAnimCtrl::ShowCardsDestroyAnim(const std::vector<CardPtr>* cardDefines, std::function<void()> onEnd) {
    if (!cardDefines || cardDefines->empty()) return;
    onEndDo = std::move(onEnd);
    DestroyChildrenDeferred(DispParent.Get());
    gameObject()->SetActive(true);
    // Counts the animations really started, so a skipped card leaves no gap in the stagger.
    int started = 0;
    for (const CardPtr& card : *cardDefines) {
        if (!card || !AnimTemplate || !DispParent) continue;
        eng::GameObject* go = eng::GameObject::CloneInactive(AnimTemplate->gameObject(), DispParent.Get());
        auto* anim = go ? go->GetComponent<UICardV3DestroyAnim>() : nullptr;
        if (!anim) continue;
        go->SetActive(true);
        anim->StartShowCardDestroyAnimBurn(card, AnimInterval * static_cast<float>(started));
        ++started;
    }
    const float burn = AnimTemplate ? AnimTemplate->BurnDuration : 0;
    const float fadeIn = AnimTemplate ? AnimTemplate->FadeInDuration : 0;
    // With three cards and the defaults this is 0.9 + 0.3 + 0.6 = 1.8 s, while the last burn ends
    // at 0.6 + 0.3 + 0.3 + 0.3 = 1.5 s. StayDuration is not in the sum, so the last burn fits only
    // while StayDuration is at most AnimInterval + FadeInDuration. If no animation starts, the
    // panel still closes and onEndDo still runs.
    closeMeAt = eng::Time::unscaledTime() + AnimInterval * static_cast<float>(started) + burn + 2 * fadeIn;
}

void UICardV3DestroyAnimCtrl::Update() {
    if (closeMeAt > 0 && eng::Time::unscaledTime() >= closeMeAt) {
        // Cleared before CloseMe, because onEndDo may start another showing that sets a new time;
        // clearing afterwards would wipe it. A negative value means no close is pending.
        closeMeAt = -1;
        CloseMe();
    }
}

void UICardV3DestroyAnimCtrl::CloseMe() {
    gameObject()->SetActive(false);
    if (auto end = onEndDo) end();
}

void UICardV3DestroyAnim::StartShowCardDestroyAnimBurn(const CardPtr& cardDefine, float delay) {
    UIPlayerCardV3* w = ShowOnly(CardParent.Get(), cardDefine);
    if (CardBGImage) {
        // The image that burns takes the card's own background, so it can stand in for the card
        // when StartBurn swaps them.
        if (w && w->FullDisp && w->FullDisp->ImgBG) CardBGImage->sprite = w->FullDisp->ImgBG->sprite;
        CardBGImage->gameObject()->SetActive(false);
    }
    if (!CardParent) return;
    CardParent->transform().SetLocalScale({0, 0});
    eng::Ref<UICardV3DestroyAnim> self(this);
    eng::Sequence* seq = eng::Tweens::NewSequence();
    if (delay > 0) seq->AppendInterval(delay);
    seq->Append(eng::Tweens::DOScale(CardParent.Get(), 1.0f, FadeInDuration));
    seq->AppendInterval(StayDuration);
    seq->AppendCallback([self] {
        if (self) self->StartBurn();
    });
    // Unscaled time, to keep step with closeMeAt and RunBurnAnim; the cards burn even while the
    // game's time is stopped.
    seq->SetUpdate(true)->SetTarget(this);
    // Must happen before StartBurn writes to the material: with a shared one, cards started at
    // different times would overwrite each other's dissolve.
    if (AShader) AShader->UseOwnMaterial();
}

void UICardV3DestroyAnim::StartBurn() {
    isBurnStart = true;
    burStartAt = eng::Time::unscaledTime();
    animT = 0;
    if (CardBGImage) CardBGImage->gameObject()->SetActive(true);
    if (CardParent) CardParent->SetActive(false);
    PlaySound("UI/Card/Remove", false);
    // A random texture offset makes each card burn in a different pattern.
    if (CardBGImage && CardBGImage->material)
        CardBGImage->material->SetTextureOffset("_FadeTex", {eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f)});
    Rumble("Event_CardRemove");
    if (CardBGImage && CardBGImage->material) CardBGImage->material->SetFloat("_FadeAmount", -0.1f);
}

// Runs every frame and maps progress 0 to 1 onto a dissolve of -0.1 to 0.9, starting at the value
// StartBurn set. With a BurnDuration of 0.3 s, 0.15 s gives progress 0.5 and a dissolve of 0.4. At
// 0.9 the image is hidden and the burn stops. A duration of zero or less finishes in one frame.
void UICardV3DestroyAnim::RunBurnAnim() {
    if (!isBurnStart) return;
    animT += BurnDuration > 0 ? eng::Time::unscaledDeltaTime() / BurnDuration : 1;
    float a = std::clamp(animT, 0.0f, 1.0f) - 0.1f;
    if (a >= 0.9f) {
        isBurnStart = false;
        if (CardBGImage) CardBGImage->gameObject()->SetActive(false);
        a = 0.9f;
    }
    if (CardBGImage && CardBGImage->material) CardBGImage->material->SetFloat("_FadeAmount", a);
}

float UICardV3DestroyAnim::FadeAmount() const {
    return CardBGImage && CardBGImage->material ? CardBGImage->material->GetFloat("_FadeAmount") : 0;
}
