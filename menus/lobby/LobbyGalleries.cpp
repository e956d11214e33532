/*
 * Rotates the waiting screens' cards and opens the platform's composers for inviting friends.
 * LobbyObjectives collects the galleries below it once, in Start, and runs one at a time. Its
 * Update asks the current gallery for the next item when the delay is over; the gallery answers
 * with an event, either for a new item, which restarts the delay, or for its end, which moves the
 * rotation on. AddLobbyGalleries builds the objects this relies on.
 */
#include "menus/lobby/LobbyGalleries.h"

#include <algorithm>
#include <utility>

#include "core/localization/ILocalization.h"
#include "core/utils/ShareUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/tasks/TaskBoardTemplates.h"

namespace brenmoor {

// Runs each time the bucket is activated, so each turn in the rotation draws a new order.
void LobbyHintBucket::OnEnable() {
    struct Card {
        int priority;
        float draw;
        engine::GameObject* object;
    };
    std::vector<Card> cards;
    // The true includes inactive cards, since those hidden in an earlier turn must be found again.
    for (LobbyHint* hint : gameObject().GetComponentsInChildren<LobbyHint>(true)) {
        cards.push_back({hint->priority, engine::Random::Value(), &hint->gameObject()});
    }
    // Each card's random number is drawn once, before sorting, because a comparison that changed
    // its answer would break the sort. Priorities 1, 5, 5 with draws 0.2, 0.7, 0.4 give the 5 with
    // 0.4, the 5 with 0.7, then the 1.
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.draw < b.draw;
    });
    bucket_.clear();
    for (const Card& card : cards) bucket_.push_back(card.object);
}

// Looks at the child objects rather than bucket_, which is empty until the first OnEnable.
bool LobbyHintBucket::HasItems() const { return !gameObject().GetComponentsInChildren<LobbyHint>(true).empty(); }

void LobbyHintBucket::SetActive(bool active) { gameObject().SetActive(active); }

void LobbyHintBucket::ShowFirstItem() {
    index_ = 0;
    // Sets the state of every card, as any of them may still be active from the template.
    for (std::size_t i = 0; i < bucket_.size(); ++i) bucket_[i]->SetActive(i == 0);
    newItemShown_.Invoke();
}

void LobbyHintBucket::ShowNextItem() {
    if (index_ >= 0 && static_cast<std::size_t>(index_) < bucket_.size()) bucket_[index_]->SetActive(false);
    // Moving past the end reports the last item instead of wrapping: with three cards, index 2
    // becomes 3 and no card is shown. An empty bucket ends the same way on its first step.
    ++index_;
    if (index_ >= 0 && static_cast<std::size_t>(index_) < bucket_.size()) {
        bucket_[index_]->SetActive(true);
        newItemShown_.Invoke();
    } else {
        lastItemShown_.Invoke();
    }
}

bool ObjectivesEntry::HasItems() const {
    const MatchMenuServices& services = MatchMenuServices::Get();
    BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr;
    const GameStatisticsItem* statistics = user != nullptr ? user->gameStatisticsItem() : nullptr;
    // Unknown statistics count as a new player, so the card is shown.
    if (statistics == nullptr) return true;
    const GameModeDescription* mode =
        services.gameManager != nullptr ? services.gameManager->selectedGameModeDescription : nullptr;
    // Without a selected mode there is nothing to count against: treat the player as new.
    if (mode == nullptr) return true;
    // With the limit at 5, a player with 4 matches still gets the card and one with 5 does not.
    return statistics->GetMatchesPlayed(mode->gameMode) < MatchesBeforeHidden;
}

void ObjectivesEntry::SetActive(bool active) { gameObject().SetActive(active); }

void LobbyObjectives::Start() {
    // Galleries are all switched off first, and HasItems is asked only here, so later changes do
    // not alter the rotation.
    for (IGallery* gallery : gameObject().GetComponentsInChildren<IGallery>(true)) {
        gallery->SetActive(false);
        if (gallery->HasItems()) galleries_.push_back(gallery);
    }
    ShowGallery(0);
}

void LobbyObjectives::ShowGallery(int index) {
    if (galleries_.empty()) {
        // With nothing to show, the component switches itself off.
        SetEnabled(false);
        return;
    }
    currentGalleryIndex_ = index;
    currentGallery_ = galleries_[static_cast<std::size_t>(index)];
    // Subscribing comes before ShowFirstItem, whose event sets the time the delay counts from.
    // SetActive comes before it too, because activation is what fills the hint bucket.
    newItemShown_ = currentGallery_->NewItemShownEvent().Subscribe([this] { OnNewItemShown(); });
    lastItemShown_ = currentGallery_->LastItemShownEvent().Subscribe([this] { OnLastItemShown(); });
    currentGallery_->SetActive(true);
    currentGallery_->ShowFirstItem();
}

void LobbyObjectives::OnNewItemShown() { lastItemShownTime_ = engine::Time::time(); }

void LobbyObjectives::Update() {
    if (currentGallery_ == nullptr) return;
    // With the default 5 seconds, an item shown at 12.0 is replaced by the first Update at 17.0 or
    // later.
    if (engine::Time::time() - lastItemShownTime_ >= nextItemDelay) currentGallery_->ShowNextItem();
}

void LobbyObjectives::OnLastItemShown() {
    Unsubscribe();
    if (currentGallery_ != nullptr) currentGallery_->SetActive(false);
    const int count = static_cast<int>(galleries_.size());
    // Wraps round: with two galleries, index 1 leads to 0. A single gallery leads back to itself,
    // switched off and on again. The count can't be zero, as the event comes from a gallery in the
    // list.
    ShowGallery((currentGalleryIndex_ + 1) % count);
}

void LobbyObjectives::Unsubscribe() {
    newItemShown_.Unsubscribe();
    lastItemShown_.Unsubscribe();
}

void LobbyObjectives::OnDestroy() {
    Unsubscribe();
    currentGallery_ = nullptr;
}

LobbyObjectives* AddLobbyGalleries(engine::GameObject& root) {
    auto* objectives = engine::GameObject::Create("Objectives", &root.transform());
    auto* rotation = objectives->AddComponent<LobbyObjectives>();
    engine::GameObject::Create("Hints", &objectives->transform())->AddComponent<LobbyHintBucket>();
    engine::GameObject::Create("ObjectivesEntry", &objectives->transform())->AddComponent<ObjectivesEntry>();
    // Start looks through everything below this object, so another gallery joins the rotation just
    // by being added here.
    TaskBoardTemplates::AddInfoPanel(*objectives);
    return rotation;
}

namespace {

// Without a localisation the identifier itself is shown.
std::string Text(const char* identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(identifier) : std::string(identifier);
}

}  // namespace

void InviteMenu::InviteViaShare() {
    ShareUtils::OpenShareComposer(Text("InviteMenuShareTitle"), Text("InviteMenuShareSubject"),
                                  Text("InviteMenuShareBody"));
}

void InviteMenu::InviteViaEmail() {
    EmailUtils::OpenEmailComposerWithoutAddress(Text("InviteMenuEmailSubject"), Text("InviteMenuEmailBody"));
}

void InviteMenu::InviteViaTextMessage() { TextMessageUtils::OpenTextMessageComposer(Text("InviteMenuTextMessageBody")); }

}  // namespace brenmoor
