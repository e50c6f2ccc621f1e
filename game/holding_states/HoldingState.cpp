/*
 * Carries out the small steps of one live state: making its dealer, passing gain, end and trigger
 * on to it, and turning value and countdown into numbers and text. The state never removes itself
 * here: DoCountdownInt only changes the number, and the manager decides what follows.
 * InitEvntDealer must run before the dealer steps, which do nothing without a dealer.
 */
#include "game/holding_states/HoldingState.h"

#include "engine/services/Localization.h"
#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"

namespace {
// The search resumes after the inserted text, so a replacement containing the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

HoldingState::HoldingState() = default;
// Defined here, where HSEvntDealer is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
HoldingState::~HoldingState() = default;

void HoldingState::InitEvntDealer() {
    EvntDealer.reset();
    if (!Define || !Define->InfoEventDealer || Define->InfoEventDealer->DealerClassName.empty()) return;
    const auto& info = *Define->InfoEventDealer;
    EvntDealer = ObjectMaker::MakeObjectByName<HSEvntDealer>(info.DealerClassName);
    if (!EvntDealer) return;
    EvntDealer->HS = this;
    EvntDealer->TriggerKey = info.TriggerKey;
    // Points into the shared definition, which this state's Define keeps alive. ParseParam reads
    // it, so it comes last.
    EvntDealer->ExtParam = &info.ExtParam;
    EvntDealer->ParseParam();
}

int HoldingState::GetEffectValue() const {
    // For such a definition RuntimeEffectValue is still stored and merged, but it is not what
    // readers get.
    if (Define && Define->InfoEffectValue.UseCountdownIntAsEffectVal) return RuntimeCountdownInt;
    return RuntimeEffectValue;
}

std::string HoldingState::GetEffectValDisp() const {
    std::string text = Define ? Define->InfoEffectValue.EffectValDispTmplt : std::string("{{v}}");
    ReplaceAll(text, "{{v}}", std::to_string(GetEffectValue()));
    return text;
}

std::string HoldingState::GetDesc() const {
    if (!Define) return {};
    const std::string key = Define->InfoBase.NameKey + "_desc";
    if (!eng::Localization::HasTranslation(key)) return {};
    std::string text = eng::Localization::Translate(key);
    ReplaceAll(text, "{{EffectVal}}", std::to_string(GetEffectValue()));
    return text;
}

bool HoldingState::DoCountdownInt(const std::string& triggerKey) {
    // An empty countdown key means the state never counts down, even when "" is sent.
    if (!Define || Define->InfoLastedMode.CountdownIntTriggerKey.empty() ||
        Define->InfoLastedMode.CountdownIntTriggerKey != triggerKey)
        return false;
    // From 3 this leaves 2, or 0 when the key cleans. A state given no countdown goes from 0 to
    // -1, which the manager also treats as ended.
    --RuntimeCountdownInt;
    if (Define->InfoLastedMode.IsTriggerCountdownForClean) RuntimeCountdownInt = 0;
    return true;
}

std::string HoldingState::GetIconPath() const {
    if (!Define) return {};
    return Define->InfoBase.IconDir + Define->InfoBase.NameKey;
}

void HoldingState::PlaySoundOnEnable() const {
    if (!Define || !Define->InStageAudiovisual || Define->InStageAudiovisual->OnEnableSound.empty()) return;
    // The shared in-stage source: an in-fight sound, no copy made.
    MapFeedbackHooks::SharedSound(Define->InStageAudiovisual->OnEnableSound);
}

void HoldingState::OnEnableRun() {
    if (EvntDealer) EvntDealer->DealHSOnEnable();
}

void HoldingState::OnEndRun() {
    if (!EvntDealer) return;
    EvntDealer->DealHSOnEnd();
    // A dealer may have been replaced by its own end; whichever is there stops listening.
    if (EvntDealer) EvntDealer->StopAllGlobalListening();
}

bool HoldingState::OnTriggerRun(const std::string& key) {
    // Likewise a dealer without a trigger key is never triggered.
    if (!EvntDealer || EvntDealer->TriggerKey.empty() || EvntDealer->TriggerKey != key) return false;
    // The dealer may remove its own state here, so the caller has to keep the state alive during
    // the call.
    EvntDealer->DealHSOnTrigger();
    return true;
}

bool HoldingState::HasOwnerDead() const {
    // An owner that is destroyed or not hittable counts as not dead.
    auto* hittable = dynamic_cast<OFTCanBeHit*>(Owner.Get());
    return hittable && hittable->HasDead();
}

const std::string& HoldingState::GetKey() const {
    // A static empty string, so the returned reference stays valid without a definition.
    static const std::string none;
    return Define ? Define->InfoBase.NameKey : none;
}
