#pragma once
// Registers the camera controller, the screen fitters, the world grid layout, the cursor and
// the small motion behaviours by class name with their template fields. Called by
// RegisterCoreComponents.
void RegisterCameraMotionComponents();
