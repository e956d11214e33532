// Backend answers: any body through the transport's parser into the result classes of the
// requests (a node of the asked class always comes back), written and read again; public
// profile answers also decode their binary profiles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/nodes/GuildResultNodes.h"
#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "backend/requests/WebService.h"
#include "engine/Log.h"

using namespace brenmoor;

namespace {
const engine::ClassInfo* const ResultClasses[] = {
    &engine::ClassOf<ServerResultNode>(),
    &engine::ClassOf<UserResultNode>(),
    &engine::ClassOf<SocialsResultNode>(),
    &engine::ClassOf<LobbyTokenResponse>(),
    &engine::ClassOf<GrantGameRewardsValidationResultNode>(),
    &engine::ClassOf<OwnGuildSummaryResultNode>(),
    &engine::ClassOf<PresencesResultNode>(),
    &engine::ClassOf<HallOfFameLeaderboardResultNode>(),
    &engine::ClassOf<OtherAccountResultNode>(),
    &engine::ClassOf<SwitchAccountResultNode>(),
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    // The first byte picks the class; the rest is the body.
    const engine::ClassInfo& cls = *ResultClasses[data[0] % (sizeof(ResultClasses) / sizeof(ResultClasses[0]))];
    engine::HttpResponse response;
    response.outcome = engine::HttpOutcome::Success;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<ServerResultNode> node = WebService::ParseResult(response, cls);
    if (!node || !node->GetClassInfo().IsA(cls)) __builtin_trap();
    const std::string written = node->ToJSONString();
    response.body = written;
    std::unique_ptr<ServerResultNode> again = WebService::ParseResult(response, cls);
    if (!again || again->HasError() != node->HasError()) __builtin_trap();
    if (auto* socials = dynamic_cast<SocialsResultNode*>(node.get())) {
        if (socials->DeserializeBinary()) (void)socials->ToJSONString();
    }
    if (auto* guild = dynamic_cast<BaseGuildResultNode*>(node.get())) (void)guild->guildError();
    return 0;
}
