// The Brenmoor client: makes the engine and runs frames, headless.
#include <cstdio>

#include "engine/CommandLine.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    using namespace brenmoor;
    engine::CommandLine commandLine("Brenmoor client");
    if (int code = commandLine.Parse(argc, argv); code >= 0) return code;

    engine::Engine engine(commandLine.Settings());
    std::printf("brenmoor: start-up, data folder %s\n", engine.settings().dataPath.string().c_str());
    std::fflush(stdout);
    const std::int64_t frames = engine.Run(commandLine.frames);
    std::printf("brenmoor: stopped after %lld frames\n", static_cast<long long>(frames));
    return 0;
}
