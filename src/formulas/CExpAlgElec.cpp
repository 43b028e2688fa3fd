/*
 * Recognises the shape of an algebraic expression in terms of circuit quantities: signed sums of
 * currents or of voltages, and sums of voltage terms and resistance or impedance times current
 * terms. Initialisation first copies an expression into the object; the tests of whole sums then
 * read that copy, while the term tests take any expression as argument. Terms are matched by the
 * quantity code of their literals, and the impedance tests go further by dividing or multiplying
 * clones and looking at what remains. The expressions tested are not modified.
 */
#include "formulas/CExpAlgElec.h"

#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"

namespace {
// Codes compared with CLitteral::grandeur. The two current codes are accepted interchangeably, as
// are the two voltage codes.
constexpr int32_t kCourant1 = 1, kCourant2 = 2, kTension = 4, kTensionSource = 5, kResistance = 10,
                  kPulsation = 23, kCapacite = 26, kInductance = 27;

bool EstSomme(const CExpAlg& e) { return e.EstUneOperation() && e.operateur == OperateurExpAlg::kSomme; }
bool EstProduit(const CExpAlg& e) { return e.EstUneOperation() && e.operateur == OperateurExpAlg::kProduit; }
} // namespace

void CExpAlgElec::Initialisation(const CExpAlg& e) {
    estClassee = e.estClassee;
    estOrdonnee = e.estOrdonnee;
    litteral = e.litteral;
    nature = e.nature;
    nombre = e.nombre;
    operateur = e.operateur;
    // Operands left from an earlier call are dropped, so the object can be filled again.
    operande.clear();
    for (const auto& o : e.operande) {
        operande.push_back(o->Clone());
        platform::Cede();
    }
    estInitialisee = true;
}

bool CExpAlgElec::LitteralDeGrandeur(const CExpAlg& e, int32_t g1, int32_t g2) {
    return e.EstUnLitteral() && e.litteral && (e.litteral->grandeur == g1 || e.litteral->grandeur == g2);
}

// Each term must be a bare literal or the opposite of one: I1 - I2 passes, I1 + 2·I2 does not,
// since a product is not a literal. A sum of fewer than two terms is refused.
bool CExpAlgElec::SommeSigneeDeGrandeurs(int32_t g1, int32_t g2) const {
    CAssertion::CodeCorrect(estInitialisee, CodeAssertion::kPrecondition);
    if (!EstSomme(*this) || NombreOperandes() < 2) return false;
    for (const auto& o : operande) {
        const bool accepte = LitteralDeGrandeur(*o, g1, g2) ||
                             (EstOpposee(*o) && LitteralDeGrandeur(*o->Operande(1), g1, g2));
        if (!accepte) return false;
        platform::Cede();
    }
    return true;
}

bool CExpAlgElec::TypeSigmaIntensite() const { return SommeSigneeDeGrandeurs(kCourant1, kCourant2); }
bool CExpAlgElec::TypeSigmaTension() const { return SommeSigneeDeGrandeurs(kTension, kTensionSource); }

bool CExpAlgElec::TypeLoiOhm() const {
    if (!EstSomme(*this) || NombreOperandes() != 2) return false;
    const CExpAlg& a = *Operande(1);
    const CExpAlg& b = *Operande(2);
    if (TypeTension(a) || TypeOpposeTension(a)) return TypeRI(b) || TypeOpposeRI(b);
    if (TypeRI(a) || TypeOpposeRI(a)) return TypeTension(b) || TypeOpposeTension(b);
    return false;
}

// Any mix of the accepted terms matches, as in U1 - R·I - U2; a single foreign term rejects the
// sum.
bool CExpAlgElec::TypeLoiMaille() const {
    if (!EstSomme(*this)) return false;
    for (const auto& o : operande) {
        if (!(TypeTension(*o) || TypeOpposeTension(*o) || TypeRI(*o) || TypeOpposeRI(*o))) return false;
        platform::Cede();
    }
    return true;
}

bool CExpAlgElec::TypeTension(const CExpAlg& e) const { return LitteralDeGrandeur(e, kTension, kTensionSource); }
bool CExpAlgElec::TypeIntensite(const CExpAlg& e) const { return LitteralDeGrandeur(e, kCourant1, kCourant2); }
bool CExpAlgElec::TypeResistance(const CExpAlg& e) const { return LitteralDeGrandeur(e, kResistance, kResistance); }
bool CExpAlgElec::TypeOpposeTension(const CExpAlg& e) const { return EstOpposee(e) && TypeTension(*e.Operande(1)); }
bool CExpAlgElec::TypeOpposeRI(const CExpAlg& e) const { return EstOpposee(e) && TypeRI(*e.Operande(1)); }
bool CExpAlgElec::TypeImpedance(const CExpAlg& e) const { return TypeJLw(e) || TypeInvjCw(e); }

bool CExpAlgElec::TypeRI(const CExpAlg& e) const {
    if (EstProduit(e) && e.NombreOperandes() == 2) {
        if (TypeResistance(*e.Operande(1))) return TypeIntensite(*e.Operande(2));
        if (TypeIntensite(*e.Operande(1))) return TypeResistance(*e.Operande(2));
        return false;
    }
    // Other shapes are divided by their current, and the quotient must be an impedance. The second
    // current code is tried only when the first is absent.
    auto courant = e.LitteralDeGrandeurDonneeDansExpression(kCourant1);
    if (!courant) courant = e.LitteralDeGrandeurDonneeDansExpression(kCourant2);
    if (!courant) return false;
    auto i = ModuleExpAlg::ExpLitteral(courant);
    if (!i) return false;
    auto q = ModuleExpAlg::ExpRapport(e.Clone(), std::move(i));
    return q && TypeImpedance(*q);
}

bool CExpAlgElec::TypeJLw(const CExpAlg& e) const {
    auto w = e.LitteralDeGrandeurDonneeDansExpression(kPulsation);
    if (!w) return false;
    auto j = ModuleExpAlg::ExpLitteral(ModuleExpAlg::gNombreJ());
    auto lw = ModuleExpAlg::ExpLitteral(w);
    if (!j || !lw) return false;
    // j·L·w divided by j·w must leave the bare literal L; a quotient with a remaining sign or
    // factor is refused.
    auto r = ModuleExpAlg::ExpRapport(e.Clone(), ModuleExpAlg::ExpProduit(std::move(j), std::move(lw)));
    return r && r->EstUnLitteral() && r->litteral && r->litteral->grandeur == kInductance;
}

bool CExpAlgElec::TypeInvjCw(const CExpAlg& e) const {
    auto w = e.LitteralDeGrandeurDonneeDansExpression(kPulsation);
    if (!w) return false;
    auto c = e.LitteralDeGrandeurDonneeDansExpression(kCapacite);
    if (!c) return false;
    auto j = ModuleExpAlg::ExpLitteral(ModuleExpAlg::gNombreJ());
    auto lw = ModuleExpAlg::ExpLitteral(w);
    auto lc = ModuleExpAlg::ExpLitteral(c);
    if (!j || !lw || !lc) return false;
    auto jcw = ModuleExpAlg::ExpProduit(std::move(j), ModuleExpAlg::ExpProduit(std::move(lc), std::move(lw)));
    auto p = ModuleExpAlg::ExpProduit(e.Clone(), std::move(jcw));
    if (!p) return false;
    auto s = p->ExpressionSimplifieeEnJ();
    // 1/(j·C·w) times j·C·w gives 1, while the same impedance written j/(C·w) with the opposite
    // sign gives j·j = -1; both are accepted.
    return s && (s->EstLeNombre(1.0) || s->EstLeNombre(-1.0));
}
