/*
 * Binds pooled name badges to snakes and updates them after the frame's movement. SetSnake stores
 * the snake, player and revenge checker, fills the pieces and sizes the content; DoLateUpdate then
 * follows the head's visibility and the current nemesis. The snake is held weakly, but the player
 * and the checker are plain pointers, which must stay valid while the badge is bound. The pool
 * keeps a weak reference to each badge it makes, since the canvas may destroy them first.
 */
#include "ui/match/SnakeNameBadge.h"

#include <algorithm>
#include <string_view>

#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/UIFollow.h"

namespace brenmoor {

// ---------------------------------------------------------------- social entry

const AvatarDescription* PlayerModelSocialEntry::avatar() const {
    return player_ != nullptr ? player_->avatar() : nullptr;
}
// An entry without a player answers with null, false or an empty string, so an unbound badge can
// still be read.
const FlagDescription* PlayerModelSocialEntry::flag() const { return player_ != nullptr ? player_->flag() : nullptr; }
std::string PlayerModelSocialEntry::GetUserId() const { return player_ != nullptr ? player_->userId : std::string(); }
std::string PlayerModelSocialEntry::GetName() const { return player_ != nullptr ? player_->name : std::string(); }
bool PlayerModelSocialEntry::GetUseFacebookAvatar() const { return player_ != nullptr && player_->useFacebookAvatar; }
bool PlayerModelSocialEntry::GetUseFacebookName() const { return player_ != nullptr && player_->useFacebookName; }
std::string PlayerModelSocialEntry::GetFacebookId() const {
    return player_ != nullptr ? player_->facebookId : std::string();
}

// ---------------------------------------------------------------- badge

namespace {
// The number of characters DecodeUtf8 finds in the text; a name of plain ASCII, as most are,
// is counted without decoding it.
std::size_t CharacterCount(std::string_view text) {
    // A single byte with its high bit set means multi-byte text: "Zoë" takes four bytes but counts
    // as three characters.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0x80) != 0) return engine::DecodeUtf8(text).size();
    return text.size();
}

// The element's width along its parent, from its anchors and size.
float Width(const engine::RectTransform* rect) {
    if (rect == nullptr) return 0.0f;
    // With both anchors at the same x this is just the size, say 24. Anchors stretched from 0 to 1
    // in a parent 200 wide with a size of -20 give 180.
    return rect->sizeDelta.x + (rect->anchorMax.x - rect->anchorMin.x) * rect->parentSize().x;
}
}  // namespace

namespace {
// Held in a function so that it is built on first use; one resolver serves all badges.
SnakeNameBadge::RevengeCheckerResolver& InstalledResolver() {
    static SnakeNameBadge::RevengeCheckerResolver resolver;
    return resolver;
}
}  // namespace

void SnakeNameBadge::SetRevengeCheckerResolver(RevengeCheckerResolver resolver) {
    InstalledResolver() = std::move(resolver);
}

void SnakeNameBadge::SetSnake(const PlayerModel* player, SnakeView* snake, engine::RectTransform* canvasRectTransform,
                              engine::Camera* playerCamera, engine::Camera* uiCamera,
                              const CelebrationManager* celebrationManager) {
    const RevengeCelebrationConditionChecker* checker =
        celebrationManager != nullptr && InstalledResolver() ? InstalledResolver()(celebrationManager) : nullptr;
    // The checker's pointer type selects the other overload, even when its value is null. A bare
    // nullptr as the last argument would be ambiguous between the two.
    SetSnake(player, snake, canvasRectTransform, playerCamera, uiCamera, checker);
}

bool SnakeNameBadge::GetPrefab() { return engine::Templates::Get().Contains(PREFAB_NAME); }

SnakeNameBadge* SnakeNameBadge::Create(engine::RectTransform* canvasRectTransform) {
    engine::Transform* parent = canvasRectTransform != nullptr ? &canvasRectTransform->transform() : nullptr;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(PREFAB_NAME, parent);
    if (object == nullptr) object = engine::GameObject::Create("SnakeNameBadge", parent);
    auto* badge = object->GetComponent<SnakeNameBadge>();
    return badge != nullptr ? badge : object->AddComponent<SnakeNameBadge>();
}

void SnakeNameBadge::SetSnake(const PlayerModel* player, SnakeView* snake, engine::RectTransform* canvasRectTransform,
                              engine::Camera* playerCamera, engine::Camera* uiCamera,
                              const RevengeCelebrationConditionChecker* revengeChecker) {
    snake_ = snake;
    // Set before the player badge is initialized below, because that badge is handed a pointer to
    // this entry.
    entry_.Set(player);
    revengeConditionChecker_ = revengeChecker;
    // DoLateUpdate leaves the icon alone when there is no checker, so an icon left on by the
    // badge's former snake has to be hidden here.
    if (revengeChecker == nullptr && nemesisIcon != nullptr) nemesisIcon->SetActive(false);
    if (playerBadge != nullptr) playerBadge->Initialize(nameText, &entry_, player != nullptr && player->isBot);
    const FlagDescription* flag = player != nullptr ? player->playerSkin.flagDescription : nullptr;
    if (flag != nullptr && flagImage != nullptr) flag->CreateIcon(flagImage->transform());
    if (follow != nullptr) {
        follow->SetTargetTransform(snake != nullptr ? snake->head() : nullptr, canvasRectTransform, playerCamera,
                                   uiCamera, offset);
        // Placed here, after the frame's updates, only while shown.
        follow->SetEnabled(false);
    }
    // Comes last because the width depends on the snake, the entry and the nemesis icon's state
    // set above.
    Rescale();
}

void SnakeNameBadge::Rescale() {
    if (content == nullptr) return;
    auto* layout = content->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    const float spacing = layout != nullptr ? layout->spacing : 0.0f;
    // With the template's spacing of 4 and a flag 24 wide, an 8-letter name gives 4 + 24 + 72 =
    // 100, and a nemesis icon 20 wide makes it 124. A 20-letter name would come to 208 without the
    // icon and is cut to the default maximum of 200.
    float width = spacing + Width(flagImage);
    if (nemesisIcon != nullptr && nemesisIcon->activeSelf())
        width += spacing + Width(nemesisIcon->GetComponent<engine::RectTransform>());
    SnakeView* view = snake_.Get();
    // The view's name comes first; the player's is the fallback once the snake has gone.
    const std::string name = view != nullptr ? view->playerName() : entry_.GetName();
    width += nameCharWidth * static_cast<float>(CharacterCount(name));
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::min(width, maxWidth));
}

void SnakeNameBadge::Refresh() {
    if (playerBadge != nullptr) playerBadge->Refresh();
}

void SnakeNameBadge::Reset() {
    if (playerBadge != nullptr) playerBadge->Clear();
}

bool SnakeNameBadge::IsNemesis() const {
    // The id is optional and is tested before it is read. It is compared afresh on each call, so a
    // change of nemesis shows at the next DoLateUpdate.
    const PlayerModel* player = entry_.player();
    return revengeConditionChecker_ != nullptr && player != nullptr && revengeConditionChecker_->nemesisId &&
           *revengeConditionChecker_->nemesisId == player->userId;
}

void SnakeNameBadge::DoLateUpdate() {
    SnakeView* view = snake_.Get();
    // A destroyed snake reads as null here and hides the content like a head off screen.
    const bool visible = view != nullptr && view->isHeadVisible();
    if (content != nullptr && content->gameObject().activeSelf() != visible) content->gameObject().SetActive(visible);
    // The follower was disabled in SetSnake, so this call is what moves the badge; a hidden one
    // skips the work.
    if (visible && follow != nullptr) follow->Place();
    if (revengeConditionChecker_ != nullptr && nemesisIcon != nullptr) {
        const bool nemesis = IsNemesis();
        // Acts only on a change, which spares a resize every frame. The icon is switched first
        // because Rescale counts its width by its active state.
        if (nemesis != nemesisIcon->activeSelf()) {
            nemesisIcon->SetActive(nemesis);
            Rescale();
        }
    }
}

// ---------------------------------------------------------------- pool

SnakeNameBadgePool::SnakeNameBadgePool(engine::RectTransform* canvasRectTransform)
    : canvasRectTransform_(canvasRectTransform), hasPrefab_(SnakeNameBadge::GetPrefab()) {}

SnakeNameBadge* SnakeNameBadgePool::Live(SnakeNameBadge* badge) const {
    auto it = created_.find(badge);
    return it != created_.end() ? it->second.Get() : nullptr;
}

SnakeNameBadge* SnakeNameBadgePool::CreateNewObject() {
    SnakeNameBadge* badge = SnakeNameBadge::Create(canvasRectTransform_);
    // Assignment also replaces any entry left under the same address, so the reference belongs to
    // the new badge.
    created_[badge] = badge;
    return badge;
}

void SnakeNameBadgePool::ActivateObject(SnakeNameBadge*& badge) {
    if (SnakeNameBadge* live = Live(badge)) live->gameObject().SetActive(true);
}

void SnakeNameBadgePool::DeactivateObject(SnakeNameBadge*& badge) {
    SnakeNameBadge* live = Live(badge);
    if (live == nullptr) return;
    // Clears the player badge before the object goes idle; the snake, player and checker stay
    // bound until the next SetSnake.
    live->Reset();
    live->gameObject().SetActive(false);
}

void SnakeNameBadgePool::DestroyObject(SnakeNameBadge*& badge) {
    if (SnakeNameBadge* live = Live(badge)) engine::Destroy(&live->gameObject());
    // Erased even when the badge is already gone, so no dead entry remains under its address.
    created_.erase(badge);
}

}  // namespace brenmoor
