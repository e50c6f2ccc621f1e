#pragma once
// A manager on a list written for the test: definitions are built in C++, written as the list
// asset under a scratch resource root, and loaded through the manager as the game loads its
// lists. A scripted dealer records every call and can run a step of the test's choosing at any
// of its points.
#include <optional>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/MapFeedbackHooks.h"
#include "support/SoundTap.h"

// Records "<key>:<point>" for every call; a step set for "<key>:<point>" (or "*:<point>") runs
// after the record.
class HSTestDealer : public HSEvntDealer {
public:
    static inline std::vector<std::string> calls;
    static inline std::map<std::string, std::function<void(HSTestDealer&)>> steps;
    static inline std::vector<const Param3Types*> parsedParams;

    void ParseParam() override {
        parsedParams.push_back(ExtParam);
        Run("ParseParam");
    }
    void DealHSOnEnable() override { Run("Enable"); }
    void DealHSOnHSStacked() override { Run("Stacked"); }
    void DealHSAfterCountdownChange() override { Run("CountdownChange"); }
    void DealHSOnEnd() override { Run("End"); }
    void DealHSOnTrigger() override { Run("Trigger"); }

    HoldingStateMgr& Mgr() { return *HS->BelongToMgr; }

private:
    void Run(const std::string& point) {
        const std::string key = HS ? HS->GetKey() : "?";
        calls.push_back(key + ":" + point);
        for (const std::string& at : {key + ":" + point, "*:" + point}) {
            auto it = steps.find(at);
            if (it != steps.end() && it->second) {
                auto step = it->second;  // a step may replace the table
                step(*this);
            }
        }
    }
};

struct HSTestOwner : IHoldingStateOwnerV2 {
    HoldingStateMgr* mgr = nullptr;
    HoldingStateMgr* GetHSMgr(const std::string&) override { return mgr; }
};

inline HoldingStateDefine Def(const std::string& key, bool withDealer = false) {
    HoldingStateDefine d;
    d.InfoBase.NameKey = key;
    if (withDealer) {
        d.InfoEventDealer.emplace();
        d.InfoEventDealer->DealerClassName = "HSTestDealer";
        d.InfoEventDealer->TriggerKey = "Tick";
    }
    return d;
}

class HSFixture : public ::testing::Test {
protected:
    using EStateOp = HoldingStateMgr::EStateOp;

    void SetUp() override {
        eng::Engine::Reset();
        eng::Random::InitState(20261227);
        eng::Resources::ClearCache();
        root = std::filesystem::temp_directory_path() /
               ("cg_hs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Conf_HoldingStates");
        eng::Resources::SetRoot(root);
        ObjectMaker::Register<HSEvntDealer, HSTestDealer>("HSTestDealer");
        HSTestDealer::calls.clear();
        HSTestDealer::steps.clear();
        HSTestDealer::parsedParams.clear();
        soundTap.emplace(sounds, false, true);
    }
    void TearDown() override {
        mgr.reset();
        HSTestDealer::steps.clear();
        soundTap.reset();
        eng::Resources::ClearCache();
        eng::Engine::Reset();
        std::filesystem::remove_all(root);
    }

    // Writes the list and makes the manager on it; every change it reports is recorded.
    HoldingStateMgr& Make(const std::vector<HoldingStateDefine>& defs, const std::string& iconDir = "Icons/T/") {
        nlohmann::json list = {{"IconDir", iconDir}, {"DefineList", nlohmann::json::array()}};
        for (auto& d : defs) list["DefineList"].push_back(d);
        WriteAsset("Conf_HoldingStates/T", list.dump(2));
        mgr = std::make_unique<HoldingStateMgr>(&owner, "Conf_HoldingStates/T");
        owner.mgr = mgr.get();
        mgr->AddOnOperateSomeStateOutDo(
            [this](const std::shared_ptr<HoldingState>& hs, EStateOp op) { heard.emplace_back(hs->GetKey(), op); });
        return *mgr;
    }
    void WriteAsset(const std::string& path, const std::string& text) {
        std::ofstream(root / (path + ".json")) << text;
    }
    void Give(const std::string& key, int value = -1, int countdown = -1) {
        mgr->AddState(nullptr, key, value, countdown);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        for (auto& hs : mgr->HSList()) out.push_back(hs->GetKey());
        return out;
    }
    int Calls(const std::string& what) const {
        return static_cast<int>(std::count(HSTestDealer::calls.begin(), HSTestDealer::calls.end(), what));
    }

    std::filesystem::path root;
    HSTestOwner owner;
    std::unique_ptr<HoldingStateMgr> mgr;
    std::vector<std::pair<std::string, EStateOp>> heard;
    std::vector<std::string> sounds;
    std::optional<SoundTap> soundTap;
};
