// A fixture elite fight won on the headless screen: the fight-won panel with fragments, money,
// an artifact, the card pick and an item, then the open card pick, written where a new user
// finds them after scripts/test.
#include <cstdio>
#include <filesystem>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_run/AwardItemDrops.h"

namespace {

TEST_F(AwardTest, AWonEliteFightShowsItsAwardsAndTheCardPickOnScreen) {
    // The hook is replaced before the fight starts so that the win yields one known item, which
    // accounts for the Item row expected below. Without a loader the list holds one null entry.
    AwardItemDrops::ProduceItemsOnFightWin = [] {
        auto& loader = GameAPPGlobal::ItemV3Loader;
        return std::vector<std::shared_ptr<ItemsV3Define>>{loader ? loader->GetDefine("item_hpRegen", true) : nullptr};
    };
    StageCtrl* stage = EnterFight(EStageType::Elite, "Money", {2, 2}, {2, 2});
    ASSERT_NE(stage, nullptr);
    eng::Engine::StepFrames(60);
    // The win: every enemy gone, nothing arriving later.
    stage->CleanDelayToBorn();
    // The enemies are destroyed at once rather than at the end of the frame, so the next step
    // already sees an empty field.
    for (Enemy* e : stage->GetAllEnemies(false)) eng::DestroyImmediate(e->gameObject());
    // OpenPanel is not called here: the stage has to notice the win and open the panel itself. The
    // loop stops as soon as it does, or gives up after 900 frames.
    for (int i = 0; i < 900 && !Panel()->gameObject()->activeSelf(); ++i) eng::Engine::Step();
    ASSERT_TRUE(Panel()->gameObject()->activeSelf()) << "the win opens the fight-won panel";
    eng::Engine::StepFrames(90);  // the fade-in
    // Comparing whole vectors checks the order and the number of rows as well as their kinds.
    EXPECT_EQ(ItemKinds(), (std::vector<std::string>{"LAFrag", "Money", "LA", "CardPick", "Item"}));

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string panelShot = std::string(CG_SCREENS_DIR) + "/fight_won_awards.png";
    // Drawing right before saving makes the picture show the state just checked.
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(panelShot));
    // The size only rules out an empty or stub file. What the picture shows is not checked here.
    EXPECT_GT(std::filesystem::file_size(panelShot), 1000u);

    Click(First<UIStageAwardCategoryItem_CardPick>()->gameObject());
    ASSERT_TRUE(Pick()->gameObject()->activeSelf());
    eng::Engine::StepFrames(30);
    {
        SCOPED_TRACE("the open card pick");
        // Its backdrop hides the fight-won panel below it whole: nothing of the panel reads
        // through, so the two overlays never stack.
        auto* backdrop = Pick()->gameObject()->FindComponent<eng::Image>("ImgBG");
        ASSERT_NE(backdrop, nullptr);
        // Layout is brought up to date first, because the rectangles read below would otherwise be
        // those of an earlier pass.
        eng::Canvas::ForceUpdateCanvases();
        const eng::Rect b = backdrop->rectTransform()->screenRect();
        EXPECT_TRUE(b.x <= 0 && b.y <= 0 && b.x + b.w >= eng::Screen::width() && b.y + b.h >= eng::Screen::height());
        EXPECT_GE(backdrop->color.a, 0.99f) << "opaque";
        // Its readable parts lie on the screen, none over another.
        std::vector<std::pair<std::string, eng::Rect>> parts;
        // A name that is missing or inactive is passed over, since not every button need be shown.
        // The minimum count below keeps the overlap check from passing on a nearly empty list.
        for (const char* name : {"TxtTitle", "TxtMoneyCaption", "TxtMoney", "BtnConfirm", "GOReturnBtn", "GOCancelBtn"})
            if (eng::GameObject* go = Pick()->gameObject()->Find(name); go && go->activeInHierarchy())
                parts.push_back({name, eng::RectTransform::Of(go)->screenRect()});
        for (auto* card : Pick()->SlotsParent->GetComponentsInChildren<UIPlayerCardV3>(false))
            parts.push_back({card->gameObject()->name(), eng::RectTransform::Of(card->gameObject())->screenRect()});
        for (auto* card : Pick()->CardsBaseDispParent->GetComponentsInChildren<UIPlayerCardV3>(false))
            parts.push_back({card->gameObject()->name(), eng::RectTransform::Of(card->gameObject())->screenRect()});
        EXPECT_GE(parts.size(), 6u);
        const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
        for (size_t i = 0; i < parts.size(); ++i) {
            const eng::Rect& a = parts[i].second;
            // Half a pixel of tolerance on each side absorbs rounding in the layout.
            EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.w <= w + 0.5f && a.y + a.h <= h + 0.5f)
                << parts[i].first << " off the screen";
            // Starting at i + 1 compares each pair once and never a part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const eng::Rect& o = parts[j].second;
                // Two parts collide only if they overlap by more than half a pixel on both axes.
                // With one spanning 0 to 100 across, a neighbour starting at 99.6 passes, since
                // 99.6 is not below 99.5, while one starting at 99 counts as overlapping if their
                // heights meet too.
                EXPECT_FALSE(a.x < o.x + o.w - 0.5f && o.x < a.x + a.w - 0.5f && a.y < o.y + o.h - 0.5f &&
                             o.y < a.y + a.h - 0.5f)
                    << parts[i].first << " over " << parts[j].first;
            }
        }
    }
    const std::string pickShot = std::string(CG_SCREENS_DIR) + "/card_award_pick.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(pickShot));
    EXPECT_GT(std::filesystem::file_size(pickShot), 1000u);
    // The paths are printed so that the pictures can be found from the test output.
    std::printf("The fight-won awards: %s\nThe card pick: %s\n", panelShot.c_str(), pickShot.c_str());
}

}  // namespace
