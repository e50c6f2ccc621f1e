#pragma once
// The earlier scripted story runner: a procedure is an object under "MainStoryProc/" holding an
// ordered list of step components; ProcMainCtrl starts one by name, ProcCtrl runs its steps
// one after another, and each PS step does one thing and reports when it is finished. Beside
// it the start-step counter SessionStartCtrl and the behaviourless StoryDialogCtrl. No live
// code starts a procedure.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ProcCtrl;
class SpriteAnimEffect;

class ProcStepBase : public eng::Component {
public:
    eng::Ref<ProcCtrl> ParentCtrl;
    // Base: the error line, and the step never finishes.
    virtual void RunStep();
    virtual void OnFinish();
};

class ProcCtrl : public eng::Component {
public:
    std::vector<eng::Ref<ProcStepBase>> Steps;
    // -1 before the first step, the running step's index, -99 when finished.
    int stepIdx = -1;
    std::function<void()> onProcEndDo;

    void ResetAndStart(std::function<void()> onEnd);
    void GoNextStep();
    // Ends the procedure at once.
    void OnProcRunFinish();
};

class ProcMainCtrl : public eng::Component {
public:
    std::function<void()> onProcEndDo;
    eng::Ref<ProcCtrl> CurrProcCtrl;

    // One procedure at a time; the callback comes when its last step finishes.
    void StartMainStoryProc(const std::string& procName, std::function<void()> onEnd);
    void OnCurrProcEnd();
};

class PSDialogBunch : public ProcStepBase {
public:
    std::string BunchKey;
    void RunStep() override;
};

class PSWait : public ProcStepBase {
public:
    float Duration = 1;
    void RunStep() override;
};

class PSShowEventTip : public ProcStepBase {
public:
    std::string AlertKey;
    float AlertDuration = 3;
    void RunStep() override;
};

class PSSpriteAnimAtPlayerBody : public ProcStepBase {
public:
    std::string AnimName;
    eng::Ref<SpriteAnimEffect> EffObj;
    void RunStep() override;
};

class PSGameObjActiveSet : public ProcStepBase {
public:
    std::string ObjPath;
    bool Active = false;
    void RunStep() override;
};

class PSOpenPlayPanelAndPlay : public ProcStepBase {
public:
    void RunStep() override;
};

class PSStageStart : public ProcStepBase {
public:
    void RunStep() override;
};

// Makes the player card of CardKey and does nothing with it, as the earlier layer did.
class PSChangeEQP : public ProcStepBase {
public:
    struct GenCardInfo {
        std::string CardKey;
    } EQPInfo;
    void RunStep() override;
};

class PSUnselectCards : public ProcStepBase {
public:
    void RunStep() override { OnFinish(); }
};

// A counter of the run's start steps advanced by the event "SessionStartStepEnd"; the fifth
// event and every later one show the path-map layer.
class SessionStartCtrl : public eng::Component {
public:
    int stepIdx = 0;
    void Awake() override;
    void OnDestroy() override;
    void NTFStepEnd();
    void OnSessionStartStepEnd();
    void StartShowNextStep();

private:
    int listener = 0;
};

class StoryDialogCtrl : public eng::Component {};

void RegisterStoryProcComponents();
