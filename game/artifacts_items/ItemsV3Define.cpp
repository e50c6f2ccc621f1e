/*
 * Works out an item's price and direct use, and reads its definition from JSON. The record list at
 * the end names the configured fields alone; the run-time card and held effect are not read.
 */
#include "game/artifacts_items/ItemsV3Define.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/CardV3Define.h"
#include "game/core/JsonRecords.h"
#include "game/core/RoundUtil.h"

// Out of line so that the run-time objects' types are complete where they are destroyed.
ItemsV3Define::ItemsV3Define() = default;
ItemsV3Define::ItemsV3Define(const ItemsV3Define&) = default;
ItemsV3Define& ItemsV3Define::operator=(const ItemsV3Define&) = default;
ItemsV3Define::~ItemsV3Define() = default;

int ItemsV3Define::GetPrice() const {
    int base = 40;
    if (Quality == EQuality::Rare) base = 60;
    if (Quality == EQuality::Legend) base = 95;
    int price = base;
    // The percentage applies to the base: Rare with 15 costs 60 + 9 = 69. Halves go to the even
    // number, so Legend with 10 adds 10 for 9.5, and with 30 adds 28 for 28.5.
    if (FloatPriceInShop != 0)
        price += RoundUtil::HalfToEven(static_cast<float>(FloatPriceInShop) * static_cast<float>(base) / 100.0f);
    // A large discount ends at zero: Normal with -150 gives 40 - 60 = -20, returned as 0.
    return price < 0 ? 0 : price;
}

bool ItemsV3Define::CanUseDirectly() const {
    if (RT_RelCardDefine) return RT_RelCardDefine->Base.MainType == ECardMainType::DefRegenImprove;
    return LogicEff && LogicEff->IsValidConf();
}

void ItemsV3Define::RefreshDispName() { DispCmntName = eng::Localization::Translate(Key); }

CG_RECORD_READ(ItemsV3Define, Key, DispCmntName, ExtraTips, UsageMethod, Quality, ShouldRmvBeforUseEffects,
               CanUseOutOfStage, RelatedCardKey, LogicEff, LogicEffOnNoneFT, HoldEff, DropWeight, DropStartChapter,
               MaxToOwn, FloatPriceInShop)
