/*
 * Opens and closes panels by switching their object on and off; the time stop and the return to
 * another panel hang on the enable and disable that follow. With two time-stop panels open the
 * counter is 2; closing one leaves time at 0, closing the second sets it to 1.
 */
#include "game/ui_kit/UIPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
void HookReset() {
    // The counter is static and outlives the panels, so one hook, added once, zeroes it on an
    // engine reset.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    eng::Engine::AddResetHook([] { UIPanel::TimeStopActivePanelCnt = 0; });
}
}  // namespace

void UIPanel::OpenPanel() { gameObject()->SetActive(true); }

void UIPanel::ClosePanel() { gameObject()->SetActive(false); }

void UIPanel::FlashReopenPanel() {
    ClosePanel();
    OpenPanel();
}

void UIPanel::OnEnable() {
    HookReset();
    if (UseTimeStop) {
        ++TimeStopActivePanelCnt;
        eng::Time::SetTimeScale(0);
    }
}

void UIPanel::OnDisable() {
    if (UseTimeStop) {
        // Never below 0: a stray disable must not leave the next time-stop panel running time.
        if (TimeStopActivePanelCnt > 0) --TimeStopActivePanelCnt;
        eng::Time::SetTimeScale(TimeStopActivePanelCnt > 0 ? 0.0f : 1.0f);
    }
    eng::Log::Info("TimeStopActivePanelCnt=" + std::to_string(TimeStopActivePanelCnt));
    if (!onDisabledReturnTo.empty() && !IsDestroying()) {
        // The target is cleared before the other panel opens, so each request is used once.
        std::string target = onDisabledReturnTo;
        onDisabledReturnTo.clear();
        if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName(target);
    }
}

void UIPanel::ReadPanelFields(UIPanel& p, const nlohmann::json& j, const char* record) {
    eng::ReadField(j, record, "UseTimeStop", p.UseTimeStop);
}
