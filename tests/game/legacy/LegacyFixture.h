#pragma once
// The small fight with the behaviour-series definition assets loaded and a round loop, for the
// earlier card layer: the player cards, their stores and selection views, and the models.
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/core/GameAPPGlobal.h"
#include "engine/render/Camera.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/map/FightScreenView.h"
#include "game/support/FightFixture.h"

class LegacyFixture : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        for (const ConfAssetEntry& e : BehaviourSeriesConfAssets()) e.Load(e.Path);
        stage->BulletRuntimeParent = eng::GameObject::Create("Bullets", stage->gameObject());
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
    }
    void TearDown() override {
        if (viewBefore) FightScreenView::Use(*viewBefore);
        GameAPPGlobal::Conf_AttBS.reset();
        GameAPPGlobal::Conf_MoveBS.reset();
        GameAPPGlobal::Conf_SupBS.reset();
        GameAPPGlobal::Conf_AHSInfo.reset();
        FightFixture::TearDown();
    }
    // The grid follows a pointer only under a shown fight screen and a main camera; without a
    // display the camera is a bare one over the grid.
    void FollowPointer(bool withDisplay) {
        viewBefore = FightScreenView::Use(&shown);
        LayCellsOneUnitApart();
        if (withDisplay) {
            OpenHeadlessDisplay();
            eng::Engine::Step();
            return;
        }
        auto* camGo = eng::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<eng::Camera>()->orthographicSize = 6;
        // The grid's first look at the pointer takes the place of a hover set before it.
        eng::Engine::Step();
    }

    FTRoundCtrl* rounds = nullptr;

private:
    struct ShownScreen : FightScreenView {
        EPanel PanelState() const override { return EPanel::Shown; }
    } shown;
    std::optional<FightScreenView*> viewBefore;
};
