#pragma once
// The properties of a creature or hittable thing that effects change and displays pop.
enum class EActorProp { HP = 0, AP = 1, WalkStepPoint = 2, DefenseVal = 3 };
constexpr int CgEnumCount(EActorProp) { return 4; }
