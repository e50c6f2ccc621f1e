#pragma once
// The equipment model: pieces loaded per class, a character's slots, and the damage an equipped
// piece adds to a play of several cards. It is complete but dormant: nothing in a run makes an
// inventory or a loader, so no piece reaches a fight.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/cards/CardV3Define.h"

struct EffectsUtilToActor;

struct ExtraDealerOnMultiCardsPlaying {
    enum class EMultiCountType { Any = 0, Attack = 1, DefRegenImprove = 2 };
    friend constexpr int CgEnumCount(EMultiCountType) { return 3; }
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    using Info = std::map<EMultiCountType, int>;

    // Any: every card; Attack or DefRegenImprove: every card when the first card is of that type.
    static Info GetMultiCardsPlayInfo(const CardList& cardsToPlay);
    // An attack of startVal plus progressiveValue per counted card past atLeastMultiAmt; an empty
    // effect below it.
    static std::shared_ptr<EffectsUtilToActor> MakeExtraDamageByMultiCardsPlay(const Info& info,
                                                                              EMultiCountType multiCountType,
                                                                              int atLeastMultiAmt, int startVal,
                                                                              int progressiveValue);
};

struct MultiCardProgressiveExtraEffectDefine {
    enum class EToActorEqpEff { Damage = 0, DefenseVal = 1 };
    friend constexpr int CgEnumCount(EToActorEqpEff) { return 2; }

    ExtraDealerOnMultiCardsPlaying::EMultiCountType MultiCountType = ExtraDealerOnMultiCardsPlaying::EMultiCountType::Any;
    int AtLeastMultiAmt = 2;
    int StartVal = 1;
    int ProgressiveValue = 1;
    CardV3Def_TriggerAndRun::ETriggerCategory TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::TargetActor;
    EToActorEqpEff ToActorEqpEff = EToActorEqpEff::Damage;
};

class EquipmentV3Define {
public:
    std::string DispName;
    std::string NameKey;
    bool UseMultiCardProgressiveExtraEffect = false;
    MultiCardProgressiveExtraEffectDefine MultiCardProgressiveExtraEffect;

    void RefreshNameDisp();
};

void from_json(const nlohmann::json& j, MultiCardProgressiveExtraEffectDefine& c);
void from_json(const nlohmann::json& j, EquipmentV3Define& c);

class EquipmentV3ConfLoader {
public:
    using EqpPtr = std::shared_ptr<EquipmentV3Define>;
    std::map<std::string, EqpPtr> Dict;
    std::string dirBase = "Conf_EquipmentV3";

    // Every piece of the class folders by its key; a keyless or repeated piece is one error line
    // and skipped, the rest of its folder still loads.
    void Init();
    // None for an unknown key; a copy when clone.
    EqpPtr GetEquipmentV3Define(const std::string& key, bool clone) const;
};

class EquipInventoryV3 {
public:
    using EqpPtr = std::shared_ptr<EquipmentV3Define>;
    int EquipSlotAmt = 2;
    // Slot order; null is an empty slot. Empty until the first piece is equipped.
    std::vector<EqpPtr> Equiped;

    // None without that character's definition; else an empty list (characters start bare).
    std::optional<std::vector<EqpPtr>> GetInitEquipment(const std::string& charactorKey) const;
    void SetInitEquipmentToEquip(const std::string& charactorKey);
    // Ignored for a slot outside 0..EquipSlotAmt-1 or no piece.
    void SetEquipToSlot(EqpPtr eqp, int slotIdx);
    std::vector<EqpPtr>& GetEquiped() { return Equiped; }
    // The extra damage of every equipped piece whose effect is damage to the target.
    std::vector<std::shared_ptr<EffectsUtilToActor>> GetEquipEffToTargetActor(
        const ExtraDealerOnMultiCardsPlaying::CardList& cards) const;
};
