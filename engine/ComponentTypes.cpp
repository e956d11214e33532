/*
 * Files components by class and counts those matching a type without testing each one. KindOf
 * gives a class its index in kinds_ when first met; Count puts a class to a query's test once,
 * through a live member, then adds up list sizes. Indexes stay good because kinds_ only grows.
 */
#include "engine/ComponentTypes.h"

namespace brenmoor::engine {

std::uint32_t ComponentTypes::NewKind(const std::type_info& type) {
    const auto kind = static_cast<std::uint32_t>(kinds_.size());
    kinds_.push_back(Kind{&type, {}});
    // Components of a class mostly come several at a time.
    kinds_.back().live.reserve(8);
    return kind;
}

std::uint32_t ComponentTypes::KindOf(const Component& component) {
    // Numbered when attached; the number stands for the class without asking for its type.
    const std::uint16_t id = component.classId_;
    if (id < Component::kMaxClassIds) {
        // With two entries and id 5 the table grows to six, the new ones kNoKind until a component
        // of their class comes.
        if (id >= kindOfClass_.size()) kindOfClass_.resize(std::size_t{id} + 1, kNoKind);
        std::uint32_t& kind = kindOfClass_[id];
        if (kind == kNoKind) kind = NewKind(typeid(component));
        return kind;
    }
    const std::type_info& type = typeid(component);
    if (&type == lastType_) return lastKind_;
    auto found = kindIndex_.find(&type);
    if (found == kindIndex_.end()) found = kindIndex_.emplace(&type, NewKind(type)).first;
    const std::uint32_t kind = found->second;
    lastType_ = &type;
    lastKind_ = kind;
    return kind;
}

void ComponentTypes::Remove(Component& component) {
    const std::uint32_t kind = component.kind_;
    if (kind == kNoKind || kind >= kinds_.size()) return;
    std::vector<Component*>& live = kinds_[kind].live;
    const std::uint32_t slot = component.kindSlot_;
    if (slot >= live.size() || live[slot] != &component) return;
    // Removing A from {A, B, C} puts C in slot 0 and leaves {C, B}. When the component is itself
    // the last, its resets must come after the slot write.
    Component* last = live.back();
    live[slot] = last;
    last->kindSlot_ = slot;
    live.pop_back();
    component.kind_ = kNoKind;
    component.kindSlot_ = 0;
    --filed_;
}

ComponentTypes::Query& ComponentTypes::QueryOf(const std::type_info& type, bool (*matches)(const Component&)) {
    auto [it, added] = queries_.try_emplace(&type);
    if (added) it->second.matches = matches;
    return it->second;
}

std::size_t ComponentTypes::Count(Query& query, Component*& only) {
    while (query.seen < kinds_.size()) query.undecided.push_back(query.seen++);
    // A class is asked through one of its live components; one with none counts nothing yet.
    std::size_t kept = 0;
    for (const std::uint32_t kind : query.undecided) {
        const std::vector<Component*>& live = kinds_[kind].live;
        if (live.empty()) {
            // Compacts in place: kept never passes the entry being read, so no unread kind is
            // overwritten.
            query.undecided[kept++] = kind;
        } else if (query.matches(*live.front())) {
            query.kinds.push_back(kind);
        }
    }
    query.undecided.resize(kept);
    std::size_t count = 0;
    only = nullptr;
    for (const std::uint32_t kind : query.kinds) {
        const std::vector<Component*>& live = kinds_[kind].live;
        if (live.empty()) continue;
        count += live.size();
        only = live.front();
    }
    // Two matching classes with two and one live give 3, so the pointer left from the last of them
    // is dropped.
    if (count != 1) only = nullptr;
    return count;
}

}  // namespace brenmoor::engine
