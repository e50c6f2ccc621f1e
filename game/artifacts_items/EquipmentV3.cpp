/*
 * Loads equipment definitions into a dictionary by key, keeps equipped pieces in slots and turns
 * them into extra damage for a play of cards. For a play, the cards are counted once per count
 * type, and each equipped piece with a damage effect on the target then looks up its own type in
 * that count. Pieces are shared pointers, so a slot and the dictionary can hold the same object
 * unless a clone was asked for.
 */
#include "game/artifacts_items/EquipmentV3.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/JsonRecords.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/EffectRecords.h"

using EMultiCountType = ExtraDealerOnMultiCardsPlaying::EMultiCountType;

CG_RECORD_READ(MultiCardProgressiveExtraEffectDefine, MultiCountType, AtLeastMultiAmt, StartVal, ProgressiveValue,
               TriggerCategory, ToActorEqpEff)
CG_RECORD_READ(EquipmentV3Define, DispName, NameKey, UseMultiCardProgressiveExtraEffect, MultiCardProgressiveExtraEffect)

ExtraDealerOnMultiCardsPlaying::Info ExtraDealerOnMultiCardsPlaying::GetMultiCardsPlayInfo(const CardList& cardsToPlay) {
    // Three cards led by an attack give Any 3, Attack 3 and DefRegenImprove 0, whatever the other
    // two are.
    const int n = static_cast<int>(cardsToPlay.size());
    Info info{{EMultiCountType::Any, n}, {EMultiCountType::Attack, 0}, {EMultiCountType::DefRegenImprove, 0}};
    // Without a first card to decide the type, only Any carries the count.
    if (cardsToPlay.empty() || !cardsToPlay.front()) return info;
    // The first card decides what the whole play counts as.
    switch (cardsToPlay.front()->Base.MainType) {
    case ECardMainType::Attack: info[EMultiCountType::Attack] = n; break;
    case ECardMainType::DefRegenImprove: info[EMultiCountType::DefRegenImprove] = n; break;
    default: break;
    }
    return info;
}

std::shared_ptr<EffectsUtilToActor> ExtraDealerOnMultiCardsPlaying::MakeExtraDamageByMultiCardsPlay(
    const Info& info, EMultiCountType multiCountType, int atLeastMultiAmt, int startVal, int progressiveValue) {
    auto eff = std::make_shared<EffectsUtilToActor>();
    const auto it = info.find(multiCountType);
    // A type missing from info counts as 0 cards.
    const int n = it == info.end() ? 0 : it->second;
    if (n >= atLeastMultiAmt) {
        eff->AttPreview.emplace();
        // With atLeastMultiAmt 2, startVal 1 and progressiveValue 1, two cards give 1 and four
        // give 1 + (4 - 2) * 1 = 3. Below the threshold AttPreview stays unset, but the caller
        // still gets an effect object.
        eff->AttPreview->DamageConstVal = startVal + (n - atLeastMultiAmt) * progressiveValue;
    }
    return eff;
}

void EquipmentV3Define::RefreshNameDisp() { DispName = eng::Localization::Translate(NameKey); }

// Starts from an empty Dict, so calling it again rebuilds the dictionary. The loader for the type
// is ensured before LoadAll asks for assets of that type.
void EquipmentV3ConfLoader::Init() {
    Dict.clear();
    GameAPPGlobal::EnsureConfLoader<EquipmentV3Define>();
    for (const char* folder : {"Warrior"}) {
        const std::string path = dirBase + "/" + folder + "/";
        for (auto& [name, asset] : eng::Resources::LoadAll<EquipmentV3Define>(path)) {
            if (asset->NameKey.empty()) {
                eng::Log::Error(path + "有没设置key的装备：" + name);
                continue;
            }
            // The first piece with a key stays; later ones are logged and dropped.
            if (Dict.count(asset->NameKey)) {
                eng::Log::Error(path + "有重复key的装备：" + name);
                continue;
            }
            Dict.emplace(asset->NameKey, asset);
        }
    }
}

EquipmentV3ConfLoader::EqpPtr EquipmentV3ConfLoader::GetEquipmentV3Define(const std::string& key, bool clone) const {
    const auto it = Dict.find(key);
    if (it == Dict.end() || !it->second) return nullptr;
    // Without clone the caller shares the object in Dict, so a change to it shows for everyone who
    // looks up that key.
    return clone ? std::make_shared<EquipmentV3Define>(*it->second) : it->second;
}

std::optional<std::vector<EquipInventoryV3::EqpPtr>> EquipInventoryV3::GetInitEquipment(const std::string& charactorKey) const {
    auto& conf = GameAPPGlobal::Conf_PlayerCharactorDefines;
    // nullopt means the character is unknown, which SetInitEquipmentToEquip tells apart from a
    // known one with nothing to equip.
    if (!conf || !conf->GetCharactorDefineByKey(charactorKey)) return std::nullopt;
    return std::vector<EqpPtr>{};
}

void EquipInventoryV3::SetInitEquipmentToEquip(const std::string& charactorKey) {
    const auto init = GetInitEquipment(charactorKey);
    if (!init) return;
    for (size_t i = 0; i < init->size(); ++i) SetEquipToSlot((*init)[i], static_cast<int>(i));
}

void EquipInventoryV3::SetEquipToSlot(EqpPtr eqp, int slotIdx) {
    if (!eqp || slotIdx < 0 || slotIdx >= EquipSlotAmt) return;
    // Slots are created on first use, and the resize must come before the index below. It only
    // ever grows the list, so pieces already equipped stay.
    if (static_cast<int>(Equiped.size()) < EquipSlotAmt) Equiped.resize(EquipSlotAmt);
    Equiped[slotIdx] = std::move(eqp);
}

std::vector<std::shared_ptr<EffectsUtilToActor>> EquipInventoryV3::GetEquipEffToTargetActor(
    const ExtraDealerOnMultiCardsPlaying::CardList& cards) const {
    using Rec = MultiCardProgressiveExtraEffectDefine;
    const auto info = ExtraDealerOnMultiCardsPlaying::GetMultiCardsPlayInfo(cards);
    std::vector<std::shared_ptr<EffectsUtilToActor>> out;
    for (const auto& eqp : Equiped) {
        if (!eqp || !eqp->UseMultiCardProgressiveExtraEffect) continue;
        const Rec& r = eqp->MultiCardProgressiveExtraEffect;
        // Both conditions must hold, since the helper below can only build damage; a DefenseVal
        // piece adds nothing here.
        if (r.TriggerCategory != CardV3Def_TriggerAndRun::ETriggerCategory::TargetActor ||
            r.ToActorEqpEff != Rec::EToActorEqpEff::Damage)
            continue;
        // A piece whose threshold isn't met still adds an entry, one without AttPreview, so
        // readers of the list must check for it.
        out.push_back(ExtraDealerOnMultiCardsPlaying::MakeExtraDamageByMultiCardsPlay(
            info, r.MultiCountType, r.AtLeastMultiAmt, r.StartVal, r.ProgressiveValue));
    }
    return out;
}
