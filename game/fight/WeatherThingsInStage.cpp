/*
 * Switches ambience and wind by turning off every child of a holder and then activating the one
 * with the wanted name. The weather's sound name steers both: it picks the ambience, and when it
 * is not empty it also keeps the chapter's wind off. A WeatherLoopSound starts and stops with its
 * object's activation, so no call from the stage component is needed for it.
 */
#include "game/fight/WeatherThingsInStage.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/core/GameSoundFXLib.h"
#include "game/fight/WeatherCtrl.h"

namespace {
void AllChildrenOff(eng::GameObject* holder) {
    if (!holder) return;
    // The children are copied first, so a handler run by SetActive that changes the child list
    // does not upset the loop.
    std::vector<eng::GameObject*> kids;
    for (auto& c : holder->children()) kids.push_back(c.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->SetActive(false);
}

eng::GameObject* ChildNamed(eng::GameObject* holder, const std::string& name) {
    if (!holder) return nullptr;
    // A child already being destroyed is passed over, so a live one of the same name is still
    // found.
    for (auto& c : holder->children())
        if (c->name() == name && !c->IsDestroying()) return c.get();
    return nullptr;
}

std::string ChapterDefault(int chapterNo) { return "ChapterDefault_" + std::to_string(chapterNo); }
}  // namespace

void WeatherThingsInStage::Awake() {
    if (!WeatherCycleSoundFXParent) WeatherCycleSoundFXParent = gameObject()->Find("WeatherCycleSoundFXParent");
    if (!WindFXParent) WindFXParent = gameObject()->Find("WindFXParent");
}

void WeatherThingsInStage::PlayWeatherCycleSoundFX(const WeatherCtrl* weather, int chapterNo) {
    AllChildrenOff(WeatherCycleSoundFXParent.Get());
    std::string name = weather ? weather->GetWeatherCycleSoundFXName() : "";
    // Only an empty name falls back: chapter 3 then plays "ChapterDefault_3". "None" is a name
    // like others and does not fall back. A name without a child leaves silence.
    if (name.empty()) name = ChapterDefault(chapterNo);
    if (eng::GameObject* child = ChildNamed(WeatherCycleSoundFXParent.Get(), name)) child->SetActive(true);
}

void WeatherThingsInStage::StopAllSoundFX() { AllChildrenOff(WeatherCycleSoundFXParent.Get()); }

void WeatherThingsInStage::PlayWindFX(const WeatherCtrl* weather, int chapterNo) {
    // Tested before the children are touched; once StopWindFX has set the flag, this method
    // changes nothing.
    if (doNotShowWindFX) return;
    AllChildrenOff(WindFXParent.Get());
    if (weather && !weather->GetWeatherCycleSoundFXName().empty()) return;
    if (eng::GameObject* child = ChildNamed(WindFXParent.Get(), ChapterDefault(chapterNo))) {
        child->SetActive(true);
        windFXGO = child;
    }
}

void WeatherThingsInStage::StopWindFX() {
    if (windFXGO) windFXGO->SetActive(false);
    doNotShowWindFX = true;
}

void WeatherLoopSound::OnEnable() {
    if (Clip.empty()) return;
    // The source is built at the first enable with a clip, so Clip and Volume are read once and
    // later changes to them do not reach it. The mixer group is set only if the sound library
    // exists at that moment.
    if (!source_) {
        source_ = gameObject()->AddComponent<eng::AudioSource>();
        source_->clip = eng::Audio::LoadClip(Clip);
        source_->SetLoop(true);
        source_->SetVolume(Volume);
        if (auto* lib = GameSoundFXLib::Existing()) source_->outputAudioMixerGroup = lib->InStageMixerGroup;
    }
    source_->Play();
}

void WeatherLoopSound::OnDisable() {
    if (source_) source_->Stop();
}

void RegisterWeatherComponents() {
    eng::ComponentRegistry::Register<WeatherThingsInStage>("WeatherThingsInStage");
    eng::ComponentRegistry::Register<WindCtrl>("WindCtrl");
    eng::ComponentRegistry::Register<WeatherLoopSound>("WeatherLoopSound",
                                                       [](WeatherLoopSound& c, const nlohmann::json& j) {
                                                           eng::ReadField(j, "WeatherLoopSound", "Clip", c.Clip);
                                                           eng::ReadField(j, "WeatherLoopSound", "Volume", c.Volume);
                                                       });
}
