/*
 * Gives transport tests a real peer on the loopback interface, each server on a port the system
 * picks, so runs do not collide. Both serve from a background thread that their destructor stops
 * and joins. The httplib server needs Start after it has been set up, while the raw one serves
 * from construction, for a single connection.
 */
#pragma once
// Real HTTP servers on 127.0.0.1 for the transport tests: a cpp-httplib server run on its own
// thread, and a bare one that records the raw request text (the header order as sent).
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace brenmoor::testing {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        // One request per connection and one-second waits keep an idle client from holding up the
        // shutdown for long.
        server.set_keep_alive_max_count(1);
        server.set_keep_alive_timeout(1);
        server.set_read_timeout(1, 0);
        // Binding here makes the port, and so Url, known before Start.
        port_ = server.bind_to_any_port("127.0.0.1");
    }
    ~LoopbackHttpServer() {
        // Waits again in case the wait in Start ran out, at most 2000 sleeps of one millisecond.
        // Were stop() to come before the server runs, the join could block for good. Without Start
        // there is no thread and nothing to wait for.
        if (thread_.joinable())
            for (int i = 0; i < 2000 && !server.is_running(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    void Start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // Bounded: stop() only reaches a server that is running.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

// A loopback port on which nothing listens (bound, then given up).
inline int ClosedLoopbackPort() {
    // The zeroed address asks for port 0, so the system picks a free one, which getsockname then
    // reads back.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Accepts one connection, keeps everything up to the end of the body and answers 200 with
// `answer` as the body.
class RawRecordingServer {
public:
    explicit RawRecordingServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 1);
        // Started last, because Serve uses the listener set up above.
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a thread still blocked in accept, which then returns an error and ends
    // Serve. Without it the join would hang in a test that never connects.
    ~RawRecordingServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Empty until the request has been read. The text is stored before the reply goes out, so a
    // client that has its answer finds the whole request here.
    std::string Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Serve() {
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        // Bounds each recv to two seconds. On a timeout the loop ends, and what has arrived is
        // still recorded and answered.
        timeval wait{2, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        std::string text;
        char buffer[4096];
        for (;;) {
            const size_t end = text.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t bodyLength = 0;
                const size_t at = text.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and a match past the header end is body
                // text and ignored. With the blank line found at 100 and a length of 20, reading
                // stops once 124 bytes are in. Without the header the body counts as empty.
                if (at != std::string::npos && at < end) bodyLength = std::stoul(text.substr(at + 16));
                if (text.size() >= end + 4 + bodyLength) break;
            }
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_ = text;
        }
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer_.size()) +
            "\r\nConnection: close\r\n\r\n" + answer_;
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string received_;
};

}  // namespace brenmoor::testing
