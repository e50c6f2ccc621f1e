/*
 * Shows cards travelling by spawning temporary widgets under one group object and moving that
 * group with a tween sequence: grow out to a stop, pause, then fly off while shrinking. The three
 * Show methods share MakeGroup and PlayerWaits, and each starts only while
 * runtimeBaseCardDispParent is empty, so that reference is both the group to clean up and the busy
 * mark. The flight and the move clear it from the last step of their sequence; the drop clears it
 * when the player's wait ends, because its cards still fall after the sequence is over.
 */
#include "game/ui_fight/hand/UICardInputTipCtrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
constexpr const char* kCardPrefab = "Prefabs/UI/UIPlayerCardV3";

// The world target is converted once, here, so the canvas end point stays fixed for the whole
// tween. The lambdas hold go as a raw pointer, so the tween must not outlive it.
eng::Tween* MoveUI(eng::GameObject* go, eng::Vec2 toWorld, float duration) {
    const eng::Vec2 to = WorldToUIPos(toWorld);
    return eng::Tweens::To([go] { return UIPosOf(go); }, [go](eng::Vec2 v) { SetUIPos(go, v); }, to, duration)
        ->SetTarget(go);
}
}  // namespace

// Lays the cards of a moving group side by side, Spacing canvas units apart, centred.
class UICardTipGroupLayout : public eng::Component {
public:
    float Spacing = 70;
    // Cards already being destroyed are left out, so they leave no gap in the row.
    void Arrange() {
        std::vector<eng::GameObject*> kids;
        for (auto& c : gameObject()->children())
            if (!c->IsDestroying()) kids.push_back(c.get());
        // The middle index may fall between two cards: with Spacing 70, three cards give mid 1 and
        // x of -70, 0, 70; two give mid 0.5 and x of -35, 35.
        const float mid = (static_cast<float>(kids.size()) - 1) / 2;
        for (size_t i = 0; i < kids.size(); ++i)
            eng::RectTransform::Of(kids[i])->anchoredPosition = {(static_cast<float>(i) - mid) * Spacing, 0};
    }
};

// Null when there is no canvas, no panel, or the panel is of another type, so callers must test
// the result.
UICardInputTipCtrl* UICardInputTipCtrl::OfFightPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    return panel ? panel->CardInputTipCtrl.Get() : nullptr;
}

eng::Vec2 UICardInputTipCtrl::DrawPilePos() {
    CardStackOnDesktop* s = TableStack(CardStackOnDesktop::EStackType::ToDrawStack);
    return s ? s->gameObject()->transform().position() : eng::Vec2{};
}

// The new group replaces whatever runtimeBaseCardDispParent held, so callers check that it is
// empty first. Null cards and failed widgets are skipped; the group is returned even if nothing
// ends up in it.
eng::GameObject* UICardInputTipCtrl::MakeGroup(const std::string& tmplt, const CardList& cards, eng::Vec2 at) {
    eng::GameObject* group = eng::Templates::Instantiate(tmplt, gameObject());
    if (!group) {
        eng::Log::Warning("UICardInputTipCtrl: no group template " + tmplt + "; a plain group moves the cards");
        group = eng::GameObject::Create("CardInputTipGroup", gameObject());
        eng::RectTransform::Of(group);
        group->AddComponent<UICardTipGroupLayout>();
    }
    group->SetActive(true);
    PoolFactory* pool = PoolFactory::Instance();
    for (const auto& card : cards) {
        if (!card) continue;
        auto* w = pool ? pool->Spawn<UIPlayerCardV3>(kCardPrefab, group) : nullptr;
        if (!w) {
            eng::Log::Error("UICardInputTipCtrl: the card widget template cannot be made");
            continue;
        }
        w->Init(card);
        // These widgets are only for show while they travel, so growing to the full face and mouse
        // actions are switched off.
        w->CanAnimToFull = false;
        w->IsNoMouseAct = true;
    }
    // Runs once all cards are in, since the offsets depend on their count. A template without this
    // layout keeps its own arrangement.
    if (auto* layout = group->GetComponent<UICardTipGroupLayout>()) layout->Arrange();
    SetUIPos(group, WorldToUIPos(at));
    // Starting small is what makes the later scale tween to 1 visible as growth.
    group->transform().SetLocalScale({SmallScale, SmallScale});
    runtimeBaseCardDispParent = group;
    return group;
}

// Without a stage, a player or its ActMgr nothing is queued, and onEnd does not run.
void UICardInputTipCtrl::PlayerWaits(float seconds, std::function<void()> onEnd) {
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (player && player->ActMgr)
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, std::move(onEnd));
}

// Does not stop the sequence; a caller that interrupts one must kill it first, as OnDisable does.
void UICardInputTipCtrl::Forget() {
    if (runtimeBaseCardDispParent) eng::Destroy(runtimeBaseCardDispParent.Get());
    runtimeBaseCardDispParent = nullptr;
    seq = nullptr;
}

void UICardInputTipCtrl::ShowCardInputTip(const CardList& cards, ::Crdnt fromCrdnt, eng::Vec2 flyEndPos) {
    if (runtimeBaseCardDispParent || cards.empty()) return;
    StageCtrl* stage = StageCtrl::Current();
    // Stays at the world origin without a map; the added 0.6 then lifts the start point above the
    // cell.
    eng::Vec2 from{};
    if (stage && stage->MapCtrl) from = stage->MapCtrl->GetPosOnTile(fromCrdnt, false);
    from.y += 0.6f;
    eng::GameObject* group = MakeGroup(GOBaseCardDispParentTemplate, cards, from);
    eng::Ref<UICardInputTipCtrl> self(this);
    eng::Sequence* s = eng::Tweens::NewSequence();
    // A joined tween runs beside the one appended before it. With the default times the group pops
    // out for 0.5 s, stays 1.2 s and flies 1 s, ending at 2.7 s; the shrinking takes only the
    // first 0.5 s of the flight.
    s->Append(MoveUI(group, {from.x + PopUpWorldDistance, from.y}, PopUpDuration));
    s->Join(eng::Tweens::DOScale(group, 1.0f, PopUpDuration));
    s->AppendInterval(StayDuration);
    s->Append(MoveUI(group, flyEndPos, FlyToDeckDuration));
    s->Join(eng::Tweens::DOScale(group, SmallScale, PopUpDuration));
    s->AppendCallback([self] {
        if (self) self->Forget();
    });
    s->SetTarget(group)->SetId("CardInputTip");
    seq = s;
    if (stage) stage->RunningSeqIDs().insert("CardInputTip");
    // By default 3.0 s, which leaves 0.3 s after the group is gone.
    PlayerWaits(PopUpDuration + StayDuration + FlyToDeckDuration + 0.3f, nullptr);
}

void UICardInputTipCtrl::ShowCardMigrateTip(const CardList& cards, eng::Vec2 fromPos, eng::Vec2 stayPos,
                                            eng::Vec2 toPos) {
    if (runtimeBaseCardDispParent || cards.empty()) return;
    eng::GameObject* group = MakeGroup(GOBaseCardDispParentTemplate, cards, fromPos);
    eng::Ref<UICardInputTipCtrl> self(this);
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->Append(MoveUI(group, stayPos, PopUpDuration));
    s->Join(eng::Tweens::DOScale(group, 1.0f, PopUpDuration));
    s->AppendInterval(StayDuration);
    s->Append(MoveUI(group, toPos, FlyToDeckDuration));
    s->Join(eng::Tweens::DOScale(group, SmallScale, PopUpDuration));
    s->AppendCallback([self] {
        if (self) self->Forget();
    });
    s->SetTarget(group);
    seq = s;
    // The stack counts are refreshed only when the wait ends, so the numbers change after the
    // cards have arrived.
    PlayerWaits(PopUpDuration + StayDuration + FlyToDeckDuration + 0.3f, [] {
        if (StageCtrl* st = StageCtrl::Current()) st->RefreshAllCardStackAmt();
    });
}

float UICardInputTipCtrl::ShowCardDropToFloorTip(const std::vector<CardDropParam>& dropParam, eng::Vec2 fromPos,
                                                 eng::Vec2 stayPos) {
    // Tested before the empty list, so an empty request during a run also answers 0.1.
    if (runtimeBaseCardDispParent) return 0.1f;
    if (dropParam.empty()) return 0;
    CardList cards;
    for (const auto& p : dropParam) cards.push_back(p.CardDef);
    eng::GameObject* group = MakeGroup(GOBaseCardDispParentTemplate2, cards, fromPos);
    eng::Ref<UICardInputTipCtrl> self(this);
    const std::vector<CardDropParam> params = dropParam;
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->Append(MoveUI(group, stayPos, PopUpDuration));
    s->Join(eng::Tweens::DOScale(group, 1.0f, PopUpDuration));
    s->AppendInterval(StayDuration);
    s->AppendCallback([self, params] {
        UICardInputTipCtrl* c = self.Get();
        eng::GameObject* old = c ? c->runtimeBaseCardDispParent.Get() : nullptr;
        if (!old) return;
        // The cards leave their group and each falls to its own cell.
        eng::GameObject* free = eng::GameObject::Create("tempFreeCardParent", old->parent());
        SetUIPos(free, UIPosOf(old));
        // The loose cards' new parent takes over as the tracked group, so IsMoving stays true
        // during the fall and Forget destroys them with it.
        c->runtimeBaseCardDispParent = free;
        // Copied first, because reparenting changes the child list being walked.
        std::vector<eng::GameObject*> kids;
        for (auto& k : old->children()) kids.push_back(k.get());
        StageCtrl* stage = StageCtrl::Current();
        for (eng::GameObject* k : kids) {
            ReparentKeepUIPos(k, free);
            auto* w = k->GetComponent<UIPlayerCardV3>();
            if (!w) continue;
            // Cards are matched to their cells by definition; if one definition is listed more
            // than once, the last entry's cell is used.
            const CardDropParam* last = nullptr;
            for (const auto& p : params)
                if (p.CardDef == w->CardDefine) last = &p;
            if (!last || !stage || !stage->MapCtrl) continue;
            MoveUI(k, stage->MapCtrl->GetPosOnTile(last->DropToCrdnt, false), c->FlyToDeckDuration);
            eng::Tweens::DOScale(k, c->SmallScale, c->PopUpDuration);
        }
        // Only after the cards have moved out, or they would be destroyed with their old group.
        eng::Destroy(old);
    });
    // The target is the controller and not the group, because the callback above destroys the
    // group.
    s->SetTarget(gameObject());
    seq = s;
    // By default 2.8 s: the falls begin at 1.7 s and last 1 s, so cleanup comes 0.1 s after they
    // land.
    const float total = PopUpDuration + StayDuration + FlyToDeckDuration + 0.1f;
    PlayerWaits(total, [self] {
        if (StageCtrl* st = StageCtrl::Current()) st->RefreshAllCardStackAmt();
        if (self) self->Forget();
    });
    return total;
}

void UICardInputTipCtrl::OnDisable() {
    // Killed before Forget, so no tween step runs on a destroyed group. The player's wait is not
    // cancelled here.
    if (seq) seq->Kill();
    Forget();
}

// Only the templates, times and sizes are read from data; the group and the sequence are running
// state.
void RegisterCardInputTipComponents() {
    using json = nlohmann::json;
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UICardTipGroupLayout>("UICardTipGroupLayout", [](UICardTipGroupLayout& c, const json& j) {
        eng::ReadField(j, "UICardTipGroupLayout", "Spacing", c.Spacing);
    });
    ComponentRegistry::Register<UICardInputTipCtrl>("UICardInputTipCtrl", [](UICardInputTipCtrl& c, const json& j) {
        const char* rec = "UICardInputTipCtrl";
        eng::ReadField(j, rec, "GOBaseCardDispParentTemplate", c.GOBaseCardDispParentTemplate);
        eng::ReadField(j, rec, "GOBaseCardDispParentTemplate2", c.GOBaseCardDispParentTemplate2);
        eng::ReadField(j, rec, "PopUpWorldDistance", c.PopUpWorldDistance);
        eng::ReadField(j, rec, "PopUpDuration", c.PopUpDuration);
        eng::ReadField(j, rec, "StayDuration", c.StayDuration);
        eng::ReadField(j, rec, "FlyToDeckDuration", c.FlyToDeckDuration);
        eng::ReadField(j, rec, "SmallScale", c.SmallScale);
    });
}
