/*
 * Tests how a sound path becomes a playing source: the library finds the definition at that path,
 * the definition picks one of its variants, and the caller gets either a pooled copy or the shared
 * source itself. The first tests use a small library built by hand, with 1 s clips, so that timers
 * can be checked by counting frames. Later ones load the game's own sounds and tracks from the
 * assets folder and then a folder of faulty data. Because the engine, the resource root and the
 * clips are global, each group resets them before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/Audio.h"
#include "game/core/BGMMgr.h"
#include "game/core/CachedPathGOFinder.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/GameSoundFXCommDef.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/GameSoundFXPlayer.h"
#include "support/LogCapture.h"

namespace {
// A library with "Hit/Melee": variants V0 (1 s), a child without a source, V1 and V2.
class GameSoundFXLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // Makes the draws of the Random style repeatable.
        eng::Random::InitState(7);
        auto* root = eng::GameObject::Create("GameSoundFXLib");
        // The inner Create runs first, giving root, then "Hit", then "Melee". A sound path names
        // the objects below the root, hence "Hit/Melee".
        auto* melee = eng::GameObject::Create("Melee", eng::GameObject::Create("Hit", root));
        Variant(melee, "V0");
        // Sits between two real variants, so a definition that failed to pass over it would upset
        // the order or the count.
        eng::GameObject::Create("NoSource", melee);
        Variant(melee, "V1");
        Variant(melee, "V2");
        // Added only after the children exist: the tests read SoundList with no engine step in
        // between, so the definition collects its variants as it is added.
        def = melee->AddComponent<GameSoundFXCommDef>();
        lib = root->AddComponent<GameSoundFXLib>();
    }
    void TearDown() override { eng::Engine::Reset(); }
    static void Variant(eng::GameObject* parent, const std::string& name) {
        // Every variant is an object of its own with one source, so the chosen variant can be
        // recognised by its object's name.
        auto* src = eng::GameObject::Create(name, parent)->AddComponent<eng::AudioSource>();
        // The length of 1 s is what the frame counts in the timing tests are worked out from.
        src->clip = std::make_shared<eng::AudioClip>(name, name + ".wav", 1.0f);
        // Differs from the default volume of 1, so a value that was really taken over from the
        // source can be told from one left unset.
        src->SetVolume(0.5f);
    }
    // Both pointers are set again by SetUp for each test. The objects belong to the engine's
    // scene, not to the fixture.
    GameSoundFXLib* lib = nullptr;
    GameSoundFXCommDef* def = nullptr;
};
}  // namespace

TEST_F(GameSoundFXLibTest, VariantsAreTheChildrenWithSourcesInOrderAndSequenceTakesThemInTurn) {
    ASSERT_EQ(def->SoundList.size(), 3u);
    const char* names[] = {"V0", "V1", "V2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(def->SoundList[i].Audio->gameObject()->name(), names[i]);
        // Nothing above sets a weight, so 100 is what a variant gets by itself, and all three are
        // equally likely in the Random style.
        EXPECT_EQ(def->SoundList[i].Weight, 100);
        EXPECT_FLOAT_EQ(def->SoundList[i].InitVolumeVal, 0.5f);
        // The originals are switched off while idle; a shared one is switched on only for as long
        // as it plays.
        EXPECT_FALSE(def->SoundList[i].Audio->gameObject()->activeSelf());
    }
    auto* melee = def->gameObject();
    // The holder for copies is added behind the variants, as the last child. It is not in
    // SoundList, which has just three entries.
    EXPECT_EQ(melee->GetChild(melee->childCount() - 1)->name(), "CloneRuntimeParent");

    def->ShotSoundPlayStyle = GameSoundFXCommDef::EFetchStyle::Sequence;
    std::vector<std::string> got;
    // Five fetches over three variants use the positions 0, 1, 2, 0, 1, so the wrap at the end is
    // covered.
    for (int i = 0; i < 5; ++i) got.push_back(def->GetSoundToPlay(false)->gameObject()->name());
    EXPECT_EQ(got, (std::vector<std::string>{"V0", "V1", "V2", "V0", "V1"}));

    // Random style reaches every variant; an unknown style takes the first.
    def->ShotSoundPlayStyle = GameSoundFXCommDef::EFetchStyle::Random;
    std::set<std::string> seen;
    // With equal weights the chance that 60 draws miss one given variant is (2/3)^60, less than
    // one in ten billion, so a set smaller than three means a variant cannot be reached.
    for (int i = 0; i < 60; ++i) seen.insert(def->GetSoundToPlay(false)->gameObject()->name());
    EXPECT_EQ(seen.size(), 3u);
    def->ShotSoundPlayStyle = static_cast<GameSoundFXCommDef::EFetchStyle>(9);
    EXPECT_EQ(def->GetSoundToPlay(false)->gameObject()->name(), "V0");
}

// In FetchAudioSource the second argument chooses between a pooled copy (true) and the shared
// source (false). The fourth sends the sound to the UI mixer group instead of the in-stage one.
TEST_F(GameSoundFXLibTest, PooledCopiesOverlapAndTheSharedSourceIsNeverCloned) {
    def->ShotSoundPlayStyle = GameSoundFXCommDef::EFetchStyle::Sequence;
    def->_shotPlayIdx = 0;
    auto* first = lib->FetchAudioSource("Hit/Melee", true, true, false);
    // Puts the sequence back to V0, so both fetches ask for the same variant. Without this the
    // second would get V1, and two different sources would prove nothing about copies.
    def->_shotPlayIdx = 0;
    auto* second = lib->FetchAudioSource("Hit/Melee", true, true, true);
    ASSERT_TRUE(first && second);
    // The first copy is still playing and cannot be handed out again, so the same variant sounds
    // twice at once.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(first->outputAudioMixerGroup, eng::AudioMixer::InStage());
    EXPECT_EQ(second->outputAudioMixerGroup, eng::AudioMixer::UI());
    // The copy has the volume set on the variant, as no scaling applies on this route.
    EXPECT_FLOAT_EQ(first->volume(), 0.5f);
    EXPECT_EQ(first->gameObject()->parent(), def->runtimeCloneParent.Get());
    // There is a pool for each variant, although only V0 has been played so far.
    EXPECT_EQ(def->runtimePools.size(), 3u);
    EXPECT_NE(def->gameObject()->Find("SoundPool0"), nullptr);

    // The copies go back to their pool 0.1 s after the clip, and the next fetch reuses one.
    auto* pool = def->runtimePools[0].Get();
    eng::Engine::StepFrames(63);  // 1.05 s
    // At 1.05 s the clip is over but the extra 0.1 s is not, so neither copy may be back yet.
    EXPECT_EQ(pool->IdleCount(), 0);
    eng::Engine::StepFrames(6);  // 1.15 s
    // Both were started in the same frame, so they are due together at 1.1 s.
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_FALSE(first->isPlaying());
    def->_shotPlayIdx = 0;
    // Getting the very same pointer shows that an idle copy is used again before a new one is
    // made.
    EXPECT_EQ(lib->FetchAudioSource("Hit/Melee", true, true, false), first);

    // Moves on to V1 for both fetches below, a variant that has not been played in this test.
    def->_shotPlayIdx = 1;
    auto* shared1 = lib->FetchAudioSource("Hit/Melee", false, true, false);
    def->_shotPlayIdx = 1;
    auto* shared2 = lib->FetchAudioSource("Hit/Melee", false, true, false);
    EXPECT_EQ(shared1, shared2);
    // The shared route hands out the source from SoundList itself, so a caller that changes it
    // changes the variant for everybody.
    EXPECT_EQ(shared1, def->SoundList[1].Audio.Get());
}

// Each play of a shared source starts its own timer, and a restart does not cancel the earlier
// one. The source starts at 0 s and again at 0.5 s. The first timer runs out at 1.1 s and switches
// the object off, although the second play would have lasted until 1.5 s.
TEST_F(GameSoundFXLibTest, ASharedVariantRestartedIsCutByItsFirstTimer) {
    def->ShotSoundPlayStyle = GameSoundFXCommDef::EFetchStyle::Sequence;
    auto* src = lib->FetchAudioSource("Hit/Melee", false, true, false);
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->gameObject()->activeSelf());
    EXPECT_TRUE(src->isPlaying());
    // Taken before any step, so it is the same moment as the first play and the start of the first
    // timer.
    float t0 = eng::Time::time();
    eng::Engine::StepFrames(30);
    // Sequence would go on to V1 here; setting the position back makes the fetch restart the same
    // source.
    def->_shotPlayIdx = 0;
    EXPECT_EQ(lib->FetchAudioSource("Hit/Melee", false, true, false), src);
    int plays = 0;
    // The silent audio backend keeps a list of the calls it gets. The comparison gives 0 or 1, so
    // the sum is the number of plays.
    for (auto& c : eng::Audio::Silent()->calls()) plays += c.what == "play";
    // The source was already playing at the second fetch, so a count of 2 shows that it was really
    // started again and not just left running.
    EXPECT_EQ(plays, 2);
    // Checks every frame up to the end of the first timer. The small margin keeps float rounding
    // in the summed time from adding a pass in which the source is rightly off.
    while (eng::Time::time() - t0 < 1.1f - 1e-4f) {
        ASSERT_TRUE(src->isPlaying()) << eng::Time::time() - t0;
        eng::Engine::Step();
    }
    // This is the step in which the first timer comes due.
    eng::Engine::Step();
    EXPECT_FALSE(src->gameObject()->activeSelf());
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(GameSoundFXLibTest, APathWithoutADefinitionWarnsAndGivesNull) {
    LogCapture log(eng::LogLevel::Warning);
    EXPECT_EQ(lib->FetchAudioSource("Hit/Nothing", true, true, false), nullptr);
    // "Hit" is an object in the tree but has no definition on it, so finding the object alone is
    // not enough.
    EXPECT_EQ(lib->FetchAudioSource("Hit", true, true, false), nullptr);
    EXPECT_EQ(log.Count("Can not find GameSoundFXCommDef component this path:Hit/Nothing"), 1);
    // Two, because Count looks for the text inside a line: "path:Hit" is also the beginning of
    // "path:Hit/Nothing". The exact path above is found once.
    EXPECT_EQ(log.Count("Can not find GameSoundFXCommDef component this path:Hit"), 2);
}

// The convenience player: a copy on the in-stage group at the scaled volume, played and sent back
// to its pool after the clip; nothing without a library or a definition.
TEST_F(GameSoundFXLibTest, SoundFXPlayerScalesTheVolumePlaysACopyAndReturnsIt) {
    // The volume control is static and would carry over to other tests. A destructor puts it back
    // even when a failing ASSERT leaves the test early.
    struct Reset {
        ~Reset() { GameSoundFXPlayer::VolumnPercentCtrl = 1; }
    } reset;
    // A null library is accepted and nothing is played.
    GameSoundFXPlayer::PlaySoundFX(nullptr, "Hit/Melee", true);
    LogCapture log(eng::LogLevel::Warning);
    GameSoundFXPlayer::PlaySoundFX(lib, "Hit/Nothing", true);
    EXPECT_EQ(log.Count("Can not find GameSoundFXCommDef component this path:Hit/Nothing"), 1);

    def->ShotSoundPlayStyle = GameSoundFXCommDef::EFetchStyle::Sequence;
    // Set before the call, because the volume is worked out when the sound is played.
    GameSoundFXPlayer::VolumnPercentCtrl = 0.5f;
    GameSoundFXPlayer::PlaySoundFX(lib, "Hit/Melee", true);
    ASSERT_EQ(def->runtimePools.size(), 3u);
    auto* pool = def->runtimePools[0].Get();
    // The player returns nothing, so the copy is looked up as the first child of the holder. The
    // count is checked first, and an empty holder then fails the assertion below instead of being
    // indexed.
    auto* copy = def->runtimeCloneParent->childCount() > 0
                     ? def->runtimeCloneParent->GetChild(0)->GetComponent<eng::AudioSource>()
                     : nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isPlaying());
    // The variant's volume times the control: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(copy->volume(), 0.25f);
    EXPECT_EQ(copy->outputAudioMixerGroup, eng::AudioMixer::InStage());
    eng::Engine::StepFrames(69);  // 1.15 s: the clip and its 0.1 s are over
    // Just one sound was played, so one idle copy in the pool accounts for all of them.
    EXPECT_EQ(pool->IdleCount(), 1);
    EXPECT_FALSE(copy->isPlaying());
}

// The game's own library and tracks, built from assets/ with the synthesised clips.
class AudioContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        // Done at both ends of a test, so that clips loaded under this root and those of tests
        // with another root do not mix.
        eng::Audio::ClearClips();
    }
    void TearDown() override {
        eng::Audio::ClearClips();
        eng::Engine::Reset();
    }
};

// Guards the link between names written in code and the content in assets. A misspelt or missing
// name gives only a warning and silence in play, so every path is looked up and fetched here. The
// floors' step sounds are read from the prefabs, but the other paths are listed by hand, and a new
// one in the code has to be added to the list.
TEST_F(AudioContentTest, EveryNamedSoundAndTrackHasAClip) {
    // The literal paths the game's code passes, and the step sound of every floor.
    std::vector<std::string> paths = {"ActorSounds/Bear/BearAngerRoar",
                                      "ActorSounds/DarkDragonKnight/ComeOut",
                                      "ActorSounds/DarkKnight/FirstLanding",
                                      "ActorSounds/DarkMage/BlackHoleExp",
                                      "ActorSounds/DarkMage/DarkCircle",
                                      "ActorSounds/DarkMage/Laugh1",
                                      "ActorSounds/DarkMage/Laugh2",
                                      "ActorSounds/DarkMage/MineExplosion",
                                      "ActorSounds/DarkMage/SummonWarrior",
                                      "ActorSounds/DarkMage/Teleport",
                                      "ActorSounds/EggCrack",
                                      "ActorSounds/IceDemon/Flash",
                                      "ActorSounds/LizardTyrant/SandDust",
                                      "ActorSounds/MindKiller/DebuffEff",
                                      "ActorSounds/MindKiller/PowerUp",
                                      "ActorSounds/RuneGolem/MakeUnstablePillar",
                                      "ActorSounds/Witch/Bat_Pop",
                                      "ActorSounds/Witch/Bubble_Broken",
                                      "ActorSounds/Witch/Bubble_Pop",
                                      "ActorSounds/Witch/CurseMarkEffect",
                                      "ActorSounds/Witch/Guo_Boil",
                                      "ActorSounds/Witch/Guo_Drop",
                                      "ActorSounds/Witch/Guo_Fly",
                                      "ActorSounds/Witch/Guo_Ghost",
                                      "ActorSounds/Witch/Guo_Pop",
                                      "AttHitSounds/DropWaterOnFloor",
                                      "AttHitSounds/HitByAcid",
                                      "AttHitSounds/HitByBleed",
                                      "AttHitSounds/HitByBurn",
                                      "AttHitSounds/HitByFire",
                                      "AttHitSounds/HitByForce",
                                      "AttHitSounds/HitByIce",
                                      "AttHitSounds/HitByPoison",
                                      "AttHitSounds/HitShield",
                                      "AttHitSounds/HitToDie",
                                      "AttHitSounds/MeleeHitBody",
                                      "AttMoveSounds/DeathSlash",
                                      "AttMoveSounds/Explosion",
                                      "AttMoveSounds/MagicFire",
                                      "AttMoveSounds/MagicJumpFire",
                                      "AttMoveSounds/MagicLightning",
                                      "AttMoveSounds/MagicLightningLand",
                                      "AttMoveSounds/Miss",
                                      "AttMoveSounds/SandDig",
                                      "AttMoveSounds/SandDug",
                                      "AttMoveSounds/SandWarning",
                                      "AttMoveSounds/SpitOutAcid",
                                      "AttMoveSounds/Sword",
                                      "AttMoveSounds/Wei",
                                      "BuffDebuff/BuffComm",
                                      "BuffDebuff/Clock",
                                      "BuffDebuff/ColdAirArea",
                                      "BuffDebuff/Freeze",
                                      "BuffDebuff/ZombiePowerUp",
                                      "CoinSounds/GetLAFrag",
                                      "CoinSounds/GetMoney",
                                      "CoinSounds/GetMoneyMany",
                                      "CoinSounds/GetNoMoney",
                                      "CoinSounds/GetSoulOrbs",
                                      "EnvInteractives/Cactus/Boom",
                                      "EnvInteractives/ChargingPile/Upgrade",
                                      "EnvInteractives/GetOutOfShrub",
                                      "EnvInteractives/MoveOutFromSand",
                                      "EnvInteractives/Roulette/PointAt",
                                      "EnvInteractives/RuneStone/Attack",
                                      "EnvInteractives/Stone/Destroy",
                                      "EnvInteractives/Tree/Destroy",
                                      "EnvInteractives/TreeComeOut",
                                      "EnvInteractives/TreeSnowDrop",
                                      "EnvInteractives/UnstablePillar/Collapse",
                                      "EnvInteractives/WoodBreak",
                                      "ItemsSounds/GetItem",
                                      "Misc/ChickenLaugh",
                                      "Misc/HeartBeat",
                                      "Misc/Luopan/ChangeDir",
                                      "Misc/Luopan/Effect",
                                      "Misc/Star/Collect",
                                      "Misc/Star/Popup",
                                      "NPC/Blacksmith/Enter",
                                      "NPC/CardShop/Enter",
                                      "NPC/LAItemShop/Enter",
                                      "PathMap/OpenMap",
                                      "PathMap/SecretNode",
                                      "StepSounds/Sand",
                                      "StepSounds/SandTransport",
                                      "SupMoveSounds/Healing",
                                      "SupMoveSounds/UseShield",
                                      "TrapSounds/BlowTrap",
                                      "TrapSounds/IceMineBoom",
                                      "TrapSounds/SpringTrap",
                                      "UI/Achieved",
                                      "UI/Alert/Pop",
                                      "UI/BackpackAbout/ChangeEQP",
                                      "UI/BackpackAbout/TakeToBackpack",
                                      "UI/BackpackAbout/TakeToWarehouse",
                                      "UI/CSShopBuy",
                                      "UI/Card/Deselect",
                                      "UI/Card/Draw",
                                      "UI/Card/Fly",
                                      "UI/Card/Fold",
                                      "UI/Card/Get",
                                      "UI/Card/Remove",
                                      "UI/Card/Tap",
                                      "UI/Card/Upgrade",
                                      "UI/Chest/Open",
                                      "UI/Click/Base",
                                      "UI/Click/Charactor",
                                      "UI/DialogBip",
                                      "UI/Encounter",
                                      "UI/GameOver/DeadSpace",
                                      "UI/LA/Get",
                                      "UI/LA/LAFragOK",
                                      "UI/LARefresh",
                                      "UI/Lock/Lock",
                                      "UI/Lock/Unlock",
                                      "UI/MultiKill",
                                      "UI/RestPMN/DiscoverResult",
                                      "UI/Shop/BuyOK",
                                      "UI/Shop/Purchase",
                                      "UI/TalentUp",
                                      "UI/Upgrade/UpgradeOK",
                                      "UI/WinLose/Lose",
                                      "UI/WinLose/Win",
                                      "Weather/FloorFreeze",
                                      "Weather/FloorToIce",
                                      "Weather/FloorToWater",
                                      "Weather/Hailstone",
                                      "Weather/HighlandWind",
                                      "Weather/HotFire",
                                      "Weather/IceCrack",
                                      "Weather/LightningStorm",
                                      "Weather/LightningStrike",
                                      "Weather/TornadoMove",
                                      "Weather/WaspBuzz"};
    // Counts the prefabs' step sounds, so that an empty or wrongly named folder fails the check
    // after the loop instead of passing with nothing tested.
    int floors = 0;
    for (auto& name : eng::Resources::ListFolder("Prefabs/FloorTiles")) {
        auto j = eng::Resources::LoadJson("Prefabs/FloorTiles/" + name);
        // Must hold before the dereference below; an ASSERT leaves the test, where an EXPECT would
        // carry on.
        ASSERT_TRUE(j);
        // Not every component has fields, and not every set of fields names a step sound, so both
        // keys are tested before they are read.
        for (auto& c : (*j)["components"])
            if (c.contains("fields") && c["fields"].contains("StepSoundName")) {
                // A floor with the step sound "Sand" adds "StepSounds/Sand". Floors that share a
                // sound add the same path again, which only repeats the check.
                paths.push_back("StepSounds/" + c["fields"]["StepSoundName"].get<std::string>());
                ++floors;
            }
    }
    EXPECT_GT(floors, 0);

    // Created before the library is asked for, so warnings given while it loads are caught too and
    // count in the last check.
    LogCapture log(eng::LogLevel::Warning);
    auto* lib = GameSoundFXLib::Instance();
    ASSERT_NE(lib, nullptr);
    for (auto& path : paths) {
        // Asks the finder directly to get at the definition, since FetchAudioSource gives back
        // only a source.
        auto* def = lib->Finder->FindByPath<GameSoundFXCommDef>(path);
        ASSERT_NE(def, nullptr) << path;
        EXPECT_GE(def->SoundList.size(), 1u) << path;
        // The upper limit is a rule for the content: a definition has one to three variants.
        EXPECT_LE(def->SoundList.size(), 3u) << path;
        // A missing file does not give null but a clip of length 0, so the length is what shows
        // that the sound is there.
        for (auto& meta : def->SoundList) EXPECT_GT(meta.Audio->clipLength(), 0) << path;
        // Goes through the whole route a caller takes, with pool and copy, for every path.
        EXPECT_NE(lib->FetchAudioSource(path, true, true, false), nullptr) << path;
    }

    std::vector<std::string> tracks = {
        "Title",           "Boss_3_step2",  "Boss_3_step3",       "Boss_3_step3_2",         "Boss_DarkDragonKnight",
        "Boss_DarkKnight", "Boss_DarkMage", "Boss_DarkMage_Dawn", "Boss_DarkMage_Twilight", "Boss_TheDragon",
        "Boss_Witch"};
    // Four tracks for each of the three chapters, such as "Stage_1" or "PathMap_Chapter3". These
    // twelve join the eleven listed by name.
    for (int chapter = 1; chapter <= 3; ++chapter)
        for (const char* prefix : {"Stage_", "Elite_", "Boss_", "PathMap_Chapter"})
            tracks.push_back(prefix + std::to_string(chapter));
    auto* bgm = BGMMgr::Instance();
    ASSERT_NE(bgm, nullptr);
    for (auto& name : tracks) {
        auto* src = bgm->GetBGMByName(name);
        ASSERT_NE(src, nullptr) << name;
        EXPECT_GT(src->clipLength(), 0) << name;
    }
    // Holds for everything since the capture began: loading, all fetches and all track lookups
    // have to pass without one warning.
    EXPECT_EQ(log.Joined(), "");
}

// Uses no fixture, so it sets up and clears the engine, the resource root and the clips itself.
TEST(SoundFXLibBadInputTest, MissingFilesPlaySilenceAndBadRowsKeepTheirDefaults) {
    eng::Engine::Reset();
    // This folder holds faulty data on purpose, and the root has to be set before the first call
    // to Instance, which loads the library from it.
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/audio");
    eng::Audio::ClearClips();
    // Has to exist before the library loads, because the line about the double definition is
    // checked below.
    LogCapture log(eng::LogLevel::Warning);
    auto* lib = GameSoundFXLib::Instance();
    ASSERT_NE(lib, nullptr);
    // A file that is not there: one line, then a clip of length 0 that plays nothing.
    auto* click = lib->FetchAudioSource("UI/Click/Base", true, true, true);
    // Missing audio is no reason for a null result: the caller still gets a source it can use.
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->clipLength(), 0);
    EXPECT_FALSE(click->isPlaying());
    // The warning comes once, not again for the play.
    EXPECT_EQ(log.Count("Audio/SFX/Missing_0"), 1);
    // The first of two definitions of one path is kept.
    EXPECT_EQ(log.Count("UI/Click/Base is defined twice"), 1);
    auto* def = lib->Finder->FindByPath<GameSoundFXCommDef>("UI/Click/Base");
    // Sequence is not the default, as the check on "Weather/Rain" below shows, so this value was
    // read from the definition that was kept.
    EXPECT_EQ(def->ShotSoundPlayStyle, GameSoundFXCommDef::EFetchStyle::Sequence);
    // Fields of the wrong kind keep their defaults; the wrong list element is dropped.
    auto* rain = lib->Finder->FindByPath<GameSoundFXCommDef>("Weather/Rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->ShotSoundPlayStyle, GameSoundFXCommDef::EFetchStyle::Random);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(rain->SoundList.size(), 1u);
    // The volume falls back to 1, full volume, so a faulty value does not mute the sound.
    EXPECT_FLOAT_EQ(rain->SoundList[0].InitVolumeVal, 1);
    // 20 frames are about 0.33 s. With a clip of length 0 only the 0.1 s after it remains, so the
    // copy is due back well before that.
    eng::Engine::StepFrames(20);
    EXPECT_FALSE(click->gameObject()->activeSelf()) << "the copy went back to its pool";
    // Drops the empty clip made for the missing file, so it cannot reach a later test.
    eng::Audio::ClearClips();
    eng::Engine::Reset();
}
