/*
 * Tests pooled game objects from first copy to reuse, along with the object helpers and pool
 * components around them. A spawn by path finds or builds a pool holding an inactive template,
 * hands out a copy, and the copy's tag later sends it back under the pool's recycle parent to wait
 * for the next request. The tests follow single objects through that loop by pointer, by numbered
 * name and by reset count. Templates come from the test data folder, so the fixture has to set the
 * resource root and register the component types before anything is spawned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/core/CoreComponents.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/PoolFactory.h"
#include "game/core/PoolItems.h"
#include "game/core/PoolLibrary.h"
#include "game/core/Simple2DAnimator.h"

namespace {
// Counts the resets a pool makes on what it hands out.
class ResetCounter : public eng::Component, public IPoolItem {
public:
    // Counts ReuseReset calls. It is also an ordinary value that a test can change to see whether
    // a copied object takes it along.
    int resets = 0;
    // Set by Awake alone, so it tells a copy that has merely been made from one that has been
    // handed out.
    bool awoken = false;
    void Awake() override { awoken = true; }
    void ReuseReset() override { ++resets; }
};

// Collects error texts for as long as it lives. The listener holds this object's address, so the
// destructor has to remove it before the address goes stale.
struct Errors {
    std::vector<std::string> lines;
    int id;
    Errors() {
        id = eng::Log::AddListener([this](eng::LogLevel l, const std::string& t, const std::string&) {
            if (l == eng::LogLevel::Error) lines.push_back(t);
        });
    }
    ~Errors() { eng::Log::RemoveListener(id); }
};

const std::string kSpark = "Prefabs/FXEffectInStage/Spark";

class PoolFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/pools");
        RegisterCoreComponents();
        // The tests find this component on Spark copies without adding it, so the type has to be
        // registered before that template is copied.
        eng::ComponentRegistry::Register<ResetCounter>("ResetCounter");
        eng::SceneManager::RegisterScene("S", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("S");
        // Created after the scene is loaded, and used by the tests as the parent for what they
        // spawn.
        holder = eng::GameObject::Create("Holder");
    }
    void TearDown() override { eng::Engine::Reset(); }
    eng::GameObject* holder = nullptr;
};
}  // namespace

TEST_F(PoolFactoryTest, NewCopiesAreNumberedAndRecycledOnesComeBackFirstInFirstOut) {
    PoolFactory* f = PoolFactory::Instance();
    eng::GameObject* a = f->Spawn(kSpark, holder);
    eng::GameObject* b = f->Spawn(kSpark, holder);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The number counts the copies this pool has made. It stays with a copy through recycling, so
    // it also shows which copy came back.
    EXPECT_EQ(a->name(), "Spark_0");
    EXPECT_EQ(b->name(), "Spark_1");
    EXPECT_EQ(a->parent(), holder);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(a->GetComponent<ResetCounter>()->awoken);
    // The copy keeps the template's local placement.
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.5f);

    // The node chain mirrors the path; the last node holds the pool and the inactive template.
    eng::GameObject* node = f->gameObject()->Find("Prefabs/FXEffectInStage/Spark");
    ASSERT_NE(node, nullptr);
    GamePlayObjPool* pool = node->GetComponent<GamePlayObjPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool, f->FindPoolDef(kSpark));
    EXPECT_EQ(pool->Template->name(), "Spark");
    EXPECT_FALSE(pool->Template->activeSelf());
    EXPECT_NE(GameObjectUtil::FindIgnoreActive(node, "RecycleParent"), nullptr);

    // Moves both copies along with their parent, so a copy at local x 0.5 now stands at world x
    // 10.5. The reuse below must keep that world position.
    holder->transform().SetPosition({10, 0});
    // The order of these two calls matters: a goes back first, so it must be the next one out.
    a->GetComponent<PoolItemTag>()->RecycleMe();
    b->GetComponent<PoolItemTag>()->RecycleMe();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool->RecycleParent.Get());
    EXPECT_EQ(pool->IdleCount(), 2);

    // Reused first-in first-out, inactive on request, reset again, at the world position it had.
    eng::GameObject* again = f->Spawn(kSpark, nullptr, false);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->name(), "Spark_0");
    EXPECT_FALSE(again->activeSelf());
    // One reset for the first hand-out and one for the reuse, even though the copy was asked for
    // inactive.
    EXPECT_EQ(a->GetComponent<ResetCounter>()->resets, 2);
    EXPECT_FLOAT_EQ(a->transform().position().x, 10.5f);

    // The fourth argument makes the given point count, and it is taken as the local position under
    // the new parent.
    eng::GameObject* third = f->Spawn(kSpark, holder, true, true, {3, 4});
    EXPECT_EQ(third, b);
    EXPECT_FLOAT_EQ(third->transform().localPosition().x, 3);
    // Both earlier copies are in use again, so the pool has to make a third one and number it 2.
    EXPECT_EQ(f->Spawn(kSpark, holder)->name(), "Spark_2");
}

// Copies made ahead are handed out exactly as new ones would be (numbered, awoken on the fetch,
// at the template's local placement), then reused like any other; only the template is cloned.
TEST_F(PoolFactoryTest, PrewarmedCopiesAreHandedOutAsNewOnesAndNeverCloneAgain) {
    Errors errors;
    PoolFactory* f = PoolFactory::Instance();
    f->Prewarm(kSpark, 2);
    GamePlayObjPool* pool = f->FindPoolDef(kSpark);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 2);
    f->Prewarm(kSpark, 1);  // enough idle already: nothing made
    EXPECT_EQ(pool->IdleCount(), 2);
    // Remembered here so that the first spawn can be shown to hand out this very object instead of
    // a fresh clone.
    eng::GameObject* idle = pool->RecycleParent->GetChild(0);
    EXPECT_FALSE(idle->activeSelf());
    // An idle copy stays inactive and has not been awoken. Waking it early would run its start-up
    // code before anyone has asked for it.
    EXPECT_FALSE(idle->GetComponent<ResetCounter>()->awoken);

    holder->transform().SetPosition({10, 0});
    eng::GameObject* a = f->Spawn(kSpark, holder);
    ASSERT_EQ(a, idle);
    EXPECT_EQ(a->name(), "Spark_0");
    EXPECT_EQ(a->parent(), holder);
    EXPECT_TRUE(a->GetComponent<ResetCounter>()->awoken);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.5f);
    // The first hand-out uses the template's local 0.5 under a holder at 10. Keeping the idle
    // copy's own world position would give another value.
    EXPECT_FLOAT_EQ(a->transform().position().x, 10.5f);
    eng::GameObject* b = f->Spawn(kSpark, nullptr, false);
    EXPECT_EQ(b->name(), "Spark_1");
    EXPECT_EQ(b->parent(), nullptr);
    // Without a parent the local and world positions are the same, so the template's 0.5 shows
    // unchanged.
    EXPECT_FLOAT_EQ(b->transform().position().x, 0.5f);
    EXPECT_EQ(pool->IdleCount(), 0);

    // Once handed out, a copy comes back like any recycled one, at the world position it had.
    a->GetComponent<PoolItemTag>()->RecycleMe();
    // With the holder at 20, a local placement would give 20.5. Getting 10.5 shows that a recycled
    // copy keeps its world position instead.
    holder->transform().SetPosition({20, 0});
    EXPECT_EQ(f->Spawn(kSpark, holder), a);
    EXPECT_FLOAT_EQ(a->transform().position().x, 10.5f);
    EXPECT_EQ(f->Spawn(kSpark, holder)->name(), "Spark_2");

    // A path without a template makes no pool and no error line.
    f->Prewarm("Prefabs/FXEffectInStage/Nothing", 3);
    EXPECT_EQ(f->FindPoolDef("Prefabs/FXEffectInStage/Nothing"), nullptr);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PoolFactoryTest, ForceDestroyDestroysOnRecycleAndThePoolMakesAFreshCopy) {
    PoolFactory* f = PoolFactory::Instance();
    // Held through a Ref because the object will be destroyed. The Ref then tests false, where a
    // raw pointer would dangle.
    eng::Ref<eng::GameObject> a = f->Spawn("Prefabs/FXEffectInStage/Shard", holder);
    ASSERT_TRUE(a);
    a->GetComponent<PoolItemTag>()->RecycleMe();
    eng::Engine::Step();
    EXPECT_FALSE(a);
    eng::GameObject* b = f->Spawn("Prefabs/FXEffectInStage/Shard", holder);
    // The destroyed copy does not come back, and its number 0 is not given out again.
    EXPECT_EQ(b->name(), "Shard_1");
}

TEST_F(PoolFactoryTest, AMissingTemplateSpawnsNothingEveryTimeAndLeavesNoPool) {
    Errors errors;
    PoolFactory* f = PoolFactory::Instance();
    const std::string path = "Prefabs/FXEffectInStage/Nothing";
    EXPECT_EQ(f->Spawn(path, holder), nullptr);
    EXPECT_EQ(f->FindPoolDef(path), nullptr);
    // Asked a second time to show that the failure leaves nothing behind: the second call fails in
    // the same way and logs its own line.
    EXPECT_EQ(f->Spawn(path, holder), nullptr);
    int bad = 0;
    // Counts only the exact text, so other error lines would not upset the check.
    for (auto& l : errors.lines) bad += l == "Bad Resouce Path:" + path;
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(holder->childCount(), 0);
}

TEST_F(PoolFactoryTest, TypedSpawnWithoutTheComponentStillTakesTheObject) {
    PoolFactory* f = PoolFactory::Instance();
    EXPECT_EQ(f->Spawn<SimplePSPoolItem>(kSpark, holder), nullptr);
    // The typed call returns null, yet the spawned object is already under the holder. A caller
    // that gets null has still taken a copy out of the pool.
    EXPECT_EQ(holder->childCount(), 1);
    EXPECT_NE(f->Spawn<ResetCounter>(kSpark, holder), nullptr);
}

TEST_F(PoolFactoryTest, DelayedRecycleAndTheLibrarysMissingPools) {
    Errors errors;
    PoolFactory* f = PoolFactory::Instance();
    eng::GameObject* a = f->Spawn(kSpark, holder);
    auto* r = a->AddComponent<AutoDelayRecyler>();
    r->DelayTime = 0.5f;
    r->StartDelayRecycle();
    // Twenty frames fall short of the half-second delay, and the fifteen after them carry the
    // total past it.
    eng::Engine::StepFrames(20);
    EXPECT_TRUE(a->activeSelf());
    eng::Engine::StepFrames(15);
    EXPECT_FALSE(a->activeSelf());

    // This object did not come from a pool, so it has nowhere to go back to and must say so.
    auto* loose = eng::GameObject::Create("Loose")->AddComponent<AutoDelayRecyler>();
    loose->RecycleNow();
    // Stops the test here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_EQ(errors.lines.back(), "can not auto delay recycle");
    // A copy that was never given a pool stays where it is.
    eng::GameObject::Create("Untagged")->AddComponent<PoolItemTag>()->RecycleMe();

    auto* lib = eng::GameObject::Create("Lib")->AddComponent<PoolLibrary>();
    eng::GameObject::Create("Plain", lib->gameObject());
    // The two failures have their own messages: first no child has the name, then the child exists
    // but carries no pool component.
    EXPECT_EQ(lib->FetchInPool("Nope", holder, true, false, {}), nullptr);
    EXPECT_EQ(errors.lines.back(), "Can not find pool game object:Nope");
    EXPECT_EQ(lib->FetchInPool("Plain", holder, true, false, {}), nullptr);
    EXPECT_EQ(errors.lines.back(), "Can not find pool component:Plain");
}

TEST(GameObjectUtilTest, PathsChildrenAndFinders) {
    // This test has no fixture, so it resets the engine itself here and again at its end.
    eng::Engine::Reset();
    auto* root = eng::GameObject::Create("Root");
    auto* panel = eng::GameObject::Create("Panel", root);
    auto* button = eng::GameObject::Create("Button", panel);
    EXPECT_EQ(GameObjectUtil::GetGameObjectPath(button), "/Root/Panel/Button");
    EXPECT_EQ(GameObjectUtil::GetGameObjectPath(root), "/Root");

    panel->SetActive(false);
    EXPECT_EQ(GameObjectUtil::FindIgnoreActive(root, "Panel"), panel);
    // Only direct children are searched. Button sits one level deeper and must not be found from
    // the root.
    EXPECT_EQ(GameObjectUtil::FindIgnoreActive(root, "Button"), nullptr);
    auto* finder = root->AddComponent<CachedPathGOFinder>();
    // The lookup passes through Panel, which is inactive at this point.
    EXPECT_EQ(finder->FindGOByPath("Panel/Button"), button);
    EXPECT_EQ(finder->FindGOByPath(""), nullptr);
    button->SetName("Renamed");
    // The same path was found just before. After the rename it must give nothing, so an earlier
    // result can't be handed back unchecked.
    EXPECT_EQ(finder->FindGOByPath("Panel/Button"), nullptr);

    auto* other = eng::GameObject::Create("Other");
    other->transform().SetPosition({5, 0});
    button->transform().SetPosition({1, 2});
    GameObjectUtil::MoveAllChildren(panel, other);
    EXPECT_EQ(panel->childCount(), 0);
    EXPECT_EQ(button->parent(), other);
    // The world position survives the move: under a parent at x 5 the button still stands at x 1.
    EXPECT_FLOAT_EQ(button->transform().position().x, 1);

    GameObjectUtil::DestroyAllChildren(root, false);
    // With false the children are only marked for removal, so the count drops after the next
    // engine step and not at once.
    EXPECT_EQ(root->childCount(), 1);
    eng::Engine::Step();
    EXPECT_EQ(root->childCount(), 0);
    // A null parent is accepted and does nothing.
    GameObjectUtil::DestroyAllChildren(nullptr, true);
    eng::Engine::Reset();
}

TEST_F(PoolFactoryTest, AnimatorFramesComeFromNumberedSpritesOfTheTemplate) {
    auto* item = PoolFactory::Instance()->Spawn<SimpleSpriteAnimPoolItem>("Prefabs/FXEffectInStage/Puff", holder);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Anim);
    const auto& def = item->Anim->AnimDefList.at(0);
    EXPECT_FLOAT_EQ(def.FrameRate, 12);
    ASSERT_EQ(def.FrameSprites.size(), 3u);
    // Sprite numbers start at 0, so the third frame carries the suffix 2.
    EXPECT_EQ(def.FrameSprites[2]->path(), "Sprites/Puff/Start_2");
    eng::Engine::Step();
    auto* sr = item->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(sr->sprite, def.FrameSprites[0]);
    // At 12 frames a second one sprite lasts 1/12 s. The steps taken so far must cover more than
    // one such span but less than two.
    eng::Engine::StepFrames(6);
    EXPECT_EQ(sr->sprite, def.FrameSprites[1]);
}

TEST_F(PoolFactoryTest, PoolsLaidOutInASceneTemplateHandOutWorkingObjects) {
    eng::GameObject* libGo = eng::Templates::Instantiate("Prefabs/FXLibrary");
    ASSERT_NE(libGo, nullptr);
    auto* lib = libGo->GetComponent<ParticleFXLibrary>();
    ASSERT_NE(lib, nullptr);
    // The path names objects laid out beneath the library, and the last one carries the pool.
    GamePlayObjPool* pool = lib->FindPoolDef("Hits/Sparks");
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->Template);
    EXPECT_EQ(pool->Template->name(), "Spark") << "the first child is the template";
    EXPECT_FALSE(pool->Template->activeSelf());

    Errors errors;
    SimplePSPoolItem* item = lib->FetchAndPlay("Hits/Sparks", holder, {3, 4}, true);
    ASSERT_NE(item, nullptr);
    eng::GameObject* go = item->gameObject();
    EXPECT_EQ(go->name(), "Spark_0");
    EXPECT_EQ(go->parent(), holder);
    EXPECT_FLOAT_EQ(go->transform().position().x, 3);
    EXPECT_FLOAT_EQ(go->transform().position().y, 4);
    EXPECT_NE(go->Find("Glow"), nullptr);
    EXPECT_EQ(item->AddtionDelay, 0.2f);
    // The copy plays its own particles, not the template's.
    ASSERT_TRUE(item->PS);
    // The reference inside the template pointed at the template's own particle system, so copying
    // has to redirect it to the copy's.
    EXPECT_EQ(item->PS.Get(), go->GetComponent<eng::ParticleSystem>());
    EXPECT_TRUE(item->PS->isPlaying());
    EXPECT_EQ(go->GetComponent<ResetCounter>()->resets, 1);
    auto* tag = go->GetComponent<PoolItemTag>();
    ASSERT_NE(tag, nullptr);
    // The tag is what tells a copy where to return, so it must name this pool's recycle parent.
    EXPECT_EQ(tag->ToRecycleParent.Get(), pool->RecycleParent.Get());

    // Duration 1 + 0.2 + 0.1 s later it goes back, and comes out again first.
    eng::Engine::StepFrames(90);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->parent(), pool->RecycleParent.Get());
    eng::GameObject* again = lib->FetchInPool("Hits/Sparks", holder, true, true, {1, 2});
    EXPECT_EQ(again, go);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform().localPosition().x, 1);
    EXPECT_EQ(again->GetComponent<ResetCounter>()->resets, 2);
    // The only copy is in use again, so this request makes a second one.
    eng::GameObject* second = lib->FetchInPool("Hits/Sparks", holder, true, false, {});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Spark_1");
    // The streamed text is evaluated only when the check fails, and then the list has at least one
    // line.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(PoolFactoryTest, InstantiateActiveGOCopiesAnyLiveObjectWithItsChanges) {
    // Made in code, never from a template file, and changed after it was made.
    auto* source = eng::GameObject::Create("Widget", holder);
    source->transform().SetLocalPosition({2, 1});
    auto* counter = source->AddComponent<ResetCounter>();
    // Set on the live object after it was made, so a copy built from defaults would show 0 here
    // instead of 7.
    counter->resets = 7;
    // An inactive child tests that the copy keeps each child's own active state and does not
    // switch it on.
    eng::GameObject::Create("Label", source)->SetActive(false);
    Errors errors;
    eng::GameObject* copy = GameObjectUtil::InstantiateActiveGO(source, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->name(), "Widget");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 2);
    auto* copiedCounter = copy->GetComponent<ResetCounter>();
    ASSERT_NE(copiedCounter, nullptr);
    EXPECT_EQ(copiedCounter->resets, 7);
    EXPECT_TRUE(copiedCounter->awoken);
    ASSERT_NE(copy->Find("Label"), nullptr);
    EXPECT_FALSE(copy->Find("Label")->activeSelf());

    // A child laid out inside a template file copies as well.
    eng::GameObject* lib = eng::Templates::Instantiate("Prefabs/FXLibrary");
    eng::GameObject* glow = lib->Find("Hits/Sparks/Spark/Glow");
    ASSERT_NE(glow, nullptr);
    eng::GameObject* glowCopy = GameObjectUtil::InstantiateActiveGO(glow, holder);
    ASSERT_NE(glowCopy, nullptr);
    EXPECT_NE(glowCopy->GetComponent<eng::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}
