#pragma once
// The engine, the netcode.io bridge on a simulated clock, a local netcode.io server on
// loopback and a simulated keep-alive clock, for the real-time service tests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "engine/GameObject.h"
#include "engine/netcode/Clock.h"
#include "net/realtime/KeepAliveClock.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::testing {

inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

class RealTimeServiceFixture : public ::testing::Test {
protected:
    RealTimeServiceFixture() : engine(engine::testing::QuietSettings()) {
        CoroutineManager::ClearDestroyed();
        NetcodeLink::NetcodeLinkManager::SetClock(&clock);
        NetcodeLink::NetcodeLinkManager::Init();
        tick = engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
        KeepAliveClock::Set(&keepAliveClock);
    }
    ~RealTimeServiceFixture() override {
        KeepAliveClock::Set(nullptr);
        NetcodeLink::NetcodeLinkManager::SetClock(nullptr);
    }

    // A token for the local server, listening on an ephemeral loopback port.
    std::string ServerToken() {
        if (!server.listening()) server.Listen("127.0.0.1", 0);
        return Base64(server.GetToken("127.0.0.1", server.server()->internalServer().address().port));
    }
    // A token for a loopback port where nothing answers.
    std::string SilentToken() { return Base64(silent.GetToken("127.0.0.1", 9)); }

    // One frame of dt seconds on both the engine and the netcode.io clock.
    void Step(float dt) {
        clock.Advance(dt);
        engine.Step(dt);
    }
    // Steps until done (false after `frames`), yielding briefly so the transport's sockets
    // deliver between frames.
    bool StepUntil(const std::function<bool()>& done, float dt = 1.0f / 30.0f, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            Step(dt);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Real-time wait for another thread, bounded.
    static bool WaitFor(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    engine::netcode::SimulatedClock clock;
    SimulatedKeepAliveClock keepAliveClock;
    engine::Engine engine;
    NetcodeTickComponent* tick = nullptr;
    NetcodeIOServerService server;
    NetcodeIOServerService silent;
};

}  // namespace brenmoor::testing
