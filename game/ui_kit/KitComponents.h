#pragma once
// Registers the kit's widgets by class name for object templates, with their plain fields
// (numbers, flags, texts). References between objects are set by the code that builds a screen.
void RegisterKitComponents();
