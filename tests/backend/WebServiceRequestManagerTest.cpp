#include <gtest/gtest.h>

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineChallengeService.h"
#include "backend/services/OnlineExchangeService.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace brenmoor;

namespace {
engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.createDataPath = false;
    return s;
}
}  // namespace

TEST(WebServiceRequestManager, RefusesASecondServiceOfTheSameName) {
    engine::Engine engine(Settings());
    auto* requests = engine::GameObject::Create("Requests")->AddComponent<WebServiceRequestManager>();
    OnlineExchangeService first("https://x/v1/UserService/", "key");
    OnlineExchangeService second("https://y/v1/UserService/", "key");
    OnlineChallengeService other("https://x/v1/ChallengeService/", "key");
    EXPECT_TRUE(requests->RegisterWebService(&first));
    EXPECT_FALSE(requests->RegisterWebService(&second));
    EXPECT_TRUE(requests->RegisterWebService(&other));
    EXPECT_EQ(requests->FindWebService("Exchange"), &first);
    EXPECT_EQ(requests->FindWebService("WeeklyChallenge"), &other);
}

TEST(WebServiceRequestManager, AnswersArriveInTheNextFrameAndAnAnswerThatSendsWaitsAnother) {
    engine::Engine engine(Settings());
    auto* requests = engine::GameObject::Create("Requests")->AddComponent<WebServiceRequestManager>();
    std::vector<std::string> delivered;
    requests->Send(std::make_shared<VoidServerRequest>("User", "A", DateTime(), nullptr), [&] {
        delivered.push_back("A");
        requests->Send(std::make_shared<VoidServerRequest>("User", "B", DateTime(), nullptr),
                       [&] { delivered.push_back("B"); });
    });
    EXPECT_TRUE(delivered.empty());
    engine.Step(0.02f);
    EXPECT_EQ(delivered, (std::vector<std::string>{"A"}));
    engine.Step(0.02f);
    EXPECT_EQ(delivered, (std::vector<std::string>{"A", "B"}));
}
