#include "engine/AssetStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Engine.h"

namespace brenmoor::engine {

namespace fs = std::filesystem;

namespace detail {

struct AssetStoreState {
    fs::path root;
    std::map<std::string, std::shared_ptr<AssetOperation>, std::less<>> loaded;  // while referenced
    struct Pending {
        std::shared_ptr<AssetOperation> operation;
        std::int64_t stamp = 0;
    };
    std::vector<Pending> pending;
    std::int64_t generation = 0;  // used when no engine is running

    std::int64_t Stamp() const {
        Engine* engine = Engine::TryCurrent();
        return engine ? engine->time().frameCount : generation;
    }

    // The file for an address, or an error text.
    std::optional<fs::path> Resolve(std::string_view address, std::string* error) const {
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
            std::string_view segment = address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (segment.empty() || segment == "." || segment == "..") {
                return fail("The asset address \"" + std::string(address) + "\" leaves the assets folder or is malformed");
            }
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        std::error_code ec;
        fs::path exact = root / fs::path(std::string(address));
        if (fs::is_regular_file(exact, ec)) return exact;
        // Addresses may leave out the file's extension.
        fs::path folder = exact.parent_path();
        std::string stem = exact.filename().string();
        std::vector<fs::path> matches;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().stem().string() == stem) matches.push_back(it->path());
        }
        if (matches.size() == 1) return matches.front();
        if (matches.size() > 1) {
            return fail("The asset address \"" + std::string(address) + "\" matches several files");
        }
        return fail(AssetNotFoundError(std::string(address)).what());
    }

    std::optional<Asset> Read(const std::string& address, std::string& error) const {
        std::optional<fs::path> path = Resolve(address, &error);
        if (!path) return std::nullopt;
        std::ifstream in(*path, std::ios::binary);
        if (!in) {
            error = "The asset \"" + address + "\" could not be opened";
            return std::nullopt;
        }
        Asset asset;
        asset.address = address;
        asset.path = *path;
        asset.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = "The asset \"" + address + "\" could not be read";
            return std::nullopt;
        }
        return asset;
    }

    void Complete(AssetOperation& operation) {
        std::string error;
        std::optional<Asset> asset = Read(operation.address(), error);
        if (asset) {
            operation.Finish(std::move(*asset));
        } else {
            operation.asset_.reset();
            operation.Complete(error);
        }
    }

    void CompleteNow(const std::shared_ptr<AssetOperation>& operation) {
        std::erase_if(pending, [&](const Pending& p) { return p.operation == operation; });
        if (!operation->isDone()) Complete(*operation);
    }

    void Forget(AssetOperation& operation) {
        auto it = loaded.find(operation.address());
        if (it != loaded.end() && it->second.get() == &operation) loaded.erase(it);
        std::erase_if(pending, [&](const Pending& p) { return p.operation.get() == &operation; });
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
void AssetStore::SetRoot(fs::path root) { state_->root = std::move(root); }

std::optional<fs::path> AssetStore::Resolve(std::string_view address) const { return state_->Resolve(address, nullptr); }

AssetHandle AssetStore::Load(std::string_view address) {
    // The shared load of the address, completed now if it is still pending.
    AssetHandle handle = LoadAsync(address);
    handle.WaitForCompletion();
    return handle;
}

AssetHandle AssetStore::LoadAsync(std::string_view address) {
    auto it = state_->loaded.find(address);
    if (it != state_->loaded.end()) return AssetHandle(it->second);
    auto operation = std::make_shared<AssetOperation>(std::string(address), state_);
    AssetHandle handle(operation);
    state_->loaded[operation->address()] = operation;
    state_->pending.push_back({operation, state_->Stamp()});
    return handle;
}

void AssetStore::ProcessPending() {
    ++state_->generation;
    const std::int64_t now = state_->Stamp();
    // Completion callbacks may start loads; those wait for the next frame.
    while (!state_->pending.empty() && state_->pending.front().stamp < now) {
        std::shared_ptr<AssetOperation> operation = state_->pending.front().operation;
        state_->pending.erase(state_->pending.begin());
        if (!operation->isDone()) state_->Complete(*operation);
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
