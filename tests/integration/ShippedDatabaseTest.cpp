/*
 * Reads the shipped description database from the source tree and checks it against the class
 * registry. The first test walks the raw JSON, so a bad class name is reported by name without the
 * database having to load. The second builds the database and loads a record through every link,
 * comparing the result with what the link promised.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/Json.h"
#include "engine/reflection/Reflection.h"
#include "support/TestPaths.h"

using namespace brenmoor;

namespace {

const char* const kShippedDatabase = "assets/BalanceData/DescriptionDatabase.json";

// Every "_t" anywhere in a value.
void CollectTypeTags(const JsonValue& value, std::vector<std::string>& out) {
    if (value.IsObject()) {
        for (const auto& [key, member] : value.AsObject()) {
            if (key == "_t" && member.IsString()) out.push_back(member.AsString());
            // Recursing after recording is harmless for a string member, which is neither object
            // nor array, and it still reaches tags nested inside a tagged object.
            CollectTypeTags(member, out);
        }
    } else if (value.IsArray()) {
        for (const JsonValue& element : value.AsArray()) CollectTypeTags(element, out);
    }
}

}  // namespace

// A class named in the configuration but registered nowhere in the program (its definition
// dropped by the linker, or never written) would break the database at start-up.
TEST(ShippedDatabase, EveryClassItNamesIsRegistered) {
    const std::string text = brenmoor::testing::ReadSourceFile(kShippedDatabase);
    ASSERT_FALSE(text.empty());
    const JsonValue root = Json::Deserialize(text);
    const JsonValue* links = root.Find("links");
    ASSERT_TRUE(links && links->IsArray());
    ASSERT_FALSE(links->AsArray().empty());
    for (const JsonValue& link : links->AsArray()) {
        const JsonValue* typeName = link.Find("typeName");
        ASSERT_TRUE(typeName && typeName->IsString());
        const std::string& name = typeName->AsString();
        const engine::ClassInfo* cls = engine::ClassRegistry::Find(name);
        // A link may give either the registered name or the short one, while the "_t" tags further
        // down must match through Find alone.
        if (!cls) cls = engine::ClassRegistry::FindByShortName(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_TRUE(cls->IsA(engine::ClassOf<Description>())) << name;
        EXPECT_FALSE(cls->IsAbstract()) << name;
    }
    std::vector<std::string> tags;
    CollectTypeTags(root, tags);
    // Without this, an empty tag list would let the loop below pass having checked nothing.
    ASSERT_FALSE(tags.empty());
    for (const std::string& tag : tags) EXPECT_NE(engine::ClassRegistry::Find(tag), nullptr) << tag;
}

TEST(ShippedDatabase, EveryRecordLoadsAsItsLinksClass) {
    auto db = DescriptionDatabase::FromJson(brenmoor::testing::ReadSourceFile(kShippedDatabase));
    ASSERT_FALSE(db->links.empty());
    for (DescriptionLink& link : db->links) {
        // Asking for the base Description accepts a record of any derived class, so the exact
        // class is compared separately, by the address of its class info.
        Description* d = db->TryLoadDescription(link, engine::ClassOf<Description>());
        ASSERT_NE(d, nullptr) << link.path;
        EXPECT_EQ(&d->GetClassInfo(), link.type()) << link.path;
        EXPECT_EQ(d->id, link.id) << link.path;
    }
}
