#pragma once
// The task of one netcode.io client's tick job.
#include <memory>

#include "core/jobs/ITask.h"
#include "engine/netcode/Client.h"

namespace brenmoor {

class NetcodeClientTickTask final : public ITask {
public:
    explicit NetcodeClientTickTask(engine::netcode::Client* c) : client(c) {}
    void Execute() override { client->TryTick(); }

    engine::netcode::Client* client;
};

}  // namespace brenmoor
