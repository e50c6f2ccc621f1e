/*
 * Reads the Key of a KeyedConfSO from JSON by name.
 */
#include "game/core/KeyedConfSO.h"

#include "engine/core/Fields.h"

CG_RECORD_READ(KeyedConfSO, Key)
