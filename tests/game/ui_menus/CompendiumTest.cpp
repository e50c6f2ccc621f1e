// The compendium opened from the title: what the profile's counts show, the frames a build costs,
// inspections counting as received and written once at closing, the artifact pad and its tip, and
// the three pages saved to build/<preset>/screens/compendium_*.png.
#include "CompendiumFixture.h"

namespace {

// The expected numbers show how the value is put together: a group times 100000 plus a rank for
// quality, where Legend is 1, Advanced 2 and Normal 3. Attack is split by subtype, with Model in
// group 1 and both Act and Auxiliary in group 2. Ability and Summon share group 5. An Advanced
// Attack card of subtype Act therefore gives 200002.
TEST(CompendiumCardSort, GroupsByTypeThenQuality) {
    struct Case {
        ECardMainType main;
        ECardSubType sub;
        ECardQuality quality;
        int value;
    } cases[] = {{ECardMainType::Attack, ECardSubType::Model, ECardQuality::Legend, 100001},
                 {ECardMainType::Attack, ECardSubType::Model, ECardQuality::Normal, 100003},
                 {ECardMainType::Attack, ECardSubType::Act, ECardQuality::Advanced, 200002},
                 {ECardMainType::Attack, ECardSubType::Auxiliary, ECardQuality::Normal, 200003},
                 {ECardMainType::DefRegenImprove, ECardSubType::Model, ECardQuality::Normal, 300003},
                 {ECardMainType::Tactics, ECardSubType::Act, ECardQuality::Legend, 400001},
                 {ECardMainType::Ability, ECardSubType::Model, ECardQuality::Normal, 500003},
                 {ECardMainType::Summon, ECardSubType::Model, ECardQuality::Advanced, 500002}};
    for (const Case& c : cases) {
        CardV3Define card;
        card.Base.MainType = c.main;
        card.Base.SubType = c.sub;
        card.Base.Quality = c.quality;
        // The expected value is streamed as well, so a failure inside the loop names the row it
        // came from.
        EXPECT_EQ(UILibCards::GetCardSortVal(card), c.value) << c.value;
    }
}

TEST_F(CompendiumTest, CountsDecideTheLookAndAClickReceivesTheCardOnce) {
    const std::vector<std::string> keys = CardKeysOf("Warrior_Hero");
    ASSERT_GE(keys.size(), 4u);
    // Seen once, never taken: new. Taken: shown without mark whatever was seen. Neither: a placeholder.
    Stat().AddVisitedCount(Cat::Card, keys[0]);
    Stat().AddReceivedCount(Cat::Card, keys[1]);
    Stat().AddVisitedCount(Cat::Card, keys[2]);
    Stat().AddReceivedCount(Cat::Card, keys[2]);
    const auto info = UILibCards::GetCardsInfoOfCharactor("Warrior_Hero");
    ASSERT_NE(info, nullptr);
    // keys[1] has only a received count and is still among the three, so having received a card is
    // enough to count as having seen it.
    EXPECT_EQ(info->VisitedCards.size(), 3u);
    EXPECT_EQ(info->TipNewThings, std::set<std::string>{keys[0]});
    // Only a lower bound, as the page may list more cards than CardKeysOf returns. The exact total
    // is checked against AllThings on the next line.
    EXPECT_GE(info->TotalAmount, static_cast<int>(keys.size()));
    EXPECT_EQ(info->AllThings.size(), static_cast<size_t>(info->TotalAmount));

    OpenFromTitle();
    EXPECT_EQ(Cards()->ShownEntries().size(), static_cast<size_t>(info->TotalAmount));
    int placeholders = 0;
    // IsVisited is negated and added as 0 or 1, so the sum is the number of entries without a
    // face. With 20 cards and the three counted above it must be 17.
    for (UIWikiEntryObj* e : Cards()->ShownEntries()) placeholders += !e->IsVisited();
    EXPECT_EQ(placeholders, info->TotalAmount - 3);
    EXPECT_EQ(Cards()->TxtProgress->text,
              eng::Localization::Translate("ui_fullLibProgress") + ": 3/" + std::to_string(info->TotalAmount));
    UIWikiCardObj* fresh = CardEntry(keys[0]);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GOTipNew->activeSelf());
    EXPECT_FALSE(CardEntry(keys[1])->GOTipNew->activeSelf());
    EXPECT_FALSE(CardEntry(keys[2])->GOTipNew->activeSelf());

    // One tap has several effects at once: the detail view opens on this card, the received count
    // goes from 0 to 1, the statistics become dirty and the mark goes out. The count change is
    // what turns a new card into a known one.
    Tap(fresh->UICard->gameObject());
    EXPECT_TRUE(Shown(Canvas()->CardV3View.Get()));
    EXPECT_EQ(Canvas()->CardV3View->cardDefine->Base.LocNameKey, keys[0]);
    EXPECT_EQ(Stat().GetReceivedCount(Cat::Card, keys[0]), 1);
    EXPECT_TRUE(Wiki()->IsStatDirty);
    EXPECT_FALSE(fresh->GOTipNew->activeSelf());
    Canvas()->CardV3View->CloseMe();

    // The mark never comes back, and the statistics are written once, at the closing.
    Cards()->ShowCardsOfWarriorDefense();
    WaitBuilt(Cards());
    Cards()->ShowCardsOfWarriorHero();
    WaitBuilt(Cards());
    // The entry is looked up by key again instead of through fresh, because the two rebuilds in
    // between need not show the card in the same object.
    ASSERT_NE(CardEntry(keys[0]), nullptr);
    EXPECT_FALSE(CardEntry(keys[0])->GOTipNew->activeSelf());
    // The inspection has only marked the statistics dirty so far. Tab changes and rebuilds must
    // not write them; closing the panel does, and it clears the flag too.
    EXPECT_EQ(stat->writes, 0);
    Tap(Wiki()->gameObject()->Find("BtnClose"));
    EXPECT_FALSE(Shown(Wiki()));
    EXPECT_EQ(stat->writes, 1);
    EXPECT_FALSE(Wiki()->IsStatDirty);
    // Without an inspection nothing is written; the second opening shows no cover.
    Tap(CoverButton("BtnWiki"));
    EXPECT_FALSE(Shown(Wiki()->GOLoading.Get()));
    Wiki()->CloseMe();
    EXPECT_EQ(stat->writes, 1);
}

// With 20 cards and three received, the first build takes 3 + 17 = 20 frames. After a fourth is
// received the next one takes 1 + 16 = 17, because the three faces made before are free and only
// the new face and the placeholders still cost a frame.
TEST_F(CompendiumTest, ARebuildCostsFramesOnlyForKeysShownForTheFirstTime) {
    const std::vector<std::string> hero = CardKeysOf("Warrior_Hero");
    for (size_t i = 0; i < 3; ++i) Stat().AddReceivedCount(Cat::Card, hero[i]);
    OpenFromTitle();
    const int total = UILibCards::GetCardsInfoOfCharactor("Warrior_Hero")->TotalAmount;
    // The first build: three faces and every placeholder, a frame each.
    EXPECT_EQ(Cards()->LastBuildFrames, total);
    // Placeholders come from the pool and still take their frame; known faces take none.
    Stat().AddReceivedCount(Cat::Card, hero[3]);
    // Asking for the page already on display still starts a build, which is how the card received
    // just now gets its face.
    Cards()->ShowCardsOfWarriorHero();
    WaitBuilt(Cards());
    EXPECT_EQ(Cards()->LastBuildFrames, 1 + (total - 4));

    // A request while a build runs is dropped; the running build ends with its own record.
    Cards()->ShowCardsOfWarriorDefense();
    // One frame puts the build under way without finishing it. The assertion after it matters:
    // were the build already over, the next request would be accepted and the test would check
    // something else.
    eng::Engine::Step();
    ASSERT_TRUE(Cards()->IsBuilding());
    Cards()->ShowSPCards();
    WaitBuilt(Cards());
    // The number of entries must be that of Warrior_Defense, the page asked for first, and not
    // that of the special cards whose request came in between.
    EXPECT_EQ(Cards()->ShownEntries().size(),
              static_cast<size_t>(UILibCards::GetCardsInfoOfCharactor("Warrior_Defense")->TotalAmount));
    EXPECT_TRUE(Cards()->GOPageScrollView->activeSelf());
}

// The loaded card definitions are altered for one query and then put back. Each altered card
// isolates one rule: the initial card loses every pool reason to be listed, and the other card,
// which has a positive pool amount, gets the SP type.
TEST_F(CompendiumTest, InitialCardsCountWhateverTheirPoolAndSpecialCardsStayOffTheCharacterPage) {
    PlayerCharactorDefine* def = GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero");
    ASSERT_FALSE(def->InitCards.empty());
    std::shared_ptr<CardV3Define> initial, other;
    for (auto& c : *GameAPPGlobal::CardV3Loader->GetAllCardDefinesOfCharactor("Warrior_Hero")) {
        if (!initial && c->Base.LocNameKey == def->InitCards[0]) initial = c;
        if (!other && c->Base.LocNameKey != def->InitCards[0] && c->CardPoolConf.AmtInPool > 0) other = c;
    }
    ASSERT_TRUE(initial && other);
    // Both old values are kept because the loader hands out the definitions by shared pointer, so
    // a change made here is seen by everything else that reads them.
    const auto pool = initial->CardPoolConf;
    const auto type = other->Base.MainType;
    // With an amount of 0 and ShowInLibIfAmt0 off, the card's place in InitCards is all that can
    // keep it on the page.
    initial->CardPoolConf.AmtInPool = 0;
    initial->CardPoolConf.ShowInLibIfAmt0 = false;
    other->Base.MainType = ECardMainType::SP;
    const auto info = UILibCards::GetCardsInfoOfCharactor("Warrior_Hero");
    // Restored before the checks. info was filled while the changes held, so its key set still
    // shows their effect.
    initial->CardPoolConf = pool;
    other->Base.MainType = type;
    EXPECT_EQ(info->AllThings.count(initial->Base.LocNameKey), 1u);
    EXPECT_EQ(info->AllThings.count(other->Base.LocNameKey), 0u);
}

TEST_F(CompendiumTest, ALockedOrUnknownCharacterShowsTheInaccessibleMarkerWithTheHint) {
    OpenFromTitle();
    PlayerCharactorDefine* def = GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Vagrant");
    ASSERT_NE(def, nullptr);
    const bool was = def->IsLockedInEA;
    def->IsLockedInEA = true;
    Cards()->ShowCardsOfWarriorVagrant();
    // The flag is put back straight after the call and the marker is checked without waiting for a
    // build, so the locked state has to be decided inside ShowCardsOfWarriorVagrant itself.
    def->IsLockedInEA = was;
    EXPECT_TRUE(Cards()->GOPageInaccessable->activeSelf());
    EXPECT_FALSE(Cards()->GOPageScrollView->activeSelf());
    EXPECT_FALSE(Cards()->TxtProgress->gameObject()->activeSelf());
    EXPECT_TRUE(Cards()->TxtRightclickTip->gameObject()->activeSelf());
    // An unknown key yields a null pointer and not an empty result, so callers have to test it
    // before reading any member.
    EXPECT_EQ(UILibCards::GetCardsInfoOfCharactor("NoSuchCharacter"), nullptr);
    // The special tab hides the hint and counts only special cards, unsorted, without marks.
    Cards()->ShowSPCards();
    WaitBuilt(Cards());
    EXPECT_FALSE(Cards()->TxtRightclickTip->gameObject()->activeSelf());
    EXPECT_FALSE(Cards()->GOPageInaccessable->activeSelf());
    const auto sp = UILibCards::GetSPCardsInfo();
    EXPECT_TRUE(sp->TipNewThings.empty());
    for (const auto& key : sp->AllThings)
        EXPECT_EQ(GameAPPGlobal::CardV3Loader->SPCardDict.count(key), 1u) << key;
}

TEST_F(CompendiumTest, TheArtifactPageLeavesOutItsBlackListAndItsPadShowsTheKeywords) {
    auto& loader = *GameAPPGlobal::LegendArtifactLoader;
    auto it = loader.CharactorLADict().find("Warrior_Hero");
    ASSERT_NE(it, loader.CharactorLADict().end());
    // Two artifacts are needed: the first is put on the black list, and the second is the fallback
    // when none has enough keywords.
    ASSERT_GE(it->second.size(), 2u);
    PlayerCharactorDefine* def = GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero");
    const auto black = def->BlackLAInLib;
    const std::string hidden = it->second[0]->Key;
    def->BlackLAInLib.push_back(hidden);
    auto info = UILibArtifacts::GetCharactorLAInfo("Warrior_Hero");
    // The list is put back before the assertion on info, since a failed ASSERT leaves the test at
    // once and would keep the artifact hidden in the shared definition.
    def->BlackLAInLib = black;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->AllThings.count(hidden), 0u);
    EXPECT_EQ(info->TotalAmount, static_cast<int>(info->AllThings.size()));

    // A seen artifact with keyword tips: selecting it fills the pad, counts it and clears its mark.
    std::shared_ptr<LegendArtifactDefine> la;
    // At least two keywords are wanted so that the tip has both its title part and a further row
    // to check. The first match is kept, as la is no longer null afterwards.
    for (const auto& a : it->second)
        if (!la && a->ExtraTips.size() >= 2) la = a;
    if (!la) {
        la = it->second[1];
        la->ExtraTips = {KeyDescParam{"w_card", ""}, KeyDescParam{"ui_close", ""}};
    }
    // A seen count without a received count puts the artifact in the new state, so the mark is lit
    // before the selection and can be watched going out.
    Stat().AddVisitedCount(Cat::LA, la->Key);
    OpenFromTitle();
    Tap(Wiki()->GOMainPanel->Find("BtnTabArtifacts"));
    UILibArtifacts* page = Wiki()->LibArtifacts.Get();
    ASSERT_TRUE(Shown(page));
    Tap(page->gameObject()->Find("Btn_Warrior_Hero"));
    WaitBuilt(page);
    UIWikiArtifactObj* entry = nullptr;
    // The page hands out entries by their base type, so each is cast back. UILA is tested before
    // its key is read because an entry may have none.
    for (UIWikiEntryObj* e : page->ShownEntries())
        if (auto* a = dynamic_cast<UIWikiArtifactObj*>(e); a && a->UILA && a->UILA->DataDefine->Key == la->Key) entry = a;
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GOTipNew->activeSelf());
    entry->SelectMe();
    EXPECT_FALSE(entry->GOTipNew->activeSelf());
    EXPECT_TRUE(entry->GOSelect->activeSelf());
    EXPECT_EQ(Stat().GetReceivedCount(Cat::LA, la->Key), 1);
    UIWikiObjDetailPad* pad = page->DetailPad.Get();
    EXPECT_TRUE(pad->GOContent->activeSelf());
    EXPECT_EQ(pad->TxtName->text, eng::Localization::Translate(la->Key));
    EXPECT_EQ(pad->TxtDesc->text, eng::Localization::Translate(la->Key + "_desc"));
    // The expected rows are the translated keys in the order of ExtraTips, so the comparison
    // checks the order as well as the texts.
    std::vector<std::string> rows;
    for (const auto& t : la->ExtraTips) rows.push_back(eng::Localization::Translate(t.Key));
    EXPECT_EQ(pad->KeywordTexts(), rows);
    // The pointer on the pad: the first keyword as title and text, then a row per further one.
    eng::PointerEventData enter;
    pad->OnPointerEnter(enter);
    UIItemTip* tip = Canvas()->ItemTip.Get();
    ASSERT_TRUE(Shown(tip));
    EXPECT_EQ(tip->Blocks().size(), la->ExtraTips.size());
    pad->OnPointerExit(enter);
    EXPECT_FALSE(Shown(tip));
    // A placeholder selected cleans the pad and counts nothing.
    for (UIWikiEntryObj* e : page->ShownEntries())
        if (!e->IsVisited()) {
            static_cast<UIWikiArtifactObj*>(e)->SelectMe();
            break;
        }
    EXPECT_FALSE(pad->GOContent->activeSelf());
}

// With 10 items and one of them seen, the first showing takes 1 + 9 = 10 frames. After a second is
// received it takes 1 + 8 = 9, since the first face is already there.
TEST_F(CompendiumTest, TheItemPageRebuildsOnEveryShowingAndPaysOnlyForNewFaces) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : GameAPPGlobal::ItemV3Loader->dict) keys.push_back(v->Key);
    ASSERT_GE(keys.size(), 3u);
    Stat().AddVisitedCount(Cat::Item, keys[0]);
    OpenFromTitle();
    UILibItemV3* page = Wiki()->LibItems.Get();
    Wiki()->ShowItemsTab();
    WaitBuilt(page);
    const int total = static_cast<int>(keys.size());
    EXPECT_EQ(page->LastBuildFrames, total);
    // Leaving for the cards and coming back is the only trigger for the second build; the test
    // never asks the item page for one directly.
    Wiki()->ShowCardsTab();
    Stat().AddReceivedCount(Cat::Item, keys[1]);
    Wiki()->ShowItemsTab();
    WaitBuilt(page);
    EXPECT_EQ(page->LastBuildFrames, 1 + (total - 2));
    // One item was merely seen and the other merely received. Both count as progress, hence 2.
    EXPECT_EQ(page->TxtProgress->text,
              eng::Localization::Translate("ui_fullLibProgress") + ": 2/" + std::to_string(total));
}

TEST_F(CompendiumTest, APanelClosedDuringItsStartUpShowsItsPageWhenOpenedAgain) {
    Tap(CoverButton("BtnWiki"));
    // Makes sure the cover is still up, so that the close on the next line really interrupts the
    // start-up.
    ASSERT_TRUE(Shown(Wiki()->GOLoading.Get()));
    Wiki()->CloseMe();
    // Frames pass with the panel closed, so the second opening has to cope with a start-up that
    // was cut off and not just continue in the same frame.
    eng::Engine::StepFrames(3);
    Tap(CoverButton("BtnWiki"));
    eng::Engine::StepFrames(5);
    EXPECT_FALSE(Shown(Wiki()->GOLoading.Get()));
    EXPECT_TRUE(Shown(Wiki()->GOMainPanel.Get()));
    EXPECT_TRUE(Cards()->HasInitOK());
}

class CompendiumShotTest : public MenuShotTest<CompendiumTest> {};

TEST_F(CompendiumShotTest, ThreePages) {
    const std::vector<std::string> hero = CardKeysOf("Warrior_Hero");
    // Up to five cards get faces, and the last key is only seen. With more than five cards the
    // picture therefore holds known cards, a marked new one and placeholders.
    for (size_t i = 0; i < hero.size() && i < 5; ++i) Stat().AddReceivedCount(Cat::Card, hero[i]);
    Stat().AddVisitedCount(Cat::Card, hero.back());
    // The break leaves after the first artifact. Written as a loop, it also copes with an empty
    // list.
    for (const auto& la : GameAPPGlobal::LegendArtifactLoader->CommLADict()) {
        Stat().AddVisitedCount(Cat::LA, la->Key);
        break;
    }
    int n = 0;
    for (const auto& [k, v] : GameAPPGlobal::ItemV3Loader->dict)
        if (n++ < 4) Stat().AddReceivedCount(Cat::Item, v->Key);
    OpenFromTitle();
    Save("compendium_cards.png");
    Tap(Wiki()->GOMainPanel->Find("BtnTabArtifacts"));
    Tap(Wiki()->LibArtifacts->gameObject()->Find("Btn_CommLA"));
    WaitBuilt(Wiki()->LibArtifacts.Get());
    // Taps the first entry that has a face, because selecting a placeholder would leave the pad
    // empty in the picture and fail the check below.
    for (UIWikiEntryObj* e : Wiki()->LibArtifacts->ShownEntries())
        if (e->IsVisited()) {
            Tap(e->gameObject());
            break;
        }
    EXPECT_TRUE(Wiki()->LibArtifacts->DetailPad->GOContent->activeSelf());
    Save("compendium_artifacts.png");
    Tap(Wiki()->GOMainPanel->Find("BtnTabItems"));
    WaitBuilt(Wiki()->LibItems.Get());
    for (UIWikiEntryObj* e : Wiki()->LibItems->ShownEntries())
        if (e->IsVisited()) {
            Tap(e->gameObject());
            break;
        }
    EXPECT_TRUE(Wiki()->LibItems->DetailPad->GOContent->activeSelf());
    Save("compendium_items.png");
}

}  // namespace
