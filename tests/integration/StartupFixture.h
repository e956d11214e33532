#pragma once
// The application started as the engine starts it, with a scripted backend.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendStandIn.h"
#include "backend/WebServiceRequestManager.h"
#include "backend/services/IMatchmakerService.h"
#include "backend/services/IWebService.h"
#include "core/app/GameActionQueue.h"
#include "core/app/LoadingProgress.h"
#include "core/app/ManagerJournal.h"
#include "core/app/RuntimePlatform.h"
#include "core/time/GameDateTime.h"
#include "core/utils/DebugUtils.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/FeatureFlagsDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TutorialItems.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "data/saves/prefs/AppPrefs.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/render/Display.h"
#include "engine/ui/UiRenderer.h"
#include "menus/ErrorMenus.h"
#include "net/realtime/Messenger.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
#include "root/MainController.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/AnalyticsUtils.h"
#include "menus/offerwall/TapJoyManager.h"
#include "social/FriendsManager.h"
#include "support/ScopedTempDir.h"
#include "support/TestPaths.h"

namespace brenmoor::testing {

// Answers "get or create the user" as scripted: the first `failures` calls fail.
class ScriptedBackend final : public IBackendStandIn {
public:
    int failures = 0;
    std::string error = "ServerError";
    bool sandbox = false;
    double serverAheadSeconds = 0.0;
    int calls = 0;

    UserResultNode GetOrCreateUser(const std::string& analyticsId) override {
        ++calls;
        lastAnalyticsId = analyticsId;
        UserResultNode result;
        if (calls <= failures) {
            result.error = error;
            return result;
        }
        result.isSandbox = sandbox;
        result.serverTime = DateTime::UtcNow().AddSeconds(serverAheadSeconds).ToUnixMilliseconds();
        result.userNode = std::make_unique<LocalUserNode>();
        result.userNode->userId = "user-1";
        result.userNode->items.emplace();
        return result;
    }
    std::string lastAnalyticsId;
};

struct Startup : ::testing::Test {
    Startup() : dataDir(tempDir_.path()), engine(Settings(dataDir)) {
        Prefs::CloseStore();
        engine::PlatformRuntime::Reset();
        ManagerJournal::Clear();
        ManagerJournal::Enable(true);
        DescriptionDatabase::SetInstance(nullptr);
        SaveDataCorruptionMenu::ResetForTesting();
        // The frame of the last accepted click is the process's, the frame count the engine's:
        // each case's engine counts from 0 again, so an earlier case's click would take the
        // first click of the frame of the same number here.
        PointerClickFrame::ResetForTesting();
        // The analytics events kept for reading are the process's too: a case reads its own.
        AnalyticsUtils::ClearSentEvents();
        auto scripted = std::make_unique<ScriptedBackend>();
        backend = scripted.get();
        BackendStandIn::Set(std::move(scripted));
        // Before the tutorial manager reads the user, so that it finds nothing pending.
        // Armed at each load of the loading scene (every start-up, restarts too) and listening
        // once, so that no listener of the test's own outlives the user-ready step.
        returningPlayer_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode) {
                MainController* mc = MainController::instance;
                if (scene.name() != GameConstants::APPLICATION_LOADING_SCENE || mc == nullptr || armed_) return;
                armed_ = true;
                auto id = std::make_shared<engine::HandlerId>(0);
                *id = mc->UserReadyEvent.Add([this, mc, id](BrenmoorLocalUser* user) {
                    mc->UserReadyEvent.Remove(*id);
                    armed_ = false;
                    if (!freshPlayer && user != nullptr) CompleteEveryTutorial(*user);
                });
            });
    }

    // A returning player by default: the main menu starts the level tutorial for a player who
    // has not played it. A test of a first run sets this before it launches.
    bool freshPlayer = false;
    static void CompleteEveryTutorial(BrenmoorLocalUser& user) {
        if (!DescriptionDatabase::HasInstance()) return;
        DescriptionDatabase& db = DescriptionDatabase::instance();
        const auto* stateDescription = db.FindDescription<TutorialStateItemDescription>();
        if (stateDescription == nullptr) return;
        auto* state = user.FindOrCreateItem<TutorialStateItem>(*stateDescription);
        if (state == nullptr) return;
        for (const TutorialDescription& tutorial : db.FindDescriptions<TutorialDescription>())
            if (!state->IsCompleted(&tutorial)) state->Add(tutorial);
    }

    static engine::EngineSettings Settings(const std::filesystem::path& dir) {
        engine::EngineSettings s;
        s.dataPath = dir;
        return s;
    }

    // Installs the shipped database with more links and records ("links" entries and
    // "descriptions" members as JSON text) as the run's database.
    // The shipped player level table replaced by `levels` (a JSON array), the rest of its record
    // kept; false when the text holds no table.
    static bool ReplacePlayerLevels(std::string& text, const std::string& levels) {
        const std::size_t record = text.find(R"("Items/Account/PlayerLevel": {)");
        const std::size_t key = record == std::string::npos ? record : text.find(R"("levels": [)", record);
        if (key == std::string::npos) return false;
        const std::size_t open = key + 10;
        int depth = 0;
        for (std::size_t i = open; i < text.size(); ++i) {
            if (text[i] == '[') ++depth;
            if (text[i] == ']' && --depth == 0) {
                text.replace(open, i + 1 - open, levels);
                return true;
            }
        }
        return false;
    }
    // The shipped text without its records whose address starts with `prefix` (each shipped
    // record and link is one line).
    static std::string WithoutShipped(const std::string& text, const std::string& prefix) {
        std::string out;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            const bool record = line.rfind("    \"" + prefix, 0) == 0;
            const bool link = line.find("\"path\": \"" + prefix) != std::string::npos;
            if (!record && !link) out += line + "\n";
            start = end + 1;
        }
        return out;
    }
    // The shipped record at `path` (one line) replaced by `record` (its object); false without one.
    static bool ReplaceShippedRecord(std::string& text, const std::string& path, const std::string& record) {
        const std::string key = "    \"" + path + "\": ";
        const std::size_t at = text.find("\n" + key);
        if (at == std::string::npos) return false;
        const std::size_t from = at + 1 + key.size();
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::size_t to = text[end - 1] == ',' ? end - 1 : end;
        text.replace(from, to - from, record);
        return true;
    }
    // A database text without the links of the named kinds.
    static std::string WithoutKinds(std::string text, const std::vector<std::string>& kinds) {
        for (const std::string& kind : kinds) {
            const std::string mark = "\"typeName\": \"" + kind + "\"";
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
                const std::size_t start = text.rfind("\n", at) + 1;
                const std::size_t end = text.find("\n", at);
                // The last link has no comma of its own: the one before it goes with it.
                if (text[end - 1] == ',') {
                    text.erase(start, end - start + 1);
                } else {
                    const std::size_t comma = text.rfind(',', start);
                    text.erase(comma, end - comma);
                }
            }
        }
        return text;
    }
    // The kinds of the shipped advert networks and their group.
    static std::vector<std::string> AdNetworkKinds() {
        return {"AppLovinAdProviderDescription", "FakeAdProviderDescription", "AdProviderGroupDescription"};
    }
    static DescriptionDatabase& InstallDatabase(const std::string& links = "", const std::string& records = "",
                                                const std::string& dropShippedUnder = "") {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        if (!dropShippedUnder.empty()) text = WithoutShipped(text, dropShippedUnder);
        return InstallDatabaseText(std::move(text), links, records);
    }
    // The same without the shipped links of the named kinds (their records stay unread), for
    // a road that needs the game without, say, its advert networks.
    static DescriptionDatabase& InstallDatabaseWithout(const std::vector<std::string>& shippedKinds,
                                                       const std::string& links = "",
                                                       const std::string& records = "",
                                                       const std::string& dropShippedUnder = "") {
        std::string text =
            WithoutKinds(brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), shippedKinds);
        if (!dropShippedUnder.empty()) text = WithoutShipped(text, dropShippedUnder);
        return InstallDatabaseText(std::move(text), links, records);
    }
    // `text` with the links and records added at the front of their lists, installed.
    static DescriptionDatabase& InstallDatabaseText(std::string text, const std::string& links,
                                                    const std::string& records) {
        if (!links.empty()) text.replace(text.find("\"links\": [") + 10, 0, links + ",");
        if (!records.empty()) text.replace(text.find("\"descriptions\": {") + 17, 0, records + ",");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
        return DescriptionDatabase::instance();
    }

    // The program's headless screen, the reference screen's size unless told, with the menus'
    // canvases drawn over the scene; the fixture keeps both while its frames run.
    ::testing::AssertionResult OpenScreen(std::unique_ptr<engine::Display>& display, engine::Subscription& ui,
                                          int width = engine::Screen::kReferenceSize.x,
                                          int height = engine::Screen::kReferenceSize.y, bool rasterize = false) {
        engine::DisplaySettings settings;
        settings.width = width;
        settings.height = height;
        // Frames only record their draws unless a test reads drawn pixels between pictures (a
        // preview's render texture): a picture (Display::ReadPixels) rasterises its frame.
        settings.rasterize = rasterize;
        std::string why;
        display = engine::Display::Create(engine, settings, &why);
        if (!display) return ::testing::AssertionFailure() << why;
        ui = engine::UiRenderer::Attach(display->sceneRenderer());
        return ::testing::AssertionSuccess();
    }

    void Launch() {
        RegisterApplicationScenes();
        AppLauncher::OnApplicationLoaded();
        engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE);
    }
    void Frame() {
        engine.Step(1.0f / 30.0f);
        if (AppLauncher* launcher = AppLauncher::instance(); launcher && launcher->loadingProgress)
            bar.push_back(launcher->loadingProgress->GetProgress());
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static bool AtMainMenu() {
        MainController* mc = MainController::instance;
        return mc && mc->gameActionQueue && engine::SceneManager::Get().ActiveSceneName() == "MainMenu" &&
               mc->gameActionQueue->currentGameAction() == nullptr;
    }
    std::vector<std::string> Stages() const {
        std::vector<std::string> out;
        for (const auto& r : log.Records())
            if (r.channel == "startup" && r.level == engine::LogLevel::Info) out.push_back(r.message);
        return out;
    }
    // The managers' own record: "built X" or "destroyed X" entries, names only.
    static std::vector<std::string> Journal(const std::string& what) {
        std::vector<std::string> out;
        const std::string prefix = what + " ";
        for (const auto& entry : ManagerJournal::entries())
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size()));
        return out;
    }
    static std::vector<std::string> CreatedManagers() { return Journal("built"); }
    template <typename T>
    static size_t CountEverywhere() {
        size_t n = engine::FindObjectsOfType<T>(true).size();
        for (engine::GameObject* root : engine::SceneManager::Get().DontDestroyOnLoadScene().GetRootGameObjects())
            n += root->GetComponentsInChildren<T>(true).size();
        return n;
    }
    static long IndexOf(const std::vector<std::string>& v, const std::string& s) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == s) return static_cast<long>(i);
        return -1;
    }

    // What the process holds for the application; declared before the engine so that it is
    // cleared after it: the application tears down with the engine (a running match too) and
    // still reads its descriptions and stand-ins as it goes.
    struct ProcessState {
        ~ProcessState() {
            BackendStandIn::Set(nullptr);
            DescriptionDatabase::SetInstance(nullptr);
            ManagerJournal::Enable(false);
            ManagerJournal::Clear();
            engine::PlatformRuntime::Reset();
        }
    };

    brenmoor::testing::ScopedTempDir tempDir_{"brenmoor-startup"};
    std::filesystem::path dataDir;
    ProcessState processState;
    engine::LogCapture log;
    engine::Engine engine;
    ScriptedBackend* backend = nullptr;
    std::vector<float> bar;
    engine::Subscription returningPlayer_;
    bool armed_ = false;
};

}  // namespace brenmoor::testing
