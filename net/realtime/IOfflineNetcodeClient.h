#pragma once
// Marks the loopback clients that talk to a local fake server instead of the network.
namespace brenmoor {

class IOfflineNetcodeClient {
public:
    virtual ~IOfflineNetcodeClient() = default;
};

}  // namespace brenmoor
