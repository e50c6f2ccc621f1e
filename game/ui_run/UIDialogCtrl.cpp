/*
 * Plays a conversation as a small state machine over currBunch, bunchDialogIdx and
 * framesToCloseMe. StartDialogueBunch stores the lines and shows the first; a click reaches
 * DoInputAction, which offers it to the two boxes and calls PlayNextDialog only when neither uses
 * it. Running past the last line leads to FinishBunch, and Update then switches the object off.
 * The input locks hang on that active state: OnEnable takes them and OnDisable releases them, so
 * showing or hiding the object by any route also changes who may act.
 */
#include "game/ui_run/UIDialogCtrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MSCCodeMapping.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIActorDialog.h"

namespace {
// A missing box counts as hidden, so PlayNextDialog then centres the remaining one.
bool Shown(const UIActorDialog* box) { return box && box->gameObject()->activeSelf(); }

void Show(UIActorDialog* box, bool shown) {
    if (box) box->gameObject()->SetActive(shown);
}

// Looked up afresh on each call, with null as the answer when a link of the chain is missing, so
// callers test the result and keep no pointer to a stage that may be replaced.
Map64Ctrl* FightGrid() {
    auto* gpc = GamePlayCtrl::Existing();
    StageCtrl* stage = gpc ? gpc->FTStage.Get() : nullptr;
    return stage ? stage->MapCtrl.Get() : nullptr;
}

PathMapV3Ctrl* PathMap() {
    auto* gpc = GamePlayCtrl::Existing();
    NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
    return run ? run->PathMapV3.Get() : nullptr;
}
}  // namespace

// Called from both Awake and StartDialogueBunch, whichever comes first. The flag matters for the
// click listener: added twice, one click would advance the dialogue twice. References that are
// already set are kept, and only null ones are looked up by path.
void UIDialogCtrl::ResolveRefs() {
    if (refsResolved_) return;
    refsResolved_ = true;
    eng::GameObject* go = gameObject();
    if (!PosCenter) PosCenter = go->FindComponent<eng::RectTransform>(PosCenterPath);
    if (!PosUp) PosUp = go->FindComponent<eng::RectTransform>(PosUpPath);
    if (!PosDown) PosDown = go->FindComponent<eng::RectTransform>(PosDownPath);
    if (!PlayerDialogUI) PlayerDialogUI = go->FindComponent<UIActorDialog>(PlayerDialogUIPath);
    if (!NonePlayerDialogUI) NonePlayerDialogUI = go->FindComponent<UIActorDialog>(NonePlayerDialogUIPath);
    if (auto* btn = go->FindComponent<eng::Button>(InputAreaPath)) {
        eng::Ref<UIDialogCtrl> self = this;
        btn->onClick.AddListener([self] {
            if (self) self->DoInputAction();
        });
    }
}

void UIDialogCtrl::Awake() { ResolveRefs(); }

void UIDialogCtrl::StartOnCanvas(const std::string& bunchKey, std::function<void()> onBunchFinishDo) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->DialogCtrl) {
        canvas->DialogCtrl->StartDialogueBunch(bunchKey, std::move(onBunchFinishDo));
        return;
    }
    eng::Log::Info("no dialogue player; bunch ends at once: " + bunchKey);
    if (onBunchFinishDo) onBunchFinishDo();
}

void UIDialogCtrl::StartDialogueBunch(const std::string& bunchKey, std::function<void()> onFinish) {
    const DialogBunchDef* bunch =
        GameAPPGlobal::Conf_DialogBunch ? GameAPPGlobal::Conf_DialogBunch->GetDialogBunchDefByKey(bunchKey) : nullptr;
    // This exit comes before any state is touched, so a bunch already playing goes on undisturbed
    // while the new caller gets its callback at once.
    if (!bunch || bunch->Dialogs.empty()) {
        if (!bunch) eng::Log::Info("UIDialogCtrl: no dialogue bunch \"" + bunchKey + "\"");
        if (onFinish) onFinish();
        return;
    }
    ResolveRefs();
    framesToCloseMe = -1;
    gameObject()->SetActive(true);
    // The bunch being replaced still owes its caller the callback.
    if (currBunch && onBunchFinishDo) replacedFinishDos_.push_back(std::move(onBunchFinishDo));
    // Stored by value, so playback does not depend on the configuration object staying loaded or
    // unchanged.
    currBunch = *bunch;
    bunchDialogIdx = 0;
    onBunchFinishDo = std::move(onFinish);
    // Both boxes restart hidden at the centre; otherwise the first speaker would slide in from
    // wherever the previous conversation left its box.
    for (UIActorDialog* box : {PlayerDialogUI.Get(), NonePlayerDialogUI.Get()}) {
        Show(box, false);
        MoveTo(box, PosCenter.Get(), true);
    }
    PlayNextDialog();
    if (auto* gpc = GamePlayCtrl::Existing())
        if (auto* sess = gpc->GetSessionData()) sess->LastDialogPlayAt = eng::Time::realtimeSinceStartup();
}

// The box and the anchor may have different parents, so the target is the distance between their
// centres on the canvas, added to the box's own anchoredPosition. With the box centred at (100,
// 50), the anchor at (100, 250) and an anchoredPosition of (0, -20), the distance is (0, 200) and
// the target (0, 180). This needs a box parent that is not scaled against the canvas.
void UIDialogCtrl::MoveTo(UIActorDialog* box, eng::RectTransform* anchor, bool atOnce) {
    if (!box || !anchor) return;
    auto* rt = eng::RectTransform::Of(box->gameObject());
    // An older move still running would go on writing anchoredPosition and pull against the new
    // one.
    eng::Tweens::Kill(rt);
    // The rectangles read next must be current; the box may have been activated just before this
    // call.
    eng::Canvas::ForceUpdateCanvases();
    const eng::Rect a = anchor->canvasRect(), b = rt->canvasRect();
    const eng::Vec2 target =
        rt->anchoredPosition + eng::Vec2{a.x + a.w / 2 - (b.x + b.w / 2), a.y + a.h / 2 - (b.y + b.h / 2)};
    if (atOnce || PosMoveDuration <= 0) {
        rt->anchoredPosition = target;
        return;
    }
    eng::Ref<eng::RectTransform> ref = rt;
    eng::Tweens::To([ref] { return ref ? ref->anchoredPosition : eng::Vec2{}; },
                    [ref](eng::Vec2 v) {
                        if (ref) ref->anchoredPosition = v;
                    },
                    target, PosMoveDuration)
        ->SetTarget(rt)
        ->SetUpdate(true);
}

void UIDialogCtrl::PlayNextDialog() {
    // The end is found by the call after the last line: with three lines, indexes 0, 1 and 2 play,
    // and the fourth call sees 3 and finishes.
    if (!currBunch || bunchDialogIdx < 0 || bunchDialogIdx >= static_cast<int>(currBunch->Dialogs.size())) {
        FinishBunch();
        return;
    }
    // A copy, because a finish during PlayActorPages would reset currBunch while the speaker is
    // still needed below.
    const DialogDef line = currBunch->Dialogs[static_cast<size_t>(bunchDialogIdx)];
    const std::string speaker = line.CharactorKey();
    TextTypeWriter::ShowParams params;
    UIActorDialog* player = PlayerDialogUI.Get();
    UIActorDialog* other = NonePlayerDialogUI.Get();
    // Counted first: the line's typewriter may end at once (an empty text) and be answered.
    ++bunchDialogIdx;
    if (speaker == kPlayerKey) {
        // The line is already counted, so without a box it is passed over and the next input goes
        // on to the following one.
        if (!player) return;
        Show(player, true);
        player->ResumeFocus();
        player->PlayActorPages(speaker, line.ContentKey, params);
        // A lone speaker stands at the centre. Once both boxes show, the player's goes up and the
        // other goes down, and the silent one is darkened. So if the player speaks first and
        // someone else answers, the player's box starts at the centre and moves up on the second
        // line.
        if (Shown(other)) {
            MoveTo(player, PosUp.Get(), false);
            other->GoDark();
            MoveTo(other, PosDown.Get(), false);
        } else
            MoveTo(player, PosCenter.Get(), false);
        return;
    }
    if (!other) return;
    Show(other, true);
    other->ResumeFocus();
    other->PlayActorPages(speaker, line.ContentKey, params);
    if (Shown(player)) {
        MoveTo(other, PosDown.Get(), false);
        player->GoDark();
        MoveTo(player, PosUp.Get(), false);
    } else
        MoveTo(other, PosCenter.Get(), false);
    // Done after PlayActorPages, so that the portrait chosen here is the last one set for this
    // line.
    if (speaker == kUnknownKey)
        other->SetPortrait(eng::Sprite::Load(UIActorDialog::PortraitPath(kUnknownKey)));
    else if (speaker.find("Enemy_") != std::string::npos)
        ShowEnemyPortrait(speaker);
}

void UIDialogCtrl::ShowEnemyPortrait(const std::string& charactorKey) {
    auto sprite = EnemyPortrait(charactorKey, gameObject());
    // When no sprite is found, the box keeps the portrait it has.
    if (sprite && NonePlayerDialogUI) NonePlayerDialogUI->SetPortrait(sprite);
}

std::shared_ptr<eng::Sprite> UIDialogCtrl::EnemyPortrait(const std::string& charactorKey, eng::GameObject* parent) {
    // "Enemy_B0D": the code after the underscore names a hand-made stage enemy.
    const size_t cut = charactorKey.find('_');
    if (cut == std::string::npos) return nullptr;
    // A second underscore ends the code: in "Enemy_B0D_2" the underscores are at 5 and 9, which
    // gives the three characters "B0D". Without one, the code runs to the end of the key.
    const size_t end = charactorKey.find('_', cut + 1);
    const std::string code = charactorKey.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    const std::string path = MSCCodeMapping::GetEnemyPath(code);
    if (code.empty() || !eng::Templates::Exists(path)) return nullptr;
    // Built asleep under a hidden holder, read and thrown away: the enemy never wakes.
    eng::GameObject* holder = eng::GameObject::Create("EnemyPortraitProbe", parent);
    // Must come before Instantiate; under an active holder the enemy would wake as it is built.
    holder->SetActive(false);
    eng::GameObject* enemy = eng::Templates::Instantiate(path, holder);
    std::shared_ptr<eng::Sprite> sprite;
    if (auto* oft = enemy ? enemy->GetComponent<OnFloorThing>() : nullptr) {
        // An empty path or "." means that the renderer sits on the enemy's root object.
        const std::string& srPath = oft->templateRefs.SR;
        eng::GameObject* srGo = srPath.empty() || srPath == "." ? enemy : enemy->Find(srPath);
        if (auto* sr = srGo ? srGo->GetComponent<eng::SpriteRenderer>() : nullptr) sprite = sr->sprite;
    }
    // The shared pointer taken above keeps the sprite alive after the enemy is destroyed.
    eng::DestroyImmediate(holder);
    return sprite;
}

// One input has one effect: the first box that uses it ends the call, so a click that completes or
// turns a page cannot also skip to the next line.
void UIDialogCtrl::DoInputAction() {
    if (!currBunch) return;
    if (PlayerDialogUI && PlayerDialogUI->DoInputActionToShowNext()) return;
    if (NonePlayerDialogUI && NonePlayerDialogUI->DoInputActionToShowNext()) return;
    PlayNextDialog();
}

void UIDialogCtrl::FinishBunch() {
    // The callbacks move to a local list because any of them may start a bunch, which writes to
    // these same members.
    std::vector<std::function<void()>> toRun = std::move(replacedFinishDos_);
    replacedFinishDos_.clear();
    if (onBunchFinishDo) toRun.push_back(std::move(onBunchFinishDo));
    currBunch.reset();
    bunchDialogIdx = -1;
    onBunchFinishDo = nullptr;
    Show(PlayerDialogUI.Get(), false);
    Show(NonePlayerDialogUI.Get(), false);
    // Set before the callbacks run: a bunch started by one of them puts this back to -1, and
    // setting it afterwards would close that new bunch.
    framesToCloseMe = 1;
    for (size_t i = 0; i < toRun.size(); ++i) {
        toRun[i]();
        // With callbacks A, B and C, if A starts a bunch, B and C go to the front of the waiting
        // list, ahead of anything A's own starts added there. If the last callback starts one,
        // nothing is left to hand over.
        if (currBunch && i + 1 < toRun.size()) {
            // A callback opened a new bunch: the rest wait for it, so none runs under it.
            replacedFinishDos_.insert(replacedFinishDos_.begin(), std::make_move_iterator(toRun.begin() + i + 1),
                                      std::make_move_iterator(toRun.end()));
            return;
        }
    }
}

void UIDialogCtrl::Update() {
    // The counter goes from 1 to 0 on the first tick, and the second tick finds 0, resets it to -1
    // and switches the object off. At -1 nothing is pending.
    if (framesToCloseMe > 0) {
        --framesToCloseMe;
    } else if (framesToCloseMe == 0) {
        framesToCloseMe = -1;
        gameObject()->SetActive(false);
    }
}

void UIDialogCtrl::OnEnable() {
    if (Map64Ctrl* grid = FightGrid()) {
        grid->SetCanDoMapInputNow(false);
        grid->CanViewStack = false;
    }
    if (PathMapV3Ctrl* map = PathMap()) map->SetCanMove(false);
}

// The locks are opened, not put back to an earlier state, so a lock set elsewhere before the
// dialogue does not survive it. Path-map movement is released whatever step the tutorial is at.
void UIDialogCtrl::OnDisable() {
    auto* gpc = GamePlayCtrl::Existing();
    if (!gpc) return;
    NormalModeCtrl* run = gpc->ModeNormalCtrl.Get();
    Map64Ctrl* grid = FightGrid();
    if (run && grid) {
        // During the tutorial the tutorial keeps control of map input.
        TutorialCtrl* tut = run->TutCtrl.Get();
        if (!tut || tut->GetCurrStep() == TutorialCtrl::ESteps::Finish) {
            grid->ResumeCanDoMapInputNextFrame();
            grid->CanViewStack = true;
        }
    }
    if (PathMapV3Ctrl* map = PathMap()) map->SetCanMove(true);
}

void UIDialogCtrl::RegisterComponent() {
    using json = nlohmann::json;
    UIActorDialog::RegisterComponent();
    // The record's keys fill the path strings, not the references of the same name; ResolveRefs
    // later turns the paths into objects.
    eng::ComponentRegistry::Register<UIDialogCtrl>("UIDialogCtrl", [](UIDialogCtrl& d, const json& j) {
        const char* rec = "UIDialogCtrl";
        eng::ReadField(j, rec, "PosMoveDuration", d.PosMoveDuration);
        eng::ReadField(j, rec, "PosCenter", d.PosCenterPath);
        eng::ReadField(j, rec, "PosUp", d.PosUpPath);
        eng::ReadField(j, rec, "PosDown", d.PosDownPath);
        eng::ReadField(j, rec, "PlayerDialogUI", d.PlayerDialogUIPath);
        eng::ReadField(j, rec, "NonePlayerDialogUI", d.NonePlayerDialogUIPath);
        eng::ReadField(j, rec, "InputArea", d.InputAreaPath);
    });
}

UIDialogCtrl* UIDialogCtrl::AddToCanvas(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (auto* found = canvasGo->GetComponentInChildren<UIDialogCtrl>(true)) return found;
    // A canvas built without the game's screens registered (a test of another part) has none.
    if (!eng::ComponentRegistry::Has("UIDialogCtrl")) return nullptr;
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/UI/UIDialogCtrl", canvasGo);
    return go ? go->GetComponent<UIDialogCtrl>() : nullptr;
}
