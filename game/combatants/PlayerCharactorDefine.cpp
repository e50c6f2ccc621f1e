/*
 * Turns a character definition into the starting state of a run. The checks all come before the
 * first write, so a false answer leaves the run state as it was. After them the state is filled in
 * order: identity, HP, points and hand size, item slots, deck, extra action points and money.
 * Upgraded talents raise HP by a percent, and item slots and money by a flat amount, as the talent
 * tree stands at the time of the call.
 */
#include "game/combatants/PlayerCharactorDefine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"

namespace {
// The talent's effect value when it is upgraded, a negative one as 0; 0 when not upgraded.
int UpgradedTalentBonus(const std::string& key) {
    if (!TalentTreeManager::HaveThisTalentUpgraded(key)) return 0;
    return std::max(TalentTreeManager::GetEffectValOfCurrLevel(key), 0);
}

// Null for a class outside these three; the caller then starts the character with its plain HPMax.
const char* HPTalentOf(const std::string& category) {
    if (category == "Warrior") return "talV3_initMaxHPPercentWarrior";
    if (category == "Wizard") return "talV3_initMaxHPPercentWizard";
    if (category == "Trickster") return "talV3_initMaxHPPercentTrickster";
    return nullptr;
}
}  // namespace

std::shared_ptr<eng::Sprite> PlayerCharactorDefine::GetPortraitSprite() const {
    return eng::Sprite::Load(GetSpriteDirPath() + "Portrait");
}

bool PlayerCharactorDefine::InitGameSessDataOnSelectThis(const PlayerCharactorDefine* charactor,
                                                         GameSessionData* sess) {
    if (!charactor) {
        eng::Log::Error("Null Charactor!");
        return false;
    }
    if (charactor->InitCards.empty()) {
        eng::Log::Error("The Charactor " + charactor->CharactorNameKey + " has no init cards!");
        return false;
    }
    if (!sess) {
        eng::Log::Error("InitGameSessDataOnSelectThis: no run state for " + charactor->CharactorNameKey);
        return false;
    }
    sess->CharactorCategoryKey = charactor->CharactorCategoryKey;
    sess->CharactorNameKey = charactor->CharactorNameKey;

    int hp = charactor->HPMax;
    const char* hpTalent = HPTalentOf(charactor->CharactorCategoryKey);
    // An effect value below 1 leaves HP as it is, so the talent can raise HP but not lower it.
    if (hpTalent && TalentTreeManager::HaveThisTalentUpgraded(hpTalent)) {
        const int p = TalentTreeManager::GetEffectValOfCurrLevel(hpTalent);
        // Single precision, as the worked figures hold: 70 at 15 % gains ceil(10.5) = 11.
        if (p >= 1) hp += static_cast<int>(std::ceil(static_cast<float>(hp) * static_cast<float>(p) / 100.0f));
    }
    sess->PlayerCurrHP = sess->PlayerMaxHP = hp;

    sess->PlayerWalkStepPoint = charactor->WalkStepPoint;
    sess->PlayerMaxAP = charactor->AP;
    sess->PlayerMaxSaveAP = charactor->MaxSaveAP;
    sess->StageHandCardSlotAmt = charactor->HandCardAmt;

    // A backpack already in the run state is kept and only its limit is set: 2 slots with a talent
    // value of 1 give 3.
    if (!sess->ItemBackpack) sess->ItemBackpack = std::make_shared<ItemV3Backpack>();
    sess->ItemBackpack->MAX_SLOT = charactor->ItemSlots + UpgradedTalentBonus("talV3_moreItemSlot");

    // Comes after identity, HP and points are written, but before the starting deck, the extra
    // action points and the money.
    sess->InitAfterCharactorSelected();
    if (!sess->CardBackpack) sess->CardBackpack = std::make_shared<CardBackpackV3>();
    sess->CardBackpack->InitActorCards(charactor->InitCards);

    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && dev->ExtraMaxAP > 0)
        sess->PlayerMaxAP += dev->ExtraMaxAP;

    // Money is overwritten while the statistic is added to, so starting money counts as money
    // earned: 60 with a talent value of 20 enters both as 80.
    const int money = charactor->Money + UpgradedTalentBonus("talV3_initMoney");
    sess->Money = money;
    sess->InSessStat.TotalMoneyGet += money;
    return true;
}

// The asset that holds the definitions checks the ranges of these numbers once its whole list is
// read.
CG_RECORD_READ(PlayerCharactorDefine, NameDisp, CharactorCategoryKey, CharactorNameKey, Money, HPMax, ItemSlots, AP,
               MaxSaveAP, WalkStepPoint, HandCardAmt, InitLA, InitCards, InitItems, BlackCardsInLib, AdditionCardsInLib,
               BlackItemsInLib, AdditionItemsInLib, BlackLAInLib, AdditionLAInLib, AttActPlaceStyle,
               AttActPlacePosOffset, AttActPlacePosLength, SpriteDirName, IsLockedInEA, IsHideInfo)
