#pragma once
// The legacy node: what the profile's last failed run left behind, decided once when the map is
// built (by the chapter that run died in, its money and the sizes of its deck, items and
// artifacts) and saved with the node. Entering it opens the legacy picker with that result; the
// picker leaves the node when it closes.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/persistence/GameProfileData.h"
#include "game/run/PathMapV3NodeData.h"

class PMN_Legacy : public PathMapV3NodeData {
public:
    struct LegacyResult {
        int MoneyToGet = 0;
        int LAFragToGet = 0;
        int SoulOrbsToGet = 0;
        std::string ItemToGet;
        std::string LAToGet;
        std::vector<std::string> CardsToChoose;
    };

    LegacyResult legacyResult;
    const LegacyResult& TheLegacyResult() const { return legacyResult; }

    std::string ClassName() const override { return "PMN_Legacy"; }
    void GenNodeData() override;
    void EnterNodeDo() override;
    void SaveInterruptThings() override;
    void LoadInterruptThings() override;

    // The first row that applies to the last failed run decides.
    static LegacyResult DecideResult(const GameProfileData::LegacyThings& last);
    static void Register();
};

void from_json(const nlohmann::json& j, PMN_Legacy::LegacyResult& c);
void to_json(nlohmann::json& j, const PMN_Legacy::LegacyResult& c);
