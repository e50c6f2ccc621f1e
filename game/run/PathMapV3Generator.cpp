/*
 * Plans one chapter's map as a grid of linked cells, each cell carrying the kind of node it will
 * become. The amounts of each kind are drawn first and fix the size of the grid. Spare cells are
 * then cut out as walls, a maze joins the rest, extra links are opened, and walking distances are
 * measured over those links. The placing steps follow one after another on the same matrix; each
 * takes cells that have no kind yet, so an earlier step has the wider choice and reordering them
 * changes what the later ones can find. A finished map is checked for a boss, a normal fight and
 * full reachability, and is drawn again from the same amounts when the check fails.
 */
#include "game/run/PathMapV3Generator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RecursiveBacktrackerMazeGenerator.h"
#include "game/core/RoundUtil.h"
#include "game/core/WeightThing.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/GameSessionData.h"

using Gen = PathMapV3Generator;
using Node = Gen::NodeEntityData;
using Matrix = Gen::NodeMatrix;
using eng::Log;

namespace {

std::string Text(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
std::string Count(int amount, size_t have) { return std::to_string(amount) + "/" + std::to_string(have); }

// The run controller's chapter; a generation outside a chapter plans for chapter 1.
int CurrentChapterNo() { return std::max(1, GameCtrlQueries::Get().ChapterNo()); }

bool Contains(const std::vector<Crdnt>& list, Crdnt c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// Nearest cells come first, and the stable sort keeps cells of equal distance in their scan order.
// The far picks, the far-half placement and the slices work purely by index, so they depend on
// this order.
void SortByDistanceFromStart(Gen::NodeList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Node* a, const Node* b) { return a->DistanceFromStart < b->DistanceFromStart; });
}

// Cells that are neither wall nor taken, nearest to the start first. Cells that block others are
// included, so shops, chests, fights and events may stand on the only way through. The pointers
// lead into the matrix, so writing a kind through them changes the map itself.
Gen::NodeList FreeCells(const Matrix& matrix) { return Gen::GetPosMaySetNode(matrix, false, true); }

void SetKind(const Gen::NodeList& cells, const char* kind) {
    for (Node* n : cells) n->TypeClassName = kind;
}

bool HasNeighbourOfKind(const Matrix& matrix, Crdnt c, const std::string& kind) {
    for (const Node* nb : Gen::GetNBNodes(matrix, c))
        if (nb->TypeClassName == kind) return true;
    return false;
}

bool HasChestNeighbour(const Matrix& matrix, Crdnt c) {
    for (const Node* nb : Gen::GetNBNodes(matrix, c))
        if (Gen::IsChestNode(*nb)) return true;
    return false;
}

// Cells the walk from `from` covers while never entering the black list.
int WalkCount(const Matrix& matrix, Crdnt from, const std::vector<Crdnt>& black) {
    // The first cell is counted without a look at the black list, so callers start from a
    // neighbour of the excluded cell and not from that cell.
    Gen::CrdntSet covered;
    Gen::RecursiveWalkAllNodes(matrix, covered, from, black);
    return static_cast<int>(covered.size());
}

// Cutting c keeps the grid whole: c has no open neighbour, or the rest stays joined without it.
bool KeepsWhole(int w, int h, const Gen::CrdntSet& walls, Crdnt c) {
    std::vector<Crdnt> open = Gen::GetPathNBGridPos(w, h, c, walls);
    if (open.empty()) return true;
    // The fill starts at one open neighbour of c and never enters c. The grid stays whole exactly
    // when the cells reached, the walls so far and c itself add up to all cells: on a 10 by 4 grid
    // with 6 walls the fill must reach 33.
    Gen::CrdntSet reached;
    Gen::CheckWillThePosSplitMap(w, h, walls, open[0], c, reached);
    return static_cast<int>(reached.size() + walls.size()) + 1 == w * h;
}

// Walls kept in the order cut, with a set beside for the flood fills.
struct WallList {
    std::vector<Crdnt> order;
    Gen::CrdntSet set;
    // A cell that is already a wall is ignored, so Size counts distinct cells and the cutting
    // loops can compare it with the amount they need.
    void Add(Crdnt c) {
        if (set.insert(c).second) order.push_back(c);
    }
    int Size() const { return static_cast<int>(order.size()); }
};

// The edge cells that may be cut next: not the start, not yet a wall, and not splitting the grid.
// Each cell is tested alone against the present walls, so the list is out of date after a single
// cut; two cells that are harmless one by one can split the grid together. The loop runs backwards
// so that erasing leaves the indexes still to come valid.
std::vector<Crdnt> OuterCandidates(int w, int h, Crdnt start, const WallList& walls, const char* splitLog) {
    std::vector<Crdnt> ring = Gen::GetCircleNodes(w, h, 0);
    for (int i = static_cast<int>(ring.size()) - 1; i >= 0; --i) {
        Crdnt c = ring[i];
        bool drop = c == start || walls.set.count(c) > 0;
        if (!drop && !KeepsWhole(w, h, walls.set, c)) {
            Log::Info(std::string(splitLog) + Text(c));
            drop = true;
        }
        if (drop) ring.erase(ring.begin() + i);
    }
    return ring;
}

// The outer neighbours of an inner-ring cell.
std::vector<Crdnt> OuterNeighbours(int w, int h, Crdnt c) {
    // A corner of the inner ring has two outer neighbours: on a 10 by 4 grid the cell (1, 1) gives
    // (0, 1) and (1, 0), while (4, 1) gives only (4, 0).
    std::vector<Crdnt> out;
    if (c.x == 1) out.push_back({c.x - 1, c.y});
    if (c.x == w - 2) out.push_back({c.x + 1, c.y});
    if (c.y == 1) out.push_back({c.x, c.y - 1});
    if (c.y == h - 2) out.push_back({c.x, c.y + 1});
    return out;
}

// The links a cell could still get: to its left, then to its lower neighbour.
void AddCandidateLinks(const Matrix& matrix, const Node& p, std::vector<std::pair<Crdnt, Crdnt>>& out) {
    // A link is stored once, on the cell to its right or above it. Looking only left and down from
    // each cell therefore meets every neighbouring pair once, and walls are left out on the far
    // side.
    Crdnt c = p.Crdnt;
    if (c.x > 0 && p.LinkLeft == nullptr && !matrix.At(c.x - 1, c.y)->RemoveFlag) out.push_back({c, {c.x - 1, c.y}});
    if (c.y > 0 && p.LinkDown == nullptr && !matrix.At(c.x, c.y - 1)->RemoveFlag) out.push_back({c, {c.x, c.y - 1}});
}

std::vector<std::pair<Crdnt, Crdnt>> AllCandidateLinks(const Matrix& matrix) {
    std::vector<std::pair<Crdnt, Crdnt>> out;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            const Node* p = matrix.At(x, y);
            if (!p->RemoveFlag) AddCandidateLinks(matrix, *p, out);
        }
    return out;
}

// Sets the drawn link; a pair that is not left or down of its first cell links nothing.
void OpenLink(Matrix& matrix, const std::pair<Crdnt, Crdnt>& link) {
    // The link is written on the first cell of the pair, so the pair must be ordered as
    // AddCandidateLinks builds it: first the right or upper cell, then its left or lower
    // neighbour.
    Node* p = matrix.At(link.first);
    Crdnt d = link.second - link.first;
    if (d == Crdnt{-1, 0}) {
        p->LinkLeft = matrix.At(link.second);
        Log::Info("打通通路Left:" + Text(p->Crdnt));
    } else if (d == Crdnt{0, -1}) {
        p->LinkDown = matrix.At(link.second);
        Log::Info("打通通路Down:" + Text(p->Crdnt));
    } else {
        Log::Error("无法连接的通路：" + Text(link.first) + " & " + Text(link.second));
    }
}

// The list must not be empty, since the clamp would then have an upper bound of -1. The clamp also
// keeps the index inside the list when q is so large that the lower bound of the draw passes the
// last cell.
int FarPickFrom(Gen::NodeList& list, float q) {
    int idx = Gen::FarPickIdx(static_cast<int>(list.size()), q);
    return std::clamp(idx, 0, static_cast<int>(list.size()) - 1);
}

// A far pick over the working list: the cell gets a fight of that award and leaves the list.
Node* PlaceFight(Gen::NodeList& work, float q, const char* award) {
    // Gives null when no cell is left. The chosen cell is erased in place and not swapped with the
    // last one, so the list stays sorted by distance and the next far pick still means far.
    if (work.empty()) return nullptr;
    int idx = FarPickFrom(work, q);
    Node* n = work[idx];
    n->TypeClassName = "PMN_Fight";
    n->ParamToParse = Param3Types{};
    n->ParamToParse->StrParam = award;
    work.erase(work.begin() + idx);
    return n;
}

// The more fights already touch a cell, the less likely it gets another. In a slice with one cell
// beside no fight and one beside a single fight, the weights are 100000 and 1000, so the first
// wins about 99 times in 100. The count is capped at 4 to stay inside the table.
int FightWeight(const Matrix& matrix, Crdnt c) {
    int fights = 0;
    for (const Node* nb : Gen::GetNBNodes(matrix, c)) fights += nb->TypeClassName == "PMN_Fight" ? 1 : 0;
    static const int kWeights[] = {100000, 1000, 10, 1, 0};
    return kWeights[std::min(fights, 4)];
}

// True when the list has amount cells; else logs the step's error with amount / count.
bool Enough(const Gen::NodeList& list, int amount, const char* errorText) {
    if (static_cast<int>(list.size()) >= amount) return true;
    Log::Error(errorText + Count(amount, list.size()));
    return false;
}

// Every non-wall cell's distance from `from` into `field`; returns the largest.
int SetDistancesFrom(Matrix& matrix, Crdnt from, int Node::*field) {
    // Runs one path search per cell, so the links must be final before this is called. Walls are
    // skipped and keep the value their field already had.
    int farthest = 0;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            Node* n = matrix.At(x, y);
            if (n->RemoveFlag) continue;
            n->*field = n->Crdnt == from ? 0 : Gen::GetDistance(matrix, from, n->Crdnt);
            farthest = std::max(farthest, n->*field);
        }
    return farthest;
}

// amount distinct cells of the far half of the free cells (from index floor(count / 2) on).
bool PlaceInFarHalf(Matrix& matrix, int amount, const char* kind, const char* freeError, const char* halfError) {
    // The list is sorted by distance from the start, so its second half holds the farther cells;
    // of 9 free cells, those at indexes 4 to 8 are used. False means that nothing was placed,
    // which includes an amount of zero, and callers then leave out their closing log line.
    if (amount <= 0) return false;
    const Gen::NodeList free = FreeCells(matrix);
    if (!Enough(free, amount, freeError)) return false;
    const Gen::NodeList half(free.begin() + static_cast<long>(free.size() / 2), free.end());
    if (!Enough(half, amount, halfError)) return false;
    SetKind(RandomUtil::PickNFromList(amount, half), kind);
    return true;
}

// Stores and blacksmiths: anywhere free, but not beside the start in chapter 1.
void PlaceShops(Matrix& matrix, int amount, const char* kind, const char* errorText, const char* doneText) {
    // The enough-cells test comes after the chapter 1 filter, so it counts only cells that may
    // really be used. When they do not suffice, none of this kind is placed, not a part of the
    // amount.
    if (amount <= 0) return;
    Gen::NodeList free = FreeCells(matrix);
    if (CurrentChapterNo() == 1) std::erase_if(free, [](const Node* n) { return n->DistanceFromStart <= 1; });
    if (!Enough(free, amount, errorText)) return;
    SetKind(RandomUtil::PickNFromList(amount, free), kind);
    Log::Info(doneText + std::to_string(amount));
    Gen::DebugLogNodeMatrix(matrix);
}

}  // namespace

// ---- matrix and records ----

Gen::NodeMatrix::NodeMatrix(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {
    // Negative sizes become 0, which gives an empty matrix. Every cell gets its node here, so code
    // that loops within Width and Height need not test for null. Each node has its own heap
    // allocation, so the links between nodes stay valid when the matrix is returned or moved.
    cells.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            auto n = std::make_unique<Node>();
            n->Crdnt = {x, y};
            cells[Index({x, y})] = std::move(n);
        }
}

int Gen::NormalFightAmountsConf::GetTotalAmt() const {
    return FightForCardAmt + FightForLAFragAmt + FightForMoneyAmt + MergeFightForCardLAFragAmt +
           MergeFightForCardMoneyAmt + MergeFightForMoneyLAFragAmt;
}

// Joins single-award fights into double ones, twice. Each merge takes two fights away and adds
// one, so the total falls by 2: 3 LAFrag, 7 Card and 2 Money make 12 fights before and 10 after.
// The single amounts must be set before the call, with at least one money fight, because the first
// merge may take one.
void Gen::NormalFightAmountsConf::GenMergeFightAmt() {
    if (RandomUtil::RandomPercent(50)) {
        ++MergeFightForCardLAFragAmt;
        --FightForCardAmt;
    } else {
        ++MergeFightForMoneyLAFragAmt;
        --FightForMoneyAmt;
    }
    --FightForLAFragAmt;

    std::vector<WeightThing> options;
    auto add = [&options](const char* key) {
        WeightThing w;
        w.KeyStr = key;
        w.Weight = 1000;
        options.push_back(w);
    };
    add("CardLAFrag");
    // The first merge may have used up the only money fight. Options that need one are then left
    // out, since they would bring the amount to -1; CardLAFrag is the sole choice in that case.
    // With money left, the three options are equally likely.
    if (FightForMoneyAmt >= 1) {
        add("MoneyLAFrag");
        add("CardMoney");
    }
    const std::string pick = RandomUtil::RandomItemUseWeightList(options).KeyStr;
    if (pick == "CardLAFrag") {
        ++MergeFightForCardLAFragAmt;
        --FightForCardAmt;
        --FightForLAFragAmt;
    } else if (pick == "MoneyLAFrag") {
        ++MergeFightForMoneyLAFragAmt;
        --FightForLAFragAmt;
        --FightForMoneyAmt;
    } else {
        ++MergeFightForCardMoneyAmt;
        --FightForCardAmt;
        --FightForMoneyAmt;
    }
}

// The 2 stands for the start and the boss, which have no amount of their own. A merged fight
// counts as one node. GenMapOnce sizes the grid from this sum, so a new kind that is placed but
// not added here finds no cells reserved for it.
int Gen::NodeCounts::Total() const {
    return 2 + Elite + CardStore + RestPlaced() + Blacksmith + Event + Legacy + Fights.GetTotalAmt() + MoneyChest +
           LgdArtifactChest + LgdArtifactStore;
}

// Neighbours are taken from the open links and not from the grid, so a path never crosses between
// two cells that merely lie side by side.
std::vector<Crdnt> Gen::MapPathFinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    for (const Node* n : GetNBNodes(nodeMatrix, crdnt)) out.push_back(n->Crdnt);
    return out;
}

int Gen::MapPathFinder::GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) {
    return GridMapUtils::GetBlockCntDistance(fromCrdnt, toCrdnt);
}

// ---- counts and the whole generation ----

std::vector<Gen::LgdAtifactAndChestGenConf> Gen::GetChestAndLgdArtifactStoreGenConfs() {
    // The money chest is rolled when the list is built, at 35 in 100, so each call rolls anew.
    // With a single row the weighted draw can only return that row; its weight starts to matter
    // once a second one is added.
    LgdAtifactAndChestGenConf row;
    row.Weight = 80;
    row.AmtLgdArtifactChest = 1;
    row.AmtMoneyChest = RandomUtil::RandomPercent(35) ? 1 : 0;
    row.AmtLgdArtifactStore = 0;
    return {row};
}

// Draws how many nodes of each kind the chapter gets, from the chapter number, the profile's
// difficulty and talents, and the run's chaos options. It still works without a profile or a
// session: difficulty, talent legacy and chaos changes then simply do not apply. Nothing is placed
// here.
Gen::NodeCounts Gen::GenNodeCounts() {
    NodeCounts n;
    if (GameCtrlQueries::Get().ChapterNo() < 1)
        Log::Warning("Path map generated outside a chapter (chapter " + std::to_string(GameCtrlQueries::Get().ChapterNo()) +
                     "): planned as chapter 1");
    const int c = CurrentChapterNo();
    n.ChapterNo = c;
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const GameSessionData* sess = GameCtrlQueries::Get().Session();
    // Null when there is no session or the option is not in use, so callers can test the pointer
    // as a yes or no.
    auto chaos = [sess](const char* key) { return sess ? sess->GetUsingChaos(key) : nullptr; };

    // Draws in a fixed order: card fights, card store, events, chest row, artifact stores, merges.
    n.Fights.FightForLAFragAmt = 3;
    n.Fights.FightForCardAmt = RandomUtil::RangeInclude(7, 8);
    n.CardStore = c == 2 ? 2 : 1;
    // The lower card-fight draw can be made up for by a second card store, at 60 in 100. Chapter 2
    // already has two stores, so its threshold of 0 never matches and leaves that number alone.
    if (n.Fights.FightForCardAmt == 7) {
        const int threshold = c == 2 ? 0 : 60;
        if (RandomUtil::RandomIdx(100, false) < threshold) n.CardStore = 2;
    }
    n.Event = c == 1 ? 3 : RandomUtil::RangeInclude(3, 4);
    const LgdAtifactAndChestGenConf row = RandomUtil::RandomItemUseWeightList(GetChestAndLgdArtifactStoreGenConfs());
    n.LgdArtifactChest = row.AmtLgdArtifactChest;
    n.MoneyChest = row.AmtMoneyChest;
    n.LgdArtifactStore = RandomUtil::RandomPercent(c == 3 ? 60 : 30) ? 2 : 1;
    // A money chest takes the place of one money fight, so chest and fights together come to 2
    // before merging. The merge below works on these amounts and must stay after this line.
    n.Fights.FightForMoneyAmt = n.MoneyChest > 0 ? 1 : 2;
    n.Fights.GenMergeFightAmt();

    n.Elite = chaos("chaos_moreElite") ? 2 : 1;

    // The difficulty's and the chaos option's amounts are asset numbers: added in 64 bits, and
    // sizes no map can hold keep the chapter's own counts, with one line.
    const int defaultRest = 3;
    const int defaultBlacksmith = c == 1 ? 2 : c == 2 && TalentTreeManager::HaveThisTalentUpgraded("talV3_moreUpShopChap2") ? 2 : 1;
    long long rest = defaultRest;
    const int lessRestLv = profile ? profile->GetDifficultyLevel("dif_lessRest") : 0;
    if (lessRestLv >= 1) {
        const auto& conf = GameAPPGlobal::Conf_Difficulty;
        const DifficultyDefineItem* def = conf ? conf->GetDefineByKey("dif_lessRest") : nullptr;
        // The difficulty can lower the rests but not below 1: starting from 3, a value of 1 leaves
        // 2 and a value of 5 leaves 1. A missing definition lowers nothing.
        rest = std::max(1LL, defaultRest - static_cast<long long>(def ? def->GetValOfLevel(lessRestLv) : 0));
    }
    long long blacksmith = defaultBlacksmith;
    const ChaosOption* lessRest = chaos("chaos_lessRestMoreWitch");
    // This comes after the floor of 1 above, so the option can bring the rests to 0 or below; 1
    // rest less 2 gives -1, which the check further down turns into 0.
    if (lessRest) {
        rest -= lessRest->IntVal1;
        blacksmith += lessRest->IntVal2;
    }
    const long long others = static_cast<long long>(n.Total()) - n.Rest - n.Blacksmith;
    // Negative amounts count as 0 in this sum, otherwise a strongly negative number of rests would
    // hide too many blacksmiths. When the sum is too large both amounts go back to the chapter's
    // defaults, not just the one that grew. The narrowing to int below relies on this limit.
    if (std::max(rest, 0LL) + std::max(blacksmith, 0LL) + others > kMaxNodes) {
        Log::Warning("the difficulty and chaos settings ask for " + std::to_string(rest) + " rests and " +
                     std::to_string(blacksmith) + " blacksmiths, more than a map of " + std::to_string(kMaxNodes) +
                     " nodes holds: the chapter's " + std::to_string(defaultRest) + " and " +
                     std::to_string(defaultBlacksmith) + " are kept");
        rest = defaultRest;
        blacksmith = defaultBlacksmith;
    }
    if (rest < 0) {
        Log::Warning("chaos_lessRestMoreWitch leaves " + std::to_string(rest) + " rests: none placed");
        rest = 0;
    }
    if (blacksmith < 0) {
        Log::Warning("chaos_lessRestMoreWitch leaves " + std::to_string(blacksmith) + " blacksmiths: none placed");
        blacksmith = 0;
    }
    n.Rest = static_cast<int>(rest);
    n.Blacksmith = static_cast<int>(blacksmith);

    // A legacy node appears only in the chapter where the last play ended, and only with the
    // talent; in all other cases the amount stays 0.
    n.Legacy = 0;
    if (profile && TalentTreeManager::HaveThisTalentUpgraded("talV3_myLegacy") &&
        profile->GetLastPlayLegacy().DeadAtChapNo == c)
        n.Legacy = 1;
    return n;
}

// Neither argument influences the map: the chapter and the difficulty levels are read through
// GameCtrlQueries while the amounts are drawn.
Gen::NodeMatrix Gen::GenPathMapData(int, GamePlayCtrl::EDifficulty) { return GenMapByCounts(GenNodeCounts()); }

// Every try uses the same amounts, so only the layout changes. There is one first try and up to
// kMaxRegenerations more; the last of them is returned without another check, so a caller gets a
// map in any case but not a guarantee that it passed.
Gen::NodeMatrix Gen::GenMapByCounts(const NodeCounts& counts) {
    NodeMatrix matrix = GenMapOnce(counts);
    for (int again = 1; again <= kMaxRegenerations; ++again) {
        const std::string reason = FindUnusableReason(matrix);
        if (reason.empty()) break;
        Log::Warning("Path map generated again (" + std::to_string(again) + "/" + std::to_string(kMaxRegenerations) +
                     "): " + reason);
        matrix = GenMapOnce(counts);
    }
    return matrix;
}

Gen::NodeMatrix Gen::GenMapOnce(const NodeCounts& counts) {
    const int total = counts.Total();
    // The total divided by 4 and rounded up, plus one spare column. With four rows, 33 nodes give
    // 9 + 1 = 10 columns and 40 - 33 = 7 cells to cut, and 36 nodes give 10 columns and 4 to cut;
    // without the column limit there are 4 to 7 cells to cut.
    int w = (total + 3) / 4 + 1;
    if (w > kMaxColumns) {
        Log::Warning("Path map of " + std::to_string(total) + " nodes needs " + std::to_string(w) +
                     " columns: kept to " + std::to_string(kMaxColumns));
        w = kMaxColumns;
    }
    const int h = kRows;
    // When the columns were limited this can be zero or negative; CalculateCutNodes then cuts
    // nothing and the later placing steps find too few cells and say so in the log.
    const int cut = w * h - total;
    Log::Info("总共需要节点数：" + std::to_string(total) + ", 生成块的列数：" + std::to_string(w));

    // The start is drawn before the cutting because the walls are chosen around it: it is never
    // cut, and an outer run stops in front of it.
    Crdnt start;
    start.x = eng::Random::Range(0, 2);
    start.y = eng::Random::Range(0, 4);
    Log::Info("开始节点：" + Text(start));

    const std::vector<Crdnt> walls = CalculateCutNodes(w, h, start, cut);
    RecursiveBacktrackerMazeGenerator maze;
    maze.GenMapNodeStyle(w, h, start, walls);
    NodeMatrix matrix = TranslateFromMazeToNodeMap(maze);
    // The start must have its kind before anything is placed, since the placing steps skip cells
    // with a kind and would otherwise hand it out.
    if (Node* s = matrix.At(start)) s->TypeClassName = "PMN_Start";
    MakeMorePathsV2(matrix, 36);

    // The order from here to the first elite is fixed by what each step reads. Distances and
    // blocking cells need the final links, the boss needs both, the distances from the boss need
    // its cell, and the elite needs the boss's cell. The rests further down read both distances.
    const int farthest = ScanAndSetNodeDistance(matrix, start);
    ScanNodesBlockOthers(matrix);
    const Crdnt boss = SetBossNodePos(matrix, start, farthest);
    ScanAndSetNodeDistanceFromBoss(matrix, boss);
    SetEliteFightNodePos(matrix, boss, farthest);
    if (counts.Elite >= 2) SetEliteFightNodePosMayBlockPath(matrix, counts.Elite - 1);
    DebugLogNodeMatrix(matrix);
    SetRestNodePos(matrix, boss, counts.Rest);
    SetLegacyNodePos(matrix, counts.Legacy);
    SetLgdArtifactChestNodePos(matrix, 1);
    SetMoneyChestNodePos(matrix, counts.MoneyChest);
    SetLgdArtifactStoreNodePos(matrix, counts.LgdArtifactStore);
    SetCardStoreNodePos(matrix, counts.CardStore);
    SetBlacksmithNodePos(matrix, counts.Blacksmith);
    SetNormalFightNodePosV2(matrix, counts.Fights);
    SetEventNodePos(matrix, counts.Event);
    return matrix;
}

// Gives the first reason why a map cannot be played, or an empty text when it can. GenMapByCounts
// uses the text both as the test and in its log line.
std::string Gen::FindUnusableReason(const NodeMatrix& matrix) {
    Crdnt start{-1, -1};
    bool boss = false, fight = false;
    int withKind = 0;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            const Node* n = matrix.At(x, y);
            if (n->RemoveFlag || !n->HasKind()) continue;
            ++withKind;
            if (n->TypeClassName == "PMN_Start") start = n->Crdnt;
            boss |= n->TypeClassName == "PMN_Boss";
            fight |= n->TypeClassName == "PMN_Fight";
        }
    // The boss and fight tests catch placing steps that gave up for want of cells. The start is
    // looked up last and stays at (-1, -1) when none was found, which lies outside the matrix.
    if (!boss) return "no boss";
    if (!fight) return "no normal fight";
    if (!matrix.Contains(start)) return "no start";
    // Empty cells are hidden: the player reaches only what nodes with kinds join up.
    CrdntSet reached{start};
    // Walks from the start through nodes with kinds only, so an empty cell in the middle of a path
    // counts as a gap. If 33 cells have a kind and 30 are reached, the map is refused with 3 nodes
    // cut off.
    std::vector<Crdnt> todo{start};
    while (!todo.empty()) {
        Crdnt c = todo.back();
        todo.pop_back();
        for (const Node* nb : GetNBNodes(matrix, c))
            if (nb->HasKind() && reached.insert(nb->Crdnt).second) todo.push_back(nb->Crdnt);
    }
    if (static_cast<int>(reached.size()) != withKind)
        return std::to_string(withKind - static_cast<int>(reached.size())) + " nodes cut off from the start";
    return {};
}

// ---- walls, maze and links ----

std::vector<Crdnt> Gen::GetCircleNodes(int amtPerRow, int amtPerCol, int offset) {
    // Offset 0 is the outer edge and offset 1 the ring just inside it. On a 10 by 4 grid offset 1
    // gives columns 1 to 8 of rows 1 and 2, 16 cells, and the second loop has nothing to add. The
    // add step drops repeats, which appear when a ring shrinks to a single row or column.
    std::vector<Crdnt> out;
    auto add = [&out](Crdnt c) {
        if (!Contains(out, c)) out.push_back(c);
    };
    for (int x = offset; x <= amtPerRow - 1 - offset; ++x) {
        add({x, offset});
        add({x, amtPerCol - 1 - offset});
    }
    for (int y = offset + 1; y <= amtPerCol - 2 - offset; ++y) {
        add({offset, y});
        add({amtPerRow - 1 - offset, y});
    }
    return out;
}

// Works on the plain grid, without links, because it is used while cutting, before the maze
// exists. The order right, left, up, down decides which neighbour KeepsWhole starts from, but not
// its result.
std::vector<Crdnt> Gen::GetPathNBGridPos(int amtPerRow, int amtPerCol, Crdnt checkPos, const CrdntSet& wallSet) {
    std::vector<Crdnt> out;
    const Crdnt around[] = {{checkPos.x + 1, checkPos.y},
                            {checkPos.x - 1, checkPos.y},
                            {checkPos.x, checkPos.y + 1},
                            {checkPos.x, checkPos.y - 1}};
    for (Crdnt c : around) {
        if (c.x < 0 || c.x >= amtPerRow || c.y < 0 || c.y >= amtPerCol) continue;
        if (wallSet.count(c) == 0) out.push_back(c);
    }
    return out;
}

bool Gen::IsCornerNode(int amtPerRow, int amtPerCol, Crdnt crdnt) {
    return (crdnt.x == 0 || crdnt.x == amtPerRow - 1) && (crdnt.y == 0 || crdnt.y == amtPerCol - 1);
}

// Gathers in resultSet what can be reached from checkPos without passing a wall or badPos. It only
// fills the set; whether the map would split is for the caller to judge from its size.
void Gen::CheckWillThePosSplitMap(int amtPerRow, int amtPerCol, const CrdntSet& wallSet, Crdnt checkPos, Crdnt badPos,
                                  CrdntSet& resultSet) {
    // Iterative: the same cells as the recursive fill, without its depth.
    std::vector<Crdnt> todo{checkPos};
    while (!todo.empty()) {
        Crdnt c = todo.back();
        todo.pop_back();
        // A cell can be waiting in the list more than once, so the insert decides whether it is
        // handled. The cell to avoid is dropped here too, so it never gets into the result.
        if (c == badPos || !resultSet.insert(c).second) continue;
        for (Crdnt nb : GetPathNBGridPos(amtPerRow, amtPerCol, c, wallSet))
            if (resultSet.count(nb) == 0) todo.push_back(nb);
    }
}

// One step clockwise with y pointing up: up the left column, right along the top, down the right
// column, left along the bottom. At the upper left and lower right corners the step would leave
// the grid, so the caller has to stop at corners. A cell off the edge is returned unchanged, which
// the caller takes as the end of the run.
Crdnt Gen::GetNextEdgePos(int amtPerRow, int amtPerCol, Crdnt crdnt, int offset) {
    if (crdnt.x == 0) return {crdnt.x, crdnt.y + 1};
    if (crdnt.x == amtPerRow - 1 - offset) return {crdnt.x, crdnt.y - 1};
    if (crdnt.y == 0) return {crdnt.x - 1, crdnt.y};
    if (crdnt.y == amtPerCol - 1 - offset) return {crdnt.x + 1, crdnt.y};
    return crdnt;
}

// Chooses the cells to turn into walls so that the open cells stay joined and the start stays
// open. It works in three phases, outer runs, inner ring and outer ring again, and each later
// phase makes up for what the earlier ones could not cut. An amount below 1 gives an empty list.
std::vector<Crdnt> Gen::CalculateCutNodes(int amtPerRow, int amtPerCol, Crdnt startCrdnt, int needToCutAmt) {
    const int w = amtPerRow, h = amtPerCol, k = needToCutAmt;
    if (k < 1) return {};
    // Each plan splits the amount into outer and inner cuts, with the inner share at most half.
    // For 7 cells the plans are 7 and 0, 6 and 1, 5 and 2, 4 and 3, all equally likely.
    std::vector<std::pair<int, int>> plans;
    for (int i = 0; i <= k / 2; ++i) plans.push_back({k - i, i});
    const auto [outer, inner] = plans[RandomUtil::RandomIdx(static_cast<int>(plans.size()), false)];
    Log::Info("要裁剪个数:" + std::to_string(k) + ", 使用的裁剪方案:" + std::to_string(outer) + ", " +
              std::to_string(inner));

    WallList walls;
    // Outer runs: a drawn edge cell, then clockwise along the edge up to the next corner.
    while (walls.Size() < outer) {
        std::vector<Crdnt> candidates = OuterCandidates(w, h, startCrdnt, walls, "裁剪该外圈节点会造成孤岛A，pass:");
        if (candidates.empty()) break;  // the inner and last outer phases go on
        Crdnt cur = RandomUtil::RandomOneFromList(candidates);
        walls.Add(cur);
        bool done = walls.Size() >= outer;
        // A corner may be cut but ends the run, because the step function is not valid from there.
        // The outer loop then draws a new edge cell if more are needed.
        while (!done && !IsCornerNode(w, h, cur)) {
            Crdnt next = GetNextEdgePos(w, h, cur, 0);
            if (next == cur || next == startCrdnt || walls.set.count(next) > 0) break;
            if (KeepsWhole(w, h, walls.set, next)) {
                walls.Add(next);
                Log::Info("外圈裁剪:" + Text(next));
                done = walls.Size() >= outer;
            } else {
                Log::Info("裁剪该外圈节点会造成孤岛B，pass:" + Text(next));
            }
            // The run goes on past a cell that had to stay, so one run can leave gaps along the
            // edge.
            cur = next;
        }
        if (done) break;
    }

    // Inner ring: only beside an outer wall.
    while (walls.Size() < k) {
        std::vector<Crdnt> candidates;
        for (Crdnt c : GetCircleNodes(w, h, 1)) {
            if (c == startCrdnt || walls.set.count(c) > 0) continue;
            bool besideWall = false;
            for (Crdnt o : OuterNeighbours(w, h, c)) besideWall |= walls.set.count(o) > 0;
            if (!besideWall) continue;
            if (!KeepsWhole(w, h, walls.set, c)) {
                Log::Info("裁剪该内圈节点会造成孤岛，pass:" + Text(c));
                continue;
            }
            candidates.push_back(c);
        }
        if (candidates.empty()) {
            Log::Info("内圈不够裁剪！");
            break;
        }
        Crdnt c = RandomUtil::RandomOneFromList(candidates);
        walls.Add(c);
        Log::Info("内圈裁剪:" + Text(c));
    }

    // Whatever is left comes from the outer ring again.
    while (walls.Size() < k) {
        std::vector<Crdnt> candidates = OuterCandidates(w, h, startCrdnt, walls, "裁剪该外圈节点会造成孤岛C，pass:");
        if (candidates.empty()) {
            Log::Error("异常，没有合适的点位可以继续放置节点");
            // The cuts made so far are given up as well, so the grid stays complete. It then has
            // more cells than planned nodes, and the surplus ends up without a kind.
            return {};
        }
        Crdnt c = RandomUtil::RandomOneFromList(candidates);
        walls.Add(c);
        Log::Info("回到外圈裁剪:" + Text(c));
    }
    return walls.order;
}

// Turns the maze's fine grid into the node matrix. Node (x, y) sits at maze cell (2x + 1, 2y + 1),
// and the cells between two nodes tell whether the way is open. A maze 21 cells wide gives (21 -
// 1) / 2 = 10 columns.
Gen::NodeMatrix Gen::TranslateFromMazeToNodeMap(const RecursiveBacktrackerMazeGenerator& mazeGen) {
    using Maze = RecursiveBacktrackerMazeGenerator;
    const Maze::Grid& grid = mazeGen.RectangleMap();
    const int mw = mazeGen.width, mh = mazeGen.height;
    NodeMatrix matrix((mw - 1) / 2, (mh - 1) / 2);
    // True only for a cell that began as a wall and was opened by the maze; anything outside the
    // grid counts as closed.
    auto passage = [&grid, mw, mh](int mx, int my) {
        if (mx < 0 || mx >= mw || my < 0 || my >= mh) return false;
        const Maze::MapCell& m = grid[mx][my];
        return m.PathFlag == Maze::EPathFlag::Path && m.IsPathFromWall;
    };
    for (int my = 0; my < mh; ++my)
        for (int mx = 0; mx < mw; ++mx) {
            const Maze::MapCell& m = grid[mx][my];
            // Picks out the maze cells that stand for nodes: those cut on purpose and those that
            // were paths from the beginning. Opened passages and ordinary walls between nodes are
            // skipped here and looked at only as links.
            const bool gridCell = (m.PathFlag == Maze::EPathFlag::Wall && m.IsMarkedAsWall) ||
                                  (m.PathFlag == Maze::EPathFlag::Path && !m.IsPathFromWall);
            if (!gridCell) continue;
            const int x = (mx - 1) / 2, y = (my - 1) / 2;
            Node* n = matrix.At(x, y);
            if (n == nullptr) continue;
            if (m.IsStartPos) n->TypeClassName = "PMN_Start";
            n->RemoveFlag = m.PathFlag == Maze::EPathFlag::Wall;
            // The cell to the left of node (x, y) in the maze is (2x, 2y + 1); for x = 2, y = 0
            // that is (4, 1), between the nodes at (3, 1) and (5, 1).
            if (x >= 1 && passage(2 * x, 2 * y + 1)) n->LinkLeft = matrix.At(x - 1, y);
            if (y >= 1 && passage(2 * x + 1, 2 * y)) n->LinkDown = matrix.At(x, y - 1);
        }
    DebugLogNodeMatrix(matrix);
    return matrix;
}

// The cell itself holds only its left and lower link, so the right and upper ones are read from
// those neighbours. A cell outside the matrix gives an empty list. Walking and distance code goes
// through here, so links work in both directions although they are stored once.
Gen::NodeList Gen::GetNBNodes(const NodeMatrix& matrix, Crdnt crdnt) {
    NodeList out;
    const Node* n = matrix.At(crdnt);
    if (n == nullptr) return out;
    if (n->LinkLeft) out.push_back(n->LinkLeft);
    if (n->LinkDown) out.push_back(n->LinkDown);
    if (Node* r = matrix.At(crdnt.x + 1, crdnt.y); r && r->LinkLeft) out.push_back(r);
    if (Node* u = matrix.At(crdnt.x, crdnt.y + 1); u && u->LinkDown) out.push_back(u);
    return out;
}

// Collects the unbroken run of cells with exactly two neighbours around checkNext, in both
// directions. Junctions and dead ends stop the walk; they are marked as covered but not listed.
// Because the caller keeps the covered set during a scan, the same corridor is not reported again
// from another of its cells.
void Gen::RecursiveGetLongLinkedNodes(const NodeMatrix& matrix, CrdntSet& coverSet, Crdnt checkNext,
                                      std::vector<Crdnt>& retList) {
    if (!coverSet.insert(checkNext).second) return;
    const NodeList nbs = GetNBNodes(matrix, checkNext);
    if (nbs.size() != 2) return;
    retList.push_back(checkNext);
    for (const Node* nb : nbs)
        if (coverSet.count(nb->Crdnt) == 0) RecursiveGetLongLinkedNodes(matrix, coverSet, nb->Crdnt, retList);
}

void Gen::MakeMorePathsV2(NodeMatrix& matrix, int pathPercent) {
    int links = 0;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            const Node* n = matrix.At(x, y);
            if (n->RemoveFlag) continue;
            links += (n->LinkLeft ? 1 : 0) + (n->LinkDown ? 1 : 0);
        }
    // Of 32 links, 36 percent is 11.52, so 12 more are wanted. This only governs the random step
    // at the end; breaking up corridors may open more than that.
    const int target = RoundUtil::HalfToEven((static_cast<float>(pathPercent) / 100.0f) * static_cast<float>(links));
    Log::Info("已有通路个数：" + std::to_string(links) + "，额外要打通的通路个数：" + std::to_string(target));

    // Corridor breaking. Every pass that changes something uses up a candidate link, so there
    // are never more useful passes than candidates.
    int added = 0;
    const int maxPasses = static_cast<int>(AllCandidateLinks(matrix).size());
    for (int pass = 0; pass < maxPasses; ++pass) {
        bool changed = false;
        // The covered set starts empty in each pass, because a link opened in the pass before
        // changes the neighbour counts and may have split or ended a corridor.
        CrdntSet covered;
        for (int x = 0; x < matrix.Width(); ++x)
            for (int y = 0; y < matrix.Height(); ++y) {
                const Node* p = matrix.At(x, y);
                if (p->RemoveFlag) continue;
                std::vector<Crdnt> corridor;
                RecursiveGetLongLinkedNodes(matrix, covered, p->Crdnt, corridor);
                // Corridors of one or two cells are left as they are. A longer one gets one extra
                // link, drawn from those its cells could still open to the left or below.
                if (corridor.size() < 3) continue;
                std::vector<std::pair<Crdnt, Crdnt>> candidates;
                for (Crdnt c : corridor) AddCandidateLinks(matrix, *matrix.At(c), candidates);
                if (candidates.empty()) continue;
                OpenLink(matrix, RandomUtil::RandomOneFromList(candidates));
                ++added;
                changed = true;
                break;  // on with the next column
            }
        if (!changed) break;
    }

    Log::Info("从长路径里面打通的通路：" + std::to_string(added) + " / " + std::to_string(target));
    if (added < target) MakeMorePathsRandom(matrix, target - added);
}

void Gen::MakeMorePathsRandom(NodeMatrix& matrix, int toMakePathAmt) {
    // Opening one link never rules out another, so the list is built once. Each drawn pair is
    // erased and cannot come up twice, and the loop ends early when the pairs run out.
    std::vector<std::pair<Crdnt, Crdnt>> candidates = AllCandidateLinks(matrix);
    for (int i = 0; i < toMakePathAmt && !candidates.empty(); ++i) {
        const int idx = RandomUtil::RandomIdx(static_cast<int>(candidates.size()), false);
        OpenLink(matrix, candidates[idx]);
        candidates.erase(candidates.begin() + idx);
    }
    DebugLogNodeMatrix(matrix);
}

std::string Gen::DebugLogNodeMatrix(const NodeMatrix& matrix) {
    auto symbol = [](const Node& n) -> const char* {
        if (n.RemoveFlag) return " ";
        const std::string& k = n.TypeClassName;
        if (k == "PMN_Start") return "@";
        if (k == "PMN_Boss") return "B";
        if (k == "PMN_Elite") return "E";
        if (k == "PMN_Fight") return "F";
        if (k == "PMN_LgdArtifactChest") return "L";
        if (k == "PMN_MoneyChest") return "M";
        if (k == "PMN_CardStore") return "$";
        if (k == "PMN_LgdArtifactStore") return "%";
        if (k == "PMN_Event") return "!";
        if (k == "PMN_Rest") return "R";
        if (k == "PMN_Blacksmith") return "U";
        return "O";
    };
    std::string text;
    // The highest row is printed first, so up in the log is a growing y. Each row is followed by a
    // line with the links down to the row below. An O is an open cell whose kind has no symbol of
    // its own, or none yet.
    for (int y = matrix.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < matrix.Width(); ++x) {
            const Node& n = *matrix.At(x, y);
            text += n.LinkLeft ? " - " : "   ";
            text += symbol(n);
        }
        text += "\n ";
        for (int x = 0; x < matrix.Width(); ++x) text += matrix.At(x, y)->LinkDown ? "  | " : "    ";
        text += "\n";
    }
    Log::Info("---- 节点地图如下 ----");
    Log::Info(text);
    return text;
}

// ---- distances, blocking cells, boss, elites, rests and legacy ----

int Gen::GetDistance(const NodeMatrix& matrix, Crdnt from, Crdnt to) {
    // The number of steps is one less than the number of cells on the path found: a path over 4
    // cells has distance 3.
    MapPathFinder finder(matrix);
    return static_cast<int>(AStarPathfindUtil::StartFinding(finder, from, to).size()) - 1;
}

int Gen::ScanAndSetNodeDistance(NodeMatrix& matrix, Crdnt startPos) {
    const int farthest = SetDistancesFrom(matrix, startPos, &Node::DistanceFromStart);
    Log::Info("最远的路径距离为：" + std::to_string(farthest));
    return farthest;
}

int Gen::ScanAndSetNodeDistanceFromBoss(NodeMatrix& matrix, Crdnt bossPos) {
    const int farthest = SetDistancesFrom(matrix, bossPos, &Node::DistanceFromBoss);
    Log::Info("离BOSS最远的路径距离为：" + std::to_string(farthest));
    return farthest;
}

void Gen::RecursiveWalkAllNodes(const NodeMatrix& matrix, CrdntSet& coverSet, Crdnt checkNext,
                                const std::vector<Crdnt>& blackPosList) {
    // Iterative: the same cells as the recursive walk, without its depth.
    std::vector<Crdnt> todo{checkNext};
    // The first cell is covered without a black-list test. Cells that can be reached only through
    // a listed one stay uncovered, and the callers notice that by counting.
    coverSet.insert(checkNext);
    while (!todo.empty()) {
        Crdnt c = todo.back();
        todo.pop_back();
        for (const Node* nb : GetNBNodes(matrix, c)) {
            if (Contains(blackPosList, nb->Crdnt)) continue;
            if (coverSet.insert(nb->Crdnt).second) todo.push_back(nb->Crdnt);
        }
    }
}

// Marks each cell whose removal would separate others. This depends on links alone, so the marks
// stay right while kinds are placed but would be out of date after another link is opened.
void Gen::ScanNodesBlockOthers(NodeMatrix& matrix) {
    const int n = GetPathNodeCount(matrix);
    int blocking = 0;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            Node* c = matrix.At(x, y);
            if (c->RemoveFlag) continue;
            const NodeList nbs = GetNBNodes(matrix, c->Crdnt);
            // A cell with fewer than two links cannot lie between others. Otherwise the walk
            // starts at one neighbour and must reach everything except the cell: on a map of 33
            // open cells, fewer than 32 means that it blocks.
            c->WillBlockOthers = nbs.size() >= 2 && WalkCount(matrix, nbs[0]->Crdnt, {c->Crdnt}) != n - 1;
            blocking += c->WillBlockOthers ? 1 : 0;
        }
    Log::Info("可能造成堵路的节点个数：" + std::to_string(blocking) + "/" + std::to_string(n));
}

Crdnt Gen::SetBossNodePos(NodeMatrix& matrix, Crdnt, int furtherestDistance) {
    const int f = furtherestDistance;
    // Up to 5 the farthest cells; from 6 on at least 6 and within 2 of the farthest.
    const int g = f <= 5 ? f : 6;
    Log::Info("最远的距离是：" + std::to_string(f));
    NodeList candidates;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            Node* n = matrix.At(x, y);
            if (n->RemoveFlag || n->WillBlockOthers || n->HasKind()) continue;
            if (n->DistanceFromStart >= g && n->DistanceFromStart >= f - 2) candidates.push_back(n);
        }
    if (candidates.empty()) {
        Log::Error("Boss没有位置放置");
        return {0, 0};
    }
    Node* boss = RandomUtil::RandomOneFromList(candidates);
    boss->TypeClassName = "PMN_Boss";
    Log::Info("BOSS的位置是：" + Text(boss->Crdnt) + "，备选位置个数：" + std::to_string(candidates.size()));
    DebugLogNodeMatrix(matrix);
    return boss->Crdnt;
}

// Places the first elite where the player can walk around it. The boss is treated as impassable
// too, so the elite and the boss together must not close off any part of the map.
void Gen::SetEliteFightNodePos(NodeMatrix& matrix, Crdnt bossPos, int) {
    const int n = GetPathNodeCount(matrix);
    NodeList candidates;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            Node* c = matrix.At(x, y);
            if (c->RemoveFlag || c->HasKind() || c->WillBlockOthers) continue;
            const NodeList nbs = GetNBNodes(matrix, c->Crdnt);
            // A cell with a single link has nothing behind it and qualifies without a walk. This
            // also ensures that the code below has a second neighbour to start from when the first
            // is the boss.
            if (nbs.size() < 2) {
                candidates.push_back(c);
                continue;
            }
            // Taking the cell and the boss away must leave every other cell joined.
            const Node* from = nbs[0]->Crdnt == bossPos ? nbs[1] : nbs[0];
            if (WalkCount(matrix, from->Crdnt, {c->Crdnt, bossPos}) == n - 2) candidates.push_back(c);
        }
    if (candidates.empty()) {
        Log::Error("当前地图无法放置精英战斗的节点！！");
        return;
    }
    // Only the three qualifying cells farthest from the start take part in the draw, so the elite
    // tends to lie deep in the map.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Node* a, const Node* b) { return a->DistanceFromStart > b->DistanceFromStart; });
    candidates.resize(std::min<size_t>(candidates.size(), 3));
    Node* elite = RandomUtil::RandomOneFromList(candidates);
    elite->TypeClassName = "PMN_Elite";
    Log::Info("精英战斗的位置是：" + Text(elite->Crdnt));
}

// The extra elites go to the far half of the free cells without the walk-around test, so a player
// may have to fight through one.
void Gen::SetEliteFightNodePosMayBlockPath(NodeMatrix& matrix, int amount) {
    PlaceInFarHalf(matrix, amount, "PMN_Elite", "空节点不够放精英战！", "筛选的空节点不够放精英战！");
}

// A low score means near both anchors and about equally far from them. Distances 5 and 5 give 100;
// 4 and 6 give 100 + 10 * 2 = 120; 2 and 8 give 100 + 10 * 18 = 280. The term for the difference
// grows with its square, so uneven cells fall behind quickly.
int Gen::GetRestScore(int d1, int d2) {
    const float mean = static_cast<float>(d1 + d2) / 2.0f;
    const float a = static_cast<float>(d1) - mean;
    const float b = static_cast<float>(d2) - mean;
    const float sum = a * a + b * b;
    return 10 * (d1 + d2) + 10 * RoundUtil::HalfToEven(sum);
}

// Places one rest near the boss and one near the start, then scores the remaining cells against
// these two for any further rests. Both anchors are tried for every amount above zero, so an
// amount of 1 is handled like 2. The distances from the start and from the boss must already be
// set.
void Gen::SetRestNodePos(NodeMatrix& matrix, Crdnt bossPos, int amount) {
    if (amount == 0) return;
    NodeList free = FreeCells(matrix);
    if (!Enough(free, amount, "空节点不够放休息点！")) return;
    const int n = GetPathNodeCount(matrix);
    NodeList filtered = free;
    for (int i = static_cast<int>(filtered.size()) - 1; i >= 0; --i) {
        const Node* c = filtered[i];
        const NodeList nbs = GetNBNodes(matrix, c->Crdnt);
        // Cells fewer than three steps from the start and dead ends are dropped. Cells that would
        // cut the map are dropped as well, except beside the boss, where a rest may stand in the
        // way.
        bool drop = c->DistanceFromStart < 3 || nbs.size() == 1;
        const bool besideBoss =
            std::any_of(nbs.begin(), nbs.end(), [bossPos](const Node* nb) { return nb->Crdnt == bossPos; });
        if (!drop && !besideBoss && (nbs.empty() || WalkCount(matrix, nbs[0]->Crdnt, {c->Crdnt}) != n - 1)) {
            Log::Info("Rest would cut the map, dropped: " + Text(c->Crdnt));
            drop = true;
        }
        if (drop) filtered.erase(filtered.begin() + i);
    }
    if (!Enough(filtered, amount, "过滤后的空节点不够放休息点！")) return;
    Log::Info("挑选距离3以上休息节点完成");

    NodeList nearBoss, nearStart;
    // The boss test comes first, so on a small map a cell near both ends counts as near the boss
    // and is missing from the other list.
    for (Node* c : filtered) {
        if (c->DistanceFromBoss == 1 || c->DistanceFromBoss == 2)
            nearBoss.push_back(c);
        else if (c->DistanceFromStart == 3 || c->DistanceFromStart == 4)
            nearStart.push_back(c);
    }
    Log::Info("完成boss和入口附近节点挑选, bossNearList.count=" + std::to_string(nearBoss.size()));
    SortByDistanceFromStart(nearBoss);
    // When nothing lies near the start, the near-boss cell farthest from the start is handed over.
    // It is also still in the filtered list, so the first anchor can take it when it was the only
    // one; the clean-up of nearStart below covers that case.
    if (nearStart.empty() && !nearBoss.empty()) {
        nearStart.push_back(nearBoss.back());
        nearBoss.pop_back();
    }

    // Removing the cell from the filtered list is what marks it as used for the later steps;
    // setting the kind alone would not keep it out of lists already built.
    auto take = [&filtered](Node* c) {
        c->TypeClassName = "PMN_Rest";
        std::erase(filtered, c);
    };

    // The rest next to or near the boss: first anchor.
    NodeList choice;
    // Up to two cells right beside the boss are preferred, then any near it, then any filtered
    // cell. The last list has at least one cell, because the amount was checked above, so the draw
    // always has something to choose from.
    for (Node* c : nearBoss)
        if (c->DistanceFromBoss == 1 && choice.size() < 2) choice.push_back(c);
    if (choice.empty()) choice = nearBoss.empty() ? filtered : nearBoss;
    Node* anchor1 = RandomUtil::RandomOneFromList(choice);
    take(anchor1);
    std::erase(nearBoss, anchor1);
    Log::Info("休息点-Boss附近位置=" + Text(anchor1->Crdnt) + "，距离" + std::to_string(anchor1->DistanceFromBoss));

    // The rest a few steps from the start: second anchor, never on a cell already taken.
    std::erase_if(nearStart,
                  [&filtered](Node* c) { return std::find(filtered.begin(), filtered.end(), c) == filtered.end(); });
    // Farthest from the boss first, which keeps the two rests apart. The draw is then among at
    // most two cells at distance 3 and one at distance 4, so with all three present a distance of
    // 3 comes up two times in three.
    std::stable_sort(nearStart.begin(), nearStart.end(),
                     [](const Node* a, const Node* b) { return a->DistanceFromBoss > b->DistanceFromBoss; });
    choice.clear();
    int at3 = 0, at4 = 0;
    for (Node* c : nearStart) {
        if (c->DistanceFromStart == 3 && at3 < 2) {
            choice.push_back(c);
            ++at3;
        } else if (c->DistanceFromStart == 4 && at4 < 1) {
            choice.push_back(c);
            ++at4;
        }
        if (at3 == 2 && at4 == 1) break;
    }
    // This is reached when the list holds only a cell handed over from the boss side whose
    // distance from the start is neither 3 nor 4.
    if (choice.empty() && !nearStart.empty()) choice.push_back(nearStart.front());
    if (choice.empty()) choice = filtered;
    if (choice.empty()) {
        Log::Error("No cell left for the rest near the start: only the rest near the boss placed");
        return;
    }
    Node* anchor2 = RandomUtil::RandomOneFromList(choice);
    take(anchor2);
    Log::Info("休息点-起点附近位置=" + Text(anchor2->Crdnt) + "，距离" + std::to_string(anchor2->DistanceFromStart));

    const int more = amount - 2;
    if (more >= 1) {
        // Cells beside a rest are removed so that a further rest does not touch an anchor. The
        // others keep their score in ParamToParse, which the sort below reads, so every cell left
        // in the list must have been through this loop.
        for (int i = static_cast<int>(filtered.size()) - 1; i >= 0; --i) {
            Node* c = filtered[i];
            if (HasNeighbourOfKind(matrix, c->Crdnt, "PMN_Rest")) {
                filtered.erase(filtered.begin() + i);
                continue;
            }
            c->ParamToParse = Param3Types{};
            c->ParamToParse->IntParam = GetRestScore(GetDistance(matrix, c->Crdnt, anchor1->Crdnt),
                                                     GetDistance(matrix, c->Crdnt, anchor2->Crdnt));
        }
        if (static_cast<int>(filtered.size()) < more) {
            Log::Error("随机方案不够放休息点！");
        } else {
            std::stable_sort(filtered.begin(), filtered.end(), [](const Node* a, const Node* b) {
                return a->ParamToParse->IntParam < b->ParamToParse->IntParam;
            });
            // The draw is among twice as many of the best cells as are needed: one more rest is
            // picked from the best 2, two from the best 4. The minimum keeps the range inside a
            // shorter list.
            const NodeList best(filtered.begin(), filtered.begin() + std::min<long>(filtered.size(), 2L * more));
            SetKind(RandomUtil::PickNFromList(more, best), "PMN_Rest");
        }
    }
    DebugLogNodeMatrix(matrix);
}

void Gen::SetLegacyNodePos(NodeMatrix& matrix, int amount) {
    if (amount <= 0) return;
    NodeList free = FreeCells(matrix);
    if (!Enough(free, amount, "空节点不够放遗产点！")) return;
    // Only cells exactly two or three steps from the start will do. If there are none, no legacy
    // node is placed and the map is still used.
    std::erase_if(free, [](const Node* n) { return n->DistanceFromStart != 2 && n->DistanceFromStart != 3; });
    if (!Enough(free, amount, "过滤后的空节点不够放遗产点！")) return;
    RandomUtil::RandomOneFromList(free)->TypeClassName = "PMN_Legacy";
}

// Without sorting, the cells come column by column, each from the bottom up. With shouldNoBlock
// set, cells marked by ScanNodesBlockOthers are left out too, so that scan must have run before.
Gen::NodeList Gen::GetPosMaySetNode(const NodeMatrix& matrix, bool shouldNoBlock, bool withSort) {
    NodeList out;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            Node* n = matrix.At(x, y);
            if (n->HasKind() || n->RemoveFlag || (shouldNoBlock && n->WillBlockOthers)) continue;
            out.push_back(n);
        }
    if (withSort) SortByDistanceFromStart(out);
    return out;
}

int Gen::GetPathNodeCount(const NodeMatrix& matrix) {
    int n = 0;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) n += matrix.At(x, y)->RemoveFlag ? 0 : 1;
    return n;
}

// ---- chests, stores, blacksmiths, fights and events ----

int Gen::FarPickIdx(int n, float q) {
    // Skips the nearest share q of a list sorted by distance and draws evenly from the rest. With
    // 12 cells, q = 0.7 gives the indexes 8 to 11 and q = 0.2 gives 2 to 11.
    const int low = static_cast<int>(std::floor(q * static_cast<float>(n)));
    return RandomUtil::RangeInclude(low, n - 1);
}

std::vector<std::vector<Crdnt>> Gen::GetSplitSegList(const std::vector<Crdnt>& posList, int splitAmt) {
    std::vector<std::vector<Crdnt>> out;
    if (splitAmt < 1) return out;
    const int n = static_cast<int>(posList.size());
    int taken = 0;
    for (int k = 0; k < splitAmt; ++k) {
        // Each end is worked out from the whole length and not by adding up rounded sizes, so
        // rounding errors do not pile up: 10 cells in 3 slices give 3, 4 and 3. With fewer cells
        // than slices some are empty; 2 cells in 4 slices give 0, 1, 0 and 1.
        const float edge = static_cast<float>(n) / static_cast<float>(splitAmt) * static_cast<float>(k + 1);
        int size = RoundUtil::HalfToEven(edge - static_cast<float>(taken));
        size = std::clamp(size, 0, n - taken);
        out.emplace_back(posList.begin() + taken, posList.begin() + taken + size);
        taken += size;
    }
    return out;
}

bool Gen::IsChestNode(const NodeEntityData& node) {
    return node.TypeClassName == "PMN_LgdArtifactChest" || node.TypeClassName == "PMN_MoneyChest";
}

void Gen::SetLgdArtifactChestNodePos(NodeMatrix& matrix, int amount) {
    NodeList free = FreeCells(matrix);
    if (!Enough(free, amount, "空节点不够放秘宝宝箱！")) return;
    if (amount == 1) {
        // With fewer than three free cells any of them will do; from three on the chest goes to
        // the far 30 percent, which for exactly three cells is the farthest one.
        Node* c = free.size() < 3 ? RandomUtil::RandomOneFromList(free) : free[FarPickFrom(free, 0.7f)];
        c->TypeClassName = "PMN_LgdArtifactChest";
    } else if (amount > 1) {
        std::vector<Crdnt> cells;
        for (const Node* c : free) cells.push_back(c->Crdnt);
        // One chest per slice spreads the chests over the distances. Each slice is filtered only
        // when its turn comes, so the chests placed in earlier slices are taken into account.
        for (std::vector<Crdnt>& seg : GetSplitSegList(cells, amount)) {
            for (int i = static_cast<int>(seg.size()) - 1; i >= 0; --i)
                if (HasChestNeighbour(matrix, seg[i])) seg.erase(seg.begin() + i);
            if (seg.empty()) {
                Log::Error("A segment of the artifact chests has no cell away from a chest: none placed in it");
                continue;
            }
            matrix.At(RandomUtil::RandomOneFromList(seg))->TypeClassName = "PMN_LgdArtifactChest";
        }
    }
    Log::Info("秘宝宝箱个数:" + std::to_string(amount));
    DebugLogNodeMatrix(matrix);
}

void Gen::SetMoneyChestNodePos(NodeMatrix& matrix, int amount) {
    if (amount <= 0) return;
    NodeList free = FreeCells(matrix);
    if (!Enough(free, amount, "空节点不够放金币宝箱！")) return;
    // Keeps money chests away from chests already on the map, so this step has to run after the
    // artifact chests. The amount is tested again because the filter may leave too few cells.
    std::erase_if(free, [&matrix](const Node* n) { return HasChestNeighbour(matrix, n->Crdnt); });
    if (!Enough(free, amount, "剔除后的空节点不够放金币宝箱！")) return;
    SetKind(RandomUtil::PickNFromList(amount, free), "PMN_MoneyChest");
    Log::Info("金币宝箱个数:" + std::to_string(amount));
    DebugLogNodeMatrix(matrix);
}

void Gen::SetLgdArtifactStoreNodePos(NodeMatrix& matrix, int amount) {
    if (!PlaceInFarHalf(matrix, amount, "PMN_LgdArtifactStore", "空节点不够放秘宝商店！",
                        "筛选的空节点不够放秘宝商店！"))
        return;
    Log::Info("秘宝商店个数:" + std::to_string(amount));
    DebugLogNodeMatrix(matrix);
}

void Gen::SetCardStoreNodePos(NodeMatrix& matrix, int amount) {
    PlaceShops(matrix, amount, "PMN_CardStore", "空节点不够放卡牌商店！", "卡牌商店个数:");
}

void Gen::SetBlacksmithNodePos(NodeMatrix& matrix, int amount) {
    PlaceShops(matrix, amount, "PMN_Blacksmith", "空节点不够放铁匠铺！", "铁匠铺个数:");
}

// Places the fights from the farthest group to the nearest, then fills in the card fights. The
// amounts are a copy and are counted down as fights are placed. Since the free cells are checked
// against the whole total first, the list does not run dry before the card fights.
void Gen::SetNormalFightNodePosV2(NodeMatrix& matrix, NormalFightAmountsConf conf) {
    const int total = conf.GetTotalAmt();
    Log::Info("战斗节点个数：" + std::to_string(total));
    NodeList work = FreeCells(matrix);
    if (!Enough(work, total, "当前地图不够放置战斗节点：")) return;
    auto placeEach = [&work](int& amount, float q, const char* award, const char* logText) {
        for (; amount > 0; --amount) {
            Node* n = PlaceFight(work, q, award);
            if (n && logText) Log::Info(std::string(logText) + Text(n->Crdnt));
        }
    };
    // One LAFrag fight goes to the far 30 percent. A money fight joins it only when there are two;
    // a single one stays for the wider draw below, which skips just the nearest 20 percent.
    if (conf.FightForLAFragAmt > 0) {
        PlaceFight(work, 0.7f, "LAFrag");
        --conf.FightForLAFragAmt;
    }
    if (conf.FightForMoneyAmt >= 2) {
        PlaceFight(work, 0.7f, "Money");
        --conf.FightForMoneyAmt;
    }
    placeEach(conf.FightForLAFragAmt, 0.4f, "LAFrag", nullptr);
    placeEach(conf.MergeFightForCardLAFragAmt, 0.3f, "CardLAFrag", "战斗节点CardLAFrag放在了");
    placeEach(conf.MergeFightForMoneyLAFragAmt, 0.3f, "MoneyLAFrag", "战斗节点MoneyLAFrag放在了");
    placeEach(conf.FightForMoneyAmt, 0.2f, "Money", nullptr);
    placeEach(conf.MergeFightForCardMoneyAmt, 0.2f, "CardMoney", "战斗节点CardMoney放在了");

    // Card fights: one per slice of what is left, away from other fights where it can.
    std::vector<Crdnt> cells;
    for (const Node* n : work) cells.push_back(n->Crdnt);
    for (const std::vector<Crdnt>& seg : GetSplitSegList(cells, conf.FightForCardAmt)) {
        std::vector<int> weights;
        // The weights are read slice by slice, after the fights of earlier slices are on the map,
        // so neighbouring slices avoid each other as well. A negative index means that no cell was
        // chosen, and that card fight is left out.
        for (Crdnt c : seg) weights.push_back(FightWeight(matrix, c));
        const int idx = RandomUtil::RandomIdxUseWeight(weights);
        if (idx < 0) continue;
        Node* n = matrix.At(seg[idx]);
        n->TypeClassName = "PMN_Fight";
        n->ParamToParse = Param3Types{};
        n->ParamToParse->StrParam = "Card";
    }
}

// Events come last and take any free cell, with no rule about distance or neighbours. Cells still
// free afterwards keep no kind, and FindUnusableReason treats them as gaps.
void Gen::SetEventNodePos(NodeMatrix& matrix, int amount) {
    if (amount <= 0) return;
    const NodeList free = FreeCells(matrix);
    if (!Enough(free, amount, "空节点不够放事件！")) return;
    SetKind(RandomUtil::PickNFromList(amount, free), "PMN_Event");
    Log::Info("事件个数:" + std::to_string(amount));
    DebugLogNodeMatrix(matrix);
}
