#pragma once
// Every card definition from the folders under "Conf_CardV3/", indexed by key, and every lookup
// of a card by key. The tables hold the pristine assets: a caller that changes a card takes a
// clone (GetCardDefineByKey with useClone, or GetEnemyCardDefineByKey).
//
// Layout: "Conf_CardV3/<character or class key>/<kind>/" for the kinds Attack, Tactics,
// DefRegenImprove, Ability and Trigger (a class folder reaches every character of the class);
// "CommCards/" (every character, less its black list), "SPCards/" (every character),
// "EnemyCards/Comm/" and "EnemyCards/<enemy key>/" with its kind folders Attack, Tactics and
// DefRegenImprove, read on the enemy's first need.
//
// A card asset without a key or with a key already taken logs one error line and is skipped;
// the rest of its folder still loads. A missing or empty folder is skipped silently.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class CardV3Define;

// The one loud failure of the game's logic: a card key the index does not hold.
class CardKeyNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CardV3ConfLoader {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;

    std::unordered_map<std::string, CardPtr> Dict;  // player, common and special cards
    std::map<std::string, std::vector<CardPtr>> PlayerCharactorCardsDict;
    std::unordered_map<std::string, CardPtr> CommCardDict;
    std::unordered_map<std::string, CardPtr> SPCardDict;
    std::unordered_map<std::string, bool> EnemyCardsLoadOKRec;
    std::unordered_map<std::string, CardPtr> EnemyCardsDict;  // enemy and neutral cards

    // Player cards, common cards, special cards, enemy common cards, in that order (the
    // statistics' won-cards set reads this index through GameAPPGlobal::AllCardKeys).
    void Init();

    // The card of Dict, a clone when useClone. Throws CardKeyNotFoundError
    // ("不存在的卡牌key:" + key) for a key not in Dict; callers restoring saved data catch it.
    CardPtr GetCardDefineByKey(const std::string& cardKey, bool useClone) const;
    // A clone of the enemy table's card, or null.
    CardPtr GetEnemyCardDefineByKey(const std::string& cardKey) const;
    // Reads one enemy's folders on the first call for that key only.
    void LoadCardsOfEnemy(const std::string& enemyKey);
    // The character's list itself (not to be changed), or null.
    const std::vector<CardPtr>* GetAllCardDefinesOfCharactor(const std::string& charactorName) const;
    bool IsCardOfCharactor(const std::string& charactorKey, const std::string& cardkey) const;
    bool IsCardOfCharactorCategory(const std::string& categoryKey, const std::string& cardkey) const;
    // Dict's keys in the order the cards were loaded.
    const std::vector<std::string>& GetAllCardKeys() const { return dictKeys; }

private:
    void InitLoadPlayerCards();
    void InitCommCard();
    void InitSPCard();
    void InitLoadEnemyCommCard();
    void AddToDict(const CardPtr& card);

    std::vector<std::string> dictKeys;
};
