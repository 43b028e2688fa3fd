// The oscilloscope's channels, calibres, sampling and frequency change.
#include <cmath>
#include <cstdlib>

#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "circuit/CSchemaAC.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "instruments/CAxeHorizontalOscillo.h"
#include "instruments/COscilloscope.h"
#include "instruments/IConteneurOscilloscope.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"

// ------------------------------------------------------------------ channels

void COscilloscope::AppliquerOscillogrammeSurVoie(int32_t id, int32_t k) {
    // This only connects the drawing: placing the vertical axes and redrawing the picture are left
    // to the caller. An unknown ID returns before the channel is touched, so its present trace
    // stays.
    if (!VoieValide(k) || !ecran) return;
    auto o = oscillogrammes.Oscillogramme(id);
    if (!o) return;
    // The old drawing goes first, even when the same trace is applied again. The ID comes by
    // value, so it survives the reset of voie[k] to 0 when MiseAJourVoies passes that very entry.
    if (voie[static_cast<size_t>(k)] > 0) DeconnecterVoie(k);
    auto dessin = o->GetOscillogramme2D();
    if (!dessin) return;
    ecran->AjouterOscillogramme2D(dessin);
    voie[static_cast<size_t>(k)] = o->ID();
}

// The interactive counterpart of AppliquerOscillogrammeSurVoie: it also places the axes and
// redraws the picture, and returns true only once the trace is connected.
bool COscilloscope::ChangementOscillogrammeDeLaVoie(int32_t id, int32_t k) {
    if (!VoieValide(k) || !ecran) return false;
    auto o = oscillogrammes.Oscillogramme(id);
    if (!o) return false;
    if (voie[static_cast<size_t>(k)] > 0) DeconnecterVoie(k);
    auto dessin = o->GetOscillogramme2D();
    CAssertion::CodeCorrect(dessin != nullptr, "3101082");
    if (!dessin) return false;
    ecran->AjouterOscillogramme2D(dessin);
    voie[static_cast<size_t>(k)] = o->ID();
    // The axes are chosen from the contents of voie, so the new ID must be stored before this
    // call.
    PlacementAxesVerticaux();
    DessinerImageEcran();
    return true;
}

void COscilloscope::DeconnecterVoie(int32_t k) {
    if (!VoieValide(k) || voie[static_cast<size_t>(k)] == 0) return;
    // The screen finds the drawing by its ID, so it is removed before the entry is cleared. A
    // second call on the same channel does nothing.
    if (ecran) ecran->RetirerOscillogramme2D(voie[static_cast<size_t>(k)]);
    voie[static_cast<size_t>(k)] = 0;
}

void COscilloscope::VoieCoupee(int32_t k) {
    DeconnecterVoie(k);
    PlacementAxesVerticaux();
    DessinerImageEcran();
}

// Reconnects each channel to the present drawing of its trace. It is needed after
// RepresentationOscillogrammes, which empties the screen but leaves the IDs in voie.
void COscilloscope::MiseAJourVoies() {
    for (int32_t k = 1; k <= kNombreVoies; ++k) {
        if (voie[static_cast<size_t>(k)] > 0) AppliquerOscillogrammeSurVoie(voie[static_cast<size_t>(k)], k);
        platform::Cede();
    }
}

void COscilloscope::PlacementAxesVerticaux() {
    if (!ecran) return;
    bool tension = false, intensite = false;
    for (int32_t k = 1; k <= kNombreVoies; ++k)
        if (auto o = oscillogrammes.Oscillogramme(voie[static_cast<size_t>(k)])) (o->EstUneTension() ? tension : intensite) = true;
    // Both flags are false when the channels are empty; unlike in TexteCoordonnees, voltage is not
    // assumed here.
    ecran->PlacementAxesVerticaux(tension, intensite);
}

// A null result means either a channel number outside 1 to 4 or a channel without a trace.
CDonneesOscillogrammePtr COscilloscope::DonneesDeLaVoie(int32_t k) const {
    if (!VoieValide(k)) return nullptr;
    auto o = oscillogrammes.Oscillogramme(voie[static_cast<size_t>(k)]);
    return o ? o->Donnees() : nullptr;
}

// Empty channels are skipped, so a position in the result is not a channel number: with channels 1
// and 3 in use, the second entry belongs to channel 3.
std::vector<CDonneesOscillogrammePtr> COscilloscope::DonneesDesVoies() const {
    std::vector<CDonneesOscillogrammePtr> r;
    for (int32_t k = 1; k <= kNombreVoies; ++k)
        if (auto o = oscillogrammes.Oscillogramme(voie[static_cast<size_t>(k)])) r.push_back(o->Donnees());
    return r;
}

std::vector<CDonneesOscillogrammePtr> COscilloscope::DonneesDesOscillogrammes() const {
    return oscillogrammes.DonneesDesOscillogrammes();
}

void COscilloscope::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    if (ancienne == nouvelle) return;
    auto o = oscillogrammes.OscillogrammeDeNotation(ancienne);
    if (!o) return;
    // The channels refer to traces by ID, so voie needs no update; only the trace and the panel
    // learn the new notation.
    o->ChangerNotation(nouvelle);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->ChangementNotationOscillogramme(ancienne, nouvelle); });
}

std::shared_ptr<CRectangle> COscilloscope::CadreElementSchema(const std::string& notation) const {
    if (!schema || notation.empty()) return nullptr;
    return schema->CadreElement(notation);
}

std::shared_ptr<CRectangle> COscilloscope::RectangleQuadrillageDansImage() const {
    return ecran ? ecran->RectangleQuadrillageDansImage() : nullptr;
}

// ------------------------------------------------------------------ calibres and sampling

std::shared_ptr<CGrandeurCalibree> COscilloscope::CalibreAxe(int32_t axe) const {
    if (!ecran) return nullptr;
    auto c = ecran->CalibreAxe(axe);
    if (!c) return nullptr;
    if (axe == 24) {
        const double f = schema ? schema->ValeurFrequence() : 0;
        // The time calibre runs from a hundredth of a period to a full period per division. At 50
        // Hz that is 0.0002 s to 0.02 s, so the ten divisions show between a tenth of a period and
        // ten periods. Without a usable frequency the range is left as it came.
        if (f > 0 && std::isfinite(f)) c->RestreindreCalibresLimites((1 / f) / 100, 1 / f);
    } else {
        const bool tensions = axe == 4;
        // The upper limit is five times the largest amplitude and the lower one a twentieth of the
        // smallest non-zero amplitude: voltages of 10 and 2 give 50 and 0.1. An axis other than 24
        // and 4 is treated as the current axis.
        double haut = 5 * (tensions ? oscillogrammes.ValeurMaximumDesAmplitudesDesTensions()
                                    : oscillogrammes.ValeurMaximumDesAmplitudesDesIntensites());
        double bas = (tensions ? oscillogrammes.ValeurMinimumNonNulleDesAmplitudesDesTensions()
                               : oscillogrammes.ValeurMinimumNonNulleDesAmplitudesDesIntensites()) / 20;
        // Without a non-zero amplitude there is nothing to derive limits from, so a wide fixed
        // range is used.
        if (haut == 0 || bas == 0) {
            bas = 1e-6;
            haut = 1000;
        }
        c->RestreindreCalibresLimites(bas, haut);
    }
    // A range that the traces leave empty keeps at least the calibre in force.
    if (c->numeroMinCalibre > c->numeroMaxCalibre) c->numeroMinCalibre = c->numeroMaxCalibre = c->numeroCalibre;
    return c;
}

void COscilloscope::ChangementCalibreAxe(int32_t axe, const CGrandeurCalibree& calibre) {
    // A calibre whose number is 0 is not in the table and is refused before anything changes.
    if (!ecran || CGrandeurCalibree::NumeroDuCalibre(calibre.calibre) == 0) return;
    ecran->ChangementCalibreAxe(axe, calibre);
    // Only the time axis changes the span that is sampled. A vertical calibre just rescales the
    // existing samples, so the redrawing below is enough.
    if (axe == 24) EchantillonnageOscillogrammes();
    RepresentationOscillogrammes();
    MiseAJourVoies();
    DessinerImageEcran();
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->EcranModifie(nullptr); });
}

void COscilloscope::EchantillonnageOscillogrammes() {
    if (!ecran) return;
    const double tmax = ecran->GetTmax();
    const int32_t longueur = ecran->GetLongueurAxeTemps();
    // Traces are numbered from 1. All of them are sampled, not just those on a channel, so that a
    // trace can be connected later without new sampling.
    for (int32_t n = 1; n <= oscillogrammes.Count(); ++n) {
        oscillogrammes.OscillogrammeNumero(n)->Echantillonner(tmax, longueur);
        platform::Cede();
    }
}

void COscilloscope::RepresentationOscillogrammes() {
    if (!ecran) return;
    // This takes the traces off the screen while voie keeps their IDs, so MiseAJourVoies must
    // follow or the screen stays without traces.
    ecran->RetirerTousLesOscillogramme2D();
    const double echelleTemps = ecran->GetEchelleTemps();
    const double echelleTension = ecran->GetEchelleTension();
    const double echelleIntensite = ecran->GetEchelleIntensite();
    const int32_t demiHauteur = ecran->HauteurEnPixels() / 2;
    for (int32_t n = 1; n <= oscillogrammes.Count(); ++n) {
        auto o = oscillogrammes.OscillogrammeNumero(n);
        o->ConstruireRepresentationVectorielle(echelleTemps, o->EstUneTension() ? echelleTension : echelleIntensite,
                                              demiHauteur);
        platform::Cede();
    }
}

void COscilloscope::NouveauCalibreTemps() {
    const double f = schema ? schema->ValeurFrequence() : 0;
    // Written as a negated comparison so that a NaN frequency is rejected along with zero and
    // negative ones.
    if (!(f > 0) || !std::isfinite(f) || !ecran) return;
    const std::string texte = CAxeHorizontalOscillo::CalibrePourLaFrequence(f);
    if (CGrandeurCalibree::NumeroDuCalibre(texte) == 0) return;
    const auto& mini = ModuleExpAlg::gValeurMinGrandeur;
    const auto& maxi = ModuleExpAlg::gValeurMaxGrandeur;
    // The limits come from the tables at index 24, the time quantity; the fixed values serve only
    // when a table is too short to hold that index.
    CGrandeurCalibree c("t", 24, "s", mini.size() > 24 ? mini[24] : 1e-9, maxi.size() > 24 ? maxi[24] : 999.9999, texte);
    // The call goes straight to the screen, so nothing is sampled or redrawn here;
    // FrequenceModifiee does that afterwards.
    ecran->ChangementCalibreAxe(24, c);
    AvertirSiCalibreTempsHorsTable();
}

void COscilloscope::AvertirSiCalibreTempsHorsTable() const {
    const double f = schema ? schema->ValeurFrequence() : 0;
    if (!CAxeHorizontalOscillo::CalibreHorsTable(f)) return;
    if (CPilote* pilote = App::GetPiloteActif())
        pilote->AfficherMessage("The oscilloscope has no time scale for this frequency: it shows " +
                                    CAxeHorizontalOscillo::CalibrePourLaFrequence(f) + "s per division",
                                2, false);
}

void COscilloscope::FrequenceModifiee(bool enFonctionnement) {
    if (!enFonctionnement || !ecran) return;
    const double f = schema ? schema->ValeurFrequence() : 0;
    oscillogrammes.ChangerFrequence(f);
    // Amplitudes and phases depend on the frequency, so they are read again from the circuit;
    // without a circuit the traces keep their old ones.
    if (circuit) oscillogrammes.ChangerAmplitudesEtPhasesDesOscillogrammes(circuit->LitterauxPourOscilloscope());
    // The calibre must be set before sampling, which takes its duration from the screen's GetTmax.
    // Then drawings are built from the samples, channels reconnected and the picture redrawn, each
    // step using the result of the one before.
    NouveauCalibreTemps();
    EchantillonnageOscillogrammes();
    RepresentationOscillogrammes();
    MiseAJourVoies();
    DessinerImageEcran();
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->EcranModifie(nullptr); });
}
