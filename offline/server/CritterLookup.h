#pragma once
// The critter description a critter message names by its one-byte description id.
#include <cstdint>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"

namespace brenmoor {

class CritterLookup {
public:
    // The database's critter description of that id; the tutorial creates critters the mode
    // does not list. A database whose critter ids do not fit the byte is still served: then
    // the mode's critter whose id has that low byte. None when neither knows it.
    static const PowerUpCritterDescription* Find(std::uint8_t descriptionId, const GameModeDescription* mode) {
        if (DescriptionDatabase::HasInstance()) {
            DescriptionDatabase& db = DescriptionDatabase::instance();
            // Another kind of record may hold that small id (a pellet, say): only a critter counts.
            const DescriptionLink* link = db.FindDescriptionLinkById(descriptionId);
            const engine::ClassInfo* type = link != nullptr ? link->type() : nullptr;
            if (type != nullptr && type->IsA(engine::ClassOf<PowerUpCritterDescription>()))
                if (const auto* critter =
                        db.FindDescription<PowerUpCritterDescription>(static_cast<int32_t>(descriptionId)))
                    return critter;
        }
        if (mode != nullptr)
            for (const PowerUpCritterDescription* critter : mode->powerUpCritters)
                if (critter != nullptr && (critter->id & 0xFF) == descriptionId) return critter;
        return nullptr;
    }
};

}  // namespace brenmoor
