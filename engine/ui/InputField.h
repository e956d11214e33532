#pragma once
// A one-line (or multi-line) text entry. Clicking it selects and focuses it;
// typed text is filtered by the content type and the character limit and
// inserted at the caret; Backspace, Left, Right, Return and the clipboard
// shortcuts (Ctrl+A, C, X, V) edit it. Its text component shows the text (as
// asterisks for passwords) and the placeholder shows while it is empty.

#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace brenmoor::engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineNewline };

    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // in code points; 0: none
    bool readOnly = false;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Sets the text (filtered and cut to the limit) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    /// Caret and selection anchor, in code points.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetCaret(int position, bool extendSelection = false);
    void SelectAll();
    std::string SelectedText() const;

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(const KeyEvent& key) override;
    void OnEnable() override;

private:
    bool Accepts(char32_t c, const std::u32string& current, int at) const;
    void Insert(const std::u32string& input, bool notify);
    void DeleteSelection();
    void Refresh();
    void Changed(bool notify);

    std::string text_;
    std::u32string chars_;
    int caret_ = 0;
    int anchor_ = 0;
    bool focused_ = false;
};

}  // namespace brenmoor::engine
