#include "menus/connection/ConnectionIndicators.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/descriptions/ConnectionIssuesDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/PrefName.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/realtime/IRealTimeService.h"

namespace brenmoor {
namespace {

template <typename T>
const T* FirstDescription() {
    return DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<T>() : nullptr;
}

template <typename T>
T* Instantiate(const char* address, engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(address, parent);
    if (object == nullptr) object = engine::GameObject::Create(address, parent);
    T* banner = object->GetComponent<T>();
    if (banner == nullptr) banner = object->AddComponent<T>();
    return banner;
}

void SwitchTo(engine::GameObject* content, bool shown) {
    if (content != nullptr && content->activeSelf() != shown) content->SetActive(shown);
}

}  // namespace

void RegisterConnectionIndicatorTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register(ConnectionWarning::PREFAB_NAME, [](engine::GameObject& root) {
        root.AddComponent<ConnectionWarning>()->content = engine::GameObject::Create("Content", &root.transform());
    });
    templates.Register(ConnectionLostWarning::PREFAB_NAME, [](engine::GameObject& root) {
        root.AddComponent<ConnectionLostWarning>()->content = engine::GameObject::Create("Content", &root.transform());
    });
}

// ---------------------------------------------------------------- figures

void RttSampleWindow::AddSample(float rtt) {
    samples_.push_back(rtt);
    while (samples_.size() > SAMPLE_COUNT) samples_.pop_front();
}

void RttSampleWindow::ResetPacketLoss(std::int32_t packetLostCount) {
    lastPacketLostCount_ = packetLostCount;
    packetLostCountTime_ = 0.0f;
}

void RttSampleWindow::UpdatePacketLoss(std::int32_t packetLostCount, float deltaTime) {
    packetLostCountTime_ += deltaTime;
    while (packetLostCountTime_ >= PACKET_LOST_WINDOW) {
        const float expected = PACKET_PER_SECOND * PACKET_LOST_WINDOW;
        lastPacketLostPercentage_ = static_cast<float>(packetLostCount - lastPacketLostCount_) / expected * 100.0f;
        lastPacketLostCount_ = packetLostCount;
        packetLostCountTime_ -= PACKET_LOST_WINDOW;
    }
}

std::optional<float> RttSampleWindow::GetRttMedianLastPackets() const {
    if (samples_.empty()) return std::nullopt;
    std::vector<float> sorted(samples_.begin(), samples_.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0f;
}

// ---------------------------------------------------------------- weak connection

ConnectionWarning* ConnectionWarning::Create(engine::Transform* playerCanvas) {
    return Instantiate<ConnectionWarning>(PREFAB_NAME, playerCanvas);
}

void ConnectionWarning::Start() {
    if (description == nullptr) description = FirstDescription<ConnectionIssuesDescription>();
    if (content != nullptr) content->SetActive(false);
}

bool ConnectionWarning::isShown() const { return content != nullptr && content->activeSelf(); }

void ConnectionWarning::DoUpdate(const IConnectionStatus* game, const IGamePerformanceFigures* analytics) {
    if (analytics == nullptr || description == nullptr || game == nullptr || !analytics->enabled() ||
        analytics->isOffline())
        return;
    const float now = engine::Time::time();
    if (now - lastUpdateTime < description->uiUpdateTime) return;
    const float age = game->GetElapsedTimeSinceLastMessageReceived();
    const float median = analytics->GetRttMedianLastPackets().value_or(0.0f);
    const float lost = analytics->lastPacketLostPercentage().value_or(0.0f);
    const bool weak = age >= description->lastMessageReceivedTimeWarning || median >= description->minRttToDisplay ||
                      lost >= description->minPacketLostPercentageToDisplay;
    const bool show = weak && age < description->lastMessageReceivedTimeError;
    if (show == isShown()) return;
    lastUpdateTime = now;
    SwitchTo(content, show);
}

// ---------------------------------------------------------------- lost connection

ConnectionLostWarning* ConnectionLostWarning::Create(engine::Transform* playerCanvas) {
    return Instantiate<ConnectionLostWarning>(PREFAB_NAME, playerCanvas);
}

void ConnectionLostWarning::Start() {
    if (description == nullptr) description = FirstDescription<ConnectionIssuesDescription>();
    if (content != nullptr) content->SetActive(false);
}

bool ConnectionLostWarning::isShown() const { return content != nullptr && content->activeSelf(); }

void ConnectionLostWarning::DoUpdate(const IConnectionStatus* game) {
    if (description == nullptr || game == nullptr || !game->isReallyOnline()) return;
    SwitchTo(content, game->GetElapsedTimeSinceLastMessageReceived() >= description->lastMessageReceivedTimeError);
}

void ConnectionLostWarning::QuitGame() {
    if (quitGame) quitGame();
}

// ---------------------------------------------------------------- round trip

void RTTIndicator::Initialize(const IRealTimeService* realTimeService) {
    service = realTimeService;
    if (description == nullptr) description = FirstDescription<RTTIndicatorDescription>();
}

Color32 RTTIndicator::ColorFor(const RTTIndicatorDescription& table, float rtt) {
    // An empty table has no colour of its own: neutral white, nothing read past it.
    if (table.thresholds.empty()) return Color32{255, 255, 255, 255};
    const IndicatorThresholds* chosen = nullptr;
    for (const IndicatorThresholds& threshold : table.thresholds)
        if (static_cast<float>(threshold.min) <= rtt && (chosen == nullptr || threshold.min >= chosen->min))
            chosen = &threshold;
    return chosen != nullptr ? chosen->color : table.thresholds.front().color;
}

void RTTIndicator::Update() {
    if (service == nullptr) return;
    const std::optional<float> rtt = service->rtt();
    if (!rtt) return;
    if (value != nullptr) value->text = std::to_string(static_cast<long long>(std::nearbyint(*rtt)));
    if (description == nullptr) return;
    const Color32 color = ColorFor(*description, *rtt);
    if (indicator != nullptr)
        indicator->color = glm::vec4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

// ---------------------------------------------------------------- in the match

engine::Event<bool> RttIndicatorInGame::onIsDisplayedChanged;
std::function<const IRealTimeService*()> RttIndicatorInGame::currentMatchService;

bool RttIndicatorInGame::isDisplayable() { return Prefs::Is(PrefName::DisplayRttIndicator, true); }

void RttIndicatorInGame::SetIsDisplayable(bool value) {
    Prefs::Set(PrefName::DisplayRttIndicator, value);
    onIsDisplayedChanged.Invoke(value);
}

void RttIndicatorInGame::Awake() {
    // The subscription stays while the object is inactive, so the setting can show it again.
    displayed_ = onIsDisplayedChanged.Subscribe([this](bool shown) { gameObject().SetActive(shown); });
    gameObject().SetActive(isDisplayable());
    if (currentMatchService) Initialize(currentMatchService());
}

void RttIndicatorInGame::Update() {
    if (currentMatchService) {
        const IRealTimeService* current = currentMatchService();
        if (current != service) Initialize(current);
    }
    RTTIndicator::Update();
}

void RttIndicatorInGame::OnDestroy() { displayed_.Unsubscribe(); }

}  // namespace brenmoor
