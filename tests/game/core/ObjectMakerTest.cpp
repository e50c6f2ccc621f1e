/*
 * Tests making objects from a class name, asked for as some base type, and deep copying of
 * configuration records, with a short check of weighted picking at the end. Each fixture test
 * starts by resetting the engine and running the two registration tables, then asks for objects by
 * name and looks at both the result and the captured log. The log matters as much as the pointer,
 * because some refusals must be silent and others must leave exactly one error line. The copy
 * tests change the copy at several depths and then read the source again, so shared storage shows
 * up as a changed source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/ObjectMaker.h"
#include "game/core/UniversalParam.h"
#include "support/LogCapture.h"
#include "support/ScopedClassOverride.h"

namespace {

// Two families, as the game's tables would register them.
struct TestEffect {
    virtual ~TestEffect() = default;
    virtual std::string Kind() const = 0;
};
// Keeps what it was handed and how often, so a test can tell one hand-over from none or from two.
struct EffHeal : TestEffect, IParam3TypesParser {
    Param3Types parsed;
    int parseCalls = 0;
    std::string Kind() const override { return "heal"; }
    void ParseParams(const Param3Types& p) override {
        parsed = p;
        ++parseCalls;
    }
};
struct EffPlain : TestEffect {
    std::string Kind() const override { return "plain"; }
};
// The constructor throws before an object exists, so Kind() can't be reached. It stands for a
// class that is registered but can't be made.
struct EffThrows : TestEffect {
    EffThrows() { throw std::runtime_error("broken constructor"); }
    std::string Kind() const override { return "never"; }
};
struct TestDealer {
    virtual ~TestDealer() = default;
};
struct DealerDraw : TestDealer {};
// A deeper chain, entered under its middle class: made as any base on the way up.
struct TestRoot {
    virtual ~TestRoot() = default;
};
struct TestMid : TestRoot {
    virtual int Level() const { return 1; }
};
// With two polymorphic bases, the TestDealer part has its own place inside the object. A pointer
// to it must come from a real conversion, not from reusing the object's address.
struct TestLeaf : TestMid, TestDealer {
    int Level() const override { return 2; }
};
// Belongs to both families.
struct EffDealer : TestEffect, TestDealer {
    std::string Kind() const override { return "both"; }
};

void RegisterTestEffects() {
    ObjectMaker::Register<TestEffect, EffHeal>("EffHeal");
    ObjectMaker::Register<TestEffect, EffPlain>("EffPlain");
    ObjectMaker::Register<TestEffect, EffThrows>("EffThrows");
    ObjectMaker::Register<TestEffect, EffDealer>("EffDealer");
}
void RegisterTestDealers() {
    ObjectMaker::Register<TestDealer, DealerDraw>("DealerDraw");
    // Same name and class as in the effects table, under the other family. The name must then be
    // makeable as either base.
    ObjectMaker::Register<TestDealer, EffDealer>("EffDealer");
    // Entered under TestMid only. TestRoot above it and TestDealer beside it are left out on
    // purpose of this line, so the chain test can ask for both.
    ObjectMaker::Register<TestMid, TestLeaf>("TestLeaf");
}

class ObjectMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // Tables run at start-up; running them again must change nothing.
        RegisterTestEffects();
        RegisterTestDealers();
    }
    void TearDown() override { eng::Engine::Reset(); }
};

TEST_F(ObjectMakerTest, NameCases) {
    // One row for each way a name can succeed or fail. A null kind means no object is expected,
    // and logsCanNotMake tells a logged refusal from a silent one.
    struct Case {
        std::string name;
        const char* kind;  // made object's Kind(), or nullptr for nothing
        bool logsCanNotMake;
    };
    // Names must match exactly, so a change of case or a trailing space makes the name unknown.
    // Unknown names are refused in silence, while a known name that can't give the wanted type is
    // an error.
    const std::vector<Case> cases = {
        {"EffHeal", "heal", false},     {"EffDealer", "both", false}, {"NoSuchClass", nullptr, false},
        {"effheal", nullptr, false},    {"EffHeal ", nullptr, false}, {"", nullptr, false},
        {"TestEffect", nullptr, false},  // a family base is not itself registered
        {"DealerDraw", nullptr, true},   // registered, but of another family
        {"EffThrows", nullptr, true},    // its constructor fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name '" + c.name + "'");
        // A new capture for each row keeps one row's lines from being counted in the next.
        LogCapture log;
        auto made = ObjectMaker::MakeObjectByName<TestEffect>(c.name);
        if (c.kind) {
            // Must be an ASSERT, since the next line dereferences the pointer.
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Kind(), c.kind);
        } else {
            EXPECT_EQ(made, nullptr);
        }
        // Comparing the whole list fails on a missing line and on an extra one alike. For
        // "DealerDraw" it holds one text, for "NoSuchClass" it stays empty.
        std::vector<std::string> expected;
        if (c.logsCanNotMake) expected.push_back("can not make object : " + c.name);
        EXPECT_EQ(log.Texts(eng::LogLevel::Error), expected);
        EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty());
    }
}

TEST_F(ObjectMakerTest, EachCallMakesANewInstanceOfEveryRegisteredKind) {
    auto a = ObjectMaker::MakeObjectByName<TestEffect>("EffHeal");
    auto b = ObjectMaker::MakeObjectByName<TestEffect>("EffHeal");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(ObjectMaker::MakeObjectByName<EffHeal>("EffHeal"), nullptr) << "its own class";
    EXPECT_NE(ObjectMaker::MakeObjectByName<TestDealer>("EffDealer"), nullptr) << "second family";
    EXPECT_NE(ObjectMaker::MakeObjectByName<EffDealer>("EffDealer"), nullptr);
}

TEST_F(ObjectMakerTest, AClassIsMadeAsAnyBaseInItsChain) {
    LogCapture log;
    auto root = ObjectMaker::MakeObjectByName<TestRoot>("TestLeaf");
    ASSERT_NE(root, nullptr);
    // Being non-null as TestRoot proves little, so the cast checks that the full TestLeaf was made
    // and not just one of its bases.
    auto* leaf = dynamic_cast<TestLeaf*>(root.get());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Level(), 2);
    auto mid = ObjectMaker::MakeObjectByName<TestMid>("TestLeaf");
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->Level(), 2);
    // A second base, never named at registration, with its own address inside the object.
    auto dealer = ObjectMaker::MakeObjectByName<TestDealer>("TestLeaf");
    ASSERT_NE(dealer, nullptr);
    // Casting from one base across to the whole object works only if the pointer really points at
    // the TestDealer part.
    EXPECT_NE(dynamic_cast<TestLeaf*>(dealer.get()), nullptr);
    EXPECT_TRUE(log.lines.empty());
    // Not in the chain: refused before anything is made.
    EXPECT_EQ(ObjectMaker::MakeObjectByName<TestEffect>("TestLeaf"), nullptr);
    // The log was still empty just before this request, so the single line belongs to the refused
    // TestEffect.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error), std::vector<std::string>{"can not make object : TestLeaf"});
}

TEST_F(ObjectMakerTest, ANameClaimedByASecondClassKeepsTheFirst) {
    LogCapture log;
    // SetUp has already entered EffHeal under this name, so this is a clash between two classes.
    // It must cost one error line and leave the first entry in force.
    ObjectMaker::Register<TestEffect, EffPlain>("EffHeal");
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    auto made = ObjectMaker::MakeObjectByName<TestEffect>("EffHeal");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), "heal");
}

// A test's stand-in replaces a registered class for its scope only, and tables run meanwhile
// register underneath it, so the name afterwards makes what the tables entered whatever the order.
TEST_F(ObjectMakerTest, AScopedOverrideStandsInAndLeavesWhatTheTablesEntered) {
    LogCapture log;
    // Turns a null result into the text "nothing", so a failed make shows as a plain mismatch
    // instead of a crash.
    auto kind = [](const std::string& name) {
        auto made = ObjectMaker::MakeObjectByName<TestEffect>(name);
        return made ? made->Kind() : std::string("nothing");
    };
    {
        ScopedClassOverride<TestEffect, EffPlain> heal{"EffHeal"};
        EXPECT_EQ(kind("EffHeal"), "plain");
        RegisterTestEffects();  // the tables again, as another case's set-up would
        EXPECT_EQ(kind("EffHeal"), "plain");
    }
    EXPECT_EQ(kind("EffHeal"), "heal");
    {
        // A name the tables have not entered yet, entered while the stand-in lives.
        ScopedClassOverride<TestEffect, EffPlain> late{"EffLateEntered"};
        EXPECT_EQ(kind("EffLateEntered"), "plain");
        ObjectMaker::Register<TestEffect, EffHeal>("EffLateEntered");
        EXPECT_EQ(kind("EffLateEntered"), "plain");
    }
    EXPECT_EQ(kind("EffLateEntered"), "heal");
    {
        // Nothing is entered underneath this time, so the end of the scope has no class to bring
        // back and must leave the name unregistered.
        ScopedClassOverride<TestEffect, EffPlain> never{"EffNeverEntered"};
        EXPECT_EQ(kind("EffNeverEntered"), "plain");
    }
    EXPECT_FALSE(ObjectMaker::IsRegistered("EffNeverEntered"));
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST_F(ObjectMakerTest, ConfiguredHandlerIsMadeAndHandedItsRecord) {
    LogCapture log;
    // An empty or unknown name gives null without a log line, as the check at the end of the test
    // confirms. Configuration may therefore leave a handler out.
    EXPECT_EQ(ObjectMaker::MakeObjectByNameAndParse<TestEffect>("", Param3Types{"x", 1, 2}), nullptr);
    EXPECT_EQ(ObjectMaker::MakeObjectByNameAndParse<TestEffect>("Missing", Param3Types{}), nullptr);
    auto heal = ObjectMaker::MakeObjectByNameAndParse<TestEffect>("EffHeal", Param3Types{"hp", 5, 0.5f});
    ASSERT_NE(heal, nullptr);
    // The result is typed as the family base, which knows nothing of parsing, so the cast is
    // needed to read what was recorded.
    auto* h = dynamic_cast<EffHeal*>(heal.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->parseCalls, 1);
    EXPECT_EQ(h->parsed, (Param3Types{"hp", 5, 0.5f}));
    EXPECT_NE(ObjectMaker::MakeObjectByNameAndParse<TestEffect>("EffPlain", Param3Types{}), nullptr)
        << "a class that reads no parameters is still made";
    EXPECT_TRUE(log.lines.empty());
}

// Records as configuration holds them: a list of nested records.
struct ZoneRow {
    std::string Key;
    std::vector<int> Cells;
};
struct ZoneParams {
    std::string Name;
    std::vector<ZoneRow> Rows;
};

TEST_F(ObjectMakerTest, DeepCloneIsIndependentOfTheSource) {
    const ZoneParams source{"zone", {{"a", {1, 2}}, {"b", {3}}}};
    ZoneParams copy = ObjectMaker::DeepClone(source);
    // These three changes reach the outer list, a string in a row and a list inside a row. If any
    // level were shared, the source would show three rows, "changed" or {3, 9}.
    copy.Rows.push_back({"c", {}});
    copy.Rows[0].Key = "changed";
    copy.Rows[1].Cells.push_back(9);
    ASSERT_EQ(source.Rows.size(), 2u);
    EXPECT_EQ(source.Rows[0].Key, "a");
    EXPECT_EQ(source.Rows[1].Cells, std::vector<int>{3});

    auto shared = std::make_shared<ZoneParams>(source);
    // Given a pointer, the pointed-to record must be copied. Copying only the pointer would pass
    // the value checks but fail the address check below.
    auto sharedCopy = ObjectMaker::DeepClone(shared);
    ASSERT_NE(sharedCopy, nullptr);
    EXPECT_NE(sharedCopy.get(), shared.get());
    sharedCopy->Rows[0].Cells.clear();
    EXPECT_EQ(shared->Rows[0].Cells, (std::vector<int>{1, 2}));
    // A null pointer of either kind is a valid input and comes back as null.
    EXPECT_EQ(ObjectMaker::DeepClone(std::shared_ptr<ZoneParams>()), nullptr);
    EXPECT_EQ(ObjectMaker::DeepClone(std::unique_ptr<ZoneParams>()), nullptr);
}

struct EffRec {
    virtual ~EffRec() = default;
    virtual std::unique_ptr<EffRec> Clone() const { return std::make_unique<EffRec>(*this); }
    std::vector<int> Values;
};
struct EffRecHit : EffRec {
    // Each derived class has to override this. The inherited version would build a plain EffRec
    // and drop Damage.
    std::unique_ptr<EffRec> Clone() const override { return std::make_unique<EffRecHit>(*this); }
    int Damage = 0;
};
// Polymorphic but without Clone(), so a copy made through this type can carry only V. That is
// enough for an exact PlainPolyRec and loses W for a PlainPolyRecX.
struct PlainPolyRec {
    virtual ~PlainPolyRec() = default;
    int V = 0;
};
struct PlainPolyRecX : PlainPolyRec {
    int W = 0;
};

TEST_F(ObjectMakerTest, PolymorphicRecordsKeepTheirClassOrFailLoudly) {
    std::shared_ptr<EffRec> hit = std::make_shared<EffRecHit>();
    static_cast<EffRecHit&>(*hit).Damage = 7;
    hit->Values = {1};
    auto copy = ObjectMaker::DeepClone(hit);
    auto* asHit = dynamic_cast<EffRecHit*>(copy.get());
    ASSERT_NE(asHit, nullptr) << "the copy must not lose its derived part";
    EXPECT_EQ(asHit->Damage, 7);
    asHit->Values.push_back(2);
    EXPECT_EQ(hit->Values, std::vector<int>{1});

    LogCapture log;
    // The object's class is the same as the pointer's type here, so a plain copy is complete and
    // nothing is logged.
    auto exact = ObjectMaker::DeepClone(std::make_shared<PlainPolyRec>());
    EXPECT_NE(exact, nullptr);
    EXPECT_TRUE(log.lines.empty());
    std::shared_ptr<PlainPolyRec> derived = std::make_shared<PlainPolyRecX>();
    EXPECT_EQ(ObjectMaker::DeepClone(derived), nullptr) << "a sliced copy would be silently wrong";
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
}

// A record that owns a list of polymorphic records, as a creature's effects are held.
struct Effect {
    virtual ~Effect() = default;
    // The implicit copy constructor would share Zone between both objects. Going through DeepClone
    // lets the pointers named by ForEachOwned be copied too.
    virtual std::unique_ptr<Effect> Clone() const { return std::make_unique<Effect>(ObjectMaker::DeepClone(*this)); }
    std::vector<int> Values;
    std::shared_ptr<ZoneParams> Zone;
    template <class F>
    void ForEachOwned(F&& f) {
        // The member itself is passed, not a copy of the pointer, so the visitor can put a new
        // record in its place.
        f(Zone);
    }
};
struct HitEffect : Effect {
    std::unique_ptr<Effect> Clone() const override {
        return std::make_unique<HitEffect>(ObjectMaker::DeepClone(*this));
    }
    std::vector<std::shared_ptr<Effect>> Chained;
    template <class F>
    void ForEachOwned(F&& f) {
        // This method is not virtual and hides the base's one, so the base must be called by hand.
        // Without this line Zone would not be visited for a HitEffect. Passing f as an lvalue
        // leaves it usable for the next call.
        Effect::ForEachOwned(f);
        f(Chained);
    }
};
struct EffectsOnActor {
    std::string Name;
    std::vector<std::shared_ptr<Effect>> Effects;
    std::unique_ptr<Effect> Main;
    // Needed because declaring the copy constructor below removes the implicit default one.
    EffectsOnActor() = default;
    // Written by hand because the unique_ptr member rules out an implicit copy. By itself it still
    // shares the elements of Effects with the source, and only Main is cloned; a null Main stays
    // null.
    EffectsOnActor(const EffectsOnActor& o) : Name(o.Name), Effects(o.Effects) {
        if (o.Main) Main = o.Main->Clone();
    }
    template <class F>
    void ForEachOwned(F&& f) {
        f(Effects);
        f(Main);
    }
};

TEST_F(ObjectMakerTest, DeepCloneCopiesEveryNestedRecordItOwns) {
    auto zone = std::make_shared<ZoneParams>(ZoneParams{"zone", {{"a", {1}}}});
    // Reached by two routes, through hit's Chained list and as the second element of Effects. That
    // is what tests whether sharing survives the copy.
    auto inner = std::make_shared<Effect>();
    inner->Values = {5};
    auto hit = std::make_shared<HitEffect>();
    hit->Values = {1};
    hit->Zone = zone;
    hit->Chained = {inner};
    EffectsOnActor source;
    source.Name = "src";
    source.Effects = {hit, inner};  // inner is reached twice
    source.Main = std::make_unique<HitEffect>();

    EffectsOnActor copy = ObjectMaker::DeepClone(source);
    ASSERT_EQ(copy.Effects.size(), 2u);
    auto* copiedHit = dynamic_cast<HitEffect*>(copy.Effects[0].get());
    ASSERT_NE(copiedHit, nullptr) << "elements keep their class";
    EXPECT_NE(copy.Effects[0], source.Effects[0]);
    ASSERT_NE(copiedHit->Zone, nullptr);
    EXPECT_NE(copiedHit->Zone, zone);
    ASSERT_EQ(copiedHit->Chained.size(), 1u);
    EXPECT_NE(copiedHit->Chained[0], inner);
    // Both routes must lead to the same new object. Copying at each visit would give two separate
    // copies of inner and fail here.
    EXPECT_EQ(copiedHit->Chained[0], copy.Effects[1]) << "shared inside the graph stays shared in the copy";
    ASSERT_NE(dynamic_cast<HitEffect*>(copy.Main.get()), nullptr);

    // Changes a value, a nested record, a chained effect and the list itself, each of which the
    // source must not feel.
    copiedHit->Values.push_back(2);
    copiedHit->Zone->Rows[0].Key = "changed";
    copiedHit->Chained[0]->Values.clear();
    copy.Effects.pop_back();
    EXPECT_EQ(hit->Values, std::vector<int>{1});
    EXPECT_EQ(zone->Rows[0].Key, "a");
    EXPECT_EQ(inner->Values, std::vector<int>{5});
    EXPECT_EQ(source.Effects.size(), 2u);
}

TEST_F(ObjectMakerTest, ObjectCopierIsStrictAndSilent) {
    LogCapture log;
    EXPECT_EQ(ObjectCopier::Clone(std::shared_ptr<ZoneParams>()), nullptr);
    auto zone = std::make_shared<ZoneParams>(ZoneParams{"zone", {{"a", {1}}}});
    auto copy = ObjectCopier::Clone(zone);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, zone);
    EXPECT_EQ(copy->Rows[0].Key, "a");
    // A derived object behind a base pointer with no Clone() can't be copied whole. DeepClone logs
    // and returns null for this, while ObjectCopier throws and logs nothing.
    std::shared_ptr<PlainPolyRec> sliced = std::make_shared<PlainPolyRecX>();
    try {
        (void)ObjectCopier::Clone(std::vector<std::shared_ptr<PlainPolyRec>>{sliced});
        // Reached only when the call returns normally, which would mean a cut-down copy was
        // accepted.
        ADD_FAILURE() << "a graph that can't be copied whole must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("The type must be serializable."), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("source"), std::string::npos);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(UniversalParamTest, PickOneAsWeightListDrawsByIntParam) {
    EXPECT_EQ(UniversalParam::PickOneAsWeightList({}), UniversalParam{});
    // A fixed seed gives the same thousand draws on each run, so the ratio check can't fail by
    // chance now and then.
    eng::Random::InitState(7);
    // The second field is the weight. The weights add up to 10, so about 100 of the 1000 draws
    // should be "rare" and 900 "common", and "never" must not come up.
    const std::vector<UniversalParam> list{{"never", 0, 0}, {"rare", 1, 0}, {"common", 9, 0}};
    int rare = 0, common = 0;
    for (int i = 0; i < 1000; ++i) {
        auto p = UniversalParam::PickOneAsWeightList(list);
        ASSERT_NE(p.StrParam, "never");
        rare += p.StrParam == "rare";
        common += p.StrParam == "common";
    }
    EXPECT_EQ(rare + common, 1000);
    // With 1000 draws in total this holds as long as "rare" stays below 200, about twice its
    // expected share.
    EXPECT_GT(common, rare * 4);
}

}  // namespace
