#include "core/localization/ILocalization.h"

#include <atomic>

namespace brenmoor {
namespace {
std::atomic<ILocalization*> g_current{nullptr};
}  // namespace

ILocalization* ILocalization::current() { return g_current.load(std::memory_order_acquire); }
void ILocalization::SetCurrent(ILocalization* localization) { g_current.store(localization, std::memory_order_release); }

}  // namespace brenmoor
