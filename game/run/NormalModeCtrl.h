#pragma once
// The run controller over the chapters. Until the run flow lands this holds the run state and
// the chapter number, starts a run from a character definition and restores a saved run.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class NormalModeSessionData;

class NormalModeCtrl : public eng::Component {
public:
    int ChapterNo = 0;
    std::shared_ptr<NormalModeSessionData> SessData;

    // Sets the run state up from the character's definition and enters chapter 1; logs and
    // does nothing for an unknown character.
    void StartNewGame(const std::string& charactorName);
    // Opens the loading panel and rebuilds the saved run one frame later. A file that can't be
    // read back (damaged, or a key of the wrong form) is one error line and is set aside; the
    // loading panel closes either way, and without a run the title menu shows.
    void StartLoadInterrupt();
    void SaveInterruptThings();
    void LoadInterruptThings();

    static void RegisterComponent();

private:
    eng::Routine IEnmLoadInterrupt();
    // False when the file could not be read back.
    bool RestoreInterruptedRun();
};
