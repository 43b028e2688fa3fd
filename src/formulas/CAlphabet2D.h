#pragma once
// The characters a formula may hold, each with the kind of item it becomes and the
// width of that item. Keys are single characters compared exactly: a capital letter
// and its small letter are two entries.
#include <cstdint>
#include <string>
#include <unordered_map>

class CAlphabet2D {
public:
    // Measures every character of `alphabet` in `police` at 12 pixels.
    CAlphabet2D(const std::string& alphabet, const std::string& police);

    bool Contient(const std::string& caractere) const;
    int32_t Type(const std::string& caractere) const;
    int32_t LargeurCaractere(const std::string& caractere) const;

private:
    std::unordered_map<std::string, int32_t> typesItem;
    std::unordered_map<std::string, int32_t> largeursCaracteres;
};
