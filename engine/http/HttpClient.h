#pragma once
// An HTTP client that sends requests off the caller's thread and reports each outcome once.
// The transport library behind it stays in its source file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brenmoor::engine {

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    // Sent in this order, after the transport's own (host, accept).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Whole request, connecting included; 0 or less takes the client's default.
    int timeoutSeconds = 0;
};

enum class HttpOutcome {
    // An answer with a 2xx status.
    Success,
    // No answer: refused, unreachable, name not resolved, timed out, TLS failure, too large.
    ConnectionError,
    // An answer with another status.
    ProtocolError,
    // Not sent: the address is not one this client may reach.
    Refused,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    long statusCode = 0;
    std::string body;
    // What went wrong, for diagnostics; never holds header values.
    std::string error;
};

using HttpCompletion = std::function<void(HttpResponse)>;
// Where completions run (the caller's main thread, say); it is handed each completion call.
using HttpDispatcher = std::function<void(std::function<void()>)>;

struct HttpClientSettings {
    // Plain "http://" addresses are refused unless allowed (loopback tests); "https://" always
    // verifies the peer's certificate and host name.
    bool allowPlainHttp = false;
    int defaultTimeoutSeconds = 30;
    // A longer answer is dropped as a connection error.
    std::size_t maxResponseBytes = 16u * 1024u * 1024u;
    // Connections open at once (further transfers wait for one to free); 0 leaves it unlimited.
    int maxConnections = 0;
    // Null runs completions on the client's worker thread.
    HttpDispatcher dispatcher;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts the request; the completion runs once, through the dispatcher, unless the request
    // is cancelled or the client is destroyed first. Returns the request's id (never 0).
    virtual std::uint64_t Send(HttpRequest request, HttpCompletion completion) = 0;
    // Stops the request; its completion never runs (if it is not already on its way).
    virtual void Cancel(std::uint64_t id) = 0;
};

}  // namespace brenmoor::engine
