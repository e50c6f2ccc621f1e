#pragma once
// Loads the encounter definitions into its indexes; built once by the configuration registry.
// TODO: a stand-in until its subsystem lands; Init loads nothing yet.
class EncounterConfLoader {
public:
    void Init() {}
};
