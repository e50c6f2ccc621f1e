#include "game/artifacts_items/ItemsV3Define.h"

#include "engine/services/Localization.h"
#include "game/core/JsonHelper.h"
#include "game/core/JsonRecords.h"

void ItemsV3Define::RefreshDispName() { DispCmntName = eng::Localization::Translate(Key); }

CG_FROM_JSON_FIELDS(ItemsV3Define, Key, DispCmntName, ExtraTips, UsageMethod, Quality, ShouldRmvBeforUseEffects,
                    CanUseOutOfStage, RelatedCardKey, LogicEff, LogicEffOnNoneFT, HoldEff, DropWeight, DropStartChapter,
                    MaxToOwn, FloatPriceInShop)
