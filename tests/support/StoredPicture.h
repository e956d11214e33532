#pragma once
// A drawn picture against one stored under tests/integration/reference/: at most a share of
// its pixels may differ by more than a tolerance in some channel. A picture that fails is
// written to the temporary folder for a look. With BRENMOOR_UPDATE_REFERENCE set the drawn
// picture becomes the stored one instead and the test is marked skipped; look at it before
// committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/Bitmap.h"
#include "support/TestPaths.h"

namespace brenmoor::testing {

struct StoredPicture {
    // `mayUpdate` false: another case keeps the picture and this one only compares with it.
    // `drawnAs`: the name a failing picture is written under ("brenmoor_" + name when empty).
    StoredPicture(std::string pictureName, int channelTolerance = 8, double pixelShare = 0.01, bool update = true,
                  std::string drawnName = {})
        : name(std::move(pictureName)),
          tolerance(channelTolerance),
          maxPixelShare(pixelShare),
          mayUpdate(update),
          drawnAs(std::move(drawnName)) {}
    std::string name;  // the file's name without ".png"
    int tolerance;
    double maxPixelShare;
    bool mayUpdate;
    std::string drawnAs;
};

inline std::filesystem::path StoredPicturePath(const std::string& name) {
    return SourceDir() / "tests/integration/reference" / (name + ".png");
}

// Whether `image` is drawn as stored (or was stored now); every difference is reported.
inline bool ExpectDrawnAsStored(const engine::Bitmap& image, const StoredPicture& stored) {
    std::string why;
    const std::filesystem::path reference = StoredPicturePath(stored.name);
    if (stored.mayUpdate && std::getenv("BRENMOOR_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::create_directories(reference.parent_path());
        if (!image.SavePng(reference, &why)) {
            ADD_FAILURE() << why;
            return false;
        }
        [&] { GTEST_SKIP() << "reference written to " << reference; }();
        return true;
    }
    const std::optional<engine::Bitmap> expected = engine::Bitmap::LoadPng(reference, &why);
    if (!expected.has_value()) {
        ADD_FAILURE() << why;
        return false;
    }
    const engine::Bitmap::Difference d = engine::Bitmap::Compare(image, *expected, stored.tolerance);
    if (!d.sameSize) {
        ADD_FAILURE() << stored.name << ": drawn " << image.width() << "x" << image.height() << ", stored "
                      << expected->width() << "x" << expected->height();
        return false;
    }
    const auto allowed = static_cast<std::size_t>(static_cast<double>(d.pixelCount) * stored.maxPixelShare);
    if (d.pixelsOver <= allowed) return true;
    const std::string drawn = (stored.drawnAs.empty() ? "brenmoor_" + stored.name : stored.drawnAs) + ".png";
    image.SavePng(std::filesystem::temp_directory_path() / drawn);
    ADD_FAILURE() << stored.name << ": " << d.pixelsOver << " of " << d.pixelCount << " pixels differ by more than "
                  << stored.tolerance << " (worst " << d.maxChannelDelta << "); the picture drawn is " << drawn
                  << " in the temporary folder";
    return false;
}

}  // namespace brenmoor::testing
