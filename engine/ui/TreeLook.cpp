/*
 * Flattens an object tree into a list of nodes, each holding its object's state and one part per
 * component, and later writes that list back over the same objects. Capture puts a parent before
 * its children and siblings in order, and Restore relies on both. Restore first checks that the
 * captured tree still stands, then removes what was added, then reorders siblings, and writes the
 * saved values last.
 */
#include "engine/ui/TreeLook.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace eng {

namespace {
// One copy of each kind of field, both ways: the look's parts carry the components' own names.
template <class To, class From>
void CopyRect(To& to, const From& from) {
    // A field added to one of these helpers must exist under the same name in Part; it is then
    // both captured and restored.
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
}
template <class To, class From>
void CopyImage(To& to, const From& from) {
    // The look's copies are shared pointers, so a captured sprite or material stays alive as long
    // as the look holds it.
    to.sprite = from.sprite;
    to.overrideSprite = from.overrideSprite;
    to.material = from.material;
    to.fillAmount = from.fillAmount;
}
template <class To, class From>
void CopyText(To& to, const From& from) {
    to.text = from.text;
    to.fontSize = from.fontSize;
    to.maxVisibleCharacters = from.maxVisibleCharacters;
}
template <class To, class From>
void CopyGroup(To& to, const From& from) {
    to.alpha = from.alpha;
    to.interactable = from.interactable;
    to.blocksRaycasts = from.blocksRaycasts;
}
}  // namespace

// Replaces any earlier capture. A null root leaves the list empty, which makes captured() and
// Restore() answer false.
void TreeLook::Capture(GameObject* root) {
    nodes_.clear();
    if (!root) return;
    std::vector<std::pair<GameObject*, int>> todo{{root, -1}};
    while (!todo.empty()) {
        auto [go, parent] = todo.back();
        todo.pop_back();
        Node n;
        n.go = go;
        n.parent = parent;
        n.active = go->activeSelf();
        n.localPosition = go->transform().localPosition();
        n.localScale = go->transform().localScale();
        n.localRotation = go->transform().localRotation();
        n.children = go->children().size();
        for (auto& c : go->components()) {
            // A component already on its way out would make Intact fail later, so it is not
            // recorded.
            if (c->IsDestroying()) continue;
            Part p;
            p.comp = c.get();
            p.enabled = c->enabled();
            if (auto* rt = detail::CachedCast<RectTransform>(c.get())) CopyRect(p, *rt);
            if (auto* g = detail::CachedCast<Graphic>(c.get())) {
                p.color = g->color;
                p.stateTint = g->stateTint();
                p.raycastTarget = g->raycastTarget;
            }
            // The casts are independent tests, not alternatives: a component that is both a
            // Graphic and an Image fills both sets of fields.
            if (auto* img = detail::CachedCast<Image>(c.get())) CopyImage(p, *img);
            if (auto* t = detail::CachedCast<Text>(c.get())) CopyText(p, *t);
            if (auto* cg = detail::CachedCast<CanvasGroup>(c.get())) CopyGroup(p, *cg);
            n.parts.push_back(std::move(p));
        }
        // The index is taken before the push so the children can name this node as parent. A root
        // A with children B and C, and D under B, is stored as A, B, D, C with parents -1, 0, 1,
        // 0.
        const int at = static_cast<int>(nodes_.size());
        nodes_.push_back(std::move(n));
        // Children in reverse onto the stack: they come off in sibling order.
        const auto& kids = go->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->IsDestroying()) todo.emplace_back(it->get(), at);
    }
}

// Looks only at what was captured: additions and a changed sibling order pass, and the root may
// have moved to another parent. Restore uses the Refs without null tests because this ran first.
bool TreeLook::Intact() const {
    for (const Node& n : nodes_) {
        GameObject* go = n.go.Get();
        if (!go || go->IsDestroying()) return false;
        if (n.parent >= 0 && go->parent() != nodes_[static_cast<size_t>(n.parent)].go.Get()) return false;
        for (const Part& p : n.parts) {
            Component* c = p.comp.Get();
            if (!c || c->IsDestroying() || c->gameObject() != go) return false;
        }
    }
    return true;
}

bool TreeLook::Restore() {
    if (nodes_.empty() || !Intact()) return false;
    // What came after the capture goes: extra children hidden and destroyed, extra components
    // made harmless until their destruction at the frame's end.
    std::vector<GameObject*> kept;
    kept.reserve(nodes_.size());
    for (const Node& n : nodes_) kept.push_back(n.go.Get());
    std::sort(kept.begin(), kept.end());
    for (const Node& n : nodes_) {
        GameObject* go = n.go.Get();
        // Gathered before acting, so that hiding and destroying don't happen inside the walk over
        // children().
        std::vector<GameObject*> extra;
        for (auto& ch : go->children())
            if (!ch->IsDestroying() && !std::binary_search(kept.begin(), kept.end(), ch.get())) extra.push_back(ch.get());
        for (GameObject* x : extra) {
            x->SetActive(false);
            Destroy(x);
        }
        for (auto& c : go->components()) {
            if (c->IsDestroying()) continue;
            const bool known = std::any_of(n.parts.begin(), n.parts.end(),
                                           [&](const Part& p) { return p.comp.Get() == c.get(); });
            if (known) continue;
            if (auto* cg = detail::CachedCast<CanvasGroup>(c.get())) {
                cg->alpha = 1;
                cg->interactable = cg->blocksRaycasts = true;
                cg->ignoreParentGroups = false;
            }
            Destroy(c.get());
        }
    }
    // Places among siblings, in the captured order.
    std::vector<int> seen(nodes_.size(), 0);
    // Starts at 1 because the root has no parent index. Each parent counts its own children: with
    // A, B, D, C as above, B goes to 0 under A, D to 0 under B and C to 1 under A. Places are
    // filled from the lowest up, so a later move doesn't disturb an earlier one.
    for (size_t i = 1; i < nodes_.size(); ++i) {
        const int parent = nodes_[i].parent;
        nodes_[i].go->SetSiblingIndex(seen[static_cast<size_t>(parent)]++);
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        GameObject* go = n.go.Get();
        // The root's own flag and place belong to its owner (the pool).
        if (i > 0 && go->activeSelf() != n.active) go->SetActive(n.active);
        go->transform().SetLocalPosition(n.localPosition);
        go->transform().SetLocalScale(n.localScale);
        go->transform().SetLocalRotation(n.localRotation);
        for (const Part& p : n.parts) {
            Component* c = p.comp.Get();
            if (c->enabled() != p.enabled) c->SetEnabled(p.enabled);
            if (auto* rt = detail::CachedCast<RectTransform>(c)) CopyRect(*rt, p);
            if (auto* g = detail::CachedCast<Graphic>(c)) {
                g->color = p.color;
                g->SetStateTint(p.stateTint);
                g->raycastTarget = p.raycastTarget;
            }
            if (auto* img = detail::CachedCast<Image>(c)) CopyImage(*img, p);
            if (auto* t = detail::CachedCast<Text>(c)) CopyText(*t, p);
            if (auto* cg = detail::CachedCast<CanvasGroup>(c)) CopyGroup(*cg, p);
        }
    }
    return true;
}

}  // namespace eng
