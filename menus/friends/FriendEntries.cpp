/*
 * Drives the rows of the social lists from user id to drawn profile. SetUserId asks the cache,
 * OnGetBasicSocialNode stores the answer, and RefreshContent draws it, each derived row calling
 * its base version first and then adding its own part. A profile that arrives while the row is
 * inactive is kept and drawn when the row starts or is enabled again. OnDestruction follows the
 * same chain, so that no request, presence relay or invite answer reaches a row that is gone. The
 * name comparison at the top settles the order of friends whose presence ties.
 */
#include "menus/friends/FriendEntries.h"

#include <algorithm>
#include <vector>

#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "menus/friends/FriendMenu.h"
#include "menus/friends/FriendsServices.h"
#include "menus/friends/JoinFriend.h"
#include "social/FriendsManager.h"
#include "social/Presence.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace friend_entries {
namespace {

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// The letters a code point sorts as, before its accent and case count.
std::u32string BaseLetters(char32_t c) {
    if (c >= U'A' && c <= U'Z') return std::u32string(1, c - U'A' + U'a');
    if (c < 0xC0 || c > 0x17F) return std::u32string(1, c);
    // These become two letters, so they must be handled before the tables, which give one letter
    // for each code point.
    switch (c) {
        case 0xC6: case 0xE6: return U"ae";
        case 0x152: case 0x153: return U"oe";
        case 0xDF: return U"ss";
        default: break;
    }
    static const char32_t* const latin1 =
        U"aaaaaaaceeeeiiii" U"dnooooo\u00D7ouuuuyt\u00DF"  // C0..DF
        U"aaaaaaaceeeeiiii" U"dnooooo\u00F7ouuuuyty";      // E0..FF
    // The table starts at U+00C0: É is U+00C9, index 9, which gives "e". The signs × and ÷ stand
    // for themselves.
    if (c <= 0xFF) return std::u32string(1, latin1[c - 0xC0]);
    // Latin Extended-A: pairs of capital and small letters over the base letters below.
    static const char* const extendedA =
        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
    const std::size_t index = c - 0x100;
    return index < 128 ? std::u32string(1, static_cast<char32_t>(extendedA[index])) : std::u32string(1, c);
}

std::u32string Folded(const std::u32string& text, bool keepAccents) {
    std::u32string out;
    for (char32_t c : text) {
        if (keepAccents) {
            // Only case is folded here: É (0xC9) becomes é (0xE9). 0xD7 is skipped because it is
            // the multiplication sign, not a letter.
            out.push_back(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : (c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 0x20 : c));
        } else {
            out += BaseLetters(c);
        }
    }
    return out;
}

// Small letters before capitals at the first place they differ only by case.
std::u32string CaseFlipped(std::u32string text) {
    // Swapping case turns "anna" into "ANNA" and "Anna" into "aNNA"; 'A' is below 'a', so "anna"
    // comes first. Other characters keep their code points.
    for (char32_t& c : text) {
        if (c >= U'A' && c <= U'Z')
            c += 0x20;
        else if (c >= U'a' && c <= U'z')
            c -= 0x20;
    }
    return text;
}

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int CompareText(const std::u32string& a, const std::u32string& b) { return Sign(a.compare(b)); }

}  // namespace
}  // namespace friend_entries

// Each step runs only if the ones before it tie. "Zoe" and "zoé" both fold to "zoe"; with accents
// kept, 'e' (0x65) is below 'é' (0xE9), so the result is -1 and case is never looked at. The final
// byte comparison means that 0 is returned only for identical strings.
int CompareDisplayNames(const std::string& a, const std::string& b) {
    using namespace friend_entries;
    const std::u32string left = engine::DecodeUtf8(a);
    const std::u32string right = engine::DecodeUtf8(b);
    if (int primary = CompareText(Folded(left, false), Folded(right, false))) return primary;
    if (int accents = CompareText(Folded(left, true), Folded(right, true))) return accents;
    if (int cases = CompareText(CaseFlipped(left), CaseFlipped(right))) return cases;
    return Sign(a.compare(b));
}

// ---- the profile row ----

SocialNodeCache* BaseFriendEntry::socialNodeCache() {
    // A cache that is not there yet is looked up again on the next call; once found it is kept.
    if (socialNodeCacheInternal == nullptr) {
        const auto& source = FriendsServices::Get().socialNodeCache;
        socialNodeCacheInternal = source ? source() : nullptr;
    }
    return socialNodeCacheInternal;
}

void BaseFriendEntry::SetUserId(const std::string& id) {
    userId = id;
    // The earlier request is cancelled first, so that its profile is not drawn for the new user.
    if (request) request->Cancel();
    request.reset();
    SocialNodeCache* cache = socialNodeCache();
    if (cache == nullptr) return;
    request = cache->Get(userId, [this](const SocialNodeCache::Profile& node) { OnGetBasicSocialNode(node); });
}

void BaseFriendEntry::OnGetBasicSocialNode(const SocialNodeCache::Profile& node) {
    // A row asked to go (itself or with its list) shows nothing more: its user may be gone.
    if (!IsAlive() || IsPendingDestroy()) return;
    for (const engine::Transform* t = &transform(); t != nullptr; t = t->parent())
        if (t->gameObject().IsPendingDestroy()) return;
    request.reset();
    socialEntry = node;
    // An inactive row only keeps the profile, and Refresh draws it later. A null profile leaves
    // the panels as they are.
    if (gameObject().activeInHierarchy() && socialEntry != nullptr) {
        RefreshPanels(false);
        RefreshContent(*socialEntry);
    }
}

bool BaseFriendEntry::IsViewed() const { return contentPanel != nullptr && contentPanel->activeInHierarchy(); }

void BaseFriendEntry::RefreshPanels(bool isLoading) {
    friend_entries::ShowIf(contentPanel, !isLoading);
    friend_entries::ShowIf(loadingPanel, isLoading);
}

void BaseFriendEntry::RefreshContent(const ISocialEntry& entry) {
    if (playerBadge != nullptr) playerBadge->Initialize(nameText, &entry, false);
    if (flagImage == nullptr) return;
    // A refresh replaces the icon of an earlier one.
    engine::Transform& container = flagImage->transform();
    // A copy, so that the loop does not walk the container's own list while children are being
    // destroyed. They go immediately, or the old icon could still be there beside the new one.
    const std::vector<engine::Transform*> old = container.children();
    for (engine::Transform* child : old) engine::DestroyImmediate(&child->gameObject());
    if (const FlagDescription* flag = entry.flag()) flag->CreateSpriteIcon(container);
}

void BaseFriendEntry::Refresh() {
    RefreshPanels(socialEntry == nullptr);
    if (socialEntry != nullptr) RefreshContent(*socialEntry);
}

void BaseFriendEntry::Start() {
    started = true;
    OnFirstActivation();
    Refresh();
}

void BaseFriendEntry::OnEnable() {
    // The first enabling is left to Start, which runs OnFirstActivation before it draws anything.
    if (started) Refresh();
}

void BaseFriendEntry::OnDestroy() { OnDestruction(); }

void BaseFriendEntry::OnDestruction() {
    if (request) request->Cancel();
    request.reset();
}

// ---- the presence row ----

bool BasePresenceEntry::showPresence() const {
    return showPresenceInternal && userId != FriendsServices::LocalUserId() && isUserFollowed();
}

void BasePresenceEntry::RefreshContent(const ISocialEntry& entry) {
    // Dropped before presence is initialised again and renewed only afterwards, so changes raised
    // in between are not relayed; listeners hear of the whole refresh through the one Updated at
    // the end.
    relay_.Unsubscribe();
    BaseFriendEntry::RefreshContent(entry);
    if (presence != nullptr) {
        engine::GameObject* stateLabel = presence->state != nullptr ? &presence->state->gameObject() : nullptr;
        if (showPresence()) {
            presence->gameObject().SetActive(true);
            friend_entries::ShowIf(stateLabel, true);
            presence->Initialize(entry.GetUserId());
            relay_ = presence->Updated.Subscribe([this] { Updated.Invoke(); });
        } else {
            presence->gameObject().SetActive(false);
            friend_entries::ShowIf(stateLabel, false);
        }
    }
    Updated.Invoke();
}

void BasePresenceEntry::OnDestruction() {
    BaseFriendEntry::OnDestruction();
    relay_.Unsubscribe();
}

// ---- the friend row ----

void FriendEntry::RefreshContent(const ISocialEntry& entry) {
    BasePresenceEntry::RefreshContent(entry);
    if (joinFriendButton != nullptr) joinFriendButton->Initialize(entry.GetUserId());
}

void FriendEntry::OnEntryClicked() {
    // A tap does nothing until the profile has arrived.
    if (socialEntry != nullptr) FriendMenu::Create(socialEntry);
}

// Negative puts this row first. A row without a presence component goes after one whose user
// presence is still held.
int FriendEntry::CompareTo(const FriendEntry& other) const {
    if (&other == this) return 0;
    const Presence* mine = presence;
    const Presence* theirs = other.presence;
    int order = 0;
    if (mine != nullptr) {
        order = mine->CompareTo(theirs);
    } else if (theirs != nullptr && !theirs->userPresence.expired()) {
        order = 1;
    }
    if (order != 0) return order;
    // Without both names there is nothing left to compare, so the rows tie. When the profile
    // arrives, RefreshContent raises Updated, which lets a list sort again.
    if (socialEntry == nullptr || other.socialEntry == nullptr) return 0;
    return CompareDisplayNames(socialEntry->GetName(), other.socialEntry->GetName());
}

// ---- the invite row ----

void FriendInviteEntry::SetFriendInvite(const FriendInvite& invite, FriendsManager* manager) {
    friendInvite = invite;
    friendsManager = manager;
    // Comes last because a cached profile may be drawn during this call.
    SetUserId(invite.userId);
}

void FriendInviteEntry::OnAcceptInviteButtonClicked() {
    if (friendsManager == nullptr) return;
    RefreshPanels(true);
    // The answer may come after the row is destroyed, so the callback must check this before it
    // touches the row through `this`.
    std::weak_ptr<bool> alive = alive_;
    friendsManager->AcceptFriendInvite(userId, [this, alive](bool success) {
        if (alive.expired()) return;
        OnAcceptFriendInvite(success);
    });
}

void FriendInviteEntry::OnAcceptFriendInvite(bool success) {
    // Destruction is deferred: a row already rejected can still be alive here, waiting to go.
    if (!IsAlive() || IsPendingDestroy()) return;
    // An invite no longer pending has nothing left to answer: its row goes too.
    const bool gone = friendsManager != nullptr && !friendsManager->friendsModel().HasFriendInvite(userId);
    if (success || gone)
        engine::Destroy(&gameObject());
    else
        RefreshPanels(false);
}

void FriendInviteEntry::OnRejectInviteButtonClicked() {
    if (friendsManager != nullptr) friendsManager->RejectFriendInvite(userId);
    // Unlike accepting, rejecting removes the row at once without waiting for a result.
    engine::Destroy(&gameObject());
}

void FriendInviteEntry::OnDestruction() {
    BaseFriendEntry::OnDestruction();
    // Expires the pointers held by pending accept callbacks before listeners are told. Listeners
    // receive the row while it still exists and should drop their pointer to it.
    alive_.reset();
    DestroyedEvent.Invoke(this);
}

}  // namespace brenmoor
