// Laws of constants only: a definition of the student's over the readings is written by
// the Solution in the circuit's given quantities, and that formula typed as a law over
// the definition holds exactly, whatever the values make of its rounded value: on seeded
// random networks every definition's own formula is accepted, as on the divider whose
// values give a definition a value that no double holds; over coefficients that no
// double holds the law holds within their digits. In AC, a side that divides by
// j*j + 1 divides by 0 and gets that verdict, whether it holds a reading or constants.
#include "VerificateurLecturesTestSupport.h"

#include <new>

#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "analysis/CResultatsResolution.h"

using namespace verificateur_lectures_test;

namespace {

const char* const kDivisionParZero = "Error while computing the numerical value of expression. Division by 0";

class VerificateurLoisConstantes : public VerificateurLectures {
protected:
    // The Solution's formula line of a quantity ("Q = ..."; the line "0" of a quantity
    // that is 0 whatever the values, beside its value line, read "Q = 0"), empty when it
    // has none.
    std::string LigneDeLaSolution(const std::string& notation) const {
        const auto r = circuit->ResultatsResolution();
        if (!r) return "";
        const std::string debut = notation + " = ";
        for (size_t q = 0; q < r->formuleGrandeurMesuree.size(); ++q) {
            const std::string& f = r->formuleGrandeurMesuree[q];
            if (f.rfind(debut, 0) == 0) return f;
            if (f == "0" && q < r->valeurGrandeurMesuree.size() && r->valeurGrandeurMesuree[q].rfind(debut, 0) == 0)
                return debut + "0";
        }
        return "";
    }
};

} // namespace

// E feeds R1 then R2 to the ground, U reads R2, and Q = U^2/R1: the law of Q in E, R1
// and R2 holds, at values whose Q is a rounded double as at values whose Q is one
// exactly; the same law with R1 and R2 swapped in the square does not.
TEST_F(VerificateurLoisConstantes, ADefinitionsLawHoldsWhateverTheRoundingOfItsValue) {
    struct Valeurs {
        double e, r1, r2;
    };
    for (const Valeurs& v : {Valeurs{6, 1800, 8600}, Valeurs{10, 1000, 2200}, Valeurs{1.5, 330, 4700}}) {
        SCOPED_TRACE(std::to_string(v.e) + " V, " + std::to_string(v.r1) + ", " + std::to_string(v.r2));
        const std::vector<Element> elements = {{"CSourceTension", 0, 1, Type::E, v.e},
                                               {"CResistance", 1, 2, Type::R, v.r1},
                                               {"CResistance", 2, 0, Type::R, v.r2},
                                               {"CVoltmetre", 2, 0, Type::Voltmetre, 0}};
        Allumer(elements, false);
        if (HasFatalFailure()) return;
        const std::string e = N(0), r1 = N(1), r2 = N(2), u = N(3);
        unites["Q"] = "W";
        Allumer(elements, false, {{"Q", u + "^2/" + r1}});
        if (HasFatalFailure()) return;
        const std::string loi = "Q = " + r2 + "^2*" + e + "^2/(" + r1 + "*(" + r1 + " + " + r2 + ")^2)";
        const CCorrection juste = Verifier(loi);
        EXPECT_EQ(juste.annotation, "Correct expression") << loi;
        EXPECT_EQ(juste.typeErreur, TypeErreurEquation::kAucune) << loi;
        EXPECT_TRUE(juste.formuleCorrecte) << loi;
        const std::string fausse = "Q = " + r1 + "^2*" + e + "^2/(" + r1 + "*(" + r1 + " + " + r2 + ")^2)";
        const CCorrection refusee = Verifier(fausse);
        EXPECT_EQ(refusee.annotation, "Equation with constant terms only and not numerically verified") << fausse;
        EXPECT_EQ(refusee.typeErreur, TypeErreurEquation::kConstantesNonVerifiees) << fausse;
        // The Solution's own line of Q is a right law too.
        const std::string ligne = LigneDeLaSolution("Q");
        ASSERT_FALSE(ligne.empty());
        EXPECT_EQ(Verifier(ligne).annotation, "Correct expression") << ligne;
    }
}

// A definition whose coefficients a double does not hold (0.1, 1/3, 1.7) has a result
// fraction of rounded coefficients: its law holds within their digits, whether written
// with the Solution's decimals or with the definition's own numbers, and a law off by
// more than they carry does not.
TEST_F(VerificateurLoisConstantes, ADefinitionOfRoundedCoefficientsHoldsWithinTheirDigits) {
    const std::vector<Element> elements = {{"CSourceTension", 0, 1, Type::E, 6},
                                           {"CResistance", 1, 2, Type::R, 1800},
                                           {"CResistance", 2, 0, Type::R, 8600},
                                           {"CVoltmetre", 2, 0, Type::Voltmetre, 0}};
    Allumer(elements, false);
    if (HasFatalFailure()) return;
    const std::string e = N(0), r1 = N(1), r2 = N(2), u = N(3);
    Allumer(elements, false,
            {{"Qa", "0.1*" + u + "/" + e}, {"Qb", u + "/(3*" + e + ")"}, {"Qc", "1.7*" + u + "*" + u + "/(" + e + "*" + e + ")"}});
    if (HasFatalFailure()) return;
    const std::string somme = "(" + r1 + " + " + r2 + ")";
    struct Cas {
        std::string texte;
        bool juste;
    };
    const std::vector<Cas> cas = {
        {LigneDeLaSolution("Qa"), true},
        {LigneDeLaSolution("Qb"), true},
        {LigneDeLaSolution("Qc"), true},
        {"Qa = " + r2 + "/(10*" + somme + ")", true},
        {"Qb = " + r2 + "/(3*" + somme + ")", true},
        {"Qc = 1.7*" + r2 + "^2/" + somme + "^2", true},
        {"Qa = 0.2*" + r2 + "/" + somme, false},
        {"Qb = 0.3333*" + r2 + "/" + somme, false},
        {"Qc = 1.7000001*" + r2 + "^2/" + somme + "^2", false},
    };
    for (const Cas& c : cas) {
        ASSERT_FALSE(c.texte.empty());
        const CCorrection v = Verifier(c.texte);
        EXPECT_EQ(v.annotation, c.juste ? "Correct expression"
                                        : "Equation with constant terms only and not numerically verified")
            << c.texte;
        EXPECT_EQ(v.typeErreur, c.juste ? TypeErreurEquation::kAucune : TypeErreurEquation::kConstantesNonVerifiees)
            << c.texte;
    }
}

// The exact value of a definition at values of many digits, whose integers the library
// holds in blocks of its own: an allocation refused anywhere in it is a refusal of the
// reading, which leaves nothing of the library behind, and once none is refused the
// law holds.
TEST_F(VerificateurLoisConstantes, ARefusalInADefinitionsExactValueLeavesNothingBehind) {
    const std::vector<Element> elements = {{"CSourceTension", 0, 1, Type::E, 6.00000001},
                                           {"CResistance", 1, 2, Type::R, 1234.56789012},
                                           {"CResistance", 2, 0, Type::R, 8765.43210987},
                                           {"CVoltmetre", 2, 0, Type::Voltmetre, 0}};
    Allumer(elements, false);
    if (HasFatalFailure()) return;
    const std::string e = N(0), r1 = N(1), r2 = N(2), u = N(3);
    unites["Q"] = "W";
    Allumer(elements, false, {{"Q", u + "^2/" + r1}});
    if (HasFatalFailure()) return;
    const std::string loi = r2 + "^2*" + e + "^2/(" + r1 + "*(" + r1 + " + " + r2 + ")^2)";
    ModuleExpAlg::UtilisationCExpAlg moteur(circuit->Litteraux(), true);
    ASSERT_TRUE(moteur.Acquise());
    ASSERT_EQ(ModuleEquationExacte::gValeurDifferenceNulle("Q", loi, false), 1);
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    const std::size_t enUsage = ModuleMemoirePolynomes::gEntiersEnUsage();
    bool fini = false;
    int refus = 0;
    for (long avant = 0; !fini && avant < 2000; ++avant) {
        SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
        fournisseur.Armer(avant);
        try {
            const int32_t nulle = ModuleEquationExacte::gValeurDifferenceNulle("Q", loi, false);
            fini = !fournisseur.Refuse();
            EXPECT_EQ(nulle, 1);
        } catch (const std::bad_alloc&) {
            EXPECT_TRUE(fournisseur.Refuse());
            ++refus;
        }
        fournisseur.Desarmer();
        EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
        EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
    }
    EXPECT_TRUE(fini) << "the sequence ends once no allocation is refused";
    EXPECT_GT(refus, 3);
}

// Seeded random networks of resistors and sources, with a voltmeter across every
// resistor and an ammeter in a branch of each source; the definitions: each resistor's
// power U^2/R, the product of a reading of current and one of voltage, a voltage times
// coefficients that a double does not hold, and the quotient of two voltages. The
// Solution's line of each definition, typed as it stands, is a right law.
TEST_F(VerificateurLoisConstantes, TheSolutionsFormulaOfEveryDefinitionOfRandomNetworksIsARightLaw) {
    std::mt19937 alea(20261229);
    const double resistances[] = {330, 390, 560, 820, 1000, 1500, 1800, 2200, 3300, 4700, 6800, 8600, 12000};
    const double sources[] = {1.5, 4.5, 6, 9, 10, 12, 24};
    std::string refusees;
    int lois = 0;
    for (int essai = 0; essai < 10; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int noeuds = 3 + static_cast<int>(alea() % 2);
        std::vector<Element> elements;
        std::vector<size_t> rs, us;
        // A source into net 1 behind an ammeter, then a spanning tree of resistors over
        // the nets and one chord, each resistor with its voltmeter.
        elements.push_back({"CSourceTension", 0, noeuds, Type::E, sources[alea() % 7]});
        elements.push_back({"CAmperemetre", 1, noeuds, Type::Amperemetre, 0});
        const size_t ampere = 1;
        auto resistance = [&](int a, int b) {
            rs.push_back(elements.size());
            elements.push_back({"CResistance", std::min(a, b), std::max(a, b), Type::R, resistances[alea() % 13]});
            us.push_back(elements.size());
            elements.push_back({"CVoltmetre", std::min(a, b), std::max(a, b), Type::Voltmetre, 0});
        };
        for (int n = 1; n < noeuds; ++n) resistance(static_cast<int>(alea() % static_cast<unsigned>(n)), n);
        const int a = static_cast<int>(alea() % static_cast<unsigned>(noeuds));
        const int b = (a + 1 + static_cast<int>(alea() % static_cast<unsigned>(noeuds - 1))) % noeuds;
        resistance(a, b);
        Allumer(elements, false);
        if (HasFatalFailure()) return;
        std::vector<std::pair<std::string, std::string>> definitions;
        for (size_t k = 0; k < rs.size(); ++k) {
            definitions.push_back({"P" + std::to_string(k + 1), N(us[k]) + "^2/" + N(rs[k])});
            unites[definitions.back().first] = "W";
        }
        definitions.push_back({"G", N(ampere) + "*" + N(us[alea() % us.size()])});
        unites["G"] = "W";
        // Coefficients that a double does not hold.
        definitions.push_back({"D", "0.3*" + N(us[alea() % us.size()]) + "/(7*" + N(0) + ")"});
        // A quotient by a voltage that is not 0 (a bridge may balance).
        for (size_t k = 0; k + 1 < us.size(); ++k)
            if (std::fabs(blocs[us[k + 1]]->GetLitteral()->valeur) > 1e-9) {
                definitions.push_back({"K", N(us[k]) + "/" + N(us[k + 1])});
                break;
            }
        Allumer(elements, false, definitions);
        if (HasFatalFailure()) return;
        for (const auto& [notation, texte] : definitions) {
            const std::string ligne = LigneDeLaSolution(notation);
            if (ligne.empty()) {
                refusees += notation + " = " + texte + ": no line in the Solution\n";
                continue;
            }
            ++lois;
            const CCorrection r = Verifier(ligne);
            if (r.typeErreur != TypeErreurEquation::kAucune || r.annotation != "Correct expression")
                refusees += ligne + " (" + notation + " = " + texte + "): \"" + r.annotation + "\"\n";
        }
    }
    EXPECT_EQ(refusees, "");
    // Every network gave its definitions' lines.
    EXPECT_GE(lois, 50);
}

// In AC j*j + 1 is 0: a side that divides by it divides by 0, over a reading as over
// constants, and the check ends on that verdict; a side that only multiplies by it is
// no division.
TEST_F(VerificateurLoisConstantes, InACADivisionByJTimesJPlusOneIsADivisionByZero) {
    const std::vector<Element> elements = {{"CSourceTensionSinus", 0, 1, Type::E, 5},
                                           {"CResistance", 1, 2, Type::R, 1000},
                                           {"CCondensateur", 2, 0, Type::C, 1e-6},
                                           {"CVoltmetreSinus", 2, 0, Type::Voltmetre, 0}};
    Allumer(elements, true);
    if (HasFatalFailure()) return;
    const std::string r = N(1), u = N(3);
    struct Cas {
        std::string texte, annotation;
        int32_t code;
    };
    const std::vector<Cas> cas = {
        {u + "/(j*j + 1) = " + u + "/(j*j + 1)", kDivisionParZero, TypeErreurEquation::kDivisionParZero},
        {u + "/(j*j + 1) = " + u, kDivisionParZero, TypeErreurEquation::kDivisionParZero},
        {u + " = " + u + "*(j*j + 2)/(j*j + 1 + 1 - 1)", kDivisionParZero, TypeErreurEquation::kDivisionParZero},
        {r + "/(j*j + 1) = " + r + "/(j*j + 1)", kDivisionParZero, TypeErreurEquation::kDivisionParZero},
        {r + "/(1 + j^2) = " + r, kDivisionParZero, TypeErreurEquation::kDivisionParZero},
        {u + "*(j*j + 2) = " + u, "After simplifying this equation, it can be written as 0 = 0.",
         TypeErreurEquation::kIdentite},
    };
    for (const Cas& k : cas) {
        const CCorrection v = Verifier(k.texte);
        EXPECT_EQ(v.annotation, k.annotation) << k.texte;
        EXPECT_EQ(v.typeErreur, k.code) << k.texte;
        EXPECT_FALSE(v.formuleCorrecte) << k.texte;
    }
}
