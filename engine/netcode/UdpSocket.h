#pragma once
// A non-blocking UDP socket for IPv4 or IPv6 that another thread can wait on and wake.
#include <cstdint>
#include <span>
#include <string>

#include "engine/netcode/Address.h"

namespace brenmoor::engine::netcode {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to the address (port 0: any free port). False, with a reason in `error`, when
    // the address is not usable.
    bool Open(const Address& bindAddress, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The bound address, with the port the system chose.
    const Address& localAddress() const { return local_; }

    bool SendTo(const Address& to, std::span<const std::uint8_t> data);
    // The size of the datagram read into `buffer` (a longer one is cut), or 0 when none waits.
    int ReceiveFrom(Address& from, std::span<std::uint8_t> buffer);
    // Until a datagram waits, Wake is called or the time-out passes; true when readable.
    bool Wait(int timeoutMilliseconds);
    void Wake();

private:
    int fd_ = -1;
    int wakeFd_ = -1;
    Address local_;
};

}  // namespace brenmoor::engine::netcode
