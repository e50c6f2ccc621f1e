#pragma once
// The error reporter's panel on the UI root: a small apology tip at the top of the screen that
// takes no input beside its two buttons (quit; delete the interrupted run and quit), so play goes
// on under it, and the confirmation the second button asks first.
namespace eng {
class GameObject;
}
class ErrorReporter;

// Builds the tip and the confirmation under the canvas, hidden; nothing when they are there.
void BuildErrorReporterPanel(eng::GameObject* canvasGo);
// Hands the canvas's tip, text and confirmation to the reporter.
void BindErrorReporterPanel(eng::GameObject* canvasGo, ErrorReporter& reporter);
