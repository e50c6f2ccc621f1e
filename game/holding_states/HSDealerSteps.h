#pragma once
// The steps every act buff/debuff dealer shares: finding the attacker among the records of this
// frame, the records a state deals (to its owner, back to an attacker, to the owner untagged),
// the card preview additions on the owner's cards, running an enemy card, and the feedback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/map/BodyPos.h"

class AttEffPreview;
class CardV3Define;
struct EffectsUtilToActor;
enum class EAttackAttribute;
enum class EAttackTag;
enum class EEffectFrom;
enum class EActorProp;
class Creature;
class HoldingState;
class HoldingStateMgr;
class HSEvntDealer;
class OnFloorThing;
class Player;
struct CreatureToReceiveActEffect;

struct HSDealerSteps {
    using EffPtr = std::shared_ptr<EffectsUtilToActor>;
    using RecPtr = std::shared_ptr<CreatureToReceiveActEffect>;
    // Strict: not from a buff/debuff, the environment, a trap or strike back. Both kinds: the
    // executor is a creature other than the owner.
    enum class EFilter { Strict, Loose };

    // The state's owner as a creature, or none.
    static Creature* Owner(const HoldingState* hs);
    // The dealer of a state a deferred step holds weakly, while a manager still holds the state;
    // else none. An ended state may stay in a panel's hands past its owner, whose pointer then
    // dangles.
    static HSEvntDealer* HeldDealer(const std::weak_ptr<HoldingState>& weak);
    static HoldingStateMgr* ActMgr(Creature* c);
    static HoldingStateMgr* AbilityMgr(Creature* c);
    static HoldingStateMgr* LogicMgr(Creature* c);
    // The current fight's player, or none.
    static Player* FightPlayer();
    static bool IsAlive(Creature* c);

    // The executor of the first record of this frame that passes the filter (and extra, when set).
    static Creature* FindAttacker(Creature* owner, EFilter filter,
                                  const std::function<bool(Creature*)>& extra = nullptr);

    // A physical attack.
    static EffPtr Att(int dmg);
    static EffPtr Att(int dmg, EAttackAttribute attr, std::vector<EAttackTag> tags = {});
    static EffPtr Regen(EActorProp prop, int amount);
    static EffPtr StateToHold(const std::string& key, int ovCountdown, int ovEffVal);

    // Dealt by the state to its own owner: executor the giver (else the owner), tagged with the
    // state's key and icon.
    static void StateHit(const HoldingState& hs, Creature* owner, EffPtr eff);
    // From the owner to another creature, with no executor.
    static void HitBack(Creature* owner, Creature* target, EEffectFrom from, EffPtr eff);
    // From executor's cell to target, executor kept.
    static void Send(OnFloorThing* executor, Creature* target, EEffectFrom from, EffPtr eff);
    // From the owner to itself, untagged.
    static void SelfRec(Creature* owner, EffPtr eff);

    // Every effect of the main hit of every card of the owner.
    static void ForEachCardEffect(Creature* owner, const std::function<void(EffectsUtilToActor&)>& fn);
    // An enemy redraws its plan, the player's hand its cards.
    static void RefreshCardsOrPlan(Creature* owner);
    static void RefreshEnemyPlan(Creature* owner);

    // Looks the enemy card up, lets set change it and runs it from start at place. False when the
    // card is missing (one log line), when set refuses it, or when needPlaceable and no placeable
    // tile is found.
    static bool RunEnemyCard(const std::string& key, Creature* user, ::Crdnt start, ::Crdnt place,
                             const std::function<bool(CardV3Define&)>& set, bool needPlaceable);
    // Runs the card from start at place as user; false when needPlaceable and no tile is placeable.
    static bool RunCard(std::shared_ptr<CardV3Define> card, Creature* user, ::Crdnt start, ::Crdnt place,
                        bool needPlaceable);
    // A copy of the player card; none (one log line) when the card index lacks the key, so the
    // index's failure never escapes a dealer.
    static std::shared_ptr<CardV3Define> PlayerCardCopy(const std::string& key);
    // The attack of the card's first group's first effect; none (one log line) without one.
    static AttEffPreview* FirstEffAtt(CardV3Define& card);
    // A setter for RunEnemyCard: the first attack's constant damage; refuses a card without one.
    static std::function<bool(CardV3Define&)> SetFirstAttDamage(int dmg);
    // The card's first group's first effect with an attack; none (one log line) without one.
    static AttEffPreview* FirstAtt(CardV3Define& card);

    static void Tip(OnFloorThing* at, const std::string& key, float delay = 0.6f);
    static void Body(OnFloorThing* on, const std::string& name, bool show, EBodyPos pos = EBodyPos::Body);
    static void Sound(const std::string& path, bool clone);
    static void Pooled(const std::string& path, ::Crdnt at);
    static void UnlockAchievement(const std::string& key);
    static void PlayLAEffectAnim(const std::string& key);
    // The round loop's current step's name, empty without one.
    static std::string RoundStep();
    static int RoundNum();
};
