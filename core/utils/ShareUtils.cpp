#include "core/utils/ShareUtils.h"

#include <cctype>

#include "core/utils/AndroidUtils.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {

engine::PlatformIntent ShareUtils::CreateSendIntent(std::string_view type) {
    engine::PlatformIntent intent;
    intent.action = ACTION_SEND;
    intent.type = std::string(type);
    return intent;
}

engine::PlatformIntent ShareUtils::CreateSendIntent(const ContentUri& uriObject) {
    engine::PlatformIntent intent = CreateSendIntent(engine::PlatformRuntime::Get().GetContentType(uriObject.uri));
    intent.extras[EXTRA_STREAM] = uriObject.uri;
    intent.flags |= FLAG_GRANT_READ_URI_PERMISSION;
    return intent;
}

void ShareUtils::StartChooserActivity(const engine::PlatformIntent& intent, std::string_view title) {
    if (!AndroidUtils::GetCurrentActivity()) return;
    engine::PlatformRuntime::Get().StartActivity(intent, title);
}

void ShareUtils::OpenShareComposer(std::string_view title, std::string_view subject, std::string_view body) {
    engine::PlatformIntent intent = CreateSendIntent("text/plain");
    if (!title.empty()) intent.extras[EXTRA_TITLE] = std::string(title);
    if (!subject.empty()) intent.extras[EXTRA_SUBJECT] = std::string(subject);
    intent.extras[EXTRA_TEXT] = std::string(body);
    StartChooserActivity(intent, title);
}

void ShareUtils::OpenAttachmentShareComposer(std::string_view shareWindowTitle, std::string_view caption,
                                             std::string_view filePath) {
    engine::PlatformRuntime& runtime = engine::PlatformRuntime::Get();
    if (!AndroidUtils::GetCurrentActivity()) return;
    const std::string authority = AndroidUtils::GetPackageName().value_or("") + ".fileprovider";
    engine::PlatformIntent intent = CreateSendIntent(ContentUri{runtime.GetUriForFile(authority, filePath)});
    if (!caption.empty()) {
        intent.extras[EXTRA_TEXT] = std::string(caption);
        intent.extras[EXTRA_SUBJECT] = std::string(caption);
    }
    StartChooserActivity(intent, shareWindowTitle);
}

void EmailUtils::OpenEmailComposer(std::string_view toAddress, std::string_view subject, std::string_view body,
                                   std::string_view) {
    engine::PlatformRuntime::Get().OpenUrl("mailto:" + std::string(toAddress) + "?subject=" + EscapeUrl(subject) +
                                           "&body=" + EscapeUrl(body));
}

std::string EmailUtils::EscapeUrl(std::string_view url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : url) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace brenmoor
