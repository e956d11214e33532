// The description database asset: links, snake links and embedded records. Broken data is a
// DescriptionDataError or a record that does not load, never a crash; every link is loaded and
// every record written back as configuration text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ExperimentDescription.h"
#include "engine/Log.h"

using namespace brenmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<DescriptionDatabase> db;
    try {
        db = DescriptionDatabase::FromJson(text);
    } catch (const DescriptionDataError&) {
        return 0;
    }
    for (DescriptionLink& link : db->links) {
        if (Description* d = db->TryLoadDescription(link, engine::ClassOf<Description>())) {
            std::string out;
            JsonMapping::WriteObjectText(out, *d, &db->RecordMapping());
        }
    }
    (void)db->FindSnakeSkinItemDescriptionLinkByPartId(1);
    return 0;
}
