#pragma once
// Placeholder of the audio players' shared operations.
namespace brenmoor {

class AudioPlayer {
public:
    // Forgets the cached sound preferences so that they are read again.
    static void ResetPrefsCache() { ++prefsCacheResets_; }
    static void StopAll() {}
    static int prefsCacheResets() { return prefsCacheResets_; }

private:
    static inline int prefsCacheResets_ = 0;
};

}  // namespace brenmoor
