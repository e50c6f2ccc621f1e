#pragma once
// The hand's five states. Init builds the draw pile at a fight's start; Draw draws at each player
// turn and owns every way a card enters the hand (InsertCardsToHand, the draws from the pile);
// Play selects and plays; Discard sinks the hand at the turn's end; Wait is registered and never
// entered. The entry points other than Enter and Execute work whatever state is current.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/cards/CardBackpackV3.h"
#include "game/core/Crdnt.h"
#include "game/core/FiniteStateMachine.h"
#include "game/creatures/EffectRecords.h"

class UICardPlayCtrlV3;
class UIPlayerCardV3;
class UIPlayerCardV3Slot_PlayUI;
class CardV3Define;

class CardCtrlV3ST_Init : public FSMState<UICardPlayCtrlV3> {
public:
    void Enter(UICardPlayCtrlV3* c) override { lastUseEntity = c; }
    void Execute(UICardPlayCtrlV3* c) override;
    void ExecuteInUpdate(UICardPlayCtrlV3*) override {}
    void Exit(UICardPlayCtrlV3*) override {}
};

class CardCtrlV3ST_Draw : public FSMState<UICardPlayCtrlV3> {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;
    static constexpr const char* kSaveHand = "FT_InitHandCards";
    static constexpr const char* kSaveDraw = "FT_InitDrawStackCards";
    static constexpr const char* kSaveDiscard = "FT_InitDiscardStackCards";

    struct CardSortingGroup {
        std::vector<UIPlayerCardV3Slot_PlayUI*> CardSlots;
    };
    static int SortGroupOf(const CardV3Define& card);

    bool isHoldAfterDraw = false;

    void Enter(UICardPlayCtrlV3* c) override;
    void Execute(UICardPlayCtrlV3* c) override;
    void ExecuteInUpdate(UICardPlayCtrlV3* c) override;
    void Exit(UICardPlayCtrlV3*) override {}

    void SetHoldAfterDraw() { isHoldAfterDraw = true; }
    void InsertCardsToHand(CardList newPicked, std::function<void()> endDo, bool isFromInterruptSave);
    CardList DrawCardFromToDrawList(int toPickAmt);
    bool CheckIfEnoughSPTypeToRandomDraw(int toPickAmt, ECardTypePickMethod pickType);
    CardList GetAllValidSPTypeCardFromDrawStack(ECardTypePickMethod pickType);
    std::optional<CardList> DrawSPTypeCardFromToDrawList(int toPickAmt, ECardTypePickMethod pickType);
    void SaveInterruptCards();
    static std::optional<CardBackpackV3::CardSaveLoadObj> MakeSaveCardObjFromDefine(const CardV3Define* card);
    // None for an unknown key.
    static CardPtr MakeCardV3DefineFromSavedCardObj(const CardBackpackV3::CardSaveLoadObj& rec);
    void OnDrawCardAnimEndSTExe();
    void OnDrawCardAnimEnd();
    void OnDrawCardAnimEndTutDraw1();
    void OnDrawCardAnimEndTutDraw2();
    void AllSlotStartAdsorption();
    static void PlayDrawCardSound();

private:
    UICardPlayCtrlV3* Ctrl() const { return lastUseEntity; }
    // The tutorial's scripted draws; true when the draw ends with them.
    bool TutorialDraw(UICardPlayCtrlV3* c);
    void TutDrawEnd();
    // The saved opening; none when missing, empty or unreadable (one error line).
    static std::optional<std::vector<CardBackpackV3::CardSaveLoadObj>> LoadSaved(const char* key);
};

class CardCtrlV3ST_Play : public FSMState<UICardPlayCtrlV3> {
public:
    float cardInitAnchorY = -9999;
    float cardInitY = -9999;
    std::vector<eng::Ref<UIPlayerCardV3>> delayDestroyCard;
    eng::Ref<UIPlayerCardV3> CurrHover;
    std::vector<UIPlayerCardV3*> SelectedCards;
    std::function<void()> callbackOnFlyCardFinished;

    void Enter(UICardPlayCtrlV3* c) override;
    void Execute(UICardPlayCtrlV3* c) override;
    void ExecuteInUpdate(UICardPlayCtrlV3* c) override;
    void Exit(UICardPlayCtrlV3* c) override;

    void BindAllCardsEvents();
    void BindCardEvent(UIPlayerCardV3* card);
    void UnbindAllCardsEvents();
    void OnSomeCardHoveringV2(UIPlayerCardV3* card);
    void OnSomeCardLeaveHoverV2(UIPlayerCardV3* card);
    void OnSomeCardSelect(UIPlayerCardV3* card);
    void OnSomeCardRightClick(UIPlayerCardV3* card);
    void UnselectCard(UIPlayerCardV3* card);
    void UnselectAllCards(bool withRefresh);
    // The deck's selection follows SelectedCards, after every change of it.
    void SelectionChanged();
    // The hand cards' values follow the player and the selection (a burn-all card counts the
    // points the others leave it); their faces show the new values.
    static void RefreshHandCardValues(UICardPlayCtrlV3* c, Player* p);
    bool IsInSelectedList(const UIPlayerCardV3* card) const;
    void RefreshCardsCombination();
    void RefreshPlayerTodoAct();
    // Nothing without a stage; no selection hides the preview, otherwise it shows the player's
    // total effect of the selection on its target.
    void RefreshTotalEffectBySelectedCards();
    bool IsRightClickPlayForbidden();
    void FlySelectedCards(Crdnt exeAt, std::function<void()> callback);
    void OnFlyCardsFinish();
    void OnCardDestroyTwEnd();
    void SetCardInitAnchorY(float v) {
        if (v > 0) cardInitAnchorY = v;
    }
    void SetCardInitY(float v) { cardInitY = v; }
    // Binds the hover and tap handlers only (the held opening hand).
    void BindHoverAndTap(UIPlayerCardV3* card);
    // Measures the rest heights from a hand card.
    void MeasureRest(UIPlayerCardV3* card);

private:
    UICardPlayCtrlV3* Ctrl() const { return lastUseEntity; }
};

class CardCtrlV3ST_Discard : public FSMState<UICardPlayCtrlV3> {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    std::vector<CardPtr> lastDiscardCards;
    const std::vector<CardPtr>& LastDiscardCards() const { return lastDiscardCards; }

    void Enter(UICardPlayCtrlV3*) override {}
    void Execute(UICardPlayCtrlV3* c) override;
    void ExecuteInUpdate(UICardPlayCtrlV3*) override {}
    void Exit(UICardPlayCtrlV3*) override {}
    void KillTmpInRoundEff();
    void UnbindAllCardsEvents();
    void DiscardAllCards();
    void OnDiscardCardsAnimFinish();
};

class CardCtrlV3ST_Wait : public FSMState<UICardPlayCtrlV3> {
public:
    void Enter(UICardPlayCtrlV3*) override {}
    void Execute(UICardPlayCtrlV3*) override {}
    void ExecuteInUpdate(UICardPlayCtrlV3*) override {}
    void Exit(UICardPlayCtrlV3*) override {}
};
