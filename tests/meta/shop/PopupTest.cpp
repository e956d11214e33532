/*
 * Checks which popup is queued at a given time and how that choice survives a restart. The manager
 * asks its candidates in list order and queues the first that is active and not blocked by an
 * entry in its history; a minimum gap since the last popup applies on top. Tests build a manager,
 * raise the user-ready event, then move the clock and call TryQueuePopup. The history and the time
 * of the last popup live in the preferences, so a second manager built over the same ones stands
 * for a restarted game.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/app/GameActionQueue.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaItems.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "meta/BattlePassManager.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "meta/BattlePassPopup.h"
#include "meta/PopupManager.h"
#include "meta/ShopOfferManager.h"
#include "meta/ShopOfferPopup.h"
#include "meta/shop/ShopOffers.h"
#include "meta/shop/ShopTestSupport.h"

namespace brenmoor::test {
namespace {

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        // The directory carries the test name and process id, so tests running side by side do not
        // read each other's popup history.
        dir = std::filesystem::temp_directory_path() /
              ("shop_popup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // Removed before the preferences open, so that no history left by an earlier run is
        // loaded.
        std::filesystem::remove_all(dir);
        prefs = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(prefs.get());
        // Ten minutes before midnight, so a small step of the clock crosses into 11 January and
        // shows which rules count whole days.
        clock.now = DateTime(2026, 1, 10, 23, 50, 0, DateTimeKind::Utc);
    }
    ~PopupTest() override {
        // The popup manager goes first because its popups point at the offer and battle pass
        // managers. It is null in a test that builds none.
        if (popups) popups->Destroy();
        offers.Destroy();
        battlePasses.Destroy();
        // Detached before the preferences are freed, or the static access would keep a dangling
        // pointer.
        Prefs::Attach(nullptr);
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    void Make(int minTimeSinceLastPopup) {
        configuration.minTimeSinceLastPopup = minTimeSinceLastPopup;
        std::vector<std::unique_ptr<IPopup>> list;
        auto offer = std::make_unique<ShopOfferPopup>(main, &offers, &clock);
        auto pass = std::make_unique<BattlePassPopup>(&battlePasses);
        // Kept before ownership moves into the list; the pointers stay good as long as the manager
        // lives.
        offerPopup = offer.get();
        passPopup = pass.get();
        // The list order is the order of asking, so the offer wins when both popups are due.
        list.push_back(std::move(offer));
        list.push_back(std::move(pass));
        popups = std::make_unique<PopupManager>(main, &configuration, &queue, &clock, std::move(list));
        main.UserReadyEvent.Invoke(&user);
    }
    // The kinds of the queued actions, oldest first; the queue is emptied.
    std::vector<std::string> TakeQueued() {
        std::vector<std::string> kinds;
        while (queue.QueuedCount() > 0) {
            auto offer = queue.FindQueuedGameAction<ShowShopOfferGameAction>();
            auto pass = queue.FindQueuedGameAction<ShowBattlePassGameAction>();
            kinds.push_back(offer ? "offer" : pass ? "pass" : "other");
            // The loop ends only because the update takes a waiting action off the queue.
            queue.Update();
        }
        return kinds;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> prefs;
    ShopTestDatabase db;
    ShopClock clock;
    ShopMainController main;
    ShopValidationService validation;
    GameActionQueue queue;
    BrenmoorLocalUser user;
    ShopOfferManager offers{main, &validation, &clock, [] { return true; }};
    BattlePassManager battlePasses{main, nullptr, &validation};
    PopupConfigurationDescription configuration;
    std::unique_ptr<PopupManager> popups;
    ShopOfferPopup* offerPopup = nullptr;
    BattlePassPopup* passPopup = nullptr;
};

TEST_F(PopupTest, CandidatesSayWhenTheyAreDue) {
    Make(0);
    EXPECT_EQ(passPopup->id(), kBattlePass);
    EXPECT_TRUE(passPopup->isActive());
    // 23:50 on day 10 with a 3-day period: due again from 00:00 on day 13.
    EXPECT_EQ(passPopup->GetPopupExpireTime(clock.now), DateTime(2026, 1, 13, DateTimeKind::Utc));

    EXPECT_EQ(offerPopup->id(), kOffer);
    // Exactly one start request has gone to the service by now, although the popup has been asked
    // for its id.
    EXPECT_EQ(validation.calls, std::vector<std::string>{"StartShopOffer:45000"});
    EXPECT_TRUE(offerPopup->isActive());
    // The offer popup expires with the offer's own timer of 3600 seconds, here at 00:50 on 11
    // January, not at a midnight.
    EXPECT_EQ(offerPopup->GetPopupExpireTime(clock.now), clock.now.AddSeconds(3600));
    // Bought: the promoted offer is no longer advertised.
    user.iapTransactionItem()->TryFulfillTransaction(kIap499, "t", clock.now);
    EXPECT_FALSE(offerPopup->isActive());

    // Without a manager the popup reports id -1 and inactive, and the popup manager refuses to
    // register it.
    BattlePassPopup none(nullptr);
    EXPECT_EQ(none.id(), -1);
    EXPECT_FALSE(none.isActive());
    EXPECT_FALSE(popups->TryRegister(none));
}

TEST_F(PopupTest, HistoryDecidesWhichPopupIsShown) {
    // No minimum gap, so the history alone decides.
    Make(0);
    popups->TryQueuePopup();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{"offer"});
    // The offer is blocked by its entry until its timer ends; the pass is tried next.
    clock.now = clock.now.AddMinutes(10);
    popups->TryQueuePopup();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{"pass"});
    clock.now = clock.now.AddMinutes(10);
    // It is 00:10 now: the offer is blocked until 00:50 and the pass until 14 January, so nothing
    // is queued.
    popups->TryQueuePopup();
    EXPECT_TRUE(TakeQueued().empty());
    ASSERT_EQ(popups->popupHistory().size(), 2u);
    // Registered at 00:00 on day 11: due again from day 14.
    EXPECT_EQ(popups->popupHistory().at(kBattlePass), DateTime(2026, 1, 14, DateTimeKind::Utc));

    // The stored history holds across a restart.
    PopupManager restarted(main, &configuration, &queue, &clock, {});
    EXPECT_EQ(restarted.popupHistory(), popups->popupHistory());
    EXPECT_EQ(restarted.lastPopup(), popups->lastPopup());
    restarted.Destroy();

    // One minute short of the pass's date. The offer's block has run out as well, yet the offer is
    // not queued again.
    clock.now = DateTime(2026, 1, 13, 23, 59, 0, DateTimeKind::Utc);
    popups->TryQueuePopup();
    EXPECT_TRUE(TakeQueued().empty());
    clock.now = DateTime(2026, 1, 14, DateTimeKind::Utc);
    popups->TryQueuePopup();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{"pass"});
}

TEST_F(PopupTest, MinimumGapBetweenPopups) {
    Make(3600);
    popups->TryQueuePopup();
    EXPECT_EQ(TakeQueued().size(), 1u);
    clock.now = clock.now.AddMinutes(10);
    // The pass would be due, as the previous test shows; here only the gap of 3600 seconds holds
    // it back.
    popups->TryQueuePopup();
    EXPECT_TRUE(TakeQueued().empty());
    // Ten and fifty minutes make exactly 3600 seconds, so a gap that is just reached is enough.
    clock.now = clock.now.AddMinutes(50);
    popups->TryQueuePopup();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{"pass"});
}

TEST_F(PopupTest, ReadingAStoredHistory) {
    const DateTime now(2026, 2, 1, DateTimeKind::Utc);
    // Builds the stored form of an optional time: a flag and the ticks, with -1 for no time.
    auto Stamp = [](std::optional<DateTime> t) {
        return t ? R"({"HasValue":true,"Ticks":)" + std::to_string(t->Ticks()) + "}"
                 : std::string(R"({"HasValue":false,"Ticks":-1})");
    };
    std::map<int32_t, std::optional<DateTime>> history;
    std::optional<DateTime> last;
    // One entry expired a day ago and one expires exactly now; both are dropped, while the time of
    // the last popup is kept however old it is.
    const std::string allExpired = R"({"items":[{"id":1,"expiresOn":)" + Stamp(now.AddDays(-1)) +
                                   R"(},{"id":2,"expiresOn":)" + Stamp(now) + R"(}],"lastPopup":)" +
                                   Stamp(now.AddDays(-3)) + "}";
    EXPECT_TRUE(PopupManager::ReadHistory(allExpired, now, history, last));
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(last, now.AddDays(-3));

    const std::string kept = R"({"items":[{"id":1,"expiresOn":)" + Stamp(std::nullopt) + R"(},{"id":2,"expiresOn":)" +
                             Stamp(now.AddDays(1)) + R"(}],"lastPopup":)" + Stamp(std::nullopt) + "}";
    EXPECT_TRUE(PopupManager::ReadHistory(kept, now, history, last));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_FALSE(history.at(1));  // never again
    EXPECT_EQ(history.at(2), now.AddDays(1));
    EXPECT_FALSE(last);

    // The map still holds the two entries read above, so this also shows that a failed read clears
    // it. The last text is valid JSON with a time of the wrong type.
    for (const char* broken : {"", "nonsense", "[]", R"({"items":[{"id":1,"expiresOn":"soon"}]})"}) {
        EXPECT_FALSE(PopupManager::ReadHistory(broken, now, history, last)) << broken;
        EXPECT_TRUE(history.empty());
    }
}

// A popup whose answers the test sets.
class StubPopup final : public IPopup {
public:
    int32_t popupId = 7;
    // Left empty by default, which means that the popup has no expiry and may be shown once.
    std::optional<DateTime> expires;
    int32_t id() override { return popupId; }
    bool isActive() override { return true; }
    std::optional<DateTime> GetPopupExpireTime(DateTime) override { return expires; }
    std::shared_ptr<IGameAction> CreateGameAction() override { return std::make_shared<ShowScreenGameAction>(nullptr); }
};

TEST_F(PopupTest, ABattlePassPopupComesBackFromMidnightOfItsDay) {
    // Changed before the manager is built and the pass is first asked.
    db.Get<BattlePassItemDescription>(kBattlePass).showPopupEveryXDays = 2;
    Make(0);
    clock.now = DateTime(2026, 1, 20, 15, 0, 0, DateTimeKind::Utc);
    // The offer popup is blocked for the test: only the pass is asked.
    user.iapTransactionItem()->TryFulfillTransaction(kIap499, "t", clock.now);
    struct Visit {
        DateTime at;
        bool shown;
    };
    // Shown on 20 January at 15:00 with a period of two days, the pass is due again from 00:00 on
    // the 22nd. The hour of showing plays no part, and one second before that midnight it is still
    // blocked.
    const Visit visits[] = {
        {DateTime(2026, 1, 20, 15, 0, 0, DateTimeKind::Utc), true},
        {DateTime(2026, 1, 21, 23, 59, 59, DateTimeKind::Utc), false},
        {DateTime(2026, 1, 22, DateTimeKind::Utc), true},
    };
    for (const Visit& v : visits) {
        clock.now = v.at;
        popups->TryQueuePopup();
        EXPECT_EQ(TakeQueued(), v.shown ? std::vector<std::string>{"pass"} : std::vector<std::string>{})
            << v.at.ToIsoString();
    }
}

TEST_F(PopupTest, APopupWithoutAnExpiryIsNeverShownAgain) {
    configuration.minTimeSinceLastPopup = 0;
    std::vector<std::unique_ptr<IPopup>> list;
    list.push_back(std::make_unique<StubPopup>());
    popups = std::make_unique<PopupManager>(main, &configuration, &queue, &clock, std::move(list));
    main.UserReadyEvent.Invoke(&user);
    popups->TryQueuePopup();
    EXPECT_EQ(queue.QueuedCount(), 1u);
    // Empties the queue, so that the count of 0 below can only mean that nothing new was queued.
    TakeQueued();
    clock.now = clock.now.AddDays(400);
    popups->TryQueuePopup();
    EXPECT_EQ(queue.QueuedCount(), 0u);
    // Nor after a restart: the entry without a time is kept.
    PopupManager restarted(main, &configuration, &queue, &clock, {});
    ASSERT_EQ(restarted.popupHistory().count(7), 1u);
    EXPECT_FALSE(restarted.popupHistory().at(7).has_value());
    // A new object with the same id 7: the block hangs on the id, not on the popup instance.
    StubPopup same;
    EXPECT_FALSE(restarted.TryRegister(same));
    restarted.Destroy();
}

TEST_F(PopupTest, AStoredHistoryThatIsNotJsonStartsEmpty) {
    // Has to be stored before the manager is built, since that is when the history is read.
    Prefs::SetString(PrefName::Popup_History, "{not json at all");
    Make(3600);
    EXPECT_TRUE(popups->popupHistory().empty());
    EXPECT_FALSE(popups->lastPopup());
    popups->TryQueuePopup();
    // With no last popup known, the gap of 3600 seconds does not hold back the first one.
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{"offer"});
    // What is stored now is a history again.
    PopupManager restarted(main, &configuration, &queue, &clock, {});
    // The offer just shown has replaced the unreadable text with a history of one entry.
    EXPECT_EQ(restarted.popupHistory().size(), 1u);
    EXPECT_EQ(restarted.lastPopup(), clock.now);
    restarted.Destroy();
}

}  // namespace
}  // namespace brenmoor::test
