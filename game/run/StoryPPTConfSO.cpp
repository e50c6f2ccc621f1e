/*
 * Finds a slide show by its key and reads shows and pages from JSON by member name.
 */
#include "game/run/StoryPPTConfSO.h"

#include "engine/core/Fields.h"
#include "game/core/ConfListUtil.h"

const StoryPPT* StoryPPTConfSO::GetPPTDefByKey(const std::string& key) const {
    return ConfListUtil::FirstWith(PPTDefines, &StoryPPT::NameKey, key);
}

CG_RECORD_READ(StoryPPTPage, ImgFileName, TxtKey)

CG_RECORD_READ(StoryPPT, NameKey, BGMName, Pages)

CG_RECORD_READ(StoryPPTConfSO, PPTDefines)
