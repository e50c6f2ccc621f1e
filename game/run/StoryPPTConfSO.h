#pragma once
// The story slide shows, played at fixed moments of a run.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class StoryPPTPage {
public:
    std::string ImgFileName;  // under "Sprites/StoryPPT/"; empty for a text-only page
    std::string TxtKey;
};

class StoryPPT {
public:
    std::string NameKey;  // also the show's trigger key
    std::string BGMName;
    std::vector<StoryPPTPage> Pages;
};

class StoryPPTConfSO {
public:
    std::vector<StoryPPT> PPTDefines;

    const StoryPPT* GetPPTDefByKey(const std::string& key) const;
};

void from_json(const nlohmann::json& j, StoryPPTPage& c);
void from_json(const nlohmann::json& j, StoryPPT& c);
void from_json(const nlohmann::json& j, StoryPPTConfSO& c);
