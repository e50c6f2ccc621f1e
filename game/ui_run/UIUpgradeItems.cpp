/*
 * Applies the run upgrades to the session data, each item pairing a change in DealUpgrade with,
 * where it has a limit, a test in IsUpgradeMax. DealUpgrade does not test the limit itself, so the
 * caller has to ask first. Without a session no item counts as finished and dealing does nothing.
 */
#include "game/ui_run/UIUpgradeItems.h"

#include <algorithm>

#include "game/core/GameSoundFXLib.h"
#include "game/core/RandomUtil.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }
}  // namespace

void UIUpgradeItemBase::ProcAfterUpgrade() {
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource("UI/Upgrade/UpgradeOK", true, true, true);
}

bool UIUpgradeItemAP::IsUpgradeMax() {
    const GameSessionData* s = Sess();
    // At 4 one more upgrade is allowed, so this item stops at 5.
    return s && s->PlayerMaxAP > 4;
}
void UIUpgradeItemAP::DealUpgrade() {
    if (GameSessionData* s = Sess()) s->PlayerMaxAP += 1;
}

// Must run before DealUpgrade, which pays the stored amount; dealing twice without a new roll pays
// the same sum again.
void UIUpgradeItemGetMoney::RollMoneyToGet() { MoneyToGetThisTime = RandomUtil::RangeInclude(MoneyToGetRng); }
void UIUpgradeItemGetMoney::DealUpgrade() {
    if (GameSessionData* s = Sess()) s->AddMoney(MoneyToGetThisTime, "");
}

bool UIUpgradeItemHandCardLock::IsUpgradeMax() {
    const GameSessionData* s = Sess();
    // The limit moves with the slots: 3 locks on 3 slots is finished, and a fourth slot opens it
    // again.
    return s && s->StageHandCardLockAmt >= s->StageHandCardSlotAmt;
}
void UIUpgradeItemHandCardLock::DealUpgrade() {
    if (GameSessionData* s = Sess()) s->StageHandCardLockAmt += 1;
}

bool UIUpgradeItemHandCardSlot::IsUpgradeMax() {
    const GameSessionData* s = Sess();
    return s && s->StageHandCardSlotAmt > 4;
}
void UIUpgradeItemHandCardSlot::DealUpgrade() {
    if (GameSessionData* s = Sess()) s->StageHandCardSlotAmt += 1;
}

void UIUpgradeItemMaxHP::DealUpgrade() {
    if (GameSessionData* s = Sess()) {
        // Both values rise, so the missing health stays the same: 35 of 60 becomes 45 of 70.
        s->PlayerCurrHP += 10;
        s->PlayerMaxHP += 10;
    }
}

void UIUpgradeItemRegenHP::DealUpgrade() {
    // The share is taken from the maximum, not the current health, and capped there: 30 percent of
    // 70 is 21, so 40 becomes 61 and 60 becomes 70.
    if (GameSessionData* s = Sess())
        s->PlayerCurrHP = std::min(s->PlayerMaxHP, s->PlayerCurrHP + RegenPercent * s->PlayerMaxHP / 100);
}
