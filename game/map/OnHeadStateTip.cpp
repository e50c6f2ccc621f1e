/*
 * Fills one tip from plain strings: the key is kept for OnHeadTipCtrl's lookups, the icon goes to
 * the sprite, and the texts go to blocks that may be unset.
 */
#include "game/map/OnHeadStateTip.h"

#include "engine/render/Renderer.h"

namespace {
void ShowBlock(const eng::Ref<eng::GameObject>& go, const eng::Ref<eng::TextMesh>& txt, const std::string& value) {
    // An empty value leaves the old text in place under the hidden block.
    if (go) go->SetActive(!value.empty());
    if (txt && !value.empty()) txt->text = value;
}
}  // namespace

void OnHeadStateTip::ShowTip(const std::string& keyStr, const std::string& iconPath, const std::string& effVal,
                             const std::string& countdownVal) {
    KeyStr = keyStr;
    if (iconPath.empty()) {
        eng::Destroy(gameObject());
        return;
    }
    if (SR) SR->SetSprite(iconPath);
    ShowBlock(EffValDispGO, TxtEffVal, effVal);
    ShowBlock(CountdownDispGO, TxtCountdown, countdownVal);
}
