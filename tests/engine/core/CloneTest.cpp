/*
 * Checks cloning of an object tree by building a small source, copying it and comparing the two.
 * Part carries plain state and counts its wakes, Holder carries references to follow or leave
 * alone, and Unique is a component that can't be copied. The fixture resets the engine around each
 * test, so objects of one test don't reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
struct Part : Component {
    int hp = 3;
    int awakes = 0;
    void Awake() override { ++awakes; }
};
// Holds references into its own tree and out of it.
struct Holder : Component {
    Ref<Part> own;
    Ref<GameObject> child;
    std::vector<Ref<Part>> parts;
    Ref<Part> outside;
    Part* raw = nullptr;
};
// A unique_ptr member deletes the implicit copy constructor, which is what makes this component
// impossible to clone.
struct Unique : Component {
    std::unique_ptr<int> value = std::make_unique<int>(1);
};

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(CloneTest, ACopyKeepsItsStateAndPointsIntoItself) {
    auto* world = GameObject::Create("World")->AddComponent<Part>();
    auto* root = GameObject::Create("Root");
    auto* arm = GameObject::Create("Arm", root);
    auto* armPart = arm->AddComponent<Part>();
    armPart->hp = 9;
    auto* h = root->AddComponent<Holder>();
    h->own = root->AddComponent<Part>();
    h->child = arm;
    // One list holds a part inside the tree and one outside it, so following references must be
    // decided per element.
    h->parts = {armPart, world};
    h->outside = world;
    h->raw = armPart;
    // Switched off only after its part woke, so the copied count starts at 1.
    arm->SetActive(false);

    GameObject* copy = GameObject::Clone(root, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    GameObject* copyArm = copy->Find("Arm");
    ASSERT_NE(copyArm, nullptr);
    EXPECT_NE(copyArm, arm);
    EXPECT_FALSE(copyArm->activeSelf());
    auto* copyArmPart = copyArm->GetComponent<Part>();
    ASSERT_NE(copyArmPart, nullptr);
    EXPECT_EQ(copyArmPart->hp, 9);
    EXPECT_EQ(ch->own.Get(), copy->GetComponent<Part>());
    EXPECT_EQ(ch->child.Get(), copyArm);
    EXPECT_EQ(ch->parts[0].Get(), copyArmPart);
    EXPECT_EQ(ch->parts[1].Get(), world) << "outside the tree: the same object";
    EXPECT_EQ(ch->outside.Get(), world);
    EXPECT_EQ(ch->raw, armPart) << "raw pointers are copied as they stand";
    // Field values are copied (the source woke once), and the copy wakes as a new object once
    // active: the inactive arm not yet.
    EXPECT_EQ(copy->GetComponent<Part>()->awakes, 2);
    EXPECT_EQ(copyArmPart->awakes, 1);

    // The copy is its own: destroying the source leaves it whole.
    DestroyImmediate(root);
    // Had these still pointed into the source, they would read null now.
    EXPECT_TRUE(ch->own);
    EXPECT_TRUE(ch->child);
}

TEST_F(CloneTest, AComponentThatCantBeCopiedIsRefusedWithOneLine) {
    auto* root = GameObject::Create("Root");
    GameObject::Create("Box", root)->AddComponent<Unique>();
    std::vector<std::string> errors;
    // The listener spans both CanClone and Clone, so the single error expected below is the total
    // of the two calls.
    int id = Log::AddListener([&](LogLevel l, const std::string& t, const std::string&) {
        if (l >= LogLevel::Error) errors.push_back(t);
    });
    EXPECT_FALSE(root->CanClone());
    EXPECT_EQ(GameObject::Clone(root, nullptr), nullptr);
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Box' (Unique)"), std::string::npos) << errors[0];
    EXPECT_EQ(GameObject::Clone(nullptr, nullptr), nullptr);
}
}  // namespace
