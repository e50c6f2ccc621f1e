#include "game/ui_run/UIDifficultyDetailTip.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

struct UIDifficultyTipLooks {
    eng::Color PadColor = UIPalette::Get().Panel;
    float FontSize = 22;
    eng::Vec2 LabelSize{300, 44};
    // Between the artifact row and the chapter's title over the map, clear of both.
    eng::Vec2 LabelPos{-170, 343};
    eng::Vec2 DetailSize{520, 420};
    // Under the label, from its top-left corner.
    float DetailGap = 8;
};
CG_RECORD_READ(UIDifficultyTipLooks, PadColor, FontSize, LabelSize, LabelPos, DetailSize, DetailGap)

namespace {
const UIDifficultyTipLooks& Looks() { return LooksAsset<UIDifficultyTipLooks>("UIDifficultyTipLooks"); }
std::string T(const std::string& key) { return eng::Localization::Translate(key); }
}  // namespace

void UIDifficultyDetailTip::Clear() {
    for (auto* t : {&TxtCurrLv, &TxtDetail})
        if (*t) (*t)->text.clear();
    if (TxtCurrLv) ShowLabel(false);
    if (GODetail) GODetail->SetActive(false);
}

void UIDifficultyDetailTip::OnEnable() {
    RefreshDisp();
    // Once more after the run state has settled on a scene change.
    Invoke("refresh", 0.02f, [this] { RefreshDisp(); });
}

void UIDifficultyDetailTip::RefreshDisp() {
    Clear();
    GameSessionData* run = GameCtrlQueries::Get().Session();
    if (!run || !TxtCurrLv || !TxtDetail) return;
    const int lv = run->DifficultyV2Lv;
    if (lv == 0) return;
    std::string head, detail;
    if (lv < 0) {
        head = T("ui_difficultyEasy");
        detail = T("ui_difficultyEasy_desc");
    } else {
        head = T("ui_difficultyHard") + " " + std::to_string(lv);
        for (int i = 1; i <= lv; ++i) detail += T("dfv2_lv_" + std::to_string(i)) + "\n";
        if (!run->ChaosOptions.empty()) head += " (" + T("ui_wordChaos") + ") ";
        // A key the translations lack shows as it stands.
        for (const std::string& key : run->ChaosOptions) detail += "(" + T("ui_wordChaos") + ") " + T(key) + "\n";
    }
    TxtCurrLv->text = head;
    TxtDetail->text = detail;
    ShowLabel(true);
}

// The label shows and hides with its background.
void UIDifficultyDetailTip::ShowLabel(bool on) {
    TxtCurrLv->gameObject()->SetActive(on);
    if (eng::GameObject* bg = TxtCurrLv->gameObject()->parent(); bg && bg != gameObject()) bg->SetActive(on);
}

void UIDifficultyDetailTip::ShowDetail() {
    if (GODetail) GODetail->SetActive(TxtCurrLv && TxtCurrLv->gameObject()->activeSelf());
}

void UIDifficultyDetailTip::HideDetail() {
    if (GODetail) GODetail->SetActive(false);
}

UIDifficultyDetailTip* BuildDifficultyDetailTip(eng::GameObject* hud) {
    using namespace MenuWidgets;
    if (!hud) return nullptr;
    if (auto* existing = hud->FindComponent<UIDifficultyDetailTip>("UIDifficultyDetailTip")) return existing;
    const UIDifficultyTipLooks& l = Looks();
    // The label's background takes the pointer for the handlers here, and only while it shows,
    // so a normal run's map is not covered.
    eng::GameObject* go = Node("UIDifficultyDetailTip", hud, l.LabelSize, l.LabelPos);
    auto* tip = go->AddComponent<UIDifficultyDetailTip>();
    eng::GameObject* label = Box("LvBG", go, l.LabelSize, {}, l.PadColor, true)->gameObject();
    tip->TxtCurrLv = Label("TxtCurrLv", label, l.LabelSize, {}, l.FontSize);
    const eng::Vec2 at{(l.DetailSize.x - l.LabelSize.x) / 2, -(l.LabelSize.y + l.DetailSize.y) / 2 - l.DetailGap};
    eng::GameObject* detail = Box("GODetail", go, l.DetailSize, at, l.PadColor, false)->gameObject();
    tip->GODetail = detail;
    tip->TxtDetail = Label("TxtDetail", detail, {l.DetailSize.x - 24, l.DetailSize.y - 24}, {}, l.FontSize * 0.85f);
    tip->TxtDetail->style.alignment = eng::TextAnchor::UpperLeft;
    detail->SetActive(false);
    return tip;
}
