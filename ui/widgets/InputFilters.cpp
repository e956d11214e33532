/*
 * Rewrites the text of an input field whenever it changes. Both components find their field in
 * Awake and pass Listen a filter, which runs on each new value and writes the result back if it
 * differs. The subscription lives in changed_ until OnDestroy.
 */
#include "ui/widgets/InputFilters.h"

#include "core/utils/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"

namespace brenmoor {
namespace {

// Sets the filtered text when it differs; the change it raises then finds nothing to filter.
template <typename Filter>
engine::Subscription Listen(engine::InputField* field, Filter filter) {
    if (field == nullptr) return {};
    // A filter must return its own output unchanged, otherwise each SetText would raise another
    // change without end.
    return field->onValueChanged.Subscribe([field, filter](const std::string& value) {
        std::string filtered = filter(value);
        if (filtered != value) field->SetText(filtered);
    });
}

bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Invariant lower case of the alphabets names are typed in: Latin (with its supplements),
// Greek and Cyrillic; other characters stay.
char32_t ToLowerInvariant(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    // Capitals here sit 0x20 below their small letters (0xC9 becomes 0xE9); 0xD7 is the
    // multiplication sign and has no case.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    // Must come before the pair rule below, which would turn 0x130 into 0x131, the dotless i.
    if (c == 0x130) return U'i';
    // Capitals are even and their small letters the next odd number: 0x100 becomes 0x101, and
    // 0x101 stays.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    // The parity flips here: capitals are odd, so 0x139 becomes 0x13A.
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // 0x3A2 is an unassigned gap among the Greek capitals.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) return c | 1;
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    return c;
}

}  // namespace

void EmojiFilter::Awake() {
    if (inputField == nullptr) inputField = gameObject().GetComponent<engine::InputField>();
    changed_ = Listen(inputField, [](const std::string& value) { return StringUtils::FilterEmojis(value); });
}

void EmojiFilter::OnDestroy() { changed_.Unsubscribe(); }

std::string LowercaseInputField::Lowercase(std::string_view text) {
    std::u32string points = engine::DecodeUtf8(text);
    // Both ends move inwards over white space: for two spaces, "Ab" and one space, begin is 2 and
    // end is 4. Text of white space alone leaves them equal and gives an empty string.
    std::size_t begin = 0, end = points.size();
    while (begin < end && IsWhiteSpace(points[begin])) ++begin;
    while (end > begin && IsWhiteSpace(points[end - 1])) --end;
    std::u32string lower;
    lower.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) lower.push_back(ToLowerInvariant(points[i]));
    return engine::EncodeUtf8(lower);
}

void LowercaseInputField::Awake() {
    if (inputField == nullptr) inputField = gameObject().GetComponent<engine::InputField>();
    changed_ = Listen(inputField, [](const std::string& value) { return Lowercase(value); });
}

void LowercaseInputField::OnDestroy() { changed_.Unsubscribe(); }

}  // namespace brenmoor
