#pragma once
// The news menu: a scrolling column of pages, one per valid item of the news manager, each
// built from the item's own layout by the entry template of its page type. A page counts as
// read once it has been shown for a frame. The main menu's news button shows the unread count.
#include <cstdint>
#include <map>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "services/news/NewsNodes.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class GameObject;
class Text;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class NewsManager;
class ShowNewsGameAction;

// One page.
class NewsEntry : public engine::Component {
public:
    engine::GameObject* image = nullptr;
    engine::Transform* captionsContainer = nullptr;
    engine::Transform* buttonsContainer = nullptr;
    engine::GameObject* captionTemplate = nullptr;
    engine::GameObject* buttonTemplate = nullptr;
    NewsItemNode node;

    // Makes the caption and button templates from their addresses when the entry has none.
    void Awake() override;
    void Initialize(const NewsItemNode& item, int32_t language);
    void LateUpdate() override;

private:
    bool initialized_ = false;
};

class NewsMenu : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/News/NewsMenu";
    static constexpr const char* ENTRY_PREFAB = "Prefabs/News/NewsEntry";
    static constexpr const char* HERO_ENTRY_PREFAB = "Prefabs/News/NewsHeroEntry";
    static constexpr const char* CAPTION_PREFAB = "Prefabs/News/NewsCaption";
    static constexpr const char* BUTTON_PREFAB = "Prefabs/News/NewsButton";

    // The entry template of each page type (by address); the ImageAndText one stands in for a
    // type without one.
    std::vector<std::pair<NewsType, std::string>> entryTemplates;
    engine::Transform* entriesContainer = nullptr;
    ShowNewsGameAction* gameAction = nullptr;

    // Over the current top menu, without hiding it.
    static NewsMenu* Create();
    static NewsMenu* Create(ShowNewsGameAction& action);
    // The manager the menus read; set by the root.
    static std::function<NewsManager*()>& managerSource();

    void Start() override;
    void OnDestroy() override;
    const std::vector<NewsEntry*>& entries() const { return entries_; }

private:
    std::string TemplateFor(NewsType type);
    std::map<NewsType, std::string> templates_;
    std::vector<NewsEntry*> entries_;
    bool built_ = false;
};

// The main menu's news button and its unread indicator.
class NewsMenuButton : public engine::Component {
public:
    engine::GameObject* indicator = nullptr;
    engine::Text* indicatorText = nullptr;
    NewsManager* newsManager = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void OnClick() { NewsMenu::Create(); }

private:
    engine::Subscription read_;
};

// The menu's and the entry's templates, laid out in code.
void RegisterNewsMenuTemplates();

}  // namespace brenmoor
