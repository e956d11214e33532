// The offline match's bots wear the shipped skins and colours, drawn on their snakes, and no
// two bots in the match carry the same name, however many of them the board lists.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/descriptions/DescriptionLink.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace bot_looks_offline {
namespace {

// Gives an empty list while there is no controller or player manager, so it can be called at any
// point of the run. The pointers belong to the game and bots come and go, so the list is asked for
// anew at each use and not kept across frames.
std::vector<PlayerModel*> ActiveBots() {
    std::vector<PlayerModel*> bots;
    GameController* controller = GameController::instance;
    PlayerManager* players = controller != nullptr ? controller->playerManager() : nullptr;
    if (players == nullptr) return bots;
    for (PlayerModel* player : players->GetActivePlayers())
        if (player->isBot) bots.push_back(player);
    return bots;
}

// The colour a snake view's head is drawn with, as 0..255 channels.
glm::ivec3 DrawnHeadColour(const SnakeView& view) {
    // Reads one corner pixel of the first head material's texture, which stands for the whole
    // head. A view without head materials gives -1 in each channel, a value no pixel can have.
    for (const auto& head : view.headMaterials()) {
        const glm::u8vec4 pixel = head.material->texture().bitmap().At(0, 0);
        return {pixel.r, pixel.g, pixel.b};
    }
    return {-1, -1, -1};
}

TEST_F(Startup, OfflineBotsWearTheShippedSkinsAndColoursUnderNamesOfTheirOwn) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    std::vector<std::string> lines;
    // The run's output is collected so that a failing Tick can be reported with the last line
    // written. The callback holds a reference to lines, which is therefore declared first.
    OfflineMatchRun run(GameMode::DeathMatch, [&lines](const std::string& line) { lines.push_back(line); });
    std::set<int> skins, colours;
    int namesChecked = 0;
    // Twenty seconds of the match, bots dying and new ones joining on the way.
    for (int frame = 0; frame < 60 * 45; ++frame) {
        // Tick returning true counts as a failure here, since the run is meant to go on through
        // the whole loop.
        ASSERT_FALSE(run.Tick()) << (lines.empty() ? std::string("no output") : lines.back());
        engine.Step(1.0f / 60.0f);
        // Names are sampled on every 60th frame, once per simulated second, and only while the run
        // is in the match itself.
        if (run.step() != OfflineMatchRun::Step::Match || frame % 60 != 0) continue;
        // The set starts empty for each sample, so a name may come back after its bot has gone;
        // only bots active together must differ.
        std::set<std::string> names;
        for (PlayerModel* bot : ActiveBots()) {
            // Bots without a name yet are passed over, as two empty names would count as a
            // duplicate.
            if (bot->name.empty()) continue;
            EXPECT_TRUE(names.insert(bot->name).second) << "two bots are called " << bot->name;
            ++namesChecked;
        }
    }
    ASSERT_GT(namesChecked, 0) << "no bot was seen";

    DescriptionDatabase& database = DescriptionDatabase::instance();
    for (PlayerModel* bot : ActiveBots()) {
        const PlayerSkin& look = bot->playerSkin;
        ASSERT_NE(look.snakeSkinItemDescription, nullptr) << bot->name;
        ASSERT_NE(look.headColorDescription, nullptr) << bot->name;
        const SnakeSkinItemDescriptionLink* link =
            database.FindSnakeSkinItemDescriptionLinkById(look.snakeSkinItemDescription->id);
        ASSERT_NE(link, nullptr) << bot->name << ": a shipped skin";
        EXPECT_NE(std::find(link->colorIds.begin(), link->colorIds.end(), look.headColorDescription->id),
                  link->colorIds.end())
            << bot->name << ": a colour of its skin";
        skins.insert(look.snakeSkinItemDescription->id);
        colours.insert(look.headColorDescription->id);
    }
    // Both sets hold only the bots active after the last frame, so at least two must be in the
    // match then.
    EXPECT_GT(skins.size(), 1u) << "the bots do not all wear one skin";
    EXPECT_GT(colours.size(), 1u) << "the bots are not all of one colour";

    // Each snake on the field is drawn in its player's colour.
    int drawn = 0;
    for (SnakeView* view : SnakeManager::instance->GetSnakes()) {
        if (view == nullptr || view->model() == nullptr || view->model()->playerModel == nullptr) continue;
        const SnakeSkinColorDescription* colour = view->model()->playerModel->playerSkin.headColorDescription;
        if (colour == nullptr) continue;
        // Colour parts are scaled to bytes and rounded: 0.5 becomes 127.5 and then 128. The
        // comparison below allows a difference of 1 for rounding on the drawing side.
        const glm::ivec3 want{static_cast<int>(std::lround(colour->color.r * 255.0f)),
                              static_cast<int>(std::lround(colour->color.g * 255.0f)),
                              static_cast<int>(std::lround(colour->color.b * 255.0f))};
        const glm::ivec3 got = DrawnHeadColour(*view);
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(got[channel], want[channel], 1);
        ++drawn;
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace bot_looks_offline
}  // namespace brenmoor::testing
