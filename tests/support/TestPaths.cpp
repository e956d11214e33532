/*
 * Resolves paths against BRENMOOR_SOURCE_DIR, a macro the build must define. SourcePath and
 * ReadSourceFile both go through SourceDir, and a file that cannot be opened reads as empty text.
 */
#include "support/TestPaths.h"

#include <fstream>
#include <sstream>

namespace brenmoor::testing {

const std::filesystem::path& SourceDir() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::filesystem::path dir(BRENMOOR_SOURCE_DIR);
    return dir;
}

std::string SourcePath(const std::string& relative) { return (SourceDir() / relative).string(); }

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(SourceDir() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace brenmoor::testing
