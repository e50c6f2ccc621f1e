/*
 * Builds and runs the display that hangs on a hittable thing of the board: HP bar, previews, enemy
 * plan, state icon and defence box. CreateHUDForActor makes the whole tree of objects from the
 * ActorHUDLooks values, then binds it through SetAndUseHUD, which hides the optional parts. From
 * then on other code opens and closes parts by request, while LateUpdate re-reads HP and defence
 * every frame and destroys the display once its owner is gone or dead. The plan and the state icon
 * are components of their own with their own Update; the plan colours its value and the icon
 * cycles its states. The head's sprites and texts share one opacity, and cached lists of renderers
 * hold only while eng::ShapeVersion stays the same.
 */
#include "game/ui_fight/panel/ActorHUDCtrl.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TreeVersion.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyIntent.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_kit/LooksAsset.h"

CG_RECORD_READ(ActorHUDLooks, HeadAnchor, BarSize, BarBorder, HPFontSize, PlanRowY, PlanIconSize, PlanFontSize, PlanGap,
               PlanBackPadding, PlanBackColor, MyTurnTipFontSize, HSIconPos, HSIconScale, HSNamePos, HSNameFontSize,
               HPPreviewPos,
               PreviewFontSize, FootAnchor, DefenseBoxSize, DefenseFontSize, HeadRowClearance, HeadRowMaxShift,
               HeadRowMaxLift)

const ActorHUDLooks& ActorHUDLooks::Get() { return LooksAsset<ActorHUDLooks>("ActorHUDLooks"); }

// The layer goes at the end of the list, and only if its name is not there yet, so calling this
// for each new display adds it once.
void ActorHUDLayer::Ensure() {
    auto layers = eng::SortingLayers::Layers();
    if (std::find(layers.begin(), layers.end(), kName) != layers.end()) return;
    layers.emplace_back(kName);
    eng::SortingLayers::SetLayers(layers);
}

namespace {
constexpr const char* kHUDLayer = ActorHUDLayer::kName;

eng::GameObject* Part(const std::string& name, eng::GameObject* parent, eng::Vec2 pos) {
    auto* go = eng::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    return go;
}

// The rectangle is the white sprite stretched by its local scale. Later size changes therefore go
// through the scale, as RefreshProps does with the HP fill and LayoutRow with the plan's backdrop.
eng::SpriteRenderer* Rect(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size, eng::Color c,
                          int order) {
    auto* go = Part(name, parent, pos);
    go->transform().SetLocalScale(size);
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Sprite::White();
    sr->color = c;
    sr->SetSortingLayerName(kHUDLayer);
    sr->SetSortingOrder(order);
    return sr;
}

eng::TextMesh* Txt(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, float size, int order) {
    auto* t = Part(name, parent, pos)->AddComponent<eng::TextMesh>();
    t->fontSize = size;
    t->SetSortingLayerName(kHUDLayer);
    t->SetSortingOrder(order);
    return t;
}

// Accepts an empty reference, so callers need not test for parts that were not built, and skips
// SetActive when the object already has the wanted state.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// A change of 0 hides the preview. Otherwise 5 gives a green "+5" and -3 a red "-3", where the
// minus sign comes from to_string.
void Preview(const eng::Ref<eng::GameObject>& go, const eng::Ref<eng::TextMesh>& txt, int change) {
    if (!go || !txt) return;
    if (change == 0) {
        SetShown(go, false);
        return;
    }
    txt->text = change > 0 ? "+" + std::to_string(change) : std::to_string(change);
    txt->color = change > 0 ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1};
    SetShown(go, true);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at every position and the loop
// would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// A missing enemy, state manager or anger state counts as a bonus of 0, so callers can add the
// result without testing.
int AngerBonus(Enemy* enemy) {
    if (!enemy || !enemy->ActBuffDebuffHSMgr) return 0;
    auto hs = enemy->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger");
    return hs ? hs->GetEffectValue() : 0;
}

// Anger is added to the damage of one hit, before the repeat count: damage 5, anger 2 and 3
// executions read "7x3".
std::string AttackTxt(const CardV3Define& card, int anger) {
    std::string txt = std::to_string(card.GetRuntimeConstAttDamageToTargetActor() + anger);
    if (card.Base.ExecuteTimes > 1) txt += "x" + std::to_string(card.Base.ExecuteTimes);
    return txt;
}
}  // namespace

// ---- EnemyPlanHUD ----

std::string EnemyPlanHUD::GetPlanSpriteName(const CardV3Define& card) {
    // A sprite named by the card's override wins over its type. An empty result is a valid answer:
    // SetPlan then hides the icon.
    const auto& ui = card.CardUIOptions;
    if (ui.IsOverrideDispPlan && !ui.PlanSpriteName.empty()) return ui.PlanSpriteName;
    switch (card.Base.MainType) {
    case ECardMainType::Attack: return "Attack";
    case ECardMainType::DefRegenImprove: return card.Base.OvLocNameKey == "ec_wait" ? "BearCharge" : "Defense";
    default: return "";
    }
}

// Picks one of three forms: the card's own text with its markers filled in, a defence value, or an
// attack value. An override whose text is empty falls through to the form of the card's type.
std::string EnemyPlanHUD::GetPlanTxt(const CardV3Define& card, Enemy* enemy) {
    const int anger = AngerBonus(enemy);
    const auto& ui = card.CardUIOptions;
    std::string txt;
    // "{AsAtt}" is not a text to show but a switch: it sends a card of any type to the attack form
    // below.
    if (ui.IsOverrideDispPlan && !ui.PlanTipTxt.empty() && ui.PlanTipTxt != "{AsAtt}") {
        txt = ui.PlanTipTxt;
        // The number for "{{att}}" already contains the anger bonus; "{{+anger}}" prints the bonus
        // by itself and vanishes when it is not positive.
        ReplaceAll(txt, "{{att}}", std::to_string(card.GetRuntimeConstAttDamageToTargetActor() + anger));
        ReplaceAll(txt, "{{+anger}}", anger > 0 ? "+" + std::to_string(anger) : "");
        // ReplaceAll fills every copy of a marker at once, so the values shown are those of the
        // card's first holding state. With no states the two markers stay in the text.
        for (const auto& hs : card.GetHoldingStates()) {
            ReplaceAll(txt, "{{hsCountdown}}", std::to_string(hs.OvCountdownInt));
            ReplaceAll(txt, "{{hsEffVal}}", std::to_string(hs.OvEffectVal));
        }
        ReplaceAll(txt, "{{letParamInt}}", std::to_string(card.TriggerEffectOnMapTile.Param.IntParam));
        ReplaceAll(txt, "{{letParamStr}}", card.TriggerEffectOnMapTile.Param.StrParam);
    } else if (card.Base.MainType != ECardMainType::Attack && !(ui.IsOverrideDispPlan && ui.PlanTipTxt == "{AsAtt}")) {
        // A defence below 1 leaves the text empty, and LayoutRow then centres the icon alone.
        const int def = card.GetBaseDispDefenseValToTargetActor();
        if (def >= 1) txt = std::to_string(def);
    } else {
        txt = AttackTxt(card, anger);
    }
    // Comes last because a dizzy or frozen enemy shows only the ellipsis, whichever form was built
    // above.
    if (enemy &&
        (enemy->IsHoldingActBuffDebuff("hs_actDebuff_dizzy") || enemy->IsHoldingActBuffDebuff("hs_actDebuff_freeze")))
        txt = "…";
    return txt;
}

// The enemy is stored before the checks, so passing null also stops the colouring in Update. A
// missing card or a dead enemy leaves the previous icon and text as they were.
void EnemyPlanHUD::SetPlan(const std::shared_ptr<CardV3Define>& cardDefine, Enemy* enemy) {
    theEnemy = enemy;
    if (!cardDefine || !enemy || enemy->HasDead() || IsDestroying()) return;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    const std::string sprite = GetPlanSpriteName(*cardDefine);
    if (ImgPlanIcon) {
        ImgPlanIcon->sprite = sprite.empty() ? nullptr : eng::Sprite::Load("Sprites/EnemyPlan/" + sprite);
        ImgPlanIcon->gameObject()->SetActive(!sprite.empty());
    }
    if (TxtVal) TxtVal->text = GetPlanTxt(*cardDefine, enemy);
    // Must follow the icon and text changes: the layout reads whether the icon is active and how
    // wide the new text is.
    LayoutRow();
}

void EnemyPlanHUD::LayoutRow() {
    const ActorHUDLooks& looks = ActorHUDLooks::Get();
    const bool icon = ImgPlanIcon && ImgPlanIcon->gameObject()->activeSelf() && ImgPlanIcon->sprite;
    if (icon) {
        // Whatever the sprite's size, the icon is PlanIconSize across.
        const eng::Vec2 sz = ImgPlanIcon->sprite->size();
        // Scaling by the longer side keeps the proportions and fits the icon into a square of
        // PlanIconSize; a sprite without size keeps scale 1.
        const float side = std::max(sz.x, sz.y);
        const float k = side > 0 ? looks.PlanIconSize / side : 1;
        ImgPlanIcon->transform().SetLocalScale({k, k});
    }
    const float txtW = TxtVal && !TxtVal->text.empty() ? TxtVal->bounds().w : 0;
    const float iconW = icon ? looks.PlanIconSize : 0;
    // The gap counts only when both parts are there. With an icon of 0.17, a gap of 0.02 and a
    // text 0.11 wide, w is 0.30 and left is -0.15: the icon's centre lands at -0.065 and the text
    // runs from 0.04 to 0.15, since it is anchored at its left edge.
    const float gap = icon && txtW > 0 ? looks.PlanGap : 0;
    const float w = iconW + gap + txtW;
    const float left = -w / 2;
    if (ImgPlanIcon) ImgPlanIcon->transform().SetLocalPosition({left + iconW / 2, 0});
    if (TxtVal) TxtVal->transform().SetLocalPosition({left + iconW + gap, 0});
    if (ImgBack) {
        // A text width above 0 also proves that TxtVal is set, so its bounds are read only then.
        const float h = std::max(iconW, txtW > 0 ? TxtVal->bounds().h : 0.0f);
        const float pad = looks.PlanBackPadding * 2;
        ImgBack->transform().SetLocalScale({w + pad, h + pad});
        ImgBack->gameObject()->SetActive(w > 0);
    }
}

// Folds the state of the board into one 64-bit key every frame and asks EnemyIntent for the colour
// only when that key differs from the last one. Anything new that can alter the warning area has
// to be mixed in here, or the colour goes stale.
void EnemyPlanHUD::Update() {
    Enemy* enemy = theEnemy.Get();
    if (!enemy || !TxtVal || !StageCtrl::Current() || !StageCtrl::Current()->PlayerRuntime) return;
    StageCtrl* stage = StageCtrl::Current();
    uint64_t key = 1469598103934665603ull;
    // Multiplying after each xor makes the order of the values count, so two things swapping
    // places in the list also change the key.
    auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    auto mixInt = [&mix](int v) { mix(static_cast<uint32_t>(v)); };
    mix(reinterpret_cast<uintptr_t>(enemy->ToRunCard.get()));
    for (OnFloorThing* t : stage->SceneOFTList()) {
        mix(reinterpret_cast<uintptr_t>(t));
        // Packs the cell into one value, x in the low 32 bits and y in the high ones. Going
        // through uint32_t keeps a negative x from spreading its sign bits over y.
        mix(static_cast<uint32_t>(t->Crdnt.x) | (static_cast<uint64_t>(static_cast<uint32_t>(t->Crdnt.y)) << 32));
        Creature* c = eng::detail::CachedCast<Creature>(t);
        if (!c) continue;
        // What reshapes a walk range or a zone without a move: the states, the step points, life.
        mixInt(c->HPCurr);
        mixInt(c->WalkStepPoint);
        mixInt(c->ExtraWalkStepNextTurn);
        for (const auto* mgr : {c->AbilityHSMgr.get(), c->EnvBuffDebuffHSMgr.get(), c->ActBuffDebuffHSMgr.get(),
                                c->LogicHSMgr.get()}) {
            if (!mgr) continue;
            for (const auto& hs : mgr->HSList()) {
                // The address is mixed in before the null test, so an emptied slot changes the key
                // as well.
                mix(reinterpret_cast<uintptr_t>(hs.get()));
                if (!hs) continue;
                mixInt(hs->RuntimeEffectValue);
                mixInt(hs->RuntimeCountdownInt);
            }
        }
    }
    if (Map64Ctrl* map = stage->MapCtrl.Get())
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const FloorTile* f = map->GetFloorGOByCrdnt({x, y});
                // A cell without a floor adds 0, so a floor that appears or disappears is noticed
                // too.
                mix(reinterpret_cast<uintptr_t>(f));
                // Type and cost share one number: type 2 with cost 3 gives 8195. Different pairs
                // stay distinct while the cost lies between 0 and 4095.
                if (f) mixInt(static_cast<int>(f->FloorType) * 4096 + f->StepCost);
            }
    // The asked flag forces the first query even if the key happened to equal the initial askedKey
    // of 0.
    if (key != askedKey || !asked) {
        askedColor = EnemyIntent::PlanValueColor(*enemy);
        askedKey = key;
        asked = true;
    }
    const eng::Color c = askedColor;
    TxtVal->color = {c.r, c.g, c.b, TxtVal->color.a};  // the head's opacity stays
}

// ---- ActorHoldingStateHUDCtrl ----

HoldingState* ActorHoldingStateHUDCtrl::Shown() const {
    // An index of -1 means that nothing is on show; the upper bound covers an index left over from
    // a list that has since shrunk.
    if (idxToShow < 0 || idxToShow >= static_cast<int>(toDispHS.size())) return nullptr;
    return toDispHS[idxToShow].get();
}

void ActorHoldingStateHUDCtrl::PopIcon(float fromScale) {
    eng::GameObject* icon = ImgIcon->gameObject();
    // A tween still running from an earlier pop would go on driving the same scale, so it is ended
    // before the new one starts.
    eng::Tweens::Kill(icon);
    icon->transform().SetLocalScale({IconSize * fromScale, IconSize * fromScale});
    eng::Tweens::DOScale(icon, IconSize, NewHSAnimDuration);
}

// Keeps toDispHS, the list the icon cycles through, in step with the owner's states. States
// without a Define or without a shown icon are turned away here, and ShowNextHS relies on that
// when it reads Define unchecked.
void ActorHoldingStateHUDCtrl::ReceiveHSChangeNTF(const std::shared_ptr<HoldingState>& hs, EStateOp op) {
    if (!HasWidgets() || !hs || hs->HasOwnerDead() || !hs->Define || !hs->Define->InfoBase.ShouldShowIcon) return;
    switch (op) {
    case EStateOp::NewState:
        SetShown(gameObject(), true);
        toDispHS.push_back(hs);
        // ShowNextHS steps forward before it draws, so the index is set one short of the target.
        // With three states it becomes 1 and the new one at index 2 is drawn; with a single state
        // it goes from -1 to 0.
        idxToShow = toDispHS.size() == 1 ? -1 : static_cast<int>(toDispHS.size()) - 2;
        ShowNextHS();
        PopIcon(IconGetScale);
        break;
    case EStateOp::ValueChanged: {
        SetShown(gameObject(), true);
        // Matches by name key, not by object, and from the back, so the latest state of that name
        // is the one brought up. A match at index 0 sets -1, which ShowNextHS turns into 0.
        for (int i = static_cast<int>(toDispHS.size()) - 1; i >= 0; --i)
            if (toDispHS[i]->Define && toDispHS[i]->Define->InfoBase.NameKey == hs->Define->InfoBase.NameKey) {
                idxToShow = i - 1;
                break;
            }
        ShowNextHS();
        PopIcon(2);
        break;
    }
    case EStateOp::Removed: {
        // Has to be read before the erase, while the index still fits the list. Afterwards the
        // pointer is only compared, never followed.
        const HoldingState* shown = Shown();
        std::erase_if(toDispHS, [&](const auto& s) { return s.get() == hs.get(); });
        // The shown state keeps its place when an earlier one goes, and the last one leaving
        // hides the icon: a stale position would leave a removed state's icon on the head.
        for (int i = 0; i < static_cast<int>(toDispHS.size()); ++i)
            if (toDispHS[i].get() == shown) idxToShow = i;
        if (shown == hs.get() || toDispHS.empty()) ShowNextHS();
        PlayRemovePop(*hs);
        break;
    }
    }
}

void ActorHoldingStateHUDCtrl::PlayRemovePop(const HoldingState& hs) {
    // The pop goes with the display (it stays under the creature), never outliving the fight.
    eng::GameObject* holder = gameObject()->parent() ? gameObject()->parent() : gameObject();
    // The pop hangs on the parent because ShowNextHS may just have switched this object off with
    // its last state, and a child of an inactive object would not be drawn.
    eng::GameObject* icon = ImgIcon->gameObject();
    auto* pop = Part("HSRemovePop", holder, {0, 0});
    pop->transform().SetPosition(icon->transform().position());
    pop->transform().SetLocalScale({IconSize, IconSize});
    auto* sr = pop->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Sprite::Load(hs.GetIconPath());
    sr->SetSortingLayerName(kHUDLayer);
    sr->SetSortingOrder(4);
    eng::Tweens::DOScale(pop, IconSize * IconRmvScale, RmvHSAnimDuration);
    // The fade writes through a raw pointer to the pop's own renderer, so the pop must live at
    // least as long as the tween.
    eng::Tweens::DOFade(
        pop, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 0, RmvHSAnimDuration);
    eng::Tweens::DOMoveY(pop, pop->transform().position().y + IcomRmvPopYOffset, RmvHSAnimDuration);
    // The extra 0.2 seconds let the scale, fade and move finish first: with a duration of 0.5 the
    // pop is destroyed after 0.7.
    eng::Destroy(pop, RmvHSAnimDuration + 0.2f);
}

// Advances to the next state and redraws icon, numbers and name from it. An empty list hides the
// whole display and resets the index, so the next state starts from -1 again.
void ActorHoldingStateHUDCtrl::ShowNextHS() {
    if (!HasWidgets()) return;
    if (toDispHS.empty()) {
        SetShown(gameObject(), false);
        idxToShow = -1;
        return;
    }
    // Wraps at the end: with three states index 2 goes to 0. With one state it stays at 0, so each
    // turn of the cycle re-reads that state's value and countdown.
    idxToShow = idxToShow + 1 >= static_cast<int>(toDispHS.size()) ? 0 : idxToShow + 1;
    currShowEndAt = eng::Time::time() + DurationPerDisp;
    const HoldingState& hs = *toDispHS[idxToShow];
    ImgIcon->sprite = eng::Sprite::Load(hs.GetIconPath());
    const auto& val = hs.Define->InfoEffectValue;
    const auto& lasted = hs.Define->InfoLastedMode;
    if (val.AlwaysShowOnHead) {
        TxtEffVal->text = hs.GetEffectValDisp();
        SetShown(TxtEffVal->gameObject(), true);
        // The countdown gets its own text only in countdown mode, when the state wants it shown,
        // and when it does not already serve as the effect value, which would print the same
        // number twice.
        const bool cd = lasted.LastedMode == HoldingStateInfo_LastedMode::ELastedMode::CountdownInt &&
                        !val.UseCountdownIntAsEffectVal && lasted.ShouldShowCountdownInt;
        if (cd) TxtCDVal->text = lasted.CountdownDispPrefix + std::to_string(hs.RuntimeCountdownInt);
        SetShown(TxtCDVal->gameObject(), cd);
    } else {
        SetShown(TxtEffVal->gameObject(), false);
        SetShown(TxtCDVal->gameObject(), false);
    }
    // The name is optional: HasWidgets does not ask for it, so it is tested separately.
    if (TxtName) {
        TxtName->text = eng::Localization::Translate(hs.GetKey());
        SetShown(TxtName->gameObject(), val.AlwaysShowOnHead);
    }
}

// The end time starts at -1, so nothing cycles until ShowNextHS has drawn a state for the first
// time.
void ActorHoldingStateHUDCtrl::Update() {
    if (!toDispHS.empty() && currShowEndAt > 0 && eng::Time::time() >= currShowEndAt) ShowNextHS();
}

// A pop may still be scaling the icon when the display is destroyed, so its tween is ended along
// with it.
void ActorHoldingStateHUDCtrl::OnDestroy() {
    if (ImgIcon) eng::Tweens::Kill(ImgIcon->gameObject());
}

// ---- ActorHUDCtrl ----

void ActorHUDCtrl::SetDrawRank(int rank) {
    drawRank = rank;
    // The sorting group is added at the first ranking and reused later. It lifts or lowers the
    // display as a whole, while the small order numbers given at creation settle what covers what
    // inside it.
    auto* group = gameObject()->GetComponent<eng::SortingGroup>();
    if (!group) {
        group = gameObject()->AddComponent<eng::SortingGroup>();
        group->sortingLayerName = kHUDLayer;
    }
    group->sortingOrder = rank;
}

// Remembers the shift even when the row is missing, so the getters report the last request.
void ActorHUDCtrl::SetHeadRowShift(float shift, float lift) {
    headRowShift = shift;
    headRowLift = lift;
    if (!HeadRow || !OnHeadHUD) return;
    // A shift on the screen, whatever way the creature's body is turned or scaled.
    const eng::Vec2 k = OnHeadHUD->transform().lossyScale();
    // The local position is scaled again by the head, so the shift is divided by that scale first.
    // For a mirrored body with x scale -1, a shift of 0.2 becomes -0.2 locally and still moves
    // right on screen; a scale of 0 gives 0 instead of a division by zero.
    HeadRow->transform().SetLocalPosition({k.x != 0 ? shift / k.x : 0, k.y != 0 ? lift / k.y : 0});
}

// Joins the world bounds of everything the row currently draws into one rectangle. The output is
// left untouched when the result is false.
bool ActorHUDCtrl::HeadRowBounds(eng::Rect& out) const {
    if (!HeadRow || !HeadRow->activeInHierarchy()) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Every renderer of the row, on or off, kept while the row's shape holds: the loop skips
    // those switched off, so the row's parts showing and hiding gather nothing again.
    if (headRowTree != eng::ShapeVersion()) {
        headRowRenderers = HeadRow->GetComponentsInChildren<eng::Renderer>(true);
        headRowTree = eng::ShapeVersion();
    }
    for (auto* r : headRowRenderers) {
        if (!r->gameObject()->activeInHierarchy()) continue;
        if (auto* t = eng::detail::CachedCast<eng::TextMesh>(r); t && t->text.empty()) continue;
        if (auto* sr = eng::detail::CachedCast<eng::SpriteRenderer>(r); sr && !sr->sprite) continue;
        const eng::Rect b = r->bounds();
        if (b.w <= 0 || b.h <= 0) continue;
        // The first box sets the limits outright; starting from the zeros would stretch the
        // rectangle to the world's origin.
        x0 = any ? std::min(x0, b.x) : b.x;
        y0 = any ? std::min(y0, b.y) : b.y;
        x1 = any ? std::max(x1, b.x + b.w) : b.x + b.w;
        y1 = any ? std::max(y1, b.y + b.h) : b.y + b.h;
        any = true;
    }
    // Takes the row's present offset from the head back out, so a shift already applied does not
    // feed into the next one. With the row at x 3.2 and the head at 3.0, a left edge of 2.97 is
    // reported as 2.77.
    const eng::Vec3 row = HeadRow->transform().position();
    const eng::Vec3 head = OnHeadHUD ? eng::Vec3(OnHeadHUD->transform().position()) : row;
    if (any) out = {x0 - (row.x - head.x), y0 - (row.y - head.y), x1 - x0, y1 - y0};
    return any;
}

// Gives null for a missing or dying owner, and hands back the existing display if the owner has
// one, so repeated calls build nothing twice.
ActorHUDCtrl* ActorHUDCtrl::CreateHUDForActor(OFTCanBeHit* owner) {
    if (!owner || owner->IsDestroying()) return nullptr;
    if (owner->ActorHUD) return owner->ActorHUD.Get();
    ActorHUDLayer::Ensure();
    auto* root = Part("ActorHUD", owner->gameObject(), {0, 0});
    auto* hud = root->AddComponent<ActorHUDCtrl>();

    const ActorHUDLooks& looks = ActorHUDLooks::Get();
    auto* head = Part("OnHeadHUD", root, looks.HeadAnchor);
    hud->OnHeadHUD = head;
    auto* row = Part("HeadRow", head, {0, 0});
    hud->HeadRow = row;
    auto* prop = Part("PropGO", row, {0, 0});
    hud->PropGO = prop;
    const eng::Vec2 bar = looks.BarSize;
    const float border = looks.BarBorder * 2;
    Rect("HPBack", prop, {0, 0}, {bar.x + border, bar.y + border}, {0.05f, 0.05f, 0.05f, 0.85f}, 0);
    hud->HPFill = Rect("HPFill", prop, {0, 0}, bar, {0.85f, 0.15f, 0.15f, 1}, 1);
    // The number inside the bar, so that the bar and its number take one row.
    hud->TxtHPVal = Txt("TxtHPVal", prop, {0, 0}, looks.HPFontSize, 2);
    hud->HPPreviewGO = Part("HPChangePreview", head, looks.HPPreviewPos);
    hud->TxtHPPreview = Txt("TxtPreviewVal", hud->HPPreviewGO.Get(), {0, 0}, looks.PreviewFontSize, 3);
    hud->TxtHPPreview->anchor = eng::TextAnchor::MiddleRight;

    // The turn tip and the enemy plan sit in the same place above the bar, which is why
    // ShowMyTurnTip and ShowEnemyPlan each hide the other.
    auto* tip = Part("MyTurnTip", row, {0, looks.PlanRowY});
    Txt("Txt", tip, {0, 0}, looks.MyTurnTipFontSize, 3)->text = "▼";
    hud->MyTurnTip = tip;

    auto* planGo = Part("EnemyPlan", row, {0, looks.PlanRowY});
    auto* plan = planGo->AddComponent<EnemyPlanHUD>();
    // The backdrop starts with no size; LayoutRow gives it one as soon as a plan is set.
    plan->ImgBack = Rect("PlanBack", planGo, {0, 0}, {0, 0}, looks.PlanBackColor, 1);
    auto* icon = Part("ImgPlanIcon", planGo, {0, 0});
    plan->ImgPlanIcon = icon->AddComponent<eng::SpriteRenderer>();
    plan->ImgPlanIcon->SetSortingLayerName(kHUDLayer);
    plan->ImgPlanIcon->SetSortingOrder(2);
    plan->TxtVal = Txt("TxtVal", planGo, {0, 0}, looks.PlanFontSize, 3);
    plan->TxtVal->anchor = eng::TextAnchor::MiddleLeft;
    hud->EnemyPlan = plan;

    // The state icon beside the body, clear of the neighbours' heads.
    auto* hsGo = Part("HoldingStateHUD", head, looks.HSIconPos);
    auto* hs = hsGo->AddComponent<ActorHoldingStateHUDCtrl>();
    // Set before the icon is scaled below, because PopIcon and PlayRemovePop later use the same
    // IconSize as the resting size.
    hs->IconSize = looks.HSIconScale;
    auto* hsIcon = Part("ImgIcon", hsGo, {0, 0});
    hsIcon->transform().SetLocalScale({hs->IconSize, hs->IconSize});
    hs->ImgIcon = hsIcon->AddComponent<eng::SpriteRenderer>();
    hs->ImgIcon->SetSortingLayerName(kHUDLayer);
    hs->ImgIcon->SetSortingOrder(2);
    hs->TxtEffVal = Txt("TxtEffVal", hsGo, {0.1f, -0.1f}, 0.16f, 3);
    hs->TxtCDVal = Txt("TxtCDVal", hsGo, {-0.1f, 0.12f}, 0.13f, 3);
    hs->TxtName = Txt("TxtName", hsGo, looks.HSNamePos, looks.HSNameFontSize, 3);
    hs->TxtName->anchor = eng::TextAnchor::MiddleLeft;
    hud->HoldingStateHUD = hs;

    auto* foot = Part("OnFootHUD", root, looks.FootAnchor);
    hud->OnFootHUD = foot;
    auto* def = Part("DefenseValGO", foot, {0, 0});
    const float box = looks.DefenseBoxSize;
    Rect("DefenseBack", def, {0, 0}, {box, box}, {0.25f, 0.45f, 0.85f, 0.9f}, 0);
    hud->TxtDefenseVal = Txt("TxtDefenseVal", def, {0, 0}, looks.DefenseFontSize, 1);
    hud->DefenseValGO = def;
    hud->DefensePreviewGO = Part("DefenseValChangePreview", foot, {box, 0});
    hud->TxtDefensePreview = Txt("TxtPreviewVal", hud->DefensePreviewGO.Get(), {0, 0}, looks.PreviewFontSize, 2);
    auto* death = Part("GODeathTip", foot, {box * 1.5f, box / 3});
    Txt("Txt", death, {0, 0}, 0.3f, 3)->text = "X";
    death->GetComponentInChildren<eng::TextMesh>()->color = {1, 0, 0, 1};
    hud->GODeathTip = death;

    // Comes last, since binding hides and fills the parts created above.
    hud->SetAndUseHUD(owner);
    return hud;
}

// A null owner unbinds: the optional parts are hidden, and the two calls at the end return without
// doing anything.
void ActorHUDCtrl::SetAndUseHUD(OFTCanBeHit* owner) {
    Owner = owner;
    if (owner) {
        ShouldShowProp = owner->ShowHPBar;
        // This back link is what lets CreateHUDForActor find the display again.
        owner->ActorHUD = this;
    }
    SetShown(OnHeadHUD, true);
    SetShown(OnFootHUD, true);
    SetShown(MyTurnTip, false);
    if (EnemyPlan) SetShown(EnemyPlan->gameObject(), false);
    if (HoldingStateHUD) SetShown(HoldingStateHUD->gameObject(), false);
    SetShown(HPPreviewGO, false);
    SetShown(DefensePreviewGO, false);
    SetShown(GODeathTip, false);
    // With no request open the count stays at 0 and the bar is hidden, so a new display starts
    // without it.
    ReqHideProps();
    RefreshProps();
}

// Requests are counted, so several callers can hold the bar open at once, and each must close its
// own with ReqHideProps. An owner with HideHPBar opens none.
void ActorHUDCtrl::ReqShowProps() {
    OFTCanBeHit* owner = Owner.Get();
    if (!owner || !PropGO || owner->HideHPBar) return;
    eng::Log::Info(owner->gameObject()->name() + " ReqShowProps");
    ++reqPropDispAmt;
    SetShown(PropGO, true);
    SetShown(DefenseValGO, owner->GetDefenseVal() > 0);
}

void ActorHUDCtrl::ReqHideProps() {
    OFTCanBeHit* owner = Owner.Get();
    if (!owner) return;
    eng::Log::Info(owner->gameObject()->name() + " ReqHideProps");
    const int before = reqPropDispAmt;
    // With two requests open, the first close goes from 2 to 1 and keeps the bar; the second goes
    // from 1 to 0 and hides it. A surplus close stops at 0, so it cannot cancel a later request.
    reqPropDispAmt = std::max(0, reqPropDispAmt - 1);
    if (before <= 1) {
        SetShown(PropGO, false);
        SetShown(DefenseValGO, false);
    }
}

void ActorHUDCtrl::ReqShowPropsAndDelayHide(float duration) {
    ReqShowProps();
    Invoke("ReqHideProps", duration, [this] { ReqHideProps(); });
}

bool ActorHUDCtrl::IsPropShown() const { return PropGO && PropGO->activeSelf(); }

// The death mark depends on willDie alone, not on the two numbers, and can show when both changes
// are 0.
void ActorHUDCtrl::ShowPropChangePreview(int hpChange, int defenseChange, bool willDie) {
    if (!HPPreviewGO || !DefensePreviewGO || !GODeathTip) return;
    Preview(HPPreviewGO, TxtHPPreview, hpChange);
    Preview(DefensePreviewGO, TxtDefensePreview, defenseChange);
    SetShown(GODeathTip, willDie);
}

void ActorHUDCtrl::HideAllPreview() {
    SetShown(HPPreviewGO, false);
    SetShown(DefensePreviewGO, false);
    SetShown(GODeathTip, false);
}

void ActorHUDCtrl::ShowMyTurnTip() {
    SetShown(MyTurnTip, true);
    if (EnemyPlan) SetShown(EnemyPlan->gameObject(), false);
    ShowAsHUDOcc(false);
}

void ActorHUDCtrl::HideMyTurnTip() { SetShown(MyTurnTip, false); }

// An owner that is not an Enemy turns into null in the cast; SetPlan then changes neither icon nor
// text.
void ActorHUDCtrl::SetEnemyPlan(const std::shared_ptr<CardV3Define>& cardDefine, bool withShow) {
    if (EnemyPlan) EnemyPlan->SetPlan(cardDefine, dynamic_cast<Enemy*>(Owner.Get()));
    if (withShow) ShowEnemyPlan();
}

void ActorHUDCtrl::ShowEnemyPlan() {
    SetShown(MyTurnTip, false);
    if (EnemyPlan) SetShown(EnemyPlan->gameObject(), true);
}

void ActorHUDCtrl::HideEnemyPlan() {
    if (EnemyPlan) SetShown(EnemyPlan->gameObject(), false);
}

// Switches only the two halves, head and foot; the parts inside keep their own shown or hidden
// state.
void ActorHUDCtrl::ShowAll() {
    SetShown(OnHeadHUD, true);
    SetShown(OnFootHUD, true);
}

void ActorHUDCtrl::HideAll() {
    SetShown(OnHeadHUD, false);
    SetShown(OnFootHUD, false);
}

void ActorHUDCtrl::ShowAsHUDOcc(bool asOcc) {
    IsShownAsOcc = asOcc;
    HeadAlpha = asOcc ? 0.5f : 1.0f;
    ApplyHeadAlpha();
}

// While the head is shown as covered, the end of a soft covering must not brighten it, so the
// alpha is left alone then.
void ActorHUDCtrl::CheckAndShowAsHUDSoftOcc(bool isSoftOcc) {
    IsSoftOcc = isSoftOcc;
    if (!IsShownAsOcc) HeadAlpha = isSoftOcc ? 0.5f : 1.0f;
    ApplyHeadAlpha();
}

// The cached raw pointers are good only for the tree they were gathered from, hence the test of
// both the shape version and the head object.
void ActorHUDCtrl::ApplyHeadAlpha() {
    if (!OnHeadHUD) return;
    if (headAlphaTree != eng::ShapeVersion() || headAlphaRoot != OnHeadHUD.Get()) {
        // Inactive parts are gathered too, so a part shown later already has the right opacity.
        OnHeadHUD->GetComponentsInChildren(true, headAlphaSprites);
        OnHeadHUD->GetComponentsInChildren(true, headAlphaTexts);
        headAlphaTree = eng::ShapeVersion();
        headAlphaRoot = OnHeadHUD.Get();
    }
    // The alpha is overwritten, not multiplied, so calling this repeatedly does not fade the head
    // further.
    for (auto* r : headAlphaSprites) r->color.a = HeadAlpha;
    for (auto* t : headAlphaTexts) t->color.a = HeadAlpha;
}

void ActorHUDCtrl::RefreshProps() {
    OFTCanBeHit* owner = Owner.Get();
    if (!owner) return;
    const float fill = std::clamp(owner->GetHPFillRate(), 0.0f, 1.0f);
    if (HPFill) {
        const eng::Vec2 bar = ActorHUDLooks::Get().BarSize;
        HPFill->transform().SetLocalScale({bar.x * fill, bar.y});
        // Moves the shrunken fill so that its left edge stays put. At a quarter of a 0.46 bar the
        // width is 0.115 and the centre -0.1725, which leaves the left edge at -0.23, as when
        // full.
        HPFill->transform().SetLocalPosition({-bar.x * (1 - fill) / 2, 0});
    }
    if (TxtHPVal) TxtHPVal->text = std::to_string(owner->HPCurr);
    const int def = owner->GetDefenseVal();
    if (TxtDefenseVal) TxtDefenseVal->text = std::to_string(def);
    // The defence box follows the bar: without this test a defence above 0 would show it with no
    // request open.
    if (IsPropShown()) SetShown(DefenseValGO, def > 0);
}

void ActorHUDCtrl::LateUpdate() {
    OFTCanBeHit* owner = Owner.Get();
    if (!owner || owner->HasDead()) {
        if (!IsDestroying()) eng::Destroy(gameObject());
        return;
    }
    if (OnHeadHUD) {
        eng::GameObject* anchor = owner->HPBarDispPos.Get();
        // The anchor's position is followed every frame. It is copied as a local position, without
        // conversion between parents.
        OnHeadHUD->transform().SetLocalPosition(anchor ? anchor->transform().localPosition()
                                                       : ActorHUDLooks::Get().HeadAnchor);
    }
    RefreshProps();
}
