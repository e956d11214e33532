#include "core/localization/ILocalization.h"

#include <atomic>

namespace brenmoor {
namespace {
std::atomic<ILocalization*> g_currentLocalization{nullptr};
}  // namespace

ILocalization* ILocalization::instance() { return g_currentLocalization.load(std::memory_order_acquire); }
void ILocalization::SetInstance(ILocalization* localization) {
    g_currentLocalization.store(localization, std::memory_order_release);
}

}  // namespace brenmoor
