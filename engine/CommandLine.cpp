#include "engine/CommandLine.h"

#include <CLI/CLI.hpp>

namespace brenmoor::engine {

struct CommandLine::Parser {
    explicit Parser(std::string description) : app(std::move(description)) {}
    CLI::App app;
};

CommandLine::CommandLine(std::string description) : parser_(std::make_unique<Parser>(std::move(description))) {
    parser_->app.add_option("--frames", frames, "Number of frames to run (default: until the application quits)");
    parser_->app.add_option("--data-dir", dataDir, "Folder for saves and preferences")->capture_default_str();
}

CommandLine::~CommandLine() = default;

void CommandLine::AddFlag(const std::string& name, bool* target, const std::string& help) {
    parser_->app.add_flag(name, *target, help);
}

void CommandLine::AddOption(const std::string& name, std::string* target, const std::string& help) {
    parser_->app.add_option(name, *target, help);
}

void CommandLine::AddOption(const std::string& name, std::int64_t* target, const std::string& help) {
    parser_->app.add_option(name, *target, help);
}

int CommandLine::Parse(int argc, char** argv) {
    try {
        parser_->app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = parser_->app.exit(error);
        return code == 0 ? 0 : 2;
    }
    return -1;
}

EngineSettings CommandLine::Settings() const {
    EngineSettings settings;
    settings.dataPath = dataDir;
    return settings;
}

}  // namespace brenmoor::engine
