/*
 * Runs scripted story sequences made of components. ProcMainCtrl finds a sequence by name and
 * allows one at a time; its ProcCtrl walks the steps by index. A step does its work in RunStep and
 * reports through OnFinish, at once or from a timer or callback, and that report starts the next
 * step. Separately, SessionStartCtrl counts step-end events of a session start until it shows the
 * path map layer.
 */
#include "game/legacy/StoryProc.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/EventManager.h"
#include "game/core/JLocalization.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OnFloorThing.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/SmallComponents.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIOnPathMap.h"

namespace {
// A scene object by its path from a root, "Root/Child/...".
eng::GameObject* FindScenePath(const std::string& path) {
    // Root/A/B splits into the root name Root and the rest A/B; without a slash the whole path is
    // the root name. If several roots share the name, the search goes on until one of them has the
    // child.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (eng::Scene* scene : {eng::SceneManager::GetActiveScene(), eng::SceneManager::GetPersistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->rootObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root.get();
            if (eng::GameObject* go = root->Find(path.substr(slash + 1))) return go;
        }
    }
    return nullptr;
}
}  // namespace

// Logs without calling OnFinish, so a step that doesn't override this holds its sequence here.
void ProcStepBase::RunStep() { eng::Log::Error("未继承ProcStepBase"); }

void ProcStepBase::OnFinish() {
    if (ProcCtrl* ctrl = ParentCtrl.Get()) ctrl->GoNextStep();
}

void ProcCtrl::ResetAndStart(std::function<void()> onEnd) {
    if (Steps.empty())
        for (ProcStepBase* s : gameObject()->GetComponentsInChildren<ProcStepBase>(true)) Steps.emplace_back(s);
    // Must come before the first step runs: a step may finish inside RunStep, and OnFinish reaches
    // the controller only through ParentCtrl.
    for (auto& s : Steps)
        if (ProcStepBase* step = s.Get()) step->ParentCtrl = this;
    stepIdx = -1;
    onProcEndDo = std::move(onEnd);
    GoNextStep();
}

// With three steps stepIdx goes from -1 through 0, 1 and 2, and at 3 the sequence ends. After that
// it is -99, so a late report from a step is ignored. Steps that finish at once call this again
// from within RunStep, so the index is raised first.
void ProcCtrl::GoNextStep() {
    if (stepIdx < -1) return;
    ++stepIdx;
    if (stepIdx < static_cast<int>(Steps.size())) {
        if (ProcStepBase* step = Steps[stepIdx].Get()) step->RunStep();
        return;
    }
    OnProcRunFinish();
}

void ProcCtrl::OnProcRunFinish() {
    // Set before the callback, which may start this sequence again through ResetAndStart; setting
    // it afterwards would undo the restart.
    stepIdx = -99;
    if (auto end = std::move(onProcEndDo)) end();
}

// When it refuses or finds no sequence it logs and returns, and onEnd is dropped without being
// called, so a caller must not wait for it.
void ProcMainCtrl::StartMainStoryProc(const std::string& procName, std::function<void()> onEnd) {
    if (CurrProcCtrl) {
        eng::Log::Error("Current Proc has not finished!!!!");
        return;
    }
    const std::string path = "MainStoryProc/" + procName;
    eng::GameObject* go = gameObject()->Find(path);
    if (!go) {
        eng::Log::Error("Can't find proc here:" + path);
        return;
    }
    ProcCtrl* proc = go->GetComponent<ProcCtrl>();
    if (!proc) {
        eng::Log::Error("Can't get ProcCtrl here:" + path);
        return;
    }
    // Both are stored before the start because the whole sequence can finish inside ResetAndStart.
    // OnCurrProcEnd would then clear them first, and a later assignment would leave a finished
    // sequence blocking the next.
    onProcEndDo = std::move(onEnd);
    CurrProcCtrl = proc;
    proc->ResetAndStart([this] { OnCurrProcEnd(); });
}

void ProcMainCtrl::OnCurrProcEnd() {
    // Everything is cleared before end runs, so end can itself start the next sequence. A
    // moved-from function has no specified content, hence the explicit null.
    auto end = std::move(onProcEndDo);
    onProcEndDo = nullptr;
    CurrProcCtrl = nullptr;
    if (end) end();
}

void PSDialogBunch::RunStep() { PathMapRun::StartDialogueBunch(BunchKey, [this] { OnFinish(); }); }

void PSWait::RunStep() { Invoke("OnFinish", Duration, [this] { OnFinish(); }); }

void PSShowEventTip::RunStep() {
    // An empty key makes the step a plain pause of AlertDuration; without a canvas the pause is
    // kept too.
    if (!AlertKey.empty()) {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        if (UIAlertMgr* alerts = canvas ? canvas->EventAlertMgr.Get() : nullptr)
            alerts->ShowAlert(JLocalization::GetLanText(AlertKey), true, AlertDuration, 0.1f, 0.2f);
        else eng::Log::Info("[PSShowEventTip] no event alerts to show " + AlertKey);
    }
    Invoke("OnFinish", AlertDuration, [this] { OnFinish(); });
}

void PSSpriteAnimAtPlayerBody::RunStep() {
    // The effect is kept, so a repeated run plays the same object while it exists instead of
    // spawning another.
    if (!EffObj) {
        if (PoolFactory* pool = PoolFactory::Instance())
            EffObj = pool->Spawn<SpriteAnimEffect>("Prefabs/SpriteAnimEff/" + AnimName, gameObject());
    }
    SpriteAnimEffect* eff = EffObj.Get();
    if (!eff) {
        eng::Log::Error("[PSSpriteAnimAtPlayerBody] no effect \"" + AnimName + "\"; the step goes on");
        OnFinish();
        return;
    }
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    // Without a player in a stage the effect plays where it already is.
    if (player && player->BodyCenterPos) eff->gameObject()->transform().SetPosition(player->BodyCenterPos->transform().position());
    eff->PlayEffect([this] { OnFinish(); }, false);
}

void PSGameObjActiveSet::RunStep() {
    if (eng::GameObject* go = FindScenePath(ObjPath)) go->SetActive(Active);
    else eng::Log::Error("Can not find obj :" + ObjPath);
    OnFinish();
}

void PSOpenPlayPanelAndPlay::RunStep() {
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) {
        canvas->OpenPanelByGOName("UIPanelGamePlay");
        if (auto* panel = dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get())) panel->ShowOnPlayStart();
    }
    OnFinish();
}

void PSStageStart::RunStep() {
    if (StageCtrl* stage = StageCtrl::Current()) stage->ShowStageTipThenStart();
    OnFinish();
}

void PSChangeEQP::RunStep() {
    if (!EQPInfo.CardKey.empty()) (void)BSFactoryHelper::GenCardAuto(EQPInfo.CardKey);
    OnFinish();
}

void SessionStartCtrl::Awake() {
    EventManager::StartListening("SessionStartStepEnd", this, &SessionStartCtrl::OnSessionStartStepEnd);
}

void SessionStartCtrl::OnDestroy() {
    // Undoes the registration made in Awake, so the event doesn't reach a destroyed component.
    EventManager::StopListening("SessionStartStepEnd", this, &SessionStartCtrl::OnSessionStartStepEnd);
}

void SessionStartCtrl::NTFStepEnd() { EventManager::TriggerEvent("SessionStartStepEnd"); }

void SessionStartCtrl::OnSessionStartStepEnd() { Invoke("StartShowNextStep", 0.04f, [this] { StartShowNextStep(); }); }

// From 0, the first step end sets 1 and the timer's second call makes it 2; the next three ends
// bring it to 5, and the fifth shows the map layer. A value outside 0 to 4 leads straight to the
// layer.
void SessionStartCtrl::StartShowNextStep() {
    if (stepIdx == 0) {
        stepIdx = 1;
        Invoke("StartShowNextStep", 0.04f, [this] { StartShowNextStep(); });
    } else if (stepIdx >= 1 && stepIdx <= 4) {
        ++stepIdx;
    } else {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        if (UIOnPathMap* layer = canvas ? canvas->OnPathMap.Get() : nullptr) layer->gameObject()->SetActive(true);
    }
}

// Each reader copies a step's settings from its JSON object into the component's fields; types
// registered without a reader take none.
void RegisterStoryProcComponents() {
    using eng::ComponentRegistry;
    using J = nlohmann::json;
    ComponentRegistry::Register<ProcMainCtrl>("ProcMainCtrl");
    ComponentRegistry::Register<ProcCtrl>("ProcCtrl");
    ComponentRegistry::Register<PSDialogBunch>(
        "PSDialogBunch", [](PSDialogBunch& c, const J& j) { eng::ReadField(j, "PSDialogBunch", "BunchKey", c.BunchKey); });
    ComponentRegistry::Register<PSWait>("PSWait",
                                        [](PSWait& c, const J& j) { eng::ReadField(j, "PSWait", "Duration", c.Duration); });
    ComponentRegistry::Register<PSShowEventTip>("PSShowEventTip", [](PSShowEventTip& c, const J& j) {
        eng::ReadField(j, "PSShowEventTip", "AlertKey", c.AlertKey);
        eng::ReadField(j, "PSShowEventTip", "AlertDuration", c.AlertDuration);
    });
    ComponentRegistry::Register<PSSpriteAnimAtPlayerBody>(
        "PSSpriteAnimAtPlayerBody",
        [](PSSpriteAnimAtPlayerBody& c, const J& j) { eng::ReadField(j, "PSSpriteAnimAtPlayerBody", "AnimName", c.AnimName); });
    ComponentRegistry::Register<PSGameObjActiveSet>("PSGameObjActiveSet", [](PSGameObjActiveSet& c, const J& j) {
        eng::ReadField(j, "PSGameObjActiveSet", "ObjPath", c.ObjPath);
        eng::ReadField(j, "PSGameObjActiveSet", "Active", c.Active);
    });
    ComponentRegistry::Register<PSOpenPlayPanelAndPlay>("PSOpenPlayPanelAndPlay");
    ComponentRegistry::Register<PSStageStart>("PSStageStart");
    ComponentRegistry::Register<PSChangeEQP>(
        "PSChangeEQP", [](PSChangeEQP& c, const J& j) { eng::ReadField(j, "PSChangeEQP", "CardKey", c.EQPInfo.CardKey); });
    ComponentRegistry::Register<PSUnselectCards>("PSUnselectCards");
    ComponentRegistry::Register<SessionStartCtrl>("SessionStartCtrl");
    ComponentRegistry::Register<StoryDialogCtrl>("StoryDialogCtrl");
}
