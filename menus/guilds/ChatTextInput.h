#pragma once
// The guild chat's text box: a submitted line that holds more than white space empties the box
// and goes out through SendMessageEvent as typed; a line the chat cannot carry stays in the box
// with the too-long notice. The box starts at scale zero; the chat panel brings it to its size
// when it shows it.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class InputField;
}

class ChatTextInput final : public engine::Component {
public:
    engine::Event<const std::string&> SendMessageEvent;
    engine::InputField* input = nullptr;
    // Whether a line can go out (the chat panel knows the guild's channel); none takes all.
    std::function<bool(const std::string&)> acceptsLine;
    // Shown while the last submitted line was refused; may be absent.
    engine::GameObject* lineTooLongNotice = nullptr;

    // The box's limit is the guild rules' chat line limit.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Brings the box to its size (it is created at scale zero).
    void Reveal();
    void OnSubmit(const std::string& text);

private:
    engine::Subscription submit_;
};

}  // namespace brenmoor
