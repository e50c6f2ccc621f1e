/*
 * Reads encounter definitions from JSON and fills in the parts of an option known only at run
 * time. A dealer draws an item or artifact, remembers its key, and writes it over the marker in
 * the option's first fixed result; the same key later supplies the name in the option's text.
 * DealAtRuntime therefore has to run before DealOptionDispText.
 */
#include "game/run/EncounterEventConfDefine.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/core/JsonRecords.h"
#include "game/logic_effects/LogicEffect.h"

namespace {
constexpr const char* kRtParam = "{{rtparam}}";

std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // marker is not expanded again and the loop ends. The searched text must not be empty.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// The drawn key goes into the first fixed result, so the effect gives what the text names.
void PutIntoFirstResult(EncounterEventOptionConfDefine* option, const std::string& key) {
    // Only the first fixed result is filled; further fixed results and the random ones keep their
    // text.
    if (!option || option->FixedToRunResults.empty()) return;
    auto& first = option->FixedToRunResults.front();
    // The option is changed in place and the marker is used up, so a later draw finds nothing to
    // replace here.
    first.LEParamsStr = ReplaceAll(first.LEParamsStr, kRtParam, key);
}
// The key of the first drawn thing; empty when nothing could be drawn.
template <class List>
std::string FirstKey(const List& drawn) {
    // Empty slots in the drawn list are passed over, so the first real thing counts even if it is
    // not at the front.
    for (const auto& thing : drawn)
        if (thing) return thing->Key;
    return {};
}
}  // namespace

void EEOptionResEffConfDefine::Run() const { LogicEffect::RunByParam(LogicEffectRunParam{LEClass, LEParamsStr}); }

void EORD_ShowRandomItem::DealAtRuntime() {
    key = FirstKey(ItemV3Producer::ProduceOnShop(1));
    // An empty key is passed on as well: the marker then disappears from the parameters and no key
    // takes its place.
    PutIntoFirstResult(BelongToOption, key);
}

std::string EORD_ShowRandomItem::DealOptionDispText(const std::string& txt) {
    // The text gets the translated name where the effect got the raw key. Without a draw the
    // marker is removed and nothing is translated.
    return ReplaceAll(txt, kRtParam, key.empty() ? std::string() : eng::Localization::Translate(key));
}

void EORD_ShowRandomLA::DealAtRuntime() {
    laKey = FirstKey(LegendArtifactProducer::ProduceFroLAFrag(1, nullptr));
    // BelongToOption may be null; the key is then still kept for the text.
    PutIntoFirstResult(BelongToOption, laKey);
}

std::string EORD_ShowRandomLA::DealOptionDispText(const std::string& txt) {
    return ReplaceAll(txt, kRtParam, laKey.empty() ? std::string() : eng::Localization::Translate(laKey));
}

CG_RECORD_READ(EEOptionResEffConfDefine, LEClass, LEParamsStr)
CG_RECORD_READ(EEOptionResEffGroupDefine, Weight, ToRunResults)
CG_RECORD_READ(EEOptionValidRules, RuleProp, AtLeastVal, StrVal)
CG_RECORD_READ(EncounterEventOptionConfDefine, OptionKey, ShouldCloseDialog, CardToShow, ItemToShow, LAToShow,
               RuntimeDealerClass, RuntimeDealerParam, ValidRules, FixedToRunResults, RandomRunResults)
CG_RECORD_READ(EncounterEventConfDefine, EncounterKey, ImgName, ChapterNo, Weight, ValiableFilter, ValiableFilter2,
               EnctrCardToShow, Options)
