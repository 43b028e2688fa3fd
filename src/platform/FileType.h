#pragma once
// A kind of document file as declared to the system: its name, its extension
// (without the dot) and the four-character type and creator codes. Platforms whose
// files carry no such codes tell the kinds apart by the extension.
#include <string>

namespace platform {

struct FileType {
    std::string Name;
    std::string Extensions;
    std::string MacType;
    std::string MacCreator;
};

} // namespace platform
