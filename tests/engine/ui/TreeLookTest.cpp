// A tree's look put back: what changed returns, what was added goes, and a tree that lost a
// captured part is refused as it stands.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TreeLook.h"

using namespace eng;

namespace {

// Builds a small widget tree and captures its look, so each test starts from the same known state:
// a coloured face, a label reading "new" and a child that is switched off. Whatever SetUp sets
// before the capture is what Restore must bring back.
class TreeLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        root = GameObject::Create("Widget");
        root->AddComponent<Canvas>();
        face = GameObject::Create("Face", root)->AddComponent<Image>();
        face->color = Color{0.2f, 0.4f, 0.6f, 1};
        label = GameObject::Create("Label", root)->AddComponent<Text>();
        label->text = "new";
        mark = GameObject::Create("Mark", root);
        mark->SetActive(false);
        // Capture comes last in SetUp, since a value set after it would count as a change and be
        // undone by Restore.
        look.Capture(root);
    }
    void TearDown() override { Engine::Reset(); }

    GameObject* root = nullptr;
    Image* face = nullptr;
    Text* label = nullptr;
    GameObject* mark = nullptr;
    TreeLook look;
};

TEST_F(TreeLookTest, RestoreUndoesChangesAndRemovesAdditions) {
    face->color = Color::White();
    face->SetStateTint(Color{0.5f, 0.5f, 0.5f, 1});
    face->rectTransform()->anchoredPosition = {30, 40};
    face->gameObject()->transform().SetLocalScale({0.3f, 0.3f});
    face->SetEnabled(false);
    label->text = "used";
    // Puts Label ahead of Face, so child 0 is no longer the face until Restore reorders the
    // siblings.
    label->gameObject()->SetAsFirstSibling();
    mark->SetActive(true);
    auto* added = GameObject::Create("Tip", mark);
    auto* group = root->AddComponent<CanvasGroup>();
    group->alpha = 0.2f;

    ASSERT_TRUE(look.Restore());
    EXPECT_EQ(face->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(face->stateTint(), Color::White());
    EXPECT_EQ(face->rectTransform()->anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(face->gameObject()->transform().localScale(), (Vec2{1, 1}));
    EXPECT_TRUE(face->enabled());
    EXPECT_EQ(label->text, "new");
    EXPECT_EQ(root->GetChild(0), face->gameObject()) << "the siblings' order is back";
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(added->activeSelf());
    EXPECT_EQ(group->alpha, 1) << "an added fade is harmless until it goes";
    // Restore only switches the added object off; it is destroyed in the next Step. The raw
    // pointers can still be read here but not after the Step, so the Refs are taken now to see the
    // objects go.
    Ref<GameObject> tip(added);
    Ref<CanvasGroup> fade(group);
    Engine::Step();
    EXPECT_FALSE(tip) << "what was added to the tree is destroyed";
    EXPECT_FALSE(fade);
    EXPECT_TRUE(look.Restore()) << "and it may be put back again";
}

TEST_F(TreeLookTest, ATreeThatLostAPartIsRefused) {
    label->text = "used";
    // Removes the captured part at once, without waiting for a Step, so Restore meets a tree with
    // a part missing and must refuse before it touches the label.
    DestroyImmediate(mark);
    EXPECT_FALSE(look.Restore());
    EXPECT_EQ(label->text, "used") << "nothing changed";
    TreeLook none;
    EXPECT_FALSE(none.Restore());
}

}  // namespace
