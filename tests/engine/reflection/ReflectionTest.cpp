/*
 * Describes a small family of types through the reflection macros, then checks what can be learned
 * and changed through those descriptions at run time. The tests go from a name or a type to its
 * ClassInfo, from there to a FieldInfo, and through that field's TypeDesc to the memory of a live
 * object. Values written that way are read back through the ordinary C++ members. Enums are
 * checked separately, by name and by value.
 */
#include "engine/reflection/Reflection.h"

#include <gtest/gtest.h>

namespace brenmoor::engine::testing_reflection {

// The negative member and the two-byte base let the field test show that -1 survives a write
// through an integer of this size.
enum class Shade : int16_t { Dark = -1, Plain = 0, Light = 3 };
// The first name after the type is the default and the rest are the members, so Plain appears
// twice yet is counted once: three members, default 0.
BRENMOOR_ENUM_DEFAULT(Shade, Plain, Dark, Plain, Light)

enum class Bare { A, B };

// Has no reflection macro of its own; Box names it in its interface list, and that makes IsA and
// CreateAs work with it.
class ISized {
public:
    virtual ~ISized() = default;
    virtual int Size() const = 0;
};

struct Point {
    float x = 0, y = 0;
    BRENMOOR_STRUCT(Point, x, y)
};

class Shape : public Reflected {
public:
    std::string label = "shape";
    int32_t id = -1;
    virtual int Corners() const = 0;
    BRENMOOR_REFLECT_ROOT(Shape, label, id)
};
BRENMOOR_REGISTER_HERE(Shape)

class Box : public Shape, public ISized {
public:
    Point corner;
    Shade shade = Shade::Light;
    // Three layers deep on purpose: the field test steps from the optional to the vector to the
    // owning pointer, one TypeDesc at a time.
    std::optional<std::vector<std::unique_ptr<Shape>>> children;
    std::map<std::string, int64_t> tags;
    // Does not own its target, unlike the pointers in children.
    Shape* link = nullptr;
    int Corners() const override { return 4; }
    int Size() const override { return 1; }
    BRENMOOR_REFLECT(Box, Shape, corner, shade, children, tags, link)
    BRENMOOR_INTERFACES(ISized)
};
BRENMOOR_REGISTER_HERE(Box)

class Crate : public Box {
public:
    uint64_t weight = 0;
    BRENMOOR_REFLECT(Crate, Box, weight)
};
BRENMOOR_REGISTER_HERE(Crate)

struct Pallet : public Reflected {
    struct Slot : public Reflected {
        int32_t depth = 0;
        BRENMOOR_REFLECT_ROOT(Slot, depth)
    };
    BRENMOOR_REFLECT_ROOT(Pallet)
};
BRENMOOR_REGISTER_HERE(Pallet)
using PalletSlot = Pallet::Slot;
// Registered through an alias, yet the class is still found as "Pallet+Slot", not under the alias.
BRENMOOR_REGISTER_HERE(PalletSlot)

TEST(ReflectionTest, ClassesAreFoundByBareNameWithTheirBasesAndInterfaces) {
    const ClassInfo* crate = ClassRegistry::Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "Crate");
    EXPECT_EQ(crate->FullName(), "brenmoor.engine.testing_reflection.Crate");
    // The dotted full name earlier installs wrote still finds the class.
    EXPECT_EQ(ClassRegistry::Find("brenmoor.engine.testing_reflection.Crate"), crate);
    EXPECT_EQ(crate, &ClassOf<Crate>());
    EXPECT_EQ(crate->ShortName(), "Crate");
    EXPECT_EQ(ClassRegistry::FindByShortName("Crate"), crate);
    EXPECT_TRUE(crate->IsA<Box>());
    EXPECT_TRUE(crate->IsA<Shape>());
    EXPECT_TRUE(crate->IsA<ISized>());
    EXPECT_FALSE(ClassOf<Box>().IsA<Crate>());
    EXPECT_FALSE(ClassOf<Shape>().IsA<ISized>());
    EXPECT_EQ(ClassRegistry::Find("crate"), nullptr);  // only the exact name
    // Part of the namespace is not enough: a lookup takes the bare name or the whole dotted one.
    EXPECT_EQ(ClassRegistry::Find("testing_reflection.Crate"), nullptr);

    // A nested class is joined to its outer class by "+".
    EXPECT_EQ(ClassOf<Pallet::Slot>().Name(), "Pallet+Slot");
    EXPECT_EQ(ClassOf<Pallet::Slot>().ShortName(), "Slot");
    EXPECT_EQ(ClassRegistry::Find("Pallet+Slot"), &ClassOf<Pallet::Slot>());
    EXPECT_EQ(ClassRegistry::Find("brenmoor.engine.testing_reflection.Pallet.Slot"), &ClassOf<Pallet::Slot>());

    EXPECT_TRUE(ClassOf<Shape>().IsAbstract());
    EXPECT_EQ(ClassOf<Shape>().Create(), nullptr);
    std::unique_ptr<Shape> made = crate->CreateAs<Shape>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->GetClassInfo(), crate);
    // ISized is Box's second base, so the call reaches Box::Size only if the created pointer was
    // adjusted to that base.
    EXPECT_EQ(crate->CreateAs<ISized>()->Size(), 1);
}

TEST(ReflectionTest, FieldsComeBaseFirstAndAccessTheObject) {
    const auto& fields = ClassOf<Crate>().Fields();
    std::vector<std::string_view> names;
    for (const auto& f : fields) names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"label", "id", "corner", "shade", "children", "tags", "link", "weight"}));

    Crate crate;
    Shape& asShape = crate;
    // The start address from which In finds the fields of Crate and of its bases alike.
    void* self = asShape.ReflectSelf();
    const FieldInfo* id = ClassOf<Crate>().FindField("id");
    ASSERT_NE(id, nullptr);
    id->type->setInt(id->In(self), 42);
    EXPECT_EQ(crate.id, 42);

    const FieldInfo* shade = ClassOf<Crate>().FindField("shade");
    EXPECT_EQ(shade->type->kind, TypeKind::Enum);
    EXPECT_EQ(shade->type->byteSize, 2);
    EXPECT_EQ(shade->type->getInt(shade->In(self)), 3);
    shade->type->setInt(shade->In(self), -1);
    EXPECT_EQ(crate.shade, Shade::Dark);

    const FieldInfo* corner = ClassOf<Crate>().FindField("corner");
    EXPECT_EQ(corner->type->kind, TypeKind::Struct);
    // The offset of y counts from the Point, so In is applied twice: first to reach corner inside
    // the crate, then y inside corner.
    const FieldInfo* y = corner->type->Class().FindField("y");
    *static_cast<float*>(y->In(corner->In(self))) = 2.5f;
    EXPECT_EQ(crate.corner.y, 2.5f);

    const FieldInfo* children = ClassOf<Crate>().FindField("children");
    EXPECT_EQ(children->type->kind, TypeKind::Optional);
    const TypeDesc* vec = children->type->element;
    EXPECT_EQ(vec->kind, TypeKind::Vector);
    // The optional starts empty; emplace gives it a vector and returns that vector's address for
    // the calls below.
    void* list = children->type->emplace(children->In(self));
    vec->resize(list, 2);
    // The slot is a unique_ptr, so it takes over the new Box. Slot 0 is left null.
    EXPECT_TRUE(vec->element->setObject(vec->at(list, 1), new Box()));
    ASSERT_TRUE(crate.children.has_value());
    EXPECT_EQ((*crate.children)[1]->Corners(), 4);

    const FieldInfo* link = ClassOf<Crate>().FindField("link");
    EXPECT_EQ(link->type->kind, TypeKind::Ref);
    EXPECT_TRUE(link->type->setObject(link->In(self), (*crate.children)[1].get()));
    EXPECT_EQ(crate.link, (*crate.children)[1].get());

    const FieldInfo* weight = ClassOf<Crate>().FindField("weight");
    EXPECT_FALSE(weight->type->isSigned);
    EXPECT_EQ(weight->type->byteSize, 8);
}

TEST(ReflectionTest, EnumTables) {
    EXPECT_EQ(EnumName(Shade::Light), "Light");
    EXPECT_EQ(EnumName(static_cast<Shade>(7)), "");
    EXPECT_EQ(EnumFromName<Shade>("Dark"), Shade::Dark);
    EXPECT_EQ(EnumFromName<Shade>("dark"), std::nullopt);
    EXPECT_EQ(EnumFromValue<Shade>(0), Shade::Plain);
    // 1 lies between Plain (0) and Light (3) but is no member, so being within the range does not
    // count.
    EXPECT_EQ(EnumFromValue<Shade>(1), std::nullopt);
    EXPECT_EQ(EnumOf<Shade>()->DefaultValue(), 0);
    EXPECT_EQ(EnumOf<Shade>()->Members().size(), 3u);
    // Bare was never given an enum macro, so there is no table to return.
    EXPECT_EQ(EnumOf<Bare>(), nullptr);
}

}  // namespace brenmoor::engine::testing_reflection
