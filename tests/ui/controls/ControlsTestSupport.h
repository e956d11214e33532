#pragma once
// A fresh engine with a preference store of its own, a real local snake view (body along
// +x, head at the origin, so the controls start steering along +x) and pointer events.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "engine/ui/EventHandlers.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor::testing {

class ControlsTest : public engine::testing::EngineTest {
protected:
    ControlsTest()
        : folder(std::filesystem::temp_directory_path() / ("brenmoor-controls-" + std::to_string(getpid()))),
          store(folder) {
        Prefs::Attach(&store);
    }
    ~ControlsTest() override {
        Prefs::Attach(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static engine::PointerEventData Pointer(glm::vec2 press, glm::vec2 position, int pointerId = 0) {
        engine::PointerEventData data;
        data.pointerId = pointerId;
        data.pressPosition = press;
        data.position = position;
        return data;
    }

    std::filesystem::path folder;
    engine::Preferences store;
    ViewFixture views;
};

}  // namespace brenmoor::testing
