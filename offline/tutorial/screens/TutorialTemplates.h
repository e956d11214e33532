#pragma once
// The tutorials' menu templates built in code: the black screen that covers queued popups,
// the rewards menu, and the menu tutorials the shipped descriptions name.

namespace brenmoor {

struct TutorialTemplateAddresses {
    static constexpr const char* NAME_SNAKE = "Prefabs/Tutorial/NameSnakeTutorial";
    static constexpr const char* NOTIFICATIONS = "Prefabs/Tutorial/NotificationsTutorial";
    static constexpr const char* WHATS_NEXT = "Prefabs/Tutorial/WhatsNextTutorial";
};

void RegisterTutorialTemplates();

}  // namespace brenmoor
