#pragma once
// Experiments: records whose variants replace descriptions in place (a source's configuration
// written over a target, the target keeping its id) and restore them afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/descriptions/Description.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class DescriptionDatabase;

class IExperimentVariantDescription {
public:
    virtual ~IExperimentVariantDescription() = default;
    virtual int32_t GetId() const = 0;
    virtual std::string GetName() const = 0;
};

class IExperimentDescription {
public:
    virtual ~IExperimentDescription() = default;
    virtual int32_t GetId() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::vector<const IExperimentVariantDescription*> GetVariants() const = 0;
    virtual const IExperimentVariantDescription* FindVariant(std::string_view variantName) const = 0;
};

class IExperimentDescriptionProvider {
public:
    virtual ~IExperimentDescriptionProvider() = default;
};

struct ReplacementDescription {
    Description* target = nullptr;  // the description that is changed
    Description* source = nullptr;  // the values put into it, matched by field name

    // The configuration text of the target.
    std::string SerializeOriginal() const;
    // Writes configuration text over the target.
    void DeserializeOriginal(const std::string& json);
    // The source's configuration written over the target, which keeps its own id.
    void Replace();

    BRENMOOR_STRUCT(ReplacementDescription, target, source)
};

struct ExperimentVariantDescription : public IExperimentVariantDescription {
    int32_t id = 0;
    std::string name;
    std::vector<ReplacementDescription> replacements;

    int32_t GetId() const override { return id; }
    std::string GetName() const override { return name; }
    BRENMOOR_STRUCT(ExperimentVariantDescription, id, name, replacements)
};

class ExperimentDescription : public Description, public IExperimentDescription {
public:
    std::vector<ExperimentVariantDescription> variants;

    int32_t GetId() const override { return id; }
    std::string GetName() const override { return name; }
    std::vector<const IExperimentVariantDescription*> GetVariants() const override;
    // The first variant whose name equals the given one exactly, or null.
    const ExperimentVariantDescription* FindVariant(std::string_view variantName) const override;

    BRENMOOR_REFLECT(ExperimentDescription, Description, variants)
    BRENMOOR_INTERFACES(IExperimentDescription)
};
BRENMOOR_REGISTER(ExperimentDescription)

// The configuration text of a description: its fields in the database's record form (links to
// other descriptions by id), with none values written as null so that writing the text over
// another description replaces every field.
std::string DescriptionConfigurationText(const Description& description);
void WriteDescriptionConfiguration(Description& description, const std::string& json);

class ExperimentDescriptionProvider : public IExperimentDescriptionProvider {
public:
    // Each applied replacement with its target's configuration just before it, in order.
    std::vector<std::pair<const ReplacementDescription*, std::string>> replacedOriginalJsons;

    // Undoes every applied replacement, in the order applied, and empties the record.
    virtual void RestoreDescriptionReplacements();
    // Every experiment of the database (the run's database when none is given).
    virtual std::vector<ExperimentDescription*> GetExperimentDescriptions(DescriptionDatabase* database = nullptr);
    // Applies the active variant's replacements in order. A replacement already applied throws
    // std::invalid_argument before it is applied; the earlier ones stay applied and recorded.
    virtual void ReplaceDescriptions(const IExperimentDescription& experiment,
                                     const IExperimentVariantDescription& activeVariant);
};

}  // namespace brenmoor
