/*
 * Puts localised text and sprites into the components of a game object. Localize takes the
 * identifier a subclass supplies, looks it up in the current Localization instance and hands the
 * result to that subclass's SetValue. Enabling a text widget subscribes it to LanguageLoadedEvent,
 * so a language switch runs the same path again until it is disabled. The image variant makes its
 * choice of sprite in OnEnable.
 */
#include "ui/localization/LocalizeText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/widgets/TextMesh.h"

namespace brenmoor {

// Null when no instance is installed, and also when the installed one is an ILocalization of
// another class.
Localization* LocalizeTextBase::localization() const { return dynamic_cast<Localization*>(Localization::instance()); }

// The identifier is evaluated twice per call, here and in GetLocalizedValue, so a function given
// to LocalizedText runs twice.
void LocalizeTextBase::Localize() {
    if (!hasIdentifier()) return;
    SetValue(GetLocalizedValue());
}

std::string LocalizeTextBase::GetLocalizedValue() const {
    Localization* service = localization();
    const std::string id = identifier();
    // Without a service the identifier itself is shown.
    if (service == nullptr) return id;
    return useReplacementTokens ? service->GetWithReplacementTokens(id) : service->Get(id);
}

// The subscription is made even when localizeOnEnable is false: such a widget keeps its text until
// the next language load.
void LocalizeTextBase::OnEnable() {
    if (Localization* service = localization())
        languageLoaded_ = service->LanguageLoadedEvent.Subscribe([this] { Localize(); });
    if (localizeOnEnable) Localize();
}

// The callback captures this, so it must not outlive the enabled state.
void LocalizeTextBase::OnDisable() { languageLoaded_.Unsubscribe(); }

engine::Text* LocalizeText::TextComponent() const {
    if (text_ == nullptr) text_ = gameObject().GetComponent<engine::Text>();
    return text_;
}

void LocalizeText::Awake() {
    // value() is virtual, so the mesh variants take the text of their own component. This has to
    // precede the first Localize, which overwrites that text.
    if (localizationIdentifier.empty()) localizationIdentifier = value();
}

std::string LocalizeText::value() const {
    engine::Text* text = TextComponent();
    return text ? text->text : std::string();
}

void LocalizeText::SetValue(const std::string& value) {
    if (engine::Text* text = TextComponent()) text->text = value;
}

TextMesh* LocalizeMeshText::TextComponent() const {
    if (text_ == nullptr) text_ = gameObject().GetComponent<TextMesh>();
    return text_;
}

std::string LocalizeMeshText::value() const {
    TextMesh* text = TextComponent();
    return text ? text->text : std::string();
}

void LocalizeMeshText::SetValue(const std::string& value) {
    if (TextMesh* text = TextComponent()) text->text = value;
}

UITextMesh* LocalizeMeshUIText::TextComponent() const {
    if (text_ == nullptr) text_ = gameObject().GetComponent<UITextMesh>();
    return text_;
}

std::string LocalizeMeshUIText::value() const {
    UITextMesh* text = TextComponent();
    return text ? text->text : std::string();
}

void LocalizeMeshUIText::SetValue(const std::string& value) {
    if (UITextMesh* text = TextComponent()) text->text = value;
}

Localization* LocalizeImage::localization() const { return dynamic_cast<Localization*>(Localization::instance()); }

void LocalizeImage::OnEnable() {
    engine::Image::OnEnable();
    Localization* service = localization();
    if (service == nullptr) return;
    const std::string current = service->languageCode();
    const std::string fallback = service->defaultLanguageCode();
    // The outer loop goes by code, so a match for the current language wins even if the default's
    // entry is listed first.
    for (const std::string& code : {current, fallback}) {
        for (const ImageLocalization& entry : imageLocalisations) {
            if (entry.languageCode != code) continue;
            sprite = entry.sprite;
            return;
        }
    }
}

void LocalizedText::Initialize(std::function<std::string()> getLocalizedText) {
    getLocalizedText_ = std::move(getLocalizedText);
    Localize();
}

engine::Text* LocalizedText::TextComponent() const {
    if (text_ == nullptr) text_ = gameObject().GetComponent<engine::Text>();
    return text_;
}

std::string LocalizedText::value() const {
    engine::Text* text = TextComponent();
    return text ? text->text : std::string();
}

void LocalizedText::SetValue(const std::string& value) {
    if (engine::Text* text = TextComponent()) text->text = value;
}

Localization* ToggleAsteriskLocalizationDebugEntry::localization() const {
    return dynamic_cast<Localization*>(Localization::instance());
}

void ToggleAsteriskLocalizationDebugEntry::OnClick() {
    if (Localization* service = localization()) service->SetDebug(!service->debug());
}

}  // namespace brenmoor
