#pragma once
// The fight screen's speech bubbles. The talk bubble (one for the screen) follows a creature's
// HP-bar anchor with a short line and hides when the line's time is up or the speaker dies; a new
// line replaces the shown one. The arrival bubbles (one copy per message) mark where an enemy is
// about to arrive: at the nearest of eight edge points of the grid (one bubble per point while it
// lives), over a hiding place, a breaking floor or a special entrance; each shows after its delay,
// stays, then destroys itself, and every announcement rumbles "Stage_NewEnemy". Sizes, colours and
// offsets come from "UIWordPopLooks".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/Crdnt.h"
#include "game/fight/FTRoundStepEnemyBorn.h"

class OFTCanBeHit;
class OnFloorThing;

namespace eng {
class TextMesh;
}  // namespace eng

struct UIWordPopLooks {
    eng::Color TextColor{0.1f, 0.1f, 0.12f, 1};
    eng::Color BubbleColor{1, 1, 1, 0.92f};
    float FontSize = 0.3f;
    // World size of the bubble's background per character and its least width and height.
    float WidthPerChar = 0.17f, MinWidth = 0.6f, Height = 0.45f;
    eng::Vec2 TalkPosOffset{0, 0.35f};
    // Pop-in: the scale the bubble starts at and the time it takes to reach 1.
    float PopInScale = 0.6f, PopInDuration = 0.15f;
    int SortingOrder = 420;
    static const UIWordPopLooks& Get();
};

class UIActorWordPop : public eng::Component {
public:
    eng::Vec2 PosOffset = UIWordPopLooks::Get().TalkPosOffset;
    eng::Ref<eng::TextMesh> TxtWord;
    eng::Ref<OFTCanBeHit> currFollow;

    // Nothing without a speaker, its HP-bar anchor or a word.
    void ShowTalkWord(OnFloorThing* c, const std::string& word, float stayDuration);
    void FollowPos();
    void HideMe();
    void Update() override;
};

class UIActorWordPopCtrl : public eng::Component {
public:
    eng::Ref<UIActorWordPop> Pop;
    void ShowTalkWord(OnFloorThing* c, const std::string& word, float stayDuration);
    // The bubble, made on first use under the running fight's stage (it floats in the world and
    // goes with the fight).
    UIActorWordPop* EnsurePop();
    void Start() override;
    void OnDestroy() override;
};

class UIActorSpawnWordPop : public eng::Component {
public:
    using EPopPosType = SpawnWordPopPos::EPopPosType;
    eng::Ref<eng::TextMesh> TxtWord;
    eng::Ref<eng::GameObject> PointerGO;
    EPopPosType PopPosType = EPopPosType::MapEdge8Pos;
    int MapEdge8PosIdx = -1;

    void ShowTalkWord(eng::Vec2 worldPos, const std::string& word, float stayDuration, float delayDuration,
                      EPopPosType popPosType, int edge8PosIdx);
    void ActiveMe();
    void DestroyMe();
};

class UIActorSpawnWordPopCtrl : public eng::Component {
public:
    using EPopPosType = SpawnWordPopPos::EPopPosType;
    eng::Ref<eng::GameObject> PopWordParent;
    float stayDuration = 3;

    void ShowTalkWord(::Crdnt crdnt, const std::string& word, float delayDuration, EPopPosType popPosType);
    static std::string GetRandomDefaultWordBornFromMapEdge();
    static std::vector<::Crdnt> GetAllMapEdge8PosCrdnt();
    static int CalculateMapEdgePos8Idx(::Crdnt crdnt);
    // The bubbles alive under the parent (tests and the one-per-point rule read it).
    std::vector<UIActorSpawnWordPop*> LivingPops() const;
    // The bubbles' parent, made on first use under the running fight's stage.
    eng::GameObject* EnsureParent();
    void OnDestroy() override;
};

// A bubble object: a background, the text and (for the arrival bubble) a pointer under it.
eng::GameObject* MakeWordBubble(const char* name, eng::GameObject* parent, bool withPointer);

// An arrival's word bubble on the fight panel (an empty word at the map edge takes a default one);
// the fight screen's round services show it for the round loop.
void ShowSpawnWordOnFightPanel(::Crdnt at, const std::string& word, float delay, SpawnWordPopPos::EPopPosType type);
