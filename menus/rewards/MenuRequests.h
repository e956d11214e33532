#pragma once
// What a menu does with its backend request when it goes away. A request still waiting in the
// queue is withdrawn: nothing was asked and nothing changes. One the backend has received is
// left to run: the manager that made it applies the answer, so the local user stays what the
// backend made it; only the menu's own continuation (guarded by the menu) is dropped.
#include <memory>

namespace brenmoor {

class IRequest;

// Whether the request has gone out (or been answered); an offline answer has always gone out,
// since the device's backend applies the change as it is asked.
bool IsRequestSent(const IRequest& request);
// Cancels the request when it was not sent yet; forgets the handle either way.
void ReleaseMenuRequest(std::shared_ptr<IRequest>& request);

}  // namespace brenmoor
