#pragma once
// The error reporter: a scene singleton on the log. It keeps the last 20 plain lines; every
// error or exception puts its report text into the (hidden) text field and shows the apology
// tip, and only the first one of an application run is written to a local crash file. Its
// panel quits, or deletes the current slot's interrupted run and quits.
//
// The report form can be posted with Upload(); nothing in the game starts it. The upload is
// made safe: only over https, only to ReportServer (a build setting, empty by default: then
// nothing is sent), only the form's fields with the home folder written as "~", one at a time
// and never retried.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/services/Http.h"
#include "game/core/SceneSingleton.h"

namespace eng {
class Text;
}

class ErrorReporter : public SceneSingleton<ErrorReporter> {
public:
    static constexpr int kMaxLogLines = 20;
    static constexpr const char* kEndpointPath = "/quillbrook/public/index.php/errorreport";

    eng::LogLevel logType = eng::LogLevel::Log;
    // The report text of the last line received; empty unless it was an error or an exception.
    std::string message;
    eng::Ref<eng::Text> TxtLogInfo;
    eng::Ref<eng::GameObject> GOReportBtn;
    eng::Ref<eng::GameObject> GOConfirmKillInterrupt;
    eng::Ref<eng::GameObject> GOSorryErrorTip;
    bool isQuiting = false;
    bool hasWroteReport = false;
    std::deque<std::string> logQueue;
    // The report text of the last error or exception, kept after later lines (the form's
    // "error_desc"; `message` is cleared by every line).
    std::string lastErrorReport;

    ~ErrorReporter() override;

    // Subscribes to the log and to quitting; hides the text field's object and the report button.
    void Awake() override;

    void LogCallback(const std::string& condition, const std::string& stackTrace, eng::LogLevel type);
    void AddLogToQueue(const std::string& log);
    // Once per application run, never while quitting; a file that can't be written changes nothing.
    void WriteLocalCrashFile();

    // Posts the report form and waits for the answer; see the header comment for its limits.
    eng::Routine Upload();
    bool IsUploading() const { return static_cast<bool>(uploading_); }

    // The panel's controls.
    void ShowConfirmKillInterrupt();
    void HideShowConfirmKillInterrupt();
    void KillInterruptAndQuit();
    void QuitGame();
    void ReportError();

    // The form as it would be posted now, and the run summary in it.
    eng::HttpForm BuildReportForm() const;
    static std::string BuildPlayInfo();

    // The report server's scheme and host ("https://host"); the build setting
    // CARDGRID_ERROR_REPORT_SERVER, empty by default.
    static std::string& ReportServer();
    // Paths under the home folder with "~" in its place.
    static std::string MaskHomeFolder(std::string text);

    // How the form is posted; unset, through eng::Http. Tests put a fake here.
    using PostFormFn = std::function<eng::HttpRequestPtr(const std::string& url, const eng::HttpForm& form)>;
    static inline PostFormFn PostForm;

private:
    int logListener_ = 0;
    int quitListener_ = 0;
    eng::HttpRequestPtr uploading_;
};
