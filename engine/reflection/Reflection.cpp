/*
 * Turns C++ type names into registered names and keeps the process-wide tables from name to class
 * description. The ClassInfo constructor runs the two name helpers in turn; Register then files
 * the finished description, and lookups return pointers to it. One reader-writer lock guards the
 * tables.
 */
#include "engine/reflection/Reflection.h"

#include <mutex>
#include <shared_mutex>

namespace brenmoor::engine {

namespace detail {
// "... [with T = brenmoor::ItemNode; std::string_view = ...]" -> "brenmoor.ItemNode"
std::string TypeNameFromPretty(std::string_view pretty) {
    size_t start = pretty.find("T = ");
    if (start == std::string_view::npos) return std::string(pretty);
    start += 4;
    size_t end = pretty.find_first_of(";]", start);
    std::string_view raw = pretty.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(raw[i]);
        }
    }
    return out;
}

std::string WireNameFromFull(std::string_view fullName) {
    std::string out;
    bool inClasses = false;
    size_t start = 0;
    while (start <= fullName.size()) {
        size_t dot = fullName.find('.', start);
        // A template argument list may hold dots of its own: the rest is one part.
        size_t angle = fullName.find('<', start);
        // In "brenmoor.List<brenmoor.ItemNode>" the second part is "List<brenmoor.ItemNode>", kept
        // whole.
        if (angle != std::string_view::npos && (dot == std::string_view::npos || angle < dot))
            dot = std::string_view::npos;
        std::string_view part =
            fullName.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A part needs a following dot to be a namespace, so a lower-case class name at the end is
        // kept: "brenmoor.item" gives "item".
        const bool isNamespace = !inClasses && dot != std::string_view::npos && !part.empty() &&
                                 (part.front() >= 'a' && part.front() <= 'z');
        if (!isNamespace) {
            if (inClasses) out.push_back('+');
            out.append(part);
            inClasses = true;
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}
}  // namespace detail

// Base fields come first, so a base's field hides a derived one of the same name.
const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

// Compares addresses, which works because ClassOf makes one description per class and copying is
// deleted. The walk covers bases, and interfaces at every level.
bool ClassInfo::IsA(const ClassInfo& other) const {
    if (this == &other) return true;
    if (base_ && base_->IsA(other)) return true;
    for (const ClassInfo* i : interfaces_)
        if (i->IsA(other)) return true;
    return false;
}

namespace {
// is_transparent, together with equal_to<>, lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct RegistryState {
    std::shared_mutex mutex;
    std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>> byFullName;
    std::vector<const ClassInfo*> ordered;
};
// Built on first use, since registrations run from initialisers of namespace-scope variables,
// whose order across sources is not fixed.
RegistryState& ReflectionState() {
    static RegistryState state;
    return state;
}
}  // namespace

bool ClassRegistry::Register(const ClassInfo& info) {
    RegistryState& s = ReflectionState();
    std::unique_lock lock(s.mutex);
    // The first class keeps the name. Registering the same description again returns true and adds
    // nothing; a different one enters no table. Only the address is stored, so the description
    // must stay alive.
    auto [it, added] = s.byName.emplace(info.Name(), &info);
    if (!added) return it->second == &info;
    s.byFullName.emplace(info.FullName(), &info);
    s.ordered.push_back(&info);
    return true;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    RegistryState& s = ReflectionState();
    std::shared_lock lock(s.mutex);
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    auto it = s.byFullName.find(name);
    return it == s.byFullName.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::FindByShortName(std::string_view shortName) {
    RegistryState& s = ReflectionState();
    std::shared_lock lock(s.mutex);
    for (const ClassInfo* c : s.ordered)
        if (c->ShortName() == shortName) return c;
    return nullptr;
}

// Returns a copy, so the caller can iterate without the lock.
std::vector<const ClassInfo*> ClassRegistry::All() {
    RegistryState& s = ReflectionState();
    std::shared_lock lock(s.mutex);
    return s.ordered;
}

}  // namespace brenmoor::engine
