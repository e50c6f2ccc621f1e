#pragma once
// A run of the test's own: a profile, a run state whose inventory the artifacts use, and an
// artifact tree written by the test (characters "A" and "B" of the class "W" unless it says
// otherwise). Recording dealers, registered once, write what they see to `Seen`.
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/ProfileFixture.h"
#include "game/run/NormalModeSessionData.h"
#include "support/SoundTap.h"

using ETrigger = LegendArtifactDefine::EDealerTriggerAt;

// What the recording dealers saw, as "<point or step>:<artifact key>" ("-" without an owner).
inline std::vector<std::string> Seen;
// Run by the recording trigger-point dealer before it records.
inline std::function<void(LAEffectDealer&)> OnDealerRun;

// Records its trigger point, which the row hands it as IntParam.
class TestRecDealer : public LAEffectDealer {
public:
    void RunEffects() override {
        if (OnDealerRun) OnDealerRun(*this);
        Seen.push_back(std::to_string(orgParams.IntParam) + ":" + (Owner ? Owner->Key : std::string("-")));
    }
};
class TestRecCardPlay : public LAEffectOnCardPlay {};
class TestRecDamageFilter : public LAEffectOnDamageFilter {};
class TestRecStay : public LAStayDealer {
public:
    void Init() override { Seen.push_back("Init:" + Owner->Key); }
    void OnFinish() override { Seen.push_back("Finish:" + Owner->Key); }
    std::string GetTip() const override { return "tip of " + Owner->Key; }
};

class ArtifactsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        static const bool registered = [] {
            ObjectMaker::Register<LAEffectDealer, TestRecDealer>("TestRecDealer");
            ObjectMaker::Register<LAEffectOnCardPlay, TestRecCardPlay>("TestRecCardPlay");
            ObjectMaker::Register<LAEffectOnDamageFilter, TestRecDamageFilter>("TestRecDamageFilter");
            ObjectMaker::Register<LAStayDealer, TestRecStay>("TestRecStay");
            return true;
        }();
        (void)registered;
        Seen.clear();
        OnDealerRun = {};
        OpenSlot(0);
        res = dir / "res";
        eng::Resources::SetRoot(res);
        UseCharactors({{"A", "W"}, {"B", "W"}});
        sess.InitOnNewSession();
        sess.CharactorNameKey = "A";
        sess.CharactorCategoryKey = "W";
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        TestGameCtrl().GetChapterNo = [this] { return chapter; };
        soundTap.emplace(sounds, true, false);
        LegendArtifactHooks::Use(&readyTap);
    }
    void TearDown() override {
        OnDealerRun = {};
        LegendArtifactHooks::Use(nullptr);
        ProfileTest::TearDown();
    }

    void UseCharactors(const std::vector<std::pair<std::string, std::string>>& nameAndClass) {
        auto conf = std::make_shared<PlayerCharactorDefConf_SO>();
        for (const auto& [name, cls] : nameAndClass) {
            PlayerCharactorDefine c;
            c.CharactorNameKey = name;
            c.CharactorCategoryKey = cls;
            conf->CharactorDefines.push_back(c);
        }
        GameAPPGlobal::Conf_PlayerCharactorDefines = conf;
    }
    PlayerCharactorDefine& Charactor(const std::string& name) {
        return *GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey(name);
    }

    // One artifact asset "<folder>/<file>.json"; the key is the file name unless `extra` sets one.
    void WriteLA(const std::string& folder, const std::string& file, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json j = {{"Key", file}};
        j.update(extra);
        WriteAll(res / "Conf_LegendArtifacts" / folder / (file + ".json"), j.dump());
    }
    // A row for every trigger point (the recording classes, each told its point), and a
    // recording stage-long dealer.
    static nlohmann::json Recording() {
        nlohmann::json rows = nlohmann::json::array();
        for (int t = 0; t < LegendArtifactDefine::kTriggerAtCount; ++t) {
            std::string cls = t == int(ETrigger::CardPlay)        ? "TestRecCardPlay"
                              : t == int(ETrigger::DamagePreview) ? "TestRecDamageFilter"
                                                                  : "TestRecDealer";
            rows.push_back({{"TriggerAt", t}, {"Dealer", {{"ClassName", cls}, {"Param", {{"IntParam", t}}}}}});
        }
        return {{"DealerList", rows}, {"DealerStayInStage", {{"ClassName", "TestRecStay"}}}};
    }
    LegendArtifactConfLoader& Load() {
        eng::Resources::ClearCache();
        GameAPPGlobal::LegendArtifactLoader = std::make_shared<LegendArtifactConfLoader>();
        GameAPPGlobal::LegendArtifactLoader->Init();
        return *GameAPPGlobal::LegendArtifactLoader;
    }
    LegendArtifactInventory& Inv() { return *sess.LAInventory; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        for (const auto& la : sess.LAInventory->LAList) out.push_back(la ? la->Key : "null");
        return out;
    }
    static std::vector<std::string> KeysOf(const std::vector<std::shared_ptr<LegendArtifactDefine>>& list) {
        std::vector<std::string> out;
        for (const auto& la : list) out.push_back(la->Key);
        return out;
    }

    std::filesystem::path res;
    NormalModeSessionData sess;
    int chapter = 1;
    bool ready = true;
    std::vector<std::string> sounds;
    // Get effects run while `ready` holds.
    struct ReadyTap : LegendArtifactHooks {
        explicit ReadyTap(bool& ready) : ready(ready) {}
        bool IsReadyToPlay() override { return ready; }
        bool& ready;
    } readyTap{ready};
    std::optional<SoundTap> soundTap;
};
