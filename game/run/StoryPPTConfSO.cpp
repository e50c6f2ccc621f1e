#include "game/run/StoryPPTConfSO.h"

#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"

const StoryPPT* StoryPPTConfSO::GetPPTDefByKey(const std::string& key) const {
    return ConfListUtil::FirstWith(PPTDefines, &StoryPPT::NameKey, key);
}

CG_FROM_JSON_FIELDS(StoryPPTPage, ImgFileName, TxtKey)

CG_FROM_JSON_FIELDS(StoryPPT, NameKey, BGMName, Pages)

CG_FROM_JSON_FIELDS(StoryPPTConfSO, PPTDefines)
