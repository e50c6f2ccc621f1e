#pragma once
// The commands of an enemy's turn. The decision cycle leaves one; the enemy's pump runs it in the
// next frame inside an action phase whose end calls SetEnd.
//
// Promises:
// - A card command whose owner no longer stands on its stand cell (pushed in between) ends at
//   once and plays nothing; the next cycle decides again.
// - A card with ExecuteTimes n plays n times (at 0, 0.4, 0.6 ... s, the waits keeping the phase
//   open); the core act counts as done only with the last use, even when a use was blocked.
// - The waits hold the owner weakly: an owner gone before a use makes that use nothing.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

class CardV3Define;
class Enemy;

class AIActionCMD : public std::enable_shared_from_this<AIActionCMD> {
public:
    explicit AIActionCMD(Enemy* owner);
    virtual ~AIActionCMD() = default;
    virtual const char* ClassName() const = 0;
    virtual void RunCMD();
    void SetEnd();
    bool HasEnd() const { return hasEnd; }

protected:
    bool hasEnd = false;
    eng::Ref<Enemy> Owner;
    std::string OwnerText() const;
};

class AIActionCMD_WalkStep : public AIActionCMD {
public:
    using AIActionCMD::AIActionCMD;
    const char* ClassName() const override { return "AIActionCMD_WalkStep"; }
    void SetParams(::Crdnt to) { moveToCrdnt = to; }
    ::Crdnt MoveToCrdnt() const { return moveToCrdnt; }
    void RunCMD() override;

private:
    ::Crdnt moveToCrdnt{0, 0};
};

class AIActionCMD_UseCard : public AIActionCMD {
public:
    using AIActionCMD::AIActionCMD;
    const char* ClassName() const override { return "AIActionCMD_UseCard"; }
    // Stores a fresh clone when the card is marked UseAsCloneOne.
    void SetParams(std::shared_ptr<CardV3Define> card, ::Crdnt checkStandPos, ::Crdnt placeAt);
    const std::shared_ptr<CardV3Define>& ToRunCard() const { return toRunCard; }
    ::Crdnt CheckStandPos() const { return checkStandPos; }
    ::Crdnt PlaceAt() const { return placeAt; }
    void RunCMD() override;
    void UseCard();
    void UseCardAndSetHasRunCoreAct();

private:
    std::shared_ptr<CardV3Define> toRunCard;
    ::Crdnt checkStandPos{0, 0};
    ::Crdnt placeAt{0, 0};
};
