#include "core/app/ManagerJournal.h"

namespace brenmoor {
namespace {
bool enabled_ = false;
std::vector<std::string>& Entries() {
    static std::vector<std::string> entries;
    return entries;
}
}  // namespace

void ManagerJournal::Enable(bool on) { enabled_ = on; }
bool ManagerJournal::enabled() { return enabled_; }
const std::vector<std::string>& ManagerJournal::entries() { return Entries(); }
void ManagerJournal::Clear() { Entries().clear(); }

void ManagerJournal::Note(const char* what, const char* name) {
    if (!enabled_) return;
    Entries().push_back(std::string(what) + " " + name);
}

}  // namespace brenmoor
