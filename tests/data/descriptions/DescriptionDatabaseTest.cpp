/*
 * Tests the description database from parsing to experiments, using a few reflected classes
 * declared here. Links are indexed when the JSON is parsed, while a record is read only when a
 * lookup needs it and is then kept in its link, so later lookups return the same object. Records
 * come either from the JSON itself or from separate asset files, and the two differ in whether a
 * failed read is tried again. Experiments rewrite loaded objects in place, so the tests compare
 * pointers as well as values. The fixture installs the database globally because the experiment
 * provider is given none.
 */
#include "data/descriptions/DescriptionDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/descriptions/ExperimentDescription.h"
#include "data/descriptions/ICardSeasonManager.h"
#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace brenmoor::description_test {

// Has no tie to Description; it exists so that links can be searched by an interface that a
// description class implements.
class ISpecial {
public:
    virtual ~ISpecial() = default;
};

// A nested record without an id or link of its own. It is written inside its owner's JSON, with or
// without a "_t" class name.
class Trait : public engine::Reflected {
public:
    int32_t power = 0;
    BRENMOOR_REFLECT_ROOT(Trait, power)
};
BRENMOOR_REGISTER_HERE(Trait)

class GoodsDescription : public Description {
public:
    // The defaults are chosen to differ from the values in the records, so a test can tell a field
    // that was read from one left alone.
    int32_t price = 10;
    std::string title = "goods";
    // Points at another linked description and is written in JSON as that link's id. It does not
    // own its target, so two descriptions may refer to each other.
    GoodsDescription* upgrade = nullptr;
    // Owned by this description, unlike upgrade, yet other objects may hold raw pointers to the
    // elements. The experiment tests below depend on those pointers staying valid.
    std::vector<std::unique_ptr<Trait>> traits;
    BRENMOOR_REFLECT(GoodsDescription, Description, price, title, upgrade, traits)
};
BRENMOOR_REGISTER_HERE(GoodsDescription)

class CrateDescription : public GoodsDescription, public ISpecial {
public:
    // Exists only in the subclass, so replacing a crate with plain goods has one field the source
    // cannot supply.
    int32_t slots = 1;
    BRENMOOR_REFLECT(CrateDescription, GoodsDescription, slots)
    BRENMOOR_INTERFACES(ISpecial)
};
BRENMOOR_REGISTER_HERE(CrateDescription)

class WeatherDescription : public Description {
public:
    float rain = 0.5f;
    BRENMOOR_REFLECT(WeatherDescription, Description, rain)
};
BRENMOOR_REGISTER_HERE(WeatherDescription)

const char* kDatabase = R"({
  "version": 7, "balanceDataType": 1,
  "links": [
    {"id": 1, "path": "Goods/A", "typeName": "GoodsDescription", "order": 3},
    {"id": 2, "path": "Goods/B", "typeName": "brenmoor.description_test.CrateDescription", "isFree": true},
    {"id": 3, "path": "Goods/C", "typeName": "GoodsDescription", "hidden": true},
    {"id": 4, "path": "Weather/Sun", "typeName": "WeatherDescription"},
    {"id": 5, "path": "Goods/Missing", "typeName": "GoodsDescription"},
    {"id": 6, "path": "Goods/Separate", "typeName": "GoodsDescription"},
    {"id": 20, "path": "Experiments/Prices", "typeName": "ExperimentDescription"}
  ],
  "snakeLinks": [{"id": 100, "colorIds": [11, 12], "segmentIds": [13], "eggId": 14},
                 {"id": 101, "colorIds": [14], "segmentIds": [], "eggId": 15}],
  "descriptions": {
    "Goods/A": {"price": 5, "title": "alpha", "upgrade": 3, "traits": [{"power": 1}]},
    "Goods/B": {"id": 2, "slots": 4, "upgrade": 1},
    "Goods/C": {"price": 7, "title": "gamma", "traits": [{"_t": "Trait", "power": 9}]},
    "Weather/Sun": {"rain": 0.25},
    "Experiments/Prices": {"variants": [
       {"id": 1, "name": "Cheap", "replacements": [{"target": 1, "source": 3}, {"target": 2, "source": 3}]},
       {"id": 2, "name": "Same", "replacements": []}]}
  }
})";

class DescriptionDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        root = std::filesystem::temp_directory_path() / ("descdb_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Goods");
        // Goods/Separate has a link but no entry under "descriptions", so its record is looked up
        // as a file at the link's path plus ".json". The temporary stream closes at the end of the
        // statement, so the text is on disk before any lookup.
        std::ofstream(root / "Goods" / "Separate.json") << R"({"price": 99})";
        assets = std::make_unique<engine::AssetStore>(root);
        // The database gets only a raw pointer to the asset store, so the store has to outlive it.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase, assets.get()));
        // Not owned: this pointer dangles as soon as the instance is replaced or cleared.
        db = &DescriptionDatabase::instance();
    }
    void TearDown() override {
        // The database goes first, while the asset store and the directory it reads from still
        // exist.
        DescriptionDatabase::SetInstance(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<engine::AssetStore> assets;
    DescriptionDatabase* db = nullptr;
};

TEST_F(DescriptionDatabaseTest, LooksUpByIdAndLoadsRecordsWithLinks) {
    EXPECT_EQ(db->version, 7);
    EXPECT_EQ(db->balanceDataType, BalanceDataType::QA);
    EXPECT_TRUE(db->HasDescription(4));
    EXPECT_FALSE(db->HasDescription(99));
    EXPECT_EQ(db->FindDescriptionLinkById(1)->order, 3);
    EXPECT_EQ(db->FindDescriptionLinkById(1)->description, nullptr);  // not loaded before use

    GoodsDescription* a = db->FindDescription<GoodsDescription>(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 1);  // taken from the link when the record has none
    // The record has no name; it is the last part of the path Goods/A.
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->price, 5);
    EXPECT_EQ(a->title, "alpha");
    ASSERT_NE(a->upgrade, nullptr);
    // The number 3 in the record has become a pointer to the description with that id.
    EXPECT_EQ(a->upgrade->id, 3);
    EXPECT_EQ(db->FindDescription<GoodsDescription>(1), a);  // kept in its link

    // A record that links back to one being loaded gets the same object.
    auto* b = db->FindDescription<CrateDescription>(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->slots, 4);
    EXPECT_EQ(b->price, 10);  // the class's default
    EXPECT_EQ(b->upgrade, a);

    EXPECT_EQ(db->FindDescription<GoodsDescription>(6)->price, 99);  // a record kept as its own asset
    EXPECT_EQ(db->FindDescription<GoodsDescription>(99), nullptr);
    // An unknown id gives null, but a known id asked for as an unrelated class throws.
    EXPECT_THROW(db->FindDescription<WeatherDescription>(1), InvalidCastError);
}

TEST_F(DescriptionDatabaseTest, LinksByClassComeClassByClassWithSubclassesAndInterfaces) {
    std::vector<int32_t> ids;
    for (const DescriptionLink& link : db->FindDescriptionLinks<GoodsDescription>()) ids.push_back(link.id);
    // Link 2 comes last although it is second in the JSON: the crate class is a group of its own,
    // and the groups follow the order in which their classes first appear.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 5, 6, 2}));  // every link of the first class seen, then the next
    ids.clear();
    for (const DescriptionLink& link : db->FindDescriptionLinks<CrateDescription>()) ids.push_back(link.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{2}));
    ids.clear();
    for (const DescriptionLink& link : db->FindDescriptionLinks<ISpecial>()) ids.push_back(link.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{2}));
    ids.clear();
    for (const DescriptionLink& link :
         db->FindDescriptionLinks<GoodsDescription>([](const DescriptionLink& l) { return l.hidden; }))
        ids.push_back(link.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{3}));

    // Without an id or a filter, the first description of the class is returned.
    EXPECT_EQ(db->FindDescription<WeatherDescription>()->rain, 0.25f);
    EXPECT_EQ(db->FindDescription<CrateDescription>()->slots, 4);
    // Stopping at the first match loads nothing beyond it.
    GoodsDescription* gamma =
        db->FindDescription<GoodsDescription>([](const GoodsDescription& g) { return g.price == 7; });
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->id, 3);
    // The search read id 1 with price 5, then id 3 with price 7, and stopped there; ids 5 and 6
    // come later in the sequence.
    EXPECT_EQ(db->FindDescriptionLinkById(6)->description, nullptr);

    // The missing record is skipped by the sequence, not yielded.
    engine::LogCapture capture;
    int count = 0;
    for (GoodsDescription& g : db->FindDescriptions<GoodsDescription>()) {
        (void)g;
        ++count;
    }
    // The five links 1, 3, 5, 6 and 2 less number 5, whose record does not exist.
    EXPECT_EQ(count, 4);
    // Walking the sequence stays silent about the missing record, while asking for it by id logs a
    // message, as the next test shows.
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(DescriptionDatabaseTest, MissingRecordIsLoggedOncePerCallAndTriedAgain) {
    engine::LogCapture capture;
    EXPECT_EQ(db->FindDescription(5, engine::ClassOf<GoodsDescription>()), nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Messages()[0], "Description with id 5 and type GoodsDescription not found in path Goods/Missing");
    EXPECT_EQ(db->FindDescription(5, engine::ClassOf<GoodsDescription>()), nullptr);
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_EQ(db->FindDescription(99, engine::ClassOf<GoodsDescription>()), nullptr);
    EXPECT_EQ(capture.Count(), 2u);  // an unknown id is not logged

    // The file appears only after two failed lookups. The next lookup finds it, so a missing asset
    // is not remembered as failed.
    std::ofstream(root / "Goods" / "Missing.json") << R"({"price": 1})";
    EXPECT_EQ(db->FindDescription<GoodsDescription>(5)->price, 1);
}

TEST_F(DescriptionDatabaseTest, AsynchronousLoadsCompleteOnALaterFrame) {
    GoodsDescription* got = nullptr;
    int calls = 0;
    auto request = db->TryLoadDescriptionAsync<GoodsDescription>(3, [&](GoodsDescription* g) {
        got = g;
        ++calls;
    });
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(db->loadDescriptionAsyncRequestCount, 1);
    // The record is embedded in the JSON, yet the callback still waits for ProcessPending and does
    // not run inside the call.
    EXPECT_EQ(calls, 0);
    assets->ProcessPending();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->price, 7);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(db->loadDescriptionAsyncRequestCount, 0);

    // Loaded already: at once, no request.
    EXPECT_EQ(db->TryLoadDescriptionAsync<GoodsDescription>(3, [&](GoodsDescription*) { ++calls; }), nullptr);
    // The second call ran its callback before returning, so no ProcessPending was needed.
    EXPECT_EQ(calls, 2);
    // Unknown id: no request, never called.
    EXPECT_EQ(db->TryLoadDescriptionAsync<GoodsDescription>(99, [&](GoodsDescription*) { ++calls; }), nullptr);
    // Cancelled: stored, not called back.
    auto cancelled = db->TryLoadDescriptionAsync<GoodsDescription>(6, [&](GoodsDescription*) { ++calls; });
    ASSERT_NE(cancelled, nullptr);
    cancelled->Cancel();
    // Another class than asked: called back with none.
    WeatherDescription* weather = reinterpret_cast<WeatherDescription*>(1);
    // Link 1 holds goods, not weather. The same mismatch throws in a direct lookup but arrives
    // here as null.
    db->TryLoadDescriptionAsync<WeatherDescription>(1, [&](WeatherDescription* w) { weather = w; });
    assets->ProcessPending();
    // Still 2, so neither the unknown id nor the cancelled request called back.
    EXPECT_EQ(calls, 2);
    // Cancelling drops only the callback; the load itself finishes and its result is kept in the
    // link.
    EXPECT_NE(db->FindDescriptionLinkById(6)->description, nullptr);
    EXPECT_EQ(weather, nullptr);
}

TEST_F(DescriptionDatabaseTest, LoadCompletingAfterTheDatabaseIsGoneCallsNothing) {
    int calls = 0;
    auto request = db->TryLoadDescriptionAsync<GoodsDescription>(6, [&](GoodsDescription*) { ++calls; });
    ASSERT_NE(request, nullptr);
    // From here on db is dangling, so the rest of the test uses only the request and the asset
    // store.
    DescriptionDatabase::SetInstance(nullptr);  // a restart drops the database mid-load
    assets->ProcessPending();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(DescriptionDatabaseTest, DamagedRecordAssetIsNotReadAsDefaults) {
    // Opening the stream truncates the old file. The closing brace is missing, so although the
    // price itself could be read, the record as a whole must be rejected.
    std::ofstream(root / "Goods" / "Separate.json") << "{\"price\": 99";  // cut short
    engine::LogCapture capture;
    EXPECT_EQ(db->FindDescription<GoodsDescription>(6), nullptr);
    EXPECT_EQ(db->FindDescriptionLinkById(6)->description, nullptr);
    EXPECT_EQ(capture.Count(), 2u);  // the broken record, then the lookup's message
    std::ofstream(root / "Goods" / "Separate.json") << R"({"price": 98})";
    // A record kept as a file can change on disk, so a failed read does not block later ones.
    EXPECT_EQ(db->FindDescription<GoodsDescription>(6)->price, 98);  // tried again
}

TEST_F(DescriptionDatabaseTest, IndexesAndVisibility) {
    // Counts all links, including the one whose record is missing, since indexing reads no
    // records.
    EXPECT_EQ(db->descriptionLinksById.size(), 7u);
    EXPECT_EQ(db->descriptionLinksById.at(4)->path, "Weather/Sun");
    // Goods, crate, weather and experiment, in the order their classes first appear in the links.
    ASSERT_EQ(db->descriptionLinksByType.size(), 4u);
    EXPECT_EQ(db->descriptionLinksByType[0].type, &engine::ClassOf<GoodsDescription>());
    // Ids 1, 3, 5 and 6. The crate is not counted here even though it is a subclass; searches by
    // class join the groups.
    EXPECT_EQ(db->descriptionLinksByType[0].links.size(), 4u);
    EXPECT_EQ(db->descriptionLinksByType[1].type, &engine::ClassOf<CrateDescription>());

    struct Seasons : ICardSeasonManager {
        // Only this answer varies; the other one stays true, which separates the rule for free
        // links from the rule for the rest.
        bool inSeason = true;
        bool IsInSeason(const ISeasonal&) const override { return inSeason; }
        bool IsCurrentOrPastSeason(const ISeasonal&) const override { return true; }
    } seasons;
    EXPECT_TRUE(db->FindDescriptionLinkById(1)->IsVisible(seasons));
    EXPECT_FALSE(db->FindDescriptionLinkById(3)->IsVisible(seasons));  // hidden
    seasons.inSeason = false;
    // Link 1 is not free, so it needs the season to be running now.
    EXPECT_FALSE(db->FindDescriptionLinkById(1)->IsVisible(seasons));
    EXPECT_TRUE(db->FindDescriptionLinkById(2)->IsVisible(seasons));  // free: a current or past season will do
}

TEST_F(DescriptionDatabaseTest, RandomPickAndSnakeSkinLinks) {
    engine::ScriptedRandomSource script;
    // The scripted value 1 picks the second entry of the sequence 1, 3, 5, 6, 2, which is id 3.
    script.PushInts({1});
    // Declared after the script it refers to, so it is destroyed first.
    engine::ScopedRandomSource scope(script);
    EXPECT_EQ(db->GetRandomDescription<GoodsDescription>()->id, 3);

    EXPECT_EQ(db->FindSnakeSkinItemDescriptionLinkById(101)->eggId, 15);
    EXPECT_EQ(db->FindSnakeSkinItemDescriptionLinkByEggId(14)->id, 100);
    // 14 is the egg of record 100 and also a colour of record 101.
    EXPECT_EQ(db->FindSnakeSkinItemDescriptionLinkByPartId(14)->id, 100);  // an egg id matches too, first record wins
    EXPECT_EQ(db->FindSnakeSkinItemDescriptionLinkByPartId(13)->id, 100);
    EXPECT_EQ(db->FindSnakeSkinItemDescriptionLinkByPartId(99), nullptr);
    // Colours come first, then segments; the egg id 14 is not part of the list even though the
    // search by part accepts it.
    EXPECT_EQ(db->FindSnakeSkinItemDescriptionLinkById(100)->partIds(), (std::vector<int32_t>{11, 12, 13}));
}

TEST(DescriptionDatabaseDataTest, BrokenDataIsRefused) {
    // Faults in the links or the overall shape throw while parsing. Faults inside a record show up
    // only when that record is looked up, as the last case here shows.
    EXPECT_THROW(DescriptionDatabase::FromJson("[]"), DescriptionDataError);
    EXPECT_THROW(
        DescriptionDatabase::FromJson(
            R"({"links":[{"id":1,"path":"a","typeName":"Description"},{"id":1,"path":"b","typeName":"Description"}]})"),
        DescriptionDataError);
    EXPECT_THROW(DescriptionDatabase::FromJson(R"({"links":[{"id":1,"path":"a","typeName":"NoSuchClass"}]})"),
                 DescriptionDataError);
    EXPECT_THROW(DescriptionDatabase::FromJson(R"({"links":[{"id":"x","path":"a","typeName":"Description"}]})"),
                 DescriptionDataError);
    // A record whose field cannot be read gives none, logged; the rest of the database works.
    auto db = DescriptionDatabase::FromJson(
        R"({"links":[{"id":1,"path":"a","typeName":"GoodsDescription"}],"descriptions":{"a":{"price":"cheap"}}})");
    engine::LogCapture capture;
    EXPECT_EQ(db->FindDescription<GoodsDescription>(1), nullptr);
    EXPECT_GE(capture.Count(), 1u);
}

// A record filed in its link while it is read, found there by a record it links to that
// links back, and then broken by a later field: the one that linked back still holds it.
TEST(DescriptionDatabaseDataTest, ARecordThatFailsAfterBeingLinkedBackIsNotFreed) {
    // Reading a sets its price to 4 and follows upgrade to b. Reading b follows its own upgrade
    // back and is given the half-read a. Control then returns to a, whose trait has text where a
    // number belongs, so a fails after b already points at it.
    auto db = DescriptionDatabase::FromJson(R"({"links":[
        {"id":1,"path":"a","typeName":"GoodsDescription"},{"id":2,"path":"b","typeName":"GoodsDescription"}],
      "descriptions":{"a":{"price":4,"upgrade":2,"traits":[{"power":"strong"}]},"b":{"price":6,"upgrade":1}}})");
    EXPECT_GT(db->RecordTextBytes(), 0u);
    engine::LogCapture capture;
    // The lookup reports failure even though the half-read object still exists for b.
    EXPECT_EQ(db->FindDescription<GoodsDescription>(1), nullptr);
    GoodsDescription* b = db->FindDescription<GoodsDescription>(2);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->upgrade, nullptr);
    EXPECT_EQ(b->upgrade->price, 4);  // the half-read record, alive (AddressSanitizer checks)
    // This link was set before the failing field was reached, so the cycle is complete.
    EXPECT_EQ(b->upgrade->upgrade, b);
    // Marked failed: an embedded record cannot change, so it is not read again.
    const size_t logged = capture.Count();
    EXPECT_EQ(db->FindDescription<GoodsDescription>(1), nullptr);
    EXPECT_EQ(db->FindDescriptionLinkById(1)->description, nullptr);
    EXPECT_EQ(b->upgrade->price, 4);
    EXPECT_EQ(capture.Count(), logged + 1);  // only the lookup's message
    // Each record's text is freed once it is read.
    EXPECT_EQ(db->RecordTextBytes(), 0u);
}

TEST(SeasonTest, SeasonRules) {
    // The times are plain numbers around now = 500: one bound at 100, the other at 1000.
    const NullableDateTime none;
    const NullableDateTime past(DateTime(100));
    const NullableDateTime future(DateTime(1000));
    const int64_t now = 500;
    // With neither bound set the season always runs. Otherwise the start must be set and reached,
    // and the end, if set, must still be ahead. An end without a start is therefore never in
    // season.
    EXPECT_TRUE(ISeasonalExtesions::IsInSeason(none, none, now));
    EXPECT_FALSE(ISeasonalExtesions::IsInSeason(none, future, now));
    EXPECT_FALSE(ISeasonalExtesions::IsInSeason(none, past, now));
    EXPECT_TRUE(ISeasonalExtesions::IsInSeason(past, future, now));
    EXPECT_TRUE(ISeasonalExtesions::IsInSeason(past, none, now));
    EXPECT_FALSE(ISeasonalExtesions::IsInSeason(future, none, now));
    EXPECT_FALSE(ISeasonalExtesions::IsInSeason(past, past, now));

    // This rule holds if the start has passed, if the end has passed, or if neither is set. One
    // passed bound is enough, so a passed end counts even with the start still ahead.
    EXPECT_TRUE(ISeasonalExtesions::IsCurrentOrPastSeason(future, past, now));  // start ahead, end behind
    EXPECT_FALSE(ISeasonalExtesions::IsCurrentOrPastSeason(future, none, now));
    EXPECT_TRUE(ISeasonalExtesions::IsCurrentOrPastSeason(past, future, now));
    EXPECT_TRUE(ISeasonalExtesions::IsCurrentOrPastSeason(none, none, now));
    EXPECT_TRUE(ISeasonalExtesions::IsCurrentOrPastSeason(none, past, now));
    EXPECT_FALSE(ISeasonalExtesions::IsCurrentOrPastSeason(none, future, now));
}

TEST_F(DescriptionDatabaseTest, ExperimentsReplaceInPlaceAndRestore) {
    ExperimentDescriptionProvider provider;
    std::vector<ExperimentDescription*> experiments = provider.GetExperimentDescriptions();
    ASSERT_EQ(experiments.size(), 1u);
    ExperimentDescription& experiment = *experiments[0];
    EXPECT_EQ(experiment.GetName(), "Prices");
    // Variant names are matched with regard to case.
    EXPECT_EQ(experiment.FindVariant("cheap"), nullptr);
    const ExperimentVariantDescription* cheap = experiment.FindVariant("Cheap");
    ASSERT_NE(cheap, nullptr);
    ASSERT_EQ(cheap->replacements.size(), 2u);

    // Loaded before the replacement, so the checks below show that existing holders see the new
    // values through their old pointers.
    auto* a = db->FindDescription<GoodsDescription>(1);
    auto* b = db->FindDescription<CrateDescription>(2);
    GoodsDescription* aUpgrade = a->upgrade;
    ASSERT_EQ(a->traits.size(), 1u);
    Trait* heldTrait = a->traits[0].get();      // someone holds the nested record
    provider.RestoreDescriptionReplacements();  // clean: nothing happens
    EXPECT_EQ(a->price, 5);

    // The variant applies source 3 to both targets, 1 and 2, so the two end up with the same price
    // but keep their own identity.
    provider.ReplaceDescriptions(experiment, *cheap);
    EXPECT_EQ(a->id, 1);  // keeps its own id
    EXPECT_EQ(a->price, 7);
    EXPECT_EQ(a->title, "gamma");
    EXPECT_EQ(a->upgrade, nullptr);            // the source has none
    EXPECT_EQ(a->traits[0].get(), heldTrait);  // nested records are changed in place
    EXPECT_EQ(heldTrait->power, 9);
    EXPECT_EQ(b->id, 2);
    // The crate's record has no price, so this replaces the class default 10; restoring has to
    // bring the default back.
    EXPECT_EQ(b->price, 7);
    EXPECT_EQ(b->slots, 4);                                  // fields the source lacks stay
    EXPECT_EQ(db->FindDescription<GoodsDescription>(1), a);  // every holder sees the change

    // A second application stops at its first replacement.
    EXPECT_THROW(provider.ReplaceDescriptions(experiment, *cheap), std::invalid_argument);
    // The originals saved by the first application survive the refused one, so restoring still
    // works.
    EXPECT_EQ(provider.replacedOriginalJsons.size(), 2u);

    provider.RestoreDescriptionReplacements();
    EXPECT_TRUE(provider.replacedOriginalJsons.empty());
    EXPECT_EQ(a->price, 5);
    EXPECT_EQ(a->title, "alpha");
    EXPECT_EQ(a->upgrade, aUpgrade);
    EXPECT_EQ(a->traits[0].get(), heldTrait);
    EXPECT_EQ(heldTrait->power, 1);
    // The crate had no traits of its own, so the one copied from the source must go again.
    EXPECT_TRUE(b->traits.empty());
    EXPECT_EQ(b->price, 10);
    // The replacement had cleared this, since source 3 has no upgrade; restoring turns the saved
    // id back into the same object.
    EXPECT_EQ(b->upgrade, a);
}

// Experiments whose source has a list of another length, or none: the nested records of
// the target that someone points at (items point at component descriptions) stay alive.
TEST(DescriptionDatabaseDataTest, ExperimentsReplacingListsOfAnotherLengthFreeNothingHeld) {
    // Target a has two traits, b has three and c has none, so the two variants make the list grow
    // and then empty it.
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links":[
        {"id":1,"path":"a","typeName":"GoodsDescription"},{"id":2,"path":"b","typeName":"GoodsDescription"},
        {"id":3,"path":"c","typeName":"GoodsDescription"},{"id":20,"path":"x","typeName":"ExperimentDescription"}],
      "descriptions":{"a":{"traits":[{"power":1},{"power":2}]},
                      "b":{"traits":[{"power":7},{"power":8},{"power":9}]},
                      "c":{"price":1},
                      "x":{"variants":[{"id":1,"name":"Longer","replacements":[{"target":1,"source":2}]},
                                       {"id":2,"name":"None","replacements":[{"target":1,"source":3}]}]}}})"));
    DescriptionDatabase& db = DescriptionDatabase::instance();
    auto* a = db.FindDescription<GoodsDescription>(1);
    auto* experiment = db.FindDescription<ExperimentDescription>(20);
    ASSERT_TRUE(a && experiment);
    // Raw pointers taken before any replacement stand in for other objects that refer to nested
    // records.
    Trait* first = a->traits[0].get();
    Trait* second = a->traits[1].get();
    ExperimentDescriptionProvider provider;

    // The list grows from two to three: powers 7 and 8 go into the existing records and 9 needs a
    // new one.
    provider.ReplaceDescriptions(*experiment, *experiment->FindVariant("Longer"));
    ASSERT_EQ(a->traits.size(), 3u);
    EXPECT_EQ(a->traits[0].get(), first);  // the shared part is filled in place
    EXPECT_EQ(a->traits[1].get(), second);
    EXPECT_EQ(first->power, 7);
    EXPECT_EQ(a->traits[2]->power, 9);
    // Shrinking back to two drops the third record, the first of those counted as retired below.
    provider.RestoreDescriptionReplacements();
    ASSERT_EQ(a->traits.size(), 2u);
    EXPECT_EQ(a->traits[0].get(), first);
    EXPECT_EQ(first->power, 1);
    EXPECT_EQ(second->power, 2);

    provider.ReplaceDescriptions(*experiment, *experiment->FindVariant("None"));
    EXPECT_TRUE(a->traits.empty());
    // The dropped records are retired, not freed: what pointed at them still reads them.
    EXPECT_EQ(first->power, 1);
    EXPECT_EQ(second->power, 2);
    // One record from restoring the longer list and two from emptying it make at least three.
    EXPECT_GE(db.RetiredCount(), 3u);
    // The saved JSON rebuilds both elements, although the list was empty at this point.
    provider.RestoreDescriptionReplacements();
    ASSERT_EQ(a->traits.size(), 2u);
    EXPECT_EQ(a->traits[1]->power, 2);
    // This test has no fixture to clear the global instance. The pointers taken above must not be
    // used after this.
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace brenmoor::description_test
