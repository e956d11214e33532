/*
 * Looks up the tip for a death type and fills the text, icon sprite and help button from it.
 * TryShow stores the tip, which OnEnable later uses to translate the header again and the help
 * button uses to name the death type it passes on.
 */
#include "ui/match/SnakeDeathTypeExplanation.h"

#include "core/localization/ILocalization.h"
#include "data/descriptions/DeathTipDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor {

std::function<void(SnakeDeathType)>& SnakeDeathTypeExplanation::HelpHandler() {
    // One handler shared by every explanation, returned by reference so that it can be assigned;
    // it is empty until then.
    static std::function<void(SnakeDeathType)> handler;
    return handler;
}

engine::GameObject& SnakeDeathTypeExplanation::Content() { return content != nullptr ? *content : gameObject(); }

void SnakeDeathTypeExplanation::Awake() {
    // Its own object stays active when it is the content, so the component can show it again.
    if (content != nullptr) content->SetActive(false);
}

void SnakeDeathTypeExplanation::OnEnable() {
    // A language changed while it was away takes effect.
    if (deathTipDescription_ != nullptr) Localize();
}

void SnakeDeathTypeExplanation::Localize() {
    if (description == nullptr || deathTipDescription_ == nullptr) return;
    ILocalization* localization = ILocalization::instance();
    description->text =
        localization != nullptr ? localization->Get(deathTipDescription_->header) : deathTipDescription_->header;
}

bool SnakeDeathTypeExplanation::TryShow(SnakeDeathType deathType) {
    shown_ = deathType;
    const DeathTipDescription* tip =
        DescriptionDatabase::HasInstance() ? DeathTipDescription::FindDeathTip(deathType) : nullptr;
    // Stored even when null, so after a failed lookup neither OnEnable nor the help button works
    // from an earlier tip. The content's visibility is left as it was.
    deathTipDescription_ = tip;
    if (tip == nullptr) return false;
    Localize();
    if (icon != nullptr) iconSprite_ = tip->spriteReference;
    Content().SetActive(true);
    if (helpButton != nullptr) helpButton->SetActive(AssetReferenceLoader::RuntimeKeyIsValid(tip->prefabReference));
    return true;
}

void SnakeDeathTypeExplanation::Hide() {
    // The tip itself is kept, so shown_ rather than the tip says whether an explanation is up.
    shown_.reset();
    Content().SetActive(false);
}

void SnakeDeathTypeExplanation::OnHelpButtonClicked() {
    if (deathTipDescription_ != nullptr && HelpHandler()) HelpHandler()(deathTipDescription_->deathType);
}

}  // namespace brenmoor
