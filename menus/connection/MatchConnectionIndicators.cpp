/*
 * Puts the connection banners and the round-trip read-out on a running match and keeps them
 * supplied with figures. Start builds the widgets next to the match HUD and wraps the game in a
 * channel the banners can read. Update then runs once a frame, counts lost packets and hands the
 * channel and the figures to both banners. Round trips come in separately, through a message
 * listener added when telemetry is switched on with a client present. OnDestroy takes that
 * listener off again and removes the widgets, which are held by weak references and may already be
 * gone.
 */
#include "menus/connection/MatchConnectionIndicators.h"

#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/controller/GameController.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/IGameClient.h"
#include "engine/Time.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/widgets/DiscSprite.h"

namespace brenmoor {

// Adapts the game to the interface the banners read and gives an answer for a null game too: no
// silence and not online.
class MatchConnectionIndicators::GameChannel final : public IConnectionStatus {
public:
    explicit GameChannel(Game* game) : game_(game) {}
    float GetElapsedTimeSinceLastMessageReceived() const override {
        // Without a connection the silence reads as 0 s, so the banners are given no waiting time
        // to judge by.
        return game_ != nullptr && game_->IsConnected() ? game_->GetElapsedTimeSinceLastMessageReceived() : 0.0f;
    }
    bool isReallyOnline() const override { return game_ != nullptr && game_->isReallyOnline(); }

private:
    Game* game_;
};

MatchConnectionIndicators::MatchConnectionIndicators() {
    // Overrides the member's default of true, so that Update sees a change from off to on and
    // opens a fresh loss window.
    figures_.isEnabled = false;
    // Kept as a member because the same callback is handed over for adding and for removing the
    // listener.
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &MatchConnectionIndicators::OnMessage);
}

void MatchConnectionIndicators::OnMessage(IncomingGameStateMessage& message) {
    // The listener stays attached when telemetry goes off; packets that arrive meanwhile are
    // dropped here.
    if (!figures_.isEnabled) return;
    if (const auto rtt = message.Rtt(); rtt.HasValue()) figures_.AddSample(static_cast<float>(rtt.value));
}
// Defined here, where GameChannel is a complete type, because the unique_ptr needs that to delete
// it.
MatchConnectionIndicators::~MatchConnectionIndicators() = default;

GameController* MatchConnectionIndicators::controller() const { return gameObject().GetComponent<GameController>(); }

void MatchConnectionIndicators::Start() {
    GameController* c = controller();
    // Without a controller channel_ stays null, which makes Update return early as well.
    if (c == nullptr) return;
    channel_ = std::make_unique<GameChannel>(c->game());
    figures_.offline = !channel_->isReallyOnline();
    // The widgets become siblings of the HUD panel when it has a parent, and children of this
    // object otherwise.
    engine::Transform* parent = &transform();
    if (IngameUIPanel* panel = c->ingameUIPanel())
        if (panel->transform().parent() != nullptr) parent = panel->transform().parent();
    ConnectionWarning* warning = ConnectionWarning::Create(parent);
    ConnectionLostWarning* lost = ConnectionLostWarning::Create(parent);
    warning_ = warning;
    lost_ = lost;
    // The quit button can be pressed after the controller is gone, so the callback holds it weakly
    // and tests it again.
    engine::WeakRef<GameController> weakController(c);
    lost->quitGame = [weakController] {
        GameController* current = weakController.Get();
        const std::string mode =
            current != nullptr && current->gameModeDescription() != nullptr
                ? std::string(engine::EnumName(current->gameModeDescription()->gameMode))
                : std::string();
        std::optional<std::string> status;
        if (current != nullptr && current->game() != nullptr && current->game()->client() != nullptr)
            status = current->game()->client()->lastNotDisconnectedStatus();
        // Sent before Quit, and also when the controller is gone, in which case both mode and
        // status are null.
        AnalyticsUtils::SendConnectionErrorAnalyticsEvent("QuitGameConnectionLost", mode.empty() ? nullptr : &mode,
                                                          status ? &*status : nullptr);
        if (current != nullptr) current->Quit(std::nullopt);
    };
    c->AddGameUI(&warning->gameObject());
    c->AddGameUI(&lost->gameObject());
    // The round-trip read-out with its light, shown as the player's setting says.
    // A small line in the top-left corner under the score; it takes no presses, which go
    // through to the steering beneath.
    engine::GameObject* rtt = engine::GameObject::Create("RttIndicatorInGame", parent);
    engine::RectOf(*rtt).Place(glm::vec2(0.0f, 1.0f), glm::vec2(12.0f, -76.0f), glm::vec2(90.0f, 18.0f),
                               glm::vec2(0.0f, 1.0f));
    engine::GameObject* lightObject = engine::GameObject::Create("Light", &rtt->transform());
    engine::RectOf(*lightObject).Place(glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.0f), glm::vec2(12.0f),
                                       glm::vec2(0.0f, 0.5f));
    auto* light = lightObject->AddComponent<engine::Image>();
    light->sprite = DiscSprite(glm::vec4(1.0f), glm::vec4(0.0f), 0.0f, 32);
    light->raycastTarget = false;
    engine::GameObject* valueObject = engine::GameObject::Create("Value", &rtt->transform());
    // The text starts at 18, which leaves 6 units after the 12 wide light, and 18 + 72 fills the
    // line's width of 90.
    engine::RectOf(*valueObject).Place(glm::vec2(0.0f, 0.5f), glm::vec2(18.0f, 0.0f), glm::vec2(72.0f, 18.0f),
                                       glm::vec2(0.0f, 0.5f));
    auto* value = valueObject->AddComponent<engine::Text>();
    value->fontSize = 14.0f;
    value->alignment = engine::TextAnchor::MiddleLeft;
    value->raycastTarget = false;
    RttIndicatorInGame* indicator = rtt->AddComponent<RttIndicatorInGame>();
    indicator->indicator = light;
    indicator->value = value;
    rtt_ = indicator;
}

void MatchConnectionIndicators::Update() {
    GameController* c = controller();
    if (c == nullptr || channel_ == nullptr) return;
    const bool enabled = c->isTelemetryEnabled();
    IGameClient* client = c->localClient();
    if (enabled && !figures_.isEnabled && client != nullptr) {
        // The counting starts now: a fresh loss window, and the round trips of the packets
        // that follow.
        figures_.ResetPacketLoss(client->packetLostCount());
        if (!listening_) {
            client_ = client;
            client_->AddMessageListener(messageListener_);
            listening_ = true;
        }
    } else if (enabled && client != nullptr) {
        // Unscaled time keeps the loss window in real seconds when the game's time is slowed or
        // stopped.
        figures_.UpdatePacketLoss(client->packetLostCount(), engine::Time::unscaledDeltaTime());
    }
    // Set after the branches above, which compare last frame's value with the new one to find the
    // frame telemetry starts, and before the banners read it.
    figures_.isEnabled = enabled;
    if (ConnectionWarning* warning = warning_.Get()) warning->DoUpdate(channel_.get(), &figures_);
    if (ConnectionLostWarning* lost = lost_.Get()) lost->DoUpdate(channel_.get());
}

void MatchConnectionIndicators::OnDestroy() {
    // The match's client outlives its controller's object.
    if (listening_ && client_ != nullptr) client_->RemoveMessageListener(messageListener_);
    listening_ = false;
    client_ = nullptr;
    // The widgets may hang under the HUD's parent, where this object's end would not take them
    // along, so each is destroyed by hand.
    if (ConnectionWarning* warning = warning_.Get()) engine::Destroy(&warning->gameObject());
    if (ConnectionLostWarning* lost = lost_.Get()) engine::Destroy(&lost->gameObject());
    if (RttIndicatorInGame* rtt = rtt_.Get()) engine::Destroy(&rtt->gameObject());
}

}  // namespace brenmoor
