/*
 * Turns the bytes of a sound file into interleaved float samples. Load reads the whole file and
 * hands it to Decode, which picks the Ogg or the WAV decoder by the first four bytes. Both
 * decoders check the header values and bound the number of samples, and they build a clip only
 * once the data has been converted. A failure returns a null pointer and leaves its reason in the
 * error string, if the caller passed one.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace brenmoor::engine {

namespace {
// Longest clip accepted: one hour of 8 channels at 192 kHz would not fit a phone anyway.
constexpr std::size_t kMaxSamples = 256u * 1024u * 1024u;

// Callers ignore the result and return nullptr themselves, since they return a pointer.
bool Fail(std::string* error, const char* text) {
    if (error != nullptr) *error = text;
    return false;
}

// Reads little-endian bytes one at a time, so neither alignment nor the host's byte order matters.
// The bytes 44 AC 00 00 give 44100. The casts come before the shifts because a high byte shifted
// by 24 does not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string* error) {
    // Anything without the Ogg mark goes to the WAV decoder, so unknown data is reported as "not a
    // WAV file". The size test keeps memcmp inside short input.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, std::move(name), error);
    return DecodeWav(bytes, std::move(name), error);
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                                                std::string* error) {
    const std::uint8_t* d = bytes.data();
    const std::size_t n = bytes.size();
    // The size stored at offset 4 is not read; the length of the span alone sets the bounds.
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        Fail(error, "not a WAV file");
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t pos = 12;
    // Each chunk starts with a four-byte tag and a four-byte size. The condition guarantees that
    // both can be read.
    while (pos + 8 <= n) {
        const std::uint32_t size = U32(d + pos + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = n - body;
        if (std::memcmp(d + pos, "fmt ", 4) == 0) {
            // The fields below reach up to byte 15 of the chunk, so 16 bytes must be both declared
            // and present.
            if (size < 16 || size > available) {
                Fail(error, "broken WAV format chunk");
                return nullptr;
            }
            format = U16(d + body);
            channels = U16(d + body + 2);
            rate = U32(d + body + 4);
            bits = U16(d + body + 14);
            if (format == 0xFFFE && size >= 26) format = U16(d + body + 24);  // extensible: the sub-format's tag
            haveFormat = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            samples = d + body;
            sampleBytes = size <= available ? size : available;  // a truncated data chunk keeps what is there
            // The walk ends at the first data chunk, so the format chunk has to come before it.
            break;
        }
        // Tested before the position moves, so a false size cannot carry it far beyond the end.
        if (size > available) break;
        // Chunks are padded to an even length: a size of 5 advances by 6 bytes.
        pos = body + size + (size & 1u);
    }
    if (!haveFormat || samples == nullptr) {
        Fail(error, "WAV file without format or data");
        return nullptr;
    }
    // Also keeps the frame size below from being zero, as it is used as a divisor.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        Fail(error, "unsupported WAV channels or rate");
        return nullptr;
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieee = format == 3 && bits == 32;
    if (!pcm && !ieee) {
        Fail(error, "unsupported WAV sample format");
        return nullptr;
    }
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = width * static_cast<std::size_t>(channels);
    // Counts whole frames only. For 16-bit stereo, 1003 bytes make 250 frames and 500 values, and
    // the last 3 bytes are dropped.
    const std::size_t count = (sampleBytes / frameBytes) * static_cast<std::size_t>(channels);
    if (count > kMaxSamples) {
        Fail(error, "WAV file too long");
        return nullptr;
    }
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = samples + i * width;
        float v = 0.0f;
        if (ieee) {
            std::uint32_t raw = U32(s);
            std::memcpy(&v, &raw, 4);
            // Only NaN differs from itself. It becomes silence, while float values beyond -1..1
            // are kept as they are.
            if (!(v == v)) v = 0.0f;
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            v = (static_cast<float>(s[0]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<float>(static_cast<std::int16_t>(U16(s))) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go into the top of the word so that the shift back by 8 carries the
            // sign down. FF FF FF becomes FFFFFF00, then -1.
            std::int32_t x = static_cast<std::int32_t>(static_cast<std::uint32_t>(s[0]) << 8 |
                                                       static_cast<std::uint32_t>(s[1]) << 16 |
                                                       static_cast<std::uint32_t>(s[2]) << 24);
            v = static_cast<float>(x >> 8) / 8388608.0f;
        } else {
            // A double holds all 32 bits exactly, so rounding happens once, in the final cast to
            // float.
            v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(s))) / 2147483648.0);
        }
        out[i] = v;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, static_cast<int>(rate), std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(std::span<const std::uint8_t> bytes, std::string name,
                                                std::string* error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Fail(error, "Ogg file too large");
        return nullptr;
    }
    int vorbisError = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
    if (v == nullptr) {
        Fail(error, "not an Ogg Vorbis stream");
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 8 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        // The decoder handle is owned here, and each way out after a successful open has to close
        // it.
        stb_vorbis_close(v);
        Fail(error, "unsupported Ogg channels or rate");
        return nullptr;
    }
    std::vector<float> out;
    std::vector<float> block(4096u * static_cast<std::size_t>(info.channels));
    for (;;) {
        // Takes the buffer size in floats but returns frames per channel, hence the multiplication
        // below. Zero marks the end of the stream.
        const int frames =
            stb_vorbis_get_samples_float_interleaved(v, info.channels, block.data(), static_cast<int>(block.size()));
        if (frames <= 0) break;
        const std::size_t values = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
        // Tested before the block is appended, so the output never grows beyond the limit.
        if (out.size() + values > kMaxSamples) {
            stb_vorbis_close(v);
            Fail(error, "Ogg file too long");
            return nullptr;
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(values));
    }
    stb_vorbis_close(v);
    return std::make_shared<AudioClip>(std::move(name), info.channels, static_cast<int>(info.sample_rate),
                                       std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open the sound file");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip is named after the file without folder or extension: "sounds/hit.ogg" gives "hit".
    // An empty file gets this far and is refused by the WAV decoder.
    return Decode(bytes, path.stem().string(), error);
}

}  // namespace brenmoor::engine
