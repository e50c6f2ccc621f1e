#pragma once
// Shared pieces of the refresher family (CardRefreshDealers.h): the records a member writes, the
// fight it reads, the arithmetic and the parameter forms. Internal to game/cards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"
#include "game/core/Crdnt.h"
#include "game/core/ObjectMaker.h"

class FightContext;
class Player;
class Enemy;
class HoldingState;

namespace rfsh {

// The first effect of the first entry, its attack and property-change previews, and the draw act
// of the first card-playing effect of the first entry; null when missing.
EffectsUtilToActor* FirstEffect(CardV3Define* card);
AttEffPreview* FirstAtt(CardV3Define* card);
ActorPropChangePreview* FirstProp(CardV3Define* card);
DrawCardActPreview* FirstDraw(CardV3Define* card);

// The current fight's stage; "in a fight" also needs its player and a stage not ended.
FightContext* Stage();
Player* StagePlayer();
bool InFight();
int RoundNum();
// The owner when it is the stage's player.
Player* AsStagePlayer(Creature* owner);

// 0 without a starshield controller, else the player's star combo plus extra.
int ComboPlus(Creature* owner, int extra);
// The owner's act buff/debuff state of that key, or null.
HoldingState* ActState(Creature* owner, const char* key);
// The effect value of "hs_actBuff_anger", 0 without it.
int Fury(Creature* owner);

// a / n truncating, 0 for n == 0; x × p / 100 in single precision, half to even.
int Div(int a, int n);
int RoundPercent(int x, int p);
// floor(HP lose rate × 100), in single precision.
int MissingPercent(Creature* owner);

// Living enemies that are not hiding plus fake enemies not being destroyed, on the cells within
// block distance 2 of the cell, the cell itself left out.
int CountBeastsAround(Crdnt at);
bool LightningSpiritOn(Crdnt at);
bool IsCardIn(const CardV3Define* card, const std::vector<std::shared_ptr<CardV3Define>>& list);

// A decimal integer with optional blanks around and a leading sign, whatever the language.
std::optional<int> ParseDecimal(std::string s);
// The parameter forms. Each answers false and changes nothing for an empty text or a part count
// outside [minParts, maxParts]; a part that is not a decimal integer logs one warning naming the
// member and the text. ReadOne reads the whole text as one integer.
bool ReadOne(const std::string& text, const char* member, int& v);
bool ReadParts(const std::string& text, const char* member, size_t minParts, size_t maxParts, std::vector<int>& out);
// One integer parameter with a floor: read values below `least` become `to`.
inline void ReadClamped(const std::string& text, const char* member, int& v, int least, int to) {
    if (ReadOne(text, member, v) && v < least) v = to;
}
// A decimal integer from a card's own parameter text; 0 (and one warning per holder) otherwise.
int CardTextInt(const std::string& text, const char* member, bool& warned);

// A kept addition record: made and registered on the first Set, then changed in place.
template <class Rec>
struct Kept {
    std::shared_ptr<Rec> rec;
};
void SetKept(Kept<RuntimeAttEffAdditions>& k, AttEffPreview& att, const char* key, int v);
void SetKept(Kept<RuntimePropChngAdditions>& k, ActorPropChangePreview& prop, const char* key, int v);
// Removes the kept record's key from the preview and forgets it.
void DropKept(Kept<RuntimeAttEffAdditions>& k, AttEffPreview* att);
// A fresh record under the key, replacing the old one; true when the preview reports a change.
bool AddNew(AttEffPreview& att, const char* key, int v);
std::shared_ptr<RuntimeAttEffAdditions> NewAddition(const char* key, int v);

// The base every member builds on: the operations it does not need do nothing.
class Member : public ICardV3RefreshDealer {
public:
    void ParseStrParam(const std::string&) override {}
    void DealRefreshCard(CardV3Define*, Creature*) override {}
    void RefreshOnDrawMe(CardV3Define*, Creature*) override {}
    void RefreshOnDiscardMe(CardV3Define*, Creature*) override {}
};

// Enters a member under its class name.
template <class T>
void Enter() {
    ObjectMaker::Register<ICardV3RefreshDealer, T>(T::Name);
}

// The family's parts, one per file, entered by RegisterCardRefreshDealers.
void RegisterKeyedDamageRefreshers();
void RegisterBaseDamageRefreshers();
void RegisterPropRefreshers();
void RegisterOtherRefreshers();

}  // namespace rfsh
