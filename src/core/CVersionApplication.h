#pragma once
// The name and version of the running application: their texts, and whether a
// version text read from a document is later than the running version.
#include <cstdint>
#include <string>
#include <vector>

class CVersionApplication {
public:
    // Stage codes: 0 "dev", 1 "a", 2 "b", 3 "fc", 4 final release (no text).
    // Precondition (checked): stage between 0 and 4.
    CVersionApplication(const std::string& name, int32_t major, int32_t minor, int32_t stage, int32_t subVersion);
    virtual ~CVersionApplication() = default;

    virtual std::string NomApplication() const;
    // "2.5", or with a shown stage "2.5.b3".
    virtual std::string VersionApplication() const;
    // The name, one blank, the version text.
    virtual std::string NomEtVersionApplication() const;
    virtual bool FinalRelease() const;
    // True when the running version counts as earlier than `version`; only the first
    // two parts (major and minor numbers) of the text count.
    virtual bool EstAnterieureA(const std::string& version) const;

private:
    std::string name;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
    int32_t stage = 4;
    int32_t subVersion = 0;
    std::vector<std::string> strStage;   // index = stage code
};
