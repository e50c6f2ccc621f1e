/*
 * Checks the object tree, component lifecycle, transforms, scenes and component searches of the
 * engine. Probe writes its callbacks into g_log, and tests clear that log between steps, so each
 * comparison covers a single step. Several tests compare an answer the engine keeps, such as a
 * world matrix, a list of live components or a found component, with one worked out afresh. They
 * do this through fixed scenarios and through long random runs whose fixed seeds make a failure
 * repeatable. The fixture resets the engine and the log before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

// Writes its tag and the callback's name, so one log shows both which component ran and in what
// order.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Not a Component itself, so finding it through GetComponent needs a cast across to a second base.
struct IFace {
    virtual ~IFace() = default;
    virtual int Value() const = 0;
};
struct Impl : Component, IFace {
    int Value() const override { return 7; }
};

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        g_log.clear();
    }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(ObjectsTest, LifecycleOrderAcrossFramesAndDestruction) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // Awake and OnEnable run inside AddComponent when the object is active; Start waits for the
    // next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    Engine::Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
    Engine::Step();
    // An object marked for destruction still gets the rest of its frame, Update and LateUpdate,
    // before it is disabled and destroyed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectsTest, InactiveObjectDefersAwakeAndCascadesEnable) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    root->SetActive(false);
    // The child is active itself but its parent is not, and that is enough to hold back Awake.
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(g_log.empty());
    root->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    root->SetActive(false);
    // Awake is not part of this cycle: it ran once at the first activation, and switching off
    // gives OnDisable alone.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
    g_log.clear();
    Engine::Step();
    EXPECT_TRUE(g_log.empty()) << "inactive objects get no Start or Update";
    // A child that is itself inactive stays quiet when the parent comes back.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ObjectsTest, RefReadsNullAfterDestruction) {
    auto* go = GameObject::Create("x");
    auto* p = go->AddComponent<Probe>();
    Ref<GameObject> rg = go;
    Ref<Probe> rp = p;
    Destroy(go);
    EXPECT_TRUE(rg) << "still there until the end of the frame";
    Engine::Step();
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.Get(), nullptr);
}

TEST_F(ObjectsTest, ImmediateDestructionInsideAFrameIsSafe) {
    // One component destroys another object's tree during Update; the frame goes on over the
    // rest of its component list without touching freed memory.
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) {
                GameObject* v = victim.Get();
                DestroyImmediate(v);
                EXPECT_FALSE(victim) << "reads null at once";
            }
        }
    };
    // Made before the victim, so its Update comes first and the victim's components are still
    // ahead in the frame's list when they are freed.
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    auto* v = GameObject::Create("victim");
    v->AddComponent<Probe>("v");
    GameObject::Create("child", v)->AddComponent<Probe>("vc");
    k->victim = v;
    Engine::Step();
    // Drops what the victim logged while starting and being destroyed; only the frame after
    // matters here.
    g_log.clear();
    Engine::Step();
    EXPECT_TRUE(g_log.empty()) << "nothing of the destroyed tree runs any more";
}

TEST_F(ObjectsTest, DelayedDestroyWaitsScaledTime) {
    auto* go = GameObject::Create("x");
    Ref<GameObject> r = go;
    Destroy(go, 0.5f);
    // Twenty-nine frames must fall short of the half second and thirty-one must pass it. The frame
    // at the edge is not checked, since summed frame times can round either way.
    Engine::StepFrames(29);
    EXPECT_TRUE(r);
    Engine::StepFrames(2);
    EXPECT_FALSE(r);
}

TEST_F(ObjectsTest, HierarchyQueriesAndPaths) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", a);
    b->AddComponent<Impl>();
    auto* hidden = GameObject::Create("hidden", root);
    hidden->AddComponent<Impl>();
    hidden->SetActive(false);

    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("a/zz"), nullptr);
    // The interface is found two levels down, on b, through the active branch.
    EXPECT_EQ(root->GetComponentInChildren<IFace>()->Value(), 7);
    EXPECT_EQ(root->GetComponentsInChildren<Impl>().size(), 1u);
    // Passing true takes in the inactive object as well, which raises the count from 1 to 2.
    EXPECT_EQ(root->GetComponentsInChildren<Impl>(true).size(), 2u);
    EXPECT_EQ(b->GetComponentInParent<Impl>(), b->GetComponent<Impl>());

    EXPECT_EQ(hidden->GetSiblingIndex(), 1);
    hidden->SetAsFirstSibling();
    EXPECT_EQ(hidden->GetSiblingIndex(), 0);
    // Moving hidden to the front pushes a from index 0 to 1.
    EXPECT_EQ(root->GetChild(1), a);
}

// The search into a kept list finds what the returning one does, in the same order, and keeps
// nothing of the list's last contents.
TEST_F(ObjectsTest, ComponentSearchIntoAKeptList) {
    auto* root = GameObject::Create("root");
    auto* first = root->AddComponent<Impl>();
    auto* a = GameObject::Create("a", root);
    auto* deep = GameObject::Create("deep", a)->AddComponent<Impl>();
    auto* hidden = GameObject::Create("hidden", root);
    auto* inHidden = hidden->AddComponent<Impl>();
    auto* second = GameObject::Create("b", root)->AddComponent<Impl>();
    hidden->SetActive(false);

    // Filled with wrong entries on purpose: a search that only appended would leave them in front.
    std::vector<Impl*> kept{inHidden, inHidden, inHidden};
    root->GetComponentsInChildren(false, kept);
    // Pre-order: the root's own component, then everything below a, then b. The hidden object
    // between them is passed over.
    EXPECT_EQ(kept, (std::vector<Impl*>{first, deep, second}));
    EXPECT_EQ(kept, root->GetComponentsInChildren<Impl>());
    root->GetComponentsInChildren(true, kept);
    EXPECT_EQ(kept, (std::vector<Impl*>{first, deep, inHidden, second}));
    EXPECT_EQ(kept, root->GetComponentsInChildren<Impl>(true));
    // The start of the search is itself inactive, so nothing is found and the old contents must
    // still be cleared.
    hidden->GetComponentsInChildren(false, kept);
    EXPECT_TRUE(kept.empty());
}

TEST_F(ObjectsTest, ReparentKeepsWorldPosition) {
    auto* p1 = GameObject::Create("p1");
    p1->transform().SetLocalPosition({10, 0});
    p1->transform().SetLocalScale({2, 2});
    auto* p2 = GameObject::Create("p2");
    p2->transform().SetLocalPosition({0, 5});
    p2->transform().SetLocalRotation(90);
    auto* c = GameObject::Create("c", p1);
    c->transform().SetLocalPosition({1, 1});
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12, and below 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(c->transform().position().x, 12);
    EXPECT_FLOAT_EQ(c->transform().position().y, 2);
    // By default the world place is kept, so the local values must be worked out again for a
    // parent that is turned by 90 degrees and moved. The results pass through a rotation, so they
    // are compared with a tolerance.
    c->SetParent(p2);
    EXPECT_NEAR(c->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-4);
    // With false the local values stay and the world place may change; without a parent the two
    // are equal.
    c->SetParent(nullptr, false);
    EXPECT_NEAR(c->transform().position().x, c->transform().localPosition().x, 1e-6);
}

// Two points taken into local space at once are the same, to the bit, as each taken alone:
// under turned, scaled and moved parents, and under a parent squashed to nothing.
TEST_F(ObjectsTest, TwoPointsIntoLocalSpaceMatchOneAtATime) {
    struct Case {
        Vec2 scale;
        float rotation;
    };
    // The last case has a scale of 0 on one axis, which can't be inverted. Both calls must still
    // give equal answers there.
    for (Case c : {Case{{1, 1}, 0}, Case{{2, 0.5f}, 33}, Case{{-1.5f, 3}, 170}, Case{{0, 1}, 10}}) {
        auto* top = GameObject::Create("top");
        top->transform().SetLocalPosition({3.25f, -7.5f});
        top->transform().SetLocalRotation(c.rotation);
        auto* mid = GameObject::Create("mid", top);
        mid->transform().SetLocalScale(c.scale);
        mid->transform().SetLocalPosition({-1.1f, 0.7f});
        auto* leaf = GameObject::Create("leaf", mid);
        leaf->transform().SetLocalRotation(-c.rotation / 3);
        leaf->transform().SetLocalScale({1.3f, 0.9f});
        const Vec2 a{12.3f, -4.1f}, b{12.3f + 0.6f, -4.1f - 0.8f};
        const auto [la, lb] = leaf->transform().InverseTransformPoints(a, b);
        // Compared exactly, not within a tolerance, so the paired call must do its arithmetic just
        // as the single one does.
        EXPECT_EQ(la, leaf->transform().InverseTransformPoint(a)) << c.rotation;
        EXPECT_EQ(lb, leaf->transform().InverseTransformPoint(b)) << c.rotation;
        Destroy(top);
        Engine::Step();
    }
}

// The world matrices a transform keeps answer, to the bit, what a walk of fresh transforms with
// the same values answers, through random moves, turns, rescales, reparenting (keeping the world
// place or not), values set again unchanged or as -0, and destruction, with asks in between that
// leave matrices kept all over the trees.
TEST_F(ObjectsTest, KeptWorldMatricesMatchAFreshWalkThroughRandomChanges) {
    // A small generator with a fixed seed, so a failing step is the same in each run. Unsigned
    // overflow wraps by definition, and the shift drops the low bits, which vary least in a
    // generator of this kind.
    uint32_t seed = 167;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Gives -10 to 10 in steps of 0.01: next(2001) returns 0 to 2000, so 0 becomes -10 and 2000
    // becomes 10.
    auto value = [&] { return (static_cast<float>(next(2001)) - 1000) / 100; };
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 4; ++i) objects.emplace_back(GameObject::Create("root"));
    auto pick = [&]() -> GameObject* {
        // Objects leave the list in two ways: already destroyed, or marked and waiting for the end
        // of the frame. An empty list returns null, because next(0) would divide by zero.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r || r->IsDestroying(); });
        return objects.empty() ? nullptr : objects[next(static_cast<uint32_t>(objects.size()))].Get();
    };
    // The same chain from the root down, made anew: nothing of it has been asked before.
    auto fresh = [](const GameObject* go) {
        std::vector<const GameObject*> chain;
        // Each ancestor is put in front, so the list ends up running from the root to the object.
        for (const GameObject* g = go; g; g = g->parent()) chain.insert(chain.begin(), g);
        GameObject* top = nullptr;
        GameObject* made = nullptr;
        for (const GameObject* g : chain) {
            // The object made last is the parent of the next one; the first gets null and becomes
            // a root. top keeps that root so the caller can destroy the whole chain.
            made = GameObject::Create("fresh", made);
            if (!top) top = made;
            made->transform().SetLocalPosition(g->transform().localPosition());
            made->transform().SetLocalScale(g->transform().localScale());
            made->transform().SetLocalRotation(g->transform().localRotation());
        }
        return std::pair{top, made};
    };
    for (int step = 0; step < 4000; ++step) {
        GameObject* a = pick();
        GameObject* b = pick();
        if (!a) {
            objects.emplace_back(GameObject::Create("root"));
            continue;
        }
        Transform& t = a->transform();
        switch (next(12)) {
        case 0:
        case 1: objects.emplace_back(GameObject::Create("o", next(5) == 0 ? nullptr : a)); break;
        case 2: t.SetLocalPosition({value(), value()}); break;
        // One time in four the y scale is 0, so matrices that can't be inverted are compared too.
        case 3: t.SetLocalScale({value() / 4, next(4) == 0 ? 0.0f : value() / 4}); break;
        case 4: t.SetLocalRotation(next(3) == 0 ? 0.0f : value() * 20); break;
        case 5: next(2) ? t.SetPosition({value(), value()}) : t.SetRotation(value() * 10); break;
        case 6:
            // A parent that is the object itself or lies below it would close a loop, so such a
            // pick becomes a move to the root.
            if (!b || b == a || b->IsChildOf(a)) b = nullptr;
            a->SetParent(b, next(2) == 0);
            break;
        case 7:
            // Sets a value that is equal to the old one, or differs only in the sign of zero when
            // x is 0. A shortcut that skips equal values must not leave a matrix with the wrong
            // sign of zero.
            t.SetLocalPosition(next(2) ? t.localPosition() : Vec2{-0.0f, t.localPosition().y});
            t.SetLocalRotation(next(2) ? t.localRotation() : -0.0f);
            break;
        case 8:
            if (next(4) == 0) Destroy(a);
            break;
        case 9: Engine::Step(); break;
        // Two of the twelve picks compare. Asking only now and then lets several changes pile up
        // on a kept matrix, and asking at all leaves new ones behind for later changes to outdate.
        default: {
            const Vec2 p{value(), value()}, q{value(), value()};
            const auto [top, leaf] = fresh(a);
            const Transform& f = leaf->transform();
            EXPECT_EQ(t.position(), f.position());
            EXPECT_EQ(t.TransformPoint(p), f.TransformPoint(p));
            EXPECT_EQ(t.InverseTransformPoint(p), f.InverseTransformPoint(p));
            EXPECT_EQ(t.InverseTransformPoints(p, q), f.InverseTransformPoints(p, q));
            // Destroyed at once, so the chains made for comparing don't gather in the scene.
            DestroyImmediate(top);
            break;
        }
        }
        // Stops at the first bad step; later ones would only repeat its mismatch.
        if (::testing::Test::HasFailure()) FAIL() << "after step " << step;
    }
}

TEST_F(ObjectsTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject()->AddComponent<Probe>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Engine::Step();
    // The new component wakes within the Update that adds it, but gets no Start, Update or
    // LateUpdate in that frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_log.clear();
    Engine::Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ObjectsTest, ScenesReplaceObjectsButKeepPersistentOnes) {
    int built = 0;
    SceneManager::RegisterScene("One", [&](Scene&) {
        ++built;
        GameObject::Create("inOne");
    });
    SceneManager::RegisterScene("Two", [&](Scene&) {
        ++built;
        GameObject::Create("inTwo");
    });
    SceneManager::LoadScene("One");
    auto* keep = GameObject::Create("keep");
    keep->AddComponent<Impl>();
    SceneManager::DontDestroyOnLoad(keep);
    // The first root is the object the scene's builder made, as keep was created after it.
    Ref<GameObject> inOne = SceneManager::GetActiveScene()->rootObjects()[0].get();
    SceneManager::LoadScene("Two");
    EXPECT_FALSE(inOne);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // The Impl sits on keep, so finding it shows that the object outlived the change of scene.
    EXPECT_NE(SceneManager::FindObjectOfType<Impl>(), nullptr);

    auto op = SceneManager::LoadSceneAsync("One");
    EXPECT_FALSE(op->isDone) << "an asynchronous load completes on a later frame";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    Engine::Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    // One, Two and One again: a scene is built anew at each load.
    EXPECT_EQ(built, 3);
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
}

namespace {
struct Camera2 : Component {};
// The interface sits at a different place in each class, so a remembered cast must be per class.
struct OtherImpl : Component {
    int pad = 1;
};
struct ImplLater : OtherImpl, IFace {
    int Value() const override { return 9; }
};
// Records whether its object reads active at the moment of each callback. OnEnable first runs
// inside AddComponent, before a test can set seen, hence its null check; OnDisable needs seen to
// be set.
struct ActiveProbe : Component {
    std::vector<bool>* seen = nullptr;
    void OnDisable() override { seen->push_back(gameObject()->activeInHierarchy()); }
    void OnEnable() override {
        if (seen) seen->push_back(gameObject()->activeInHierarchy());
    }
};
}  // namespace

TEST_F(ObjectsTest, LookupsByClassAndInterfaceAnswerTheSameEveryTime) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* impl = a->AddComponent<Impl>();
    auto* later = b->AddComponent<ImplLater>();
    // Later rounds can be answered from what the first one remembered, and a remembered "not
    // found" must hold as well as a hit. The interface pointers are compared as cast by the
    // compiler, which exposes an offset taken from the wrong class.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(a->GetComponent<IFace>(), static_cast<IFace*>(impl));
        ASSERT_EQ(b->GetComponent<IFace>(), static_cast<IFace*>(later));
        EXPECT_EQ(b->GetComponent<IFace>()->Value(), 9);
        EXPECT_EQ(a->GetComponent<OtherImpl>(), nullptr);
        EXPECT_EQ(b->GetComponent<OtherImpl>(), later);
        EXPECT_EQ(b->GetComponent<Impl>(), nullptr);
    }
}

TEST_F(ObjectsTest, KeptActiveFlagsFollowParentsAndDeactivationStillReadsActive) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    std::vector<bool> seen;
    // AddComponent has already run OnEnable by the time seen is set, so recording begins with the
    // next switch.
    leaf->AddComponent<ActiveProbe>()->seen = &seen;
    seen.clear();
    root->SetActive(false);
    EXPECT_EQ(seen, std::vector<bool>{true}) << "OnDisable runs while the object still reads active";
    EXPECT_FALSE(leaf->activeInHierarchy());
    seen.clear();
    mid->SetParent(nullptr);  // out from under the inactive root
    EXPECT_TRUE(leaf->activeInHierarchy());
    // One entry means that leaving the inactive parent enabled the leaf exactly once, with the
    // object already reading active.
    EXPECT_EQ(seen, std::vector<bool>{true});
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    mid->SetParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
    auto* born = GameObject::Create("born", leaf);
    EXPECT_FALSE(born->activeInHierarchy()) << "a new child takes its parent's state";
    off->SetActive(true);
    EXPECT_TRUE(born->activeInHierarchy());
    // Switching off the middle of the chain reaches down to born but not up to mid.
    leaf->SetActive(false);
    EXPECT_FALSE(born->activeInHierarchy());
    EXPECT_TRUE(mid->activeInHierarchy());
}

TEST_F(ObjectsTest, KeptListsOfLiveComponentsFollowEverySwitch) {
    auto* a = GameObject::Create("a");
    auto* child = GameObject::Create("child", a);
    auto* c1 = a->AddComponent<Camera2>();
    auto* c2 = child->AddComponent<Camera2>();
    auto live = [] { return SceneManager::LiveObjectsOfType<Camera2>(); };
    EXPECT_EQ(live(), (std::vector<Camera2*>{c1, c2}));
    c1->SetEnabled(false);
    EXPECT_EQ(live(), (std::vector<Camera2*>{c2}));
    c1->SetEnabled(true);
    child->SetActive(false);
    EXPECT_EQ(live(), (std::vector<Camera2*>{c1}));
    child->SetActive(true);
    child->SetAsFirstSibling();
    // A component of an object comes before those of its children, and an only child has no
    // siblings to move among, so the order is as at the start.
    EXPECT_EQ(live(), (std::vector<Camera2*>{c1, c2}));
    Destroy(c1);
    // A plain Destroy takes effect at the end of the frame, so the list is asked after a Step.
    Engine::Step();
    EXPECT_EQ(live(), (std::vector<Camera2*>{c2}));
    DestroyImmediate(a);
    EXPECT_TRUE(live().empty());
    // The frame's own list: a component switched off mid-life gets no more updates.
    auto* p = GameObject::Create("p")->AddComponent<Probe>("p");
    Engine::Step();
    g_log.clear();
    p->SetEnabled(false);
    Engine::Step();
    EXPECT_EQ(g_log, std::vector<std::string>{"p.OnDisable"});
}

namespace {
// Overrides none of the per-frame callbacks, so the frame should skip it after Start.
struct Quiet : Component {
    void Start() override { g_log.push_back("quiet.Start"); }
};
struct LateOnly : Component {
    void LateUpdate() override { g_log.push_back("late.LateUpdate"); }
};
// Overrides nothing itself: Update comes from its base.
struct ProbeHeir : Probe {
    ProbeHeir() : Probe("heir") {}
};
}  // namespace

// The frame walks each step's callback only on classes that override it, an override inherited
// from a base included; Start still reaches every class, and a component that is not recorded
// (attached as made elsewhere) gets every callback.
TEST_F(ObjectsTest, EachStepWalksOnlyTheClassesThatOverrideIt) {
    const struct {
        Component* c;
        unsigned char phases;
    } cases[] = {
        {GameObject::Create("q")->AddComponent<Quiet>(), 0},
        {GameObject::Create("l")->AddComponent<LateOnly>(), Component::kLateUpdatePhase},
        {GameObject::Create("h")->AddComponent<ProbeHeir>(), Component::kUpdatePhase | Component::kLateUpdatePhase},
        {GameObject::Create("u")->AttachComponent(std::make_unique<Quiet>()),
         Component::kFixedUpdatePhase | Component::kUpdatePhase | Component::kLateUpdatePhase},
    };
    // The first and last case are the same class with different answers: the phases are known for
    // a component made by AddComponent, while an attached one is given all of them.
    for (const auto& k : cases) EXPECT_EQ(k.c->framePhases(), k.phases) << k.c->name();
    g_log.clear();
    Engine::Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"quiet.Start", "heir.Start", "quiet.Start", "heir.Update",
                                               "late.LateUpdate", "heir.LateUpdate"}))
        << "the lists keep the walk order";
    // A class switched back on after its lists were gathered is walked again once more.
    g_log.clear();
    // LateOnly misses one frame, so the log below holds only heir's two lines for it, then all
    // three for the next, with late.LateUpdate back in its old place ahead of heir.
    cases[1].c->SetEnabled(false);
    Engine::Step();
    cases[1].c->SetEnabled(true);
    Engine::Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"heir.Update", "heir.LateUpdate", "heir.Update", "late.LateUpdate",
                                               "heir.LateUpdate"}));
}

namespace {
struct Listed : Component {};

// Walks the active objects and gathers their live components by hand, then expects the engine's
// two kept lists to hold the same pointers in the same order. Returns the number of Listed
// components, so callers can also check the count against what they built.
size_t SameAsWalk() {
    std::vector<Listed*> walked;
    std::vector<Component*> all;
    SceneManager::VisitObjects(false, [&](const GameObject& go) {
        for (auto& c : go.components())
            if (c->enabled() && !c->IsDestroying()) {
                all.push_back(c.get());
                if (auto* l = dynamic_cast<Listed*>(c.get())) walked.push_back(l);
            }
        // True tells the walk to go on; false would end it at this object.
        return true;
    });
    EXPECT_EQ(SceneManager::LiveObjectsOfType<Listed>(), walked);
    EXPECT_EQ(SceneManager::LiveComponents(), all);
    return walked.size();
}

}  // namespace

// The kept lists of live components list the same components, in the same order, as a walk of
// the trees, through every kind of change.
TEST_F(ObjectsTest, KeptListsMatchTheWalkThroughEveryChange) {
    auto same = SameAsWalk;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* a1 = GameObject::Create("a1", a);
    auto* a2 = GameObject::Create("a2", a);
    a2->AddComponent<Listed>();
    a1->AddComponent<Listed>();
    auto* onA = a->AddComponent<Listed>();
    a->AddComponent<Listed>();
    b->AddComponent<Listed>();
    // One each on a1, a2 and b, and two on a.
    EXPECT_EQ(same(), 5u);
    a2->SetAsFirstSibling();
    same();
    b->SetActive(false);
    EXPECT_EQ(same(), 4u);
    onA->SetEnabled(false);
    EXPECT_EQ(same(), 3u);
    auto* inactive = GameObject::Create("inactive", b);
    inactive->AddComponent<Listed>();  // not awake yet: listed once its object is live
    b->SetActive(true);
    // The 3 left, plus b's own component and the one added below it while it was off.
    EXPECT_EQ(same(), 5u);
    SceneManager::DontDestroyOnLoad(a);
    same();
    // Takes a1 out of the persistent tree into b, so its component changes place in the lists
    // without being switched.
    a1->SetParent(b);
    same();
    Destroy(a2);
    Engine::Step();
    EXPECT_EQ(same(), 4u);
    DestroyImmediate(b);
    // b takes three with it: its own, the one on inactive and the one on a1. Of the two on a, onA
    // is still disabled, which leaves 1.
    EXPECT_EQ(same(), 1u);
    Engine::Reset();
    EXPECT_EQ(same(), 0u);
}

// A walk of a tree meets its objects in pre-order, children in sibling order, skips the
// inactive ones unless asked, and stops when told: also past the pending objects a walk keeps
// on the stack (a wide tree: a root with a hundred branches).
TEST_F(ObjectsTest, AWalkOfATreeGoesInPreOrderAndStopsWhenTold) {
    auto* root = GameObject::Create("root");
    std::vector<const GameObject*> expected{root};
    for (int i = 0; i < 100; ++i) {
        auto* branch = GameObject::Create("b" + std::to_string(i), root);
        auto* leaf = GameObject::Create("l" + std::to_string(i), branch);
        expected.push_back(branch);
        expected.push_back(leaf);
    }
    std::vector<const GameObject*> met;
    auto record = [&met](const GameObject& g) {
        met.push_back(&g);
        return true;
    };
    root->VisitTree(false, record);
    EXPECT_EQ(met, expected);
    root->GetChild(99)->SetActive(false);
    met.clear();
    root->VisitTree(false, record);
    // Switching off one branch hides its leaf too, so 201 objects become 199.
    EXPECT_EQ(met.size(), expected.size() - 2);
    met.clear();
    root->VisitTree(true, record);
    EXPECT_EQ(met, expected);
    met.clear();
    root->VisitTree(true, [&met](const GameObject& g) {
        met.push_back(&g);
        // The object that makes the count 150 is recorded before the walk is told to stop, so
        // exactly 150 are met.
        return met.size() < 150;
    });
    EXPECT_EQ(met, std::vector<const GameObject*>(expected.begin(), expected.begin() + 150));
}

// A copy's components take the lists their source is in (a copy keeps its source's answers),
// and a move among siblings carries a whole tree's members to their new place in every list.
TEST_F(ObjectsTest, KeptListsTakeCopiesAndFollowATreeMovedAmongItsSiblings) {
    auto* a = GameObject::Create("a");
    auto* first = GameObject::Create("first", a);
    first->AddComponent<Listed>();
    GameObject::Create("deep", first)->AddComponent<Listed>();
    auto* plain = GameObject::Create("plain", a);
    plain->AddComponent<Listed>();
    SameAsWalk();  // the source's components answered every list
    GameObject* copy = GameObject::Clone(first, a);
    // Three in the source tree, on first, deep and plain, and two more from copying first with
    // deep below it.
    EXPECT_EQ(SameAsWalk(), 5u);
    auto* quiet = GameObject::CloneInactive(first, a);
    // An inactive copy adds nothing yet; switching it on adds its two, making 7.
    EXPECT_EQ(SameAsWalk(), 5u);
    quiet->SetActive(true);
    EXPECT_EQ(SameAsWalk(), 7u);
    // A template that was never live answers at its first copy, for every copy after it.
    auto* held = GameObject::Create("held", a);
    // Switched off before the template is made, so the template's component never wakes. Its
    // copies go under a, which is active, and those do count: 7 + 2 = 9.
    held->SetActive(false);
    GameObject::Create("tmpl", held)->AddComponent<Listed>();
    GameObject* fromTemplate = GameObject::Clone(held->GetChild(0), a);
    GameObject* again = GameObject::Clone(held->GetChild(0), a);
    EXPECT_EQ(SameAsWalk(), 9u);
    DestroyImmediate(fromTemplate);
    DestroyImmediate(again);
    DestroyImmediate(held);
    EXPECT_EQ(SameAsWalk(), 7u);
    // Each move carries an object and what lies below it, so the component on a child has to
    // change place along with its parent's.
    copy->SetAsFirstSibling();
    SameAsWalk();
    first->SetAsLastSibling();
    SameAsWalk();
    plain->SetSiblingIndex(1);
    EXPECT_EQ(SameAsWalk(), 7u);
    // An update list moves with them: the copies' updates run in the walk's order.
    auto* p1 = GameObject::Create("p1", a)->AddComponent<Probe>("p1");
    GameObject* p2 = GameObject::Clone(p1->gameObject(), a);
    // A copy takes over the tag of its source, so it is renamed to tell the two apart in the log.
    p2->GetComponent<Probe>()->tag = "p2";
    Engine::Step();
    // The copy stood after p1; moved to the front, its updates must run first in the next frame.
    p2->SetAsFirstSibling();
    g_log.clear();
    Engine::Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p2.Update", "p1.Update", "p2.LateUpdate", "p1.LateUpdate"}));
}

// The same through a long seeded run of random changes: making, switching, moving, reordering
// and destroying objects and components.
TEST_F(ObjectsTest, KeptListsMatchTheWalkThroughRandomChanges) {
    uint32_t seed = 90;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto same = SameAsWalk;
    std::vector<Ref<GameObject>> objects;
    auto pick = [&]() -> GameObject* {
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r || r->IsDestroying(); });
        return objects.empty() ? nullptr : objects[next(static_cast<uint32_t>(objects.size()))].Get();
    };
    for (int step = 0; step < 3000; ++step) {
        GameObject* a = pick();
        GameObject* b = pick();
        switch (next(10)) {
        case 0:
        case 1: objects.emplace_back(GameObject::Create("o", next(4) == 0 ? nullptr : a)); break;
        case 2:
            // The two calls return different pointer types, so both are cast to void to fit one
            // conditional expression.
            if (a) next(2) ? static_cast<void>(a->AddComponent<Listed>()) : static_cast<void>(a->AddComponent<Probe>("r"));
            break;
        case 3:
            if (a) a->SetActive(!a->activeSelf());
            break;
        case 4:
            if (a && !a->components().empty()) {
                Component* c = a->components()[next(static_cast<uint32_t>(a->components().size()))].get();
                c->SetEnabled(!c->enabled());
            }
            break;
        case 5:
            // The new parent is taken as picked: it may be null, the object itself or one below
            // it, and the lists must match the walk after such a request too.
            if (a) a->SetParent(next(5) == 0 ? nullptr : b, next(2) == 0);
            break;
        case 6:
            // The index goes up to 5 however few siblings there are, so places past the end are
            // asked for as well.
            if (a) a->SetSiblingIndex(static_cast<int>(next(6)));
            break;
        case 7:
            // Mixes both kinds of destruction: one empties the lists at once, the other leaves
            // marked objects in the tree until a Step.
            if (a && next(3) == 0) next(2) ? DestroyImmediate(a) : Destroy(a);
            break;
        case 8:
            if (a && !a->parent() && next(4) == 0) SceneManager::DontDestroyOnLoad(a);
            break;
        default: Engine::Step(); break;
        }
        // Compared after every change and not only at the end, so a failure points to the step
        // that caused it.
        same();
        if (::testing::Test::HasFailure()) FAIL() << "after step " << step;
    }
}

namespace {
// Asks its object while the object's components are torn down one by one.
struct KeptAsker : Component {
    static inline int mismatches = 0;
    void OnDestroy() override {
        if (gameObject()->KeptComponent<IFace>() != gameObject()->GetComponent<IFace>()) ++mismatches;
    }
};
}  // namespace

// The kept answer of a component search follows components added, destroyed (alone, or with
// their object, asked in between), switched off and copied, and asks for another class in between.
TEST_F(ObjectsTest, AKeptComponentMatchesAFreshSearchThroughRandomChanges) {
    // The counter is static and outlives a test, so it starts from zero here.
    KeptAsker::mismatches = 0;
    uint32_t seed = 7;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 6; ++i) objects.emplace_back(GameObject::Create("o"));
    for (int step = 0; step < 2000; ++step) {
        // Drops only objects that are already gone.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        GameObject* a = objects[next(static_cast<uint32_t>(objects.size()))].Get();
        switch (next(7)) {
        case 0: a->AddComponent<Impl>(); break;
        case 1: a->AddComponent<ImplLater>(); break;
        case 2: next(2) ? static_cast<void>(a->AddComponent<Probe>("k")) : static_cast<void>(a->AddComponent<KeptAsker>()); break;
        case 3:
        case 4:
            if (!a->components().empty()) {
                Component* c = a->components()[next(static_cast<uint32_t>(a->components().size()))].get();
                // One time in three the component is switched, otherwise it is destroyed. It stays
                // on its object until the next Step, so the comparisons below also meet components
                // waiting for destruction.
                if (next(3) == 0)
                    c->SetEnabled(!c->enabled());
                else
                    Destroy(c);
            }
            break;
        case 5:
            // Destroys only when more than two are left, so the list can't run empty and next is
            // never asked for a number below zero.
            if (next(4) == 0 && objects.size() > 2) Destroy(a);
            Engine::Step();
            break;
        default:
            // The limit of 12 keeps the comparison after each step short. A copy may be made from
            // an object whose components are disabled or already marked.
            if (objects.size() < 12) objects.emplace_back(GameObject::Clone(a, nullptr));
            break;
        }
        for (auto& r : objects) {
            GameObject* go = r.Get();
            if (!go) continue;
            // Two classes asked in turn: each replaces the other's kept answer.
            if (next(2)) {
                ASSERT_EQ(go->KeptComponent<Impl>(), go->GetComponent<Impl>()) << "step " << step;
            }
            // Asked twice in a row: the first may have to search after Impl took its place, and
            // the second can be answered from what the first kept.
            ASSERT_EQ(go->KeptComponent<IFace>(), go->GetComponent<IFace>()) << "step " << step;
            ASSERT_EQ(go->KeptComponent<IFace>(), go->GetComponent<IFace>()) << "step " << step;
        }
    }
    EXPECT_EQ(KeptAsker::mismatches, 0);
}
