#pragma once
// The short codes of hand-made stage files. A code means a floor, an obstacle, another thing or
// an enemy depending on the block it stands in, so each kind has its own table ("T01" is a tree
// among obstacles and a bear trap among other things). The tables are fixed in code and match
// whole codes exactly, case included.
#include <optional>
#include <string>

class MSCCodeMapping {
public:
    MSCCodeMapping() = delete;

    // The floor template name; nothing for a code outside the floor table.
    static std::optional<std::string> GetFloorName(const std::string& code);
    // "Prefabs/OnMapThings/" + the obstacle's path; nothing outside the obstacle table.
    static std::optional<std::string> GetEnvObstaclePath(const std::string& code);
    // "Prefabs/OnMapThings/" + the thing's or trap's path; nothing outside the table.
    static std::optional<std::string> GetOFTPath(const std::string& code);
    // The enemy template name; empty for a code outside the enemy table.
    static std::string GetEnemyPrefabName(const std::string& code);
    // "Prefabs/Enemies/" + the template name: the bare folder, which loads nothing, for a code
    // outside the table.
    static std::string GetEnemyPath(const std::string& code);
};
