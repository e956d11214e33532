// A menu that goes away while its chest request is out: once the request has been sent, the
// chest manager applies the backend's answer to the user all the same and only the menu's
// callback is dropped; a request still queued is withdrawn and nothing changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IChestService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "meta/ChestManager.h"
#include "meta/MatchEndTestDatabase.h"
#include "meta/MetaTestClock.h"

namespace brenmoor {
namespace chest_request_test {
namespace {

using namespace test;

// Hands out a queued web request per call; the test sends it and answers it.
class QueuedChestService final : public IChestService {
public:
    // Nothing goes over a network here, so one string serves as both the registered name and the
    // base URL.
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }

    // Keeps the request and its answer as members instead of sending anything, so the test decides
    // whether the request counts as sent and when the answer arrives.
    std::shared_ptr<IRequest> OpenChest(const ChestItem&, Callback<OpenChestValidationResultNode> callback) override {
        request = std::make_shared<WebServiceRequest>("Chest", "OpenChest", DateTime{}, nullptr);
        // The request is held weakly, so a stored answer does not keep it alive. A cancelled
        // request gets no callback; one that is already gone would still be answered.
        answer = [weak = std::weak_ptr<WebServiceRequest>(request), callback = std::move(callback)] {
            std::shared_ptr<WebServiceRequest> r = weak.lock();
            if (r != nullptr && r->isCanceled) return;
            OpenChestValidationResultNode result;
            result.rewards.emplace();
            result.rewards->push_back(std::make_unique<ResourceRewardNode>());
            result.rewards->back()->id = kMeCoins;
            result.rewards->back()->count = 5;
            // Present but empty: the answer carries the list with no converted card in it.
            result.convertedRarityTypes.emplace();
            callback(&result);
        };
        return request;
    }

    std::shared_ptr<WebServiceRequest> request;
    std::function<void()> answer;

private:
    std::string name_ = "Chest";
};

enum class Leave { Stay, RemoveCallback, Cancel };

// A row sets how far the request got and how the menu leaves, then the outcome. applied means that
// the coins arrived and the chest is gone; cancelled is what Cancel returned. Dropping the
// callback leaves applied true even for a queued request; of these rows, only Cancel on a queued
// one makes it false.
struct Case {
    const char* name;
    bool sent;
    Leave leave;
    bool applied;
    bool menuCalled;
    bool cancelled;
};

TEST(ChestRequestTest, AMenuLeavingDropsOnlyItsCallbackOnceTheRequestIsSent) {
    const Case cases[] = {
        {"sent, menu stays", true, Leave::Stay, true, true, false},
        {"sent, menu drops its callback", true, Leave::RemoveCallback, true, false, false},
        {"sent, menu cancels", true, Leave::Cancel, true, false, false},
        {"queued, menu drops its callback", false, Leave::RemoveCallback, true, false, false},
        {"queued, menu cancels", false, Leave::Cancel, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchEndTestDatabase db;
        EventsOnlyController controller;
        ManualClock clock{DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc)};
        QueuedChestService service;
        BrenmoorLocalUser user;
        ChestManager manager(controller, &service, &clock, nullptr);
        // The manager is built before this event is raised, so that it is there to learn which
        // user the answer is applied to.
        controller.UserReadyEvent.Invoke(&user);
        auto* chest = dynamic_cast<ChestItem*>(user.AddItem(db.Item(kWoodChest), 1).front());
        bool menuCalled = false;
        std::shared_ptr<IRequest> handle =
            manager.Open(*chest, ChestOpenMethod::Time, nullptr,
                         [&](const std::vector<ResourceReward>&, const std::vector<CardRarityType>&) { menuCalled = true; });
        ASSERT_NE(handle, nullptr);
        // A send time is what makes the request count as sent. With it set, Cancel returns false
        // and the answer still lands; without it, Cancel returns true and the isCanceled test in
        // the answer stops the callback.
        if (c.sent) service.request->sendTime = clock.now;
        bool cancelled = false;
        if (c.leave == Leave::RemoveCallback) handle->RemoveCallback();
        if (c.leave == Leave::Cancel) cancelled = handle->Cancel();
        // The menu's handle goes before the answer comes, so the applied rows cannot depend on the
        // menu holding on to it.
        handle.reset();
        service.answer();

        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(menuCalled, c.menuCalled);
        EXPECT_EQ(user.GetItemCount(db.Item(kMeCoins), false), c.applied ? 5 : 0);
        // Applying the answer uses up the chest, so it is missing exactly when the coins arrived.
        EXPECT_EQ(user.FindItem(kWoodChest) == nullptr, c.applied);
        manager.Destroy();
    }
}

}  // namespace
}  // namespace chest_request_test
}  // namespace brenmoor
