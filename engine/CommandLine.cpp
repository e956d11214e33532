#include "engine/CommandLine.h"

namespace brenmoor::engine {

CommandLine::CommandLine(std::string description) : app_(std::move(description)) {
    app_.add_option("--frames", frames, "Number of frames to run (default: until the application quits)");
    app_.add_option("--data-dir", dataDir, "Folder for saves and preferences")->capture_default_str();
}

int CommandLine::Parse(int argc, char** argv) {
    try {
        app_.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app_.exit(error);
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
