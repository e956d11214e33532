#pragma once
// What the application's managers record of their own life: each notes when it is built and
// when it is destroyed, so that the start-up and the tear-down can be checked against what
// really happened. It records nothing until it is enabled (tests and diagnostics do).
#include <string>
#include <vector>

namespace brenmoor {

class ManagerJournal {
public:
    static void Enable(bool on);
    static bool enabled();
    // "built <name>" and "destroyed <name>", in order.
    static const std::vector<std::string>& entries();
    static void Clear();
    static void Note(const char* what, const char* name);

    // A manager's member: notes its construction, and its destruction when asked.
    class Entry {
    public:
        explicit Entry(const char* name) : name_(name) { Note("built", name_); }
        void Destroyed() const { Note("destroyed", name_); }

    private:
        const char* name_;
    };
};

}  // namespace brenmoor
