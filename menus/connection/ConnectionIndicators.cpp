/*
 * Builds and drives the connection displays of a match: a strip for a weak connection, a
 * full-screen card for a lost one, and a coloured round-trip figure. The two banners are
 * registered as templates whose content starts hidden; their DoUpdate methods then compare the
 * connection's figures with limits from a shared description and switch that content. Age since
 * the last message decides between them, as the strip gives way at the limit where the card
 * appears. RttSampleWindow turns raw samples and a running loss total into a median and a
 * percentage. The round-trip figure reads its service directly and follows a saved setting.
 */
#include "menus/connection/ConnectionIndicators.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/ConnectionIssuesDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/PrefName.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/realtime/IRealTimeService.h"
#include "ui/localization/LocalizeText.h"
#include "ui/widgets/DiscSprite.h"

namespace brenmoor {
namespace {

// Null when there is no database or no such description; the update methods test for it and leave
// their display alone.
template <typename T>
const T* FirstDescription() {
    return DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<T>() : nullptr;
}

// A registered template already carries its component, so GetComponent finds it. Without a
// template, a bare object named after the address gets the component, whose content nobody has
// filled in; that is why the banner code tests content for null.
template <typename T>
T* Instantiate(const char* address, engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(address, parent);
    if (object == nullptr) object = engine::GameObject::Create(address, parent);
    T* banner = object->GetComponent<T>();
    if (banner == nullptr) banner = object->AddComponent<T>();
    return banner;
}

// Acts only on a change, so it can be called on each update without switching the object again.
void SwitchTo(engine::GameObject* content, bool shown) {
    if (content != nullptr && content->activeSelf() != shown) content->SetActive(shown);
}

}  // namespace

namespace {

engine::GameObject* IndicatorChild(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
}

// raycastTarget keeps the engine's default here; a caller whose panel must let presses through
// clears it on the returned image.
engine::Image* Panel(engine::GameObject& object, glm::vec4 color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A localised line of the shipped font; the key stands until the language is applied.
engine::Text* Line(engine::GameObject& object, const char* key, float size, glm::vec4 color,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* text = object.AddComponent<engine::Text>();
    text->text = key;
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->raycastTarget = false;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    object.AddComponent<LocalizeText>()->localizationIdentifier = key;
    return text;
}

// The warning's light; drawn when the templates are registered (below), so a match's loading
// frame, which makes the banner, finds it kept.
std::shared_ptr<engine::Sprite> WarningLightDisc() {
    return DiscSprite(glm::vec4(1.0f, 0.78f, 0.1f, 1.0f), glm::vec4(1.0f, 0.95f, 0.7f, 1.0f), 0.15f, 64);
}

}  // namespace

void RegisterConnectionIndicatorTemplates() {
    WarningLightDisc();
    auto& templates = engine::Templates::Get();
    templates.Register(ConnectionWarning::PREFAB_NAME, [](engine::GameObject& root) {
        // A strip under the match timer with a warning light; it takes no presses, so the
        // steering beneath stays reachable.
        engine::RectOf(root).StretchToParent();
        auto* banner = root.AddComponent<ConnectionWarning>();
        // The switched part is a child, not the root, so the banner's own object stays active
        // while nothing is shown.
        banner->content = IndicatorChild(root, "Content");
        engine::RectOf(*banner->content)
            .Place(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -60.0f), glm::vec2(240.0f, 30.0f), glm::vec2(0.5f, 1.0f));
        Panel(*banner->content, glm::vec4(0.55f, 0.2f, 0.05f, 0.85f))->raycastTarget = false;
        engine::GameObject* light = IndicatorChild(*banner->content, "Light");
        engine::RectOf(*light).Place(glm::vec2(0.0f, 0.5f), glm::vec2(8.0f, 0.0f), glm::vec2(20.0f),
                                     glm::vec2(0.0f, 0.5f));
        engine::Image* disc = Panel(*light, glm::vec4(1.0f));
        disc->sprite = WarningLightDisc();
        disc->raycastTarget = false;
        engine::GameObject* mark = IndicatorChild(*light, "Mark");
        engine::RectOf(*mark).StretchToParent();
        // Built by hand rather than with Line, which would add a LocalizeText and treat the mark
        // as a key.
        auto* glyph = mark->AddComponent<engine::Text>();
        glyph->text = "!";
        glyph->fontSize = 16.0f;
        glyph->color = glm::vec4(0.35f, 0.12f, 0.0f, 1.0f);
        glyph->alignment = engine::TextAnchor::MiddleCenter;
        glyph->raycastTarget = false;
        engine::GameObject* label = IndicatorChild(*banner->content, "Text");
        // The light spans 8 to 28 from the left edge. The label starts at 36 and is 196 wide, so
        // it ends at 232 and leaves a margin of 8 in the 240 strip.
        engine::RectOf(*label).Place(glm::vec2(0.0f, 0.5f), glm::vec2(36.0f, 0.0f), glm::vec2(196.0f, 30.0f),
                                     glm::vec2(0.0f, 0.5f));
        Line(*label, "ConnectionWarning", 16.0f, glm::vec4(1.0f), engine::TextAnchor::MiddleLeft);
        // Hidden until a check finds the connection weak: a new banner is drawn before it starts.
        banner->content->SetActive(false);
    });
    templates.Register(ConnectionLostWarning::PREFAB_NAME, [](engine::GameObject& root) {
        // Over the whole match: the arena dims behind a card that says so and offers to leave.
        engine::RectOf(root).StretchToParent();
        auto* banner = root.AddComponent<ConnectionLostWarning>();
        banner->content = IndicatorChild(root, "Content");
        engine::RectOf(*banner->content).StretchToParent();
        Panel(*banner->content, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
        engine::GameObject* card = IndicatorChild(*banner->content, "Card");
        // The parts below must fit the height of 150: the title takes 14 to 46 from the top, the
        // description 50 to 74, and the button 92 to 136.
        engine::RectOf(*card).Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(340.0f, 150.0f));
        Panel(*card, glm::vec4(0.08f, 0.1f, 0.18f, 0.95f));
        engine::GameObject* title = IndicatorChild(*card, "Title");
        engine::RectOf(*title).Place(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -14.0f), glm::vec2(320.0f, 32.0f),
                                     glm::vec2(0.5f, 1.0f));
        Line(*title, "ConnectionLost", 24.0f, glm::vec4(1.0f, 0.45f, 0.35f, 1.0f));
        engine::GameObject* description = IndicatorChild(*card, "Description");
        engine::RectOf(*description).Place(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -50.0f), glm::vec2(320.0f, 24.0f),
                                           glm::vec2(0.5f, 1.0f));
        Line(*description, "ConnectionLostDescription", 15.0f, glm::vec4(0.85f, 0.88f, 0.95f, 1.0f));
        engine::GameObject* quit = IndicatorChild(*card, "QuitButton");
        engine::RectOf(*quit).Place(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 14.0f), glm::vec2(160.0f, 44.0f),
                                    glm::vec2(0.5f, 0.0f));
        Panel(*quit, glm::vec4(0.95f, 0.7f, 0.15f, 1.0f));
        // The click handler holds a weak reference, so a press that arrives after the banner is
        // gone does nothing instead of using a dead pointer.
        engine::WeakRef<ConnectionLostWarning> weak(banner);
        quit->AddComponent<engine::Button>()->onClick.Add([weak] {
            if (ConnectionLostWarning* lost = weak.Get()) lost->QuitGame();
        });
        engine::GameObject* label = IndicatorChild(*quit, "Text");
        engine::RectOf(*label).StretchToParent();
        Line(*label, "LeaveMatchButton", 20.0f, glm::vec4(0.12f, 0.08f, 0.04f, 1.0f));
        banner->content->SetActive(false);
    });
}

// ---------------------------------------------------------------- figures

void RttSampleWindow::AddSample(float rtt) {
    // Samples stay in arrival order, since trimming drops the oldest from the front.
    samples_.push_back(rtt);
    while (samples_.size() > SAMPLE_COUNT) samples_.pop_front();
}

// Takes the current total as the new baseline, so losses counted before this call do not enter the
// next window. The last percentage stands until that window closes.
void RttSampleWindow::ResetPacketLoss(std::int32_t packetLostCount) {
    lastPacketLostCount_ = packetLostCount;
    packetLostCountTime_ = 0.0f;
}

// packetLostCount is a running total, not the losses of this step. Each closed window compares its
// growth with the packets expected: if a window expects 100 and the total went from 40 to 45, the
// result is 5 percent.
void RttSampleWindow::UpdatePacketLoss(std::int32_t packetLostCount, float deltaTime) {
    packetLostCountTime_ += deltaTime;
    while (packetLostCountTime_ >= PACKET_LOST_WINDOW) {
        const float expected = PACKET_PER_SECOND * PACKET_LOST_WINDOW;
        lastPacketLostPercentage_ = static_cast<float>(packetLostCount - lastPacketLostCount_) / expected * 100.0f;
        lastPacketLostCount_ = packetLostCount;
        // Subtracting the window instead of zeroing the clock carries the surplus time into the
        // next one, so windows do not drift longer with the frame time.
        packetLostCountTime_ -= PACKET_LOST_WINDOW;
    }
}

// The median keeps one spike from swaying the figure: 40, 60, 50 and 200 sort to 40, 50, 60, 200
// and give 55, where the mean would be 87.5. An even count averages the two middle values; no
// samples give no value.
std::optional<float> RttSampleWindow::GetRttMedianLastPackets() const {
    if (samples_.empty()) return std::nullopt;
    // Sorting works on a copy because AddSample relies on the arrival order of the original.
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
    // A description assigned before Start is kept.
    if (description == nullptr) description = FirstDescription<ConnectionIssuesDescription>();
    if (content != nullptr) content->SetActive(false);
}

bool ConnectionWarning::isShown() const { return content != nullptr && content->activeSelf(); }

void ConnectionWarning::DoUpdate(const IConnectionStatus* game, const IGamePerformanceFigures* analytics) {
    if (analytics == nullptr || description == nullptr || game == nullptr || !analytics->enabled() ||
        analytics->isOffline())
        return;
    const float now = engine::Time::time();
    // lastUpdateTime moves only when the strip switches, so uiUpdateTime is the least time between
    // two switches. This keeps a figure hovering around its limit from making the strip flicker.
    if (now - lastUpdateTime < description->uiUpdateTime) return;
    const float age = game->GetElapsedTimeSinceLastMessageReceived();
    // A figure not yet measured counts as 0, so the other two decide.
    const float median = analytics->GetRttMedianLastPackets().value_or(0.0f);
    const float lost = analytics->lastPacketLostPercentage().value_or(0.0f);
    const bool weak = age >= description->lastMessageReceivedTimeWarning || median >= description->minRttToDisplay ||
                      lost >= description->minPacketLostPercentageToDisplay;
    // From the error limit on, the lost card takes over. With a warning limit of 2 and an error
    // limit of 5, an age of 3 shows the strip and an age of 5 asks for it to be hidden.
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

// There is no hold-off here: the card follows the age on each call, and goes again once a message
// brings the age below the limit. When the game is not really online the card is left as it is.
void ConnectionLostWarning::DoUpdate(const IConnectionStatus* game) {
    if (description == nullptr || game == nullptr || !game->isReallyOnline()) return;
    SwitchTo(content, game->GetElapsedTimeSinceLastMessageReceived() >= description->lastMessageReceivedTimeError);
}

void ConnectionLostWarning::QuitGame() {
    if (quitGame) quitGame();
}

// ---------------------------------------------------------------- round trip

void RTTIndicator::Initialize(const IRealTimeService* realTimeService) {
    // The service is borrowed, not owned. Null is allowed and makes Update return at once.
    service = realTimeService;
    if (description == nullptr) description = FirstDescription<RTTIndicatorDescription>();
}

Color32 RTTIndicator::ColorFor(const RTTIndicatorDescription& table, float rtt) {
    // An empty table has no colour of its own: neutral white, nothing read past it.
    if (table.thresholds.empty()) return Color32{255, 255, 255, 255};
    const IndicatorThresholds* chosen = nullptr;
    // Picks the highest min not above the value, whatever the table's order; of equal mins the
    // later entry wins. With mins 0, 100 and 200, a value of 150 takes the colour of 100.
    for (const IndicatorThresholds& threshold : table.thresholds)
        if (static_cast<float>(threshold.min) <= rtt && (chosen == nullptr || threshold.min >= chosen->min))
            chosen = &threshold;
    // A value below each min falls back to the first entry in table order, which need not be the
    // lowest.
    return chosen != nullptr ? chosen->color : table.thresholds.front().color;
}

void RTTIndicator::Update() {
    if (service == nullptr) return;
    const std::optional<float> rtt = service->rtt();
    // Without a measurement the last number and colour stay on screen.
    if (!rtt) return;
    // Rounded to a whole number first, as to_string on a float would print six decimals.
    if (value != nullptr) value->text = std::to_string(static_cast<long long>(std::nearbyint(*rtt)));
    if (description == nullptr) return;
    const Color32 color = ColorFor(*description, *rtt);
    if (indicator != nullptr)
        indicator->color = glm::vec4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

// ---------------------------------------------------------------- in the match

engine::Event<bool> RttIndicatorInGame::onIsDisplayedChanged;
// Supplies the service of the current match. While it is empty, Awake and Update leave the service
// as it was.
std::function<const IRealTimeService*()> RttIndicatorInGame::currentMatchService;

bool RttIndicatorInGame::isDisplayable() { return Prefs::Is(PrefName::DisplayRttIndicator, true); }

void RttIndicatorInGame::SetIsDisplayable(bool value) {
    // Stored before the event fires, so a listener that calls isDisplayable already reads the new
    // value.
    Prefs::Set(PrefName::DisplayRttIndicator, value);
    onIsDisplayedChanged.Invoke(value);
}

void RttIndicatorInGame::Awake() {
    // The subscription stays while the object is inactive, so the setting can show it again.
    displayed_ = onIsDisplayedChanged.Subscribe([this](bool shown) { gameObject().SetActive(shown); });
    // The event reports only later changes, so the saved setting has to be applied once here.
    gameObject().SetActive(isDisplayable());
    if (currentMatchService) Initialize(currentMatchService());
}

void RttIndicatorInGame::Update() {
    if (currentMatchService) {
        // Asked again on each update because the service can change. A null result is taken over
        // too, so the base update does not read the previous pointer.
        const IRealTimeService* current = currentMatchService();
        if (current != service) Initialize(current);
    }
    RTTIndicator::Update();
}

// The subscription captures this, so it has to end with the object; a later change of the setting
// would otherwise call into a destroyed one.
void RttIndicatorInGame::OnDestroy() { displayed_.Unsubscribe(); }

}  // namespace brenmoor
