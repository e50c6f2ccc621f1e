/*
 * Fills the detail pads for one map cell: its floor, up to two named things and its enemy.
 * ShowAllDetailOnMapTile sorts what stands on the cell, hides pads that no longer apply, places
 * the side pads so that they do not cover the cell, and then fills the ones it needs. It also
 * stores the cell in lastShowingCrdnt, from which Update refreshes the creature pad each frame
 * while that pad is visible. The pads' built positions are recorded at the first placement and
 * stay the base of later ones until ForgetPadHomes drops them.
 */
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/RectOverlap.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_kit/LayoutWidgets.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
void SetShown(eng::GameObject* go, bool shown) {
    // Acts only on a change, so calling it each frame does not switch an object again.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The bottom edge's offset from its anchor, the top edge kept.
void SetBottomOffset(eng::RectTransform* rt, float bottom) {
    if (!rt) return;
    // With a height of 100, a pivot of 0.5 and a position of 0 the top is at 50. A bottom of -70
    // then gives a height of 120 and a position of -10, which leaves the top at 50.
    const float top = rt->anchoredPosition.y + rt->sizeDelta.y * (1 - rt->pivot.y);
    rt->sizeDelta.y = top - bottom;
    rt->anchoredPosition.y = bottom + rt->sizeDelta.y * rt->pivot.y;
}

void ShowFloorOn(FloorTile& ft, eng::GameObject* pad, eng::Text* name, UIAutoScrollingText* desc, eng::Text* cost,
                 eng::Image* icon) {
    SetShown(pad, true);
    if (name) name->text = eng::Localization::Translate(ft.NameKey);
    if (cost) cost->text = std::to_string(ft.StepCost);
    if (desc) {
        // A floor without a description hides its text object, so the text of the previous cell
        // cannot remain visible.
        SetShown(desc->gameObject(), !ft.DescKey.empty());
        if (!ft.DescKey.empty()) desc->ScrollThisText(eng::Localization::Translate(ft.DescKey));
    }
    if (icon) {
        auto sprite = ft.GetEffIconOnStepIn();
        icon->sprite = sprite;
        SetShown(icon->gameObject(), static_cast<bool>(sprite));
    }
}

// The cell's face on the screen, in pixels; nothing without a camera.
std::optional<eng::Rect> ScreenFaceOf(const Map64Ctrl& map, Crdnt c) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return std::nullopt;
    const eng::Vec2 centre = map.GetPosOnTile(c, false);
    const eng::Vec2 h = map.TileHalfSize;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // The face is a diamond, so its four tips are projected and the result is the upright
    // rectangle around them, which is larger than the face itself.
    for (eng::Vec2 d : {eng::Vec2{h.x, 0}, eng::Vec2{-h.x, 0}, eng::Vec2{0, h.y}, eng::Vec2{0, -h.y}}) {
        const eng::Vec3 s = cam->WorldToScreenPoint(centre + d);
        // The first point sets the bounds outright; starting from the zeros would stretch the
        // rectangle to the screen's origin.
        x0 = first ? s.x : std::min(x0, s.x), x1 = first ? s.x : std::max(x1, s.x);
        y0 = first ? s.y : std::min(y0, s.y), y1 = first ? s.y : std::max(y1, s.y);
        first = false;
    }
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

void ShowThingOn(OnFloorThing& oft, eng::GameObject* pad, eng::Text* name, UIAutoScrollingText* desc) {
    SetShown(pad, true);
    if (name) name->text = oft.GetLocalizedName();
    if (desc) desc->ScrollThisText(oft.GetLocalizedDescDynmc());
}

void ShowCreatureHead(Creature& c, eng::Text* name, eng::Image* icon, eng::Slider* hp, eng::Text* hpVal) {
    if (name) name->text = eng::Localization::Translate(c.NameKey);
    if (icon) {
        icon->sprite = c.SR ? c.SR->sprite : nullptr;
        // Without a sprite the image is switched off, as an enabled one would still be drawn as a
        // plain box.
        icon->SetEnabled(static_cast<bool>(icon->sprite));
        if (icon->sprite) icon->SetNativeSize();
    }
    // A maximum of zero shows an empty bar and avoids asking for a rate that has no meaning.
    // Setting the value without notice keeps the slider's listeners from running.
    if (hp) hp->SetValueWithoutNotify(c.GetHPMax() > 0 ? c.GetHPFillRate() : 0);
    if (hpVal) hpVal->text = std::to_string(c.HPCurr) + " / " + std::to_string(c.GetHPMax());
}
}  // namespace

void TileDetailInfoCtrl::HideAllDetailOnMapTile() {
    for (eng::GameObject* go : {GOEnemyDetail.Get(), GOOnFloorThingDetail.Get(), GOOnFloorThingDetailHigh.Get(),
                                GOFloorDetail.Get(), GOFloorDetailHigh.Get()})
        SetShown(go, false);
}

void TileDetailInfoCtrl::ShowAllDetailOnMapTile(Crdnt crdnt) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    FloorTile* floor = map ? map->GetFloorGOByCrdnt(crdnt) : nullptr;
    // A cell without floor, or no map at all, clears the pads and leaves lastShowingCrdnt
    // unchanged.
    if (!floor) return HideAllDetailOnMapTile();
    lastShowingCrdnt = crdnt;
    Enemy* enemy = nullptr;
    std::vector<OnFloorThing*> named;
    if (auto* things = map->GetOnFloorThingsByCrdnt(crdnt))
        for (OnFloorThing* t : *things) {
            if (!t) continue;
            // An enemy has a pad of its own and is kept out of the named things, so it does not
            // affect their number.
            if (auto* e = dynamic_cast<Enemy*>(t)) {
                enemy = e;
                continue;
            }
            if (auto* pop = dynamic_cast<TrapPop*>(t)) {
                // A hidden trap is left out so that the pads do not give it away; a visible one is
                // listed even if its NameKey is empty.
                if (pop->state != TrapPop::EState::Hide) named.push_back(t);
            } else if (!t->NameKey.empty()) {
                named.push_back(t);
            }
        }
    const bool described = !floor->DescKey.empty();
    // Which pads this cell shows, decided first: a pad shown before and now stays shown, since
    // hiding it and showing it again would take its whole tree out of the scene and back.
    OnFloorThing* thing = nullptr;
    OnFloorThing* thingHigh = nullptr;
    bool floorHigh = false;
    // With an enemy the first named thing takes the normal pad, and the floor goes high only if it
    // is described and no thing is named. Without one, a single thing takes the high pad beside a
    // described or plain floor, and of two or more the first two are shown, the first normal and
    // the second high.
    if (enemy) {
        floorHigh = named.empty() && described;
        if (!named.empty()) thing = named.front();
    } else if (named.size() <= 1) {
        floorHigh = described;
        if (!named.empty()) thingHigh = named.front();
    } else {
        thing = named[0];
        thingHigh = named[1];
    }
    // These calls can only hide: each needs its pad to be visible already. Pads that must appear
    // are switched on by the Show methods below.
    SetShown(GOEnemyDetail.Get(), GOEnemyDetail && GOEnemyDetail->activeSelf() && enemy && !enemy->HasDead());
    SetShown(GOOnFloorThingDetail.Get(), GOOnFloorThingDetail && GOOnFloorThingDetail->activeSelf() && thing);
    SetShown(GOOnFloorThingDetailHigh.Get(),
             GOOnFloorThingDetailHigh && GOOnFloorThingDetailHigh->activeSelf() && thingHigh);
    SetShown(GOFloorDetail.Get(), GOFloorDetail && GOFloorDetail->activeSelf() && !floorHigh);
    SetShown(GOFloorDetailHigh.Get(), GOFloorDetailHigh && GOFloorDetailHigh->activeSelf() && floorHigh);
    // One of the two floor pads is always filled, and the other was hidden just above.
    floorHigh ? ShowFloorDetailHigh(floor) : ShowFloorDetail(floor);
    PlacePadsClearOf(*map, crdnt);
    if (enemy) ShowEnemyDetail(enemy);
    if (thing) ShowOFTDetail(thing);
    if (thingHigh) ShowOFTDetailHigh(thingHigh);
}

void TileDetailInfoCtrl::PlacePadsClearOf(const Map64Ctrl& map, Crdnt crdnt) {
    struct Pad {
        eng::GameObject* go;
        std::optional<eng::Vec2>& home;
    };
    const Pad pads[] = {{GOEnemyDetail.Get(), enemyPadHome},
                        {GOOnFloorThingDetail.Get(), thingPadHome},
                        {GOOnFloorThingDetailHigh.Get(), thingHighPadHome}};
    for (const Pad& p : pads) {
        if (!p.go) continue;
        auto* rt = eng::RectTransform::Of(p.go);
        // The position is recorded once, before any move, and restored at each call. Without that,
        // a pad mirrored for the last cell would be taken as the built position and drift from
        // side to side.
        if (!p.home) p.home = rt->anchoredPosition;
        rt->anchoredPosition = *p.home;
    }
    const std::optional<eng::Rect> face = ScreenFaceOf(map, crdnt);
    if (!face || !GOEnemyDetail) return;
    auto* enemyPad = eng::RectTransform::Of(GOEnemyDetail.Get());
    // A pad that only touches the cell's face leaves it clickable.
    constexpr auto kEdges = eng::RectEdges::Exclusive;
    // Only the enemy pad is tested, yet all three move together, so they keep their arrangement.
    if (!eng::Overlaps(enemyPad->screenRect(), *face, kEdges)) return;
    // Changing the sign of x mirrors the pad about its anchor: a home of -300 becomes 300, with
    // the height unchanged.
    for (const Pad& p : pads)
        if (p.go) eng::RectTransform::Of(p.go)->anchoredPosition.x = -p.home->x;
    // Where the other side covers the cell too, the pads stay as built.
    if (eng::Overlaps(enemyPad->screenRect(), *face, kEdges))
        for (const Pad& p : pads)
            if (p.go) eng::RectTransform::Of(p.go)->anchoredPosition = *p.home;
}

void TileDetailInfoCtrl::ForgetPadHomes() {
    const std::pair<eng::GameObject*, std::optional<eng::Vec2>*> pads[] = {{GOEnemyDetail.Get(), &enemyPadHome},
                                                                          {GOOnFloorThingDetail.Get(), &thingPadHome},
                                                                          {GOOnFloorThingDetailHigh.Get(), &thingHighPadHome}};
    for (auto [go, home] : pads) {
        // A pad is put back before its record is dropped, otherwise the next placement could
        // record a mirrored position as the built one.
        if (go && *home) eng::RectTransform::Of(go)->anchoredPosition = **home;
        home->reset();
    }
}

void TileDetailInfoCtrl::ShowFloorDetail(FloorTile* ft) {
    if (!ft) return;
    ShowFloorOn(*ft, GOFloorDetail.Get(), TxtFloorName.Get(), FloorDescAutoScrollingText.Get(), TxtCost.Get(),
                ImgFloorEffIcon.Get());
    // The background reaches down to make room for the description and ends at its anchor line
    // when there is none.
    SetBottomOffset(FloorInfoBG.Get(), ft->DescKey.empty() ? 0 : kFloorBGBottomWithDesc);
}

void TileDetailInfoCtrl::ShowFloorDetailHigh(FloorTile* ft) {
    if (!ft) return;
    ShowFloorOn(*ft, GOFloorDetailHigh.Get(), TxtFloorNameHigh.Get(), FloorDescAutoScrollingTextHigh.Get(),
                TxtCostHigh.Get(), ImgFloorEffIconHigh.Get());
}

void TileDetailInfoCtrl::ShowOFTDetail(OnFloorThing* oft) {
    if (oft) ShowThingOn(*oft, GOOnFloorThingDetail.Get(), TxtOFTName.Get(), OFTDescAutoScrollingText.Get());
}

void TileDetailInfoCtrl::ShowOFTDetailHigh(OnFloorThing* oft) {
    if (oft)
        ShowThingOn(*oft, GOOnFloorThingDetailHigh.Get(), TxtOFTNameHigh.Get(), OFTDescAutoScrollingTextHigh.Get());
}

void TileDetailInfoCtrl::ShowEnemyDetail(Enemy* e) {
    // For a dead enemy the pad is neither filled nor hidden; hiding it is left to the caller.
    if (!e || e->HasDead()) return;
    SetShown(GOEnemyDetail.Get(), true);
    ShowCreatureHead(*e, TxtEnemyName.Get(), ImgEnemyIcon.Get(), SliderHP.Get(), TxtHPVal.Get());
    if (TxtStepPoint) TxtStepPoint->text = std::to_string(e->WalkStepPoint + e->ExtraWalkStepNextTurn);
    if (TxtSeqVal) {
        StageCtrl* stage = StageCtrl::Current();
        const std::vector<Enemy*> order = stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{};
        const auto at = std::find(order.begin(), order.end(), e);
        // The place in the order is counted from 1, so index 2 reads "3". An enemy missing from
        // the list gets an empty text.
        TxtSeqVal->text = at == order.end() ? "" : std::to_string(at - order.begin() + 1);
    }
    bool withRows = false;
    if (HSListDisp) {
        // Shown again each frame: the rows are made anew only when the enemy or its states changed.
        if (HSListDisp->RowsMatch(e)) {
            // The rows are right but their values may have changed, so each one is refreshed with
            // the state it already holds.
            for (auto& row : HSListDisp->uihsList)
                if (row) row->ShowHS(row->HS());
        } else {
            HSListDisp->SetCreature(e);
        }
        withRows = !HSListDisp->uihsList.empty();
        SetShown(HSListDisp->gameObject(), withRows);
    }
    // The order display takes the place of the state rows when the enemy has none to show.
    SetShown(SeqGO.Get(), !withRows);
    SetShown(EnemyPropGO.Get(), true);
    SetShown(NPCDescGO.Get(), false);
}

void TileDetailInfoCtrl::ShowNPCDetail(NPCInStage* npc) {
    if (!npc) return;
    SetShown(GOEnemyDetail.Get(), true);
    ShowCreatureHead(*npc, TxtEnemyName.Get(), ImgEnemyIcon.Get(), SliderHP.Get(), TxtHPVal.Get());
    if (TxtNPCText) TxtNPCText->text = eng::Localization::Translate(npc->DescKey);
    // Enemies and NPCs share this pad, so each Show method sets both sections and neither relies
    // on what the pad showed before.
    SetShown(EnemyPropGO.Get(), false);
    SetShown(NPCDescGO.Get(), true);
}

void TileDetailInfoCtrl::OpenEnemyDetail() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Uses the cell under the pointer, which need not be the cell the pads are showing.
    auto* things = map ? map->GetOnFloorThingsByCrdnt(map->MouseHoverCrdnt()) : nullptr;
    if (!things) return;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    if (!panel || !panel->EnemyDetail) return;
    for (OnFloorThing* t : *things)
        if (auto* e = dynamic_cast<Enemy*>(t)) {
            panel->EnemyDetail->ShowDetail(e);
            return;
        }
}

void TileDetailInfoCtrl::CopyActorAnim(Creature* c) {
    if (!SGAnim || !c || !c->SAnim) return;
    SimpleGlobal2DAnimation idle;
    idle.Name = "Idle";
    idle.Cycle = true;
    if (const SimpleGlobal2DAnimation* own = c->SAnim->GetAnimByName("Idle")) idle.FrameSprites = own->FrameSprites;
    // The whole list is replaced by one looping "Idle". If the creature has no such animation, the
    // entry stays without frames and nothing of the previous creature remains.
    SGAnim->AnimDefList = {idle};
}

void TileDetailInfoCtrl::Update() {
    // Nothing is looked up while the pad is hidden, so this refresh never opens it by itself.
    if (!GOEnemyDetail || !GOEnemyDetail->activeSelf()) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    auto* things = map ? map->GetOnFloorThingsByCrdnt(lastShowingCrdnt) : nullptr;
    if (!things) return;
    // The first enemy or NPC in the cell's list fills the pad and ends the search. If neither is
    // there, the pad keeps its last content until the next call that shows or hides it.
    for (OnFloorThing* t : *things) {
        if (auto* e = dynamic_cast<Enemy*>(t)) {
            ShowEnemyDetail(e);
            return;
        }
        if (auto* npc = dynamic_cast<NPCInStage*>(t)) {
            ShowNPCDetail(npc);
            return;
        }
    }
}
