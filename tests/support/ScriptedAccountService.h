/*
 * Stands in for the account backend: each request is logged, its answer is built from the public
 * fields, and Answer either runs the callback at once or queues it for AnswerPending. An answer is
 * fixed when the request is made, so script fields must be set before the call, and changing them
 * later does not alter one that is held.
 */
#pragma once
// An account service that answers as scripted, at once or (with `holdAnswers`) when the test
// says, and logs every call by its operation name.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/services/IAccountService.h"

namespace brenmoor::testing {

class ScriptedAccountService final : public IAccountService {
public:
    // The owner of each identity by platform id; missing means no account owns it.
    std::map<std::string, std::string> owners;
    // An empty text means no error, for the find calls as for linkError below.
    std::string findError;
    std::string linkError;
    SwitchAccountResultNode switchAnswer;
    bool deactivateSucceeds = true;
    // Read at each request. Turning it off does not release answers already queued; only
    // AnswerPending does.
    bool holdAnswers = false;
    std::vector<std::string> calls;
    // What SwitchAccount was handed, in order.
    std::vector<SwitchAccountResultNode> switchedTo;
    std::function<void(const SwitchAccountResultNode&)> onSwitchAccount;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }

    void FindGoogleLinkedAccount(const GooglePlayLoginNode& node, OtherAccountCallback callback) override {
        Find("FindGoogleLinkedAccount", node.googleId, std::move(callback));
    }
    void FindFacebookLinkedAccount(const FacebookLoginNode& node, OtherAccountCallback callback) override {
        Find("FindFacebookLinkedAccount", node.user_id, std::move(callback));
    }
    void LinkAccountGoogle(const GooglePlayLoginNode&, LinkCallback callback) override {
        Link("LinkAccountGoogle", std::move(callback));
    }
    void LinkAccountFacebook(const FacebookLoginNode&, LinkCallback callback) override {
        Link("LinkAccountFacebook", std::move(callback));
    }
    void SwitchAccountGoogle(const GooglePlayLoginNode&, SwitchAccountCallback callback) override {
        calls.push_back("SwitchAccountGoogle");
        // Copied now, so a held answer keeps the values of the moment of the call. The callback
        // gets a pointer into the stored closure and must copy what it wants to keep.
        SwitchAccountResultNode answer = switchAnswer;
        Answer([callback = std::move(callback), answer]() mutable { callback(&answer); });
    }
    void StoreAccountAuthGoogle(const GooglePlayLoginNode&) override { calls.push_back("StoreAccountAuthGoogle"); }
    void StoreAccountAuthFacebook(const FacebookLoginNode&) override { calls.push_back("StoreAccountAuthFacebook"); }
    void SwitchAccount(const SwitchAccountResultNode& result) override {
        calls.push_back("SwitchAccount");
        switchedTo.push_back(result);
        // Called after the logging, so the hook already sees this switch in calls and switchedTo.
        if (onSwitchAccount) onSwitchAccount(result);
    }
    void DeactivateAccount(LinkCallback callback) override {
        calls.push_back("DeactivateAccount");
        const bool ok = deactivateSucceeds;
        Answer([callback = std::move(callback), ok] { callback(ok, ok ? "" : "ServerError"); });
    }

    // The queue is swapped out first, since a callback may make another request. Its answer then
    // lands in the empty pending_ and waits for the next AnswerPending, and the loop's own queue
    // is not changed under it.
    void AnswerPending() {
        std::deque<std::function<void()>> answers;
        answers.swap(pending_);
        for (auto& answer : answers) answer();
    }
    int Count(const std::string& call) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const std::string& c : calls) n += c == call;
        return n;
    }

private:
    void Answer(std::function<void()> answer) {
        if (holdAnswers)
            pending_.push_back(std::move(answer));
        else
            answer();
    }
    // The error and the owner are set independently, so a test can script both in one answer. With
    // owners {"g1": "u2"}, looking up "g1" gives user "u2" named "Other u2"; an id not in the map
    // leaves the account fields at their defaults.
    void Find(const char* call, const std::string& platformId, OtherAccountCallback callback) {
        calls.push_back(call);
        OtherAccountResultNode answer;
        if (!findError.empty()) answer.error = findError;
        if (auto it = owners.find(platformId); it != owners.end()) {
            answer.other = true;
            answer.userId = it->second;
            answer.name = "Other " + it->second;
            answer.coins = 1200;
            answer.cash = 35;
        }
        Answer([callback = std::move(callback), answer]() mutable { callback(&answer); });
    }
    // Success is derived from linkError: empty reports true, any text reports false along with
    // that text.
    void Link(const char* call, LinkCallback callback) {
        calls.push_back(call);
        const std::string error = linkError;
        Answer([callback = std::move(callback), error] { callback(error.empty(), error); });
    }

    std::string name_ = "Account";
    std::deque<std::function<void()>> pending_;
};

}  // namespace brenmoor::testing
