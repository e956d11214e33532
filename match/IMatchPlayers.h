#pragma once
// The match's players by server player id, as the in-match presenters and rules look them
// up. The player manager provides it.

namespace brenmoor {

class PlayerModel;

class IMatchPlayers {
public:
    virtual ~IMatchPlayers() = default;
    // None when the slot is empty or the id is outside the table.
    virtual PlayerModel* GetPlayerByPlayerId(int playerId) const = 0;
};

}  // namespace brenmoor
