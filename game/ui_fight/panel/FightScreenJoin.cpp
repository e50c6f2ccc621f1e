/*
 * Connects the fight's logic to its screen: each class here implements an interface that the
 * combat code calls, and forwards the call to a widget of the fight panel. The panel is looked up
 * again on every call and nothing is cached, so the calls may come before the panel exists or
 * after it is gone. A missing widget makes a call do nothing or return a neutral answer, except
 * for the round banners, which must still run their callback. The functions at namespace scope
 * hand out one shared, stateless instance of each implementation.
 */
#include "game/ui_fight/panel/FightScreenJoin.h"

#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/PlayerScreen.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/creatures/CreatureDisplays.h"
#include "game/core/PoolItems.h"
#include "game/fight/RoundServices.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDisplays.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/ThingDisplays.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_fight/panel/UIStageActorHUDCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// Null when there is no canvas yet, when its panel slot is empty, or when the object in the slot
// is of another type. Callers have to test the result each time.
UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

UIItemV3UsageCtrl* ItemBar() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->ItemUsageCtrl.Get() : nullptr;
}

UICardPickCtrlUtil* PickOverlay() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->CardPickCtrlUtil.Get() : nullptr;
}

// Accepts null, so the display methods below can pass their creature on untested and need only
// check the HUD they get back.
ActorHUDCtrl* HUDOf(OFTCanBeHit* thing) { return thing ? thing->ActorHUD.Get() : nullptr; }

// The banner, or the step goes on at once when the panel has none.
void ShowBanner(bool player, std::function<void()> onEnd) {
    UIPanelGamePlay* panel = FightPanel();
    UIRoundTip* tip = panel ? panel->RoundTip.Get() : nullptr;
    // A banner that is inactive, itself or through a parent, counts as missing. The round steps
    // wait for onEnd, so it has to be called here or the fight would stop at this step.
    if (!tip || !tip->gameObject()->activeInHierarchy()) {
        if (onEnd) onEnd();
        return;
    }
    // Only one branch runs, so onEnd is moved from just once.
    player ? tip->ShowPlayerRoundTip(std::move(onEnd)) : tip->ShowEnemyRoundTip(std::move(onEnd));
}

class FightScreenEnemyDisplaysImpl : public EnemyDisplays {
public:
    void SetEnemyPlan(Enemy* e, const std::shared_ptr<CardV3Define>& card, bool withShow) override {
        if (ActorHUDCtrl* hud = HUDOf(e)) hud->SetEnemyPlan(card, withShow);
    }
    void HideEnemyPlan(Enemy* e) override {
        if (ActorHUDCtrl* hud = HUDOf(e)) hud->HideEnemyPlan();
    }
    void ShowMyTurnTip(Creature* c) override {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->ShowMyTurnTip();
    }
    void HideMyTurnTip(Creature* c) override {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->HideMyTurnTip();
    }
    // The enemy is tested along with the panel because its position is read for the place of the
    // tip.
    void ShowEnvTrapKillTip(Enemy* e, const std::string& txt, int money) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->PlayerActTipCtrl && e)
            panel->PlayerActTipCtrl->ShowEnvTrapKillTip(txt, money, e->transform().position());
    }
    void NTFEnemyNotInPlayerRoundKill(Enemy*) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->PlayerActTipCtrl)
            panel->PlayerActTipCtrl->NTFEnemyNotInPlayerRoundKill();
    }
};

class FightScreenCreatureDisplaysImpl : public CreatureDisplays {
public:
    // The creature is not used: the place and direction of the tip come from the values in `from`.
    void PlayDamageTip(Creature*, const DamageTip& from) override {
        UIPanelGamePlay* panel = FightPanel();
        if (!panel || !panel->DamageTipCtrl) return;
        UIDamageTipCtrl::DamageTipParamDefine tip;
        // The kind is carried over by its number, so both enumerations must give the same value to
        // the same kind. Inserting an entry in one of them alone would show the wrong kind of tip
        // without a compile error.
        tip.DamageType = static_cast<UIDamageTipCtrl::DamageTipParamDefine::EDamageType>(from.DamageType);
        tip.DamageVal = from.DamageVal;
        tip.DamagePercentOfMax = from.DamagePercentOfMax;
        tip.BodyCenterPos = from.BodyCenterPos;
        tip.FlyToDirection = from.FlyToDirection;
        panel->DamageTipCtrl->PlayDamageTipOnThingPos(tip);
    }
    void ShowPropsAndDelayHide(Creature* c) override {
        if (ActorHUDCtrl* hud = HUDOf(c)) hud->ReqShowPropsAndDelayHide(2);
    }
    // The HUD can exist without a holding-state part, so both are tested before the change is
    // passed on.
    void HSChangeToHUD(Creature* c, const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op) override {
        if (ActorHUDCtrl* hud = HUDOf(c); hud && hud->HoldingStateHUD) hud->HoldingStateHUD->ReceiveHSChangeNTF(hs, op);
    }
};

class FightScreenHSDisplaysImpl : public HSDisplays {
public:
    void RefreshPlayerHSList() override {
        if (UIPanelGamePlay* p = FightPanel(); p && p->PlayerHSList) p->PlayerHSList->RefreshShowAllHS();
    }
    void PooledEffect(const std::string& path, ::Crdnt at) override {
        // From the pool under the stage, back in the pool once it has played.
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = StageCtrl::CurrentMap();
        // All three are needed before anything is spawned: the stage is the effect's parent, the
        // map turns the cell into a position, and the template must exist under this path. If one
        // is missing the effect is skipped.
        if (!stage || !map || !eng::Templates::Exists(path)) return;
        if (eng::GameObject* go = SpawnTimedEffect(path, stage->gameObject()))
            go->transform().SetPosition(map->GetPosOnTile(at, false));
    }
    void HideEnemyPlans(bool hide) override {
        StageCtrl* stage = StageCtrl::Current();
        if (!stage) return;
        // Enemies without a HUD are passed over. The same loop serves both directions: true hides
        // each plan, false shows it again.
        for (Enemy* e : stage->GetAllEnemies(true))
            if (ActorHUDCtrl* hud = HUDOf(e)) hide ? hud->HideEnemyPlan() : hud->ShowEnemyPlan();
    }
};

// The item bar, as the player and the round steps ask for it.
class ScreenItemBar final : public FightItemBar {
public:
    // Null stands both for no item bar and for whatever the bar itself reports as no card in use.
    std::shared_ptr<CardV3Define> CardInUse() const override {
        UIItemV3UsageCtrl* bar = ItemBar();
        return bar ? bar->GetCardDefineInUsingItem() : nullptr;
    }
    void UnselectCurrItem(bool refresh) override {
        if (UIItemV3UsageCtrl* bar = ItemBar()) bar->UnselectCurrItem(refresh);
    }
    void Init() override {
        if (UIItemV3UsageCtrl* bar = ItemBar()) bar->InitItems();
    }
    void RemoveCurrUsingItem() override {
        if (UIItemV3UsageCtrl* bar = ItemBar()) bar->RemoveCurrUsingItem();
    }
    // Answers false when there is no bar, no item in use or no definition on the item, so only an
    // item whose definition sets the flag is reported as removed ahead of its effects.
    bool InUseRemovedBeforeEffects() const override {
        UIItemV3UsageCtrl* bar = ItemBar();
        UIItemV3* item = bar ? bar->CurrUsingItem() : nullptr;
        return item && item->ItemDefine && item->ItemDefine->ShouldRmvBeforUseEffects;
    }
    void RemoveItem(ItemsV3Define& item) override {
        if (UIItemV3UsageCtrl* bar = ItemBar()) bar->RemoveTheItem(item);
    }
};

// The fight panel, as the player and the round steps ask for it.
class ScreenPlayerPanel final : public PlayerScreen {
public:
    void ShowAsPlayerSetPosToStart() override {
        if (UIPanelGamePlay* p = FightPanel()) p->ShowAsPlayerSetPosToStart();
    }
    void ShowPlayStartWidgets() override {
        if (UIPanelGamePlay* p = FightPanel()) p->ShowOnPlayStart();
    }
    // True even while the panel is absent, which is sound because ShowBanner then calls onEnd at
    // once and a caller waiting for the banner still goes on.
    bool HasRoundTip() const override { return true; }
    void ShowPlayerRoundTip(std::function<void()> onEnd) override { ShowBanner(true, std::move(onEnd)); }
    // Tests the whole parent chain, so an overlay that is active itself but sits under a hidden
    // parent counts as not shown.
    bool IsCardPickPanelShown() const override {
        UICardPickCtrlUtil* pick = PickOverlay();
        return pick && pick->gameObject()->activeInHierarchy();
    }
    void RefreshAllPropWidgets() override {
        if (UIPanelGamePlay* p = FightPanel()) p->RefreshAllPropThings();
    }
    void CleanHSList() override {
        if (UIPanelGamePlay* p = FightPanel(); p && p->PlayerHSList) p->PlayerHSList->CleanAll();
    }
    void BindHSList(Player* player) override {
        if (UIPanelGamePlay* p = FightPanel(); p && p->PlayerHSList) p->PlayerHSList->SetCreature(player);
    }
    void HSListOperate(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op) override {
        if (UIPanelGamePlay* p = FightPanel(); p && p->PlayerHSList) p->PlayerHSList->OnOperateSomeHS(hs, op);
    }
};
}  // namespace

// The instance is made on the first call and lives until the program ends, so callers may keep the
// reference. It holds no fields, so nothing carries over from one fight to the next.
PlayerScreen& FightScreenPlayerPanel() {
    static ScreenPlayerPanel panel;
    return panel;
}

FightItemBar& FightScreenItemBar() {
    static ScreenItemBar bar;
    return bar;
}

HSDisplays& FightScreenHSDisplays() {
    static FightScreenHSDisplaysImpl displays;
    return displays;
}

CreatureDisplays& FightScreenCreatureDisplays() {
    static FightScreenCreatureDisplaysImpl displays;
    return displays;
}

EnemyDisplays& FightScreenEnemyDisplays() {
    static FightScreenEnemyDisplaysImpl displays;
    return displays;
}

namespace {
// Has to equal the number TutorialCurrentStep gives for this wait. At step 28 or 30 the method
// below returns false and leaves the tutorial alone, so renumbering the steps means changing this
// too.
constexpr int kTutWaitBeforePlayerRound = 29;
// The round loop's asks of the fight screen: the enemies' round banner, the arrivals' words and
// the extra tutorial tips.
class ScreenRoundServices final : public RoundServices {
public:
    void ShowEnemyRoundTip(std::function<void()> onEnd) override { ShowBanner(false, std::move(onEnd)); }
    // The argument is ignored; the panel is only told to refresh its round number and its property
    // widgets.
    void RefreshRoundDisplays(int) override {
        if (UIPanelGamePlay* p = FightPanel()) {
            p->RefreshRoundNum();
            p->RefreshAllPropThings();
        }
    }
    // Goes through a free function and not through FightPanel, so any check for a missing panel is
    // not made here.
    void ShowSpawnWord(::Crdnt at, const std::string& word, float delay, SpawnWordPopPos::EPopPosType type) override {
        ShowSpawnWordOnFightPanel(at, word, delay, type);
    }
    void ShowWeatherTip(StageKinds::EWeather weather) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->WeatherTip) panel->WeatherTip->ShowWeatherTip(weather);
    }
    // The tutorial's wait before the player's round: the enemies have acted.
    bool TutorialTakesAfterEnemyStep() override {
        // At any other step nothing is changed and false tells the round loop that the tutorial
        // did not take over.
        if (PlayerRunServices::Get().TutorialCurrentStep() != kTutWaitBeforePlayerRound) return false;
        // Tips are closed before the step advances; in the other order, closing could also remove
        // a tip that the new step has just opened.
        PlayerRunServices::Get().TutorialCloseAllTips();
        PlayerRunServices::Get().TutorialGoNextStep();
        return true;
    }
    void OpenExtraTip(const std::string& goName) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->ExtraTut) panel->ExtraTut->OpenTip(goName);
    }
};
}  // namespace

RoundServices& FightScreenRoundServices() {
    static ScreenRoundServices services;
    return services;
}

namespace {
// A hittable thing's head display comes from the stage display controller.
class ScreenThingDisplays final : public ThingDisplays {
public:
    // The owner arrives as a reference, so it is never null here, and its address is passed on.
    // The result is returned as it comes, without a check.
    ActorHUDCtrl* CreateHUD(OFTCanBeHit& owner) override { return UIStageActorHUDCtrl::CreateHUDForActor(&owner); }
};
}  // namespace

ThingDisplays& FightScreenThingDisplays() {
    static ScreenThingDisplays displays;
    return displays;
}
