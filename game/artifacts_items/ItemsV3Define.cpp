#include "game/artifacts_items/ItemsV3Define.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/JsonRecords.h"

void ItemsV3Define::RefreshDispName() { DispCmntName = eng::Localization::Translate(Key); }

CG_RECORD_READ(ItemsV3Define, Key, DispCmntName, ExtraTips, UsageMethod, Quality, ShouldRmvBeforUseEffects,
               CanUseOutOfStage, RelatedCardKey, LogicEff, LogicEffOnNoneFT, HoldEff, DropWeight, DropStartChapter,
               MaxToOwn, FloatPriceInShop)
