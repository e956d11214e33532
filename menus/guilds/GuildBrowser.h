#pragma once
// The guilds tab of the social screen and the part of it that finds a guild. Without a guild
// the player first sees a start panel (browse or create), then the finder with its
// recommended list, its search list and the creation form; with a guild, the own guild's chat
// instead. The tab follows joining and leaving by itself, and once browse or create was used
// it never goes back to the start panel. A guild card shows one found guild and opens its
// info menu with the guild's details.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/GuildNodeCaches.h"
#include "data/nodes/GuildLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
namespace guilds {
class IGuild;
}
class GuildAvatarDisplay;
class GuildInputField;
class GuildManager;
class GuildOptionsInput;
class MenuTab;

// What the guild browser reaches of the running application; the root fills it.
struct GuildBrowserServices {
    std::function<GuildManager*()> guildManager;
    // Opens the guild info menu for a guild with its details; unset, a card opens nothing.
    std::function<void(const guilds::IGuild& guild)> openGuildInfo;

    static GuildBrowserServices& Get();
    static GuildManager* GuildManagerOrNull();
};

class GuildsPanel final : public engine::Component {
public:
    engine::GameObject* initialPanelRoot = nullptr;
    engine::GameObject* userGuildPanelRoot = nullptr;
    engine::GameObject* findGuildPanelRoot = nullptr;
    MenuTab* recommendedGuildsTab = nullptr;
    MenuTab* createGuildsTab = nullptr;
    GuildManager* guildManager = nullptr;
    // Once browse or create was used, the finder stays in place of the start panel.
    bool hideInitialPanel = false;

    void Refresh();
    void OnClickBrowse();
    void OnClickCreate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription retrieved_;
    engine::Subscription left_;
};

class SearchGuildEntry;

class BaseQueryGuildsPanel : public engine::Component {
public:
    engine::Transform* entriesContainer = nullptr;
    std::string searchGuildEntryPrefab;
    // Covers the list while a query or a card's details load.
    engine::GameObject* loadingPanel = nullptr;
    GuildManager* guildManager = nullptr;

    // The answer of every query: one card per guild, in the order received.
    void RefreshEntries(const ISearchGuildsResultNode* result);
    SearchGuildEntry* CreateEntry(const ISearchGuildNode& guild);
    std::vector<SearchGuildEntry*> entries() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    // Asks the guild manager's recommended guilds through its cache.
    void AskRecommended(const std::string& language, float casualRatio);
    void ShowLoading(bool shown);
    void CancelPending();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Each query counts one up; an answer of an earlier query than the last is dropped.
    int queryGeneration_ = 0;

private:
    SearchGuildsResultNodeCache::RequestHandle request_;
};

// Asks once, when first shown, for the guilds recommended in the player's language.
class RecommendedGuildsPanel final : public BaseQueryGuildsPanel {
public:
    void Start() override;
};

// Fills itself once, when first shown, with the recommended guilds of every kind; a search
// with a filter or a text asks the backend, one without asks the recommended guilds of any
// language.
class SearchGuildsPanel final : public BaseQueryGuildsPanel {
public:
    GuildInputField* queryInputField = nullptr;
    MenuTab* extraFiltersTab = nullptr;
    GuildOptionsInput* extraFilters = nullptr;

    void OnClickSearch();
    void Start() override;
};

class GuildEntryDetail final : public engine::Component {
public:
    engine::Text* nameText = nullptr;

    // An empty code reads as any language.
    void SetLanguage(const std::string& code);
    void SetPlayStyle(PlayStyle playStyle);
    void SetGuildOccupancy(int32_t current, int32_t max);
};

class GuildEntryDetails final : public engine::Component {
public:
    GuildEntryDetail* languageDetail = nullptr;
    GuildEntryDetail* playStyleDetail = nullptr;
    GuildEntryDetail* numPlayersDetail = nullptr;

    void Initialise(const std::string& langIsoCode, PlayStyle playStyle, int32_t numPlayers, int32_t maxPlayers);
};

// One found guild: emblem, name, join policy, description and the detail line.
class SearchGuildEntry final : public engine::Component {
public:
    GuildAvatarDisplay* avatarDisplay = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* joinPolicyText = nullptr;
    engine::Text* descriptionText = nullptr;
    GuildEntryDetails* entryDetails = nullptr;
    GuildManager* guildManager = nullptr;
    engine::GameObject* loadingSnake = nullptr;
    std::string guildId;

    void Initialise(engine::GameObject* loadingOverlay, const ISearchGuildNode& guild, int32_t maxPlayers);
    // Loads the guild's details and opens its info menu.
    void OnClickEntry();

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
