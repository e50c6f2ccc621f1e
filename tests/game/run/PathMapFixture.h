#pragma once
// The path-map generator's world: a profile of the test's own, a run state with its chaos
// options, the run controller's chapter, the registry loaded from the assets, and small
// hand-built matrices (a ladder of two linked rows) for the placement steps.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/persistence/ProfileFixture.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Generator.h"

using Gen = PathMapV3Generator;
using Node = Gen::NodeEntityData;

inline void PrintTo(const Crdnt& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class PathMapTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        OpenSlot(0);
        sess = std::make_shared<GameSessionData>();
        TestGameCtrl().GetSessionData = [this] { return sess.get(); };
        TestGameCtrl().GetChapterNo = [this] { return chapter; };
    }

    void Seed(uint64_t seed) { eng::Random::InitState(seed); }

    // Log lines since the last regeneration warning (the map that was kept).
    std::vector<std::string> ErrorsOfKeptMap() const {
        size_t from = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].second.find("Path map generated again") != std::string::npos) from = i + 1;
        std::vector<std::string> out;
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].first == eng::LogLevel::Error) out.push_back(lines[i].second);
        return out;
    }
    int LinesWith(const std::string& part) const {
        int n = 0;
        for (auto& [l, t] : lines) n += t.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    static std::map<std::string, int> CountKinds(const Gen::NodeMatrix& m) {
        std::map<std::string, int> out;
        for (int x = 0; x < m.Width(); ++x)
            for (int y = 0; y < m.Height(); ++y)
                if (m.At(x, y)->HasKind()) ++out[m.At(x, y)->TypeClassName];
        return out;
    }
    static int CountAward(const Gen::NodeMatrix& m, const std::string& award) {
        int n = 0;
        for (int x = 0; x < m.Width(); ++x)
            for (int y = 0; y < m.Height(); ++y) {
                const Node* c = m.At(x, y);
                n += c->TypeClassName == "PMN_Fight" && c->ParamToParse && c->ParamToParse->StrParam == award;
            }
        return n;
    }
    static int CountLinks(const Gen::NodeMatrix& m) {
        int n = 0;
        for (int x = 0; x < m.Width(); ++x)
            for (int y = 0; y < m.Height(); ++y)
                n += (m.At(x, y)->LinkLeft != nullptr) + (m.At(x, y)->LinkDown != nullptr);
        return n;
    }
    // Non-wall cells reached over links from `from`.
    static int Reached(const Gen::NodeMatrix& m, Crdnt from) {
        Gen::CrdntSet covered;
        Gen::RecursiveWalkAllNodes(m, covered, from, {});
        return static_cast<int>(covered.size());
    }
    static Crdnt FindKind(const Gen::NodeMatrix& m, const std::string& kind) {
        for (int x = 0; x < m.Width(); ++x)
            for (int y = 0; y < m.Height(); ++y)
                if (m.At(x, y)->TypeClassName == kind) return {x, y};
        return {-1, -1};
    }

    // Rows 0 and 1 of `width` columns, every neighbour linked; rows 2 and 3 walls. The start
    // is (0, 0), so a cell's distance is x + y and no cell blocks the others.
    static Gen::NodeMatrix Ladder(int width) {
        Gen::NodeMatrix m(width, 4);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 4; ++y) {
                Node* n = m.At(x, y);
                n->RemoveFlag = y >= 2;
                if (y >= 2) continue;
                if (x > 0) n->LinkLeft = m.At(x - 1, y);
                if (y == 1) n->LinkDown = m.At(x, 0);
            }
        m.At(0, 0)->TypeClassName = "PMN_Start";
        Gen::ScanAndSetNodeDistance(m, {0, 0});
        Gen::ScanNodesBlockOthers(m);
        return m;
    }

    std::shared_ptr<GameSessionData> sess;
    int chapter = 1;
};
