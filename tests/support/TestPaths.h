#pragma once
// Where the test programs find the checkout's files.

#include <filesystem>
#include <string>

namespace brenmoor::testing {

// The root of the source tree the tests were built from.
const std::filesystem::path& SourceDir();
// `SourceDir() / relative`, as text.
std::string SourcePath(const std::string& relative);
// The whole content of a file of the source tree; empty when it cannot be read.
std::string ReadSourceFile(const std::string& relative);

}  // namespace brenmoor::testing
