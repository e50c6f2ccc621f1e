/*
 * Listens to the engine log, shows errors and exceptions on screen, and keeps what a report needs.
 * Awake registers the listeners; from then on LogCallback sorts the incoming lines: plain ones go
 * to logQueue, errors and exceptions to message, lastErrorReport and the crash file. Upload is a
 * separate path that posts what BuildReportForm assembles from the same queue and last error, plus
 * a run summary read through GameCtrlQueries. The quitting flag set by the second listener keeps
 * crash files from being written during shutdown.
 */
#include "game/persistence/ErrorReporter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/services/Application.h"
#include "engine/services/Localization.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

#ifndef CG_ERROR_REPORT_SERVER
#define CG_ERROR_REPORT_SERVER ""
#endif

namespace {

bool IsHttpsAddress(const std::string& url) {
    std::string scheme = url.substr(0, 8);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return scheme == "https://" && url.size() > 8;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// Both listeners capture this, so they have to go before the object does. An id of 0 means that
// listener was not registered.
ErrorReporter::~ErrorReporter() {
    if (logListener_) eng::Log::RemoveListener(logListener_);
    if (quitListener_) eng::Application::RemoveQuittingListener(quitListener_);
}

void ErrorReporter::Awake() {
    // The id test keeps a second Awake from subscribing again, which would queue and report each
    // line twice.
    if (!logListener_)
        logListener_ = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text,
                                                    const std::string& context) { LogCallback(text, context, level); });
    if (!quitListener_) quitListener_ = eng::Application::AddQuittingListener([this] { isQuiting = true; });
    if (TxtLogInfo) TxtLogInfo->gameObject()->SetActive(false);
    SetActive(GOReportBtn, false);
}

// message is cleared before the noise filter, so even an ignored line empties it, while
// lastErrorReport keeps its text.
void ErrorReporter::LogCallback(const std::string& condition, const std::string& stackTrace, eng::LogLevel type) {
    logType = type;
    message.clear();
    // Noise from the device's input layer.
    if (condition.find("RI.Hid") != std::string::npos) return;
    switch (type) {
    case eng::LogLevel::Exception: message = "[EXCEPTION] condition=" + condition + ", stackTrace=" + stackTrace; break;
    case eng::LogLevel::Log: AddLogToQueue(condition); break;
    case eng::LogLevel::Error: message = "[ERROR] condition=" + condition + ", stackTrace=" + stackTrace; break;
    case eng::LogLevel::Warning: break;
    }
    // Plain lines, warnings and ignored levels leave message empty and end here; what follows runs
    // for errors and exceptions.
    if (message.empty()) return;
    lastErrorReport = message;
    if (TxtLogInfo) TxtLogInfo->text = message;
    SetActive(GOSorryErrorTip, true);
    WriteLocalCrashFile();
}

void ErrorReporter::AddLogToQueue(const std::string& log) {
    // Appends first and trims after: with 20 lines held, the next one pushes out the oldest, and
    // the queue reads from oldest to newest.
    logQueue.push_back(log);
    while (static_cast<int>(logQueue.size()) > kMaxLogLines) logQueue.pop_front();
}

void ErrorReporter::WriteLocalCrashFile() {
    if (isQuiting || hasWroteReport) return;
    // The reporter never reports its own failure: the log is deaf to lines written from here.
    try {
        eng::SaveFile::SaveRaw(message, eng::Application::FormatLocalNow("yyyyMMdd_HHmmss") + ".crash");
        // Set after SaveRaw has returned, so a failed write leaves the flag clear and the next
        // error tries again.
        hasWroteReport = true;
    } catch (...) {}
}

// Refusals and upload errors are logged with Info on purpose: an Error line would come back
// through LogCallback and replace lastErrorReport with the upload's own trouble.
eng::Routine ErrorReporter::Upload() {
    if (uploading_) {
        eng::Log::Info("error report not sent: an upload is already running");
        co_return;
    }
    const std::string& server = ReportServer();
    if (server.empty()) {
        eng::Log::Info("error report not sent: no report server address is set");
        co_return;
    }
    if (!IsHttpsAddress(server)) {
        eng::Log::Info("error report not sent: the report server address is not https");
        co_return;
    }
    eng::HttpForm form = BuildReportForm();
    std::string url = server + kEndpointPath;
    // The member is filled before the wait, so a second Upload started meanwhile stops at the
    // first check.
    uploading_ = PostForm ? PostForm(url, form) : eng::Http::PostForm(url, form);
    if (!uploading_) co_return;
    // The HTTP service gives up after its timeout, so this wait ends.
    co_await eng::WaitUntil{[this] { return !uploading_ || uploading_->isDone(); }};
    // The handle leaves the member before the result is read, so IsUploading is false again and
    // another upload may start. The wait also ends when the member was emptied meanwhile, hence
    // the null test below.
    eng::HttpRequestPtr request = std::move(uploading_);
    uploading_.reset();
    if (!request) co_return;
    if (request->succeeded())
        eng::Log::Info("Form upload complete!");
    else
        eng::Log::Info("upload error:" + request->error());
}

void ErrorReporter::ShowConfirmKillInterrupt() { SetActive(GOConfirmKillInterrupt, true); }
void ErrorReporter::HideShowConfirmKillInterrupt() { SetActive(GOConfirmKillInterrupt, false); }

void ErrorReporter::KillInterruptAndQuit() {
    // -1 lies outside the slots 0 to 2 and therefore means the current one. The call drops the
    // cached copy as well as the file, and comes before the quit request.
    GameInterruptSaveLoad::JustDeleteSaveFile(-1);
    QuitGame();
}

void ErrorReporter::QuitGame() { eng::Application::Quit(); }

void ErrorReporter::ReportError() {
    if (GameAppData::Instance()->RuntimePlatform == GameAppData::ERuntimePlatform::PC_Win_Steam)
        eng::Log::Info("上报到Steam");
}

eng::HttpForm ErrorReporter::BuildReportForm() const {
    std::string version = eng::Application::version();
    std::string contextLog = "ver=" + version + "\n";
    for (auto& line : logQueue) contextLog += line + ";\n";
    eng::HttpForm form;
    form.AddField("clientId", eng::Application::deviceUniqueIdentifier());
    form.AddField("version", "mobile_" + version);
    form.AddField("localtion", "uncollect");
    form.AddField("language", eng::Localization::CurrentLanguageCode());
    form.AddField("context_log", MaskHomeFolder(std::move(contextLog)));
    form.AddField("context_play_info", MaskHomeFolder(BuildPlayInfo()));
    form.AddField("error_desc", MaskHomeFolder(lastErrorReport));
    return form;
}

// Grows in stages and returns early at the first one that is missing: the chapter needs a run
// controller, the counters a session, the enemy list a fight with a current stage.
std::string ErrorReporter::BuildPlayInfo() {
    std::string info;
    if (GameCtrlQueries::Get().HasRunCtrl()) info += "chapter=" + std::to_string(GameCtrlQueries::Get().ChapterNo()) + ";";
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess) return info;
    int laCnt = sess->LAInventory ? static_cast<int>(sess->LAInventory->LAList.size()) : 0;
    int cardCnt = sess->CardBackpack ? static_cast<int>(sess->CardBackpack->allCards.size()) : 0;
    bool inFight = GameCtrlQueries::Get().InFightStage();
    info += "char=" + sess->CharactorNameKey + "; money=" + std::to_string(sess->Money) +
            "; hp=" + std::to_string(sess->PlayerCurrHP) + "/" + std::to_string(sess->PlayerMaxHP) +
            "; SOT=" + std::to_string(sess->SoulOrbsTemp) + "; LACnt=" + std::to_string(laCnt) +
            "; LAFrag=" + std::to_string(sess->LAFragAmount) +
            "; LAFragExLv=" + std::to_string(sess->LAFragExchangeLevel) + "; cardCnt=" + std::to_string(cardCnt) +
            "; isInFight=" + (inFight ? "True" : "False");
    StageCtrl* stage = inFight ? StageCtrl::Current() : nullptr;
    if (!stage) return info;
    info += "; Enemies=";
    // The things' parent holds the enemies in their turn order.
    for (OnFloorThing* thing : stage->GetAllOFT()) {
        // Things on the floor that are not enemies give null here and are skipped, as are dead
        // enemies. A comma follows each name, so two enemies read "A,B,".
        auto* enemy = dynamic_cast<Enemy*>(thing);
        if (enemy && !enemy->HasDead()) info += enemy->NameKey + ",";
    }
    return info;
}

// Hands out a reference to one string shared by the whole process, so an assignment through it
// changes the address for later uploads.
std::string& ErrorReporter::ReportServer() {
    static std::string server = CG_ERROR_REPORT_SERVER;
    return server;
}

std::string ErrorReporter::MaskHomeFolder(std::string text) {
    const char* home = std::getenv("HOME");
    if (!home) return text;
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    // A home of "/" or an empty one leaves the text unchanged; an empty search text would match at
    // every position.
    if (h.size() <= 1) return text;
    // "/home/ann" must not turn "/home/anna" into "~a".
    auto endsName = [&](size_t end) {
        // A match counts as the folder's whole name at the end of the text or before a character
        // that can't continue the name, such as "/" or a space.
        return end >= text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                       text[end] == '-' || text[end] == '.');
    };
    // With the home "/home/ann", "/home/ann/x" becomes "~/x". The search resumes one character
    // after the last match, which lies past the inserted "~" or past the start of a rejected
    // match, so the loop moves on.
    for (size_t at = text.find(h); at != std::string::npos; at = text.find(h, at + 1))
        if (endsName(at + h.size())) text.replace(at, h.size(), "~");
    return text;
}
