#pragma once
// The after-hit dealers that carry a hit on to further enemies: the dart, fire and lightning
// jump chains (a projectile flies from enemy to enemy and each arrival strikes with no executor)
// and the chain lightning (one strike at once). Every notice starts its own chain; the copies'
// emptied dealer entries and the executor-less strikes keep a chain from starting others.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/logic_effects/CardPluginsAfterHit.h"

class CardV3Define;

// What the three jump chains share: the visited cells, the card copies and the projectile.
class CardV3ExtNTFJumpChain : public CardV3ExtNTFMember {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    std::vector<::Crdnt> visitedCrdnt;
    std::vector<CardPtr> cloneRunCards;
    CardPtr currCard;
    eng::Ref<eng::GameObject> goPS;
    float durationPerDistance = 0.15f;
    int bonceDistance = 3;

protected:
    bool Visited(::Crdnt c) const;
    // Copies of the executor's last played cards with the "Empty" carrier and no tile animation;
    // the copy naming `ownClass` in its first effect loses both dealer entries and is currCard.
    void MakeCardCopies(const char* ownClass);
    // The projectile at the cell; particles start there when restartParticles.
    void StartProjectile(const std::string& path, ::Crdnt at, bool restartParticles);
    // The flight from a to b, then onArrive; a wait on the player's act manager holds the stage.
    void JumpToNextCrdnt(::Crdnt from, ::Crdnt to, const std::string& sound, const std::string& logName,
                         std::function<void()> onArrive);
    void DestroyProjectile(float delay);
};

class CardV3ExtNTF_JumpDart : public CardV3ExtNTFJumpChain {
public:
    ::Crdnt nextToGoCrdnt{-1, -1};
    CardV3ExtNTF_JumpDart() {
        durationPerDistance = 0.15f;
        bonceDistance = 3;
    }
    void ParseStrParam(const std::string&) override {}
    void DealNTF() override;
    ::Crdnt GetNextJumpCrdnt(::Crdnt from);
    void DealAttackEff();
};

class CardV3ExtNTF_JumpFire : public CardV3ExtNTFJumpChain {
public:
    int dmgAddition = 1;
    CardV3ExtNTF_JumpFire() {
        durationPerDistance = 0.25f;
        bonceDistance = 2;
    }
    void ParseStrParam(const std::string& s) override { ReadOne(s, dmgAddition, false); }
    void DealNTF() override;
    ::Crdnt GetNextJumpCrdnt(::Crdnt from);
    void TryToJumpNext();

private:
    void Finish(const char* why);
};

class CardV3ExtNTF_JumpLightning : public CardV3ExtNTFMember {
public:
    int bonceDistance = 3;
    float durationPerDistance = 0.1f;
    int bounceAmt = 1;
    int extraDmgForNext = 0;
    int damage = 0;
    int bouncedCnt = 0;
    ::Crdnt currStartPos{0, 0};
    ::Crdnt currToGoPos{0, 0};
    eng::Ref<eng::GameObject> goPS;
    int runtimeExtraDmgForNext = 0;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
    ::Crdnt GetNextJumpCrdnt(::Crdnt from);
    void JumpToNextCrdnt(::Crdnt from, ::Crdnt to);
    void HitAndTryToJumpNext();
    void EndJump();
};

class CardV3ExtNTF_LightningChainIfHit : public CardV3ExtNTFMember {
public:
    int dist = 2;
    int dmg = 1;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};
