// A parsed document keeps its arrays and objects in one arena owned by its root: values taken
// out of it, kept after it, or changed inside it must stay whole (the sanitizer build checks
// that nothing points into a freed arena).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/saves/Json.h"

namespace brenmoor {
namespace {

const char* const kText =
    R"({"_t":"LocalUserNode","userId":"a text longer than the short-string room",)"
    R"("items":[{"_t":"ItemNode","id":1,"components":[{"_t":"StackableComponentNode","count":3}]},)"
    R"({"_t":"ItemNode","id":2,"components":[]}],"empty":{},"n":[1,2.5,true,null]})";

TEST(JsonDocumentTest, ValuesTakenOutOutliveTheDocument) {
    JsonValue items;
    JsonValue::Object components;
    std::string longText;
    JsonValue copied;
    {
        JsonValue doc = Json::Deserialize(kText);
        ASSERT_TRUE(doc.IsObject());
        items = std::move(const_cast<JsonValue&>(*doc.Find("items")));
        components = std::move(items.AsArray()[0].AsObject()[2].second.AsArray()[0].AsObject());
        longText = doc.Find("userId")->AsString();
        copied = doc;
        EXPECT_EQ(Json::Serialize(copied), Json::Serialize(doc));
    }
    ASSERT_TRUE(items.IsArray());
    ASSERT_EQ(items.AsArray().size(), 2u);
    EXPECT_EQ(items.AsArray()[1].Find("id")->AsInt(), 2);
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0].second.AsString(), "StackableComponentNode");
    EXPECT_EQ(longText, "a text longer than the short-string room");
    EXPECT_EQ(copied.Find("n")->AsArray()[1].AsDouble(), 2.5);

    // The root itself moves with its arena, and a moved document reads the same.
    JsonValue doc = Json::Deserialize(kText);
    const std::string text = Json::Serialize(doc);
    JsonValue moved = std::move(doc);
    std::vector<JsonValue> kept;
    kept.push_back(std::move(moved));
    for (int i = 0; i < 20; ++i) kept.push_back(Json::Deserialize(kText));  // the vector moves them
    for (const JsonValue& v : kept) EXPECT_EQ(Json::Serialize(v), text);
}

TEST(JsonDocumentTest, ChangesInsideADocument) {
    JsonValue doc = Json::Deserialize(kText);
    auto& items = const_cast<JsonValue*>(doc.Find("items"))->AsArray();
    items.push_back(Json::Deserialize(R"({"_t":"ItemNode","id":3})"));  // grows out of the arena
    items.insert(items.begin(), JsonValue(int64_t{7}));
    items.erase(items.begin() + 1);
    std::reverse(items.begin(), items.end());
    auto& n = const_cast<JsonValue*>(doc.Find("n"))->AsArray();
    n.resize(6, JsonValue("pad"));
    n[0] = n[5];
    const_cast<JsonValue*>(doc.Find("empty"))->Add("k", JsonValue(JsonValue::Array{JsonValue(1)}));
    EXPECT_EQ(Json::Serialize(doc), R"({"_t":"LocalUserNode","userId":"a text longer than the short-string room",)"
                                    R"("items":[{"_t":"ItemNode","id":3},{"_t":"ItemNode","id":2,"components":[]},7],)"
                                    R"("empty":{"k":[1]},"n":["pad",2.5,true,null,"pad","pad"]})");

    // A value replaced by a part of itself.
    JsonValue nested = Json::Deserialize(R"([[["deep text beyond the short room"]],1])");
    nested = std::move(nested.AsArray()[0]);
    nested = nested.AsArray()[0];
    EXPECT_EQ(Json::Serialize(nested), R"(["deep text beyond the short room"])");
    JsonValue object = Json::Deserialize(R"({"a":{"b":{"c":"a text that needs the heap, surely"}}})");
    object = std::move(const_cast<JsonValue*>(object.Find("a"))->AsObject()[0].second);
    EXPECT_EQ(Json::Serialize(object), R"({"c":"a text that needs the heap, surely"})");
}

TEST(JsonDocumentTest, UnreadableTextsLeaveNothingBehind) {
    // Each fails after containers were made in the arena; the next parse on the thread is whole.
    const char* const broken[] = {
        R"([[1,2],{"a":[3,"four beyond the short-string room"]},)",
        R"({"a":[{"b":{}}],"c":)",
        R"({"a":[1,2],"a":[3],"b":"unterminated)",
        R"([{"k":1},{"k":2},{3}])",
    };
    for (const char* text : broken) {
        EXPECT_TRUE(Json::Deserialize(text).IsNull()) << text;
        EXPECT_EQ(Json::Serialize(Json::Deserialize(kText)), Json::Serialize(Json::Deserialize(kText)));
    }
    // Repeated keys in nested objects keep the last value in the place of the first.
    EXPECT_EQ(
        Json::Serialize(Json::Deserialize(R"({"a":{"x":[1],"y":2,"x":[3,"a long text beyond sixteen"]},"a":{"z":0}})")),
        R"({"a":{"z":0}})");
    EXPECT_EQ(Json::Serialize(Json::Deserialize(R"([{"x":[1],"y":2,"x":[3,"a long text beyond sixteen"]}])")),
              R"([{"x":[3,"a long text beyond sixteen"],"y":2}])");
    // The same in objects too large to compare key by key, with and without a repeat.
    std::string large = "{";
    std::string kept = "{";
    for (int i = 0; i < 40; ++i) {
        const std::string entry = "\"k" + std::to_string(i) + "\":" + std::to_string(i);
        large += (i > 0 ? "," : "") + entry;
        kept += (i > 0 ? "," : "") + (i == 7 ? std::string("\"k7\":[\"last\"]") : entry);
    }
    EXPECT_EQ(Json::Serialize(Json::Deserialize(large + "}")), large + "}");
    EXPECT_EQ(Json::Serialize(Json::Deserialize(large + ",\"k7\":[\"last\"]}")), kept + "}");
}

// A thread keeps the storage of the last large document it freed for its next one: documents
// parsed one after another, kept side by side, outgrowing their first block or moving between
// threads must each stay whole (the sanitizer build also checks that none is freed twice or lost).
TEST(JsonDocumentTest, DocumentsOneAfterAnotherAndAcrossThreads) {
    std::string large = "[";
    for (int i = 0; i < 2000; ++i)
        large += (i > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                 R"(,"name":"a record name longer than sixteen","tags":[1,2.5,true]})";
    large += "]";
    // Far more nodes than its text's size suggests: storage beyond the first block.
    std::string dense = "[";
    for (int i = 0; i < 5000; ++i) dense += "[],";
    dense += "[[1]]]";

    const std::string largeText = Json::Serialize(Json::Deserialize(large));
    const std::string denseText = Json::Serialize(Json::Deserialize(dense));
    ASSERT_EQ(Json::Deserialize(large).AsArray().size(), 2000u);
    ASSERT_EQ(Json::Deserialize(dense).AsArray().size(), 5001u);

    JsonValue b = Json::Deserialize(large);  // the block the last one left
    JsonValue c = Json::Deserialize(large);  // a new one: b holds the kept block
    JsonValue d = Json::Deserialize(dense);
    b = JsonValue();
    JsonValue e = Json::Deserialize(large);  // b's block again
    d = JsonValue();
    EXPECT_EQ(Json::Serialize(c), largeText);
    EXPECT_EQ(Json::Serialize(e), largeText);
    EXPECT_EQ(Json::Serialize(Json::Deserialize(dense)), denseText);

    // Parsed on one thread and freed on another, both ways.
    JsonValue fromThread;
    std::thread([&] { fromThread = Json::Deserialize(large); }).join();
    EXPECT_EQ(Json::Serialize(fromThread), largeText);
    fromThread = JsonValue();
    std::thread([moved = std::move(c)]() mutable { moved = JsonValue(); }).join();
    EXPECT_EQ(Json::Serialize(Json::Deserialize(large)), largeText);
    EXPECT_EQ(Json::Serialize(e), largeText);
}

}  // namespace
}  // namespace brenmoor
