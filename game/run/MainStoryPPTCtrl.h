#pragma once
// The story slide player: plays a show on the story panel "UIPanelStory", once per profile unless
// forced or the developer switch IsDebugStoryPPT is on. A show counts as seen only when its last
// page has gone by; a seen show, or a key without a show, calls back at once and opens nothing.
// One show at a time: starting another replaces the callback of the one playing.
#include <functional>
#include <string>

#include <optional>

#include "engine/core/GameObject.h"
#include "game/run/StoryPPTConfSO.h"

class MainStoryPPTCtrl : public eng::Component {
public:
    std::function<void()> onPPTFinishDo;
    // A copy: the configuration may be reloaded while a show plays.
    std::optional<StoryPPT> lastPPT;

    // True when a show starts playing; every other case has called back already.
    bool CheckAndRunPPT(const std::string& triggerEventKey, std::function<void()> onPPTFinishDo, bool skipIsPlayed);
    // The story panel's end callback: marks the show seen, then calls back.
    void OnPPTFinished();
    static void SetPPTPlayed(const std::string& key);
};
