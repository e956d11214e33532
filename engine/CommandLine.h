#pragma once
// The program's command line: --frames N and --data-dir DIR, plus whatever
// options the caller adds to app() before Parse.

#include <cstdint>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/Engine.h"

namespace brenmoor::engine {

class CommandLine {
public:
    explicit CommandLine(std::string description);

    /// For adding options before Parse.
    CLI::App& app() { return app_; }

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
    CLI::App app_;
};

}  // namespace brenmoor::engine
