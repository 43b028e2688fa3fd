// A rename reaches the user's definitions: a component's quantity renamed in its line,
// or a definition renamed in its dialog, is written into every definition's formula
// (the text the file keeps and the definition's literal), whole names only; the
// record written then reads back with every name of every formula held by the circuit.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "CircuitTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "core/CObjectStream.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

class SchemaRenommageDefinitions : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    static std::string Ligne(const CBloc& b, const std::string& notation) {
        return platform::TexteEntier(b.ID()) + "\t" + b.GetClassID() + "\t" + notation;
    }
    bool Renommer(const CBlocPtr& b, const std::string& notation) {
        CElementSchemaPtr e;
        bool complete = false;
        return schema.ChangementProprietesElement(b->ID(), Ligne(*b, notation), e, complete);
    }
    void Definir(const std::string& n, const std::string& f) {
        CDonneesGrandeur d;
        d.notation = n;
        d.texteFormule = f;
        d.unite = "V";
        ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
    }
    // Each definition as "notation=formula", as stored and in its literal.
    static std::vector<std::string> Definitions(const CSchema& s) {
        std::vector<std::string> r;
        for (const auto& d : s.DonneesGrandeursDefinies()) {
            auto l = std::dynamic_pointer_cast<CLitteralCompose>(s.GetLitteralDeNotation(d->notation));
            r.push_back(d->notation + "=" + d->texteFormule +
                        (l != nullptr && l->texteFormule == d->texteFormule ? "" : " (literal differs)"));
        }
        return r;
    }
    // The names of the definitions' formulas that the circuit does not hold.
    static std::string NomsInconnus(const CSchema& s) {
        std::string r;
        for (const auto& d : s.DonneesGrandeursDefinies())
            for (const auto& n : ModuleExpAlg::gNotationsDuTexte(d->texteFormule))
                if (!s.ContientLaNotation(n)) r += d->notation + ":" + n + " ";
        return r;
    }
    static std::string Ecrire(const CSchema& s) {
        CObjectStream flux("");
        s.EcrireDonnees(flux);
        flux.Close();
        return flux.GetStreamText();
    }

    CSchema schema;
};

} // namespace

TEST_F(SchemaRenommageDefinitions, AComponentsRenameIsWrittenIntoEveryDefinitionAndTheFile) {
    SimulateurEspion simulateur;
    auto a = BlocTest(schema, 20, 20);   // R1, A1
    ASSERT_TRUE(schema.InsertionElement(a));
    auto b = BlocTest(schema, 40, 20);
    b->GetLitteral()->SetNotation("R12");
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_EQ(b->GetLitteral()->Notation(), "R12");
    Definir("Q", "2e-3*R1");
    Definir("P", "r1*R12+1e1/(R1)");
    Definir("S", "sqrt(R12)");
    Definir("T", "Q*2R1");   // over another definition
    schema.SetSimulateur(&simulateur);
    ASSERT_TRUE(Renommer(a, "X9"));
    EXPECT_EQ(simulateur.notations, (std::vector<std::string>{"R1>X9"}));
    EXPECT_TRUE(simulateur.solutions.empty());   // a rename changes no value
    EXPECT_EQ(Definitions(schema),
              (std::vector<std::string>{"Q=2e-3*X9", "P=X9*R12+1e1/(X9)", "S=sqrt(R12)", "T=Q*2X9"}));
    // A name that a number before it would read as its exponent stands apart.
    ASSERT_TRUE(Renommer(a, "E7"));
    EXPECT_EQ(Definitions(schema),
              (std::vector<std::string>{"Q=2e-3*E7", "P=E7*R12+1e1/(E7)", "S=sqrt(R12)", "T=Q*2 E7"}));
    // Renamed in its own line, a definition is followed by those that name it.
    auto t = schema.DonneesGrandeursDefinies()[0];
    t->notation = "Qa";
    ASSERT_TRUE(schema.ModifierDefinitionGrandeur(t.get()));
    EXPECT_EQ(simulateur.notations.back(), "Q>Qa");
    EXPECT_EQ(Definitions(schema).back(), "T=Qa*2 E7");
    // The record read back holds every name its formulas use.
    EXPECT_EQ(NomsInconnus(schema), "");
    CSchema lu;
    CObjectStream flux(Ecrire(schema));
    lu.LireDonnees(flux);
    ASSERT_FALSE(flux.AnErrorOccurred());
    EXPECT_EQ(Definitions(lu), Definitions(schema));
    EXPECT_EQ(NomsInconnus(lu), "");
    EXPECT_EQ(lu.TestConformite(), "aucune erreur");
}

TEST_F(SchemaRenommageDefinitions, ASharedQuantityStaysNamedWhileAnotherElementHoldsIt) {
    auto a = BlocTest(schema, 20, 20);
    auto b = BlocTest(schema, 40, 20);   // shares R1
    ASSERT_TRUE(schema.InsertionElement(a));
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_EQ(a->GetLitteral(), b->GetLitteral());
    Definir("Q", "R1/2");
    // One of the two takes a literal of its own: R1 still names the other one.
    ASSERT_TRUE(Renommer(b, "R5"));
    EXPECT_EQ(Definitions(schema), (std::vector<std::string>{"Q=R1/2"}));
    Definir("P", "R5+R1");
    // The last holder of R1 takes R5 shared: R1 leaves the circuit with it, and what
    // named R1 names the quantity that the element now has.
    ASSERT_TRUE(Renommer(a, "R5"));
    ASSERT_EQ(a->GetLitteral(), b->GetLitteral());
    ASSERT_FALSE(schema.ContientLaNotation("R1"));
    EXPECT_EQ(Definitions(schema), (std::vector<std::string>{"Q=R5/2", "P=R5+R5"}));
    EXPECT_EQ(NomsInconnus(schema), "");
}

TEST_F(SchemaRenommageDefinitions, ARefusedRenameChangesNoDefinition) {
    PiloteInstalle pilote;
    auto a = BlocTest(schema, 20, 20);   // R1, A1
    ASSERT_TRUE(schema.InsertionElement(a));
    Definir("Q", "R1*3");
    for (const char* n : {"f", "2R", "A1", "r1", "sqrt", "Ln"}) {
        SCOPED_TRACE(n);
        Renommer(a, n);
        EXPECT_EQ(Definitions(schema), (std::vector<std::string>{"Q=R1*3"}));
    }
    // A function's name would be read as the function in every formula: reserved, for a
    // component's quantity and for a definition alike.
    EXPECT_EQ(pilote.pilote.messages.back(), "Ln : reserved notation");
    EXPECT_EQ(a->GetLitteral()->Notation(), "R1");
    CDonneesGrandeur d;
    d.notation = "exp";
    d.texteFormule = "R1";
    EXPECT_FALSE(schema.NouvelleDefinitionGrandeur(&d));
    EXPECT_EQ(d.msgErreur, "exp : reserved notation");
}

namespace {

// What the reader reads of a text over a schema's literal table: its outcome and its
// tokens, each a nature, an operator, a number and a literal.
struct Lecture {
    int32_t erreur = 0;
    std::vector<std::shared_ptr<CExpAlg>> jetons;
};

Lecture Lire(CSchema& s, const std::string& texte) {
    std::shared_ptr<CGroupe> groupe;
    std::shared_ptr<CListeLitteraux> table;
    s.DonneesAnalyseStructure(groupe, table, nullptr);
    ModuleExpAlg::UtilisationCExpAlg utilisation(table, true);
    EXPECT_TRUE(utilisation.Acquise());
    ModuleExpAlg::listeSymboles.clear();
    ModuleExpAlg::errExp = 1;
    ModuleExpAlg::AnalyseLexicale(texte);
    Lecture l{ModuleExpAlg::errExp, ModuleExpAlg::listeSymboles};
    ModuleExpAlg::listeSymboles.clear();
    return l;
}

} // namespace

// A seeded walk of renames, of components (to fresh names, or to a name another
// component holds, which it then shares) and of definitions, over definitions written
// of names, numbers with exponents, functions and brackets run together: after each
// rename every definition reads as it read before, token for token, with the quantity
// a component now holds in place of one that left the circuit; the record written at
// the end reads back to the same definitions over the same names.
TEST_F(SchemaRenommageDefinitions, SeededRenamesLeaveEveryDefinitionReadingAsBefore) {
    std::mt19937 aleas(64003);
    std::vector<CBlocPtr> blocs;
    const std::vector<std::string> initiales = {"R1", "R12", "E1", "x"};
    for (size_t k = 0; k < initiales.size(); ++k) {
        auto b = BlocTest(schema, 20 + 20 * static_cast<int>(k), 20);
        b->GetLitteral()->SetNotation(initiales[k]);
        ASSERT_TRUE(schema.InsertionElement(b));
        ASSERT_EQ(b->GetLitteral()->Notation(), initiales[k]);
        blocs.push_back(b);
    }
    const std::vector<std::string> nombres = {"2", "3.5", "2e1", "1E-2", "4,5e+3"};
    const std::vector<std::string> operations = {"+", "-", "*", "/", " ", "^2+"};
    auto nom = [&] {
        if (aleas() % 6 == 0) return std::string(aleas() % 2 ? "Q" : "P");
        std::string t = blocs[aleas() % blocs.size()]->GetLitteral()->Notation();
        if (aleas() % 3 == 0)
            for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    // An operand: a name, a number run into a name (2R1), a function of a name, a
    // bracket; operands joined by operators or a blank.
    auto operande = [&]() -> std::string {
        switch (aleas() % 5) {
        case 0: return nombres[aleas() % nombres.size()] + nom();
        case 1: return std::string(aleas() % 2 ? "sqrt(" : "ln(") + nom() + ")";
        case 2: return "(" + nom() + "+" + nombres[aleas() % nombres.size()] + ")" + nom();
        default: return nom();
        }
    };
    auto texte = [&] {
        std::string t = operande();
        const int n = 1 + static_cast<int>(aleas() % 5);
        for (int k = 0; k < n; ++k) t += operations[aleas() % operations.size()] + operande();
        return t;
    };
    for (const char* n : {"Q", "P", "S", "K", "M", "N"}) Definir(n, texte());
    const std::vector<std::string> nouvelles = {"E5", "e", "Ex1", "R", "b2", "E12x", "Rz", "E7"};
    auto lectures = [&] {
        std::vector<Lecture> l;
        for (const auto& d : schema.DonneesGrandeursDefinies()) l.push_back(Lire(schema, d->texteFormule));
        return l;
    };
    for (int pas = 0; pas < 300; ++pas) {
        const auto avant = lectures();
        std::map<CLitteral*, CLitteral*> remplace;
        std::string trace;
        if (aleas() % 4 != 0) {
            const CBlocPtr& b = blocs[aleas() % blocs.size()];
            // A fresh name, or the name of another component's quantity.
            const std::string n = aleas() % 3 == 0 ? blocs[aleas() % blocs.size()]->GetLitteral()->Notation()
                                                   : nouvelles[aleas() % nouvelles.size()] + std::to_string(pas);
            auto l0 = b->GetLitteral();
            trace = l0->Notation() + " -> " + n;
            Renommer(b, n);
            if (b->GetLitteral() != l0 && !schema.ContientLaNotation(l0->Notation()))
                remplace[l0.get()] = b->GetLitteral().get();
        } else {
            const auto definitions = schema.DonneesGrandeursDefinies();
            auto d = definitions[aleas() % definitions.size()];
            const std::string n = std::string(1, "QPSTUW"[aleas() % 6]) + std::to_string(pas);
            trace = d->notation + " -> " + n;
            d->notation = n;
            ASSERT_TRUE(schema.ModifierDefinitionGrandeur(d.get())) << d->msgErreur;
        }
        SCOPED_TRACE(trace);
        const auto apres = lectures();
        ASSERT_EQ(apres.size(), avant.size());
        for (size_t k = 0; k < avant.size(); ++k) {
            SCOPED_TRACE(schema.DonneesGrandeursDefinies()[k]->texteFormule);
            ASSERT_EQ(apres[k].erreur, avant[k].erreur);
            ASSERT_EQ(apres[k].jetons.size(), avant[k].jetons.size());
            for (size_t j = 0; j < avant[k].jetons.size(); ++j) {
                const auto& x = *avant[k].jetons[j];
                const auto& y = *apres[k].jetons[j];
                CLitteral* attendu = remplace.count(x.litteral.get()) ? remplace[x.litteral.get()] : x.litteral.get();
                ASSERT_TRUE(x.nature == y.nature && x.operateur == y.operateur && x.nombre == y.nombre &&
                            y.litteral.get() == attendu)
                    << "token " << j + 1;
            }
        }
    }
    CSchema lu;
    CObjectStream flux(Ecrire(schema));
    lu.LireDonnees(flux);
    ASSERT_FALSE(flux.AnErrorOccurred());
    EXPECT_EQ(Definitions(lu), Definitions(schema));
    const auto d = schema.DonneesGrandeursDefinies();
    for (size_t k = 0; k < d.size(); ++k) {
        const Lecture a = Lire(schema, d[k]->texteFormule);
        const Lecture b = Lire(lu, d[k]->texteFormule);
        ASSERT_EQ(a.erreur, b.erreur) << d[k]->texteFormule;
        ASSERT_EQ(a.jetons.size(), b.jetons.size());
        for (size_t j = 0; j < a.jetons.size(); ++j)
            EXPECT_EQ(a.jetons[j]->litteral ? a.jetons[j]->litteral->Notation() : "",
                      b.jetons[j]->litteral ? b.jetons[j]->litteral->Notation() : "");
    }
}
