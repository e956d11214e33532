#pragma once
// The guild chat's text box: a submitted line that holds more than white space empties the box
// and goes out through SendMessageEvent as typed. The box starts at scale zero; the chat panel
// brings it to its size when it shows it.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class InputField;
}

class ChatTextInput final : public engine::Component {
public:
    engine::Event<const std::string&> SendMessageEvent;
    engine::InputField* input = nullptr;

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
