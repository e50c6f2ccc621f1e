/*
 * Shows and hides the parts of the tutorial overlay and links them with the running tutorial in
 * both directions. Buttons on the overlay move TutorialCtrl forward, while the fight reaches the
 * tutorial and the overlay through the services object at the end. AddToCanvas leaves a new
 * overlay inactive until Init or TutorialMonitorHoldStill switches it on. While the blocker is up,
 * Update keeps the map's input off; the move marker follows its cell by itself.
 */
#include "game/ui_run/UITutorialMonitor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/JsonRecords.h"
#include "engine/core/Template.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/PlayerHooks.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// Null as soon as one link is absent: the canvas, a game-play panel of the expected type, or its
// card control. Callers take that as no hand to change.
UICardPlayCtrlV3* Hand() {
    UIGameCanvas* c = UIGameCanvas::Existing();
    auto* p = c ? dynamic_cast<UIPanelGamePlay*>(c->PanelGamePlay.Get()) : nullptr;
    return p ? p->CardPlayCtrl.Get() : nullptr;
}
void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// An object that is null or has no Button is passed over, so a tip without a continue control
// needs no special case.
void BindClick(eng::GameObject* go, std::function<void()> fn) {
    if (auto* b = go ? go->GetComponent<eng::Button>() : nullptr) b->onClick.AddListener(std::move(fn));
}
}  // namespace

// Only empty references are looked up, so a part that was already assigned is kept. The child
// names are a contract with the template: renaming a child there leaves its reference empty, and
// the code then skips that part.
void UITutorialMonitor::FindParts() {
    eng::GameObject* go = gameObject();
    if (!ImgNoActModel) ImgNoActModel = go->Find("ImgNoActModel");
    if (!MovePosTipGO) MovePosTipGO = go->Find("MovePosTip");
    if (!CardTipGO) CardTipGO = go->Find("CardTip");
    if (!TipGOParent) TipGOParent = go->Find("TipGOParent");
    if (!FullCardParent) FullCardParent = go->Find("FullCardParent");
}

void UITutorialMonitor::Awake() {
    FindParts();
    // The handlers hold a Ref and test it at the click, so a click that comes after the overlay is
    // gone does nothing.
    eng::Ref<UITutorialMonitor> self(this);
    if (CardTipGO)
        BindClick(CardTipGO->Find("BtnClose"), [self] {
            if (self) self->CloseCardTip();
        });
    // Binds the tips that exist now; a tip added under TipGOParent later would need its own
    // binding.
    if (TipGOParent)
        for (auto& tip : TipGOParent->children())
            BindClick(tip->Find("BtnContinue"), [self] {
                if (self) self->GoNextTutorialStep();
            });
}

void UITutorialMonitor::HideParts() {
    SetShown(ImgNoActModel.Get(), false);
    SetShown(MovePosTipGO.Get(), false);
    SetShown(CardTipGO.Get(), false);
    CloseAllTip();
}

// The parts are hidden before the root goes active, so a tip left open earlier does not reappear
// with it.
void UITutorialMonitor::Init() {
    HideParts();
    gameObject()->SetActive(true);
}

void UITutorialMonitor::Hide() {
    HideParts();
    gameObject()->SetActive(false);
}

void UITutorialMonitor::CloseAllTip() { CloseAllChildGO(TipGOParent.Get()); }

void UITutorialMonitor::SetNoAct(bool noAct) { SetShown(ImgNoActModel.Get(), noAct); }

eng::GameObject* UITutorialMonitor::FindAndOpenGO(const std::string& name) {
    eng::GameObject* tip = TipGOParent ? TipGOParent->Find(name) : nullptr;
    if (!tip) {
        eng::Log::Error("找不到tip错误：" + name);
        return nullptr;
    }
    // Closing comes after the look-up, so a wrong name changes nothing, and before the tip is
    // activated, since the tip is itself one of the children being closed.
    CloseAllTip();
    tip->SetActive(true);
    return tip;
}

void UITutorialMonitor::CloseAllChildGO(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children()) c->SetActive(false);
}

void UITutorialMonitor::CloseAllGO(const std::vector<eng::GameObject*>& gos) {
    for (eng::GameObject* go : gos) SetShown(go, false);
}

void UITutorialMonitor::GoNextTutorialStep() {
    if (TutorialCtrl* tut = TutorialCtrl::OfRun()) tut->GoNextStep();
}

void UITutorialMonitor::CloseCardTip() {
    SetShown(CardTipGO.Get(), false);
    TutorialCtrl* tut = TutorialCtrl::OfRun();
    // The button can be pressed at other steps too; without this check it would skip whatever step
    // is current.
    if (tut && tut->GetCurrStep() == TutorialCtrl::ESteps::UICardDetail) GoNextTutorialStep();
}

// Redirects the cards in the hand at this moment; a card that joins later is not covered until the
// next call. ResumeHandCardFullParent is the counterpart and points the cards back to the hand's
// own display parent.
void UITutorialMonitor::ChangeHandCardFullParent() {
    UICardPlayCtrlV3* hand = Hand();
    if (!hand) return;
    for (UIPlayerCardV3* w : hand->GetAllHandCard()) w->FullDispAtParent = FullCardParent;
}

void UITutorialMonitor::ResumeHandCardFullParent() {
    UICardPlayCtrlV3* hand = Hand();
    if (!hand) return;
    for (UIPlayerCardV3* w : hand->GetAllHandCard()) w->FullDispAtParent = hand->FullCardDispParent;
}

// Written anew each frame while the blocker is active, so map input enabled elsewhere in the
// meantime does not last. Hiding the blocker only stops these writes; nothing in this class sets
// the two flags back to true.
void UITutorialMonitor::Update() {
    if (!ImgNoActModel || !ImgNoActModel->activeSelf() || !StageCtrl::Current()) return;
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) {
        map->SetCanDoMapInputNow(false);
        map->CanViewStack = false;
    }
}

// Converts cell to world, to screen, to canvas units. A screen point of (960, 540) on a canvas
// with scale factor 1.5 becomes (640, 360). If the map, camera or canvas is absent, the marker
// stays where it was.
void UITutorialMoveMarker::LateUpdate() {
    Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr;
    eng::Camera* cam = eng::Camera::main();
    eng::Canvas* canvas = eng::SceneManager::FindObjectOfType<eng::Canvas>();
    if (!map || !cam || !canvas) return;
    // The cell's drawn face, where a tap picks it; its centre lies at the face's foot.
    const eng::Vec2 world = map->GetPosOnTile(Cell, false);
    const eng::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    // A scale factor of 0 counts as 1 to avoid dividing by zero.
    const float k = canvas->scaleFactor() != 0 ? canvas->scaleFactor() : 1;
    SetUIPos(gameObject(), {s.x / k, s.y / k});
}

void UITutorialMonitor::RegisterComponent() {
    // The monitor reads no fields from the data because FindParts collects its parts by name; the
    // marker takes its Cell from there.
    eng::ComponentRegistry::Register<UITutorialMonitor>("UITutorialMonitor");
    eng::ComponentRegistry::Register<UITutorialMoveMarker>(
        "UITutorialMoveMarker", [](UITutorialMoveMarker& m, const nlohmann::json& j) {
            eng::ReadField(j, "UITutorialMoveMarker", "Cell", m.Cell);
        });
}

UITutorialMonitor* UITutorialMonitor::AddToCanvas(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    // The search includes inactive objects: the overlay spends its idle time inactive, and without
    // the flag a second call would miss it and build another.
    if (auto* found = canvasGo->GetComponentInChildren<UITutorialMonitor>(true)) return found;
    // RegisterComponent has to run first; until then this returns null without an error line.
    if (!eng::ComponentRegistry::Has("UITutorialMonitor")) return nullptr;
    eng::GameObject* go = eng::Templates::Instantiate(kTemplate, canvasGo);
    UITutorialMonitor* m = go ? go->GetComponent<UITutorialMonitor>() : nullptr;
    if (!m) {
        eng::Log::Error(std::string("no tutorial overlay from \"") + kTemplate + "\"");
        return nullptr;
    }
    go->SetActive(false);
    return m;
}

namespace {
// The running run's tutorial answers the fight; without one the step is -1 and nothing moves.
class RunTutorialServices final : public PlayerRunServices {
public:
    void TutorialGoNextStep() override {
        if (TutorialCtrl* tut = TutorialCtrl::OfRun()) tut->GoNextStep();
    }
    int TutorialCurrentStep() override {
        TutorialCtrl* tut = TutorialCtrl::OfRun();
        return tut ? static_cast<int>(tut->GetCurrStep()) : -1;
    }
    // The root is activated first because the overlay may still be inactive, and its Update is
    // what holds the map's input down. Any open tip is closed, leaving only the blocker's effect.
    void TutorialMonitorHoldStill() override {
        UITutorialMonitor* m = Monitor();
        if (!m || !TutorialCtrl::OfRun()) return;
        m->gameObject()->SetActive(true);
        m->CloseAllTip();
        m->SetNoAct(true);
    }
    bool IsTutorialTipRightClickEnemy() override {
        return TutorialCurrentStep() == static_cast<int>(TutorialCtrl::ESteps::TipRightClickEnemy);
    }
    void TutorialDelayAndGoNextStep(float delay) override {
        if (TutorialCtrl* tut = TutorialCtrl::OfRun()) tut->DelayAndGoNextStep(delay);
    }
    void TutorialCloseAllTips() override {
        if (UITutorialMonitor* m = Monitor(); m && TutorialCtrl::OfRun()) m->CloseAllTip();
    }

private:
    static UITutorialMonitor* Monitor() {
        // Looked up on each call instead of being stored, so no pointer outlives the canvas it
        // came from.
        UIGameCanvas* c = UIGameCanvas::Existing();
        return c ? c->TutorialMonitor.Get() : nullptr;
    }
};
}  // namespace

PlayerRunServices& TutorialRunServices() {
    // Created on the first call and kept until the program ends, so the returned reference can be
    // held. It has no state of its own, which lets one object serve every run.
    static RunTutorialServices services;
    return services;
}
