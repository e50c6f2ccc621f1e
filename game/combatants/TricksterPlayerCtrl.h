#pragma once
// STAND-IN for the trickster class controller: the threat, its dealers run at the end of the
// player's turn, and the compass's ready state. The trickster's own issue replaces it.
#include <algorithm>
#include <memory>
#include <vector>

class TricksterPlayerCtrl;

// One threat tier: runs when the threat has reached RunAtVal at the end of the player's turn.
class ThreatDealer {
public:
    virtual ~ThreatDealer() = default;
    int RunAtVal = 0;
    virtual void DealOnPlayerTurnEnd(TricksterPlayerCtrl& ctrl) { (void)ctrl; }
};

class TricksterPlayerCtrl {
public:
    int Threat = 0;
    int NextInitThreatVal = 0;
    int MaxThreatInFight = 0;
    bool IsLuopanReady = false;
    std::vector<std::unique_ptr<ThreatDealer>> ThreatDealers;

    int GetThreat() const { return Threat; }
    void RecMaxThreatInFight() { MaxThreatInFight = std::max(MaxThreatInFight, Threat); }
    void CleanThreat() { Threat = 0; }
    void AddThreat(int v) { Threat += v; }
    std::vector<ThreatDealer*> GetAllThreatDealers() const {
        std::vector<ThreatDealer*> out;
        for (const auto& d : ThreatDealers)
            if (d) out.push_back(d.get());
        return out;
    }
    void SetLuopanStateReady() { IsLuopanReady = true; }
};
