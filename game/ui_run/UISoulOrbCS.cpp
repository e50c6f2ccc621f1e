/*
 * Sells run effects for the profile's soul orbs and holds the path map still meanwhile. OpenShop
 * activates the object, puts the wares back on sale, redraws them and grows the panel out of the
 * map's start node. A purchase goes from TryToBuy through the configured effect to payment and
 * save, then back through the canvas to the controller, which redraws balance and wares. CloseMe
 * just deactivates the object, so the closing work has to sit in OnDisable, which reads the wares'
 * sold-out flags.
 */
#include "game/ui_run/UISoulOrbCS.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/RunHudScreens.h"

namespace {
GameProfileData* Profile() { return GameCtrlQueries::Get().Profile(); }
UISoulOrbCSCtrl* Stall() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->SoulOrbCSCtrl.Get() : nullptr;
}
void PlaySound(const char* path) {
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource(path, true, true, true);
}
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// With Price 30, 30 orbs are enough and 29 return without sound or redraw. The effect is made and
// run before payment, so it still sees the full balance.
void UISoulOrbCSItem::TryToBuy() {
    GameProfileData* profile = Profile();
    if (!profile || profile->SoulOrbsAmt < Price) return;
    std::unique_ptr<LogicEffect> effect;
    if (LogicEffectConf.IsValidConf()) effect = ObjectMaker::MakeObjectByName<LogicEffect>(LogicEffectConf.ClassName);
    if (effect) {
        effect->ParseParamsStr(LogicEffectConf.StrParams);
        effect->RunEffect();
    } else {
        // Nothing was given: nothing is charged.
        eng::Log::Warning("UISoulOrbCSItem: the effect \"" + LogicEffectConf.ClassName + "\" of \"" + Key +
                          "\" cannot be made; nothing sold");
    }
    // A ware with IsCostAndSoldInLE skips this block. Its effect has to charge the orbs itself and
    // then call SetSoldOut, which marks and saves but takes no payment.
    if (effect && !IsCostAndSoldInLE) {
        profile->CostSoulOrbs(Price);
        soldOut = true;
        // The profile has paid: the run keeps what it bought even when it ends before the stall.
        GameInterruptSaveLoad::SaveInterruptGamePlay();
    }
    // The whole stall is redrawn because one payment can change the other prices: with 50 orbs,
    // buying a ware for 30 leaves 20, and a ware for 25 turns to ClrPriceNotOK.
    if (UISoulOrbCSCtrl* stall = Stall()) stall->RefreshDisp();
    PlaySound("UI/CSShopBuy");
}

void UISoulOrbCSItem::SetSoldOut() {
    soldOut = true;
    GameInterruptSaveLoad::SaveInterruptGamePlay();
    if (UISoulOrbCSCtrl* stall = Stall()) stall->RefreshDisp();
}

void UISoulOrbCSItem::RefreshDisp() {
    const GameProfileData* profile = Profile();
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(Key);
    if (TxtPrice) {
        TxtPrice->text = std::to_string(Price);
        TxtPrice->color = profile && profile->SoulOrbsAmt >= Price ? ClrPriceOK : ClrPriceNotOK;
    }
    Show(GOBtnPurchase, !soldOut);
    Show(GOSoldOut, soldOut);
}

// A filled CSItemArr wins over the children of CSItemParent, even if its entries are null and the
// result is empty. The pointers are borrowed from the scene.
std::vector<UISoulOrbCSItem*> UISoulOrbCSCtrl::Items() const {
    std::vector<UISoulOrbCSItem*> out;
    if (!CSItemArr.empty()) {
        for (const auto& ware : CSItemArr)
            if (ware) out.push_back(ware.Get());
        return out;
    }
    eng::GameObject* parent = CSItemParent.Get();
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* item = parent->GetChild(i)->GetComponent<UISoulOrbCSItem>()) out.push_back(item);
    return out;
}

void UISoulOrbCSCtrl::OpenShop() {
    gameObject()->SetActive(true);
    // Once filled, the array is kept for later openings, so wares added under the parent
    // afterwards are not picked up.
    if (CSItemArr.empty())
        if (eng::GameObject* parent = CSItemParent.Get())
            for (UISoulOrbCSItem* ware : parent->GetComponentsInChildren<UISoulOrbCSItem>()) CSItemArr.emplace_back(ware);
    // Must come before RefreshDisp, which would otherwise draw the sold-out marks of the last
    // opening.
    for (UISoulOrbCSItem* ware : Items()) ware->ResetMe();
    RefreshDisp();
    PathMapV3Ctrl* map = RunHud::RunPathMap();
    PathMapV3Node* start = map ? map->GetStartNode() : nullptr;
    eng::GameObject* panel = GOPanelArea.Get();
    // Leaves before GONoActArea is shown, since without the animation no callback would hide it
    // again. The stall is already open and drawn here.
    if (!start || !panel) return;
    Show(GONoActArea, true);
    panel->transform().SetPosition(start->gameObject()->transform().position());
    panel->transform().SetLocalScale({0, 0});
    eng::Tweens::DOScale(panel, 1.0f, FadeInDuration);
    eng::Ref<UISoulOrbCSCtrl> self = this;
    if (eng::Tween* move = eng::Tweens::DOLocalMove(panel, {0, 0}, FadeInDuration))
        move->OnComplete([self] {
            if (self) Show(self->GONoActArea, false);
        });
}

void UISoulOrbCSCtrl::RefreshDisp() {
    const GameProfileData* profile = Profile();
    if (TxtSoulOrbAmt) TxtSoulOrbAmt->text = std::to_string(profile ? profile->SoulOrbsAmt : 0);
    for (UISoulOrbCSItem* ware : Items()) ware->RefreshDisp();
}

void UISoulOrbCSCtrl::CloseMe() { gameObject()->SetActive(false); }

void UISoulOrbCSCtrl::OnEnable() {
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(false);
}

// Repeated each frame so that other code allowing movement while the stall is open is overruled.
void UISoulOrbCSCtrl::Update() {
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(false);
}

void UISoulOrbCSCtrl::OnDisable() {
    // The object can also be disabled when no run controller exists; session, save, map and sound
    // are then left alone.
    if (!GameCtrlQueries::Get().HasRunCtrl()) return;
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->OpenedSoulOrbCS = true;
    bool anySold = false;
    for (UISoulOrbCSItem* ware : Items()) anySold = anySold || ware->SoldOut();
    if (anySold) GameInterruptSaveLoad::SaveInterruptGamePlay();
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(true);
    PlaySound("UI/Click/Base");
}
