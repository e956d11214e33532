#pragma once
// The least name field of the profile: it trims and cuts the typed name, refuses an invalid
// one with its panel and otherwise hands the name to the profile. The social menus replace it.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace brenmoor {

class NameInputField : public engine::Component {
public:
    std::string text;
    std::size_t maxLength = 20;
    engine::GameObject* invalidNamePanel = nullptr;
    // Changes the player's profile name (the profile's owner installs it).
    std::function<void(const std::string&)> changeName;
    // Whether a name may be used; the default refuses only an empty one.
    std::function<bool(const std::string&)> isNameValid;

    static std::string Trim(const std::string& value) {
        const std::size_t begin = value.find_first_not_of(" \t\r\n");
        if (begin == std::string::npos) return {};
        const std::size_t end = value.find_last_not_of(" \t\r\n");
        return value.substr(begin, end - begin + 1);
    }
    bool IsNameValid(const std::string& name) const {
        if (isNameValid) return isNameValid(name);
        return !Trim(name).empty() && name.size() <= maxLength;
    }
    void OnEndEdit(const std::string& defaultName) {
        std::string name = Trim(text);
        if (name.empty()) name = defaultName;
        if (name.size() > maxLength) name = name.substr(0, maxLength);
        text = name;
        const bool valid = IsNameValid(name);
        if (invalidNamePanel != nullptr) invalidNamePanel->SetActive(!valid);
        if (valid && changeName) changeName(name);
    }
};

}  // namespace brenmoor
