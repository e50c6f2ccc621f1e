#include "engine/core/Engine.h"
int main() { eng::Engine::StepFrames(10); return 0; }
