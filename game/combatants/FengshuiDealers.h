#pragma once
// The trickster's compass dealers: each points in one or more axis directions of the board and
// holds an effect value. FSD_Dmg adds its value as extra damage to an attack whose target lies
// in a straight line from the player in one of its directions (the player's own cell counts; a
// diagonal never does). Made by name from the class-mechanics table.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"

class TriggerAndEffectsOnActor;
struct CreatureToReceiveActEffect;
class Creature;
class Player;

class FengshuiDealer {
public:
    using TEAList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;

    int EffVal = 0;
    std::vector<EAxisDirection> DirList;

    virtual ~FengshuiDealer() = default;
    // EffVal doubles; the compass display refreshes.
    virtual void DoubleEffVal();
    // Every direction turns a quarter with the board.
    virtual void Rotate(bool isClockwise);
    virtual void GenData() {}
    virtual bool IsDirectionValid(::Crdnt from, ::Crdnt to) const;
    virtual bool IsDirectionValid(EAxisDirection dir) const;
    virtual TEAList GetTEAToTargetBeforeAtt(CreatureToReceiveActEffect* toRcvActEff, Creature* target, Player* p);
    virtual TEAList GetTEAToPlayerBeforeAtt(CreatureToReceiveActEffect* toRcvActEff, Creature* target, Player* p);
    virtual std::string ToString() const;
    // One arrow per direction, in list order.
    std::string GetDirectionChar() const;
    static const char* DirectionChar(EAxisDirection dir);
    static EAxisDirection Opposite(EAxisDirection dir);
};

// The damage dealer: its value is drawn by weight, 4 to 6, 7 to 8 or 11 to 12.
class FSD_Dmg : public FengshuiDealer {
public:
    void GenData() override;
    TEAList GetTEAToTargetBeforeAtt(CreatureToReceiveActEffect* toRcvActEff, Creature* target, Player* p) override;
    std::string ToString() const override;
};
