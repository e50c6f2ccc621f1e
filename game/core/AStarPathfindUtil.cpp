#include "game/core/AStarPathfindUtil.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using Node = AStarPathfindingNode;

size_t AStarPathfindUtil::NodeMap::Home(Crdnt k) const {
    uint32_t h = static_cast<uint32_t>(k.x) * 0x9E3779B1u ^ static_cast<uint32_t>(k.y) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & (slots.size() - 1);
}

size_t AStarPathfindUtil::NodeMap::Probe(Crdnt k) const {
    const size_t mask = slots.size() - 1;
    size_t i = Home(k);
    while (slots[i].value != nullptr && !(slots[i].key == k)) i = (i + 1) & mask;
    return i;
}

void AStarPathfindUtil::NodeMap::Set(Crdnt k, AStarPathfindingNode* v) {
    if (const int b = BoardSlot(k); b >= 0) {
        AStarPathfindingNode*& at = board[static_cast<size_t>(b)];
        if (at == nullptr) ++count;
        at = v;
        boardUsed |= uint64_t{1} << b;
        return;
    }
    SetOffBoard(k, v);
}

void AStarPathfindUtil::NodeMap::SetOffBoard(Crdnt k, AStarPathfindingNode* v) {
    if (static_cast<size_t>(offBoard + 1) * 2 > slots.size()) {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        count -= offBoard;
        offBoard = 0;
        used.clear();
        for (const Slot& s : old)
            if (s.value != nullptr) SetOffBoard(s.key, s.value);
    }
    const size_t at = Probe(k);
    Slot& slot = slots[at];
    if (slot.value == nullptr) {
        ++count;
        ++offBoard;
        used.push_back(static_cast<uint32_t>(at));
    }
    slot = {k, v};
}

void AStarPathfindUtil::NodeMap::Clear() {
    for (uint64_t m = boardUsed; m != 0; m &= m - 1) board[static_cast<size_t>(std::countr_zero(m))] = nullptr;
    boardUsed = 0;
    for (uint32_t at : used) slots[at] = Slot{};
    used.clear();
    offBoard = 0;
    count = 0;
}

void AStarPathfindUtil::NodeMap::Erase(Crdnt k) {
    if (const int b = BoardSlot(k); b >= 0) {
        AStarPathfindingNode*& at = board[static_cast<size_t>(b)];
        if (at != nullptr) --count;
        at = nullptr;
        return;
    }
    const size_t mask = slots.size() - 1;
    size_t i = Probe(k);
    if (slots[i].value == nullptr) return;
    slots[i].value = nullptr;
    --count;
    --offBoard;
    // Shift later entries of the run back so every entry stays reachable from its home slot.
    for (size_t j = (i + 1) & mask; slots[j].value != nullptr; j = (j + 1) & mask) {
        size_t home = Home(slots[j].key);
        bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        slots[i] = slots[j];
        slots[j].value = nullptr;
        i = j;
    }
}

void AStarPathfindUtil::PriorityNodeDict::Add(Crdnt k, AStarPathfindingNode* v) {
    dict.Set(k, v);
    priorityList.push_back(v);
    if (minFIdx == -1) {
        minFIdx = 0;
    } else if (v->GetF() < priorityList[minFIdx]->GetF()) {
        // Strictly cheaper only: on equal F the earlier node stays the minimum.
        minFIdx = static_cast<int>(priorityList.size()) - 1;
    }
}

void AStarPathfindUtil::PriorityNodeDict::Remove(Crdnt k) {
    AStarPathfindingNode* node = dict.Find(k);
    if (node == nullptr) return;
    if (minFIdx >= 0 && priorityList[minFIdx]->Crdnt == k) minFIdx = -1;
    auto pos = std::find(priorityList.begin(), priorityList.end(), node);
    if (pos != priorityList.end()) {
        int removedIdx = static_cast<int>(pos - priorityList.begin());
        priorityList.erase(pos);
        // Keep pointing at the same node; the searches only ever remove the minimum itself.
        if (minFIdx > removedIdx) --minFIdx;
    }
    if (minFIdx == -1) {
        int bound = 999999;
        for (int i = 0; i < static_cast<int>(priorityList.size()); ++i) {
            if (priorityList[i]->GetF() < bound) {
                minFIdx = i;
                bound = priorityList[i]->GetF();
            }
        }
    }
    dict.Erase(k);
}

AStarPathfindingNode* AStarPathfindUtil::PriorityNodeDict::GetFirst() const {
    if (minFIdx < 0 || minFIdx >= static_cast<int>(priorityList.size())) return nullptr;
    return priorityList[minFIdx];
}

AStarPathfindingNode* AStarPathfindUtil::PriorityNodeDict::GetLast() const {
    return priorityList.empty() ? nullptr : priorityList.back();
}

void AStarPathfindUtil::PriorityNodeDict::Clear() {
    minFIdx = -1;
    priorityList.clear();
    dict.Clear();
}

namespace {

// One search's nodes, open list and closed set. The AI runs hundreds of searches per decision,
// so stores are kept in a pool and reused (cleared) rather than built per search.
struct Search {
    // Nodes keep stable addresses for the parent links; a board search fits the inline block.
    static constexpr int kInlineNodes = 128;
    std::array<Node, kInlineNodes> inlineNodes;
    int inlineUsed = 0;
    std::deque<Node> moreNodes;
    AStarPathfindUtil::PriorityNodeDict open;
    AStarPathfindUtil::NodeMap closed;
    std::vector<Node*> closedOrder;
    std::vector<Crdnt> neighbours;  // one expansion's, reused

    void Clear() {
        inlineUsed = 0;
        moreNodes.clear();
        open.Clear();
        closed.Clear();
        closedOrder.clear();
        neighbours.clear();
    }
    Node* Make(Node* parent, Crdnt c, int g, int h) {
        Node n{parent, c, g, h};
        if (inlineUsed < kInlineNodes) {
            inlineNodes[inlineUsed] = n;
            return &inlineNodes[inlineUsed++];
        }
        moreNodes.push_back(n);
        return &moreNodes.back();
    }
    void Begin(Crdnt start) { open.Add(start, Make(nullptr, start, 0, 0)); }

    // Takes the current minimum off the open list and closes it; null when the open list holds
    // nodes but none under the scan's bound (costs out of the expected range).
    Node* CloseFirst() {
        Node* current = open.GetFirst();
        if (current == nullptr) {
            AStarPathfindUtil::LogNoNodeUnderBound();
            return nullptr;
        }
        open.Remove(current->Crdnt);
        closed.Set(current->Crdnt, current);
        closedOrder.push_back(current);
        return current;
    }
};

// A cleared store from the thread's pool for one search, given back when the search ends. A
// pool rather than one store: a cost model may search from inside a search, and a search run
// over frames holds its store meanwhile.
class PooledSearch {
public:
    PooledSearch() {
        if (poolGone || pool.free.empty()) {
            s = std::make_unique<Search>();
        } else {
            s = std::move(pool.free.back());
            pool.free.pop_back();
        }
    }
    ~PooledSearch() {
        // A search ended while the thread shuts down just frees its store.
        if (poolGone) return;
        s->Clear();
        pool.free.push_back(std::move(s));
    }
    PooledSearch(const PooledSearch&) = delete;
    PooledSearch& operator=(const PooledSearch&) = delete;
    Search& operator*() const { return *s; }

private:
    struct Pool {
        std::vector<std::unique_ptr<Search>> free;
        ~Pool() { poolGone = true; }
    };
    static thread_local Pool pool;
    static thread_local bool poolGone;  // trivial, so still readable after the pool is gone
    std::unique_ptr<Search> s;
};
thread_local PooledSearch::Pool PooledSearch::pool;
thread_local bool PooledSearch::poolGone = false;

std::vector<Crdnt> PathTo(const Node* node) {
    std::vector<Crdnt> path;
    AStarPathfindUtil::GenReversePath(node, path);
    std::reverse(path.begin(), path.end());
    return path;
}

// One expansion of the goal search. Returns the goal node when it was generated, else null;
// `stop` is set when no node could be taken.
Node* ExpandOne(Search& s, IAStarMapPathfinder& finder, Crdnt end, bool& stop) {
    Node* current = s.CloseFirst();
    if (current == nullptr) {
        stop = true;
        return nullptr;
    }
    finder.GetWalkableNeighbors(current->Crdnt, s.neighbours);
    for (const Crdnt& n : s.neighbours) {
        if (s.closed.Find(n) != nullptr) continue;
        if (Node* m = s.open.GetByKey(n)) {
            int g = finder.GetGVal(n, current->G, current->Crdnt);
            if (g < m->G) {
                m->G = g;
                m->Parent = current;
                s.open.SortList();
            }
            continue;
        }
        Node* m = s.Make(current, n, finder.GetGVal(n, current->G, current->Crdnt), finder.GetHVal(n, end));
        s.open.Add(n, m);
        // The goal counts as found when generated, not when it would be taken from the open list.
        if (n == end) return m;
    }
    return nullptr;
}

}  // namespace

void AStarPathfindUtil::LogNoNodeUnderBound() {
    eng::Log::Error("A* open list has no node under the cost bound; search abandoned");
}

void AStarPathfindUtil::GenReversePath(const AStarPathfindingNode* node, std::vector<Crdnt>& revCrdntList) {
    for (const Node* n = node; n != nullptr; n = n->Parent) revCrdntList.push_back(n->Crdnt);
}

std::vector<Crdnt> AStarPathfindUtil::StartFinding(IAStarMapPathfinder& finder, Crdnt startCrdnt, Crdnt endCrdnt) {
    finder.SetTargetCrdnt(endCrdnt);
    if (startCrdnt == endCrdnt) return {startCrdnt};
    PooledSearch pooled;
    Search& s = *pooled;
    s.Begin(startCrdnt);
    bool stop = false;
    while (s.open.GetCount() > 0 && !stop) {
        if (Node* goal = ExpandOne(s, finder, endCrdnt, stop)) return PathTo(goal);
    }
    return {};
}

eng::Routine AStarPathfindUtil::StartFindingCoroutine(std::shared_ptr<IAStarMapPathfinder> finder, Crdnt startCrdnt,
                                                      Crdnt endCrdnt, int yieldCnt,
                                                      std::shared_ptr<AsyncResult> refResult) {
    finder->SetTargetCrdnt(endCrdnt);
    if (startCrdnt == endCrdnt) {
        refResult->ResultList.push_back(startCrdnt);
        refResult->HasFinished = true;
        co_return;
    }
    PooledSearch pooled;
    Search& s = *pooled;
    s.Begin(startCrdnt);
    int steps = 0;
    bool stop = false;
    while (s.open.GetCount() > 0 && !stop) {
        ++steps;
        if (yieldCnt != 0 && steps % yieldCnt == 0) co_await eng::NextFrame{};
        if (Node* goal = ExpandOne(s, *finder, endCrdnt, stop)) {
            std::vector<Crdnt> path = PathTo(goal);
            refResult->ResultList.insert(refResult->ResultList.end(), path.begin(), path.end());
            break;
        }
    }
    refResult->HasFinished = true;
}

void AStarPathfindUtil::StartFindingCoroutineOn(eng::Component* runner, std::shared_ptr<IAStarMapPathfinder> finder,
                                                Crdnt startCrdnt, Crdnt endCrdnt, int yieldCnt,
                                                std::shared_ptr<AsyncResult> refResult) {
    if (runner == nullptr || !finder || !refResult) {
        eng::Log::Error("A* routine needs a runner, a cost model and a result record");
        return;
    }
    runner->StartRoutine(
        StartFindingCoroutine(std::move(finder), startCrdnt, endCrdnt, yieldCnt, std::move(refResult)));
}

void AStarPathfindUtil::StopFindingCoroutineOn(eng::Component* runner) {
    if (runner != nullptr) runner->StopAllRoutines();
}

std::vector<std::vector<Crdnt>> AStarPathfindUtil::GetFarthestPath(IAStarMapPathfinder& finder, Crdnt startCrdnt,
                                                                   float deviationRange) {
    PooledSearch pooled;
    Search& s = *pooled;
    s.Begin(startCrdnt);
    while (s.open.GetCount() > 0) {
        Node* current = s.CloseFirst();
        if (current == nullptr) break;
        finder.GetWalkableNeighbors(current->Crdnt, s.neighbours);
        for (const Crdnt& n : s.neighbours) {
            if (s.closed.Find(n) != nullptr) continue;
            int g = finder.GetGVal(n, current->G);
            if (Node* m = s.open.GetByKey(n)) {
                if (g < m->G) {
                    m->G = g;
                    m->Parent = current;
                }
                continue;
            }
            s.open.Add(n, s.Make(current, n, g, 0));
        }
    }
    int maxG = -1;
    for (const Node* n : s.closedOrder) maxG = std::max(maxG, n->G);
    const int threshold = static_cast<int>(static_cast<float>(maxG) * deviationRange);
    eng::Log::Info("Farthest G is " + std::to_string(maxG));
    std::vector<std::vector<Crdnt>> out;
    for (const Node* n : s.closedOrder)
        if (n->G >= threshold) out.push_back(PathTo(n));
    return out;
}
