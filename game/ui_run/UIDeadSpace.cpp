/*
 * Shows the screen after a lost run: the background fades in, then the player's figure, then a
 * death story plays, and the unlock panel follows. CheckOnDeathStoryAndOpenRun is the way in; it
 * picks the story first and goes straight to the unlock panel when there is none. The chosen key
 * and the flag to advance the story index are kept in fields between the choice and the playing.
 * The profile is updated only in the dialog's callback.
 */
#include "game/ui_run/UIDeadSpace.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/core/BGMMgr.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/Simple2DAnimator.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunScreenFades.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
constexpr float kStoryPlayDurationSec = 600;
}

void UIDeadSpace::Awake() { BuildParts(); }

// Can be called repeatedly: bound or existing components are kept, and a child named ImgBG means
// the images are already there. OpenRun calls it as well, since it needs the parts before it opens
// the panel.
void UIDeadSpace::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    if (!CG) CG = go->GetComponent<eng::CanvasGroup>();
    if (!CG) CG = go->AddComponent<eng::CanvasGroup>();
    if (!SAnim) SAnim = go->GetComponent<Simple2DAnimator>();
    if (!SAnim) SAnim = go->AddComponent<Simple2DAnimator>();
    if (go->Find("ImgBG")) return;
    auto* bg = Box("ImgBG", go, {}, {}, eng::Color{0.02f, 0.02f, 0.04f, 1}, true);
    bg->rectTransform()->Stretch();
    ImgPlayer = Box("ImgPlayer", go, {200, 200}, {0, 0}, eng::Color::White(), false);
    SAnim->Img = ImgPlayer;
}

// Both results are reset first, so an early return means no story. A story needs a run of at least
// 600 s and a profile that has not met the dark mage boss. The index counts from 0 and the keys
// from 1: index 2 gives "Die_3", and no profile gives "Die_1". An index past the last defined key
// yields no story.
void UIDeadSpace::CheckAndGenStoryBunchKey() {
    storyBunchKey.clear();
    shouldAddIdx = false;
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->ProfileStat && profile->ProfileStat->HaveMetThisEnemy("e_boss_darkMage")) return;
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess || sess->GetPlayDuration() < kStoryPlayDurationSec) return;
    // A damaged index never points before the first story.
    const int idx = profile ? std::max(profile->GetOnDeadStoryIdx(), 0) : 0;
    const std::string key = "Die_" + std::to_string(idx + 1);
    if (GameAPPGlobal::Conf_DialogBunch && GameAPPGlobal::Conf_DialogBunch->IsThisBunchDefValid(key)) {
        storyBunchKey = key;
        shouldAddIdx = true;
    }
}

void UIDeadSpace::CheckOnDeathStoryAndOpenRun() {
    CheckAndGenStoryBunchKey();
    if (storyBunchKey.empty()) {
        GoNextPanel();
        return;
    }
    eng::Ref<UIDeadSpace> self = this;
    OpenRun([self] {
        if (self) self->PlayOnDeathStory();
    });
}

void UIDeadSpace::OpenRun(std::function<void()> onAnimEndRun) {
    BuildParts();
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (sess && SAnim) SAnim->PlayAnimByName(sess->CharactorNameKey, false);
    // Without the figure's animation (a run not started from the character choice) the
    // choice's still figure stands in.
    if (sess && ImgPlayer && !ImgPlayer->sprite)
        ImgPlayer->SetSprite("Sprites/UI/CharactorChoose/" + sess->CharactorNameKey);
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIDeadSpace");
    // Both start transparent in the same call that opens the panel, so neither shows at full
    // strength before its fade.
    if (CG) CG->alpha = 0;
    if (ImgPlayer) ImgPlayer->color = eng::Color{1, 1, 1, 0};
    if (auto* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 0.3f);
    RunScreenFades::Group(CG.Get(), 1, BGFadeDuration)->OnComplete([] { PlayKitUISound("UI/GameOver/DeadSpace"); });
    auto done = std::make_shared<std::function<void()>>(std::move(onAnimEndRun));
    // The delay equals the background's fade, so the figure appears once the background is full,
    // and the callback comes after both durations.
    RunScreenFades::Graphic(ImgPlayer.Get(), 1, PlayerFadeDuration)->SetDelay(BGFadeDuration)->OnComplete([done] {
        if (*done) {
            // Emptied before the call, so the callback runs at most once.
            auto fn = std::move(*done);
            *done = nullptr;
            fn();
        }
    });
    // Comes after both sources of a sprite were tried and replaces the 200 by 200 box from
    // BuildParts.
    if (ImgPlayer && ImgPlayer->sprite) ImgPlayer->SetNativeSize();
}

void UIDeadSpace::PlayOnDeathStory() {
    if (storyBunchKey.empty()) return;
    eng::Ref<UIDeadSpace> self = this;
    // Key and flag are copied into the callback, so the story is recorded even if this panel is
    // gone by then. Until that callback runs the index stays put, and another death would pick the
    // same story.
    const std::string key = storyBunchKey;
    const bool addIdx = shouldAddIdx;
    UIDialogCtrl::StartOnCanvas(key, [self, key, addIdx] {
        if (GameProfileData* profile = GameCtrlQueries::Get().Profile()) {
            profile->SaveStoryPlayed(key);
            if (addIdx) profile->AddOnDeadStoryIdx();
        }
        if (self) self->GoNextPanel();
    });
}

void UIDeadSpace::GoNextPanel() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelUnlockThings");
}

void UIDeadSpace::RegisterComponent() {
    eng::ComponentRegistry::Register<UIDeadSpace>("UIDeadSpace", [](UIDeadSpace& p, const nlohmann::json& j) {
        ReadPanelFields(p, j, "UIDeadSpace");
        eng::ReadField(j, "UIDeadSpace", "BGFadeDuration", p.BGFadeDuration);
        eng::ReadField(j, "UIDeadSpace", "PlayerFadeDuration", p.PlayerFadeDuration);
    });
}
