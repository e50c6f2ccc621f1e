#pragma once
// The display that follows a creature or hittable thing on the map: the HP bar and number over
// its head (shown only while at least one request to show it is open, so the player's turn,
// hovering and previews each open and close their own), the HP and defence change previews,
// the my-turn tip, the enemy's plan, and the defence at its feet. Built in code as world-space
// children of the thing, so it moves and sorts with it.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng
class OFTCanBeHit;
class Enemy;
class CardV3Define;

// The sorting layer of the world-space fight displays (HUDs, floating tips), above the board.
namespace ActorHUDLayer {
inline constexpr const char* kName = "ActorHUD";
void Ensure();
}  // namespace ActorHUDLayer

// What an enemy's plan shows: an icon for the kind of card and a short value.
class EnemyPlanHUD : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> ImgPlanIcon;
    eng::Ref<eng::TextMesh> TxtVal;
    eng::Ref<Enemy> theEnemy;

    void SetPlan(const std::shared_ptr<CardV3Define>& cardDefine, Enemy* enemy);
    // The plan sprite's name under "Sprites/EnemyPlan/" (empty: no sprite).
    static std::string GetPlanSpriteName(const CardV3Define& cardDefine);
    static std::string GetPlanTxt(const CardV3Define& cardDefine, Enemy* enemy);
};

class ActorHUDCtrl : public eng::Component {
public:
    eng::Ref<OFTCanBeHit> Owner;
    bool ShouldShowProp = true;

    // The on-head part: its opacity follows covering; the HP part shows while requested.
    eng::Ref<eng::GameObject> OnHeadHUD, PropGO, MyTurnTip, HPPreviewGO, OnFootHUD, DefenseValGO, GODeathTip,
        DefensePreviewGO;
    eng::Ref<eng::SpriteRenderer> HPFill;
    eng::Ref<eng::TextMesh> TxtHPVal, TxtHPPreview, TxtDefenseVal, TxtDefensePreview;
    eng::Ref<EnemyPlanHUD> EnemyPlan;

    bool IsShownAsOcc = false;
    bool IsSoftOcc = false;
    float HeadAlpha = 1;

    // Builds the display under the owner and binds it (the owner's ActorHUD is set).
    static ActorHUDCtrl* CreateHUDForActor(OFTCanBeHit* owner);
    void SetAndUseHUD(OFTCanBeHit* owner);

    void ReqShowProps();
    void ReqHideProps();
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

private:
    void ApplyHeadAlpha();
    void RefreshPropShown();
    int reqPropDispAmt = 0;
};
