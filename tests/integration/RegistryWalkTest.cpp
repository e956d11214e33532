// Walks every registered class: each is found by the name it writes as "_t", a default object
// written and read back writes the same text, its declared base is its real nearest reflected
// base, and no member of it is left out of its field list unless it is meant to be.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemComponents.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/JsonNode.h"
#include "engine/reflection/Reflection.h"
#include "support/TestPaths.h"

using namespace brenmoor;
using engine::ClassInfo;
using engine::ClassRegistry;

namespace {

// Classes of the game (the walk leaves out the test programs' own classes).
bool IsGameClass(const ClassInfo& cls) {
    const std::string& full = cls.FullName();
    return full.rfind("brenmoor.", 0) == 0 && full.find("test") == std::string::npos;
}

std::vector<const ClassInfo*> GameClasses() {
    std::vector<const ClassInfo*> out;
    for (const ClassInfo* cls : ClassRegistry::All())
        if (IsGameClass(*cls)) out.push_back(cls);
    return out;
}

JsonMappingOptions RecordOptions() {
    JsonMappingOptions options;
    options.writeLink = DescriptionDatabase::WriteDescriptionLink;
    return options;
}

// Public members that are not fields yet, each a known gap: the colour and segment
// description classes the icon components link to are not in the tree yet, and the level's
// box and obstacle outlines hold vector values the record form has no mapping for yet.
struct KnownGap {
    const ClassInfo* owner;
    size_t (*offsetIn)(engine::Reflected& object);
    size_t size;
};

template <class Owner, class M, M Owner::*Member>
size_t OffsetIn(engine::Reflected& object) {
    auto* owner = dynamic_cast<Owner*>(&object);
    return static_cast<size_t>(reinterpret_cast<char*>(&(owner->*Member)) -
                               reinterpret_cast<char*>(object.ReflectSelf()));
}

const std::vector<KnownGap>& KnownGaps() {
    static const std::vector<KnownGap> gaps = {
        {&engine::ClassOf<SnakeColorIconComponentDescription>(),
         &OffsetIn<SnakeColorIconComponentDescription, const SnakeSkinColorDescription*,
                   &SnakeColorIconComponentDescription::snakeColor>,
         sizeof(void*)},
        {&engine::ClassOf<SnakeSegmentIconComponentDescription>(),
         &OffsetIn<SnakeSegmentIconComponentDescription, const SnakeSegmentDescription*,
                   &SnakeSegmentIconComponentDescription::snakeSegment>,
         sizeof(void*)},
        {&engine::ClassOf<LevelDescription>(), &OffsetIn<LevelDescription, Bounds, &LevelDescription::bounds>,
         sizeof(Bounds)},
        {&engine::ClassOf<LevelDescription>(),
         &OffsetIn<LevelDescription, std::vector<Obstacle>, &LevelDescription::obstacles>,
         sizeof(std::vector<Obstacle>)},
    };
    return gaps;
}

}  // namespace

namespace {

// The classes the game's folders declare as made by name (BRENMOOR_REGISTER at the start of a
// line; the few a macro of a header declares are registered with that header), each with the
// file that declares it.
std::vector<std::pair<std::string, std::string>> DeclaredClasses() {
    static const char* const kFolders[] = {"core",         "data", "simulation", "net",  "backend", "services",
                                           "presentation", "ui",   "meta",       "social", "match", "offline",
                                           "menus",        "devtools", "root"};
    const std::regex declaration(R"(^BRENMOOR_REGISTER\((\w+)\))");
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* folder : kFolders) {
        const std::filesystem::path dir = brenmoor::testing::SourceDir() / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, declaration))
                    out.emplace_back(m[1].str(),
                                     std::filesystem::relative(entry.path(), brenmoor::testing::SourceDir()).string());
        }
    }
    return out;
}

}  // namespace

// A program takes from the libraries only the objects it uses: a class is made by name only
// when its folder's registration unit reaches it, whatever this program happens to include.
TEST(RegistryWalk, EveryDeclaredClassIsRegistered) {
    const auto declared = DeclaredClasses();
    ASSERT_GT(declared.size(), 100u);
    for (const auto& [name, file] : declared) {
        const ClassInfo* cls = ClassRegistry::FindByShortName(name);
        EXPECT_TRUE(cls || ClassRegistry::Find(name)) << name << " (" << file << ") is declared but not registered";
    }
}

TEST(RegistryWalk, EveryClassResolvesByItsTypeNameAndRoundTrips) {
    const std::vector<const ClassInfo*> classes = GameClasses();
    ASSERT_GT(classes.size(), 50u);
    const JsonMappingOptions options = RecordOptions();
    size_t walked = 0;
    for (const ClassInfo* cls : classes) {
        SCOPED_TRACE(cls->FullName());
        EXPECT_EQ(ClassRegistry::Find(cls->Name()), cls);
        EXPECT_EQ(ClassRegistry::Find(cls->FullName()), cls);
        // The bare name: no namespace left in it.
        EXPECT_EQ(cls->Name().find('.'), std::string::npos) << cls->Name();
        if (!cls->CanCreate()) continue;
        const bool node = cls->IsA<JsonNode>();
        const bool record = cls->IsA<Description>() || cls->IsA<ItemComponentDescription>();
        if (!node && !record) continue;
        std::unique_ptr<engine::Reflected> made = cls->Create();
        ASSERT_NE(made, nullptr);
        std::string first;
        JsonMapping::WriteObjectText(first, *made, record ? &options : nullptr);
        const JsonValue parsed = Json::Deserialize(first);
        ASSERT_TRUE(parsed.IsObject()) << first;
        EXPECT_EQ(JsonMapping::NamedClass(parsed.AsObject()), cls) << first;
        // Read as the root of its hierarchy, so that "_t" alone picks the class.
        const ClassInfo& declared = node                      ? engine::ClassOf<JsonNode>()
                                    : cls->IsA<Description>() ? engine::ClassOf<Description>()
                                                              : engine::ClassOf<ItemComponentDescription>();
        std::unique_ptr<engine::Reflected> read =
            JsonMapping::CreateObject(parsed.AsObject(), declared, record ? &options : nullptr);
        ASSERT_NE(read, nullptr) << first;
        EXPECT_EQ(&read->GetClassInfo(), cls);
        std::string second;
        JsonMapping::WriteObjectText(second, *read, record ? &options : nullptr);
        EXPECT_EQ(second, first);
        ++walked;
    }
    EXPECT_GT(walked, 30u);
}

// A base written by hand that is not the real one (a skipped intermediate class, another
// hierarchy) makes lookups by class miss records: the reflected is-a must agree with C++'s.
TEST(RegistryWalk, DeclaredBasesAreTheRealBases) {
    const std::vector<const ClassInfo*> classes = GameClasses();
    for (const ClassInfo* cls : classes) {
        if (!cls->CanCreate()) continue;
        std::unique_ptr<engine::Reflected> made = cls->Create();
        for (const ClassInfo* other : classes) {
            EXPECT_EQ(cls->IsA(*other), other->IsInstance(*made))
                << cls->FullName() << " is-a " << other->FullName() << " disagrees with its C++ bases";
        }
    }
}

// Builds each class twice over two different byte patterns: bytes that differ are padding,
// words that point into the class's tables are its table pointers, and every other byte
// must belong to a declared field (or to a member known to be left out).
TEST(RegistryWalk, EveryMemberIsAField) {
    for (const ClassInfo* cls : GameClasses()) {
        if (!cls->CanCreate() || cls->size() == 0) continue;
        SCOPED_TRACE(cls->FullName());
        const size_t words = (cls->size() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        std::vector<std::max_align_t> a(words), b(words);
        std::memset(a.data(), 0xA5, words * sizeof(std::max_align_t));
        std::memset(b.data(), 0x5A, words * sizeof(std::max_align_t));
        engine::Reflected* x = cls->CreateAt(a.data());
        engine::Reflected* y = cls->CreateAt(b.data());
        ASSERT_EQ(x->ReflectSelf(), static_cast<void*>(a.data()));
        const auto* ba = reinterpret_cast<const unsigned char*>(a.data());
        const auto* bb = reinterpret_cast<const unsigned char*>(b.data());
        std::vector<bool> covered(cls->size(), false);
        auto cover = [&](size_t offset, size_t size) {
            for (size_t i = offset; i < offset + size && i < covered.size(); ++i) covered[i] = true;
        };
        for (const engine::FieldInfo& f : cls->Fields()) {
            const size_t offset = static_cast<size_t>(static_cast<const unsigned char*>(f.In(x->ReflectSelf())) - ba);
            cover(offset, f.type->size);
        }
        for (const KnownGap& g : KnownGaps())
            if (cls->IsA(*g.owner)) cover(g.offsetIn(*x), g.size);
        // Members a class names as no fields (caches, run-time state), its bases' too.
        for (const ClassInfo* c = cls; c; c = c->Base()) {
            void* self = c->AsSelf(*x);
            for (const engine::MemberInfo& m : c->NotFields())
                cover(static_cast<size_t>(static_cast<const unsigned char*>(m.In(self)) - ba), m.size);
        }
        uintptr_t table;
        std::memcpy(&table, ba, sizeof table);
        for (size_t i = 0; i + sizeof(uintptr_t) <= cls->size(); i += sizeof(uintptr_t)) {
            uintptr_t word;
            std::memcpy(&word, ba + i, sizeof word);
            const uintptr_t distance = word > table ? word - table : table - word;
            if (distance < 4096 && std::memcmp(ba + i, bb + i, sizeof word) == 0) cover(i, sizeof word);
        }
        std::string missed;
        for (size_t i = 0; i < cls->size(); ++i) {
            if (covered[i] || ba[i] != bb[i]) continue;
            missed += (missed.empty() ? "" : ",") + std::to_string(i);
        }
        EXPECT_TRUE(missed.empty()) << cls->FullName() << " has members that are not declared fields, at bytes "
                                    << missed;
        x->~Reflected();
        y->~Reflected();
    }
}
