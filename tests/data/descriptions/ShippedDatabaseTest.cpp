// The database shipped with the game must index and every record in it must load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/descriptions/DescriptionDatabase.h"
#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

TEST(ShippedDatabaseTest, IndexesAndEveryRecordLoads) {
    engine::AssetStore assets(brenmoor::testing::SourceDir().string() + "/assets");
    std::string text = assets.ReadText(DescriptionDatabase::Address);
    std::unique_ptr<DescriptionDatabase> db;
    ASSERT_NO_THROW(db = DescriptionDatabase::FromJson(text, &assets));
    EXPECT_GE(db->version, 1);
    // Capture starts after indexing, so the zero expected at the end concerns messages logged
    // while records load.
    engine::LogCapture capture;
    // Links are taken by non-const reference because loading stores the record in the link. Asking
    // for the base class Description accepts every record type.
    for (DescriptionLink& link : db->links) {
        EXPECT_NE(db->TryLoadDescription(link, engine::ClassOf<Description>()), nullptr) << link.id << " " << link.path;
        EXPECT_EQ(link.description->id, link.id) << link.path;
    }
    // The first message is read only when there is one, as the list may be empty.
    EXPECT_EQ(capture.Count(), 0u) << (capture.Count() ? capture.Messages()[0] : "");
}

}  // namespace
}  // namespace brenmoor
