#pragma once
// The display that follows a creature or hittable thing on the map: the HP bar and number over
// its head (shown only while at least one request to show it is open, so the player's turn,
// hovering and previews each open and close their own), the HP and defence change previews,
// the my-turn tip, the enemy's plan, and the defence at its feet. Built in code as world-space
// children of the thing, so it moves and sorts with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/holding_states/HoldingStateMgr.h"

namespace eng {
class Renderer;
class SpriteRenderer;
class TextMesh;
}  // namespace eng
class OFTCanBeHit;
class Enemy;
class CardV3Define;
class HoldingState;

// Where the parts of a creature's display go, in world units from the creature (the head's parts
// from the head anchor), from the configuration asset "ActorHUDLooks". Creatures on neighbouring
// cells stand half a unit apart on screen, or a quarter up and half across: the head's row (the
// HP bar with its number inside, the plan in one short row above it) keeps to a block half a
// unit wide and under half a unit high, and the state icon and the HP preview go beside the
// body. One creature straight behind another would still stack its row right over the other's,
// so the rows that come nearer than HeadRowClearance are moved apart sideways, each at most
// HeadRowMaxShift from over its own creature; where a cluster leaves no room sideways, the row
// further back is lifted, at most HeadRowMaxLift (UIStageActorHUDCtrl::KeepHeadRowsApart).
struct ActorHUDLooks {
    eng::Vec2 HeadAnchor{0, 1.05f};
    eng::Vec2 BarSize{0.46f, 0.18f};
    float BarBorder = 0.02f;
    float HPFontSize = 0.15f;
    float PlanRowY = 0.22f;
    float PlanIconSize = 0.17f;
    float PlanFontSize = 0.2f;
    float PlanGap = 0.02f;
    // The plan's dark backdrop reaches this far past the icon and the value, so that the plan
    // reads over whatever body is drawn behind it.
    float PlanBackPadding = 0.02f;
    eng::Color PlanBackColor{0.05f, 0.05f, 0.06f, 0.75f};
    float MyTurnTipFontSize = 0.24f;
    eng::Vec2 HSIconPos{0.36f, -0.5f};
    float HSIconScale = 0.4f;
    // The shown state's name: where it starts, from the icon.
    eng::Vec2 HSNamePos{0, 0.3f};
    float HSNameFontSize = 0.11f;
    // The HP preview's right end.
    eng::Vec2 HPPreviewPos{-0.27f, -0.5f};
    float PreviewFontSize = 0.2f;
    eng::Vec2 FootAnchor{-0.42f, -0.3f};
    float DefenseBoxSize = 0.28f;
    float DefenseFontSize = 0.2f;
    float HeadRowClearance = 0.1f;
    float HeadRowMaxShift = 0.35f;
    float HeadRowMaxLift = 0.3f;

    static const ActorHUDLooks& Get();
};

// The sorting layer of the world-space fight displays (HUDs, floating tips), above the board.
namespace ActorHUDLayer {
inline constexpr const char* kName = "ActorHUD";
void Ensure();
}  // namespace ActorHUDLayer

// What an enemy's plan shows: an icon for the kind of card and a short value.
class EnemyPlanHUD : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> ImgPlanIcon, ImgBack;
    eng::Ref<eng::TextMesh> TxtVal;
    eng::Ref<Enemy> theEnemy;

    void SetPlan(const std::shared_ptr<CardV3Define>& cardDefine, Enemy* enemy);
    // The icon and the value side by side, the pair centred over the HP bar.
    void LayoutRow();
    // The value reads orange while the player stands in the enemy's warning area.
    void Update() override;
    // The plan sprite's name under "Sprites/EnemyPlan/" (empty: no sprite).
    static std::string GetPlanSpriteName(const CardV3Define& cardDefine);
    static std::string GetPlanTxt(const CardV3Define& cardDefine, Enemy* enemy);

private:
    // The warning area is a whole-board question (walk ranges, zones, what stands where): it is
    // asked again only when the board changes: anything on it moves, comes or goes, a creature's
    // states, step points or life change, a floor changes, or the plan does.
    uint64_t askedKey = 0;
    bool asked = false;
    eng::Color askedColor{1, 1, 1, 1};
};

// The holding-state icon over a creature's head: it cycles through the states with a shown icon,
// one every DurationPerDisp seconds of game time, pops a new or changed state in from a larger
// scale, and lets a removed one float up and fade.
class ActorHoldingStateHUDCtrl : public eng::Component {
public:
    using EStateOp = HoldingStateMgr::EStateOp;

    eng::Ref<eng::SpriteRenderer> ImgIcon;
    eng::Ref<eng::TextMesh> TxtEffVal, TxtCDVal;
    // The shown state's name beside its numbers, so that a value or a countdown ("L2") reads
    // as that state's.
    eng::Ref<eng::TextMesh> TxtName;
    float IconGetScale = 2;
    float DurationPerDisp = 2;
    float NewHSAnimDuration = 0.4f;
    float IconRmvScale = 2;
    float IcomRmvPopYOffset = 1;
    float RmvHSAnimDuration = 0.5f;
    // The icon's size at scale 1 (world units).
    float IconSize = 0.3f;

    std::vector<std::shared_ptr<HoldingState>> toDispHS;
    int idxToShow = -1;
    float currShowEndAt = -1;

    void ReceiveHSChangeNTF(const std::shared_ptr<HoldingState>& hs, EStateOp op);
    void ShowNextHS();
    // The state on show, or none.
    HoldingState* Shown() const;

    void Update() override;
    void OnDestroy() override;

private:
    bool HasWidgets() const { return ImgIcon && TxtEffVal && TxtCDVal; }
    void PopIcon(float fromScale);
    void PlayRemovePop(const HoldingState& hs);
};

class ActorHUDCtrl : public eng::Component {
public:
    eng::Ref<OFTCanBeHit> Owner;
    bool ShouldShowProp = true;

    // The on-head part: its opacity follows covering; the HP part shows while requested. The
    // head's row (HP, plan, my-turn tip) sits in HeadRow, which may be moved sideways.
    eng::Ref<eng::GameObject> OnHeadHUD, HeadRow, PropGO, MyTurnTip, HPPreviewGO, OnFootHUD, DefenseValGO, GODeathTip,
        DefensePreviewGO;
    eng::Ref<eng::SpriteRenderer> HPFill;
    eng::Ref<eng::TextMesh> TxtHPVal, TxtHPPreview, TxtDefenseVal, TxtDefensePreview;
    eng::Ref<EnemyPlanHUD> EnemyPlan;
    eng::Ref<ActorHoldingStateHUDCtrl> HoldingStateHUD;

    bool IsShownAsOcc = false;
    bool IsSoftOcc = false;
    float HeadAlpha = 1;

    // Builds the display under the owner and binds it (the owner's ActorHUD is set).
    static ActorHUDCtrl* CreateHUDForActor(OFTCanBeHit* owner);
    void SetAndUseHUD(OFTCanBeHit* owner);

    void ReqShowProps();
    void ReqHideProps();
    // A request that closes itself after duration seconds of game time.
    void ReqShowPropsAndDelayHide(float duration);
    int ReqPropDispAmt() const { return reqPropDispAmt; }
    bool IsPropShown() const;
    void ShowPropChangePreview(int hpChange, int defenseChange, bool willDie);
    void HideAllPreview();
    void ShowMyTurnTip();
    void HideMyTurnTip();
    void SetEnemyPlan(const std::shared_ptr<CardV3Define>& cardDefine, bool withShow);
    void ShowEnemyPlan();
    void HideEnemyPlan();
    void ShowAll();
    void HideAll();
    void ShowAsHUDOcc(bool asOcc);
    void CheckAndShowAsHUDSoftOcc(bool isSoftOcc);
    // The HP and defence texts and the bar, from the owner.
    void RefreshProps();

    void LateUpdate() override;
    // Puts every renderer of the display above those of displays ranked lower (rank 0 lowest).
    void SetDrawRank(int rank);
    int DrawRank() const { return drawRank; }
    // The head's row moved this far to the right (world units) of over the creature, and lifted
    // this far up.
    void SetHeadRowShift(float shift, float lift = 0);
    float HeadRowShift() const { return headRowShift; }
    float HeadRowLift() const { return headRowLift; }
    // What the head's row draws now, in world units, as it would stand unshifted; false when it
    // draws nothing.
    bool HeadRowBounds(eng::Rect& out) const;

private:
    int drawRank = 0;
    float headRowShift = 0;
    float headRowLift = 0;
    // The renderers of the head's row, gathered again only when the trees change: the row's
    // bounds are asked every frame.
    mutable uint64_t headRowTree = ~uint64_t{0};
    mutable std::vector<eng::Renderer*> headRowRenderers;
    // The head's sprites and texts, on or off, for its alpha: gathered again only when the trees
    // change shape or the head is another object. A hover sets every head's alpha at once.
    uint64_t headAlphaTree = ~uint64_t{0};
    const eng::GameObject* headAlphaRoot = nullptr;
    std::vector<eng::SpriteRenderer*> headAlphaSprites;
    std::vector<eng::TextMesh*> headAlphaTexts;
    void ApplyHeadAlpha();
    void RefreshPropShown();
    int reqPropDispAmt = 0;
};
