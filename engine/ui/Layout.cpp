#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveLists.h"
#include "engine/core/TreeVersion.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
// Alignment as fractions: 0 left or top, 0.5 centre, 1 right or bottom.
float AlignX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

Vec2 LayoutGroup::PreferredSizeOf(RectTransform* rt) {
    GameObject* go = rt->gameObject();
    Vec2 size;
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled())
        size = g->PreferredSize();
    else if (auto* gr = go->GetComponent<Graphic>(); gr && gr->enabled())
        size = gr->preferredSize();
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    out.reserve(gameObject()->children().size());
    for (auto& c : gameObject()->children()) {
        if (!c->activeSelf()) continue;
        auto* rt = c->KeptComponent<RectTransform>();
        auto* e = c->GetComponent<LayoutElement>();
        if (rt && !(e && e->enabled() && e->ignoreLayout)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = {w, h};
    child->anchoredPosition = {x + child->pivot.x * w, -(y + (1 - child->pivot.y) * h)};
}

// One routine for rows and columns: "main" is the axis children follow, "cross" the other.
namespace {
struct Axes {
    bool vertical;
    float Main(Vec2 v) const { return vertical ? v.y : v.x; }
    float Cross(Vec2 v) const { return vertical ? v.x : v.y; }
    Vec2 Make(float main, float cross) const { return vertical ? Vec2{cross, main} : Vec2{main, cross}; }
};
}  // namespace

Vec2 LinearLayoutGroup::PreferredSize() {
    Axes ax{vertical_};
    auto kids = LayoutChildren();
    float main = 0, cross = 0;
    // The children's sizes from the group's own, found once: asking each child walks up to the canvas.
    const auto* own = GetComponent<RectTransform>();
    const Vec2 ownSize = own ? own->size() : Vec2{};
    for (auto* k : kids) {
        Vec2 cur = own ? k->SizeIn(ownSize) : k->size(), pref = PreferredSizeOf(k);
        Vec2 p{childControlWidth ? pref.x : cur.x, childControlHeight ? pref.y : cur.y};
        main += ax.Main(p);
        cross = std::max(cross, ax.Cross(p));
    }
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return ax.Make(main + ax.Main(pad), cross + ax.Cross(pad));
}

namespace {
// The main and cross sizes of a row's slots: in place for up to kNear children, on the heap past.
class SlotSizes {
public:
    explicit SlotSizes(size_t n) {
        if (n > kNear) {
            far_.resize(2 * n);
            mains_ = far_.data();
        }
        crosses_ = mains_ + std::max(n, kNear);
    }
    SlotSizes(const SlotSizes&) = delete;
    SlotSizes& operator=(const SlotSizes&) = delete;
    float* mains() { return mains_; }
    float* crosses() { return crosses_; }

private:
    static constexpr size_t kNear = 32;
    float near_[2 * kNear];
    std::vector<float> far_;
    float* mains_ = near_;
    float* crosses_ = nullptr;
};
}  // namespace

void LinearLayoutGroup::Arrange() {
    Axes ax{vertical_};
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    Vec2 size = RectTransform::Of(gameObject())->size();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float alignMain = vertical_ ? AlignY(childAlignment) : AlignX(childAlignment);
    float alignCross = vertical_ ? AlignX(childAlignment) : AlignY(childAlignment);

    // Every frame, for every group of every canvas: on the stack for the usual few children.
    SlotSizes slots(kids.size());
    float* const mains = slots.mains();
    float* const crosses = slots.crosses();
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        Vec2 cur = k->SizeIn(size), pref = PreferredSizeOf(k);
        mains[i] = controlMain ? ax.Main(pref) : ax.Main(cur);
        crosses[i] = controlCross ? (expandCross ? ax.Cross(inner) : ax.Cross(pref)) : ax.Cross(cur);
        total += mains[i];
    }
    float extra = ax.Main(inner) - total;
    float slotExtra = expandMain && extra > 0 ? extra / static_cast<float>(kids.size()) : 0;
    float pos = slotExtra > 0 ? 0 : std::max(0.0f, extra) * alignMain;
    for (size_t i = 0; i < kids.size(); ++i) {
        float slot = mains[i] + slotExtra;
        if (controlMain) mains[i] = slot;
        float inMain = pos + (slot - mains[i]) * alignMain;
        float inCross = (ax.Cross(inner) - crosses[i]) * alignCross;
        Vec2 at = ax.Make(inMain, inCross);
        Vec2 sz = ax.Make(mains[i], crosses[i]);
        Place(kids[i], padding.left + at.x, padding.top + at.y, sz.x, sz.y);
        pos += slot + spacing;
    }
}

int GridLayoutGroup::Columns(int count) const {
    int n = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return n;
    if (constraint == Constraint::FixedRowCount) return std::max(1, (count + n - 1) / n);
    float w = RectTransform::Of(gameObject())->size().x - padding.left - padding.right;
    return std::max(1, static_cast<int>(std::floor((w + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::PreferredSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = std::min(std::max(1, n), Columns(n)), rows = n == 0 ? 0 : (n + cols - 1) / cols;
    auto span = [](int k, float cell, float sp) { return k > 0 ? k * cell + (k - 1) * sp : 0.0f; };
    return {padding.left + padding.right + span(cols, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols = Columns(n), rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    Vec2 size = RectTransform::Of(gameObject())->size();
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x,
          blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + (size.x - padding.left - padding.right - blockW) * AlignX(childAlignment);
    float y0 = padding.top + (size.y - padding.top - padding.bottom - blockH) * AlignY(childAlignment);
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        Place(kids[i], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

namespace {
void RunLayoutOf(RectTransform* rt, ContentSizeFitter* f, LayoutGroup* g) {
    if (f) {
        Vec2 pref = LayoutGroup::PreferredSizeOf(rt);
        if (f->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
        if (f->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
    }
    if (g) g->Arrange();
}

// The objects of a tree that have a fitter or a group switched on, parents before children.
struct LayoutNode {
    RectTransform* rt;
    ContentSizeFitter* fitter;
    LayoutGroup* group;
};
// The node of one object, when it is one.
bool NodeOf(GameObject* go, RectTransform* rt, LayoutNode& out) {
    auto* f = go->GetComponent<ContentSizeFitter>();
    auto* g = go->GetComponent<LayoutGroup>();
    if (f && !f->enabled()) f = nullptr;
    if (g && !g->enabled()) g = nullptr;
    out = {rt, f, g};
    return f || g;
}
void GatherLayout(RectTransform* rt, std::vector<LayoutNode>& out) {
    GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy()) return;
    if (LayoutNode n{}; NodeOf(go, rt, n)) out.push_back(n);
    for (auto& c : go->children())
        if (auto* crt = c->KeptComponent<RectTransform>()) GatherLayout(crt, out);
}

// The live fitters and groups, in walk order: the objects GatherLayout finds are among theirs.
bool IsLayout(Component* c) {
    return detail::CachedCast<LayoutGroup>(c) != nullptr || detail::CachedCast<ContentSizeFitter>(c) != nullptr;
}
detail::LiveList& LayoutComponents() {
    static detail::LiveList list(IsLayout);
    return list;
}
// Whether any live rect transform came or went: nearly every UI object has one, so the list
// keeps its count of changes only.
bool IsRect(Component* c) { return detail::CachedCast<RectTransform>(c) != nullptr; }
const detail::LiveList& RectChanges() {
    static detail::LiveList list(IsRect, true, detail::LiveList::Members::CountedOnly);
    return list;
}

// GatherLayout from the live fitters and groups instead of a walk of the whole tree: those
// below rt whose objects are reached from rt through rect transforms alone.
void GatherKept(RectTransform* rt, std::vector<LayoutNode>& out) {
    GameObject* top = rt->gameObject();
    if (!top->activeInHierarchy()) return;
    const auto& all = LayoutComponents().components();
    auto [first, last] = detail::LiveIndex::TreeRange(all, top);
    GameObject* prev = nullptr;
    for (size_t i = first; i < last; ++i) {
        GameObject* go = all[i]->gameObject();
        if (go == prev) continue;
        prev = go;
        RectTransform* own = go == top ? rt : go->KeptComponent<RectTransform>();
        bool reached = own != nullptr;
        for (GameObject* g = go; reached && g != top; g = g->parent())
            reached = g == go || g->KeptComponent<RectTransform>() != nullptr;
        if (LayoutNode n{}; reached && NodeOf(go, own, n)) out.push_back(n);
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt) return;
    // Canvases are rebuilt every frame, and most objects have no layout: the objects found last
    // time are run again until the live fitters, groups or rect transforms change.
    struct Kept {
        RectTransform* rt;
        std::vector<LayoutNode> nodes;
    };
    static uint64_t layoutVersion = ~uint64_t{0}, rectVersion = ~uint64_t{0};
    static std::vector<Kept> kept;
    const uint64_t lv = LayoutComponents().version(), rv = RectChanges().version();
    if (layoutVersion != lv || rectVersion != rv) {
        kept.clear();
        layoutVersion = lv;
        rectVersion = rv;
    }
    auto it = std::find_if(kept.begin(), kept.end(), [rt](const Kept& k) { return k.rt == rt; });
    if (it == kept.end()) {
        kept.push_back({rt, {}});
        GatherKept(rt, kept.back().nodes);
        it = kept.end() - 1;
    }
    const std::vector<LayoutNode> nodes = it->nodes;
    const uint64_t before = TreeVersion();
    for (const LayoutNode& n : nodes) {
        RunLayoutOf(n.rt, n.fitter, n.group);
        if (TreeVersion() != before) {
            // A layout changed the tree: run again over the tree as it now stands.
            std::vector<LayoutNode> now;
            GatherLayout(rt, now);
            for (const LayoutNode& m : now) RunLayoutOf(m.rt, m.fitter, m.group);
            return;
        }
    }
}

}  // namespace eng
