#pragma once
// What the friends tests share: the online user service against the scripted loopback
// backend, an analytics suite whose events the test reads, and a log of the model's events.
#include <memory>
#include <string>
#include <vector>

#include "backend/BackendLoopback.h"
#include "backend/services/OnlineUserService.h"
#include "data/items/IFriendsData.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"

namespace brenmoor::testing {

class FriendsLoopbackTest : public BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        users = std::make_unique<OnlineUserService>(server.Url("UserService"), "key", nullptr, manager);
        manager->RegisterWebService(users.get());
        analytics = std::make_unique<AnalyticsSuite>(std::vector<std::unique_ptr<IAnalyticsPlatform>>(), "1.0");
        sending_ = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([this](AnalyticsEvent& event) {
            std::string line = std::string(engine::EnumName(event.eventName)) + " " +
                               event.GetParam(AnalyticsEventParameter::friendID).AsString();
            const JsonValue source = event.GetParam(AnalyticsEventParameter::friendSource);
            if (source.IsString()) line += " " + source.AsString();
            events.push_back(line);
        });
    }
    void TearDown() override {
        sending_.Unsubscribe();
        analytics.reset();
        BackendLoopbackTest::TearDown();
    }
    // "function key=value" of each call since `from`, for the one parameter each friend call has.
    std::vector<std::string> CallsSince(size_t from) {
        std::vector<std::string> out;
        const std::vector<RecordedCall> calls = server.Calls();
        for (size_t i = from; i < calls.size(); ++i) {
            std::string line = calls[i].function;
            for (const char* key : {"userId", "messageId"}) {
                const JsonValue value = calls[i].Get(key);
                if (value.IsString()) line += std::string(" ") + key + "=" + value.AsString();
            }
            out.push_back(line);
        }
        return out;
    }
    // Lets every queued call reach the server and its answer come back.
    void Settle(size_t expectedCalls) {
        ASSERT_TRUE(StepUntil([&] { return server.CallCount() >= expectedCalls; }));
        for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    }
    // The model's events, in order.
    void Watch(IFriendsData& friends) {
        watched_.push_back(friends.FriendAddedEvent.Subscribe([this](const std::string& id) { log.push_back("added " + id); }));
        watched_.push_back(
            friends.FriendRemovedEvent.Subscribe([this](const std::string& id) { log.push_back("removed " + id); }));
        watched_.push_back(friends.FriendInviteReceivedEvent.Subscribe(
            [this](const FriendInvite& invite) { log.push_back("invite " + invite.userId + " " + invite.messageId); }));
        watched_.push_back(friends.NewFriendsViewedEvent.Subscribe([this] { log.push_back("friends viewed"); }));
        watched_.push_back(friends.NewFriendInvitesViewedEvent.Subscribe([this] { log.push_back("invites viewed"); }));
    }

    ScriptedBackendServer server;
    std::unique_ptr<OnlineUserService> users;
    std::unique_ptr<AnalyticsSuite> analytics;
    std::vector<std::string> events;
    std::vector<std::string> log;

private:
    engine::Subscription sending_;
    std::vector<engine::Subscription> watched_;
};

}  // namespace brenmoor::testing
