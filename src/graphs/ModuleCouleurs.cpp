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
    using platform::Color;
    gCouleurPredefinie.assign(1, Color(0, 0, 0));
    const Color base[7] = {Color(0xEE, 0, 0),    Color(0, 0, 0xEE),    Color(0, 0xAA, 0),   Color(0xEE, 0, 0xEE),
                           Color(0xFF, 0xAA, 0), Color(0, 0xAA, 0xCC), Color(0xF3, 0xE4, 0x06)};
    for (const auto& c : base) gCouleurPredefinie.push_back(c);
    for (int i = 1; i <= 7; ++i) {
        const Color c = gCouleurPredefinie[static_cast<size_t>(i)];
        gCouleurPredefinie.push_back(platform::HSV(c.Hue() + 0.07, c.Saturation(), c.Value()));
    }
    for (int i = 1; i <= 7; ++i) {
        const Color c = gCouleurPredefinie[static_cast<size_t>(i)];
        gCouleurPredefinie.push_back(platform::HSV(c.Hue(), c.Saturation(), c.Value() * 0.7));
    }
    gCouleurPredefinie.push_back(Color(0xAA, 0xAA, 0xAA));
    gCouleurPredefinie.push_back(Color(0x77, 0x77, 0x77));
    gCouleurPredefinie.push_back(Color(0x33, 0x33, 0x33));
}

platform::Color gCouleurNumero(int32_t n) {
    const int32_t c = static_cast<int32_t>(gCouleurPredefinie.size());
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
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = static_cast<int>(v * (1 - f));
    if (copie->Transparent == 1) table[255] = 255;
    copie->Transform(table);
    return copie;
}

} // namespace ModuleCouleurs
