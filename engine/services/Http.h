#pragma once
// Posting forms over HTTPS without threads: requests run on libcurl's multi interface, which
// an engine frame hook polls once per frame. Only https URLs are posted; anything else is
// refused with an error text and no request is made.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class HttpForm {
public:
    void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // The multipart/form-data body, fields in the order added.
    std::string EncodeMultipart(const std::string& boundary) const;
    // A boundary that occurs in no field.
    std::string MakeBoundary() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

class HttpRequest {
public:
    bool isDone() const { return done_; }
    // True once done without a transport error and with a 2xx status.
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty unless the request failed or was refused.
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    const std::string& responseText() const { return response_; }
    const std::string& url() const { return url_; }

private:
    friend class Http;
    friend struct HttpDetail;
    std::string url_, body_, contentType_, response_, error_;
    bool done_ = false;
    long responseCode_ = 0;
    void* easy_ = nullptr;
    void* headers_ = nullptr;
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class Http {
public:
    // Starts a POST of the form; the result is filled in by the frame polls.
    static HttpRequestPtr PostForm(const std::string& url, const HttpForm& form);
    // Moves the running requests on; the frame hook calls it.
    static void Poll();
    static int PendingCount();
    // How many requests were handed to libcurl since start (refusals never count).
    static int StartedCount();
    static void CancelAll();
    // Seconds before a request is abandoned.
    static void SetTimeoutSeconds(long seconds);

    // For fakes that stand in for the network in tests: a request that no transfer moves, and
    // its completion (an empty error with a 2xx code is a success).
    static HttpRequestPtr MakeUnsentRequest(const std::string& url);
    static void FinishUnsentRequest(const HttpRequestPtr& request, std::string error, long responseCode);
};

}  // namespace eng
