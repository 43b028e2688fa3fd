// What a check of an equation costs is told before it runs, on the window's thread, from
// the sizes of the result fractions that its text reads: on a DC ladder whose readings
// make their forms only when something reads them, telling it makes none of them; a
// check over the ladder's far readings is long, and goes behind the window with their
// forms still to be made when the window opens, and it makes none of them either (it
// reads their exact fractions); a check of a small divider stays on the window's
// thread.
#include "VerificateurLecturesTestSupport.h"

#include "../analysis/EchelleGrande.h"
#include "algebra/CListeLitteraux.h"
#include "analysis/ModuleCalculSimulateur.h"

using namespace verificateur_lectures_test;

namespace {

// A waiting window that tells, when it opens, whether the reading's forms are still to
// be made.
class FenetreAttenteTaille : public ModuleCalculSimulateur::IFenetreAttente {
public:
    explicit FenetreAttenteTaille(std::shared_ptr<CLitteral> l) : lecture(std::move(l)) {}
    void Preparer(std::function<void()>) override {
        ++ouvertures;
        differeeALOuverture = lecture->formuleFraction.EstDifferee();
    }
    void SignalerFin() override {}
    void Attendre() override {}
    std::shared_ptr<CLitteral> lecture;
    int ouvertures = 0;
    bool differeeALOuverture = false;
};

// The size test of the checker, as the check tells it before it runs.
class Taille : public CVerificateurEquation {
public:
    static TermesLus De(const std::string& texte) { return TermesDeLaVerification(texte); }
};

class VerificateurTaille : public VerificateurLectures {
protected:
    void TearDown() override {
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        VerificateurLectures::TearDown();
    }
    // The ladder of n sections switched on, a voltmeter across the shunt of section
    // n - 1 besides the one on the last node; its places as Echelle gives them.
    std::vector<std::shared_ptr<CBloc>> Echelle(int n) {
        schema = std::make_shared<CSchema>();
        auto places = echelle_grande::Echelle(*schema, n, false, {n - 1});
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        EXPECT_TRUE(circuit && circuit->EstEnFonctionnement());
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
        return places;
    }
    static std::string Nom(const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); }
};

} // namespace

TEST_F(VerificateurTaille, ALongCheckGoesBehindTheWaitingWindowBeforeAnyFormIsMade) {
    const int n = 10;
    const auto places = Echelle(n);
    if (HasFailure()) return;
    const auto& table = *circuit->Litteraux();
    auto lecture = table.GetLitteral(Nom(places[2 * n + 1]));
    auto milieu = table.GetLitteral(Nom(places[2 * n + 2]));
    ASSERT_TRUE(lecture && milieu);
    ASSERT_TRUE(lecture->formuleFraction.EstDifferee());
    ASSERT_TRUE(milieu->formuleFraction.EstDifferee());
    auto attente = std::make_shared<FenetreAttenteTaille>(lecture);
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    // The last node's voltage from the one before it, across the last section's divider.
    const std::string rs = Nom(places[2 * n - 1]), rp = Nom(places[2 * n]);
    const std::string loi = Nom(places[2 * n + 1]) + "*(" + rs + " + " + rp + ") = " + Nom(places[2 * n + 2]) + "*" + rp;
    const auto juste = verificateur->VerificationEquation(loi);
    ASSERT_TRUE(juste);
    EXPECT_EQ(juste->annotation, "Correct equation") << loi;
    EXPECT_EQ(attente->ouvertures, 1);
    EXPECT_TRUE(attente->differeeALOuverture);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    // Nor did the check make them: it read the readings' exact fractions.
    EXPECT_TRUE(lecture->formuleFraction.EstDifferee());
    EXPECT_TRUE(milieu->formuleFraction.EstDifferee());
}

TEST_F(VerificateurTaille, TellingTheSizeOfACheckMakesNoForm) {
    const int n = 10;
    const auto places = Echelle(n);
    if (HasFailure()) return;
    const auto& table = *circuit->Litteraux();
    auto lecture = table.GetLitteral(Nom(places[2 * n + 1]));
    auto milieu = table.GetLitteral(Nom(places[2 * n + 2]));
    ASSERT_TRUE(lecture && milieu);
    ASSERT_TRUE(lecture->formuleFraction.EstDifferee());
    ASSERT_TRUE(milieu->formuleFraction.EstDifferee());
    const auto exacte = lecture->formuleFraction.FractionExacte();
    const auto exacteMilieu = milieu->formuleFraction.FractionExacte();
    ASSERT_TRUE(exacte && exacteMilieu);
    const int64_t termes = exacte->NombreTermesNumerateur() + exacte->NombreTermesDenominateur();
    const int64_t termesMilieu = exacteMilieu->NombreTermesNumerateur() + exacteMilieu->NombreTermesDenominateur();
    ModuleExpAlg::UtilisationCExpAlg moteur(circuit->Litteraux(), true);
    ASSERT_TRUE(moteur.Acquise());
    struct Cas {
        std::string texte;
        int64_t somme, produit;
    };
    const std::string u = Nom(places[2 * n + 1]), u2 = Nom(places[2 * n + 2]), e = Nom(places[0]);
    for (const Cas& c : {Cas{u + " = " + e, termes, 0}, Cas{u + "*2 = " + e, termes, termes * termes},
                         Cas{u + " = " + u2 + " + " + u, termes + termesMilieu, termes * termesMilieu}}) {
        const auto lus = Taille::De(c.texte);
        EXPECT_EQ(lus.somme, c.somme) << c.texte;
        EXPECT_EQ(lus.produit, c.produit) << c.texte;
        // Told from the exact fractions: the forms are still to be made.
        EXPECT_TRUE(lecture->formuleFraction.EstDifferee()) << c.texte;
        EXPECT_TRUE(milieu->formuleFraction.EstDifferee()) << c.texte;
    }
    // Made, the forms give the same count.
    ASSERT_TRUE(lecture->formuleFraction->num && lecture->formuleFraction->den);
    EXPECT_EQ(lecture->formuleFraction->num->NombreTermes() + lecture->formuleFraction->den->NombreTermes(), termes);
    EXPECT_EQ(Taille::De(u + " = " + e).somme, termes);
}

// A divider's check is short: it stays on the window's thread, without the window.
TEST_F(VerificateurTaille, AShortCheckStaysOnTheWindowsThread) {
    const std::vector<Element> elements = {{"CSourceTension", 0, 1, Type::E, 10},
                                           {"CResistance", 1, 2, Type::R, 1000},
                                           {"CResistance", 2, 0, Type::R, 2200},
                                           {"CVoltmetre", 2, 0, Type::Voltmetre, 0}};
    Allumer(elements, false);
    if (HasFatalFailure()) return;
    auto lecture = circuit->Litteraux()->GetLitteral(N(3));
    ASSERT_TRUE(lecture);
    auto attente = std::make_shared<FenetreAttenteTaille>(lecture);
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    const std::string loi = N(3) + "*(" + N(1) + " + " + N(2) + ") = " + N(0) + "*" + N(2);
    const auto r = verificateur->VerificationEquation(loi);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->annotation, "Correct equation") << loi;
    EXPECT_EQ(attente->ouvertures, 0);
}
