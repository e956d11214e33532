#include "data/descriptions/ExperimentDescription.h"

#include <stdexcept>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"

namespace brenmoor {

namespace {

JsonMappingOptions ConfigurationOptions() {
    JsonMappingOptions options;
    if (DescriptionDatabase::HasInstance())
        options = DescriptionDatabase::instance().RecordMapping();
    else
        options.writeLink = DescriptionDatabase::WriteDescriptionLink;
    options.overwrite = true;
    return options;
}

}  // namespace

std::string DescriptionConfigurationText(const Description& description) {
    JsonMappingOptions options = ConfigurationOptions();
    std::string out;
    JsonMapping::WriteObjectText(out, description, &options);
    return out;
}

void WriteDescriptionConfiguration(Description& description, const std::string& json) {
    JsonValue parsed = Json::Deserialize(json);
    if (!parsed.IsObject()) return;
    JsonMappingOptions options = ConfigurationOptions();
    JsonMapping::Fill(description, parsed.AsObject(), &options);
}

std::string ReplacementDescription::SerializeOriginal() const {
    return target ? DescriptionConfigurationText(*target) : std::string();
}

void ReplacementDescription::DeserializeOriginal(const std::string& json) {
    if (target) WriteDescriptionConfiguration(*target, json);
}

void ReplacementDescription::Replace() {
    if (!target || !source) return;
    const int32_t keptId = target->id;
    WriteDescriptionConfiguration(*target, DescriptionConfigurationText(*source));
    target->id = keptId;
}

std::vector<const IExperimentVariantDescription*> ExperimentDescription::GetVariants() const {
    std::vector<const IExperimentVariantDescription*> out;
    out.reserve(variants.size());
    for (const auto& v : variants) out.push_back(&v);
    return out;
}

const ExperimentVariantDescription* ExperimentDescription::FindVariant(std::string_view variantName) const {
    for (const auto& v : variants)
        if (v.name == variantName) return &v;
    return nullptr;
}

void ExperimentDescriptionProvider::RestoreDescriptionReplacements() {
    for (auto& [replacement, json] : replacedOriginalJsons) {
        if (replacement) const_cast<ReplacementDescription*>(replacement)->DeserializeOriginal(json);
    }
    replacedOriginalJsons.clear();
}

std::vector<ExperimentDescription*> ExperimentDescriptionProvider::GetExperimentDescriptions(
    DescriptionDatabase* database) {
    DescriptionDatabase& db = database ? *database : DescriptionDatabase::instance();
    std::vector<ExperimentDescription*> out;
    for (ExperimentDescription& e : db.FindDescriptions<ExperimentDescription>()) out.push_back(&e);
    return out;
}

void ExperimentDescriptionProvider::ReplaceDescriptions(const IExperimentDescription& /*experiment*/,
                                                        const IExperimentVariantDescription& activeVariant) {
    auto* variant = dynamic_cast<const ExperimentVariantDescription*>(&activeVariant);
    if (!variant) return;
    for (const ReplacementDescription& replacement : variant->replacements) {
        for (const auto& entry : replacedOriginalJsons) {
            if (entry.first == &replacement)
                throw std::invalid_argument("An item with the same key has already been added.");
        }
        replacedOriginalJsons.emplace_back(&replacement, replacement.SerializeOriginal());
        const_cast<ReplacementDescription&>(replacement).Replace();
    }
}

}  // namespace brenmoor
