/*
 * Swaps the shared description database for one parsed from the fixture JSON and clears it again
 * on destruction. The lookups go through that shared instance, not through a member, so they work
 * only while the installing object lives, and two such objects should not overlap: the first to go
 * clears the database for both.
 */
#pragma once
// A small description database of items for the tests, read from the fixture file.
#include <fstream>
#include <sstream>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "support/TestPaths.h"

namespace brenmoor::test {

inline std::string ReadFixture(const std::string& name) {
    return testing::ReadSourceFile("tests/data/fixtures/" + name);
}

// Installs the fixture database for the test's life and restores none afterwards.
class ItemTestDatabase {
public:
    ItemTestDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(ReadFixture("ItemsDatabase.json")));
        // Restarted here and in the destructor, so that ids made in one test do not shift those of
        // the next.
        UniqueIdCreator::Reset();
    }
    ~ItemTestDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    // A copy's destructor would clear the shared database while the original is still in use.
    ItemTestDatabase(const ItemTestDatabase&) = delete;
    ItemTestDatabase& operator=(const ItemTestDatabase&) = delete;

    const ItemDescription& Item(int id) const {
        const ItemDescription* d = FindItemDescription(id);
        // Names the missing id, so a gap in the fixture fails with a readable message.
        if (d == nullptr) throw std::runtime_error("fixture has no item description " + std::to_string(id));
        return *d;
    }
    template <typename T>
    const T& Get(int id) const {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
};

// Unscoped, so that a name can be passed straight to Item or Get as an int. The values must stay
// equal to the ids in the fixture file.
enum FixtureId : int {
    kPaidGems = 10029,
    kPromoGems = 10030,
    kChallengeTokens = 10032,
    kCoins = 20001,
    kCappedStack = 20002,
    kPermanentStack = 20003,
    kHat = 20004,
    kFreeHat = 20005,
    kLinkedCoins = 20006,
    kMagnet = 20007,
    kGhost = 20008,
    kPlayerProfile = 20009,
    kPlayerLevel = 20010,
    kGameStatistics = 20011,
    kIapTransactions = 20012,
    kTaskBoard = 20013,
    kWeeklyChallenge = 20014,
    kQueuedChest = 20015,
    kFanVip = 20016,
    kStarterBucket = 20017,
    kTutorialState = 20018,
    kFirstMatchTutorial = 20019,
    kIconItem = 20020,
    kPricedHat = 20021,
    kDeathMatchMode = 20022,
    kViperSkin = 20030,
    kGreenColor = 20031,
    kGoldColor = 20032,
    kSpikeSegment = 20033,
    kDefaultSkin = 20034,
    kGoldenSkin = 20035,
    kDefaultProfile = 10006,
};

}  // namespace brenmoor::test
