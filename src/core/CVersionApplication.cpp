/*
 * Formats the version numbers fixed at construction and compares the first two with a version
 * text.
 */
#include "core/CVersionApplication.h"

#include "core/CAssertion.h"
#include "platform/Texte.h"

CVersionApplication::CVersionApplication(const std::string& n, int32_t major, int32_t minor, int32_t st,
                                         int32_t sub)
    : name(n), majorVersion(major), minorVersion(minor), stage(st), subVersion(sub) {
    CAssertion::CodeCorrect(st >= 0 && st <= 4, CodeAssertion::kPrecondition);
    strStage = platform::Split("dev,a,b,fc,", ",");
}

std::string CVersionApplication::NomApplication() const { return name; }

std::string CVersionApplication::VersionApplication() const {
    std::string v = platform::TexteEntier(majorVersion) + "." + platform::TexteEntier(minorVersion);
    // Stages 3 and 4 show the numbers alone, so both give "2.5", while stage 1 with subVersion 7
    // gives "2.5.a7".
    if (stage == 3 || stage == 4) return v;
    return v + "." + strStage[static_cast<size_t>(stage)] + platform::TexteEntier(subVersion);
}

std::string CVersionApplication::NomEtVersionApplication() const { return name + " " + VersionApplication(); }

bool CVersionApplication::FinalRelease() const { return stage == 4; }

bool CVersionApplication::EstAnterieureA(const std::string& version) const {
    std::vector<std::string> parts = platform::Split(version, ".");
    // A text with fewer than two parts counts as later than the running version.
    if (parts.size() < 2) return true;
    double major = platform::Val(parts[0]);
    double minor = platform::Val(parts[1]);
    // The minor numbers decide only when the major ones are equal: a running 2.5 is earlier than
    // "3.0" and "2.6", but not than "2.5.b3" or "1.9".
    if (major > majorVersion) return true;
    if (major < majorVersion) return false;
    return minorVersion < minor;
}
