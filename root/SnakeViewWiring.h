#pragma once
// Installs the factory that makes a snake's view when its model asks: the player's loaded skin
// (the placeholder skin until the player's own is ready) with its egg, speed-up trail and
// sounds, and the snake manager's face of the match client.

namespace brenmoor {

void InstallSnakeViewFactory();

}  // namespace brenmoor
