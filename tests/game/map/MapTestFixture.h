#pragma once
// A fight stage with its grid, a plain floor on every cell (built in code), and the feedback
// hooks recorded.
#include <optional>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/core/EventManager.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapComponents.h"
#include "support/GridComponents.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "support/FightStageObjects.h"
#include "support/TipTap.h"
#include "support/SoundTap.h"
#include "support/CurrentFight.h"

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        RegisterGridComponents();
        eng::SceneManager::RegisterScene("Fight", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Fight");
        stage = MakeFightStageObjects();
        // No enemy stands on this grid: one held back keeps the fight from being won.
        stage->DelayToBornOFTList.emplace_back();
        map = stage->MapCtrl.Get();
        MakeFightCurrent([this] { return stage.Get(); });
        soundTap.emplace(sounds, true, true, "new:", "shared:");
        tipTap.onText = [this](const std::string& t, eng::Vec2, eng::Color) { tips.push_back(t); };
        logId = eng::Log::AddListener([this](eng::LogLevel l, const std::string& t, const std::string&) {
            if (l == eng::LogLevel::Error || l == eng::LogLevel::Warning) problems.push_back(t);
        });
    }
    void TearDown() override {
        eng::Log::RemoveListener(logId);
        MakeFightCurrent(nullptr);
        soundTap.reset();
        eng::Engine::Reset();
    }

    // A plain floor of the given key on every cell, made in code.
    // Every cell but those in `except`, which a test floors itself.
    void PlainFloors(const std::string& key = "flr_grass", const std::vector<Crdnt>& except = {}) {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                if (std::find(except.begin(), except.end(), Crdnt{x, y}) != except.end()) continue;
                auto* go = eng::GameObject::Create("Grass", stage->FloorRuntimeParent.Get());
                auto* ft = go->AddComponent<FloorTile>();
                ft->NameKey = key;
                map->AddFloorTile({x, y}, ft);
            }
    }

    // A thing of kind T on the grid at cell, started for play; with a sprite under a node.
    template <class T>
    T* Thing(const std::string& name, Crdnt at, bool withSprite = true) {
        auto* go = eng::GameObject::Create(name, stage->OnFloorThingRuntimeParent.Get());
        if (withSprite) {
            auto* node = eng::GameObject::Create("SpriteNode", go);
            auto* sprite = eng::GameObject::Create("Sprite", node);
            sprite->AddComponent<eng::SpriteRenderer>();
        }
        T* t = go->template AddComponent<T>();
        if (withSprite) t->SR = go->Find("SpriteNode/Sprite")->GetComponent<eng::SpriteRenderer>();
        t->SetMeAsSpawnedHere(at);
        return t;
    }

    // Plain floors on every cell that answer the map's ray pick at their cell.
    void PickablePlainFloors() {
        PlainFloors();
        for (auto& [c, ft] : map->FloorGODict()) {
            ft->gameObject()->SetLayer(kTileFloorLayer);
            ft->transform().SetPosition(map->GetCenterPosByCrdnt(c));
            ft->gameObject()->AddComponent<eng::BoxCollider2D>()->size = {0.9f, 0.45f};
        }
    }

    int CountProblems(const std::string& prefix) const {
        int n = 0;
        for (auto& p : problems) n += p.rfind(prefix, 0) == 0;
        return n;
    }

    eng::Ref<StageCtrl> stage;
    Map64Ctrl* map = nullptr;
    std::vector<std::string> sounds, tips, problems;
    std::optional<SoundTap> soundTap;
    TipTap tipTap;
    int logId = 0;
};
