/*
 * Registers a JSON field reader for each effect carrier kind and tile animation effect listed
 * below, so that a template naming one gets its members filled. ReadCarrier and ReadTileAnim hold
 * the fields a whole family shares, and the Carrier templates join the first of them to a reader
 * for a kind's own fields. RegisterCardPlayComponents is the entry point, and until it has run
 * none of these names is entered from here. The readers keep no state between templates.
 */
#include "game/cards/CardPlayTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/core/JsonRecords.h"
#include "game/creatures/ActorAct.h"

namespace {

using eng::ReadField;
using nlohmann::json;

// The quoted keys must match the template data letter for letter, while the members may be named
// differently: SR goes into SRPath. A switch and its value, such as UseSRFacing with SRFacing, are
// read independently, so the value is taken over even when the switch is off. rec is the
// registered component name, passed along with each field.
void ReadCarrier(ActionEffectContainer& c, const json& j, const char* rec) {
    ReadField(j, rec, "SR", c.SRPath);
    ReadField(j, rec, "FTCameraEffectKeyOnExecute", c.FTCameraEffectKeyOnExecute);
    ReadField(j, rec, "SoundOnRelease", c.SoundOnRelease);
    ReadField(j, rec, "IsDestroyAfterRelease", c.IsDestroyAfterRelease);
    ReadField(j, rec, "UseSRFacing", c.UseSRFacing);
    ReadField(j, rec, "SRFacing", c.SRFacing);
    ReadField(j, rec, "TriggerEffectOnReleasePos", c.TriggerEffectOnReleasePos);
    ReadField(j, rec, "IsOvAttAttribute", c.IsOvAttAttribute);
    ReadField(j, rec, "OvAttAttribute", c.OvAttAttribute);
    ReadField(j, rec, "RumbleNameKeyOnRelease", c.RumbleNameKeyOnRelease);
    ReadField(j, rec, "MaxWaitDuration", c.MaxWaitDuration);
}

// T must derive from ActionEffectContainer, since ReadCarrier binds to that base. The stored
// reader captures name as a bare pointer, not as a copy of the text, so callers must pass a string
// that outlives the registry; the literals used below do.
template <class T, class Extra>
void Carrier(const char* name, Extra extra) {
    eng::ComponentRegistry::Register<T>(name, [name, extra](T& c, const json& j) {
        // The shared fields come first, so a kind's own reader runs on a carrier whose common part
        // is already filled and has the last word on any member both would set.
        ReadCarrier(c, j, name);
        extra(c, j, name);
    });
}

// For kinds whose template has only the shared fields: an empty extra reader sends them through
// the same registration as the others.
template <class T>
void Carrier(const char* name) {
    Carrier<T>(name, [](T&, const json&, const char*) {});
}

// Takes the concrete component's name as rec, because more than one registered type uses this
// reader. The keys DispGOParent, SR, SAnim, SGlobalAnim and PS land in members ending in Path. As
// with the carriers, OvAttAttribute and DispGOFacingOrg are read whether or not their switches are
// set.
void ReadTileAnim(ActAnimEffectOnTile& c, const json& j, const char* rec) {
    ReadField(j, rec, "DispGOParent", c.DispGOParentPath);
    ReadField(j, rec, "SR", c.SRPath);
    ReadField(j, rec, "SAnim", c.SAnimPath);
    ReadField(j, rec, "SGlobalAnim", c.SGlobalAnimPath);
    ReadField(j, rec, "PS", c.PSPath);
    ReadField(j, rec, "StartEffectDo", c.StartEffectDo);
    ReadField(j, rec, "DelayDetectDuration", c.DelayDetectDuration);
    ReadField(j, rec, "DispOffset", c.DispOffset);
    ReadField(j, rec, "DefaultPauseDurationWhenHit", c.DefaultPauseDurationWhenHit);
    ReadField(j, rec, "MaxDuration", c.MaxDuration);
    ReadField(j, rec, "IfPauseAWhileWhenHit", c.IfPauseAWhileWhenHit);
    ReadField(j, rec, "SoundOnExe", c.SoundOnExe);
    ReadField(j, rec, "IsUseDispGOFacing", c.IsUseDispGOFacing);
    ReadField(j, rec, "DispGOFacingOrg", c.DispGOFacingOrg);
    ReadField(j, rec, "EffLogicStartPos", c.EffLogicStartPos);
    ReadField(j, rec, "LETOnDetectOKRun", c.LETOnDetectOKRun);
    ReadField(j, rec, "LETOnDetectFailRun", c.LETOnDetectFailRun);
    ReadField(j, rec, "IsOvAttAttribute", c.IsOvAttAttribute);
    ReadField(j, rec, "OvAttAttribute", c.OvAttAttribute);
    ReadField(j, rec, "ShouldLightningSpread", c.ShouldLightningSpread);
    ReadField(j, rec, "ShouldExplosionSpread", c.ShouldExplosionSpread);
    ReadField(j, rec, "IsNotAttSelf", c.IsNotAttSelf);
}

}  // namespace

void RegisterCardPlayComponents() {
    using Wt = ActionEffectContainerWithHLAndRoundWt;
    // Written against the Wt type so that its Follow kind can reuse it through the base reference;
    // a field added here reaches both.
    auto readWt = [](Wt& c, const json& j, const char* rec) {
        ReadField(j, rec, "RunAtRoundStep", c.RunAtRoundStep);
        ReadField(j, rec, "HLSliceName", c.HLSliceName);
        ReadField(j, rec, "ReleaseOnce", c.ReleaseOnce);
    };
    Carrier<ActionEffectContainer>("ActionEffectContainer");
    Carrier<Wt>("ActionEffectContainerWithHLAndRoundWt", readWt);
    Carrier<ActionEffectContainerWithHLAndRoundWtFollow>("ActionEffectContainerWithHLAndRoundWtFollow", readWt);
    Carrier<ActionEffectContainerDirectRls>("ActionEffectContainerDirectRls");
    // The readers for a single kind take auto&, so the carrier type is stated once, as the
    // template argument, and the members are checked against that type.
    Carrier<ActionEffectContainerDelayRelease>("ActionEffectContainerDelayRelease", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "IsPosAtRls", c.IsPosAtRls);
        ReadField(j, r, "Delay", c.Delay);
    });
    // This kind reads SGlobalAnim and not SAnim, which is why it does not use the readSAnim helper
    // below.
    Carrier<ActionEffectContainerAnim>("ActionEffectContainerAnim", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "SGlobalAnim", c.SGlobalAnimPath);
    });
    // Binds to ActionEffectContainerFrameReleased, so only kinds derived from it can share this
    // reader. That base is not registered under a name of its own here.
    auto readSAnim = [](ActionEffectContainerFrameReleased& c, const json& j, const char* r) {
        ReadField(j, r, "SAnim", c.SAnimPath);
    };
    // readSAnim is captured by copy: the stored reader runs after this function has returned, when
    // a reference to the local would dangle.
    Carrier<ActionEffectContainerAnim2>("ActionEffectContainerAnim2", [readSAnim](auto& c, const json& j, auto r) {
        readSAnim(c, j, r);
        ReadField(j, r, "PosAtRls", c.PosAtRls);
    });
    Carrier<ActionEffectContainerStandStillAnim>("ActionEffectContainerStandStillAnim", readSAnim);
    Carrier<ActionEffectContainerStandStillStabbing>(
        "ActionEffectContainerStandStillStabbing", [readSAnim](auto& c, const json& j, auto r) {
            readSAnim(c, j, r);
            ReadField(j, r, "ShouldChangeTransDir", c.ShouldChangeTransDir);
            ReadField(j, r, "Offset", c.Offset);
        });
    // Nothing beyond SAnim is read for this kind, so the helper itself serves as the extra reader,
    // without a wrapping lambda.
    Carrier<ActionEffectContainerWeatherLightning>("ActionEffectContainerWeatherLightning", readSAnim);
    Carrier<ActionEffectContainerStandStillPS>("ActionEffectContainerStandStillPS", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "PS", c.PSPath);
        ReadField(j, r, "ReleaseDelay", c.ReleaseDelay);
        ReadField(j, r, "DestroyDelay", c.DestroyDelay);
        ReadField(j, r, "UseRedExecutorPosCrdnt", c.UseRedExecutorPosCrdnt);
    });
    Carrier<ActionEffectContainerProjectile>("ActionEffectContainerProjectile", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "MoveDurationPerDistance", c.MoveDurationPerDistance);
    });
    Carrier<ActionEffectContainerHighShot>("ActionEffectContainerHighShot", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "TransToGoHigh", c.TransToGoHighPath);
        ReadField(j, r, "FlyLocalY", c.FlyLocalY);
        ReadField(j, r, "FixLocalY", c.FixLocalY);
        ReadField(j, r, "DurationPerUnit", c.DurationPerUnit);
        ReadField(j, r, "ConstUnit1", c.ConstUnit1);
    });
    // Reads a subset of the HighShot keys: FixLocalY and ConstUnit1 in an arrow's template are not
    // picked up by this reader.
    Carrier<ActionEffectContainerHighShotArrow>("ActionEffectContainerHighShotArrow",
                                                [](auto& c, const json& j, auto r) {
                                                    ReadField(j, r, "TransToGoHigh", c.TransToGoHighPath);
                                                    ReadField(j, r, "FlyLocalY", c.FlyLocalY);
                                                    ReadField(j, r, "DurationPerUnit", c.DurationPerUnit);
                                                });
    // The key Hight is spelled as the templates must spell it; changing it here alone would stop
    // the value from being read.
    Carrier<ActionEffectContainerHighDrop>("ActionEffectContainerHighDrop", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "Hight", c.Hight);
        ReadField(j, r, "FadeInDuration", c.FadeInDuration);
        ReadField(j, r, "DropDuration", c.DropDuration);
        ReadField(j, r, "PosAtRls", c.PosAtRls);
    });
    Carrier<ActionEffectContainerPenetrate>("ActionEffectContainerPenetrate", [](auto& c, const json& j, auto r) {
        ReadField(j, r, "MoveDurationPerDistance", c.MoveDurationPerDistance);
    });

    // The tile effects register directly instead of through Carrier, because they are not
    // ActionEffectContainer types, even though some keys, such as SR and OvAttAttribute, have the
    // same names.
    eng::ComponentRegistry::Register<ActAnimEffectOnTile>(
        "ActAnimEffectOnTile",
        [](ActAnimEffectOnTile& c, const json& j) { ReadTileAnim(c, j, "ActAnimEffectOnTile"); });
    // Adds no fields to the base effect, but needs an entry of its own so that its name is tied to
    // its own type.
    eng::ComponentRegistry::Register<AAEOT_KillWeak>(
        "AAEOT_KillWeak", [](AAEOT_KillWeak& c, const json& j) { ReadTileAnim(c, j, "AAEOT_KillWeak"); });
}
