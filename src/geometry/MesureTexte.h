#pragma once
// The measuring picture of the text figures: a 10 × 10 picture made for measuring
// alone, whose drawing surface is set to a font and a size. Widths are whole pixels,
// the fraction dropped.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Graphics;
class Picture;
}

class MesureTexte {
public:
    // Fails the internal check "0000002" when the picture cannot be made.
    explicit MesureTexte(const std::string& police);
    ~MesureTexte();
    MesureTexte(const MesureTexte&) = delete;
    MesureTexte& operator=(const MesureTexte&) = delete;

    void SetTaille(double taille);
    int32_t Largeur(const std::string& texte);

private:
    std::shared_ptr<platform::Picture> image_;
    std::unique_ptr<platform::Graphics> g_;
};
