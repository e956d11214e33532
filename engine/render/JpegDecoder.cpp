#include "engine/render/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace brenmoor::engine::detail {

namespace {

// A progressive file can declare thousands of tiny scans, each a full pass over
// the picture: a few kilobytes could keep the decoder busy for minutes.
constexpr int kMaxScans = 500;
// Coefficient buffers of a progressive picture at the pixel limit fit well inside this.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to DecodeJpeg, past C frames only.
struct ErrorManager {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
};

struct ProgressGuard {
    jpeg_progress_mgr manager{};
    ErrorManager* errors = nullptr;
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about recoverable damage are not printed to stderr; the picture
// decodes as far as it can.
void OnMessage(j_common_ptr, int) {}

void OnProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > kMaxScans) {
        auto* guard = reinterpret_cast<ProgressGuard*>(info->progress);
        std::snprintf(guard->errors->message, sizeof guard->errors->message, "damaged JPEG: more than %d scans",
                      kMaxScans);
        std::longjmp(guard->errors->jump, 1);
    }
}

}  // namespace

bool LooksLikeJpeg(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels, std::vector<std::uint8_t>& rgba,
                int& width, int& height, std::string& error) {
    // Everything the jump may skip over is plain C state: no destructor runs between
    // setjmp and longjmp, and the output lives in the caller's vector.
    jpeg_decompress_struct decoder{};
    ErrorManager errors;
    ProgressGuard progress;
    progress.errors = &errors;
    progress.manager.progress_monitor = OnProgress;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnFatalError;
    errors.manager.emit_message = OnMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&decoder);
        error = errors.message[0] != '\0' ? errors.message : "damaged JPEG";
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.progress = &progress.manager;
    decoder.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&decoder);
        error = "damaged JPEG: no picture";
        return false;
    }
    if (decoder.image_width == 0 || decoder.image_height == 0 ||
        static_cast<long long>(decoder.image_width) * decoder.image_height > maxPixels) {
        jpeg_destroy_decompress(&decoder);
        error = "image too large";
        return false;
    }
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    width = static_cast<int>(decoder.output_width);
    height = static_cast<int>(decoder.output_height);
    const std::size_t stride = static_cast<std::size_t>(decoder.output_width) * 4u;
    rgba.assign(stride * decoder.output_height, 0);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = rgba.data() + stride * decoder.output_scanline;
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1)
            break;  // cannot happen with memory input; stop rather than spin
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

}  // namespace brenmoor::engine::detail
