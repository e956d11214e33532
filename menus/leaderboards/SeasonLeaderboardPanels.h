#pragma once
// The leaderboard screen's panels: the ranked list of one board, the season and all-time tabs
// of the global and regional boards, and the hall of fame of past seasons.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Toggle;
class Transform;
}  // namespace engine
class BaseLeaderboardController;
class CardSeasonManager;
class FlagDescription;
class FrameTimer;
class IFriendsData;
class GlobalLeaderboardController;
class HallOfFameLeaderboardResultNode;
class HallOfFameLeaderboardSeasonNode;
class ILeaderboardState;
class SocialLeaderboardNode;
class SocialLeaderboardResultNode;

// What the leaderboard screen reaches of the game; the composition root fills it.
struct LeaderboardServices {
    std::function<GlobalLeaderboardController*()> globalController;
    std::function<BaseLeaderboardController*()> regionalController;
    std::function<CardSeasonManager*()> cardSeasonManager;
    std::function<BaseLeaderboardController*()> friendsController;
    std::function<IFriendsData*()> friends;
    // The local user's flag; none without a profile.
    std::function<const FlagDescription*()> localUserFlag;
    // The time the current frame has used, for lists built over frames.
    std::function<const FrameTimer*()> frameTimer;

    static LeaderboardServices& Get() {
        static LeaderboardServices services;
        return services;
    }
};

// A board's rows are built over frames: the build yields to the next frame once the current
// one has used `FRAME_BUDGET_MS`.
class BaseTokenLeaderboardPanel : public engine::Component {
public:
    static constexpr long FRAME_BUDGET_MS = 100;

    std::vector<std::string> entryTemplates;
    engine::ScrollRect* scrollRect = nullptr;

    virtual void Initialize() { SetLeaderboard(nullptr); }
    virtual void SetLeaderboard(const SocialLeaderboardResultNode* leaderboard);
    virtual bool ShouldDestroyEntry(const engine::GameObject& child) const;
    // Whether the last board's rows are all made.
    bool isBuilt() const { return built_; }

private:
    engine::Routine BuildRows(std::vector<const SocialLeaderboardNode*> scores);
    engine::RoutineHandle build_;
    bool built_ = true;
};

class BaseSeasonLeaderboardPanel : public engine::Component {
public:
    engine::Toggle* allTimeToggle = nullptr;
    engine::Text* seasonTabLabel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    BaseTokenLeaderboardPanel* tokenLeaderboardPanel = nullptr;
    ILeaderboardState* state = nullptr;
    bool allTimeSelected = false;
    bool seasonalSelected = false;

    void OnSeasonalToggleValueChanged(bool isOn);
    void OnAllTimeToggleValueChanged(bool isOn);
    void Refresh();
    void LoadSeasonal();
    void LoadAllTime();
    void TryCancelLoad();
    void OnLoaded(const SocialLeaderboardResultNode* leaderboard);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual BaseLeaderboardController* leaderboardController() const = 0;
    virtual void ToggleBoard(bool loading);
    // A callback that reaches this panel only while it lives.
    std::function<void(const SocialLeaderboardResultNode*)> LoadedCallback();
};

class HallOfFamePanel;

class GlobalSeasonLeaderboardPanel final : public BaseSeasonLeaderboardPanel {
public:
    HallOfFamePanel* hallOfFame = nullptr;
    bool hallOfFameSelected = false;

    void OnHallOfFameToggleValueChanged(bool isOn);
    void LoadHallOfFame();
    void OnLoadHallOfFame(const HallOfFameLeaderboardResultNode* hallOfFameNode);
    void OnDisable() override;

protected:
    BaseLeaderboardController* leaderboardController() const override;
    void ToggleBoard(bool loading) override;
};

class RegionalSeasonLeaderboardPanel final : public BaseSeasonLeaderboardPanel {
protected:
    BaseLeaderboardController* leaderboardController() const override;
};

// The friends board: reloads the board shown whenever a friend is added or removed.
class FriendsSeasonLeaderboardPanel final : public BaseSeasonLeaderboardPanel {
public:
    IFriendsData* friends = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    BaseLeaderboardController* leaderboardController() const override;

private:
    engine::Subscription friendAdded_;
    engine::Subscription friendRemoved_;
};

// The friends board's ranked list; it ranks as every token board does.
class FriendsLeaderboardPanel final : public BaseTokenLeaderboardPanel {};

class HallOfFameSeasonEntry final : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Transform* entriesContainer = nullptr;
    std::vector<std::string> entryTemplates;
    engine::GameObject* emptyText = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    void Initialize(const HallOfFameLeaderboardSeasonNode& season);

private:
    engine::Routine FitAndCentre();
    engine::RoutineHandle fit_;
};

class HallOfFamePanel final : public engine::Component {
public:
    std::string seasonTemplate;
    engine::Transform* entriesContainer = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    void SetLeaderboards(const HallOfFameLeaderboardResultNode& hallOfFame);
};

// Hides its object when there is no previous season.
class HallOfFameVisibility final : public engine::Component {
public:
    void Awake() override;
};

// The regional board's tab: shows the local user's flag.
class RegionalLeaderboardTab final : public engine::Component {
public:
    engine::Transform* flagContainer = nullptr;

    void OnEnable() override;
};

// Hides its object while the current season is hidden.
class LeaderboardSeasonVisibility final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace brenmoor
