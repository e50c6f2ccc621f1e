#pragma once
// Internal: the passes of one rendered frame, called by the display.
namespace eng::detail {
// Every enabled camera by depth with its renderers and effects.
void RenderCameras();
// Every screen-space canvas by sorting order, over the cameras' image.
void RenderCanvases();
}  // namespace eng::detail
