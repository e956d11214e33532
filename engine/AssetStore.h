#pragma once
// Assets by address over the files under the assets root. An address is a
// relative path with '/' separators, with or without the file's extension
// ("BalanceData/DescriptionDatabase" finds BalanceData/DescriptionDatabase.json).
// Addresses that are absolute or climb out of the root ("..") are refused.
// Addresses resolve through an index of the root's files, built once.
// Loads are counted: loading an address again shares the loaded data, and the
// data is dropped when every handle has been released. Each handle releases
// its acquisition once (Release, or its destructor).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"

namespace brenmoor::engine {

class AssetStore;

/// Thrown by AssetStore::ReadText / ReadBytes for an address with no file.
class AssetNotFoundError : public std::runtime_error {
public:
    explicit AssetNotFoundError(const std::string& address)
        : std::runtime_error("Asset not found at address \"" + address + "\""), address_(address) {}
    const std::string& address() const { return address_; }

private:
    std::string address_;
};

class Bitmap;

/// The contents of one loaded file.
struct Asset {
    std::string address;
    std::filesystem::path path;
    std::string data;
    /// A picture (PNG or JPEG) loaded asynchronously comes decoded by its read, beside the
    /// thread that asked; none for other files, a failed decode (whoever decodes it again
    /// says why) and loads made at once. `TakePicture` hands it over once: an asset kept for
    /// its bytes then holds no second copy of the pixels.
    mutable std::shared_ptr<Bitmap> picture;

    std::shared_ptr<Bitmap> TakePicture() const { return std::exchange(picture, nullptr); }

    std::string_view text() const { return data; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
    }
};

namespace detail {
struct AssetStoreState;
}

/// One load of an address, shared by every handle that acquired it.
class AssetOperation : public AsyncOperation {
public:
    AssetOperation(std::string address, std::weak_ptr<detail::AssetStoreState> store)
        : address_(std::move(address)), store_(std::move(store)) {}
    const std::string& address() const { return address_; }
    /// The asset, once done and successful; null otherwise.
    const Asset* Result() const { return asset_ ? asset_.get() : nullptr; }
    /// Live acquisitions.
    int referenceCount() const { return references_; }

private:
    friend class AssetStore;
    friend class AssetHandle;
    friend struct detail::AssetStoreState;
    void Finish(Asset asset);
    void SetReadProgress(float value) { SetProgress(value); }
    std::string address_;
    std::weak_ptr<detail::AssetStoreState> store_;
    std::unique_ptr<Asset> asset_;
    int references_ = 0;
};

/// One acquisition of a load. Move-only; released once, by Release() or at
/// destruction. An empty handle (default-made) is not valid.
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation);  // acquires
    AssetHandle(AssetHandle&& other) noexcept = default;
    AssetHandle& operator=(AssetHandle&& other) noexcept;
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;
    ~AssetHandle();

    /// Holds an acquisition that has not been released.
    bool IsValid() const { return operation_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool IsDone() const { return operation_ && operation_->isDone(); }
    /// Still pending in a store that has gone with its engine: it will never complete.
    bool Orphaned() const { return operation_ && !operation_->isDone() && operation_->store_.expired(); }
    float Progress() const { return operation_ ? operation_->progress() : 0.0f; }
    /// Done without success (missing file, unreadable, refused address).
    bool Failed() const { return operation_ && operation_->failed(); }
    std::string Error() const { return operation_ ? operation_->error() : std::string("invalid handle"); }
    /// The asset when done and successful, else null.
    const Asset* Result() const { return operation_ ? operation_->Result() : nullptr; }
    const std::string& address() const;

    /// Another acquisition of the same load (to be released on its own).
    AssetHandle Acquire() const;
    /// Releases this acquisition; later calls do nothing. Returns whether it released.
    bool Release();
    /// Completes the load now (blocking) when it is still pending.
    void WaitForCompletion();
    /// Calls back at completion, or at once when already complete.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    const std::shared_ptr<AssetOperation>& Operation() const { return operation_; }

private:
    std::shared_ptr<AssetOperation> operation_;
};

class AssetStore {
public:
    /// The current engine's asset store.
    static AssetStore& Get();

    explicit AssetStore(std::filesystem::path root);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    const std::filesystem::path& root() const;
    void SetRoot(std::filesystem::path root);

    /// The file an address names, when it exists under the root.
    std::optional<std::filesystem::path> Resolve(std::string_view address) const;
    bool Exists(std::string_view address) const { return Resolve(address).has_value(); }

    /// Loads at once: the handle is done (failed when there is no such file).
    AssetHandle Load(std::string_view address);
    /// Starts a load: the file is read on a worker thread (Progress() follows the
    /// bytes read, from frame to frame) and the load completes on the main thread
    /// in a later frame, once its read is done. From the next frame on, a read
    /// with at most a slice (256 KiB) left is waited for; a longer one runs on
    /// over the following frames without holding back the loads behind it.
    AssetHandle LoadAsync(std::string_view address);
    /// An operation that reads nothing and completes, with no asset, among the next
    /// frame's loads (for work whose data is already in memory but must finish later).
    AssetHandle Defer(std::string_view label);

    /// The text of an asset, uncounted and uncached. Throws AssetNotFoundError.
    std::string ReadText(std::string_view address) const;
    std::vector<std::uint8_t> ReadBytes(std::string_view address) const;

    /// Addresses currently held by at least one handle.
    std::size_t LoadedCount() const;
    /// Live acquisitions of an address (0 when not loaded).
    int ReferenceCount(std::string_view address) const;

    /// Completes the loads started before this call whose reads are done or
    /// nearly so, in request order (the engine calls it each frame).
    void ProcessPending();

private:
    std::shared_ptr<detail::AssetStoreState> state_;
};

}  // namespace brenmoor::engine
