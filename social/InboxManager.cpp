/*
 * Turns the messenger's lobby invites into inbox messages and keeps their seen and deleted marks
 * in Prefs. An invite passes OnLobbyInvite and then AddMessage, which drops ids already deleted or
 * held, restores the seen mark, sorts the list and raises the events. messages_ is the shared
 * state: the counts, the expiry wait and, together with the ids not yet met, the written marks are
 * worked out from it afresh. A change to the list raises InboxUpdatedEvent, whose first subscriber
 * sets the expiry coroutine; that coroutine ends in RemoveExpired, which raises the event again
 * for the messages left.
 */
#include "social/InboxManager.h"

#include <algorithm>
#include <utility>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "data/nodes/SocialNode.h"
#include "data/saves/Prefs.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/IMessenger.h"

namespace brenmoor {

namespace {

bool ListsId(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// An id must not contain ';' itself, or SplitIds would read it back as two.
std::string InboxManager::JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ';';
        text += ids[i];
    }
    return text;
}

std::vector<std::string> InboxManager::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        // Without a further ';' the rest of the text is the last entry. Empty pieces are kept, so
        // "a;" gives "a" and an empty entry.
        ids.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ids;
}

InboxManager::InboxManager(IMessenger* messenger, IUserService* userService, IGameDateTime* gameDateTime)
    : userService_(userService), messenger_(messenger), gameDateTime_(gameDateTime) {
    // These two lists stay as loaded for the whole run: AddMessage looks ids up in them and
    // WriteMarks follows their order. What changes is the unmet sets filled below, which shrink as
    // messages arrive.
    deletedMessages_ = SplitIds(Prefs::GetString(PrefName::DeletedInboxMessages, std::string()).value_or(""));
    seenMessages_ = SplitIds(Prefs::GetString(PrefName::SeenInboxMessages, std::string()).value_or(""));
    allowInvitesFromOthers_ = Prefs::Is(PrefName::AllowInvitesFromOthers, true);
    for (const std::string& id : deletedMessages_)
        if (!id.empty()) unmetDeleted_.insert(id);
    for (const std::string& id : seenMessages_)
        if (!id.empty()) unmetSeen_.insert(id);
    // First, so that every other listener sees the timer already set for the new list.
    reschedule_ = InboxUpdatedEvent.Subscribe([this] { RescheduleExpireCoroutine(); });
    if (messenger_ != nullptr) {
        lobbyInviteListener_ = decltype(lobbyInviteListener_)::Bind(this, &InboxManager::OnLobbyInvite);
        messenger_->GetPayloadReceivedEvent().AddEventListener<LobbyInviteMessagePayload>(lobbyInviteListener_);
        removeId_ = messenger_->AddRemoveMessageReceivedListener(
            [this](const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
                OnRemoveMessage(message, sequence);
            });
        reconnectingId_ =
            messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
}

// Writes no marks: without a Destroy, the last write stands.
InboxManager::~InboxManager() { Unhook(); }

void InboxManager::Destroy() {
    if (destroyed_) return;
    // Set before the rest, so that from here on AddMessage, Save and the rescheduling do nothing.
    destroyed_ = true;
    journal_.Destroyed();
    Unhook();
    WriteMarks(false);
}

// Runs from Destroy and again from the destructor, so each step must bear a second call;
// listening_ guards the removal of the listeners.
void InboxManager::Unhook() {
    *alive_ = false;
    if (listening_ && messenger_ != nullptr) {
        messenger_->GetPayloadReceivedEvent().RemoveEventListener<LobbyInviteMessagePayload>(lobbyInviteListener_);
        messenger_->RemoveRemoveMessageReceivedListener(removeId_);
        messenger_->RemoveReconnectingListener(reconnectingId_);
    }
    listening_ = false;
    seenSubscriptions_.clear();
    CoroutineManager::StopCoroutineAndSetToNull(expireMessagesCoroutine_);
    nextExpireDate_.reset();
}

std::vector<std::shared_ptr<InboxMessage>> InboxManager::messages() const {
    std::vector<std::shared_ptr<InboxMessage>> shown;
    for (const auto& message : messages_)
        if (!message->deleted) shown.push_back(message);
    return shown;
}

int InboxManager::unseenCount() const {
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [](const auto& message) { return !message->deleted && !message->seen; }));
}

void InboxManager::SetAllowInvitesFromOthers(bool allow) {
    allowInvitesFromOthers_ = allow;
    Prefs::Set(PrefName::AllowInvitesFromOthers, allow);
    RaiseCountUpdated();
}

// Arrival, the expiry wait and the removal all read this one clock, so they agree on whether a
// date has passed.
DateTime InboxManager::NowUtc() const {
    return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
}

void InboxManager::OnLobbyInvite(const AddMessengerMessageReliableMessage& message, int sequence,
                                 const LobbyInviteMessagePayload& payload) {
    std::string messageId = message.messageId.ToString();
    // Comes before the check of the code, so an invite refused there has still registered its
    // sequence. Removals register in the same collection under the same id.
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    // An invite without a code names no lobby to join.
    if (!payload.lobbyCode || payload.lobbyCode->empty()) return;
    const DateTime dateReceived = NowUtc();
    // The duration is in milliseconds and counts from arrival here: 60000 received at 12:00:00
    // expires at 12:01:00.
    const DateTime expireTime = dateReceived.AddMilliseconds(static_cast<double>(message.expirationDuration));
    AddMessage(std::make_shared<LobbyInviteInboxMessage>(message, payload, std::move(messageId), dateReceived,
                                                         expireTime, message.senderUserId.ToString()));
}

void InboxManager::AddMessage(std::shared_ptr<InboxMessage> message) {
    if (!message || destroyed_) return;
    const std::string& id = message->messageId();
    if (ListsId(deletedMessages_, id)) {
        // Met: the save no longer carries it.
        unmetDeleted_.erase(id);
        return;
    }
    // A delivery again (a new connection) of a message held already adds nothing.
    for (const auto& held : messages_)
        if (held->messageId() == id) return;
    RequestSender(message);
    if (ListsId(seenMessages_, id)) {
        unmetSeen_.erase(id);
        // Marked before the subscription below, so restoring a stored mark does not reach OnSeen
        // and writes nothing.
        message->Seen();
    }
    messages_.push_back(message);
    // Stable, so messages that arrived at the same instant keep the order in which they were
    // added.
    std::stable_sort(messages_.begin(), messages_.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    seenSubscriptions_.push_back(message->SeenEvent.Subscribe([this](InboxMessage& seen) { OnSeen(seen); }));
    RaiseChanged();
}

void InboxManager::OnSeen(InboxMessage&) {
    WriteMarks(true);
    RaiseCountUpdated();
}

void InboxManager::DeleteMessage(InboxMessage& message) {
    // The message stays in messages_, so WriteMarks still lists its id and a repeated delivery is
    // caught by the held check in AddMessage.
    message.deleted = true;
    WriteMarks(true);
    RaiseChanged();
}

void InboxManager::OnRemoveMessage(const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
    const std::string messageId = message.messageId.ToString();
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    const size_t before = messages_.size();
    std::erase_if(messages_, [&messageId](const auto& held) { return held->messageId() == messageId; });
    if (messages_.size() == before) return;
    // The erased message loses its marks here, as WriteMarks reads just the held messages and the
    // ids not met yet.
    WriteMarks(true);
    RaiseChanged();
}

void InboxManager::RaiseChanged() {
    InboxUpdatedEvent.Invoke();
    RaiseCountUpdated();
}

void InboxManager::RaiseCountUpdated() {
    MessageCountUpdatedEvent.Invoke();
    const int unseen = unseenCount();
    if (unseen == lastUnseenCount_) return;
    // Stored before the event, so a listener that causes another update compares with the new
    // number. Going from 3 unseen to 2 raises 2; marking the same message seen again leaves 2 and
    // raises nothing.
    lastUnseenCount_ = unseen;
    CountChangedEvent.Invoke(unseen);
}

void InboxManager::RescheduleExpireCoroutine() {
    if (messages_.empty() || destroyed_) return;
    std::optional<DateTime> earliest;
    for (const auto& message : messages_)
        if (!message->deleted && (!earliest || message->expireTime() < *earliest)) earliest = message->expireTime();
    if (!earliest) return;
    // A running wait that ends no later than needed is kept. While waiting for 12:05, a message
    // expiring at 12:10 changes nothing, but one expiring at 12:03 restarts the wait. Ending too
    // early does no harm, since RemoveExpired sets the next wait.
    if (expireMessagesCoroutine_.IsRunning() && nextExpireDate_ && *nextExpireDate_ <= *earliest) return;
    nextExpireDate_ = *earliest;
    CoroutineManager::StopCoroutineAndSetToNull(expireMessagesCoroutine_);
    expireMessagesCoroutine_ = CoroutineManager::StartCoroutine(ExpireMessages(*earliest));
}

// Takes the date by value, so the coroutine keeps its own copy across frames. It asks the clock
// each frame, and a date already past ends the wait without a frame.
engine::Routine InboxManager::ExpireMessages(DateTime date) {
    while (NowUtc() < date) co_await engine::NextFrame{};
    RemoveExpired();
}

void InboxManager::RemoveExpired() {
    const DateTime now = NowUtc();
    // The comparison matches the end of the wait: a message expiring exactly now is erased.
    // Deleted messages go too.
    std::erase_if(messages_, [now](const auto& held) { return held->expireTime() <= now; });
    // Cleared before the event below: this runs inside that very coroutine, and the rescheduling
    // would otherwise stop it while it is still at work.
    expireMessagesCoroutine_ = engine::RoutineHandle();
    nextExpireDate_.reset();
    WriteMarks(true);
    InboxUpdatedEvent.Invoke();
    RaiseCountUpdated();
}

void InboxManager::Save() {
    // After Destroy a write would find the unmet ids again and put back what Destroy dropped.
    if (!destroyed_) WriteMarks(true);
}

// With "a;b" stored as seen and just a delivered again, keepUnmet writes "a;b": a from the held
// message, b from the unmet set. Without it the text becomes "a".
void InboxManager::WriteMarks(bool keepUnmet) {
    std::vector<std::string> deleted;
    std::vector<std::string> seen;
    for (const auto& message : messages_) {
        if (message->deleted) deleted.push_back(message->messageId());
        if (message->seen) seen.push_back(message->messageId());
    }
    if (keepUnmet) {
        // Kept in their stored order, so that the text does not change while nothing does.
        for (const std::string& id : deletedMessages_)
            if (unmetDeleted_.count(id) != 0 && !ListsId(deleted, id)) deleted.push_back(id);
        for (const std::string& id : seenMessages_)
            if (unmetSeen_.count(id) != 0 && !ListsId(seen, id)) seen.push_back(id);
    }
    Prefs::SetString(PrefName::DeletedInboxMessages, JoinIds(deleted));
    Prefs::SetString(PrefName::SeenInboxMessages, JoinIds(seen));
}

void InboxManager::RequestSender(const std::shared_ptr<InboxMessage>& message) {
    if (userService_ == nullptr || message->originUserId().empty()) return;
    // Weak, so a pending request does not keep an erased message alive.
    std::weak_ptr<InboxMessage> weak = message;
    std::weak_ptr<bool> alive = alive_;
    const std::string sender = message->originUserId();
    // The short public profile is all an inbox row shows; the handle may go, the answer still comes.
    userService_->GetBasicSocials({sender}, [weak, alive, sender](SocialProfilesResultNode* result) {
        auto living = alive.lock();
        auto held = weak.lock();
        // The flag is tested as well as the handle: after Destroy the manager may still exist,
        // with the flag already false.
        if (!living || !*living || !held) return;
        if (result == nullptr || result->HasError() || !result->basicSocials) return;
        // Only the sender's own profile speaks for the sender.
        for (auto& social : *result->basicSocials) {
            if (social && social->GetUserId() == sender) {
                held->SetOrigin(std::shared_ptr<const ISocialEntry>(std::move(social)));
                return;
            }
        }
    });
}

}  // namespace brenmoor
