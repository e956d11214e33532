#pragma once
// The one configuration database: a link for every description (id, class, address and the
// attributes menus filter by), indexed by id and by class, loading each description on first
// use. Main thread only.
//
// The asset "BalanceData/DescriptionDatabase" is JSON:
//   {"version": 1, "balanceDataType": 0,
//    "links": [{"id": 10001, "path": "Items/Coins", "typeName": "ItemDescription", "order": 0,
//               "rarity": 0, "hidden": false, "isFree": false, "firstSeasonId": 0,
//               "lastSeasonId": 0, "timeGroup": 123, "firstSeasonStart": <ticks>,
//               "lastSeasonEnd": <ticks>}, ...],            (all but id, path, typeName optional)
//    "snakeLinks": [{"id": 1, "colorIds": [..], "segmentIds": [..], "eggId": 2}, ...],
//    "descriptions": {"Items/Coins": {<the record's fields by name>}, ...}}
// A record's fields are those its class declares; a link to another description is written as
// that description's id; nested records (component descriptions) carry "_t" with their class's
// bare name. A path missing from "descriptions" is loaded as the asset of that address.
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionLink.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/JsonValue.h"
#include "engine/AsyncOperation.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor::engine {
class AssetStore;
}

namespace brenmoor {

enum class BalanceDataType : int { PRODUCTION = 0, QA = 1 };
BRENMOOR_ENUM(BalanceDataType, PRODUCTION, QA)

// Broken configuration data (a repeated id, a class name that names no description class,
// a malformed database asset).
class DescriptionDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// FindDescription<T>(id) on a description of another class.
class InvalidCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An asynchronous description load; completes on a later frame.
class DescriptionLoadRequest : public engine::AsyncOperation {
public:
    // The callback is not called once cancelled; the description is still kept in its link.
    void Cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    Description* asset() const { return asset_; }

private:
    friend class DescriptionDatabase;
    void Finish(Description* asset) {
        asset_ = asset;
        Complete();
    }
    bool cancelled_ = false;
    Description* asset_ = nullptr;
};

class DescriptionDatabase {
public:
    static constexpr const char* Address = "BalanceData/DescriptionDatabase";

    // The database of this run, loaded from the engine's asset store on first use.
    // Throws engine::AssetNotFoundError when the asset is missing, DescriptionDataError when broken.
    static DescriptionDatabase& instance();
    // Replaces the database of this run (tests; a restart passes nullptr to load again).
    static void SetInstance(std::unique_ptr<DescriptionDatabase> database);
    static bool HasInstance();

    // Reads and indexes a database asset's text. `assets` serves records kept as their own
    // assets and asynchronous loads (may be null: records must then be embedded, and
    // asynchronous loads complete at once). Throws DescriptionDataError.
    static std::unique_ptr<DescriptionDatabase> FromJson(std::string_view text, engine::AssetStore* assets = nullptr);

    DescriptionDatabase() = default;
    DescriptionDatabase(const DescriptionDatabase&) = delete;
    DescriptionDatabase& operator=(const DescriptionDatabase&) = delete;

    // The balance version the client holds.
    int32_t version = 0;
    BalanceDataType balanceDataType = BalanceDataType::PRODUCTION;
    std::vector<DescriptionLink> links;
    std::vector<SnakeSkinItemDescriptionLink> snakeLinks;
    // The classes of the index, in the order of their first link, each with its links in
    // asset order.
    struct TypeBucket {
        const engine::ClassInfo* type;
        std::vector<DescriptionLink*> links;
    };
    // Built by Index(); read them, do not change them.
    std::unordered_map<int32_t, DescriptionLink*> descriptionLinksById;
    std::vector<TypeBucket> descriptionLinksByType;
    int32_t loadDescriptionAsyncRequestCount = 0;

    // Builds the indexes by id and by class. Throws DescriptionDataError on a repeated id or a
    // class name that names no description class.
    void Index();

    bool HasDescription(int32_t id) const { return descriptionLinksById.count(id) != 0; }
    DescriptionLink* FindDescriptionLinkById(int32_t id);
    const DescriptionLink* FindDescriptionLinkById(int32_t id) const;

    // None for an unknown id (silently) or a record that cannot be loaded (logged).
    Description* FindDescription(int32_t id, const engine::ClassInfo& descriptionType);
    // Throws InvalidCastError when the description is of another class.
    template <class T>
    T* FindDescription(int32_t id);
    // The description of the first link of class T (or a subclass).
    template <class T>
    T* FindDescription();
    template <class T, class Pred>
    T* FindDescription(Pred matchDescription);

    // Lazy sequences: links of class T or a subclass (classes in the order of their first link,
    // links in asset order); descriptions loaded one by one as the walk reaches them.
    template <class T>
    class LinkRange;
    template <class T>
    class DescriptionRange;
    template <class T>
    LinkRange<T> FindDescriptionLinks(std::function<bool(const DescriptionLink&)> match = nullptr);
    template <class T>
    DescriptionRange<T> FindDescriptions(std::function<bool(const T&)> match = nullptr);

    // One link of class T picked at random (engine::Random), loaded; none when there is none.
    template <class T>
    T* GetRandomDescription();

    // Loads on a later frame and calls back with the description (none when it could not be
    // loaded or is another class). A link already loaded calls back at once and returns no
    // request; an unknown id returns no request and never calls back. A load that completes
    // after the database was replaced finishes with none and calls nothing back.
    template <class T>
    std::shared_ptr<DescriptionLoadRequest> TryLoadDescriptionAsync(DescriptionLink& link,
                                                                    std::function<void(T*)> callback);
    template <class T>
    std::shared_ptr<DescriptionLoadRequest> TryLoadDescriptionAsync(int32_t id, std::function<void(T*)> callback);

    void SortDescriptionsById();

    const SnakeSkinItemDescriptionLink* FindSnakeSkinItemDescriptionLinkById(int32_t id) const;
    const SnakeSkinItemDescriptionLink* FindSnakeSkinItemDescriptionLinkByEggId(int32_t id) const;
    const SnakeSkinItemDescriptionLink* FindSnakeSkinItemDescriptionLinkByPartId(int32_t id) const;

    // Loads the link's description when it holds none; the description when it is a `type`.
    Description* TryLoadDescription(DescriptionLink& link, const engine::ClassInfo& type);
    template <class T>
    T* TryLoadDescription(DescriptionLink& link) {
        return dynamic_cast<T*>(TryLoadDescription(link, engine::ClassOf<T>()));
    }

    // The mapping options of description records (links to other records by id).
    // Overwriting through them retires what it replaces into the database.
    const JsonMappingOptions& RecordMapping() const { return mapping_; }
    size_t RetiredCount() const { return retired_.size(); }
    // How a record writes its link to another description: that description's id.
    static JsonValue WriteDescriptionLink(const engine::Reflected& linked);
    // The path's record is embedded in the database asset and not loaded yet.
    bool HasRecord(const std::string& path) const { return records_.count(path) != 0; }
    // Bytes of embedded record text still held (each record's text is freed once it loads).
    size_t RecordTextBytes() const;
    void SetAssetStore(engine::AssetStore* assets) { assets_ = assets; }

    const std::vector<TypeBucket>& LinksByType() const { return descriptionLinksByType; }

private:
    std::shared_ptr<DescriptionLoadRequest> StartAsync(DescriptionLink& link, std::function<void(Description*)> done);
    // The record of a path: embedded text (taken when `take`), else the asset of that address.
    bool LoadRecordValue(const std::string& path, JsonValue& out, bool& embedded);

    // Embedded records as compact text, parsed when first loaded and then freed.
    std::unordered_map<std::string, std::string> records_;
    // Embedded records that failed to read: the data cannot change, so they are not tried again.
    std::unordered_set<std::string> failedRecords_;
    // Descriptions whose record failed after they were filed in their link (a record that
    // linked back may point at one), and nested objects that experiments replaced (items point
    // at component descriptions): they live as long as the database, until the next restart.
    std::vector<std::unique_ptr<engine::Reflected>> retired_;
    // Expires with the database, so that a load completing after it is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    engine::AssetStore* assets_ = nullptr;
    JsonMappingOptions mapping_;
    bool indexed_ = false;
};

// ---- lazy sequences ----

template <class T>
class DescriptionDatabase::LinkRange {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DescriptionLink;
        using difference_type = std::ptrdiff_t;
        using pointer = DescriptionLink*;
        using reference = DescriptionLink&;
        iterator() = default;
        iterator(const LinkRange* range, size_t bucket, size_t index) : range_(range), bucket_(bucket), index_(index) {
            Settle();
        }
        DescriptionLink& operator*() const { return *range_->db_->descriptionLinksByType[bucket_].links[index_]; }
        DescriptionLink* operator->() const { return range_->db_->descriptionLinksByType[bucket_].links[index_]; }
        iterator& operator++() {
            ++index_;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& o) const { return bucket_ == o.bucket_ && index_ == o.index_; }

    private:
        // Moves to the next link of a matching class that the predicate accepts.
        void Settle() {
            const auto& buckets = range_->db_->descriptionLinksByType;
            const engine::ClassInfo& wanted = engine::ClassOf<T>();
            while (bucket_ < buckets.size()) {
                if (buckets[bucket_].type->IsA(wanted)) {
                    const auto& list = buckets[bucket_].links;
                    while (index_ < list.size()) {
                        if (!range_->match_ || range_->match_(*list[index_])) return;
                        ++index_;
                    }
                }
                ++bucket_;
                index_ = 0;
            }
            index_ = 0;
        }
        const LinkRange* range_ = nullptr;
        size_t bucket_ = 0;
        size_t index_ = 0;
    };

    LinkRange(DescriptionDatabase* db, std::function<bool(const DescriptionLink&)> match)
        : db_(db), match_(std::move(match)) {}
    iterator begin() const { return iterator(this, 0, 0); }
    iterator end() const { return iterator(this, db_->descriptionLinksByType.size(), 0); }

private:
    DescriptionDatabase* db_;
    std::function<bool(const DescriptionLink&)> match_;
};

template <class T>
class DescriptionDatabase::DescriptionRange {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        iterator() = default;
        iterator(const DescriptionRange* range, typename LinkRange<T>::iterator it) : range_(range), it_(it) {
            Settle();
        }
        T& operator*() const { return *current_; }
        T* operator->() const { return current_; }
        iterator& operator++() {
            ++it_;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }

    private:
        void Settle() {
            current_ = nullptr;
            auto end = range_->links_.end();
            while (!(it_ == end)) {
                T* loaded = range_->db_->template TryLoadDescription<T>(*it_);
                if (loaded && (!range_->match_ || range_->match_(*loaded))) {
                    current_ = loaded;
                    return;
                }
                ++it_;
            }
        }
        const DescriptionRange* range_ = nullptr;
        typename LinkRange<T>::iterator it_;
        T* current_ = nullptr;
    };

    DescriptionRange(DescriptionDatabase* db, std::function<bool(const T&)> match)
        : db_(db), match_(std::move(match)), links_(db, nullptr) {}
    iterator begin() const { return iterator(this, links_.begin()); }
    iterator end() const { return iterator(this, links_.end()); }

private:
    DescriptionDatabase* db_;
    std::function<bool(const T&)> match_;
    LinkRange<T> links_;
};

// ---- templates ----

template <class T>
T* DescriptionDatabase::FindDescription(int32_t id) {
    Description* d = FindDescription(id, engine::ClassOf<T>());
    if (!d) return nullptr;
    T* cast = dynamic_cast<T*>(d);
    if (!cast) {
        throw InvalidCastError("Unable to cast description " + std::to_string(id) + " of type " +
                               d->GetClassInfo().Name() + " to " + engine::ClassOf<T>().Name());
    }
    return cast;
}

template <class T>
T* DescriptionDatabase::FindDescription() {
    auto range = FindDescriptionLinks<T>();
    auto it = range.begin();
    if (it == range.end()) return nullptr;
    return TryLoadDescription<T>(*it);
}

template <class T, class Pred>
T* DescriptionDatabase::FindDescription(Pred matchDescription) {
    auto range = FindDescriptions<T>(std::function<bool(const T&)>(std::move(matchDescription)));
    auto it = range.begin();
    return it == range.end() ? nullptr : &*it;
}

template <class T>
DescriptionDatabase::LinkRange<T> DescriptionDatabase::FindDescriptionLinks(
    std::function<bool(const DescriptionLink&)> match) {
    return LinkRange<T>(this, std::move(match));
}

template <class T>
DescriptionDatabase::DescriptionRange<T> DescriptionDatabase::FindDescriptions(std::function<bool(const T&)> match) {
    return DescriptionRange<T>(this, std::move(match));
}

int32_t DescriptionDatabaseRandomIndex(int32_t count);

template <class T>
T* DescriptionDatabase::GetRandomDescription() {
    std::vector<DescriptionLink*> candidates;
    for (DescriptionLink& link : FindDescriptionLinks<T>()) candidates.push_back(&link);
    if (candidates.empty()) return nullptr;
    return TryLoadDescription<T>(
        *candidates[static_cast<size_t>(DescriptionDatabaseRandomIndex(static_cast<int32_t>(candidates.size())))]);
}

template <class T>
std::shared_ptr<DescriptionLoadRequest> DescriptionDatabase::TryLoadDescriptionAsync(DescriptionLink& link,
                                                                                     std::function<void(T*)> callback) {
    if (link.description) {
        if (callback) callback(dynamic_cast<T*>(link.description.get()));
        return nullptr;
    }
    return StartAsync(link, [callback](Description* d) {
        if (callback) callback(dynamic_cast<T*>(d));
    });
}

template <class T>
std::shared_ptr<DescriptionLoadRequest> DescriptionDatabase::TryLoadDescriptionAsync(int32_t id,
                                                                                     std::function<void(T*)> callback) {
    DescriptionLink* link = FindDescriptionLinkById(id);
    if (!link) return nullptr;
    return TryLoadDescriptionAsync<T>(*link, std::move(callback));
}

}  // namespace brenmoor
