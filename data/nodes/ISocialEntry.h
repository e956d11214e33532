#pragma once
// What lists of players show of one: avatar, flag, ids, name and the Facebook choices.
#include <cstdint>
#include <optional>
#include <string>

namespace brenmoor {

class AvatarDescription;
class FlagDescription;

class ISocialEntry {
public:
    virtual ~ISocialEntry() = default;
    virtual const AvatarDescription* avatar() const = 0;
    virtual const FlagDescription* flag() const = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetName() const = 0;
    virtual bool GetUseFacebookAvatar() const = 0;
    virtual bool GetUseFacebookName() const = 0;
    virtual std::string GetFacebookId() const = 0;
};

class ISocialLeaderboardEntry : public virtual ISocialEntry {
public:
    virtual int32_t GetPoints() const = 0;
};

/// What an entry shows, copied, for a holder that outlives the list the entry came from (a board may
/// reload and drop its rows while a menu or a row still shows one).
class SocialEntryCopy : public virtual ISocialEntry {
public:
    explicit SocialEntryCopy(const ISocialEntry& entry);
    const AvatarDescription* avatar() const override { return avatar_; }
    const FlagDescription* flag() const override { return flag_; }
    std::string GetUserId() const override { return userId_; }
    std::string GetName() const override { return name_; }
    bool GetUseFacebookAvatar() const override { return useFacebookAvatar_; }
    bool GetUseFacebookName() const override { return useFacebookName_; }
    std::string GetFacebookId() const override { return facebookId_; }

private:
    const AvatarDescription* avatar_;
    const FlagDescription* flag_;
    std::string userId_, name_, facebookId_;
    bool useFacebookAvatar_, useFacebookName_;
};

class SocialLeaderboardEntryCopy final : public SocialEntryCopy, public ISocialLeaderboardEntry {
public:
    explicit SocialLeaderboardEntryCopy(const ISocialLeaderboardEntry& entry)
        : SocialEntryCopy(entry), points_(entry.GetPoints()) {}
    int32_t GetPoints() const override { return points_; }

private:
    int32_t points_;
};

}  // namespace brenmoor
