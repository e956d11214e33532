/*
 * Pairs a non-blocking datagram socket with an eventfd, opened and closed together. Open binds and
 * records the address the system assigned, whose family then limits what SendTo accepts. A
 * receiving thread can block in Wait and then call ReceiveFrom until it returns 0, while Wake
 * writes to the eventfd to end the wait early.
 */
#include "engine/netcode/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brenmoor::engine::netcode {

namespace {

// Returns the size of the structure for the family, which the socket calls need beside the larger
// storage. Whatever is not IPv4 is written as IPv6, so Open and SendTo check IsValid first.
socklen_t ToSockaddr(const Address& address, sockaddr_storage& out) {
    std::memset(&out, 0, sizeof out);
    if (address.type == AddressType::IPv4) {
        auto* in = reinterpret_cast<sockaddr_in*>(&out);
        in->sin_family = AF_INET;
        in->sin_port = htons(address.port);
        // The four bytes are already in network order and are copied unswapped, unlike the port.
        std::memcpy(&in->sin_addr.s_addr, address.ipv4.data(), 4);
        return sizeof(sockaddr_in);
    }
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(address.port);
    // Groups are numbers in host order, so each is split high byte first: 0x2001 becomes 0x20,
    // 0x01.
    for (int i = 0; i < 8; ++i) {
        in6->sin6_addr.s6_addr[2 * i] = static_cast<std::uint8_t>(address.ipv6[i] >> 8);
        in6->sin6_addr.s6_addr[2 * i + 1] = static_cast<std::uint8_t>(address.ipv6[i]);
    }
    return sizeof(sockaddr_in6);
}

Address FromSockaddr(const sockaddr_storage& in) {
    if (in.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&in);
        const auto* b = reinterpret_cast<const std::uint8_t*>(&v4->sin_addr.s_addr);
        return Address::IPv4(b[0], b[1], b[2], b[3], ntohs(v4->sin_port));
    }
    if (in.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&in);
        std::array<std::uint16_t, 8> groups{};
        for (int i = 0; i < 8; ++i)
            groups[i] =
                static_cast<std::uint16_t>((v6->sin6_addr.s6_addr[2 * i] << 8) | v6->sin6_addr.s6_addr[2 * i + 1]);
        return Address::IPv6(groups, ntohs(v6->sin6_port));
    }
    return Address{};
}

// Reads errno, so it must run before Close or another system call can overwrite it.
bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
}

}  // namespace

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::Open(const Address& bindAddress, std::string* error) {
    Close();
    if (!bindAddress.IsValid()) {
        if (error) *error = "no address to bind";
        return false;
    }
    const int family = bindAddress.type == AddressType::IPv4 ? AF_INET : AF_INET6;
    fd_ = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd_ < 0) return Fail(error, "socket");
    // Keeps IPv4 traffic off the IPv6 socket, so peers do not show up as IPv4-mapped addresses and
    // an IPv4 socket can share the port number.
    if (family == AF_INET6) {
        int only = 1;
        ::setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
    }
    // Asks for 1 MiB each way. The results are ignored because the system may grant less and the
    // socket still works.
    int size = 1 << 20;
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    sockaddr_storage storage;
    socklen_t length = ToSockaddr(bindAddress, storage);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        Fail(error, "bind");
        Close();
        return false;
    }
    length = sizeof storage;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
        Fail(error, "getsockname");
        Close();
        return false;
    }
    local_ = FromSockaddr(storage);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        Fail(error, "eventfd");
        Close();
        return false;
    }
    return true;
}

void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    // The -1 values make a second Close do nothing and make the send, receive, wait and wake calls
    // return early.
    fd_ = -1;
    wakeFd_ = -1;
    local_ = Address{};
}

bool UdpSocket::SendTo(const Address& to, std::span<const std::uint8_t> data) {
    if (fd_ < 0 || !to.IsValid() || to.type != local_.type) return false;
    sockaddr_storage storage;
    socklen_t length = ToSockaddr(to, storage);
    // A full send buffer counts as failure too; the datagram is not kept for another try.
    return ::sendto(fd_, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&storage), length) ==
           static_cast<ssize_t>(data.size());
}

int UdpSocket::ReceiveFrom(Address& from, std::span<std::uint8_t> buffer) {
    if (fd_ < 0) return 0;
    for (;;) {
        sockaddr_storage storage;
        socklen_t length = sizeof storage;
        ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&storage), &length);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Would block, or an error a datagram socket reports for an earlier send
            // (a port that refused): nothing to read now.
            if (errno == ECONNREFUSED) continue;
            return 0;
        }
        from = FromSockaddr(storage);
        // Empty datagrams carry nothing the protocol reads.
        if (n == 0) continue;
        return static_cast<int>(n);
    }
}

bool UdpSocket::Wait(int timeoutMilliseconds) {
    if (fd_ < 0) return false;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int n = ::poll(fds, 2, timeoutMilliseconds);
    // A time-out and a failed poll, such as one interrupted by a signal, both report nothing to
    // read.
    if (n <= 0) return false;
    if (fds[1].revents & POLLIN) {
        // Reading sets the eventfd counter back to 0, so several Wake calls merge into one. Left
        // unread, it would make every later poll return at once.
        std::uint64_t value;
        [[maybe_unused]] ssize_t r = ::read(wakeFd_, &value, sizeof value);
    }
    return (fds[0].revents & POLLIN) != 0;
}

void UdpSocket::Wake() {
    if (wakeFd_ < 0) return;
    // The counter stays set until read, so a Wake that comes just before Wait still ends that
    // Wait.
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t r = ::write(wakeFd_, &one, sizeof one);
}

}  // namespace brenmoor::engine::netcode
