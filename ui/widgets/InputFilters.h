#pragma once
// Filters of text inputs, applied on every change of the input on the same object:
// `EmojiFilter` drops every character outside the basic multilingual plane (where emoji lie);
// `LowercaseInputField` trims white space around the text and lower-cases it with
// culture-invariant rules.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class InputField;
}

class EmojiFilter : public engine::Component {
public:
    engine::InputField* inputField = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription changed_;
};

class LowercaseInputField : public engine::Component {
public:
    engine::InputField* inputField = nullptr;

    // The text without leading and trailing white space, in lower case.
    static std::string Lowercase(std::string_view text);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription changed_;
};

}  // namespace brenmoor
