/*
 * Creates the guild manager over the services of the backend in use and connects the guild dialogs
 * to it. For an offline run it puts a forwarder between the manager and the services, so that
 * guild calls draw from a random generator of their own. The main controller owns that forwarder
 * and the manager only points to it, so the forwarder has to outlive the manager. The manager
 * reads the time of the last chat message through a callback into the controller.
 */
#include "root/GuildWiring.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/services/IGuildService.h"
#include "backend/services/IGuildValidationService.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "menus/guilds/GuildDialogs.h"
#include "net/realtime/Messenger.h"
#include "root/MainController.h"
#include "social/ChatManager.h"
#include "social/GuildManager.h"

namespace brenmoor {
namespace {

// Forwards every call, each one drawing from a generator of its own: the device's guild
// answers are made up from random draws, and seeded offline runs (and their stored frames)
// rely on the shared random stream staying as it was without guilds.
class SeparateRandomGuildServices final : public IGuildService, public IGuildValidationService {
    // Installs random_ as the random source, runs the call and puts the former source back when
    // scope is destroyed, after the result has been made. The auto return type covers calls that
    // return a request as well as those that return nothing. Only draws made before the call
    // returns are separated: a callback run inside the call uses random_, one run later uses
    // whatever source is current then.
    template <class F>
    auto Scoped(F&& call) {
        engine::ScopedRandomSource scope(random_);
        return call();
    }

    // Neither service is owned; both must outlive this object. The validation service may be null,
    // the guild service may not.
    IGuildService& guilds_;
    IGuildValidationService* validation_;
    // One generator serves all the calls and keeps its state between them, so with the fixed seed
    // the answers depend on the order and number of earlier guild calls. Adding a call shifts the
    // draws of those after it.
    engine::SeededRandom random_{2u};

public:
    SeparateRandomGuildServices(IGuildService& guilds, IGuildValidationService* validation)
        : guilds_(guilds), validation_(validation) {}
    // These two only read a stored value, so they pass straight through without changing the
    // random source.
    const std::string& registeredName() const override { return guilds_.registeredName(); }
    const std::string& baseUrl() const override { return guilds_.baseUrl(); }

    // The lambda may capture by reference, here and in the methods below, because Scoped runs it
    // before returning. The callback is moved on and must not be used here afterwards. A new
    // service method that can draw random numbers needs the same wrapping, or its draws come from
    // the shared stream.
    std::shared_ptr<IGuildRequest> FindRecommendedGuilds(const std::optional<std::string>& language, float casualRatio,
                                                         Callback<ISearchGuildsResultNode> callback) override {
        return Scoped([&] { return guilds_.FindRecommendedGuilds(language, casualRatio, std::move(callback)); });
    }
    void FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                    std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                    Callback<ISearchGuildsResultNode> callback) override {
        Scoped([&] { guilds_.FindGuilds(language, joinPolicy, playStyle, searchText, std::move(callback)); });
    }
    void GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback) override {
        Scoped([&] { guilds_.GetGuild(guildId, std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> GetGuilds(const std::vector<std::string>& guildIds,
                                             Callback<IGuildsResultNode> callback) override {
        return Scoped([&] { return guilds_.GetGuilds(guildIds, std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> GetUserGuild(const std::string& userId,
                                                Callback<IBasicGuildResultNode> callback) override {
        return Scoped([&] { return guilds_.GetUserGuild(userId, std::move(callback)); });
    }
    void GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) override {
        Scoped([&] { guilds_.GetOwnGuildInfo(std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> JoinGuild(const std::string& guildId,
                                             Callback<IOwnDetailGuildResultNode> callback) override {
        return Scoped([&] { return guilds_.JoinGuild(guildId, std::move(callback)); });
    }
    void GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) override {
        Scoped([&] { guilds_.GetGuildApplications(std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> SendGuildApplication(const std::string& guildId,
                                                        Callback<IGuildApplicationResultNode> callback) override {
        return Scoped([&] { return guilds_.SendGuildApplication(guildId, std::move(callback)); });
    }
    void AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) override {
        Scoped([&] { guilds_.AcceptGuildApplication(otherUserId, std::move(callback)); });
    }
    void RejectGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) override {
        Scoped([&] { guilds_.RejectGuildApplication(otherUserId, std::move(callback)); });
    }
    void GetGuildInvites(Callback<IGuildInvitesResultNode> callback) override {
        Scoped([&] { guilds_.GetGuildInvites(std::move(callback)); });
    }
    void SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback) override {
        Scoped([&] { guilds_.SendGuildInvite(otherUserId, std::move(callback)); });
    }
    void RejectGuildInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback) override {
        Scoped([&] { guilds_.RejectGuildInvite(guildId, std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> LeaveGuild(Callback<IBaseGuildResultNode> callback) override {
        return Scoped([&] { return guilds_.LeaveGuild(std::move(callback)); });
    }
    void UpdateGuild(const IGuild& guild) override {
        Scoped([&] { guilds_.UpdateGuild(guild); });
    }
    std::shared_ptr<IGuildRequest> RemoveGuildUser(const std::string& otherUserId,
                                                   Callback<IBaseGuildResultNode> callback) override {
        return Scoped([&] { return guilds_.RemoveGuildUser(otherUserId, std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> UpdateGuildUserRole(const std::string& otherUserId, Role role,
                                                       Callback<IDetailGuildResultNode> callback) override {
        return Scoped([&] { return guilds_.UpdateGuildUserRole(otherUserId, role, std::move(callback)); });
    }
    std::shared_ptr<IGuildRequest> HideChat(const std::string& messageId) override {
        return Scoped([&] { return guilds_.HideChat(messageId); });
    }
    std::shared_ptr<IGuildRequest> CreateGuild(const IGuild& guild,
                                               std::function<void(const IOwnDetailGuildResultNode*)> callback) override {
        // Without a validation service no request is made: the caller gets null and the callback
        // is not run.
        if (validation_ == nullptr) return nullptr;
        return Scoped([&] { return validation_->CreateGuild(guild, std::move(callback)); });
    }
    void SetDisableGuildInvites(bool value) override {
        // Without a validation service the setting is dropped silently.
        if (validation_ != nullptr) Scoped([&] { validation_->SetDisableGuildInvites(value); });
    }

};

}  // namespace

// Expects the controller's services, messenger, chat manager and clock to be set already, since
// their pointers are read once here; one replaced later would not reach this manager.
std::unique_ptr<GuildManager> CreateGuildManager(MainController& mc, const GuildDescription* guildDescription) {
    IGuildService* guilds = mc.guildService.get();
    IGuildValidationService* validation = mc.guildValidationService.get();
    // The offline user service marks a run on the device. Online, the manager gets the services
    // directly and guildManagerGuildService is left as it was.
    if (guilds != nullptr && mc.offlineUserService != nullptr) {
        auto forwarder = std::make_unique<SeparateRandomGuildServices>(*guilds, validation);
        // One object stands in for both interfaces. The validation pointer is therefore set even
        // if the controller has no validation service, and the forwarder deals with that case
        // itself.
        guilds = forwarder.get();
        validation = forwarder.get();
        // Moving the unique_ptr leaves the object where it is, so the two pointers taken above
        // stay valid. A second call destroys the earlier forwarder, so a manager built on it must
        // no longer be used.
        mc.guildManagerGuildService = std::move(forwarder);
    }
    auto manager = std::make_unique<GuildManager>(mc, guilds, validation, mc.messenger.get(), mc.chatManager.get(),
                                                  mc.gameDateTime, guildDescription);
    // The time is read anew whenever the manager asks, not fixed at creation. The lambda holds the
    // controller by reference, so the controller must outlive the manager.
    manager->SetLastReceivedMessageTimeSource([&mc] { return LastGuildChatMessageTime(mc); });
    return manager;
}

std::optional<DateTime> LastGuildChatMessageTime(MainController& mainController) {
    // Without a chat line held the channel is subscribed from the current time.
    return mainController.chatManager ? mainController.chatManager->lastReceivedMessageTime() : std::nullopt;
}

void InstallGuildDialogs() {
    if (engine::Engine::HasCurrent()) RegisterGuildDialogTemplates();
    // Only this field is set and the rest of the shared object is left alone, because
    // InstallGuildInfo puts its openGuildInfo there; the two can run in either order.
    GuildDialogServices::Get().guildManager = []() -> GuildManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildManager.get() : nullptr;
    };
}

}  // namespace brenmoor
