#include "game/combatants/PlayerCharactorDefine.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(PlayerCharactorDefine, NameDisp, CharactorCategoryKey, CharactorNameKey, Money, HPMax, ItemSlots,
                    AP, MaxSaveAP, WalkStepPoint, HandCardAmt, InitLA, InitCards, InitItems, BlackCardsInLib,
                    AdditionCardsInLib, BlackItemsInLib, AdditionItemsInLib, BlackLAInLib, AdditionLAInLib,
                    AttActPlaceStyle, AttActPlacePosOffset, AttActPlacePosLength, SpriteDirName, IsLockedInEA,
                    IsHideInfo)
