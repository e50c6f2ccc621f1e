#pragma once
// Every legend artifact definition, read once at start-up from "Conf_LegendArtifacts/<folder>/":
// "Comm", "Boss", then each character's folder and its class's folder in the character
// configuration's order. Holds the shared definitions by key, the common and boss ones in load
// order, and each character's own and class artifacts; hands out copies for a run to own.
//
// A keyless asset, or one whose key an earlier asset took, is skipped with one error line and
// the rest of its folder still loads. A negative ProduceWeight counts as 0, with one warning.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"

class LegendArtifactConfLoader {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;

    std::string dirBase = "Conf_LegendArtifacts";

    // Loads every artifact asset; a second call loads them afresh.
    void Init();

    // Null for an unknown key; else a fresh copy with clone, the shared definition without (read
    // it, never change it).
    LAPtr GetDefine(const std::string& key, bool clone) const;
    // Fresh copies of what the character may be offered: its own and class artifacts, the
    // common ones, then the boss ones; less its BlackLAInLib and, unless the profile has the
    // talent "talV3_cardLock", "la_lockEveryFight".
    std::vector<LAPtr> GetAllDefineToProduce(const std::string& charactorKey) const;

    const std::unordered_map<std::string, LAPtr>& Dict() const { return dict; }
    const std::map<std::string, std::vector<LAPtr>>& CharactorLADict() const { return charactorLADict; }
    // In load order.
    const std::vector<LAPtr>& CommLADict() const { return commLADict; }
    const std::vector<LAPtr>& BossLADict() const { return bossLADict; }

    static LAPtr Clone(const LegendArtifactDefine& def);

private:
    std::unordered_map<std::string, LAPtr> dict;
    std::map<std::string, std::vector<LAPtr>> charactorLADict;
    std::vector<LAPtr> commLADict;
    std::vector<LAPtr> bossLADict;
};
