// The Facebook reward's trigger over a scripted account: when it queues the claim (an account
// that has a Facebook identity at once; otherwise on a Facebook link, telling the backend to use
// the Facebook avatar and name), what it ignores, and that a claimed reward queues nothing.
#include "menus/account/FacebookIncentive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/app/GameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IItemValidationService.h"
#include "engine/GameObject.h"
#include "meta/flows/MetaGameActions.h"
#include "social/AccountManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace facebook_incentive_test {

// Only the link event matters to the trigger.
class LinkingAccountManager final : public IAccountManager {
public:
    bool IsAuthenticating() const override { return false; }
    bool IsFindingLinkedAccount() const override { return false; }
    LocalUser* localUser() const override { return nullptr; }
    bool isAccountBackedUp() const override { return false; }
    IRemoteAchievements* remoteAchievements() const override { return nullptr; }
    const std::vector<ISocialPlatformManager*>& socialPlatforms() const override { return platforms_; }
    void TryGetAccount(const std::string&, SuccessCallback, ErrorCallback) override {}
    void TryLinkAccount(const LoginNodePtr&, Callback, ErrorCallback) override {}
    void TryStoreAccountAuthAndLogout() override {}
    void ReAuthenticate() override {}
    void CreateNewUser() override {}
    void SwitchToOtherAccount(const LoginNodePtr&, Callback, ErrorCallback) override {}
    bool IsLinkedToOtherAccount(const ILoginNode*) const override { return false; }
    ISocialPlatformManager* FindSocialPlatform(SocialPlatform) const override { return nullptr; }
    void Destroy() override {}
    const OtherAccountResultNode* GetOtherAcccount(const ILoginNode*) const override { return nullptr; }
    bool IsVerified(const ILoginNode*) const override { return true; }
    void DeactivateAccount() override {}
    void Deactivate() override {}

private:
    std::vector<ISocialPlatformManager*> platforms_;
};

class RecordingValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void UpdateFacebookProfile(bool avatar, bool name) override {
        calls.push_back(std::string("UpdateFacebookProfile ") + (avatar ? "1" : "0") + (name ? "1" : "0"));
    }
    void ClaimFacebookIncentive() override { calls.push_back("ClaimFacebookIncentive"); }
    std::vector<std::string> calls;

private:
    std::string name_ = "ValidationService";
};

class FacebookIncentiveTriggerTest : public engine::testing::EngineTest {
protected:
    FacebookIncentiveTriggerTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            R"({"version": 1, "balanceDataType": 1,
                "links": [{"id": 10112, "path": "Items/Account/FacebookIncentive", "typeName": "FacebookIncentiveItemDescription"}],
                "descriptions": {"Items/Account/FacebookIncentive": {"id": 10112}}})"));
        IItemValidationService::SetCurrent(nullptr);
        queue.paused = true;
        FacebookIncentiveServices& services = FacebookIncentiveServices::Get();
        saved = services;
        services.localUser = [this]() -> BrenmoorLocalUser* { return &user; };
        services.accountManager = [this]() -> IAccountManager* { return &account; };
        services.validationService = [this]() -> IValidationService* { return &validation; };
        services.gameActionQueue = [this]() -> IGameActionQueue* { return &queue; };
    }
    ~FacebookIncentiveTriggerTest() override {
        FacebookIncentiveServices::Get() = saved;
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Only claims are queued here.
    int QueuedClaims() const { return static_cast<int>(queue.QueuedCount()); }
    engine::GameObject* NewTrigger() {
        engine::GameObject* object = engine::GameObject::Create("Trigger");
        object->AddComponent<FacebookIncentiveTrigger>();
        return object;
    }
    void Link(SocialPlatform platform) {
        LoginNodePtr node;
        if (platform == SocialPlatform::Facebook) node = std::make_shared<FacebookLoginNode>();
        else node = std::make_shared<GooglePlayLoginNode>();
        account.LinkedWithSocialPlatformEvent.Invoke(node);
    }

    BrenmoorLocalUser user;
    LinkingAccountManager account;
    RecordingValidation validation;
    GameActionQueue queue;
    FacebookIncentiveServices saved;
};

TEST_F(FacebookIncentiveTriggerTest, AnAccountWithAFacebookIdentityQueuesTheClaimOnceAtCreation) {
    user.facebookId = "fb-1";
    NewTrigger();
    EXPECT_EQ(QueuedClaims(), 1);
    NewTrigger();
    EXPECT_EQ(QueuedClaims(), 1) << "a second trigger while one is queued";
    Link(SocialPlatform::Facebook);
    EXPECT_EQ(QueuedClaims(), 1) << "the triggers did not subscribe";
    EXPECT_TRUE(validation.calls.empty());
}

TEST_F(FacebookIncentiveTriggerTest, OnlyAFacebookLinkQueuesTheClaimAndChoosesTheFacebookProfile) {
    // Destroyed before a link: nothing comes of it.
    engine::DestroyImmediate(NewTrigger());
    Link(SocialPlatform::Facebook);
    EXPECT_EQ(QueuedClaims(), 0);
    EXPECT_TRUE(validation.calls.empty());

    engine::GameObject* trigger = NewTrigger();
    EXPECT_EQ(QueuedClaims(), 0);
    Link(SocialPlatform::GooglePlay);
    EXPECT_EQ(QueuedClaims(), 0) << "a Google Play Games link is ignored";
    Link(SocialPlatform::Facebook);
    EXPECT_EQ(QueuedClaims(), 1);
    EXPECT_EQ(validation.calls, std::vector<std::string>{"UpdateFacebookProfile 11"});
    Link(SocialPlatform::Facebook);
    EXPECT_EQ(validation.calls.size(), 1u) << "it listens for one link only";
    engine::DestroyImmediate(trigger);
}

TEST_F(FacebookIncentiveTriggerTest, AClaimedRewardQueuesNothing) {
    user.AddItem(*DescriptionDatabase::instance().FindDescription<FacebookIncentiveItemDescription>(), 1);
    user.facebookId = "fb-1";
    NewTrigger();
    user.facebookId.clear();
    NewTrigger();
    Link(SocialPlatform::Facebook);
    EXPECT_EQ(QueuedClaims(), 0);
    EXPECT_TRUE(validation.calls.empty());
}

}  // namespace facebook_incentive_test
}  // namespace brenmoor
