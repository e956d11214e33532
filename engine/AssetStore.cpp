#include "engine/AssetStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <deque>
#include <iterator>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/jobs/JobScheduler.h"
#include "engine/render/Bitmap.h"

namespace brenmoor::engine {

namespace fs = std::filesystem;

// Past this many reads asked for in one frame, the small ones go to the pool however short they
// run. Waking the pool costs the asking thread some microseconds each time it has gone idle, more
// than a small read run there and then; a burst keeps it awake and spreads the reads over it.
constexpr int kReadsBeforeBurst = 8;

namespace detail {

// Whether the file's real place (links followed) is inside the real assets folder; if not,
// `error` says why.
bool InsideRoot(const fs::path& file, const fs::path& realRoot, std::string_view address, std::string* error) {
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) {
        if (error) *error = AssetNotFoundError(std::string(address)).what();
        return false;
    }
    const fs::path inside = real.lexically_relative(realRoot);
    if (inside.empty() || *inside.begin() == "..") {
        if (error) *error = "The asset address \"" + std::string(address) + "\" leaves the assets folder through a link";
        return false;
    }
    return true;
}

// One file read, shared between the main thread and the worker doing it.
struct AssetRead {
    std::string address;
    std::optional<fs::path> path;  // found on the main thread; none: `error` says why
    // Set when the file's links are still to be checked against it, by the read itself: the
    // check's calls to the system then run beside the thread that asked, not on it.
    fs::path realRoot;
    std::string error;
    std::string data;
    bool decodePicture = false;  // a picture's pixels are decoded after its bytes are read
    std::shared_ptr<Bitmap> picture;
    std::uintmax_t size = 0;  // the file's size when the load was asked for (0: unknown)
    std::atomic<std::uintmax_t> bytesRead{0};
    std::atomic<float> progress{0.0f};
    std::atomic<bool> cancelled{false};

    // Whether the main thread may wait for the rest: at most one slice is left
    // (or the size is unknown, for a file that small or that odd).
    bool NearlyRead() const {
        const std::uintmax_t done = bytesRead.load(std::memory_order_relaxed);
        return size <= done || size - done <= kSlice;
    }
    static constexpr std::size_t kSlice = 256 * 1024;

    // Reads in slices so that progress is real and a cancelled read stops early. The bytes
    // land straight in `data`, grown a slice at a time up to the file's size: nothing is
    // cleared that the read then overwrites beyond the file's own length, which for the many
    // small pictures a scene reads is far less than a slice. Plain system calls, no stream:
    // a stream's buffer and locale cost more than the read of such a picture, and a buffer
    // taken from the one heap the threads share holds up the others.
    void Run() {
        if (!path) return;
        if (!realRoot.empty() && !InsideRoot(*path, realRoot, address, &error)) return;
        const int file = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) {
            error = "The asset \"" + address + "\" could not be opened";
            return;
        }
        struct stat status{};
        const bool known = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
        const auto length = known ? static_cast<std::uintmax_t>(status.st_size) : std::uintmax_t{0};
        if (known) data.reserve(static_cast<std::size_t>(length));
        std::size_t have = 0;
        bool failed = false;
        bool sized = known;  // until the file turns out to have grown
        while (!cancelled.load(std::memory_order_relaxed)) {
            const std::size_t want =
                sized && length > have ? static_cast<std::size_t>(std::min<std::uintmax_t>(kSlice, length - have))
                                       : kSlice;
            // Past the size first seen: one byte tells whether the file has grown since.
            const bool probe = sized && have >= length;
            char probed = 0;
            if (!probe) data.resize(have + want);
            const ssize_t got = ReadSome(file, probe ? &probed : data.data() + have, probe ? 1 : want);
            if (got < 0) failed = true;
            if (got <= 0) break;
            if (probe) {
                data.resize(have);
                data.push_back(probed);
                sized = false;
            }
            have += static_cast<std::size_t>(got);
            bytesRead.store(have, std::memory_order_relaxed);
            if (known && length > 0)
                progress.store(std::min(0.99f, static_cast<float>(have) / length), std::memory_order_relaxed);
        }
        ::close(file);
        data.resize(have);
        if (failed) {
            error = "The asset \"" + address + "\" could not be read";
        } else if (decodePicture && !cancelled.load(std::memory_order_relaxed) && IsPicture(*path)) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
            if (std::optional<Bitmap> decoded = Bitmap::DecodeImage(bytes, data.size()))
                picture = std::make_shared<Bitmap>(std::move(*decoded));
        }
    }

    static bool IsPicture(const fs::path& file) {
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
    }

    static ssize_t ReadSome(int file, char* into, std::size_t count) {
        ssize_t got;
        do {
            got = ::read(file, into, count);
        } while (got < 0 && errno == EINTR);
        return got;
    }
};

struct AssetStoreState {
    fs::path root;
    std::map<std::string, std::shared_ptr<AssetOperation>, std::less<>> loaded;  // while referenced
    struct Pending {
        std::shared_ptr<AssetOperation> operation;
        std::shared_ptr<AssetRead> read;
        JobHandle job;
        std::int64_t stamp = 0;
    };
    std::deque<Pending> pending;  // in request order
    std::deque<Pending> due;      // taken from `pending`, completing this frame
    std::int64_t generation = 0;  // used when no engine is running
    // The reads asked for in the frame of `readsStamp`.
    std::int64_t readsStamp = -1;
    int readsThisFrame = 0;

    // The files under the root, built once (and again after SetRoot): exact
    // relative paths, and each "folder/stem" with the files it names.
    struct Index {
        bool built = false;
        std::unordered_set<std::string> files;
        std::unordered_map<std::string, std::vector<std::string>> byStem;
        // The root with its links followed, worked out once it exists: every address's file is
        // checked against it.
        std::optional<fs::path> realRoot;
    };
    mutable std::mutex indexMutex;
    mutable Index index;

    std::int64_t Stamp() const {
        Engine* engine = Engine::TryCurrent();
        return engine ? engine->time().frameCount : generation;
    }

    void SetRoot(fs::path value) {
        std::lock_guard lock(indexMutex);
        root = std::move(value);
        index = Index{};
    }

    void BuildIndex() const {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string relative = it->path().lexically_relative(root).generic_string();
            fs::path rel(relative);
            std::string stem = (rel.parent_path() / rel.stem()).generic_string();
            index.files.insert(relative);
            index.byStem[stem].push_back(relative);
        }
        index.built = true;
    }

    // What the folder holds now, for addresses the index does not know (files added since).
    std::optional<fs::path> ScanFolder(const fs::path& exact, std::string_view address, std::string* error) const {
        std::error_code ec;
        if (fs::is_regular_file(exact, ec)) return exact;
        fs::path folder = exact.parent_path();
        std::string stem = exact.filename().string();
        std::vector<fs::path> matches;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().stem().string() == stem) matches.push_back(it->path());
        }
        if (matches.size() == 1) return matches.front();
        if (error) {
            *error = matches.size() > 1 ? "The asset address \"" + std::string(address) + "\" matches several files"
                                        : AssetNotFoundError(std::string(address)).what();
        }
        return std::nullopt;
    }

    // The file for an address, or an error text: one whose real place (links followed) is
    // inside the assets folder.
    std::optional<fs::path> Resolve(std::string_view address, std::string* error) const {
        std::optional<fs::path> found = ResolveInIndex(address, error);
        if (!found) return found;
        std::error_code ec;
        const fs::path realRoot = RealRoot(ec);
        if (ec) {
            if (error) *error = AssetNotFoundError(std::string(address)).what();
            return std::nullopt;
        }
        if (!InsideRoot(*found, realRoot, address, error)) return std::nullopt;
        return found;
    }

    fs::path RealRoot(std::error_code& ec) const {
        std::lock_guard lock(indexMutex);
        if (index.realRoot) return *index.realRoot;
        fs::path real = fs::canonical(root, ec);
        if (!ec) index.realRoot = real;
        return real;
    }

    std::optional<fs::path> ResolveInIndex(std::string_view address, std::string* error) const {
        auto fail = [&](std::string text) -> std::optional<fs::path> {
            if (error) *error = std::move(text);
            return std::nullopt;
        };
        if (address.empty()) return fail("The asset address is empty");
        if (address.front() == '/' || address.find('\\') != std::string_view::npos ||
            address.find('\0') != std::string_view::npos) {
            return fail("The asset address \"" + std::string(address) + "\" is not a relative path");
        }
        std::size_t start = 0;
        while (start <= address.size()) {
            std::size_t slash = address.find('/', start);
            std::string_view segment =
                address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (segment.empty() || segment == "." || segment == "..") {
                return fail("The asset address \"" + std::string(address) +
                            "\" leaves the assets folder or is malformed");
            }
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        std::lock_guard lock(indexMutex);
        if (!index.built) BuildIndex();
        const std::string key(address);
        if (index.files.count(key) != 0) return root / key;
        // Addresses may leave out the file's extension.
        if (auto it = index.byStem.find(key); it != index.byStem.end()) {
            if (it->second.size() > 1) return fail("The asset address \"" + key + "\" matches several files");
            return root / it->second.front();
        }
        return ScanFolder(root / key, address, error);
    }

    // `checkLinksInRead`: the file is only found here; its links are checked by the read.
    std::shared_ptr<AssetRead> StartRead(const std::string& address, bool checkLinksInRead = false) const {
        auto read = std::make_shared<AssetRead>();
        read->address = address;
        if (checkLinksInRead) {
            read->path = ResolveInIndex(address, &read->error);
            std::error_code ec;
            if (read->path) read->realRoot = RealRoot(ec);
            if (ec) {
                read->path.reset();
                read->error = AssetNotFoundError(address).what();
            }
        } else {
            read->path = Resolve(address, &read->error);
        }
        if (read->path) {
            std::error_code ec;
            const std::uintmax_t size = fs::file_size(*read->path, ec);
            if (!ec) read->size = size;
        }
        return read;
    }

    std::optional<Asset> Read(const std::string& address, std::string& error) const {
        std::shared_ptr<AssetRead> read = StartRead(address);
        read->Run();
        if (!read->path || !read->error.empty()) {
            error = read->error;
            return std::nullopt;
        }
        return Asset{address, *read->path, std::move(read->data), nullptr};
    }

    static void Finish(AssetOperation& operation, AssetRead& read) {
        if (read.path && read.error.empty()) {
            operation.Finish(Asset{read.address, *read.path, std::move(read.data), std::move(read.picture)});
        } else {
            operation.asset_.reset();
            operation.Complete(read.error);
        }
    }

    // The entry of an operation still to complete (in either list), or none.
    std::optional<Pending> Take(const AssetOperation& operation) {
        for (std::deque<Pending>* list : {&pending, &due}) {
            for (auto it = list->begin(); it != list->end(); ++it) {
                if (it->operation.get() != &operation) continue;
                Pending entry = std::move(*it);
                list->erase(it);
                return entry;
            }
        }
        return std::nullopt;
    }

    void CompleteNow(const std::shared_ptr<AssetOperation>& operation) {
        std::optional<Pending> entry = Take(*operation);
        if (!entry) return;
        entry->job.Complete();  // helps the workers rather than sleeping
        if (!operation->isDone()) Finish(*operation, *entry->read);
    }

    void Forget(AssetOperation& operation) {
        auto it = loaded.find(operation.address());
        if (it != loaded.end() && it->second.get() == &operation) loaded.erase(it);
        if (std::optional<Pending> entry = Take(operation)) {
            entry->read->cancelled.store(true, std::memory_order_relaxed);  // the read stops; its result is dropped
        }
        operation.asset_.reset();
    }
};

}  // namespace detail

void AssetOperation::Finish(Asset asset) {
    asset_ = std::make_unique<Asset>(std::move(asset));
    Complete();
}

// ---- AssetHandle ----

AssetHandle::AssetHandle(std::shared_ptr<AssetOperation> operation) : operation_(std::move(operation)) {
    if (operation_) ++operation_->references_;
}

AssetHandle& AssetHandle::operator=(AssetHandle&& other) noexcept {
    if (this != &other) {
        Release();
        operation_ = std::move(other.operation_);
    }
    return *this;
}

AssetHandle::~AssetHandle() { Release(); }

const std::string& AssetHandle::address() const {
    static const std::string empty;
    return operation_ ? operation_->address() : empty;
}

AssetHandle AssetHandle::Acquire() const { return operation_ ? AssetHandle(operation_) : AssetHandle(); }

bool AssetHandle::Release() {
    if (!operation_) return false;
    std::shared_ptr<AssetOperation> operation = std::move(operation_);
    operation_.reset();
    if (--operation->references_ <= 0) {
        if (auto store = operation->store_.lock()) {
            store->Forget(*operation);
        } else {
            operation->asset_.reset();
        }
    }
    return true;
}

void AssetHandle::WaitForCompletion() {
    if (!operation_ || operation_->isDone()) return;
    if (auto store = operation_->store_.lock()) {
        store->CompleteNow(operation_);
    }
}

void AssetHandle::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (operation_) operation_->OnCompleted(std::move(callback));
}

// ---- AssetStore ----

AssetStore& AssetStore::Get() { return Engine::Current().assets(); }

AssetStore::AssetStore(fs::path root) : state_(std::make_shared<detail::AssetStoreState>()) {
    state_->root = std::move(root);
}

AssetStore::~AssetStore() = default;

const fs::path& AssetStore::root() const { return state_->root; }
void AssetStore::SetRoot(fs::path root) { state_->SetRoot(std::move(root)); }

std::optional<fs::path> AssetStore::Resolve(std::string_view address) const {
    return state_->Resolve(address, nullptr);
}

AssetHandle AssetStore::Load(std::string_view address) {
    auto it = state_->loaded.find(address);
    if (it != state_->loaded.end()) {
        // The shared load of the address, completed now if it is still pending.
        AssetHandle handle(it->second);
        handle.WaitForCompletion();
        return handle;
    }
    auto operation = std::make_shared<AssetOperation>(std::string(address), state_);
    AssetHandle handle(operation);
    state_->loaded[operation->address()] = operation;
    std::shared_ptr<detail::AssetRead> read = state_->StartRead(operation->address());
    read->Run();
    detail::AssetStoreState::Finish(*operation, *read);
    return handle;
}

AssetHandle AssetStore::LoadAsync(std::string_view address) {
    auto it = state_->loaded.find(address);
    if (it != state_->loaded.end()) return AssetHandle(it->second);
    auto operation = std::make_shared<AssetOperation>(std::string(address), state_);
    AssetHandle handle(operation);
    state_->loaded[operation->address()] = operation;
    // Found here (the index is built once); its links checked and the file read on a worker. In
    // a burst of reads, one of at most a slice goes to the pool however short such reads run: many
    // then read at once, and the next frame, which completes them, runs what no worker has
    // started. The first few of a frame, and a longer read, are left to the scheduler's figures.
    std::shared_ptr<detail::AssetRead> read = state_->StartRead(operation->address(), true);
    read->decodePicture = true;
    JobHandle job;
    const std::int64_t stamp = state_->Stamp();
    if (read->path) {
        if (state_->readsStamp != stamp) {
            state_->readsStamp = stamp;
            state_->readsThisFrame = 0;
        }
        auto work = [read] { read->Run(); };
        const bool burst = ++state_->readsThisFrame > kReadsBeforeBurst;
        job = burst && read->NearlyRead() ? JobScheduler::ScheduleOnPool(std::move(work))
                                          : JobScheduler::Schedule(std::move(work));
    }
    state_->pending.push_back({operation, std::move(read), std::move(job), stamp});
    return handle;
}

AssetHandle AssetStore::Defer(std::string_view label) {
    auto operation = std::make_shared<AssetOperation>(std::string(label), state_);
    AssetHandle handle(operation);
    auto read = std::make_shared<detail::AssetRead>();
    read->address = std::string(label);
    state_->pending.push_back({operation, std::move(read), JobHandle(), state_->Stamp()});
    return handle;
}

void AssetStore::ProcessPending() {
    ++state_->generation;
    const std::int64_t now = state_->Stamp();
    // Loads asked for before this frame whose reads are done complete now, in
    // request order. A read still running is waited for only when at most a
    // slice of it is left; a longer one runs on over the next frames (showing
    // its progress) without holding back the loads behind it. Loads asked for
    // since, including by completion callbacks, wait for the next frame.
    auto& pending = state_->pending;
    auto& due = state_->due;
    std::deque<detail::AssetStoreState::Pending> waiting;
    for (auto& entry : pending) {
        if (entry.stamp < now && (entry.job.IsCompleted() || entry.read->NearlyRead())) {
            due.push_back(std::move(entry));
        } else {
            entry.operation->SetReadProgress(entry.read->progress.load(std::memory_order_relaxed));
            waiting.push_back(std::move(entry));
        }
    }
    pending.swap(waiting);
    // Completion callbacks may release, await or start loads: each entry leaves
    // the list before its own completes.
    while (!due.empty()) {
        detail::AssetStoreState::Pending entry = std::move(due.front());
        due.pop_front();
        entry.job.Complete();  // at most a slice left; helps the workers rather than sleeping
        if (!entry.operation->isDone()) detail::AssetStoreState::Finish(*entry.operation, *entry.read);
    }
}

std::string AssetStore::ReadText(std::string_view address) const {
    std::string error;
    std::optional<Asset> asset = state_->Read(std::string(address), error);
    if (!asset) throw AssetNotFoundError(std::string(address));
    return std::move(asset->data);
}

std::vector<std::uint8_t> AssetStore::ReadBytes(std::string_view address) const {
    std::string text = ReadText(address);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::size_t AssetStore::LoadedCount() const { return state_->loaded.size(); }

int AssetStore::ReferenceCount(std::string_view address) const {
    auto it = state_->loaded.find(address);
    return it == state_->loaded.end() ? 0 : it->second->referenceCount();
}

}  // namespace brenmoor::engine
