#pragma once
// One-line effects on the running fight, for effects configured by name.
class EffectInStageComm {
public:
    EffectInStageComm() = delete;
    // The fight's player regenerates 1 action point; nothing outside a fight or without a player.
    static void RegenAP();
};
