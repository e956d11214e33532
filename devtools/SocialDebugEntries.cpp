/*
 * Drives the debug rows that fake social events and edit the device's own guild record. The rows
 * take their services from DebugMenuServices when a user is ready, on Awake or at the click, and a
 * click does nothing when the service it needs is null. The guild rows share one Awake that locks
 * the buttons, looks for the offline guild service, unlocks them and then lets the row's own check
 * lock them again with a reason. Clicks that change guild users go to the debug service first, and
 * its lists are then handed to the guild manager's guild.
 */
#include "devtools/SocialDebugEntries.h"

#include "core/time/TimeUtils.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/nodes/GuildLibrary.h"
#include "data/nodes/GuildNodes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "offline/backend/OfflineDebugService.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/GuildManager.h"

namespace brenmoor {

namespace social_debug_entries {

constexpr int kRandomIdLength = 10;
constexpr const char* kMustBelongGuild = "User must belong to a guild.";

// The chat notification types of the options, by name.
std::optional<ChatMessageType> ChatTypeOf(const std::string& option) {
    // Gives nothing for a name the enum lacks, so callers test the result.
    return engine::EnumFromName<ChatMessageType>(option);
}

}  // namespace social_debug_entries

// ---- messenger rows ----

void GuildChatNotificationDebugEntry::OnUserReady(BrenmoorLocalUser* loaded) {
    UserDebugEntry::OnUserReady(loaded);
    // A null user leaves the options and the messenger as they were.
    if (loaded == nullptr) return;
    // These texts are both the dropdown's labels and the enum names OnSendClick looks up, so
    // rewording one for display would stop it from sending.
    options = {"GuildJoin", "GuildKick", "GuildLeft", "GuildMemberPromoted", "GuildMemberDemoted"};
    offlineFakeMessenger = DebugMenuServices::Get().OfflineMessenger();
    Refresh(-1);
}

void GuildChatNotificationDebugEntry::Refresh(int selected) {
    if (guildGiftDropdown == nullptr) return;
    // Clearing first keeps a repeated Refresh from listing the options twice. The value comes
    // last, when the options it points at exist.
    guildGiftDropdown->ClearOptions();
    guildGiftDropdown->AddOptions(options);
    guildGiftDropdown->SetValueWithoutNotify(selected);
}

void GuildChatNotificationDebugEntry::OnSendClick() {
    // A missing dropdown reads as -1, so the one range test below covers it together with no
    // choice and an index past the end. With five options, 0 to 4 pass.
    const int index = guildGiftDropdown != nullptr ? guildGiftDropdown->value() : -1;
    if (offlineFakeMessenger == nullptr || index < 0 || index >= static_cast<int>(options.size())) return;
    if (auto type = social_debug_entries::ChatTypeOf(options[index])) offlineFakeMessenger->CreateGuildChatMessage(*type);
}

void GuildGiftDebugEntry::OnUserReady(BrenmoorLocalUser* loaded) {
    UserDebugEntry::OnUserReady(loaded);
    if (loaded == nullptr) return;
    // Holds pointers to the database's own descriptions, in the order the dropdown lists them, so
    // a dropdown index is also an index here.
    giftDescriptions.clear();
    // Without a database the list stays empty, and then no index passes the test in OnSendClick.
    if (DescriptionDatabase::HasInstance())
        for (GuildGiftDescription& gift : DescriptionDatabase::instance().FindDescriptions<GuildGiftDescription>())
            giftDescriptions.push_back(&gift);
    guildManager = DebugMenuServices::Get().Guilds();
    debugService = DebugMenuServices::Get().OfflineDebug();
    Refresh(-1);
}

void GuildGiftDebugEntry::Refresh(int selected) {
    if (guildGiftDropdown == nullptr) return;
    std::vector<std::string> names;
    // One name per gift with none skipped: leaving one out would shift the later dropdown indexes
    // away from their gifts.
    for (const GuildGiftDescription* gift : giftDescriptions) names.push_back(gift->name);
    guildGiftDropdown->ClearOptions();
    guildGiftDropdown->AddOptions(names);
    guildGiftDropdown->SetValueWithoutNotify(selected);
}

void GuildGiftDebugEntry::OnSendClick() {
    const int index = guildGiftDropdown != nullptr ? guildGiftDropdown->value() : -1;
    if (debugService == nullptr || index < 0 || index >= static_cast<int>(giftDescriptions.size())) return;
    // The gift goes as its description id written out as text, and a fresh random code is drawn at
    // every click.
    debugService->SendGuildGift(std::to_string(giftDescriptions[index]->id),
                                RandomUtils::RandomCode(social_debug_entries::kRandomIdLength), "");
}

void FriendInviteDebugEntry::OnUserReady(BrenmoorLocalUser* loaded) {
    UserDebugEntry::OnUserReady(loaded);
    if (loaded != nullptr) offlineFakeMessenger = DebugMenuServices::Get().OfflineMessenger();
}

void FriendInviteDebugEntry::OnClick() {
    if (offlineFakeMessenger != nullptr)
        offlineFakeMessenger->CreateFriendInviteMessage(RandomUtils::RandomCode(social_debug_entries::kRandomIdLength));
}

void LobbyInviteDebugEntry::OnClick() {
    // Looked up at the click, since this row is a plain component without an OnUserReady in which
    // to keep the messenger.
    OfflineFakeMessenger* messenger = DebugMenuServices::Get().OfflineMessenger();
    if (messenger == nullptr) return;
    messenger->CreateInvite(friendUserId.empty() ? RandomUtils::RandomCode(social_debug_entries::kRandomIdLength)
                                                 : friendUserId);
}

// ---- offline guild rows ----

void BaseOfflineGuildDebugEntry::Awake() {
    isOffline = false;
    // The row begins locked with the online text, so the early return below has nothing left to
    // switch off.
    DisableButtonsAndShowFeedback(ONLINE_MODE_FEEDBACK);
    // Offline exactly when the run has the device's own guild record to change.
    const DebugMenuServices& services = DebugMenuServices::Get();
    debugService = services.OfflineDebug();
    guildManager = services.Guilds();
    isOffline = debugService != nullptr && debugService->offlineGuildService() != nullptr;
    // An offline record without a guild manager also counts as not offline. Clearing the flag
    // keeps CanAct false and stops Start of the applications row from filling its dropdown.
    if (!isOffline || guildManager == nullptr) {
        isOffline = false;
        return;
    }
    // Unlocking has to come before the membership test and OnOffline, or it would undo their
    // refusals.
    for (engine::Button* button : buttons)
        if (button != nullptr) button->SetInteractable(true);
    ShowFeedback("");
    // A refusal here leaves isOffline true: the flag tells that the run is offline, not that the
    // row is usable.
    if (mustBelongGuild && !userHasGuild()) {
        DisableButtonsAndShowFeedback(social_debug_entries::kMustBelongGuild);
        return;
    }
    OnOffline();
}

void BaseOfflineGuildDebugEntry::DisableButtonsAndShowFeedback(const std::string& message) {
    for (engine::Button* button : buttons)
        if (button != nullptr) button->SetInteractable(false);
    ShowFeedback(message);
}

bool BaseOfflineGuildDebugEntry::userHasGuild() const {
    return guildManager != nullptr && guildManager->LocalUserHasGuild();
}

void BaseOfflineGuildDebugEntry::ShowFeedback(const std::string& message) {
    if (feedback != nullptr) feedback->text = message;
}

void BaseOfflineGuildDebugEntry::TakeOfflineGuildUsers(bool owner) {
    OwnDetailGuildNode* node = debugService != nullptr ? debugService->ownGuildNode() : nullptr;
    guilds::IGuild* guild = guildManager != nullptr ? guildManager->ownGuild() : nullptr;
    // With either side missing, nothing is changed and no event goes out.
    if (node == nullptr || guild == nullptr) return;
    // Adding a manager or member leaves the owner alone; only a forced ownership asks for this.
    if (owner) guild->ownerUserId(node->ownerUserId);
    guild->managerUserIds(node->managerUserIds);
    guild->memberUserIds(node->memberUserIds);
    // Raised after the lists are set, so listeners that read the guild find the new users.
    guildManager->UpdateGuildEvent.Invoke();
}

void ForceUserToOwnGuildDebugEntry::OnOffline() {
    // Awake calls this only after finding the guild manager, so it is used without a null test.
    if (guildManager->localUserRole() == Role::Owner) DisableButtonsAndShowFeedback("User already owns guild.");
}

void ForceUserToOwnGuildDebugEntry::OnClick() {
    if (!CanAct()) return;
    // The record changes first, because TakeOfflineGuildUsers reads the result back from the debug
    // service's node.
    debugService->ForceUserToOwnGuild();
    TakeOfflineGuildUsers(true);
    ShowFeedback("Success. User promoted to owner.");
}

void AddUserToLocalGuildDebugEntry::Start() {
    if (_roleDropdown == nullptr) return;
    std::vector<std::string> names;
    // The names follow the order of `roles`, so the dropdown's value serves as an index: 0 gives
    // Manager, 1 gives Member.
    for (Role role : roles) names.emplace_back(engine::EnumName(role));
    _roleDropdown->ClearOptions();
    _roleDropdown->AddOptions(names);
}

void AddUserToLocalGuildDebugEntry::OnConfirmClick() {
    if (!CanAct()) return;
    if (guildManager->maxUsersCapReached()) {
        ShowFeedback("Can't add more users. Cap reached.");
        return;
    }
    // A missing dropdown is no refusal here: index 0 stands in and adds a Manager.
    const int index = _roleDropdown != nullptr ? _roleDropdown->value() : 0;
    if (index < 0 || index >= static_cast<int>(roles.size())) return;
    const Role role = roles[index];
    debugService->AddUserToLocalGuild(role);
    TakeOfflineGuildUsers(false);
    ShowFeedback(engine::Log::Format("Success. Added 1 {0}.", engine::EnumName(role)));
}

void ManageSentGuildApplicationsDebugEntry::Start() {
    // Relies on Awake having settled isOffline; in an online run the dropdown is left as it is.
    if (isOffline) RefreshDropdown();
}

void ManageSentGuildApplicationsDebugEntry::RefreshDropdown() {
    if (applicationsDropdown == nullptr) return;
    std::vector<std::string> texts;
    // A missing service or list gives an empty dropdown instead of leaving old entries in it.
    if (auto* sent = debugService != nullptr ? debugService->sentGuildApplications() : nullptr)
        for (const auto& application : *sent)
            if (application)
                texts.push_back(engine::Log::Format("{0}\t{1}", application->guildId.value_or(""),
                                                    TimeUtils::ConvertDateTimeToIso8601String(application->createdAt)));
    applicationsDropdown->ClearOptions();
    applicationsDropdown->AddOptions(texts);
}

void ManageSentGuildApplicationsDebugEntry::Answer(bool accept) {
    if (!CanAct() || applicationsDropdown == nullptr) return;
    auto* sent = debugService->sentGuildApplications();
    const int index = applicationsDropdown->value();
    if (sent == nullptr || index < 0 || index >= static_cast<int>(sent->size()) || !(*sent)[index]) return;
    // Copies: answering changes the list.
    const std::string userId = (*sent)[index]->userId.value_or("");
    const std::string guildId = (*sent)[index]->guildId.value_or("");
    if (accept) {
        // Accepting needs both the applicant and the guild, while rejecting goes by the guild id
        // alone.
        debugService->AcceptOwnGuildApplication(userId, guildId);
        ShowFeedback("Guild application accepted.");
    } else {
        debugService->RejectOwnGuildApplication(guildId);
        ShowFeedback("Guild application rejected.");
    }
    // The dropdown would show the answered application until it is filled again.
    RefreshDropdown();
}

void SendGuildApplicationNotificationDebugEntry::Awake() {
    // Fetched before the base Awake, which may return early or call OnOffline, so the pointer is
    // set on every path.
    offlineFakeMessenger = DebugMenuServices::Get().OfflineMessenger();
    BaseOfflineGuildDebugEntry::Awake();
}

void SendGuildApplicationNotificationDebugEntry::OnOffline() {
    const std::optional<Role> role = guildManager->localUserRole();
    // An empty role differs from both values, so a user without a role is refused as well.
    if (role != Role::Owner && role != Role::Manager) {
        DisableButtonsAndShowFeedback("User must be owner or manager to receive payload.");
        return;
    }
    const guilds::IGuild* guild = guildManager->guild();
    // Reached only by owners and managers. No guild at all locks the row just like another join
    // policy.
    if (guild == nullptr || guild->joinPolicy() != JoinPolicy::Apply)
        DisableButtonsAndShowFeedback("Guild must have Apply to Join policy to receive payload.");
}

void SendGuildApplicationNotificationDebugEntry::OnClick() {
    // CanAct covers only the guild manager and the debug service, so the messenger needs its own
    // test.
    if (!CanAct() || offlineFakeMessenger == nullptr) return;
    const std::string user = RandomUtils::RandomCode(social_debug_entries::kRandomIdLength);
    offlineFakeMessenger->CreateSendGuildApplicationNotificationMessage(user);
    ShowFeedback("Success. Payload sent for user " + user + ".");
}

void SendGuildInviteNotificationDebugEntry::Awake() {
    offlineFakeMessenger = DebugMenuServices::Get().OfflineMessenger();
    BaseOfflineGuildDebugEntry::Awake();
}

void SendGuildInviteNotificationDebugEntry::OnClick() {
    if (!CanAct() || offlineFakeMessenger == nullptr) return;
    const std::string sender = RandomUtils::RandomCode(social_debug_entries::kRandomIdLength);
    const std::string guild = RandomUtils::RandomCode(social_debug_entries::kRandomIdLength);
    offlineFakeMessenger->CreateSendGuildInviteNotificationMessage(sender);
    ShowFeedback("Success. Payload sent for user " + sender + " and guild " + guild + ".");
}

}  // namespace brenmoor
