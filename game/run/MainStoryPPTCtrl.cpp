#include "game/run/MainStoryPPTCtrl.h"

bool MainStoryPPTCtrl::CheckAndRunPPT(const std::string& triggerEventKey, const std::function<void()>& onPPTFinishDo,
                                      bool skipIsPlayed) {
    (void)triggerEventKey;
    (void)skipIsPlayed;
    if (onPPTFinishDo) onPPTFinishDo();
    return false;
}
