#pragma once
// A display for the OpenGL tests: the one in DISPLAY, or a private Xvfb
// started on a free display number and stopped again when this goes away.
// The window system stays connected to the display it first used, so a
// process shares one display: use Shared(), stopped when the process ends.

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace brenmoor::engine::testing {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay() { Stop(); }

    static XvfbDisplay& Shared() {
        static XvfbDisplay display;
        return display;
    }

    /// True when a display is usable; otherwise `why` says what is missing.
    bool Start(std::string& why) {
        if (pid_) return true;
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') return true;
        return Launch(why, "320x240x24");
    }

    /// A display of this process's own, even when one is set: for tests that move the X
    /// pointer or press keys, which the other programs' windows on a shared display would take.
    bool StartOwn(std::string& why, const char* screen = "1280x1024x24") {
        if (pid_) return true;
        return Launch(why, screen);
    }

    void Stop() {
        if (!pid_) return;
        kill(*pid_, SIGTERM);
        waitpid(*pid_, nullptr, 0);
        pid_.reset();
        unsetenv("DISPLAY");
    }

private:
    bool Launch(std::string& why, const char* screen) {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* xvfb = nullptr;
        for (const char* c : candidates) {
            if (access(c, X_OK) == 0) xvfb = c;
        }
        if (xvfb == nullptr) {
            why = "DISPLAY is unset and Xvfb is not installed";
            return false;
        }
        for (int number = 91; number < 140; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            const std::string name = ":" + std::to_string(number);
            pid_t child = fork();
            if (child < 0) break;
            if (child == 0) {
                // Quiet child: its output would only clutter the test log.
                const int devNull = open("/dev/null", O_WRONLY);
                if (devNull >= 0) {
                    dup2(devNull, 1);
                    dup2(devNull, 2);
                }
                execl(xvfb, "Xvfb", name.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            bool exited = false;
            while (std::chrono::steady_clock::now() < deadline) {
                int status = 0;
                if (waitpid(child, &status, WNOHANG) == child) {
                    exited = true;
                    break;
                }
                if (std::filesystem::exists(socket)) {
                    pid_ = child;
                    setenv("DISPLAY", name.c_str(), 1);
                    setenv("SDL_VIDEODRIVER", "x11", 1);
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!exited) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
        why = "could not start Xvfb on a free display";
        return false;
    }

    std::optional<pid_t> pid_;
};

}  // namespace brenmoor::engine::testing
