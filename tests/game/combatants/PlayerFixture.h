#pragma once
// The small test fight with its round loop, a run state reached through the persistence hooks,
// an interrupted-run store in a folder of its own and the player's hooks cleared. The fixture's
// player is the real Player on (3, 3).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/Application.h"
#include "engine/services/SaveFile.h"
#include "game/combatants/PlayerHooks.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "support/GameCtrlTap.h"
#include "game/run/NormalModeSessionData.h"
#include "game/support/FightFixture.h"

class PlayerFixture : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        saveDir = std::filesystem::temp_directory_path() /
                  ("cg_player_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(saveDir);
        eng::Application::SetSaveDir(saveDir);
        kdf = eng::SaveFile::KdfIterations();
        eng::SaveFile::SetKdfIterations(1000);
        PlayerHooks::Reset();
        sess = std::make_shared<NormalModeSessionData>();
        sess->CharactorCategoryKey = "Warrior";
        sess->PlayerMaxHP = sess->PlayerCurrHP = 50;
        sess->PlayerMaxAP = 3;
        sess->PlayerMaxSaveAP = 99;
        sess->PlayerWalkStepPoint = 3;
        TestGameCtrl().GetSessionData = [this] { return sess.get(); };
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
        rounds->CheckAndInit();
    }
    void TearDown() override {
        PlayerHooks::Reset();
        TestGameCtrl().GetSessionData = nullptr;
        FightFixture::TearDown();
        eng::SaveFile::SetKdfIterations(kdf);
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
    std::string Current() const { return rounds->CurrentStepName(); }
    FTRoundStepPlayerStep* PlayerStep() const { return rounds->StepFSM->GetStateObjByClass<FTRoundStepPlayerStep>(); }
    // The player's turn of a later round: the player stands on its cell already.
    void StartPlayerTurn() {
        player->hasSetStartPos = true;
        rounds->GoStep("FTRoundStepPlayerStep", false);
    }
    // The cells of a zone, in its order; none for an absent zone.
    static std::vector<Crdnt> Cells(HSV3ZoneCtrl* zone) {
        std::vector<Crdnt> out;
        if (zone)
            for (const auto& info : zone->GetAllInfoInSlices()) out.push_back(info.Crdnt);
        return out;
    }

    std::shared_ptr<NormalModeSessionData> sess;
    FTRoundCtrl* rounds = nullptr;
    std::filesystem::path saveDir;
    uint32_t kdf = 0;
};
