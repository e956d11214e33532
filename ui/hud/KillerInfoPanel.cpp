/*
 * Picks the panel by comparing player ids rather than pointers, and skips widgets that are not
 * assigned.
 */
#include "ui/hud/KillerInfoPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

void KillerInfoPanel::Show(const PlayerModel* killer, const PlayerModel* localPlayer) {
    if (killer == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    // An earlier call without a killer may have hidden the object.
    gameObject().SetActive(true);
    // Without a local player the death counts as a kill by another.
    const bool suicide = localPlayer != nullptr && killer->playerId == localPlayer->playerId;
    if (suicidePanel != nullptr) suicidePanel->SetActive(suicide);
    if (killerPanel != nullptr) killerPanel->SetActive(!suicide);
    if (!suicide && killerText != nullptr) killerText->text = killer->name;
}

}  // namespace brenmoor
