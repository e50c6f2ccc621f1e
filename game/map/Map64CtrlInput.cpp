// The grid's map input: the hover marker, taps and long presses, the registries of shown
// highlight zones and running action-mode controllers, and the occlusion pass they drive.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/FightContext.h"
#include "game/map/FightScreenView.h"
#include "game/map/FloorTile.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/MapTemplateLibraries.h"
#include "game/map/OFTPlacementConfs.h"

namespace {
using EPanel = FightScreenView::EPanel;

FightScreenView& Screen() { return FightScreenView::Get(); }

void PlayTip(eng::Vec2 pos, const std::string& key, float delay) { Screen().PlayTip(pos, key, delay); }

void SetAlpha(eng::SpriteRenderer* sr, float alpha) {
    eng::Color c = sr->color;
    c.a = alpha;
    sr->color = c;
}

// A linear fade of the sprite's alpha; a fade still running on it is dropped first, so the
// last decision wins.
void FadeAlpha(eng::SpriteRenderer* sr, float alpha, float duration) {
    eng::Tweens::Kill(sr);
    eng::Ref<eng::SpriteRenderer> ref(sr);
    eng::Tweens::DOFade(
        sr, [ref] { return ref ? ref->color : eng::Color::White(); },
        [ref](eng::Color c) {
            if (ref) ref->color = c;
        },
        alpha, duration)
        ->SetEase(eng::Ease::Linear);
}

// A set of cells for the occlusion pass, which runs on every hover change: the board's cells
// as bits, the few others (no cell, a neighbour off the board) in a list.
class CellSet {
public:
    void insert(Crdnt c) {
        if (const int i = Bit(c); i >= 0)
            bits |= uint64_t{1} << i;
        else if (!count(c))
            others.push_back(c);
    }
    bool count(Crdnt c) const {
        if (const int i = Bit(c); i >= 0) return (bits >> i) & 1;
        return std::find(others.begin(), others.end(), c) != others.end();
    }

private:
    static int Bit(Crdnt c) {
        constexpr int side = Map64Ctrl::MAX_X_TILE_AMT;
        static_assert(side * Map64Ctrl::MAX_Y_TILE_AMT <= 64);
        return c.x >= 0 && c.x < side && c.y >= 0 && c.y < Map64Ctrl::MAX_Y_TILE_AMT ? c.x * side + c.y : -1;
    }
    uint64_t bits = 0;
    std::vector<Crdnt> others;
};

// Run from a copy: the callback may recycle or destroy the slice that holds it.
void RunDelegate(const HighlightSliceV3::DelegateOnSlice& d, HighlightSliceV3* s) {
    if (!d) return;
    auto copy = d;
    copy(s);
}

constexpr float kCreatureFadeAlpha = 0.55f;
constexpr float kThingFadeAlpha = 0.45f;
constexpr float kOnOccShowFadeAlpha = 0.16f;
constexpr float kOnOccShowFadeDuration = 0.2f;
constexpr float kAttachmentFadeAlpha = 0.4f;
constexpr float kWalkWarnTipDelay = 1.5f;
}  // namespace

void Map64Ctrl::Start() {
    // The stage template's marker, the child "MouseHover" of the grid's object.
    if (!MouseHover) MouseHover = gameObject()->FindComponent<MouseMapTileHover>("MouseHover");
    SetHoverPos({-999, -999});
    // Only a pointer that moves from here on takes the hover.
    lastFollowedMousePos = eng::Input::mousePosition();
}

void Map64Ctrl::Update() {
    DealTileSpreadInUpdate();
    CheckHoverPos();
}

void Map64Ctrl::SetCanDoMapInputNow(bool cando) {
    eng::Log::Info(std::string("SetCanDoMapInputNow:") + (cando ? "True" : "False"));
    canDoMapInputNow = cando;
}

void Map64Ctrl::ResumeCanDoMapInputNextFrame() {
    Invoke("ResumeCanDoMapInput", 0.015f, [this] { ResumeCanDoMapInput(); });
}

Crdnt Map64Ctrl::GetPointedCrdnt(eng::Vec2 pos) const {
    // A creature stands up from its cell and covers the faces behind it: a point on its drawn
    // body, above its feet, means the creature; of several, the one in front (nearest the
    // viewer). Where the body leaves a face behind it uncovered, the face is still there to tap.
    const Creature* front = nullptr;
    float frontFeet = 0;
    for (const auto& [cell, list] : onFloorGODict) {
        if (!GridMapUtils::IsInMap(cell)) continue;
        for (OnFloorThing* o : list) {
            auto* c = o ? eng::detail::CachedCast<Creature>(o) : nullptr;
            if (!c || !c->gameObject()->activeInHierarchy() || c->HasDead()) continue;
            eng::SpriteRenderer* sr = c->SR.Get();
            if (!sr || !sr->sprite || !sr->enabled() || !sr->gameObject()->activeInHierarchy()) continue;
            const float feet = c->transform().position().y;
            if (pos.y < feet || !sr->ShowsPixelAt(pos)) continue;
            if (!front || feet < frontFeet) front = c, frontFeet = feet;
        }
    }
    const Crdnt floor = GetFloorCrdntByPos(pos);
    if (front && floor != front->Crdnt && GridMapUtils::IsInMap(floor) && !GetHLSliceHere(floor).empty() &&
        GetHLSliceHere(front->Crdnt).empty()) {
        // While cards are chosen the body means its creature: the lit cell whose play reaches
        // it, or its own cell, where the tap plays nothing and says so.
        FightContext* stage = FightContext::Current();
        auto* player = stage ? dynamic_cast<Player*>(stage->PlayerThing()) : nullptr;
        if (player && player->CoreActionPlacableHLZoneCtrl && front != player) {
            const auto reaching = player->PlaceableCellReaching(front->Crdnt);
            return reaching ? *reaching : front->Crdnt;
        }
        // Otherwise the point goes to the floor: a cell offered by a choice (where a shoved
        // enemy goes) could lie wholly behind a body, and no tap could answer the choice.
        return floor;
    }
    return front ? front->Crdnt : floor;
}

void Map64Ctrl::SetHoverPos(eng::Vec2 hoverWorldPos) {
    const EPanel panel = Screen().PanelState();
    if (panel == EPanel::None || !eng::Camera::main()) return;
    eng::GameObject* marker = MouseHover ? MouseHover->gameObject() : nullptr;
    if (panel != EPanel::Shown) {
        if (marker) marker->SetActive(false);
        return;
    }
    const Crdnt picked = GetPointedCrdnt(hoverWorldPos);
    if (GetFloorGOByCrdnt(picked)) {
        if (marker) {
            marker->SetActive(true);
            SetThingToOnFloorPos(picked, marker, {0, 0});
            for (auto* conf : marker->GetComponentsInChildren<InStageDispLayerConf>(true))
                conf->RefreshAsAtCrdnt(picked);
        }
        mouseHoverCrdnt = picked;
    } else {
        if (marker) marker->SetActive(false);
        mouseHoverCrdnt = {-1, -1};
    }
    RefreshMouseHover(false);
    lastMouseHoverCrdnt = mouseHoverCrdnt;
}

void Map64Ctrl::CheckHoverPos() {
    // The camera is looked up only when there is something to follow: finding it walks the
    // scene, and this runs every frame.
    eng::Camera* cam = nullptr;
    auto toWorld = [&cam](eng::Vec2 screen) {
        eng::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return eng::Vec2{w.x, w.y};
    };
    if (eng::Input::touchCount() > 0) {
        const eng::Touch t = eng::Input::GetTouch(0);
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) return;
        cam = eng::Camera::main();
        if (!cam) return;
        const eng::Vec2 p = toWorld(t.position);
        if (t.phase == eng::TouchPhase::Began) {
            clickBeganCrdnt = GetPointedCrdnt(p);
            isTouchBeganSameWithMouseHover = mouseHoverCrdnt == clickBeganCrdnt;
        }
        SetHoverPos(p);
        return;
    }
    // The mouse pointer is followed the same way: a press is a touch beginning, a move a touch
    // moving. A pointer that stays put leaves the hover to whoever set it last, and so does a
    // pointer on the panels that act on the hovered cell (the tile detail's enemy pad, the enemy
    // hint pad): they must still find it when the pointer reaches them.
    const eng::Vec2 mouse = eng::Input::mousePosition();
    const bool pressed = eng::Input::GetMouseButtonDown(0);
    const bool moved = !lastFollowedMousePos || !(*lastFollowedMousePos == mouse);
    if (!pressed && !moved) return;
    lastFollowedMousePos = mouse;
    if (Screen().IsOnHoverReader(mouse)) return;
    cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec2 p = toWorld(mouse);
    if (pressed) {
        clickBeganCrdnt = GetPointedCrdnt(p);
        isTouchBeganSameWithMouseHover = mouseHoverCrdnt == clickBeganCrdnt;
    }
    SetHoverPos(p);
}

void Map64Ctrl::RefreshMouseHover(bool forceRefresh) {
    const EPanel panel = Screen().PanelState();
    if (panel == EPanel::None) return;
    if (panel != EPanel::Shown) {
        if (MouseHover) MouseHover->gameObject()->SetActive(false);
        return;
    }
    if (!forceRefresh && mouseHoverCrdnt == lastMouseHoverCrdnt) return;
    {
        // The callbacks' own plain occlusion passes wait for the one below.
        const OcclusionHold hold(this);
        if (OFTList* l = GetOnFloorThingsByCrdnt(lastMouseHoverCrdnt)) {
            OFTList copy = *l;
            for (OnFloorThing* o : copy)
                if (o) o->OnHoverLeaveDo();
        }
        if (OFTList* l = GetOnFloorThingsByCrdnt(mouseHoverCrdnt)) {
            OFTList copy = *l;
            for (OnFloorThing* o : copy)
                if (o) o->OnHoverDo();
        }
        Screen().WeatherTipGoBack();
        if (!showingHLSliceV3Ctrls.empty()) {
            // Copies: a callback may register or unregister zones.
            const auto zones = showingHLSliceV3Ctrls;
            for (const auto& z : zones)
                if (z)
                    if (HighlightSliceV3* s = z->GetHLSliceByCrdnt(lastMouseHoverCrdnt)) RunDelegate(s->OnLeaveHover, s);
            FightContext* stage = FightContext::Current();
            for (const auto& z : zones) {
                if (!z) continue;
                HighlightSliceV3* s = z->GetHLSliceByCrdnt(mouseHoverCrdnt);
                if (!s) continue;
                eng::Ref<HighlightSliceV3> alive(s);
                RunDelegate(s->OnHover, s);
                if (!alive || !z) continue;
                if (s->Info && !s->Info->WeatherAbtTip.empty())
                    Screen().ShowWeatherTip(stage ? stage->GetWeather() : StageKinds::EWeather::None,
                                            s->Info->WeatherAbtTip);
            }
        }
    }
    CheckAndRefreshAllOcclusion(nullptr, false);
    Screen().ShowTileDetail(mouseHoverCrdnt);
}

void Map64Ctrl::NTFClickPos(eng::Vec2 pos, Crdnt pointed) {
    const Crdnt a = pointed;
    const Crdnt h = mouseHoverCrdnt;
    FightContext* stage = FightContext::Current();
    const bool ended = stage && stage->HasStageEnd();
    OnFloorThing* player = stage ? stage->PlayerThing() : nullptr;
    // Kept as references: a click callback may unregister and destroy zones.
    std::vector<eng::Ref<HSV3ZoneCtrl>> playerZones;
    for (const auto& z : showingHLSliceV3Ctrls)
        if (z && player && z->Owner.Get() == player) playerZones.push_back(z);
    auto finish = [&] {
        if (GridMapUtils::IsInMap(a)) lastClickCrdnt = a;
        eng::Log::Info("lastClickCrdnt " + CrdntText(lastClickCrdnt));
    };
    if (!canDoMapInputNow || ended || !GridMapUtils::IsInMap(a)) return finish();

    if (isHoverMode) {
        SetHoverPos(pos);
        if (a == lastClickCrdnt)
            for (const auto& z : showingHLSliceV3Ctrls)
                if (z && z->GetHLSliceByCrdnt(a)) {
                    PlayTip(pos, "ui_tileBrowseMode", -1);
                    break;
                }
        lastClickCrdnt = a;
        return;
    }

    const bool fullDisp = Screen().IsAnyCardFullDisp();
    if (!fullDisp) {
        for (const auto& z : playerZones) {
            HighlightSliceV3* s = z ? z->GetHLSliceByCrdnt(h) : nullptr;
            if (!s || !s->Info || (s->Info->SliceName != "AttRelease" && s->Info->SliceName != "EmptyPath")) continue;
            eng::Log::Info("点击了攻击高亮地块: " + CrdntText(h));
            // The first tap selects the cell (the hover shows the preview); a second confirms.
            if (!(a == lastClickCrdnt)) {
                lastClickCrdnt = a;
                return;
            }
            break;
        }
        HighlightSliceV3* walkable = nullptr;
        for (const auto& z : playerZones) {
            HighlightSliceV3* s = z ? z->GetHLSliceByCrdnt(h) : nullptr;
            if (s && s->Info && s->Info->SliceName == "Walkable") {
                walkable = s;
                break;
            }
        }
        if (walkable) {
            eng::Log::Info("点击了移动高亮地块: " + CrdntText(h));
            auto* p = dynamic_cast<Player*>(player);
            HSV3ZoneCtrl* preview = p ? p->WalkPreviewHLZoneCtrl.Get() : nullptr;
            std::string warnKey;
            if (preview && !preview->HLSlices.empty()) {
                bool stop = false;
                for (const auto& s : preview->HLSlices) {
                    if (!s || !s->Info) continue;
                    if (OFTList* l = GetOnFloorThingsByCrdnt(s->Info->Crdnt))
                        for (OnFloorThing* o : *l) {
                            if (auto* trap = dynamic_cast<OFTTrap*>(o); trap && trap->ShouldDoubleCheck) {
                                auto* pop = dynamic_cast<TrapPop*>(trap);
                                // A trap the player cannot see yet gives nothing away.
                                if (!pop || pop->state != TrapPop::EState::Hide) warnKey = "ui_tips_trapInPath";
                                stop = true;
                                break;
                            }
                            if (o && o->GetComponent<NoneTrapDoubleCheckOFT>()) {
                                warnKey = "ui_tips_attentionInPath";
                                stop = true;
                                break;
                            }
                        }
                    if (stop) break;
                }
            }
            if (!warnKey.empty() && !(a == lastClickCrdnt)) {
                lastClickCrdnt = a;
                eng::Vec2 at = walkable->transform().position();
                PlayTip({at.x, at.y + 0.1f}, warnKey, kWalkWarnTipDelay);
                MapFeedbackHooks::NewSound("UI/Alert/Pop");
                return;
            }
        }
    }

    if (auto* thing = GetOnFloorThingTypeHere<OFTInteractiveThing>(h); thing && thing->IsCanDoInteractiveHere()) {
        lastInteractiveThing = thing;
        thing->DoInteractive();
        Screen().UnselectAllCards();
    } else if (!fullDisp) {
        bool lit = false;
        for (const auto& z : playerZones) {
            HighlightSliceV3* s = z ? z->GetHLSliceByCrdnt(h) : nullptr;
            if (!s) continue;
            lit = true;
            eng::Log::Info("点击了高亮地块: " + CrdntText(h));
            RunDelegate(s->OnClick, s);
        }
        // Cards chosen and a tap off their lit cells: nothing plays, and the player is told why.
        auto* p = dynamic_cast<Player*>(player);
        if (!lit && p && p->CoreActionPlacableHLZoneCtrl) PlayTip(pos, "tip_tapOutOfCardReach", -1);
    }
    finish();
}

void Map64Ctrl::NTFLongPressAtPos(eng::Vec2 pos) {
    const Crdnt a = GetPointedCrdnt(pos);
    FightContext* stage = FightContext::Current();
    if (!canDoMapInputNow || (stage && stage->HasStageEnd()) || !GridMapUtils::IsInMap(a)) return;
    Enemy* e = GetOnFloorThingTypeHere<Enemy>(a);
    if (e) Screen().ShowEnemyDetail(e);
}

void Map64Ctrl::SetLastClickCrdnt(Crdnt crdnt) {
    eng::Log::Info("SetLastClickCrdnt " + CrdntText(crdnt));
    lastClickCrdnt = crdnt;
}

void Map64Ctrl::RegisterHLSliceV3Ctrl(HSV3ZoneCtrl* ctrl) {
    if (!ctrl) return;
    if (std::any_of(showingHLSliceV3Ctrls.begin(), showingHLSliceV3Ctrls.end(),
                    [ctrl](const eng::Ref<HSV3ZoneCtrl>& z) { return z.Get() == ctrl; }))
        return;
    showingHLSliceV3Ctrls.emplace_back(ctrl);
}

void Map64Ctrl::UnregisterHLSliceV3Ctrl(HSV3ZoneCtrl* ctrl, bool withDestroy) {
    if (!ctrl) return;
    auto it = std::find_if(showingHLSliceV3Ctrls.begin(), showingHLSliceV3Ctrls.end(),
                           [ctrl](const eng::Ref<HSV3ZoneCtrl>& z) { return z.Get() == ctrl; });
    if (it != showingHLSliceV3Ctrls.end()) showingHLSliceV3Ctrls.erase(it);
    if (!withDestroy || ctrl->gameObject()->IsDestroying()) return;
    for (const auto& s : ctrl->HLSlices)
        if (s)
            if (auto* tag = s->GetComponent<PoolItemTag>()) tag->RecycleMe();
    eng::DestroyImmediate(ctrl->gameObject());
}

std::vector<HighlightSliceV3*> Map64Ctrl::GetHLSliceHere(Crdnt crdnt) const {
    std::vector<HighlightSliceV3*> out;
    for (const auto& z : showingHLSliceV3Ctrls)
        if (z)
            for (const auto& s : z->HLSlices)
                if (s && s->Info && s->Info->Crdnt == crdnt) out.push_back(s.Get());
    return out;
}

std::vector<HighlightSliceV3*> Map64Ctrl::GetGrpHLSliceHere(const std::string& grpName, Crdnt crdnt) const {
    std::vector<HighlightSliceV3*> out;
    for (HighlightSliceV3* s : GetHLSliceHere(crdnt))
        if (s->Info->GroupName && *s->Info->GroupName == grpName) out.push_back(s);
    return out;
}

void Map64Ctrl::RegRunningActionModeCtrlr(ActionModeCtrlr* ctrlr) {
    if (!ctrlr) return;
    UnregRunningActionModeCtrlr(ctrlr);
    runningActionModeCtrlrs.emplace_back(ctrlr);
}

void Map64Ctrl::UnregRunningActionModeCtrlr(ActionModeCtrlr* ctrlr) {
    auto it = std::find_if(runningActionModeCtrlrs.begin(), runningActionModeCtrlrs.end(),
                           [ctrlr](const eng::Ref<ActionModeCtrlr>& c) { return c.Get() == ctrlr; });
    if (it != runningActionModeCtrlrs.end()) runningActionModeCtrlrs.erase(it);
}

void Map64Ctrl::UnregAllNonplayerActionModeCtrlr(bool withDestroy) {
    FightContext* stage = FightContext::Current();
    OnFloorThing* player = stage ? stage->PlayerThing() : nullptr;
    for (int i = static_cast<int>(runningActionModeCtrlrs.size()) - 1; i >= 0; --i) {
        ActionModeCtrlr* c = runningActionModeCtrlrs[static_cast<size_t>(i)].Get();
        if (c && c->Excutor.Get() == player) continue;
        runningActionModeCtrlrs.erase(runningActionModeCtrlrs.begin() + i);
        if (withDestroy && c) eng::Destroy(c->gameObject());
    }
}

Map64Ctrl::OcclusionHold::OcclusionHold(Map64Ctrl* map) {
    if (!map || Screen().PanelState() != EPanel::Shown) return;
    map_ = map;
    ++map->occlusionHeld;
}

Map64Ctrl::OcclusionHold::~OcclusionHold() {
    if (map_) --map_->occlusionHeld;
}

void Map64Ctrl::CheckAndRefreshAllOcclusion(const std::vector<Crdnt>* extBadCrdnts, bool withFloor) {
    if (occlusionHeld > 0 && !extBadCrdnts && !withFloor) return;
    CellSet keep, highlighted;
    if (extBadCrdnts)
        for (Crdnt c : *extBadCrdnts) keep.insert(c);
    keep.insert(mouseHoverCrdnt);
    std::vector<OnFloorThing*> things;
    for (int x = 0; x < MAX_X_TILE_AMT; ++x)
        for (int y = 0; y < MAX_Y_TILE_AMT; ++y) {
            const Crdnt c{x, y};
            FloorTile* ft = GetFloorGOByCrdnt(c);
            if (withFloor && ft && ft->ShouldNotBeObscured) keep.insert(c);
            if (OFTList* l = GetOnFloorThingsByCrdnt(c))
                for (OnFloorThing* o : *l) {
                    if (!o) continue;
                    if (o->OcclusionConf && o->OcclusionConf->ShouldNotBeObscured) keep.insert(c);
                    things.push_back(o);
                }
        }
    for (const auto& ctrlr : runningActionModeCtrlrs)
        if (ctrlr)
            for (HighlightTileSlice* s : ctrlr->gameObject()->GetComponentsInChildren<HighlightTileSlice>(true))
                if (s->Info) keep.insert(s->Info->Crdnt);
    for (const auto& z : showingHLSliceV3Ctrls)
        if (z)
            for (const auto& s : z->HLSlices)
                if (s && s->Info) {
                    keep.insert(s->Info->Crdnt);
                    highlighted.insert(s->Info->Crdnt);
                }

    for (OnFloorThing* o : things) {
        const auto& conf = o->OcclusionConf;
        if (!conf || (conf->OcclusionRelCrdnts.empty() && conf->SoftOcclusionRelCrdnts.empty())) continue;
        const Crdnt own = o->Crdnt;
        bool fade = false;
        for (Crdnt r : conf->OcclusionRelCrdnts) {
            const Crdnt c{own.x + r.x, own.y + r.y};
            if (!(c == own) && keep.count(c)) fade = true;
        }
        for (Crdnt r : conf->SoftOcclusionRelCrdnts)
            if (mouseHoverCrdnt == Crdnt{own.x + r.x, own.y + r.y}) fade = true;
        if (conf->IsSoftOccWithHL && highlighted.count(own)) fade = true;
        eng::SpriteRenderer* sr = o->SR.Get();
        if (!sr) continue;
        auto* creature = eng::detail::CachedCast<Creature>(o);
        eng::SpriteRenderer* occShow = o->OnOccShowSR.Get();
        if (fade) {
            if (creature) Screen().SetHUDSoftOcc(*creature, true);
            if (occShow) {
                FadeAlpha(sr, kOnOccShowFadeAlpha, kOnOccShowFadeDuration);
                occShow->color = {1, 1, 1, 1};
            } else {
                SetAlpha(sr, creature ? kCreatureFadeAlpha : kThingFadeAlpha);
            }
        } else {
            if (occShow) {
                FadeAlpha(sr, 1, kOnOccShowFadeDuration);
                occShow->color = {1, 1, 1, 0};
            } else {
                SetAlpha(sr, 1);
            }
            if (creature) Screen().SetHUDSoftOcc(*creature, false);
        }
    }

    // One list for every attachment's sprites: the pass runs several times a frame over a board
    // of attachments.
    std::vector<eng::SpriteRenderer*> attachmentSRs;
    for (int x = 0; x < MAX_X_TILE_AMT; ++x)
        for (int y = 0; y < MAX_Y_TILE_AMT; ++y) {
            const Crdnt c{x, y};
            FloorTile* ft = GetFloorGOByCrdnt(c);
            FloorTileAttachment* att = ft ? ft->ShowingAttachment.Get() : nullptr;
            if (!att || !att->gameObject()->activeInHierarchy() || !att->ShouldFadeAlpha) continue;
            bool trapped = false;
            for (OFTTrap* t : GetAllOnFloorThingTypeHere<OFTTrap>(c)) {
                auto* pop = dynamic_cast<TrapPop*>(t);
                if (!pop || pop->state != TrapPop::EState::Hide) trapped = true;
            }
            const float alpha = (trapped || highlighted.count(c) || c == mouseHoverCrdnt) ? kAttachmentFadeAlpha : 1.0f;
            att->gameObject()->GetComponentsInChildren(true, attachmentSRs);
            for (auto* sr : attachmentSRs) SetAlpha(sr, alpha);
        }
}
