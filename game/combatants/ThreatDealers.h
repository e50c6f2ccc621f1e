#pragma once
// The trickster's threat tiers: each applies its penalty at the end of the player's turn when
// the threat has reached its RunAtVal, and every applied tier ends with the base operation (the
// defence of "la_c3_punishToAward"). A tier whose player is gone or dead does nothing, except
// that the skip and death tiers always set their round-loop flags. Made by name from the
// class-mechanics table.
#include <string>

class ThreatDealer {
public:
    int RunAtVal = -1;

    ThreatDealer() = default;
    explicit ThreatDealer(int runAtVal) : RunAtVal(runAtVal) {}
    virtual ~ThreatDealer() = default;

    // RunAtVal + ": " + the translation of the tier's class name.
    virtual std::string ToString() const;
    virtual void DealOnPlayerTurnEnd();
    // The tier's class name, its translation key.
    virtual const char* ClassName() const { return "ThreatDealer"; }
};

// 2 cards fewer at the next draw.
class TD_DrawLess : public ThreatDealer {
public:
    using ThreatDealer::ThreatDealer;
    void DealOnPlayerTurnEnd() override;
    const char* ClassName() const override { return "TD_DrawLess"; }
};
// Two "spc_tired" into the draw pile.
class TD_DirtyCards : public ThreatDealer {
public:
    using ThreatDealer::ThreatDealer;
    void DealOnPlayerTurnEnd() override;
    const char* ClassName() const override { return "TD_DirtyCards"; }
};
// The next turn starts with 3 more threat.
class TD_ExtraInitThreat : public ThreatDealer {
public:
    using ThreatDealer::ThreatDealer;
    void DealOnPlayerTurnEnd() override;
    const char* ClassName() const override { return "TD_ExtraInitThreat"; }
};
// "hs_actDebuff_noMove" for 2 rounds.
class TD_NoMove : public ThreatDealer {
public:
    using ThreatDealer::ThreatDealer;
    void DealOnPlayerTurnEnd() override;
    const char* ClassName() const override { return "TD_NoMove"; }
};
// The next player turn is skipped.
class TD_SkipRound : public ThreatDealer {
public:
    using ThreatDealer::ThreatDealer;
    void DealOnPlayerTurnEnd() override;
    const char* ClassName() const override { return "TD_SkipRound"; }
};
// The player dies at its next turn.
class TD_Die : public ThreatDealer {
public:
    using ThreatDealer::ThreatDealer;
    void DealOnPlayerTurnEnd() override;
    const char* ClassName() const override { return "TD_Die"; }
};
