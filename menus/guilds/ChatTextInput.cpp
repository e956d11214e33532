/*
 * Takes submitted text from an input field, drops blank lines, asks an optional predicate whether
 * the line can go out, and then empties the box and raises SendMessageEvent. The subscription to
 * the field lasts only while the component is enabled.
 */
#include "menus/guilds/ChatTextInput.h"

#include <algorithm>
#include <cctype>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"

namespace brenmoor {

void ChatTextInput::Awake() {
    if (input != nullptr && DescriptionDatabase::HasInstance())
        if (const auto* rules = DescriptionDatabase::instance().FindDescription<GuildDescription>())
            input->characterLimit = rules->chatMessageCharacterLimit;
    transform().SetLocalScale(glm::vec3(0.0f));
}

void ChatTextInput::Reveal() { transform().SetLocalScale(glm::vec3(1.0f)); }

void ChatTextInput::OnEnable() {
    if (lineTooLongNotice != nullptr) lineTooLongNotice->SetActive(false);
    if (input != nullptr) submit_ = input->onSubmit.Subscribe([this](const std::string& text) { OnSubmit(text); });
}

void ChatTextInput::OnDisable() { submit_.Unsubscribe(); }

void ChatTextInput::OnSubmit(const std::string& text) {
    // An empty text counts as blank too, since all_of is true for no characters. The cast is
    // needed because isspace is undefined for negative char values.
    const bool blank =
        std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank) return;
    const std::string line = text;  // emptying the box may change what `text` refers to
    // Refused here, where the player can still shorten it: sent, it would vanish unseen.
    const bool accepted = !acceptsLine || acceptsLine(line);
    if (lineTooLongNotice != nullptr) lineTooLongNotice->SetActive(!accepted);
    if (!accepted) return;
    // Emptied before the event goes out, so a listener that reads the field no longer finds the
    // sent line.
    if (input != nullptr) input->SetText("");
    SendMessageEvent.Invoke(line);
}

}  // namespace brenmoor
