/*
 * Serves colours from a shared global table and makes darkened copies of pictures. The table holds
 * black alone until InitialisationModuleCouleurs fills it, so before that call every number gives
 * black. Darkening draws the source into a new 32-bit picture and maps the copy's channels through
 * a 256-entry table.
 */
#include "graphs/ModuleCouleurs.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/CAssertion.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace ModuleCouleurs {

std::vector<platform::Color> gCouleurPredefinie{platform::Color(0, 0, 0)};

void InitialisationModuleCouleurs() {
    // The seven base colours, the same with their hue turned by 0.07, the same with
    // their value times 0.7 (the HSV results rounded to the nearest channel value),
    // and three greys.
    static const uint32_t table[24] = {0xEE0000, 0x0000EE, 0x00AA00, 0xEE00EE, 0xFFAA00, 0x00AACC, 0xF3E406, 0xEE6400,
                                       0x6400EE, 0x00AA47, 0xEE008A, 0xE9FF00, 0x0054CC, 0x9EF306, 0xA70000, 0x0000A7,
                                       0x007700, 0xA700A7, 0xB27700, 0x00778F, 0xAAA004, 0xAAAAAA, 0x777777, 0x333333};
    // Restarting from black alone keeps the count at 25 after a second call.
    gCouleurPredefinie.assign(1, platform::Color(0, 0, 0));
    for (uint32_t c : table)
        gCouleurPredefinie.push_back(platform::Color(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                                     static_cast<uint8_t>(c)));
}

platform::Color gCouleurNumero(int32_t n) {
    const int32_t c = static_cast<int32_t>(gCouleurPredefinie.size());
    // Taking the remainder before the absolute value keeps the index in range: with 25 entries, 27
    // gives entry 2 and -3 gives entry 3.
    const int32_t k = std::abs(n % c);
    return gCouleurPredefinie[static_cast<size_t>(k)];
}

std::shared_ptr<platform::Picture> gImageFoncee(const std::shared_ptr<platform::Picture>& image, double facteur) {
    if (!image) return nullptr;
    auto copie = platform::Picture::NewPicture(image->Width(), image->Height(), 32);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    copie->Transparent = image->Transparent;
    if (auto* g = copie->Graphics()) g->DrawPicture(*image, 0, 0);
    const double f = std::min(std::fabs(facteur), 1.0);
    std::array<int, 256> table{};
    // With a factor of 0.25, 200 becomes 150 and 255 becomes 191 (191.25 truncated).
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = static_cast<int>(v * (1 - f));
    // The exception works per channel, not per pixel: (255, 100, 0) at 0.25 becomes (255, 75, 0).
    if (copie->Transparent == 1) table[255] = 255;
    copie->Transform(table);
    return copie;
}

} // namespace ModuleCouleurs
