/*
 * Fills the two faces of a card widget from one shared PlayerBSCard and animates the change
 * between them. UIPlayerBSCardObj::Init resolves the parts, measures both faces, passes the card
 * to each and ends on the small one; the faces then read the card's behaviour series for name,
 * picture, pips and property rows. Pointer handlers decide from IsDetailDisp, CanChangeDisp,
 * FullCardMethod and isJustShowDetail whether to grow, shrink or just report through Raise. The
 * scale tween's completion closes a change: growing raises OnShowDetailEnd, while shrinking first
 * puts the small face back.
 */
#include "game/legacy/UIPlayerBSCardObj.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

namespace {
// The sprite of a resource path, or null when the path has no art.
std::shared_ptr<eng::Sprite> FoundSprite(const std::string& path) {
    auto s = eng::Sprite::Load(path);
    return s && !s->isPlaceholder() ? s : nullptr;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

struct Category {
    const char* bg;
    const char* icon;
    const char* key;
};

// The background, category icon and text of a card: equipment by class, the rest by kind.
std::optional<Category> CategoryOf(const PlayerBSCard& card, bool& isEquipment) {
    // Class decides before kind: an equipment card returns from one of the class tests and never
    // reaches the switch on CardType. Equipment that is none of the three known classes gets a
    // background only, its null icon and key leaving those parts as they stand. A kind without a
    // case gives nullopt, and the caller then changes none of the three.
    isEquipment = dynamic_cast<const PC_EQPCard*>(&card) != nullptr;
    if (dynamic_cast<const PC_EQPShoeCard*>(&card)) return Category{"card_eqp", "ico_shoes", "ui_cardcategory_shoes"};
    if (dynamic_cast<const PC_EQPWeaponCard*>(&card)) return Category{"card_eqp", "ico_weapon", "ui_cardcategory_weapon"};
    if (dynamic_cast<const PC_EQPArmorCard*>(&card)) return Category{"card_eqp", "ico_shield", "ui_cardcategory_armor"};
    if (isEquipment) return Category{"card_eqp", nullptr, nullptr};
    switch (card.CardType) {
    case E_BSCardType::ItemRegular: return Category{"card_item", "ico_item", "ui_cardcategory_item"};
    case E_BSCardType::Tactic: return Category{"card_tactic", "ico_tactic", "ui_cardcategory_tactic"};
    case E_BSCardType::Att: return Category{"card_att", "ico_attack", "ui_cardcategory_att"};
    default: return std::nullopt;
    }
}

// The property values of a series, by its kind.
struct Props {
    // Attack and HP are text because they may carry a percent sign; an empty string means no row,
    // as does a number of zero or less.
    std::string att, regenHP;
    int rng = 0, shield = 0, regenAP = 0;
};

std::string AttText(const ParamAttExeDefine& a) {
    // An Att of 30 gives "30%" when it is a share of the target's maximum HP and "30" otherwise;
    // below 1 the text is empty and the row stays hidden.
    if (a.Att < 1) return {};
    return std::to_string(a.Att) + (a.AttValType == ParamAttExeDefine::EAttValType::TargetHPMaxPercent ? "%" : "");
}

Props PropsOf(const BSActorAct* bs) {
    Props p;
    // The first matching type wins. A null series fails every cast and leaves the properties
    // empty, so callers need no check of their own.
    if (auto* std = dynamic_cast<const BSAttStandardBase*>(bs)) {
        p.att = AttText(std->Param.AttExt);
        const PlaceRangeDefine* r = std->Param.PlaceRange.get();
        // Counts the cells from the offset to the length, both ends included: RngLen 3 with
        // RngOffset 1 gives 3 - 1 + 1 = 3. A missing range or a length under 1 gives 0, which
        // hides the row.
        p.rng = r && r->RngLen >= 1 ? r->RngLen - r->RngOffset + 1 : 0;
    } else if (auto* prj = dynamic_cast<const BSAttProjectileSingle*>(bs)) {
        p.att = AttText(prj->Param.AttExt);
        // Unlike the standard attack, no 1 is added here: RunLenth 5 with PlaceOffset 1 shows 4.
        p.rng = prj->Param.RunLenth >= 1 ? prj->Param.RunLenth - prj->Param.PlaceOffset : 0;
    } else if (auto* sup = dynamic_cast<const BSSupAct*>(bs)) {
        if (sup->Param.BuffDebuffs)
            for (const auto& b : *sup->Param.BuffDebuffs)
                if (b.ClassName == "BuffShieldEQDefense") {
                    // Only the first shield buff counts; later ones in the list are neither added
                    // nor shown.
                    p.shield = b.EffectVal;
                    break;
                }
        if (sup->Param.RegenProps)
            for (const auto& r : *sup->Param.RegenProps) {
                // Whatever is not HP is taken as AP, and the percent sign is written for HP alone.
                // Entries are not summed: a later one of the same kind replaces the earlier.
                if (r.RegenValProp == SupRegenPropParamsDefine::ERegenValProp::HP)
                    p.regenHP = std::to_string(r.RegenVal) + (r.IsPercentVal ? "%" : "");
                else
                    p.regenAP = r.RegenVal;
            }
    } else if (auto* tp = dynamic_cast<const BSMovTransport*>(bs)) {
        if (tp->Param.RangeRadius > 0) p.rng = tp->Param.RangeRadius;
    }
    return p;
}
}  // namespace

void UIPlayerBSCardPropItem::Awake() {
    if (!TxtPropVal) TxtPropVal = gameObject()->FindComponent<eng::Text>("Val");
}

void UIPlayerBSCardPropItemCtrl::ResetAllHide() {
    // Must run before the rows are filled, or a row shown for the previous card would stay visible
    // on one that lacks that property.
    for (const auto& c : gameObject()->children()) c->SetActive(false);
}

void UIPlayerBSCardPropItemCtrl::ShowAndSetProp(const std::string& propChildName, const std::string& valStr) {
    eng::GameObject* row = gameObject()->Find(propChildName);
    auto* item = row ? row->GetComponent<UIPlayerBSCardPropItem>() : nullptr;
    // Leaving before SetActive keeps a row without its component hidden, rather than showing it
    // with no value set.
    if (!item) return;
    row->SetActive(true);
    // The row may not have woken yet, so its text is looked up here by hand.
    if (!item->TxtPropVal) item->Awake();
    if (item->TxtPropVal) item->TxtPropVal->text = valStr;
}

void UIPlayerBSCardBasic::ResolveParts() {
    eng::GameObject* g = gameObject();
    // Only empty references are filled, so parts assigned beforehand are kept and repeated calls
    // from Awake and Init do no harm. A child that is not found leaves its reference null, which
    // is why the refresh methods test each part before use.
    if (!ImgBG) ImgBG = g->FindComponent<eng::Image>("BG");
    if (!ImgCategoryIcon) ImgCategoryIcon = g->FindComponent<eng::Image>("CategoryIcon");
    if (!TxtCategoryName) TxtCategoryName = g->FindComponent<eng::Text>("CategoryName");
    if (!ImgIcon) ImgIcon = g->FindComponent<eng::Image>("Icon");
    if (!TxtCardName) TxtCardName = g->FindComponent<eng::Text>("Name");
    if (!APParent) APParent = g->Find("APParent");
    if (!PropItemCtrl) PropItemCtrl = g->FindComponent<UIPlayerBSCardPropItemCtrl>("Props");
    if (!OutlineGO) OutlineGO = g->Find("Outline");
    if (!UnusableDispGO) UnusableDispGO = g->Find("Unusable");
}

// The move tween works on this face's rect through a plain pointer, so it has to end with the
// face; it is found here because MoveDetailFaceTo sets the face as its target.
void UIPlayerBSCardBasic::OnDestroy() { eng::Tweens::Kill(gameObject()); }

void UIPlayerBSCardBasic::Init(std::shared_ptr<PlayerBSCard> data) {
    // Parts come first, since the later steps write to them, and the card is stored before the
    // refreshes read it. The refreshes are virtual, which is how the detail face adds its
    // description. Outline and unusable mark are cleared, so an owner that wants either must show
    // it after Init.
    ResolveParts();
    BSCard = std::move(data);
    HideOutline();
    HideUnusable();
    RefreshCardBaseDisp();
    RefreshCardContentDisp();
}

void UIPlayerBSCardBasic::RefreshCardBaseDisp() {
    // Without a card the background and category keep their last look, whereas
    // RefreshCardContentDisp blanks its parts.
    if (!BSCard) return;
    bool eqp = false;
    const std::optional<Category> cat = CategoryOf(*BSCard, eqp);
    if (cat) {
        // BGCardBase is a path prefix for the background only, giving for example
        // "Sprites/UI/Card/card_eqp"; the icon's folder is fixed.
        if (ImgBG) ImgBG->SetSprite(BGCardBase + cat->bg);
        if (cat->icon && ImgCategoryIcon) ImgCategoryIcon->SetSprite(std::string("Sprites/UI/Card/") + cat->icon);
        if (cat->key && TxtCategoryName) TxtCategoryName->text = eng::Localization::Translate(cat->key);
    }
    if (ImgCategoryIcon && ImgCategoryIcon->sprite) ImgCategoryIcon->SetNativeSize();
}

void UIPlayerBSCardBasic::RefreshCardContentDisp() {
    const BSActorAct* bs = BSCard ? BSCard->BS.get() : nullptr;
    // Both the series and its info may be missing. The name is then emptied and the picture
    // hidden, so a reused face shows nothing of its former card.
    const BehaviorSeries::InfoParamsDefine* info = bs ? bs->InfoParams.get() : nullptr;
    if (TxtCardName) TxtCardName->text = info ? eng::Localization::Translate(info->NameKey) : std::string();
    if (ImgIcon) {
        auto sprite = info ? FoundSprite("Sprites/UI/Card/Icons/" + info->GetIconName()) : nullptr;
        ImgIcon->sprite = sprite;
        if (sprite) ImgIcon->SetNativeSize();
        ImgIcon->gameObject()->SetActive(sprite != nullptr);
    }
    // Pips are switched by index: with CostAP 2 and five children, 0 and 1 are on and 2 to 4 off.
    // A cost above the number of children just lights them all.
    if (APParent)
        for (int i = 0; i < APParent->childCount(); ++i) APParent->GetChild(i)->SetActive(bs && i < bs->CostAP);
    if (!PropItemCtrl) return;
    PropItemCtrl->ResetAllHide();
    const Props p = PropsOf(bs);
    if (!p.att.empty()) PropItemCtrl->ShowAndSetProp("AttProp", p.att);
    if (p.rng > 0) PropItemCtrl->ShowAndSetProp("RngProp", std::to_string(p.rng));
    if (p.shield > 0) PropItemCtrl->ShowAndSetProp("ShieldProp", std::to_string(p.shield));
    if (!p.regenHP.empty()) PropItemCtrl->ShowAndSetProp("RegenHPProp", p.regenHP);
    if (p.regenAP >= 1) PropItemCtrl->ShowAndSetProp("RegenAPProp", std::to_string(p.regenAP));
}

void UIPlayerBSCardBasic::ShowOutline() { SetActive(OutlineGO, true); }
void UIPlayerBSCardBasic::HideOutline() { SetActive(OutlineGO, false); }
void UIPlayerBSCardBasic::ShowUnusable() { SetActive(UnusableDispGO, true); }
void UIPlayerBSCardBasic::HideUnusable() { SetActive(UnusableDispGO, false); }

void UIPlayerBSCardDetail::ResolveParts() {
    UIPlayerBSCardBasic::ResolveParts();
    if (!TxtDesc) TxtDesc = gameObject()->FindComponent<eng::Text>("Desc");
}

void UIPlayerBSCardDetail::Init(std::shared_ptr<PlayerBSCard> data) { UIPlayerBSCardBasic::Init(std::move(data)); }

void UIPlayerBSCardDetail::RefreshCardContentDisp() {
    // The base fills the shared parts first; this override is reached from Init through the
    // virtual call and adds only the description.
    UIPlayerBSCardBasic::RefreshCardContentDisp();
    const BSActorAct* bs = BSCard ? BSCard->BS.get() : nullptr;
    if (TxtDesc)
        TxtDesc->text = bs && bs->InfoParams ? eng::Localization::Translate(bs->InfoParams->DescKey) : std::string();
}

void UIPlayerBSCardObj::Awake() {
    if (!BasicDisp) BasicDisp = gameObject()->FindComponent<UIPlayerBSCardBasic>("BasicDisp");
    if (!DetailDisp) DetailDisp = gameObject()->FindComponent<UIPlayerBSCardDetail>("DetailDisp");
}

void UIPlayerBSCardObj::OnDestroy() {
    // A detail face still under the card goes with it. One that has been moved to another parent
    // would outlive the card, so it is destroyed by hand.
    if (DetailDisp && DetailDisp->gameObject()->parent() != gameObject()) eng::Destroy(DetailDisp->gameObject());
}

void UIPlayerBSCardObj::Init(std::shared_ptr<PlayerBSCard> data) {
    // Init may come before the widget has woken, so the faces are looked up here too. If either is
    // missing, nothing is set up.
    Awake();
    if (!BasicDisp || !DetailDisp) return;
    // The backgrounds must be resolved before they are measured below; otherwise bgSize would fall
    // back to the face's own rect.
    BasicDisp->ResolveParts();
    DetailDisp->ResolveParts();
    auto bgSize = [](UIPlayerBSCardBasic* f) {
        return f->ImgBG ? f->ImgBG->rectTransform()->size() : eng::RectTransform::Of(f->gameObject())->size();
    };
    const eng::Vec2 small = bgSize(BasicDisp.Get()), full = bgSize(DetailDisp.Get());
    // The scale at which the detail face is as wide as the small one: widths 180 and 360 give 0.5.
    // Only width counts, and a zero width gives 1 to avoid the division.
    detailSmallScale = full.x != 0 ? small.x / full.x : 1;
    detailFullSize = full;
    BasicDisp->Init(data);
    DetailDisp->Init(data);
    SwitchToBasic();
}

void UIPlayerBSCardObj::SwitchToBasic() {
    if (!BasicDisp || !DetailDisp) return;
    eng::GameObject* face = DetailDisp->gameObject();
    // The detail face may have been placed under another parent, so it is brought home before
    // position and scale are reset. The reset clears what the animations left behind.
    if (face->parent() != gameObject()) face->SetParent(gameObject(), false);
    eng::RectTransform::Of(face)->anchoredPosition = {0, 0};
    face->transform().SetLocalScale({1, 1});
    BasicDisp->gameObject()->SetActive(true);
    face->SetActive(false);
}

eng::Vec2 UIPlayerBSCardObj::SafeDetailPoint() const {
    const eng::Vec2 at = UIPosOf(BasicDisp->gameObject());
    eng::Canvas* canvas = eng::RectTransform::Of(gameObject())->rootCanvas();
    if (!canvas) return at;
    const eng::Vec2 size = eng::RectTransform::Of(canvas->gameObject())->size();
    // The face's centre stays a little more than half its size from the edges, leaving a margin. A
    // 360 by 540 face has lo = (200, 300); on a 1920 by 1080 canvas hi = (1720, 780), so a card at
    // (100, 150) opens its detail at (200, 300).
    const eng::Vec2 lo{detailFullSize.x / 1.8f, detailFullSize.y / 1.8f};
    const eng::Vec2 hi{size.x - lo.x, size.y - lo.y};
    auto clamp = [](float v, float l, float h) { return v < l ? l : v > h ? h : v; };
    return {clamp(at.x, lo.x, hi.x), clamp(at.y, lo.y, hi.y)};
}

eng::GameObject* UIPlayerBSCardObj::ShowDetailFace() {
    BasicDisp->gameObject()->SetActive(false);
    eng::GameObject* face = DetailDisp->gameObject();
    face->SetActive(true);
    // The scale under way is stopped before the caller starts another, so that two tweens never
    // write the same face's scale in opposite directions.
    if (auto* t = detailTw.Get()) t->Kill();
    return face;
}

void UIPlayerBSCardObj::MoveDetailFaceTo(eng::Vec2 canvasPoint) {
    eng::GameObject* face = DetailDisp->gameObject();
    eng::RectTransform* rt = eng::RectTransform::Of(face);
    const eng::Vec2 from = rt->anchoredPosition;
    // SetUIPos serves as a converter: the face is put at the canvas point, the resulting
    // anchoredPosition is read as the goal, and the old one is restored so the tween starts from
    // where the face was.
    SetUIPos(face, canvasPoint);
    const eng::Vec2 to = rt->anchoredPosition;
    rt->anchoredPosition = from;
    // Not kept: the next face switch cancels the scale only, a move under way runs to its end.
    eng::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](eng::Vec2 v) { rt->anchoredPosition = v; }, to,
                    0.9f * ShowDetailAnimDuration)
        ->SetTarget(face)
        ->SetUpdate(true);
}

void UIPlayerBSCardObj::AnimToDetail() {
    if (!BasicDisp || !DetailDisp) return;
    eng::GameObject* face = ShowDetailFace();
    face->transform().SetLocalScale({detailSmallScale, detailSmallScale});
    // The callback holds a reference that can be tested, as the card may be destroyed while the
    // tween runs.
    eng::Ref<UIPlayerBSCardObj> self(this);
    detailTw = eng::Tweens::DOScale(face, 1.0f, ShowDetailAnimDuration)->SetUpdate(true)->OnComplete([self] {
        if (self) self->OnShowDetailAnimEnd();
    });
    // The face is first laid over the small one, so it appears to grow out of it, and only then
    // sent to the clamped point.
    SetUIPos(face, UIPosOf(BasicDisp->gameObject()));
    MoveDetailFaceTo(SafeDetailPoint());
    gameObject()->SetAsLastSibling();
}

void UIPlayerBSCardObj::AnimToBasic() {
    if (!BasicDisp || !DetailDisp) return;
    eng::GameObject* face = ShowDetailFace();
    eng::Ref<UIPlayerBSCardObj> self(this);
    // No starting scale is set, so a growth that was interrupted shrinks from the size it had
    // reached. The end scale matches the small face's width, which hides the swap at the end.
    detailTw = eng::Tweens::DOScale(face, detailSmallScale, ShowDetailAnimDuration)->SetUpdate(true)->OnComplete([self] {
        if (self) self->OnReturnToBasicEnd();
    });
    MoveDetailFaceTo(UIPosOf(BasicDisp->gameObject()));
}

void UIPlayerBSCardObj::OnShowDetailAnimEnd() { Raise(OnShowDetailEnd); }

void UIPlayerBSCardObj::OnReturnToBasicEnd() {
    // The faces are swapped before the callback, so a listener already finds IsDetailDisp false.
    SwitchToBasic();
    Raise(OnReturnBasicEnd);
}

// True during both animations as well, since the detail face is active from the start of growing
// until SwitchToBasic ends the shrinking.
bool UIPlayerBSCardObj::IsDetailDisp() const { return DetailDisp && DetailDisp->gameObject()->activeInHierarchy(); }

void UIPlayerBSCardObj::SetJustShowAsDetail() {
    // Call this after Init, whose closing SwitchToBasic would hide the detail face again. Clearing
    // CanChangeDisp keeps OnPointerExit from shrinking it.
    isJustShowDetail = true;
    CanChangeDisp = false;
    if (BasicDisp) BasicDisp->gameObject()->SetActive(false);
    if (DetailDisp) DetailDisp->gameObject()->SetActive(true);
}

void UIPlayerBSCardObj::CleanAllOutDeal() {
    // The callbacks are listed by hand, so a new callback field must be added to one of these two
    // lists to be cleared.
    for (DealOut* d : {&OnHovering, &OnLeaveHover, &OnLeftClick, &OnRightClick, &OnLeftPointerDown, &OnRightPointerDown,
                       &OnLeftPointerUp, &OnRightPointerUp, &OnBeginDragOut, &OnDragOut, &OnEndDragOut})
        *d = nullptr;
    for (DealObjOut* d : {&OnShowDetailStart, &OnShowDetailEnd, &OnReturnBasicStart, &OnReturnBasicEnd}) *d = nullptr;
}

void UIPlayerBSCardObj::Raise(const DealOut& out, eng::PointerEventData& e) {
    // Calling an empty std::function throws, so events nobody listens to are dropped here.
    if (out) out(this, e);
}

void UIPlayerBSCardObj::Raise(const DealObjOut& out) {
    if (out) out(this);
}

void UIPlayerBSCardObj::OnPointerEnter(eng::PointerEventData& e) {
    // Entering a card whose detail face is open reports nothing, unless the card shows detail
    // permanently. Hover mode grows the face without raising OnShowDetailStart, which comes from
    // the right click only.
    if (!IsDetailDisp()) {
        Raise(OnHovering, e);
        if (FullCardMethod == EFullCardMethod::Hover) AnimToDetail();
    } else if (isJustShowDetail) {
        Raise(OnHovering, e);
    }
}

void UIPlayerBSCardObj::OnPointerExit(eng::PointerEventData& e) {
    // Leaving an open detail face raises OnReturnBasicStart in place of OnLeaveHover, so an owner
    // that pairs enter with leave has to handle both. A detail face that may not change, and is
    // not permanent, reports nothing.
    if (IsDetailDisp() && CanChangeDisp) {
        AnimToBasic();
        Raise(OnReturnBasicStart);
        return;
    }
    if (IsDetailDisp() && !isJustShowDetail) return;
    Raise(OnLeaveHover, e);
}

void UIPlayerBSCardObj::OnPointerClick(eng::PointerEventData& e) {
    if (e.button == 0) {
        Raise(OnLeftClick, e);
    } else if (e.button == 1) {
        // In these two modes a right click is swallowed, though the pointer down and up callbacks
        // still fire for it.
        if (isJustShowDetail || FullCardMethod == EFullCardMethod::Hover) return;
        // Only a card on its small face grows, and OnShowDetailStart then precedes OnRightClick.
        // With the detail already open, OnRightClick comes alone.
        if (!IsDetailDisp() && CanChangeDisp) {
            AnimToDetail();
            Raise(OnShowDetailStart);
        }
        Raise(OnRightClick, e);
    }
}

void UIPlayerBSCardObj::OnPointerDown(eng::PointerEventData& e) {
    if (e.button == 0) Raise(OnLeftPointerDown, e);
    if (e.button == 1) Raise(OnRightPointerDown, e);
}

void UIPlayerBSCardObj::OnPointerUp(eng::PointerEventData& e) {
    if (e.button == 0) Raise(OnLeftPointerUp, e);
    if (e.button == 1) Raise(OnRightPointerUp, e);
}

void UIPlayerBSCardObj::OnBeginDrag(eng::PointerEventData& e) { Raise(OnBeginDragOut, e); }
void UIPlayerBSCardObj::OnDrag(eng::PointerEventData& e) { Raise(OnDragOut, e); }
void UIPlayerBSCardObj::OnEndDrag(eng::PointerEventData& e) { Raise(OnEndDragOut, e); }

void UIPlayerBSCardObj::RegisterComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIPlayerBSCardObj>("UIPlayerBSCardObj", [](UIPlayerBSCardObj& c, const nlohmann::json& j) {
        // Only these three settings are read from the JSON; detailSmallScale and detailFullSize
        // are measured in Init.
        eng::ReadField(j, "UIPlayerBSCardObj", "ShowDetailAnimDuration", c.ShowDetailAnimDuration);
        eng::ReadField(j, "UIPlayerBSCardObj", "CanChangeDisp", c.CanChangeDisp);
        eng::ReadField(j, "UIPlayerBSCardObj", "FullCardMethod", c.FullCardMethod);
    });
    ComponentRegistry::Register<UIPlayerBSCardBasic>("UIPlayerBSCardBasic");
    ComponentRegistry::Register<UIPlayerBSCardDetail>("UIPlayerBSCardDetail");
    ComponentRegistry::Register<UIPlayerBSCardPropItemCtrl>("UIPlayerBSCardPropItemCtrl");
    ComponentRegistry::Register<UIPlayerBSCardPropItem>("UIPlayerBSCardPropItem");
}
