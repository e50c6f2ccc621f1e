/*
 * Draws a chapter map in passes whose order matters. SpawnNextPhase grows a bare graph of frames,
 * choosing among the link sets that GetAllLinkMethods lists. Rests and the boss go in next, then
 * GenContentNodes puts the configured kinds into empty frames, and fights fill what is left. After
 * that each node gets its phase number and content, some are marked unknown, and the node links
 * are derived from the frame links. Placement rules are rated on bit sets with one bit for each
 * tested path, so coverage is counted a word at a time.
 */
#include "game/legacy/PathMapGenerator.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PermutationAndCombination.h"
#include "game/core/RandomUtil.h"
#include "game/legacy/StepNodes.h"

namespace {
using Clock = std::chrono::steady_clock;
long long MsSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}
std::string Ms(Clock::time_point t) { return std::to_string(MsSince(t)); }

// Bits over the tested paths: which paths pass one frame.
using PathBits = std::vector<uint64_t>;

struct FrameAt {
    StepFrame* frame;
    int phase;
};

// A subset passes when no path meets two of its frames within minInterval positions, nor more
// than maxPerPath of them; answers the covered paths, or -1 when it fails.
int RateSubset(const std::vector<FrameAt>& subset, const std::unordered_map<StepFrame*, PathBits>& passes,
               int words, int minInterval, int maxPerPath) {
    std::vector<const PathBits*> bits;
    bits.reserve(subset.size());
    for (const FrameAt& f : subset) bits.push_back(&passes.at(f.frame));
    // A path's position of a frame is its phase index.
    for (size_t a = 0; a < subset.size(); ++a)
        for (size_t b = a + 1; b < subset.size(); ++b) {
            // With minInterval 2, frames in phases 4 and 6 fail as soon as one path passes both,
            // while phases 4 and 7 are far enough apart. Two frames of one phase share no path,
            // since links lead only from a phase to the next.
            if (std::abs(subset[a].phase - subset[b].phase) > minInterval) continue;
            for (int w = 0; w < words; ++w)
                if (((*bits[a])[w] & (*bits[b])[w]) != 0) return -1;
        }
    // A subset no larger than the limit can't break it, so the counting is skipped; a maxPerPath
    // of 0 or less means no limit.
    const bool limited = maxPerPath > 0 && static_cast<int>(subset.size()) > maxPerPath;
    int covered = 0;
    std::vector<uint64_t> over(limited ? maxPerPath + 1 : 0);
    for (int w = 0; w < words; ++w) {
        uint64_t any = 0;
        // Each word stands for another 64 paths, so the tallies start again from zero.
        if (limited) std::fill(over.begin(), over.end(), 0);
        for (const PathBits* p : bits) {
            const uint64_t x = (*p)[w];
            any |= x;
            if (!limited) continue;
            // over[t]: the paths that met more than t frames so far.
            for (int t = maxPerPath; t >= 1; --t) over[t] |= over[t - 1] & x;
            // Set after the loop above, which itself runs downward, so one frame lifts a path by a
            // single step. With maxPerPath 2, a path that meets three frames sets its bit in
            // over[0], then over[1], then over[2], and the subset fails.
            over[0] |= x;
        }
        if (limited && over[maxPerPath] != 0) return -1;
        covered += std::popcount(any);
    }
    return covered;
}
}  // namespace

// The caller owns the returned phases and through them the frames and nodes. A null nodeGenDefList
// skips the placement rules, so frames without a start, rest or boss become fights.
StepPhaseList PathMapGenerator::GenPathMap(const ChapterPathMapGenConf& genConf,
                                           const std::vector<PathMapNodeGenDef>* nodeGenDefList,
                                           const PathMapNodeSetUnknownConfDef& nodeSetUnknownConf) {
    const auto start = Clock::now();
    auto t = start;
    StepPhaseList ret;
    const int n = RandomUtil::RangeInclude(genConf.PhaseRange);
    // The first call adds two phases and each later one at most one, so n - 1 calls give up to n:
    // for n = 10, nine calls give ten phases and the boss makes eleven.
    for (int i = 0; i < n - 1; ++i)
        if (!SpawnNextPhase(genConf, ret)) break;
    eng::Log::Info("[GenPathMap] Time Gen Phase = " + Ms(t));
    if (ret.empty()) return ret;  // a phase range below 2: no phase to hang the boss on

    for (auto& frame : ret.back()->FrameList) frame->NodeList.push_back(std::make_shared<SNRest>());
    auto boss = std::make_unique<StepPhase>();
    StepFrame* bossFrame = boss->AddEmptyFrame();
    // Done while ret.back() is still the last drawn phase; after the push below it would be the
    // boss phase itself.
    for (auto& frame : ret.back()->FrameList) bossFrame->BindFrameAsMyPrev(frame.get());
    bossFrame->NodeList.push_back(std::make_shared<SNBoss>());
    ret.push_back(std::move(boss));

    t = Clock::now();
    GenContentNodes(ret, nodeGenDefList);
    eng::Log::Info("[GenPathMap] Time Content Nodes = " + Ms(t));

    ret[0]->FrameList[0]->NodeList.push_back(std::make_shared<SNStart>());
    for (size_t p = 1; p < ret.size(); ++p)
        for (auto& frame : ret[p]->FrameList)
            if (frame->NodeList.empty()) {
                auto fight = std::make_shared<SNFight>();
                fight->PhaseNo = static_cast<int>(p);
                frame->NodeList.push_back(std::move(fight));
            }

    t = Clock::now();
    const int phaseCnt = static_cast<int>(ret.size());
    const auto& mustKnow = nodeSetUnknownConf.MustKnowNodeClassName;
    int total = 0;
    std::vector<StepNode*> candidates;
    for (int p = 0; p < phaseCnt; ++p)
        for (auto& frame : ret[p]->FrameList)
            for (auto& node : frame->NodeList) {
                ++total;
                // The phase number must be set before GenNodeData: chests and shops look their
                // loot up by it.
                node->PhaseNo = p;
                node->GenNodeData();
                // Both ends are inclusive. With 11 phases, a start offset of 2 and an end offset
                // of 2, nodes of phases 2 to 9 may become unknown; the boss in phase 10 may not.
                const bool inRange =
                    nodeSetUnknownConf.PhaseStartOffset <= p && p <= phaseCnt - nodeSetUnknownConf.PhaseEndOffset;
                const bool known = mustKnow && std::find(mustKnow->begin(), mustKnow->end(),
                                                         std::string(node->ClassName())) != mustKnow->end();
                if (inRange && !known) candidates.push_back(node.get());
            }
    const int u = RandomUtil::RangeInclude(nodeSetUnknownConf.UnknownPercentRng);
    // The share is taken of all nodes, not of the candidates, and rounded up: 25 percent of 30
    // nodes is 7.5, so 8 are asked for.
    const int k = static_cast<int>(std::ceil(static_cast<float>(u) / 100.0f * static_cast<float>(total)));
    for (StepNode* node : RandomUtil::PickNFromList(k, candidates)) node->IsUnknown = true;
    eng::Log::Info("[GenPathMap] Time Gen Node Data Content = " + Ms(t));

    // Nodes of one frame form a chain, and its first node is tied to the last node of each
    // preceding frame. This comes last because a node added later would get no links.
    for (auto& phase : ret)
        for (auto& frame : phase->FrameList) {
            auto& nodes = frame->NodeList;
            for (size_t i = 1; i < nodes.size(); ++i) nodes[i]->BindNodeAsMyPrev(nodes[i - 1].get());
            if (nodes.empty()) continue;
            for (StepFrame* prev : frame->LinkPrevList)
                if (!prev->NodeList.empty()) nodes.front()->BindNodeAsMyPrev(prev->NodeList.back().get());
        }
    eng::Log::Info("[GenPathMap] Total Time to Gen PathMap = " + Ms(start));
    return ret;
}

StepPhaseList PathMapGenerator::GenDevMap() {
    StepPhaseList ret;
    auto startPhase = std::make_unique<StepPhase>();
    StepFrame* startFrame = startPhase->AddEmptyFrame();
    auto start = std::make_shared<SNStart>();
    start->GenNodeData();
    startFrame->NodeList.push_back(start);
    ret.push_back(std::move(startPhase));

    auto phase1 = std::make_unique<StepPhase>();
    // startFrame is still valid although its phase was moved into ret: the move hands over a
    // pointer, and the frame stays where it is on the heap.
    StepFrame* frame = phase1->AddEmptyFrame(startFrame);
    auto shop = std::make_shared<SNShop>();
    shop->PhaseNo = 1;
    shop->GenNodeData();
    shop->BindNodeAsMyPrev(start.get());
    frame->NodeList.push_back(std::move(shop));
    ret.push_back(std::move(phase1));
    return ret;
}

bool PathMapGenerator::SpawnNextPhase(const ChapterPathMapGenConf& genConf, StepPhaseList& ret) {
    if (ret.empty()) {
        auto first = std::make_unique<StepPhase>();
        StepFrame* startFrame = first->AddEmptyFrame();
        auto second = std::make_unique<StepPhase>();
        for (int i = 0; i < genConf.MainPathAmt; ++i) second->AddEmptyFrame(startFrame);
        ret.push_back(std::move(first));
        ret.push_back(std::move(second));
        return true;
    }
    StepPhase& last = *ret.back();
    const int lastAmt = static_cast<int>(last.FrameList.size());
    const PathMapPhaseFrameGenRates rates = genConf.GetNextPhaseGenRate(lastAmt);
    int nextAmt = genConf.MainPathAmt;
    // KeepRate is a percentage: at 60, draws 0 to 59 keep MainPathAmt frames. A change is added to
    // MainPathAmt too, not to the size of the last phase, so sizes don't drift over a long map.
    if (RandomUtil::RandomIdx(100, false) >= rates.KeepRate) {
        const std::vector<WeightThing> changes = rates.GetChangeRates();
        const int idx = RandomUtil::RandomIdxUseWeightList(changes);
        if (idx < 0 || idx >= static_cast<int>(changes.size())) {
            eng::Log::Error("[PathMapGenerator] no frame change has a rate above 0 after a phase of " +
                            std::to_string(lastAmt) + " frames; no more phases are added");
            return false;
        }
        nextAmt += changes[idx].IntVal;
    }
    eng::Log::Info("[PathMapGenerator] lastPhaseFrameAmt = " + std::to_string(lastAmt));
    eng::Log::Info("[PathMapGenerator] nextPhaseFrameAmt = " + std::to_string(nextAmt));
    const auto groups = GetAllLinkMethods(lastAmt, nextAmt);
    eng::Log::Info("[PathMapGenerator] allLinkMethodsList.Count = " + std::to_string(groups.size()));
    // Nothing is appended, yet true lets GenPathMap go on to its next call, which may draw a size
    // that can be linked; the map then has one phase fewer.
    if (groups.empty()) {
        eng::Log::Error("异常！没有可用的路点连接方法");
        return true;
    }
    // A copy, because the rates are altered for this one draw. An expansion without a group to
    // pick gets rate 0: from 3 frames to 2, only three or four lines are possible, so there are
    // two groups and Expand2LinkRate drops out.
    PathMapPhaseExpandLinkRates linkRates = genConf.ExpandLinkRates.CloneMe();
    if (groups.size() == 2) linkRates.Expand2LinkRate = 0;
    if (groups.size() == 1) linkRates.Expand1LinkRate = linkRates.Expand2LinkRate = 0;
    const std::vector<WeightThing> pick = linkRates.GetRates();
    const int pickIdx = RandomUtil::RandomIdxUseWeightList(pick);
    int g = pickIdx >= 0 && pickIdx < static_cast<int>(pick.size()) ? pick[pickIdx].IntVal : 0;
    // Keeps the pick inside the list; with no usable rate g is 0, the group with the fewest lines.
    g = std::min(g, static_cast<int>(groups.size()) - 1);
    const auto& group = groups[g];
    const LinkMethod& method = group[RandomUtil::RandomIdx(static_cast<int>(group.size()), false)];

    auto phase = std::make_unique<StepPhase>();
    for (int j = 0; j < nextAmt; ++j) phase->AddEmptyFrame();
    for (const VLine& line : method)
        phase->FrameList[line.IdxNextFrame]->BindFrameAsMyPrev(last.FrameList[line.IdxPrevFrame].get());
    ret.push_back(std::move(phase));
    return true;
}

// Tries sets of short links and keeps those that touch each frame on both sides and don't cross.
// An empty result means the two sizes can't be joined: from 1 frame to 4 only two links are short
// enough, while four are needed.
std::vector<std::vector<PathMapGenerator::LinkMethod>> PathMapGenerator::GetAllLinkMethods(int prevFrameAmt,
                                                                                           int nextFrameAmt) {
    std::vector<std::vector<LinkMethod>> groups;
    if (prevFrameAmt < 1 || nextFrameAmt < 1) return groups;
    std::vector<VLine> possible;
    for (int i = 0; i < prevFrameAmt; ++i)
        for (int j = 0; j < nextFrameAmt; ++j) {
            VLine line{i, j,
                       {static_cast<float>(i) - static_cast<float>(prevFrameAmt - 1) / 2.0f, 0.0f},
                       {static_cast<float>(j) - static_cast<float>(nextFrameAmt - 1) / 2.0f, -1.0f}};
            // Lanes lie 1 apart and centred on 0, the phases 1 apart. 1.42 is just above the
            // square root of 2, so a link shifts by at most one lane. From 3 frames to 2, lane -1
            // reaches -0.5 (length 1.12) but not 0.5 (length 1.80).
            if ((line.PosPrevFrame - line.PosNextFrame).Length() <= 1.42f) possible.push_back(line);
        }
    const int k = static_cast<int>(possible.size());
    eng::Log::Info("[PathMapGenerator] possibleLinks.Count = " + std::to_string(k));
    // Fewer lines than the larger side has frames can't touch them all, so counting starts there.
    // A count without a valid set adds no group, so a group's index is its rank and not its number
    // of lines.
    for (int f = std::max(prevFrameAmt, nextFrameAmt); f <= k; ++f) {
        const auto combos = PermutationAndCombination<VLine>::GetCombination(possible, f);
        const std::string head = "[PathMapGenerator] 从" + std::to_string(k) + "个选" + std::to_string(f);
        eng::Log::Info(head + "个的组合有总共" + std::to_string(combos.size()));
        if (combos.empty()) continue;
        std::vector<LinkMethod> valid;
        for (const LinkMethod& m : combos) {
            bool ok = true;
            std::vector<char> prevHit(prevFrameAmt, 0), nextHit(nextFrameAmt, 0);
            for (size_t a = 0; a < m.size() && ok; ++a) {
                prevHit[m[a].IdxPrevFrame] = nextHit[m[a].IdxNextFrame] = 1;
                // Links this short can cross only as i to j against i + 1 to j - 1, and such a
                // pair has the same centre. The centres of two links that don't cross are at least
                // 0.5 apart, so 0.1 only absorbs rounding.
                for (size_t b = a + 1; b < m.size() && ok; ++b)
                    ok = (m[a].GetLinkCenterPos() - m[b].GetLinkCenterPos()).Length() >= 0.1f;
            }
            ok = ok && std::all_of(prevHit.begin(), prevHit.end(), [](char c) { return c != 0; }) &&
                 std::all_of(nextHit.begin(), nextHit.end(), [](char c) { return c != 0; });
            if (ok) valid.push_back(m);
        }
        eng::Log::Info(head + "个的组合，有效的方法数：" + std::to_string(valid.size()));
        if (!valid.empty()) groups.push_back(std::move(valid));
    }
    return groups;
}

// currPath is taken by value, so each branch extends its own copy. The results multiply with each
// phase, which is why GetTestedFramePaths counts the paths before it calls this.
void PathMapGenerator::RecursionGetFramePath(StepFrame* frame, FramePath currPath, std::vector<FramePath>& resultList) {
    currPath.push_back(frame);
    if (frame->LinkNextList.empty()) {
        resultList.push_back(std::move(currPath));
        return;
    }
    for (StepFrame* next : frame->LinkNextList) RecursionGetFramePath(next, currPath, resultList);
}

namespace {
// Paths from each frame to a frame without successors, counted from the last phase back.
std::unordered_map<StepFrame*, long long> PathsToEnd(const StepPhaseList& allPhase) {
    std::unordered_map<StepFrame*, long long> toEnd;
    // Going backward means a frame's successors are already counted. A frame whose successors have
    // 2 and 3 paths gets 5; one without successors is itself the end of one path.
    for (auto p = allPhase.rbegin(); p != allPhase.rend(); ++p)
        for (auto& frame : (*p)->FrameList) {
            long long c = 0;
            for (StepFrame* next : frame->LinkNextList) {
                auto it = toEnd.find(next);
                c += it != toEnd.end() ? it->second : 0;
            }
            toEnd[frame.get()] = frame->LinkNextList.empty() ? 1 : c;
        }
    return toEnd;
}
}  // namespace

long long PathMapGenerator::CountFramePaths(const StepPhaseList& allPhase) {
    if (allPhase.empty()) return 0;
    const auto toEnd = PathsToEnd(allPhase);
    long long total = 0;
    for (auto& frame : allPhase.front()->FrameList) total += toEnd.at(frame.get());
    return total;
}

std::vector<PathMapGenerator::FramePath> PathMapGenerator::GetTestedFramePaths(const StepPhaseList& allPhase) {
    std::vector<FramePath> paths;
    if (allPhase.empty()) return paths;
    if (CountFramePaths(allPhase) <= kMaxTestedPaths) {
        for (auto& frame : allPhase.front()->FrameList) RecursionGetFramePath(frame.get(), {}, paths);
        return paths;
    }
    // A successor drawn with the weight of the paths behind it makes every whole path as likely.
    const auto toEnd = PathsToEnd(allPhase);
    std::vector<int> startWeights;
    for (auto& frame : allPhase.front()->FrameList) startWeights.push_back(static_cast<int>(toEnd.at(frame.get())));
    paths.reserve(kMaxTestedPaths);
    for (int s = 0; s < kMaxTestedPaths; ++s) {
        FramePath path;
        StepFrame* frame = allPhase.front()->FrameList[std::max(0, RandomUtil::RandomIdxUseWeight(startWeights))].get();
        while (frame) {
            path.push_back(frame);
            if (frame->LinkNextList.empty()) break;
            long long total = 0;
            for (StepFrame* next : frame->LinkNextList) total += toEnd.at(next);
            // Path counts reach 3^16; a 64-bit draw keeps them exact.
            long long r = static_cast<long long>(RandomUtil::RandomIdx(1 << 30, false)) *
                              static_cast<long long>(1 << 30) +
                          RandomUtil::RandomIdx(1 << 30, false);
            r %= total;
            StepFrame* chosen = frame->LinkNextList.back();
            // Each successor takes as many values of r as it has paths: with 2 and 3 paths, r of 0
            // or 1 picks the first and 2 to 4 the second, once 2 is taken off.
            for (StepFrame* next : frame->LinkNextList) {
                if (r < toEnd.at(next)) {
                    chosen = next;
                    break;
                }
                r -= toEnd.at(next);
            }
            frame = chosen;
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

// Applies the rules in list order: a frame taken by one rule is no longer empty for the next, so
// earlier rules choose first. Nodes are placed bare; GenPathMap gives them phase number and
// content afterwards.
void PathMapGenerator::GenContentNodes(StepPhaseList& allPhase, const std::vector<PathMapNodeGenDef>* nodeGenDefList) {
    if (!nodeGenDefList) return;
    auto t = Clock::now();
    const long long pathCount = CountFramePaths(allPhase);
    const std::vector<FramePath> paths = GetTestedFramePaths(allPhase);
    eng::Log::Info("[GenPathMap][GenContentNodes] Path Count = " + std::to_string(pathCount));
    eng::Log::Info("[GenPathMap][GenContentNodes] Time Get All Path = " + Ms(t));

    const int words = static_cast<int>((paths.size() + 63) / 64);
    std::unordered_map<StepFrame*, PathBits> passes;
    // Each frame gets its words here, even one that no tested path passes, because RateSubset
    // reads them by index. Path 70 becomes bit 6 of word 1.
    for (auto& phase : allPhase)
        for (auto& frame : phase->FrameList) passes[frame.get()].assign(words, 0);
    for (size_t i = 0; i < paths.size(); ++i)
        for (StepFrame* f : paths[i]) passes[f][i / 64] |= uint64_t{1} << (i % 64);
    const int phaseCnt = static_cast<int>(allPhase.size());

    for (const PathMapNodeGenDef& rule : *nodeGenDefList) {
        t = Clock::now();
        if (!ObjectMaker::MakeObjectByName<StepNode>(rule.DataClassName)) {
            eng::Log::Error("[GenPathMap][GenContentNodes] no step-node class is named \"" + rule.DataClassName +
                            "\"; the rule places nothing");
            continue;
        }
        std::vector<std::vector<FrameAt>> candidates;
        // Subsets of all allowed amounts go into one list and one is drawn from it, so an amount
        // with more passing subsets is chosen more often.
        for (int amt = rule.AmtLimitRng.x; amt <= rule.AmtLimitRng.y; ++amt) {
            std::vector<FrameAt> empty;
            // Clamped so that negative offsets can't leave the list. With 11 phases and offsets 3
            // and 2 the rule looks at phases 3 to 8.
            const int endPhase = std::min(phaseCnt, phaseCnt - rule.OffsetFromEnd);
            for (int p = std::max(0, rule.OffsetFromStart); p < endPhase; ++p)
                for (auto& frame : allPhase[p]->FrameList)
                    if (frame->NodeList.empty()) empty.push_back({frame.get(), p});
            const int size = static_cast<int>(empty.size());
            if (amt >= size) {
                eng::Log::Error("剩余空Frame根本不够放东西！: Node = " + rule.DataClassName +
                                ", allEmptyFrames.Count = " + std::to_string(size) + ", amt = " + std::to_string(amt));
                break;
            }
            if (amt < 1) continue;
            const auto tc = Clock::now();
            const long long c = PermutationAndCombination<FrameAt>::nCr(size, amt);
            std::vector<std::vector<FrameAt>> subsets;
            // Choosing 3 of 40 frames gives 9880 subsets, above the limit, so 5000 are drawn; 3 of
            // 30 gives 4060 and all are tried.
            if (c > kMaxTestedSubsets) {
                subsets.reserve(kMaxTestedSubsets);
                for (int s = 0; s < kMaxTestedSubsets; ++s) subsets.push_back(RandomUtil::PickNFromList(amt, empty));
            } else {
                subsets = PermutationAndCombination<FrameAt>::GetCombination(empty, amt);
            }
            eng::Log::Info("[GenPathMap][GenContentNodes] Time to gen node (" + rule.DataClassName +
                           "), get combination = " + Ms(tc) + ", amt = " + std::to_string(amt) +
                           ", empty frame = " + std::to_string(size) + " total cnt = " + std::to_string(subsets.size()) +
                           ", cal cnt = " + std::to_string(c));
            for (auto& s : subsets) {
                if (std::any_of(s.begin(), s.end(), [](const FrameAt& f) { return !f.frame->NodeList.empty(); }))
                    continue;
                const int covered = RateSubset(s, passes, words, rule.MinInterval, rule.MaxAmtLimitPerPath);
                if (covered < 0 || paths.empty()) continue;
                // Whole percent, rounded down: 1 path of 3 rates 33. The limits below are
                // inclusive.
                const int rate = static_cast<int>(
                    std::floor(static_cast<float>(covered) / static_cast<float>(paths.size()) * 100.0f));
                if (rule.PathCoverRateLimitRng.x <= rate && rate <= rule.PathCoverRateLimitRng.y)
                    candidates.push_back(std::move(s));
            }
        }
        // Without a passing subset the rule places nothing, and the frames stay open to later
        // rules and then to fights.
        if (!candidates.empty()) {
            const auto& chosen = candidates[RandomUtil::RandomIdx(static_cast<int>(candidates.size()), false)];
            for (const FrameAt& f : chosen)
                f.frame->NodeList.push_back(ObjectMaker::MakeObjectByName<StepNode>(rule.DataClassName));
        }
        eng::Log::Info("[GenPathMap][GenContentNodes] Time to gen node (" + rule.DataClassName + ") = " + Ms(t));
    }
}
