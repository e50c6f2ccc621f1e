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
    std::vector<ActorHUDCtrl*> huds;
    for (const Made& m : made)
        if (m.Hud && m.Hud->gameObject()->activeInHierarchy()) huds.push_back(m.Hud.Get());
    if (huds.empty()) return;
    std::stable_sort(huds.begin(), huds.end(),
                     [](ActorHUDCtrl* a, ActorHUDCtrl* b) { return LayerKeyOf(*a) > LayerKeyOf(*b); });
    for (size_t i = 0; i < huds.size(); ++i) huds[i]->SetDrawRank(static_cast<int>(i));
}

void UIStageActorHUDCtrl::Update() {
    std::erase_if(made, [](const Made& m) { return !m.Hud; });
    std::vector<int> keys;
    keys.reserve(made.size());
    for (const Made& m : made) keys.push_back(LayerKeyOf(*m.Hud));
    if (keys != lastKeys) shouldRefreshHUDLayer = true;
    if (shouldRefreshHUDLayer) {
        shouldRefreshHUDLayer = false;
        lastKeys = std::move(keys);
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
        float shift = 0;
    };
    std::vector<Row> rows;
    for (const Made& m : made) {
        if (!m.Hud) continue;
        eng::Rect r;
        if (m.Hud->HeadRowBounds(r)) rows.push_back({m.Hud.Get(), r});
        else if (m.Hud->HeadRowShift() != 0) m.Hud->SetHeadRowShift(0);
    }
    // Front rows first (lower on the screen), then left to right: the same scene, the same result.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x;
    });
    const float clear = looks.HeadRowClearance, most = looks.HeadRowMaxShift;
    auto gap = [](float lo0, float hi0, float lo1, float hi1) { return std::max(lo1 - hi0, lo0 - hi1); };
    for (int pass = 0; pass < 8; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j) {
                Row& a = rows[i];
                Row& b = rows[j];
                const float ax = a.at.x + a.shift, bx = b.at.x + b.shift;
                if (gap(a.at.y, a.at.y + a.at.h, b.at.y, b.at.y + b.at.h) >= clear) continue;
                const float gx = gap(ax, ax + a.at.w, bx, bx + b.at.w);
                if (gx >= clear) continue;
                // The one whose row stands further left goes left; of two straight in line, the
                // front one.
                const bool aLeft = ax + a.at.w / 2 <= bx + b.at.w / 2;
                Row& left = aLeft ? a : b;
                Row& right = aLeft ? b : a;
                const float half = (clear - gx) / 2;
                const float l = std::max(-most, left.shift - half), r = std::min(most, right.shift + half);
                if (l == left.shift && r == right.shift) continue;
                left.shift = l;
                right.shift = r;
                moved = true;
            }
        if (!moved) break;
    }
    for (Row& r : rows)
        if (std::fabs(r.hud->HeadRowShift() - r.shift) > 1e-4f) r.hud->SetHeadRowShift(r.shift);
}
