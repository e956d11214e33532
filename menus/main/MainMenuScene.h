#pragma once
// The scene "MainMenu" (a UI camera and the loader of the main menu) and the templates of the
// main menu and its mode help menus.
namespace brenmoor {

struct MainMenuTemplateNames {
    static constexpr const char* ENDLESS_HELP_MENU = "Prefabs/MainMenu/EndlessHelpMenu";
    static constexpr const char* DEATHMATCH_HELP_MENU = "Prefabs/MainMenu/DeathMatchHelpMenu";
    static constexpr const char* DARUZIDEZAZ_HELP_MENU = "Prefabs/MainMenu/DaruzIdezazHelpMenu";
};

// Registers the templates (with an engine current) and the scene builder, replacing any
// builder registered under the scene's name before.
void RegisterMainMenu();
void RegisterMainMenuTemplates();

}  // namespace brenmoor
