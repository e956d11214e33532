#include "ui/localization/LocalizeText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace brenmoor {

Localization* LocalizeTextBase::localization() const { return dynamic_cast<Localization*>(Localization::instance()); }

void LocalizeTextBase::Localize() {
    if (!hasIdentifier()) return;
    SetValue(GetLocalizedValue());
}

std::string LocalizeTextBase::GetLocalizedValue() const {
    Localization* service = localization();
    const std::string id = identifier();
    if (service == nullptr) return id;
    return useReplacementTokens ? service->GetWithReplacementTokens(id) : service->Get(id);
}

void LocalizeTextBase::OnEnable() {
    if (Localization* service = localization())
        languageLoaded_ = service->LanguageLoadedEvent.Subscribe([this] { Localize(); });
    if (localizeOnEnable) Localize();
}

void LocalizeTextBase::OnDisable() { languageLoaded_.Unsubscribe(); }

engine::Text* LocalizeText::TextComponent() const {
    if (text_ == nullptr) text_ = gameObject().GetComponent<engine::Text>();
    return text_;
}

void LocalizeText::Awake() {
    if (localizationIdentifier.empty())
        if (engine::Text* text = TextComponent()) localizationIdentifier = text->text;
}

std::string LocalizeText::value() const {
    engine::Text* text = TextComponent();
    return text ? text->text : std::string();
}

void LocalizeText::SetValue(const std::string& value) {
    if (engine::Text* text = TextComponent()) text->text = value;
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
