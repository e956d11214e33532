#pragma once
// A display for the OpenGL tests: the one in DISPLAY, or a private Xvfb
// started on a free display number and stopped again when this goes away or
// the process ends. The window system stays connected to the display it first
// used, so a process shares one display: use Shared().

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace brenmoor::engine::testing {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay() { Stop(); }

    // Never destroyed: the server must outlive the process's own end (the leak checker, the GL
    // driver's threads still talking to it); it is told to end when this process does.
    static XvfbDisplay& Shared() {
        static XvfbDisplay* display = new XvfbDisplay;
        return *display;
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
        // The server picks a free display itself and writes its number to the pipe: two
        // test programs starting at once never end up on one display.
        int fds[2];
        if (pipe(fds) != 0) {
            why = "could not make a pipe for Xvfb";
            return false;
        }
        const pid_t parent = getpid();
        pid_t child = fork();
        if (child < 0) {
            close(fds[0]);
            close(fds[1]);
            why = "could not start Xvfb";
            return false;
        }
        if (child == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            // Quiet child: its output would only clutter the test log.
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                dup2(devNull, 1);
                dup2(devNull, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            char c = 0;
            if (read(fds[0], &c, 1) != 1) break;  // the server ended without a display
            if (c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            why = "Xvfb did not report a display";
            return false;
        }
        pid_ = child;
        const std::string name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return true;
    }

    std::optional<pid_t> pid_;
};

}  // namespace brenmoor::engine::testing
