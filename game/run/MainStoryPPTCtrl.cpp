#include "game/run/MainStoryPPTCtrl.h"

#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/StoryPPTConfSO.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIPanelStory.h"

bool MainStoryPPTCtrl::CheckAndRunPPT(const std::string& triggerEventKey, std::function<void()> onFinish,
                                      bool skipIsPlayed) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const bool seen = profile && profile->Load<bool>(triggerEventKey, false);
    const DevConfSO* dev = GameDevCtrl::CurrDevConf();
    const bool debugReplay = dev && dev->IsDebugStoryPPT;
    if (!skipIsPlayed && !debugReplay && seen) {
        if (onFinish) onFinish();
        return false;
    }
    const StoryPPT* ppt =
        GameAPPGlobal::Conf_StoryPPT ? GameAPPGlobal::Conf_StoryPPT->GetPPTDefByKey(triggerEventKey) : nullptr;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIPanelStory* panel = canvas ? canvas->PanelStory.Get() : nullptr;
    if (!ppt || !panel) {
        // Without the story panel (a run under test without the interface) the show can't be
        // seen, so it stays unseen.
        if (onFinish) onFinish();
        return false;
    }
    onPPTFinishDo = std::move(onFinish);
    lastPPT = *ppt;
    canvas->OpenPanelByGOName("UIPanelStory");
    eng::Ref<MainStoryPPTCtrl> self = this;
    // The run's end may destroy this player while its show still plays; the show then ends
    // the same way without it.
    panel->PlayStoryPPT(*ppt, [self, key = ppt->NameKey, orphan = onPPTFinishDo] {
        if (self) {
            self->OnPPTFinished();
            return;
        }
        SetPPTPlayed(key);
        if (orphan) orphan();
    });
    return true;
}

void MainStoryPPTCtrl::OnPPTFinished() {
    if (lastPPT) SetPPTPlayed(lastPPT->NameKey);
    if (onPPTFinishDo) {
        auto done = std::move(onPPTFinishDo);
        onPPTFinishDo = nullptr;
        done();
    }
}

void MainStoryPPTCtrl::SetPPTPlayed(const std::string& key) {
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile()) profile->Save<bool>(key, true);
}
