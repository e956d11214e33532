#include "ui/menus/DialogLook.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizeText.h"

namespace brenmoor::dialog_look {

engine::GameObject* Child(engine::GameObject& parent, std::string name) {
    return engine::GameObject::Create(std::move(name), &parent.transform());
}

engine::GameObject& Stretched(engine::GameObject& parent, const char* name) {
    engine::GameObject* object = Child(parent, name);
    engine::RectOf(*object).StretchToParent();
    return *object;
}

engine::GameObject* Place(engine::GameObject* object, glm::vec2 position, glm::vec2 size, glm::vec2 anchor) {
    engine::RectOf(*object).Place(anchor, position, size);
    return object;
}

engine::Image* Fill(engine::GameObject& object, glm::vec4 color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Style(engine::Text* text, float size, glm::vec4 color, engine::TextAnchor alignment, bool wrap) {
    text->font = engine::Font::Default();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->raycastTarget = false;
    text->horizontalOverflow = wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    return text;
}

engine::Text* Localized(engine::Text* text, const std::string& key) {
    if (key.empty()) return text;
    text->text = key;
    text->gameObject().AddComponent<LocalizeText>()->localizationIdentifier = key;
    return text;
}

engine::Text* Caption(engine::GameObject& object, const std::string& key, float size, glm::vec4 color,
                      engine::TextAnchor alignment) {
    return Localized(Style(object.AddComponent<engine::Text>(), size, color, alignment), key);
}

engine::Canvas* ScaledCanvas(engine::GameObject& root) {
    // A canvas scales from the reference screen as it comes.
    return root.AddComponent<engine::Canvas>();
}

engine::GameObject* Card(engine::GameObject& root, glm::vec2 size) {
    engine::GameObject* backdrop = Child(root, "Backdrop");
    engine::RectOf(*backdrop).StretchToParent();
    Fill(*backdrop, kBackdropColor);
    engine::GameObject* card = Place(Child(root, "Card"), {0.0f, 0.0f}, size);
    Fill(*card, kCardColor)->raycastTarget = false;
    return card;
}

engine::Text* Title(engine::GameObject& root, const char* name, const std::string& key, glm::vec2 cardSize) {
    engine::GameObject* object = Place(Child(root, name), {0.0f, cardSize.y / 2.0f - 50.0f}, {cardSize.x - 60.0f, 56.0f});
    return Localized(Style(object->AddComponent<engine::Text>(), 34.0f, kTitleColor), key);
}

engine::Text* Message(engine::GameObject& root, const char* name, const std::string& key, glm::vec2 cardSize,
                      float y) {
    // Between the title and the button row.
    const float height = cardSize.y - 56.0f - 68.0f - 90.0f;
    engine::GameObject* object = Place(Child(root, name), {0.0f, y}, {cardSize.x - 80.0f, height});
    return Localized(Style(object->AddComponent<engine::Text>(), 24.0f, kTextColor,
                           engine::TextAnchor::MiddleCenter, true),
                     key);
}

engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& key, glm::vec2 position,
                    glm::vec2 size, float fontSize, glm::vec4 color) {
    engine::GameObject* object = Place(Child(parent, name), position, size);
    return Localized(Style(object->AddComponent<engine::Text>(), fontSize, color), key);
}

engine::GameObject* Button(engine::GameObject& parent, const char* name, const std::string& key,
                           std::function<void()> click, bool primary, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = Place(Child(parent, name), position, size);
    // The fill first: graphics of one object draw in the order they were added.
    Fill(*object, primary ? kPrimaryColor : kSecondaryColor);
    Localized(Style(object->AddComponent<engine::Text>(), 26.0f, primary ? kDarkTextColor : kTitleColor), key);
    auto* button = object->AddComponent<engine::Button>();
    if (click) button->onClick.Add(std::move(click));
    return object;
}

void ButtonRow(std::initializer_list<engine::GameObject*> buttons, glm::vec2 cardSize) {
    constexpr float kGap = 24.0f;
    float width = 0.0f;
    for (engine::GameObject* button : buttons) width += engine::RectOf(*button).sizeDelta.x;
    width += kGap * static_cast<float>(buttons.size() > 0 ? buttons.size() - 1 : 0);
    float x = -width / 2.0f;
    const float y = -cardSize.y / 2.0f + 30.0f + kButtonSize.y / 2.0f;
    for (engine::GameObject* button : buttons) {
        engine::RectTransform& rect = engine::RectOf(*button);
        rect.anchoredPosition = {x + rect.sizeDelta.x / 2.0f, y};
        x += rect.sizeDelta.x + kGap;
    }
}

ScrollColumn ScrollingColumn(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                             const char* contentName) {
    ScrollColumn list;
    engine::GameObject* view = Place(Child(parent, name), position, size);
    view->AddComponent<engine::RectMask2D>();
    list.scroll = view->AddComponent<engine::ScrollRect>();
    list.scroll->horizontal = false;
    list.content = Child(*view, contentName);
    engine::RectTransform& rect = engine::RectOf(*list.content);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    list.column = list.content->AddComponent<engine::VerticalLayoutGroup>();
    list.column->childForceExpandHeight = false;
    list.content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    list.scroll->content = &rect;
    return list;
}

}  // namespace brenmoor::dialog_look
