/*
 * Runs a fight's hand without a screen, so that tests can drive its draw, play and discard states
 * frame by frame. A test makes cards with Card or Cards, which also enter them in the index, then
 * calls StartFight, and only then inserts cards or changes the state; Settle lets the motion
 * finish before anything is checked. The game code reaches the stage and the run through global
 * hooks that point into the fixture, so TearDown has to take them off again.
 */
#pragma once
// A fight's hand on a headless 720 by 1280 canvas: the hand controller with its slot row, card
// layer, full-face layer, message and unselect button; a stage with a player and a round loop;
// a run with a deck; a card index of fixture cards; the interrupted-run store in a temporary
// folder, with its writes counted.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRegistry.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_kit/KitFixture.h"
#include "support/FightStageObjects.h"
#include "support/ScreenComponents.h"
#include "support/CurrentFight.h"

class HandTest : public KitTest {
protected:
    using CardPtr = std::shared_ptr<CardV3Define>;

    // The canvas is opened first because the later objects hang under its root.
    void SetUp() override {
        Open(720, 1280);
        // The fixed seed makes shuffles and draws repeat from run to run.
        eng::Random::InitState(20261227);
        eng::RegisterEngineComponents();
        RegisterScreenComponents();
        // The process number keeps test programs running side by side out of each other's folder;
        // a leftover folder of the same number is emptied first.
        saveDir = std::filesystem::temp_directory_path() / ("cg_hand_" + std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        eng::SaveFile::SetSaveDir(saveDir);
        // The hook notes the key of each write, which lets a test tell a draw that saves from one
        // that does not.
        GameInterruptSaveLoad::SetBeforeWriteHook([this](const std::string& key) { writes.push_back(key); });

        stage = MakeFightStageObjects();
        // No enemy stands on this grid: one held back keeps the fight from being won.
        stage->DelayToBornOFTList.emplace_back();
        stage->RoundCtrl = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->ActionPhaseMonitor = stage->gameObject()->AddComponent<ActionPhaseActMonitor>();
        MakeFightCurrent([this] { return stage.Get(); });
        auto* pgo = eng::GameObject::Create("Player", stage->OnFloorThingRuntimeParent.Get());
        player = pgo->AddComponent<Player>();
        player->ActionPointCurr = 3;
        player->walkStepPointRuntime = 3;
        stage->PlayerRuntime = player;

        sess.CardBackpack = std::make_shared<CardBackpackV3>();
        sess.StageHandCardSlotAmt = 5;
        // Hands out the address of a member, valid only while the fixture lives.
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        // A new index for each test, so no card of an earlier one can be found by its key.
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();

        handGo = eng::GameObject::Create("CardPlayCtrl", root);
        eng::RectTransform::Of(handGo)->Stretch();
        auto* slots = eng::GameObject::Create("Slots", handGo);
        auto* srt = eng::RectTransform::Of(slots);
        // Anchored to the bottom centre: 700 wide on a canvas of 720 leaves 10 at each side, and
        // the row spans heights 40 to 240.
        srt->anchorMin = srt->anchorMax = {0.5f, 0};
        srt->pivot = {0.5f, 0};
        srt->anchoredPosition = {0, 40};
        srt->sizeDelta = {700, 200};
        auto* row = slots->AddComponent<eng::HorizontalLayoutGroup>();
        row->childAlignment = eng::TextAnchor::MiddleCenter;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        for (const char* layer : {"Cards", "FullCards"})
            eng::RectTransform::Of(eng::GameObject::Create(layer, handGo))->Stretch();
        auto* tipGo = eng::GameObject::Create("CardPlayTip", handGo);
        tipGo->AddComponent<UICardPlayTip>();
        tipGo->SetActive(false);
        eng::GameObject::Create("BtnUnselectCards", handGo)->SetActive(false);
        // The controller is added last, when the row, the layers, the message and the button
        // already exist under it.
        hand = handGo->AddComponent<UICardPlayCtrlV3>();
        CatchLog();
    }
    void TearDown() override {
        // The hooks go before the base class tears down, and the folder goes last, when nothing is
        // left to write to it.
        GameInterruptSaveLoad::SetBeforeWriteHook(nullptr);
        TestGameCtrl().GetSessionData = nullptr;
        MakeFightCurrent(nullptr);
        GameAPPGlobal::CardV3Loader = nullptr;
        // The time scale is global and would carry over into the next test.
        eng::Time::SetTimeScale(1);
        KitTest::TearDown();
        std::filesystem::remove_all(saveDir);
    }

    // A fixture card, known to the card index under its key.
    CardPtr Card(const std::string& key, ECardMainType type = ECardMainType::Attack,
                 ECardSubType sub = ECardSubType::Act, int cost = 1) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = key;
        c->Base.MainType = type;
        c->Base.SubType = sub;
        c->Base.APCostVal = cost;
        // The first card of a key becomes its index entry and later ones do not replace it: after
        // a card m0 of cost 0, another m0 of cost 3 leaves the entry at 0. The caller gets a copy,
        // so changing it does not touch the index.
        if (!GameAPPGlobal::CardV3Loader->Dict.count(key)) GameAPPGlobal::CardV3Loader->Dict[key] = c;
        return ObjectMaker::DeepClone(c);
    }
    // Numbers the keys from 0: Cards("d", 5) makes d0 to d4.
    std::vector<CardPtr> Cards(const std::string& prefix, int n) {
        std::vector<CardPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(Card(prefix + std::to_string(i)));
        return out;
    }
    // The deck the fight copies, then a fight reset (the draw pile built and shuffled).
    void StartFight(const std::vector<CardPtr>& deck) {
        // The backpack is not emptied first, so a second start within one test keeps the cards of
        // the first. An empty list just resets the fight.
        for (const auto& c : deck) sess.CardBackpack->AddNewCard(c);
        hand->ResetBeforePlay();
    }
    CardCtrlV3ST_Draw* Draw() { return hand->FSM->GetStateObjByClass<CardCtrlV3ST_Draw>(); }
    CardCtrlV3ST_Play* Play() { return hand->FSM->GetStateObjByClass<CardCtrlV3ST_Play>(); }
    CardCtrlV3ST_Discard* Discard() { return hand->FSM->GetStateObjByClass<CardCtrlV3ST_Discard>(); }
    // Puts cards into the hand and lets them rise, ending as a draw does.
    void Insert(const std::vector<CardPtr>& cards) {
        Draw()->InsertCardsToHand(
            cards, [this] { Draw()->OnDrawCardAnimEnd(); }, false);
        Settle();
    }
    // 60 frames a second, with any fraction of a frame cut off; the default is 90 frames.
    void Settle(float seconds = 1.5f) { eng::Engine::StepFrames(static_cast<int>(seconds * 60)); }
    void ToPlay() {
        hand->FSM->ChangeState("CardCtrlV3ST_Play", true);
        eng::Engine::Step();
    }
    // Null when the card is in no slot or its slot has no widget, so callers have to check.
    UIPlayerCardV3* Widget(const CardPtr& c) {
        auto* s = hand->GetSlotOfCardDefine(c.get());
        return s ? s->PlayerCardV3.Get() : nullptr;
    }
    std::vector<std::string> Keys(const std::vector<CardPtr>& cards) const {
        std::vector<std::string> out;
        // A null card still takes its place in the list, which keeps the positions comparable.
        for (const auto& c : cards) out.push_back(c ? c->Base.LocNameKey : "<none>");
        return out;
    }
    std::vector<std::string> HandKeysOnScreen() const { return Keys(hand->GetAllHandCardDefineSeq()); }
    // Gives text only while the message is showing; a message that has faded reads the same as
    // none.
    std::string Tip() const {
        auto* t = hand->CardPlayTip.Get();
        return t && t->IsShowing() ? t->ShownText() : std::string();
    }

    std::filesystem::path saveDir;
    std::vector<std::string> writes;
    eng::Ref<StageCtrl> stage;
    Player* player = nullptr;
    GameSessionData sess;
    eng::GameObject* handGo = nullptr;
    UICardPlayCtrlV3* hand = nullptr;
};
