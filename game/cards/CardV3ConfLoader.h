#pragma once
// Loads the card definitions (player, common, special and enemy cards) into its indexes;
// built once by the configuration registry.
// TODO: a stand-in until its subsystem lands; Init loads nothing yet.
class CardV3ConfLoader {
public:
    void Init() {}
};
