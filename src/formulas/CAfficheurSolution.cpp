#include "formulas/CAfficheurSolution.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CGroupeElements2D.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleTextesBornes.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "formulas/IConteneurSolution.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Texte.h"
#include "platform/Thread.h"

namespace {

int32_t Pixels(double v) { return static_cast<int32_t>(std::lround(v)); }

// The text maker lays a text out on a picture of the whole maximum size: a short
// text is first tried within a small height, which gives the same element when it
// fits, and only a text that does not fit is tried within the whole height.
constexpr int32_t kHauteurEssai = 400;

std::shared_ptr<CElementTexte2D> ElementTexte(CEditeurTexte2D& editeur, const std::string& texte, int32_t largeur,
                                              int32_t hauteur) {
    if (hauteur > kHauteurEssai)
        if (auto e = editeur.CreerElementTexte(texte, largeur, kHauteurEssai, nullptr)) return e;
    return editeur.CreerElementTexte(texte, largeur, hauteur, nullptr);
}

// Entry i (from 1) of a list of the results, or nullptr past its end.
const std::string* Entree(const std::vector<std::string>& liste, int32_t i) {
    return i >= 1 && i <= static_cast<int32_t>(liste.size()) ? &liste[static_cast<size_t>(i - 1)] : nullptr;
}

// A refresh is a model operation under way: no user input and no timer reading the
// document while it yields.
class GardeConstruction {
public:
    GardeConstruction() { ModuleCalculSimulateur::DebutResolution(); }
    ~GardeConstruction() { ModuleCalculSimulateur::FinResolution(); }
    GardeConstruction(const GardeConstruction&) = delete;
    GardeConstruction& operator=(const GardeConstruction&) = delete;
};

} // namespace

struct CAfficheurSolution::Mise {
    std::shared_ptr<CGroupeElements2D> groupe;
    CEditeurTexte2D editeur;
    int32_t y = 0;
    int32_t w = 0;
    int32_t L = kLargeurTexteMax;
};

CAfficheurSolution::CAfficheurSolution(std::shared_ptr<CCircuit> data) : circuit(std::move(data)) {
    CAssertion::CodeCorrect(circuit != nullptr, "0000001");
}

CAfficheurSolution::~CAfficheurSolution() = default;

CConteneurInstrument* CAfficheurSolution::NouveauConteneur() {
    IConteneurSolution* c = fabriqueConteneur ? fabriqueConteneur(*this) : nullptr;
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    panneau = c;
    AttacherConteneur(c);
    return c->Panneau();
}

void CAfficheurSolution::ConteneurFerme() {
    CInstrument::ConteneurFerme();
    panneau = nullptr;
}

void CAfficheurSolution::Actualisation() {
    // A refresh asked while one runs (from a yield) runs again once it is over, with
    // the results of that moment.
    if (enConstruction) {
        actualisationEnAttente = true;
        return;
    }
    if (panneau == nullptr) return;
    // The configuration may drop the instrument while it yields: it stays alive until
    // this refresh has returned.
    const std::shared_ptr<CAfficheurSolution> garde = weak_from_this().lock();
    // The rebuild ends whatever comes out of it. What the panel does goes into the
    // toolkit, each call made whole even when the memory is short.
    enConstruction = true;
    struct Fin {
        CAfficheurSolution& a;
        ~Fin() {
            a.enConstruction = false;
            a.actualisationEnAttente = false;
            platform::GardeBoiteAOutils garde;
            if (a.panneau != nullptr) a.panneau->FinConstruction();
        }
    } fin{*this};
    platform::AppelBoiteAOutils([this] { panneau->DebutConstruction(); });
    do {
        actualisationEnAttente = false;
        std::shared_ptr<CDocument2D> doc;
        {
            GardeConstruction g;
            // Beyond the memory the document says so, rather than show part of the
            // results.
            if (!ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this, &doc] { doc = Document2DSolution(); },
                                                                    manqueDeMemoireSignale)) {
                doc.reset();
                CResultatsResolution r;
                r.SetCircuitResolu(false);
                r.erreurResolution = CSolveur::kMemoireInsuffisante;
                ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this, &doc, &r] { doc = Document2DSolutionDC(r); });
            }
        }
        // The panel may have closed meanwhile: the document is then dropped.
        if (panneau == nullptr) break;
        platform::AppelBoiteAOutils([this, &doc] {
            if (!panneau->NouveauDocumentSolution(doc)) return;
            panneau->AjustementHauteur();
            panneau->RedessinerDocument();
        });
    } while (actualisationEnAttente && panneau != nullptr);
}

std::shared_ptr<CResultatsResolution> CAfficheurSolution::ResultatsAffichables() const {
    // A formula with a sum too long for the line's width is left unwritten: the line
    // would be left out (each sign between two terms is an operator item).
    return circuit->ResultatsResolution(
        ModuleTextesBornes::TermesAuPlusSurLaLargeur(kLargeurLigneMax, CCreateurFormule2D::kLargeurSigne));
}

std::shared_ptr<CResultatsResolution> CAfficheurSolution::ResultatsHorsAllumage() const {
    // Outside a switch-on (the Solution opened on a circuit already on), long results are
    // written on the resolution thread, behind the waiting window and its Stop, as the
    // switch-on would have written them; never while another computation's thread runs.
    if (!circuit->ResultatsLongsAEcrire() || ModuleCalculSimulateur::ThreadCalcul()) return ResultatsAffichables();
    platform::CalculCedant cedant;
    std::shared_ptr<CResultatsResolution> r;
    bool arretee = false;
    ModuleCalculSimulateur::gLancementCalcul([this, &r, &arretee] {
        try {
            platform::ZoneArretable zone;
            platform::ArreterSiDemande();
            r = ResultatsAffichables();
            platform::ArreterSiDemande();
        } catch (const platform::ArretDemande&) {
            r.reset();
            arretee = true;
        }
    });
    if (cedant.Refusee()) throw std::bad_alloc();
    if (arretee) {
        // Stopped: the page says so; the circuit stays on and the next refresh writes
        // the results again.
        r = std::make_shared<CResultatsResolution>();
        r->SetCircuitResolu(false);
        r->erreurResolution = CSolution::kCalculsInterrompus;
    }
    return r;
}

void CAfficheurSolution::PreparationApresResolution() {
    resultatsPrepares.reset();
    resultatsPrepares = ResultatsAffichables();
}

std::shared_ptr<CDocument2D> CAfficheurSolution::Document2DSolution() {
    // The results made right after the solve serve once, while the circuit they were
    // made of is on.
    std::shared_ptr<CResultatsResolution> r = std::move(resultatsPrepares);
    resultatsPrepares.reset();
    if (!r || !r->circuitResolu() || !circuit->EstEnFonctionnement()) r = ResultatsHorsAllumage();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    if (auto ac = std::dynamic_pointer_cast<CResultatsResolutionAC>(r)) return Document2DSolutionAC(*ac);
    return Document2DSolutionDC(*r);
}

void CAfficheurSolution::PlacerEnTete(Mise& m, const CResultatsResolution& r) {
    m.groupe = std::make_shared<CGroupeElements2D>();
    CAssertion::ObjetExistant(m.groupe, CodeAssertion::kCreation);
    m.y = 0;
    m.w = 0;
    m.L = kLargeurTexteMax;
    // An unsolved circuit's message wraps to the panel's canvas.
    if (!r.circuitResolu() && panneau != nullptr) m.L = panneau->LargeurCanvasDoc() - 35;
    auto e = ElementTexte(m.editeur, r.EnTeteResultats(), m.L, kHauteurPageMax - 24);
    if (!e) return;
    e->DeplacerDe(kGaucheTexte, 12);
    m.groupe->Ajouter(e);
    m.y = Pixels(e->Haut() + e->Hauteur());
    m.w = std::max(0, Pixels(e->Largeur()) + kGaucheTexte);
}

int32_t CAfficheurSolution::LargeurMinimaleLigne(const std::string& texte, int32_t limite) {
    return CCreateurFormule2D::LargeurMinimale(texte, limite);
}

void CAfficheurSolution::PlacerLigne(Mise& m, const std::string& texte, CCreateurFormule2D& createur, int32_t ecart) {
    // A line certainly too wide is left out without being typeset (an empty text is a
    // formula left unwritten for its width).
    if (texte.empty() || LargeurMinimaleLigne(texte, kLargeurLigneMax) >= kLargeurLigneMax) return;
    PlacerLigne(m, createur.ElementFormule2D(texte), ecart);
}

void CAfficheurSolution::PlacerLigne(Mise& m, const std::shared_ptr<CElement2D>& e, int32_t ecart) {
    CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
    if (!e) return;
    const int32_t largeur = Pixels(e->Largeur()), hauteur = Pixels(e->Hauteur());
    if (largeur >= kLargeurLigneMax || hauteur + m.y + 12 >= kHauteurPageMax) return;
    e->DeplacerDe(kGaucheLigne, m.y + kEcart);
    m.groupe->Ajouter(e);
    m.y += hauteur + ecart;
    m.w = std::max(m.w, largeur);
}

std::shared_ptr<CDocument2D> CAfficheurSolution::Terminer(Mise& m) {
    auto doc = std::make_shared<CDocument2D>(m.w + 24, m.y);
    CAssertion::ObjetExistant(doc, CodeAssertion::kCreation);
    doc->AjouterGroupe(m.groupe.get(), 1);
    return doc;
}

std::shared_ptr<CDocument2D> CAfficheurSolution::Document2DSolutionDC(const CResultatsResolution& r) {
    Mise m;
    PlacerEnTete(m, r);
    if (r.circuitResolu()) {
        if (r.CircuitAPlusieursEtats()) {
            auto e = ElementTexte(m.editeur, r.etatCircuit(), m.L, kHauteurPageMax - m.y - 12);
            if (e) {
                e->DeplacerDe(kGaucheTexte, m.y + kEcart);
                m.groupe->Ajouter(e);
                m.y += Pixels(e->Hauteur()) + kEcart;
                m.w = std::max(m.w, Pixels(e->Largeur()));
            }
        }
        const int32_t n = r.NombreDeFormules();
        if (n > 0) {
            CCreateurFormule2D createur;
            createur.textesDuProgramme = true;
            for (int32_t i = 1; i <= n; ++i) {
                const std::string* formule = Entree(r.formuleGrandeurMesuree, i);
                if (formule != nullptr && *formule != "0") PlacerLigne(m, *formule, createur, kEcart);
                if (const std::string* valeur = Entree(r.valeurGrandeurMesuree, i))
                    PlacerLigne(m, *valeur, createur, kEcartValeur);
                platform::Cede();
            }
        }
    }
    return Terminer(m);
}

std::shared_ptr<CDocument2D> CAfficheurSolution::Document2DSolutionAC(const CResultatsResolutionAC& r) {
    Mise m;
    PlacerEnTete(m, r);
    if (r.circuitResolu()) {
        const auto n = static_cast<int32_t>(r.formuleGrandeurComplexeMesuree.size());
        if (n > 0) {
            CCreateurFormule2D createur;
            createur.textesDuProgramme = true;
            for (int32_t i = 1; i <= n; ++i) {
                const std::string& complexe = *Entree(r.formuleGrandeurComplexeMesuree, i);
                if (complexe != "0") {
                    PlacerLigne(m, complexe, createur, kEcart);
                    if (const std::string* module = Entree(r.formuleModuleGrandeurMesuree, i))
                        PlacerLigne(m, *module, createur, kEcart);
                }
                if (const std::string* module = Entree(r.valeurModuleGrandeurMesuree, i))
                    PlacerLigne(m, *module, createur, kEcartValeur);
                if (const std::string* argument = Entree(r.valeurArgumentGrandeurMesuree, i))
                    PlacerLigne(m, *argument, createur, kEcartValeur);
                platform::Cede();
            }
        }
    }
    return Terminer(m);
}
