// Recorded decisions of several enemies on seeded boards, checked line by line against the
// trace files under tests/data/combatants/decision_traces. The trace holds, per enemy turn, the
// stand table of its key card (cells, scores, placements), every AI log line (turn-end
// candidates and their scores), the cells it walked, the cards it played and the state of the
// shared random source, so a change that makes the decision faster must leave it unchanged.
// A deliberate change of the decisions rewrites the files with CG_UPDATE_TRACES=1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/EnemyCardFixture.h"
#include "game/core/GameAPPGlobal.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/FloorTile.h"
#include "support/LogCapture.h"

namespace {
using Zone = PlaceZoneParamsDefine::EZoneStyle;
using Release = ReleaseZoneParamsDefine;

std::string Cell(Crdnt c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

class EnemyDecisionTraceTest : public EnemyCardFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EnemyCardFixture::SetUp();
        // A bite next to the target, pushing.
        auto bite = AddCard("ec_t_bite", ECardMainType::Attack);
        bite->AIOptions.IsForPushImpact = true;
        // A shot along the four lines, up to four cells, first thing hit.
        auto shot = AddCard("ec_t_shot", ECardMainType::Attack);
        shot->OvActContainerAndZones.IsOverridePlaceZone = true;
        shot->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = Zone::ProjectileLines;
        shot->OvActContainerAndZones.PlaceZoneParams.Length = 4;
        shot->AIOptions.WT_ActEffFromStandPosToTargetDist = 10;
        shot->AIOptions.IsRankCrossD2 = true;
        // A blast two cells away hitting a square around the placement (teammates too).
        auto blast = AddCard("ec_t_blast", ECardMainType::Attack);
        blast->OvActContainerAndZones.IsOverridePlaceZone = true;
        blast->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = Zone::GridDistance;
        blast->OvActContainerAndZones.PlaceZoneParams.Offset = 1;
        blast->OvActContainerAndZones.PlaceZoneParams.Length = 2;
        blast->OvActContainerAndZones.IsOverrideReleaseZone = true;
        blast->OvActContainerAndZones.ReleaseZoneParams.ReleaseZoneMethod = Release::EReleaseZoneMethod::Independent;
        blast->OvActContainerAndZones.ReleaseZoneParams.IndependentPosStyle = Release::EIndependentPosStyle::Square;
        blast->AIOptions.IsAllSameScoreIfCanAtt = true;
        // A diagonal lunge that charges its walk by the distance to the target.
        auto lunge = AddCard("ec_t_lunge", ECardMainType::Attack);
        lunge->OvActContainerAndZones.IsOverridePlaceZone = true;
        lunge->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = Zone::Diagonal;
        lunge->OvActContainerAndZones.PlaceZoneParams.Length = 2;
        lunge->AIOptions.ShouldChargeStepPointByDistToTarget = true;
        // A swooping line, and two cards that are no attack.
        auto swoop = AddCard("ec_t_swoop", ECardMainType::Attack);
        swoop->OvActContainerAndZones.IsOverridePlaceZone = true;
        swoop->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = Zone::ProjectileLinesSwooping;
        swoop->OvActContainerAndZones.PlaceZoneParams.Length = 3;
        AddCard("ec_t_guard", ECardMainType::DefRegenImprove);
        auto call = AddCard("ec_t_call", ECardMainType::Tactics);
        call->AIOptions.IsKeyCardForAI = true;
    }
    bool Free(Crdnt c) const { return map->CanStepInto(c) && !(c == player->Crdnt); }
    Crdnt RandomFreeCell() {
        for (int i = 0; i < 200; ++i) {
            const Crdnt c{eng::Random::Range(0, 8), eng::Random::Range(0, 8)};
            if (Free(c)) return c;
        }
        return {-1, -1};
    }
    // Rocks, water and pop-up traps, then six enemies of all three styles with card sequences
    // drawn from the test cards, all placed from the board's seed.
    std::vector<Enemy*> BuildBoard(uint64_t seed) {
        eng::Random::InitState(seed);
        const int rocks = eng::Random::Range(2, 6);
        for (int i = 0; i < rocks; ++i) {
            const Crdnt c = RandomFreeCell();
            if (c.x >= 0) Thing<OFTCanBeHit>("Rock" + std::to_string(i), c)->CanStepIn = false;
        }
        for (int i = 0; i < 4; ++i) {
            FloorTile* ft = map->GetFloorGOByCrdnt({eng::Random::Range(0, 8), eng::Random::Range(0, 8)});
            ft->FloorType = FloorTile::EFloorType::Water;
            ft->StepCost = 2;
        }
        for (int i = 0; i < 2; ++i) {
            const Crdnt c = RandomFreeCell();
            if (c.x < 0) continue;
            // A trap draws its self-pop round on entering play; the board's own draws stay as recorded.
            const eng::Pcg32 kept = eng::Random::Generator();
            Thing<TrapPop>("Trap" + std::to_string(i), c);
            eng::Random::Generator() = kept;
        }
        static const std::vector<std::string> pool = {"ec_t_bite",  "ec_t_shot",  "ec_t_blast", "ec_t_lunge",
                                                      "ec_t_swoop", "ec_t_guard", "ec_t_call"};
        static const Style styles[] = {Style::Warrior_CloseAtt, Style::Warrior_LongRng, Style::Assist_Global};
        std::vector<Enemy*> enemies;
        for (int i = 0; i < 6; ++i) {
            const Crdnt c = RandomFreeCell();
            if (c.x < 0) continue;
            std::vector<std::string> keys;
            const int n = eng::Random::Range(2, 5);
            for (int k = 0; k < n; ++k) keys.push_back(pool[eng::Random::Range(0, static_cast<int>(pool.size()))]);
            Style style = styles[(i + seed) % 3];
            auto* e = MakeEnemy("E" + std::to_string(i), c, keys, style, "e_trace");
            e->WalkStepPoint = eng::Random::Range(2, 4);
            enemies.push_back(e);
        }
        Frames(1);
        return enemies;
    }

    static void Table(std::ostream& out, const char* what, const AIStandTable& t) {
        out << "  " << what << " " << t.size() << ":";
        for (const auto& r : t.Records()) {
            out << " " << Cell(r->StandPos) << "s" << r->GetScore() << "e" << r->ScoreOfActEffOnStandHere << "/"
                << r->ScoreOfActEffOnStandHere2 << (r->IsStandPosOccByTmt ? "T" : "") << "[";
            for (const auto& p : r->PlacePosList)
                out << Cell(p.PlaceAtPos) << p.InReleaseZoneOpponentAmt << "." << p.InReleaseZoneTeammateAmt << "="
                    << p.ScoreForCardPlayEff << ";";
            out << "]";
        }
        out << "\n";
    }
    static std::string RandomState() {
        eng::Pcg32 copy = eng::Random::Generator();
        return std::to_string(copy.Next());
    }

    // Two rounds of every enemy's whole turn, traced.
    std::string Trace(uint64_t seed) {
        std::vector<Enemy*> enemies = BuildBoard(seed);
        std::ostringstream out;
        for (int round = 0; round < 2; ++round)
            for (Enemy* e : enemies) {
                if (e->HasDead()) continue;
                e->DecideToUseCard();
                e->walkStepPointRuntime = e->WalkStepPoint;
                e->hasRunCoreActThisTurn = false;
                out << "round " << round << " " << e->gameObject()->name() << " at " << Cell(e->Crdnt) << " plays "
                    << (e->ToRunCard ? e->ToRunCard->Base.LocNameKey : "-") << " random " << RandomState() << "\n";
                if (e->ToRunCard) {
                    Table(out, "table", e->GetStandPosInfoByKeyCard(e->ToRunCard, false));
                    Table(out, "reachable", e->GetStandPosInfoByKeyCard(e->ToRunCard, true));
                }
                LogCapture log;
                e->SetHasEndMyTurn(false);
                e->SetReadyToStartAct();
                Crdnt last = e->Crdnt;
                for (int i = 0; i < 1200 && !e->HasEndMyTurn(); ++i) {
                    Frames(1);
                    if (!(e->Crdnt == last)) out << "  walk " << Cell(last = e->Crdnt) << "\n";
                }
                for (const auto& [level, text] : log.lines)
                    if (text.find("【AI】") != std::string::npos || text.find("使用卡牌") != std::string::npos ||
                        level != eng::LogLevel::Log)
                        out << "  " << text << "\n";
                out << "  ended " << e->HasEndMyTurn() << " at " << Cell(e->Crdnt) << " random " << RandomState()
                    << "\n";
            }
        return out.str();
    }
};

TEST_P(EnemyDecisionTraceTest, DecisionsOnASeededBoardMatchTheRecordedTrace) {
    const int seed = GetParam();
    const std::string trace = Trace(static_cast<uint64_t>(seed));
    const std::string path =
        std::string(CG_TEST_DATA) + "/combatants/decision_traces/board_" + std::to_string(seed) + ".txt";
    if (std::getenv("CG_UPDATE_TRACES")) {
        std::ofstream(path, std::ios::binary) << trace;
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no recorded trace " << path;
    std::stringstream recorded;
    recorded << in.rdbuf();
    // The first line that differs, with its neighbours, says which decision moved.
    std::istringstream a(recorded.str()), b(trace);
    std::string la, lb;
    int line = 0;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool gb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ga && !gb) break;
        ASSERT_TRUE(ga && gb && la == lb)
            << path << " differs at line " << line << "\nrecorded: " << la << "\nnow:      " << lb;
    }
    // Each board gives enough to compare: walks, played cards and stand tables.
    EXPECT_NE(trace.find("walk "), std::string::npos);
    EXPECT_NE(trace.find("使用卡牌"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Boards, EnemyDecisionTraceTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
