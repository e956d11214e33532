#pragma once
// The program's command line: --frames N and --data-dir DIR, plus whatever options the
// caller adds before Parse. The parser itself stays out of this header.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace brenmoor::engine {

class CommandLine {
public:
    explicit CommandLine(std::string description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// Options the caller adds before Parse; each writes its value into `target`.
    void AddFlag(const std::string& name, bool* target, const std::string& help);
    void AddOption(const std::string& name, std::string* target, const std::string& help);
    void AddOption(const std::string& name, std::int64_t* target, const std::string& help);

    /// Reads the arguments. Returns -1 to go on, otherwise the exit code to
    /// return at once (after --help, or 2 after an error, with its message printed).
    int Parse(int argc, char** argv);

    /// Frames to run; negative runs until the application quits.
    std::int64_t frames = -1;
    /// The data folder; the per-user default when not given.
    std::filesystem::path dataDir = DefaultDataPath();

    /// Engine settings with the data folder from the command line.
    EngineSettings Settings() const;

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

}  // namespace brenmoor::engine
