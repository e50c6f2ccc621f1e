#pragma once
// Registers the shared toolkit's components (pools, animators, scene helpers) and the engine's
// renderers by class name, with their template fields, so templates can name them. Call once at
// start-up before the first template is built; calling again is harmless.
void RegisterCoreComponents();
