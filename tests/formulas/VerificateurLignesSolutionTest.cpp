// The Solution's own line of every user definition of seeded random circuits, checked
// as a student checks it: the line read as the formula editor reads a text typed or
// pasted into it (the root sign being the editor's root), the editor's text handed to
// the equation checker as the law "Q = its formula". A line without a function is a
// correct expression; one with a root or an absolute value is read back and refused
// for its function, never for its syntax. Read back by the formula-text reader at the
// circuit's values, every line gives the definition's value, which the test computes
// from its own nodal solve of the circuit. The typesetter's text of a definition kept
// as its tree reads back as that value too.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CVerificateurEquation.h"

namespace {

using oracle_ac::Type;
using Valeurs = std::map<std::string, double>;

const char* const kCorrecte = "Correct expression";
const char* const kFonction = "The equation should not contain  any mathematical function.";

// A definition over the keys of the circuit ({E}, {R1}, {R2}, {I}, {U1}, {U2}) and the
// definitions before it, with the test's own computation of its value; whether it
// holds a function (the engine takes a root or an absolute value out where it knows
// the sign under it).
struct Definition {
    std::string notation, texte, unite;
    bool fonction;
    std::function<double(const Valeurs&)> valeur;
};

const std::vector<Definition>& Definitions() {
    static const std::vector<Definition> d = {
        {"P", "{U1}*{U2}/{R1}", "W", false, [](const Valeurs& v) { return v.at("{U1}") * v.at("{U2}") / v.at("{R1}"); }},
        {"Q", "{U2}^2/{R2}", "W", false, [](const Valeurs& v) { return std::pow(v.at("{U2}"), 2) / v.at("{R2}"); }},
        {"S", "P+Q", "W", false, [](const Valeurs& v) { return v.at("P") + v.at("Q"); }},
        {"T", "({U1}/{R1})^2*{R2}", "W", false,
         [](const Valeurs& v) { return std::pow(v.at("{U1}") / v.at("{R1}"), 2) * v.at("{R2}"); }},
        {"N", "-{U2}^2/{R1}", "W", false, [](const Valeurs& v) { return -std::pow(v.at("{U2}"), 2) / v.at("{R1}"); }},
        {"W", "S*{R1}/{E}", "V", false, [](const Valeurs& v) { return v.at("S") * v.at("{R1}") / v.at("{E}"); }},
        {"D", "{I}*{E}-P", "W", false, [](const Valeurs& v) { return v.at("{I}") * v.at("{E}") - v.at("P"); }},
        {"K", "sqrt(Q*{R2}/{E}^2)", "", true,
         [](const Valeurs& v) { return std::sqrt(v.at("Q") * v.at("{R2}") / std::pow(v.at("{E}"), 2)); }},
        {"C", "2*{U1}-{U1}*K", "V", true, [](const Valeurs& v) { return 2 * v.at("{U1}") - v.at("{U1}") * v.at("K"); }},
        {"A", "abs({U1}/{U2}-3)*{U1}", "V", true,
         [](const Valeurs& v) { return std::fabs(v.at("{U1}") / v.at("{U2}") - 3) * v.at("{U1}"); }},
        {"Y", "3*{U2}^2*{U1}/{E}^2", "V", false,
         [](const Valeurs& v) { return 3 * std::pow(v.at("{U2}"), 2) * v.at("{U1}") / std::pow(v.at("{E}"), 2); }},
        {"H", "sqrt({U1}*{U2}/{E}^2+4)", "", true,
         [](const Valeurs& v) { return std::sqrt(v.at("{U1}") * v.at("{U2}") / std::pow(v.at("{E}"), 2) + 4); }},
    };
    return d;
}

std::string Remplacer(std::string t, const std::vector<std::pair<std::string, std::string>>& noms) {
    for (const auto& [cle, nom] : noms)
        for (size_t p = t.find(cle); p != std::string::npos; p = t.find(cle, p + nom.size())) t.replace(p, cle.size(), nom);
    return t;
}

// The root sign of a typesetter's text as the engine names it.
std::string AvecRacinesNommees(std::string t) {
    for (size_t p = t.find("\u221A"); p != std::string::npos; p = t.find("\u221A", p)) t.replace(p, 3, "sqrt");
    return t;
}

class VerificateurLignesSolution : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
    }
    void TearDown() override {
        verificateur.reset();
        simulateur.reset();
        CInstrument::ChangementRegime(0);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // The value that the formula-text reader gives the right side of a law at the
    // circuit's values, NaN when it does not read it.
    double Relue(const std::string& loi) {
        const size_t egal = loi.find('=');
        if (egal == std::string::npos) return std::nan("");
        ModuleExpAlg::UtilisationCExpAlg bracket(circuit->Litteraux(), true);
        ModuleExpAlg::errExp = 1;
        PExpAlg arbre = ModuleExpAlg::ExpTexte(loi.substr(egal + 1));
        if (ModuleExpAlg::errExp != 1 || !arbre) return std::nan("");
        const double v = arbre->ValeurNumerique();
        return ModuleExpAlg::errExp == 1 ? v : std::nan("");
    }

    // A text as the formula editor reads it, typed or pasted, and the text it hands the
    // checker; the typesetter's own reading of a program's text when `programme`.
    static std::string CommeEcrite(const std::string& texte, bool programme) {
        CCreateurFormule2D c;
        c.textesDuProgramme = programme;
        PFormule2D f = c.Formule2D(programme ? texte : CEditeurFormule2D::TexteLu(texte));
        if (!f) return "<not typeset>";
        const std::string t = f->Texte();
        f->Menage();
        return t;
    }

    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::unique_ptr<CVerificateurEquation> verificateur;
};

// Seeded random circuits: a source behind an ammeter into a chain of resistors back to
// the ground, extra resistors across random nets, two voltmeters on random nets; the
// definitions hold products and powers of quotients of the readings, sums of
// definitions, chains, a root and an absolute value.
TEST_F(VerificateurLignesSolution, EveryDefinitionsLineIsACorrectLawOfItsValue) {
    std::mt19937 alea(7349);
    auto tirage = [&alea](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const double ohms[] = {100, 220, 330, 470, 680, 1000, 1500, 2200, 3300, 4700};
    int circuits = 0, lignes = 0, arbres = 0, avecFonction = 0;
    for (int essai = 0; essai < 12; ++essai) {
        // Nets 1..n in a chain, n+1 between the source and the ammeter, 0 the ground.
        const int n = 2 + tirage(3);
        struct Element {
            std::string classe;
            int a, b;
            Type type;
            double valeur;
            std::string cle;
        };
        std::vector<Element> elements = {{"CSourceTension", 0, n + 1, Type::E, 1.0 + tirage(24), "{E}"},
                                         {"CAmperemetre", n + 1, 1, Type::Amperemetre, 0, "{I}"}};
        int r = 0;
        auto resistance = [&](int a, int b) {
            ++r;
            elements.push_back({"CResistance", a, b, Type::R, ohms[tirage(10)], "{R" + std::to_string(r) + "}"});
        };
        for (int k = 1; k <= n; ++k) resistance(k, k == n ? 0 : k + 1);
        for (int k = tirage(3) + 1; k > 0; --k) {
            const int a = tirage(n + 1), b = tirage(n + 1);
            if (a != b) resistance(std::min(a, b), std::max(a, b));
        }
        for (const char* cle : {"{U1}", "{U2}"}) {
            const int a = 1 + tirage(n), b = (a + 1 + tirage(n)) % (n + 1);
            elements.push_back({"CVoltmetre", std::min(a, b), std::max(a, b), Type::Voltmetre, 0, cle});
        }
        std::string trace;
        for (const Element& e : elements) trace += e.cle + " " + std::to_string(e.a) + "-" + std::to_string(e.b) + " ";
        SCOPED_TRACE(trace);

        // The test's solve: the readings, each in the sense the circuit reads it.
        oracle_ac::Reseau reseau;
        for (const Element& e : elements) reseau.Ajouter({e.type, e.a, e.b, e.valeur});
        std::vector<oracle_ac::Complexe> pot, cour;
        ASSERT_TRUE(reseau.Resoudre(pot, cour));
        Valeurs v;
        bool lectureNulle = false;
        for (size_t k = 0; k < elements.size(); ++k) {
            const Element& e = elements[k];
            if (e.valeur != 0) v[e.cle] = e.valeur;
            else v[e.cle] = std::real(e.type == Type::Voltmetre ? pot[static_cast<size_t>(e.a)] - pot[static_cast<size_t>(e.b)] : cour[k]);
            if (e.valeur == 0 && std::fabs(v[e.cle]) < 1e-6) lectureNulle = true;
        }
        // A reading of 0 leaves A without a value: another circuit is drawn.
        if (lectureNulle) continue;

        schema = std::make_shared<CSchema>();
        std::vector<std::shared_ptr<CBloc>> blocs;
        {
            dessin_test::Dessin d(*schema);
            for (const Element& e : elements) blocs.push_back(d.Dipole(e.classe, e.a, e.b));
            d.Masse(0);
            d.Construire();
        }
        std::vector<std::pair<std::string, std::string>> noms;
        for (size_t k = 0; k < elements.size(); ++k) {
            if (elements[k].valeur != 0) blocs[k]->GetLitteral()->valeur = elements[k].valeur;
            noms.emplace_back(elements[k].cle, blocs[k]->GetLitteral()->Notation());
        }
        for (const Definition& def : Definitions()) {
            CDonneesGrandeur d;
            d.notation = def.notation;
            d.texteFormule = Remplacer(def.texte, noms);
            d.unite = def.unite;
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << def.notation << ": " << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
        for (size_t k = 0; k < elements.size(); ++k) {
            if (elements[k].valeur != 0) continue;
            const double lu = blocs[k]->GetLitteral()->valeur;
            const std::string& cle = elements[k].cle;
            ASSERT_NEAR(std::fabs(lu), std::fabs(v[cle]), 1e-9 * std::fabs(v[cle])) << cle;
            if ((lu < 0) != (v[cle] < 0)) v[cle] = -v[cle];
        }
        for (const Definition& def : Definitions()) v[def.notation] = def.valeur(v);

        const auto resultats = circuit->ResultatsResolution();
        ++circuits;
        for (const Definition& def : Definitions()) {
            SCOPED_TRACE(def.notation + " = " + def.texte);
            const double attendu = v.at(def.notation);
            auto l = circuit->Litteraux()->GetLitteral(def.notation);
            ASSERT_TRUE(l);
            EXPECT_NEAR(l->valeur, attendu, 1e-9 * std::fabs(attendu));
            const std::string* ligne = nullptr;
            for (const std::string& s : resultats->formuleGrandeurMesuree)
                if (s.rfind(def.notation + " = ", 0) == 0) ligne = &s;
            ASSERT_NE(ligne, nullptr);
            ++lignes;
            // The line as the editor takes it, typed or pasted; and as it is typed with
            // the engine's name of the root.
            for (const std::string& loi : {CommeEcrite(*ligne, false), AvecRacinesNommees(*ligne)}) {
                SCOPED_TRACE(loi);
                const bool fonction = loi.find("sqrt(") != std::string::npos || loi.find("abs(") != std::string::npos;
                EXPECT_TRUE(def.fonction || !fonction);
                if (fonction) ++avecFonction;
                const std::string& verdictAttendu = fonction ? kFonction : kCorrecte;
                const double relue = Relue(loi);
                EXPECT_NEAR(relue, attendu, 1e-9 * std::fabs(attendu));
                auto c = verificateur->VerificationEquation(loi);
                ASSERT_TRUE(c);
                EXPECT_EQ(c->annotation, verdictAttendu);
                EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            }
            // A definition kept as its tree: the typesetter's text of the tree, set and
            // written back, reads back as the value.
            if (l->formule && !l->formuleFraction) {
                std::string texte;
                {
                    ModuleExpAlg::UtilisationCExpAlg bracket(circuit->Litteraux(), true);
                    const PExpAlg arbre = l->formule.NouvelArbre();
                    ASSERT_TRUE(arbre);
                    texte = arbre->Texte2D();
                }
                const std::string ecrite = CommeEcrite(def.notation + " = " + texte, true);
                SCOPED_TRACE(ecrite);
                EXPECT_NEAR(Relue(ecrite), attendu, 1e-9 * std::fabs(attendu));
                ++arbres;
            }
        }
    }
    EXPECT_GE(circuits, 8);
    EXPECT_GE(arbres, circuits);
    EXPECT_GE(avecFonction, 2 * circuits);
    EXPECT_EQ(lignes, circuits * static_cast<int>(Definitions().size()));
}

} // namespace
