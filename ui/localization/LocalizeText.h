#pragma once
// Text widgets that fill their text from a localisation identifier, again whenever a language
// is loaded while they are enabled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Image.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor::engine {
class Text;
}

namespace brenmoor {

class Localization;
class TextMesh;
class UITextMesh;

class LocalizeTextBase : public engine::Component, public ILocalizable {
public:
    bool useReplacementTokens = false;
    bool localizeOnEnable = true;

    // The service to use; none skips localising.
    virtual Localization* localization() const;
    virtual std::string identifier() const = 0;
    virtual std::string value() const = 0;
    virtual void SetValue(const std::string& text) = 0;
    bool hasIdentifier() const { return !identifier().empty(); }

    // Shows the localised text of the identifier; an empty identifier changes nothing.
    void Localize() override;
    virtual std::string GetLocalizedValue() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription languageLoaded_;
};

// The localisation identifier is set in the template; when it is empty at creation the
// widget's own text is taken as the identifier.
class LocalizeText : public LocalizeTextBase {
public:
    std::string localizationIdentifier;

    std::string identifier() const override { return localizationIdentifier; }
    std::string value() const override;
    void SetValue(const std::string& text) override;
    void Awake() override;

private:
    engine::Text* TextComponent() const;
    mutable engine::Text* text_ = nullptr;
};

// The same over the object's 3D text mesh.
class LocalizeMeshText : public LocalizeText {
public:
    std::string value() const override;
    void SetValue(const std::string& text) override;

private:
    TextMesh* TextComponent() const;
    mutable TextMesh* text_ = nullptr;
};

// The same over the object's UI text mesh.
class LocalizeMeshUIText : public LocalizeText {
public:
    std::string value() const override;
    void SetValue(const std::string& text) override;

private:
    UITextMesh* TextComponent() const;
    mutable UITextMesh* text_ = nullptr;
};

// The identifier comes from a function given by code.
class LocalizedText : public LocalizeTextBase {
public:
    // Keeps the function and localises at once.
    void Initialize(std::function<std::string()> getLocalizedText);

    std::string identifier() const override { return getLocalizedText_ ? getLocalizedText_() : std::string(); }
    std::string value() const override;
    void SetValue(const std::string& text) override;

private:
    engine::Text* TextComponent() const;
    std::function<std::string()> getLocalizedText_;
    mutable engine::Text* text_ = nullptr;
};

struct ImageLocalization {
    std::string languageCode;
    std::shared_ptr<engine::Sprite> sprite;
};

// An image whose sprite follows the language: when enabled it shows the sprite of the current
// language, else that of the default language, else keeps its own.
class LocalizeImage : public engine::Image {
public:
    std::vector<ImageLocalization> imageLocalisations;

    virtual Localization* localization() const;
    void OnEnable() override;
};

// A developer entry: each click flips the asterisk mode of the service.
class ToggleAsteriskLocalizationDebugEntry : public engine::Component {
public:
    virtual Localization* localization() const;
    void OnClick();
};

}  // namespace brenmoor
