// A menu going away withdraws only a request that has not gone out: one the backend has (a
// sent or answered queue request, or any device-backend answer) keeps its callback, so its
// manager still applies what the backend did.
#include <gtest/gtest.h>

#include <memory>

#include "backend/requests/WebServiceRequest.h"
#include "menus/rewards/MenuRequests.h"

namespace brenmoor {
namespace {

// Stands for the device's backend, whose answers have always gone out.
class DeviceAnswer final : public IRequest {
public:
    int cancels = 0;
    bool Cancel() override {
        ++cancels;
        return true;
    }
    void RemoveCallback() override { ++cancels; }
};

TEST(MenuRequests, OnlyARequestNotYetSentIsCancelled) {
    enum class State { Queued, Sent, Answered };
    struct Case {
        const char* name;
        State state;
        bool cancelled;
    };
    const Case cases[] = {
        {"waiting in the queue", State::Queued, true},
        {"sent", State::Sent, false},
        {"answered", State::Answered, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto web = std::make_shared<WebServiceRequest>("Chest", "RerollPendingChestRewards", DateTime::UtcNow(),
                                                       [](WebServiceRequest&) { return true; });
        if (c.state == State::Sent) web->sendTime = DateTime::UtcNow();
        if (c.state == State::Answered) web->result = std::make_unique<ServerResultNode>();
        std::shared_ptr<IRequest> handle = web;
        ReleaseMenuRequest(handle);
        EXPECT_EQ(handle, nullptr) << "the menu forgets it either way";
        EXPECT_EQ(web->isCanceled, c.cancelled);
        EXPECT_EQ(static_cast<bool>(web->callback), !c.cancelled) << "the manager's callback stays unless withdrawn";
    }
    auto device = std::make_shared<DeviceAnswer>();
    std::shared_ptr<IRequest> handle = device;
    ReleaseMenuRequest(handle);
    EXPECT_EQ(device->cancels, 0) << "the device's backend has applied it already";
}

}  // namespace
}  // namespace brenmoor
