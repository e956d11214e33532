#pragma once
// The live components filed by their class, so that a search for a type can tell without a
// walk of the scenes that no component of it exists, or that exactly one does, which is then
// checked directly. Each class has its list of live components; each component knows its
// class's place and its own place in that list, so filing and unfiling are O(1) (the last
// entry moves into the gap). The engine files a component when it is added and unfiles it when
// it dies, so a list never holds a destroyed one. Main thread only.
//
// A search for T learns once per class whether the class is T or derives from it, asking a live
// component of the class (a class none of whose components lives yet is asked later).

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace brenmoor::engine {

class ComponentTypes {
public:
    /// Files a live component under its class.
    void Add(Component& component) {
        if (component.kind_ != kNoKind) return;
        // Most classes are numbered and filed already: their place is read straight off.
        const std::uint16_t id = component.classId_;
        const std::uint32_t known = id < kindOfClass_.size() ? kindOfClass_[id] : kNoKind;
        File(component, known != kNoKind ? known : KindOf(component));
    }
    /// Unfiles a component filed by Add; one never filed is left alone.
    void Remove(Component& component);
    /// Components filed.
    std::size_t size() const { return filed_; }

    /// How many filed components are of class T or of a class derived from it; `only` is the
    /// one when exactly one is, otherwise null.
    template <typename T>
    std::size_t CountOf(Component*& only) {
        return Count(QueryOf(typeid(T), &Is<T>), only);
    }

private:
    struct Kind {
        const std::type_info* type;
        std::vector<Component*> live;
    };
    // What a search for one type has learnt of the classes: those that match, those not yet
    // asked, and how many classes it has seen.
    struct Query {
        bool (*matches)(const Component&);
        std::vector<std::uint32_t> kinds;
        std::vector<std::uint32_t> undecided;
        std::uint32_t seen = 0;
    };

    template <typename T>
    static bool Is(const Component& component) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&component) != nullptr;
    }
    Query& QueryOf(const std::type_info& type, bool (*matches)(const Component&));
    std::size_t Count(Query& query, Component*& only);
    static constexpr std::uint32_t kNoKind = 0xFFFFFFFFu;

    std::uint32_t KindOf(const Component& component);
    void File(Component& component, std::uint32_t kind) {
        std::vector<Component*>& live = kinds_[kind].live;
        component.kind_ = kind;
        component.kindSlot_ = static_cast<std::uint32_t>(live.size());
        live.push_back(&component);
        ++filed_;
    }
    std::uint32_t NewKind(const std::type_info& type);

    std::vector<Kind> kinds_;
    // A class's place by its class number (most classes have one), else by its type.
    std::vector<std::uint32_t> kindOfClass_;
    std::unordered_map<const std::type_info*, std::uint32_t> kindIndex_;
    std::unordered_map<const std::type_info*, Query> queries_;
    // Components come in runs of one class (a template's copies, a pool's fill).
    const std::type_info* lastType_ = nullptr;
    std::uint32_t lastKind_ = 0;
    std::size_t filed_ = 0;
};

}  // namespace brenmoor::engine
