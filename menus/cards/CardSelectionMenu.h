#pragma once
// The shared base of the cosmetic choosers: every card of one description class that the
// player owns or that is visible now, owned and already-seen cards first, dealt over the rows
// column by column, built a few at a time so a long list does not stall a frame, centred on
// the selected card. Cards seen while the menu is open are marked when it closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "menus/cards/ViewedItems.h"

namespace brenmoor {

namespace engine {
class ScrollRect;
class ToggleGroup;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class CardSelectionEntry;
class CustomizationFilter;
class ICardSeasonManager;
class IValidationService;
class ItemDescription;

// What the card menus reach of the application; the root fills it.
struct CardSelectionServices {
    std::function<BrenmoorLocalUser*()> localUser;
    // None: the seasons are judged by their dates at the game clock's time.
    std::function<const ICardSeasonManager*()> cardSeasonManager;
    std::function<IValidationService*()> validationService;
    // Milliseconds since the current frame began (the main controller's frame timer). Unset or
    // negative: the time the build itself has spent since it last resumed.
    std::function<int64_t()> frameElapsedMilliseconds;
    // Seen cards are marked only while the main controller exists.
    std::function<bool()> mainControllerExists;
    static CardSelectionServices& Get();
};

// Centres a horizontal scroll view on an entry: lays the content out at once and sets the
// normalised position that puts the entry's centre in the middle of the viewport, within 0 .. 1.
void CenterHorizontallyOnScrollRect(engine::Transform& entry, engine::ScrollRect& scrollRect);

class CardSelectionMenuBase : public engine::Component {
public:
    // A frame that has used more than this many milliseconds lets the build go on next frame.
    static constexpr int64_t FRAME_BUDGET_MILLISECONDS = 100;

    bool canFilter = true;
    // The address of the card entry template (it carries a CardSelectionEntry).
    std::string entryPrefab;
    // The rows the cards are dealt over.
    std::vector<engine::Transform*> entryPanels;
    engine::ToggleGroup* toggleGroup = nullptr;
    CustomizationFilter* customizationFilter = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    // Remembers the card to select (below 1: none) and centres on it when it is listed.
    void Show(int32_t selectedItemId);
    // Destroys every child of every row at once.
    void RemoveAllEntries();

    const std::vector<CardSelectionEntry*>& entries() const { return entries_; }
    int32_t selectedItemId() const { return selectedItemId_; }
    std::optional<float> scrollPosition() const { return scrollPosition_; }
    ViewedItems* viewedItems() const { return viewedItems_.get(); }
    bool isBuilding() const { return buildRoutine_.IsRunning(); }
    // Frames the last build has run in so far (1 when it finished in the frame it started).
    int32_t buildFrames() const { return buildFrames_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Entries a derived menu puts before the cards; returns their count and may give the
    // transform of a selected one.
    virtual int32_t CreateOtherEntries(engine::Transform*& selectedEntry) {
        selectedEntry = nullptr;
        return 0;
    }
    virtual bool IsVisible(const DescriptionLink& link);
    // Below 0 when `a` comes first.
    virtual int32_t CompareCardItemDescriptionLink(const DescriptionLink& a, const DescriptionLink& b);
    // The links of the menu's description class, in the database's order.
    virtual std::vector<DescriptionLink*> FindLinks() = 0;

    // Stops the running build and starts a new one.
    void TryRefresh();
    bool Filter(const DescriptionLink& link);
    bool HasItem(const DescriptionLink& link) const;
    void CenterOnTransform(engine::Transform* entry);
    void TryCenterOnSelectedItem();
    void OnItemAdded(const ItemDescription* itemDescription, int count);

    BrenmoorLocalUser* localUser() const { return localUser_; }
    const ICardSeasonManager& cardSeasonManager() const;

private:
    void Activate();
    engine::Routine Build();
    int64_t ElapsedMilliseconds() const;
    void StopBuild();

    std::optional<float> scrollPosition_;
    BrenmoorLocalUser* localUser_ = nullptr;
    const ICardSeasonManager* cardSeasonManager_ = nullptr;
    std::vector<CardSelectionEntry*> entries_;
    int32_t selectedItemId_ = 0;
    std::unique_ptr<ViewedItems> viewedItems_;
    bool started_ = false;
    engine::RoutineHandle buildRoutine_;
    engine::Subscription itemAdded_;
    engine::Subscription filterChanged_;
    int32_t buildFrames_ = 0;
    int64_t resumedAtTicks_ = 0;
};

template <class T>
class CardSelectionMenu : public CardSelectionMenuBase {
protected:
    std::vector<DescriptionLink*> FindLinks() override {
        std::vector<DescriptionLink*> links;
        if (!DescriptionDatabase::HasInstance()) return links;
        for (DescriptionLink& link : DescriptionDatabase::instance().FindDescriptionLinks<T>()) links.push_back(&link);
        return links;
    }
};

}  // namespace brenmoor
