// The templates of the statistics overlays and the product-id label, the debug menu's network
// and statistics rows, and the host that puts the overlays over every match.
#include <functional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "devtools/DebugMenu.h"
#include "devtools/NetworkFaultDebugEntries.h"
#include "devtools/StatisticsOverlays.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/controller/GameController.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

namespace dev_tools_overlay_templates {

constexpr glm::vec4 kPanelColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr float kLineHeight = 30.0f;
constexpr float kPanelWidth = 380.0f;

// A see-through panel anchored at a corner with one text line per figure.
engine::GameObject* Panel(engine::GameObject& root, const char* name, glm::vec2 position, glm::vec2 anchor, int lines) {
    engine::GameObject* panel = dialog_look::Child(root, name);
    dialog_look::Place(panel, position, {kPanelWidth, 12.0f + kLineHeight * static_cast<float>(lines)}, anchor);
    engine::RectOf(*panel).pivot = anchor;
    dialog_look::Fill(*panel, kPanelColor)->raycastTarget = false;
    return panel;
}

engine::Text* Line(engine::GameObject& panel, const char* name, int index, int lines, const char* text = "") {
    const float top =
        (kLineHeight * static_cast<float>(lines)) * 0.5f - kLineHeight * (static_cast<float>(index) + 0.5f);
    engine::Text* line = dialog_look::Label(panel, name, "", {0.0f, top}, {kPanelWidth - 20.0f, kLineHeight}, 22.0f);
    dialog_look::Style(line, 22.0f, dialog_look::kTextColor, engine::TextAnchor::MiddleLeft);
    line->raycastTarget = false;
    line->text = text;
    return line;
}

void BuildOverlays(engine::GameObject& root) {
    engine::Canvas* canvas = dialog_look::ScaledCanvas(root);
    // Over the match's own interface.
    canvas->sortingOrder = 900;

    {
        constexpr int lines = 7;
        engine::GameObject* panel = Panel(root, "FramerateStatistics", {16.0f, -150.0f}, {0.0f, 1.0f}, lines);
        auto* overlay = panel->AddComponent<FramerateStatistics>();
        overlay->fpsAverage = Line(*panel, "FpsAverage", 0, lines);
        overlay->fpsAverageLastFrames = Line(*panel, "FpsAverageLastFrames", 1, lines);
        overlay->fpsMedian = Line(*panel, "FpsMedian", 2, lines);
        overlay->fpsP95 = Line(*panel, "FpsP95", 3, lines);
        overlay->frozenFramesPercentage = Line(*panel, "FrozenFramesPercentage", 4, lines);
        overlay->inputLatencyMedian = Line(*panel, "InputLatencyMedian", 5, lines);
        overlay->inputLatencyP95 = Line(*panel, "InputLatencyP95", 6, lines);
        overlay->Refresh();
    }
    {
        constexpr int lines = 11;
        engine::GameObject* panel = Panel(root, "NetworkStatistics", {16.0f, -380.0f}, {0.0f, 1.0f}, lines);
        auto* overlay = panel->AddComponent<NetworkStatistics>();
        overlay->rttMedianLastPackets = Line(*panel, "RttMedianLastPackets", 0, lines);
        overlay->rttMedian = Line(*panel, "RttMedian", 1, lines);
        overlay->rttP95Max = Line(*panel, "RttP95Max", 2, lines);
        overlay->sleepMedianLastPackets = Line(*panel, "SleepMedianLastPackets", 3, lines);
        overlay->downloadBandwidthMedian = Line(*panel, "DownloadBandwidthMedian", 4, lines);
        overlay->downloadBandwidthP95 = Line(*panel, "DownloadBandwidthP95", 5, lines);
        overlay->uploadBandwidthMedian = Line(*panel, "UploadBandwidthMedian", 6, lines);
        overlay->uploadBandwidthP95 = Line(*panel, "UploadBandwidthP95", 7, lines);
        overlay->packetLossMedian = Line(*panel, "PacketLossMedian", 8, lines);
        overlay->packetLossP95 = Line(*panel, "PacketLossP95", 9, lines);
        overlay->networkType = Line(*panel, "NetworkType", 10, lines);
    }
    {
        constexpr int lines = 4;
        engine::GameObject* panel = Panel(root, "BandwidthStatistics", {-16.0f, -340.0f}, {1.0f, 1.0f}, lines);
        auto* overlay = panel->AddComponent<BandwidthStatistics>();
        overlay->bandwithDownstreamPerSec = Line(*panel, "BandwidthDownstreamPerSec", 0, lines);
        overlay->bandwithUpstreamPerSec = Line(*panel, "BandwidthUpstreamPerSec", 1, lines);
        overlay->bandwithDownstream = Line(*panel, "BandwidthDownstream", 2, lines);
        overlay->bandwithUpstream = Line(*panel, "BandwidthUpstream", 3, lines);
    }
    {
        constexpr int lines = 4;
        engine::GameObject* panel = Panel(root, "DebugSnakeText", {16.0f, 16.0f}, {0.0f, 0.0f}, lines);
        auto* overlay = panel->AddComponent<DebugSnakeText>();
        overlay->text =
            dialog_look::Label(*panel, "Text", "", {0.0f, 0.0f}, {kPanelWidth - 20.0f, kLineHeight * lines}, 18.0f);
        dialog_look::Style(overlay->text, 18.0f, dialog_look::kTextColor, engine::TextAnchor::MiddleLeft, true);
    }
    {
        constexpr int lines = 2;
        engine::GameObject* panel = Panel(root, "BattlePassDebug", {0.0f, -110.0f}, {0.5f, 1.0f}, lines);
        auto* overlay = panel->AddComponent<BattlePassDebug>();
        overlay->levelText = Line(*panel, "LevelText", 0, lines);
        overlay->xpText = Line(*panel, "XpText", 1, lines);
    }
}

void BuildSkuLabel(engine::GameObject& root) {
    engine::GameObject* label = dialog_look::Place(&root, {0.0f, 0.0f}, {360.0f, 28.0f}, {0.5f, 1.0f});
    dialog_look::Fill(*label, kPanelColor)->raycastTarget = false;
    engine::Text* text = dialog_look::Label(root, "Text", "", {0.0f, 0.0f}, {350.0f, 28.0f}, 16.0f);
    text->raycastTarget = false;
    root.AddComponent<OnSceneObjectDestroyedEvent>();
}

// Puts the overlays over each match once its controller exists; they go with its scene.
class StatisticsOverlayHost final : public engine::Component {
public:
    void Update() override {
        GameController* controller = GameController::instance;
        if (controller == shownFor_ && (controller == nullptr || overlays_.Get() != nullptr)) return;
        shownFor_ = controller;
        overlays_ = controller != nullptr ? engine::WeakRef<engine::GameObject>(
                                                engine::Templates::Get().TryInstantiate(statistics_overlays::PREFAB))
                                          : engine::WeakRef<engine::GameObject>();
    }

private:
    GameController* shownFor_ = nullptr;
    engine::WeakRef<engine::GameObject> overlays_;
};

engine::Button* RowButton(engine::GameObject& column, const char* name, const std::string& caption,
                          const std::string& label, std::function<void()> click) {
    engine::GameObject* row = debug_rows::Row(column, name, caption);
    return debug_rows::Button(*row, "Button", label, std::move(click));
}

}  // namespace dev_tools_overlay_templates

namespace statistics_overlays {

void RegisterTemplates() {
    engine::Templates::Get().Register(PREFAB, &dev_tools_overlay_templates::BuildOverlays);
    engine::Templates::Get().Register(SKU_LABEL_PREFAB, &dev_tools_overlay_templates::BuildSkuLabel);
}

void ShowOverMatches() {
    static engine::WeakRef<engine::GameObject> host;
    if (host.Get() != nullptr) return;
    engine::GameObject* object = engine::GameObject::Create("StatisticsOverlayHost");
    object->AddComponent<dev_tools_overlay_templates::StatisticsOverlayHost>();
    engine::DontDestroyOnLoad(object);
    host = engine::WeakRef<engine::GameObject>(object);
}

}  // namespace statistics_overlays

// ---- the rows in the menu ----

namespace dev_tools_overlay_templates {

template <typename TEntry>
void BindToggle(TEntry* entry, engine::GameObject& row) {
    entry->toggle = debug_rows::Toggle(row, "Toggle");
    entry->toggle->onValueChanged.Add([entry](bool) { entry->Toggle(); });
}

template <typename TEntry>
engine::InputField* BoundInput(TEntry* entry, engine::GameObject& row, const std::string& name, const std::string& unit,
                               void (TEntry::*setter)(const std::string&)) {
    engine::InputField* input = debug_rows::Input(row, name, 110.0f);
    input->contentType = engine::InputField::ContentType::DecimalNumber;
    input->onEndEdit.Add([entry, setter](const std::string& text) { (entry->*setter)(text); });
    debug_rows::Text(row, name + "Unit", unit, 90.0f);
    return input;
}

}  // namespace dev_tools_overlay_templates

void AddNetworkFaultDebugRows(engine::GameObject& column) {
    using dev_tools_overlay_templates::BindToggle;
    using dev_tools_overlay_templates::BoundInput;
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleDropPacketDebugEntry", "Drop packets");
        auto* entry = row->AddComponent<ToggleDropPacketDebugEntry>();
        BindToggle(entry, *row);
        entry->outgoingPacketDropInputField = BoundInput(entry, *row, "OutgoingPacketDropInputField", "% out",
                                                         &ToggleDropPacketDebugEntry::SetOutgoingPacketDropPercent);
        entry->incomingPacketDropInputField = BoundInput(entry, *row, "IncomingPacketDropInputField", "% in",
                                                         &ToggleDropPacketDebugEntry::SetIncomingPacketDropPercent);
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleIncreaseRTTDebugEntry", "Delay packets");
        auto* entry = row->AddComponent<ToggleIncreaseRTTDebugEntry>();
        BindToggle(entry, *row);
        entry->minPacketDelayInputField = BoundInput(entry, *row, "MinPacketDelayInputField", "ms min",
                                                     &ToggleIncreaseRTTDebugEntry::SetMinPacketDelay);
        entry->maxPacketDelayInputField = BoundInput(entry, *row, "MaxPacketDelayInputField", "ms max",
                                                     &ToggleIncreaseRTTDebugEntry::SetMaxPacketDelay);
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleBandwidthThrottlingDebugEntry", "Throttle bandwidth");
        // The buffer sizes go on a second line of their own.
        engine::GameObject* buffers = debug_rows::Row(column, "BandwidthThrottlingBuffers", "Throttling buffers");
        auto* entry = row->AddComponent<ToggleBandwidthThrottlingDebugEntry>();
        BindToggle(entry, *row);
        using Entry = ToggleBandwidthThrottlingDebugEntry;
        entry->maxDownstreamBandwidthInputField = BoundInput(entry, *row, "MaxDownstreamBandwidthInputField",
                                                             "kbit/s down", &Entry::SetMaxDownstreamByteCountPerSecond);
        entry->maxUpstreamBandwidthInputField = BoundInput(entry, *row, "MaxUpstreamBandwidthInputField", "kbit/s up",
                                                           &Entry::SetMaxUpstreamByteCountPerSecond);
        debug_rows::Text(*buffers, "Indent", "", 44.0f);
        entry->maxDownstreamBufferSizeInputField = BoundInput(entry, *buffers, "MaxDownstreamBufferSizeInputField",
                                                              "kB down", &Entry::SetMaxDownstreamBufferByteCount);
        entry->maxUpstreamBufferSizeInputField = BoundInput(entry, *buffers, "MaxUpstreamBufferSizeInputField", "kB up",
                                                            &Entry::SetMaxUpstreamBufferByteCount);
    }
}

void AddStatisticsDebugRows(engine::GameObject& column) {
    using dev_tools_overlay_templates::RowButton;
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleFramerateStatisticsDebugEntry", "Frame rate overlay");
        auto* entry = row->AddComponent<ToggleFramerateStatisticsDebugEntry>();
        debug_rows::Button(*row, "Button", "Show / hide", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleNetworkStatisticsDebugEntry", "Network overlay");
        auto* entry = row->AddComponent<ToggleNetworkStatisticsDebugEntry>();
        debug_rows::Button(*row, "Button", "Show / hide", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleBandwidthStatisticsDebugEntry", "Bandwidth overlay");
        auto* entry = row->AddComponent<ToggleBandwidthStatisticsDebugEntry>();
        debug_rows::Button(*row, "Button", "Show / hide", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleSkuIdLabelDebugEntry", "Product id labels");
        engine::Toggle* toggle = debug_rows::Toggle(*row, "Toggle");
        auto* entry = row->AddComponent<ToggleSkuIdLabelDebugEntry>();
        entry->toggle = toggle;
        entry->labelTemplate = statistics_overlays::SKU_LABEL_PREFAB;
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "GameDateTimeLabel", "Game time");
        auto* label = row->AddComponent<GameDateTimeLabel>();
        label->time = debug_rows::Text(*row, "Time", "", 400.0f);
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "GraphicsAPILabel", "");
        auto* label = row->AddComponent<GraphicsAPILabel>();
        label->graphicsAPI = debug_rows::Text(*row, "GraphicsAPI", "", 400.0f);
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ExpLabel", "Experience");
        auto* label = row->AddComponent<ExpLabel>();
        label->expValueText = debug_rows::Text(*row, "ExpValueText", "", 200.0f);
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "UserIdLabel", "");
        auto* label = row->AddComponent<UserIdLabel>();
        label->userIdText = debug_rows::Text(*row, "UserIdText", "", 400.0f);
        debug_rows::Button(*row, "CopyButton", "Copy", [label] { label->CopyUserId(); });
        label->copyFeedbackText = debug_rows::Text(*row, "CopyFeedbackText", "Copied", 120.0f);
        label->copyFeedbackText->gameObject().SetActive(false);
    }
}

void InstallNetworkAndStatisticsDevTools(std::function<GameManager*()> gameManager) {
    NetworkDebugServices::Get().FollowGameManager(std::move(gameManager));
    AddDebugRowGroup("Network", &AddNetworkFaultDebugRows);
    AddDebugRowGroup("Statistics", &AddStatisticsDebugRows);
    if (!engine::Engine::HasCurrent()) return;
    statistics_overlays::RegisterTemplates();
    statistics_overlays::ShowOverMatches();
}

}  // namespace brenmoor
