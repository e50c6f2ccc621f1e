#include "game/map/OFTCanBeHit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/map/FightContext.h"
#include "game/map/FightScreenView.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/ThingDisplays.h"

int OFTCanBeHit::CurrentRoundNum() {
    FightContext* s = FightContext::Current();
    return s ? s->RoundNum().value_or(0) : 0;
}

void OFTCanBeHit::BodyEffect(const std::string& what) {
    ThingDisplays::Get().BodyDispEffect(*this, what);
}

int OFTCanBeHit::AddOnHPLoseEvents(IntPropChanged cb) {
    hpLoseEvents_[nextHpLoseId_] = std::move(cb);
    return nextHpLoseId_++;
}

void OFTCanBeHit::RemoveOnHPLoseEvents(int id) { hpLoseEvents_.erase(id); }

void OFTCanBeHit::RefreshOnPlayStart() {
    OnFloorThing::RefreshOnPlayStart();
    HPCurr = HPMax;
    if (ShouldShowHUD && !ActorHUD)
        if (ActorHUDCtrl* hud = ThingDisplays::Get().CreateHUD(*this)) FightScreenView::Get().KeepHUD(*this, hud);
    TriggerSomePropChangeEvent();
}

void OFTCanBeHit::OnHoverDo() {
    if (ActorHUD) FightScreenView::Get().ShowHUDProps(*this, true);
}

void OFTCanBeHit::OnHoverLeaveDo() {
    if (ActorHUD) FightScreenView::Get().ShowHUDProps(*this, false);
}

void OFTCanBeHit::ReduceHP(int reduce) {
    if (reduce == 0) return;
    // A negative reduction would heal past the maximum without any of the healing rules.
    if (reduce < 0) {
        eng::Log::Error(name() + " ReduceHP refused a negative amount " + std::to_string(reduce));
        return;
    }
    if (IsImmortal) {
        MapFeedbackHooks::TextTip(eng::Localization::Translate("ui_tip_immortal"), transform().position());
        return;
    }
    if (HasDead()) return;
    hpBeforeReduce = HPCurr;
    HPCurr -= reduce;
    if (HPCurr < 1) {
        HPAtDead = HPCurr;
        HPCurr = 0;
    }
    ++StatHPLoseCnt;
    HPLoseRoundRecSet.insert(CurrentRoundNum());
    if (HasDead()) OnHPEmptyDead();
    auto events = hpLoseEvents_;
    for (auto& [id, cb] : events)
        if (cb) cb(hpBeforeReduce, HPCurr);
    TriggerSomePropChangeEvent();
}

void OFTCanBeHit::OnHPEmptyDead() { StartRoutine(DieAtNextFrame()); }

eng::Routine OFTCanBeHit::DieAtNextFrame() {
    co_await eng::NextFrame{};
    // A thing knocked away dies where it lands.
    while (ActSeriesMgr &&
           (ActSeriesMgr->IsRunningThis("AAS_MvAP_BeBlowAway") || ActSeriesMgr->IsRunningThis("AAS_BeOverarmThrow") ||
            ActSeriesMgr->IsRunningThis("AAS_BePushedStrong")))
        co_await eng::NextFrame{};
    Die();
}

void OFTCanBeHit::RegenerateHP(int amt) {
    lastRegenHP = 0;
    if (amt < 0) {
        eng::Log::Error(name() + " RegenerateHP refused a negative amount " + std::to_string(amt));
        return;
    }
    const int old = HPCurr;
    if (HPCurr < GetHPMax()) {
        HPCurr += amt;
        if (HPCurr > GetHPMax()) HPCurr = GetHPMax();
    }
    BodyEffect("RegenPop:HP");
    TriggerSomePropChangeEvent();
    MapFeedbackHooks::NewSound("SupMoveSounds/Healing");
    const int gain = HPCurr - old;
    if (gain >= 1) {
        MapFeedbackHooks::HPRegenTip(gain, transform().position());
        lastRegenHP = gain;
    }
}

int OFTCanBeHit::ReduceDefenseVal(int reduce) {
    const int old = DefenseVal;
    DefenseVal -= reduce;
    if (DefenseVal <= 0) {
        BodyEffect("FadeIcon:BrokenShield:Sprites/OnHeadTips/BrokenShield");
        if (DefenseVal < 0) DefenseVal = 0;
    }
    TriggerSomePropChangeEvent();
    const int round = CurrentRoundNum();
    if (old - DefenseVal >= 1) DefenseValLoseSumDict[round] += old - DefenseVal;
    if (DefenseVal == 0) DefenseBrokenSet.insert(round);
    return std::max(reduce - old, 0);
}

void OFTCanBeHit::AddDefenseVal(int add) {
    DefenseVal = std::min(DefenseVal + add, 999);
    BodyEffect("RegenPop:DefenseVal");
    TriggerSomePropChangeEvent();
    MapFeedbackHooks::NewSound("SupMoveSounds/UseShield");
}

void OFTCanBeHit::DealDefenseValAtTurnStart() {
    if (DoNotCleanDefenseNextTurnStart) {
        DoNotCleanDefenseNextTurnStart = false;
    } else if (KeepDefenseValPercent >= 1) {
        DefenseVal = RoundUtil::HalfToEven(static_cast<double>(KeepDefenseValPercent * DefenseVal) / 100.0);
        TriggerSomePropChangeEvent();
        KeepDefenseValPercent = 0;
    } else if (KeepDefenseLimit >= 1) {
        if (DefenseVal > KeepDefenseLimit) DefenseVal = KeepDefenseLimit;
        KeepDefenseLimit = 0;
    } else {
        DefenseVal = 0;
        TriggerSomePropChangeEvent();
    }
    if (DefenseValAddAfterTurnStart > 0) AddDefenseVal(DefenseValAddAfterTurnStart);
    DefenseValAddAfterTurnStart = 0;
}

void OFTCanBeHit::AddMaxHP(int add, bool withCurrHPAdd) {
    HPMax += add;
    if (withCurrHPAdd) {
        HPCurr += add;
        BodyEffect("RegenPop:HP");
        MapFeedbackHooks::NewSound("SupMoveSounds/Healing");
    }
    TriggerSomePropChangeEvent();
}

void OFTCanBeHit::ReduceMaxHP(int reduce, bool isPercent) {
    if (isPercent) reduce = RoundUtil::HalfToEven(static_cast<double>(reduce) * HPMax / 100.0);
    const int taken = reduce < HPMax ? reduce : HPMax - 1;
    HPMax -= taken;
    if (HPMax < HPCurr) {
        hpBeforeReduce = HPCurr;
        HPCurr = HPMax;
    }
    TriggerSomePropChangeEvent();
    eng::Vec2 off = GetNativePosByBodyPos(EBodyPos::Body);
    eng::Vec2 me = transform().position();
    MapFeedbackHooks::HPMaxLossTip(taken, {me.x + off.x, me.y + off.y});
}

void OFTCanBeHit::CleanDefenseVal() {
    DefenseVal = 0;
    TriggerSomePropChangeEvent();
}

// The last card: played from the thing's own cell with no acting creature.
void OFTCanBeHit::PlayCardOnDie() {
    const auto& loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(UseCardV3OnDie) : nullptr;
    if (!card) {
        eng::Log::Warning(name() + " 的亡语卡不存在: " + UseCardV3OnDie);
        return;
    }
    eng::Log::Info(name() + " 使用了亡语卡 " + UseCardV3OnDie);
    CardV3Actuator::CardList cards{card};
    const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, Crdnt, &cards, nullptr, tiles, nullptr, nullptr));
}

void OFTCanBeHit::Die() {
    if (isDestroying) return;
    if (!SoundOnDie.empty()) MapFeedbackHooks::NewSound(SoundOnDie);
    if (!UseCardV3OnDie.empty()) PlayCardOnDie();
    if (auto* producer = gameObject()->GetComponent<UtilProduceV4MB>()) producer->Produce();
    DestroyMe();
}

void OFTCanBeHit::DoAttackActAnim() {
    if (!SR) return;
    eng::GameObject* node = SR->gameObject();
    node->transform().SetLocalScale({1, 1});
    eng::Tweens::DOPunchScale(node, {0.15f, 0.15f}, 0.15f, 10, 1);
}
