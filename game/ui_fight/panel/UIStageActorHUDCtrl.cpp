#include "game/ui_fight/panel/UIStageActorHUDCtrl.h"

#include <algorithm>
#include <cmath>

#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

bool UIStageActorHUDCtrl::IsPlayerStep() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->RoundCtrl && stage->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep";
}

ActorHUDCtrl* UIStageActorHUDCtrl::CreateHUDForActor(OFTCanBeHit* owner) {
    ActorHUDCtrl* hud = ActorHUDCtrl::CreateHUDForActor(owner);
    if (hud) made.push_back({hud, false});
    shouldRefreshHUDLayer = true;
    return hud;
}

int UIStageActorHUDCtrl::LayerKeyOf(const ActorHUDCtrl& hud) {
    const OFTCanBeHit* owner = hud.Owner.Get();
    return owner ? owner->Crdnt.x + 100 * owner->Crdnt.y : 0;
}

void UIStageActorHUDCtrl::RefreshHUDLayer() {
    // One list for every call: a thing moving re-sorts the displays.
    static std::vector<ActorHUDCtrl*> huds;
    huds.clear();
    for (const Made& m : made)
        if (m.Hud && m.Hud->gameObject()->activeInHierarchy()) huds.push_back(m.Hud.Get());
    if (huds.empty()) return;
    std::stable_sort(huds.begin(), huds.end(),
                     [](ActorHUDCtrl* a, ActorHUDCtrl* b) { return LayerKeyOf(*a) > LayerKeyOf(*b); });
    for (size_t i = 0; i < huds.size(); ++i) huds[i]->SetDrawRank(static_cast<int>(i));
}

void UIStageActorHUDCtrl::Update() {
    std::erase_if(made, [](const Made& m) { return !m.Hud; });
    keysNow.clear();
    for (const Made& m : made) keysNow.push_back(LayerKeyOf(*m.Hud));
    if (keysNow != lastKeys) shouldRefreshHUDLayer = true;
    if (shouldRefreshHUDLayer) {
        shouldRefreshHUDLayer = false;
        lastKeys.swap(keysNow);
        RefreshHUDLayer();
    }
    const bool playerStep = IsPlayerStep();
    for (Made& m : made) {
        if (m.HoldsStepReq == playerStep) continue;
        m.HoldsStepReq = playerStep;
        playerStep ? m.Hud->ReqShowProps() : m.Hud->ReqHideProps();
    }
}

void UIStageActorHUDCtrl::LateUpdate() { KeepHeadRowsApart(); }

void UIStageActorHUDCtrl::KeepHeadRowsApart() {
    const ActorHUDLooks& looks = ActorHUDLooks::Get();
    struct Row {
        ActorHUDCtrl* hud;
        eng::Rect at;  // unshifted
        float shift = 0, lift = 0;
    };
    // One list for every frame's call, filled afresh.
    static std::vector<Row> rows;
    rows.clear();
    for (const Made& m : made) {
        if (!m.Hud) continue;
        eng::Rect r;
        if (m.Hud->HeadRowBounds(r)) rows.push_back({m.Hud.Get(), r});
        else if (m.Hud->HeadRowShift() != 0 || m.Hud->HeadRowLift() != 0) m.Hud->SetHeadRowShift(0, 0);
    }
    // Front rows first (lower on the screen), then left to right: the same scene, the same result.
    // A stable insertion sort: a fight has a handful of rows, and std::stable_sort would take a
    // buffer from the heap every frame.
    auto before = [](const Row& a, const Row& b) { return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x; };
    for (size_t i = 1; i < rows.size(); ++i)
        for (size_t j = i; j > 0 && before(rows[j], rows[j - 1]); --j) std::swap(rows[j], rows[j - 1]);
    const float clear = looks.HeadRowClearance, most = looks.HeadRowMaxShift;
    auto gap = [](float lo0, float hi0, float lo1, float hi1) { return std::max(lo1 - hi0, lo0 - hi1); };
    // Every two rows in turn, by `apart` (true when it moved one), until none moves.
    auto settle = [](auto&& apart) {
        for (int pass = 0; pass < 8; ++pass) {
            bool moved = false;
            for (size_t i = 0; i < rows.size(); ++i)
                for (size_t j = i + 1; j < rows.size(); ++j) moved = apart(rows[i], rows[j]) || moved;
            if (!moved) break;
        }
    };
    settle([&](Row& a, Row& b) {
        const float ax = a.at.x + a.shift, bx = b.at.x + b.shift;
        if (gap(a.at.y, a.at.y + a.at.h, b.at.y, b.at.y + b.at.h) >= clear) return false;
        const float gx = gap(ax, ax + a.at.w, bx, bx + b.at.w);
        if (gx >= clear) return false;
        // The one whose row stands further left goes left; of two straight in line, the front one.
        const bool aLeft = ax + a.at.w / 2 <= bx + b.at.w / 2;
        Row& left = aLeft ? a : b;
        Row& right = aLeft ? b : a;
        const float half = (clear - gx) / 2;
        const float l = std::max(-most, left.shift - half), r = std::min(most, right.shift + half);
        if (l == left.shift && r == right.shift) return false;
        left.shift = l;
        right.shift = r;
        return true;
    });
    // A cluster can leave a row no room sideways (three in a column, or one pushed both ways by
    // its neighbours): the row further back (higher on the screen) then rises clear of the one in
    // front, a row pushed up pushing the ones behind it in turn. Rows moved apart sideways to the
    // clearance itself are clear, give or take rounding.
    const float rise = looks.HeadRowMaxLift, clearEnough = clear - 1e-3f;
    settle([&](Row& a, Row& b) {
        const float ax = a.at.x + a.shift, bx = b.at.x + b.shift;
        if (gap(ax, ax + a.at.w, bx, bx + b.at.w) >= clearEnough) return false;
        const float ay = a.at.y + a.lift, by = b.at.y + b.lift;
        if (gap(ay, ay + a.at.h, by, by + b.at.h) >= clearEnough) return false;
        Row& back = ay + a.at.h / 2 > by + b.at.h / 2 ? a : b;
        const Row& front = &back == &a ? b : a;
        // Just clear of the front row's top.
        const float want = front.at.y + front.lift + front.at.h + clear - back.at.y;
        const float l = std::min(rise, std::max(back.lift, want));
        if (l <= back.lift + 1e-5f) return false;
        back.lift = l;
        return true;
    });
    for (Row& r : rows)
        if (std::fabs(r.hud->HeadRowShift() - r.shift) > 1e-4f || std::fabs(r.hud->HeadRowLift() - r.lift) > 1e-4f)
            r.hud->SetHeadRowShift(r.shift, r.lift);
}
