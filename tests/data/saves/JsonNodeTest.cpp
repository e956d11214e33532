/*
 * Checks the JSON text reader and writer, and the mapping that carries reflected node classes to
 * JSON and back. The small classes at the top are registered so that a "_t" entry in a text can
 * select them by name, and they cover plain, optional, nested, abstract and unrelated types. Most
 * direct checks work on JsonValue trees, while the node tests go from object to text and back
 * through ToJSONString and Create. Two outcomes are kept apart throughout: a value that reads as
 * none leaves a field at its default, while one that cannot be converted throws.
 */
#include "data/saves/JsonNode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/time/DateTime.h"

namespace brenmoor::json_node_test {

// Travels as its number, not its name; the gap and the negative value show that the number itself
// is kept rather than a position in the list.
enum class Color : int { Red = 0, Green = 5, Blue = -3 };

// Abstract, so a field of this type can only be filled when "_t" names a concrete subclass. It is
// registered all the same, and asking for it by name yields null.
class Part : public JsonNode {
public:
    int32_t id = 0;
    virtual std::string Kind() const = 0;
    // The fields of a base class are written before those of the derived one: a DoorPart gives
    // "id" and then "open".
    BRENMOOR_REFLECT(Part, JsonNode, id)
};
BRENMOOR_REGISTER_HERE(Part)

class WheelPart : public Part {
public:
    float radius = 1.0f;
    std::string Kind() const override { return "wheel"; }
    BRENMOOR_REFLECT(WheelPart, Part, radius)
};
BRENMOOR_REGISTER_HERE(WheelPart)

class DoorPart : public Part {
public:
    bool open = false;
    std::string Kind() const override { return "door"; }
    BRENMOOR_REFLECT(DoorPart, Part, open)
};
BRENMOOR_REGISTER_HERE(DoorPart)

class OtherNode : public JsonNode {
public:
    int32_t x = 0;
    BRENMOOR_REFLECT(OtherNode, JsonNode, x)
};
// Registered but not derived from Part, so its name in the place of a part is a known class of the
// wrong family.
BRENMOOR_REGISTER_HERE(OtherNode)

struct Extent {
    int32_t w = 0, h = 0;
    // A plain struct, not a node: it is written as an object of its fields with no "_t".
    BRENMOOR_STRUCT(Extent, w, h)
};

// Holds about one field of each kind the mapping handles, so a round trip of this class covers
// them together. Several defaults are not zero, which lets a test tell an untouched field from one
// that was set to zero.
class CarNode : public JsonNode {
public:
    std::string name;
    // Left out of the text when empty, unlike the plain string above it.
    std::optional<std::string> nickname;
    bool electric = false;
    int8_t seats = 4;
    uint16_t doors = 2;
    int64_t mileage = 0;
    uint64_t serial = 0;
    float speed = 0;
    double price = 0;
    Color color = Color::Red;
    std::vector<int32_t> numbers;
    // Three layers with rules of their own: an empty optional leaves the whole field out, a null
    // pointer is written as a null element, and a part carries the "_t" that picks its subclass.
    std::optional<std::vector<std::unique_ptr<Part>>> parts;
    std::map<std::string, int32_t> counts;
    std::unique_ptr<WheelPart> spare;
    std::unique_ptr<OtherNode> other;
    Extent extent;
    // Raw JSON kept as it is, with no class behind it.
    JsonValue extra;
    DateTime createdAt;
    // Written as a text of one character; a longer text is a conversion error.
    char grade = 'A';
    BRENMOOR_REFLECT(CarNode, JsonNode, grade, name, nickname, electric, seats, doors, mileage, serial, speed, price,
                     color, numbers, parts, counts, spare, other, extent, extra, createdAt)
};
BRENMOOR_REGISTER_HERE(CarNode)

class PartHolder : public JsonNode {
public:
    // The optional around the pointer separates a field that was never set from one that holds a
    // pointer.
    std::optional<std::unique_ptr<Part>> part;
    BRENMOOR_REFLECT(PartHolder, JsonNode, part)
};
BRENMOOR_REGISTER_HERE(PartHolder)

// A node class nested in another, as the peers name it: "Outer+Inner".
class Garage : public JsonNode {
public:
    class Bay : public Part {
    public:
        int32_t width = 0;
        std::string Kind() const override { return "bay"; }
        BRENMOOR_REFLECT(Bay, Part, width)
    };
    std::vector<std::unique_ptr<Part>> parts;
    BRENMOOR_REFLECT(Garage, JsonNode, parts)
};
BRENMOOR_REGISTER_HERE(Garage)
using GarageBay = Garage::Bay;
// The alias serves only for registration: the class is still written as "Garage+Bay", not
// "GarageBay".
BRENMOOR_REGISTER_HERE(GarageBay)

TEST(JsonTest, WriterAndReaderTable) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // Text outside ASCII is escaped, so the output is pure ASCII. Floating values use the shortest
    // digits that read back the same at their own width, which is why 0.1f gives "0.1" and not the
    // longer digits of the double nearest to it. Exponents have a sign and at least two digits,
    // and a whole double such as 2.0 loses its point.
    const Case cases[] = {
        {JsonValue("a\"b\nc\xc3\xa9"), R"("a\"b\nc\u00e9")"},
        {JsonValue("\\/\b\f\r\t\x01\x7f"), R"("\\/\b\f\r\t\u0001\u007f")"},
        {JsonValue("\xf0\x9f\x98\x80"), R"("\ud83d\ude00")"},  // beyond the basic plane: a surrogate pair
        {JsonValue("\xe2\x82\xac"), R"("\u20ac")"},
        {JsonValue(0.1), "0.1"},
        {JsonValue(2.0), "2"},
        {JsonValue(0.1f), "0.1"},
        {JsonValue(-1.5e-7), "-1.5E-07"},
        {JsonValue(1e20), "1E+20"},
        {JsonValue(123456789012345.0), "123456789012345"},
        {JsonValue(0.0001), "0.0001"},
        {JsonValue(0.00001), "1E-05"},  // below 0.0001: exponent form
        {JsonValue(0.00012345), "0.00012345"},
        {JsonValue(1e15), "1000000000000000"},
        {JsonValue(1e17), "1E+17"},  // more integer digits than 17
        {JsonValue(1234567890123456789.0), "1.2345678901234568E+18"},
        {JsonValue(-0.0), "-0"},
        {JsonValue(16777216.0f), "16777216"},
        {JsonValue(1e9f), "1E+09"},  // more integer digits than 9
        {JsonValue(1.5e-5f), "1.5E-05"},
        {JsonValue(3.4028235e38f), "3.4028235E+38"},
        {JsonValue(int64_t{-9223372036854775807 - 1}), "-9223372036854775808"},
        {JsonValue(uint64_t{18446744073709551615u}), "18446744073709551615"},
        {JsonValue(JsonValue::Array{JsonValue(1), JsonValue(), JsonValue(true)}), "[1,null,true]"},
        {JsonValue(JsonValue::Object{{"k", JsonValue(false)}, {"n", JsonValue(JsonValue::Object{})}}),
         R"({"k":false,"n":{}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.text);
    // A byte that is no UTF-8 is escaped as a lone low surrogate, never passed through raw.
    EXPECT_EQ(Json::Serialize(JsonValue("a\xff")), R"("a\udcff")");
    // Keys that differ only in malformed bytes stay apart through a write and a read.
    const JsonValue keyed(JsonValue::Object{{"k\xff", JsonValue(1)}, {"k\xfe", JsonValue(2)}, {"k\xc3", JsonValue(3)}});
    const JsonValue back = Json::Deserialize(Json::Serialize(keyed));
    EXPECT_EQ(back, keyed);
    std::map<std::string, int32_t> counts{{"a\xff", 1}, {"a\xfe", 2}};
    std::map<std::string, int32_t> read;
    // The whole path of a map field: map to tree, tree to text, text to tree, tree to map.
    JsonMapping::GetFieldValue(&read, engine::TypeOf<std::map<std::string, int32_t>>(),
                               Json::Deserialize(Json::Serialize(JsonMapping::SerializeField(
                                   &counts, engine::TypeOf<std::map<std::string, int32_t>>()))));
    // Had both bad bytes become the same replacement character, the second key would have
    // overwritten the first and one entry would remain.
    EXPECT_EQ(read, counts);
    // Other lone surrogates still read as the replacement character.
    EXPECT_EQ(Json::Deserialize(R"("\udc12")").AsString(), "\xef\xbf\xbd");
    // JSON has no number for this value, and writing null keeps the text readable.
    EXPECT_EQ(Json::Serialize(JsonValue(std::nan(""))), "null");
}

TEST(JsonTest, ReaderTable) {
    JsonValue v = Json::Deserialize(R"([1, 1.5, true, null, "x"])");
    ASSERT_TRUE(v.IsArray());
    ASSERT_EQ(v.AsArray().size(), 5u);
    // Integers and doubles stay distinct kinds: a point makes the number a double.
    EXPECT_TRUE(v.AsArray()[0].IsInt());
    EXPECT_EQ(v.AsArray()[0].AsInt(), 1);
    EXPECT_TRUE(v.AsArray()[1].IsDouble());
    EXPECT_EQ(v.AsArray()[1].AsDouble(), 1.5);
    EXPECT_EQ(v.AsArray()[2], JsonValue(true));
    EXPECT_TRUE(v.AsArray()[3].IsNull());
    EXPECT_EQ(v.AsArray()[4], JsonValue("x"));

    struct Case {
        const char* text;
        JsonValue expected;
    };
    // Two kinds of failure appear here. Broken structure makes the whole result null, while a
    // malformed or too large number becomes zero and the rest can still be read. The point decides
    // the kind of that zero: "12x" gives an integer, "1.2.3" a double.
    const Case cases[] = {
        {"", JsonValue()},
        {"   ", JsonValue()},
        {R"("\ud83d\ude00\u00E9\/\q")", JsonValue("\xf0\x9f\x98\x80\xc3\xa9/")},  // unknown escape dropped
        {R"("\ud83d")", JsonValue("\xef\xbf\xbd")},                               // lone surrogate
        {"1e3", JsonValue(1000.0)},
        {"-12", JsonValue(int64_t{-12})},
        {"12x", JsonValue(int64_t{0})},  // not a number: 0 of its kind
        {"1.2.3", JsonValue(0.0)},
        {"99999999999999999999", JsonValue(int64_t{0})},
        {"18446744073709551615", JsonValue(int64_t{0})},  // beyond the 64-bit signed range
        {"9223372036854775807", JsonValue(int64_t{9223372036854775807})},
        {"nope", JsonValue()},
        {R"({"a":1,"b":0,"a":2})", JsonValue(JsonValue::Object{{"a", JsonValue(2)}, {"b", JsonValue(0)}})},  // a map
        {R"({a:1})", JsonValue()},       // key not a string
        {R"({"a" 1})", JsonValue()},     // missing colon
        {R"({"a":[1,2})", JsonValue()},  // unterminated
        {R"("open)", JsonValue()},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::Deserialize(c.text), c.expected) << c.text;
    EXPECT_EQ(Json::Deserialize(R"({"a":1,"a":2})").Find("a")->AsInt(), 2);  // the last one counts
    std::string many = "{";
    // Forty entries over twenty names, so each name comes twice: k3 is 3 at first and 23 when i
    // reaches 23. With "end" that leaves 21 keys.
    for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
    many += "\"end\":0}";
    JsonValue big = Json::Deserialize(many);
    ASSERT_EQ(big.AsObject().size(), 21u);
    EXPECT_EQ(big.Find("k3")->AsInt(), 23);

    std::string deep(Json::MaxDepth + 5, '[');
    EXPECT_TRUE(Json::Deserialize(deep).IsNull());
    // Nesting of exactly MaxDepth is still accepted.
    std::string ok(Json::MaxDepth, '[');
    ok += std::string(Json::MaxDepth, ']');
    EXPECT_TRUE(Json::Deserialize(ok).IsArray());
}

TEST(JsonNodeTest, EveryFieldKindRoundTrips) {
    CarNode car;
    car.name = "q\"uote\nline\xc3\xa9\xf0\x9f\x98\x80";
    car.nickname = "nick";
    car.electric = true;
    car.grade = 'B';
    car.seats = -7;
    car.doors = 65535;
    // One past 2^53 in size, which a double cannot hold, so the value survives only if integers
    // never pass through one.
    car.mileage = -9007199254740993;
    // The largest value that can come back: the reader takes integers as signed 64-bit, and
    // anything above this reads as 0.
    car.serial = 9223372036854775807u;
    car.speed = 0.1f;
    car.price = 1e21;
    car.color = Color::Blue;
    car.numbers = {1, -2, 3};
    car.parts.emplace();
    // Two different subclasses and a null in one list: the elements must keep their classes, and
    // the null must keep its place.
    car.parts->push_back(std::make_unique<WheelPart>());
    car.parts->push_back(std::make_unique<DoorPart>());
    car.parts->push_back(nullptr);
    static_cast<DoorPart&>(*(*car.parts)[1]).open = true;
    (*car.parts)[1]->id = 9;
    car.counts = {{"a", 1}, {"b", 2}};
    car.spare = std::make_unique<WheelPart>();
    car.spare->radius = 2.5f;
    car.extent = {3, 4};
    car.extra = JsonValue(JsonValue::Array{JsonValue("raw"), JsonValue(1)});
    // A whole second in UTC, because the written form has no fraction and is read back as UTC; any
    // other date would not compare equal afterwards.
    car.createdAt = DateTime(2024, 2, 29, 13, 14, 15, DateTimeKind::Utc);

    std::string text = car.ToJSONString();
    // Finds the first blank of the whole text, so one written after any earlier colon or comma
    // would fail here.
    EXPECT_EQ(text.find(' '), text.find("13:14:15") - 1);  // the only blank is inside the date's text
    // A reverse search limited to position 0 tests for a prefix: "_t" has to come first.
    EXPECT_EQ(text.rfind(R"({"_t":"CarNode",)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("color":-3)"), std::string::npos);
    EXPECT_NE(text.find(R"("grade":"B")"), std::string::npos);
    EXPECT_NE(text.find(R"("speed":0.1,)"), std::string::npos);
    EXPECT_NE(text.find(R"("extent":{"w":3,"h":4})"), std::string::npos);
    EXPECT_NE(text.find(R"("createdAt":"02/29/2024 13:14:15")"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"other\""), std::string::npos);  // none: left out
    // One call writes text straight from the node, the other builds a tree that is then written;
    // the results must match to the byte.
    EXPECT_EQ(Json::Serialize(car.ToDictionary()), text);  // both writers agree

    auto back = JsonNode::Create<CarNode>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, car.name);
    EXPECT_EQ(back->nickname, "nick");
    EXPECT_TRUE(back->electric);
    EXPECT_EQ(back->grade, 'B');
    EXPECT_EQ(back->seats, -7);
    EXPECT_EQ(back->doors, 65535);
    EXPECT_EQ(back->mileage, car.mileage);
    EXPECT_EQ(back->serial, car.serial);
    EXPECT_EQ(back->speed, 0.1f);
    EXPECT_EQ(back->price, 1e21);
    EXPECT_EQ(back->color, Color::Blue);
    EXPECT_EQ(back->numbers, car.numbers);
    ASSERT_TRUE(back->parts.has_value());
    // The null element still counts, so the indexes below match those of the original list.
    ASSERT_EQ(back->parts->size(), 3u);
    EXPECT_EQ((*back->parts)[0]->Kind(), "wheel");
    EXPECT_EQ((*back->parts)[1]->Kind(), "door");
    EXPECT_EQ((*back->parts)[1]->id, 9);
    EXPECT_TRUE(static_cast<DoorPart&>(*(*back->parts)[1]).open);
    EXPECT_EQ((*back->parts)[2], nullptr);
    EXPECT_EQ(back->counts, car.counts);
    ASSERT_NE(back->spare, nullptr);
    EXPECT_EQ(back->spare->radius, 2.5f);
    EXPECT_EQ(back->other, nullptr);
    EXPECT_EQ(back->extent.h, 4);
    EXPECT_EQ(back->extra, car.extra);
    EXPECT_EQ(back->createdAt, car.createdAt);
    EXPECT_EQ(back->createdAt.Kind(), DateTimeKind::Utc);
    // Writing the copy again gives the same text, which also covers fields not compared one by one
    // above.
    EXPECT_EQ(back->ToJSONString(), text);

    // Through the class "_t" names.
    std::unique_ptr<JsonNode> any = JsonNode::Create(text);
    // Create without a class returns the base pointer, so the cast is what proves the right class
    // was made.
    ASSERT_NE(dynamic_cast<CarNode*>(any.get()), nullptr);
}

TEST(JsonNodeTest, TypeNamesAreTheBareClassNames) {
    // Written bare, nested classes joined to their outer class by "+".
    Garage garage;
    // Held by its own type while its fields are set, then moved into a list of Part pointers,
    // where only "_t" can tell a reader which class it was.
    auto bay = std::make_unique<Garage::Bay>();
    bay->id = 3;
    bay->width = 7;
    garage.parts.push_back(std::move(bay));
    const std::string text = garage.ToJSONString();
    EXPECT_EQ(text, R"({"_t":"Garage","parts":[{"_t":"Garage+Bay","id":3,"width":7}]})");

    // Read back by those names, the nested subclass keeping its fields.
    for (const std::string& typed :
         {text, std::string(R"({"_t":"Garage","parts":[{"_t":"Garage+Bay","id":3,"width":7}]})")}) {
        auto read = JsonNode::Create(typed);
        ASSERT_NE(read, nullptr);
        auto* g = dynamic_cast<Garage*>(read.get());
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->parts.size(), 1u);
        // A Bay read as some other class would give null here.
        auto* b = dynamic_cast<Garage::Bay*>(g->parts[0].get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->id, 3);
        EXPECT_EQ(b->width, 7);
    }
    // The dotted full names of earlier installs are still read.
    auto legacy = JsonNode::Create<Garage>(
        R"({"_t":"brenmoor.json_node_test.Garage","parts":[{"_t":"brenmoor.json_node_test.Garage.Bay","width":2}]})");
    // The older form joins the nested class with a dot as well, "Garage.Bay", so the reader has to
    // match both spellings to one class.
    ASSERT_NE(legacy, nullptr);
    ASSERT_EQ(legacy->parts.size(), 1u);
    auto* lb = dynamic_cast<Garage::Bay*>(legacy->parts[0].get());
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(lb->width, 2);
    auto door = JsonNode::Create(R"({"_t":"DoorPart","open":true})");
    ASSERT_NE(dynamic_cast<DoorPart*>(door.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<DoorPart*>(door.get())->open);
}

TEST(JsonNodeTest, AbsentAndNoneFieldsKeepDefaults) {
    CarNode car;
    std::string text = car.ToJSONString();
    EXPECT_EQ(text.find("nickname"), std::string::npos);
    EXPECT_EQ(text.find("parts"), std::string::npos);
    // An empty list that is not optional is still written, so a reader can tell it from a field
    // that was left out.
    EXPECT_NE(text.find(R"("numbers":[])"), std::string::npos);

    // Null counts as absent: seats stays 4 instead of turning into 0. An unknown key is skipped,
    // and an integer is accepted for a float field.
    auto back = JsonNode::Create<CarNode>(R"({"seats":null,"unknown":5,"speed":2})");
    EXPECT_EQ(back->seats, 4);
    EXPECT_EQ(back->speed, 2.0f);
    EXPECT_FALSE(back->nickname.has_value());

    // A value that reads as none (an abstract class without a usable "_t") leaves the field.
    PartHolder holder;
    // Filled beforehand, so the check can tell a field that was left alone from one that was
    // cleared.
    holder.part.emplace(std::make_unique<WheelPart>());
    holder.Initialize(R"({"part":{"id":3}})");
    ASSERT_TRUE(holder.part.has_value());
    ASSERT_NE(*holder.part, nullptr);
    EXPECT_EQ((*holder.part)->Kind(), "wheel");
}

TEST(JsonNodeTest, CreateErrorsCarryTheExactMessages) {
    try {
        JsonNode::Create("[]");
        // Reached only if nothing was thrown; without it the test would pass when the error is
        // missing.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "'[]' could not be deserialized.");
    }
    try {
        // An object without "_t" has its own message, apart from that of text which is no object
        // at all.
        JsonNode::Create("{}");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     "'{}' doesn't contain the field '_t' that determines the type of the object to deserialize.");
    }
    EXPECT_THROW(JsonNode::Create(""), ArgumentError);
    // A "_t" that is present but leads to no class that can be made gives null, while a missing
    // one throws, so callers have to handle both.
    EXPECT_EQ(JsonNode::Create(R"({"_t":"no.Such"})"), nullptr);
    EXPECT_EQ(JsonNode::Create(R"({"_t":"Part"})"), nullptr);  // abstract
    EXPECT_EQ(JsonNode::Create(R"({"_t":"JsonNode"})"), nullptr);
    EXPECT_EQ(JsonNode::Create(R"({"_t":5})"), nullptr);
}

TEST(JsonNodeTest, KnownClassReadingAndTypeKeySafety) {
    // When the caller names the class, text that holds no object yields a node with its defaults
    // instead of an error.
    EXPECT_NE(JsonNode::Create<CarNode>(""), nullptr);
    EXPECT_NE(JsonNode::Create<CarNode>("[1]"), nullptr);
    EXPECT_EQ(JsonNode::Create<Part>(""), nullptr);  // abstract: nothing to make

    // A nested "_t" naming an unrelated or unknown class is read as the declared class.
    auto car = JsonNode::Create<CarNode>(R"({"spare":{"_t":"DoorPart","radius":3},"other":{"_t":"nope","x":4},)"
                                         R"("parts":[{"_t":"OtherNode"},{"_t":"WheelPart","id":2}]})");
    // DoorPart is registered but is no WheelPart. Making it would put an object of the wrong class
    // behind a typed pointer, so the declared class is made and the fields are read into that.
    ASSERT_NE(car->spare, nullptr);
    EXPECT_EQ(car->spare->radius, 3.0f);
    ASSERT_NE(car->other, nullptr);
    EXPECT_EQ(car->other->x, 4);
    ASSERT_EQ(car->parts->size(), 2u);
    // The unusable element becomes null and is not dropped, so the wheel after it stays at index
    // 1.
    EXPECT_EQ((*car->parts)[0], nullptr);  // abstract declared class without a usable "_t"
    EXPECT_EQ((*car->parts)[1]->id, 2);

    // A subclass named at the top is honoured.
    auto part = JsonNode::Create<Part>(R"({"_t":"DoorPart","open":true})");
    // Part itself cannot be made, so a result here shows that the name in the text was used.
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Kind(), "door");
}

TEST(JsonNodeTest, ConversionsAndTheirFailures) {
    auto car =
        JsonNode::Create<CarNode>(R"({"seats":"12","doors":2.5,"name":7,"electric":1,"price":"1.25","color":5})");
    // A number inside a text is converted to the field's type, and further down a number becomes
    // the text of a string field.
    EXPECT_EQ(car->seats, 12);
    // 2.5 lies midway between 2 and 3 and goes to the even one.
    EXPECT_EQ(car->doors, 2);  // halves round to even
    EXPECT_EQ(car->name, "7");
    EXPECT_TRUE(car->electric);
    EXPECT_EQ(car->price, 1.25);
    EXPECT_EQ(car->color, Color::Green);

    // Values outside the field's range (300 in an int8_t, -1 in an unsigned field), JSON of the
    // wrong shape, an enum given by name, dates that cannot be read and a character text that is
    // too long. Each is an error; none is clamped or replaced by a default.
    const char* failing[] = {
        R"({"seats":300})",   R"({"doors":-1})",    R"({"seats":"x"})",
        R"({"numbers":{}})",  R"({"counts":[1]})",  R"({"spare":5})",
        R"({"name":[1]})",    R"({"color":"Red"})", R"({"createdAt":"not a date"})",
        R"({"createdAt":5})", R"({"grade":"AB"})",
    };
    for (const char* text : failing) EXPECT_THROW(JsonNode::Create<CarNode>(text), JsonConversionError) << text;

    // Initialize leaves the node as it is on text that is not an object.
    CarNode node;
    node.seats = 1;
    // An array has no fields to apply, so the 1 set just before must survive.
    node.Initialize("[1,2]");
    EXPECT_EQ(node.seats, 1);
    node.Initialize(R"({"seats":2})");
    EXPECT_EQ(node.seats, 2);
}

TEST(JsonNodeTest, DatesTravelAsTheGeneralFormInUtc) {
    // Written as "MM/dd/yyyy HH:mm:ss" of the instant in UTC (a local date is converted first,
    // fractions of a second are not part of the form).
    CarNode car;
    // The 250 milliseconds are there to be dropped: the text below ends at the whole second.
    car.createdAt = DateTime(2024, 1, 15, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_NE(car.ToJSONString().find(R"("createdAt":"01/15/2024 13:45:30")"), std::string::npos);
    EXPECT_EQ(Json::Serialize(JsonNode::SerializeField(car.createdAt)), R"("01/15/2024 13:45:30")");
    // Same instant, now as a local date, so the writer has to convert it back to UTC before
    // formatting.
    car.createdAt = DateTime(2024, 1, 15, 13, 45, 30, DateTimeKind::Utc).ToLocalTime();
    auto back = JsonNode::Create<CarNode>(car.ToJSONString());
    EXPECT_EQ(back->createdAt, DateTime(2024, 1, 15, 13, 45, 30, DateTimeKind::Utc));
    EXPECT_EQ(back->createdAt.Kind(), DateTimeKind::Utc);

    // Read back as UTC whatever the device's zone; the round-trip form is still understood.
    auto read = JsonNode::Create<CarNode>(R"({"createdAt":"02/29/2024 13:14:15"})");
    EXPECT_EQ(read->createdAt, DateTime(2024, 2, 29, 13, 14, 15, DateTimeKind::Utc));
    EXPECT_EQ(read->createdAt.Kind(), DateTimeKind::Utc);
    read = JsonNode::Create<CarNode>(R"({"createdAt":"2024-02-29T13:14:15.5Z"})");
    // The other form carries fractions, so ".5" arrives as 500 milliseconds.
    EXPECT_EQ(read->createdAt, DateTime(2024, 2, 29, 13, 14, 15, 500, DateTimeKind::Utc));
    // February 2024 has 29 days; a day that does not exist is an error and does not roll over into
    // March.
    EXPECT_THROW(JsonNode::Create<CarNode>(R"({"createdAt":"02/30/2024 13:14:15"})"), JsonConversionError);
}

TEST(JsonNodeTest, SingleStepsOfTheMapping) {
    EXPECT_EQ(JsonNode::GetFieldValue<int16_t>(JsonValue(12)), int16_t{12});
    // Null reads as an empty optional, the "none" that makes Initialize leave a field at its
    // default.
    EXPECT_EQ(JsonNode::GetFieldValue<int16_t>(JsonValue()), std::nullopt);
    EXPECT_EQ(JsonNode::GetFieldValue<Color>(JsonValue(-3)), Color::Blue);
    // Out of range is an error, not none: 300 does not fit in an int8_t.
    EXPECT_THROW(JsonNode::GetFieldValue<int8_t>(JsonValue(300)), JsonConversionError);
    auto part = JsonNode::GetFieldValue<std::unique_ptr<Part>>(Json::Deserialize(R"({"_t":"DoorPart","open":true})"));
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ((*part)->Kind(), "door");
    EXPECT_EQ(JsonNode::GetFieldValue<std::unique_ptr<Part>>(Json::Deserialize("{}")), std::nullopt);  // abstract

    // A null element becomes the type's zero value instead of being skipped, so positions in the
    // list hold.
    std::vector<double> list = JsonNode::CreateJSONNodeList<double>(Json::Deserialize("[1,2.5,null]").AsArray());
    EXPECT_EQ(list, (std::vector<double>{1.0, 2.5, 0.0}));
    auto map = JsonNode::CreateJSONNodeDictionary<std::map<std::string, int32_t>>(
        Json::Deserialize(R"({"a":1,"b":2,"a":3})").AsObject());
    EXPECT_EQ(map, (std::map<std::string, int32_t>{{"a", 3}, {"b", 2}}));
    // With no map type given, the values stay raw JSON.
    auto raw = JsonNode::CreateJSONNodeDictionary(Json::Deserialize(R"({"k":[true]})").AsObject());
    EXPECT_EQ(raw.at("k"), Json::Deserialize("[true]"));

    EXPECT_EQ(Json::Serialize(JsonNode::SerializeField(Color::Green)), "5");
    // An empty optional inside a list is written as null to hold its position, whereas an empty
    // optional field of a node is left out of the text.
    EXPECT_EQ(Json::Serialize(JsonNode::SerializeList(std::vector<std::optional<int32_t>>{1, std::nullopt})),
              "[1,null]");
    EXPECT_EQ(Json::Serialize(JsonNode::SerializeDictionary(std::map<std::string, float>{{"x", 0.5f}})),
              R"({"x":0.5})");
    DoorPart door;
    // A node passed by value rather than by pointer still gets its "_t".
    EXPECT_EQ(Json::Serialize(JsonNode::SerializeField(door)), R"({"_t":"DoorPart","id":0,"open":false})");
    EXPECT_TRUE(JsonNode::SerializeField(std::optional<int32_t>()).IsNull());
}

}  // namespace brenmoor::json_node_test

namespace brenmoor::json_node_test {

// Damaged text never crashes a reader: every prefix and many single-byte changes of a full node.
TEST(JsonNodeTest, DamagedTextFailsCleanly) {
    // Filled so that the text holds nested nodes, a map and raw JSON, which gives the damage below
    // brackets, quotes and colons at several depths to hit.
    CarNode car;
    car.parts.emplace();
    car.parts->push_back(std::make_unique<DoorPart>());
    car.counts = {{"k", 1}};
    car.extra = JsonValue(JsonValue::Object{{"deep", JsonValue(JsonValue::Array{JsonValue(1.5)})}});
    const std::string text = car.ToJSONString();
    // Reads a text both ways, with the class given and with the class taken from "_t". Only the
    // errors each way may raise are caught; any other exception escapes and fails the test.
    auto tryRead = [](const std::string& t) {
        try {
            (void)JsonNode::Create<CarNode>(t);
        } catch (const JsonConversionError&) {}
        try {
            (void)JsonNode::Create(t);
        } catch (const ArgumentError&) {
        } catch (const JsonConversionError&) {}
    };
    // Runs from the empty text to the complete one, both included.
    for (size_t n = 0; n <= text.size(); ++n) tryRead(text.substr(0, n));
    const char replacements[] = {'"', '{', '}', '[', ']', ':', ',', '\\', 'x', '9', '-', '\0'};
    // Each position is damaged once, with the replacements taken in turn: of the 12, position 0
    // gets the quote and position 13 the opening brace. A replacement may equal the byte it
    // replaces, in which case the text is read unchanged.
    for (size_t i = 0; i < text.size(); ++i) {
        std::string damaged = text;
        damaged[i] = replacements[i % sizeof replacements];
        tryRead(damaged);
    }
    // There is no value to compare: reaching this point without a crash or a foreign exception is
    // the result.
    SUCCEED();
}

}  // namespace brenmoor::json_node_test
