#pragma once
// What is on the hovered map cell, in pads: the floor (plain or "high" when there is room), an
// enemy or a non-player character, and the things on the floor (plain and "high"). A pop-up trap
// still hidden counts as nothing; other things count when they have a name. While the creature
// pad shows, it follows the creature on the cell from frame to frame. The side pads never lie
// over the hovered cell's face where the other side leaves it clear.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/Crdnt.h"

namespace eng {
class Image;
class Text;
class Slider;
class RectTransform;
}  // namespace eng
class Creature;
class Enemy;
class FloorTile;
class HSListCtrl;
class Map64Ctrl;
class NPCInStage;
class OnFloorThing;
class SimpleGlobal2DAnimator;
class UIAutoScrollingText;

class TileDetailInfoCtrl : public eng::Component {
public:
    // Enemy pad.
    eng::Ref<eng::GameObject> GOEnemyDetail;
    eng::Ref<SimpleGlobal2DAnimator> SGAnim;
    eng::Ref<eng::Text> TxtEnemyName;
    eng::Ref<eng::Image> ImgEnemyIcon;
    eng::Ref<eng::Slider> SliderHP;
    eng::Ref<eng::Text> TxtHPVal;
    eng::Ref<eng::GameObject> EnemyPropGO;
    eng::Ref<eng::Text> TxtStepPoint;
    eng::Ref<eng::GameObject> SeqGO;
    eng::Ref<eng::Text> TxtSeqVal;
    eng::Ref<HSListCtrl> HSListDisp;
    eng::Ref<eng::GameObject> NPCDescGO;
    eng::Ref<eng::Text> TxtNPCText;
    // Thing pads.
    eng::Ref<eng::GameObject> GOOnFloorThingDetail;
    eng::Ref<eng::Text> TxtOFTName;
    eng::Ref<UIAutoScrollingText> OFTDescAutoScrollingText;
    eng::Ref<eng::GameObject> GOOnFloorThingDetailHigh;
    eng::Ref<eng::Text> TxtOFTNameHigh;
    eng::Ref<UIAutoScrollingText> OFTDescAutoScrollingTextHigh;
    // Floor pads.
    eng::Ref<eng::GameObject> GOFloorDetail;
    eng::Ref<eng::RectTransform> FloorInfoBG;
    eng::Ref<eng::Text> TxtFloorName;
    eng::Ref<UIAutoScrollingText> FloorDescAutoScrollingText;
    eng::Ref<eng::Text> TxtCost;
    eng::Ref<eng::Image> ImgFloorEffIcon;
    eng::Ref<eng::GameObject> GOFloorDetailHigh;
    eng::Ref<eng::RectTransform> FloorInfoBGHigh;
    eng::Ref<eng::Text> TxtFloorNameHigh;
    eng::Ref<UIAutoScrollingText> FloorDescAutoScrollingTextHigh;
    eng::Ref<eng::Text> TxtCostHigh;
    eng::Ref<eng::Image> ImgFloorEffIconHigh;

    Crdnt lastShowingCrdnt{-1, -1};

    // The floor pad's bottom offset with a description.
    static constexpr float kFloorBGBottomWithDesc = -64;

    void ShowAllDetailOnMapTile(Crdnt crdnt);
    void HideAllDetailOnMapTile();
    void ShowFloorDetail(FloorTile* ft);
    void ShowFloorDetailHigh(FloorTile* ft);
    void ShowOFTDetail(OnFloorThing* oft);
    void ShowOFTDetailHigh(OnFloorThing* oft);
    void ShowEnemyDetail(Enemy* e);
    void ShowNPCDetail(NPCInStage* npc);
    void OpenEnemyDetail();
    void CopyActorAnim(Creature* c);
    // Before the screen's layout moves the pads: each back at its home, which is then forgotten
    // and taken again from where the new layout puts it.
    void ForgetPadHomes();

    void Update() override;

private:
    // The side pads' places in the screen's layout: the enemy pad on one side, the thing pads on
    // the other.
    std::optional<eng::Vec2> enemyPadHome, thingPadHome, thingHighPadHome;
    // A pad over the hovered cell would take the pointer the cell needs (a click on the enemy
    // there lands on the pad's button): the enemy pad and the thing pads then change sides.
    void PlacePadsClearOf(const Map64Ctrl& map, Crdnt crdnt);
};
