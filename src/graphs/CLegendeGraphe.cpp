/*
 * Lays out coloured lines of text from top to bottom, then sizes a frame around them and places
 * the whole at the picture's right edge. The frame can only be made last, since its size comes
 * from the widest line and the final height. Later moves shift the drawing and its rectangle
 * together, so that they keep matching.
 */
#include "graphs/CLegendeGraphe.h"

#include "core/CAssertion.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

CLegendeGraphe::CLegendeGraphe(const std::vector<std::string>& textes, const std::vector<platform::Color>& couleurs,
                               int32_t largeur, int32_t hauteur) {
    for (const auto& t : textes) texte += std::string(platform::EndOfLine) + t;
    legende2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(legende2D, CodeAssertion::kCreation);
    auto* g = ModuleCourbes::gImageBrouillon ? ModuleCourbes::gImageBrouillon->Graphics() : nullptr;
    const std::string police = g ? g->TextFont : "System";
    const double s = g ? g->TextSize : 10;
    double y = 3;
    int32_t largeurMax = 0;
    for (size_t i = 0; i < textes.size(); ++i) {
        for (const auto& ligne : platform::Split(textes[i], platform::EndOfLine)) {
            // Empty lines take no height, so texts made only of them leave the legend empty.
            if (ligne.empty()) continue;
            auto t = std::make_shared<platform::StringShape>();
            CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
            t->Text = ligne;
            // A text beyond the end of the colour list gets the default colour.
            t->FillColor = i < couleurs.size() ? couleurs[i] : platform::Color();
            t->TextFont = police;
            t->TextSize = s;
            const int32_t w = ModuleCourbes::LargeurTexte(ligne);
            largeurMax = std::max(largeurMax, w);
            // X is the middle of the line: a width of 40 gives 23, so the text runs from 3 to 43.
            t->SetX(w / 2.0 + 3);
            y += s;
            t->SetY(y);
            legende2D->Append(t);
            platform::Cede();
        }
        platform::Cede();
    }
    // Counted before the frame is inserted, which would make the group look filled.
    estVide = legende2D->Count() == 0;
    const int32_t W = largeurMax + 6;
    // Two lines of size 10 bring y from 3 to 23, so H is 26.
    const int32_t H = static_cast<int32_t>(y + 3);
    estContenueDansCadre = W <= largeur && H <= hauteur;
    // A legend wider than the picture starts at 0 and overflows on the right.
    const int32_t gauche = std::max(0, largeur - W);
    cadre = std::make_shared<CRectangle>(gauche, 0, W, H);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    auto f = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(f, CodeAssertion::kCreation);
    f->SetX((W - 1) / 2.0);
    f->SetY((H - 1) / 2.0);
    f->Width = W - 1;
    f->Height = H - 1;
    f->Border = 100;
    f->BorderColor = platform::Color(0x99, 0x99, 0x99);
    f->Fill = 60;
    f->FillColor = platform::Color(0xFF, 0xFF, 0xFF);
    // Goes in at index 0 to lie behind the texts.
    legende2D->Insert(0, f);
    legende2D->SetX(gauche);
    legende2D->SetY(0);
}

void CLegendeGraphe::DeplacerDe(int32_t dx, int32_t dy) {
    auto p = std::make_shared<CPosition>(dx, dy);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    if (cadre) cadre->DeplacerDe(*p);
    if (legende2D) {
        legende2D->SetX(legende2D->X() + dx);
        legende2D->SetY(legende2D->Y() + dy);
    }
}
