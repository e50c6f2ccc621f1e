// A new run's state written from a character definition, the profile's talents and the
// developer configuration.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/ProfileFixture.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"

namespace {
const char* const kHPTalents[] = {"talV3_initMaxHPPercentWarrior", "talV3_initMaxHPPercentWizard",
                                  "talV3_initMaxHPPercentTrickster"};

// Gives a test an open profile slot, five talents with known effects, the developer configuration
// and a freshly initialised run in sess. A test sets talent levels and developer settings first,
// then writes the character into the run, because the values are read during that call.
class NewRunSetup : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Talents whose levels give known values: level 1 is 10, level 2 is 15, level 3 is 0.
        auto conf = std::make_shared<UpgradeListDefConfSO>();
        for (const char* key : kHPTalents) conf->UpgradeItems.push_back(Talent(key, {10, 15, 0}));
        // Level 2 of this talent and of the next has a negative effect, which lets a test check
        // that such a value takes nothing away.
        conf->UpgradeItems.push_back(Talent("talV3_moreItemSlot", {1, -3}));
        conf->UpgradeItems.push_back(Talent("talV3_initMoney", {25, -5}));
        GameAPPGlobal::Conf_Talent = conf;
        OpenSlot(0);
        dev = GameDevCtrl::CurrDevConf();
        ASSERT_NE(dev, nullptr);
        sess = std::make_shared<NormalModeSessionData>();
        sess->InitOnNewSession();
    }

    static UpgradeItem Talent(const char* key, std::vector<int> values) {
        UpgradeItem t;
        t.NameKey = key;
        // The entry at index 0 belongs to level 1; level 0 has no entry. The price is 0 because
        // these tests set levels directly.
        for (int v : values) t.ParamForLevels.push_back({v, 0});
        return t;
    }
    // Returns the entry of the shared character table, not a copy, so a change made to that entry
    // elsewhere shows through this pointer.
    static const PlayerCharactorDefine* Charactor(const std::string& key) {
        return GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey(key);
    }
    // Keys come in backpack order with duplicates kept, so a comparison checks order and number of
    // copies as well as content.
    std::vector<std::string> DeckKeys() const {
        std::vector<std::string> keys;
        for (const auto& card : sess->CardBackpack->allCards) keys.push_back(card->Base.LocNameKey);
        return keys;
    }

    DevConfSO* dev = nullptr;
    std::shared_ptr<NormalModeSessionData> sess;
};
}  // namespace

TEST_F(NewRunSetup, HPGrowsByTheClassTalentRoundedUp) {
    // Warrior_Hero starts from 70: level 1 adds 10 percent, 7, for 77; level 2 adds 15 percent,
    // 10.5 rounded up to 11, for 81. Wizard_Fire starts from 55, and 8.25 rounded up to 9 gives
    // 64.
    struct Case {
        const char* charactor;
        const char* talent;  // null: no talent upgraded
        int level;
        int hp;
    } cases[] = {
        {"Warrior_Hero", nullptr, 0, 70},
        {"Warrior_Hero", "talV3_initMaxHPPercentWarrior", 1, 77},
        {"Warrior_Hero", "talV3_initMaxHPPercentWarrior", 2, 81},  // 10.5 up to 11
        {"Warrior_Hero", "talV3_initMaxHPPercentWarrior", 3, 70},  // an effect of 0
        {"Warrior_Hero", "talV3_initMaxHPPercentWizard", 2, 70},   // another class's talent
        {"Wizard_Fire", "talV3_initMaxHPPercentWarrior", 2, 55},
        {"Wizard_Fire", "talV3_initMaxHPPercentWizard", 2, 64},  // 8.25 up to 9
        {"Trickster_FS", "talV3_initMaxHPPercentTrickster", 1, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.charactor) + " " + (c.talent ? c.talent : "none") + " " + std::to_string(c.level));
        // The profile lives through the whole loop, so a level saved by an earlier case would
        // otherwise count in the next one.
        for (const char* key : kHPTalents) profile->SaveTalent(key, 0);
        if (c.talent) profile->SaveTalent(c.talent, c.level);
        // A new run for each case keeps the HP and cards written by one character out of the next.
        auto run = std::make_shared<NormalModeSessionData>();
        run->InitOnNewSession();
        PlayerCharactorDefine::InitGameSessDataOnSelectThis(Charactor(c.charactor), run.get());
        EXPECT_EQ(run->PlayerMaxHP, c.hp);
        EXPECT_EQ(run->PlayerCurrHP, c.hp);
        EXPECT_EQ(run->CharactorNameKey, c.charactor);
    }
}

TEST_F(NewRunSetup, TheCharactorsValuesTalentsAndDeveloperSettingsMakeTheRun) {
    profile->SaveTalent("talV3_moreItemSlot", 1);
    profile->SaveTalent("talV3_initMoney", 1);
    dev->ExtraMaxAP = 2;
    // Only the first entry adds cards, two copies; the others have an empty key, an amount of 0
    // and a key the card index lacks.
    dev->DebugCards = {{"pc_c1A_simpleAtt", 2, false}, {"", 3, false}, {"pc_none", 0, true}, {"pc_unknown", 1, true}};
    dev->DebugItems = {"item_hpRegenMid"};
    dev->DebugLegendArtifacts = {"", "la_unknownDbg", "la_extraMoney"};
    // A total that is not zero beforehand tells adding to the statistic apart from overwriting it.
    sess->InSessStat.TotalMoneyGet = 10;
    const PlayerCharactorDefine* hero = Charactor("Warrior_Hero");
    ASSERT_NE(hero, nullptr);

    PlayerCharactorDefine::InitGameSessDataOnSelectThis(hero, sess.get());
    EXPECT_EQ(sess->CharactorCategoryKey, "Warrior");
    EXPECT_EQ(sess->CharactorNameKey, "Warrior_Hero");
    EXPECT_EQ(sess->PlayerWalkStepPoint, hero->WalkStepPoint);
    EXPECT_EQ(sess->PlayerMaxAP, hero->AP + 2);
    EXPECT_EQ(sess->PlayerMaxSaveAP, hero->MaxSaveAP);
    EXPECT_EQ(sess->StageHandCardSlotAmt, hero->HandCardAmt);
    EXPECT_EQ(sess->ItemBackpack->MAX_SLOT, hero->ItemSlots + 1);
    EXPECT_EQ(sess->Money, hero->Money + 25);
    EXPECT_EQ(sess->InSessStat.TotalMoneyGet, 10 + hero->Money + 25);

    // The starting cards in order, then two debug copies (a key the card index lacks is
    // skipped); deck numbers run from 1.
    std::vector<std::string> deck = hero->InitCards;
    deck.insert(deck.end(), {"pc_c1A_simpleAtt", "pc_c1A_simpleAtt"});
    EXPECT_EQ(DeckKeys(), deck);
    for (size_t i = 0; i < deck.size(); ++i)
        EXPECT_EQ(sess->CardBackpack->allCards[i]->RuntimeThings->IDInBackpack, static_cast<int>(i) + 1);
    // The counter ends at the last number handed out, not at the next free one.
    EXPECT_EQ(sess->CardBackpack->cardIDInBPIdx, static_cast<int>(deck.size()));

    // Artifacts and items come when the first path map is ready.
    sess->InitAfterPathMapOK();
    std::vector<std::string> las;
    for (const auto& la : sess->LAInventory->LAList) las.push_back(la->Key);
    std::vector<std::string> expectedLA = hero->InitLA;
    expectedLA.push_back("la_extraMoney");  // an unknown key is skipped
    EXPECT_EQ(las, expectedLA);
    // Two slots from the character and one from the talent make three; empty slots stay in the
    // list as null.
    ASSERT_EQ(sess->ItemBackpack->ItemSlots.size(), 3u);
    ASSERT_NE(sess->ItemBackpack->ItemSlots[0], nullptr);
    EXPECT_EQ(sess->ItemBackpack->ItemSlots[0]->Key, "item_hpRegenMid");
    EXPECT_EQ(sess->ItemBackpack->GetItemCount(), 1);
}

TEST_F(NewRunSetup, NegativeTalentValuesAddNothingAndOnlyTheFirstSlotsKeysAreRead) {
    // Level 2 has effects of -3 slots and -5 money; both count as 0, so the character's own values
    // remain.
    profile->SaveTalent("talV3_moreItemSlot", 2);
    profile->SaveTalent("talV3_initMoney", 2);
    // Three keys for two slots: the third is not read, even though the first one is unknown and
    // fills nothing.
    dev->DebugItems = {"item_unknown", "item_hpRegen", "item_hpRegenMid"};
    const PlayerCharactorDefine* hero = Charactor("Warrior_Hero");
    PlayerCharactorDefine::InitGameSessDataOnSelectThis(hero, sess.get());
    EXPECT_EQ(sess->ItemBackpack->MAX_SLOT, hero->ItemSlots);
    EXPECT_EQ(sess->Money, hero->Money);
    EXPECT_EQ(sess->PlayerMaxAP, hero->AP);  // no extra AP configured

    // Two slots read two keys; the unknown one among them still counts.
    sess->InitAfterPathMapOK();
    ASSERT_EQ(sess->ItemBackpack->ItemSlots.size(), 2u);
    // The unknown key uses up one of the two reads but leaves no gap, so the second key's item
    // lands in slot 0 and slot 1 stays empty.
    ASSERT_NE(sess->ItemBackpack->ItemSlots[0], nullptr);
    EXPECT_EQ(sess->ItemBackpack->ItemSlots[0]->Key, "item_hpRegen");
    EXPECT_EQ(sess->ItemBackpack->ItemSlots[1], nullptr);
}

TEST_F(NewRunSetup, RefusalsLogAndWriteNothing) {
    // Works on a copy, so the shared character table keeps its starting cards.
    PlayerCharactorDefine empty = *Charactor("Warrior_Hero");
    empty.CharactorNameKey = "Warrior_Empty";
    empty.InitCards.clear();
    EXPECT_FALSE(PlayerCharactorDefine::InitGameSessDataOnSelectThis(&empty, sess.get()));
    EXPECT_FALSE(PlayerCharactorDefine::InitGameSessDataOnSelectThis(nullptr, sess.get()));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "The Charactor Warrior_Empty has no init cards!"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Null Charactor!"), 1);
    EXPECT_EQ(sess->CharactorNameKey, "");
    // Compared with a default-constructed run, because a refused setup must leave the HP it found
    // and not write 0.
    EXPECT_EQ(sess->PlayerMaxHP, NormalModeSessionData{}.PlayerMaxHP);
    EXPECT_EQ(sess->Money, 0);
    EXPECT_TRUE(sess->CardBackpack->allCards.empty());
}

TEST_F(NewRunSetup, TheRunControllerSetsTheRunUpFromTheCharactorKey) {
    auto* ctrl = eng::GameObject::Create("NormalModeCtrl")->AddComponent<NormalModeCtrl>();
    // The controller and the test share one run, so what the controller writes can be read through
    // sess.
    ctrl->SessData = sess;
    ctrl->StartNewGame("Nobody");
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Can not find PlayerCharactorDefine:Nobody"), 1);
    EXPECT_EQ(ctrl->ChapterNo, 0);
    EXPECT_TRUE(sess->CardBackpack->allCards.empty());

    // A character without starting cards starts no run either.
    PlayerCharactorDefine* hero = GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero");
    ASSERT_NE(hero, nullptr);
    // This edits the shared table itself. The cards are put back right after the call, before the
    // checks, so that later tests and the rest of this one find the character whole.
    const auto heroCards = hero->InitCards;
    hero->InitCards.clear();
    ctrl->StartNewGame("Warrior_Hero");
    hero->InitCards = heroCards;
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "The Charactor Warrior_Hero has no init cards!"), 1);
    EXPECT_EQ(ctrl->ChapterNo, 0);
    EXPECT_EQ(sess->CharactorNameKey, "");

    // The same controller and run are used again after two refusals, so a refused start must leave
    // nothing behind that blocks or alters this one. No talent is upgraded, hence the plain 55 HP.
    ctrl->StartNewGame("Wizard_Fire");
    EXPECT_EQ(ctrl->ChapterNo, 1);
    EXPECT_EQ(sess->CharactorCategoryKey, "Wizard");
    EXPECT_EQ(sess->PlayerMaxHP, 55);
    EXPECT_EQ(DeckKeys(), Charactor("Wizard_Fire")->InitCards);
}

TEST_F(NewRunSetup, PortraitIsThePictureOfTheCharactorsFolder) {
    const PlayerCharactorDefine* hero = Charactor("Warrior_Hero");
    auto portrait = hero->GetPortraitSprite();
    ASSERT_NE(portrait, nullptr);
    // This compares pointers, not pixels: loading the path again must give the same sprite object.
    EXPECT_EQ(portrait, eng::Sprite::Load("Sprites/Actors/" + hero->SpriteDirName + "/Portrait"));
    EXPECT_GT(portrait->width(), 0);  // the drawn picture, or its labelled stand-in without the font
}
