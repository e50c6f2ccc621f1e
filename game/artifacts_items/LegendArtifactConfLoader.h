#pragma once
// Loads the legend artifact definitions (common, boss, and per character and class) into its
// indexes; built once by the configuration registry.
// TODO: a stand-in until its subsystem lands; Init loads nothing yet.
class LegendArtifactConfLoader {
public:
    void Init() {}
};
