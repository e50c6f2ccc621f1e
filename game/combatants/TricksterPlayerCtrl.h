#pragma once
// The trickster's class controller, a component on the player's object added by the stage start
// for tricksters: the threat that cards cost instead of action points, measured against the
// penalty tiers at the end of the player's turn, and the compass of "Trickster_FS".
//
// Promises:
// - ThreatVal never goes below 0 through AddThreat.
// - Every card in the piles and the hand costs threat from the frame after it arrived.
// - The tiers run against the threat read once at the turn end, in list order; then the threat
//   is 0, or the carried-over NextInitThreatVal set directly (no sound, no tip).
// - The compass operations do nothing without a dealer list.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/ThreatDealers.h"

class Player;
class CardV3Define;
struct EffectsUtilToActor;

class TricksterPlayerCtrl : public eng::Component {
public:
    enum class ELuopanState : int { Ready = 0, PreviewNext = 1 };
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    using EffList = std::vector<std::shared_ptr<EffectsUtilToActor>>;

    Player* p = nullptr;
    int ThreatVal = 0;
    int NextInitThreatVal = 0;
    int MaxThreatInFight = 0;
    ELuopanState LuopanState = ELuopanState::Ready;

    void Awake() override;
    // The per-frame conversion of the piles' cards to threat costs.
    void Update() override { RunInUpdate(); }
    void SetPlayer(Player* player) { p = player; }

    // ---- threat ----
    int GetThreat() const { return ThreatVal; }
    void AddThreat(int add);
    // The effect start value: 4, or 5 with "la_c3_boss_threatStartLater".
    int GetEffStartVal() const;
    bool WillTakeEffect() const { return ThreatVal >= GetEffStartVal(); }
    void CleanThreat() { AddThreat(-ThreatVal); }
    void RecMaxThreatInFight();
    // A new list of the six tiers in order, from the current start value.
    std::vector<std::unique_ptr<ThreatDealer>> GetAllThreatDealers() const;
    // The tiers at the end of the player's turn (the after-player step).
    void DealThreatOnPlayerTurnEnd();
    void RunInUpdate();

    // ---- compass ----
    const std::vector<std::shared_ptr<FengshuiDealer>>& CurrFengshuiDealerList() const {
        return currFengshuiDealerList;
    }
    void GenFengshuiPreviews();
    void ChangeDirection(EAxisDirection dir);
    void AddEffectValOut(int effVal);
    void SetLuopanStateReady();
    void SetLuopanEffctedThisRound();
    void FengshuiRotateMap(bool isClockwise);
    // The compass's extra effects on a target of an attack from `from` to `to` (reversed when a
    // card is "pc_c3_mdl_moveToBackAndKick"): every accepting dealer's effects, plus the poison of
    // "hs_c3_ab_luopanAddPoison". None unless "Trickster_FS" is Ready and the first card attacks.
    EffList GetLuopanEffsToTarget(::Crdnt from, ::Crdnt to, const CardList& cards) const;
    // With the ability "hs_c3_ab_luopanAddPoison": its poisoning, countdown its effect value.
    void AppendLuopanPoison(EffList& out) const;
    // After a play: an attack of "Trickster_FS" while Ready counts the compass combo and cools
    // the compass down.
    void DealAfterCoreAct(const CardList& lastPlayedCards, const EffList& extraToTargetEffects);

private:
    std::vector<std::shared_ptr<FengshuiDealer>> currFengshuiDealerList;
    bool hasDealerList = false;
    void RefreshLuopanDisp() const;
};
