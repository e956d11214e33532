#pragma once
// Puts the snake customisation menu into the running game: its templates, the game's user,
// backend, tutorial, clock and buy menu, and the places that open it.
namespace brenmoor {

class MainController;
class MenuBase;
class SnakeCustomizeMenu;
class SnakeSkinItemDescription;

void InstallSnakeCustomization(MainController& mainController);
// Opens the menu for a skin over the top menu (the snake overview's customise button and the
// tutorial's customise step).
SnakeCustomizeMenu* OpenSnakeCustomizeMenu(const SnakeSkinItemDescription& skin);

}  // namespace brenmoor
