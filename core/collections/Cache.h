#pragma once
// A keyed cache of data fetched from elsewhere (public profiles, guilds, search
// results). A stored entry that has not expired answers at once; otherwise one
// retrieval starts for the key, and every caller that asks for the key while it
// is under way joins it and is answered when the data arrives. Entries live for
// `timeToLive` on the device's local clock. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/time/DateTime.h"

namespace brenmoor {

template <typename TData>
struct CacheData {
    TData data{};
    DateTime expirationTime;

    // The moment of expiry itself counts as expired.
    bool IsExpired(const DateTime& now) const { return now.ticks >= expirationTime.ticks; }
};

// What Get hands a caller: the key, and Cancel to stop its callback.
template <typename TKey>
class ICacheRequest {
public:
    virtual ~ICacheRequest() = default;
    virtual const TKey& key() const = 0;
    virtual void Cancel() = 0;
};

template <typename TKey, typename TData, typename THash = std::hash<TKey>>
class Cache {
public:
    using Callback = std::function<void(const TData&)>;
    using RequestHandle = std::shared_ptr<ICacheRequest<TKey>>;

    // The callers waiting for one retrieval, in the order they asked.
    class CacheRequestCollection {
    public:
        explicit CacheRequestCollection(TKey key) : m_Key(std::move(key)) {}
        const TKey& key() const { return m_Key; }

        RequestHandle AddRequest(Callback callback) {
            auto request = std::make_shared<CacheRequest>(m_Key, std::move(callback));
            m_Requests.push_back(request);
            return request;
        }
        // Calls every request whose callback is still set, in list order.
        void SetData(const TData& data) {
            std::vector<std::shared_ptr<CacheRequest>> requests = m_Requests;
            for (const auto& request : requests) request->Callback(data);
        }
        std::size_t RequestCount() const { return m_Requests.size(); }

    private:
        class CacheRequest final : public ICacheRequest<TKey> {
        public:
            CacheRequest(TKey key, Cache::Callback callback) : m_Key(std::move(key)), m_Callback(std::move(callback)) {}
            const TKey& key() const override { return m_Key; }
            // A cancelled request stays in its collection: the retrieval goes on and
            // its result is still stored; only this caller is not called back.
            void Cancel() override { m_Callback = nullptr; }
            void Callback(const TData& data) {
                if (m_Callback) m_Callback(data);
            }

        private:
            TKey m_Key;
            Cache::Callback m_Callback;
        };

        TKey m_Key;
        std::vector<std::shared_ptr<CacheRequest>> m_Requests;
    };
    using CollectionPtr = std::shared_ptr<CacheRequestCollection>;

    virtual ~Cache() = default;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    const TimeSpan& timeToLive() const { return m_TimeToLive; }

    // Answers at once from a live entry (returning no handle), joins a retrieval
    // under way, or starts one. The handle is empty when the caller has already
    // been answered. An empty callback still starts or joins the retrieval.
    RequestHandle Get(const TKey& key, Callback callback) {
        auto stored = items.find(key);
        if (stored != items.end()) {
            if (!stored->second.IsExpired(GetLocalNow())) {
                TData data = stored->second.data;  // the callback may change the cache
                if (callback) callback(data);
                return nullptr;
            }
            CacheData<TData> entry = stored->second;
            OnItemRemoved(key, entry);
            items.erase(key);
        }
        auto pending = requests.find(key);
        if (pending != requests.end()) return pending->second->AddRequest(std::move(callback));

        auto collection = std::make_shared<CacheRequestCollection>(key);
        RequestHandle handle = collection->AddRequest(std::move(callback));
        // Entered only after RetrieveData has returned: a subclass that answers at
        // once returns true and is never entered.
        if (RetrieveData(collection)) return nullptr;
        requests[key] = collection;
        return handle;
    }

    // Adds or replaces the entry; replacing does not call OnItemRemoved.
    void Store(const TKey& key, const TData& data) { items[key] = CacheData<TData>{data, ExpiryFrom(GetLocalNow())}; }

    // Drops every entry and forgets every pending retrieval without calling it
    // back; a retrieval still under way completes through ResolveRequest as usual.
    void Clear() {
        for (const auto& [key, entry] : SnapshotItems()) OnItemRemoved(key, entry);
        items.clear();
        requests.clear();
    }

    void ClearExpiredData() {
        std::vector<TKey> keys;
        keys.reserve(items.size());
        for (const auto& item : items) keys.push_back(item.first);
        for (const TKey& key : keys) {
            auto it = items.find(key);
            if (it == items.end() || !it->second.IsExpired(GetLocalNow())) continue;
            CacheData<TData> entry = it->second;
            OnItemRemoved(key, entry);
            items.erase(key);
        }
    }

    // Drops the entries `matchItem` selects; it sees every entry before any is removed.
    void Trim(const std::function<bool(const TKey&, const CacheData<TData>&)>& matchItem) {
        std::vector<std::pair<TKey, CacheData<TData>>> matched;
        for (const auto& item : items) {
            if (matchItem(item.first, item.second)) matched.push_back(item);
        }
        for (const auto& [key, entry] : matched) {
            OnItemRemoved(key, entry);
            items.erase(key);
        }
    }

    // The cache's last call; subclasses cancel the service requests they still have open.
    virtual void Destroy() {}

protected:
    explicit Cache(TimeSpan timeToLive) : m_TimeToLive(timeToLive) {}

    // Just before an entry is dropped from `items`.
    virtual void OnItemRemoved(const TKey& /*key*/, const CacheData<TData>& /*cacheData*/) {}

    // Starts getting the data for collection->key(). Returns true when it has
    // already called ResolveRequest itself; false when the answer comes later, in
    // which case the subclass calls ResolveRequest once, on arrival or failure.
    virtual bool RetrieveData(const CollectionPtr& collection) = 0;

    // Completes a retrieval: stores the data when `store`, forgets the pending
    // collection, then answers its callers. A failed retrieval resolves with the
    // empty value and `store` false.
    void ResolveRequest(const CollectionPtr& collection, const TData& data, bool store) {
        if (store) Store(collection->key(), data);
        // Forget only this collection: after Clear a newer retrieval of the same key
        // may be pending, and it must keep merging its callers.
        auto pending = requests.find(collection->key());
        if (pending != requests.end() && pending->second == collection) requests.erase(pending);
        collection->SetData(data);
    }

    CollectionPtr GetRequest(const TKey& key) const {
        auto pending = requests.find(key);
        return pending == requests.end() ? nullptr : pending->second;
    }

    // The device's local clock.
    virtual DateTime GetLocalNow() const { return DateTime::Now(); }

    std::unordered_map<TKey, CacheData<TData>, THash> items;
    std::unordered_map<TKey, CollectionPtr, THash> requests;

private:
    DateTime ExpiryFrom(const DateTime& now) const {
        // A lifetime past the end of the calendar never expires (no overflow).
        std::int64_t ticks = now.ticks;
        std::int64_t room = DateTime::MaxTicks - ticks;
        std::int64_t life = m_TimeToLive.ticks;
        return DateTime(life > room ? DateTime::MaxTicks : ticks + life, now.kind);
    }
    std::vector<std::pair<TKey, CacheData<TData>>> SnapshotItems() const {
        return std::vector<std::pair<TKey, CacheData<TData>>>(items.begin(), items.end());
    }

    TimeSpan m_TimeToLive;
};

}  // namespace brenmoor
