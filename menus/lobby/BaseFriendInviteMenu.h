#pragma once
// The generic friend-invite list: the local user's friends (minus excluded ids) are looked up
// and one row is made per record the variant accepts; a row's invite goes to the variant.
// Closing the list before the records arrive drops them.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"

namespace brenmoor {

// One friend of an invite list.
class BaseFriendInviteEntry : public engine::Component {
public:
    bool inviteButtonShown = false;
    bool sendLabelShown = false;
    // The template's widgets (any may be absent): they follow the flags above.
    engine::GameObject* inviteButton = nullptr;
    engine::GameObject* sendLabel = nullptr;
    // Raised with the row's user id when an invite is sent.
    engine::Event<const std::string&> inviteEvent;

    virtual void Initialise(const std::string& userId, bool canInvite, bool inviteSent) {
        userId_ = userId;
        inviteButtonShown = canInvite && !inviteSent;
        sendLabelShown = inviteSent;
        ShowState();
    }
    virtual bool CanInvite() const { return true; }
    // The invite button.
    void OnInviteClick() {
        if (CanInvite())
            HandleCanInvite();
        else
            HandleCannotInvite();
    }
    const std::string& userId() const { return userId_; }

protected:
    virtual void ShowState() {
        if (inviteButton != nullptr) inviteButton->SetActive(inviteButtonShown);
        if (sendLabel != nullptr) sendLabel->SetActive(sendLabelShown);
    }
    void HandleCanInvite() {
        inviteButtonShown = false;
        sendLabelShown = true;
        ShowState();
        engine::Log::Info("[BaseFriendInviteEntry.HandleCanInvite] " + userId_ + " was invited");
        inviteEvent.Invoke(userId_);
    }
    void HandleCannotInvite() {
        engine::Log::Info("[BaseFriendInviteEntry.HandleCannotInvite] " + userId_ + " was not invited");
    }

private:
    std::string userId_;
};

template <typename TEntry, typename TSocial>
class BaseFriendInviteMenu : public engine::Component {
public:
    bool loadingShown = false;
    bool emptyShown = false;
    // The row template; a bare row when it is not registered.
    std::string entryPrefab;
    // The template's panels (any may be absent): they follow the flags above.
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* emptyPanel = nullptr;

    void LoadFriends(const std::optional<std::vector<std::string>>& excluded = std::nullopt) {
        std::vector<std::string> ids = FriendIds();
        if (excluded) {
            ids.erase(std::remove_if(ids.begin(), ids.end(),
                                     [&](const std::string& id) {
                                         return std::find(excluded->begin(), excluded->end(), id) != excluded->end();
                                     }),
                      ids.end());
        }
        if (ids.empty()) {
            loadingShown = false;
            emptyShown = true;
            ShowPanels();
            return;
        }
        loadingShown = true;
        emptyShown = false;
        ShowPanels();
        auto request = std::make_shared<bool>(true);
        request_ = request;
        std::weak_ptr<bool> pending = request;
        const bool sent = RequestSocials(ids, [this, pending](std::vector<std::shared_ptr<TSocial>> records) {
            auto living = pending.lock();
            if (!living || !*living) return;
            OnSocialsLoaded(std::move(records));
        });
        if (!sent) {
            request_.reset();
            loadingShown = false;
            emptyShown = true;
            ShowPanels();
        }
    }

    std::vector<TEntry*> Entries() const {
        std::vector<TEntry*> entries;
        for (engine::Transform* child : entriesContainer().children())
            if (auto* entry = child->gameObject().GetComponent<TEntry>()) entries.push_back(entry);
        return entries;
    }

    void OnDisable() override {
        if (request_) *request_ = false;
        request_.reset();
        loadingShown = false;
        ShowPanels();
        OnBecameInactive();
    }

protected:
    // The records of the ids, through the callback; false when no request could be made.
    virtual bool RequestSocials(const std::vector<std::string>& ids,
                                std::function<void(std::vector<std::shared_ptr<TSocial>>)> callback) = 0;
    virtual bool ShouldCreateEntry(const TSocial& social) const = 0;
    virtual void InitialiseEntry(TEntry& entry, std::shared_ptr<TSocial> social) = 0;
    virtual void OnInvite(const std::string& userId) = 0;
    // When the list becomes inactive, after the pending request is dropped.
    virtual void OnBecameInactive() {}
    virtual std::vector<std::string> FriendIds() const = 0;
    virtual engine::Transform& entriesContainer() const { return transform(); }

private:
    void OnSocialsLoaded(std::vector<std::shared_ptr<TSocial>> records) {
        loadingShown = false;
        request_.reset();
        inviteSubscriptions_.clear();
        for (TEntry* entry : Entries()) engine::DestroyImmediate(&entry->gameObject());
        for (auto& record : records) {
            if (!record || !ShouldCreateEntry(*record)) continue;
            engine::GameObject* row = entryPrefab.empty()
                                          ? nullptr
                                          : engine::Templates::Get().TryInstantiate(entryPrefab, &entriesContainer());
            TEntry* entry = row != nullptr ? row->template GetComponent<TEntry>() : nullptr;
            if (entry == nullptr)
                entry = engine::GameObject::Create("FriendInviteEntry", &entriesContainer())->template AddComponent<TEntry>();
            inviteSubscriptions_.push_back(
                entry->inviteEvent.Subscribe([this](const std::string& userId) { OnInvite(userId); }));
            InitialiseEntry(*entry, record);
        }
        emptyShown = records.empty();
        ShowPanels();
    }

    void ShowPanels() {
        if (loadingPanel != nullptr) loadingPanel->SetActive(loadingShown);
        if (emptyPanel != nullptr) emptyPanel->SetActive(emptyShown);
    }

    std::shared_ptr<bool> request_;  // set while records are awaited; cleared to drop them
    std::vector<engine::Subscription> inviteSubscriptions_;
};

}  // namespace brenmoor
