/*
 * Checks the widgets that show countdowns, skip prices, resource totals and affordable costs, then
 * how currencies are classed and reward amounts are written. The fixture hands its user, clock and
 * texts to process-wide services, so a widget made in a test reads the same objects that the test
 * changes. Time moves only when a test moves the clock and runs frames. Changes to the user's
 * items reach counters and cost fields through events, which is why those tests read the result
 * without running a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/costs/Appointment.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/ui/rewards/RewardsTestDatabase.h"
#include "ui/localization/Localization.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/CostFields.h"
#include "ui/widgets/ResourceWidgets.h"

namespace brenmoor {
namespace reward_widgets_test {
namespace {

using namespace rewards_test;

// Time stands still unless a test writes to now. Local and UTC time are the same value, offsets
// and server time are ignored, and waiting for a date finishes without any delay.
class HandClock final : public IGameDateTime {
public:
    // A fixed start keeps the results independent of the date on the machine that runs the tests.
    DateTime now = DateTime(2026, 12, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

// A gem price that counts its redraws.
class CountedGemCost final : public ResourceCostDescription {
public:
    // The counter belongs to the test and must outlive this price. It is held by pointer because
    // the prices are short-lived temporaries while the tally runs across all of them.
    CountedGemCost(int count, int* draws) : ResourceCostDescription(FindItemDescription(kPaidGems), count), draws_(draws) {}
    // Draws nothing into the transform. The method is const, yet it may count because it changes
    // the pointed-to value and not the object.
    void CreateIcon(engine::Transform&) const override { ++*draws_; }

private:
    int* draws_;
};

// The database is declared first, so it is built before the user and the widgets' item lookups,
// and destroyed after the user.
struct RewardWidgets : engine::testing::EngineTest {
    RewardsDatabase database;
    BrenmoorLocalUser user;
    HandClock clock;
    Localization localization;

    RewardWidgets() {
        // Adding 32 turns an ASCII capital into its small letter: "Seconds" gives 'S' (83) and
        // then 's' (115), so its pattern becomes "%amount%s" and 5 reads as "5s".
        for (const char* unit : {"Seconds", "Minutes", "Hours", "Days"})
            localization.SetText("en", std::string("Amount") + unit + "OneLetterAbbreviation",
                                 "%amount%" + std::string(1, static_cast<char>(unit[0] + 32)));
        TimeUtils::SetLocalization(&localization);
        RewardScreenServices& services = RewardScreenServices::Get();
        // Both functions capture this fixture, so they may not be called once it is gone.
        services.localUser = [this] { return &user; };
        services.gameDateTime = [this]() -> IGameDateTime* { return &clock; };
    }
    ~RewardWidgets() override {
        // A destructor's body runs before the members are destroyed, so the globals let go of the
        // localization, user and clock while these still exist.
        TimeUtils::SetLocalization(nullptr);
        RewardScreenServices::Get() = RewardScreenServices{};
    }
    // Runs whole steps of 0.1 seconds, so a part step counts as a full one: 1.05 gives 11 steps,
    // or 1.1 seconds. The clock moves before the frame, so widgets updated in that frame already
    // see the new time.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            clock.now = clock.now.AddSeconds(0.1);
            engine.Step(0.1f);
        }
    }
    template <class T>
    T* Widget() {
        // The object is active when the component is added, so a test fills in the widget's fields
        // only afterwards.
        return engine::GameObject::Create("Widget")->AddComponent<T>();
    }
    // The id must be in the test database, as the lookup result is dereferenced unchecked.
    const ItemDescription& Item(int id) const { return *FindItemDescription(id); }
};

TEST_F(RewardWidgets, CountdownsRoundUpToWholeSecondsWithAtMostThreeUnits) {
    struct Case {
        double left;
        const char* shown;
    };
    const Case cases[] = {
        {93784.3, "1d 2h 3m"},  // 1 day 2 hours 3 minutes 4.3 seconds: no seconds
        {7205.0, "2h 0m 5s"},   // the zero minutes stay between hours and seconds
        {59.2, "1m 0s"},        // rounded up across the minute
        {0.4, "1s"},
        {0.0, "0s"},
    };
    for (const Case& c : cases) {
        Appointment appointment;
        // With a length of 3600 seconds, this start puts the end exactly c.left from now: for 59.2
        // the start lies 3540.8 seconds back. For more than an hour left, the start lies in the
        // future.
        appointment.Start(clock.now.AddSeconds(c.left - 3600.0), 3600.0f);
        auto* label = Widget<AppointmentTimeLeftText>();
        label->timeLeftText = label->gameObject().AddComponent<engine::Text>();
        label->SetAppointment(&appointment);
        EXPECT_EQ(label->timeLeftText->text, c.shown) << c.left;
        // The label was given a pointer to this round's appointment, so it is destroyed, and a
        // frame of no length run, before the appointment goes out of scope.
        engine::Destroy(&label->gameObject());
        engine.Step(0.0f);
    }
    // Counting down: once a second, and the zero text stays once reached.
    Appointment appointment;
    appointment.Start(clock.now, 2.5f);
    auto* label = Widget<AppointmentTimeLeftText>();
    label->timeLeftText = label->gameObject().AddComponent<engine::Text>();
    label->SetAppointment(&appointment);
    EXPECT_EQ(label->timeLeftText->text, "3s");
    // Eleven steps leave 1.4 of the 2.5 seconds, which rounds up to 2. The next call goes past the
    // end.
    Seconds(1.05f);
    EXPECT_EQ(label->timeLeftText->text, "2s");
    Seconds(2.0f);
    EXPECT_EQ(label->timeLeftText->text, "0s");
    // A marker the widget would not write itself: any later refresh would replace it with "0s".
    label->timeLeftText->text = "kept";
    Seconds(2.0f);
    EXPECT_EQ(label->timeLeftText->text, "kept") << "no refresh after the end";
}

TEST_F(RewardWidgets, TheSkipPriceRedrawsOnlyWhenItChangesAndHidesWhenNothingIsLeft) {
    auto* panel = Widget<AppointmentSkipCostPanel>();
    panel->costIconTransform = &engine::GameObject::Create("Icon", &panel->transform())->transform();
    panel->costText = engine::GameObject::Create("Cost", &panel->transform())->AddComponent<engine::Text>();
    panel->freeText = engine::GameObject::Create("Free", &panel->transform());
    int draws = 0;
    // The prices 12, 11 and 11 need two draws. The last is a new object with an equal count, so it
    // leaves the icon alone.
    panel->TryRefreshCost(CountedGemCost(12, &draws));
    panel->TryRefreshCost(CountedGemCost(11, &draws));
    panel->TryRefreshCost(CountedGemCost(11, &draws));
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(panel->costText->text, "11");
    panel->TryRefreshCost(CountedGemCost(0, &draws));
    EXPECT_FALSE(panel->costText->gameObject().activeSelf());
    EXPECT_TRUE(panel->freeText->activeSelf()) << "a free skip";

    // 1 gem an hour: ceil of the hours left; gone within a second of the end.
    AppointmentCostDescription price;
    price.cashPerHour = 1.0f;
    Appointment appointment;
    // 1.5 seconds are about 0.0004 hours, which round up to 1 gem, so the panel shows at first.
    // The steps below then run about a second past the end.
    appointment.Start(clock.now, 1.5f);
    panel->SetAppointment(&appointment, &price);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Seconds(2.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(RewardWidgets, CountersFollowAResourceFromBeforeItIsOwnedAndTextsSumThem) {
    ResourceCounter counter(&Item(kCoins));
    int updates = 0;
    auto updated = counter.CountUpdated.Subscribe([&] { ++updates; });
    // The user holds no coins yet, so the counter has to start without an item to follow.
    counter.Start(&user);
    EXPECT_EQ(counter.GetCount(), 0);
    user.AddItem(Item(kCoins), 5);
    EXPECT_EQ(counter.GetCount(), 5);
    user.AddItem(Item(kCoins), 2);
    EXPECT_EQ(counter.GetCount(), 7);
    // Only a minimum: each of the two additions has to be reported, and further notices are
    // allowed.
    EXPECT_GE(updates, 2);

    auto* gems = Widget<ResourceText>();
    gems->text = gems->gameObject().AddComponent<engine::Text>();
    gems->resourceCounters.push_back(std::make_unique<ResourceCounter>(&Item(kPaidGems)));
    gems->resourceCounters.push_back(std::make_unique<ResourceCounter>(&Item(kPromoGems)));
    // The text and counters were filled in after the component was added, so switching the object
    // off and on lets it start with both in place.
    gems->gameObject().SetActive(false);
    gems->gameObject().SetActive(true);
    EXPECT_EQ(gems->text->text, "0");
    user.AddItem(Item(kPaidGems), 3);
    user.AddItem(Item(kPromoGems), 4);
    EXPECT_EQ(gems->text->text, "7");
    // Hiding must undo what showing subscribed. Otherwise each round would leave one more
    // subscriber on the item, and the check for exactly one would fail.
    for (int i = 0; i < 2; ++i) {
        gems->gameObject().SetActive(false);
        gems->gameObject().SetActive(true);
    }
    for (const auto& c : gems->resourceCounters) EXPECT_EQ(c->stackableComponent()->CountUpdatedEvent.Count(), 1u);
    // Sets the stack to 10 instead of adding to it: 10 paid and 4 promo gems make 14.
    user.FindItem(kPaidGems)->FindComponent<StackableComponent>()->count(10);
    EXPECT_EQ(gems->text->text, "14");

    // Spent to nothing, the item leaves the user: the text reads on without it and takes up the
    // next one.
    ASSERT_TRUE(user.TryRemoveItem(Item(kPaidGems), 10));
    ASSERT_EQ(user.FindItem(kPaidGems), nullptr);
    user.AddItem(Item(kPromoGems), 1);
    EXPECT_EQ(gems->text->text, "5");
    user.AddItem(Item(kPaidGems), 2);
    EXPECT_EQ(gems->text->text, "7");
    // Changes the stack of the item that was added again. The sum of 3 and 5 shows that the
    // counter follows this item and not the one that left.
    user.FindItem(kPaidGems)->FindComponent<StackableComponent>()->count(3);
    EXPECT_EQ(gems->text->text, "8");
}

TEST_F(RewardWidgets, CostFieldsColourWhatCannotBeAffordedAsTheBalanceChanges) {
    const glm::vec4 original{0.9f, 0.8f, 0.1f, 1.0f};
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    auto make = [&](bool withFree) {
        auto* field = Widget<CostField>();
        field->costIconContainer = &engine::GameObject::Create("Icon", &field->transform())->transform();
        field->costText = engine::GameObject::Create("Cost", &field->transform())->AddComponent<engine::Text>();
        // Set before the cost is, because this is the colour the field has to return to once the
        // price can be paid.
        field->costText->color = original;
        if (withFree) field->freeText = engine::GameObject::Create("Free", &field->transform())->AddComponent<engine::Text>();
        return field;
    };
    CostField* free = make(true);
    free->SetCost(ResourceCostDescription(&Item(kCoins), 0));
    EXPECT_FALSE(free->costText->gameObject().activeSelf());
    EXPECT_FALSE(free->costIconContainer->gameObject().activeSelf());
    EXPECT_TRUE(free->freeText->gameObject().activeSelf());
    EXPECT_TRUE(free->resourceCounters.empty()) << "a free price follows nothing";

    // Without a free label, a price of zero is written as a number. It keeps its colour although
    // the user owns no coins, since 0 covers 0.
    CostField* zero = make(false);
    zero->SetCost(ResourceCostDescription(&Item(kCoins), 0));
    EXPECT_EQ(zero->costText->text, "0");
    EXPECT_EQ(zero->costText->color, original);

    // Coins not owned yet: the counter waits for the first unit.
    CostField* price = make(true);
    price->SetCost(ResourceCostDescription(&Item(kCoins), 30));
    EXPECT_EQ(price->costText->text, "30");
    EXPECT_EQ(price->costText->color, red);
    // Owning exactly the price is enough: 30 of 30 is affordable, 29 is not.
    user.AddItem(Item(kCoins), 30);
    EXPECT_EQ(price->costText->color, original);
    user.FindItem(kCoins)->FindComponent<StackableComponent>()->count(29);
    EXPECT_EQ(price->costText->color, red) << "the balance dropped below the price";
    price->gameObject().SetActive(false);
    // 40 coins would cover the price, but the hidden field misses this change, so it has to
    // compare again when it is shown.
    user.FindItem(kCoins)->FindComponent<StackableComponent>()->count(40);
    EXPECT_EQ(price->costText->color, red) << "an inactive field is not recoloured";
    price->gameObject().SetActive(true);
    EXPECT_EQ(price->costText->color, original) << "recoloured as it shows again";
}

// Needs no engine or user, only a database for the item lookups.
TEST(CurrencyTexts, CurrenciesAndRewardAmounts) {
    RewardsDatabase database;
    struct Case {
        int id;
        bool currency;
        bool cash;
    };
    // Cash currencies are a narrower group: 10031 is a currency but not cash, and the last two ids
    // are neither.
    for (const Case& c : {Case{10030, true, true}, Case{10029, true, true}, Case{10031, true, false},
                          Case{10014, false, false}, Case{10032, false, false}}) {
        EXPECT_EQ(CurrencyUtils::IsCurrencyId(c.id), c.currency) << c.id;
        EXPECT_EQ(CurrencyUtils::IsCashCurrencyId(c.id), c.cash) << c.id;
    }
    // Currency amounts are written bare, even a single one, while other items get an "x" in front.
    EXPECT_EQ(ShopUtils::GetCountString(ResourceRewardDescription(FindItemDescription(kPaidGems), 1)), "1");
    EXPECT_EQ(ShopUtils::GetCountString(ResourceRewardDescription(FindItemDescription(kCoins), 250)), "250");
    EXPECT_EQ(ShopUtils::GetCountString(ResourceRewardDescription(FindItemDescription(kHat), 1)), "x1");
    EXPECT_EQ(ShopUtils::GetCountString(ResourceRewardDescription(FindItemDescription(kHat), 3)), "x3");
}

}  // namespace
}  // namespace reward_widgets_test
}  // namespace brenmoor
