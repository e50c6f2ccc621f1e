#pragma once
// Enters the trigger-point artifact dealers into the by-name factory (called once at start-up).
void RegisterArtifactDealerTables();
