#include "core/diagnostics/IAnalyticsSuite.h"

namespace brenmoor {
namespace {
IAnalyticsSuite* g_current = nullptr;
}  // namespace

IAnalyticsSuite* IAnalyticsSuite::instance() { return g_current; }
void IAnalyticsSuite::SetInstance(IAnalyticsSuite* suite) { g_current = suite; }

}  // namespace brenmoor
