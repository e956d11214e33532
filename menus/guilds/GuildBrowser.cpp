/*
 * Switches the guilds tab between its panels, fills guild lists from the guild manager and turns a
 * click on a card into an opened info menu. The components fetch the manager in Awake and treat it
 * as optional afterwards. A list query runs through AskRecommended, whose answer goes to
 * RefreshEntries, which rebuilds the container's children with CreateEntry. Answers can arrive
 * after their component was destroyed, so the callbacks check a shared alive flag, and list
 * queries also check a generation number.
 */
#include "menus/guilds/GuildBrowser.h"

#include <fmt/format.h>

#include <utility>

#include "core/localization/ILocalization.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"
#include "ui/widgets/SharedWidgets.h"

namespace brenmoor {

GuildBrowserServices& GuildBrowserServices::Get() {
    // Built at the first call and shared from then on. The sources must be set before the
    // components wake, because a manager that is null in Awake is not asked for again.
    static GuildBrowserServices services;
    return services;
}

GuildManager* GuildBrowserServices::GuildManagerOrNull() {
    const auto& source = Get().guildManager;
    return source ? source() : nullptr;
}

namespace guild_browser {
namespace {

void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) text->text = std::move(value);
}

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SwitchOn(MenuTab* tab) {
    if (tab == nullptr) return;
    if (tab->toggle != nullptr) {
        tab->toggle->SetIsOn(true);
    } else {
        // A tab without a toggle has nothing to flip, so it is told directly that it is on.
        tab->OnTabChanged(true);
    }
}

std::string InterfaceLanguage() {
    const ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->languageCode() : std::string();
}

}  // namespace
}  // namespace guild_browser

// ---- the tab ----

void GuildsPanel::Awake() { guildManager = GuildBrowserServices::GuildManagerOrNull(); }

void GuildsPanel::OnEnable() {
    if (guildManager != nullptr) {
        retrieved_ = guildManager->RetrievedGuildEvent.Subscribe([this] { Refresh(); });
        left_ = guildManager->LeftGuildEvent.Subscribe([this](const guilds::IGuild&) { Refresh(); });
    }
    // Joins and leaves are heard only while the panel is enabled, so this catches up with what
    // changed in the meantime.
    Refresh();
}

void GuildsPanel::OnDisable() {
    retrieved_.Unsubscribe();
    left_.Unsubscribe();
}

void GuildsPanel::Refresh() {
    // Exactly one of the three conditions below holds. Having a guild wins over hideInitialPanel,
    // which only chooses between the finder and the start panel; a missing manager counts as
    // having no guild.
    const bool has = guildManager != nullptr && guildManager->LocalUserHasGuild();
    guild_browser::ShowIf(userGuildPanelRoot, has);
    guild_browser::ShowIf(findGuildPanelRoot, !has && hideInitialPanel);
    guild_browser::ShowIf(initialPanelRoot, !has && !hideInitialPanel);
}

void GuildsPanel::OnClickBrowse() {
    // The flag goes first because Refresh reads it to choose the finder. The tab is switched on
    // after the panels have changed.
    hideInitialPanel = true;
    Refresh();
    guild_browser::SwitchOn(recommendedGuildsTab);
}

void GuildsPanel::OnClickCreate() {
    hideInitialPanel = true;
    Refresh();
    guild_browser::SwitchOn(createGuildsTab);
}

// ---- the lists ----

void BaseQueryGuildsPanel::Awake() { guildManager = GuildBrowserServices::GuildManagerOrNull(); }

void BaseQueryGuildsPanel::OnDestroy() {
    *alive_ = false;
    // The flag above is already false here, so an answer that still slips through is ignored.
    CancelPending();
}

void BaseQueryGuildsPanel::CancelPending() {
    // The member is emptied before Cancel runs, so nothing reached from Cancel can find the old
    // handle and cancel it twice.
    if (request_) std::exchange(request_, nullptr)->Cancel();
}

void BaseQueryGuildsPanel::ShowLoading(bool shown) { guild_browser::ShowIf(loadingPanel, shown); }

void BaseQueryGuildsPanel::AskRecommended(const std::string& language, float casualRatio) {
    if (guildManager == nullptr) return;
    CancelPending();
    // If query 1 is still open when query 2 starts, queryGeneration_ is 2, and the late answer
    // carrying 1 fails the comparison and leaves the list alone.
    const int generation = ++queryGeneration_;
    std::weak_ptr<bool> alive = alive_;
    // A cached answer comes before the call returns, and then no handle is kept.
    auto handle = guildManager->FindCachedOrRetrieveRecommendedGuilds(
        language, casualRatio, [this, alive, generation](const std::shared_ptr<const SearchGuildsResultNode>& result) {
            auto living = alive.lock();
            // The lock fails once the component's memory is gone; the false flag covers a
            // component that is destroyed but not yet freed. Both must be tested before a member
            // is touched.
            if (!living || !*living || generation != queryGeneration_) return;
            request_.reset();
            RefreshEntries(result.get());
        });
    request_ = std::move(handle);
}

void BaseQueryGuildsPanel::RefreshEntries(const ISearchGuildsResultNode* result) {
    if (!*alive_) return;
    ShowLoading(false);
    engine::Transform& container = entriesContainer != nullptr ? *entriesContainer : transform();
    // Copied first, because destroying a child changes the container's own list. Every child goes,
    // not just cards, so nothing permanent may be placed in the container.
    const std::vector<engine::Transform*> old = container.children();
    for (engine::Transform* child : old) engine::DestroyImmediate(&child->gameObject());
    // A null result leaves an empty list with the loading cover already taken off.
    if (result == nullptr) return;
    for (const ISearchGuildNode* guild : result->GetGuilds())
        if (guild != nullptr) CreateEntry(*guild);
}

SearchGuildEntry* BaseQueryGuildsPanel::CreateEntry(const ISearchGuildNode& guild) {
    engine::Transform& container = entriesContainer != nullptr ? *entriesContainer : transform();
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(searchGuildEntryPrefab, &container);
    SearchGuildEntry* entry = object != nullptr ? object->GetComponent<SearchGuildEntry>() : nullptr;
    // When the prefab is missing or carries no SearchGuildEntry, the useless object is removed and
    // a bare entry takes its place, so the caller gets a card either way.
    if (entry == nullptr) {
        if (object != nullptr) engine::DestroyImmediate(object);
        entry = engine::GameObject::Create("SearchGuildEntry", &container)->AddComponent<SearchGuildEntry>();
    }
    entry->Initialise(loadingPanel, guild, guildManager != nullptr ? guildManager->maxUsers() : 0);
    return entry;
}

std::vector<SearchGuildEntry*> BaseQueryGuildsPanel::entries() const {
    std::vector<SearchGuildEntry*> found;
    const engine::Transform& container = entriesContainer != nullptr ? *entriesContainer : transform();
    for (engine::Transform* child : container.children())
        if (auto* entry = child->gameObject().GetComponent<SearchGuildEntry>()) found.push_back(entry);
    return found;
}

void RecommendedGuildsPanel::Start() {
    ShowLoading(true);
    AskRecommended(guild_browser::InterfaceLanguage(), GuildManager::RECOMMENDED_GUILDS_CASUAL_RATIO);
}

// ---- the detail line ----

void GuildEntryDetail::SetLanguage(const std::string& code) {
    guild_browser::SetText(nameText, GuildUtils::GetLanguageName(code));
}

void GuildEntryDetail::SetPlayStyle(PlayStyle playStyle) {
    guild_browser::SetText(nameText, GuildUtils::GetPlayStyleName(playStyle));
}

void GuildEntryDetail::SetGuildOccupancy(int32_t current, int32_t max) {
    // With 12 members and room for 50 this reads 12/50.
    guild_browser::SetText(nameText, fmt::format("{0}/{1}", current, max));
}

void GuildEntryDetails::Initialise(const std::string& langIsoCode, PlayStyle playStyle, int32_t numPlayers,
                                   int32_t maxPlayers) {
    if (languageDetail != nullptr) languageDetail->SetLanguage(langIsoCode);
    if (playStyleDetail != nullptr) playStyleDetail->SetPlayStyle(playStyle);
    if (numPlayersDetail != nullptr) numPlayersDetail->SetGuildOccupancy(numPlayers, maxPlayers);
}

// ---- the card ----

void SearchGuildEntry::Awake() {
    if (guildManager == nullptr) guildManager = GuildBrowserServices::GuildManagerOrNull();
}

void SearchGuildEntry::OnDestroy() { *alive_ = false; }

void SearchGuildEntry::Initialise(engine::GameObject* loadingOverlay, const ISearchGuildNode& guild, int32_t maxPlayers) {
    loadingSnake = loadingOverlay;
    guildId = guild.GetId().value_or(std::string());
    if (avatarDisplay != nullptr) avatarDisplay->Initialise(guild.GetAvatarId());
    guild_browser::SetText(nameText, guild.GetName().value_or(std::string()));
    guild_browser::SetText(joinPolicyText, GuildUtils::GetJoinPolicyName(guild.GetJoinPolicy()));
    guild_browser::SetText(descriptionText, guild.GetDescription().value_or(std::string()));
    if (entryDetails != nullptr)
        entryDetails->Initialise(guild.GetLanguage().value_or(std::string()), guild.GetPlayStyle(),
                                 guild.GetNumPlayers(), maxPlayers);
}

void SearchGuildEntry::OnClickEntry() {
    if (guildManager == nullptr) return;
    guild_browser::ShowIf(loadingSnake, true);
    std::weak_ptr<bool> alive = alive_;
    // The card may be destroyed by a list refresh while the details load, hence the alive check
    // before loadingSnake is touched.
    guildManager->GetGuild(guildId, [this, alive](const IDetailGuildResultNode* result) {
        auto living = alive.lock();
        if (!living || !*living) return;
        guild_browser::ShowIf(loadingSnake, false);
        if (result == nullptr) return;
        if (!IsGuildSuccess(result)) {
            GuildErrorMenu::Create(result->guildError());
            return;
        }
        const IDetailGuildNode* node = result->GetGuild();
        const auto& open = GuildBrowserServices::Get().openGuildInfo;
        if (node == nullptr || !open) return;
        // This guild lives only until the callback ends, so the function behind openGuildInfo must
        // not keep the reference.
        const guilds::Guild guild(*node);
        open(guild);
    });
}

}  // namespace brenmoor
