#pragma once
// STAND-IN for the enemy's plan marker over its head: the on-head tips only show, hide and
// place its object. The enemy intent display replaces it.
#include "engine/core/GameObject.h"

class EnemyPlan : public eng::Component {};
