#pragma once
// Where on a thing's body an effect shows; its own header so records that name a position need
// not include OnFloorThing.
enum class EBodyPos { Head = 0, Body = 1, Foot = 2 };
