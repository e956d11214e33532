/*
 * Turns news text into item records and answers lookups on them. ReadNewsText is all or nothing,
 * whereas the lookups for language numbers and texts fall back to a usable value.
 */
#include "services/news/NewsNodes.h"

#include <algorithm>
#include <utility>

#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "engine/Log.h"

namespace brenmoor {

int32_t NewsLanguage::FromCode(std::string_view languageCode) {
    static constexpr std::pair<std::string_view, int32_t> kTable[] = {
        {"en", 10}, {"fr", 14}, {"de", 15}, {"it", 21},    {"ja", 22},    {"ko", 23},
        {"pt", 28}, {"ru", 30}, {"es", 34}, {"zh-CN", 40}, {"zh-TW", 41},
    };
    for (const auto& [code, number] : kTable)
        if (code == languageCode) return number;
    return English;
}

std::string NewsLocalization::Get(const std::string& key) const {
    // The first entry with the name decides, even when its value is empty and a later duplicate
    // has text.
    for (const NewsLocalizationValue& entry : values)
        if (entry.name == key) return entry.value.empty() ? key : entry.value;
    return key;
}

std::string NewsImage::DownloadAddress(const std::string& contentHostBase) const {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (uri.rfind("http", 0) == 0) return uri;
    return engine::Log::Format(CDN_IMAGE_PATH, contentHostBase, uri);
}

const NewsLocalization* NewsItemNode::FindLocalization(int32_t language) const {
    for (const NewsLocalization& entry : localization)
        if (entry.language == language) return &entry;
    return nullptr;
}

bool NewsState::IsRead(int32_t id) const { return std::find(read.begin(), read.end(), id) != read.end(); }

std::optional<std::vector<NewsItemNode>> ReadNewsText(std::string_view text) {
    // Nothing is trimmed first, so a text with a line end after its closing brace is rejected.
    if (text.empty() || text.front() != '{' || text.back() != '}') return std::nullopt;
    JsonValue parsed = Json::Deserialize(text);
    if (!parsed.IsObject()) return std::nullopt;
    NewsNode node;
    try {
        JsonMapping::FillFields(&node, engine::ClassOf<NewsNode>(), parsed.AsObject(), nullptr);
    } catch (const JsonConversionError&) {
        // One field that cannot be converted discards the whole text, not just its item.
        return std::nullopt;
    }
    return std::move(node.nodes);
}

}  // namespace brenmoor
