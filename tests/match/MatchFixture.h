#pragma once
// A fresh engine with the routine host available again (an earlier engine's shutdown closed it).
#include "core/app/CoroutineManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {

class MatchEngineTest : public engine::testing::EngineTest {
protected:
    MatchEngineTest() { CoroutineManager::ClearDestroyed(); }
};

}  // namespace brenmoor
