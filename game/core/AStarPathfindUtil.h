#pragma once
// A* over a caller's cost model. Not a textbook A*: the goal is accepted as soon as it is
// generated as a neighbour, and the open list keeps a cached minimum that a lowered G does not
// refresh. Callers (the AI above all) rely on the paths this exact search returns.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/Crdnt.h"
#include "game/core/IAStarMapPathfinder.h"

namespace eng {
class Component;
}

struct AStarPathfindingNode {
    AStarPathfindingNode* Parent = nullptr;  // none for the start node
    ::Crdnt Crdnt{};
    int G = 0;
    int H = 0;
    int GetF() const { return G + H; }
};

// -1 when a's F is smaller, 1 otherwise (never 0).
struct AStarNodeFComparer {
    int Compare(const AStarPathfindingNode* a, const AStarPathfindingNode* b) const {
        return a->GetF() < b->GetF() ? -1 : 1;
    }
};

class AStarPathfindUtil {
public:
    // Map from cell to node for the open list and the closed set: a search looks every cell up
    // several times. The 8 by 8 board's cells sit in a plain array; any other cell (a caller's
    // larger grid) in an open-addressing table, as node-based hash maps spent most of it allocating.
    class NodeMap {
    public:
        NodeMap() : slots(16) { used.reserve(16); }
        int size() const { return count; }
        void Clear();
        AStarPathfindingNode* Find(Crdnt k) const {
            const int b = BoardSlot(k);
            return b >= 0 ? board[static_cast<size_t>(b)] : slots[Probe(k)].value;
        }
        // v must not be null.
        void Set(Crdnt k, AStarPathfindingNode* v);
        void Erase(Crdnt k);

    private:
        static constexpr int kSide = 8;
        static int BoardSlot(Crdnt k) {
            return k.x >= 0 && k.x < kSide && k.y >= 0 && k.y < kSide ? k.x * kSide + k.y : -1;
        }
        struct Slot {
            Crdnt key{};
            AStarPathfindingNode* value = nullptr;  // null: empty slot
        };
        size_t Home(Crdnt k) const;
        size_t Probe(Crdnt k) const;  // k's slot, or the empty slot where it would go
        void SetOffBoard(Crdnt k, AStarPathfindingNode* v);
        std::array<AStarPathfindingNode*, kSide * kSide> board{};
        uint64_t boardUsed = 0;  // board cells set since the last Clear
        std::vector<Slot> slots;
        // Every slot filled since the last Clear (an erased entry's run only moves into slots
        // filled before), so clearing touches those alone, not the whole table.
        std::vector<uint32_t> used;
        int offBoard = 0;  // entries in slots
        int count = 0;     // all entries
    };

    // The open list: nodes in insertion order plus the index of the node taken as the cheapest.
    class PriorityNodeDict {
    public:
        int GetCount() const { return dict.size(); }
        AStarPathfindingNode* GetByKey(Crdnt k) const { return dict.Find(k); }
        bool ContainsKey(Crdnt k) const { return dict.Find(k) != nullptr; }
        void Add(Crdnt k, AStarPathfindingNode* v);
        void Remove(Crdnt k);
        AStarPathfindingNode* GetFirst() const;
        AStarPathfindingNode* GetLast() const;
        void Clear();
        // Deliberately nothing: a lowered G waits for the next scan.
        void SortList() {}

        int minFIdx = -1;
        std::vector<AStarPathfindingNode*> priorityList;
        NodeMap dict;
    };

    struct AsyncResult {
        bool HasFinished = false;
        std::vector<Crdnt> ResultList;  // appended to, never cleared
    };

    AStarPathfindUtil() = delete;

    // Start and end included; [start] when equal; empty when the end is never reached.
    static std::vector<Crdnt> StartFinding(IAStarMapPathfinder& finder, Crdnt startCrdnt, Crdnt endCrdnt);

    // StartFinding's very search (same order of expansion, same ties, same path) for a cost
    // model known at compile time whose cells all lie on the 8 by 8 board: plain arrays per
    // cell, no virtual calls, no node store. The AI runs hundreds of searches per decision.
    // The caller has told the model the goal (SetTargetCrdnt). Model gives
    //   int Neighbours(Crdnt c, Crdnt* out)   the cells enterable from c, at most 4, in order
    //   int GVal(Crdnt c, int costSoFar)      costSoFar plus the cost of entering c
    //   int HVal(Crdnt c, Crdnt end)          the estimate from c to the goal
    // start and end must be board cells.
    template <class Model>
    static std::vector<Crdnt> FindOnBoard(Model& model, Crdnt startCrdnt, Crdnt endCrdnt);
    // Appends node's cell, its parent's, ... up to the start node.
    static void GenReversePath(const AStarPathfindingNode* node, std::vector<Crdnt>& revCrdntList);

    // The same search over frames: with yieldCnt k != 0 a frame break comes before every k-th
    // expansion. The finder and the result are shared so they outlive the caller's frame.
    static eng::Routine StartFindingCoroutine(std::shared_ptr<IAStarMapPathfinder> finder, Crdnt startCrdnt,
                                              Crdnt endCrdnt, int yieldCnt, std::shared_ptr<AsyncResult> refResult);
    static void StartFindingCoroutineOn(eng::Component* runner, std::shared_ptr<IAStarMapPathfinder> finder,
                                        Crdnt startCrdnt, Crdnt endCrdnt, int yieldCnt,
                                        std::shared_ptr<AsyncResult> refResult);
    // Stops every routine of runner, not only searches.
    static void StopFindingCoroutineOn(eng::Component* runner);

    // Flood fill from start; paths to every closed cell whose G is at least deviationRange
    // times the largest G, in closing order.
    static std::vector<std::vector<Crdnt>> GetFarthestPath(IAStarMapPathfinder& finder, Crdnt startCrdnt,
                                                           float deviationRange);

    // The one line a search abandoned for want of a node under the cost bound logs.
    static void LogNoNodeUnderBound();
};

template <class Model>
std::vector<Crdnt> AStarPathfindUtil::FindOnBoard(Model& model, Crdnt startCrdnt, Crdnt endCrdnt) {
    if (startCrdnt == endCrdnt) return {startCrdnt};
    constexpr int kSide = 8;
    auto at = [](Crdnt c) { return c.x * kSide + c.y; };
    std::array<int, kSide * kSide> g, h;
    std::array<int8_t, kSide * kSide> parent;
    uint64_t open = 0, closed = 0;
    // The open list in insertion order and the index taken as its cheapest, kept by
    // PriorityNodeDict's rules: a strictly cheaper new cell takes over, a lowered G waits for
    // the scan after the next removal, and that scan takes the first of the cheapest.
    // Beside each listed cell its F, so that the scan reads one array.
    std::array<int8_t, kSide * kSide> list;
    std::array<int, kSide * kSide> listF;
    int count = 0, minIdx = -1;
    auto add = [&](int cell) {
        const int fc = g[static_cast<size_t>(cell)] + h[static_cast<size_t>(cell)];
        list[static_cast<size_t>(count)] = static_cast<int8_t>(cell);
        listF[static_cast<size_t>(count++)] = fc;
        open |= uint64_t{1} << cell;
        if (minIdx == -1)
            minIdx = 0;
        else if (fc < listF[static_cast<size_t>(minIdx)])
            minIdx = count - 1;
    };
    const int start = at(startCrdnt), end = at(endCrdnt);
    g[static_cast<size_t>(start)] = 0;
    h[static_cast<size_t>(start)] = 0;
    parent[static_cast<size_t>(start)] = -1;
    add(start);
    std::array<Crdnt, 4> next;
    while (count > 0) {
        if (minIdx < 0 || minIdx >= count) {
            LogNoNodeUnderBound();
            return {};
        }
        // Take the pick off the list and scan the rest, in one pass.
        const int taken = minIdx;
        const int cur = list[static_cast<size_t>(taken)];
        int kept = 0;
        minIdx = -1;
        for (int i = 0, bound = 999999; i < count; ++i) {
            if (i == taken) continue;
            const size_t k = static_cast<size_t>(kept);
            list[k] = list[static_cast<size_t>(i)];
            listF[k] = listF[static_cast<size_t>(i)];
            if (listF[k] < bound) {
                minIdx = kept;
                bound = listF[k];
            }
            ++kept;
        }
        count = kept;
        open &= ~(uint64_t{1} << cur);
        closed |= uint64_t{1} << cur;
        const Crdnt curCrdnt{cur / kSide, cur % kSide};
        const int curG = g[static_cast<size_t>(cur)];
        const int n = model.Neighbours(curCrdnt, next.data());
        for (int k = 0; k < n; ++k) {
            const Crdnt nc = next[static_cast<size_t>(k)];
            const int c = at(nc);
            const uint64_t bit = uint64_t{1} << c;
            if (closed & bit) continue;
            const size_t ci = static_cast<size_t>(c);
            if (open & bit) {
                const int lowered = model.GVal(nc, curG);
                if (lowered < g[ci]) {
                    g[ci] = lowered;
                    parent[ci] = static_cast<int8_t>(cur);
                    for (int i = 0; i < count; ++i)
                        if (list[static_cast<size_t>(i)] == c) listF[static_cast<size_t>(i)] = lowered + h[ci];
                }
                continue;
            }
            g[ci] = model.GVal(nc, curG);
            h[ci] = model.HVal(nc, endCrdnt);
            parent[ci] = static_cast<int8_t>(cur);
            add(c);
            // The goal counts as found when generated, as in StartFinding.
            if (c == end) {
                // Counted first, so the path is made at its size and filled from its end.
                size_t len = 0;
                for (int p = c; p >= 0; p = parent[static_cast<size_t>(p)]) ++len;
                std::vector<Crdnt> path(len);
                for (int p = c; p >= 0; p = parent[static_cast<size_t>(p)]) path[--len] = {p / kSide, p % kSide};
                return path;
            }
        }
    }
    return {};
}
