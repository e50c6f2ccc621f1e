#pragma once
// Developer tools beside the developer panel, made only with the developer switch: the run's
// money and HP-loss sources per chapter, the translation reload from the streaming-assets
// folder, and a draggable button that opens the panel. The Chinese labels are developer text.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
}

class UIDevStatLayerMoney : public eng::Component {
public:
    eng::Ref<eng::Text> TxtMoneySourceTemplate;
    eng::Ref<eng::GameObject> MoneySourceParent;
    void OnEnable() override { ShowMoneySources(); }
    void ShowMoneySources();
    void CloseMe() { gameObject()->SetActive(false); }
};

class UIDevStatLayerHPLose : public eng::Component {
public:
    eng::Ref<eng::Text> TxtHPLoseSourceTemplate;
    eng::Ref<eng::GameObject> HPLoseSourceParent1, HPLoseSourceParent2, HPLoseSourceParent3, HPLoseSourceParent4,
        HPLoseSourceParentTotal;
    void OnEnable() override { ShowHPLoseSources(); }
    void ShowHPLoseSources();
    void CloseMe() { gameObject()->SetActive(false); }
};

class UILocalizationModel : public eng::Component {
public:
    eng::Ref<eng::Text> TxtPathAt, TxtErrInfo, TxtAppPath;
    void OnEnable() override;
    void StartReloadLocalizationCSV();
    // The error text, or nothing when the file was read and used.
    std::optional<std::string> ReadCSVFrom_StreamingFolder(const std::string& fileName);
    void UseLocalizationCSV(const std::string& text, const std::string& source);
    void OpenOrClose() { gameObject()->SetActive(!gameObject()->activeSelf()); }
    // The folder the nine "loc<i>.csv" files are read from: "StreamingAssets" under the assets root.
    static std::string StreamingFolder();
};

class UIMobileDragDebugCheat : public eng::Component, public eng::IDragHandler {
public:
    void OnDrag(eng::PointerEventData& e) override;
    void OpenDevModel();
};

class UIDevModel;
// The two layers under the panel, the reload layer and the drag button on the canvas.
void BuildDevTools(eng::GameObject* canvasGo, eng::GameObject* panelRoot, UIDevModel& panel);
