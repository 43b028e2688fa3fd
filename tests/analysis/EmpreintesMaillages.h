#pragma once
// What a meshed circuit's switch-on shows, in one number: grids (GrilleCarree.h),
// strips and the bridge of bridges (PontDePonts.h) drawn with seeded values, switched
// on, and every line of their results (each reading's formula and value lines, in AC
// its complex and rms formulas, rms value and phase) with each reading's exact
// fraction written out, hashed (FNV-1a, 64 bits). The same cases give the same
// number in any build that shows the same texts, so that a test holds the numbers
// that an earlier build gave.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GrilleCarree.h"
#include "PontDePonts.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSimulateur.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"

namespace empreintes_maillages {

struct Cas {
    const char* nom;
    bool pont;
    grille_carree::Options grille;
};

inline std::vector<Cas> LesCas() {
    using grille_carree::Options;
    return {
        {"3x3 DC shunts corner", false, Options{3, 3, false, true, false}},
        {"3x3 DC shunts every node", false, Options{3, 3, false, true, true}},
        {"3x3 AC shunts corner", false, Options{3, 3, true, true, false}},
        {"3x3 AC capacitor corner every node", false, Options{3, 3, true, false, true, true}},
        {"3x3 AC capacitor corner shunts", false, Options{3, 3, true, true, false, true}},
        {"3x4 DC", false, Options{3, 4, false, false, false}},
        {"3x4 AC capacitor corner", false, Options{3, 4, true, false, false, true}},
        {"2x7 DC strip", false, Options{2, 7, false, false, false, false, false, true}},
        {"2x7 AC strip", false, Options{2, 7, true, false, false, true, false, true}},
        {"2x4 AC strip shunts", false, Options{2, 4, true, true, false, true}},
        {"bridge of bridges DC", true, Options{0, 0, false}},
        {"bridge of bridges AC", true, Options{0, 0, true}},
    };
}

inline void Hacher(uint64_t& h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= 0xFF;
    h *= 1099511628211ull;
}

// The case drawn on a new schema, every component valued from `graine` (resistors of
// 1 Ω to 10 kΩ, capacitors of 10 nF to 1 µF, the DC source 1 to 24 V), switched on
// inline; its number (0 when it did not come on).
inline uint64_t Empreinte(const Cas& c, unsigned graine) {
    std::shared_ptr<CSchema> schema;
    if (c.grille.ac) schema = std::make_shared<CSchemaAC>();
    else schema = std::make_shared<CSchema>();
    std::vector<std::shared_ptr<CBloc>> valeurs, voltmetres;
    std::shared_ptr<CBloc> source;
    if (c.pont) {
        const auto p = pont_de_ponts::Dessiner(*schema, c.grille.ac);
        for (const auto& k : p.composants) valeurs.push_back(k.bloc);
        source = p.source;
        voltmetres.push_back(p.voltmetre);
    } else {
        const auto g = grille_carree::Dessiner(*schema, c.grille);
        for (const auto* t : {&g.horizontale, &g.verticale, &g.shunt})
            for (const auto& ligne : *t)
                for (const auto& b : ligne)
                    if (b) valeurs.push_back(b);
        for (const auto& ligne : g.voltmetre)
            for (const auto& b : ligne)
                if (b) voltmetres.push_back(b);
        source = g.source;
    }
    std::mt19937 alea(graine);
    std::uniform_int_distribution<int> ohms(1, 10000), volts(1, 24);
    std::uniform_real_distribution<double> capacite(1e-8, 1e-6);
    for (const auto& b : valeurs) {
        auto l = b->GetLitteral();
        l->valeur = l->Notation()[0] == 'C' ? capacite(alea) : ohms(alea);
    }
    if (!c.grille.ac) source->GetLitteral()->valeur = volts(alea);
    auto simulateur = std::make_unique<CSimulateur>(schema, 1);
    if (c.grille.ac) simulateur->NouveauRegime(1, schema);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    if (!circuit->EstEnFonctionnement()) return 0;
    uint64_t h = 14695981039346656037ull;
    auto r = circuit->ResultatsResolution();
    for (size_t k = 0; k < r->formuleGrandeurMesuree.size(); ++k) Hacher(h, r->formuleGrandeurMesuree[k]);
    for (size_t k = 0; k < r->valeurGrandeurMesuree.size(); ++k) Hacher(h, r->valeurGrandeurMesuree[k]);
    if (auto ac = std::dynamic_pointer_cast<CResultatsResolutionAC>(r)) {
        for (const auto* v : {&ac->formuleGrandeurComplexeMesuree, &ac->formuleModuleGrandeurMesuree,
                              &ac->valeurModuleGrandeurMesuree, &ac->valeurArgumentGrandeurMesuree})
            for (const auto& s : *v) Hacher(h, s);
    }
    auto table = circuit->Litteraux();
    for (const auto& v : voltmetres) {
        auto l = table->GetLitteral(v->GetLitteral()->Notation());
        if (const auto f = l ? l->FractionResultat() : nullptr) Hacher(h, f->Texte());
    }
    return h;
}

} // namespace empreintes_maillages
