/*
 * Passes the enabled state of two rows on to their input fields, looks up the ad privacy manager,
 * and walks a message down a chain of calls that ends without effect.
 */
#include "devtools/MetaGameDebugInertEntries.h"

#include "devtools/MetaGameDebugServices.h"
#include "engine/Random.h"
#include "engine/ui/InputField.h"

namespace brenmoor {

// The message field follows the flag after the base has handled it; a row without one is accepted.
void SendGiftMessageDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    if (message != nullptr) message->SetInteractable(enabled);
}

void SkipToLevelDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    if (levelInputField != nullptr) levelInputField->SetInteractable(enabled);
}

// Asked once on waking, so the pointer stays as it was then, null when no controller was running.
void AdPrivacyInfoDebugEntry::Awake() { adPrivacyManager = MetaGameDebugServices::Get().AdPrivacy(); }

void ThrowLongStacktraceExceptionDebugEntry::ThrowException(const std::string& message) { ThrowExceptionA(message); }

void ThrowLongStacktraceExceptionDebugEntry::ThrowExceptionA(const std::string& message) {
    const bool coin = engine::Random::Range(0, 2) == 1;
    (void)coin;
    ThrowExceptionB(message);
}

void ThrowLongStacktraceExceptionDebugEntry::ThrowExceptionB(const std::string& message) {
    const bool coin = engine::Random::Range(0, 2) == 1;
    (void)coin;
    ThrowExceptionC(message);
}

void ThrowLongStacktraceExceptionDebugEntry::ThrowExceptionC(const std::string& message) { ThrowExceptionD(message); }

// End of the chain: the message is dropped and the calls return normally.
void ThrowLongStacktraceExceptionDebugEntry::ThrowExceptionD(const std::string& message) { (void)message; }

}  // namespace brenmoor
