/*
 * Reads the card assets into the lookup tables and answers queries by key from them.
 * ReadCardFolder is the common path: it loads a folder, settles each card's key, drops cards
 * without a key or with a taken one, and hands the rest to a callback that files them. Init runs
 * the four loading steps, while an enemy's own folders wait for LoadCardsOfEnemy. The tables share
 * one object per card through CardPtr, so a change made through one table shows in the others.
 * Player, common and special cards share the key space of Dict; enemy cards have their own.
 */
#include "game/cards/CardV3ConfLoader.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"

namespace {

const char* const kRoot = "Conf_CardV3/";
const char* const kPlayerKinds[] = {"Attack", "Tactics", "DefRegenImprove", "Ability", "Trigger"};
// The empty first entry stands for the enemy's folder itself, so cards lying directly in it are
// read before those in its kind folders.
const char* const kEnemySubPaths[] = {"", "Attack/", "Tactics/", "DefRegenImprove/"};

// Without a configuration this yields an empty list, so the loops over characters do nothing and
// need no null check of their own.
const std::vector<PlayerCharactorDefine>& Charactors() {
    static const std::vector<PlayerCharactorDefine> none;
    const auto& conf = GameAPPGlobal::Conf_PlayerCharactorDefines;
    return conf ? conf->CharactorDefines : none;
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool ListHolds(const std::vector<CardV3ConfLoader::CardPtr>& list, const std::string& key) {
    return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c && c->Base.LocNameKey == key; });
}

// Each use of a card is timed by an act of its own (an enemy's repeated uses, a card played as
// several): a count past these multiplies the fight's work and memory without end. Outside its
// range a count keeps its default with one warning naming the asset.
constexpr int kMaxExecuteTimes = 20;
constexpr int kMaxCardAsAmt = 20;
void KeepCountsInRange(const std::string& asset, CardV3Define& card) {
    eng::FieldScope scope(asset);
    eng::KeepFieldIn("CardV3Def_Base", "ExecuteTimes", card.Base.ExecuteTimes, 1, 0, kMaxExecuteTimes);
    eng::KeepFieldIn("CardV3Def_Base", "CardAsAmt", card.Base.CardAsAmt, 1, 0, kMaxCardAsAmt);
}

// The card assets directly in `folder`, keyed by their asset name unless `keyIsAssetName` is
// false. An empty key or one `taken` says is taken logs its line and skips that asset only.
template <class Taken, class Accept>
void ReadCardFolder(const std::string& folder, bool keyIsAssetName, bool translate, Taken taken, Accept accept) {
    GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    for (auto& [name, card] : eng::Resources::LoadAll<CardV3Define>(folder)) {
        KeepCountsInRange(folder + (folder.ends_with('/') ? "" : "/") + name, *card);
        // The key has to be settled before RefreshNameDisp, which translates it, and before the
        // checks below, which test it.
        if (keyIsAssetName) card->Base.LocNameKey = name;
        if (translate) card->RefreshNameDisp();
        const std::string& key = card->Base.LocNameKey;
        if (key.empty()) {
            eng::Log::Error(folder + "有没设置key的卡：" + name);
            continue;
        }
        // Asked card by card, after the earlier ones were accepted, so it also catches a key
        // repeated within one folder; the first card read wins.
        if (taken(key)) {
            eng::Log::Error(folder + "有重复key的卡：" + name);
            continue;
        }
        accept(card);
    }
}

}  // namespace

// InitLoadPlayerCards has to come first: it empties Dict, dictKeys and the character lists, to
// which the common and special steps then add.
void CardV3ConfLoader::Init() {
    InitLoadPlayerCards();
    InitCommCard();
    InitSPCard();
    InitLoadEnemyCommCard();
}

// Callers make sure beforehand that the key is not in Dict; otherwise dictKeys would list it twice
// while Dict kept only the later card.
void CardV3ConfLoader::AddToDict(const CardPtr& card) {
    Dict[card->Base.LocNameKey] = card;
    dictKeys.push_back(card->Base.LocNameKey);
}

void CardV3ConfLoader::InitLoadPlayerCards() {
    Dict.clear();
    dictKeys.clear();
    PlayerCharactorCardsDict.clear();
    const auto& defs = Charactors();

    // Each folder key is kept once, so a class shared by several characters is read once.
    // Characters A and B of class C give A, C, B; a second pass over C would report all its cards
    // as duplicates.
    std::vector<std::string> folderKeys;
    for (const auto& d : defs)
        for (const std::string* k : {&d.CharactorNameKey, &d.CharactorCategoryKey})
            if (!Contains(folderKeys, *k)) folderKeys.push_back(*k);

    auto taken = [this](const std::string& key) { return Dict.count(key) > 0; };
    for (const auto& k : folderKeys) {
        const bool isCharactor =
            std::any_of(defs.begin(), defs.end(), [&](const auto& d) { return d.CharactorNameKey == k; });
        const bool isClass =
            std::any_of(defs.begin(), defs.end(), [&](const auto& d) { return d.CharactorCategoryKey == k; });
        for (const char* kind : kPlayerKinds)
            ReadCardFolder(std::string(kRoot) + k + "/" + kind + "/", true, false, taken, [&](const CardPtr& card) {
                AddToDict(card);
                if (isCharactor) PlayerCharactorCardsDict[k].push_back(card);
                if (isClass)
                    for (const auto& d : defs)
                        if (d.CharactorCategoryKey == k) PlayerCharactorCardsDict[d.CharactorNameKey].push_back(card);
            });
    }

    // Runs after all folders are read, so that an added card may come from any other character's
    // or class's folder.
    for (const auto& d : defs) {
        auto it = PlayerCharactorCardsDict.find(d.CharactorNameKey);
        if (it == PlayerCharactorCardsDict.end()) continue;
        auto& list = it->second;
        // The black list takes the card out of this character's list only; it stays in Dict and
        // can still be found by key.
        for (const auto& key : d.BlackCardsInLib) {
            auto at = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c->Base.LocNameKey == key; });
            if (at != list.end()) list.erase(at);
        }
        // Additions follow the removals, so a key on both lists ends up in the character's list.
        // Keys that Dict does not hold yet, common and special cards among them, are passed over
        // silently.
        for (const auto& key : d.AdditionCardsInLib) {
            auto found = Dict.find(key);
            if (!ListHolds(list, key) && found != Dict.end()) list.push_back(found->second);
        }
    }
}

void CardV3ConfLoader::InitCommCard() {
    auto taken = [this](const std::string& key) { return Dict.count(key) > 0 || CommCardDict.count(key) > 0; };
    ReadCardFolder(std::string(kRoot) + "CommCards/", true, true, taken, [&](const CardPtr& card) {
        AddToDict(card);
        CommCardDict[card->Base.LocNameKey] = card;
        for (const auto& d : Charactors()) {
            // The index operator creates the list of a character who had no cards so far, even if
            // the black list then keeps this card out.
            auto& list = PlayerCharactorCardsDict[d.CharactorNameKey];
            if (!Contains(d.BlackCardsInLib, card->Base.LocNameKey)) list.push_back(card);
        }
    });
}

void CardV3ConfLoader::InitSPCard() {
    auto taken = [this](const std::string& key) { return Dict.count(key) > 0 || SPCardDict.count(key) > 0; };
    ReadCardFolder(std::string(kRoot) + "SPCards/", true, true, taken, [&](const CardPtr& card) {
        AddToDict(card);
        SPCardDict[card->Base.LocNameKey] = card;
        for (const auto& d : Charactors()) PlayerCharactorCardsDict[d.CharactorNameKey].push_back(card);
    });
}

void CardV3ConfLoader::InitLoadEnemyCommCard() {
    auto taken = [this](const std::string& key) { return EnemyCardsDict.count(key) > 0; };
    // These keep the key stored in the asset.
    ReadCardFolder(std::string(kRoot) + "EnemyCards/Comm/", false, false, taken,
                   [&](const CardPtr& card) { EnemyCardsDict[card->Base.LocNameKey] = card; });
}

void CardV3ConfLoader::LoadCardsOfEnemy(const std::string& enemyKey) {
    // Recorded before reading, so a folder that fails is not read again either.
    if (!EnemyCardsLoadOKRec.emplace(enemyKey, true).second) return;
    // Tests the table shared by all enemies, so a card whose key came from the common folder or an
    // earlier enemy is not replaced.
    auto taken = [this](const std::string& key) { return EnemyCardsDict.count(key) > 0; };
    for (const char* sub : kEnemySubPaths)
        ReadCardFolder(std::string(kRoot) + "EnemyCards/" + enemyKey + "/" + sub, true, true, taken,
                       [&](const CardPtr& card) { EnemyCardsDict[card->Base.LocNameKey] = card; });
}

CardV3ConfLoader::CardPtr CardV3ConfLoader::GetCardDefineByKey(const std::string& cardKey, bool useClone) const {
    auto it = Dict.find(cardKey);
    if (it == Dict.end() || !it->second) throw CardKeyNotFoundError("不存在的卡牌key:" + cardKey);
    return useClone ? ObjectMaker::DeepClone(it->second) : it->second;
}

// Finds an enemy's own cards only after LoadCardsOfEnemy has run for that enemy.
CardV3ConfLoader::CardPtr CardV3ConfLoader::GetEnemyCardDefineByKey(const std::string& cardKey) const {
    auto it = EnemyCardsDict.find(cardKey);
    return it == EnemyCardsDict.end() ? nullptr : ObjectMaker::DeepClone(it->second);
}

const std::vector<CardV3ConfLoader::CardPtr>* CardV3ConfLoader::GetAllCardDefinesOfCharactor(
    const std::string& charactorName) const {
    auto it = PlayerCharactorCardsDict.find(charactorName);
    return it == PlayerCharactorCardsDict.end() ? nullptr : &it->second;
}

bool CardV3ConfLoader::IsCardOfCharactor(const std::string& charactorKey, const std::string& cardkey) const {
    const auto* list = GetAllCardDefinesOfCharactor(charactorKey);
    return list && ListHolds(*list, cardkey);
}

// One character of the category is enough, so a card that only one of them owns counts for the
// whole category.
bool CardV3ConfLoader::IsCardOfCharactorCategory(const std::string& categoryKey, const std::string& cardkey) const {
    auto conf = GameAPPGlobal::Conf_PlayerCharactorDefines;
    if (!conf) return false;
    for (const auto* d : conf->GetAllOfTheCategory(categoryKey))
        if (d && IsCardOfCharactor(d->CharactorNameKey, cardkey)) return true;
    return false;
}
