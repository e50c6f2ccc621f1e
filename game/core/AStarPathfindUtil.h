#pragma once
// A* over a caller's cost model. Not a textbook A*: the goal is accepted as soon as it is
// generated as a neighbour, and the open list keeps a cached minimum that a lowered G does not
// refresh. Callers (the AI above all) rely on the paths this exact search returns.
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
};
