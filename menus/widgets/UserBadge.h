#pragma once
// A user of a social platform by name and picture: the picture the platform delivered, else
// the one downloaded from its address (kept on the user for later badges), else the default.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor {

namespace engine {
class Text;
class Texture;
}  // namespace engine
class GameUser;
class RawImage;

class UserBadge : public engine::Component {
public:
    engine::Text* nameLabel = nullptr;
    RawImage* userPicture = nullptr;
    // Shown while there is no picture, and when a download fails.
    std::string defaultUserPictureReference;
    // The picture's frame, remembered the first time a picture is fitted.
    std::optional<engine::Rect> initialFrameRect;

    // A handle of the user's owner (the platform manager's): the downloaded picture is kept on
    // the user only while the owner still has it, and shown only while the badge lives.
    void SetGameUser(const std::weak_ptr<GameUser>& gameUser);
    bool isDownloading() const { return download_.IsRunning(); }

    void OnDestroy() override;

private:
    void SetProfileImage(const std::shared_ptr<engine::Texture>& texture);
    void LoadDefaultPicture();
    engine::Routine DownloadProfileImage(std::weak_ptr<GameUser> gameUser, std::string url);

    engine::RoutineHandle download_;
};

}  // namespace brenmoor
