/*
 * Keeps the edited text as code points in chars_, with caret_ and anchor_ as indices into it, and
 * mirrors it as UTF-8 in text_. Typing, pasting and the setters pass through Insert, which drops
 * the selection and filters each character with Accepts; Changed then updates the mirror,
 * refreshes the display and raises the event. The selection is the span between anchor and caret,
 * in either order, and is empty when they are equal. Focus gates keys and typed text, and losing
 * it ends the edit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace brenmoor::engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters of any script count as letters for names and alphanumeric entry.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000); }
}  // namespace

// Judges one character against the text as it stands, with `at` the index it would be inserted at.
bool InputField::Accepts(char32_t c, const std::u32string& current, int at) const {
    // Control characters are settled before the content type is looked at, so tabs and carriage
    // returns are refused even by Standard.
    if (c < 0x20 || c == 0x7F)
        return c == U'\n' && lineType == LineType::MultiLineNewline && contentType == ContentType::Standard;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::Pin: return IsDigit(c);
        case ContentType::IntegerNumber:
            // A minus must be the first character and the only one: with the caret at 1 in "12" it
            // is refused.
            return IsDigit(c) || (c == U'-' && at == 0 && current.find(U'-') == std::u32string::npos);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && at == 0 && current.find(U'-') == std::u32string::npos) ||
                   (c == U'.' && current.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric: return IsDigit(c) || IsLetter(c);
        case ContentType::Name: return IsLetter(c) || c == U' ' || c == U'\'' || c == U'-';
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos ||
                   (c == U'@' && current.find(U'@') == std::u32string::npos);
    }
    return false;
}

void InputField::SetText(const std::string& value) {
    // Clearing the text and both indices first leaves Insert no selection to delete and lets the
    // filter judge the value from its start. In an IntegerNumber field "1a2" becomes "12".
    chars_.clear();
    caret_ = anchor_ = 0;
    Insert(DecodeUtf8(value), false);
    Changed(true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    chars_.clear();
    caret_ = anchor_ = 0;
    Insert(DecodeUtf8(value), false);
    Changed(false);
}

// Must follow an edit of chars_, or text() keeps returning the old value. The display is refreshed
// before the event, so listeners see the field already up to date.
void InputField::Changed(bool notify) {
    const std::string next = EncodeUtf8(chars_);
    const bool changed = next != text_;
    text_ = next;
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::u32string& input, bool /*notify*/) {
    DeleteSelection();
    for (char32_t c : input) {
        // The limit ends the whole insertion, while a refused character is only skipped.
        if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
        // Each character is checked against the text including those just inserted, so pasting
        // "1.2.3" into an empty DecimalNumber field gives "1.23".
        if (!Accepts(c, chars_, caret_)) continue;
        chars_.insert(chars_.begin() + caret_, c);
        ++caret_;
    }
    anchor_ = caret_;
}

void InputField::DeleteSelection() {
    if (anchor_ == caret_) return;
    // The anchor may lie on either side of the caret, depending on which way the selection was
    // extended.
    const int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
    chars_.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
    caret_ = anchor_ = lo;
}

void InputField::SetCaret(int position, bool extendSelection) {
    // Clamping lets the arrow keys pass caret_ - 1 or caret_ + 1 without checking the ends.
    caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
    if (!extendSelection) anchor_ = caret_;
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(chars_.size());
}

std::string InputField::SelectedText() const {
    const int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
    return EncodeUtf8(
        std::u32string_view(chars_).substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo)));
}

void InputField::Refresh() {
    if (textComponent != nullptr) {
        // Masks with one asterisk per code point, not per byte, so the length of text_ would be
        // wrong here for non-ASCII input.
        textComponent->text = contentType == ContentType::Password || contentType == ContentType::Pin
                                  ? std::string(chars_.size(), '*')
                                  : text_;
    }
    if (placeholder != nullptr) placeholder->SetEnabled(chars_.empty());
}

void InputField::ActivateInputField() {
    // A read-only field never gains focus here. Otherwise all text is selected, so the first typed
    // character replaces it.
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
    SelectAll();
}

void InputField::DeactivateInputField() {
    // Makes onEndEdit fire once per focus, however many paths lead here. The flag is cleared
    // before the event, so a listener that calls back in returns at once.
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    // A click on a field already in use must not select everything again.
    if (!focused_) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    Insert(DecodeUtf8(utf8), true);
    Changed(true);
}

void InputField::OnKey(const KeyEvent& key) {
    if (!focused_) return;
    switch (key.key) {
        case KeyCode::Backspace:
            if (readOnly) return;
            // With no selection, the character before the caret is made one, so a single deletion
            // path serves both cases. At position 0 nothing is deleted and Changed raises no
            // event.
            if (anchor_ == caret_ && caret_ > 0) anchor_ = caret_ - 1;
            DeleteSelection();
            Changed(true);
            break;
        case KeyCode::Left:
            // Without Shift a selection collapses to its left edge: anchor 2 and caret 5 give 2.
            // With Shift the anchor stays and the caret moves to 4.
            SetCaret(anchor_ != caret_ && !key.shift ? std::min(anchor_, caret_) : caret_ - 1, key.shift);
            break;
        case KeyCode::Right:
            SetCaret(anchor_ != caret_ && !key.shift ? std::max(anchor_, caret_) : caret_ + 1, key.shift);
            break;
        case KeyCode::Return:
            if (lineType == LineType::MultiLineNewline) {
                // Takes the typed-text path, so the filter and the character limit apply to the
                // line break too.
                OnTextInput("\n");
            } else {
                onSubmit.Invoke(text_);
                // Submit is raised before the end of the edit. Focus is dropped before the
                // selection is cleared, so an OnDeselect that follows finds nothing left to end.
                DeactivateInputField();
                if (auto* es = EventSystem::current();
                    es != nullptr && es->currentSelectedGameObject() == &gameObject()) {
                    es->SetSelectedGameObject(nullptr);
                }
            }
            break;
        case KeyCode::A:
            if (key.control) SelectAll();
            break;
        case KeyCode::C:
            // A password is never copied out.
            if (key.control && contentType != ContentType::Password && anchor_ != caret_)
                Clipboard::SetText(SelectedText());
            break;
        case KeyCode::X:
            if (key.control && !readOnly && contentType != ContentType::Password && anchor_ != caret_) {
                // The copy must come first, since the deletion empties the selection.
                Clipboard::SetText(SelectedText());
                DeleteSelection();
                Changed(true);
            }
            break;
        case KeyCode::V:
            if (key.control && !readOnly) {
                std::string pasted = Clipboard::GetText();
                // Accepts would drop the line breaks and join the words, so "a\nb" is pasted as "a
                // b" where spaces are accepted.
                if (lineType == LineType::SingleLine) std::replace(pasted.begin(), pasted.end(), '\n', ' ');
                Insert(DecodeUtf8(pasted), true);
                Changed(true);
            }
            break;
        default: break;
    }
}

}  // namespace brenmoor::engine
