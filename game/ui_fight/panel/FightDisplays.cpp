/*
 * Writes the player's fight state onto the panel: action points, threat, played ability cards,
 * health, attack mode, combo, round banner and speed. Some displays are handed new amounts by
 * their callers and keep the last one, so that a preview can be drawn from it; others look the
 * player up through the current stage in Update and leave early while there is none. Null-tolerant
 * helpers let a display run with parts unset. Hover handlers fill a shared item tip on enter and
 * hide it on exit. The banner holds its caller's callback until its time is up or the next banner
 * replaces it.
 */
#include "game/ui_fight/panel/FightDisplays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/ThreatDealers.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/CanvasWidgets.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/UILegendArtifactList.h"

namespace {
// Null when there is no current stage or its runtime player is not a Player, so callers test the
// result on each use.
Player* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

// Compares the object's own flag, not its parents', so a part can be switched while its bar is
// hidden. Equal states are skipped, which suits the displays that call this every frame.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

// The hover tips of the panel's displays are anchored to the panel.
eng::GameObject* FightPanelObject() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->gameObject() : nullptr;
}

// The same rule for a component reference: it switches the object that the component sits on.
template <class T>
void SetShownOf(const eng::Ref<T>& c, bool shown) {
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}
}  // namespace

// ---- UIAPDispCtrl ----

void UIAPDispCtrl::RefreshAPStyle() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess) return;
    const bool wizard = sess->IsWizard();
    if (TxtAPTitle) TxtAPTitle->text = eng::Localization::Translate(wizard ? "w_prop_mp" : "w_prop_ap");
    // The two dot templates swap roles by class. Without a session the method has already
    // returned, and the bar keeps the template it had.
    const eng::Ref<UIDot>& use = wizard ? DotTmpltMana : DotTmpltAP;
    const eng::Ref<UIDot>& hide = wizard ? DotTmpltAP : DotTmpltMana;
    SetShownOf(hide, false);
    if (DotsBar && use) DotsBar->DotTmplt = use;
}

// A maximum of 99 is left out of the text: 7 of 99 reads "x 7", while 7 of 8 reads "x (7/8)".
std::string UIAPDispCtrl::PlainTxt() const {
    return maxAmt == 99 ? "x " + std::to_string(currAmt)
                        : "x (" + std::to_string(currAmt) + "/" + std::to_string(maxAmt) + ")";
}

// Stores both amounts first, because PlainTxt and a later PreviewCost read them. The threshold
// itself counts as text: with the default of 6, an amount of 5 shows dots and 6 shows the number.
void UIAPDispCtrl::RefreshAmt(int amt, int maxA) {
    currAmt = amt;
    maxAmt = maxA;
    if (amt < ChangeToTxtWhenN) {
        if (DotsBar) {
            DotsBar->RefreshAmt(amt);
            SetShownOf(DotsBar, true);
        }
        SetShown(MoreAPDisp, false);
    } else {
        if (TxtAPVal) TxtAPVal->text = PlainTxt();
        SetShown(MoreAPDisp, true);
        SetShownOf(DotsBar, false);
    }
    RefreshAPStyle();
}

// Chooses dots or text by the same test as RefreshAmt, so the preview lands on the part that is
// showing. The text is rebuilt from PlainTxt each time: 7 of 8 with cost 2 gives "x (7/8)(-2)",
// cost 3 then replaces it, and cost 0 clears it.
void UIAPDispCtrl::PreviewCost(int cost) {
    if (currAmt < ChangeToTxtWhenN) {
        if (DotsBar) DotsBar->PreviewCost(cost);
        return;
    }
    if (TxtAPVal) TxtAPVal->text = cost < 1 ? PlainTxt() : PlainTxt() + "(-" + std::to_string(cost) + ")";
}

// ---- UIThreatDispCtrl ----

void UIThreatDispCtrl::RefreshAmt(int amt, bool willTakeEff) {
    // Kept as the base that PreviewChange writes its bracket after.
    currAmt = amt;
    if (TxtVal) {
        TxtVal->text = "x " + std::to_string(amt);
        TxtVal->color = willTakeEff ? eng::Color{1, 0, 0, 1} : eng::Color::White();
    }
    SetShownOf(ImgRed, willTakeEff);
    SetShownOf(ImgGreen, !willTakeEff);
}

void UIThreatDispCtrl::PreviewChange(int add, bool willTakeEff) {
    // A change of 0 leaves the text as it stands; it is RefreshAmt that writes the plain amount
    // back.
    if (!TxtVal || add == 0) return;
    if (add > 0) {
        TxtVal->text = "x " + std::to_string(currAmt) + "(+" + std::to_string(add) + ")";
        if (willTakeEff) TxtVal->color = {1, 0, 0, 1};
    } else {
        // The minus sign is part of the text, so the number is negated first: at threat 5 a change
        // of -2 reads "x 5(-2)".
        TxtVal->text = "x " + std::to_string(currAmt) + "(-" + std::to_string(-add) + ")";
    }
}

// The saved flag reads as 0 until it is first written. OnEnable calls this, so the tip returns on
// each showing until a hover has saved a 1.
void UIThreatDispCtrl::CheckAndShowFirstTip() {
    if (!GOFirstTip) return;
    const int ok = GameAppData::Instance()->Load<int>("TricksterFirstCurseTipOK", 0);
    SetShown(GOFirstTip, ok == 0);
}

// The threat tip: its description, then each threat dealer's line, those the threat has reached in
// gold.
std::string ThreatTipContent() {
    std::string content = eng::Localization::Translate("w_threat_desc");
    Player* player = FightPlayer();
    // Any player without a trickster controller gets the description alone, and so does a
    // trickster without dealers.
    if (!player || !player->TricksterCtrl) return content;
    const int threat = player->TricksterCtrl->GetThreat();
    const auto dealers = player->TricksterCtrl->GetAllThreatDealers();
    if (dealers.empty()) return content;
    content += "\n";
    for (size_t i = 0; i < dealers.size(); ++i) {
        const std::string line = dealers[i]->ToString();
        // A dealer whose value equals the threat counts as reached: at threat 5 those at 3 and 5
        // are gold and one at 8 is plain. Line breaks go between the lines, none after the last.
        content += dealers[i]->RunAtVal <= threat ? "<color=#FFE56AFF>" + line + "</color>" : line;
        if (i + 1 < dealers.size()) content += "\n";
    }
    return content;
}

void UIThreatDispCtrl::OnPointerEnter(eng::PointerEventData&) {
    if (UIItemTip* tip = CanvasItemTip())
        tip->SetDisp(eng::Localization::Translate("w_threat"), ThreatTipContent(), FightPanelObject());
    // A hover counts as having seen the first tip if the tip is active along with its parents. The
    // saved 1 is what stops CheckAndShowFirstTip from showing it again.
    if (GOFirstTip && GOFirstTip->activeInHierarchy()) {
        GameAppData::Instance()->Save<int>("TricksterFirstCurseTipOK", 1);
        GOFirstTip->SetActive(false);
    }
}

void UIThreatDispCtrl::OnPointerExit(eng::PointerEventData&) { HideCanvasItemTip(); }

// ---- UIAbilityListShow ----

void UIAbilityListShow::RefreshAmt() {
    if (!TxtAbCardAmt) return;
    StageCtrl* stage = StageCtrl::Current();
    UIPanelGamePlay* panel = FightPanel();
    UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
    // Without a stage or a hand the count is 0, which hides the number below instead of writing
    // "0".
    const size_t n = stage && hand ? hand->Deck().AbilityList.size() : 0;
    if (n > 0) TxtAbCardAmt->text = std::to_string(n);
    SetShown(TxtAbCardAmt->gameObject(), n > 0);
}

void UIAbilityListShow::OnPointerEnter(eng::PointerEventData&) {
    if (UIItemTip* tip = CanvasItemTip())
        tip->SetDisp(eng::Localization::Translate("ui_abEntry"), eng::Localization::Translate("ui_abEntry_desc"),
                     FightPanelObject());
}

void UIAbilityListShow::OnPointerExit(eng::PointerEventData&) { HideCanvasItemTip(); }

void UIAbilityListShow::OnPointerClick(eng::PointerEventData&) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // The map can forbid looking into piles, and a viewer that is already open keeps what it
    // shows.
    if (!map || !map->CanViewStack) return;
    UICardListDispV3* viewer = CanvasCardListDisp();
    if (!viewer || viewer->IsOpen()) return;
    viewer->ShowUsedAbilityCards();
}

// ---- UIPlayerTopPropCtrl ----

int UIPlayerTopPropCtrl::BorderIdxByFill(float fill) {
    // Each bound belongs to the lower band: 0.25 gives 2, 0.5 gives 1 and 0.51 gives 0. The lowest
    // band is tested first, or a fill of 0.2 would stop at 1.
    if (fill <= 0.25f) return 2;
    if (fill <= 0.5f) return 1;
    return 0;
}

// Does nothing while the bar is off; OnEnable writes the name when it comes back, in the language
// then in use.
void UIPlayerTopPropCtrl::RefreshName() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (sess && TxtCharactorName && isActiveAndEnabled())
        TxtCharactorName->text = eng::Localization::Translate(sess->CharactorCategoryKey);
}

void UIPlayerTopPropCtrl::Start() {
    // An id of 0 or more means the listener is registered, so a repeated call adds no second one.
    if (languageListener >= 0) return;
    eng::Ref<UIPlayerTopPropCtrl> self = this;
    languageListener = eng::Localization::AddLanguageChangedListener([self] {
        if (self) self->RefreshName();
    });
}

void UIPlayerTopPropCtrl::OnDestroy() {
    // The id goes back to -1 afterwards, so the same listener is not removed twice.
    if (languageListener >= 0) eng::Localization::RemoveLanguageChangedListener(languageListener);
    languageListener = -1;
}

void UIPlayerTopPropCtrl::RefreshPortrait() {
    if (GameSessionData* sess = GameCtrlQueries::Get().Session(); sess && ImgPortrait)
        ImgPortrait->sprite = eng::Sprite::Load(PlayerCharactorDefine::ClassPortraitPath(sess->CharactorCategoryKey));
}

void UIPlayerTopPropCtrl::OnEnable() {
    if (LAList) LAList->ShowLAList();
    RefreshName();
    RefreshPortrait();
    // Characters other than the two named in Update keep this normal border for as long as the bar
    // shows.
    SetShown(GOHPBorderNormal, true);
    SetShown(GOHPBorderP50, false);
    SetShown(GOHPBorderP25, false);
    SetShown(GOMoneyDisp, false);
}

void UIPlayerTopPropCtrl::Update() {
    // The panel's layout sets the image after the control first wakes.
    if (ImgPortrait && !ImgPortrait->sprite) RefreshPortrait();
    if (TxtCharactorName) {
        // The list can hold empty references, so its size is not enough: the name gives way when
        // at least one row is set.
        bool hasRows = false;
        if (HSListCtrl* list = HSCtrl.Get())
            for (const auto& row : list->uihsList) hasRows = hasRows || static_cast<bool>(row);
        SetShownOf(TxtCharactorName, !hasRows);
    }
    Player* player = FightPlayer();
    // The portrait and name above are kept up without a player; everything below needs one.
    if (!player) return;
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    const float fill = player->GetHPFillRate();
    if (TxtMoneyAmt && sess) TxtMoneyAmt->text = std::to_string(sess->Money);
    if (SldHPBar) SldHPBar->SetValueWithoutNotify(fill);
    if (TxtHPVal) TxtHPVal->text = std::to_string(player->HPCurr) + " / " + std::to_string(player->GetHPMax());
    const int def = player->GetDefenseVal();
    if (TxtDefenseVal) TxtDefenseVal->text = std::to_string(def);
    SetShown(GODefense, def > 0);
    if (sess && (sess->CharactorNameKey == "Warrior_Berserker" || sess->CharactorNameKey == "Warrior_Vagrant")) {
        const int idx = BorderIdxByFill(fill);
        SetShown(GOHPBorderP25, idx == 2);
        SetShown(GOHPBorderP50, idx == 1);
        SetShown(GOHPBorderNormal, idx == 0);
    }
    // The money text was already written above; whether it is seen depends on this item being in a
    // backpack slot.
    bool pay2Win = false;
    if (sess && sess->ItemBackpack)
        for (const auto& item : sess->ItemBackpack->ItemSlots)
            pay2Win = pay2Win || (item && item->Key == "item_pay2Win");
    SetShown(GOMoneyDisp, pay2Win);
}

// ---- UIMageOffensiveModeDisp ----

void UIMageOffensiveModeDisp::OnEnable() {
    // With both icons off, the first Update after a showing sees its icon as newly shown, so the
    // flash plays then as well as on a change of mode.
    SetShownOf(ImgIconProjectile, false);
    SetShownOf(ImgIconTargeted, false);
    SetShownOf(BtnSwitchOnInit, false);
}

void UIMageOffensiveModeDisp::Update() {
    Player* player = FightPlayer();
    MagePlayerCtrl* mage = player ? player->MageCtrl : nullptr;
    if (!mage) return;
    const bool projectile = mage->MageOffensiveMode() == MagePlayerCtrl::EMageOffensiveMode::Projectile;
    const eng::Ref<eng::Image>& shown = projectile ? ImgIconProjectile : ImgIconTargeted;
    // The icon's own active flag serves as the memory of the last mode, so the flash starts once
    // per change and not every frame.
    if (shown && !shown->gameObject()->activeSelf()) {
        shown->gameObject()->SetActive(true);
        if (ImgAnim) {
            ImgAnim->sprite = shown->sprite;
            PlayIconFlash(ImgAnim.Get(), SwitchAnimDuration);
        }
    }
    SetShownOf(projectile ? ImgIconTargeted : ImgIconProjectile, false);
    SetShownOf(BtnSwitchOnInit, !player->HasInitOnPlayStart());
}

// Changes the player's mode only; the icons follow when Update next reads it.
void UIMageOffensiveModeDisp::SwitchMageOffenseMode() {
    Player* player = FightPlayer();
    if (player && player->MageCtrl) player->MageCtrl->SwitchMode();
}

// ---- UIStarshieldComboDisp ----

void UIStarshieldComboDisp::OnEnable() { SetShown(DispGO, false); }

void UIStarshieldComboDisp::Update() {
    // Looked up each frame until found, then kept.
    if (!spc)
        if (Player* player = FightPlayer()) spc = player->StarshieldCtrl;
    if (!spc) {
        SetShown(DispGO, false);
        return;
    }
    // Bounded by both the player's maximum and the pips that exist. With three steps and a combo
    // of 2, pips 0 and 1 are lit and pip 2 is off.
    const int steps = std::min(spc->MaxCombo, static_cast<int>(ComboGOArr.size()));
    for (int k = 0; k < steps; ++k) SetShown(ComboGOArr[k], k < spc->CurrCombo());
    SetShown(DispGO, true);
}

// ---- UIRoundTip ----

void UIRoundTip::ShowPlayerRoundTip(std::function<void()> onTipEnd) { Show(true, std::move(onTipEnd)); }
void UIRoundTip::ShowEnemyRoundTip(std::function<void()> onTipEnd) { Show(false, std::move(onTipEnd)); }

void UIRoundTip::Show(bool player, std::function<void()> onTipEnd) {
    SetShown(PlayerRoundTipGO, player);
    SetShown(EnemyRoundTipGO, !player);
    // A banner cut short by the next one still lets its step go on.
    if (auto prev = std::move(onEnd)) prev();
    onEnd = std::move(onTipEnd);
    elapsed = 0;
    if (CGTip) {
        CGTip->alpha = 0;
        CGTip->gameObject()->SetActive(true);
    }
}

void UIRoundTip::Update() {
    // A negative time means that no banner is running; IsShowing reads the same mark.
    if (elapsed < 0) return;
    elapsed += eng::Time::deltaTime();
    // With the defaults the banner fades in until 0.5 s, stays until 1.5 s and is gone at 2 s; at
    // 1.75 s its alpha is 0.5. A fade of zero length is guarded against dividing by zero.
    const float stayEnd = FadeInDuration + StayDuration;
    const float end = stayEnd + FadeOutDuration;
    float alpha = 1;
    if (elapsed < FadeInDuration)
        alpha = FadeInDuration > 0 ? elapsed / FadeInDuration : 1;
    else if (elapsed > stayEnd)
        alpha = FadeOutDuration > 0 ? std::max(0.0f, 1 - (elapsed - stayEnd) / FadeOutDuration) : 0;
    if (CGTip) CGTip->alpha = alpha;
    if (elapsed < end) return;
    // Reset before the callback runs, so a callback that starts the next banner does not have its
    // new time overwritten.
    elapsed = -1;
    if (CGTip) CGTip->gameObject()->SetActive(false);
    if (auto fn = std::move(onEnd)) fn();
}

// ---- UIGameSpeedBtn ----

void UIGameSpeedBtn::SetPlaySpeed(float speed) {
    // Matches within 0.1 instead of exactly, and the first entry that fits wins: 1.45 selects an
    // entry of 1.5.
    for (size_t i = 0; i < SpeedConfs.size(); ++i)
        if (std::fabs(SpeedConfs[i].Speed - speed) <= 0.1f) {
            currIdx = static_cast<int>(i);
            RefreshDisp();
            return;
        }
    currIdx = 0;
}

void UIGameSpeedBtn::RefreshDisp() {
    if (currIdx < 0 || currIdx >= static_cast<int>(SpeedConfs.size())) return;
    const SpeedConf& conf = SpeedConfs[currIdx];
    if (ImgBtn && !conf.SpriteBtn.empty()) ImgBtn->sprite = eng::Sprite::Load(conf.SpriteBtn);
    if (TxtSpeed) {
        // std::to_string gives six decimals, so trailing zeros and then a bare point are cut:
        // 1.500000 becomes "1.5" and 2.000000 becomes "2".
        std::string s = std::to_string(conf.Speed);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        TxtSpeed->text = "x" + s;
    }
}

float UIGameSpeedBtn::GetCurrSpeed() const {
    // Falls back to normal speed, 1, when there are no entries.
    return currIdx >= 0 && currIdx < static_cast<int>(SpeedConfs.size()) ? SpeedConfs[currIdx].Speed : 1;
}

void UIGameSpeedBtn::SwitchFTPlaySpeedConf() {
    if (SpeedConfs.empty()) return;
    currIdx = currIdx + 1 >= static_cast<int>(SpeedConfs.size()) ? 0 : currIdx + 1;
    RefreshDisp();
}
