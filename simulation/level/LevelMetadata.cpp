#include "simulation/level/LevelMetadata.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <span>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define BRENMOOR_HAS_MMAN 1
#else
#define BRENMOOR_HAS_MMAN 0
#endif

#include "engine/Transform.h"

namespace brenmoor {

LevelMetadata* LevelMetadata::instance = nullptr;

namespace {

// Zero heights that nobody can write: fresh read-only pages, which the kernel maps to its one
// zero page as they are read, so they take neither writing nor memory; the heap (cleared) where
// no such mapping is to be had.
class ZeroHeights {
public:
    explicit ZeroHeights(std::size_t samples) : bytes_(std::max<std::size_t>(samples, 1) * sizeof(float)) {
#if BRENMOOR_HAS_MMAN
        void* mapping = ::mmap(nullptr, bytes_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            data_ = static_cast<const float*>(mapping);
            mapped_ = true;
            return;
        }
#endif
        data_ = static_cast<const float*>(std::calloc(bytes_ / sizeof(float), sizeof(float)));
        if (data_ == nullptr) throw std::bad_alloc();
    }
    ZeroHeights(const ZeroHeights&) = delete;
    ZeroHeights& operator=(const ZeroHeights&) = delete;
    ~ZeroHeights() {
#if BRENMOOR_HAS_MMAN
        if (mapped_) {
            ::munmap(const_cast<float*>(data_), bytes_);
            return;
        }
#endif
        std::free(const_cast<float*>(data_));
    }
    const float* data() const { return data_; }

private:
    std::size_t bytes_;
    const float* data_ = nullptr;
    bool mapped_ = false;
};

// The flat maps of one size: zero heights, and every normal straight up, written in full.
class FlatGroundMaps {
public:
    explicit FlatGroundMaps(std::size_t samples)
        : samples_(samples),
          heights_(samples),
          normals_(static_cast<glm::vec3*>(std::malloc(std::max<std::size_t>(samples, 1) * sizeof(glm::vec3)))) {
        if (!normals_) throw std::bad_alloc();
        static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
        // Four normals at a time are three 16-byte stores of one pattern; the rest one by one.
        static constexpr float kFourUp[12] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        auto* bytes = reinterpret_cast<unsigned char*>(normals_.get());
        std::size_t i = 0;
        for (; i + 4 <= samples; i += 4) std::memcpy(bytes + i * sizeof(glm::vec3), kFourUp, sizeof(kFourUp));
        for (; i < samples; ++i) normals_[i] = glm::vec3(0.0f, 1.0f, 0.0f);
    }

    std::span<const float> heights() const { return {heights_.data(), samples_}; }
    std::span<const glm::vec3> normals() const { return {normals_.get(), samples_}; }

private:
    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };
    std::size_t samples_;
    ZeroHeights heights_;
    std::unique_ptr<glm::vec3[], Free> normals_;
};

// A few sizes at most (one per level size), a few megabytes each, kept for the process: each
// load of a level then reads them instead of filling its own. With `make` false, only the
// maps already made (null when none).
std::shared_ptr<const FlatGroundMaps> FlatGround(std::size_t samples, bool make = true) {
    static std::mutex guard;
    static std::map<std::size_t, std::shared_ptr<const FlatGroundMaps>> made;
    const std::lock_guard<std::mutex> lock(guard);
    if (!make) {
        const auto found = made.find(samples);
        return found != made.end() ? found->second : nullptr;
    }
    std::shared_ptr<const FlatGroundMaps>& entry = made[samples];
    if (!entry) entry = std::make_shared<const FlatGroundMaps>(samples);
    return entry;
}

}  // namespace

void LevelMetadata::PrepareFlatGround(std::size_t samples) { FlatGround(samples); }

void LevelMetadata::UseFlatGround(std::size_t samples) {
    std::shared_ptr<const FlatGroundMaps> maps = FlatGround(samples);
    heightMap = SharedSamples<float>::Sharing(maps, maps->heights());
    normalMap = SharedSamples<glm::vec3>::Sharing(maps, maps->normals());
}

bool LevelMetadata::HasFlatGround() const {
    if (!heightMap.IsShared() || !normalMap.IsShared() || heightMap.size() != normalMap.size()) return false;
    const std::shared_ptr<const FlatGroundMaps> maps = FlatGround(heightMap.size(), false);
    return maps != nullptr && heightMap.owner().get() == maps.get() && normalMap.owner().get() == maps.get() &&
           heightMap.data() == maps->heights().data() && normalMap.data() == maps->normals().data();
}

Bounds LevelMetadata::GetLevelBounds() const {
    const engine::Transform& t = transform();
    glm::vec3 position = t.position();
    Bounds bounds(position, glm::vec3(0.0f));
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) bounds.Encapsulate(t.TransformPoint(glm::vec3(x, y, z)));
    return bounds;
}

std::array<glm::vec3, 4> LevelMetadata::GetLevelColliderLimitPoints() const {
    const engine::Transform& t = transform();
    const glm::vec3 corners[4] = {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
    std::array<glm::vec3, 4> points;
    for (int i = 0; i < 4; ++i) {
        points[static_cast<std::size_t>(i)] = t.TransformPoint(corners[i]);
        points[static_cast<std::size_t>(i)].y = 0.0f;
    }
    return points;
}

}  // namespace brenmoor
