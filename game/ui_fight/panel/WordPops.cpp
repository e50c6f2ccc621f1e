/*
 * Shows speech bubbles that float in the fight's world, built from plain sprites and text meshes
 * by one shared builder. The talk bubble is a single reused object: a new line restarts its hide
 * timer, and its Update re-anchors it to the speaker until the time is up or the speaker is gone.
 * An arrival bubble is a fresh object per message: the controller picks the position, wires the
 * parts, and the bubble then runs on two timers, one to pop in and one to destroy itself. Bubbles
 * hang under the running stage and not under their controllers, so the controllers destroy them
 * explicitly.
 */
#include "game/ui_fight/panel/WordPops.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"

CG_RECORD_READ(UIWordPopLooks, TextColor, BubbleColor, FontSize, WidthPerChar, MinWidth, Height, TalkPosOffset,
               PopInScale, PopInDuration, SortingOrder)

const UIWordPopLooks& UIWordPopLooks::Get() { return LooksAsset<UIWordPopLooks>("UIWordPopLooks"); }

namespace {
constexpr const char* kHideMe = "HideMe";

// The background's width follows the line.
void FitBubble(eng::GameObject* bubble, const std::string& word) {
    const UIWordPopLooks& looks = UIWordPopLooks::Get();
    if (eng::GameObject* bg = bubble->Find("Bg")) {
        // The length is the string's byte count. With the default looks a 10-byte word gives 0.17
        // * 10 * 0.6 = 1.02 units; a 5-byte word gives 0.51 and takes the least width 0.6 instead.
        const float w = std::max(looks.MinWidth, looks.WidthPerChar * static_cast<float>(word.size()) * 0.6f);
        bg->transform().SetLocalScale({w, looks.Height});
    }
}

// The HP-bar anchor, or where the head display stands without one (as the HUD places itself):
// the shipped things carry no anchor of their own.
eng::Vec2 HeadAnchorOf(OFTCanBeHit* who) {
    if (who->HPBarDispPos) return who->HPBarDispPos->transform().position();
    return who->transform().position() + ActorHUDLooks::Get().HeadAnchor;
}

// Null without a canvas, or when its play panel is of another type; callers have to test the
// result.
UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}
}  // namespace

namespace {
// One world unit square: its object's scale is its size.
std::shared_ptr<eng::Sprite> UnitSquare(eng::Color c) {
    auto sp = eng::Sprite::Solid(1, 1, c);
    sp->SetPixelsPerUnit(1);
    return sp;
}
}  // namespace

// The child names are a contract: FitBubble looks up "Bg", and the controllers look up "TxtWord"
// and "Pointer". The root draws nothing itself, so scaling or hiding it acts on the whole bubble.
eng::GameObject* MakeWordBubble(const char* name, eng::GameObject* parent, bool withPointer) {
    const UIWordPopLooks& looks = UIWordPopLooks::Get();
    ActorHUDLayer::Ensure();
    auto* go = eng::GameObject::Create(name, parent);
    auto* bg = eng::GameObject::Create("Bg", go)->AddComponent<eng::SpriteRenderer>();
    bg->sprite = UnitSquare(looks.BubbleColor);
    bg->SetSortingLayerName(ActorHUDLayer::kName);
    bg->SetSortingOrder(looks.SortingOrder);
    if (withPointer) {
        auto* ptr = eng::GameObject::Create("Pointer", go);
        // With the default height 0.45 the centre lies at -0.225 - 0.08 = -0.305. The 0.08 is half
        // the pointer's 0.16 side, so its top edge touches the bubble's lower edge.
        ptr->transform().SetLocalPosition({0, -looks.Height * 0.5f - 0.08f});
        ptr->transform().SetLocalScale({0.16f, 0.16f});
        auto* sr = ptr->AddComponent<eng::SpriteRenderer>();
        sr->sprite = UnitSquare(looks.BubbleColor);
        sr->SetSortingLayerName(ActorHUDLayer::kName);
        sr->SetSortingOrder(looks.SortingOrder);
    }
    auto* txt = eng::GameObject::Create("TxtWord", go)->AddComponent<eng::TextMesh>();
    txt->color = looks.TextColor;
    txt->fontSize = looks.FontSize;
    txt->SetSortingLayerName(ActorHUDLayer::kName);
    // One order above the background, or the square could cover the text.
    txt->SetSortingOrder(looks.SortingOrder + 1);
    return go;
}

// ---- talk bubble ----


void UIActorWordPop::ShowTalkWord(OnFloorThing* c, const std::string& word, float stayDuration) {
    // Only things that can be hit may speak. A refused call returns before any change, so a line
    // already on show stays with its timer.
    auto* who = dynamic_cast<OFTCanBeHit*>(c);
    if (!who || word.empty()) return;
    currFollow = who;
    gameObject()->SetActive(true);
    if (TxtWord) TxtWord->text = word;
    FitBubble(gameObject(), word);
    // The old timer has to go first: a 3 second line replaced after 2 seconds would otherwise take
    // the new line down 1 second later.
    CancelInvoke(kHideMe);
    Invoke(kHideMe, stayDuration, [this] { HideMe(); });
    // Placed at once instead of at the next Update, so the bubble does not first appear where the
    // last speaker stood. This call may also hide it again if the speaker is already dead.
    FollowPos();
}

void UIActorWordPop::FollowPos() {
    OFTCanBeHit* who = currFollow.Get();
    if (!who || who->HasDead()) {
        HideMe();
        return;
    }
    const eng::Vec2 at = HeadAnchorOf(who);
    gameObject()->transform().SetPosition(at + PosOffset);
}

// Reached from the timer, from a lost or dead speaker and from the controller's Start. Cancelling
// the timer here leaves none pending after an early hide.
void UIActorWordPop::HideMe() {
    currFollow = {};
    CancelInvoke(kHideMe);
    gameObject()->SetActive(false);
}

void UIActorWordPop::Update() { FollowPos(); }

void UIActorWordPopCtrl::ShowTalkWord(OnFloorThing* c, const std::string& word, float stayDuration) {
    if (UIActorWordPop* pop = EnsurePop()) pop->ShowTalkWord(c, word, stayDuration);
}

UIActorWordPop* UIActorWordPopCtrl::EnsurePop() {
    // A bubble already marked for destruction still exists for a while but must not be reused, so
    // a new one is made in its place.
    if (Pop && !Pop->gameObject()->IsDestroying()) return Pop.Get();
    StageCtrl* stage = StageCtrl::Current();
    eng::GameObject* bubble = MakeWordBubble("ActorWordPop", stage ? stage->gameObject() : nullptr, false);
    auto* pop = bubble->AddComponent<UIActorWordPop>();
    // The lookup is used without a null test because MakeWordBubble creates "TxtWord" in every
    // bubble.
    pop->TxtWord = bubble->Find("TxtWord")->GetComponent<eng::TextMesh>();
    bubble->SetActive(false);
    Pop = pop;
    return pop;
}

void UIActorWordPopCtrl::Start() {
    if (Pop) Pop->HideMe();
}

void UIActorWordPopCtrl::OnDestroy() {
    // The bubble's parent is the stage, so it would outlive this controller if not destroyed here.
    // The test avoids a second destroy when the stage is already taking it down.
    if (Pop && !Pop->gameObject()->IsDestroying()) eng::Destroy(Pop->gameObject());
}

// ---- arrival bubbles ----

void UIActorSpawnWordPop::ShowTalkWord(eng::Vec2 worldPos, const std::string& word, float stayDuration,
                                       float delayDuration, EPopPosType popPosType, int edge8PosIdx) {
    if (word.empty()) return;
    // The body is the text's parent, a child of this object. Only the body is hidden during the
    // delay; the object that owns the timers stays active.
    eng::GameObject* body = TxtWord ? TxtWord->gameObject()->parent() : nullptr;
    if (body) body->SetActive(false);
    gameObject()->transform().SetPosition(worldPos);
    PopPosType = popPosType;
    MapEdge8PosIdx = edge8PosIdx;
    if (TxtWord) TxtWord->text = word;
    if (body) FitBubble(body, word);
    Invoke("ActiveMe", delayDuration, [this] { ActiveMe(); });
    // The stay counts from the moment of showing: a delay of 1 and a stay of 3 pop the bubble in
    // at 1 second and destroy it at 4.
    Invoke("DestroyMe", stayDuration + delayDuration, [this] { DestroyMe(); });
    // The lift for a breaking floor is added here, while the one for a hiding place is already
    // part of the position the controller passes in.
    if (popPosType == EPopPosType::FloorBreak) gameObject()->transform().SetPosition(worldPos + eng::Vec2{0, 0.3f});
    // Edge bubbles stand at a board point and not over their thing, so they get no pointer.
    // ActiveMe reads this state to decide whether the bubble may be shifted.
    if (PointerGO)
        PointerGO->SetActive(popPosType == EPopPosType::HideOutOft || popPosType == EPopPosType::FloorBreak);
}

void UIActorSpawnWordPop::ActiveMe() {
    eng::GameObject* body = TxtWord ? TxtWord->gameObject()->parent() : nullptr;
    if (!body) return;
    body->SetActive(true);
    // Measured at full size, where it pops to: a bubble at the board's side moves in whole,
    // unless it points at its thing.
    body->transform().SetLocalScale({1, 1});
    std::optional<eng::Rect> box;
    for (const eng::Renderer* r : body->GetComponentsInChildren<eng::Renderer>()) {
        const eng::Rect b = r->bounds();
        // A renderer without width is left out, or its position alone could stretch the joint box.
        if (b.w <= 0) continue;
        if (!box) {
            box = b;
            continue;
        }
        // Joins the two boxes by their outer edges: spans 1 to 3 and 2 to 5 give x0 = 1 and a
        // width of 4.
        const float x0 = std::min(box->x, b.x), x1 = std::max(box->x + box->w, b.x + b.w);
        const float y0 = std::min(box->y, b.y), y1 = std::max(box->y + box->h, b.y + b.h);
        box = eng::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (box && !(PointerGO && PointerGO->activeSelf())) KeepInsideView(gameObject(), *box);
    const UIWordPopLooks& looks = UIWordPopLooks::Get();
    // Shrunk only after measuring; a box taken at the starting scale would be too small, and the
    // full-size bubble could still reach out of view.
    body->transform().SetLocalScale({looks.PopInScale, looks.PopInScale});
    eng::Tweens::DOScale(body, 1.0f, looks.PopInDuration);
}

void UIActorSpawnWordPop::DestroyMe() { eng::Destroy(gameObject()); }

eng::GameObject* UIActorSpawnWordPopCtrl::EnsureParent() {
    if (!PopWordParent || PopWordParent->IsDestroying()) {
        StageCtrl* stage = StageCtrl::Current();
        PopWordParent = eng::GameObject::Create("ActorSpawnWordPops", stage ? stage->gameObject() : nullptr);
    }
    return PopWordParent.Get();
}

void UIActorSpawnWordPopCtrl::OnDestroy() {
    if (PopWordParent && !PopWordParent->IsDestroying()) eng::Destroy(PopWordParent.Get());
}

// Bubbles still waiting for their delay count as living, while those marked for destruction do
// not, so their edge point is free again at once.
std::vector<UIActorSpawnWordPop*> UIActorSpawnWordPopCtrl::LivingPops() const {
    std::vector<UIActorSpawnWordPop*> out;
    if (!PopWordParent) return out;
    for (auto& c : PopWordParent->children())
        if (!c->IsDestroying())
            if (auto* p = c->GetComponent<UIActorSpawnWordPop>()) out.push_back(p);
    return out;
}

std::vector<::Crdnt> UIActorSpawnWordPopCtrl::GetAllMapEdge8PosCrdnt() {
    // The four corners and one inner cell per side, in order round the board. The position in this
    // list is the index stored in MapEdge8PosIdx, and the order also settles ties in the search
    // below.
    return {{0, 0}, {3, 0}, {7, 0}, {7, 3}, {7, 7}, {4, 7}, {0, 7}, {0, 4}};
}

int UIActorSpawnWordPopCtrl::CalculateMapEdgePos8Idx(::Crdnt crdnt) {
    const std::vector<::Crdnt> points = GetAllMapEdge8PosCrdnt();
    int best = 0, bestDist = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const int d = GridMapUtils::GetBlockCntDistance(points[i], crdnt);
        if (d < bestDist) best = i, bestDist = d;  // strictly less: a tie keeps the lower index
    }
    return best;
}

std::string UIActorSpawnWordPopCtrl::GetRandomDefaultWordBornFromMapEdge() {
    // The index is shifted by one because the keys count from 1: index 0 reads
    // "actor_born_tipA_1".
    return eng::Localization::Translate("actor_born_tipA_" + std::to_string(RandomUtil::RandomIdx(3, false) + 1));
}

void UIActorSpawnWordPopCtrl::ShowTalkWord(::Crdnt crdnt, const std::string& word, float delayDuration,
                                           EPopPosType popPosType) {
    if (word.empty()) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    eng::Vec2 pos = map->GetPosOnTile(crdnt, false);
    int edgeIdx = -1;
    if (popPosType == EPopPosType::HideOutOft) {
        pos.y += 0.6f;
    } else if (popPosType == EPopPosType::MapEdge8Pos) {
        edgeIdx = CalculateMapEdgePos8Idx(crdnt);
        pos = map->GetPosOnTile(GetAllMapEdge8PosCrdnt()[edgeIdx], false);
        // A taken edge point drops the message before anything is created, so it neither queues
        // nor rumbles.
        for (UIActorSpawnWordPop* p : LivingPops())
            if (p->PopPosType == EPopPosType::MapEdge8Pos && p->MapEdge8PosIdx == edgeIdx) return;
    }
    auto* go = eng::GameObject::Create("ActorSpawnWordPop", EnsureParent());
    // The bubble is a child so that the pop-in can scale it while the outer object keeps the
    // position.
    eng::GameObject* body = MakeWordBubble("Bubble", go, true);
    auto* pop = go->AddComponent<UIActorSpawnWordPop>();
    pop->TxtWord = body->Find("TxtWord")->GetComponent<eng::TextMesh>();
    pop->PointerGO = body->Find("Pointer");
    // The text and pointer have to be wired before this call, which finds the body through
    // TxtWord.
    pop->ShowTalkWord(pos, word, stayDuration, delayDuration, popPosType, edgeIdx);
    // Rumbles at the announcement, without waiting for the bubble's delay.
    RumbleMgr::RunRumble("Stage_NewEnemy");
}

void ShowSpawnWordOnFightPanel(::Crdnt at, const std::string& word, float delay, SpawnWordPopPos::EPopPosType type) {
    UIPanelGamePlay* p = FightPanel();
    if (!p || !p->ActorSpawnWordPopCtrl) return;
    std::string w = word;
    // Only the map edge has default words; with another type an empty word goes on and is dropped
    // by the controller.
    if (w.empty() && type == SpawnWordPopPos::EPopPosType::MapEdge8Pos)
        w = UIActorSpawnWordPopCtrl::GetRandomDefaultWordBornFromMapEdge();
    p->ActorSpawnWordPopCtrl->ShowTalkWord(at, w, delay, type);
}
