// The guild finder's search list; apart from the rest of the browser because it reads the
// guild form widgets (the query field and the filter pickers).
#include <optional>
#include <string>

#include "core/localization/ILocalization.h"
#include "engine/ui/Toggle.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildForms.h"
#include "social/GuildManager.h"
#include "ui/widgets/SharedWidgets.h"

namespace brenmoor {

namespace guild_browser_search {
namespace {

// The text without white space at either end.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    // For two blanks, "elf kin" and one more blank, first is 2 and the last kept position is 8, so
    // 8 - 2 + 1 = 7 characters are taken.
    const std::size_t first = text.find_first_not_of(blanks);
    // A text of blanks alone has no first position, and substr would throw for npos.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace
}  // namespace guild_browser_search

void SearchGuildsPanel::Start() {
    if (queryInputField != nullptr)
        queryInputField->Initialise(0, guildManager != nullptr ? guildManager->nameMaxLength() : 0, std::string());
    if (extraFilters != nullptr) extraFilters->Initialise(true, true, true, true, {JoinPolicy::Private});
    ShowLoading(true);
    const ILocalization* localization = ILocalization::instance();
    AskRecommended(localization != nullptr ? localization->languageCode() : std::string(),
                   GuildManager::SEARCH_GUILDS_CASUAL_RATIO);
}

void SearchGuildsPanel::OnClickSearch() {
    if (queryInputField != nullptr) {
        // The field is refreshed before valid() is read. An invalid text ends the click here,
        // before the loading cover goes up, so the present list stays.
        queryInputField->Refresh();
        if (!queryInputField->valid()) return;
    }
    if (extraFiltersTab != nullptr && extraFiltersTab->toggle != nullptr) extraFiltersTab->toggle->SetIsOn(false);
    ShowLoading(true);
    const std::string language = extraFilters != nullptr ? extraFilters->anySelectedLanguage() : std::string();
    const std::optional<JoinPolicy> joinPolicy =
        extraFilters != nullptr ? extraFilters->anySelectedJoinPolicy() : std::nullopt;
    const std::optional<PlayStyle> playStyle = extraFilters != nullptr ? extraFilters->anySelectedPlayStyle() : std::nullopt;
    const std::string text =
        guild_browser_search::Trimmed(queryInputField != nullptr ? queryInputField->value() : std::string());
    // One criterion is enough for a real search. A text of blanks was trimmed to nothing above and
    // does not count as one.
    if (!language.empty() || joinPolicy.has_value() || playStyle.has_value() || !text.empty()) {
        if (guildManager == nullptr) return;
        CancelPending();
        // The counter is shared with AskRecommended, so a newer query of either kind outdates the
        // older one. No handle is kept for this search, which leaves the generation test as the
        // means to drop its late answer.
        const int generation = ++queryGeneration_;
        std::weak_ptr<bool> alive = alive_;
        guildManager->FindGuilds(language, joinPolicy, playStyle, text,
                                 [this, alive, generation](const ISearchGuildsResultNode* result) {
            auto living = alive.lock();
            if (!living || !*living || generation != queryGeneration_) return;
            RefreshEntries(result);
        });
        return;
    }
    // Without criteria the language is passed empty, unlike in Start, which asks with the
    // interface language.
    AskRecommended(std::string(), GuildManager::SEARCH_GUILDS_CASUAL_RATIO);
}

}  // namespace brenmoor
