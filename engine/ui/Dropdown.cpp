/*
 * Keeps a chosen index into the options, mirrors that option in the caption, and builds the pop-up
 * list from scratch at each opening. A click on the control toggles between Show and Hide; a click
 * on an item goes through Set and then Hide, and a click on the blocker goes to Hide alone. The
 * open list and its blocker hang under the root canvas, not under this object, and are held by
 * weak references that also tell whether the list is open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace brenmoor::engine {

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs a lower bound that is not above the upper one.
    const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    // The caption is updated before the event, so listeners already see the new one, and also when
    // the index stays the same, since the option behind it may have been edited.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

// Puts the value back to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// The index is checked again here because options is public and can shrink without value_ being
// clamped; the caption is then blank.
void Dropdown::RefreshShownValue() {
    const OptionData* shown =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (captionText != nullptr) captionText->text = shown != nullptr ? shown->text : std::string();
    if (captionImage != nullptr) {
        captionImage->sprite = shown != nullptr ? shown->image : nullptr;
        captionImage->SetEnabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    // The list lives under the root canvas so that it draws over everything else.
    Canvas* canvas = nullptr;
    // The walk does not stop at the first match, so the outermost root canvas wins.
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) canvas = c;
    }
    if (canvas == nullptr) return;
    Transform& root = canvas->transform();

    GameObject* blocker = GameObject::Create("Blocker", &root);
    RectOf(*blocker).StretchToParent();
    // Fully transparent: the image is there to catch the pointer, not to be seen.
    blocker->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    blocker->AddComponent<Button>()->onClick.Add(this, [this] { Hide(); });
    blocker_ = blocker;

    GameObject* list = GameObject::Create("Dropdown List", &root);
    RectTransform& listRect = RectOf(*list);
    const RectTransform& own = RectOf(gameObject());
    const float scale = canvas->ComputedScaleFactor();
    // Just below this control, as wide as it, in canvas units from the canvas's bottom left.
    const Rect screen = own.screenRect();
    const float height = itemHeight * static_cast<float>(options.size());
    // screenRect is in pixels, so it is divided by the canvas scale: 300 pixels at scale 2 become
    // 150 units. The height is in units already: 5 options of 40 give 200.
    listRect.Place({0.0f, 0.0f}, {screen.min.x / scale, screen.min.y / scale}, {screen.size.x / scale, height},
                   {0.0f, 1.0f});
    list->AddComponent<Image>()->color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    list_ = list;

    std::shared_ptr<Font> font = captionText != nullptr ? captionText->font : nullptr;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list->transform());
        RectOf(*item).sizeDelta = {screen.size.x / scale, itemHeight};
        auto* background = item->AddComponent<Image>();
        auto* toggle = item->AddComponent<Toggle>();
        toggle->targetGraphic = background;
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        GameObject* label = GameObject::Create("Item Label", &item->transform());
        RectOf(*label).StretchToParent();
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->font = font;
        text->raycastTarget = false;
        if (captionText != nullptr) {
            text->fontSize = captionText->fontSize;
            text->color = captionText->color;
            text->alignment = captionText->alignment;
        }
        const int index = static_cast<int>(i);
        // The new toggle state is ignored: clicking the current item switches it off, Set finds no
        // change and raises nothing, and the list still closes.
        toggle->onValueChanged.Add(this, [this, index](bool) {
            Set(index, true);
            Hide();
        });
    }
}

void Dropdown::Hide() {
    // Hidden at once, removed at the end of the frame (a handler of the list may be running).
    if (GameObject* list = list_.Get()) {
        list->SetActive(false);
        Destroy(list);
    }
    if (GameObject* blocker = blocker_.Get()) {
        blocker->SetActive(false);
        Destroy(blocker);
    }
    // Resetting now makes IsExpanded false at once, so Show can build a new list while the old one
    // still awaits removal.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is not a child of this object, so it would stay on screen if it were not hidden
    // here.
    Hide();
}

}  // namespace brenmoor::engine
