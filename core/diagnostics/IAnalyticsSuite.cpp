#include "core/diagnostics/IAnalyticsSuite.h"

namespace brenmoor {
namespace {
IAnalyticsSuite* g_current = nullptr;
}  // namespace

IAnalyticsSuite* IAnalyticsSuite::current() { return g_current; }
void IAnalyticsSuite::SetCurrent(IAnalyticsSuite* suite) { g_current = suite; }

}  // namespace brenmoor
