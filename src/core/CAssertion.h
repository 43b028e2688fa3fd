#pragma once
// Internal checks. A failed check reports its code through the process's fatal
// handler (platform::Fatal): the application shows the fatal-error dialog and quits,
// tests throw AssertionEchouee.
#include <stdexcept>
#include <string>

namespace CodeAssertion {
inline constexpr const char* kPrecondition = "0000001";
inline constexpr const char* kCreation = "0000002";
}

// What the tests' handler throws.
class AssertionEchouee : public std::runtime_error {
public:
    explicit AssertionEchouee(const std::string& code) : std::runtime_error(code), code_(code) {}
    const std::string& Code() const { return code_; }
private:
    std::string code_;
};

class CAssertion {
public:
    virtual ~CAssertion() = default;
    static void CodeCorrect(bool condition, const std::string& code);
    template <typename P>
    static void ObjetExistant(const P& object, const std::string& code) {
        if (!(object != nullptr)) Echec(code);
    }
    // The text the fatal-error dialog shows for a code.
    static std::string TexteErreur(const std::string& code);
    [[noreturn]] static void Echec(const std::string& code);
};
