/*
 * Turns login, dialog and Graph calls into answers passed to callbacks, by two paths. Login,
 * initialization and the request dialog go through FacebookSdkStore, which runs the answer inside
 * the call or queues it until AnswerPending. Graph calls build an HttpRequest, and Send adds the
 * session token that a login left in the store, then turns the response into a SocialResult.
 * Answers of both kinds can outlive the wrapper, so each holds a copy of the shared alive_ flag
 * and gives up once the destructor has cleared it.
 */
#include "social/facebook/FacebookWrapper.h"

#include <algorithm>

#include "engine/Log.h"

namespace brenmoor {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ",";
        text += name;
    }
    return text;
}

// Gives nullptr for a value outside the three cases; both GraphAPI overloads test for it before
// they build a request.
const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::GET: return "GET";
        case HttpMethod::POST: return "POST";
        case HttpMethod::DELETE: return "DELETE";
    }
    return nullptr;
}

// Key and value are encoded separately, so a "&" or "=" inside a value cannot split the pair. The
// map makes the pairs come out in key order.
std::string FormBody(const IFacebookWrapper::FormData& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) body += "&";
        body += UrlEncode(key) + "=" + UrlEncode(value);
    }
    return body;
}

// A boundary no field holds.
std::string BoundaryFor(const FacebookMultipartForm& form) {
    // Each clash adds one "x" and checks all the fields again. The loop ends because the boundary
    // at last grows longer than the longest value.
    std::string boundary = "----brenmoorFormBoundary7d9a1c";
    for (;;) {
        bool clash = false;
        for (const auto& field : form.fields)
            if (field.value.find(boundary) != std::string::npos) clash = true;
        if (!clash) return boundary;
        boundary += "x";
    }
}

// Field names are ours, never the player's; quotes and line breaks are dropped anyway.
std::string SafeName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != '"' && c != '\r' && c != '\n') out += c;
    return out;
}

}  // namespace

FacebookSdkStore& FacebookSdkStore::Shared() {
    static FacebookSdkStore store;
    return store;
}

// Assigning a fresh store also drops the queued answers without running them, so their callbacks
// are not called.
void FacebookSdkStore::Reset() { *this = FacebookSdkStore(); }

// When nothing is held the answer runs before this returns, so a caller's callback can run before
// its own Login or Initialize call has come back.
void FacebookSdkStore::Answer(bool hold, std::function<void()> answer) {
    if (hold)
        pending_.push_back(std::move(answer));
    else
        answer();
}

void FacebookSdkStore::AnswerPending() {
    std::vector<std::function<void()>> answers;
    // The queue is emptied before the first answer runs. An answer may ask again while holding is
    // on; that request lands in pending_ and waits for the next AnswerPending, and the vector
    // being walked stays unchanged.
    answers.swap(pending_);
    for (auto& answer : answers) answer();
}

// The store is borrowed and must outlive the wrapper. All trailing slashes go, since GraphUrl puts
// in the one between base and path.
FacebookWrapper::FacebookWrapper(std::string applicationId, std::string graphBaseUrl, ClientSource client,
                                 FacebookSdkStore* store)
    : applicationId(std::move(applicationId)),
      graphBaseUrl_(std::move(graphBaseUrl)),
      client_(std::move(client)),
      store_(store) {
    while (!graphBaseUrl_.empty() && graphBaseUrl_.back() == '/') graphBaseUrl_.pop_back();
}

// The flag is cleared first, so a response that arrives during or after the cancelling returns
// before it touches a member. Clients that no longer exist are skipped.
FacebookWrapper::~FacebookWrapper() {
    *alive_ = false;
    // Not through the client source: at exit it may already be gone.
    for (auto& [weak, id] : inFlight_)
        if (std::shared_ptr<engine::IHttpClient> client = weak.lock()) client->Cancel(id);
}

void FacebookWrapper::ActivateApp() { store_->calls.push_back("ActivateApp"); }

void FacebookWrapper::Initialize(std::function<void()> onInitComplete) {
    // The application id, no client token, cookies, status check and frictionless requests on,
    // the SDK's logging and XFBML off, the locale LOCALE.
    store_->calls.push_back("Initialize");
    // initialized_ is set before the callback, so code in it already sees isInitialized() as true.
    store_->Answer(store_->holdInitialization, [this, alive = alive_, done = std::move(onInitComplete)] {
        if (!*alive) return;
        initialized_ = true;
        if (done) done();
    });
}

// Only the event name is recorded; the parameters are dropped.
void FacebookWrapper::LogAppEvent(const std::string& eventName, const std::map<std::string, std::string>&) {
    store_->calls.push_back("LogAppEvent " + eventName);
}

void FacebookWrapper::SetAdvertiserIDCollectionEnabled(bool enabled) {
    store_->calls.push_back(std::string("SetAdvertiserIDCollectionEnabled ") + (enabled ? "true" : "false"));
}

void FacebookWrapper::SetAdvertiserTrackingEnabled(bool enabled) {
    store_->calls.push_back(std::string("SetAdvertiserTrackingEnabled ") + (enabled ? "true" : "false"));
}

void FacebookWrapper::LoginWithReadPermissions(ResultCallback callback) {
    Login("LoginWithReadPermissions", {}, std::move(callback));
}

void FacebookWrapper::LoginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) {
    Login("LoginWithReadPermissions", permissions, std::move(callback));
}

void FacebookWrapper::LoginWithPublishPermissions(const std::vector<std::string>& permissions,
                                                  ResultCallback callback) {
    Login("LoginWithPublishPermissions", permissions, std::move(callback));
}

// All three login calls end here and differ only in the recorded text, such as
// "LoginWithReadPermissions public_profile,user_friends". The outcome is read from the store when
// the answer runs, so a held login answers with what is set at AnswerPending.
void FacebookWrapper::Login(const char* kind, const std::vector<std::string>& permissions, ResultCallback callback) {
    store_->calls.push_back(std::string(kind) + (permissions.empty() ? "" : " " + Joined(permissions)));
    store_->Answer(store_->holdLogins, [this, alive = alive_, callback = std::move(callback)] {
        if (!*alive) return;
        SocialResult result;
        // An error wins over a login record, and an empty error text counts as none. With neither
        // set, the result carries no Error and no Text, which stands for a cancelled login. A
        // failed or cancelled login leaves an existing session as it was.
        if (store_->loginError && !store_->loginError->empty()) {
            result.Error = store_->loginError;
        } else if (store_->loginAnswer) {
            // The session is in place before the callback, so a Graph call made from there already
            // carries the new token.
            store_->session = store_->loginAnswer;
            result.Text = store_->session->ToJSONString();
        }
        if (callback) callback(result);
    });
}

void FacebookWrapper::Logout() {
    store_->calls.push_back("Logout");
    store_->session.reset();
}

std::string FacebookWrapper::GraphUrl(const std::string& query) const {
    // "me" and "/me" both give the base followed by "/me".
    if (query.empty() || query.front() != '/') return graphBaseUrl_ + "/" + query;
    return graphBaseUrl_ + query;
}

void FacebookWrapper::GraphAPI(const std::string& query, HttpMethod method, ResultCallback callback,
                               const FormData* formData) {
    engine::HttpRequest request;
    const char* name = MethodName(method);
    if (name == nullptr) {
        engine::Log::Error("[FacebookWrapper.GraphAPI] not supported: HttpMethod " +
                           std::to_string(static_cast<int>(method)));
        return;
    }
    request.method = name;
    request.url = GraphUrl(query);
    // A null or empty form sends no body and no content type.
    if (formData != nullptr && !formData->empty()) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = FormBody(*formData);
    }
    Send(std::move(request), std::move(callback));
}

void FacebookWrapper::GraphAPI(const std::string& query, HttpMethod method, ResultCallback callback,
                               const FacebookMultipartForm& formData) {
    engine::HttpRequest request;
    const char* name = MethodName(method);
    if (name == nullptr) {
        engine::Log::Error("[FacebookWrapper.GraphAPI] not supported: HttpMethod " +
                           std::to_string(static_cast<int>(method)));
        return;
    }
    request.method = name;
    request.url = GraphUrl(query);
    const std::string boundary = BoundaryFor(formData);
    request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    for (const auto& field : formData.fields) {
        request.body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + SafeName(field.name) + "\"";
        // The file name marks the part as a file. The line also closes the disposition header, so
        // the blank line below still separates headers from content.
        if (field.binary) request.body += "; filename=\"" + SafeName(field.name) + "\"\r\nContent-Type: application/octet-stream";
        request.body += "\r\n\r\n" + field.value + "\r\n";
    }
    // The two dashes after the boundary end the form; a form without fields consists of this line
    // alone.
    request.body += "--" + boundary + "--\r\n";
    Send(std::move(request), std::move(callback));
}

void FacebookWrapper::Send(engine::HttpRequest request, ResultCallback callback) {
    // The source is asked anew for each request, so the client may change between calls. Without a
    // client the callback gets its error before Send returns.
    std::shared_ptr<engine::IHttpClient> client = client_ ? client_() : nullptr;
    if (!client) {
        SocialResult result;
        result.Error = "no network";
        if (callback) callback(result);
        return;
    }
    // The token travels in a header: addresses end up in logs, headers do not.
    if (store_->session && !store_->session->access_token.empty())
        request.headers.emplace_back("Authorization", "Bearer " + store_->session->access_token);
    // The number is known only once the client's Send returns, but the callback that needs it is
    // built before that. Both share this cell.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = client->Send(std::move(request), [this, alive = alive_, id, callback = std::move(callback)](
                                               engine::HttpResponse response) {
        if (!*alive) return;
        // A finished request leaves the list, so the destructor does not cancel it.
        inFlight_.erase(std::remove_if(inFlight_.begin(), inFlight_.end(),
                                       [&](const auto& entry) { return entry.second == *id; }),
                        inFlight_.end());
        SocialResult result;
        if (response.outcome == engine::HttpOutcome::Success) {
            result.Text = std::move(response.body);
        } else {
            // A protocol error with status 400 reads "HTTP 400"; other failures use the client's
            // own text if it has one. Error and Text can both be set, so callers must check Error
            // first.
            result.Error = response.outcome == engine::HttpOutcome::ProtocolError
                               ? "HTTP " + std::to_string(response.statusCode)
                               : (response.error.empty() ? std::string("connection failed") : response.error);
            // The error body tells a rejected token from other failures.
            if (!response.body.empty()) result.Text = std::move(response.body);
        }
        // Nothing after this touches the wrapper, and inFlight_ is already up to date if the
        // callback sends another request.
        if (callback) callback(result);
    });
    // The entry holds the client weakly, so this list does not keep it alive.
    if (*id != 0) inFlight_.emplace_back(client, *id);
}

// Only the title is recorded and only the recipients in `to` are handed back. The dialog is held
// by holdLogins, the same switch as logins, and so keeps its place among them in the queue.
void FacebookWrapper::ShowRequestDialog(const std::string&, const std::optional<std::vector<std::string>>& to,
                                        const std::optional<std::vector<std::string>>&,
                                        const std::optional<std::vector<std::string>>&, std::optional<int32_t>,
                                        const std::string&, const std::string& title, DialogCallback callback,
                                        std::optional<FacebookOGActionType>, const std::string&) {
    store_->calls.push_back("ShowRequestDialog " + title);
    store_->Answer(store_->holdLogins, [this, alive = alive_, to, callback = std::move(callback)] {
        if (!*alive) return;
        FacebookRequestDialogResponseNode response;
        response.cancelled = !store_->dialogRequestId.has_value();
        response.request = store_->dialogRequestId;
        if (to) response.to = to;
        // The response lives on the stack: the pointer is valid only during the callback, which
        // must copy what it wants to keep.
        if (callback) callback(&response);
    });
}

}  // namespace brenmoor
