#pragma once
// The stage-long artifact dealers that count and pay: action points, draws, walk points,
// defence and anger for turns, plays, kills and steps; and the three counters other code reads
// through the artifact (LASD_JustCounter, LASD_LuopanCombo, LASD_CountStepAddAP).
#include <string>

#include "game/artifacts_items/LAStayDealer.h"

class LASD_AddAPRoundInterval : public LAStayDealer {
public:
    int countToAddAP = 3;
    int countdown = 0;
    void ParseParams(const Param3Types& p) override { countToAddAP = p.IntParam; }
    void Init() override;
    std::string GetTip() const override;
    void OnTurnInit();
};

class LASD_CardPlayCountAddAP : public LAStayDealer {
public:
    int countToAddAP = 10;
    int countdown = 0;
    void ParseParams(const Param3Types& p) override { countToAddAP = p.IntParam; }
    void Init() override;
    std::string GetTip() const override;
    void OnFlyCard();
};

// Fed the turn's steps by LAEPRE_CountStepSave; pays an action point for the next turn when the
// total reaches triggerAt.
class LASD_CountStepAddAP : public LAStayDealer {
public:
    int triggerAt = 10;
    int totalStepCount = 0;
    void ParseParams(const Param3Types& p) override { triggerAt = p.IntParam == 0 ? 10 : p.IntParam; }
    void ParseParamsOut(const Param3Types& p) override;
    std::string GetTip() const override;
};

class LASD_FirstRoundKillAddAP : public LAStayDealer {
public:
    void Init() override;
    void OnKill();
};

class LASD_JustCounter : public LAStayDealer {
public:
    int maxCount = 1;
    int count = 0;
    void ParseParams(const Param3Types& p) override { maxCount = p.IntParam; }
    void AddCount();
    void AddCountWithoutAnim() { ++count; }
    bool CountOK() const { return count < maxCount; }
    int GetCount() const { return count; }
};

// Listens to every enemy's death, a fake enemy's too.
class LASDKillDealer : public LAStayDealer {
public:
    void Init() override;
    virtual void OnKill() = 0;
};

class LASD_KillAddAP : public LASDKillDealer {
public:
    void OnKill() override;
};

class LASD_KillAddDefVal : public LASDKillDealer {
public:
    int def = 0;
    void ParseParams(const Param3Types& p) override { def = p.IntParam; }
    void OnKill() override;
};

class LASD_KillDrawCard : public LASDKillDealer {
public:
    void OnKill() override;
};

// The trickster's compass combo: attacks that hit with the compass's mark add one, others clear it.
class LASD_LuopanCombo : public LAStayDealer {
public:
    int dmgPerCombo = 1;
    int combo = 0;
    void ParseParams(const Param3Types& p) override { dmgPerCombo = p.IntParam; }
    void AddCombo();
    void CleanCombo();
    int GetExtraDamage() const { return dmgPerCombo * combo; }
    int DmgPerCombo() const { return dmgPerCombo; }
    std::string GetTip() const override;
};

// Plays of three cards or more; every perN-th pays.
class LASD_MCPCountAddAPNext : public LAStayDealer {
public:
    int perN = 1;
    int mcpCount = 0;
    void ParseParams(const Param3Types& p) override { perN = p.IntParam == 0 ? 1 : p.IntParam; }
    void Init() override;
    std::string GetTip() const override;
    void OnPlay();

protected:
    virtual void Pay();
};

class LASD_MCPCountDraw1Next : public LASD_MCPCountAddAPNext {
protected:
    void Pay() override;
};

class LASD_UseAttCardAddAnger : public LAStayDealer {
public:
    int angerAdd = 1;
    int countAttUseRound = 0;
    bool markedThisTurn = false;
    void ParseParams(const Param3Types& p) override { angerAdd = p.IntParam; }
    void Init() override;
    std::string GetTip() const override;
    void OnPlay();
    void OnTurnEnd();
};

class LASD_UseMdlGetDef : public LAStayDealer {
public:
    int atLeastCount = 2;
    int add = 1;
    int countUsed = 0;
    void ParseParams(const Param3Types& p) override;
    void Init() override;
    std::string GetTip() const override;
    void OnPlay();
};

class LASD_UseMdlGetMOVP : public LAStayDealer {
public:
    int atLeastCount = 2;
    int movpAdd = 1;
    int countUsedCurrRound = 0;
    bool paidThisTurn = false;
    void ParseParams(const Param3Types& p) override;
    void Init() override;
    std::string GetTip() const override;
    void OnPlay();
    void OnTurnEnd();
};

// The stay dealer of an owned artifact as member T; none when the run lacks the artifact, it
// has no dealer this fight, or its dealer is another class.
template <class T>
T* StayDealerOfRun(const std::string& laKey);
LAStayDealer* StayDealerOfRunByKey(const std::string& laKey);
template <class T>
T* StayDealerOfRun(const std::string& laKey) {
    return dynamic_cast<T*>(StayDealerOfRunByKey(laKey));
}
