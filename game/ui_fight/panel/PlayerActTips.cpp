/*
 * Counts the player's kills and shows them as short-lived tips. Enemy deaths raise multiKillCount
 * and set a due time, the event after a card play resets the count, and Update compares counts and
 * times each frame to create, replace or reveal the tips. The multi-kill path also records money,
 * statistics and achievements, while the streak is read from the player when its tip falls due.
 * Tips are copied inactive from templates and destroy themselves after a delay, so a stored tip
 * must be checked for being gone or going before it is used.
 */
#include "game/ui_fight/panel/PlayerActTips.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/CanvasUtils.h"
#include "game/core/EventManager.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {
using Glb = GameStatCollectorGLB;

void MoneyLine(const eng::Ref<eng::GameObject>& area, const eng::Ref<eng::Text>& txt, int money) {
    // An amount below 1 hides the whole area and leaves the old text in place, since nobody sees
    // it.
    if (area) area->SetActive(money >= 1);
    if (txt && money >= 1) txt->text = "+" + std::to_string(money);
}

void Unlock(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}

// Reaches the object and its direct children; a tween on a deeper object would not be stopped
// here.
void KillTweens(eng::GameObject* go) {
    eng::Tweens::Kill(go);
    for (auto& c : go->children()) eng::Tweens::Kill(c.get());
}

Player* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

template <class T>
T* CopyOf(const eng::Ref<T>& tmpl, eng::GameObject* parent) {
    if (!tmpl || !parent) return nullptr;
    // Made inactive: the caller shows it when it should be seen (showing plays its sound).
    eng::GameObject* go = eng::GameObject::CloneInactive(tmpl->gameObject(), parent);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// --- the tips ---

std::string UIMultiKillSameTimeTip::AmtSpritePath(int sameTimeAmt, const std::string& language) {
    // Any language other than "ChineseS" takes the English image. Three kills in English give
    // "Sprites/UI/MultiKill/3_en", and six in simplified Chinese give
    // "Sprites/UI/MultiKill/lgd_ch".
    const std::string suffix = language == "ChineseS" ? "_ch" : "_en";
    return "Sprites/UI/MultiKill/" + (sameTimeAmt > 5 ? std::string("lgd") : std::to_string(sameTimeAmt)) + suffix;
}

void UIMultiKillSameTimeTip::ShowAsAmt(int sameTimeAmt, int flyCount, int moneyToGet) {
    SameTimeAmt = sameTimeAmt;
    flyCountTag = flyCount;
    if (ImgAmt) {
        ImgAmt->SetSprite(AmtSpritePath(sameTimeAmt, eng::Localization::CurrentLanguage()));
        ImgAmt->SetNativeSize();
    }
    if (TxtAmt) TxtAmt->text = "x" + std::to_string(sameTimeAmt);
    MoneyLine(CGMoneyArea, TxtMoneyToGet, moneyToGet);
    // The time runs from this call, not from the moment the tip is seen: with the default delays a
    // tip revealed after 0.4 seconds stays visible for about 0.6.
    eng::Destroy(gameObject(), DeleyDestroy);
}

// Activation triggers the sound, so a tip that is replaced while still hidden is never heard.
void UIMultiKillSameTimeTip::OnEnable() { PlayKitUISound("UI/MultiKill"); }

void UIMultiKillSameTimeTip::OnDestroy() { KillTweens(gameObject()); }

void UIKillCountTip::ShowKillCount(int count, int moneyToGet) {
    if (TxtCount) {
        std::string t = eng::Localization::Translate("ui_multiKillTipMobile");
        const std::string key = "{{val}}";
        // Only the first placeholder is replaced; a translation without one is shown as it is.
        if (auto at = t.find(key); at != std::string::npos) t.replace(at, key.size(), std::to_string(count));
        TxtCount->text = t;
    }
    MoneyLine(CGMoneyArea, TxtMoneyToGet, moneyToGet);
    if (auto* r = eng::RectTransform::Of(gameObject())) {
        eng::Ref<eng::RectTransform> rect(r);
        // The height is fixed at the start, so the slide changes x alone and overrides any later
        // change of y while it runs.
        const float y = r->anchoredPosition.y;
        eng::Tweens::To([rect] { return rect ? rect->anchoredPosition.x : 0.0f; },
                        [rect, y](float x) {
                            if (rect) rect->anchoredPosition = {x, y};
                        },
                        FlyXTo, FlyDuration)
            ->SetTarget(gameObject());
    }
    eng::Destroy(gameObject(), DeleyDestroy);
}

void UIKillCountTip::OnDestroy() { KillTweens(gameObject()); }

void UIEnvTrapKillTip::ShowKillTypeTip(const std::string& tipTxt, int moneyToGet) {
    if (TxtWhatKill) TxtWhatKill->text = tipTxt;
    MoneyLine(CGMoneyArea, TxtMoneyToGet, moneyToGet);
    eng::Destroy(gameObject(), DeleyDestroy);
}

void UIEnvTrapKillTip::OnDestroy() { KillTweens(gameObject()); }

// --- the controller ---

bool UIPlayerActTipCtrl::HasFight() {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    return rounds && rounds->StepFSM && FightPlayer();
}

bool UIPlayerActTipCtrl::InPlayerSteps() {
    // Dereferences the stage and its round control unchecked, so HasFight must have returned true
    // first.
    const std::string step = StageCtrl::Current()->RoundCtrl->CurrentStepName();
    return step == "FTRoundStepBeforePlayerStep" || step == "FTRoundStepPlayerStep" ||
           step == "FTRoundStepAfterPlayerStep";
}

void UIPlayerActTipCtrl::Awake() {
    // Keeps a repeated Awake from registering the handlers twice, which would count each death
    // twice.
    if (listening_) return;
    listening_ = true;
    EventManager::StartListening("AnyEnemyDie", this, &UIPlayerActTipCtrl::CheckOnAnyEnemyDieAndShow);
    EventManager::StartListening("AfterPlayerFlyCard", this, &UIPlayerActTipCtrl::CleanMultiKillSameTimeCount);
}

void UIPlayerActTipCtrl::OnDestroy() {
    if (!listening_) return;
    EventManager::StopListening("AnyEnemyDie", this, &UIPlayerActTipCtrl::CheckOnAnyEnemyDieAndShow);
    EventManager::StopListening("AfterPlayerFlyCard", this, &UIPlayerActTipCtrl::CleanMultiKillSameTimeCount);
}

void UIPlayerActTipCtrl::OnEnable() {
    // A time of -1 means nothing is due; Update acts only on times above zero.
    multiKillCount = maxShowed = cardFlyCount = maxMultiKillThisCardFly = 0;
    showNextMkstAt = showKillCountAt = -1;
    if (PlayParent)
        for (auto& c : PlayParent->children())
            if (!c->IsDestroying()) eng::Destroy(c.get());
}

void UIPlayerActTipCtrl::CleanMultiKillSameTimeCount() {
    // The next card starts counting from zero. A tip already made for this card is left alone, and
    // its due time too, so it can still appear after the reset.
    multiKillCount = 0;
    maxShowed = 0;
    maxMultiKillThisCardFly = 0;
    ++cardFlyCount;
}

void UIPlayerActTipCtrl::CheckOnAnyEnemyDieAndShow() {
    // Deaths outside the player's steps do not add to the multi-kill count. The order of the two
    // checks matters, as the second relies on the first.
    if (!HasFight() || !InPlayerSteps()) return;
    eng::Log::Info("CheckOnAnyEnemyDieAndShow");
    AddMultiKillCount();
}

void UIPlayerActTipCtrl::AddMultiKillCount() {
    ++multiKillCount;
    // Each kill pushes the streak tip back, so a burst gives one tip: with the default delay,
    // kills at 10.0 and 10.3 show it at 10.8, not at 10.5.
    showKillCountAt = eng::Time::time() + KillCountTipDelay;
}

void UIPlayerActTipCtrl::NTFEnemyNotInPlayerRoundKill() {
    eng::Log::Info("NTFNotInPlayerRoundKill");
    // Only the streak tip is scheduled; multiKillCount stays as it is, so such a kill never makes
    // a multi-kill.
    showKillCountAt = eng::Time::time() + KillCountTipDelay;
}

void UIPlayerActTipCtrl::ShowMultiKillSameTimeTip(bool withActive) {
    // Set before anything can fail, so that Update does not ask again for the same count each
    // frame, which would record the money award again.
    maxShowed = multiKillCount;
    StageCtrl* stage = StageCtrl::Current();
    const int money = stage ? stage->RecordMultiKillMoneyAward(maxShowed) : 0;
    UIMultiKillSameTimeTip* tip = CopyOf(MultiKillSameTimeTipTemplate, PlayParent.Get());
    if (!tip) return;
    eng::Log::Info("展示多杀！");
    // Update finds the tip through this reference, both to reveal it later and to replace it when
    // the count grows.
    runningMultiKillSameTimeTip = tip;
    tip->ShowAsAmt(multiKillCount, cardFlyCount, money);
    if (withActive) tip->gameObject()->SetActive(true);

    Glb* glb = GameCtrlQueries::Get().StatGLB();
    // Statistics follow the counts for which a tip is made. If the count is seen at 2 and later at
    // 3, both the double and the triple are added; if it goes from 1 to 3 between two updates,
    // only the triple is.
    if (maxShowed == 2) {
        if (glb) glb->AddStat(Glb::EGlbStatConstKeys::CNT_P_DOUBLE_KILL, 1);
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->CheckStatAndUnlockAch("ACH_CNT_DOUBLE_KILL");
    } else if (maxShowed == 3) {
        if (glb) glb->AddStat(Glb::EGlbStatConstKeys::CNT_P_TRIPLE_KILL, 1);
        Unlock("ACH_TRIPLE_KILL");
    } else if (maxShowed == 4) {
        if (glb) glb->AddStat(Glb::EGlbStatConstKeys::CNT_P_QUADRA_KILL, 1);
        Unlock("ACH_QUADRA_KILL");
    } else if (maxShowed >= 5) {
        // Several deaths between two updates can carry the count past 4 without the branch above
        // running, so the achievement is unlocked here as well.
        Unlock("ACH_QUADRA_KILL");
    }
    if (stage)
        if (Player* p = FightPlayer())
            for (const auto& card : p->LastPlayedCards) {
                if (!card) continue;
                // The key decides which achievement the card earns; cards with other keys add
                // nothing.
                const std::string& key = card->Base.LocNameKey;
                if (key == "pc_c1_stabbingAction")
                    Unlock("ACH_LUNGE_KILLING");
                else if (key == "pc_c1_jumpSlash")
                    Unlock("ACH_JUMPSLASH_KILLING");
                else if (key == "pc_c3_skl_envMagic" || key == "nc_single_forceIgnoreSelf" || key == "nc_nb8_spike" ||
                         key == "nc_woodDrop" || key == "nc_stoneFly")
                    Unlock("ACH_NATURE_PWR_DKILL");
            }
    MapFeedbackHooks::Rumble("Player_MultiKill");
}

void UIPlayerActTipCtrl::Update() {
    if (!HasFight()) return;
    const float now = eng::Time::time();
    // A single kill is no multi-kill, and a count already handled is not handled again.
    if (multiKillCount > 1 && multiKillCount > maxShowed) {
        UIMultiKillSameTimeTip* running = runningMultiKillSameTimeTip.Get();
        // A tip being destroyed counts as gone, so a new one can be made at once.
        if (running && running->gameObject()->IsDestroying()) running = nullptr;
        // A larger count replaces the tip. With the default delay, a pair at 10.0 makes a hidden
        // tip due at 10.4; a third kill at 10.2 replaces it and moves the time to 10.6, while one
        // at 10.5 finds it visible and swaps it immediately.
        if (running && running->SameTimeAmt < multiKillCount) {
            const bool wasShown = running->gameObject()->activeSelf();
            eng::Destroy(running->gameObject());
            if (wasShown) {
                ShowMultiKillSameTimeTip(true);
                showNextMkstAt = -1;
            } else {
                ShowMultiKillSameTimeTip(false);
                showNextMkstAt = now + MultiKillSameTimeTipDelay;
            }
        } else if (!running) {
            ShowMultiKillSameTimeTip(false);
            showNextMkstAt = now + MultiKillSameTimeTipDelay;
        }
    }
    if (showNextMkstAt > 0 && now >= showNextMkstAt) {
        showNextMkstAt = -1;
        // The tip may have ended while it was waiting, in which case there is nothing to reveal.
        if (runningMultiKillSameTimeTip && !runningMultiKillSameTimeTip->gameObject()->IsDestroying())
            runningMultiKillSameTimeTip->gameObject()->SetActive(true);
    }
    if (showKillCountAt > 0 && now >= showKillCountAt) {
        showKillCountAt = -1;
        if (runningKillCountTip && !runningKillCountTip->gameObject()->IsDestroying())
            eng::Destroy(runningKillCountTip->gameObject());
        runningKillCountTip = {};
        Player* p = FightPlayer();
        // The streak is read now rather than at the kill, so the tip shows the total after the
        // whole burst. A streak of 0 or 1 shows nothing, though the previous tip has already been
        // removed.
        const int streak = p ? p->EnemyContinuousKillCnt() : 0;
        if (streak > 1) {
            const int money = StageCtrl::Current()->GetContinuousKillMoneyToGet(streak);
            if (UIKillCountTip* tip = CopyOf(KillCountTipTemplate, PlayParent.Get())) {
                eng::Log::Info("展示连杀！");
                tip->gameObject()->SetActive(true);
                runningKillCountTip = tip;
                tip->ShowKillCount(streak, money);
            }
        }
    }
}

void UIPlayerActTipCtrl::ShowEnvTrapKillTip(const std::string& tipTxt, int moneyToGet, eng::Vec2 pos) {
    UIEnvTrapKillTip* tip = CopyOf(EnvTrapKillTipTemplate, PlayParent.Get());
    if (!tip) return;
    tip->gameObject()->SetActive(true);
    tip->ShowKillTypeTip(tipTxt, moneyToGet);
    // The world position is converted into the space of PlayParent, the tip's own parent; without
    // both rectangles the tip stays where its template put it.
    if (auto* r = eng::RectTransform::Of(tip->gameObject()))
        if (auto* parent = eng::RectTransform::Of(PlayParent.Get()))
            r->anchoredPosition = CanvasUtils::WorldToUI(*parent, pos);
}

// --- layout ---

UIPlayerActTipCtrl* BuildPlayerActTips(eng::GameObject* root) {
    using namespace MenuWidgets;
    const float font = 30;
    auto* ctrl = Stretched("PlayerActTipCtrl", root)->AddComponent<UIPlayerActTipCtrl>();
    eng::GameObject* play = Stretched("PlayParent", ctrl->gameObject());
    ctrl->PlayParent = play;
    eng::GameObject* templates = Node("Templates", ctrl->gameObject(), {0, 0}, {});
    // The inactive parent keeps the templates themselves from showing or playing their sound. They
    // sit beside PlayParent because OnEnable destroys whatever is under that.
    templates->SetActive(false);
    auto moneyArea = [&](eng::GameObject* parent, eng::Vec2 pos, eng::Ref<eng::GameObject>& area,
                         eng::Ref<eng::Text>& txt) {
        area = Node("CGMoneyArea", parent, {160, 40}, pos);
        txt = Label("TxtMoneyToGet", area.Get(), {160, 40}, {}, font * 0.8f);
        txt->color = {1, 0.85f, 0.2f, 1};
    };

    auto* mk = Box("MultiKillSameTimeTip", templates, {260, 150}, {0, 260}, {0.08f, 0.06f, 0.12f, 0.85f}, false);
    auto* mkTip = mk->gameObject()->AddComponent<UIMultiKillSameTimeTip>();
    mkTip->CG = mk->gameObject()->AddComponent<eng::CanvasGroup>();
    mkTip->ImgBG = mk;
    mkTip->ImgAmt = Box("ImgAmt", mk->gameObject(), {96, 96}, {-60, 10}, eng::Color::White(), false);
    mkTip->TxtAmt = Label("TxtAmt", mk->gameObject(), {110, 60}, {60, 10}, font * 1.4f);
    moneyArea(mk->gameObject(), {0, -55}, mkTip->CGMoneyArea, mkTip->TxtMoneyToGet);
    ctrl->MultiKillSameTimeTipTemplate = mkTip;

    auto* kc = Box("KillCountTip", templates, {260, 80}, {-520, 160}, {0.08f, 0.06f, 0.12f, 0.85f}, false);
    auto* kcTip = kc->gameObject()->AddComponent<UIKillCountTip>();
    kcTip->TxtCount = Label("TxtCount", kc->gameObject(), {250, 40}, {0, 14}, font);
    moneyArea(kc->gameObject(), {0, -22}, kcTip->CGMoneyArea, kcTip->TxtMoneyToGet);
    // The copy starts at the template's x of -520 and slides to -230, which is 290 units in the
    // default 0.3 seconds.
    kcTip->FlyXTo = -230;
    ctrl->KillCountTipTemplate = kcTip;

    auto* env = Node("EnvTrapKillTip", templates, {260, 80}, {});
    auto* envTip = env->AddComponent<UIEnvTrapKillTip>();
    envTip->CG = env->AddComponent<eng::CanvasGroup>();
    envTip->TxtWhatKill = Label("TxtWhatKill", env, {260, 40}, {0, 14}, font * 0.9f);
    moneyArea(env, {0, -22}, envTip->CGMoneyArea, envTip->TxtMoneyToGet);
    ctrl->EnvTrapKillTipTemplate = envTip;
    return ctrl;
}
