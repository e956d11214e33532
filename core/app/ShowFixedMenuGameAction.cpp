#include "core/app/ShowFixedMenuGameAction.h"

#include <memory>

#include "core/app/FixedMenuHost.h"

namespace brenmoor {
namespace {
IFixedMenuHost* host_ = nullptr;
}  // namespace

IFixedMenuHost* IFixedMenuHost::current() { return host_; }
void IFixedMenuHost::SetCurrent(IFixedMenuHost* host) { host_ = host; }

void ShowFixedMenuGameAction::Start() {
    IFixedMenuHost* host = IFixedMenuHost::current();
    std::weak_ptr<bool> alive = alive_;
    const bool opened = host != nullptr && host->OpenFixedMenu(fixedMenuPrefab_, [this, alive] {
        if (alive.lock()) EndEvent.Invoke(this);
    });
    if (!opened) EndEvent.Invoke(this);
}

}  // namespace brenmoor
