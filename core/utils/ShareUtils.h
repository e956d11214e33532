#pragma once
// The platform's share sheet and mail composer. They hand the request to another
// application and return at once; nothing tells whether it was taken.
#include <cstdint>
#include <string>
#include <string_view>

namespace brenmoor::engine {
struct PlatformIntent;
}

namespace brenmoor {

// A content link of the file provider, as a share intent streams it.
struct ContentUri {
    std::string uri;
};

class ShareUtils {
public:
    static constexpr const char* INTENT_CLASS = "android.content.Intent";
    // The intent class's static fields the share intents use.
    static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
    static constexpr const char* EXTRA_TITLE = "android.intent.extra.TITLE";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";
    static constexpr int32_t FLAG_GRANT_READ_URI_PERMISSION = 1;
    static constexpr const char* FILE_PROVIDER_CLASS = "androidx.core.content.FileProvider";

    static const char* GetIntentClass() { return INTENT_CLASS; }
    static engine::PlatformIntent CreateSendIntent(std::string_view type);
    // A send intent of the link's content type that streams it, with read permission.
    static engine::PlatformIntent CreateSendIntent(const ContentUri& uriObject);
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
