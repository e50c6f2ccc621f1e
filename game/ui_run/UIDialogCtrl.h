#pragma once
// The story-dialogue player of the UI root: plays a dialogue bunch as a conversation between
// the player's speaker box and one box for every other speaker, over whatever screen is open.
// One input completes the page being typed, then turns pages, then moves to the next line;
// after the last line the finish callback runs and the player closes itself two frame ticks
// later. While open it holds fight-grid input, pile viewing and path-map movement.
//
// Every callback given to StartDialogueBunch runs exactly once: at once for a missing or empty
// bunch; when its bunch ends otherwise. A bunch that replaces one still playing keeps the
// replaced callback and runs it, in order, when the replacing bunch ends, before its own. The
// finish clears the player and hides the boxes before it calls back, and a new start cancels a
// pending close, so a bunch started from a callback or while closing plays in full.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/run/DialogBunchConfSO.h"

namespace eng {
class RectTransform;
class Sprite;
}
class UIActorDialog;

class UIDialogCtrl : public eng::Component {
public:
    static constexpr const char* kPlayerKey = "CHRTR_Player";
    static constexpr const char* kUnknownKey = "CHRTR_Unknown";

    eng::Ref<eng::RectTransform> PosCenter, PosUp, PosDown;
    float PosMoveDuration = 0.5f;
    eng::Ref<UIActorDialog> PlayerDialogUI;
    eng::Ref<UIActorDialog> NonePlayerDialogUI;
    // Template paths below the player's object for the fields above.
    std::string PosCenterPath = "PosCenter", PosUpPath = "PosUp", PosDownPath = "PosDown";
    std::string PlayerDialogUIPath = "PlayerDialog", NonePlayerDialogUIPath = "NonePlayerDialog";
    // The control over the whole dialogue whose click is the advance input.
    std::string InputAreaPath = "InputArea";

    std::optional<DialogBunchDef> currBunch;
    int bunchDialogIdx = -1;
    std::function<void()> onBunchFinishDo;
    int framesToCloseMe = -1;

    // Plays the bunch of that key and calls `onBunchFinishDo` exactly once when it ends.
    void StartDialogueBunch(const std::string& bunchKey, std::function<void()> onBunchFinishDo);
    // The canvas's player, or a call back at once when the canvas has none.
    static void StartOnCanvas(const std::string& bunchKey, std::function<void()> onBunchFinishDo);
    // The reader's advance input.
    void DoInputAction();
    bool IsPlaying() const { return currBunch.has_value(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void RegisterComponent();
    // The body sprite of the enemy an "Enemy_" speaker names, or null when none loads.
    static std::shared_ptr<eng::Sprite> EnemyPortrait(const std::string& charactorKey, eng::GameObject* parent);
    // The player under the canvas from "Prefabs/UI/UIDialogCtrl", unless one is there already.
    static UIDialogCtrl* AddToCanvas(eng::GameObject* canvasGo);

private:
    void ResolveRefs();
    void PlayNextDialog();
    void FinishBunch();
    void MoveTo(UIActorDialog* box, eng::RectTransform* anchor, bool atOnce);
    void ShowEnemyPortrait(const std::string& charactorKey);
    bool refsResolved_ = false;
    // Callbacks of bunches replaced while playing, run before the current one's.
    std::vector<std::function<void()>> replacedFinishDos_;
};
