/*
 * Builds the support mail's subject and footer as text, then opens the composer and reads back the
 * link that reached the platform runtime. The fixture installs an English localization and resets
 * the platform state before and after, so the expected texts do not depend on what ran earlier.
 */
#include <gtest/gtest.h>

#include "data/saves/Prefs.h"
#include "engine/platform/PlatformRuntime.h"
#include "social/BrenmoorEmailUtils.h"
#include "ui/localization/Localization.h"

using namespace brenmoor;

namespace {
struct SupportMail : ::testing::Test {
    SupportMail() {
        engine::PlatformRuntime::Reset();
        ILocalization::SetInstance(&localization);
    }
    ~SupportMail() override {
        ILocalization::SetInstance(nullptr);
        engine::PlatformRuntime::Reset();
    }
    Localization localization{"en"};
};
}  // namespace

TEST_F(SupportMail, TheSubjectCarriesNoCredentialAndTheFooterTheDeviceFacts) {
    EXPECT_EQ(BrenmoorEmailUtils::CreateEmailSupportSubjectText("Feedback", nullptr), "Brenmoor - Feedback (en)");
    const std::string footer =
        BrenmoorEmailUtils::CreateEmailSupportFooterText("Hello", nullptr, SupportGuild{"", "None"});
    EXPECT_EQ(footer,
              "Hello\n\n====================\nSupporting information:\nUserID: \nDevice: Desktop\nOS Software: Linux\n"
              "Game Version: 0.1.0\nLanguage: English\nConnection Type: Wifi");
    // An empty guild id leaves both guild lines out of the exact footer above; with the id g1 they
    // appear together.
    const std::string guilded =
        BrenmoorEmailUtils::CreateEmailSupportFooterText("", nullptr, SupportGuild{"g1", "Coils"});
    EXPECT_NE(guilded.find("Guild Id: g1\nGuild Name: Coils\n"), std::string::npos);

    SupportMailContext context;
    context.supportEmailAddress = "help@example.org";
    BrenmoorEmailUtils::OpenEmailComposerForSupport("Feedback", "", context);
    const std::string& sent = engine::PlatformRuntime::Get().openedLinks().back();
    // Searching backwards from position 0 can match at the start alone, so this checks a prefix.
    // Spaces and brackets are percent-encoded: " (en)" becomes %20%28en%29.
    EXPECT_EQ(sent.rfind("mailto:help@example.org?subject=Brenmoor%20-%20Feedback%20%28en%29&body=", 0), 0u) << sent;
    EXPECT_EQ(sent.find("Ref"), std::string::npos);
}
