#pragma once
// Bucket items draw entries at random by weight without repeating one until the bucket is
// refilled, like cards from a deck reshuffled when it runs low; the save node records the
// entries drawn in the current cycle. Bucket<T> hands out the elements of an array in turn.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/IWeightable.h"
#include "core/utils/RandomUtils.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

// One drawable entry of a bucket; its id is unique within its bucket.
class BucketEntryDescription : public engine::Reflected, public IWeightable {
public:
    // Stored as "weight"; 0 or more, and an entry of weight 0 is never drawn.
    int32_t weightValue = 0;

    int32_t weight() const override { return weightValue; }
    virtual int32_t id() const = 0;
    // How many times the entry may be drawn per cycle.
    virtual int32_t GetCount() const { return 1; }

public:
    using ReflectSelfType = BucketEntryDescription;
    const engine::ClassInfo& GetClassInfo() const override { return engine::ClassOf<BucketEntryDescription>(); }
    void* ReflectSelf() const override { return const_cast<BucketEntryDescription*>(this); }
    using ReflectBaseType = void;
    template <class B>
    static void ReflectFields(B& builder) {
        builder.template Field<&BucketEntryDescription::weightValue>("weight");
    }
};
BRENMOOR_REGISTER(BucketEntryDescription)

// A saved entry means drawn once: its count reads 1 and ignores writes.
class BucketEntryNode : public JsonNode {
public:
    int32_t id = 0;
    int32_t count() const { return 1; }
    void count(int32_t) {}
    BRENMOOR_REFLECT(BucketEntryNode, JsonNode, id)
};
BRENMOOR_REGISTER(BucketEntryNode)

class BucketItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<BucketEntryNode>>> entries;
    BRENMOOR_REFLECT(BucketItemNode, ItemNode, entries)
};
BRENMOOR_REGISTER(BucketItemNode)

// The bucket's entries in configuration order and the draws after which it refills.
class BucketItemDescriptionBase : public ItemDescription {
public:
    int32_t resetCount = 0;
    virtual std::vector<const BucketEntryDescription*> GetEntryDescriptions() const = 0;
    BRENMOOR_REFLECT(BucketItemDescriptionBase, ItemDescription, resetCount)
};
BRENMOOR_REGISTER(BucketItemDescriptionBase)

template <class T>
class BucketItemDescription : public BucketItemDescriptionBase {
public:
    std::vector<std::unique_ptr<T>> entries;

    // The first entry with that id, or null.
    const T* GetEntryById(int32_t id) const {
        for (const auto& e : entries)
            if (e && e->id() == id) return e.get();
        return nullptr;
    }
    std::vector<const BucketEntryDescription*> GetEntryDescriptions() const override {
        std::vector<const BucketEntryDescription*> out;
        for (const auto& e : entries)
            if (e) out.push_back(e.get());
        return out;
    }
    BRENMOOR_REFLECT(BucketItemDescription, BucketItemDescriptionBase, entries)
};

// Draws of one entry in the current cycle.
class BucketEntry {
public:
    explicit BucketEntry(const BucketEntryDescription* description)
        : id(description != nullptr ? description->id() : 0), description(description) {}

    int32_t id = 0;
    int32_t count = 0;
    const BucketEntryDescription* description = nullptr;

    bool IsEmpty() const { return count >= description->GetCount(); }
    void Pick() {
        if (count < description->GetCount()) ++count;
    }
    std::unique_ptr<BucketEntryNode> WriteSaveData() const {
        auto node = std::make_unique<BucketEntryNode>();
        node->id = id;
        node->count(count);
        return node;
    }
    void ReadSaveData(const BucketEntryNode& node) { count = node.count(); }
};

template <class T>
class BucketItem : public BaseItem {
public:
    explicit BucketItem(const ItemDescription* description) : BaseItem(description) {}

    // Exactly the entries drawn in the current cycle, by entry id.
    std::map<int32_t, BucketEntry> entries;

    const BucketItemDescription<T>* bucketItemDescription() const {
        return dynamic_cast<const BucketItemDescription<T>*>(itemDescription());
    }

    void Reset() { entries.clear(); }

    std::vector<const T*> GetEntriesLeft() const {
        std::vector<const T*> left;
        const BucketItemDescription<T>* d = bucketItemDescription();
        if (d == nullptr) return left;
        for (const auto& e : d->entries) {
            if (!e) continue;
            const auto it = entries.find(e->id());
            if (it == entries.end() || !it->second.IsEmpty()) left.push_back(e.get());
        }
        return left;
    }
    bool IsEmpty() const { return GetEntriesLeft().empty(); }
    bool ShouldReset() const {
        if (IsEmpty()) return true;
        int64_t drawn = 0;
        for (const auto& [id, entry] : entries) drawn += entry.count;
        const BucketItemDescription<T>* d = bucketItemDescription();
        return d != nullptr && drawn >= d->resetCount;
    }

    // A weighted random pick by default; null when nothing can be chosen.
    virtual const T* SelectEntry(const std::vector<const T*>& candidates) {
        return RandomUtils::PickRandomWeightable(candidates);
    }

    // Draws the next entry and records it; null (nothing recorded) when nothing can be drawn.
    const T* PickNextEntry() {
        if (ShouldReset()) Reset();
        const T* e = SelectEntry(GetEntriesLeft());
        if (e == nullptr) return nullptr;
        PickEntry(e->id());
        return e;
    }
    // Records a draw of the entry with that id; an id the description lacks is ignored.
    void PickEntry(int32_t entryId) {
        if (ShouldReset()) Reset();
        auto it = entries.find(entryId);
        if (it == entries.end()) {
            const BucketItemDescription<T>* d = bucketItemDescription();
            const T* e = d != nullptr ? d->GetEntryById(entryId) : nullptr;
            if (e == nullptr) return;
            it = entries.emplace(entryId, BucketEntry(e)).first;
        }
        it->second.Pick();
    }

    std::map<const T*, int32_t> GetEntryCountsLeft() const {
        std::map<const T*, int32_t> out;
        ForEachEntry([&](const T* e, int32_t drawn) { out[e] = e->GetCount() - drawn; });
        return out;
    }
    std::map<const T*, int32_t> GetEntryCountsObtained() const {
        std::map<const T*, int32_t> out;
        ForEachEntry([&](const T* e, int32_t drawn) { out[e] = drawn; });
        return out;
    }

protected:
    // The node of the concrete bucket kind.
    virtual std::unique_ptr<BucketItemNode> CreateItemNode() const = 0;

    std::unique_ptr<ItemNode> WriteSaveDataImpl() override {
        std::unique_ptr<BucketItemNode> node = CreateItemNode();
        node->entries.emplace();
        for (const auto& [id, entry] : entries) node->entries->push_back(entry.WriteSaveData());
        return node;
    }
    void ReadSaveDataImpl(const ItemNode& node) override {
        entries.clear();
        const auto* bucketNode = dynamic_cast<const BucketItemNode*>(&node);
        const BucketItemDescription<T>* d = bucketItemDescription();
        if (bucketNode == nullptr || !bucketNode->entries || d == nullptr) return;
        for (const auto& entryNode : *bucketNode->entries) {
            if (!entryNode) continue;
            const T* e = d->GetEntryById(entryNode->id);
            if (e == nullptr) continue;  // an entry the configuration no longer has
            BucketEntry entry(e);
            entry.ReadSaveData(*entryNode);
            entries.insert_or_assign(entry.id, entry);
        }
    }

private:
    template <class F>
    void ForEachEntry(F f) const {
        const BucketItemDescription<T>* d = bucketItemDescription();
        if (d == nullptr) return;
        for (const auto& e : d->entries) {
            if (!e) continue;
            const auto it = entries.find(e->id());
            f(e.get(), it == entries.end() ? 0 : it->second.count);
        }
    }
};

// Hands out the elements of an array in turn; each walk continues where the last one stopped.
template <class T>
class Bucket {
public:
    explicit Bucket(std::vector<T> items) : items(std::move(items)) {}

    std::vector<T> items;
    int32_t i = 0;

    class iterator {
    public:
        iterator() = default;
        iterator(Bucket* bucket, size_t remaining) : bucket_(bucket), remaining_(remaining) { Fetch(); }
        const T& operator*() const { return *current_; }
        const T* operator->() const { return current_; }
        iterator& operator++() {
            Fetch();
            return *this;
        }
        bool operator==(const iterator& o) const { return current_ == nullptr && o.current_ == nullptr; }

    private:
        // The cursor moves as each element is handed out.
        void Fetch() {
            current_ = nullptr;
            if (bucket_ == nullptr || remaining_ == 0) return;
            --remaining_;
            const auto n = static_cast<int64_t>(bucket_->items.size());
            current_ = &bucket_->items[static_cast<size_t>(((bucket_->i % n) + n) % n)];
            bucket_->i = static_cast<int32_t>((static_cast<int64_t>(bucket_->i) + 1) % n);
        }
        Bucket* bucket_ = nullptr;
        size_t remaining_ = 0;
        const T* current_ = nullptr;
    };

    iterator begin() { return iterator(this, items.size()); }
    iterator end() { return iterator(); }
};

}  // namespace brenmoor
