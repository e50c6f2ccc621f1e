/*
 * Turns an enemy's card into a small marker of icon, tint and value, then grows it to full size.
 * ShowPlan picks the content, hands the text to SetVal and rewinds the growth clock. Update
 * advances that clock each frame until the full scale is reached. The clock, growFor, is the state
 * the two share, and a negative value means that no growth is running.
 */
#include "game/ui_fight/EnemyPlan.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/cards/CardV3Define.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"

void EnemyPlan::ShowPlan(const std::shared_ptr<CardV3Define>& cardDefine, const std::function<void()>&) {
    if (!cardDefine) return;
    gameObject()->SetActive(true);
    const CardV3Define& card = *cardDefine;
    eng::Color color = eng::Color::White();
    std::string sprite, txt;
    const auto& ui = card.CardUIOptions;
    const int att = card.GetRuntimeConstAttDamageToTargetActor();
    // A card's own override wins over its type, but only with a sprite name; with an empty name
    // the choice falls through to the attack and defence cases.
    if (ui.IsOverrideDispPlan && !ui.PlanSpriteName.empty()) {
        sprite = ui.PlanSpriteName;
        txt = ui.PlanTipTxt;
        auto replace = [&txt](const std::string& from, const std::string& to) {
            // The search resumes behind the inserted text, so a replacement that held its own
            // placeholder could not loop forever.
            for (size_t at = txt.find(from); at != std::string::npos; at = txt.find(from, at + to.size()))
                txt.replace(at, from.size(), to);
        };
        replace("{{att}}", std::to_string(att));
        if (txt.find("{{anger}}") != std::string::npos) {
            // The value stays 0 when the card has no living owner or the owner lacks the holding
            // state, so the placeholder still turns into a number.
            int anger = 0;
            if (Creature* owner = card.RuntimeThings ? card.RuntimeThings->Owner.Get() : nullptr;
                owner && owner->ActBuffDebuffHSMgr)
                if (auto hs = owner->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger")) anger = hs->GetEffectValue();
            replace("{{anger}}", std::to_string(anger));
        }
    } else if (card.Base.MainType == ECardMainType::Attack) {
        if (!ColorForDev.empty()) color = ColorForDev[0];
        sprite = "Attack";
        txt = std::to_string(att);
    } else if (const int def = card.GetBaseDispDefenseValToTargetActor(); def >= 1) {
        if (ColorForDev.size() > 1) color = ColorForDev[1];
        sprite = "Defense";
        txt = std::to_string(def);
    }
    if (SR) {
        SR->sprite = eng::Sprite::Load("Sprites/EnemyPlan/" + sprite);
        SR->color = color;
    }
    SetVal(txt, 1);
    transform().SetLocalScale({0.1f, 0.1f});
    // Zero, not the idle -1, starts the growth in the next Update.
    growFor = 0;
}

void EnemyPlan::SetVal(const std::string& txtVal, int multiTimes) {
    if (TxtVal) {
        TxtVal->gameObject()->SetActive(!txtVal.empty());
        TxtVal->text = txtVal;
    }
    if (TxtMultiTimes) {
        // The multiplier shows from 2 up; ShowPlan passes 1, which hides it.
        TxtMultiTimes->gameObject()->SetActive(multiTimes >= 2);
        if (multiTimes >= 2) TxtMultiTimes->text = "x" + std::to_string(multiTimes);
    }
}

void EnemyPlan::Update() {
    if (growFor < 0) return;
    growFor += eng::Time::deltaTime();
    // A duration of zero or less jumps to the end, which also avoids the division. With 0.5 s,
    // 0.25 s in gives t = 0.5 and a scale of 0.1 + 0.9 * 0.5 = 0.55.
    const float t = PlanAnimDuration > 0 ? std::min(1.0f, growFor / PlanAnimDuration) : 1;
    const float s = 0.1f + 0.9f * t;
    transform().SetLocalScale({s, s});
    if (t >= 1) growFor = -1;
}
