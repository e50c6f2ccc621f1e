/*
 * Checks that assets and object templates load from a test folder, and that bad input is logged or
 * turned into an empty result while the rest still loads. The fixture points the loader at that
 * folder and registers one plain asset type and one component type, whose readers copy JSON fields
 * into objects. Tests then go through typed assets, whole folders, refused paths, template
 * instances and pooled instances. Tests that expect complaints open a log capture before the call
 * that should write them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {
struct MonsterConf {
    std::string name = "unnamed";
    int hp = 1;
};

// Copies openTime during Awake, so a test can tell which value was present at that moment. The
// start value of -1 differs from the openTime default of 0, so "Awake never ran" and "Awake saw
// the default" give different results.
struct DoorProbe : Component {
    float openTime = 0;
    std::string label;
    float seenInAwake = -1;
    void Awake() override { seenInAwake = openTime; }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Resources::SetRoot(std::string(CG_TEST_DATA) + "/res");
        // The reader works on a MonsterConf that already holds its initialisers, so a name absent
        // from the JSON leaves "unnamed" in place.
        Resources::RegisterLoader<MonsterConf>([](const nlohmann::json& j, MonsterConf& m) {
            ReadField(j, "MonsterConf", "name", m.name);
            ReadField(j, "MonsterConf", "hp", m.hp);
        });
        // The string is the class name that templates use to ask for this component; a name with
        // no registration, such as NoSuchClass, adds nothing.
        ComponentRegistry::Register<DoorProbe>("DoorProbe", [](DoorProbe& d, const nlohmann::json& j) {
            ReadField(j, "DoorProbe", "openTime", d.openTime);
            ReadField(j, "DoorProbe", "label", d.label);
        });
    }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(ResourcesTest, TextAndTypedAssetsLoadAndCache) {
    EXPECT_EQ(Resources::LoadText("Texts/hello").value_or(""), "hello text");
    auto goblin = Resources::Load<MonsterConf>("Conf/b_goblin");
    ASSERT_TRUE(goblin);
    EXPECT_EQ(goblin->hp, 12);
    EXPECT_EQ(goblin->name, "Goblin");
    // Compares the returned handles, not the fields, so a second copy with equal contents would
    // fail here.
    EXPECT_EQ(Resources::Load<MonsterConf>("Conf/b_goblin"), goblin) << "one shared asset per path";
    auto troll = Resources::Load<MonsterConf>("Conf/a_troll");
    EXPECT_EQ(troll->name, "unnamed") << "missing fields keep their defaults";
    EXPECT_FALSE(Resources::Load<MonsterConf>("Conf/nothing_here"));
}

TEST_F(ResourcesTest, FolderLoadIsInNameOrderAndSkipsBadFiles) {
    LogCapture log(LogLevel::Error);
    auto all = Resources::LoadAll<MonsterConf>("Conf");
    std::vector<std::string> names;
    for (auto& [n, m] : all) names.push_back(n);
    // The exact list shows both the order and the omissions: entries that failed to load leave no
    // gap or empty value, and names come without an extension.
    EXPECT_EQ(names, (std::vector<std::string>{"a_troll", "b_goblin"}));
    EXPECT_TRUE(log.Has("c_bad.json at line 2")) << "a malformed file names the file and the position";
    EXPECT_TRUE(log.Has("links out of the assets root"));
}

TEST_F(ResourcesTest, EscapingPathsAreRefused) {
    // Covers climbing, absolute, linked and backslash paths. In Conf/../../outside the first ..
    // only cancels Conf and the second leaves the root, so checking how the path begins is not
    // enough.
    const char* bad[] = {"../outside", "/etc/passwd", "Conf/../../outside", "Conf/link_out", "Conf\\a_troll"};
    for (const char* p : bad) {
        // A fresh capture for each path keeps one refusal message from satisfying the check for
        // the next path.
        LogCapture log(LogLevel::Error);
        EXPECT_FALSE(Resources::LoadJson(p).has_value()) << p;
        EXPECT_FALSE(Resources::LoadText(p).has_value()) << p;
        EXPECT_TRUE(log.Has("resource path refused")) << p;
    }
}

TEST_F(ResourcesTest, TemplateBuildsTreeWithFieldsBeforeAwake) {
    LogCapture log(LogLevel::Error);
    auto* door = Templates::Instantiate("Prefabs/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name(), "Door");
    EXPECT_EQ(door->transform().position(), (Vec2{2, 3}));
    auto* probe = door->GetComponent<DoorProbe>();
    ASSERT_NE(probe, nullptr);
    // Awake saw 0.75 and not 0, so the template's fields were applied before Awake was called.
    EXPECT_FLOAT_EQ(probe->seenInAwake, 0.75f);
    EXPECT_EQ(probe->label, "north");
    auto* frame = door->Find("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->transform().position(), (Vec2{3, 3}));
    // Find has to return inactive children too, or this line would have no object to ask.
    EXPECT_FALSE(door->Find("Hidden")->activeSelf());
    EXPECT_TRUE(log.Has("NoSuchClass")) << "unknown classes are skipped with a log line";

    // A template that cannot be loaded gives null, and so does a path that leaves the root.
    EXPECT_EQ(Templates::Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Templates::Instantiate("../outside"), nullptr);
}

// Each field of the wrong kind keeps its default with one warning naming the template; the
// object, its components and its children still build.
TEST_F(ResourcesTest, TemplateFieldsOfTheWrongKindKeepDefaultsAndTheTemplateBuilds) {
    LogCapture log(LogLevel::Warning);
    auto* obj = Templates::Instantiate("Prefabs/BadFields");
    ASSERT_NE(obj, nullptr) << log.Joined();
    EXPECT_EQ(obj->name(), "BadFields");
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->transform().position(), (Vec2{0, 0}));
    EXPECT_EQ(obj->layer(), 0);
    auto* probe = obj->GetComponent<DoorProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->enabled());
    // Here 0 is the untouched default, and as it is not -1 it also proves that Awake still ran.
    // The label next to the bad field is read as usual.
    EXPECT_FLOAT_EQ(probe->seenInAwake, 0.0f);
    EXPECT_EQ(probe->label, "east");
    ASSERT_EQ(obj->childCount(), 2);
    // The child whose name could not be read goes by the default name GameObject and still gets
    // its position.
    EXPECT_NE(obj->Find("GameObject"), nullptr);
    EXPECT_EQ(obj->Find("GameObject")->transform().position(), (Vec2{1, 1}));
    EXPECT_NE(obj->Find("Kept"), nullptr);

    for (const char* field : {"GameObject.position", "GameObject.layer", "GameObject.active", "component.enabled",
                              "DoorProbe.openTime", "GameObject.name", "GameObject.children"})
        EXPECT_EQ(log.Count(std::string("Prefabs/BadFields: ") + field + ":"), 1) << field << "\n" << log.Joined();
    // Seven fields with one warning each make seven lines, so this total rules out any extra
    // message. The colon after each field name above keeps a longer name from matching.
    EXPECT_EQ(log.lines.size(), 7u) << log.Joined();
}

TEST_F(ResourcesTest, PoolsReuseRecycledObjects) {
    auto* a = Pools::Spawn<DoorProbe>("Prefabs/Door");
    ASSERT_NE(a, nullptr);
    GameObject* first = a->gameObject();
    // Recycling deactivates the object and keeps it in the pool for its template path, which the
    // free count of 1 shows.
    Pools::Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(Pools::FreeCount("Prefabs/Door"), 1);
    auto* parent = GameObject::Create("parent");
    auto* b = Pools::Spawn<DoorProbe>("Prefabs/Door", parent);
    EXPECT_EQ(b->gameObject(), first) << "a recycled object is handed out again";
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->parent(), parent);
    // The only free object was handed out again just above, so this call has to build a new one.
    // With no parent given, it lands in the active scene.
    auto* c = Pools::Spawn<DoorProbe>("Prefabs/Door");
    EXPECT_NE(c->gameObject(), first);
    EXPECT_EQ(c->gameObject()->scene(), SceneManager::GetActiveScene());

    struct Other : Component {};
    EXPECT_EQ(Pools::Spawn<Other>("Prefabs/Door"), nullptr) << "wrong component type yields nothing";
    EXPECT_EQ(Pools::Spawn<DoorProbe>("Prefabs/Missing"), nullptr);

    // An object that no pool made is destroyed, not kept.
    Ref<GameObject> stray = GameObject::Create("stray");
    Pools::Recycle(stray.Get());
    Engine::Step();
    EXPECT_FALSE(stray);
}
