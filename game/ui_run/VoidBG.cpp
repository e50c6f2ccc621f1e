#include "game/ui_run/VoidBG.h"

void VoidBG::Awake() {
    // Only a root object can outlive a scene load; a child lives with its parent.
    if (!gameObject()->parent()) eng::SceneManager::DontDestroyOnLoad(gameObject());
}
