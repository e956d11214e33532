// The asset catalogue is read from the assets at start-up: reading it and resolving
// addresses through it must not crash or hang on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "presentation/assets/AssetBundleUtils.h"
#include "presentation/assets/AssetCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    brenmoor::AssetCatalogue catalogue = brenmoor::AssetCatalogue::FromJson(text, &error);
    // The text also serves as a name: the naming rule and the resolution take any bytes.
    const std::string name(text.substr(0, 256));
    if (brenmoor::AssetBundleUtils::IsSafeName(name)) {
        const std::string address = brenmoor::AssetBundleUtils::GetAssetPath(name, brenmoor::AssetType::ObjectTemplate);
        catalogue.Resolve(address, brenmoor::AssetType::ObjectTemplate);
        catalogue.Resolve(brenmoor::AssetBundleUtils::GetScenePath(name), brenmoor::AssetType::Untyped);
    }
    return 0;
}
