#pragma once
// The support mail: its subject and footer carry what support staff need to find the player,
// and never the player's stored credential.
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

class BrenmoorLocalUser;
class VipManager;

// The guild a player is in, as the footer shows it.
struct SupportGuild {
    std::string id;
    std::string name;
};

// What the support mail is written from: the main controller's managers and the support
// address of the application's configuration.
struct SupportMailContext {
    std::string supportEmailAddress;
    const VipManager* vipManager = nullptr;
    const BrenmoorLocalUser* localUser = nullptr;
    std::optional<SupportGuild> guild;
};

class BrenmoorEmailUtils {
public:
    static void OpenEmailComposerForSupport(std::string_view subject, std::string_view body,
                                            const SupportMailContext& context);
    // Product name, " - ", the subject, "(VIP) " when confirmed, and "(<language code>)".
    static std::string CreateEmailSupportSubjectText(std::string_view baseSubject, const VipManager* vipManager);
    static std::string CreateEmailSupportFooterText(std::string_view baseFooter, const BrenmoorLocalUser* localUser,
                                                    const std::optional<SupportGuild>& guild);
};

}  // namespace brenmoor
