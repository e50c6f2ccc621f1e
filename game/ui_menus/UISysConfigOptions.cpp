/*
 * Builds and runs the options panel: its rows come from a looks asset, and a row is tied by its
 * key to one system setting. A stepping row keeps a list of value objects and shows one of them,
 * while a volume row drives an audio mixer parameter from a slider. A row's values or slider must
 * be initialised before the saved setting is read back into it. After that a change by the player
 * is applied at once and stored in the application data in the same call. The panel itself stops
 * time while it is open, except in the Pause style, and passes saving and resetting on to the rows
 * then visible.
 */
#include "game/ui_menus/UISysConfigOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Audio.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/RumbleMgr.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_run/RunHudScreens.h"

// ---- the shipped rows and looks ----

struct SysConfigValueLooks {
    // "UISysConfOptionValue", "UISCOV_Language", "UISCOV_GamepadVibration", "UISCOV_FullScreen" or
    // "UISCOV_Resolution".
    std::string Class = "UISysConfOptionValue";
    // Compared with the stored setting letter for letter, so it must be spelled exactly as the
    // setting is saved.
    std::string SaveValue;
    // The value's text by key, or as it stands when no key is given (a language's own name).
    std::string TextKey;
    std::string Text;
};
CG_RECORD_READ(SysConfigValueLooks, Class, SaveValue, TextKey, Text)

struct SysConfigRowLooks {
    // Matched to a setting's name without regard to case. A key that matches none gets its row
    // left out when the panel is built.
    std::string SaveKey;
    // "Nav": stepping through Values; "Volume": a slider on the mixer parameter Channel.
    std::string Kind = "Nav";
    std::string LabelKey;
    // Read for "Volume" rows alone.
    std::string Channel;
    // The order given here is the order the step buttons walk through.
    std::vector<SysConfigValueLooks> Values;
};
CG_RECORD_READ(SysConfigRowLooks, SaveKey, Kind, LabelKey, Channel, Values)

struct UISysConfigLooks {
    eng::Color DimColor{0.02f, 0.025f, 0.04f, 0.9f};
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color ConfirmColor = UIPalette::Get().Confirm;
    eng::Color SliderBackColor{0.12f, 0.13f, 0.17f, 1};
    eng::Color SliderFillColor = UIPalette::Get().Accent;
    float FontSize = 26;
    eng::Vec2 PadSize{700, 1100};
    float TitleY = 480;
    float FirstRowY = 380;
    // With these defaults the rows sit at 380, 288, 196 and so on downwards. The eighth is at
    // -264; a ninth, at -356, would run into the buttons, whose top edge is at -400 + 33 = -367.
    float RowGap = 92;
    float LabelX = -170;
    eng::Vec2 LabelSize{300, 70};
    float ValueX = 170;
    eng::Vec2 ValueSize{220, 70};
    eng::Vec2 StepButtonSize{60, 60};
    // Measured from ValueX, not from the row's centre: the buttons stand at 170 - 150 = 20 and 170
    // + 150 = 320. With a width of 60 the right one ends at 350, just on the edge of the 700 wide
    // pad.
    float StepButtonX = 150;
    eng::Vec2 SliderSize{200, 24};
    float ButtonRowY = -400;
    float ButtonRow2Y = -480;
    eng::Vec2 ButtonSize{200, 66};
    // The distance between button centres, so it must exceed the button width: 215 against 200
    // leaves 15 between neighbours.
    float ButtonGap = 215;
    std::vector<SysConfigRowLooks> Rows;
    // The hotkey page: one line per key, text by key.
    std::vector<std::string> HotkeyKeys;
};
CG_RECORD_READ(UISysConfigLooks, DimColor, PadColor, ButtonColor, ConfirmColor, SliderBackColor, SliderFillColor, FontSize,
               PadSize, TitleY, FirstRowY, RowGap, LabelX, LabelSize, ValueX, ValueSize, StepButtonSize, StepButtonX,
               SliderSize, ButtonRowY, ButtonRow2Y, ButtonSize, ButtonGap, Rows, HotkeyKeys)

namespace {

const UISysConfigLooks& Looks() { return LooksAsset<UISysConfigLooks>("UISysConfigLooks"); }

constexpr const char* kClickSound = "UI/Click/Base";

// The slider's value as stored: the shortest text that reads back, "." whatever the locale.
std::string InvariantText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // Should the conversion fail, the text stands for full volume, the same value that unreadable
    // stored text falls back to.
    return ec == std::errc() ? std::string(buf, end) : "1";
}

// Turns a linear volume into decibels: 1 gives 0, 0.5 about -6 and 0.1 gives -20. The clamp to
// kMin puts a floor under the level, since log10 of 0 is minus infinity.
float Decibels(float volume) { return 20.0f * std::log10(std::max(volume, UISCR_SB_Volumn::kMin)); }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- values ----

void UISCOV_Language::OnUsing() {
    // A language the game does not have leaves the current one in place; the log line below is
    // written either way.
    if (eng::Localization::HasLanguage(SaveValue)) eng::Localization::SetCurrentLanguage(SaveValue);
    eng::Log::Info("设置语言：" + SaveValue);
}

void UISCOV_GamepadVibration::OnUsing() {
    // Exactly "true" turns rumble on and any other text turns it off. With no manager alive
    // nothing is applied here.
    if (RumbleMgr* mgr = RumbleMgr::Existing()) mgr->IsRumbleOn = SaveValue == "true";
}

// ---- rows ----

bool UISysConfigRow::SettingNamed(const std::string& key, GameAppData::ESysConfig& out) {
    // Counts from 0 up to the gamepad vibration entry, so a setting added to the enum behind that
    // one is not found until this bound moves with it. When nothing matches, out is left untouched
    // and must not be read.
    for (int i = 0; i <= static_cast<int>(GameAppData::ESysConfig::SysConf_GamepadVibration); ++i) {
        auto conf = static_cast<GameAppData::ESysConfig>(i);
        if (strcasecmp(GameAppData::Name(conf).c_str(), key.c_str()) == 0) {
            out = conf;
            return true;
        }
    }
    return false;
}

// An unknown key is logged and gives an empty text, which the callers then treat like any other
// stored text.
std::string UISysConfigRow::GetSavedVal() const {
    GameAppData::ESysConfig conf;
    if (!Setting(conf)) {
        eng::Log::Error("options row \"" + SaveKey + "\" names no setting");
        return {};
    }
    return GameAppData::Instance()->GetConfigValue(conf);
}

std::string UISysConfigRow::GetDefaultVal() const {
    GameAppData::ESysConfig conf;
    return Setting(conf) ? GameAppData::GetDefaultConfigValue(conf) : std::string();
}

void UISysConfigRow::Store(const std::string& value) const {
    GameAppData::ESysConfig conf;
    if (Setting(conf)) GameAppData::Instance()->SaveSysConfig(conf, value);
}

// Collects the values from the child objects, so child order becomes stepping order. Clearing
// first lets this run again without doubling entries. Invalid values stay in the list, hidden; the
// stepping methods and RefreshBtns pass over them.
void UISCR_NavBtns::InitValues() {
    allOptionValues.clear();
    if (!ValuesParent) return;
    for (auto& child : ValuesParent->children())
        if (auto* v = child->GetComponent<UISysConfOptionValue>()) {
            // Must come before IsValid is read, as the check is made by the value itself.
            v->CheckSelfIsValidOption();
            if (!v->IsValid) child->SetActive(false);
            allOptionValues.emplace_back(v);
        }
}

// Passing null hides every value.
void UISCR_NavBtns::ShowOnly(UISysConfOptionValue* value) {
    for (auto& v : allOptionValues)
        if (v) v->gameObject()->SetActive(v.Get() == value);
}

// Only brings the display in line with the stored text: no value is applied through OnUsing and
// nothing is written back. If two values share a SaveValue, the first wins.
void UISCR_NavBtns::RefreshCurrOpValBySavedVal() {
    const std::string saved = GetSavedVal();
    UISysConfOptionValue* match = nullptr;
    for (auto& v : allOptionValues)
        if (v && v->SaveValue == saved) {
            match = v.Get();
            break;
        }
    // A stored text that matches no value hides them all; the row keeps the value it had.
    ShowOnly(match);
    if (match) currUsingOpVal = match;
    RefreshBtns();
}

// Hides the button that would lead past an end. The ends are the first and last valid values, not
// the list's own: with an invalid A followed by valid B and C, standing on B hides the back
// button. A single valid value that is current hides both.
void UISCR_NavBtns::RefreshBtns() {
    Show(BtnPrev, true);
    Show(BtnNext, true);
    UISysConfOptionValue* first = nullptr;
    UISysConfOptionValue* last = nullptr;
    for (auto& v : allOptionValues)
        if (v && v->IsValid) {
            if (!first) first = v.Get();
            last = v.Get();
        }
    if (currUsingOpVal && currUsingOpVal.Get() == first) Show(BtnPrev, false);
    if (currUsingOpVal && currUsingOpVal.Get() == last) Show(BtnNext, false);
}

void UISCR_NavBtns::RefreshOptions() { ShowOnly(currUsingOpVal.Get()); }

// The old value is told it is no longer in use before the new one is applied. The choice is stored
// right here, so closing the panel without "save and close" does not undo it.
void UISCR_NavBtns::ChangeTo(UISysConfOptionValue* value) {
    if (!value) return;
    if (currUsingOpVal) currUsingOpVal->OnNotUsing();
    currUsingOpVal = value;
    value->OnUsing();
    RefreshOptions();
    RefreshBtns();
    SaveCurrValue();
}

void UISCR_NavBtns::ChangeToNextValue() {
    auto it = std::find_if(allOptionValues.begin(), allOptionValues.end(),
                           [this](const auto& v) { return v.Get() == currUsingOpVal.Get(); });
    // Without a current value in the list there is no place to step from, and the ++it below must
    // not run on end().
    if (it == allOptionValues.end()) return;
    // Takes the nearest valid value after the current one. There is no wrap: past the last valid
    // value the loop runs out and nothing changes.
    for (++it; it != allOptionValues.end(); ++it)
        if (*it && (*it)->IsValid) return ChangeTo(it->Get());
}

void UISCR_NavBtns::ChangeToPrevValue() {
    auto it = std::find_if(allOptionValues.begin(), allOptionValues.end(),
                           [this](const auto& v) { return v.Get() == currUsingOpVal.Get(); });
    while (it != allOptionValues.begin()) {
        // Steps back before looking, because the iterator starts on the current value itself, or
        // on end() if that was not found, and neither may be taken. An empty list never enters the
        // loop.
        --it;
        if (*it && (*it)->IsValid) return ChangeTo(it->Get());
    }
}

// Applies the default at once but, unlike ChangeTo, does not store it; that happens in a later
// SaveCurrValue, such as the one SaveAll makes. When no value carries the default's text the
// current one stays.
void UISCR_NavBtns::ResetToDefaultVal() {
    const std::string def = GetDefaultVal();
    for (auto& v : allOptionValues)
        if (v && v->SaveValue == def) {
            currUsingOpVal = v;
            v->OnUsing();
            break;
        }
    RefreshOptions();
    RefreshBtns();
}

std::string UISCR_NavBtns::GetCurrOptionValue() const { return currUsingOpVal ? currUsingOpVal->SaveValue : ""; }

void UISCR_NavBtns::SaveCurrValue() {
    // A row that never had a value has nothing to store.
    if (currUsingOpVal) Store(currUsingOpVal->SaveValue);
}

void UISCR_SliderBar::RefreshCurrOpValBySavedVal() {
    const std::string saved = GetSavedVal();
    float v = 1;
    // Stored text that cannot be read as a volume counts as full volume.
    if (!GameAppData::ParseVolume(saved, v)) v = 1;
    if (ValSlider) ValSlider->SetValue(v);
    eng::Log::Info("进度条设置：" + SaveKey + " = " + saved);
}

std::string UISCR_SliderBar::GetCurrOptionValue() const { return ValSlider ? InvariantText(ValSlider->value()) : ""; }

void UISCR_SB_Volumn::InitValues() {
    if (!ValSlider) return;
    // Clears earlier listeners so that a second call does not make each change run twice. The new
    // listener is added only after the range is set, so nothing the range does to the slider's
    // value is stored as a choice.
    ValSlider->onValueChanged.RemoveAllListeners();
    ValSlider->maxValue = kMax;
    ValSlider->minValue = kMin;
    eng::Ref<UISCR_SB_Volumn> self = this;
    ValSlider->onValueChanged.AddListener([self](float v) {
        if (self) self->OnValueChange(v);
    });
}

// Runs on each change of the slider, whether dragged or set by the step buttons. The value passed
// in is ignored, since the slider already holds it.
void UISCR_SB_Volumn::OnValueChange(float) {
    eng::AudioMixer::SetFloat(Channel, GetCurrVolumeValue());
    SaveCurrValue();
    RefreshBtns();
}

void UISCR_SB_Volumn::SaveCurrValue() {
    // What is stored is the slider's linear position, not the decibels sent to the mixer, so that
    // it can be put back on the slider later.
    if (ValSlider) Store(InvariantText(ValSlider->value()));
}

void UISCR_SB_Volumn::RefreshBtns() {
    Show(BtnPrev, true);
    Show(BtnNext, true);
    if (!ValSlider) return;
    // The tolerance lets a slider that repeated tenths have brought nearly to its end count as
    // being there.
    if (std::abs(ValSlider->value() - ValSlider->minValue) <= 0.01f) Show(BtnPrev, false);
    if (std::abs(ValSlider->value() - ValSlider->maxValue) <= 0.01f) Show(BtnNext, false);
}

void UISCR_SB_Volumn::SlideRighter() {
    // One press moves a tenth of the range. Mixer, stored value and buttons follow through the
    // change listener, so none of them is touched here.
    if (ValSlider) ValSlider->SetValue(ValSlider->value() + (ValSlider->maxValue - ValSlider->minValue) / 10);
}

void UISCR_SB_Volumn::SlideLefter() {
    if (ValSlider) ValSlider->SetValue(ValSlider->value() - (ValSlider->maxValue - ValSlider->minValue) / 10);
}

void UISCR_SB_Volumn::ResetToDefaultVal() {
    float v = 1;
    if (!GameAppData::ParseVolume(GetDefaultVal(), v)) v = 1;
    if (!ValSlider) return;
    // Applied and stored through the change, and at once when the slider already stood there.
    if (ValSlider->value() == v)
        OnValueChange(v);
    else
        ValSlider->SetValue(v);
}

// With no slider the answer is 0 decibels, which leaves the loudness unchanged.
float UISCR_SB_Volumn::GetCurrVolumeValue() const { return ValSlider ? Decibels(ValSlider->value()) : 0.0f; }

// Gives decibels, unlike the stored text: with the slider at 0.5 this is about -6.02, while "0.5"
// is what gets saved.
std::string UISCR_SB_Volumn::GetCurrOptionValue() const { return InvariantText(GetCurrVolumeValue()); }

// ---- the panel ----

void UISysConfigOptions::ShowOptions(EStyle s) {
    // Set before the object is activated, because OnEnable reads the style to decide whether to
    // stop time.
    style = s;
    gameObject()->SetActive(true);
    Show(GOBtnReturnCoverMenu, false);
}

void UISysConfigOptions::OnEnable() {
    PlayKitUISound(kClickSound);
    // In the Pause style the hold and the time scale are left alone, and so is the page last
    // shown. OnDisable makes the same test, so the style must not change while the panel is open
    // or the hold and its return no longer pair up.
    if (style == EStyle::Pause) return;
    hold.Hold();
    eng::Time::SetTimeScale(0);
    Show(GOBtnCleanProfileData, false);
    OpenOptions();
}

void UISysConfigOptions::OnDisable() {
    PlayKitUISound(kClickSound);
    // Done for both styles, as it stands before the Pause test, but only while a fight panel is
    // actually on screen.
    if (auto* canvas = UIGameCanvas::Existing())
        if (canvas->PanelGamePlay && canvas->PanelGamePlay->gameObject()->activeInHierarchy())
            if (auto* fight = dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get())) {
                fight->RefreshEndTurnBtnType();
                fight->HideEndTurnIfNotSetStartPos();
            }
    if (style == EStyle::Pause) return;
    hold.GiveBack();
    // Time returns to the normal 1, not to a scale remembered from opening.
    eng::Time::SetTimeScale(1);
}

// Rows count only while they can be seen. On the hotkey page the option area is hidden, so the
// list is empty and saving, resetting and looking up a row all find nothing.
std::vector<UISysConfigRow*> UISysConfigOptions::ActiveRows() const {
    std::vector<UISysConfigRow*> rows;
    for (auto* row : gameObject()->GetComponentsInChildren<UISysConfigRow>())
        if (row->gameObject()->activeInHierarchy()) rows.push_back(row);
    return rows;
}

// Most changes are stored as they are made; this pass is what keeps the defaults a reset has put
// into stepping rows.
void UISysConfigOptions::SaveAll() {
    for (auto* row : ActiveRows()) row->SaveCurrValue();
}

void UISysConfigOptions::SaveAllAndClose() {
    SaveAll();
    CloseMe();
}

void UISysConfigOptions::CloseMe() { gameObject()->SetActive(false); }

void UISysConfigOptions::ResetToDefault() {
    auto* canvas = UIGameCanvas::Existing();
    // Without the confirmation window nothing is reset, so the settings are not lost unasked.
    if (!canvas || !canvas->Confirm) return;
    // The answer arrives later, when the panel may be gone, hence the reference that is tested
    // before use.
    eng::Ref<UISysConfigOptions> self = this;
    canvas->Confirm->ShowConfirm(eng::Localization::Translate("ui_confirmTip_resetSysConf"), [self] {
        if (self) self->DoResetToDefault();
    });
}

void UISysConfigOptions::DoResetToDefault() {
    for (auto* row : ActiveRows()) row->ResetToDefaultVal();
}

void UISysConfigOptions::OpenCredits() {
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->CreditInfo) canvas->CreditInfo->OpenAndShow({});
}

void UISysConfigOptions::OpenHotkeySetting() {
    Show(GOOptionArea, false);
    Show(GOHotkeyArea, true);
}

void UISysConfigOptions::OpenOptions() {
    Show(GOOptionArea, true);
    Show(GOHotkeyArea, false);
}

void UISysConfigOptions::CleanProfileData() {
    auto* gpc = GamePlayCtrl::Existing();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    // Without a loaded profile there is nothing to clean, and the success message is not shown
    // either.
    if (!profile) return;
    profile->CleanProfileDataFiles();
    // The profile in memory goes too, so nothing writes the cleaned data back.
    gpc->ReloadProfileData();
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->AlertMgr)
        canvas->AlertMgr->ShowAlert("已清理存档，请立即返回主菜单！", true, 1.5f, 0.1f, 0.2f);
}

// An empty text can mean an unknown key or a row that is not visible at the moment. For a volume
// row the result is in decibels.
std::string UISysConfigOptions::GetValueByConfKey(const std::string& key) const {
    UISysConfigRow* row = GetRowByKey(key);
    return row ? row->GetCurrOptionValue() : "";
}

UISysConfigRow* UISysConfigOptions::GetRowByKey(const std::string& key) const {
    for (auto* row : ActiveRows())
        if (row->SaveKey == key) return row;
    return nullptr;
}

// ---- building ----

namespace {
using namespace MenuWidgets;


// Chooses the component from the class name in the asset. An unknown name is logged and gets the
// plain value, so the entry can still be shown, stepped to and stored.
UISysConfOptionValue* AddValue(eng::GameObject* go, const std::string& cls) {
    if (cls == "UISCOV_Language") return go->AddComponent<UISCOV_Language>();
    if (cls == "UISCOV_GamepadVibration") return go->AddComponent<UISCOV_GamepadVibration>();
    if (cls == "UISCOV_FullScreen") return go->AddComponent<UISCOV_FullScreen>();
    if (cls == "UISCOV_Resolution") return go->AddComponent<UISCOV_Resolution>();
    if (cls != "UISysConfOptionValue") eng::Log::Error("options value class \"" + cls + "\" is unknown; a plain value serves");
    return go->AddComponent<UISysConfOptionValue>();
}

eng::GameObject* StepButton(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, const char* glyph,
                            std::function<void()> onClick) {
    const UISysConfigLooks& l = Looks();
    eng::Text* t = Button(name, parent, l.StepButtonSize, pos, l.ButtonColor, std::move(onClick));
    t->text = glyph;
    t->fontSize = l.FontSize;
    // Button hands back its label, whose parent is the button object. That parent is what
    // RefreshBtns has to hide, background and all.
    return t->gameObject()->parent();
}

void BuildNavRow(eng::GameObject* rowGo, const SysConfigRowLooks& def) {
    const UISysConfigLooks& l = Looks();
    // All values of the row lie on top of each other in this node; showing one and hiding the
    // others is what changes the visible text.
    eng::GameObject* values = Node("ValuesParent", rowGo, l.ValueSize, {l.ValueX, 0});
    for (const SysConfigValueLooks& v : def.Values) {
        eng::Text* t = Label(v.SaveValue.empty() ? "Value" : v.SaveValue, values, l.ValueSize, {}, l.FontSize);
        // A key takes precedence, then the literal text, then the saved value itself: an entry
        // with neither key nor text and the SaveValue "true" reads "true".
        if (!v.TextKey.empty())
            Localized(t, v.TextKey);
        else
            t->text = v.Text.empty() ? v.SaveValue : v.Text;
        UISysConfOptionValue* value = AddValue(t->gameObject(), v.Class);
        value->SaveValue = v.SaveValue;
        // Starts hidden; the row shows the one that matches the stored setting.
        t->gameObject()->SetActive(false);
    }
    auto* row = rowGo->AddComponent<UISCR_NavBtns>();
    row->SaveKey = def.SaveKey;
    row->ValuesParent = values;
    eng::Ref<UISCR_NavBtns> self = row;
    row->BtnPrev = StepButton("BtnPrev", rowGo, {l.ValueX - l.StepButtonX, 0}, "<", [self] {
        if (self) self->ChangeToPrevValue();
    });
    row->BtnNext = StepButton("BtnNext", rowGo, {l.ValueX + l.StepButtonX, 0}, ">", [self] {
        if (self) self->ChangeToNextValue();
    });
}

void BuildVolumeRow(eng::GameObject* rowGo, const SysConfigRowLooks& def) {
    const UISysConfigLooks& l = Looks();
    // The back takes the pointer and the fill does not, so a drag reaches the slider wherever it
    // starts.
    eng::GameObject* sldGo = Box("ValSlider", rowGo, l.SliderSize, {l.ValueX, 0}, l.SliderBackColor, true)->gameObject();
    auto* fill = Box("Fill", sldGo, l.SliderSize, {}, l.SliderFillColor, false);
    eng::RectTransform::Of(fill->gameObject())->Stretch();
    auto* sld = sldGo->AddComponent<eng::Slider>();
    sld->fillRect = eng::RectTransform::Of(fill->gameObject());
    sld->minValue = UISCR_SB_Volumn::kMin;
    sld->maxValue = UISCR_SB_Volumn::kMax;
    // A starting position only, set without notifying, so that building the row stores nothing.
    sld->SetValueWithoutNotify(1);
    auto* row = rowGo->AddComponent<UISCR_SB_Volumn>();
    row->SaveKey = def.SaveKey;
    row->Channel = def.Channel;
    row->ValSlider = sld;
    eng::Ref<UISCR_SB_Volumn> self = row;
    row->BtnPrev = StepButton("BtnPrev", rowGo, {l.ValueX - l.StepButtonX, 0}, "<", [self] {
        if (self) self->SlideLefter();
    });
    row->BtnNext = StepButton("BtnNext", rowGo, {l.ValueX + l.StepButtonX, 0}, ">", [self] {
        if (self) self->SlideRighter();
    });
}

}  // namespace

UISysConfigOptions* BuildSysConfigOptions(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    // A second call returns the panel already under the canvas instead of building another.
    if (auto* existing = canvasGo->FindComponent<UISysConfigOptions>("UISysConfigOptions")) return existing;
    const UISysConfigLooks& l = Looks();
    eng::GameObject* root = Stretched("UISysConfigOptions", canvasGo);
    // Hidden before the panel component is added, so that building does not set off OnEnable with
    // its click sound and stopped time.
    root->SetActive(false);
    // The dim backdrop takes every pointer, so nothing under the panel answers.
    Box("ImgDim", root, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    Box("ImgPad", root, l.PadSize, {}, l.PadColor, true);
    Localized(Label("TxtTitle", root, {600, 80}, {0, l.TitleY}, l.FontSize * 1.4f), "ui_options");
    auto* panel = root->AddComponent<UISysConfigOptions>();
    eng::Ref<UISysConfigOptions> self = panel;
    // Wraps a method of the panel as a click handler that does nothing once the panel is gone.
    auto call = [self](void (UISysConfigOptions::*m)()) {
        return [self, m] {
            if (self) (self.Get()->*m)();
        };
    };

    eng::GameObject* options = Stretched("GOOptionArea", root);
    panel->GOOptionArea = options;
    float y = l.FirstRowY;
    if (l.Rows.empty()) eng::Log::Error("UISysConfigLooks: no option rows; the options show none");
    for (const SysConfigRowLooks& def : l.Rows) {
        GameAppData::ESysConfig conf;
        if (!UISysConfigRow::SettingNamed(def.SaveKey, conf)) {
            eng::Log::Error("UISysConfigLooks: row \"" + def.SaveKey + "\" names no setting; left out");
            // Skips the step of y as well, so a row left out leaves no gap: with the default
            // looks, a good row, a bad one and another good one give rows at 380 and 288.
            continue;
        }
        eng::GameObject* rowGo = Node(def.SaveKey, options, {l.PadSize.x, l.RowGap}, {0, y});
        Localized(Label("TxtLabel", rowGo, l.LabelSize, {l.LabelX, 0}, l.FontSize), def.LabelKey);
        // Any Kind other than "Volume" is built as a stepping row, misspelled ones included.
        if (def.Kind == "Volume")
            BuildVolumeRow(rowGo, def);
        else
            BuildNavRow(rowGo, def);
        y -= l.RowGap;
    }
    struct Btn {
        const char* name;
        const char* key;
        void (UISysConfigOptions::*m)();
        float x;
        float y;
    };
    const float g = l.ButtonGap;
    const Btn btns[] = {{"BtnHotkeys", "ui_sysConf_hotkeys", &UISysConfigOptions::OpenHotkeySetting, -g, l.ButtonRowY},
                        {"BtnReset", "ui_sysConf_reset", &UISysConfigOptions::ResetToDefault, 0, l.ButtonRowY},
                        {"BtnSaveClose", "ui_sysConf_saveClose", &UISysConfigOptions::SaveAllAndClose, g, l.ButtonRowY}};
    // The labels are set at the rows' size, so the longest (seven kana, "Save and close") keep
    // to one line in the buttons' width.
    auto rowSized = [&l](eng::Text* t) {
        t->fontSize = l.FontSize * 0.85f;
        return t;
    };
    for (const Btn& b : btns)
        Localized(rowSized(Button(b.name, options, l.ButtonSize, {b.x, b.y},
                                  b.m == &UISysConfigOptions::SaveAllAndClose ? l.ConfirmColor : l.ButtonColor, call(b.m))),
                  b.key);
    Localized(rowSized(Button("BtnCredits", options, l.ButtonSize, {0, l.ButtonRow2Y}, l.ButtonColor,
                              call(&UISysConfigOptions::OpenCredits))),
              "ui_credits");
    // Keeps the button object, the label's parent, because OnEnable hides it when the panel opens
    // outside the Pause style.
    panel->GOBtnCleanProfileData =
        Localized(rowSized(Button("BtnCleanProfileData", options, l.ButtonSize, {-g, l.ButtonRow2Y}, l.ButtonColor,
                                  call(&UISysConfigOptions::CleanProfileData))),
                  "ui_sysConf_cleanProfile")
            ->gameObject()
            ->parent();

    eng::GameObject* hotkeys = Stretched("GOHotkeyArea", root);
    panel->GOHotkeyArea = hotkeys;
    y = l.FirstRowY;
    for (const std::string& key : l.HotkeyKeys) {
        // Lines are packed tighter than the option rows: 92 * 0.8 = 73.6 apart by default, at 380,
        // 306.4 and so on. Ten fit above the button at the bottom.
        Localized(Label("TxtHotkey", hotkeys, {l.PadSize.x - 60, l.RowGap * 0.8f}, {0, y}, l.FontSize * 0.9f), key);
        y -= l.RowGap * 0.8f;
    }
    Localized(Button("BtnBackToOptions", hotkeys, l.ButtonSize, {0, l.ButtonRowY}, l.ButtonColor,
                     call(&UISysConfigOptions::OpenOptions)),
              "ui_sysConf_backToOptions");
    // The options page has to be the one showing from the start, since opening in the Pause style
    // does not call OpenOptions.
    hotkeys->SetActive(false);
    return panel;
}
