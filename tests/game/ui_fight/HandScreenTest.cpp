// Renders a fixture hand to build/<preset>/screens/hand.png, to look at: one card selected, one
// locked, one on its full face.
#include <cstdio>
#include <filesystem>

#include "HandFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

TEST_F(HandTest, AFixtureHandWithASelectedALockedAndAFullCardRendersToAPng) {
    eng::SceneManager::FindObjectOfType<eng::Camera>()->backgroundColor = {0.06f, 0.07f, 0.1f, 1};
    // Locking a card needs a lock to spend, so one is granted before the fight starts.
    sess.UsableCardLockAmt = 1;
    StartFight({});
    CardPtr sel = Card("pc_c1_attMid", ECardMainType::Attack, ECardSubType::Model, 1);
    CardPtr locked = Card("pc_c1_defenseBase", ECardMainType::DefRegenImprove, ECardSubType::Act, 1);
    CardPtr full = Card("pc_c1_attLight", ECardMainType::Attack, ECardSubType::Act, 1);
    Insert({Card("pc_c1_stabbingAction", ECardMainType::Tactics, ECardSubType::Act, 0), sel, full, locked,
            Card("pc_c1_strikesFirstX", ECardMainType::Attack, ECardSubType::Act, 2)});
    ToPlay();
    eng::Engine::Step();
    Widget(sel)->RunTapEvent();
    auto* lockSlot = hand->GetSlotOfCardDefine(locked.get());
    lockSlot->ShowCardLock();
    // This call toggles the lock, so it is made exactly once; a second call would unlock the card
    // again.
    lockSlot->HandCardLock->CheckAndSwitch();
    Widget(full)->AnimToFull();
    // Lets the selection, lock and full-face animations run out, so that the checks and the
    // picture see the hand at rest.
    Settle(1);
    ASSERT_TRUE(Widget(full)->IsFullDisp());
    ASSERT_TRUE(lockSlot->IsLocked());

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/hand.png";
    // Draws the settled hand first, so the saved picture is of this state and not of an earlier
    // frame.
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    // Only tells a real picture from an empty or stub file; how the hand looks is judged by eye.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The fixture hand: %s\n", path.c_str());
    // The selected card stands higher than its neighbours.
    EXPECT_GT(UIPosOf(Widget(sel)->gameObject()).y, UIPosOf(Widget(locked)->gameObject()).y + 20);
}

}  // namespace
