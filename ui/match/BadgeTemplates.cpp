#include "ui/match/BadgeTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/match/EmoteBubble.h"
#include "ui/match/SnakeNameBadge.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/UIFollow.h"

namespace brenmoor {

namespace {

engine::RectTransform* BadgeElement(const char* name, engine::Transform& parent, glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rect = engine::RectOf(*object);
    rect.sizeDelta = size;
    return &rect;
}

}  // namespace

void RegisterBadgeTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register(SnakeNameBadge::PREFAB_NAME, [](engine::GameObject& root) {
        // Made hidden: the pool keeps badges idle until a snake takes one, and a badge built
        // hidden is woken once, when first shown, rather than woken, then put to sleep at once.
        root.SetActive(false);
        engine::RectOf(root).sizeDelta = glm::vec2(200.0f, 24.0f);
        auto* badge = root.AddComponent<SnakeNameBadge>();
        badge->offset = glm::vec2(0.0f, 40.0f);
        badge->follow = root.AddComponent<UIFollow>();
        badge->playerBadge = root.AddComponent<PlayerBadge>();

        badge->content = BadgeElement("Content", root.transform(), glm::vec2(200.0f, 24.0f));
        // Shown only over a head on screen, as DoLateUpdate finds it: a badge starts hidden, so
        // neither the pool's prefill nor the frame that binds many badges wakes, lays out and
        // then hides pieces no one sees. Hidden before its pieces come, it is put to sleep alone.
        badge->content->gameObject().SetActive(false);
        auto* layout = badge->content->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 4.0f;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // The pieces keep their own widths; the content's width is set from the name.
        layout->childControlWidth = false;
        layout->childForceExpandWidth = false;

        badge->flagImage = BadgeElement("Flag", badge->content->transform(), glm::vec2(24.0f, 16.0f));
        engine::RectTransform* nemesis = BadgeElement("Nemesis", badge->content->transform(), glm::vec2(20.0f, 20.0f));
        nemesis->gameObject().SetActive(false);
        // A badge follows a snake over the arena: presses on it belong to the steering beneath.
        nemesis->gameObject().AddComponent<engine::Image>()->raycastTarget = false;
        badge->nemesisIcon = &nemesis->gameObject();
        engine::RectTransform* name = BadgeElement("Name", badge->content->transform(), glm::vec2(144.0f, 24.0f));
        badge->nameText = name->gameObject().AddComponent<engine::Text>();
        badge->nameText->alignment = engine::TextAnchor::MiddleLeft;
        badge->nameText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        badge->nameText->raycastTarget = false;
        badge->playerBadge->nameLabel = badge->nameText;
    });
    templates.Register(EmoteBubble::PREFAB_NAME, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = glm::vec2(64.0f, 64.0f);
        auto* bubble = root.AddComponent<EmoteBubble>();
        root.AddComponent<UIFollow>();
        bubble->emoteImage = &BadgeElement("Emote", root.transform(), glm::vec2(48.0f, 48.0f))->gameObject();
    });
}

}  // namespace brenmoor
