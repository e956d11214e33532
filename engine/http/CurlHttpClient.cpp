/*
 * Runs HTTP transfers on one worker thread which, while it lives, is the only one to drive the
 * curl multi handle, apart from wakeups. Send and Cancel put work into queues under a mutex and
 * wake that thread; Run takes both queues, applies cancellations, starts what is left and lets
 * curl make progress. A started transfer stays in the running map until Finish turns curl's result
 * into a response and Deliver passes it on. The destructor joins the thread before it frees the
 * multi handle.
 */
#include "engine/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

namespace brenmoor::engine {
namespace {

// Clients may be constructed on several threads, so the process-wide setup goes through call_once.
// Nothing undoes it here: curl's global state outlives each client.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A header line must not smuggle another line in.
bool IsSafeHeaderPart(std::string_view text) {
    // A zero byte is rejected too, because the text reaches curl through c_str() and would be cut
    // off there.
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

}  // namespace

struct CurlHttpClient::Worker {
    // Curl keeps raw pointers to this object, its error buffer and its request body, so it lives
    // on the heap and must not move or die before Dispose has released the handle.
    struct Transfer {
        std::uint64_t id = 0;
        HttpRequest request;
        HttpCompletion completion;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        bool tooLarge = false;
        std::size_t maxBytes = 0;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::thread thread;
    // Guards incoming, cancelled and stopping. The running map needs no lock, as only the worker
    // thread touches it; settings and multi are set before that thread starts.
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> cancelled;
    bool stopping = false;
    // Starts at 1, which keeps 0 free as an id no request gets; atomic because Send takes an id
    // before it locks the mutex.
    std::atomic<std::uint64_t> nextId{1};
    std::map<std::uint64_t, std::unique_ptr<Transfer>> running;

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The limit itself still fits: with maxBytes 10 and 8 received, 2 more bytes are taken,
        // while 3 more stop the transfer and set the flag from which Finish picks its error text.
        if (transfer->received.size() + bytes > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;  // aborts the transfer
        }
        transfer->received.append(data, bytes);
        return bytes;
    }

    // Called without the mutex held, so a completion may itself call Send or Cancel. Without a
    // dispatcher a slow completion holds up every other transfer. The dispatched function moves
    // its response out, so it is good for one call.
    void Deliver(HttpCompletion completion, HttpResponse response) {
        if (!completion) return;
        if (settings.dispatcher) {
            settings.dispatcher([completion = std::move(completion), response = std::move(response)]() mutable {
                completion(std::move(response));
            });
        } else {
            completion(std::move(response));
        }
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        const HttpRequest& request = transfer->request;
        const bool https = StartsWith(request.url, "https://");
        const bool http = StartsWith(request.url, "http://");
        bool headersSafe = true;
        for (const auto& [name, value] : request.headers)
            headersSafe = headersSafe && !name.empty() && IsSafeHeaderPart(name) && IsSafeHeaderPart(value) &&
                          name.find(':') == std::string::npos;
        // Checked before any curl handle exists, so a refusal has nothing to dispose of and never
        // enters the running map.
        if (!(https || (http && settings.allowPlainHttp)) || !headersSafe || !IsSafeHeaderPart(request.url)) {
            HttpResponse refused;
            refused.outcome = HttpOutcome::Refused;
            refused.error = headersSafe ? "The address is not allowed" : "A header is not valid";
            Deliver(std::move(transfer->completion), std::move(refused));
            return;
        }
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            HttpResponse failed;
            failed.error = "Cannot create a transfer";
            Deliver(std::move(transfer->completion), std::move(failed));
            return;
        }
        transfer->easy = easy;
        transfer->maxBytes = settings.maxResponseBytes;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Holds curl itself to the same schemes as the check above.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, settings.allowPlainHttp ? "http,https" : "https");
        // Redirects are not followed, so a 302 comes back to the caller as a ProtocolError with
        // that status.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for timeouts, which do not mix with a multi-threaded
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        // With timeoutSeconds 0 and a client default of 30, curl gets 30000 ms.
        const int seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : settings.defaultTimeoutSeconds;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(seconds) * 1000L);
        if (request.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Curl does not copy these bytes; they stay valid because the transfer owns the
            // request. The explicit size lets a body contain zero bytes, and an empty one is sent
            // with length 0.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        } else if (request.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        for (const auto& [name, value] : request.headers) {
            // "Name;" is curl's form of a header sent with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
        // The body goes at once, without waiting for a "100 Continue".
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        // Only registers the transfer; network work begins with the next curl_multi_perform in
        // Run.
        curl_multi_add_handle(multi, easy);
        running.emplace(transfer->id, std::move(transfer));
    }

    // The handle leaves the multi handle before its cleanup, and the header list goes last because
    // curl refers to it until then. Cleared pointers make a second call harmless.
    void Dispose(Transfer& transfer) {
        if (transfer.easy != nullptr) {
            curl_multi_remove_handle(multi, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            transfer.easy = nullptr;
        }
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }

    void Finish(CURL* easy, CURLcode code) {
        Transfer* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        if (raw == nullptr) return;
        // A transfer missing from the map was already finished or cancelled, so nothing is
        // delivered for it.
        auto found = running.find(raw->id);
        if (found == running.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        HttpResponse response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.statusCode = status;
            // CURLE_OK only means that an answer arrived: 204 is a Success, while 404 is a
            // ProtocolError that still carries its body.
            response.outcome = status >= 200 && status < 300 ? HttpOutcome::Success : HttpOutcome::ProtocolError;
            response.body = std::move(transfer->received);
            if (response.outcome == HttpOutcome::ProtocolError)
                response.error = "HTTP status " + std::to_string(status);
        } else {
            response.outcome = HttpOutcome::ConnectionError;
            // The size limit is tested first because curl sees it as a mere write error. Its
            // detailed message comes next, then the generic text for the code.
            response.error = transfer->tooLarge                 ? std::string("The answer is too large")
                             : transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                                : std::string(curl_easy_strerror(code));
        }
        Dispose(*transfer);
        Deliver(std::move(transfer->completion), std::move(response));
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> starting;
            std::vector<std::uint64_t> stopping_ids;
            {
                // The lock covers only the swaps, so Send and Cancel never wait for network work
                // or a completion.
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                starting.swap(incoming);
                stopping_ids.swap(cancelled);
            }
            // Cancellations go before starts: a request sent and cancelled within one round is
            // reset here and never reaches the network. The emptied slot is skipped below.
            for (std::uint64_t id : stopping_ids) {
                auto found = running.find(id);
                if (found != running.end()) {
                    Dispose(*found->second);
                    running.erase(found);
                }
                for (auto& pending : starting)
                    if (pending && pending->id == id) pending.reset();
            }
            for (auto& transfer : starting)
                if (transfer) Start(std::move(transfer));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // Finish gets copies of the handle and the result, since removing the handle from
                // multi invalidates the message.
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            int ready = 0;
            // Sleeps until there is socket activity, a curl timer, a wakeup or one second has
            // passed. A wakeup sent before the poll begins still ends it at once, so no queued
            // work is overlooked.
            curl_multi_poll(multi, nullptr, 0, 1000, &ready);
        }
        // Handles must leave multi before the destructor cleans it up. Completions are dropped,
        // not called.
        for (auto& [id, transfer] : running) Dispose(*transfer);
        running.clear();
    }
};

CurlHttpClient::CurlHttpClient(HttpClientSettings settings) : worker_(std::make_unique<Worker>()) {
    GlobalInit();
    worker_->settings = std::move(settings);
    worker_->multi = curl_multi_init();
    if (worker_->settings.maxConnections > 0)
        curl_multi_setopt(worker_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS,
                          static_cast<long>(worker_->settings.maxConnections));
    // Started last, since the worker reads settings and multi without a lock.
    worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->stopping = true;
    }
    // Cuts the poll short, so the join need not wait out its second. The destructor must not run
    // on the worker thread, which cannot join itself.
    curl_multi_wakeup(worker_->multi);
    if (worker_->thread.joinable()) worker_->thread.join();
    curl_multi_cleanup(worker_->multi);
}

std::uint64_t CurlHttpClient::Send(HttpRequest request, HttpCompletion completion) {
    auto transfer = std::make_unique<Worker::Transfer>();
    transfer->id = worker_->nextId.fetch_add(1);
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    const std::uint64_t id = transfer->id;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(worker_->multi);
    return id;
}

void CurlHttpClient::Cancel(std::uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // An unknown or finished id is accepted and simply matches nothing in Run.
        worker_->cancelled.push_back(id);
    }
    curl_multi_wakeup(worker_->multi);
}

}  // namespace brenmoor::engine
