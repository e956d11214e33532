/*
 * Builds the description database from JSON and loads its records on demand. FromJson checks the
 * links up front and throws on bad ones, while a record becomes an object only when something asks
 * for it, and a broken one is logged and returned as null. Lookups by id and by class use pointers
 * into `links`, so that vector must not grow or be reordered without a new call to Index. Loading
 * one record can load others, because link fields are resolved by id through the mapping that
 * Index sets up.
 */
#include "data/descriptions/DescriptionDatabase.h"

#include <algorithm>

#include "data/saves/Json.h"
#include "data/saves/NullableDateTimeJson.h"
#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace brenmoor {

namespace {

// A function-local static is built on first use, so the holder is ready whichever caller comes
// first.
std::unique_ptr<DescriptionDatabase>& Held() {
    static std::unique_ptr<DescriptionDatabase> held;
    return held;
}

[[noreturn]] void Broken(const std::string& what) {
    throw DescriptionDataError("Broken description database: " + what);
}

int32_t ReadInt32(const JsonValue& v, const char* key) {
    // Fails instead of narrowing: 2147483648 is refused, not wrapped to a negative number.
    if (!v.IsInt() || v.AsInt() < INT32_MIN || v.AsInt() > INT32_MAX)
        Broken(std::string("'") + key + "' is not a 32-bit integer");
    return static_cast<int32_t>(v.AsInt());
}

const std::string& ReadText(const JsonValue& v, const char* key) {
    if (!v.IsString()) Broken(std::string("'") + key + "' is not a text");
    return v.AsString();
}

bool ReadBool(const JsonValue& v, const char* key) {
    if (!v.IsBool()) Broken(std::string("'") + key + "' is not a boolean");
    return v.AsBool();
}

void ReadLink(const JsonValue& value, DescriptionLink& link) {
    if (!value.IsObject()) Broken("a link is not an object");
    for (const auto& [key, v] : value.AsObject()) {
        // A null value counts as absent and leaves the link's default. Unknown keys are passed
        // over too, since no branch takes them.
        if (v.IsNull()) continue;
        if (key == "id")
            link.id = ReadInt32(v, "id");
        else if (key == "path")
            link.path = ReadText(v, "path");
        else if (key == "typeName")
            link.typeName = ReadText(v, "typeName");
        else if (key == "order")
            link.order = ReadInt32(v, "order");
        else if (key == "rarity")
            link.rarity = ReadInt32(v, "rarity");
        else if (key == "hidden")
            link.hidden = ReadBool(v, "hidden");
        else if (key == "isFree")
            link.isFree = ReadBool(v, "isFree");
        else if (key == "firstSeasonId")
            link.firstSeasonId = ReadInt32(v, "firstSeasonId");
        else if (key == "lastSeasonId")
            link.lastSeasonId = ReadInt32(v, "lastSeasonId");
        else if (key == "timeGroup")
            link.timeGroupId = ReadInt32(v, "timeGroup");
        else if (key == "firstSeasonStart" || key == "lastSeasonEnd") {
            // A tick count or the stored form of an optional date; season dates are UTC.
            NullableDateTime date;
            try {
                date = ReadNullableDateTime(v);
            } catch (const JsonConversionError&) {
                // Turned into a DescriptionDataError, the same error that the other faults in a
                // link raise.
                Broken("a season date is not a tick count or a stored date");
            }
            // Only the kind is replaced; the tick count stays as read, with no time-zone
            // conversion.
            if (date.HasValue) date = NullableDateTime(DateTime(date.Ticks, DateTimeKind::Utc));
            (key == "firstSeasonStart" ? link.firstSeasonStart : link.lastSeasonEnd) = date;
        }
    }
    // NoId marks a missing id, so a link that spells out that same number is refused too.
    if (link.id == Description::NoId) Broken("a link has no id");
}

// "tips/Wall" gives "Wall"; a path without a slash is returned whole.
std::string AssetName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int32_t DescriptionDatabaseRandomIndex(int32_t count) { return engine::Random::Range(0, count); }

DescriptionDatabase& DescriptionDatabase::instance() {
    auto& held = Held();
    if (!held) {
        engine::AssetStore& store = engine::AssetStore::Get();
        std::string text = store.ReadText(Address);  // AssetNotFoundError reaches the caller
        // `held` is assigned only after FromJson returns. If reading or parsing throws, it stays
        // empty and the next call tries again.
        held = FromJson(text, &store);
    }
    return *held;
}

// Destroys the database held before, so pointers and references taken from it must no longer be
// used. Passing null makes the next instance() call load the asset again.
void DescriptionDatabase::SetInstance(std::unique_ptr<DescriptionDatabase> database) { Held() = std::move(database); }

bool DescriptionDatabase::HasInstance() { return Held() != nullptr; }

std::unique_ptr<DescriptionDatabase> DescriptionDatabase::FromJson(std::string_view text, engine::AssetStore* assets) {
    JsonValue root = Json::Deserialize(text);
    if (!root.IsObject()) Broken("the asset is not a JSON object");
    // Built on the heap and filled in place: Index stores `this` in a callback and pointers into
    // `links`, so the object must keep its address.
    auto db = std::make_unique<DescriptionDatabase>();
    db->assets_ = assets;
    if (const JsonValue* v = root.Find("version"); v && !v->IsNull()) db->version = ReadInt32(*v, "version");
    if (const JsonValue* v = root.Find("balanceDataType"); v && !v->IsNull())
        db->balanceDataType = static_cast<BalanceDataType>(ReadInt32(*v, "balanceDataType"));
    if (const JsonValue* v = root.Find("links"); v && !v->IsNull()) {
        if (!v->IsArray()) Broken("'links' is not an array");
        db->links.resize(v->AsArray().size());
        for (size_t i = 0; i < db->links.size(); ++i) ReadLink(v->AsArray()[i], db->links[i]);
    }
    if (const JsonValue* v = root.Find("snakeLinks"); v && !v->IsNull()) {
        if (!v->IsArray()) Broken("'snakeLinks' is not an array");
        db->snakeLinks.resize(v->AsArray().size());
        try {
            for (size_t i = 0; i < db->snakeLinks.size(); ++i) {
                const JsonValue& s = v->AsArray()[i];
                if (!s.IsObject()) Broken("a snake link is not an object");
                JsonMapping::FillFields(&db->snakeLinks[i], engine::ClassOf<SnakeSkinItemDescriptionLink>(),
                                        s.AsObject(), nullptr);
            }
        } catch (const JsonConversionError& e) {
            Broken(e.what());
        }
    }
    if (const JsonValue* v = root.Find("descriptions"); v && !v->IsNull()) {
        if (!v->IsObject()) Broken("'descriptions' is not an object");
        // Kept as compact text, not as the parsed tree (several times the size).
        for (const auto& [path, record] : v->AsObject()) db->records_[path] = Json::Serialize(record);
    }
    // Runs after the links are filled in, because it keys on their ids and classes. If it throws,
    // the half-built database is freed with `db`.
    db->Index();
    return db;
}

// Writes a link as the record's id, the form that readLink in Index accepts. An object that is no
// Description gives an empty value.
JsonValue DescriptionDatabase::WriteDescriptionLink(const engine::Reflected& linked) {
    auto* d = dynamic_cast<const Description*>(&linked);
    return d ? JsonValue(static_cast<int64_t>(d->id)) : JsonValue();
}

void DescriptionDatabase::Index() {
    mapping_.writeLink = WriteDescriptionLink;
    mapping_.retired = &retired_;
    // Called while a record's fields are being filled, so it can start a nested load. A value that
    // is not an integer, an unknown id, a failed load or a record that does not fit the declared
    // class gives null.
    mapping_.readLink = [this](const JsonValue& v, const engine::ClassInfo& declared) -> engine::Reflected* {
        if (!v.IsInt()) return nullptr;
        DescriptionLink* link = FindDescriptionLinkById(static_cast<int32_t>(v.AsInt()));
        return link ? TryLoadDescription(*link, declared) : nullptr;
    };
    // Emptied first because SortDescriptionsById runs this function again.
    descriptionLinksById.clear();
    descriptionLinksByType.clear();
    // Maps a class to its bucket's position, not its address, since push_back may move the
    // buckets. If the first and third links share a class and the second differs, two buckets
    // result, in order of first appearance.
    std::unordered_map<const engine::ClassInfo*, size_t> bucketOf;
    for (DescriptionLink& link : links) {
        if (!descriptionLinksById.emplace(link.id, &link).second)
            Broken("An item with the same key has already been added. Key: " + std::to_string(link.id));
        const engine::ClassInfo* type = link.type();
        if (!type) Broken("'" + link.typeName + "' names no description class (id " + std::to_string(link.id) + ")");
        auto [it, added] = bucketOf.emplace(type, descriptionLinksByType.size());
        if (added) descriptionLinksByType.push_back(TypeBucket{type, {}});
        descriptionLinksByType[it->second].links.push_back(&link);
    }
    for (TypeBucket& bucket : descriptionLinksByType) bucket.links.shrink_to_fit();
    indexed_ = true;
}

DescriptionLink* DescriptionDatabase::FindDescriptionLinkById(int32_t id) {
    auto it = descriptionLinksById.find(id);
    return it == descriptionLinksById.end() ? nullptr : it->second;
}

const DescriptionLink* DescriptionDatabase::FindDescriptionLinkById(int32_t id) const {
    auto it = descriptionLinksById.find(id);
    return it == descriptionLinksById.end() ? nullptr : it->second;
}

// An unknown id returns null silently, while a known link whose record does not load is logged.
// descriptionType serves only that message: the record is loaded as a plain Description, so its
// class is not checked against it.
Description* DescriptionDatabase::FindDescription(int32_t id, const engine::ClassInfo& descriptionType) {
    DescriptionLink* link = FindDescriptionLinkById(id);
    if (!link) return nullptr;
    Description* d = TryLoadDescription(*link, engine::ClassOf<Description>());
    if (!d) {
        engine::Log::Error(engine::Log::Format("Description with id {0} and type {1} not found in path {2}", id,
                                               descriptionType.ShortName(), link->path));
    }
    return d;
}

// Counts allocated capacity, not text length. The total falls as records load, because
// LoadRecordValue removes their text.
size_t DescriptionDatabase::RecordTextBytes() const {
    size_t n = 0;
    for (const auto& [path, text] : records_) n += text.capacity();
    return n;
}

// Looks in the embedded records first, then in the asset store. False means there is no such
// record. Text that does not parse leaves as an exception, and `embedded` is set before parsing so
// that the caller knows the source even then.
bool DescriptionDatabase::LoadRecordValue(const std::string& path, JsonValue& out, bool& embedded) {
    embedded = false;
    if (auto it = records_.find(path); it != records_.end()) {
        embedded = true;
        // Moved out and erased, so the text is not kept beside the object made from it. An
        // embedded record can therefore be read only once.
        std::string text = std::move(it->second);
        records_.erase(it);
        out = Json::Deserialize(text);
        return true;
    }
    if (!assets_) return false;
    try {
        out = Json::Deserialize(assets_->ReadText(path));
        return true;
    } catch (const engine::AssetNotFoundError&) {
        return false;
    }
}

// Returns the link's record, loading it on the first request, or null if it cannot be loaded or is
// not of `type`. A loaded record stays in the link, so later calls return the same object.
Description* DescriptionDatabase::TryLoadDescription(DescriptionLink& link, const engine::ClassInfo& type) {
    if (!link.description) {
        if (failedRecords_.count(link.path)) return nullptr;
        JsonValue record;
        bool embedded = false;
        try {
            if (!LoadRecordValue(link.path, record, embedded)) return nullptr;
        } catch (const std::exception& e) {
            // Text that does not parse: broken like a record of a wrong shape.
            engine::Log::Error("Description " + std::to_string(link.id) + " at " + link.path +
                               " is broken: " + e.what());
            // The embedded text is used up by now, and without this mark the next request would go
            // on to the asset store. A broken record from the store gets no mark and is read again
            // on the next request.
            if (embedded) failedRecords_.insert(link.path);
            return nullptr;
        }
        const engine::ClassInfo* cls = link.type();
        if (!cls) return nullptr;
        std::unique_ptr<Description> made = cls->CreateAs<Description>();
        if (!made) {
            engine::Log::Error("Description class " + cls->Name() + " cannot be made (id " + std::to_string(link.id) +
                               ")");
            return nullptr;
        }
        made->name = AssetName(link.path);
        // Kept in the link before its fields are read, so that records linking back to it
        // find it instead of loading it again.
        link.description = std::move(made);
        Description* d = link.description.get();
        try {
            // A record that is not an object (a damaged asset) is broken, not a record of defaults.
            if (!record.IsObject()) throw JsonConversionError("the record is not a JSON object");
            // Filling may come back into TryLoadDescription for linked records. If two records
            // link to each other, the second is given the first while that one is still being
            // filled.
            JsonMapping::Fill(*d, record.AsObject(), &mapping_);
        } catch (const JsonConversionError& e) {
            engine::Log::Error("Description " + std::to_string(link.id) + " at " + link.path +
                               " is broken: " + e.what());
            // Records read meanwhile may link back to it: it is retired, never freed, and the
            // link stays not loaded.
            retired_.push_back(std::move(link.description));
            if (embedded) failedRecords_.insert(link.path);
            return nullptr;
        }
        // Comes after the fill, which may have set an id from the record itself; that id is kept.
        if (d->id == Description::NoId) d->id = link.id;
    }
    Description* d = link.description.get();
    // Checked on each call, not only on loading: a record of another class stays loaded for
    // callers that ask for its own type.
    return d->GetClassInfo().IsA(type) ? d : nullptr;
}

// Without a valid handle the load happens at once: `done` runs before the function returns, and
// the result is null. Otherwise `done` runs from the completion callback.
std::shared_ptr<DescriptionLoadRequest> DescriptionDatabase::StartAsync(DescriptionLink& link,
                                                                        std::function<void(Description*)> done) {
    engine::AssetHandle handle;
    // An embedded record is in memory already: it completes on the next frame without
    // reading the database file again.
    if (assets_) handle = HasRecord(link.path) ? assets_->Defer(link.path) : assets_->LoadAsync(link.path);
    if (!handle.IsValid()) {
        done(TryLoadDescription(link, engine::ClassOf<Description>()));
        return nullptr;
    }
    auto request = std::make_shared<DescriptionLoadRequest>();
    ++loadDescriptionAsyncRequestCount;
    // Shared so that the callback keeps the handle alive after this function returns and can
    // release it at the end.
    auto held = std::make_shared<engine::AssetHandle>(std::move(handle));
    // The link is found again by id on completion: the database may be gone by then.
    const int32_t id = link.id;
    std::weak_ptr<int> alive = alive_;
    held->OnCompleted([this, id, alive, request, done, held](engine::AsyncOperation&) {
        // Tested before any member is touched, because `this` may dangle. In that case the request
        // finishes with null and `done` is not called.
        if (alive.expired()) {
            request->Finish(nullptr);
        } else {
            --loadDescriptionAsyncRequestCount;
            DescriptionLink* target = FindDescriptionLinkById(id);
            Description* d = target ? TryLoadDescription(*target, engine::ClassOf<Description>()) : nullptr;
            request->Finish(d);
            // Cancelling holds back only `done`; the record is still loaded and the request still
            // finishes.
            if (!request->isCancelled()) done(d);
        }
        held->Release();
    });
    return request;
}

void DescriptionDatabase::SortDescriptionsById() {
    std::stable_sort(links.begin(), links.end(),
                     [](const DescriptionLink& a, const DescriptionLink& b) { return a.id < b.id; });
    // Sorting moves links between slots, so the stored pointers would lead to other links. The
    // descriptions are separate heap objects and keep their addresses.
    if (indexed_) Index();
}

const SnakeSkinItemDescriptionLink* DescriptionDatabase::FindSnakeSkinItemDescriptionLinkById(int32_t id) const {
    for (const auto& s : snakeLinks)
        if (s.id == id) return &s;
    return nullptr;
}

const SnakeSkinItemDescriptionLink* DescriptionDatabase::FindSnakeSkinItemDescriptionLinkByEggId(int32_t id) const {
    for (const auto& s : snakeLinks)
        if (s.eggId == id) return &s;
    return nullptr;
}

const SnakeSkinItemDescriptionLink* DescriptionDatabase::FindSnakeSkinItemDescriptionLinkByPartId(int32_t id) const {
    // Skins are tried in order, each with its egg, colours and segments before the next. An id
    // that is a segment of the first skin and the egg of the second therefore gives the first.
    for (const auto& s : snakeLinks) {
        if (s.eggId == id) return &s;
        if (std::find(s.colorIds.begin(), s.colorIds.end(), id) != s.colorIds.end()) return &s;
        if (std::find(s.segmentIds.begin(), s.segmentIds.end(), id) != s.segmentIds.end()) return &s;
    }
    return nullptr;
}

}  // namespace brenmoor
