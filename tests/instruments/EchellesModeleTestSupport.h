#pragma once
// Ladders for the equivalent-dipole tests: the ladders of EchelleGrande.h (a source,
// then n sections of a series resistor and a shunt, resistors in DC, capacitors in AC)
// with random values and point labels on chosen nets, their networks for the oracles
// of DipoleTestSupport.h, and the check of a computed model record against them
// (std::complex nodal analysis in AC, exact rationals in DC).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DipoleTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/EchelleGrande.h"
#include "circuit/CSchemaAC.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"

namespace echelles_modele {

using dipole_test::Complexe;
using dipole_test::Q;
using dipole_test::ReseauAC;
using dipole_test::ReseauDC;

// Ladder nets: 0 the ground, k + 1 the node after section k (1 the source's node).
// The label of a net stands at the end of a short wire of its own, drawn from a point
// of the net into a free place: the first of a few that takes it.
inline std::string Etiquette(CSchema& schema, int net) {
    auto noeud = [](int k) { return 8 + 8 * k; };
    std::vector<std::pair<CPosition, CPosition>> places;
    if (net == 0) {
        // A ground of its own below the source, the label above it.
        auto masse = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CMasse"));
        if (!masse) return "";
        masse->DeplacerALaPosition(CPosition(3, 34));
        if (!schema.InsertionElement(masse)) return "";
        places = {{CPosition(3, 34), CPosition(3, 30)}};
    } else if (net == 1) {
        places = {{CPosition(noeud(0), 10), CPosition(noeud(0), 16)}};
    } else {
        places = {{CPosition(noeud(net - 1), 20), CPosition(noeud(net - 1), 30)}};
    }
    for (const auto& [a, b] : places) {
        auto fil = std::make_shared<CSegment>(a, b);
        if (!schema.InsertionElement(fil)) continue;
        auto e = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CEtiquettePoint"));
        if (!e) return "";
        e->DeplacerALaPosition(b);
        if (schema.InsertionElement(e)) return e->GetLitteral()->Notation();
        schema.ExtractionElement(fil);
    }
    return "";
}

// A ladder of n sections drawn (see Etiquette for its nets) with random values,
// its network for the oracle, and labels on the nets asked for, in that order.
struct Echelle {
    std::shared_ptr<CSchema> schema;
    ReseauAC ac;
    ReseauDC dc;
    std::map<int, std::string> etiquettes;
};

inline Echelle Dessiner(int n, bool enAC, std::mt19937& gen, const std::vector<int>& nets) {
    Echelle e;
    e.schema = enAC ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>();
    const auto places = echelle_grande::Echelle(*e.schema, n, enAC);
    const auto source = places.front()->GetLitteral();
    const double vs = enAC ? std::dynamic_pointer_cast<CLitteralComplexe>(source)->leModule->valeur : source->valeur;
    e.ac.Ajouter(ReseauAC::E, 0, 1, vs);
    e.dc.Ajouter(ReseauDC::E, 0, 1, static_cast<long long>(vs));
    EXPECT_EQ(static_cast<double>(static_cast<long long>(vs)), vs);
    // Small resistances in DC keep the exact oracle within its integers.
    auto valeurR = [&gen, enAC]() {
        return enAC ? 100 * (1 + static_cast<long long>(gen() % 100)) : 1 + static_cast<long long>(gen() % 3);
    };
    for (int k = 1; k <= n; ++k) {
        const long long r = valeurR();
        places[static_cast<size_t>(2 * k - 1)]->GetLitteral()->valeur = static_cast<double>(r);
        e.ac.Ajouter(ReseauAC::R, k, k + 1, static_cast<double>(r));
        e.dc.Ajouter(ReseauDC::R, k, k + 1, r);
        if (enAC) {
            const double c = 1e-8 * static_cast<double>(1 + gen() % 100);
            places[static_cast<size_t>(2 * k)]->GetLitteral()->valeur = c;
            e.ac.Ajouter(ReseauAC::C, 0, k + 1, c);
        } else {
            const long long rs = valeurR();
            places[static_cast<size_t>(2 * k)]->GetLitteral()->valeur = static_cast<double>(rs);
            e.dc.Ajouter(ReseauDC::R, 0, k + 1, rs);
        }
    }
    for (int net : nets) {
        if (e.etiquettes.count(net)) continue;
        e.etiquettes[net] = Etiquette(*e.schema, net);
        EXPECT_FALSE(e.etiquettes[net].empty()) << "label on net " << net;
    }
    return e;
}

inline Complexe Valeur(const CLitteralComplexe& l) { return std::polar(l.leModule->valeur, l.argument->valeur); }
inline bool ProcheC(Complexe a, Complexe b) { return std::abs(a - b) <= 1e-6 * (1 + std::abs(b)); }
inline bool ProcheR(double a, double b) { return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(b)); }

// What the AC oracle says of the dipole between nets p and q.
struct AttenduAC {
    Complexe voc, isc, z;
    bool sourceSeule = false;  // the poles are a source's terminals: a short across them shorts it
};
inline AttenduAC OracleAC(ReseauAC o, const CSchema& schema, int p, int q) {
    AttenduAC a;
    o.omega = dynamic_cast<const CSchemaAC&>(schema).GetPulsation()->valeur();
    std::vector<Complexe> v, courants;
    EXPECT_TRUE(o.Resoudre(q, v, courants));
    if (v.size() > static_cast<size_t>(p)) a.voc = v[static_cast<size_t>(p)];
    EXPECT_TRUE(o.Impedance(p, q, a.z));
    a.sourceSeule = std::abs(a.z) < 1e-9;
    if (!a.sourceSeule) {
        EXPECT_TRUE(o.Dipole(p, q, a.voc, a.isc));
    }
    return a;
}
// The AC model record against the oracle.
inline void VerifierModeleAC(const CModeleBipolaireAC& m, const AttenduAC& a) {
    ASSERT_TRUE(m.correct);
    if (a.sourceSeule) {
        EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kSourceTensionSeule);
        EXPECT_PRED2(ProcheC, Valeur(*m.femAC), a.voc);
        return;
    }
    EXPECT_PRED2(ProcheC, Valeur(*m.impedance), a.z);
    if (std::abs(a.voc) < 1e-12) {
        EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kResistanceSeule);
        return;
    }
    EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kSourceEtResistance);
    EXPECT_PRED2(ProcheC, Valeur(*m.femAC), a.voc);
    EXPECT_PRED2(ProcheC, Valeur(*m.intensiteCourtCircuitAC), a.isc);
}

// What the exact DC oracle says of the dipole between nets p and q.
struct AttenduDC {
    Q voc, isc, req;
    bool sourceSeule = false;
};
inline AttenduDC OracleDC(const ReseauDC& o, int p, int q) {
    AttenduDC a;
    rationnels_exacts::gDebordement = false;
    std::vector<Q> v, courants;
    EXPECT_TRUE(o.Resoudre(q, v, courants));
    if (v.size() > static_cast<size_t>(p)) a.voc = v[static_cast<size_t>(p)];
    EXPECT_TRUE(o.Resistance(p, q, a.req));
    a.sourceSeule = a.req.Nul();
    if (!a.sourceSeule) {
        EXPECT_TRUE(o.Dipole(p, q, a.voc, a.isc));
    }
    EXPECT_FALSE(rationnels_exacts::gDebordement);
    return a;
}
// The DC model record against the oracle.
inline void VerifierModeleDC(const CModeleBipolaire& m, const AttenduDC& a) {
    ASSERT_TRUE(m.correct);
    // The record keeps its sources' values positive and turns the drawn source instead.
    const double e = m.fem->valeur * (m.sourceTensionModelePermutee ? -1 : 1);
    const double i = m.intensiteCourtCircuit->valeur * (m.sourceCourantModelePermutee ? -1 : 1);
    if (a.sourceSeule) {
        EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kSourceTensionSeule);
        EXPECT_PRED2(ProcheR, e, a.voc.Double());
        return;
    }
    EXPECT_PRED2(ProcheR, m.resistance->valeur, a.req.Double());
    if (a.voc.Nul()) {
        EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kResistanceSeule);
        return;
    }
    EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kSourceEtResistance);
    EXPECT_PRED2(ProcheR, e, a.voc.Double());
    EXPECT_PRED2(ProcheR, i, a.isc.Double());
}

} // namespace echelles_modele
