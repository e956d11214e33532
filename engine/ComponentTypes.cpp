#include "engine/ComponentTypes.h"

namespace brenmoor::engine {

namespace {
constexpr std::uint32_t kNoKind = 0xFFFFFFFFu;
}  // namespace

std::uint32_t ComponentTypes::KindOf(const std::type_info& type) {
    if (&type == lastType_) return lastKind_;
    auto [it, added] = kindIndex_.try_emplace(&type, static_cast<std::uint32_t>(kinds_.size()));
    if (added) kinds_.push_back(Kind{&type, {}});
    lastType_ = &type;
    lastKind_ = it->second;
    return lastKind_;
}

void ComponentTypes::Add(Component& component) {
    if (component.kind_ != kNoKind) return;
    const std::uint32_t kind = KindOf(typeid(component));
    std::vector<Component*>& live = kinds_[kind].live;
    component.kind_ = kind;
    component.kindSlot_ = static_cast<std::uint32_t>(live.size());
    live.push_back(&component);
    ++filed_;
}

void ComponentTypes::Remove(Component& component) {
    const std::uint32_t kind = component.kind_;
    if (kind == kNoKind || kind >= kinds_.size()) return;
    std::vector<Component*>& live = kinds_[kind].live;
    const std::uint32_t slot = component.kindSlot_;
    if (slot >= live.size() || live[slot] != &component) return;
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
    if (count != 1) only = nullptr;
    return count;
}

}  // namespace brenmoor::engine
