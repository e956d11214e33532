// Arbitrary bytes as a link that opened the application, and as the client version the
// backend recommends: unwrapping, parsing and comparing give a result or a refusal, with no
// crash and no undefined behaviour. A lobby code taken from such bytes is the start of what was
// typed, never longer than the longest code and never cut inside a character.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/DeeplinkManager.h"
#include "core/utils/StringUtils.h"
#include "core/utils/Version.h"
#include "data/descriptions/LobbyDescription.h"
#include "menus/lobby/StartLobbyMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string link = brenmoor::DeeplinkManager::Unwrap(text);
    if (auto parsed = brenmoor::DeeplinkManager::Parse(link)) (void)parsed->parameters.size();
    (void)brenmoor::StringUtils::ParseUrlParameters(text);
    brenmoor::LobbyDescription lobby;
    lobby.gameCodeMinLength = 4;
    lobby.gameCodeMaxLength = 8;
    const std::string code = brenmoor::FilterGameCode(text, lobby);
    if (text.substr(0, code.size()) != code) __builtin_trap();
    std::size_t characters = 0;
    for (char c : code)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (characters > 8) __builtin_trap();
    if (code.size() < text.size() && (static_cast<unsigned char>(text[code.size()]) & 0xC0) == 0x80) __builtin_trap();
    try {
        const brenmoor::Version version(text);
        (void)version.Compare(brenmoor::Version("1.9.5"));
        (void)brenmoor::VersionUtils::GetShortVersion(text);
    } catch (const brenmoor::VersionFormatError&) {}
    return 0;
}
