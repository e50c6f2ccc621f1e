#pragma once
// The steps the trigger-point artifact dealers share: the fight's player, round, selection and
// hand; extra draws and draws now; a card given; the hand's input bound again; an effect record
// from an artifact; a state added; once per round; the first-round boosters; the parsing of a
// dealer's ';' parameters. Outside a fight every reader answers nothing (or 0), so a member that
// needs the fight does nothing.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CardV3Define;
class Creature;
class OnFloorThing;
class Player;
struct EffectsUtilToActor;

struct LAEffectSteps {
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;
    using EffPtr = std::shared_ptr<EffectsUtilToActor>;

    // The running fight's player, or none.
    static Player* FightPlayer();
    // The fight's round (1 in the first); 0 outside a fight.
    static int Round();
    // The round loop is in the player's step.
    static bool InPlayerStep();
    // The player's last play (the cards that just ran), or none outside a fight.
    static const CardList* LastPlay();
    // The cards selected in the hand (still set at AfterCardPlay); none outside a fight.
    static std::optional<CardList> Selection();
    // The hand's cards; empty outside a fight.
    static CardList Hand();
    // The sum of the cards' card amounts.
    static int CardAmountSum(const CardList& cards);
    static int CountAttackModels(const CardList& cards);

    // The player's next round draw takes n more; nothing without a player.
    static void ExtraDraw(int n);
    // Up to n cards off the draw pile into the hand; endDo runs when they are in (the draw
    // state's own end of animation when none is given). Answers how many were drawn.
    static int DrawNow(int n, std::function<void()> endDo = nullptr);
    // A fresh copy of the player card into the hand; a key the card index lacks skips (one log line).
    static bool GiveCard(const std::string& key);
    // Every hand card reacts to input again.
    static void Rebind();
    // The end of a draw of the dealers' own: the animation flag off, input bound in the play state.
    static void EndOwnDraw();

    // One record from an artifact (source LegendArtifact) with the effect, for c's next settling;
    // the effects themselves are made with HSDealerSteps (Att, Regen, StateToHold).
    static void RecordOn(Creature* c, OnFloorThing* executor, EffPtr eff);
    // The state on c's act buff and debuff manager; false (nothing) without one or for an empty key.
    static bool AddState(Creature* c, OnFloorThing* giver, const std::string& key, int effVal, int countdown);

    // False when this round already holds the tag; else the tag is added first and true.
    static bool OncePerRound(const std::string& tag);
    static bool HasLA(const std::string& key);
    static bool HasFirstRoundBooster();

    // Str split on ';' into exactly n pieces; none when a piece is missing.
    static std::optional<std::vector<std::string>> Pieces(const std::string& str, size_t n);
    // A decimal integer filling the whole text; none otherwise.
    static std::optional<int> ToInt(const std::string& s);
    // Str's ';' pieces as integers into the fields; an empty Str keeps the defaults. The error
    // text for a member's badParam, or empty.
    static std::string ReadInts(const std::string& str, std::initializer_list<int*> fields);
    // A model threshold from Str: at least 2; an empty one is 2 and a malformed one reads as 2,
    // with one error line naming the class.
    static int Threshold(const std::string& str, const char* cls);
};
