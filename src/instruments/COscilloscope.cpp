/*
 * Keeps the oscilloscope's traces, channels and screen picture in step with the simulated AC
 * circuit. Actualisation compares the oscilloscope's on/off state with the circuit's and then
 * switches on, refreshes, rebuilds or switches off. A build goes from the circuit's complex
 * quantities to traces, axis calibres, samples, drawings and channels, and ends by painting the
 * screen into imageEcran. Most methods do nothing useful until CreationEcran has made the screen,
 * and the panel is told of changes only while it is shown.
 */
#include "instruments/COscilloscope.h"

#include <algorithm>
#include <cmath>

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/IConteneurOscilloscope.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Texte.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

bool AvantParNotation(const std::string& a, const std::string& b) { return platform::TexteCompare(a, b) < 0; }

// An entry beyond the table's end counts as 0, so CalibreVertical then goes by the amplitude
// alone.
double Table(const std::vector<double>& t, int k) { return k < static_cast<int>(t.size()) ? t[static_cast<size_t>(k)] : 0; }

// The first calibre of a vertical axis for the largest amplitude of its traces.
std::string CalibreVertical(bool traces, double amplitudeMax, int32_t grandeur, const std::string& defaut) {
    if (!traces) return "";
    // Amplitudes under 1/500 of the table's value are too small to size an axis and get the
    // default. Otherwise an amplitude of 12 asks for a calibre above 2 * 12 / 8 = 3.
    if (amplitudeMax >= Table(ModuleExpAlg::gValeurMinGrandeur, grandeur) / 500)
        return CGrandeurCalibree::CalibreLePlusPetitSuperieurA(2 * amplitudeMax / 8);
    return defaut;
}

} // namespace

COscilloscope::COscilloscope(const std::shared_ptr<CSimulateur>& simulateur) {
    CAssertion::CodeCorrect(CInstrument::RegimeAC(), "1201081");
    CAssertion::CodeCorrect(simulateur != nullptr, "1401081");
    if (simulateur) {
        // The casts yield null for a circuit or schema that is not of the AC classes, which the
        // check after them reports.
        circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
        schema = std::dynamic_pointer_cast<CSchemaAC>(simulateur->GetSchema());
    }
    CAssertion::CodeCorrect(circuit != nullptr && schema != nullptr, "1401081");
    COscillogrammeSinusoide::Initialisation();
    // The calibre and colour tables are made at start-up; an oscilloscope never works
    // without them.
    if (CGrandeurCalibree::calibrePredefini.size() <= 1) ModuleCourbes::InitialisationModuleCourbes();
    if (ModuleCouleurs::gCouleurPredefinie.size() <= 1) ModuleCouleurs::InitialisationModuleCouleurs();
}

COscilloscope::~COscilloscope() = default;

// Callers must test the result: it is null while the panel is not shown, even if the pointer is
// still held.
IConteneurOscilloscope* COscilloscope::Panneau() const { return ConteneurAffiche() ? panneau : nullptr; }

CConteneurInstrument* COscilloscope::NouveauConteneur() {
    IConteneurOscilloscope* c = fabriqueConteneur ? fabriqueConteneur(*this) : nullptr;
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    panneau = c;
    AttacherConteneur(c);
    return c->Panneau();
}

void COscilloscope::ConteneurFerme() {
    CInstrument::ConteneurFerme();
    // The pointer is not owned through a smart pointer, so it is cleared here to keep it from
    // outliving the closed panel.
    panneau = nullptr;
}

std::vector<std::string> COscilloscope::NotationsAffichables() const {
    std::vector<std::string> r;
    if (circuit)
        for (const auto& l : circuit->LitterauxPourOscilloscope())
            if (l) r.push_back(l->Notation());
    return r;
}

void COscilloscope::Actualisation() {
    if (!ecran) return;
    // Beyond the memory the screen goes dark rather than show part of its traces.
    if (ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this] { ActualisationEcran(); }, manqueDeMemoireSignale))
        return;
    // With the flag down, the next update with a running circuit takes the switch-on branch and
    // builds the traces anew.
    oscilloAllume = false;
    EteindreOscillo();
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->EcranModifie(nullptr); });
}

// Four cases: on and running refreshes or rebuilds, running alone switches on, on alone switches
// off, and neither returns without telling the panel.
void COscilloscope::ActualisationEcran() {
    const bool enMarche = circuit && circuit->EstEnFonctionnement();
    if (!oscilloAllume && !enMarche) return;
    if (oscilloAllume && enMarche) {
        // The quantities the circuit shows now, against the traces held.
        auto a = NotationsAffichables();
        auto b = oscillogrammes.NotationsDesOscillogrammes();
        auto egaux = [](const std::string& x, const std::string& y) { return platform::TexteEgal(x, y); };
        // The circuit and the trace list may give their notations in different orders, so both are
        // sorted before being compared.
        std::stable_sort(a.begin(), a.end(), AvantParNotation);
        std::stable_sort(b.begin(), b.end(), AvantParNotation);
        // The form with two end iterators also compares the lengths, so an added or missing
        // quantity leads to the rebuild.
        if (std::equal(a.begin(), a.end(), b.begin(), b.end(), egaux)) {
            // The same quantities keep their trace objects, IDs and channels. The order matters:
            // new values first, then samples, then the drawings made from them, then the channels
            // that show the drawings.
            oscillogrammes.ChangerAmplitudesEtPhasesDesOscillogrammes(circuit->LitterauxPourOscilloscope());
            EchantillonnageOscillogrammes();
            RepresentationOscillogrammes();
            MiseAJourVoies();
            DessinerImageEcran();
        } else {
            // Another set of quantities (another state of the circuit): the traces are
            // built again; each channel keeps its quantity when it still exists, else
            // it is freed.
            std::vector<std::string> choix(kNombreVoies + 1);
            // The choice is remembered by notation because the rebuilt traces receive new IDs.
            // Channels count from 1, so slot 0 stays unused.
            for (int k = 1; k <= kNombreVoies; ++k)
                if (auto o = oscillogrammes.Oscillogramme(voie[static_cast<size_t>(k)])) choix[static_cast<size_t>(k)] = o->GetNotation();
            const bool choisies = std::any_of(choix.begin(), choix.end(), [](const auto& n) { return !n.empty(); });
            EteindreOscillo();
            ConstructionEcran();
            // Without an earlier choice, the channels given by ConstructionEcran stand.
            if (choisies) {
                // ConstructionEcran has just filled the channels in its default order. They are
                // all freed before the old choices return, so a channel whose quantity has
                // vanished ends up empty.
                for (int k = 1; k <= kNombreVoies; ++k) DeconnecterVoie(k);
                for (int k = 1; k <= kNombreVoies; ++k) {
                    const auto& n = choix[static_cast<size_t>(k)];
                    if (!n.empty())
                        if (auto o = oscillogrammes.OscillogrammeDeNotation(n)) AppliquerOscillogrammeSurVoie(o->ID(), k);
                }
                PlacementAxesVerticaux();
                DessinerImageEcran();
            }
        }
    } else if (enMarche) {
        oscilloAllume = true;
        ConstructionEcran();
    } else {
        oscilloAllume = false;
        EteindreOscillo();
    }
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->EcranModifie(nullptr); });
}

void COscilloscope::EteindreOscillo() {
    if (!ecran) return;
    ecran->Eteindre();
    oscillogrammes.Clear();
    // 0 marks a channel without a trace. The IDs would otherwise refer to traces that Clear has
    // just removed.
    for (auto& v : voie) v = 0;
    PlacementAxesVerticaux();
    DessinerImageEcran();
}

bool COscilloscope::CreationEcran(int32_t largeur, int32_t hauteur) {
    ecran = CEcranOscilloscope::NouvelEcranOscillo(largeur, hauteur, schema ? schema->ValeurFrequence() : 0);
    if (!ecran) return false;
    AvertirSiCalibreTempsHorsTable();
    // The picture is made here only for a shown panel. Without one, the screen exists and can hold
    // traces, and DessinerImageEcran returns early as long as there is no picture.
    if (auto* p = Panneau()) {
        imageEcran = platform::Picture::NewPicture(largeur, hauteur, 32);
        CAssertion::ObjetExistant(imageEcran, CodeAssertion::kCreation);
        PlacementAxesVerticaux();
        DessinerImageEcran();
        platform::AppelBoiteAOutils([&] { p->SetImageEcran(imageEcran); });
    }
    return true;
}

void COscilloscope::ConstructionEcran() {
    if (!ecran || !circuit) return;
    const double f = schema ? schema->ValeurFrequence() : 0;
    auto litteraux = circuit->LitterauxPourOscilloscope();
    // Null entries must go before the sort, whose comparison dereferences both sides.
    std::erase(litteraux, nullptr);
    if (litteraux.empty()) return;
    // The sorted order also decides the colours, since the colour number is the count of traces
    // already added plus one. The same set of quantities therefore gets the same colours at each
    // build.
    std::stable_sort(litteraux.begin(), litteraux.end(),
                     [](const auto& a, const auto& b) { return AvantParNotation(a->Notation(), b->Notation()); });
    int32_t nbTensions = 0, nbIntensites = 0;
    double maxTensions = 0, maxIntensites = 0;
    for (const auto& l : litteraux) {
        const int32_t g = l->grandeur;
        CAssertion::CodeCorrect(g >= 1 && g <= 5, "3101081");
        // The trace constructor accepts kinds 1 to 5 only, so another kind is left out.
        if (g < 1 || g > 5) continue;
        // The trace needs the peak value, which is the modulus times the square root of 2: a
        // modulus of 230 gives about 325.3. A missing modulus counts as 0, giving a flat trace on
        // the axis.
        const double A = std::sqrt(2.0) * (l->leModule ? l->leModule->valeur : 0);
        const double phi = l->argument ? l->argument->valeur : 0;
        auto o = std::make_shared<COscillogrammeSinusoide>(l->Notation(), A, phi, f,
                                                           ModuleCouleurs::gCouleurNumero(oscillogrammes.Count() + 1), g);
        CAssertion::ObjetExistant(o, CodeAssertion::kCreation);
        oscillogrammes.Ajouter(o);
        if (o->EstUneTension()) {
            ++nbTensions;
            maxTensions = std::max(maxTensions, A);
        } else {
            ++nbIntensites;
            maxIntensites = std::max(maxIntensites, A);
        }
        platform::Cede();
    }
    // The calibres come from the largest amplitude of each family and are set before the drawings
    // are built, because the drawings are made in pixels per volt or ampere. A family without
    // traces passes an empty calibre.
    ecran->MiseAJourAxesVerticaux(CalibreVertical(nbTensions > 0, maxTensions, 4, "1 "),
                                  CalibreVertical(nbIntensites > 0, maxIntensites, 1, "1 m"));
    EchantillonnageOscillogrammes();
    RepresentationOscillogrammes();
    auto notations = oscillogrammes.NotationsDesOscillogrammes();
    std::stable_sort(notations.begin(), notations.end(), AvantParNotation);
    // The first notations in sorted order take the channels from 1 up. Traces beyond the number of
    // channels exist but are not connected.
    const int32_t n = std::min<int32_t>(kNombreVoies, static_cast<int32_t>(notations.size()));
    for (int32_t k = 1; k <= n; ++k)
        if (auto o = oscillogrammes.OscillogrammeDeNotation(notations[static_cast<size_t>(k - 1)]))
            AppliquerOscillogrammeSurVoie(o->ID(), k);
    PlacementAxesVerticaux();
    DessinerImageEcran();
}

void COscilloscope::DessinerImageEcran() {
    if (!imageEcran || !ecran) return;
    // The drawing's coordinates are relative to the screen's origin, and the two offsets place
    // that origin in the picture.
    if (auto* g = imageEcran->Graphics()) g->DrawObject(*ecran->ecran2D, ecran->hOrigine, ecran->vOrigine);
}

std::vector<std::shared_ptr<CRectangle>> COscilloscope::RectanglesDeSelectionEcran() const {
    std::vector<std::shared_ptr<CRectangle>> r;
    if (!ecran) return r;
    r = ecran->RectanglesDeSelection();
    // Moves the rectangles from origin-relative coordinates to those of the picture, matching the
    // offsets used when drawing.
    for (auto& x : r) x->DeplacerDe(ecran->hOrigine, ecran->vOrigine);
    return r;
}

std::shared_ptr<CRectangle> COscilloscope::RectangleEtiquetteEchelle(int32_t axe) const {
    if (!ecran) return nullptr;
    auto r = ecran->RectangleEtiquetteEchelle(axe);
    if (r) r->DeplacerDe(ecran->hOrigine, ecran->vOrigine);
    return r;
}

std::shared_ptr<platform::Picture> COscilloscope::CopieImageEcran(int32_t largeur, int32_t hauteur,
                                                                  bool fondVisible) const {
    // Negative sizes are brought up to 0. Without a screen the caller receives the new picture
    // with nothing drawn in it.
    auto image = platform::Picture::NewPicture(std::max(0, largeur), std::max(0, hauteur), 32);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    if (!image || !ecran) return image;
    // The background setting belongs to the live screen that this copy borrows, so it is saved
    // here and put back after drawing. An early return between the two would leave the live screen
    // changed.
    const bool avant = ecran->fondQuadrillageVisible();
    ecran->SetFondQuadrillageVisible(fondVisible);
    if (auto* g = image->Graphics()) g->DrawObject(*ecran->ecran2D, ecran->hOrigine, ecran->vOrigine);
    ecran->SetFondQuadrillageVisible(avant);
    return image;
}

// No screen counts as success, as there is nothing to resize. False means a size below the
// minimum, and then nothing has been changed.
bool COscilloscope::ChangementDimensions(int32_t largeur, int32_t hauteur) {
    if (!ecran) return true;
    if (largeur < CEcranOscilloscope::LargeurMinimumEcranOscillo() ||
        hauteur < CEcranOscilloscope::HauteurMinimumEcranOscillo())
        return false;
    ecran->ChangementDimensions(largeur, hauteur);
    // The drawings depend on the new scales and the channels show the drawings, so both follow the
    // resize in this order, before the repaint.
    RepresentationOscillogrammes();
    MiseAJourVoies();
    imageEcran = platform::Picture::NewPicture(largeur, hauteur, 32);
    CAssertion::ObjetExistant(imageEcran, CodeAssertion::kCreation);
    DessinerImageEcran();
    // The picture object has been replaced, so the panel is handed the new one; updates that
    // repaint the existing picture pass nullptr instead.
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->EcranModifie(imageEcran); });
    return true;
}
