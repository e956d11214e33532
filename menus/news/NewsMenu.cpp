#include "menus/news/NewsMenu.h"

#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/news/NewsPageElements.h"
#include "services/news/NewsManager.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

// ---------------------------------------------------------------- entry

void NewsEntry::Awake() {
    // Copies of the templates are made from their addresses; the entry keeps one of each, hidden.
    engine::Templates& templates = engine::Templates::Get();
    if (captionTemplate == nullptr && templates.Contains(NewsMenu::CAPTION_PREFAB)) {
        captionTemplate = templates.Instantiate(NewsMenu::CAPTION_PREFAB, &transform());
        captionTemplate->SetActive(false);
    }
    if (buttonTemplate == nullptr && templates.Contains(NewsMenu::BUTTON_PREFAB)) {
        buttonTemplate = templates.Instantiate(NewsMenu::BUTTON_PREFAB, &transform());
        buttonTemplate->SetActive(false);
    }
}

void NewsEntry::Initialize(const NewsItemNode& item, int32_t language) {
    node = item;
    initialized_ = true;
    if (image != nullptr) NewsPageElements::Apply(node.image, *image);
    if (captionsContainer != nullptr && buttonsContainer != nullptr && captionTemplate != nullptr &&
        buttonTemplate != nullptr)
        NewsPageElements::Create(node, *captionsContainer, *buttonsContainer, *buttonTemplate, *captionTemplate,
                                 language);
}

void NewsEntry::LateUpdate() {
    // Shown for a frame counts as read; only the first report of an id has an effect.
    if (!initialized_ || !gameObject().activeInHierarchy()) return;
    if (NewsManager* manager = NewsMenu::managerSource() ? NewsMenu::managerSource()() : nullptr) manager->Read(node);
}

// ---------------------------------------------------------------- menu

std::function<NewsManager*()>& NewsMenu::managerSource() {
    static std::function<NewsManager*()> source;
    return source;
}

NewsMenu* NewsMenu::Create() {
    if (!engine::Templates::Get().Contains(PREFAB)) {
        engine::Log::Error(std::string("NewsMenu.Create: no template at ") + PREFAB);
        return nullptr;
    }
    return MenuBase::Create<NewsMenu>(PREFAB, MenuBase::topMenu(), false);
}

NewsMenu* NewsMenu::Create(ShowNewsGameAction& action) {
    NewsMenu* menu = Create();
    if (menu != nullptr) menu->gameAction = &action;
    return menu;
}

std::string NewsMenu::TemplateFor(NewsType type) {
    if (templates_.empty())
        for (const auto& [layout, entry] : entryTemplates)
            if (!entry.empty()) templates_.emplace(layout, entry);
    auto found = templates_.find(type);
    if (found == templates_.end()) found = templates_.find(NewsType::ImageAndText);
    return found != templates_.end() ? found->second : std::string();
}

void NewsMenu::Start() {
    MenuBase::Start();
    if (built_) return;
    built_ = true;
    NewsManager* manager = managerSource() ? managerSource()() : nullptr;
    if (manager == nullptr || manager->news() == nullptr) return;
    manager->SendNewsMenuOpenedAnalyticsEvent(gameAction != nullptr);
    const ILocalization* localization = ILocalization::instance();
    const int32_t language = NewsLanguage::FromCode(localization != nullptr ? localization->languageCode() : "en");
    // A copy: reading may not change the list, but a language change would rebuild it.
    const std::vector<NewsItemNode> items = *manager->news();
    for (const NewsItemNode& item : items) {
        const std::string address = TemplateFor(item.type);
        if (address.empty() || entriesContainer == nullptr) continue;
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(address, entriesContainer);
        if (made == nullptr) continue;
        if (auto* entry = made->GetComponent<NewsEntry>()) {
            entry->Initialize(item, language);
            entries_.push_back(entry);
        }
    }
}

void NewsMenu::OnDestroy() {
    ShowNewsGameAction* action = gameAction;
    gameAction = nullptr;
    MenuBase::OnDestroy();
    if (action != nullptr) action->End();
}

// ---------------------------------------------------------------- button

void NewsMenuButton::Awake() {
    if (newsManager == nullptr && NewsMenu::managerSource()) newsManager = NewsMenu::managerSource()();
}

void NewsMenuButton::OnEnable() {
    if (newsManager == nullptr || !newsManager->hasNews()) {
        gameObject().SetActive(false);
        return;
    }
    read_ = newsManager->ReadEvent.Subscribe([this] { Refresh(); });
    Refresh();
}

void NewsMenuButton::OnDisable() { read_.Unsubscribe(); }

void NewsMenuButton::Refresh() {
    const int32_t count = newsManager != nullptr ? newsManager->newNewsCount() : 0;
    if (indicator != nullptr) indicator->SetActive(count > 0);
    if (indicatorText != nullptr) indicatorText->text = std::to_string(count);
}

// ---------------------------------------------------------------- templates

namespace {

constexpr glm::vec2 kMenuCard{1100.0f, 640.0f};
constexpr float kEntryHeight = 300.0f;

// The page of one item: the picture on the left, the captions beside it, the buttons along the
// bottom. The caption and button templates are made when the entry wakes.
void BuildEntry(engine::GameObject& root, bool heroImage) {
    auto* entry = root.AddComponent<NewsEntry>();
    engine::RectOf(root).sizeDelta = {kMenuCard.x - 80.0f, kEntryHeight};
    auto* layout = root.AddComponent<engine::LayoutElement>();
    layout->preferredHeight = kEntryHeight;
    layout->minHeight = kEntryHeight;
    dialog_look::Fill(root, dialog_look::kPanelColor);

    engine::GameObject* picture = dialog_look::Child(root, "Image");
    engine::RectTransform& pictureRect = engine::RectOf(*picture);
    if (heroImage) {
        pictureRect.StretchToParent();
    } else {
        pictureRect.anchorMin = {0.0f, 0.0f};
        pictureRect.anchorMax = {0.4f, 1.0f};
        pictureRect.sizeDelta = {-20.0f, -20.0f};
    }
    entry->image = picture;

    engine::GameObject* captions = dialog_look::Child(root, "Captions");
    engine::RectTransform& captionsRect = engine::RectOf(*captions);
    captionsRect.anchorMin = {heroImage ? 0.05f : 0.42f, 0.25f};
    captionsRect.anchorMax = {0.97f, 0.95f};
    captionsRect.sizeDelta = {0.0f, 0.0f};
    entry->captionsContainer = &captions->transform();

    engine::GameObject* buttons = dialog_look::Child(root, "Buttons");
    engine::RectTransform& buttonsRect = engine::RectOf(*buttons);
    buttonsRect.anchorMin = {heroImage ? 0.05f : 0.42f, 0.03f};
    buttonsRect.anchorMax = {0.97f, 0.25f};
    buttonsRect.sizeDelta = {0.0f, 0.0f};
    entry->buttonsContainer = &buttons->transform();

}

}  // namespace

void RegisterNewsMenuTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(NewsMenu::ENTRY_PREFAB, [](engine::GameObject& root) { BuildEntry(root, false); });
    templates.Register(NewsMenu::HERO_ENTRY_PREFAB, [](engine::GameObject& root) { BuildEntry(root, true); });
    templates.Register(NewsMenu::CAPTION_PREFAB, [](engine::GameObject& root) {
        // A caption fills the part of the page it is given, unless its item places it.
        engine::RectOf(root).StretchToParent();
        dialog_look::Style(root.AddComponent<engine::Text>(), 24.0f, dialog_look::kTitleColor,
                           engine::TextAnchor::UpperLeft, true);
        root.AddComponent<NewsTextOutline>();
        root.AddComponent<NewsTextShadow>();
    });
    templates.Register(NewsMenu::BUTTON_PREFAB, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {120.0f, 50.0f};
        dialog_look::Fill(root, dialog_look::kPrimaryColor);
        root.AddComponent<engine::Button>();
        engine::GameObject* label = dialog_look::Child(root, "Label");
        engine::RectOf(*label).StretchToParent();
        dialog_look::Style(label->AddComponent<engine::Text>(), 22.0f, dialog_look::kDarkTextColor);
    });
    templates.Register(NewsMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<NewsMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, kMenuCard);
        dialog_look::Title(root, "Title", "NewsMenuTitle", kMenuCard);

        // The list runs from under the title to above the close button, which covers none of it.
        const float listTop = kMenuCard.y * 0.5f - 90.0f;
        const float listBottom = -kMenuCard.y * 0.5f + 50.0f + dialog_look::kButtonSize.y * 0.5f + 16.0f;
        dialog_look::ScrollColumn list = dialog_look::ScrollingColumn(
            root, "Scroll", {0.0f, (listTop + listBottom) * 0.5f}, {kMenuCard.x - 60.0f, listTop - listBottom}, "Entries");
        list.column->spacing = 16.0f;
        menu->entriesContainer = &list.content->transform();

        menu->entryTemplates = {{NewsType::ImageAndText, NewsMenu::ENTRY_PREFAB},
                                {NewsType::HeroImage, NewsMenu::HERO_ENTRY_PREFAB}};

        engine::GameObject* close = dialog_look::Button(
            root, "CloseButton", "NewsMenuClose", [menu] { menu->OnBackClick(); }, false);
        dialog_look::Place(close, {0.0f, -kMenuCard.y * 0.5f + 50.0f}, dialog_look::kButtonSize);
    });
}

}  // namespace brenmoor
