/*
 * Keeps the hit points, defence and death of a hittable thing on the grid. ReduceHP takes a loss
 * and, once HP is empty, starts a routine that waits at least one frame before Die plays the last
 * card, gives the soul orbs and destroys the thing. Defence is a separate pool: ReduceDefenseVal
 * never touches HP but returns the part it could not absorb, which the caller has to pass on. The
 * hover zone, the player warning and the last card all get their cells from the same
 * placeable-cell query, asked from the thing's own cell.
 */
#include "game/map/OFTCanBeHit.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/EffectRecords.h"
#include "game/map/FightContext.h"
#include "game/map/FightScreenView.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/map/ThingDisplays.h"

// Answers 0 both without a fight and in a fight that has no round number, so the per-round records
// file such losses under round 0.
int OFTCanBeHit::CurrentRoundNum() {
    FightContext* s = FightContext::Current();
    return s ? s->RoundNum().value_or(0) : 0;
}

void OFTCanBeHit::BodyEffects(EActorProp prop) {
    if (BodyDispEffMgr) BodyDispEffMgr->MakePropRegenEff(prop);
}

// Ids count up from 1 and are not handed out twice; the caller must keep the id to unsubscribe.
int OFTCanBeHit::AddOnHPLoseEvents(IntPropChanged cb) {
    hpLoseEvents_[nextHpLoseId_] = std::move(cb);
    return nextHpLoseId_++;
}

void OFTCanBeHit::RemoveOnHPLoseEvents(int id) { hpLoseEvents_.erase(id); }

void OFTCanBeHit::RefreshOnPlayStart() {
    OnFloorThing::RefreshOnPlayStart();
    // HPCurr is 0 by default, and HasDead reads that as dead, so the thing counts as alive only
    // once its HP is filled.
    HPCurr = HPMax;
    if (ShouldShowHUD && !ActorHUD)
        if (ActorHUDCtrl* hud = ThingDisplays::Get().CreateHUD(*this)) FightScreenView::Get().KeepHUD(*this, hud);
    TriggerSomePropChangeEvent();
}

void OFTCanBeHit::OnHoverDo() {
    if (ActorHUD) {
        FightScreenView& screen = FightScreenView::Get();
        screen.ShowHUDProps(*this, true);
        screen.HUDToFront(*this);
        for (OFTCanBeHit* t : GetMayHUDJamThings()) screen.SetHUDCovered(*t, true);
    }
    ShowOnDieCardHLSlices();
}

void OFTCanBeHit::OnHoverLeaveDo() {
    if (ActorHUD) {
        FightScreenView& screen = FightScreenView::Get();
        screen.ShowHUDProps(*this, false);
        screen.RestoreHUDOrder();
        // Clears the covered mark on the whole scene instead of asking GetMayHUDJamThings again,
        // because the neighbours may have moved since the hover began.
        if (FightContext* fight = FightContext::Current())
            for (OnFloorThing* t : fight->SceneOFTList())
                if (auto* hit = t ? eng::detail::CachedCast<OFTCanBeHit>(t) : nullptr; hit && hit->ActorHUD)
                    screen.SetHUDCovered(*hit, false);
    }
    DestroyAllOnDeadCardHLSlices();
}

std::vector<OFTCanBeHit*> OFTCanBeHit::GetMayHUDJamThings() {
    std::vector<OFTCanBeHit*> out;
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return out;
    for (::Crdnt c : {::Crdnt{Crdnt.x - 1, Crdnt.y}, ::Crdnt{Crdnt.x - 1, Crdnt.y - 1}, ::Crdnt{Crdnt.x, Crdnt.y - 1}}) {
        if (!GridMapUtils::IsInMap(c)) continue;
        if (auto* t = map->GetOnFloorThingTypeHere<OFTCanBeHit>(c); t && t->ActorHUD) out.push_back(t);
    }
    return out;
}

namespace {
// The on-die card's placeable cells from the thing's cell, with no acting creature; none when
// the key names no enemy card.
std::optional<CardV3Actuator::HLList> OnDieTiles(const std::string& key, ::Crdnt at,
                                                 std::shared_ptr<CardV3Define>* cardOut = nullptr) {
    const auto& loader = GameAPPGlobal::CardV3Loader;
    auto card = loader && !key.empty() ? loader->GetEnemyCardDefineByKey(key) : nullptr;
    // No value means there is no such card; an empty list means the card exists but has no cell to
    // show.
    if (!card) return std::nullopt;
    CardV3Actuator::CardList cards{card};
    if (cardOut) *cardOut = card;
    return CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, at, &cards, nullptr, nullptr);
}
}  // namespace

std::optional<std::vector<::Crdnt>> OFTCanBeHit::WarningAreaForPlayer() {
    if (!IsCardOnDieCanWarnPlayer) return std::nullopt;
    std::vector<::Crdnt> out;
    if (auto tiles = OnDieTiles(OnDieCardKey(), Crdnt))
        for (const HighlightTileInfo& t : *tiles) out.push_back(t.Crdnt);
    return out;
}

void OFTCanBeHit::ShowOnDieCardHLSlices() {
    // A zone already shown is kept, so hovering again does not build a second one.
    if (!IsCardOnDieAlwaysShowZone || onDeadCardHLZoneCtrl) return;
    auto tiles = OnDieTiles(OnDieCardKey(), Crdnt);
    if (!tiles || tiles->empty()) return;
    if (!OvCardOnDieAlwaysShowHLName.empty())
        for (HighlightTileInfo& t : *tiles) t.SliceName = OvCardOnDieAlwaysShowHLName;
    onDeadCardHLZoneCtrl =
        HSV3ZoneCtrl::CreateNew("OnDieCardWarn_" + name(), this, &*tiles, nullptr, nullptr, nullptr, true);
}

void OFTCanBeHit::DestroyAllOnDeadCardHLSlices() {
    if (!onDeadCardHLZoneCtrl) return;
    if (Map64Ctrl* map = FightContext::CurrentMap()) map->UnregisterHLSliceV3Ctrl(onDeadCardHLZoneCtrl.Get(), true);
    onDeadCardHLZoneCtrl = nullptr;
}

// With 5 HP and a reduction of 8, hpBeforeReduce becomes 5, HPAtDead -3 and HPCurr 0, and the
// listeners are called with (5, 0). The death starts before they are called, but the routine waits
// a frame, so they still find the thing in place.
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
    // Further hits during the wait before Die stop here, so they neither count as losses nor start
    // a second death routine.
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
    // Loops over a copy so that a callback may add or remove listeners; one removed during the
    // loop is still called this time.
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
    // Reset first, so a refused heal or one without gain reads as 0 instead of the previous
    // amount.
    lastRegenHP = 0;
    if (amt < 0) {
        eng::Log::Error(name() + " RegenerateHP refused a negative amount " + std::to_string(amt));
        return;
    }
    const int old = HPCurr;
    // Healing 5 at 8 of 10 HP stops at 10 and reports a gain of 2. At full HP the effect and sound
    // still play, but no number is shown.
    if (HPCurr < GetHPMax()) {
        HPCurr += amt;
        if (HPCurr > GetHPMax()) HPCurr = GetHPMax();
    }
    BodyEffects(EActorProp::HP);
    TriggerSomePropChangeEvent();
    MapFeedbackHooks::NewSound("SupMoveSounds/Healing");
    const int gain = HPCurr - old;
    if (gain >= 1) {
        MapFeedbackHooks::HPRegenTip(gain, transform().position());
        lastRegenHP = gain;
    }
}

// With defence 5, a reduction of 8 leaves 0, records a loss of 5 for the round and returns 3; a
// reduction of 3 leaves 2 and returns 0.
int OFTCanBeHit::ReduceDefenseVal(int reduce) {
    const int old = DefenseVal;
    DefenseVal -= reduce;
    if (DefenseVal <= 0) {
        if (BodyDispEffMgr) BodyDispEffMgr->MakeFadeOut("BrokenShield", "Sprites/OnHeadTips/BrokenShield");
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
    BodyEffects(EActorProp::DefenseVal);
    TriggerSomePropChangeEvent();
    MapFeedbackHooks::NewSound("SupMoveSounds/UseShield");
}

// Only the first matching rule applies: keep everything, keep a percentage, keep up to a limit,
// else lose all. The rule used is cleared, so it serves one turn start, while a lower one that was
// also set waits for the next. Keeping 50 percent of 5 gives 2.5, which rounds to 2.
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
    // Added after the clean-up, so this stored defence is neither wiped nor scaled.
    if (DefenseValAddAfterTurnStart > 0) AddDefenseVal(DefenseValAddAfterTurnStart);
    DefenseValAddAfterTurnStart = 0;
}

void OFTCanBeHit::AddMaxHP(int add, bool withCurrHPAdd) {
    HPMax += add;
    if (withCurrHPAdd) {
        HPCurr += add;
        BodyEffects(EActorProp::HP);
        MapFeedbackHooks::NewSound("SupMoveSounds/Healing");
    }
    TriggerSomePropChangeEvent();
}

void OFTCanBeHit::ReduceMaxHP(int reduce, bool isPercent) {
    if (isPercent) reduce = RoundUtil::HalfToEven(static_cast<double>(reduce) * HPMax / 100.0);
    // At least 1 maximum HP stays: taking 12 from 10 takes 9, and the tip shows 9. A living thing
    // therefore cannot die from this.
    const int taken = reduce < HPMax ? reduce : HPMax - 1;
    HPMax -= taken;
    // HP above the new maximum is cut directly, not through ReduceHP, so the loss is not counted
    // and no HP-loss listener is called.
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
    auto preview = CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, Crdnt, &cards, nullptr, tiles, nullptr, nullptr);
    // The replaced source must be set on the preview before the cards are executed from it.
    if (IsOvCardOnDieFrom) preview.SetEffectFrom(OvCardOnDieFrom);
    CardV3Actuator::ExecuteCards(preview);
}

// Does not look at HPCurr, so ImpactDestroy can end a thing that still has HP. The card and the
// drop both work from the thing's cell and must come before DestroyMe.
void OFTCanBeHit::Die() {
    if (isDestroying) return;
    DestroyAllOnDeadCardHLSlices();
    if (!SoundOnDie.empty()) MapFeedbackHooks::NewSound(SoundOnDie);
    if (ActorHUD) FightScreenView::Get().HideHUD(*this);
    if (!UseCardV3OnDie.empty()) PlayCardOnDie();
    if (auto* producer = gameObject()->GetComponent<UtilProduceV4MB>()) producer->Produce();
    DestroyMe();
}

void OFTCanBeHit::DoAttackActAnim() {
    if (!SR) return;
    eng::GameObject* node = SR->gameObject();
    // Back to normal size first, or an attack during a running punch would start from the
    // stretched scale.
    node->transform().SetLocalScale({1, 1});
    eng::Tweens::DOPunchScale(node, {0.15f, 0.15f}, 0.15f, 10, 1);
}
