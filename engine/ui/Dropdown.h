#pragma once
// A selectable that shows its chosen option and, when clicked, opens a list
// of every option below itself (over the rest of the canvas, behind a
// full-canvas blocker that closes it). Picking an option sets the value,
// closes the list and raises onValueChanged.

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace brenmoor::engine {

class GameObject;
class Image;
class Text;
struct Sprite;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    float itemHeight = 40.0f;  // canvas units
    Event<int> onValueChanged;

    int value() const { return value_; }
    /// Clamped to the options; raises onValueChanged when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the caption of the current value.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list (its children are the items, in option order), or null.
    GameObject* list() const { return list_.Get(); }
    GameObject* blocker() const { return blocker_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    int value_ = 0;
    WeakRef<GameObject> list_;
    WeakRef<GameObject> blocker_;
};

}  // namespace brenmoor::engine
