#pragma once
// An on/off selectable. Clicking flips it; its graphic (the check mark) is
// shown only while on. In a ToggleGroup at most one toggle is on, and unless
// the group allows switching off, clicking the one that is on keeps it on.

#include <vector>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace brenmoor::engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override;
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Toggle*> toggles_;
};

}  // namespace brenmoor::engine
