/*
 * Turns a dealer's directions and value into effects for an attack. The base class keeps the
 * direction list and answers with no effects; FSD_Dmg draws its value in GenData and packs the
 * current EffVal into a new effect group at each request, so GenData has to run first and a later
 * doubling counts from the next request on.
 */
#include "game/combatants/FengshuiDealers.h"

#include <algorithm>

#include "engine/services/Localization.h"
#include "game/combatants/ClassFightTable.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/RunQueries.h"
#include "game/map/FightContext.h"

void FengshuiDealer::DoubleEffVal() {
    EffVal *= 2;
    if (FightContext::Current()) ClassFightTable::Get().RefreshLuopanDisp();
}

void FengshuiDealer::Rotate(bool isClockwise) {
    for (EAxisDirection& d : DirList) d = GridMapUtils::GetRotatedDirection(d, isClockwise);
}

bool FengshuiDealer::IsDirectionValid(::Crdnt from, ::Crdnt to) const {
    const int d = static_cast<int>(GridMapUtils::GetRelDirection(from, to));
    // The relation is tested as a number first, and only 0 to 3 are cast to an axis direction; a
    // greater result is refused without searching the list.
    return d <= 3 && IsDirectionValid(static_cast<EAxisDirection>(d));
}

bool FengshuiDealer::IsDirectionValid(EAxisDirection dir) const {
    return static_cast<int>(dir) <= 3 && std::find(DirList.begin(), DirList.end(), dir) != DirList.end();
}

FengshuiDealer::TEAList FengshuiDealer::GetTEAToTargetBeforeAtt(CreatureToReceiveActEffect*, Creature*, Player*) {
    return {};
}

FengshuiDealer::TEAList FengshuiDealer::GetTEAToPlayerBeforeAtt(CreatureToReceiveActEffect*, Creature*, Player*) {
    return {};
}

std::string FengshuiDealer::ToString() const { return "FengshuiDealer"; }

const char* FengshuiDealer::DirectionChar(EAxisDirection dir) {
    switch (dir) {
    case EAxisDirection::X_Positive: return "↗";
    case EAxisDirection::Y_Negative: return "↘";
    case EAxisDirection::X_Negative: return "↙";
    case EAxisDirection::Y_Positive: return "↖";
    }
    return "";
}

// Every direction shows its arrow, so a dealer pointing both ways (the back-pointer artifact)
// shows both.
std::string FengshuiDealer::GetDirectionChar() const {
    std::string out;
    for (EAxisDirection d : DirList) out += DirectionChar(d);
    return out;
}

EAxisDirection FengshuiDealer::Opposite(EAxisDirection dir) {
    // Opposite directions lie two apart in the enumeration: 1 becomes 3, and 3 becomes (3 + 2) % 4
    // = 1.
    return static_cast<EAxisDirection>((static_cast<int>(dir) + 2) % 4);
}

void FSD_Dmg::GenData() {
    static const std::vector<int> kWeights = {70, 23, 7};
    static const ::Crdnt kRanges[] = {{4, 6}, {7, 8}, {11, 12}};
    // The weights add up to 100, so the three ranges come up in 70, 23 and 7 percent of draws. An
    // index outside the table falls back to the first range.
    int idx = RandomUtil::RandomIdxUseWeight(kWeights);
    if (idx < 0 || idx > 2) idx = 0;
    EffVal = RandomUtil::RangeInclude(kRanges[idx]);
    // The combo damage is added after the draw, so the value may pass the range's upper end.
    if (RunQueries::HasThisLA("la_c3_boss_luopanCombo")) EffVal += ClassFightTable::Get().LuopanComboExtraDamage();
}

// No argument is read, so the caller has to test the target's direction.
FengshuiDealer::TEAList FSD_Dmg::GetTEAToTargetBeforeAtt(CreatureToReceiveActEffect*, Creature*, Player*) {
    auto group = std::make_shared<TriggerAndEffectsOnActor>();
    group->EffectFrom = EEffectFrom::Luopan;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = EffVal;
    eff->AttPreview->TagList.push_back(EAttackTag::Luopan);
    group->EffList.push_back(eff);
    return {group};
}

std::string FSD_Dmg::ToString() const {
    return eng::Localization::Translate("ui_prvw_dmg") + " +" + std::to_string(EffVal);
}
