/*
 * Turns a form into a multipart POST and carries it through libcurl without blocking. PostForm
 * builds the body, hands an easy handle to the shared multi handle and puts the request in the
 * running list; Poll then moves the transfers on, while Collect appends response bytes to the
 * request. A transfer ends through Release, which frees its libcurl objects, and Finish, which
 * sets the result and the done flag. Callers keep the returned request and watch it until it is
 * done.
 */
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/ServiceState.h"

namespace eng {

struct HttpDetail {
    static void Finish(HttpRequest& r, std::string error, long code) {
        r.error_ = std::move(error);
        r.responseCode_ = code;
        r.done_ = true;
    }
    static std::string& Response(HttpRequest& r) { return r.response_; }
    static void*& Easy(HttpRequest& r) { return r.easy_; }
    static void*& Headers(HttpRequest& r) { return r.headers_; }
    static std::string& Body(HttpRequest& r) { return r.body_; }
};

namespace {

struct HttpState {
    CURLM* multi = nullptr;
    // Owning pointers: libcurl holds raw pointers to the request and its body, so a request must
    // stay alive while its transfer runs, even if the caller drops it.
    std::vector<HttpRequestPtr> running;
    int hook = 0;
    int started = 0;
    long timeout = 30;
};

HttpState& HttpS() {
    return ServiceState<HttpState>([] { Http::CancelAll(); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    HttpDetail::Response(*static_cast<HttpRequest*>(user)).append(data, size * count);
    // libcurl aborts a transfer when the callback reports fewer bytes than it was given.
    return size * count;
}

void Release(HttpRequest& r) {
    auto*& easy = HttpDetail::Easy(r);
    if (easy) {
        // The easy handle has to leave the multi handle before it is cleaned up. Both pointers are
        // nulled, so a second Release does nothing.
        if (HttpS().multi) curl_multi_remove_handle(HttpS().multi, static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
        easy = nullptr;
    }
    auto*& headers = HttpDetail::Headers(r);
    if (headers) {
        curl_slist_free_all(static_cast<curl_slist*>(headers));
        headers = nullptr;
    }
}

bool IsHttps(const std::string& url) {
    if (url.size() <= 8) return false;
    std::string scheme = url.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return scheme == "https://";
}

void EnsureHook() {
    auto& s = HttpS();
    // Zero means not yet hooked, so many posts share one frame hook.
    if (!s.hook) s.hook = Engine::AddFrameHook(FramePhase::Input, [] { Http::Poll(); });
}

}  // namespace

std::string HttpForm::EncodeMultipart(const std::string& boundary) const {
    std::string out;
    for (auto& [name, value] : fields_) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        out += value + "\r\n";
    }
    // One field a=1 with boundary B gives "--B", the header, a blank line, "1", then "--B--". An
    // empty form is the closing line alone.
    out += "--" + boundary + "--\r\n";
    return out;
}

std::string HttpForm::MakeBoundary() const {
    // The shared random source is left alone so that game seeds stay reproducible.
    static Pcg32 gen(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&gen)) ^ 0x9e3779b97f4a7c15ULL);
    for (;;) {
        std::string b = "----cardgrid";
        for (int i = 0; i < 24; ++i) b += "0123456789abcdef"[gen.Bounded(16)];
        bool clash = false;
        // A boundary found inside a name or value would end that part early, so a new one is
        // drawn.
        for (auto& [n, v] : fields_) clash |= n.find(b) != std::string::npos || v.find(b) != std::string::npos;
        if (!clash) return b;
    }
}

HttpRequestPtr Http::PostForm(const std::string& url, const HttpForm& form) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    if (!IsHttps(url)) {
        // Failures come back as a finished request, never as null.
        HttpDetail::Finish(*r, "refused: only https URLs are posted", 0);
        Log::Warning("HTTP post to " + url + " refused: only https URLs are posted");
        return r;
    }
    auto& s = HttpS();
    if (!s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
    }
    CURL* easy = curl_easy_init();
    if (!s.multi || !easy) {
        if (easy) curl_easy_cleanup(easy);
        HttpDetail::Finish(*r, "HTTP client could not start", 0);
        return r;
    }
    std::string boundary = form.MakeBoundary();
    r->body_ = form.EncodeMultipart(boundary);
    r->contentType_ = "Content-Type: multipart/form-data; boundary=" + boundary;
    curl_slist* headers = curl_slist_append(nullptr, r->contentType_.c_str());
    r->easy_ = easy;
    r->headers_ = headers;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy POSTFIELDS, so the body is kept in the request for as long as the
    // transfer runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->body_.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body_.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    // Lets Poll get from a finished easy handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, s.timeout);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "cardgrid/" CG_VERSION);
    if (curl_multi_add_handle(s.multi, easy) != CURLM_OK) {
        Release(*r);
        HttpDetail::Finish(*r, "HTTP request could not be queued", 0);
        return r;
    }
    ++s.started;
    s.running.push_back(r);
    EnsureHook();
    return r;
}

void Http::Poll() {
    auto& s = HttpS();
    if (!s.multi || s.running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(s.multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
        // The message and its handle are gone after Release, so the result and the status are
        // taken first.
        CURLcode result = msg->data.result;
        auto it = std::find_if(s.running.begin(), s.running.end(), [&](auto& p) { return p.get() == raw; });
        if (it == s.running.end()) continue;
        // Keeps the request alive past the erase, which may drop the last other reference.
        HttpRequestPtr r = *it;
        s.running.erase(it);
        long code = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
        std::string error;
        // A transport error wins over the status. Without one, 404 gives "HTTP status 404" and 204
        // leaves the error empty.
        if (result != CURLE_OK)
            error = curl_easy_strerror(result);
        else if (code < 200 || code >= 300)
            error = "HTTP status " + std::to_string(code);
        Release(*r);
        HttpDetail::Finish(*r, std::move(error), code);
    }
}

int Http::PendingCount() { return static_cast<int>(HttpS().running.size()); }
int Http::StartedCount() { return HttpS().started; }

void Http::CancelAll() {
    auto& s = HttpS();
    auto running = std::move(s.running);
    s.running.clear();
    for (auto& r : running) {
        Release(*r);
        HttpDetail::Finish(*r, "cancelled", 0);
    }
}

HttpRequestPtr Http::MakeUnsentRequest(const std::string& url) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    return r;
}

void Http::FinishUnsentRequest(const HttpRequestPtr& request, std::string error, long responseCode) {
    // A request whose transfer is running has an easy handle and is left to Poll.
    if (request && !request->easy_) HttpDetail::Finish(*request, std::move(error), responseCode);
}

// Read when a request is posted; running ones keep theirs. Zero would mean no limit to libcurl, so
// values below 1 become 30.
void Http::SetTimeoutSeconds(long seconds) { HttpS().timeout = seconds > 0 ? seconds : 30; }

}  // namespace eng
