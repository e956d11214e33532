#include "core/localization/ILocalization.h"

#include <atomic>

namespace brenmoor {
namespace {
std::atomic<ILocalization*> g_current{nullptr};
}  // namespace

ILocalization* ILocalization::instance() { return g_current.load(std::memory_order_acquire); }
void ILocalization::SetInstance(ILocalization* localization) {
    g_current.store(localization, std::memory_order_release);
}

}  // namespace brenmoor
