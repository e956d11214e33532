#pragma once
// The HTTP client on libcurl's multi interface: one worker thread runs every transfer, and
// completions are handed to the settings' dispatcher.
#include <cstdint>
#include <memory>

#include "engine/http/HttpClient.h"

namespace brenmoor::engine {

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(HttpClientSettings settings = {});
    // Stops the worker; transfers still running are dropped without completion.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::uint64_t Send(HttpRequest request, HttpCompletion completion) override;
    void Cancel(std::uint64_t id) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace brenmoor::engine
