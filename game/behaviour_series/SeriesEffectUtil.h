#pragma once
// The one-effect records the forced moves hand to the creature they hurt.
#include <memory>

#include "game/creatures/Creature.h"

struct SeriesEffectUtil {
    static std::shared_ptr<EffectsUtilToActor> DamageEffect(int dmg,
                                                            EAttackAttribute attr = EAttackAttribute::Physical) {
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->AttPreview.emplace();
        eff->AttPreview->AttAttribute = attr;
        eff->AttPreview->DamageConstVal = dmg;
        return eff;
    }
    // A record from `executor` (source Card) holding `eff`, recorded on `target` for this frame;
    // answers the record so a caller can tag it first.
    static std::shared_ptr<Creature::ToReceiveActEffect> MakeRecord(OnFloorThing* executor,
                                                                    std::shared_ptr<EffectsUtilToActor> eff) {
        auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(executor);
        if (!rec->TriggerAndEffects.empty() && rec->TriggerAndEffects.front())
            rec->TriggerAndEffects.front()->EffList.push_back(std::move(eff));
        return rec;
    }
};
