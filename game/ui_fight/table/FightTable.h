#pragma once
// The objects on the fight table around the grid, in world space: the four card stacks with their
// counts and flying cards, the dice that shows the creatures' shifted properties, the card-lock
// box, the trickster's compass and the pad counting the enemies still to come. They register
// themselves with the stage that holds them (StageCtrl ToDrawCardStack, ..., CardLock, Luopan,
// WaitingEnemyPad). Hover shows each one's name and description in the canvas tip while the map
// allows viewing the stacks; a tap (touch or mouse, through TablePointerInput) opens a stack's
// list or switches the hand's lock toggles.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Crdnt.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
class Sprite;
class TextMesh;
}  // namespace eng
class Simple2DAnimator;
class StageCtrl;

// Pointer enter, exit and up of the table objects (colliders with pointer handlers) for the
// mouse and the first touch; nothing while the pointer is over the interface. A touch enters,
// releases and leaves, so hover behaviour runs on touch screens too.
class TablePointerInput : public eng::Component {
public:
    void Update() override;
    void OnDisable() override;
    eng::GameObject* Hovered() const { return hovered.Get(); }

private:
    void SetHovered(eng::GameObject* go);
    // Whether a live collider takes this table's hover: a pointer-enter handler on its object,
    // under this table's stage.
    bool TakesHover(const eng::Collider2D& c) const;
    // Whether hoverTakers holds the colliders that take the hover, made anew when needed: the
    // test reads only components and parents, so the list holds while the colliders and the
    // trees' shape do. False while they still change from frame to frame.
    bool HoverTakersHold();
    eng::Ref<eng::GameObject> hovered;
    std::vector<const eng::Collider2D*> hoverTakers;  // sorted, for a binary search
    uint64_t takersShape = ~uint64_t{0}, takersColliders = ~uint64_t{0};
    uint64_t seenShape = ~uint64_t{0}, seenColliders = ~uint64_t{0};  // as the last frame found them
};

// One card flying into (Into) or out of a stack from/to From (local offset); it removes itself.
class TableFlyingCard : public eng::Component {
public:
    eng::Vec2 From{0, 1.6f};
    float Duration = 0.35f;
    bool Into = true;
    void Start() override;
};

class CardStackOnDesktop : public eng::Component,
                           public eng::IPointerEnterHandler,
                           public eng::IPointerExitHandler,
                           public eng::IPointerUpHandler {
public:
    enum class EStackType { ToDrawStack = 0, DiscardStack = 1, DestroyedStack = 2, AbilityStack = 3 };
    static constexpr int kMaxFlyingCards = 5;

    EStackType StackType = EStackType::ToDrawStack;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    eng::Ref<eng::GameObject> HoverGO;
    eng::Ref<eng::TextMesh> TxtTitleAmt;
    std::string PutCardTmplt = "Prefabs/FightTable/PutCard";
    std::string TakeCardTmplt = "Prefabs/FightTable/TakeCard";
    float CardAnimInterval = 0.1f;
    // Flying cards released since the fight began.
    int ReleasedCards = 0;

    void Awake() override;
    void OnEnable() override { RefreshAmtDisp(); }
    void HoverOn();
    void HoverOff();
    void OpenList();
    void RefreshAmtDisp();
    void PlayCardsPutToStackAnim(int cardAmt, float animDelay);
    void PlayCardsTakeFromStackAnim(int cardAmt);
    void RefreshAll();
    static const char* NameKey(EStackType t);

    void OnPointerEnter(eng::PointerEventData&) override { HoverOn(); }
    void OnPointerExit(eng::PointerEventData&) override { HoverOff(); }
    void OnPointerUp(eng::PointerEventData&) override { OpenList(); }

private:
    void PlayCards(const std::string& tmplt, int cardAmt, float delay);
    eng::Routine ReleaseAfter(std::string tmplt, float wait);
    eng::Routine RefreshAfter(float wait);
};

class DiceOnDesktop : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    std::string SpriteBase = "Sprites/UI/FightTable/Dice", SpriteHover = "Sprites/UI/FightTable/DiceHover";
    eng::Ref<eng::GameObject> GOTip;

    void Awake() override;
    void HoverOn();
    void HoverOff();
    void OnPointerEnter(eng::PointerEventData&) override { HoverOn(); }
    void OnPointerExit(eng::PointerEventData&) override { HoverOff(); }
};

class LockOnDesktop : public eng::Component,
                      public eng::IPointerEnterHandler,
                      public eng::IPointerExitHandler,
                      public eng::IPointerUpHandler {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    std::string SpriteNotUsable = "Sprites/UI/FightTable/LockNotUsable", SpriteUsable = "Sprites/UI/FightTable/Lock",
                SpriteUsableHover = "Sprites/UI/FightTable/LockHover";
    eng::Ref<eng::TextMesh> TxtLockTip;
    bool isHovering = false;

    void Awake() override;
    void OnEnable() override { RefreshDisp(); }
    void RefreshDisp();
    void HoverOn();
    void HoverOff();
    void RunSwitchLockState();
    void RunShowLocks();
    void RunHideLocks();
    void OnPointerEnter(eng::PointerEventData&) override { HoverOn(); }
    void OnPointerExit(eng::PointerEventData&) override { HoverOff(); }
    void OnPointerUp(eng::PointerEventData&) override;
};

class LuopanOnDesktop : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::TextMesh> TxtPreviewTip;
    // Children 0 to 3 the directions X_Positive, Y_Negative, X_Negative, Y_Positive; 4 the x
    // axis, 5 the y axis.
    eng::Ref<eng::GameObject> DirectionTipParent;
    bool isHovering = false;

    void Awake() override;
    void OnEnable() override { RefreshDisp(); }
    void RefreshDisp();
    void HoverOn();
    void HoverOff();
    void OnPointerEnter(eng::PointerEventData&) override { HoverOn(); }
    void OnPointerExit(eng::PointerEventData&) override { HoverOff(); }
    // The marks shown for the dealers' directions: each direction's own, or with the back pointer
    // one axis (the y axis when it is present at all).
    static std::vector<int> ShownMarks(const std::set<EAxisDirection>& dirs, bool backPointer);
};

class WaitingEnemyTipPad : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::TextMesh> TxtEnemyLeft, TxtTipThis;

    void Awake() override;
    void Update() override { RefreshLeftAmt(); }
    void RefreshLeftAmt();
    // "--" for none or a boss fight, the count for 1 to 10, "?" beyond.
    static std::string LeftText(int waiting, bool bossFight);
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override {}
};

// The running fight's stack of that type plays its put (into it, after delay) or take animation
// for n cards; nothing without a fight or that stack.
void PlayTableStackAnim(CardStackOnDesktop::EStackType type, bool put, int n, float delay);
// The running fight's stack of that type, or none.
CardStackOnDesktop* TableStack(CardStackOnDesktop::EStackType type);
// Refreshes the counts of the stage's four stacks (StageCtrl::RefreshAllCardStackAmt).
void RefreshTableStackAmts(StageCtrl& stage);
void RegisterFightTableComponents();
