#pragma once
// Reflection: classes by exact type name, their fields by name, and enumeration tables.
//
// A class declares its fields once, inside its body, naming its reflected base:
//
//     struct ItemNode : JsonNode {
//         int32_t id = 0;
//         std::optional<std::vector<std::unique_ptr<ItemComponentNode>>> components;
//         BRENMOOR_REFLECT(ItemNode, JsonNode, id, components)
//     };
//     BRENMOOR_REGISTER(ItemNode)   // at namespace scope, in the header: findable by name
//
// The root of a hierarchy uses BRENMOOR_REFLECT_ROOT(Self, fields...) and derives from
// engine::Reflected; a plain value record uses BRENMOOR_STRUCT(Self, fields...). Interfaces a
// class implements are listed with BRENMOOR_INTERFACES(I1, I2) so that is-a tests see them.
// The macros end in "public:". Fields of base classes come first, then the class's own, in the
// order written. The registered name is the bare class name the peers use ("ItemNode"); a
// nested class is joined to its outer class by "+" ("Outer+Inner"). Namespaces are the
// leading lower-case parts of the C++ name (the tree's naming rule). The full dotted name
// ("brenmoor.ItemNode", written by earlier installs) is found too. A class can choose another
// name by specialising ReflectNameOf.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Macros.h"

namespace brenmoor::engine {

class ClassInfo;

// Base of every polymorphic reflected class: gives the dynamic class and the object as a
// pointer to that class, the form the field accessors take.
class Reflected {
public:
    virtual ~Reflected() = default;
    virtual const ClassInfo& GetClassInfo() const = 0;
    virtual void* ReflectSelf() const = 0;
};

template <class... T>
struct TypeList {};

// The kinds of field types the readers and writers understand.
enum class TypeKind : uint8_t {
    Bool,      // bool
    Int,       // any integer; byteSize and isSigned tell which
    Float,     // float or double (byteSize 4 or 8)
    String,    // std::string
    Enum,      // an enumeration; byteSize and isSigned of its underlying type
    Optional,  // std::optional<element>: none when empty
    Vector,    // std::vector<element>
    Map,       // std::map / std::unordered_map from std::string to element
    Owned,     // std::unique_ptr<T>, T a Reflected class: a nested object, none when empty
    Ref,       // T*, T a Reflected class: a link to an object owned elsewhere
    Struct,    // a value record declared with BRENMOOR_STRUCT, held in place
    Custom,    // anything else; readers recognise it by `type`
};

struct TypeDesc {
    TypeKind kind = TypeKind::Custom;
    uint8_t byteSize = 0;
    size_t size = 0;  // sizeof the field's type
    bool isSigned = false;
    const std::type_info* type = nullptr;
    const TypeDesc* element = nullptr;          // Optional, Vector, Map
    const ClassInfo& (*classInfo)() = nullptr;  // Owned, Ref, Struct
    const EnumInfo* (*enumInfo)() = nullptr;    // Enum

    int64_t (*getInt)(const void*) = nullptr;  // Int, Enum (unsigned 64-bit as its bits)
    void (*setInt)(void*, int64_t) = nullptr;

    bool (*hasValue)(const void*) = nullptr;      // Optional, Owned, Ref
    const void* (*value)(const void*) = nullptr;  // Optional: the held value
    void* (*emplace)(void*) = nullptr;            // Optional: engages a default value and returns it
    void (*reset)(void*) = nullptr;               // Optional, Owned, Ref, Vector, Map: empty it

    size_t (*count)(const void*) = nullptr;       // Vector, Map
    void* (*at)(void*, size_t) = nullptr;         // Vector
    void (*resize)(void*, size_t) = nullptr;      // Vector: cleared, then n defaults
    void (*resizeKeep)(void*, size_t) = nullptr;  // Vector: the first elements kept in place
    // Map: calls fn(context, key, value) for each entry in the map's order.
    void (*forEach)(const void*, void (*fn)(void*, const std::string&, const void*), void*) = nullptr;
    void* (*insert)(void*, const std::string&) = nullptr;  // Map: the value slot of the key (replaced by default)

    Reflected* (*getObject)(const void*) = nullptr;  // Owned, Ref
    Reflected* (*releaseObject)(void*) = nullptr;    // Owned: gives up the object (the caller owns it)
    // Owned: takes ownership (an object of a wrong class is deleted and false returned).
    // Ref: links the object when it is of the field's class.
    bool (*setObject)(void*, Reflected*) = nullptr;

    const ClassInfo& Class() const { return classInfo(); }
    template <class T>
    bool Is() const {
        return type && *type == typeid(T);
    }
};

struct FieldInfo {
    std::string_view name;
    const TypeDesc* type = nullptr;
    void* (*access)(void* self) = nullptr;  // self: the object as its own class (ReflectSelf)

    void* In(void* self) const { return access(self); }
    const void* In(const void* self) const { return access(const_cast<void*>(self)); }
};

// A member that is not a field: its name, size and where it is in the object.
struct MemberInfo {
    std::string_view name;
    size_t size = 0;
    void* (*access)(void* self) = nullptr;
    void* In(void* self) const { return access(self); }
};

class ClassInfo {
public:
    template <class T>
    struct Tag {};
    template <class T>
    explicit ClassInfo(Tag<T>);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // The name written as "_t": the class without its namespaces, nested classes joined to
    // their outer class by "+".
    const std::string& Name() const { return name_; }
    // Namespaces and classes joined by "." (the form earlier installs wrote).
    const std::string& FullName() const { return fullName_; }
    // The innermost class name.
    std::string_view ShortName() const { return shortName_; }
    bool IsAbstract() const { return abstract_; }
    bool CanCreate() const { return create_ != nullptr; }
    const ClassInfo* Base() const { return base_; }
    const std::vector<const ClassInfo*>& Interfaces() const { return interfaces_; }
    const std::type_info& Type() const { return *type_; }

    // Every field, those of base classes first.
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    // Members this class itself declares that are kept out of its fields on purpose
    // (BRENMOOR_NOT_FIELDS: caches, run-time state); accessors take AsSelf of the object.
    const std::vector<MemberInfo>& NotFields() const { return notFields_; }
    // The object as this class (what field accessors take); nullptr when it is not one.
    void* AsSelf(Reflected& object) const { return asSelf_ ? asSelf_(&object) : nullptr; }
    const FieldInfo* FindField(std::string_view name) const;

    // This class is `other`, derives from it, or implements it.
    bool IsA(const ClassInfo& other) const;
    template <class T>
    bool IsA() const;

    // A new object with its default fields; nullptr for abstract classes and value records.
    std::unique_ptr<Reflected> Create() const { return std::unique_ptr<Reflected>(create_ ? create_() : nullptr); }
    // The same made in place in `size()` bytes at `at` (suitably aligned); the caller destroys it.
    Reflected* CreateAt(void* at) const { return createAt_ ? createAt_(at) : nullptr; }
    size_t size() const { return size_; }
    // The object is of this class as C++ sees it (for checking the declared hierarchy).
    bool IsInstance(const Reflected& object) const { return isInstance_ && isInstance_(&object); }
    // A new object as T; nullptr when this class cannot be made or is not a T.
    template <class T>
    std::unique_ptr<T> CreateAs() const {
        std::unique_ptr<Reflected> made = Create();
        if (!made) return nullptr;
        T* cast = dynamic_cast<T*>(made.get());
        if (!cast) return nullptr;
        made.release();
        return std::unique_ptr<T>(cast);
    }

private:
    std::string name_;
    std::string fullName_;
    std::string_view shortName_;
    bool abstract_ = false;
    const std::type_info* type_ = nullptr;
    const ClassInfo* base_ = nullptr;
    std::vector<const ClassInfo*> interfaces_;
    std::vector<FieldInfo> fields_;
    std::vector<MemberInfo> notFields_;
    void* (*asSelf_)(Reflected*) = nullptr;
    size_t size_ = 0;
    Reflected* (*create_)() = nullptr;
    Reflected* (*createAt_)(void*) = nullptr;
    bool (*isInstance_)(const Reflected*) = nullptr;
};

// The classes that can be found by name.
class ClassRegistry {
public:
    // A second class under a name already taken is refused (false).
    static bool Register(const ClassInfo& info);
    // By the name written as "_t", or by the full dotted name.
    static const ClassInfo* Find(std::string_view name);
    // The first registered class with that short name.
    static const ClassInfo* FindByShortName(std::string_view shortName);
    static std::vector<const ClassInfo*> All();
};

// ---- names ----
namespace detail {
template <class T>
constexpr std::string_view PrettyName() {
    return __PRETTY_FUNCTION__;
}
std::string TypeNameFromPretty(std::string_view pretty);
// "brenmoor.Outer.Inner" -> "Outer+Inner": leading lower-case parts are namespaces.
std::string WireNameFromFull(std::string_view fullName);
}  // namespace detail

// Specialise with `static constexpr std::string_view value = "...";` to choose a class's name.
template <class T>
struct ReflectNameOf;

template <class T>
const ClassInfo& ClassOf();

template <class T>
bool RegisterClass() {
    return ClassRegistry::Register(ClassOf<T>());
}

// ---- field types ----
namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class T>
concept DeclaresFields = requires {
    typename T::ReflectSelfType;
}
&&std::is_same_v<typename T::ReflectSelfType, T>;

template <class M>
struct MemberTypeOf;
template <class C, class F>
struct MemberTypeOf<F C::*> {
    using type = F;
};
}  // namespace detail

template <class T>
const TypeDesc& TypeOf();

namespace detail {
template <class T>
TypeDesc MakeTypeDesc() {
    TypeDesc d;
    d.type = &typeid(T);
    d.size = sizeof(T);
    if constexpr (std::is_same_v<T, bool>) {
        d.kind = TypeKind::Bool;
        d.byteSize = 1;
    } else if constexpr (std::is_same_v<T, char>) {
        d.kind = TypeKind::Custom;  // a single character: readers treat it as a one-character text
        d.byteSize = 1;
    } else if constexpr (std::is_integral_v<T>) {
        d.kind = TypeKind::Int;
        d.byteSize = sizeof(T);
        d.isSigned = std::is_signed_v<T>;
        d.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
        d.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "float or double");
        d.kind = TypeKind::Float;
        d.byteSize = sizeof(T);
    } else if constexpr (std::is_same_v<T, std::string>) {
        d.kind = TypeKind::String;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        d.kind = TypeKind::Enum;
        d.byteSize = sizeof(U);
        d.isSigned = std::is_signed_v<U>;
        d.enumInfo = &EnumOf<T>;
        d.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<U>(*static_cast<const T*>(p))); };
        d.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(static_cast<U>(v)); };
    } else if constexpr (IsOptional<T>::value) {
        using E = typename T::value_type;
        d.kind = TypeKind::Optional;
        d.element = &TypeOf<E>();
        d.hasValue = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
        d.value = [](const void* p) -> const void* { return &**static_cast<const T*>(p); };
        d.emplace = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
        d.reset = [](void* p) { static_cast<T*>(p)->reset(); };
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> has no addressable elements; use std::vector<uint8_t>");
        d.kind = TypeKind::Vector;
        d.element = &TypeOf<E>();
        d.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        d.resize = [](void* p, size_t n) {
            auto* v = static_cast<T*>(p);
            v->clear();
            v->resize(n);
        };
        d.resizeKeep = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        d.reset = [](void* p) { static_cast<T*>(p)->clear(); };
    } else if constexpr (IsStringMap<T>::value) {
        using E = typename T::mapped_type;
        d.kind = TypeKind::Map;
        d.element = &TypeOf<E>();
        d.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.forEach = [](const void* p, void (*fn)(void*, const std::string&, const void*), void* ctx) {
            for (const auto& [k, v] : *static_cast<const T*>(p)) fn(ctx, k, &v);
        };
        d.insert = [](void* p, const std::string& key) -> void* {
            auto& slot = (*static_cast<T*>(p))[key];
            slot = E{};
            return &slot;
        };
        d.reset = [](void* p) { static_cast<T*>(p)->clear(); };
    } else if constexpr (IsUniquePtr<T>::value) {
        using E = typename T::element_type;
        static_assert(std::is_base_of_v<Reflected, E>, "owned fields hold Reflected classes");
        d.kind = TypeKind::Owned;
        d.classInfo = &ClassOf<E>;
        d.hasValue = [](const void* p) { return static_cast<bool>(*static_cast<const T*>(p)); };
        d.getObject = [](const void* p) -> Reflected* { return static_cast<const T*>(p)->get(); };
        d.releaseObject = [](void* p) -> Reflected* { return static_cast<T*>(p)->release(); };
        d.setObject = [](void* p, Reflected* o) {
            if (!o) {
                static_cast<T*>(p)->reset();
                return true;
            }
            E* cast = dynamic_cast<E*>(o);
            if (!cast) {
                delete o;
                return false;
            }
            static_cast<T*>(p)->reset(cast);
            return true;
        };
        d.reset = [](void* p) { static_cast<T*>(p)->reset(); };
    } else if constexpr (std::is_pointer_v<T>) {
        using E = std::remove_cv_t<std::remove_pointer_t<T>>;
        static_assert(std::is_base_of_v<Reflected, E>, "link fields point at Reflected classes");
        d.kind = TypeKind::Ref;
        d.classInfo = &ClassOf<E>;
        d.hasValue = [](const void* p) { return *static_cast<const T*>(p) != nullptr; };
        d.getObject = [](const void* p) -> Reflected* { return const_cast<E*>(*static_cast<const T*>(p)); };
        d.setObject = [](void* p, Reflected* o) {
            if (!o) {
                *static_cast<T*>(p) = nullptr;
                return true;
            }
            E* cast = dynamic_cast<E*>(o);
            if (!cast) return false;
            *static_cast<T*>(p) = cast;
            return true;
        };
        d.reset = [](void* p) { *static_cast<T*>(p) = nullptr; };
    } else if constexpr (DeclaresFields<T>) {
        d.kind = TypeKind::Struct;
        d.classInfo = &ClassOf<T>;
    } else {
        d.kind = TypeKind::Custom;
    }
    return d;
}
}  // namespace detail

template <class T>
const TypeDesc& TypeOf() {
    static const TypeDesc desc = detail::MakeTypeDesc<T>();
    return desc;
}

// Collects a class's fields, with accessors on the class D itself (inherited members too).
template <class D>
class ClassBuilder {
public:
    template <auto Member>
    void Field(std::string_view name) {
        using F = typename detail::MemberTypeOf<decltype(Member)>::type;
        fields.push_back(FieldInfo{name, &TypeOf<F>(), &Access<Member>});
    }
    std::vector<FieldInfo> fields;

private:
    template <auto Member>
    static void* Access(void* self) {
        return &(static_cast<D*>(self)->*Member);
    }
};

// Collects members that are not fields (any type).
template <class D>
class MemberBuilder {
public:
    template <auto Member>
    void Field(std::string_view name) {
        using F = typename detail::MemberTypeOf<decltype(Member)>::type;
        fields.push_back(MemberInfo{name, sizeof(F), &Access<Member>});
    }
    std::vector<MemberInfo> fields;

private:
    template <auto Member>
    static void* Access(void* self) {
        return &(static_cast<D*>(self)->*Member);
    }
};

namespace detail {
template <class T, class... I>
void AddInterfaces(std::vector<const ClassInfo*>& out, TypeList<I...>) {
    (out.push_back(&ClassOf<I>()), ...);
}
}  // namespace detail

template <class T>
ClassInfo::ClassInfo(Tag<T>) {
    if constexpr (requires { ReflectNameOf<T>::value; }) {
        name_ = std::string(ReflectNameOf<T>::value);
        fullName_ = name_;
    } else {
        fullName_ = detail::TypeNameFromPretty(detail::PrettyName<T>());
        name_ = detail::WireNameFromFull(fullName_);
    }
    size_t cut = name_.find_last_of(".+");
    shortName_ = std::string_view(name_).substr(cut == std::string::npos ? 0 : cut + 1);
    abstract_ = std::is_abstract_v<T>;
    type_ = &typeid(T);
    size_ = sizeof(T);
    if constexpr (requires { typename T::ReflectSelfType; }) {
        static_assert(detail::DeclaresFields<T>, "a reflected class must declare itself with BRENMOOR_REFLECT");
        using B = typename T::ReflectBaseType;
        static_assert(std::is_void_v<B> || std::is_base_of_v<B, T>, "the reflected base must be a base of the class");
        if constexpr (!std::is_void_v<B>) base_ = &ClassOf<B>();
        ClassBuilder<T> builder;
        T::ReflectFields(builder);
        fields_ = std::move(builder.fields);
    }
    if constexpr (requires { typename T::ReflectNotFieldsSelf; }) {
        if constexpr (std::is_same_v<typename T::ReflectNotFieldsSelf, T>) {
            MemberBuilder<T> builder;
            T::ReflectNotFields(builder);
            notFields_ = std::move(builder.fields);
        }
    }
    if constexpr (requires { typename T::ReflectInterfaces; }) {
        detail::AddInterfaces<T>(interfaces_, typename T::ReflectInterfaces{});
    }
    if constexpr (std::is_base_of_v<Reflected, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        create_ = []() -> Reflected* { return new T(); };
        // Default-initialised, so that padding keeps whatever bytes were there.
        createAt_ = [](void* at) -> Reflected* { return ::new (at) T; };
    }
    if constexpr (std::is_polymorphic_v<T>) {
        isInstance_ = [](const Reflected* o) { return dynamic_cast<const T*>(o) != nullptr; };
        asSelf_ = [](Reflected* o) -> void* { return dynamic_cast<T*>(o); };
    }
}

template <class T>
bool ClassInfo::IsA() const {
    return IsA(ClassOf<T>());
}

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo info{ClassInfo::Tag<T>{}};
    return info;
}

}  // namespace brenmoor::engine

#define BRENMOOR_REFLECT_FIELD_(Self, field) builder.template Field<&Self::field>(#field);

#define BRENMOOR_REFLECT_COMMON_(Self)                                                                                 \
public:                                                                                                                \
    using ReflectSelfType = Self;                                                                                      \
    const ::brenmoor::engine::ClassInfo& GetClassInfo() const override { return ::brenmoor::engine::ClassOf<Self>(); } \
    void* ReflectSelf() const override { return const_cast<Self*>(this); }

// Inside a class derived from the reflected class Base.
#define BRENMOOR_REFLECT(Self, Base, ...)                                \
    BRENMOOR_REFLECT_COMMON_(Self)                                       \
    using ReflectBaseType = Base;                                        \
    template <class BrenmoorBuilder>                                     \
    static void ReflectFields(BrenmoorBuilder& builder) {                \
        Base::ReflectFields(builder);                                    \
        BRENMOOR_PP_FOR_EACH(BRENMOOR_REFLECT_FIELD_, Self, __VA_ARGS__) \
    }                                                                    \
                                                                         \
public:

// The fields of a class with no reflected base.
#define BRENMOOR_REFLECT_OWN_FIELDS_(Self, ...)                            \
    using ReflectBaseType = void;                                          \
    template <class BrenmoorBuilder>                                       \
    static void ReflectFields([[maybe_unused]] BrenmoorBuilder& builder) { \
        BRENMOOR_PP_FOR_EACH(BRENMOOR_REFLECT_FIELD_, Self, __VA_ARGS__)   \
    }

// Inside the root class of a hierarchy (derived from engine::Reflected).
#define BRENMOOR_REFLECT_ROOT(Self, ...)            \
    BRENMOOR_REFLECT_COMMON_(Self)                  \
    BRENMOOR_REFLECT_OWN_FIELDS_(Self, __VA_ARGS__) \
public:

// Inside a plain value record (no virtual functions), held by value in other classes.
#define BRENMOOR_STRUCT(Self, ...)                  \
public:                                             \
    using ReflectSelfType = Self;                   \
    BRENMOOR_REFLECT_OWN_FIELDS_(Self, __VA_ARGS__) \
public:

// Inside a class: members it declares that are not configuration or save fields (caches,
// run-time state), named so that the checks over every class know they are meant.
#define BRENMOOR_NOT_FIELDS(Self, ...)                                   \
public:                                                                  \
    using ReflectNotFieldsSelf = Self;                                   \
    template <class BrenmoorBuilder>                                     \
    static void ReflectNotFields(BrenmoorBuilder& builder) {             \
        BRENMOOR_PP_FOR_EACH(BRENMOOR_REFLECT_FIELD_, Self, __VA_ARGS__) \
    }

// Inside a class: the interfaces it implements (is-a tests see them).
#define BRENMOOR_INTERFACES(...) \
public:                          \
    using ReflectInterfaces = ::brenmoor::engine::TypeList<__VA_ARGS__>;

// At namespace scope after the class (same namespace): makes the class findable by name.
//
// A registered class's description (its name, fields and their accessors) is a large body of
// template code, made once per program. Every target that links a folder's library (the
// folders themselves, tests, programs) is compiled with BRENMOOR_REGISTERED_BY_FOLDER: there
// BRENMOOR_REGISTER only declares the description, and the folder's generated registration
// unit (which every program of the folder links; it switches BRENMOOR_REGISTER_HOW_ to the
// definition for the folder's own headers) makes it, instead of each unit generating and
// optimising a copy that the linker then throws away.
#define BRENMOOR_REGISTER_VARIABLE_(Self) \
    inline const bool Self##BrenmoorRegistered = ::brenmoor::engine::RegisterClass<Self>();
#define BRENMOOR_REGISTER_DEFINITION_(Self) \
    template const ::brenmoor::engine::ClassInfo& ::brenmoor::engine::ClassOf<Self>();
#define BRENMOOR_REGISTER_ELSEWHERE_(Self) \
    extern template const ::brenmoor::engine::ClassInfo& ::brenmoor::engine::ClassOf<Self>();
#if defined(BRENMOOR_REGISTERED_BY_FOLDER)
#define BRENMOOR_REGISTER_HOW_(Self) BRENMOOR_REGISTER_ELSEWHERE_(Self)
#else
#define BRENMOOR_REGISTER_HOW_(Self)
#endif
#define BRENMOOR_REGISTER(Self) BRENMOOR_REGISTER_HOW_(Self) BRENMOOR_REGISTER_VARIABLE_(Self)

// A test's own class has no registration unit: its program makes the description in one
// source. A class a source defines registers there with BRENMOOR_REGISTER_HERE (the unit makes
// its description, as any template's); a class a test's header shares registers in the header
// with BRENMOOR_REGISTER, in namespace brenmoor as a folder's class, and one source of the
// program says BRENMOOR_DESCRIBE_HERE. A description made in no source leaves its ClassOf
// undefined, and each macro defines a variable of its own, so one made in two sources fails
// the link too.
#define BRENMOOR_DESCRIBED_HERE_(Self)             \
    extern const bool Self##BrenmoorDescribedHere; \
    [[maybe_unused]] const bool Self##BrenmoorDescribedHere = true;
#define BRENMOOR_DESCRIBE_HERE(Self) BRENMOOR_REGISTER_DEFINITION_(Self) BRENMOOR_DESCRIBED_HERE_(Self)
#define BRENMOOR_REGISTER_HERE(Self) BRENMOOR_DESCRIBED_HERE_(Self) BRENMOOR_REGISTER_VARIABLE_(Self)
