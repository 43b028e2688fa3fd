// The oscilloscope instrument on circuits switched on through the resolution driver:
// its traces (amplitude, phase, frequency and samples) against an independent complex
// nodal solve of the same circuit, on an RC filter and on seeded random RLC
// networks; its channels, calibres, frequency change, switching off, the rebuild of
// the traces when the circuit's quantities change, the coordinate readouts and the
// screen as a document element.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <random>

#include "OscilloscopeTestSupport.h"
#include "common/EncreTestSupport.h"
#include "graphs/CEtiquetteGraphe.h"
#include "instruments/CCurseurOscillo.h"
#include "instruments/IConteneurOscilloscope.h"
#include "algebra/ModuleExpAlg.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "documents/CElement2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "platform/Picture.h"

using oracle_ac::Type;
using oscillo_test::kPi;

using oscillo_test::CircuitChoisi;

namespace {

class OscilloscopeInstrumentTest : public oscillo_test::OscilloscopeTest {
public:
    void SetUp() override {
        OscilloscopeTest::SetUp();
        ModuleExpAlg::gSeparateurDecimalImpose = std::string(1, '.');
    }
    // Each trace against the oracle: A e^(j phi) = sqrt(2) z, period 1/f, and the
    // samples on A sin(2 pi t / P + phi).
    void VerifierTraces(const std::map<std::string, std::complex<double>>& attendu, double f) {
        ASSERT_EQ(oscillo->NombreOscillogrammes(), static_cast<int>(attendu.size()));
        for (const auto& [notation, z] : attendu) {
            SCOPED_TRACE(notation);
            auto o = oscillo->oscillogrammes.OscillogrammeDeNotation(notation);
            ASSERT_NE(o, nullptr);
            const std::complex<double> trace = std::polar(o->GetValeurMaximale(), o->GetPhaseOrigine());
            const double echelle = std::max(1e-12, std::abs(z));
            EXPECT_LT(std::abs(trace - std::sqrt(2.0) * z), 1e-7 * echelle);
            EXPECT_NEAR(o->GetPeriode(), 1 / f, 1e-12 / f);
            const auto& t = o->T();
            const auto& y = o->Y();
            ASSERT_GE(t.size(), 2u);
            const double A = std::sqrt(2.0) * std::abs(z), phi = std::arg(z);
            for (size_t k = 0; k < t.size(); ++k)
                ASSERT_NEAR(y[k], A * std::sin(2 * kPi * f * t[k] + phi), 1e-6 * echelle) << k;
        }
    }
    // An RC low-pass fed by 2 V, with its output voltage measured and its current.
    void RC() {
        e = D("CSourceTensionSinus", 0, 1, Type::E, 2);
        D("CResistance", 1, 2, Type::R, 1000);
        D("CCondensateur", 2, 3, Type::C, 1e-6);
        a = D("CAmperemetreSinus", 3, 0, Type::Amperemetre);
        u = D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    }
    std::map<std::string, std::complex<double>> AttenduRC(double f) {
        return {{Notation(e), Oracle(e, f, false)}, {Notation(u), Oracle(u, f, false)}, {Notation(a), Oracle(a, f, true)}};
    }
    std::shared_ptr<CircuitChoisi> Choisi() {
        auto c = std::make_shared<CircuitChoisi>(schema);
        oscillo->circuit = c;
        return c;
    }
    int e = -1, u = -1, a = -1;
};

} // namespace

TEST_F(OscilloscopeInstrumentTest, ConstructionChecks) {
    RC();
    Allumer();
    CInstrument::ChangementRegime(0);
    EXPECT_EQ(oscillo_test::CodeEchec([&] { COscilloscope o(simulateur); }), "1201081");
    CInstrument::ChangementRegime(1);
    EXPECT_EQ(oscillo_test::CodeEchec([&] { COscilloscope o(nullptr); }), "1401081");
    COscilloscope o(simulateur);
    EXPECT_EQ(o.GetClassID(), "COscilloscope");
    EXPECT_TRUE(o.EstUnInstrumentDeMesure());
    // No screen yet: a refresh does nothing.
    o.Actualisation();
    EXPECT_FALSE(o.EstAllume());
    EXPECT_EQ(o.RectangleQuadrillageDansImage(), nullptr);
    EXPECT_FALSE(o.CreationEcran(259, 300));
    EXPECT_EQ(o.ecran, nullptr);
    EXPECT_FALSE(o.CreationEcran(300, 191));
    EXPECT_TRUE(o.CreationEcran(260, 192));
    EXPECT_TRUE(o.ChangementDimensions(300, 300));
    EXPECT_FALSE(o.ChangementDimensions(259, 300));
    EXPECT_EQ(o.ecran->nombreDePixelsParDivision, 24);
}

TEST_F(OscilloscopeInstrumentTest, RCFilterTracesAgainstTheNodalSolve) {
    RC();
    Allumer(100);
    Ouvrir();
    oscillo->Actualisation();
    ASSERT_TRUE(oscillo->EstAllume());
    VerifierTraces(AttenduRC(100), 100);
    // Three traces in notation order with the colours 1, 2, 3, on channels 1 to 3.
    const std::vector<std::string> ordre = {Notation(e), Notation(a), Notation(u)};
    EXPECT_EQ(ordre, (std::vector<std::string>{"E1", "I1", "U1"}));
    const platform::Color couleurs[] = {{0xEE, 0, 0}, {0, 0, 0xEE}, {0, 0xAA, 0}};
    for (int k = 1; k <= 3; ++k) {
        auto d = oscillo->DonneesDeLaVoie(k);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->notation, ordre[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(d->couleur, couleurs[k - 1]);
    }
    EXPECT_EQ(oscillo->Voie(4), 0);
    EXPECT_EQ(oscillo->ecran->NombreOscillogrammes2D(), 3);
    // Vertical calibres: 2 x the largest amplitude / 8, the next calibre up.
    EXPECT_EQ(oscillo->ecran->axeTensions->calibre, CGrandeurCalibree::CalibreLePlusPetitSuperieurA(2 * 2 * std::sqrt(2.0) / 8));
    EXPECT_EQ(oscillo->ecran->axeTensions->calibre, "1 ");
    const double iMax = std::sqrt(2.0) * std::abs(Oracle(a, 100, true));
    EXPECT_EQ(oscillo->ecran->axeIntensites->calibre, CGrandeurCalibree::CalibreLePlusPetitSuperieurA(iMax / 4));
    EXPECT_TRUE(oscillo->ecran->axeTensions->visible());
    EXPECT_TRUE(oscillo->ecran->axeIntensites->placeADroite());
    // A second refresh updates the same traces in place.
    const int id = oscillo->Voie(1);
    oscillo->Actualisation();
    EXPECT_EQ(oscillo->Voie(1), id);
    VerifierTraces(AttenduRC(100), 100);
}

TEST_F(OscilloscopeInstrumentTest, RandomRlcNetworksAgainstTheNodalSolve) {
    std::mt19937 gen(3520261);
    auto tirage = [&](double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(gen));
    };
    auto entier = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int verifies = 0;
    for (int essai = 0; essai < 10; ++essai) {
        SCOPED_TRACE(essai);
        TearDown();
        traces.clear();
        oracle = oracle_ac::Reseau();
        SetUp();
        const double f = tirage(10, 1e5);
        const int nets = entier(3, 5);
        std::map<std::string, std::pair<int, bool>> quoi;
        const int source = D("CSourceTensionSinus", 0, 1, Type::E, tirage(0.5, 10));
        int suivant = nets;
        auto composant = [&](int x, int y) {
            const int genre = entier(0, 2);
            const char* classes[] = {"CResistance", "CInductance", "CCondensateur"};
            const Type types[] = {Type::R, Type::L, Type::C};
            const double valeurs[] = {tirage(10, 1e4), tirage(1e-4, 1), tirage(1e-9, 1e-5)};
            if (entier(0, 2) == 0) {
                // In series with an ammeter through a net of its own.
                const int m = suivant++;
                D(classes[genre], x, m, types[genre], valeurs[genre]);
                const int k = D("CAmperemetreSinus", std::min(m, y), std::max(m, y), Type::Amperemetre);
                return k;
            }
            D(classes[genre], x, y, types[genre], valeurs[genre]);
            return -1;
        };
        std::vector<int> mesures;
        for (int n = 1; n < nets; ++n) {
            const int k = composant(n, n + 1 < nets ? n + 1 : 0);
            if (k >= 0) mesures.push_back(k);
        }
        for (int extra = entier(1, 3); extra > 0; --extra) {
            const int x = entier(0, nets - 1), y = entier(0, nets - 1);
            if (x == y) continue;
            const int k = composant(std::min(x, y), std::max(x, y));
            if (k >= 0) mesures.push_back(k);
        }
        for (int v = 0; v < 2; ++v) {
            const int x = entier(0, nets - 1), y = entier(0, nets - 1);
            if (x != y) mesures.push_back(D("CVoltmetreSinus", std::min(x, y), std::max(x, y), Type::Voltmetre));
        }
        Allumer(f);
        std::vector<std::complex<double>> vv, ii;
        oracle.omega = 2 * kPi * f;
        if (!oracle.Resoudre(vv, ii)) continue;
        ++verifies;
        Ouvrir();
        oscillo->Actualisation();
        std::map<std::string, std::complex<double>> attendu;
        attendu[Notation(source)] = Oracle(source, f, false);
        for (int k : mesures) {
            const auto& el = oracle.elements[static_cast<size_t>(traces[static_cast<size_t>(k)].element)];
            attendu[Notation(k)] = Oracle(k, f, el.type == Type::Amperemetre);
        }
        VerifierTraces(attendu, f);
        // A new frequency: the same traces at the new operating point.
        const double f2 = tirage(10, 1e5);
        schema->ChangerProprieteFrequence(std::to_string(f2));
        const double f2lue = schema->ValeurFrequence();
        oscillo->FrequenceModifiee(true);
        for (auto& [n, z] : attendu) {
            const std::string notation = n;
            for (size_t k = 0; k < traces.size(); ++k)
                if (Notation(static_cast<int>(k)) == notation) {
                    const auto& el = oracle.elements[static_cast<size_t>(traces[k].element)];
                    z = Oracle(static_cast<int>(k), f2lue, el.type == Type::Amperemetre);
                }
        }
        VerifierTraces(attendu, f2lue);
        EXPECT_EQ(oscillo->ecran->axeTemps->calibre, CAxeHorizontalOscillo::CalibrePourLaFrequence(f2lue));
    }
    EXPECT_GE(verifies, 8);
}

TEST_F(OscilloscopeInstrumentTest, SwitchingOffAndOnAgain) {
    RC();
    Allumer();
    Ouvrir();
    oscillo->Actualisation();
    auto c = Choisi();
    c->marche = false;
    oscillo->Actualisation();
    EXPECT_FALSE(oscillo->EstAllume());
    EXPECT_EQ(oscillo->NombreOscillogrammes(), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(oscillo->Voie(k), 0);
    EXPECT_FALSE(oscillo->ecran->axeTensions->visible());
    EXPECT_FALSE(oscillo->ecran->axeIntensites->visible());
    EXPECT_EQ(oscillo->ecran->ecran2D->Count(), 5);
    // Off and not running: nothing at all.
    oscillo->Actualisation();
    EXPECT_FALSE(oscillo->EstAllume());
    // Six quantities: six traces, the first four notations on the channels.
    for (const char* n : {"U6", "U2", "U4", "U1", "U5", "U3"}) c->Ajouter(n, 4, 1, 0);
    c->marche = true;
    oscillo->Actualisation();
    EXPECT_EQ(oscillo->NombreOscillogrammes(), 6);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(oscillo->DonneesDeLaVoie(k)->notation, "U" + std::to_string(k));
}

TEST_F(OscilloscopeInstrumentTest, TracesFollowTheQuantitiesOfTheCircuitByNotation) {
    RC();
    Allumer();
    Ouvrir();
    auto c = Choisi();
    auto u1 = c->Ajouter("U1", 4, 1, 0);
    c->Ajouter("U2", 4, 2, 0);
    c->Ajouter("I1", 1, 0.001, 0);
    oscillo->Actualisation();
    // The user puts U2 on channel 1 and grounds channel 3.
    ASSERT_TRUE(oscillo->ChangementOscillogrammeDeLaVoie(oscillo->oscillogrammes.OscillogrammeDeNotation("U2")->ID(), 1));
    oscillo->VoieCoupee(3);
    // Same quantities, new values: updated in place.
    u1->leModule->valeur = 3;
    const int id = oscillo->Voie(1);
    oscillo->Actualisation();
    EXPECT_EQ(oscillo->Voie(1), id);
    EXPECT_DOUBLE_EQ(oscillo->oscillogrammes.OscillogrammeDeNotation("U1")->GetValeurMaximale(), 3 * std::sqrt(2.0));
    // Another state: U2 is no longer measured and U3 is. The traces are built again;
    // channel 1 lost its quantity, channel 2 keeps I1, channel 3 stays grounded.
    c->liste.erase(c->liste.begin() + 1);
    c->Ajouter("U3", 4, 5, 0.5);
    const std::string avant2 = oscillo->DonneesDeLaVoie(2)->notation;
    oscillo->Actualisation();
    EXPECT_EQ(oscillo->NombreOscillogrammes(), 3);
    EXPECT_EQ(oscillo->oscillogrammes.OscillogrammeDeNotation("U2"), nullptr);
    EXPECT_EQ(oscillo->Voie(1), 0);
    ASSERT_NE(oscillo->DonneesDeLaVoie(2), nullptr);
    EXPECT_EQ(oscillo->DonneesDeLaVoie(2)->notation, avant2);
    EXPECT_EQ(oscillo->Voie(3), 0);
    // No drawing of a trace that left the set stays on the screen.
    for (int i = CEcranOscilloscope::kPremierOscillogramme; i < oscillo->ecran->ecran2D->Count(); ++i) {
        auto d = std::dynamic_pointer_cast<COscillogramme2D>(oscillo->ecran->ecran2D->Item(i));
        ASSERT_NE(d, nullptr);
        EXPECT_NE(oscillo->oscillogrammes.Oscillogramme(d->GetIDoscillogramme()), nullptr);
    }
}

TEST_F(OscilloscopeInstrumentTest, Channels) {
    RC();
    Allumer();
    Ouvrir();
    auto c = Choisi();
    c->Ajouter("I1", 1, 0.001, 0);
    c->Ajouter("U1", 4, 1, 0);
    c->Ajouter("U2", 4, 1, 0);
    oscillo->Actualisation();
    const int i1 = oscillo->oscillogrammes.OscillogrammeDeNotation("I1")->ID();
    const int u2 = oscillo->oscillogrammes.OscillogrammeDeNotation("U2")->ID();
    oscillo->AppliquerOscillogrammeSurVoie(u2, 0);
    oscillo->AppliquerOscillogrammeSurVoie(u2, 5);
    EXPECT_FALSE(oscillo->ChangementOscillogrammeDeLaVoie(u2, 5));
    EXPECT_FALSE(oscillo->ChangementOscillogrammeDeLaVoie(9999, 1));
    EXPECT_EQ(oscillo->Voie(1), i1);
    // Replacing a trace: the old drawing leaves, the new one is on the screen once.
    EXPECT_TRUE(oscillo->ChangementOscillogrammeDeLaVoie(u2, 1));
    int fois = 0;
    for (int i = CEcranOscilloscope::kPremierOscillogramme; i < oscillo->ecran->ecran2D->Count(); ++i)
        fois += std::dynamic_pointer_cast<COscillogramme2D>(oscillo->ecran->ecran2D->Item(i))->GetIDoscillogramme() == u2;
    EXPECT_EQ(fois, 2);  // channel 3 shows U2 as well
    EXPECT_EQ(oscillo->ecran->NombreOscillogrammes2D(), 3);
    // Current only on channel 1: the current axis alone, on the left.
    oscillo->VoieCoupee(2);
    oscillo->VoieCoupee(3);
    EXPECT_TRUE(oscillo->ChangementOscillogrammeDeLaVoie(i1, 1));
    EXPECT_FALSE(oscillo->ecran->axeTensions->visible());
    EXPECT_TRUE(oscillo->ecran->axeIntensites->visible());
    EXPECT_FALSE(oscillo->ecran->axeIntensites->placeADroite());
    EXPECT_TRUE(oscillo->ChangementOscillogrammeDeLaVoie(u2, 2));
    EXPECT_TRUE(oscillo->ecran->axeIntensites->placeADroite());
    oscillo->VoieCoupee(3);  // a free channel: still places and redraws
    EXPECT_EQ(oscillo->DonneesDesVoies().size(), 2u);
    oscillo->VoieCoupee(1);
    oscillo->VoieCoupee(2);
    EXPECT_TRUE(oscillo->DonneesDesVoies().empty());
    // Renaming: the trace takes the new notation; the same text or another does nothing.
    oscillo->NotationModifiee("U1", "Ua");
    EXPECT_NE(oscillo->oscillogrammes.OscillogrammeDeNotation("Ua"), nullptr);
    oscillo->NotationModifiee("Zz", "Zy");
    EXPECT_EQ(oscillo->oscillogrammes.OscillogrammeDeNotation("Zy"), nullptr);
}

TEST_F(OscilloscopeInstrumentTest, CalibresOffered) {
    RC();
    Allumer(50);
    Ouvrir();
    auto c = Choisi();
    c->Ajouter("I1", 1, 0.002 / std::sqrt(2.0), 0);
    c->Ajouter("I2", 1, 0.5 / std::sqrt(2.0), 0);
    oscillo->Actualisation();
    auto t = oscillo->CalibreAxe(24);
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(t->numeroMinCalibre), "200 \xC2\xB5");
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(t->numeroMaxCalibre), "20 m");
    auto i = oscillo->CalibreAxe(1);
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(i->numeroMinCalibre), "100 \xC2\xB5");
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(i->numeroMaxCalibre), "2 ");
    auto v = oscillo->CalibreAxe(4);
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(v->numeroMinCalibre), "1 \xC2\xB5");
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(v->numeroMaxCalibre), "1 k");
    EXPECT_EQ(oscillo->CalibreAxe(7), nullptr);
    EXPECT_EQ(oscillo->RectangleEtiquetteEchelle(2), nullptr);
    // A new voltage calibre rebuilds the drawings only; a new time calibre resamples.
    auto o = oscillo->oscillogrammes.OscillogrammeDeNotation("I1");
    const auto dessin = o->GetOscillogramme2D();
    const auto echantillons = o->T().size();
    oscillo->ChangementCalibreAxe(1, CGrandeurCalibree("I", 1, "A", -1, 1, "1 m"));
    EXPECT_NE(o->GetOscillogramme2D(), dessin);
    EXPECT_EQ(o->T().size(), echantillons);
    EXPECT_DOUBLE_EQ(oscillo->ecran->GetEchelleIntensite(), 20000);
    oscillo->ChangementCalibreAxe(24, CGrandeurCalibree("t", 24, "s", 0, 1, "20 m"));
    EXPECT_DOUBLE_EQ(oscillo->ecran->GetTmax(), 0.2);
    EXPECT_EQ(o->T().back(), 0.2);
}

TEST_F(OscilloscopeInstrumentTest, FrequencyChange) {
    RC();
    Allumer(50);
    Ouvrir();
    oscillo->Actualisation();
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "5 m");
    schema->GetFrequence()->SetValeur(1000);
    oscillo->FrequenceModifiee(false);
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "5 m");
    simulateur->ValeurNumeriqueModifiee(22);
    oscillo->FrequenceModifiee(true);
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "200 \xC2\xB5");
    VerifierTraces(AttenduRC(1000), 1000);
    // Frequencies outside what the entry accepts: clamped calibres, no fatal check.
    for (double f : {1e13, 1e-7, 0.0}) {
        schema->GetFrequence()->SetValeur(f);
        oscillo->FrequenceModifiee(true);
        EXPECT_GT(CGrandeurCalibree::NumeroDuCalibre(oscillo->ecran->axeTemps->calibre), 0) << f;
    }
}

TEST_F(OscilloscopeInstrumentTest, CoordinateTexts) {
    RC();
    Allumer(110);
    Ouvrir();
    auto c = Choisi();
    c->Ajouter("U1", 4, 5 / std::sqrt(2.0), 0);
    oscillo->Actualisation();
    ASSERT_EQ(oscillo->ecran->axeTemps->calibre, "2 m");
    ASSERT_EQ(oscillo->ecran->axeTensions->calibre, "2 ");
    ASSERT_DOUBLE_EQ(oscillo->ecran->GetEchelleTemps(), 10000);
    ASSERT_DOUBLE_EQ(oscillo->ecran->GetEchelleTension(), 10);
    const auto o = oscillo->ecran->PositionOrigine();
    EXPECT_EQ(oscillo->TexteCoordonnees(o->i + 25, o->j - 12, false), "t = 2.50 ms   u = 1.20 V");
    EXPECT_EQ(oscillo->TexteCoordonnees(25, -12, true), "dt = 2.50 ms   du = 1.20 V");
    EXPECT_EQ(oscillo->TexteCoordonnees(o->i, o->j, false), "t = 0 s   u = 0 V");
    EXPECT_EQ(oscillo->TexteCoordonnees(o->i - 25, o->j + 12, false), "t = -2.50 ms   u = -1.20 V");
    App::preferences->SetNombreChiffresSignificatifs(4);
    EXPECT_EQ(oscillo->TexteCoordonnees(25, -12, true), "dt = 2.500 ms   du = 1.200 V");
    App::preferences->SetNombreChiffresSignificatifs(3);
    // A current trace joins: both parts, the voltage first; the current alone; none.
    c->Ajouter("I1", 1, 0.001, 0);
    c->marche = false;
    oscillo->Actualisation();
    c->marche = true;
    oscillo->Actualisation();
    const double ei = oscillo->ecran->GetEchelleIntensite();
    const std::string i = ModuleExpAlg::gConvertirValeurEnPropriete(12 / ei, 3, 1, "");
    const auto tab = i.find('\t');
    ASSERT_NE(tab, std::string::npos);
    const std::string iTexte = i.substr(0, tab) + " " + i.substr(tab + 1);
    EXPECT_EQ(iTexte, "300 \xC2\xB5" "A");
    EXPECT_EQ(oscillo->TexteCoordonnees(25, -12, true), "dt = 2.50 ms   du = 1.20 V   di = " + iTexte);
    oscillo->VoieCoupee(2);
    EXPECT_EQ(oscillo->TexteCoordonnees(25, -12, true), "dt = 2.50 ms   di = " + iTexte);
    oscillo->VoieCoupee(1);
    EXPECT_EQ(oscillo->TexteCoordonnees(25, -12, true), "dt = 2.50 ms   du = 1.20 V");
}

TEST_F(OscilloscopeInstrumentTest, ScreenAsADocumentElement) {
    RC();
    Allumer();
    Ouvrir(260, 264);
    oscillo->Actualisation();
    auto e = oscillo->Element2DEcran();
    ASSERT_NE(e, nullptr);
    auto cadre = e->GetCadre();
    EXPECT_EQ(cadre->gauche(), -30 - 5);
    EXPECT_EQ(cadre->largeur(), 260 + 10);
    EXPECT_EQ(cadre->hauteur(), 264 + 10);
    // Without a panel the element holds the frame and the screen's group only.
    EXPECT_EQ(e->GetRep2D()->Count(), 2);
    const std::string texte = oscillo->DonneesElement2DEcran();
    ASSERT_FALSE(texte.empty());
    CObjectStream s(texte);
    auto lu = std::dynamic_pointer_cast<CElement2D>(s.ReadObject("CElement2D"));
    s.Close();
    ASSERT_NE(lu, nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
    auto image = oscillo->ImageEcran();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 270);
    // The copy with a transparent grid area leaves the grid setting as it was.
    for (bool fond : {false, true}) {
        auto copie = oscillo->CopieImageEcran(260, 264, fond);
        EXPECT_TRUE(oscillo->ecran->fondQuadrillageVisible());
        EXPECT_EQ(copie->Width(), 260);
    }
    // A preference with a key the screen ignores still redraws.
    oscillo->AppliquerPreference("quadrillageGraphe");
    App::preferences->SetCouleurFondOscillo(platform::Color(1, 2, 3));
    oscillo->AppliquerPreference("couleurFondOscillo");
    EXPECT_EQ(oscillo->ecran->quadrillage->couleurFond(), platform::Color(1, 2, 3));
}

TEST_F(OscilloscopeInstrumentTest, FirstVerticalCalibresFromTheLargestAmplitude) {
    RC();
    Allumer();
    Ouvrir();
    struct Cas {
        std::vector<std::pair<std::string, double>> tensions, courants;  // notation, amplitude
        std::string u, i;
        bool axeU, axeI;
    };
    // 2 x the largest amplitude / 8, the smallest calibre of the 1-2-5 table at least that.
    const std::vector<Cas> cas = {
        {{{"U1", 10}}, {}, "5 ", "1 m", true, false},
        {{{"U1", 0}, {"U2", 0}}, {}, "1 ", "1 m", true, false},
        {{}, {{"I1", 0}}, "1 ", "1 m", false, true},
        {{{"U1", 0.3}, {"U2", 0.05}}, {{"I1", 0.02}}, "100 m", "5 m", true, true},
        {{{"U1", 1e-12}}, {}, "1 p", "1 m", true, false},
    };
    for (const auto& c : cas) {
        auto choisi = Choisi();
        for (const auto& [n, a] : c.tensions) choisi->Ajouter(n, 4, a / std::sqrt(2.0), 0);
        for (const auto& [n, a] : c.courants) choisi->Ajouter(n, 1, a / std::sqrt(2.0), 0);
        choisi->marche = false;
        oscillo->Actualisation();
        choisi->marche = true;
        oscillo->Actualisation();
        SCOPED_TRACE(c.u + "|" + c.i);
        if (c.axeU) {
            EXPECT_EQ(oscillo->ecran->axeTensions->calibre, c.u);
        }
        if (c.axeI) {
            EXPECT_EQ(oscillo->ecran->axeIntensites->calibre, c.i);
        }
        EXPECT_EQ(oscillo->ecran->axeTensions->visible(), c.axeU);
        EXPECT_EQ(oscillo->ecran->axeIntensites->visible(), c.axeI);
    }
}

namespace {

// An oscilloscope panel for the pictures: shown, it gives the cursors and their label
// as the real panel draws them, in screen-picture pixels.
class PanneauOscilloscopeCurseurs : public IConteneurOscilloscope {
public:
    CConteneurInstrument* Panneau() override { return nullptr; }
    bool EstAffiche() const override { return true; }
    void AttacherInstrument(CInstrument*) override {}
    void SetImageEcran(std::shared_ptr<platform::Picture>) override {}
    void EcranModifie(std::shared_ptr<platform::Picture>) override {}
    platform::Group2DPtr Rep2DCurseurs() const override { return curseurs; }
    void ChangementNotationOscillogramme(const std::string&, const std::string&) override {}
    platform::Group2DPtr curseurs;
};

} // namespace

// The picture of the screen shows everything it draws, the cursors at the grid's edges
// and their coordinate label under the grid included, clear of its edges.
TEST_F(OscilloscopeInstrumentTest, ThePictureHoldsTheCursorsAndTheirLabel) {
    RC();
    Allumer();
    PanneauOscilloscopeCurseurs panneau;
    COscilloscope::fabriqueConteneur = [&](COscilloscope&) { return &panneau; };
    for (const auto& [largeur, hauteur] : {std::pair{260, 264}, std::pair{800, 265}, std::pair{300, 700}}) {
        Ouvrir(largeur, hauteur);
        oscillo->NouveauConteneur();
        oscillo->Actualisation();
        auto r = oscillo->RectangleQuadrillageDansImage();
        ASSERT_TRUE(r);
        for (bool curseurs : {false, true}) {
            SCOPED_TRACE(testing::Message() << largeur << " x " << hauteur << (curseurs ? " with cursors" : ""));
            panneau.curseurs = nullptr;
            if (curseurs) {
                // The two cursors dragged against opposite corners of the grid, and the
                // label of their gap centred under the grid, as the panel places it.
                CCurseurOscillo c1(1, *r), c2(2, *r);
                c1.actif = c2.actif = true;
                c1.DeplacerDe(r->gauche() + 1 - c1.GetX(), r->bas() - 2 - c1.GetY());
                c2.DeplacerDe(r->droit() - 2 - c2.GetX(), r->haut() + 1 - c2.GetY());
                CEtiquetteGraphe etiquette;
                etiquette.Set("u,i,t", static_cast<int32_t>(r->gauche() + r->largeur() / 2.0), r->bas(),
                              ModuleCourbes::EPlaceEtiquette::Dessous);
                etiquette.SetTexte(oscillo->TexteCoordonnees(c2.GetX() - c1.GetX(), c2.GetY() - c1.GetY(), true));
                panneau.curseurs = std::make_shared<platform::Group2D>();
                panneau.curseurs->Append(c1.CopieRep2D());
                panneau.curseurs->Append(c2.CopieRep2D());
                panneau.curseurs->Append(etiquette.CopieRep2D());
            }
            auto e = oscillo->Element2DEcran();
            ASSERT_TRUE(e);
            EXPECT_TRUE(encre_test::ElementTientSonDessin(*e));
            // The screen keeps its place: the frame only grows around it.
            auto cadre = e->GetCadre();
            EXPECT_LE(cadre->gauche(), -oscillo->ecran->hOrigine - 5);
            EXPECT_LE(cadre->haut(), -oscillo->ecran->vOrigine - 5);
            EXPECT_GE(cadre->largeur(), largeur + 10);
            EXPECT_GE(cadre->hauteur(), hauteur + 10);
        }
    }
    oscillo.reset();
    COscilloscope::fabriqueConteneur = nullptr;
}
