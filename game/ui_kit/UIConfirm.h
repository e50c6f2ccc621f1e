#pragma once
// The one confirm dialog of the game: a text, a cancel and a confirm button, and the caller's
// callbacks. Confirm runs the confirm callback, Cancel the cancel one; either then closes the
// dialog, and closing (by any means) runs the close callback last. Each callback runs at most
// once per showing. A callback that shows the dialog again keeps the new question on screen with
// its own text, callbacks and button texts; the close callback it replaced does not run.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class UIConfirm : public eng::Component {
public:
    eng::Ref<eng::Text> TxtContent, TxtCancel, TxtConfirm;
    std::function<void()> onConfirmDo, onCloseDo, onCancelDo;

    // content is shown as it stands: callers pass a translated text.
    void ShowConfirm(const std::string& content, std::function<void()> onConfirm, std::function<void()> onClose = {},
                     std::function<void()> onCancel = {});
    // The button texts of this showing only.
    void SetBtnTxt(const std::string& cancelTxt, const std::string& confirmTxt);
    void Confirm();
    void Cancel();
    void CloseMe();
    void OnDisable() override;

private:
    void RunAndClose(std::function<void()>& slot);
    int showing_ = 0;  // counts showings, so a callback that shows again is noticed
};
