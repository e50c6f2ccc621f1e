/*
 * Fills the parts of a card's two faces from its CardV3Define. Init finds the parts by object
 * name, hides the overlays and runs RefreshDisp, which reads a snapshot of what the face would
 * show, compares it with the one kept from the last drawing and redraws only when they differ. The
 * full face adds a type line, a description and a win tag; its text is made in two steps,
 * ReadDescParts collecting the values and MakeCardDesc putting them into the translated template.
 * A value that a face newly draws must therefore also enter its snapshot, or a change to it alone
 * would not be drawn.
 */
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {

constexpr eng::Color kUpgradedName{1, 176.f / 255.f, 75.f / 255.f, 1};

void SetActive(eng::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The search goes on behind the inserted text, so a value that contains its own placeholder is not
// expanded again and the loop ends.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never finish.
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The first object of that name below go, depth first (the face's parts sit at any depth).
eng::GameObject* FindBelow(eng::GameObject* go, const std::string& name) {
    // A child is tested before its own subtree, and its whole subtree before the next sibling.
    // When two objects share a name the earlier one in this order is taken, so the order of
    // siblings in a template matters.
    for (const auto& child : go->children()) {
        if (child->name() == name) return child.get();
        if (eng::GameObject* found = FindBelow(child.get(), name)) return found;
    }
    return nullptr;
}
template <class T>
T* FindBelow(eng::GameObject* go, const std::string& name) {
    // Only the first object of that name is asked for its T; when it has none the result is null,
    // even if a later object of the same name has one.
    eng::GameObject* found = FindBelow(go, name);
    return found ? found->GetComponent<T>() : nullptr;
}

// The two characters backslash and n, as the text tables write a line break.
void BreakLines(std::string& s) { ReplaceAll(s, "\\n", "\n"); }

// The pair {3, 5} gives "3-5"; equal ends are still written as a range, {4, 4} as "4-4".
std::string RangeText(std::pair<int, int> r) { return std::to_string(r.first) + "-" + std::to_string(r.second); }

// The one test behind the empty cost, the cannot-play flag and the description's cannot-play tag,
// so the three agree.
bool IsUnplayableSP(const CardV3Define& c) { return c.Base.MainType == ECardMainType::SP && !c.Base.CanPlayThisSPCard; }

// Defence given to the target comes first, and the card's own defence counts only when that is 0:
// target 4 and self 6 show 4, target 0 and self 6 show 6. The two are not added.
int DefenceShown(const CardV3Define& c) {
    const int toTarget = c.GetBaseDispDefenseValToTargetActor();
    return toTarget != 0 ? toTarget : c.GetBaseDispDefenseValToSelf();
}

// The hand of the running fight, or none.
UICardPlayCtrlV3* FightHand() {
    // Existing() is used for the controller and the canvas, and each step may come back empty, so
    // a face can also be drawn where no fight or no canvas is there.
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (!gpc || !gpc->FTStage) return nullptr;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    return panel ? panel->CardPlayCtrl.Get() : nullptr;
}

// Cards of the run: the deck outside a fight; in a fight the draw pile, the discard pile and
// the hand. Destroyed and ability cards do not count.
int ActDeckAmount() {
    // Having a hand is what counts as being in a fight here. With 10 cards to draw, 4 discarded
    // and 5 in hand the result is 19; without a hand the run's deck below is counted.
    if (UICardPlayCtrlV3* hand = FightHand())
        return static_cast<int>(hand->Deck().ToDrawList.size() + hand->Deck().DiscardList.size() +
                                hand->GetAllHandCardDefine().size());
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameSessionData* sess = gpc ? gpc->GetSessionData() : nullptr;
    if (!sess || !sess->CardBackpack) return 0;
    int n = 0;
    // The deck's list may hold empty entries, so the cards are counted one by one instead of
    // taking the list's size.
    for (const auto& c : sess->CardBackpack->AllCards())
        if (c) ++n;
    return n;
}

int MaxHPForPercent() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (!gpc) return 0;
    // While a stage runs only its player is asked. If that player is missing the result is 0, not
    // the run's stored maximum.
    if (StageCtrl* stage = gpc->FTStage.Get()) {
        auto* player = dynamic_cast<OFTCanBeHit*>(stage->PlayerRuntime.Get());
        return player ? player->GetHPMax() : 0;
    }
    GameSessionData* sess = gpc->GetSessionData();
    return sess ? sess->PlayerMaxHP : 0;
}

// The name part of a card's background and default icon: "card_" or "default_" + it.
std::string KindName(const CardV3Def_Base& b) {
    // A main type outside this list gives an empty name, which BGSprite and IconSprite take as
    // having no picture of a kind. An attack that is neither Model nor Act counts as "attAdd".
    switch (b.MainType) {
    case ECardMainType::Attack:
        return b.SubType == ECardSubType::Model ? "attModel" : b.SubType == ECardSubType::Act ? "att" : "attAdd";
    case ECardMainType::Tactics: return "tactic";
    case ECardMainType::DefRegenImprove: return "defAux";
    case ECardMainType::Ability: return "ability";
    case ECardMainType::SP: return "sp";
    default: return {};
    }
}

// One tag of the description: the opening colour mark with its bracket, and the text key of the
// tag's name. MakeCardDesc adds the closing bracket and colour end, so a mark must open exactly
// one of each.
struct FlagTagMark {
    const char* mark;
    const char* key;
};

}  // namespace

// ---- value group ----

void UICardV3PropItem::Awake() {
    if (!TxtVal) TxtVal = gameObject()->FindComponent<eng::Text>("TxtVal");
}

// Fills only the references that are still empty, so one that is already set is kept. It runs at
// each refresh: found parts cost nothing more, while a part the template lacks is searched for
// again.
void UICardV3PropItemGroupCtrl::FindParts() {
    eng::GameObject* go = gameObject();
    auto prop = [go](eng::Ref<UICardV3PropItem>& f, const char* name) {
        if (!f) f = FindBelow<UICardV3PropItem>(go, name);
    };
    prop(AttDamageValProp, "AttDamageVal");
    prop(AttModelDamageValProp, "AttModelDamageVal");
    prop(DefenseValProp, "DefenseVal");
    auto icon = [go](eng::Ref<eng::GameObject>& f, const char* name) {
        if (!f) f = FindBelow(go, name);
    };
    icon(IconAttModel, "IconAttModel");
    icon(IconAttAct, "IconAttAct");
    icon(IconAttAddition, "IconAttAddition");
    icon(IconDefAux, "IconDefAux");
    icon(IconTactic, "IconTactic");
    icon(IconAbility, "IconAbility");
}

void UICardV3PropItemGroupCtrl::RefreshPropDisp(const std::string& attDamageVal, const std::string& defenseVal,
                                                bool hideDmgIfZero, bool hideDefenseIfZero) {
    // The count lets a face notice that someone else wrote to its group. If a face's refresh
    // leaves it at 2 and another caller then writes the group directly, it reads 3, and the next
    // RefreshDisp draws again although the card is unchanged.
    ++writes_;
    FindParts();
    auto valText = [](UICardV3PropItem* item, bool shown, const std::string& text) {
        if (!item) return;
        // The item may not have looked for its text yet, so the search is run from here before
        // giving up on it.
        if (!item->TxtVal) item->Awake();
        if (!item->TxtVal) return;
        item->TxtVal->gameObject()->SetActive(shown);
        if (shown) item->TxtVal->text = text;
    };
    // The zero test compares text, not a number: "0" is hidden when hideDmgIfZero is set, while a
    // text such as "0x2" is still shown. An empty text is hidden in either case.
    const bool dmgShown = !attDamageVal.empty() && !(attDamageVal == "0" && hideDmgIfZero);
    valText(AttDamageValProp.Get(), dmgShown, attDamageVal);
    valText(AttModelDamageValProp.Get(), dmgShown, attDamageVal);

    UICardV3PropItem* def = DefenseValProp.Get();
    // An empty text hides just the number, whereas a hidden zero below switches off the whole
    // item; the last branch therefore has to switch the item on again before it writes the number.
    if (defenseVal.empty()) {
        valText(def, false, defenseVal);
    } else if (defenseVal == "0" && hideDefenseIfZero) {
        if (def) def->gameObject()->SetActive(false);
        valText(def, false, defenseVal);
    } else {
        if (def) def->gameObject()->SetActive(true);
        valText(def, true, defenseVal);
    }
}

void UICardV3PropItemGroupCtrl::RefreshCardTypeIcons(const CardV3Define& cardDefine) {
    ++writes_;
    FindParts();
    // All six go off first, so the icon of a card shown earlier in the same widget cannot stay
    // beside the new one. An SP card ends with none of them.
    for (eng::GameObject* g : {IconAttModel.Get(), IconAttAct.Get(), IconAttAddition.Get(), IconDefAux.Get(),
                               IconTactic.Get(), IconAbility.Get()})
        SetActive(g, false);
    eng::GameObject* shown = nullptr;
    switch (cardDefine.Base.MainType) {
    case ECardMainType::Attack:
        shown = cardDefine.Base.SubType == ECardSubType::Model ? IconAttModel.Get()
                : cardDefine.Base.SubType == ECardSubType::Act ? IconAttAct.Get()
                                                               : IconAttAddition.Get();
        break;
    case ECardMainType::Tactics: shown = IconTactic.Get(); break;
    case ECardMainType::DefRegenImprove: shown = IconDefAux.Get(); break;
    case ECardMainType::Ability: shown = IconAbility.Get(); break;
    default: break;
    }
    SetActive(shown, true);
}

// ---- property icons ----

void UIPlayerCardV3_PropIconCtrl::ResetAllHide() {
    // ShowAndSetProp only adds to what is visible, so a caller that wants nothing but its new
    // icons on screen clears the old ones through this first.
    for (const auto& child : gameObject()->children()) child->SetActive(false);
}

void UIPlayerCardV3_PropIconCtrl::ShowAndSetProp(const std::string& propChildName, const std::string& valStr) {
    eng::GameObject* child = gameObject()->Find(propChildName);
    auto* item = child ? child->GetComponent<UIPlayerCardV3_PropIconItem>() : nullptr;
    // A name without a child, or a child without the item component, is skipped before anything is
    // activated, so no icon appears without its value.
    if (!item) return;
    child->SetActive(true);
    if (item->TxtPropVal) item->TxtPropVal->text = valStr;
}

// ---- base face ----

void UIPlayerCardV3_BaseDisp::FindParts() {
    eng::GameObject* go = gameObject();
    auto img = [go](eng::Ref<eng::Image>& f, const char* name) {
        if (!f) f = FindBelow<eng::Image>(go, name);
    };
    auto txt = [go](eng::Ref<eng::Text>& f, const char* name) {
        if (!f) f = FindBelow<eng::Text>(go, name);
    };
    auto part = [go](eng::Ref<eng::GameObject>& f, const char* name) {
        if (!f) f = FindBelow(go, name);
    };
    img(ImgBG, "Bg");
    img(ImgIcon, "Icon");
    txt(APCost, "APCost");
    txt(TxtThreat, "TxtThreat");
    txt(TxtCardName, "TxtName");
    // The template's own colour is taken once, before RefreshBaseInfo can write the upgraded
    // colour over it. Read later or repeatedly, an upgraded card's colour could become the normal
    // one for the cards shown after it.
    if (TxtCardName && !nameColorRead_) {
        nameColor_ = TxtCardName->color;
        nameColorRead_ = true;
    }
    part(FlagGODestroyAfterUse, "FlagDestroyAfterUse");
    part(FlagGODestroyOnTurnEnd, "FlagDestroyOnTurnEnd");
    part(FlagGOCanNotPlay, "FlagCanNotPlay");
    if (!PropItemGroupCtrl) PropItemGroupCtrl = FindBelow<UICardV3PropItemGroupCtrl>(go, "PropGroup");
    part(OutlineGO1, "Outline1");
    part(OutlineGO2, "Outline2");
    part(UnusableDispGO, "UnusableCover");
    part(VineGO, "VineCover");
    part(MageAttModeTips, "MageAttModeTips");
    part(PickSelectedOutline, "PickSelectedOutline");
}

void UIPlayerCardV3_BaseDisp::OnDestroy() {
    // Tweens are ended by the target they were started on, which may be the object or its
    // RectTransform, so both are named.
    eng::Tweens::Kill(gameObject());
    if (eng::RectTransform* rt = eng::RectTransform::Of(gameObject())) eng::Tweens::Kill(rt);
}

// The parts must be found before the overlays can be hidden or anything drawn. With a null card
// the overlays still go off, but RefreshDisp then leaves the rest of the face as it was.
void UIPlayerCardV3_BaseDisp::Init(const std::shared_ptr<CardV3Define>& data) {
    FindParts();
    CardDefine = data;
    ForgetShown();
    // RefreshParts does not touch the outlines, the cover or the vines, and it only ever switches
    // the mage mode tips on. Without this reset a widget given another card would keep the marks
    // of the one before.
    for (eng::GameObject* g :
         {OutlineGO1.Get(), OutlineGO2.Get(), UnusableDispGO.Get(), VineGO.Get(), MageAttModeTips.Get()})
        SetActive(g, false);
    RefreshDisp();
}

void UIPlayerCardV3_BaseDisp::RefreshDisp() {
    BeforeRefresh();
    // Without a card every part is left as it is.
    if (!CardDefine) return;
    // ShowsStill also fills the snapshot that Showing stores after the drawing, so the three calls
    // belong together in this order.
    if (ShowsStill()) return;
    RefreshParts();
    Showing();
}

void UIPlayerCardV3_BaseDisp::RefreshParts() {
    RefreshBG();
    RefreshIcon();
    RefreshBaseInfo();
    RefreshProps();
}

// Collects what the parts of this face depend on. The card's address is among it, so another card
// with equal values still counts as a change.
void UIPlayerCardV3_BaseDisp::ReadShown(Shown& s) const {
    const CardV3Define& c = *CardDefine;
    const CardV3Def_Base& b = c.Base;
    s.card = &c;
    s.bgPathBase = CardBGPathBase;
    s.iconPathBase = IconPathBase;
    s.nameKey = b.LocNameKey;
    // The translated text is kept besides its key, so a change of language redraws the name. A
    // face without a name text saves the lookup.
    if (TxtCardName)
        s.name = eng::Localization::Translate(b.LocNameKey);
    else
        s.name.clear();
    s.dmgValDisp = c.CardUIOptions.DmgValDisp;
    s.defenseValDisp = c.CardUIOptions.DefenseValDisp;
    s.mainType = static_cast<int>(b.MainType);
    s.subType = static_cast<int>(b.SubType);
    s.quality = static_cast<int>(b.Quality);
    s.apCostType = static_cast<int>(b.APCostType);
    s.apCost = c.GetAPCostRuntime(0);
    s.threat = b.ThreatVal;
    s.dmg = c.GetRuntimeConstAttDamageToTargetActor();
    s.defence = DefenceShown(c);
    s.mageMode = static_cast<int>(b.VallidMageOffensiveMode);
    // RuntimeThings may be absent, which counts as not upgraded; RefreshBaseInfo makes the same
    // test for the name's plus sign and colour.
    s.upgraded = c.RuntimeThings && c.RuntimeThings->UpgradeLv > 0;
    s.mageLimited = b.IsMageOffensiveModeLimited;
    s.canPlaySP = b.CanPlayThisSPCard;
    s.useThreat = b.IsUseThreat;
    s.destroyAfterUse = b.DestroyAfterUseInStage;
    s.destroyOnTurnEnd = b.DestroyAfterTurnEnd;
    s.hideDmgIfZero = c.CardUIOptions.HideDmgValIfZero;
}

bool UIPlayerCardV3_BaseDisp::ShowsStill() {
    ReadShown(now_);
    // Without a group -1 stands for its count, and Showing stores the same value, so a face that
    // has no group still compares as unchanged.
    const int writes = PropItemGroupCtrl ? PropItemGroupCtrl->Writes() : -1;
    return shownValid_ && writes == groupWrites_ && now_ == shown_;
}

void UIPlayerCardV3_BaseDisp::Showing() {
    shown_ = now_;
    // Taken after the drawing, because RefreshProps itself raises the group's count. A count from
    // before would differ at the next check and make every refresh draw again.
    groupWrites_ = PropItemGroupCtrl ? PropItemGroupCtrl->Writes() : -1;
    shownValid_ = true;
}

std::shared_ptr<eng::Sprite> UIPlayerCardV3_BaseDisp::BGSprite(const CardV3Define& card) const {
    const std::string kind = KindName(card.Base);
    if (kind.empty()) return nullptr;
    // A Legend card of type Tactics loads "card_tactic_lgd" below CardBGPathBase; in other
    // qualities the ending is left out.
    return eng::Sprite::Load(CardBGPathBase + "card_" + kind + (card.Base.Quality == ECardQuality::Legend ? "_lgd" : ""));
}

std::shared_ptr<eng::Sprite> UIPlayerCardV3_BaseDisp::IconSprite(const CardV3Define& card) const {
    auto found = [](const std::string& path) -> std::shared_ptr<eng::Sprite> {
        auto s = eng::Sprite::Load(path);
        // Load can answer with a placeholder sprite. It is treated as no picture, so that
        // IconSprite goes on to the default icon of the card's kind.
        return s && !s->isPlaceholder() ? s : nullptr;
    };
    std::shared_ptr<eng::Sprite> sprite = found(IconPathBase + card.Base.LocNameKey);
    const std::string kind = KindName(card.Base);
    // SP cards have no default icon: without a picture of their own the result is null, and
    // RefreshIcon then switches the image off.
    if (!sprite && !kind.empty() && kind != "sp") sprite = found(IconPathBase + "default_" + kind);
    return sprite;
}

void UIPlayerCardV3_BaseDisp::RefreshBG() {
    if (!CardDefine || !ImgBG) return;
    // When the card's kind has no background the image keeps the sprite it had, unlike the icon,
    // which is cleared.
    if (auto bg = BGSprite(*CardDefine)) ImgBG->sprite = std::move(bg);
}

void UIPlayerCardV3_BaseDisp::RefreshIcon() {
    if (!CardDefine || !ImgIcon) return;
    std::shared_ptr<eng::Sprite> sprite = IconSprite(*CardDefine);
    ImgIcon->sprite = sprite;
    // An image without a sprite would draw as a plain rectangle.
    ImgIcon->SetEnabled(sprite != nullptr);
    if (ImgIcon->sprite) ImgIcon->SetNativeSize();
}

void UIPlayerCardV3_BaseDisp::RefreshBaseInfo() {
    if (!CardDefine) return;
    if (TxtCardName) {
        std::string name = eng::Localization::Translate(CardDefine->Base.LocNameKey);
        const bool upgraded = CardDefine->RuntimeThings && CardDefine->RuntimeThings->UpgradeLv > 0;
        if (upgraded) name += "+";
        // The normal colour is written back as well, since the same text may have shown an
        // upgraded card before.
        TxtCardName->color = upgraded ? kUpgradedName : nameColor_;
        if (!name.empty()) BreakLines(name);
        TxtCardName->text = name;
    }
    // These tips are only switched on here; Init is what hides them when the widget takes another
    // card.
    if (MageAttModeTips && CardDefine->Base.IsMageOffensiveModeLimited) {
        MageAttModeTips->SetActive(true);
        // The tip's children are chosen by object name. Any mode other than Projectile shows the
        // child "GridTarget", and children with other names are switched off.
        const char* valid = CardDefine->Base.VallidMageOffensiveMode == MagePlayerCtrl::EMageOffensiveMode::Projectile
                                ? "Projectile"
                                : "GridTarget";
        for (const auto& child : MageAttModeTips->children()) child->SetActive(child->name() == valid);
    }
}

void UIPlayerCardV3_BaseDisp::RefreshProps() {
    if (!CardDefine) return;
    const CardV3Define& c = *CardDefine;
    const bool unplayableSP = IsUnplayableSP(c);
    if (APCost) {
        // The order matters: an SP card that cannot be played shows an empty cost even when its
        // cost type is BurnX.
        if (unplayableSP)
            APCost->text.clear();
        else if (c.Base.APCostType == CardV3Def_Base::EAPCostType::BurnX)
            APCost->text = "X";
        else
            APCost->text = std::to_string(c.GetAPCostRuntime(0));
    }
    if (TxtThreat) TxtThreat->text = std::to_string(c.Base.ThreatVal);
    // Cost and threat exclude each other, and both branches set both objects, so a widget can
    // change between the two kinds of card.
    if (c.Base.IsUseThreat) {
        if (APCost) APCost->gameObject()->SetActive(false);
        if (TxtThreat) TxtThreat->gameObject()->SetActive(true);
    } else {
        if (APCost) APCost->gameObject()->SetActive(true);
        if (TxtThreat) TxtThreat->gameObject()->SetActive(false);
    }
    SetActive(FlagGODestroyAfterUse.Get(), c.Base.DestroyAfterUseInStage);
    SetActive(FlagGODestroyOnTurnEnd.Get(), c.Base.DestroyAfterTurnEnd);
    SetActive(FlagGOCanNotPlay.Get(), unplayableSP);
    if (PropItemGroupCtrl) {
        // The definition holds a pattern, not a number. With 6 damage the pattern
        // "{{dmg_constV}}x2" becomes "6x2", and a pattern without the placeholder is shown as it
        // stands.
        std::string dmg = c.CardUIOptions.DmgValDisp;
        ReplaceAll(dmg, "{{dmg_constV}}", std::to_string(c.GetRuntimeConstAttDamageToTargetActor()));
        std::string def = c.CardUIOptions.DefenseValDisp;
        ReplaceAll(def, "{{defenseVal_constV}}", std::to_string(DefenceShown(c)));
        // A defence of 0 is always hidden on a face, while a damage of 0 is hidden only if the
        // card's own option says so.
        PropItemGroupCtrl->RefreshPropDisp(dmg, def, c.CardUIOptions.HideDmgValIfZero, true);
        PropItemGroupCtrl->RefreshCardTypeIcons(c);
    }
}

// The cover's active flag is the only place where this state is kept. A face without a cover
// ignores the call, and IsUsable then answers true.
void UIPlayerCardV3_BaseDisp::SetUsable(bool usable) { SetActive(UnusableDispGO.Get(), !usable); }
bool UIPlayerCardV3_BaseDisp::IsUsable() const { return !(UnusableDispGO && UnusableDispGO->activeSelf()); }
void UIPlayerCardV3_BaseDisp::SetVineEntangled(bool entangled) { SetActive(VineGO.Get(), entangled); }
bool UIPlayerCardV3_BaseDisp::IsVineEntangled() const { return VineGO && VineGO->activeSelf(); }

// Without a background image the face's own object is measured. Whichever object is used must have
// a RectTransform.
eng::Vec2 UIPlayerCardV3_BaseDisp::BgSize() const {
    eng::GameObject* go = ImgBG ? ImgBG->gameObject() : gameObject();
    return eng::RectTransform::Of(go)->size();
}

// ---- full face ----

void UIPlayerCardV3_FullDisp::FindParts() {
    UIPlayerCardV3_BaseDisp::FindParts();
    eng::GameObject* go = gameObject();
    if (!TxtCardType) TxtCardType = FindBelow<eng::Text>(go, "TxtCardType");
    if (!TxtCardDesc) TxtCardDesc = FindBelow<eng::Text>(go, "TxtCardDesc");
    if (!ImgWinTag) ImgWinTag = FindBelow<eng::Image>(go, "WinTag");
}

namespace {

// The key of the full face's type line.
const char* TypeKey(const CardV3Define& c) {
    // The three cases besides Attack map directly. An attack that is neither Act nor Auxiliary is
    // a model attack, whose key depends on whether the card belongs to the Wizard category;
    // without a loader the ordinary model key is used.
    switch (c.Base.MainType) {
    case ECardMainType::DefRegenImprove: return "ui_cardv3type_defAux";
    case ECardMainType::Tactics: return "ui_cardv3type_tactic";
    case ECardMainType::Ability: return "ui_cardv3type_ability";
    case ECardMainType::Attack:
        if (c.Base.SubType == ECardSubType::Act) return "ui_cardv3type_attAct";
        if (c.Base.SubType == ECardSubType::Auxiliary) return "ui_cardv3type_attAdd";
        {
            static const std::string kWizard = "Wizard";
            const auto& loader = GameAPPGlobal::CardV3Loader;
            return loader && loader->IsCardOfCharactorCategory(kWizard, c.Base.LocNameKey) ? "type_magic_model"
                                                                                           : "ui_cardv3type_attModel";
        }
    default: return "";
    }
}

bool IsWinWith(const CardV3Define& c) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // A missing profile or missing statistics counts as never having won with the card.
    return profile && profile->ProfileStat && profile->ProfileStat->IsWinWithTheCard(c.Base.LocNameKey);
}

}  // namespace

// Lets the card's own refresh dealer work on the card without a stage, which is why it gets
// nullptr there. It needs all three settings: the override, a dealer name and the permission for
// this case. A name that yields no object is skipped.
void UIPlayerCardV3_FullDisp::RunNoneStageRefresher() {
    if (!CardDefine) return;
    CardV3Define& c = *CardDefine;
    const CardV3Def_OvCardPlayMethod& ov = c.OvCardPlayMethod;
    if (ov.IsOverrideCardPlayMethod && !ov.CardRefresherDealer.empty() && ov.IsRefreshValidInNoneStage) {
        if (auto dealer = ObjectMaker::MakeObjectByName<ICardV3RefreshDealer>(ov.CardRefresherDealer)) {
            // The dealer is new at each call, so its parameter has to be parsed before it deals
            // with the card.
            if (!ov.CardRefresherDealerStrParam.empty()) dealer->ParseStrParam(ov.CardRefresherDealerStrParam);
            dealer->DealRefreshCard(&c, nullptr);
        }
    }
}

void UIPlayerCardV3_FullDisp::RefreshBaseInfo() {
    // The dealer gets the card itself and may change its values, so it has to run before the text
    // reads them.
    RunNoneStageRefresher();
    ShowBaseInfo(nullptr);
}

void UIPlayerCardV3_FullDisp::RefreshParts() {
    RefreshBG();
    RefreshIcon();
    // Uses the parts that ShowsStill has just read for its comparison, so one refresh reads the
    // card's description values once.
    ShowBaseInfo(&descNow_);
    RefreshProps();
}

void UIPlayerCardV3_FullDisp::ReadShown(Shown& s) const {
    UIPlayerCardV3_BaseDisp::ReadShown(s);
    if (TxtCardType)
        s.typeText = eng::Localization::Translate(TypeKey(*CardDefine));
    else
        s.typeText.clear();
    s.winTag = ImgWinTag && IsWinWith(*CardDefine);
}

bool UIPlayerCardV3_FullDisp::ShowsStill() {
    const bool base = UIPlayerCardV3_BaseDisp::ShowsStill();
    if (!TxtCardDesc) return base;
    // Read even when the base face already differs, because RefreshParts makes the text from
    // descNow_ and would otherwise use the values of an earlier refresh.
    ReadDescParts(*CardDefine, descNow_);
    if (!base || !(descNow_ == descShown_)) return false;
    // The counts the text read when it was made.
    if (descCounts_.actDeckAmt && *descCounts_.actDeckAmt != ActDeckAmount()) return false;
    // Set only when the text named a share of the maximum HP. If it was made at 80 and the maximum
    // is now 82 it is made again, while other texts are not touched by the change.
    if (descCounts_.maxHP && *descCounts_.maxHP != MaxHPForPercent()) return false;
    return true;
}

void UIPlayerCardV3_FullDisp::Showing() {
    UIPlayerCardV3_BaseDisp::Showing();
    descShown_ = descNow_;
}

void UIPlayerCardV3_FullDisp::ShowBaseInfo(const DescParts* read) {
    if (!CardDefine) return;
    CardV3Define& c = *CardDefine;
    UIPlayerCardV3_BaseDisp::RefreshBaseInfo();
    // The base face turned the marks in the name into line breaks, and here they are taken out
    // again to give one line. No space takes their place.
    if (TxtCardName) std::erase(TxtCardName->text, '\n');
    if (TxtCardType) TxtCardType->text = eng::Localization::Translate(TypeKey(c));
    if (TxtCardDesc) {
        DescParts fresh;
        // A null argument means that no fresh read exists, as when RefreshBaseInfo is called by
        // itself; the values are then read here and not taken from descNow_, which may be old.
        if (!read) ReadDescParts(c, fresh);
        std::string desc = MakeCardDesc(read ? *read : fresh, &descCounts_);
        // An equal text is not assigned again. The counts are renewed all the same, since
        // MakeCardDesc has already written them.
        if (desc != TxtCardDesc->text) TxtCardDesc->text = std::move(desc);
    }
    RefreshWinTag();
}

void UIPlayerCardV3_FullDisp::RefreshWinTag() {
    if (!ImgWinTag) return;
    ImgWinTag->gameObject()->SetActive(false);
    if (CardDefine && IsWinWith(*CardDefine)) ImgWinTag->gameObject()->SetActive(true);
}

void UIPlayerCardV3_FullDisp::ShowPickSelectedOutline(bool active) { SetActive(PickSelectedOutline.Get(), active); }

namespace {
// The order must match that of the flags ReadDescParts puts into tags: index 0 is the first-draw
// tag, index 6 destroy-after-use. Changing one list alone would give tags the wrong name and
// colour.
constexpr FlagTagMark kTagMarks[7] = {
    {"<color=#B1D788FF>[", "ui_tag_firstDraw"},      {"<color=#999999FF>[", "pc_flag_canNotPlay"},
    {"<color=#D276CFFF>[", "pc_flag_destroyRoundEnd"}, {"<color=#FBC09AFF>[", "pc_flag_addAPCostAfterUse"},
    {"<color=#D3B8EEFF>[", "pc_flag_hold"},          {"<color=#000000FF>[", "pc_flag_notRemovable"},
    {"<color=#FFCF6EFF>[", "pc_flag_destroyAfterUse"},
};
}  // namespace

// Writes each field at every call, because the target is reused between refreshes: what does not
// apply is cleared, so that nothing of an earlier card enters the comparison or the text.
void UIPlayerCardV3_FullDisp::ReadDescParts(const CardV3Define& card, DescParts& out) {
    const std::string& nameKey = card.Base.OvLocNameKey.empty() ? card.Base.LocNameKey : card.Base.OvLocNameKey;
    const int lv = card.RuntimeThings ? card.RuntimeThings->UpgradeLv : 0;
    // Read for every face at every refresh: the keys are made in one buffer kept between reads.
    static std::string key;
    // Works on the shared key buffer, so key must be complete before each call. A key without a
    // translation gives an empty text, which is what lets the fallback below notice it.
    auto translated = [](std::string& into) {
        if (eng::Localization::HasTranslation(key))
            into = eng::Localization::Translate(key);
        else
            into.clear();
    };
    // The text for the upgrade level is tried first, counted from 1. For a name key "abc" at level
    // 1 that is "abc_desc2", and if it has no translation the key is cut back to "abc_desc".
    key.assign(nameKey).append("_desc");
    const size_t bare = key.size();
    key.append(std::to_string(lv + 1));
    translated(out.templ);
    if (out.templ.empty()) {
        key.resize(bare);
        translated(out.templ);
    }

    out.dmg = card.GetRuntimeConstAttDamageToTargetActor();
    out.dmgForExecutor = card.GetRuntimeConstAttDamageToExecutorActor();
    out.dmgPercent = card.GetAttDamageAddPercentUse();
    out.defence = DefenceShown(card);
    out.defenseRnd = card.GetRuntimeRndDefenseBeforeUse();
    out.hpRegen = card.GetHPRegenValToSelf();
    out.propRegen = card.GetPropRegenValToSelf();
    out.propAPRegen = card.GetPropAPRegenValToSelf();
    out.dmgRnd = card.GetRuntimeRndAttDamageBeforeUse();
    out.drawAmt = card.GetCardAmtToDraw();
    out.logicToActorParam = card.GetLogicToActorParam();
    out.tileValid = card.TriggerEffectOnMapTile.IsValidConf();
    out.tileStr = out.tileValid ? card.TriggerEffectOnMapTile.Param.StrParam : std::string{};
    out.tileInt = out.tileValid ? card.TriggerEffectOnMapTile.Param.IntParam : 0;
    out.coreActEndValid = card.TriggerEffectOnPlayerCoreActEndDo.IsValidConf();
    out.coreActEndParams = out.coreActEndValid ? card.TriggerEffectOnPlayerCoreActEndDo.StrParams : std::string{};
    // Only the first preview is used. An empty list gives no value at all, not a pair of zeros, so
    // MakeCardDesc can tell the cases apart and leaves the placeholders alone.
    auto first = [](const std::vector<HoldingStatePreview>& list) -> std::optional<std::pair<int, int>> {
        if (list.empty()) return std::nullopt;
        return std::pair{list.front().OvCountdownInt, list.front().OvEffectVal};
    };
    out.firstHS = first(card.GetHoldingStates());
    out.firstAbilityHS = first(card.GetAbilityHoldingStates());
    out.ovPlayMethod = card.OvCardPlayMethod.IsOverrideCardPlayMethod;
    out.fresherParam = out.ovPlayMethod ? card.OvCardPlayMethod.CardRefresherDealerStrParam : std::string{};
    // Absent and empty differ here: without the notification its placeholder stays in the text,
    // while an empty parameter removes it.
    if (const CommClassWithStrParamsConf* ntf = card.GetExNTFToExecutor())
        out.exNTFParams = ntf->StrParams;
    else
        out.exNTFParams.reset();
    if (auto extra = card.GetExtraDealer())
        out.extraDealerParams = extra->StrParams;
    else
        out.extraDealerParams.reset();
    out.prjctl = card.GetMagePrjctlAdditionPercent();
    if (out.prjctl >= 1)
        out.prjctlName = eng::Localization::Translate("mageAttMode_prjctl");
    else
        out.prjctlName.clear();

    const CardV3Def_Base& b = card.Base;
    // Same order as kTagMarks, which is read with the same index below.
    out.tags = {card.RuntimeThings && card.RuntimeThings->MarkAsMustDrawFirst,
                IsUnplayableSP(card),
                b.DestroyAfterTurnEnd,
                b.AddAPCostAfterUseInStage,
                b.HoldInHand,
                b.NotRemovable,
                b.DestroyAfterUseInStage};
    // The names are kept already translated, so a change of language makes the parts differ and
    // the text is made again.
    for (size_t i = 0; i < out.tags.size(); ++i)
        if (out.tags[i])
            out.tagNames[i] = eng::Localization::Translate(kTagMarks[i].key);
        else
            out.tagNames[i].clear();
}

// Makes the text without a face to show it on; nobody keeps the counts here, so none are asked
// for.
std::string UIPlayerCardV3_FullDisp::GetCardDesc(const CardV3Define& card) {
    DescParts parts;
    ReadDescParts(card, parts);
    return MakeCardDesc(parts);
}

std::string UIPlayerCardV3_FullDisp::MakeCardDesc(const DescParts& p, DescCounts* counts) {
    // Cleared first, so a count left by an earlier text cannot cause needless redrawing of one
    // that does not contain it.
    if (counts) *counts = {};
    std::string text = p.templ;
    BreakLines(text);

    if (!text.empty()) {
        // Each call searches the whole text, earlier values included. A placeholder inside an
        // inserted value is thus filled if its own call comes later, so the order of the calls can
        // change the result.
        auto put = [&text](std::string_view placeholder, std::string_view value) {
            ReplaceAll(text, placeholder, value);
        };
        auto num = [](int v) { return std::to_string(v); };
        put("{{dmg_constV}}", num(p.dmg));
        put("{{dmgForExecutor_constV}}", num(p.dmgForExecutor));
        put("{{dmg_percent}}", num(p.dmgPercent));
        put("{{defenseVal_constV}}", num(p.defence));
        put("{{defenseVal_rndV}}", RangeText(p.defenseRnd));
        put("{{hpRegenVal}}", num(p.hpRegen));
        put("{{propRegenVal}}", num(p.propRegen));
        put("{{propAPRegenVal}}", num(p.propAPRegen));
        put("{{dmg_rndV}}", RangeText(p.dmgRnd));
        put("{{drawAmt}}", num(p.drawAmt));
        put("{{logicToActorParam}}", p.logicToActorParam);
        // If the effect is not configured its placeholders stay as they are, because there is no
        // value to put in.
        if (p.tileValid) {
            put("{{logicToTileParamStr}}", p.tileStr);
            put("{{logicToTileParamInt}}", num(p.tileInt));
        }
        if (p.coreActEndValid) put("{{TEOPCAED}}", p.coreActEndParams);
        // Every occurrence takes the first preview's values.
        if (p.firstHS) {
            put("{{hsCountdown}}", num(p.firstHS->first));
            put("{{hsEffVal}}", num(p.firstHS->second));
        }
        if (p.firstAbilityHS) {
            put("{{abhsCountdown}}", num(p.firstAbilityHS->first));
            put("{{abhsEffVal}}", num(p.firstAbilityHS->second));
        }
        if (p.ovPlayMethod) put("{{fresherParam}}", p.fresherParam);
        if (p.exNTFParams) put("{{ExNTFEx}}", *p.exNTFParams);
        if (p.extraDealerParams) put("{{ExtraDlrParam}}", *p.extraDealerParams);
        // An addition of 25 gives the mode's name and "+25" in brackets. Below 1 the placeholder
        // is replaced by nothing, so no empty brackets appear.
        put("{{prjctlTip}}", p.prjctl >= 1 ? "(" + p.prjctlName + " +" + num(p.prjctl) + ")" : std::string{});
        // The cards are counted only for a text that names them, and the number is handed back so
        // that ShowsStill can later notice a changed deck.
        if (text.find("{{actdeckamt}}") != std::string::npos) {
            const int n = ActDeckAmount();
            if (counts) counts->actDeckAmt = n;
            put("{{actdeckamt}}", num(n));
        }

        // The common beginning is looked for first, so a text without any HP share skips both the
        // HP lookup and the loop.
        if (text.find("{{maxHpP") != std::string::npos) {
            const int maxHP = MaxHPForPercent();
            if (counts) counts->maxHP = maxHP;
            // Shares from 2 to 25 percent are known; a placeholder with another number stays in
            // the text. The closing braces belong to the pattern, so the one for 2 does not match
            // inside the one for 25.
            for (int i = 2; i <= 25; ++i) {
                const std::string ph = "{{maxHpP" + std::to_string(i) + "}}";
                if (text.find(ph) == std::string::npos) continue;
                // Halves go to the even neighbour: 5 percent of 50 is 2.5 and shows 2, 5 percent
                // of 70 is 3.5 and shows 4.
                const int v = RoundUtil::HalfToEven(static_cast<float>(maxHP) * static_cast<float>(i) / 100.f);
                put(ph, "<color=#F0E19DFF>" + num(v) + "</color>");
            }
        }
    }

    std::string prefix;
    // Tags follow one another without a space, and one space parts them from the text. They are
    // added outside the template step, so a card without a description still shows its tags.
    for (size_t i = 0; i < p.tags.size(); ++i)
        if (p.tags[i]) prefix += std::string(kTagMarks[i].mark) + p.tagNames[i] + "]</color>";
    return prefix.empty() ? text : prefix + " " + text;
}

void RegisterCardFaceComponents() {
    using json = nlohmann::json;
    using eng::ComponentRegistry;
    // Only the two picture paths come from the template's data; the part references are found by
    // name in FindParts. Both faces share this reader, each under its own record name.
    auto readBase = [](UIPlayerCardV3_BaseDisp& c, const json& j, const char* rec) {
        eng::ReadField(j, rec, "CardBGPathBase", c.CardBGPathBase);
        eng::ReadField(j, rec, "IconPathBase", c.IconPathBase);
    };
    ComponentRegistry::Register<UIPlayerCardV3_BaseDisp>(
        "UIPlayerCardV3_BaseDisp",
        [readBase](UIPlayerCardV3_BaseDisp& c, const json& j) { readBase(c, j, "UIPlayerCardV3_BaseDisp"); });
    ComponentRegistry::Register<UIPlayerCardV3_FullDisp>(
        "UIPlayerCardV3_FullDisp",
        [readBase](UIPlayerCardV3_FullDisp& c, const json& j) { readBase(c, j, "UIPlayerCardV3_FullDisp"); });
    // These four are registered by name alone, with no reader for fields of their own.
    ComponentRegistry::Register<UICardV3PropItem>("UICardV3PropItem");
    ComponentRegistry::Register<UICardV3PropItemGroupCtrl>("UICardV3PropItemGroupCtrl");
    ComponentRegistry::Register<UIPlayerCardV3_PropIconItem>("UIPlayerCardV3_PropIconItem");
    ComponentRegistry::Register<UIPlayerCardV3_PropIconCtrl>("UIPlayerCardV3_PropIconCtrl");
}
