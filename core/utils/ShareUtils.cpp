#include "core/utils/ShareUtils.h"

#include <cctype>

#include "core/utils/AndroidUtils.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {

engine::PlatformIntent ShareUtils::CreateSendIntent(std::string_view type) {
    engine::PlatformIntent intent;
    intent.action = "android.intent.action.SEND";
    intent.type = std::string(type);
    return intent;
}

void ShareUtils::StartChooserActivity(const engine::PlatformIntent& intent, std::string_view title) {
    if (!AndroidUtils::GetCurrentActivity()) return;
    engine::PlatformRuntime::Get().StartActivity(intent, title);
}

void ShareUtils::OpenShareComposer(std::string_view title, std::string_view subject, std::string_view body) {
    engine::PlatformIntent intent = CreateSendIntent("text/plain");
    if (!title.empty()) intent.extras["android.intent.extra.TITLE"] = std::string(title);
    if (!subject.empty()) intent.extras["android.intent.extra.SUBJECT"] = std::string(subject);
    intent.extras["android.intent.extra.TEXT"] = std::string(body);
    StartChooserActivity(intent, title);
}

void ShareUtils::OpenAttachmentShareComposer(std::string_view shareWindowTitle, std::string_view caption,
                                             std::string_view filePath) {
    engine::PlatformRuntime& runtime = engine::PlatformRuntime::Get();
    if (!AndroidUtils::GetCurrentActivity()) return;
    const std::string authority = AndroidUtils::GetPackageName().value_or("") + ".fileprovider";
    const std::string uri = runtime.GetUriForFile(authority, filePath);
    engine::PlatformIntent intent = CreateSendIntent(runtime.GetContentType(uri));
    intent.extras["android.intent.extra.STREAM"] = uri;
    intent.flags |= 1;  // read permission on the content link
    if (!caption.empty()) {
        intent.extras["android.intent.extra.TEXT"] = std::string(caption);
        intent.extras["android.intent.extra.SUBJECT"] = std::string(caption);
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
