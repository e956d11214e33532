// Money and the economy part of events: the exact decimal, currency conversion from the
// shipped list, spent and received products.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/utils/Decimal.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/saves/Json.h"
#include "engine/Engine.h"
#include "services/analytics/AnalyticsProduct.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "support/TestPaths.h"

using namespace brenmoor;

namespace {

// Trailing zeros survive the round trip, while a plus sign and a bare point are dropped and a
// missing leading zero is added. Exponents, spaces, a second point and a number of twenty nines,
// too large for 64 bits, give no value instead of a rounded or partial one.
TEST(Decimal, ParsesExactlyAndRefusesWhatIsNoPlainNumber) {
    const struct {
        const char* text;
        std::optional<std::string> value;
    } cases[] = {{"0.99", "0.99"}, {"-12.50", "-12.50"}, {"+3", "3"},       {".5", "0.5"},
                 {"7.", "7"},      {"", std::nullopt},  {"1e3", std::nullopt}, {"1.2.3", std::nullopt},
                 {" 1", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> parsed = Decimal::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.value.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->ToString(), *c.value);
        }
    }
    // Equality goes by value, although ToString would write the two differently.
    EXPECT_EQ(*Decimal::Parse("1.5"), *Decimal::Parse("1.50"));
}

// The currency table is shared by the whole process, so it is reset before and after each test.
// The engine member is built before the constructor body and destroyed after the destructor body,
// so both resets run while it exists.
class Currency : public ::testing::Test {
protected:
    Currency() { AnalyticsProduct::ResetIso4217(); }
    ~Currency() override { AnalyticsProduct::ResetIso4217(); }
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.createDataPath = false;
        return settings;
    }
    engine::Engine engine{Settings()};  // the shipped assets, where the currency list is
};

// The amount is scaled by the currency's number of decimals and cut towards zero: 0.999 USD is
// 99.9 and gives 99, -0.999 gives -99 and not -100, and 1.2345 KWD with three decimals gives 1234.
// 30000000 USD would be 3000000000 cents, beyond INT32_MAX, so it stops there. An unknown code
// gives 0 and no error.
TEST_F(Currency, ConvertCurrencyGivesMinorUnitsTruncatedAndHeldToThe32BitRange) {
    const struct {
        const char* code;
        const char* amount;
        int32_t minor;
    } cases[] = {
        {"USD", "0.99", 99},         {"USD", "0.999", 99},      {"USD", "-0.999", -99},
        {"JPY", "500", 500},         {"JPY", "499.9", 499},     {"KWD", "1.2345", 1234},
        {"XAU", "3.7", 3},           {"USD", "30000000", INT32_MAX}, {"USD", "-30000000", INT32_MIN},
        {"ZZZ", "1.00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.amount);
        EXPECT_EQ(AnalyticsProduct::ConvertCurrency(c.code, *Decimal::Parse(c.amount)), c.minor);
    }
}

TEST(Iso4217, TheTableIsReadEntryByEntry) {
    // Only an entry with both a code and a units element reaches the table. N.A. is read as 0
    // decimals, while CCC, which has no units element at all, is left out, as are the entries
    // without a code.
    const auto table = AnalyticsProduct::ReadIso4217(
        "<ISO_4217><CcyTbl><CcyNtry><CtryNm>A</CtryNm><Ccy>AAA</Ccy><CcyMnrUnts>3</CcyMnrUnts></CcyNtry>"
        "<CcyNtry><CtryNm>B</CtryNm></CcyNtry>"
        "<CcyNtry><Ccy>BBB</Ccy><CcyMnrUnts>N.A.</CcyMnrUnts></CcyNtry>"
        "<CcyNtry><Ccy>CCC</Ccy></CcyNtry><CcyNtry><CcyMnrUnts>2</CcyMnrUnts></CcyNtry></CcyTbl></ISO_4217>");
    EXPECT_EQ(table, (std::map<std::string, int, std::less<>>{{"AAA", 3}, {"BBB", 0}}));
}

TEST(AnalyticsProductArguments, EmptyNamesAndTypesAreArgumentErrors) {
    AnalyticsProduct product;
    EXPECT_THROW(product.SetRealCurrency("", 1), std::invalid_argument);
    EXPECT_THROW(product.AddVirtualCurrency("", "EARNED", 1), std::invalid_argument);
    EXPECT_THROW(product.AddItem("Chest", "", 1), std::invalid_argument);
    // The arguments are checked before anything is written, so a refused call leaves no
    // half-filled product behind.
    EXPECT_TRUE(product.parameters.empty());
}

// Builds on Currency because a real price needs the currency table and the engine's assets. The
// description database is a global instance; this destructor runs before the base's, so the
// database is unset while the engine still exists.
class Economy : public Currency {
protected:
    Economy() {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    ~Economy() override { DescriptionDatabase::SetInstance(nullptr); }
    static const ItemDescription* Item(int id) {
        return DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
    }
};

TEST_F(Economy, CostsInCurrenciesAddToTheSpentParametersAndTheProduct) {
    // These stop the test with a clear message if the shipped data loses an item, before a null
    // pointer goes into a cost.
    ASSERT_NE(Item(10029), nullptr);
    ASSERT_NE(Item(10030), nullptr);
    ASSERT_NE(Item(10032), nullptr);
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::gemTransaction);
    event.AddResourceCosts({ResourceCostDescription(Item(10029), 5), ResourceCostDescription(Item(10030), 5),
                            ResourceCostDescription(Item(10032), 2)});
    event.AddSpentRealCurrency("USD", *Decimal::Parse("0.99"));
    // Each gem cost shows up twice, as a parameter of its own and as a product entry, the Token
    // cost only as a product. The 0.99 USD arrive as 99 minor units. Comparing the whole text
    // fixes the order of the keys too.
    EXPECT_EQ(Json::Serialize(JsonValue(event.eventParams())),
              R"({"spentPurchasedGems":5,"spentEarnedGems":5,"productsSpent":{"virtualCurrencies":[)"
              R"({"virtualCurrency":{"virtualCurrencyName":"Gem","virtualCurrencyType":"PURCHASED","virtualCurrencyAmount":5}},)"
              R"({"virtualCurrency":{"virtualCurrencyName":"Gem","virtualCurrencyType":"EARNED","virtualCurrencyAmount":5}},)"
              R"({"virtualCurrency":{"virtualCurrencyName":"Token","virtualCurrencyType":"EARNED","virtualCurrencyAmount":2}}],)"
              R"("realCurrency":{"realCurrencyType":"USD","realCurrencyAmount":99}}})");
}

TEST_F(Economy, ReceivedProductsGoUnderTheRewardNameOrNowhereWhenNothingWasReceived) {
    // A reward name alone writes nothing; the reward object appears only once a product has been
    // added.
    DeltaDnaAnalyticsEvent nothing(AnalyticsEventName::chestOpen, "Chest");
    EXPECT_EQ(Json::Serialize(JsonValue(nothing.eventParams())), "{}");

    DeltaDnaAnalyticsEvent named(AnalyticsEventName::chestOpen, "Chest");
    named.AddEarnedItem(Item(10031), 7);
    // The same currency and type add up in one entry, 7 + 3 = 10, instead of making a second one.
    named.AddEarnedItem(Item(10031), 3);
    named.AddEarnedVirtualCurrency(DeltaDnaVirtualResourceName::XP, DeltaDnaVirtualCurrencyType::GRIND, 4);
    EXPECT_EQ(Json::Serialize(JsonValue(named.eventParams())),
              R"({"reward":{"rewardName":"Chest","rewardProducts":{"virtualCurrencies":[)"
              R"({"virtualCurrency":{"virtualCurrencyName":"Coin","virtualCurrencyType":"EARNED","virtualCurrencyAmount":10}},)"
              R"({"virtualCurrency":{"virtualCurrencyName":"XP","virtualCurrencyType":"GRIND","virtualCurrencyAmount":4}}]}}})");

    // Without a reward name the products go under productsReceived. Only that key is looked for,
    // so the rest of the text is left open.
    DeltaDnaAnalyticsEvent plain(AnalyticsEventName::chestOpen);
    plain.AddEarnedVirtualCurrency(DeltaDnaVirtualResourceName::Gem, DeltaDnaVirtualCurrencyType::EARNED, 1);
    EXPECT_NE(Json::Serialize(JsonValue(plain.eventParams())).find(R"("productsReceived":)"), std::string::npos);
}

}  // namespace
