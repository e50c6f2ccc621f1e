/*
 * Turns numbers given by the caller into bars, rows of copied items and a coloured change text.
 * The world-space bars take their sizes from sprite bounds, so they measure before they place or
 * scale. The rows clone a template under a parent, and later calls switch, hide or replace the
 * copies. Dots add a blink that runs on one reusable tween per dot, which PreviewDotsCost starts
 * or stops across a row.
 */
#include "game/ui_kit/Bars.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

namespace {
// Gives a sprite renderer a world size by scaling its object (the parent's scale is 1).
void SetWorldSize(eng::SpriteRenderer* sr, float w, float h) {
    if (!sr || !sr->sprite) return;
    eng::Vec2 native = sr->sprite->size();
    // Keeps the division below away from zero. The scale is wanted size over native size: a sprite
    // 2 wide asked to be 3 wide gets 1.5.
    if (native.x <= 0 || native.y <= 0) return;
    sr->transform().SetLocalScale({w / native.x, h / native.y});
}
float WorldWidth(const eng::SpriteRenderer* sr) { return sr ? sr->bounds().w : 0.0f; }

template <class T>
T* CopyOf(const eng::Ref<T>& tmplt, eng::GameObject* parent) {
    if (!tmplt || !parent) return nullptr;
    eng::GameObject* go = eng::GameObject::Clone(tmplt->gameObject(), parent);
    if (!go) return nullptr;
    go->SetActive(true);
    return go->GetComponent<T>();
}

void DestroyChildren(eng::GameObject* parent, const eng::GameObject* keep = nullptr) {
    if (!parent) return;
    for (auto& c : parent->children())
        if (c.get() != keep && !c->IsDestroying()) eng::Destroy(c.get());
}
}  // namespace

// ---- fill bar ----

void SpriteFillProgressBar::DetectSizeAndPos() {
    if (!BarBG) return;
    eng::Rect b = BarBG->bounds();
    barWidth = b.w;
    barHeight = b.h;
    if (!BarVal) return;
    SetWorldSize(BarVal.Get(), barWidth, barHeight);
    eng::Vec2 p = BarBG->transform().position();
    // Puts the fill on the background's left edge, taking the background's position as its centre:
    // at x 5 with a width of 4 it goes to 3. A fill sprite with its pivot on the left then grows
    // to the right.
    BarVal->transform().SetPosition({p.x - barWidth / 2, p.y});
}

void SpriteFillProgressBar::Start() {
    DetectSizeAndPos();
    // Measuring leaves the fill at full width, so an earlier value is drawn again. A bar not yet
    // given a value skips this and its ValMax warning.
    if (hasValue_) SetValCurrent(ValCurrent);
}

void SpriteFillProgressBar::SetValues(int curr, int max) {
    // The maximum goes in first because SetValCurrent divides by it and prints it.
    ValMax = max;
    SetValCurrent(curr);
}

void SpriteFillProgressBar::SetValCurrent(int curr) {
    if (barWidth < 0) DetectSizeAndPos();
    ValCurrent = curr;
    hasValue_ = true;
    float w = 0;
    if (ValMax > 0) {
        // A bar 4 wide showing 30 of 40 gets a fill of 3; the casts prevent an integer division.
        w = barWidth * static_cast<float>(curr) / static_cast<float>(ValMax);
    } else if (!warnedMax_) {
        warnedMax_ = true;
        eng::Log::Warning("SpriteFillProgressBar " + gameObject()->name() + ": ValMax " + std::to_string(ValMax) +
                          " is not above 0, the bar shows empty");
    }
    if (BarVal) {
        BarVal->gameObject()->SetActive(w > 0);
        if (w > 0) SetWorldSize(BarVal.Get(), w, barHeight);
    }
    if (!TxtVal) return;
    switch (ValueDispStyle) {
    case EValueDispStyle::CurrAndMax: TxtVal->text = std::to_string(curr) + " / " + std::to_string(ValMax); break;
    case EValueDispStyle::Curr: TxtVal->text = std::to_string(curr); break;
    default: TxtVal->text = "?";
    }
}

void SpriteFillProgressBar::DestroyMe() { eng::Destroy(gameObject()); }

// ---- hearts ----

void SpriteHeart::Refresh() {
    if (SR) SR->color = State == EState::Filled ? FilledColor : PreviewReduceColor;
}

float SpriteHeartBar::TemplateWidth() const { return HeartTmplt ? WorldWidth(HeartTmplt->SR.Get()) : 0.0f; }

float SpriteHeartBar::GetMaxDotSize() const {
    return TemplateWidth() * static_cast<float>(heartMax) + HeartMarginX * static_cast<float>(heartMax - 1);
}

void SpriteHeartBar::Init(int max, int curr) {
    heartMax = max;
    heartCurr = curr < 0 ? 0 : curr;
    Rebuild();
    if (SRBG) {
        float w = WorldWidth(SRBG.Get()) + GetMaxDotSize();
        SetWorldSize(SRBG.Get(), w, SRBG->bounds().h);
    }
    if (HeartTmplt) HeartTmplt->gameObject()->SetActive(false);
}

void SpriteHeartBar::SetCurrHeart(int curr) {
    heartCurr = curr < 0 ? 0 : curr;
    Rebuild();
}

void SpriteHeartBar::Rebuild() {
    if (!HeartParent) return;
    DestroyChildren(HeartParent.Get(), HeartTmplt ? HeartTmplt->gameObject() : nullptr);
    float tw = TemplateWidth();
    for (int i = 0; i < heartCurr; ++i) {
        SpriteHeart* h = CopyOf(HeartTmplt, HeartParent.Get());
        if (!h) break;
        h->transform().SetLocalPosition({static_cast<float>(i) * (tw + HeartMarginX), 0});
        h->SetState(SpriteHeart::EState::Filled);
    }
    eng::Vec2 p = HeartParent->transform().localPosition();
    // Centres the row for the maximum, so fewer hearts shorten it on the right without moving the
    // rest. The first heart sits at the parent's origin, hence one width comes off: 5 hearts 1
    // wide with margin 0.2 span 5.8, and -(5.8 - 1) / 2 gives -2.4.
    HeartParent->transform().SetLocalPosition({-(GetMaxDotSize() - tw) / 2, p.y});
}

// ---- slots ----

void SpriteSlotItem::Refresh() {
    if (SRFilled) SRFilled->gameObject()->SetActive(State != EState::Empty);
}

float SpriteSlotBar::SlotWidth() const { return SlotItemTmplt ? WorldWidth(SlotItemTmplt->SRBG.Get()) : 0.0f; }

float SpriteSlotBar::GetMaxSlotSize() const {
    return SlotWidth() * static_cast<float>(slotMax) + MarginX * static_cast<float>(slotMax - 1);
}

void SpriteSlotBar::Init(int max, int curr) {
    float sw = SlotWidth();  // measured while the template still shows
    if (SlotItemTmplt) SlotItemTmplt->gameObject()->SetActive(false);
    slotMax = max;
    inited_ = true;
    if (max < 1) {
        if (SlotParent) SlotParent->SetActive(false);
        runtimeSlots.clear();
        return;
    }
    if (SlotParent) SlotParent->SetActive(true);
    for (auto& s : runtimeSlots)
        if (s) eng::Destroy(s->gameObject());
    runtimeSlots.clear();
    for (int i = 0; i < max; ++i) {
        SpriteSlotItem* s = CopyOf(SlotItemTmplt, SlotParent.Get());
        if (!s) break;
        s->transform().SetLocalPosition({static_cast<float>(i) * (sw + MarginX), 0});
        runtimeSlots.emplace_back(s);
    }
    if (SlotParent) {
        eng::Vec2 p = SlotParent->transform().localPosition();
        // Centred like the hearts, but from sw, because the template is hidden by now. Four slots
        // 0.5 wide with margin 0.1 give -(2 + 0.3 - 0.5) / 2 = -0.9.
        SlotParent->transform().SetLocalPosition(
            {-(sw * static_cast<float>(slotMax) + MarginX * static_cast<float>(slotMax - 1) - sw) / 2, p.y});
    }
    SetCurr(curr);
}

void SpriteSlotBar::SetCurr(int curr) {
    // A value given before Init is ignored, not kept for later.
    if (!inited_) return;
    // Values above the maximum are capped; a negative one leaves the slots empty, as no index is
    // below it.
    slotCurr = std::min(slotMax, curr);
    for (size_t i = 0; i < runtimeSlots.size(); ++i)
        if (auto& s = runtimeSlots[i])
            s->SetState(static_cast<int>(i) < slotCurr ? SpriteSlotItem::EState::Filled
                                                       : SpriteSlotItem::EState::Empty);
}

// ---- dots ----

void UIDot::KeepFilledColour() {
    // Taken once, with alpha forced to 1 in case the image is faded just then. A tint given to the
    // image later is overwritten by the next StopCostPreviewAnim.
    if (keptColour_ || !ImgHeartFilled) return;
    filledColour_ = ImgHeartFilled->color;
    filledColour_.a = 1;
    keptColour_ = true;
}

// Makes the blink paused on first use and returns that same tween afterwards. Null means the dot
// has no blink, so callers have to check.
eng::Tween* UIDot::Anim() {
    if (!HasCostPreviewAnim || !ImgHeartFilled) return nullptr;
    KeepFilledColour();
    if (!anim_) {
        eng::Ref<eng::Image> img = ImgHeartFilled;
        eng::Tween* t = eng::Tweens::To([img] { return img ? img->color.a : 1.0f; },
                                        [img](float a) {
                                            if (img) img->color.a = a;
                                        },
                                        0.35f, 0.4f);
        // Endless and exempt from automatic killing, so it can be restarted for each preview until
        // OnDestroy ends it.
        t->SetLoops(-1, eng::LoopType::Yoyo)->SetUpdate(true)->SetAutoKill(false)->SetTarget(this);
        t->Pause();
        anim_ = t;
    }
    return anim_.Get();
}

void UIDot::Refresh() {
    KeepFilledColour();
    if (ImgHeartFilled) ImgHeartFilled->gameObject()->SetActive(IsFilled);
    if (ImgHeartEmpty) ImgHeartEmpty->gameObject()->SetActive(!IsFilled);
    if (!IsFilled) StopCostPreviewAnim();
}

void UIDot::StopCostPreviewAnim() {
    previewing_ = false;
    if (auto* t = Anim()) {
        // Rewinds before pausing, so the tween rests at its start. The colour is restored after
        // this because the tween writes the alpha.
        t->Restart();
        t->Pause();
    }
    // Back to the dot's own colour (action points and mana differ), fully opaque.
    KeepFilledColour();
    if (ImgHeartFilled) ImgHeartFilled->color = filledColour_;
}

void UIDot::PlayCostPreviewAnim() {
    // Records the request even for a dot without a blink, so IsCostPreviewPlaying is true there
    // too.
    previewing_ = true;
    if (auto* t = Anim()) {
        t->Restart();
        t->Play();
    }
}

void UIDot::OnDestroy() {
    // Reads anim_ directly, since Anim() could create a tween just to kill it.
    if (auto* t = anim_.Get()) t->Kill();
}

// Expects non-null dots with the filled ones first. With 5 dots, 3 filled and a cost of 2, the
// limit is n - c - e = 5 - 2 - 2 = 1: the first dot rests and the other four are started. The
// empty ones show nothing of it, since Refresh hides their filled image. Once the cost reaches the
// filled count the limit is 0 or less and the whole row is started.
void PreviewDotsCost(const std::vector<UIDot*>& dots, int toCostAmt) {
    int n = static_cast<int>(dots.size());
    int e = 0;
    for (auto* d : dots)
        if (!d->IsFilled) ++e;
    int c = std::min(n, toCostAmt);
    for (int i = 0; i < n; ++i) {
        if (i < n - c - e)
            dots[static_cast<size_t>(i)]->StopCostPreviewAnim();
        else
            dots[static_cast<size_t>(i)]->PlayCostPreviewAnim();
    }
}

void UIDotsBar::Awake() {
    if (DotTmplt) DotTmplt->gameObject()->SetActive(false);
}

void UIDotsBar::Init(int max, int curr) {
    DotsMax = max;
    for (auto& d : Dots)
        if (d) eng::DestroyImmediate(d->gameObject());
    Dots.clear();
    for (int i = 0; i < max; ++i)
        if (UIDot* d = CopyOf(DotTmplt, GLG.Get())) Dots.emplace_back(d);
    SetDotsCurrent(curr);
}

void UIDotsBar::SetDotsCurrent(int curr) {
    DotsCurr = curr;
    for (size_t i = 0; i < Dots.size(); ++i)
        if (Dots[i]) Dots[i]->SetIsFilled(static_cast<int>(i) < curr);
}

void UIDotsBar::PreviewAPCost(int toCostAmt) {
    std::vector<UIDot*> dots;
    for (auto& d : Dots)
        if (d) dots.push_back(d.Get());
    if (!dots.empty()) PreviewDotsCost(dots, toCostAmt);
}

void UIDotsBarAnyAmt::Awake() {
    if (DotTmplt) DotTmplt->gameObject()->SetActive(false);
}

std::vector<UIDot*> UIDotsBarAnyAmt::CurrentDots() const {
    std::vector<UIDot*> out;
    if (!DotsParenet) return out;
    // Reads the row itself, passing over the template, hidden surplus dots and objects being
    // destroyed.
    for (auto& c : DotsParenet->children())
        if (!c->IsDestroying() && c->activeSelf() && (!DotTmplt || c.get() != DotTmplt->gameObject()))
            if (auto* d = c->GetComponent<UIDot>()) out.push_back(d);
    return out;
}

void UIDotsBarAnyAmt::RefreshAmt(int amt) {
    if (!DotsParenet) return;
    // The dots of the same template already in the row are kept, reset to how a new copy
    // shows; the surplus is hidden at once, to show again when the count grows back (a turn's
    // start refills the points spent), so that a preview in the same frame sees only the
    // shown dots. Dots of another template go at once. The panel refreshes the points several
    // times a turn, and copying a row of dots each time showed in the frame.
    const bool sameTemplate = DotTmplt && DotTmplt.Get() == dotsFrom_.Get();
    // Gathered here and destroyed after the loop, so that the list of children isn't changed while
    // it is walked.
    std::vector<eng::GameObject*> old;
    int kept = 0;
    for (auto& c : DotsParenet->children()) {
        if (DotTmplt && c.get() == DotTmplt->gameObject()) continue;
        UIDot* d = sameTemplate && !c->IsDestroying() ? c->GetComponent<UIDot>() : nullptr;
        if (!d) {
            old.push_back(c.get());
            continue;
        }
        // With five dots in the row and amt 3, the first three stay and two are hidden; a later
        // amt of 5 shows them again without copying.
        if (kept >= amt) {
            d->StopCostPreviewAnim();
            d->gameObject()->SetActive(false);
            continue;
        }
        ++kept;
        d->gameObject()->SetActive(true);
        d->SetIsFilled(true);
        d->StopCostPreviewAnim();
    }
    for (auto* go : old) eng::DestroyImmediate(go);
    dotsFrom_ = DotTmplt;
    // Copies are made only when the reusable dots, hidden ones included, were too few.
    for (int i = kept; i < amt; ++i)
        if (UIDot* d = CopyOf(DotTmplt, DotsParenet.Get())) {
            d->SetIsFilled(true);
            d->StopCostPreviewAnim();
        }
}

void UIDotsBarAnyAmt::PreviewCost(int toCostAmt) {
    auto dots = CurrentDots();
    if (!dots.empty()) PreviewDotsCost(dots, toCostAmt);
}

// ---- value preview ----

void CorePropPreviewTip::SetPreviewAndShow(int hpChange, int dfvalChange, bool willDie) {
    gameObject()->SetActive(true);
    // One text shows one change, so order decides: death replaces the number, then HP goes before
    // defence. An hpChange of -3 with a dfvalChange of -2 reads -3. The plus sign is added by hand
    // because to_string writes only the minus.
    if (willDie) {
        if (DeathPreview) DeathPreview->SetActive(true);
        if (TxtPropVal) TxtPropVal->gameObject()->SetActive(false);
        return;
    }
    if (DeathPreview) DeathPreview->SetActive(false);
    if (!TxtPropVal) return;
    TxtPropVal->gameObject()->SetActive(true);
    auto write = [&](const std::string& s, eng::Color c) {
        TxtPropVal->text = s;
        TxtPropVal->color = c;
    };
    if (hpChange < 0)
        write(std::to_string(hpChange), ColorLoseHP);
    else if (hpChange > 0)
        write("+" + std::to_string(hpChange), ColorRegenHP);
    else if (dfvalChange < 0)
        write(std::to_string(dfvalChange), ColorLoseDefenseVal);
    else if (dfvalChange > 0)
        write("+" + std::to_string(dfvalChange), ColorAddDefenseVal);
    else
        write("--", eng::Color::White());
}
