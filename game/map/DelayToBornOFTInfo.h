#pragma once
// A thing held back to arrive later in a fight. Only its arrival styles so far: the stage data
// records complete it.
struct DelayToBornOFTInfo {
    enum class EBornPosStyle { MapEdge = 0, HideoutOFT = 1, FloorBreak = 2, SPDebut = 3 };
};
