/*
 * A press on the pad finds the enemy on the hovered cell and hands it to ShowDetail, which
 * rewrites the whole panel from that enemy's present state. Rows, icons and tips are copies of
 * templates placed under cleared parents; the related cards come from the pool. The keyword list
 * is shared by the steps of ShowDetail: it is cleared first, gathered through AddKey while cards
 * and held states are walked, and turned into tips at the end, so whatever adds a key must run
 * before the tips are built. Opening and closing also switch the map's input and may move the
 * tutorial on.
 */
#include "game/ui_fight/panel/UIEnemyDetail.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
const std::string kStateSpriteDir = "Sprites/BuffDebuff/";
const std::string kActAreaDir = "Prefabs/UI/ActArea/";
const std::string kCardWidget = "Prefabs/UI/UIPlayerCardV3";
constexpr float kWidenWithoutArea = 120;

// Old children may still be listed after this call, so those already on their way out are skipped
// and a second call in the same frame does not destroy them twice.
void DestroyChildrenEndOfFrame(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children())
        if (!c->IsDestroying()) eng::Destroy(c.get());
}

// Compares with the object's own flag, not with what its parents allow, and calls SetActive only
// on a change. A null object is ignored, which lets callers pass unset references.
void SetShown(eng::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Null without a stage, when the stage's runtime player is no Player, or once the player has died.
Player* LivingPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    auto* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    return p && !p->HasDead() ? p : nullptr;
}

Map64Ctrl* Grid() { return StageCtrl::CurrentMap(); }

UIEnemyDetail* FightEnemyDetail() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    return panel ? panel->EnemyDetail.Get() : nullptr;
}

int TutorialStep() { return PlayerRunServices::Get().TutorialCurrentStep(); }

// The states a card's key always brings along, beside its previews.
struct FixedAddition {
    const char* Card;
    const char* State;
    int Val;
};
// Val replaces {{EffectVal}} in the tip's description, so the strike back tip reads 2 there. A -1
// would be printed as "-1" if the text had the placeholder.
constexpr FixedAddition kKeywordAdditions[] = {
    {"ec_runeGolem_earthquake", "hs_actDebuff_deterrent", -1},
    {"ec_bossTreeMan_strikeBackBuff", "hs_actBuff_strikeBack", 2},
    {"ec_mindKiller_mindAttack", "hs_actDebuff_mindAttack", -1},
};
// HSIconKeys takes only Card and State from this table. The wolves' anger has an icon here by
// card, while its tip comes by enemy through kAngryEnemies.
constexpr FixedAddition kIconAdditions[] = {
    {"ec_runeGolem_earthquake", "hs_actDebuff_deterrent", -1},
    {"ec_bossTreeMan_strikeBackBuff", "hs_actBuff_strikeBack", -1},
    {"ec_mindKiller_mindAttack", "hs_actDebuff_mindAttack", -1},
    {"ec_wolf_wolfTeammateBuff", "hs_actBuff_anger", -1},
    {"xec_wolf_wolfTeammateBuff", "hs_actBuff_anger", -1},
    {"ec_demonwolf_wolfTeammateBuff", "hs_actBuff_anger", -1},
};
constexpr const char* kAngryEnemies[] = {"e_010_wolf", "e_elite_002_werewolf", "e_servitor_snowWolf"};

std::string CardName(const CardV3Define& card) {
    // The override key wins when it is set; otherwise the card's ordinary name key is used.
    const std::string& key = card.Base.OvLocNameKey.empty() ? card.Base.LocNameKey : card.Base.OvLocNameKey;
    return eng::Localization::Translate(key);
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would find a match at every
// place without end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}
}  // namespace

std::string PlainOfRichText(const std::string& rich) {
    std::string out;
    out.reserve(rich.size());
    for (size_t i = 0; i < rich.size(); ++i) {
        // A '<' with a '>' anywhere behind it starts a tag, and everything between them is
        // dropped: "<b>5</b> hits" becomes "5 hits". Without a later '>' the character is kept, so
        // "HP < 5" stays whole.
        if (rich[i] == '<') {
            const size_t end = rich.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += rich[i];
    }
    return out;
}

// ---- UIEnemyCardActionDetail ----

bool UIEnemyCardActionDetail::PlanHiddenFromPlayer() {
    // With no living player, or one without a state manager, plans count as visible.
    Player* p = LivingPlayer();
    return p && p->ActBuffDebuffHSMgr && p->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_hidePlan");
}

std::vector<std::string> UIEnemyCardActionDetail::HSIconKeys(const CardV3Define& card) {
    std::vector<std::string> keys;
    auto add = [&](const std::string& k) {
        // Drops empty keys and repeats while keeping the first place, so a state that is both a
        // preview and a fixed addition gets one icon.
        if (!k.empty() && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    };
    for (const auto& p : card.GetHoldingStates()) add(p.KeyName);
    for (const auto& a : kIconAdditions)
        if (card.Base.LocNameKey == a.Card) add(a.State);
    return keys;
}

void UIEnemyCardActionDetail::ShowByCard(const std::shared_ptr<CardV3Define>& card, Enemy* e) {
    // A null card is remembered too, but the row's looks and visibility then stay as they were.
    showingCard = card;
    if (!card) return;
    if (ImgPlanIcon) {
        const std::string sprite = EnemyPlanHUD::GetPlanSpriteName(*card);
        // A missing plan sprite is passed on as an empty path, not as the bare folder name.
        ShowSpriteOrNone(ImgPlanIcon.Get(), sprite.empty() ? "" : "Sprites/EnemyPlan/" + sprite);
    }
    if (TxtName) TxtName->text = CardName(*card);

    // Must come before the spawn below, or the new picture would be marked for destruction with
    // the old ones.
    DestroyChildrenEndOfFrame(GridTipParent.Get());
    const std::string& area = card->CardUIOptions.ActAreaAnimName;
    // A card that names an area without a matching template is treated like a card without an
    // area.
    const bool withArea = !area.empty() && eng::Templates::Exists(kActAreaDir + area);
    if (withArea) {
        SetShown(GridTipParent.Get(), true);
        if (PoolFactory* pool = PoolFactory::Instance()) pool->Spawn(kActAreaDir + area, GridTipParent.Get());
    } else {
        SetShown(GridTipParent.Get(), false);
        // Once per row: the texts take the room of the missing picture.
        if (!widened)
            for (eng::Text* t : {TxtActionEffDesc.Get(), TxtActionEffDescLong.Get()})
                if (t) {
                    auto* rt = eng::RectTransform::Of(t->gameObject());
                    // Half the added width is taken off x, so with a centred pivot only the left
                    // edge moves: at x 100 and width 300 the right edge is 250, and at x 40 and
                    // width 420 it is still 250.
                    rt->sizeDelta.x += kWidenWithoutArea;
                    rt->anchoredPosition.x -= kWidenWithoutArea / 2;
                }
        // Without this flag every further showing of the row would add another 120.
        widened = true;
    }

    const std::string desc = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
    // Both texts get the same description; the icon count below decides which of the two is seen.
    if (TxtActionEffDesc) TxtActionEffDesc->text = desc;
    if (TxtActionEffDescLong) TxtActionEffDescLong->text = desc;

    DestroyChildrenNow(HSListParent.Get());
    int icons = 0;
    if (ImgHSIconTemplate && HSListParent)
        for (const std::string& key : HSIconKeys(*card)) {
            const std::string path = kStateSpriteDir + key;
            // A state without a sprite is not counted, so a card whose states all lack one gets
            // the long text, just like a card without states.
            if (!SpriteExists(path)) continue;
            auto* img = CopyUnder(ImgHSIconTemplate, HSListParent.Get());
            if (!img) continue;
            img->SetSprite(path);
            img->SetNativeSize();
            ++icons;
        }
    if (TxtActionEffDesc) SetShown(TxtActionEffDesc->gameObject(), icons > 0);
    if (TxtActionEffDescLong) SetShown(TxtActionEffDescLong->gameObject(), icons == 0);

    // Compares the card object, not its key: of two cards with the same key only the one really
    // planned is marked. ShowDetail sets the mark anew when it merges equal cards into one row.
    SetShown(GOCurrAct.Get(), e && e->ToRunCard == card && !PlanHiddenFromPlayer());
    SetShown(gameObject(), true);
}

// ---- UIExtraTipContent ----

void UIExtraTipContent::ShowTip(const std::string& spritePath, const std::string& titleDisp,
                                const std::string& descDisp) {
    // ImgIcon is used unchecked after this call, so ShowSpriteOrNone has to return false for a
    // null image.
    if (ShowSpriteOrNone(ImgIcon.Get(), spritePath)) ImgIcon->SetNativeSize();
    if (TxtTitle) TxtTitle->text = titleDisp;
    if (TxtDesc) TxtDesc->text = descDisp;
    SetShown(gameObject(), true);
}

void UIExtraTipContent::ShowTipWithoutIcon(const std::string& titleDisp, const std::string& descDisp,
                                           bool withRichTxt) {
    if (TxtTitle) TxtTitle->text = titleDisp;
    // Only the description loses its tags; the title is written as given, and the icon is not
    // touched.
    if (TxtDesc) TxtDesc->text = withRichTxt ? descDisp : PlainOfRichText(descDisp);
    SetShown(gameObject(), true);
}

// ---- UIEnemyCardActionEffItem ----

void UIEnemyCardActionEffItem::SetEffectDisp(const std::string& effName, const std::string& effVal) {
    SetShown(gameObject(), true);
    if (TxtActionEffName) TxtActionEffName->text = effName;
    if (TxtActionEffVal) TxtActionEffVal->text = effVal;
}

// ---- UIEnemyDetail ----

void UIEnemyDetail::OnEnable() {
    // These two switches are undone in OnDisable, so they must be changed in pairs.
    if (Map64Ctrl* map = Grid()) {
        map->SetCanDoMapInputNow(false);
        map->CanViewStack = false;
    }
    // Opening the panel completes this tutorial step, and closing it completes the one checked in
    // OnDisable.
    if (StageCtrl::IsTutorialRunning() && TutorialStep() == kTutTipRightClickEnemy)
        PlayerRunServices::Get().TutorialGoNextStep();
    if (ExtraTipScrollView) ExtraTipScrollView->SetNormalizedPosition({0, 1});
}

void UIEnemyDetail::OnDisable() {
    if (Map64Ctrl* map = Grid()) {
        // Input comes back a frame later, so the press that closes the panel is not taken by the
        // map as well.
        map->ResumeCanDoMapInputNextFrame();
        map->CanViewStack = true;
    }
    if (StageCtrl::IsTutorialRunning() && TutorialStep() == kTutViewEnemyDetail)
        PlayerRunServices::Get().TutorialGoNextStep();
}

void UIEnemyDetail::CloseMe() { gameObject()->SetActive(false); }

void UIEnemyDetail::BindTapView(UIPlayerCardV3* card, eng::PointerEventData*) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (card && canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(card->CardDefine);
}

void UIEnemyDetail::AddKey(const std::string& key, int val) {
    if (key.empty()) return;
    // The first value given for a key stays. Cards are walked before held states, so if a card
    // adds a state with 2 and the enemy holds it with 5, the tip shows 2.
    const bool listed =
        std::any_of(keywordKeys.begin(), keywordKeys.end(), [&](const auto& kv) { return kv.first == key; });
    if (!listed) keywordKeys.emplace_back(key, val);
}

void UIEnemyDetail::ShowDetail(Enemy* e) {
    if (!e) return;
    if (StageCtrl::IsTutorialRunning()) {
        const int step = TutorialStep();
        // During the tutorial the panel opens only at these two steps; at others the call leaves
        // everything as it was.
        if (step != kTutFinish && step != kTutTipRightClickEnemy) return;
    }
    showing = e;
    SetShown(CardDispArea.Get(), false);
    DestroyChildrenEndOfFrame(CardTipParent.Get());
    // A closed panel runs OnEnable here. One that is already open just gets new content, without a
    // tutorial step or a jump of the tip scroll.
    SetShown(gameObject(), true);

    // Portrait: the enemy's current frames, and its current picture.
    if (SGAnim) {
        // The portrait loops the frames of whatever animation the enemy is playing now, under the
        // name "Idle". Without a current animation the frame list stays empty.
        SimpleGlobal2DAnimation idle;
        idle.Name = "Idle";
        idle.Cycle = true;
        if (e->SAnim)
            if (const SimpleGlobal2DAnimation* curr = e->SAnim->GetCurrentAnim()) idle.FrameSprites = curr->FrameSprites;
        SGAnim->AnimDefList = {idle};
    }
    if (ImgPortrait) {
        ImgPortrait->sprite = e->SR ? e->SR->sprite : nullptr;
        // An image without a sprite is switched off, so no blank rectangle is left from the last
        // enemy.
        ImgPortrait->SetEnabled(static_cast<bool>(ImgPortrait->sprite));
        if (ImgPortrait->sprite) ImgPortrait->SetNativeSize();
    }

    if (TxtName) TxtName->text = eng::Localization::Translate(e->NameKey);
    const int def = e->GetDefenseVal();
    SetShown(DefenseDispGO.Get(), def >= 1);
    if (def >= 1 && TxtDefenseValue) TxtDefenseValue->text = std::to_string(def);
    const int hpMax = e->GetHPMax();
    // The casts keep the fraction: 7 of 20 gives 0.35, where whole numbers would give 0. A maximum
    // of 0 shows an empty bar instead of dividing by it.
    if (SldHP) SldHP->SetValueWithoutNotify(hpMax > 0 ? static_cast<float>(e->HPCurr) / static_cast<float>(hpMax) : 0);
    if (TxtHPValue) TxtHPValue->text = std::to_string(e->HPCurr) + "/" + std::to_string(hpMax);
    if (TxtStepPointMax)
        TxtStepPointMax->text = "<color=#909095FF>" + eng::Localization::Translate("w_flr_stepCost") + "</color>   " +
                                std::to_string(e->WalkStepPoint);
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(e->NameKey + "_desc");

    keywordKeys.clear();
    for (const char* wolf : kAngryEnemies)
        if (e->NameKey == wolf) AddKey("hs_actBuff_anger", -1);

    DestroyChildrenNow(CardActionListParent.Get());
    std::map<std::string, int> occurrences;
    std::vector<std::string> related;
    const bool hidePlan = UIEnemyCardActionDetail::PlanHiddenFromPlayer();
    for (const auto& card : e->runtimeAICards) {
        if (!card) continue;
        const std::string& key = card->Base.LocNameKey;
        // Counted before the checks below, so a card kept out of the list still uses up a number.
        // Three shown cards named "Bite" read "Bite", "Bite 2" and "Bite 3"; with
        // ShowAICardsUnique only the first gets a row.
        const int count = ++occurrences[key];
        if (count > 1 && e->ShowAICardsUnique) continue;
        // A card kept out of the list adds no related cards and no keywords either.
        if (!card->CardUIOptions.ShowInEnemyActList) continue;
        if (auto* row = CopyUnder(CardActionDetailTemplate, CardActionListParent.Get())) {
            row->ShowByCard(card, e);
            if (count > 1 && row->TxtName) row->TxtName->text += " " + std::to_string(count);
            // One row stands for all cards of this key here, so the mark compares keys and
            // replaces the one ShowByCard set by object.
            if (e->ShowAICardsUnique)
                SetShown(row->GOCurrAct.Get(), e->ToRunCard && e->ToRunCard->Base.LocNameKey == key && !hidePlan);
        }
        for (const RelCardInfo& rel : card->Base.RelCardsInfo)
            if (!rel.Key.empty() && std::find(related.begin(), related.end(), rel.Key) == related.end())
                related.push_back(rel.Key);
        // Keys containing "_lgc_" get no tip.
        for (const auto& p : card->GetHoldingStates())
            if (p.KeyName.find("_lgc_") == std::string::npos) AddKey(p.KeyName, p.OvEffectVal);
        for (const auto& a : kKeywordAdditions)
            if (key == a.Card) AddKey(a.State, a.Val);
    }

    if (!related.empty()) {
        PoolFactory* pool = PoolFactory::Instance();
        for (const std::string& key : related) {
            std::shared_ptr<CardV3Define> clone;
            try {
                // A key missing from the index throws; it is logged and skipped, so the other
                // related cards still appear.
                if (GameAPPGlobal::CardV3Loader) clone = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
            } catch (const CardKeyNotFoundError&) {
                eng::Log::Error("UIEnemyDetail: the related card \"" + key + "\" of \"" + e->NameKey +
                                "\" is not in the card index");
                continue;
            }
            auto* w = clone && pool ? pool->Spawn<UIPlayerCardV3>(kCardWidget, CardTipParent.Get()) : nullptr;
            if (!w) continue;
            w->Init(clone);
            w->SetOnlyShowFullDisp();
            // The handler holds a Ref and tests it at the click, so a card that outlasts the panel
            // does nothing.
            w->OnPointerClickDealOut = [self = eng::Ref<UIEnemyDetail>(this)](UIPlayerCardV3* c,
                                                                              eng::PointerEventData* d) {
                if (self) self->BindTapView(c, d);
            };
        }
        SetShown(CardDispArea.Get(), true);
    }

    DestroyChildrenNow(HSListParent.Get());
    if (e->ActBuffDebuffHSMgr) {
        const auto states = e->ActBuffDebuffHSMgr->HSList();
        for (const auto& s : states) {
            // Abstract logic states get neither a row nor a tip; a state without a definition is
            // still listed.
            if (!s || (s->Define && s->Define->InfoBase.IsAbstractLogic)) continue;
            AddKey(s->GetKey(), s->GetEffectValue());
            if (auto* row = CopyUnder(HSTemplate, HSListParent.Get())) row->ShowHS(s);
        }
    }
    if (e->NameKey == "e_boss_darkMageRampageB") AddKey("hs_actBuff_evilCharge", -1);

    DestroyChildrenNow(ExtraTipParent.Get());
    eng::GameObject* scroll = ExtraTipScrollView ? ExtraTipScrollView->gameObject() : nullptr;
    // The scroll area is hidden when no key was gathered, so it must be set after the last AddKey.
    SetShown(scroll, !keywordKeys.empty());
    for (const auto& [key, val] : keywordKeys)
        if (auto* tip = CopyUnder(ExtraTipTemplate, ExtraTipParent.Get()))
            tip->ShowTip(kStateSpriteDir + key, eng::Localization::Translate(key),
                         ReplaceAll(eng::Localization::Translate(key + "_desc"), "{{EffectVal}}", std::to_string(val)));

    // Comes last, when all rows and texts are in place, so the new sizes hold at once. The true
    // also takes in groups on inactive objects.
    for (auto* group : gameObject()->GetComponentsInChildren<eng::LayoutGroup>(true))
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(group->gameObject()));
}

// ---- UIEnemyDetailPad ----

void UIEnemyDetailPad::OnPointerDown(eng::PointerEventData&) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = Grid();
    // This flag is off while the panel is open, so a press on the pad cannot swap the enemy shown.
    if (!stage || !map || !map->CanDoMapInputNow()) return;
    auto* things = map->GetOnFloorThingsByCrdnt(map->MouseHoverCrdnt());
    if (!things) return;
    // The first enemy in the cell's list wins; other things standing there are passed over.
    for (auto& t : *things)
        if (auto* e = dynamic_cast<Enemy*>(t)) {
            if (UIEnemyDetail* detail = FightEnemyDetail()) detail->ShowDetail(e);
            return;
        }
}

void UIEnemyDetailPad::Update() {
    Map64Ctrl* map = Grid();
    if (TxtTipDetail) SetShown(TxtTipDetail->gameObject(), map && map->CanDoMapInputNow());
}
