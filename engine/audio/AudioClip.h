#pragma once
// Decoded sound: interleaved float samples (-1..1) with a channel count and a
// sample rate. Decoded from WAV (PCM 8/16/24/32-bit, 32-bit float) or Ogg
// Vorbis bytes; broken or unsupported data gives no clip and an error text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brenmoor::engine {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Frames (one sample per channel each).
    std::size_t samples() const { return channels_ > 0 ? data_.size() / static_cast<std::size_t>(channels_) : 0; }
    float length() const {
        return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f;
    }
    const std::vector<float>& data() const { return data_; }

    /// WAV or Ogg, told apart by their first bytes.
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string* error = nullptr);
    static std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string* error = nullptr);

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace brenmoor::engine
