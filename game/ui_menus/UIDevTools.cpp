/*
 * Lists a run's money and HP-loss amounts by chapter, merges translation tables from disk, and
 * provides a movable button that opens the developer panel. BuildDevTools creates the layers
 * inactive and fills their fields. Activating a statistics layer then runs its OnEnable, which
 * rebuilds the rows from the session data, so the rows are a snapshot taken at each opening. The
 * reload layer shares no state with the statistics: it passes CSV text from Resources to
 * Localization and shows the outcome in its own label.
 */
#include "game/ui_menus/UIDevTools.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlayCtrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIDevModel.h"

namespace {

// Empties a list before it is refilled; without this, reopening a layer would add a second set of
// rows below the first.
void ClearRows(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children()) eng::Destroy(c.get());
}

// Builds a fresh text object and copies only font size, colour, style and size from the template.
// The template itself is inactive and is not cloned, so its state does not carry over to the row.
// A null template leaves the new text at its defaults, and a null parent means no row is made.
void AddRow(eng::GameObject* parent, const eng::Text* tmpl, const std::string& text) {
    if (!parent) return;
    auto* go = eng::GameObject::Create("TxtRow", parent);
    auto* t = go->AddComponent<eng::Text>();
    if (tmpl) {
        t->fontSize = tmpl->fontSize;
        t->color = tmpl->color;
        t->style = tmpl->style;
        eng::RectTransform::Of(go)->sizeDelta = tmpl->rectTransform()->sizeDelta;
    }
    t->text = text;
    t->raycastTarget = false;
}

// Null when no GamePlayCtrl exists, for example when the panel is opened outside a run, so callers
// must test the result.
GameSessionData* Run() {
    auto* g = GamePlayCtrl::Existing();
    return g ? g->GetSessionData() : nullptr;
}

}  // namespace

void UIDevStatLayerMoney::ShowMoneySources() {
    GameSessionData* run = Run();
    if (!run) return;
    eng::GameObject* parent = MoneySourceParent.Get();
    // Clearing comes after the run check, so without a session the method returns before it
    // touches the list.
    ClearRows(parent);
    const InSessStatistic& st = run->InSessStat;
    const InSessStatistic::SourceTable* chapters[] = {&st.Chap1MoneySourceDict, &st.Chap2MoneySourceDict,
                                                      &st.Chap3MoneySourceDict, &st.Chap4MoneySourceDict};
    // Grand total over the four chapters. With chapter sums of 50, 20, 0 and 0 the last row shows
    // 70.
    int total = 0;
    for (const auto* table : chapters) {
        int sum = 0;
        // The row shows the raw source key, untranslated. An empty table skips this loop but still
        // gets its separator and a chapter sum of 0, so the four blocks are always present.
        for (const auto& [key, amt] : *table) {
            AddRow(parent, TxtMoneySourceTemplate.Get(), key + " = " + std::to_string(amt));
            sum += amt;
        }
        AddRow(parent, TxtMoneySourceTemplate.Get(), "--------------");
        AddRow(parent, TxtMoneySourceTemplate.Get(), "章节总计 " + std::to_string(sum));
        AddRow(parent, TxtMoneySourceTemplate.Get(), "  ");
        total += sum;
    }
    AddRow(parent, TxtMoneySourceTemplate.Get(), "===================");
    AddRow(parent, TxtMoneySourceTemplate.Get(), "总计 " + std::to_string(total));
}

// Works like the money list, but each chapter has its own column, so entry i of the lists array
// must match entry i of the chapters array.
void UIDevStatLayerHPLose::ShowHPLoseSources() {
    GameSessionData* run = Run();
    if (!run) return;
    eng::GameObject* lists[] = {HPLoseSourceParent1.Get(), HPLoseSourceParent2.Get(), HPLoseSourceParent3.Get(),
                                HPLoseSourceParent4.Get()};
    for (auto* l : lists) ClearRows(l);
    ClearRows(HPLoseSourceParentTotal.Get());
    const InSessStatistic& st = run->InSessStat;
    const InSessStatistic::SourceTable* chapters[] = {&st.Chap1HPLoseSourceDict, &st.Chap2HPLoseSourceDict,
                                                      &st.Chap3HPLoseSourceDict, &st.Chap4HPLoseSourceDict};
    for (int i = 0; i < 4; ++i) {
        int sum = 0;
        for (const auto& [key, amt] : *chapters[i]) {
            // Prefers the translated source name and falls back to the key when there is no
            // translation or the translation is empty, so a row never starts with a blank name.
            std::string name = eng::Localization::HasTranslation(key) ? eng::Localization::Translate(key) : key;
            if (name.empty()) name = key;
            AddRow(lists[i], TxtHPLoseSourceTemplate.Get(), name + " = " + std::to_string(amt));
            sum += amt;
        }
        AddRow(lists[i], TxtHPLoseSourceTemplate.Get(), "--------------");
        AddRow(lists[i], TxtHPLoseSourceTemplate.Get(), "章节总计 " + std::to_string(sum));
    }
}

std::string UILocalizationModel::StreamingFolder() { return (eng::Resources::Root() / "StreamingAssets").string(); }

void UILocalizationModel::OnEnable() {
    if (TxtPathAt) TxtPathAt->text = StreamingFolder();
    // Drops the result of an earlier reload, so a message on screen belongs to the current
    // opening.
    if (TxtErrInfo) TxtErrInfo->text.clear();
    if (TxtAppPath) TxtAppPath->text = "存档目录位置：" + eng::SaveFile::SaveDir().string();
}

// Tries loc1.csv to loc9.csv in that order. A file that fails adds one line to the report and the
// loop goes on, so the remaining files are still merged. If only loc3.csv is missing, the other
// eight take effect and the label shows one red line.
void UILocalizationModel::StartReloadLocalizationCSV() {
    std::string report;
    for (int i = 1; i <= 9; ++i)
        if (auto err = ReadCSVFrom_StreamingFolder("loc" + std::to_string(i) + ".csv")) report += *err + "\n";
    // Tested after the loop because the merge has to happen even when there is no label to report
    // to.
    if (!TxtErrInfo) return;
    TxtErrInfo->text = report.empty() ? "导入OK" : report;
    TxtErrInfo->color = report.empty() ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1};
}

std::optional<std::string> UILocalizationModel::ReadCSVFrom_StreamingFolder(const std::string& fileName) {
    // The full path serves only the error message; LoadText below is given the path relative to
    // the resource root.
    const std::string path = StreamingFolder() + "/" + fileName;
    auto text = eng::Resources::LoadText("StreamingAssets/" + fileName);
    if (!text) {
        const std::string err = "无法正确加载或处理文件:" + path;
        eng::Log::Warning(err);
        return err;
    }
    UseLocalizationCSV(*text, fileName);
    return std::nullopt;
}

void UILocalizationModel::UseLocalizationCSV(const std::string& text, const std::string& source) {
    eng::Localization::MergeTable(text, ',', source);
    // The refresh must follow the merge, otherwise it would run against the old table. It happens
    // once per file read, so up to nine times in one reload.
    eng::Localization::RefreshAll();
}

void UIMobileDragDebugCheat::OnDrag(eng::PointerEventData& e) {
    auto* rt = eng::RectTransform::Of(gameObject());
    eng::RectTransform* parent = rt->parentRect();
    if (!parent) return;
    eng::Vec2 local;
    // When the pointer cannot be mapped into the parent rectangle, the button keeps its last
    // position.
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, e.position, nullptr, local)) return;
    // The button's anchors sit at the parent's pivot, so its position is the local point.
    rt->anchoredPosition = local;
}

// Only ever opens the panel; with no canvas or no panel registered on it, the click does nothing.
void UIMobileDragDebugCheat::OpenDevModel() {
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->DevModel)
        canvas->DevModel->gameObject()->SetActive(true);
}

// ---- building ----

namespace {
using namespace MenuWidgets;
constexpr float kFont = 18;

eng::GameObject* Column(const std::string& name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos) {
    eng::GameObject* go = Node(name, parent, size, pos);
    auto* v = go->AddComponent<eng::VerticalLayoutGroup>();
    // Keeps rows at their own height and packed from the top, instead of spreading a few rows over
    // the whole column.
    v->childForceExpandHeight = false;
    v->childAlignment = eng::TextAnchor::UpperCenter;
    return go;
}

// Holds the look that AddRow copies. It is switched off so that the empty label itself is not
// displayed.
eng::Text* RowTemplate(const std::string& name, eng::GameObject* parent) {
    eng::Text* t = Label(name, parent, {300, 24}, {}, kFont);
    t->gameObject()->SetActive(false);
    return t;
}

// Returns the layer already inactive, so callers add the component and fill its fields before
// anything is shown.
eng::GameObject* Layer(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = Stretched(name, parent);
    Box("ImgBack", go, {}, {}, {0.02f, 0.02f, 0.04f, 0.97f}, true)->rectTransform()->Stretch();
    go->SetActive(false);
    return go;
}

}  // namespace

void BuildDevTools(eng::GameObject* canvasGo, eng::GameObject* panelRoot, UIDevModel& panel) {
    const UIMenuLooks& l = UIMenuLooks::Get();
    {
        eng::GameObject* go = Layer("DevStatMoneyLayer", panelRoot);
        auto* layer = go->AddComponent<UIDevStatLayerMoney>();
        layer->TxtMoneySourceTemplate = RowTemplate("TxtMoneySourceTemplate", go);
        layer->MoneySourceParent = Column("MoneySourceParent", go, {600, 1100}, {0, 20});
        // The click handler keeps a Ref and tests it before the call, rather than holding the raw
        // component pointer. The other buttons here follow the same pattern.
        eng::Ref<UIDevStatLayerMoney> self = layer;
        Button("BtnClose", go, {200, 50}, {0, -590}, l.MainButtonColor, [self] {
            if (self) self->CloseMe();
        })->text = "Close";
        panel.DevStatMoneyLayer = go;
    }
    {
        eng::GameObject* go = Layer("DevStatHPLoseLayer", panelRoot);
        auto* layer = go->AddComponent<UIDevStatLayerHPLose>();
        layer->TxtHPLoseSourceTemplate = RowTemplate("TxtHPLoseSourceTemplate", go);
        eng::Ref<eng::GameObject>* lists[] = {&layer->HPLoseSourceParent1, &layer->HPLoseSourceParent2,
                                              &layer->HPLoseSourceParent3, &layer->HPLoseSourceParent4};
        // Places the columns in a two by two grid: i = 0 gives (-175, 300), 1 gives (175, 300), 2
        // gives (-175, -260) and 3 gives (175, -260). Centres are 350 apart across and 560 down,
        // which leaves gaps of 10 and 20 between columns of 340 by 540.
        for (int i = 0; i < 4; ++i)
            *lists[i] = Column("HPLoseSourceParent" + std::to_string(i + 1), go, {340, 540},
                               {i % 2 == 0 ? -175.0f : 175.0f, i < 2 ? 300.0f : -260.0f});
        layer->HPLoseSourceParentTotal = Column("HPLoseSourceParentTotal", go, {340, 40}, {0, -560});
        eng::Ref<UIDevStatLayerHPLose> self = layer;
        Button("BtnClose", go, {200, 50}, {0, -610}, l.MainButtonColor, [self] {
            if (self) self->CloseMe();
        })->text = "Close";
        panel.DevStatHPLoseLayer = go;
    }
    {
        // Parented to the canvas and not to the panel, so hiding the panel does not hide this
        // layer.
        eng::GameObject* go = Layer("UILocalizationModel", canvasGo);
        auto* model = go->AddComponent<UILocalizationModel>();
        model->TxtPathAt = Label("TxtPathAt", go, {700, 40}, {0, 300}, kFont);
        model->TxtAppPath = Label("TxtAppPath", go, {700, 40}, {0, 250}, kFont);
        model->TxtErrInfo = Label("TxtErrInfo", go, {700, 400}, {0, -20}, kFont);
        eng::Ref<UILocalizationModel> self = model;
        Button("BtnReload", go, {260, 50}, {-140, -300}, l.ButtonColor, [self] {
            if (self) self->StartReloadLocalizationCSV();
        })->text = "Reload loc1-9.csv";
        Button("BtnClose", go, {260, 50}, {140, -300}, l.MainButtonColor, [self] {
            if (self) self->OpenOrClose();
        })->text = "Close";
        // Registers the layer on the nearest UIGameCanvas above it; if none is found, the layer
        // still works through its own buttons.
        if (auto* canvas = go->GetComponentInParent<UIGameCanvas>()) canvas->LocalizationModel = model;
        // The panel's control that opens the reload layer.
        eng::Ref<UILocalizationModel> target = model;
        eng::Text* open = Button("BtnLocalizationModel", panelRoot, {226, 31}, {235, 575}, l.ButtonColor, [target] {
            if (target) target->OpenOrClose();
        });
        open->text = "Localization";
        open->fontSize = kFont;
    }
    {
        // The click handler is left empty here because it needs the drag component, which can only
        // be added once the button object exists.
        eng::Text* t = Button("UIMobileDragDebugCheat", canvasGo, {70, 70}, {300, -590}, {0.6f, 0.2f, 0.2f, 0.6f}, {});
        t->text = "Dev";
        t->fontSize = kFont;
        // Button returns the caption text, so its parent is the button object itself. The drag
        // component belongs there, so that dragging moves the whole button and not just the
        // caption.
        eng::GameObject* go = t->gameObject()->parent();
        auto* cheat = go->AddComponent<UIMobileDragDebugCheat>();
        eng::Ref<UIMobileDragDebugCheat> self = cheat;
        if (auto* b = go->GetComponent<eng::Button>())
            b->onClick.AddListener([self] {
                if (self) self->OpenDevModel();
            });
    }
}
