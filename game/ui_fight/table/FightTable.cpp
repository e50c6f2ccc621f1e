/*
 * Makes the objects on the fight table answer the pointer and show the run's state. The pointer
 * component finds the collider under the mouse or finger, turns changes into exit and enter
 * events, and passes a release on as pointer-up. The card stacks, dice, lock box, compass and
 * enemy pad respond by reading the current stage, deck, session or hand, and several of them share
 * the canvas's one item tip. Flying cards are released by timed routines, and the stack counts are
 * refreshed through the stage once the last card is out. The registration at the end ties the
 * types to names and reads their JSON fields.
 */
#include "game/ui_fight/table/FightTable.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/LiveLists.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TreeVersion.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/Simple2DAnimator.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"

namespace {
UIPanelGamePlay* FightPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

UICardPlayCtrlV3* Hand() {
    UIPanelGamePlay* panel = FightPanel();
    return panel ? panel->CardPlayCtrl.Get() : nullptr;
}

// Gate for the tips, card lists and lock clicks that ask it; without a map the answer is no.
bool MapAllowsViewing() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    return map && map->CanViewStack;
}

void ShowTip(const std::string& name, const std::string& desc) {
    UIItemTip* tip = CanvasItemTip();
    UIPanelGamePlay* panel = FightPanel();
    if (tip) tip->SetDisp(name, desc, panel ? panel->TxtDescTipParent.Get() : nullptr);
}

GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }

void SetSprite(eng::SpriteRenderer* sr, const std::string& path) {
    // An empty path keeps the sprite that is already shown.
    if (sr && !path.empty()) sr->SetSprite(path);
}

template <class T>
void FindSR(T& c) {
    // A reference that is already set wins; only an empty one is looked up on the object.
    if (!c.SR) c.SR = c.gameObject()->template GetComponent<eng::SpriteRenderer>();
}

// A handler of that interface on the object, or none.
template <class I>
I* HandlerOn(eng::GameObject* go) {
    if (!go) return nullptr;
    // The first component in the object's order that implements the interface gets the event;
    // others on the same object do not.
    for (auto& c : go->components())
        if (auto* h = eng::detail::CachedCast<I>(c.get())) return h;
    return nullptr;
}
}  // namespace

// ---- pointer ----

void TablePointerInput::SetHovered(eng::GameObject* go) {
    // Staying on the same object sends nothing, so a handler gets one enter per visit and not one
    // per frame.
    if (hovered.Get() == go) return;
    eng::PointerEventData d;
    // Exit has to come before enter. The table's objects hide the shared item tip when left, so
    // the other order would hide the tip the new object has just shown.
    if (auto* h = HandlerOn<eng::IPointerExitHandler>(hovered.Get())) h->OnPointerExit(d);
    hovered = go;
    if (auto* h = HandlerOn<eng::IPointerEnterHandler>(go)) h->OnPointerEnter(d);
}

void TablePointerInput::Update() {
    const bool touch = eng::Input::touchCount() > 0;
    eng::Vec2 screen;
    bool released = false;
    // A touch takes precedence over the mouse, and only the first finger is followed.
    if (touch) {
        const eng::Touch t = eng::Input::GetTouch(0);
        screen = t.position;
        released = t.phase == eng::TouchPhase::Ended;
    } else {
        screen = eng::Input::mousePosition();
        released = eng::Input::GetMouseButtonUp(0);
    }
    eng::Camera* cam = eng::Camera::main();
    eng::GameObject* hit = nullptr;
    // While the pointer is over UI nothing on the table is hit, so a hovered object gets its exit
    // and a release there does not reach the table.
    if (cam && !eng::EventSystem::IsPointerOverGameObject()) {
        const eng::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // Only this table's objects that take a hover are tested against the point (the board's
        // many cells are not).
        const eng::Vec2 p{w.x, w.y};
        eng::Collider2D* picked = nullptr;
        if (HoverTakersHold()) {
            picked = eng::Physics2D::OverlapPoint(p, eng::LayerMask::kDefaultRaycastLayers, [this](eng::Collider2D& c) {
                // The binary search relies on the list being sorted by address, as HoverTakersHold
                // leaves it.
                return std::binary_search(hoverTakers.begin(), hoverTakers.end(), &c);
            });
        } else {
            // While the trees keep changing, a list made now would not last the next frame: only
            // the colliders under the point are asked. The point test first gives the same pick.
            picked = eng::Physics2D::OverlapPoint(p, eng::LayerMask::kDefaultRaycastLayers, [this, p](eng::Collider2D& c) {
                return c.OverlapPoint(p) && TakesHover(c);
            });
        }
        if (picked) hit = picked->gameObject();
    }
    // Hover is settled before the release is handled, so even a tap that starts and ends between
    // two updates gives its object enter, then pointer-up, then exit.
    SetHovered(hit);
    // The release goes to whatever lies under the pointer now; where the press began plays no
    // part.
    if (released && hit) {
        eng::PointerEventData d;
        if (auto* h = HandlerOn<eng::IPointerUpHandler>(hit)) h->OnPointerUp(d);
    }
    // A finger lifted leaves the object.
    if (touch && released) SetHovered(nullptr);
}

bool TablePointerInput::TakesHover(const eng::Collider2D& c) const {
    // Live colliders' objects are active, so only their handlers and their table count.
    eng::GameObject* go = c.gameObject();
    // The nearest StageCtrl above the collider has to be the one on this component's own object,
    // which leaves out the objects of another table.
    return HandlerOn<eng::IPointerEnterHandler>(go) && go->GetComponentInParent<StageCtrl>() == GetComponent<StageCtrl>();
}

// Tells whether hoverTakers fits the present scene, and rebuilds it when that pays. After a change
// the first call notes the new versions and returns false; a second call that finds them unchanged
// builds the list and returns true; later calls stop at the first test. If the versions change
// before each call, the list is never built.
bool TablePointerInput::HoverTakersHold() {
    const uint64_t shape = eng::ShapeVersion(), colliders = eng::detail::LiveListOf<eng::Collider2D>().version();
    if (takersShape == shape && takersColliders == colliders) return true;
    // Made once the colliders and the shape have held since the last frame.
    const bool settled = seenShape == shape && seenColliders == colliders;
    // Noted even when the scene has not settled, because the next call compares against these
    // values.
    seenShape = shape;
    seenColliders = colliders;
    if (!settled) return false;
    takersShape = shape;
    takersColliders = colliders;
    hoverTakers.clear();
    for (eng::Collider2D* k : eng::SceneManager::LiveObjectsOfType<eng::Collider2D>())
        if (TakesHover(*k)) hoverTakers.push_back(k);
    // Sorted by address for the binary search in Update. The stored pointers are only compared
    // afterwards, not followed.
    std::sort(hoverTakers.begin(), hoverTakers.end());
    return true;
}

// Forgets the object without sending an exit; after enabling, the next object found gets a fresh
// enter.
void TablePointerInput::OnDisable() { hovered = nullptr; }

void TableFlyingCard::Start() {
    eng::GameObject* go = gameObject();
    // Into means towards the stack, whose place is the local origin: the card goes from From to
    // zero, otherwise from zero to From. The fields are read once here, so they have to be set
    // before Start runs.
    const eng::Vec2 start = Into ? From : eng::Vec2{0, 0};
    const eng::Vec2 end = Into ? eng::Vec2{0, 0} : From;
    go->transform().SetLocalPosition(start);
    // The card may be gone before the tween completes, so the callback holds a Ref and tests it
    // instead of keeping the raw pointer.
    eng::Ref<eng::GameObject> self(go);
    eng::Tweens::DOLocalMove(go, end, Duration)->OnComplete([self] {
        if (self) eng::Destroy(self.Get());
    });
}

// ---- card stacks ----

const char* CardStackOnDesktop::NameKey(EStackType t) {
    switch (t) {
        case EStackType::ToDrawStack: return "ui_cardStackToDraw";
        case EStackType::DiscardStack: return "ui_cardStackDiscard";
        case EStackType::DestroyedStack: return "ui_cardStackDestroyed";
        case EStackType::AbilityStack: return "ui_cardStackUsedAbility";
    }
    return "ui_cardStackToDraw";
}

void CardStackOnDesktop::Awake() {
    FindSR(*this);
    // References that are already set are kept; the rest are found by component or child name, so
    // these names must match the object's children.
    if (!SAnim) SAnim = GetComponent<Simple2DAnimator>();
    if (!HoverGO) HoverGO = gameObject()->Find("HoverGO");
    if (!TxtTitleAmt) TxtTitleAmt = gameObject()->FindComponent<eng::TextMesh>("TxtTitleAmt");
    if (HoverGO) HoverGO->SetActive(false);
}

void CardStackOnDesktop::HoverOn() {
    if (SAnim) SAnim->PlayAnimByName("Hover", false);
    if (HoverGO) HoverGO->SetActive(true);
    const std::string key = NameKey(StackType);
    // Only the tip depends on the gate; the animation and highlight play even when viewing is not
    // allowed.
    if (MapAllowsViewing())
        ShowTip(eng::Localization::Translate(key), eng::Localization::Translate(key + "_desc"));
}

void CardStackOnDesktop::HoverOff() {
    if (SAnim) SAnim->PlayAnimByName("Normal", false);
    if (HoverGO) HoverGO->SetActive(false);
    HideCanvasItemTip();
}

void CardStackOnDesktop::OpenList() {
    UICardPlayCtrlV3* hand = Hand();
    // The hand's own viewer is preferred and the canvas's is used without a hand. A viewer that is
    // already open is left alone, so a second click does not switch its list.
    UICardListDispV3* viewer = hand ? hand->ListDisp() : CanvasCardListDisp();
    if (!MapAllowsViewing() || !viewer || viewer->IsOpen()) return;
    switch (StackType) {
        case EStackType::ToDrawStack: viewer->ShowToDrawCards(); break;
        case EStackType::DiscardStack: viewer->ShowDiscardCards(); break;
        case EStackType::DestroyedStack: viewer->ShowDestroyedCards(); break;
        case EStackType::AbilityStack: viewer->ShowUsedAbilityCards(); break;
    }
}

void CardStackOnDesktop::RefreshAmtDisp() {
    FightDeck* deck = FightDeck::Current();
    // Without a deck the count stays 0 and the title still shows its name.
    size_t n = 0;
    if (deck) switch (StackType) {
            case EStackType::ToDrawStack: n = deck->ToDrawList.size(); break;
            case EStackType::DiscardStack: n = deck->DiscardList.size(); break;
            case EStackType::DestroyedStack: n = deck->DestroyedList.size(); break;
            case EStackType::AbilityStack: n = deck->AbilityList.size(); break;
        }
    if (TxtTitleAmt)
        TxtTitleAmt->text = eng::Localization::Translate(NameKey(StackType)) + " (" + std::to_string(n) + ")";
    // More than 14 means the 15th destroyed card unlocks it. The test runs at the refresh of any
    // stack, not only the destroyed one, and repeats at later refreshes.
    if (deck && deck->DestroyedList.size() > 14)
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_EXHAUST_MANY");
}

void CardStackOnDesktop::PlayCards(const std::string& tmplt, int cardAmt, float delay) {
    // At least one card flies even for an amount of 0 or less, and large amounts are capped. With
    // 3 cards, an interval of 0.1 and a delay of 0.5, cards leave at 0.5, 0.6 and 0.7, and the
    // counts refresh at 0.7.
    const int k = std::clamp(cardAmt, 1, kMaxFlyingCards);
    for (int i = 0; i < k; ++i) StartRoutine(ReleaseAfter(tmplt, CardAnimInterval * static_cast<float>(i) + delay));
    // The counts change when the last flying card is released.
    StartRoutine(RefreshAfter(CardAnimInterval * static_cast<float>(k - 1) + delay));
}

void CardStackOnDesktop::PlayCardsPutToStackAnim(int cardAmt, float animDelay) {
    PlayCards(PutCardTmplt, cardAmt, animDelay);
}

// Taking has no delay of its own: the first card leaves at once.
void CardStackOnDesktop::PlayCardsTakeFromStackAnim(int cardAmt) { PlayCards(TakeCardTmplt, cardAmt, 0); }

// The template name is taken by value because the routine goes on after its caller has returned; a
// reference could dangle after the wait.
eng::Routine CardStackOnDesktop::ReleaseAfter(std::string tmplt, float wait) {
    if (wait > 0) co_await eng::WaitSeconds{wait};
    eng::GameObject* card = eng::Templates::Instantiate(tmplt, gameObject());
    // Without a template a plain object flies instead, with the template's name used as its sprite
    // path. Its direction is told from the name: the put template flies in, another flies out.
    if (!card) {
        eng::Log::Warning("CardStackOnDesktop: no flying-card template " + tmplt + "; a placeholder flies");
        card = eng::GameObject::Create("FlyingCard", gameObject());
        card->AddComponent<eng::SpriteRenderer>()->SetSprite(tmplt);
        card->AddComponent<TableFlyingCard>()->Into = tmplt == PutCardTmplt;
    }
    card->SetActive(true);
    ++ReleasedCards;
}

eng::Routine CardStackOnDesktop::RefreshAfter(float wait) {
    if (wait > 0) co_await eng::WaitSeconds{wait};
    RefreshAll();
}

void CardStackOnDesktop::RefreshAll() {
    // Goes through the stage, since RefreshAmtDisp would update this stack alone.
    if (StageCtrl* stage = StageCtrl::Current()) stage->RefreshAllCardStackAmt();
}

// Null without a stage or when the stage has no such stack, so callers have to test it.
CardStackOnDesktop* TableStack(CardStackOnDesktop::EStackType type) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return nullptr;
    using T = CardStackOnDesktop::EStackType;
    switch (type) {
        case T::ToDrawStack: return stage->ToDrawCardStack.Get();
        case T::DiscardStack: return stage->DiscardCardStack.Get();
        case T::DestroyedStack: return stage->DestroyedCardStack.Get();
        case T::AbilityStack: return stage->AbilityCardStack.Get();
    }
    return nullptr;
}

void PlayTableStackAnim(CardStackOnDesktop::EStackType type, bool put, int n, float delay) {
    CardStackOnDesktop* s = TableStack(type);
    // A hidden or missing stack plays nothing, and then no count refresh follows from this call
    // either.
    if (!s || !s->gameObject()->activeInHierarchy()) return;
    if (put)
        s->PlayCardsPutToStackAnim(n, delay);
    else
        s->PlayCardsTakeFromStackAnim(n);
}

void RefreshTableStackAmts(StageCtrl& stage) {
    // Works on the stage it is given, not on the current one, and skips stacks that are not set.
    for (CardStackOnDesktop* s : {stage.DiscardCardStack.Get(), stage.ToDrawCardStack.Get(),
                                  stage.DestroyedCardStack.Get(), stage.AbilityCardStack.Get()})
        if (s) s->RefreshAmtDisp();
}

// ---- dice ----

void DiceOnDesktop::Awake() {
    FindSR(*this);
    if (!GOTip) GOTip = gameObject()->Find("GOTip");
    // Starts from the base sprite, the same state HoverOff returns to.
    SetSprite(SR.Get(), SpriteBase);
}

void DiceOnDesktop::HoverOn() {
    SetSprite(SR.Get(), SpriteHover);
    if (GOTip) GOTip->SetActive(true);
    // This display is switched on with the hover and off again in HoverOff, whether or not the map
    // allows the tip.
    if (StageCtrl* stage = StageCtrl::Current()) stage->SetAllShiftPropDisp(true);
    eng::Log::Info("Dice hover");
    if (MapAllowsViewing())
        ShowTip(eng::Localization::Translate("ui_sequence"), eng::Localization::Translate("ui_sequenceMobile_desc"));
}

void DiceOnDesktop::HoverOff() {
    SetSprite(SR.Get(), SpriteBase);
    if (StageCtrl* stage = StageCtrl::Current()) stage->SetAllShiftPropDisp(false);
    HideCanvasItemTip();
}

// ---- card-lock box ----

void LockOnDesktop::Awake() {
    FindSR(*this);
    if (!TxtLockTip) TxtLockTip = gameObject()->FindComponent<eng::TextMesh>("TxtLockTip");
}

void LockOnDesktop::RefreshDisp() {
    GameSessionData* s = Sess();
    // Without a session both numbers are 0, which reads "(0/0)" and picks the not-usable sprite.
    const int usable = s ? s->UsableCardLockAmt : 0;
    const int max = s ? s->GetMaxLocks() : 0;
    if (TxtLockTip)
        TxtLockTip->text = eng::Localization::Translate("ui_cardLock") + "(" + std::to_string(usable) + "/" +
                           std::to_string(max) + ")";
    // Having no usable lock outranks hovering: with 0 left the box looks unusable even under the
    // pointer.
    SetSprite(SR.Get(), usable <= 0 ? SpriteNotUsable : isHovering ? SpriteUsableHover : SpriteUsable);
}

void LockOnDesktop::HoverOn() {
    // Set before RefreshDisp, which picks the hover sprite from it.
    isHovering = true;
    if (TxtLockTip) TxtLockTip->gameObject()->SetActive(true);
    RefreshDisp();
    eng::Log::Info("Lock hover");
    if (!MapAllowsViewing()) return;
    std::string desc = eng::Localization::Translate("ui_cardLock_desc");
    // The fights left until the next lock are told only while there is room for one: at 2 of 3 the
    // line is added, at 3 of 3 it is not.
    if (GameSessionData* s = Sess(); s && s->UsableCardLockAmt < s->GetMaxLocks()) {
        std::string left = eng::Localization::Translate("ui_tip_leftNGetLock");
        const std::string v = std::to_string(s->GetLeftFTCntGetLock());
        // 5 is the length of "{{v}}". Only the first placeholder is filled, and a translation
        // without one stays as it is.
        if (auto at = left.find("{{v}}"); at != std::string::npos) left.replace(at, 5, v);
        desc += " (" + left + ")";
    }
    ShowTip(eng::Localization::Translate("ui_cardLock"), desc);
}

void LockOnDesktop::HoverOff() {
    isHovering = false;
    if (StageCtrl* stage = StageCtrl::Current()) stage->SetAllShiftPropDisp(false);
    HideCanvasItemTip();
    // Comes after the flag is cleared, or the hover sprite would stay.
    RefreshDisp();
}

void LockOnDesktop::OnPointerUp(eng::PointerEventData&) {
    if (MapAllowsViewing()) RunSwitchLockState();
}

// One click toggles the locks on the hand. It does nothing until the player has a start position
// and the hand has cards.
void LockOnDesktop::RunSwitchLockState() {
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    UICardPlayCtrlV3* hand = Hand();
    if (!player || !player->HasSetStartPos() || !hand) return;
    const auto slots = hand->LiveSlots();
    if (slots.empty()) return;
    for (UIPlayerCardV3Slot_PlayUI* s : slots) {
        UIPlayHandCardLock* l = s->HandCardLock.Get();
        // One visible lock that is not closed means locks are on offer, so the click takes them
        // back. Closed locks do not count: if all visible ones are closed, the click offers locks
        // again, provided one is usable.
        if (l && l->gameObject()->activeSelf() && !l->Locked) {
            RunHideLocks();
            return;
        }
    }
    GameSessionData* sess = Sess();
    if (sess && sess->UsableCardLockAmt > 0)
        RunShowLocks();
    else if (hand->CardPlayTip)
        hand->CardPlayTip->ShowTip(eng::Localization::Translate("ui_tip_noCardLock"), 1.5f);
}

void LockOnDesktop::RunShowLocks() {
    if (UICardPlayCtrlV3* hand = Hand()) hand->ShowAllCardLocks();
}

void LockOnDesktop::RunHideLocks() {
    if (UICardPlayCtrlV3* hand = Hand()) hand->HideAllCardSlotLocksIfNotUsing();
}

// ---- compass ----

void LuopanOnDesktop::Awake() {
    FindSR(*this);
    if (!TxtPreviewTip) TxtPreviewTip = gameObject()->FindComponent<eng::TextMesh>("TxtPreviewTip");
    if (!DirectionTipParent) DirectionTipParent = gameObject()->Find("DirectionTipParent");
}

void LuopanOnDesktop::RefreshDisp() {
    // Cleared first, so the early return without a player or trickster control leaves no old text
    // behind.
    if (TxtPreviewTip) TxtPreviewTip->text.clear();
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    if (!player || !player->TricksterCtrl) return;
    const auto& dealers = player->TricksterCtrl->CurrFengshuiDealerList();
    std::string text;
    if (player->TricksterCtrl->LuopanState == TricksterPlayerCtrl::ELuopanState::PreviewNext)
        text = eng::Localization::Translate("FS_LuopanCD");
    // A set, so a direction named by several dealers lights its mark once.
    std::set<EAxisDirection> dirs;
    for (const auto& d : dealers) {
        if (!d) continue;
        if (!text.empty()) text += "\n";
        text += d->ToString();
        dirs.insert(d->DirList.begin(), d->DirList.end());
    }
    if (eng::GameObject* marks = DirectionTipParent.Get()) {
        // All marks go off before the chosen ones go on, or those of the last state would stay
        // lit.
        for (auto& c : marks->children()) c->SetActive(false);
        LegendArtifactInventory* inv = LegendArtifactInventory::OfRun();
        for (int i : ShownMarks(dirs, inv && inv->HasThisLA("la_c3A_backPointer")))
            if (i < marks->childCount()) marks->children()[i]->SetActive(true);
    }
    if (TxtPreviewTip) TxtPreviewTip->text = text;
}

std::vector<int> LuopanOnDesktop::ShownMarks(const std::set<EAxisDirection>& dirs, bool backPointer) {
    // Without the artifact the enum values serve directly as child indices, so the order of the
    // children under DirectionTipParent has to follow EAxisDirection.
    if (!backPointer) {
        std::vector<int> out;
        for (EAxisDirection d : dirs) out.push_back(static_cast<int>(d));
        return out;
    }
    // With the artifact one mark stands for a whole axis, and Y is asked first: X_Positive with
    // Y_Negative gives {5}, X_Negative alone gives {4}, and no direction gives no mark.
    if (dirs.count(EAxisDirection::Y_Negative) || dirs.count(EAxisDirection::Y_Positive)) return {5};
    if (dirs.count(EAxisDirection::X_Positive) || dirs.count(EAxisDirection::X_Negative)) return {4};
    return {};
}

void LuopanOnDesktop::HoverOn() {
    isHovering = true;
    // Unlike the stacks, dice and lock box, the compass shows its tip without asking
    // MapAllowsViewing.
    ShowTip(eng::Localization::Translate("FS_Luopan"), eng::Localization::Translate("FS_Luopan_desc"));
    RefreshDisp();
}

void LuopanOnDesktop::HoverOff() {
    isHovering = false;
    RefreshDisp();
    HideCanvasItemTip();
}

// ---- waiting-enemy pad ----

void WaitingEnemyTipPad::Awake() {
    if (!TxtEnemyLeft) TxtEnemyLeft = gameObject()->FindComponent<eng::TextMesh>("TxtEnemyLeft");
    if (!TxtTipThis) TxtTipThis = gameObject()->FindComponent<eng::TextMesh>("TxtTipThis");
}

// Outside a boss fight, 3 waiting reads "3", 10 reads "10" and 11 reads "?"; none waiting reads
// "--", as does a boss fight with any number.
std::string WaitingEnemyTipPad::LeftText(int waiting, bool bossFight) {
    if (bossFight || waiting <= 0) return "--";
    return waiting > 10 ? "?" : std::to_string(waiting);
}

void WaitingEnemyTipPad::RefreshLeftAmt() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !TxtEnemyLeft) return;
    const std::string t = LeftText(static_cast<int>(stage->DelayToBornOFTList.size()),
                                   stage->StageType == StageCtrl::EStageType::Boss);
    // Written only when it differs, so repeated calls with the same count leave the text mesh
    // untouched.
    if (TxtEnemyLeft->text != t) TxtEnemyLeft->text = t;
}

void WaitingEnemyTipPad::OnPointerEnter(eng::PointerEventData&) {
    // Each enter flips the hint: one visit shows it and the next hides it.
    if (TxtTipThis) TxtTipThis->gameObject()->SetActive(!TxtTipThis->gameObject()->activeSelf());
}

// The names given here identify the types in the registry, and the field names are the JSON keys,
// so renaming either breaks data that uses them. Types registered without a reader take no fields
// from JSON.
void RegisterFightTableComponents() {
    using json = nlohmann::json;
    using eng::ComponentRegistry;
    ComponentRegistry::Register<TablePointerInput>("TablePointerInput");
    ComponentRegistry::Register<TableFlyingCard>("TableFlyingCard", [](TableFlyingCard& c, const json& j) {
        eng::ReadField(j, "TableFlyingCard", "From", c.From);
        eng::ReadField(j, "TableFlyingCard", "Duration", c.Duration);
        eng::ReadField(j, "TableFlyingCard", "Into", c.Into);
    });
    ComponentRegistry::Register<CardStackOnDesktop>("CardStackOnDesktop", [](CardStackOnDesktop& c, const json& j) {
        const char* rec = "CardStackOnDesktop";
        // Read through an int so that the number can be checked before it becomes an enum value;
        // it starts from the present type.
        int type = static_cast<int>(c.StackType);
        eng::ReadField(j, rec, "StackType", type);
        // A number outside 0 to 3, such as 5, is logged and not cast, so the stack keeps the type
        // it had.
        if (type >= 0 && type <= 3)
            c.StackType = static_cast<CardStackOnDesktop::EStackType>(type);
        else
            eng::Log::Warning("CardStackOnDesktop: StackType " + std::to_string(type) + " is not a stack; draw pile");
        eng::ReadField(j, rec, "PutCardTmplt", c.PutCardTmplt);
        eng::ReadField(j, rec, "TakeCardTmplt", c.TakeCardTmplt);
        eng::ReadField(j, rec, "CardAnimInterval", c.CardAnimInterval);
    });
    ComponentRegistry::Register<DiceOnDesktop>("DiceOnDesktop", [](DiceOnDesktop& c, const json& j) {
        eng::ReadField(j, "DiceOnDesktop", "SpriteBase", c.SpriteBase);
        eng::ReadField(j, "DiceOnDesktop", "SpriteHover", c.SpriteHover);
    });
    ComponentRegistry::Register<LockOnDesktop>("LockOnDesktop", [](LockOnDesktop& c, const json& j) {
        eng::ReadField(j, "LockOnDesktop", "SpriteNotUsable", c.SpriteNotUsable);
        eng::ReadField(j, "LockOnDesktop", "SpriteUsable", c.SpriteUsable);
        eng::ReadField(j, "LockOnDesktop", "SpriteUsableHover", c.SpriteUsableHover);
    });
    ComponentRegistry::Register<LuopanOnDesktop>("LuopanOnDesktop");
    ComponentRegistry::Register<WaitingEnemyTipPad>("WaitingEnemyTipPad");
}
