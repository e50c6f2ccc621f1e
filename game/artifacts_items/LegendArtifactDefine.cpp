/*
 * Works out an artifact's shop price and display name and turns its configured dealer entries into
 * live objects. One-shot dealers are built on request from the DealerList entry for a trigger and
 * handed to the caller. The stay dealer is different: the artifact owns it from
 * InitAndGetStayDealerInStage until FinishStayDealerInStage, and tips are read from it in between.
 * The dealers' shared helpers for icon animation, tip refresh and parameter errors are here too,
 * as are the field lists for reading the records.
 */
#include "game/artifacts_items/LegendArtifactDefine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/JsonRecords.h"
#include "game/core/ObjectMaker.h"

using ETrigger = LegendArtifactDefine::EDealerTriggerAt;

// FloatPriceInShop is a percentage added to the base price: 25 makes it a quarter dearer, and -100
// brings it to 0, which is raised to the minimum of 1.
int LegendArtifactDefine::GetPrice() const {
    if (FloatPriceInShop == 0) return kBaseShopPrice;
    // The rules' product is single precision; a huge percent must not overflow the int.
    const float x = static_cast<float>(FloatPriceInShop) * static_cast<float>(kBaseShopPrice) / 100.0f;
    // The sum stays a double until both limits are checked, because converting a value outside
    // int's range is undefined. In the default rounding mode nearbyint takes halves to the even
    // number, so 12.5 becomes 12.
    const double price = kBaseShopPrice + std::nearbyint(static_cast<double>(x));
    if (price < 1) return 1;
    if (price > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

// Both values are derived, from Key and from the price percentage, so this has to run again after
// either changes.
void LegendArtifactDefine::RefreshNameDisp() {
    DispName = eng::Localization::Translate(Key);
    PriceDisp = GetPrice();
}

std::string LegendArtifactDefine::GetTipTxt() const {
    return RuntimeStayDealerInStage ? RuntimeStayDealerInStage->GetTip() : std::string();
}

template <class T>
std::unique_ptr<T> LegendArtifactDefine::GetEffectDealer(const CommClassWith3TypesParamConf* dlrConf) {
    // Passing null through lets the getters below hand over the result of a failed trigger lookup
    // unchecked.
    if (!dlrConf) return nullptr;
    return ObjectMaker::MakeObjectByNameAndParse<T>(dlrConf->ClassName, dlrConf->Param);
}
// The template's body is visible only in this source file, so a dealer type requested from
// elsewhere needs its own instantiation line here or the program will not link.
template std::unique_ptr<LAEffectDealer> LegendArtifactDefine::GetEffectDealer(const CommClassWith3TypesParamConf*);
template std::unique_ptr<LAEffectOnCardPlay> LegendArtifactDefine::GetEffectDealer(const CommClassWith3TypesParamConf*);
template std::unique_ptr<LAEffectOnDamageFilter> LegendArtifactDefine::GetEffectDealer(
    const CommClassWith3TypesParamConf*);
template std::unique_ptr<LAEffectAfterCardPlay> LegendArtifactDefine::GetEffectDealer(
    const CommClassWith3TypesParamConf*);
template std::unique_ptr<LAStayDealer> LegendArtifactDefine::GetEffectDealer(const CommClassWith3TypesParamConf*);

// The first entry with the trigger wins; a second one for the same trigger is not reached. The
// pointer refers into DealerList and is valid only while that list is unchanged.
const CommClassWith3TypesParamConf* LegendArtifactDefine::GetDealerConfByTriggerAt(EDealerTriggerAt triggerAt) const {
    for (const auto& d : DealerList)
        if (d.TriggerAt == triggerAt) return &d.Dealer;
    return nullptr;
}

// Like the getters after it, builds a new dealer per call, so nothing stored in one lasts to the
// next; the result is null when no entry has the trigger. Owner is not set here, and without it
// PlayEffAnim does nothing.
std::unique_ptr<LAEffectDealer> LegendArtifactDefine::GetDealerOnGet() const {
    return GetEffectDealer<LAEffectDealer>(GetDealerConfByTriggerAt(ETrigger::GetMe));
}
std::unique_ptr<LAEffectDealer> LegendArtifactDefine::GetDealerOnInterruptLoad() const {
    return GetEffectDealer<LAEffectDealer>(GetDealerConfByTriggerAt(ETrigger::OnInterruptLoad));
}
std::unique_ptr<LAEffectDealer> LegendArtifactDefine::GetDealerOnRemove() const {
    return GetEffectDealer<LAEffectDealer>(GetDealerConfByTriggerAt(ETrigger::RemoveMe));
}
std::unique_ptr<LAEffectDealer> LegendArtifactDefine::GetDealerOnStagePlayerStart() const {
    return GetEffectDealer<LAEffectDealer>(GetDealerConfByTriggerAt(ETrigger::StagePlayerStart));
}
std::unique_ptr<LAEffectOnCardPlay> LegendArtifactDefine::GetDealerOnCardPlay() const {
    return GetEffectDealer<LAEffectOnCardPlay>(GetDealerConfByTriggerAt(ETrigger::CardPlay));
}
std::unique_ptr<LAEffectOnDamageFilter> LegendArtifactDefine::GetDealerFilterDamagePreview() const {
    return GetEffectDealer<LAEffectOnDamageFilter>(GetDealerConfByTriggerAt(ETrigger::DamagePreview));
}
std::unique_ptr<LAEffectAfterCardPlay> LegendArtifactDefine::GetLADealerAfterCardPlay() const {
    return GetEffectDealer<LAEffectAfterCardPlay>(GetDealerConfByTriggerAt(ETrigger::AfterCardPlay));
}

LAStayDealer* LegendArtifactDefine::InitAndGetStayDealerInStage() {
    // One still running (a stage that never finished it) is finished first: dropped unfinished,
    // its subscriptions would call a dealer that is gone.
    FinishStayDealerInStage();
    auto dealer = GetEffectDealer<LAStayDealer>(&DealerStayInStage);
    if (!dealer) return nullptr;
    // Set before Init, so that anything Init does can already reach the artifact, for instance to
    // play its icon animation.
    dealer->Owner = this;
    // Kept before Init, so a tip asked for during Init already finds it.
    LAStayDealer* made = dealer.get();
    // The move leaves the local pointer empty, which is why the raw pointer taken above is used
    // from here on.
    RuntimeStayDealerInStage.Set(std::move(dealer));
    made->Init();
    return made;
}

// Taking the dealer out also empties the slot, so a second call does nothing. The dealer is
// destroyed once OnFinish returns.
void LegendArtifactDefine::FinishStayDealerInStage() {
    // Taken out first: whatever OnFinish sets off never meets a half-finished dealer here.
    if (auto dealer = RuntimeStayDealerInStage.Take()) dealer->OnFinish();
}

void LAEffectDealer::PlayEffAnim() const {
    if (Owner) LegendArtifactHooks::PlayIconAnim(Owner->Key);
}

// An empty badParam means the parameters were read properly. On true the caller is expected to
// stop, as the logged message says the dealer does nothing.
bool LAEffectDealer::ParamsBad(const char* cls) const {
    if (badParam.empty()) return false;
    eng::Log::Error(std::string(cls) + " of " + (Owner ? Owner->Key : std::string("(no artifact)")) +
                    ": malformed parameters, " + badParam + "; the dealer does nothing");
    return true;
}

void LAStayDealer::PlayEffAnim() const {
    if (Owner) LegendArtifactHooks::PlayIconAnim(Owner->Key);
}

void LAStayDealer::RefreshTips() { LegendArtifactHooks::Get().RefreshAllTips(); }

// With no play controller in existence the answer is simply false, and none is created by asking.
bool LegendArtifactHooks::IsReadyToPlay() {
    const GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    return ctrl && ctrl->IsReadyToPlay;
}

// The names listed are the configured fields. RuntimeStayDealerInStage is not among them, since it
// is live state made for a stage. PriceDisp and DispName are listed, but RefreshNameDisp
// overwrites whatever was read.
CG_RECORD_READ(LegendArtifactDefine::DealerDefineStruct, TriggerAt, Dealer)

CG_RECORD_READ(LegendArtifactDefine, DispName, Key, ExtraTips, DealerList, DealerStayInStage, HoldingParam, ProducePool,
               ProduceWeight, OvPriceInShop, FloatPriceInShop, PriceDisp, BlackList, UpgradeFormulaList, IsHideInWiki)
