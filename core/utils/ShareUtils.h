#pragma once
// The platform's share sheet and mail composer. They hand the request to another
// application and return at once; nothing tells whether it was taken.
#include <string>
#include <string_view>

namespace brenmoor::engine {
struct PlatformIntent;
}

namespace brenmoor {

class ShareUtils {
public:
    static constexpr const char* INTENT_CLASS = "android.content.Intent";
    static engine::PlatformIntent CreateSendIntent(std::string_view type);
    // Without a current activity nothing is started.
    static void StartChooserActivity(const engine::PlatformIntent& intent, std::string_view title);
    static void OpenShareComposer(std::string_view title, std::string_view subject, std::string_view body);
    static void OpenAttachmentShareComposer(std::string_view shareWindowTitle, std::string_view caption,
                                            std::string_view filePath);
};

class TextMessageUtils {
public:
    static void OpenTextMessageComposer(std::string_view body) { ShareUtils::OpenShareComposer("", "", body); }
};

class EmailUtils {
public:
    // Opens "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body. The
    // attachment is not sent.
    static void OpenEmailComposer(std::string_view toAddress, std::string_view subject, std::string_view body,
                                  std::string_view attachment = {});
    static void OpenEmailComposerWithoutAddress(std::string_view subject, std::string_view body) {
        OpenEmailComposer("", subject, body);
    }
    // UTF-8 bytes as "%XX" (letters, digits and "-._~" stay), blanks as "%20".
    static std::string EscapeUrl(std::string_view url);
};

}  // namespace brenmoor
