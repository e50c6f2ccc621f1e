#include "game/combatants/PlayerCharactorDefConf_SO.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"

PlayerCharactorDefine* PlayerCharactorDefConf_SO::GetCharactorDefineByKey(const std::string& key) {
    return ConfListUtil::FirstWith(CharactorDefines, &PlayerCharactorDefine::CharactorNameKey, key);
}

std::vector<PlayerCharactorDefine*> PlayerCharactorDefConf_SO::GetAllOfTheCategory(const std::string& cKey) {
    return ConfListUtil::AllWith(CharactorDefines, &PlayerCharactorDefine::CharactorCategoryKey, cKey);
}

void PlayerCharactorDefConf_SO::RefreshKeyDisp() {
    for (auto& c : CharactorDefines) c.NameDisp = eng::Localization::Translate(c.CharactorNameKey);
}

namespace {
// A character's numbers start a run: its HP grown by a talent's percent, its hand, its item slots
// and its points. Beyond these no run is played, and the run's sums of them stay far from int's
// end; outside its range a number keeps the field's default with one warning.
void KeepNumbersInRange(PlayerCharactorDefine& c) {
    static constexpr const char* record = "PlayerCharactorDefine";
    const PlayerCharactorDefine d;
    eng::KeepFieldIn(record, "HPMax", c.HPMax, d.HPMax, 1, 100'000);
    eng::KeepFieldIn(record, "Money", c.Money, d.Money, 0, 1'000'000);
    eng::KeepFieldIn(record, "ItemSlots", c.ItemSlots, d.ItemSlots, 0, 10);
    eng::KeepFieldIn(record, "AP", c.AP, d.AP, 0, 99);
    eng::KeepFieldIn(record, "MaxSaveAP", c.MaxSaveAP, d.MaxSaveAP, 0, 99);
    eng::KeepFieldIn(record, "WalkStepPoint", c.WalkStepPoint, d.WalkStepPoint, 0, 99);
    eng::KeepFieldIn(record, "HandCardAmt", c.HandCardAmt, d.HandCardAmt, 0, 10);
}
}  // namespace

void from_json(const nlohmann::json& j, PlayerCharactorDefConf_SO& c) {
    static constexpr const char* record = "PlayerCharactorDefConf_SO";
    if (!eng::fields::IsRecord(j, record)) return;
    eng::ReadField(j, record, "CharactorDefines", c.CharactorDefines);
    for (PlayerCharactorDefine& d : c.CharactorDefines) KeepNumbersInRange(d);
}
