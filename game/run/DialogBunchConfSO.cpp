/*
 * Reads dialogue bunches from JSON, finds them by key and derives each line's speaker from its
 * text key. Repeated keys are kept in the list and reported while reading, because the two
 * look-ups scan it from opposite ends.
 */
#include "game/run/DialogBunchConfSO.h"

#include <set>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/ConfListUtil.h"

std::string DialogDef::CharactorKey() const {
    static const std::pair<const char*, const char*> kMarkers[] = {
        {"_p_", "CHRTR_Player"},       {"_u_", "CHRTR_Unknown"},    {"_c_", "CHRTR_CardTrader"},
        {"_l_", "CHRTR_CardUpgrader"}, {"_r_", "CHRTR_ItemTrader"}, {"_B0D_", "Enemy_B0D"},
        {"_B0M_", "Enemy_B0M"},
    };
    // Markers are tried in table order, not by their place in the key: one holding "_u_" and later
    // "_p_" still gives CHRTR_Player. Case counts.
    for (auto& [marker, speaker] : kMarkers)
        if (ContentKey.find(marker) != std::string::npos) return speaker;
    return {};
}

const DialogBunchDef* DialogBunchConfSO::GetDialogBunchDefByKey(const std::string& bunchKey) const {
    return ConfListUtil::FirstWith(DialogBunchDefList, &DialogBunchDef::Key, bunchKey);
}

bool DialogBunchConfSO::IsThisBunchDefValid(const std::string& bunchKey) const {
    // The scan runs backwards, so the last bunch of the key decides, even if it is empty and an
    // earlier one has lines.
    for (auto it = DialogBunchDefList.rbegin(); it != DialogBunchDefList.rend(); ++it)
        if (it->Key == bunchKey) return !it->Dialogs.empty();
    return false;
}

CG_RECORD_READ(DialogDef, ContentKey)

CG_RECORD_READ(DialogBunchDef, Key, Dialogs)

void from_json(const nlohmann::json& j, DialogBunchConfSO& c) {
    eng::ReadField(j, "DialogBunchConfSO", "DialogBunchDefList", c.DialogBunchDefList);
    // Look-ups take the first bunch of a key and the validity test the last, so a repeated key
    // is a fault of the asset worth one line.
    std::set<std::string> seen, warned;
    // The second set limits the report to one line per key: a key used three times warns at its
    // second use and is silent at the third.
    for (const auto& bunch : c.DialogBunchDefList)
        if (!seen.insert(bunch.Key).second && warned.insert(bunch.Key).second)
            eng::Log::Warning("DialogBunchConfSO: the bunch key \"" + bunch.Key + "\" is used more than once");
}
