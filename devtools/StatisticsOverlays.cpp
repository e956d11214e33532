/*
 * Fills the debug overlays and small labels with figures from the running match, the account and
 * the shop. The overlays look the match's objects up again on each Update and then write their
 * texts, with "n/a" for telemetry figures that have no value. The bandwidth overlay also keeps the
 * last byte totals and turns their differences into rates. Labels that subscribe to events or run
 * an animation do so while enabled and let go on disable. The product-id labels share one static
 * switch, template and list among all rows, which CreateLabel reads and the labels' destroy event
 * keeps current.
 */
#include "devtools/StatisticsOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/time/GameDateTime.h"
#include "core/utils/ConnectionUtils.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"
#include "devtools/DebugMenu.h"
#include "devtools/NetworkFaultDebugEntries.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Clipboard.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "net/realtime/IGameClient.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace statistics_overlays_text {

// Lets callers pass text fields that were not set: a null one is skipped, so an overlay can do
// without some of its figures.
void Write(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

// The value is widened to double before it reaches snprintf, so `format` must use a floating
// conversion; %d would be undefined behaviour. The label "RTT median" with 42.4 and "%.0f ms"
// gives "RTT median: 42 ms", and with no value "RTT median: n/a".
template <typename T>
std::string Figure(const char* label, const std::optional<T>& value, const char* format) {
    if (!value) return std::string(label) + ": n/a";
    char buffer[96];
    // A longer text is cut to 95 characters and the terminator instead of running past the buffer.
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(*value));
    return std::string(label) + ": " + buffer;
}

// For figures that always exist. Wrapping the value in an optional picks the template above, so
// both share one layout.
std::string Figure(const char* label, double value, const char* format) {
    return Figure(label, std::optional<double>(value), format);
}

// Scales by 1000, not 1024: 2500 becomes 2.5. An empty value stays empty, so Figure still prints
// "n/a" for it.
template <typename T>
std::optional<double> Thousandths(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value) / 1000.0;
}

GamePerformanceAnalytics* CurrentTelemetry() {
    // Null without a controller, which the Refresh methods turn into "n/a" figures.
    return GameController::instance != nullptr ? GameController::instance->performanceAnalytics() : nullptr;
}

}  // namespace statistics_overlays_text

using statistics_overlays_text::Figure;
using statistics_overlays_text::Write;

// ---- overlays ----

void BaseStatistics::Awake() { gameObject().SetActive(false); }

// Reads both pointers again on every call, so an overlay left open moves on to the next match and
// holds null when no manager is found.
void BaseStatistics::FollowGame() {
    gameManager = NetworkDebugServices::Get().CurrentGameManager();
    game = gameManager != nullptr ? gameManager->game() : nullptr;
}

FramerateStatistics* FramerateStatistics::instance = nullptr;

void FramerateStatistics::ToggleActive() {
    // Does nothing before an overlay has registered itself in Awake or after that one is
    // destroyed.
    if (instance == nullptr) return;
    instance->gameObject().SetActive(!instance->gameObject().activeSelf());
}

bool FramerateStatistics::IsActive() { return instance != nullptr && instance->gameObject().activeSelf(); }

void FramerateStatistics::Awake() {
    // Registered although the base Awake then hides the object: ToggleActive needs this pointer to
    // show it again.
    instance = this;
    BaseStatistics::Awake();
}

void FramerateStatistics::OnDestroy() {
    // Only the registered overlay clears the pointer. If a newer one has taken its place,
    // destroying the older must not unregister it.
    if (instance == this) instance = nullptr;
}

void FramerateStatistics::Update() {
    FollowGame();
    gamePerformanceAnalytics = statistics_overlays_text::CurrentTelemetry();
    Refresh();
}

void FramerateStatistics::Refresh() {
    const GamePerformanceAnalytics* t = gamePerformanceAnalytics;
    // A typed empty value, so that both arms of the conditionals below agree on an optional float;
    // the FPS average pairs with an empty optional double instead.
    const auto none = std::optional<float>();
    Write(fpsAverage, Figure("FPS average", t ? t->GetFpsAverage() : std::optional<double>(), "%.1f"));
    Write(fpsAverageLastFrames,
          Figure("FPS last frames", t ? std::optional<float>(t->GetFpsAverageLastFrames()) : none, "%.1f"));
    Write(fpsMedian, Figure("FPS median", t ? t->GetFpsMedian() : none, "%.1f"));
    Write(fpsP95, Figure("FPS 95%", t ? t->GetFpsP95() : none, "%.1f"));
    // In the format, %% prints a single percent sign: 2.5 shows as "2.5%".
    Write(frozenFramesPercentage,
          Figure("Frozen frames", t ? std::optional<float>(t->GetFrozenFramesPercentage()) : none, "%.1f%%"));
    Write(inputLatencyMedian, Figure("Input latency median", t ? t->GetInputLatencyMedian() : none, "%.0f ms"));
    Write(inputLatencyP95, Figure("Input latency 95%", t ? t->GetInputLatencyP95Median() : none, "%.0f ms"));
}

void NetworkStatistics::Update() {
    FollowGame();
    gamePerformanceAnalytics = statistics_overlays_text::CurrentTelemetry();
    Refresh();
}

void NetworkStatistics::Refresh() {
    using statistics_overlays_text::Thousandths;
    const GamePerformanceAnalytics* t = gamePerformanceAnalytics;
    const auto none = std::optional<float>();
    Write(rttMedianLastPackets, Figure("RTT last packets", t ? t->GetRttMedianLastPackets() : none, "%.0f ms"));
    Write(rttMedian, Figure("RTT median", t ? t->GetRttMedian() : none, "%.0f ms"));
    Write(rttP95Max, Figure("RTT 95% max", t ? t->GetRttP95Max() : none, "%.0f ms"));
    Write(sleepMedianLastPackets, Figure("Server sleep", t ? t->GetSleepMedianLastPackets() : none, "%.0f ms"));
    // The getter's figure is shown in thousands: 12500 reads "12.50 kB/s".
    Write(downloadBandwidthMedian,
          Figure("Download median", Thousandths(t ? t->GetDownloadBandwidthMedian() : none), "%.2f kB/s"));
    Write(downloadBandwidthP95,
          Figure("Download 95%", Thousandths(t ? t->GetDownloadBandwidthP95() : none), "%.2f kB/s"));
    Write(uploadBandwidthMedian,
          Figure("Upload median", Thousandths(t ? t->GetUploadBandwidthMedian() : none), "%.2f kB/s"));
    Write(uploadBandwidthP95, Figure("Upload 95%", Thousandths(t ? t->GetUploadBandwidthP95() : none), "%.2f kB/s"));
    Write(packetLossMedian, Figure("Packet loss median", t ? t->GetPacketLossMedian() : none, "%.1f%%"));
    Write(packetLossP95, Figure("Packet loss 95%", t ? t->GetPacketLossP95() : none, "%.1f%%"));
    // Does not come from the telemetry, so it is shown without a match too.
    Write(networkType, std::string("Network: ") + std::string(engine::EnumName(ConnectionUtils::GetConnectionType())));
}

void BandwidthStatistics::Update() {
    FollowGame();
    IGameClient* current = NetworkDebugServices::Get().CurrentGameClient();
    // The remembered client is only compared here, not dereferenced, since it may belong to a
    // match that is over.
    if (current != client) {
        // Another match: its totals start from what it has, not from the last one's.
        client = current;
        // Without this baseline a client already at 50000 bytes would have them all counted as one
        // frame's traffic.
        previousBytesSent = client != nullptr ? client->bytesSent() : 0;
        previousBytesReceived = client != nullptr ? client->bytesReceived() : 0;
    }
    // The unscaled delta keeps the rates in real time even when the game's time scale changes.
    if (client != nullptr) Sample(engine::Time::unscaledDeltaTime(), client->bytesSent(), client->bytesReceived());
    // Runs without a client too. Once the client is gone the totals read 0, cleared by the branch
    // above, and the rates get no new samples.
    Refresh();
}

void BandwidthStatistics::Sample(float deltaTime, std::int64_t bytesSent, std::int64_t bytesReceived) {
    const auto Delta = [](std::int64_t now, std::int64_t before) {
        // The difference is narrowed to int, so it is clamped first: from 1000 to 1600 gives 600,
        // a total that went backwards gives 0, and a huge jump stops at 2147483647.
        return static_cast<int>(std::clamp<std::int64_t>(now - before, 0, 0x7fffffff));
    };
    downstreamPerSecond.AddSample(deltaTime, Delta(bytesReceived, previousBytesReceived));
    upstreamPerSecond.AddSample(deltaTime, Delta(bytesSent, previousBytesSent));
    // Stored only after both samples, which need the earlier totals. Refresh prints these same
    // fields as the totals.
    previousBytesSent = bytesSent;
    previousBytesReceived = bytesReceived;
}

void BandwidthStatistics::Refresh() {
    // Rates are in bits and totals in bytes: 2500 bytes per second show as "20.00 kbit/s", while a
    // total of 2500 bytes shows as "2.50 kB".
    Write(bandwithDownstreamPerSec, Figure("Down", downstreamPerSecond.GetBitsPerSecond() / 1000.0, "%.2f kbit/s"));
    Write(bandwithUpstreamPerSec, Figure("Up", upstreamPerSecond.GetBitsPerSecond() / 1000.0, "%.2f kbit/s"));
    Write(bandwithDownstream, Figure("Down total", static_cast<double>(previousBytesReceived) / 1000.0, "%.2f kB"));
    Write(bandwithUpstream, Figure("Up total", static_cast<double>(previousBytesSent) / 1000.0, "%.2f kB"));
}

void DebugSnakeText::Update() {
    FollowGame();
    gameController = GameController::instance;
    snakeManager = gameController != nullptr ? gameController->snakeManager() : nullptr;
    if (gameController == nullptr) return;
    // With no local snake Describe gives nothing and the last text stays on show.
    if (std::optional<std::string> shown = Describe(snakeManager, gameController->pelletCountCumulative))
        Write(text, *shown);
}

std::optional<std::string> DebugSnakeText::Describe(const SnakeManager* snakeManager,
                                                    std::uint32_t pelletCountCumulative) {
    if (snakeManager == nullptr) return std::nullopt;
    const SnakeView* snake = snakeManager->localPlayerSnake();
    // The chain can break at each link: no manager, no local snake, or a view without a model.
    const SnakeModel* model = snake != nullptr ? snake->model() : nullptr;
    if (model == nullptr) return std::nullopt;
    char buffer[160];
    // The arguments must match the format in order and type: three doubles, then the unsigned
    // cumulative count.
    std::snprintf(buffer, sizeof buffer, "Length: %.2f \nWidth: %.2f \nPellets:\n %.0f / %u",
                  static_cast<double>(model->targetLength), static_cast<double>(model->colliderRadius()),
                  static_cast<double>(model->pelletCount()), pelletCountCumulative);
    return std::string(buffer);
}

// ---- labels ----

void GameDateTimeLabel::Awake() { formatPattern = "dd/MM/yyyy HH:mm:ss"; }

void GameDateTimeLabel::Update() {
    if (GameDateTime::instance == nullptr) return;
    Show(GameDateTime::instance->NowUtc());
}

void GameDateTimeLabel::Show(DateTime utcNow) {
    // Rewrites the text only once the time has moved by more than a second, in either direction,
    // so a clock set back is shown as well. previousDateTime changes only with a write, so small
    // steps add up until they pass the limit.
    if (std::llabs(utcNow.ticks - previousDateTime.ticks) <= TimeSpan::TicksPerSecond) return;
    previousDateTime = utcNow;
    Write(time, Format(utcNow));
}

std::string GameDateTimeLabel::Format(DateTime value) {
    char buffer[48];
    // Zero padding keeps the text's width steady as the time runs: 7 hours, 5 minutes and 9
    // seconds give "07:05:09".
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", value.Day(), value.Month(), value.Year(),
                  value.Hour(), value.Minute(), value.Second());
    return buffer;
}

StackableComponent* ExpLabel::PlayerLevelStack() const {
    BrenmoorLocalUser* user = DebugMenuServices::Get().LocalUser();
    // A user without a menu controller counts as not ready, and the label then does not subscribe.
    if (DebugMenuServices::Get().Controller() == nullptr || user == nullptr) return nullptr;
    PlayerLevelItem* item = user->playerLevelItem();
    return item != nullptr ? item->stackableComponent() : nullptr;
}

void ExpLabel::Write() { statistics_overlays_text::Write(expValueText, "0"); }

void ExpLabel::OnEnable() {
    Write();
    if (StackableComponent* stack = PlayerLevelStack()) {
        // Remembered so that OnDisable can tell whether the handler id belongs to the stack it
        // finds then.
        subscribed_ = stack;
        countUpdated_ = stack->CountUpdatedEvent.Add([this] { Write(); });
    }
}

void ExpLabel::OnDisable() {
    StackableComponent* stack = PlayerLevelStack();
    // A handler id means something only to the event that gave it, so a different stack is left
    // alone. The remembered pointer is compared but not dereferenced.
    if (stack != nullptr && stack == subscribed_) stack->CountUpdatedEvent.Remove(countUpdated_);
    subscribed_ = nullptr;
    countUpdated_ = 0;
}

void GraphicsAPILabel::Start() { Write(graphicsAPI, "Graphics API: " + GraphicsApiName()); }

std::string GraphicsAPILabel::GraphicsApiName() { return "OpenGL"; }

void UserIdLabel::OnEnable() {
    // The local user's id once the account is loaded.
    BrenmoorLocalUser* user = DebugMenuServices::Get().LocalUser();
    Write(userIdText, "User ID: " + (user != nullptr ? user->userId : std::string()));
}

void UserIdLabel::OnDisable() {
    if (feedbackAnimationSequence) {
        // The member is given up before Kill runs, so a callback fired by it does not meet the old
        // sequence there.
        auto running = std::move(feedbackAnimationSequence);
        running->Kill(true);
    }
}

void UserIdLabel::CopyUserId() {
    BrenmoorLocalUser* user = DebugMenuServices::Get().LocalUser();
    engine::Clipboard::SetText(user != nullptr ? user->userId : std::string());
    engine::Log::Info("Copied user ID");
    PlayFeedbackAnimation();
}

void UserIdLabel::SetupCopyFeedbackObject() {
    if (copyFeedbackText == nullptr) return;
    copyFeedbackText->gameObject().SetActive(true);
    // An animation cut off midway leaves the text at whatever scale it had reached, so each run
    // starts from full size.
    copyFeedbackText->gameObject().transform().SetLocalScale(glm::vec3(1.0f));
}

void UserIdLabel::PlayFeedbackAnimation() {
    // Copying again during the feedback restarts it. The running sequence has to go first, or two
    // would drive the same scale.
    if (feedbackAnimationSequence) {
        auto running = std::move(feedbackAnimationSequence);
        running->Kill(false);
    }
    if (copyFeedbackText == nullptr) return;
    // The steps below hold raw pointers and `this`, so the sequence must not outlive the label or
    // its feedback text.
    engine::Transform* target = &copyFeedbackText->gameObject().transform();
    engine::GameObject* feedback = &copyFeedbackText->gameObject();
    // The settings are copied, so a change during a running animation takes effect at the next
    // one.
    const float duration = animationDuration;
    const float vibrato = static_cast<float>(animationVibrato);
    const float elasticity = std::clamp(animationElasticity, 0.0f, 1.0f);
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendCallback([this] { SetupCopyFeedbackObject(); });
    // A punch of 1.1 on every axis: swings that die out by the end, the back-swings scaled
    // by the elasticity.
    sequence->Append(engine::Tweens::Value(0.0f, 1.0f, duration, [target, vibrato, elasticity](float t) {
        // The vibrato counts half-swings: 10 gives five forward and five back. The factor 1 - t
        // shrinks them until the scale is back at 1.
        const float swing = std::sin(t * vibrato * 3.14159265f) * (1.0f - t);
        // With elasticity 0.5, a swing of 0.4 gives a scale of 1.44, and one of -0.4 is halved to
        // -0.2 and gives 0.78.
        const float amount = 1.1f * (swing < 0.0f ? swing * elasticity : swing);
        target->SetLocalScale(glm::vec3(1.0f + amount));
    }));
    // The text stays up for this interval after the punch, and the completion then hides it.
    sequence->AppendInterval(3.0f);
    sequence->OnComplete([feedback] { feedback->SetActive(false); });
    // Kept so that the next copy or OnDisable can kill it.
    feedbackAnimationSequence = sequence;
}

void BattlePassDebug::Awake() { gameObject().SetActive(false); }

void BattlePassDebug::Refresh(const BattlePassItem& battlePass) {
    // An item without a level description shows as level 0.
    const int level = battlePass.levelDescription != nullptr ? battlePass.levelDescription->level : 0;
    Write(levelText, "Level: " + std::to_string(level));
    // GetCount cannot be called on a const item, so the constness is cast away for this call.
    Write(xpText, "XP: " + std::to_string(const_cast<BattlePassItem&>(battlePass).GetCount()));
}

// ---- the product-id labels ----

std::string ToggleSkuIdLabelDebugEntry::sharedLabelTemplate;
std::vector<engine::GameObject*> ToggleSkuIdLabelDebugEntry::spawnedLabels;
// Static, so a row that is enabled later shows the earlier choice and CreateLabel follows it
// whichever row set it.
bool ToggleSkuIdLabelDebugEntry::isOn = false;

void ToggleSkuIdLabelDebugEntry::Awake() {
    // The first row with a template sets it for all; later rows do not replace it.
    if (sharedLabelTemplate.empty()) sharedLabelTemplate = labelTemplate;
}

void ToggleSkuIdLabelDebugEntry::OnEnable() {
    if (toggle == nullptr) return;
    // Set without notifying and before subscribing, so restoring the switch does not run OnToggle.
    toggle->SetIsOnWithoutNotify(isOn);
    toggled_ = toggle->onValueChanged.Add([this](bool value) { OnToggle(value); });
}

void ToggleSkuIdLabelDebugEntry::OnDisable() {
    // An id of 0 marks a row that is not subscribed.
    if (toggle != nullptr && toggled_ != 0) toggle->onValueChanged.Remove(toggled_);
    toggled_ = 0;
}

void ToggleSkuIdLabelDebugEntry::OnToggle(bool value) {
    isOn = value;
    if (!value) {
        // Moved out before the destroy calls, because each label's destroy event erases from
        // spawnedLabels, and erasing from the list being walked would break the loop.
        std::vector<engine::GameObject*> labels = std::move(spawnedLabels);
        spawnedLabels.clear();
        for (engine::GameObject* label : labels) engine::Destroy(label);
        return;
    }
    // Switching on finds the entries and leaves them as they are: labels come with CreateLabel.
    (void)engine::FindObjectsOfType<IapShopEntry>(true);
}

void ToggleSkuIdLabelDebugEntry::CreateLabel(const PurchasableDescription* purchasable,
                                             engine::Transform* parentTransform) {
    // Gives null for other kinds of purchasable and for a null one, so only in-app purchases get a
    // label.
    const auto* iap = dynamic_cast<const IapDescription*>(purchasable);
    if (!isOn || iap == nullptr || parentTransform == nullptr || sharedLabelTemplate.empty()) return;
    engine::GameObject* label = engine::Templates::Get().TryInstantiate(sharedLabelTemplate, parentTransform);
    if (label == nullptr) return;
    if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->text = iap->skuId + "-" + iap->name;
    // Keeps spawnedLabels from holding pointers to labels that were destroyed by something other
    // than the switch.
    if (auto* destroyed = label->GetComponent<OnSceneObjectDestroyedEvent>())
        destroyed->onSceneObjectDestroyed.Add(&ToggleSkuIdLabelDebugEntry::OnLabelObjectDestroyed);
    spawnedLabels.push_back(label);
}

void ToggleSkuIdLabelDebugEntry::OnLabelObjectDestroyed(engine::GameObject* labelObject) {
    // Goes by address and does nothing for a label no longer listed, as when OnToggle has already
    // emptied the list.
    std::erase(spawnedLabels, labelObject);
}

}  // namespace brenmoor
