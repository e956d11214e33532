// The attribution hooks: which moments report which token, the two ad-view counters kept in the
// preferences, the sandbox account, and attribution data turned into an analytics event.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/items/TutorialItems.h"
#include "data/saves/Prefs.h"
#include "services/AnalyticsTestSupport.h"
#include "services/attribution/AttributionBehaviour.h"
#include "services/attribution/AttributionEventToken.h"
#include "services/store/Store.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace attribution_behaviour_test {
namespace {

using Tokens = std::vector<std::string>;
using Token = AttributionEventToken;

// Reports into a list instead of a service.
class RecordingAttribution final : public AttributionBehaviour {
public:
    void CreateConfig(bool consented) override { configs.push_back(consented); }
    void TrySendPurchaseCompletedEvent(const StoreProduct& product, const std::vector<BaseItem*>&) override {
        purchases.push_back(product.skuId);
    }
    void StartAttribution() override {
        // The base call keeps the base class's own record of having been started, on which
        // OnConsentChanged depends. Counting in the override also catches a restart that the base
        // class makes itself.
        AttributionBehaviour::StartAttribution();
        ++starts;
    }
    // The last step of a report: tokens that the base class holds back, as for a sandbox account,
    // do not get here. An empty list therefore means that nothing would have gone out.
    void SendAttributionEvent(const std::string& eventToken) override { reported.push_back(eventToken); }
    Tokens reported;
    Tokens purchases;
    std::vector<bool> configs;
    int starts = 0;
};

class Attribution : public ::testing::Test {
protected:
    // Runs after the members are built, so the engine already exists when the object is created in
    // it. The pointer kept here does not own the component.
    Attribution() { attribution = engine::GameObject::Create("Attribution")->AddComponent<RecordingAttribution>(); }
    static int Counter(PrefName name) { return Prefs::GetInt(name, 0); }

    // Declared before the engine and so destroyed after it: the scoped preferences are still in
    // place while the engine takes its objects down.
    brenmoor::testing::ScopedPrefs prefs;
    engine::Engine engine{engine::testing::QuietSettings()};
    RecordingAttribution* attribution = nullptr;
};

TEST_F(Attribution, CompletedAdViewsAreCountedAndReachMilestones) {
    const struct {
        const char* name;
        AdTypeCategory category;
        int completed;
        int notCompleted;
        int rewardedCount;
        int interstitialCount;
        Tokens milestones;
    } cases[] = {
        {"nine rewarded", AdTypeCategory::Rewarded, 9, 0, 9, 0, {}},
        {"the tenth rewarded, with views not completed", AdTypeCategory::Rewarded, 10, 4, 10, 0,
         {Token::AD_REWARDED_MILESTONE_10}},
        {"only shown, never completed", AdTypeCategory::Rewarded, 0, 12, 0, 0, {}},
        {"interstitials have their own counter", AdTypeCategory::Interstitial, 25, 1, 0, 25,
         {Token::AD_INTERSTITIAL_MILESTONE_10, Token::AD_INTERSTITIAL_MILESTONE_25}},
        {"every rewarded milestone", AdTypeCategory::Rewarded, 101, 0, 101, 0,
         {Token::AD_REWARDED_MILESTONE_10, Token::AD_REWARDED_MILESTONE_25, Token::AD_REWARDED_MILESTONE_50,
          Token::AD_REWARDED_MILESTONE_100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one component and one set of preferences. Without the reset, the second
        // case would start from 9 views and reach its milestone at once.
        Prefs::SetInt(PrefName::AdjustRewardedAdCounter, 0);
        Prefs::SetInt(PrefName::AdjustInterstitialAdCounter, 0);
        attribution->reported.clear();
        // The uncompleted views come first on purpose. If they counted, the case with 4 of them
        // and 10 completed views would end at 14, not 10.
        for (int i = 0; i < c.notCompleted; ++i) attribution->OnAdView(c.category, false);
        for (int i = 0; i < c.completed; ++i) attribution->OnAdView(c.category, true);
        EXPECT_EQ(Counter(PrefName::AdjustRewardedAdCounter), c.rewardedCount);
        EXPECT_EQ(Counter(PrefName::AdjustInterstitialAdCounter), c.interstitialCount);
        Tokens milestones;
        int views = 0;
        // Separates view reports from milestones while keeping the milestones in order. The 101
        // rewarded views give 105 reports: 101 views and 4 milestones. The view after the
        // hundredth repeats none of them.
        for (const std::string& token : attribution->reported)
            if (token == Token::AD_VIEW)
                ++views;
            else
                milestones.push_back(token);
        EXPECT_EQ(views, c.completed) << "one view report per completed ad";
        EXPECT_EQ(milestones, c.milestones);
    }
}

TEST_F(Attribution, ASandboxAccountReportsNothingButTheCountersStillGrow) {
    attribution->analyticsDisabled = [] { return true; };
    // Ten views would reach the first milestone, so the empty list below shows that the milestone
    // is held back along with the view reports.
    for (int i = 0; i < 10; ++i) attribution->OnAdView(AdTypeCategory::Rewarded, true);
    attribution->OnEnterShop();
    attribution->OnReachPlayerLevel(3);
    EXPECT_TRUE(attribution->reported.empty());
    // Counting does not depend on reporting, so the tenth view is used up here even though its
    // milestone was not sent.
    EXPECT_EQ(Counter(PrefName::AdjustRewardedAdCounter), 10);
}

TEST_F(Attribution, EachMomentReportsItsTokenOrNothing) {
    ItemDescription coins, paidGems, promoGems, trophies;
    // The id decides what a cost stands for: 10031 counts as coins, 10029 and 10030 both count as
    // gems, and 10032 has no spending token.
    coins.id = 10031;
    paidGems.id = 10029;
    promoGems.id = 10030;
    trophies.id = 10032;
    // The silent tutorial keeps the default of notifyAdjust, so its case also checks that a
    // description has to opt in.
    TutorialDescription notifying, silent;
    notifying.notifyAdjust = true;
    StoreProduct product;
    product.skuId = "gems_499";
    const std::vector<BaseItem*> noItems;
    struct Case {
        const char* name;
        // Run later, in the loop, so that the list can be cleared first. The lambdas hold
        // references to the descriptions and the product above, which must stay alive until the
        // loop ends.
        std::function<void()> moment;
        Tokens tokens;
    };
    RecordingAttribution& a = *attribution;
    const std::vector<Case> cases = {
        {"player level 2", [&] { a.OnReachPlayerLevel(2); }, {Token::REACH_PLAYER_LEVEL_2}},
        {"player level 7", [&] { a.OnReachPlayerLevel(7); }, {Token::REACH_PLAYER_LEVEL_7}},
        {"player level 8 has no token", [&] { a.OnReachPlayerLevel(8); }, {}},
        {"battle pass level 10", [&] { a.OnBattlePassLevelUp(10); }, {Token::REACH_BATTLE_PASS_LEVEL_10}},
        {"battle pass level 4 has no token", [&] { a.OnBattlePassLevelUp(4); }, {}},
        {"gold chest", [&] { a.OnOpenChest("Gold"); }, {Token::OPEN_GOLD_CHEST}},
        {"another chest", [&] { a.OnOpenChest("Bronze"); }, {}},
        {"royale unlocked", [&] { a.OnUnlockGameMode("DaruzIdezaz"); }, {Token::UNLOCK_ROYALE_MODE}},
        {"gold rush unlocked", [&] { a.OnUnlockGameMode("DeathMatch"); }, {Token::UNLOCK_GOLD_RUSH_MODE}},
        {"coins, both gems and trophies spent",
         [&] {
             // Each cost is looked at on its own and in order: coins, paid gems, trophies, promo
             // gems. Trophies add nothing, and the two kinds of gems are not merged, hence
             // SPEND_GEMS twice.
             a.OnSpendCurrency({ResourceCostDescription(&coins, 5), ResourceCostDescription(&paidGems, 1),
                                ResourceCostDescription(&trophies, 3), ResourceCostDescription(&promoGems, 2)});
         },
         {Token::SPEND_COINS, Token::SPEND_GEMS, Token::SPEND_GEMS}},
        {"trophies alone", [&] { a.OnSpendCurrency({ResourceCostDescription(&trophies, 3)}); }, {}},
        {"a tutorial that asks for it", [&] { a.OnTutorialCompleted(&notifying); }, {Token::TUTORIAL_COMPLETE}},
        {"a tutorial that does not", [&] { a.OnTutorialCompleted(&silent); }, {}},
        {"a purchase", [&] { a.OnPurchaseCompletedEvent(std::nullopt, product, noItems); }, {Token::IAP_PURCHASE}},
        {"a failed purchase", [&] { a.OnPurchaseCompletedEvent(std::string("Cancelled"), product, noItems); }, {}},
        {"an ad clicked", [&] { a.OnAdClicked(); }, {Token::AD_CLICK}},
        {"a guild joined", [&] { a.OnJoinClub(); }, {Token::JOIN_CLUB}},
        {"an achievement", [&] { a.OnAchievementUnlock(); }, {Token::ACHIEVEMENT_UNLOCK}},
        {"a task", [&] { a.OnQuestComplete(); }, {Token::QUEST_COMPLETE}},
        {"menus", [&] {
             // Four hooks in one case; the expected tokens follow the order of these calls.
             a.OnCustomiseSnakeExit();
             a.OnCustomiseAccessoriesExit();
             a.OnEnterShop();
             a.OnStartPartyGame();
         },
         {Token::CUSTOMISE_SNAKE, Token::CUSTOMISE_ACCESSORIES, Token::ENTER_SHOP, Token::PARTY_GAME_START}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the tokens are cleared. The purchases pile up over all cases, so the check after
        // the loop sees both the successful and the failed one and expects just the first.
        a.reported.clear();
        c.moment();
        EXPECT_EQ(a.reported, c.tokens);
    }
    EXPECT_EQ(a.purchases, Tokens{"gems_499"}) << "only the purchase without an error is handed on";
}

TEST_F(Attribution, TokensAreSixLowerCaseLettersOrDigitsAndDistinct) {
    // Single tokens are listed by hand, so a new one has to be added here to be checked. The
    // milestone and level tables are walked below, and new entries in them are covered without a
    // change.
    Tokens all = {Token::ACHIEVEMENT_UNLOCK, Token::AD_VIEW, Token::AD_CLICK, Token::CUSTOMISE_SNAKE,
                  Token::CUSTOMISE_ACCESSORIES, Token::ENTER_SHOP, Token::IAP_PURCHASE, Token::JOIN_CLUB,
                  Token::PARTY_GAME_START, Token::TUTORIAL_COMPLETE, Token::QUEST_COMPLETE, Token::OPEN_SILVER_CHEST,
                  Token::OPEN_GOLD_CHEST, Token::SPEND_COINS, Token::SPEND_GEMS, Token::UNLOCK_ROYALE_MODE,
                  Token::UNLOCK_GOLD_RUSH_MODE};
    // The table is nested, from ad category to view count to token; only the tokens matter here.
    for (const auto& [category, byCount] : Token::adMilestoneTokens())
        for (const auto& [count, token] : byCount) all.push_back(token);
    for (const auto& [level, token] : Token::reachPlayerLevelTokens()) all.push_back(token);
    for (const auto& [level, token] : Token::reachBattlePassLevelTokens()) all.push_back(token);
    std::set<std::string> distinct;
    for (const std::string& token : all) {
        SCOPED_TRACE(token);
        EXPECT_EQ(token.size(), 6u);
        for (char ch : token) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'));
        distinct.insert(token);
    }
    // The set drops repeats, so a token used for two moments makes it smaller than the list. Such
    // a pair could not be told apart in the reports.
    EXPECT_EQ(distinct.size(), all.size());
}

TEST_F(Attribution, ConsentRestartsOnlyAStartedAttribution) {
    // Consent given before the start must not start anything by itself.
    attribution->OnConsentChanged(true);
    EXPECT_EQ(attribution->starts, 0);
    attribution->StartAttribution();
    attribution->OnConsentChanged(false);
    // One start is the explicit call and the other the restart. The consent passed is false, so a
    // refusal restarts the attribution just as an agreement would.
    EXPECT_EQ(attribution->starts, 2);
}

TEST_F(Attribution, ReceivedAttributionIsSentOnceOnTheNextFrame) {
    brenmoor::testing::RecordingAnalyticsSuite recorder;
    std::vector<std::string> links;
    // The handler runs within the event call, so the link is there without a frame being stepped,
    // unlike the attribution data further down.
    attribution->deeplinkHandler = [&](const std::string& link) { links.push_back(link); };
    attribution->DeferredDeeplinkReceived.Invoke("brenmoor://shop");
    EXPECT_EQ(links, std::vector<std::string>{"brenmoor://shop"});
    AnalyticsAttribution data;
    data.network = "Organic";
    data.campaign = "winter";
    data.adid = "ad-1";
    attribution->AttributionChanged.Invoke(data);
    // The event only stores the data; sending waits for a frame.
    ASSERT_TRUE(attribution->newAttribution.has_value());
    // The first frame sends the data and the second gives a repeat the chance to show up, so one
    // recorded event proves that it went out once.
    engine.StepFrames(2, 1.0f / 60.0f);
    // An assertion and not an expectation, because the next line reads the first element, which an
    // empty list does not have.
    ASSERT_EQ(recorder.sent.size(), 1u);
    const auto& sent = recorder.sent[0];
    EXPECT_EQ(sent.name, "adjustAttribution");
    EXPECT_EQ(sent.Keys(), (std::vector<std::string>{"acquisitionChannel", "adjAttrAdgroup", "adjAttrCampaign",
                                                     "adjAttrCreative", "adjAttrNetwork", "adjAttrTrackerName",
                                                     "adjAttrTrackerToken", "adjAttrAdid"}))
        << "sent unmodified: no client version";
    // The network name fills two parameters, this one and adjAttrNetwork.
    EXPECT_EQ(sent.Find("acquisitionChannel")->AsString(), "Organic");
    EXPECT_EQ(sent.Find("adjAttrNetwork")->AsString(), "Organic");
    EXPECT_EQ(sent.Find("adjAttrCampaign")->AsString(), "winter");
    EXPECT_EQ(sent.Find("adjAttrAdgroup")->AsString(), "") << "a missing field is the empty text";
    // The emptied field is what marks the data as sent; left filled, it would be there to send
    // again on a later frame.
    EXPECT_FALSE(attribution->newAttribution.has_value());
}

TEST_F(Attribution, TheNullAttributionReportsNothingAndStillCounts) {
    // Destroyed at once and not at the end of a frame, so that instance() is already null when the
    // replacement is created. The fixture's attribution pointer must not be used after this line.
    engine::DestroyImmediate(&attribution->gameObject());
    EXPECT_EQ(AttributionBehaviour::instance(), nullptr);
    auto* null = engine::GameObject::Create("Null")->AddComponent<NullAttributionBehaviour>();
    EXPECT_EQ(AttributionBehaviour::instance(), null);
    // This component keeps no list of reports, so the test can only see that the calls go through
    // and that the counter in the preferences reaches 10, as it does with the recording one.
    for (int i = 0; i < 10; ++i) null->OnAdView(AdTypeCategory::Rewarded, true);
    null->OnReachPlayerLevel(2);
    EXPECT_EQ(Counter(PrefName::AdjustRewardedAdCounter), 10);
}

}  // namespace
}  // namespace attribution_behaviour_test
}  // namespace brenmoor
