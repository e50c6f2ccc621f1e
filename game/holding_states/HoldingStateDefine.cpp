#include "game/holding_states/HoldingStateDefine.h"

#include "engine/core/Fields.h"
#include "game/core/JsonRecords.h"

// Enumerations carry their counts, so a number outside them keeps the default with a warning.
CG_RECORD(HoldingStateInfo_Base, NameKey, IsAbstractLogic, IconDir, ShouldShowIcon, Trend, DuplicateStrategy)
CG_RECORD(HoldingStateInfo_EffectValue, DefaultEffectVal, EffectValDispTmplt, UseCountdownIntAsEffectVal,
          AlwaysShowOnHead, DealOnDuplicateEffectValue, DupEffValConst)
CG_RECORD(HoldingStateInfo_LastedMode, LastedMode, CountdownIntTriggerKey, ShouldShowCountdownInt,
          IsTriggerCountdownForClean, CountdownDispPrefix, DealOnDuplicateCountdown, DupCountdownConst)
CG_RECORD(HoldingStateInfo_EventDealer, DealerClassName, TriggerKey, ExtParam)
CG_RECORD(HoldingStateInfo_InStageAudiovisual, OnEnableSound)
CG_RECORD(HoldingStateInfo_ConflictionConf, KillList)
CG_RECORD(HoldingStateDefine, CmtNameDesc, InfoBase, InfoEffectValue, InfoLastedMode, InfoEventDealer,
          InStageAudiovisual, ConflictionConf)
