#include "instruments/CModeliseurDipole.h"

#include <algorithm>
#include <new>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CBloc.h"
#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CGroupeElements2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CMonteur.h"
#include "instruments/CRouteur.h"
#include "instruments/CSolveurModele.h"
#include "instruments/IConteneurDipole.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Group2D.h"
#include "platform/Tas.h"
#include "platform/Texte.h"
#include "platform/Thread.h"

namespace {

constexpr int32_t kMarge = 12;
constexpr int32_t kLargeurContenuMax = 1976;
constexpr int32_t kHauteurMax = 10000;
constexpr int32_t kLargeurCentrage = 310;
constexpr int32_t kHauteurTexteAvertissement = 100;

bool Contient(const std::vector<std::string>& noms, const std::string& nom) {
    return std::any_of(noms.begin(), noms.end(), [&nom](const std::string& n) { return platform::TexteEgal(n, nom); });
}

// The user's input stays queued while a calculation runs, inline or on the thread.
struct CalculEnCours {
    CalculEnCours() { ModuleCalculSimulateur::DebutResolution(); }
    ~CalculEnCours() { ModuleCalculSimulateur::FinResolution(); }
    CalculEnCours(const CalculEnCours&) = delete;
    CalculEnCours& operator=(const CalculEnCours&) = delete;
};

} // namespace

CModeliseurDipole::CModeliseurDipole(std::shared_ptr<CSchema> s, PourAC) : schemaOriginal(std::move(s)) {
    CAssertion::CodeCorrect(schemaOriginal != nullptr, CodeAssertion::kPrecondition);
    schemaOriginal->SetModeliseur(this);
}

CModeliseurDipole::CModeliseurDipole(std::shared_ptr<CSchema> s) : CModeliseurDipole(std::move(s), PourAC{}) {
    CAssertion::CodeCorrect(schemaOriginal->Regime() == 0, CodeAssertion::kPrecondition);
    analyseur = std::make_shared<CAnalyseur>();
    CAssertion::ObjetExistant(analyseur, CodeAssertion::kCreation);
    solveur = std::make_shared<CSolveurModele>();
    CAssertion::ObjetExistant(solveur, CodeAssertion::kCreation);
    modele = std::make_shared<CModeleBipolaire>(*schemaOriginal);
    CAssertion::ObjetExistant(modele, CodeAssertion::kCreation);
    resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    nombrePolesSchema = static_cast<int32_t>(NomsDesPolesDuSchema().size());
}

CModeliseurDipole::~CModeliseurDipole() { Menage(); }

CConteneurInstrument* CModeliseurDipole::NouveauConteneur() {
    IConteneurDipole* c = fabriqueConteneur ? fabriqueConteneur(*this) : nullptr;
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    panneau = c;
    AttacherConteneur(c);
    return c->Panneau();
}

void CModeliseurDipole::ConteneurFerme() {
    Menage();
    CInstrument::ConteneurFerme();
    panneau = nullptr;
}

IConteneurDipole* CModeliseurDipole::PanneauAffiche() const { return ConteneurAffiche() ? panneau : nullptr; }

void CModeliseurDipole::Menage() {
    if (!schemaOriginal) return;
    schemaOriginal->SetModeliseur(nullptr);
    schemaOriginal.reset();
}

std::vector<std::string> CModeliseurDipole::NomsDesPolesDuSchema() const {
    return schemaOriginal ? schemaOriginal->NomsDesPoles() : std::vector<std::string>{};
}

bool CModeliseurDipole::PolesDefinis() {
    const auto noms = NomsDesPolesDuSchema();
    const bool definis = !nomPole[1].empty() && !nomPole[2].empty() && !platform::TexteEgal(nomPole[1], nomPole[2]) &&
                         Contient(noms, nomPole[1]) && Contient(noms, nomPole[2]);
    auto p1 = schemaOriginal ? schemaOriginal->PositionPoleDeNom(nomPole[1]) : nullptr;
    auto p2 = schemaOriginal ? schemaOriginal->PositionPoleDeNom(nomPole[2]) : nullptr;
    pole1AGauche = p1 == nullptr || p2 == nullptr || p1->i <= p2->i;
    return definis;
}

int32_t CModeliseurDipole::TypeModele() const { return modele->typeModele; }

std::string CModeliseurDipole::ListingModele() const { return modele->Listing(); }

// ------------------------------------------------------------------ calculation

int32_t CModeliseurDipole::CalculModele(const std::string& nomPole1, const std::string& nomPole2) {
    try {
        // A timer or a repaint that its yields let in and that the memory could not
        // hold ends the calculation as a refusal of its own.
        platform::CalculCedant cedant;
        const int32_t resultat = Calcul(nomPole1, nomPole2);
        if (cedant.Refusee()) throw std::bad_alloc();
        return resultat;
    } catch (const std::bad_alloc&) {
        // Whatever the copy, its analysis or the model held is dropped first, without
        // asking for memory: that memory is what the rest needs.
        modele->Reset();
        LibererCopie();
        resultatModelisation = CodeResultatModelisation::kMemoireInsuffisante;
        return resultatModelisation;
    }
}

int32_t CModeliseurDipole::Calcul(const std::string& nomPole1, const std::string& nomPole2) {
    using namespace CodeResultatModelisation;
    modele->Reset();
    auto fin = [this](int32_t code) {
        resultatModelisation = code;
        return code;
    };
    if (!schemaOriginal || schemaOriginal->SchemaVide()) return fin(kCircuitVide);
    nomPole[1] = nomPole1;
    nomPole[2] = nomPole2;
    if (!PolesDefinis()) return fin(kPolesNonDefinis);
    if (!schemaOriginal->EstLineaire()) return fin(kCircuitNonLineaire);
    CalculEnCours enCours;
    InitialisationCalculModele();
    if (resultatModelisation != kAucunCalcul || !PreparationTest(true)) {
        const int32_t code = resultatModelisation;
        FinCalculModele();
        return fin(code);
    }
    ResolutionEtFin(true);
    // A current source test that found no model gives way to the voltage source test on
    // a fresh copy; one the user stopped, or that the memory could not hold, ends here.
    // That copy is made and its source mounted here, on the window's thread, as the
    // first: copying a circuit and mounting a source make elements, which draw
    // themselves and measure their texts, and take element and model IDs.
    if (resultatModelisation == kModeleNonCalculable || resultatModelisation == kAONonLineaire) {
        InitialisationCalculModele();
        if (resultatModelisation != kAucunCalcul || !PreparationTest(false)) {
            const int32_t code = resultatModelisation;
            FinCalculModele();
            return fin(code);
        }
        ResolutionEtFin(false);
    }
    return fin(resultatModelisation);
}

void CModeliseurDipole::ResolutionEtFin(bool sourceCourant) {
    using namespace CodeResultatModelisation;
    auto resoudre = [this, sourceCourant] {
        ResolutionTest(sourceCourant);
        const int32_t code = resultatModelisation;
        FinCalculModele();
        resultatModelisation = code;
    };
    if (!RegleResolutionEnTache()) {
        resoudre();
        return;
    }
    // On the resolution thread, behind the waiting window and its Stop: the resolution,
    // the record rebound to the user's literals (or reset), the copy let go, and the
    // formula texts of the model's document, which can be long to write. Nothing there
    // draws, measures a text or makes an element.
    bool arrete = false;
    surLeFil = true;
    struct Remise {
        bool& drapeau;
        ~Remise() { drapeau = false; }
    } remise{surLeFil};
    ModuleCalculSimulateur::gLancementCalcul([this, &arrete, &resoudre] {
        try {
            platform::ZoneArretable zone;
            resoudre();
            // The texts' forms take the memory that the copy and the solve let go, as
            // it is: given back first, its pages would be taken again one by one.
            if (resultatModelisation == kModeleCalcule) PreparerTextesDuDocument();
            // What the calculation let go goes back to the system here, not on the
            // window's thread.
            platform::RendreMemoireLibre();
        } catch (const platform::ArretDemande&) {
            arrete = true;
            // The model and the copy are let go here too: a large model's forms take
            // a long while to free, which the window's thread does not wait for.
            modele->Reset();
            LibererCopie();
            platform::RendreMemoireLibreEnFond();
        }
    });
    if (arrete) resultatModelisation = kCalculArrete;
}

void CModeliseurDipole::PreparerTextesDuDocument() {
    if (!modele->correct || !schemaOriginal) return;
    std::shared_ptr<CListeLitteraux> litts;
    schemaOriginal->DonneesModeliseurDipole(litts, this);
    ModuleExpAlg::UtilisationCExpAlg moteur(litts, true);
    if (!moteur.Acquise()) return;
    CFormePolynomiale::TexteBorne borne(CCreateurFormule2D::TermesAtteignantLaLargeur(kLargeurContenuMax));
    modele->PreparerTextes(formeDemandee);
}

void CModeliseurDipole::InitialisationCalculModele() {
    schema = schemaOriginal->Copie();
    if (!schemaOriginal->SchemaVide() && (schema == nullptr || schema->SchemaVide())) {
        resultatModelisation = CodeResultatModelisation::kCopieEchouee;
        schema.reset();
        return;
    }
    laStructure = std::make_shared<CStructure>(schema->IDSchema());
    CAssertion::ObjetExistant(laStructure, CodeAssertion::kCreation);
    solution = std::make_shared<CSolution>(schema->IDSchema(), laStructure);
    CAssertion::ObjetExistant(solution, CodeAssertion::kCreation);
    resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    messageErreurAnalyseStructure.clear();
}

void CModeliseurDipole::TestMET() { Test(true); }

void CModeliseurDipole::TestMEN() { Test(false); }

void CModeliseurDipole::Test(bool sourceCourant) {
    if (PreparationTest(sourceCourant)) ResolutionTest(sourceCourant);
}

bool CModeliseurDipole::PreparationTest(bool sourceCourant) {
    using namespace CodeResultatModelisation;
    if (!(sourceCourant ? MontageSourceCourant() : MontageSourceTension())) {
        resultatModelisation = kSourceNonMontee;
        return false;
    }
    analyseur->Analyse(*schema, *laStructure);
    if (!laStructure->correcte) {
        resultatModelisation = kAnalyseEchouee;
        messageErreurAnalyseStructure = laStructure->erreurAnalyse;
        return false;
    }
    const int32_t id = laStructure->dipoles->IDModele1DuComposant(modele->IDsourceMontee);
    CAssertion::CodeCorrect(id != 0, sourceCourant ? "3105071" : "0406071");
    modele->IDmodeleSource = id;
    return true;
}

void CModeliseurDipole::ResolutionTest(bool /*sourceCourant*/) {
    using namespace CodeResultatModelisation;
    LancementResolution();
    // A run that recorded a failure leaves no model, whatever the record holds: a stop
    // or a refused allocation may have come after the record was filled.
    if (solution->calculee && !solution->correcte) modele->correct = false;
    if (const int32_t echec = CodeEchecResolution()) {
        resultatModelisation = echec;
        return;
    }
    resultatModelisation = modele->correct                            ? kModeleCalcule
                           : modele->fonctionnementLineaireAOImpossible ? kAONonLineaire
                                                                        : kModeleNonCalculable;
}

bool CModeliseurDipole::MontageSourceCourant() { return MontageSource("CSourceCourant"); }

bool CModeliseurDipole::MontageSourceTension() { return MontageSource("CSourceTension"); }

bool CModeliseurDipole::MontageSource(const std::string& classID) {
    auto source = std::dynamic_pointer_cast<CComposant>(schema->NouvelElementSchema(classID));
    if (!source) return false;
    CMonteur monteur(schema);
    if (!monteur.PlacerComposant(source)) return false;
    auto b1 = source->GetBorne(1);
    auto b2 = source->GetBorne(2);
    auto q1 = schema->PositionPoleDeNom(nomPole[1]);
    auto q2 = schema->PositionPoleDeNom(nomPole[2]);
    if (!b1 || !b2 || !q1 || !q2) return false;
    CRouteur routeur(schema);
    if (!routeur.Connecter(b1.get(), q1.get()) || !routeur.Connecter(b2.get(), q2.get())) return false;
    modele->IDsourceMontee = source->ID();
    modele->notationSource = source->GetLitteral()->Notation();
    return true;
}

int32_t CModeliseurDipole::CodeEchecResolution() const {
    if (!solution || !solution->calculee || solution->correcte) return CodeResultatModelisation::kAucunCalcul;
    if (solution->erreurResolution == CSolution::kCalculsInterrompus) return CodeResultatModelisation::kCalculArrete;
    if (solution->erreurResolution == CSolveur::kMemoireInsuffisante)
        return CodeResultatModelisation::kMemoireInsuffisante;
    return CodeResultatModelisation::kAucunCalcul;
}

bool CModeliseurDipole::RegleResolutionEnTache() const {
    return laStructure->CalculsEnTache() && !solution->CalculeeSansInterruptionCalcul();
}

void CModeliseurDipole::LancementResolution() {
    if (!surLeFil && RegleResolutionEnTache()) {
        solveur->PreparerModele(modele);
        ModuleCalculSimulateur::gLancementCalculsResolution(solveur, laStructure, solution, nullptr);
    } else {
        solveur->Resolution(laStructure, solution, nullptr, modele);
    }
}

void CModeliseurDipole::FinCalculModele() {
    modele->nomPole[1] = nomPole[1];
    modele->nomPole[2] = nomPole[2];
    if (modele->correct) modele->RemplacerLitteraux(*schemaOriginal);
    else modele->Reset();
    LibererCopie();
}

void CModeliseurDipole::LibererCopie() {
    if (solution) solution->Reset();
    if (laStructure) laStructure->Reset();
    solution.reset();
    laStructure.reset();
    if (schema) schema->Reset();
    schema.reset();
}

// ------------------------------------------------------------------ document

std::shared_ptr<platform::Group2D> CModeliseurDipole::Schema2DModele(bool formeThevenin) const {
    return modele->SchemaEquivalent2D(formeThevenin, pole1AGauche);
}

std::shared_ptr<CDocument2D> CModeliseurDipole::Document2DModele(bool formeThevenin) {
    try {
        platform::CalculCedant cedant;
        auto document = Document(formeThevenin);
        if (cedant.Refusee()) throw std::bad_alloc();
        return document;
    } catch (const std::bad_alloc&) {
        // The model's texts or their typesetting need more memory than the system
        // gives: the model is dropped, and the panel says why it shows none.
        AbandonMemoireInsuffisante();
        return nullptr;
    }
}

void CModeliseurDipole::AbandonMemoireInsuffisante() {
    modele->Reset();
    resultatModelisation = CodeResultatModelisation::kMemoireInsuffisante;
    platform::RendreMemoireLibre();
}

std::shared_ptr<CDocument2D> CModeliseurDipole::Document(bool formeThevenin) {
    formeDemandee = formeThevenin;
    if (!modele->correct || !schemaOriginal) return nullptr;
    std::shared_ptr<CListeLitteraux> litts;
    schemaOriginal->DonneesModeliseurDipole(litts, this);
    ModuleExpAlg::UtilisationCExpAlg moteur(litts, true);
    if (!moteur.Acquise()) return nullptr;

    auto groupe = std::make_shared<CGroupeElements2D>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    int32_t y = kMarge;
    auto formes = Schema2DModele(formeThevenin);
    auto cadre = modele->CadreSchemaEquivalent();
    const int32_t x = static_cast<int32_t>((kLargeurCentrage - cadre->largeur()) / 2);
    cadre->DeplacerDe(x, kMarge);
    formes->SetX(x);
    formes->SetY(kMarge);
    auto dessin = std::make_shared<CElement2D>(formes, *cadre);
    CAssertion::ObjetExistant(dessin, CodeAssertion::kCreation);
    int32_t largeurMax = static_cast<int32_t>(dessin->Largeur() + x);
    if (largeurMax <= kLargeurContenuMax) groupe->Ajouter(dessin);
    y = static_cast<int32_t>(y + dessin->Hauteur() + kMarge);

    std::vector<std::string> textes;
    {
        // Each form is written only up to what a line can show: a line holding a form
        // of more terms is too wide to be shown, whole or cut short, and is left out
        // below untypeset either way.
        CFormePolynomiale::TexteBorne borne(CCreateurFormule2D::TermesAtteignantLaLargeur(kLargeurContenuMax));
        textes = modele->TexteDesFormulesEtValeurs(formeThevenin);
    }
    CCreateurFormule2D createur;
    createur.textesDuProgramme = true;
    for (std::size_t k = 1; k < textes.size(); ++k) {
        // A formula certainly too wide is left out without being typeset.
        auto e = CCreateurFormule2D::LargeurMinimale(textes[k], kLargeurContenuMax) >= kLargeurContenuMax
                     ? nullptr
                     : createur.ElementFormule2D(textes[k]);
        if (e && e->Largeur() < kLargeurContenuMax && e->Hauteur() + y + kMarge < kHauteurMax) {
            e->DeplacerDe(kMarge, y + kMarge);
            groupe->Ajouter(e);
            y = static_cast<int32_t>(y + e->Hauteur() + kMarge);
            largeurMax = std::max(largeurMax, static_cast<int32_t>(e->Largeur()));
        }
        platform::Cede();
    }

    const auto amplis = schemaOriginal->NomsAmplis();
    if (!amplis.empty()) {
        std::string texte = "The equivalent circuit is correct only for linear mode";
        if (amplis.size() == 1) {
            texte += " of amplifier " + amplis[0];
        } else {
            texte += " of amplifiers ";
            for (std::size_t k = 0; k < amplis.size(); ++k) texte += (k > 0 ? " ," : "") + amplis[k];
        }
        CEditeurTexte2D editeur;
        auto e = editeur.CreerElementTexte(texte, largeurMax, kHauteurTexteAvertissement, nullptr);
        if (e) {
            e->DeplacerDe(kMarge, y + kMarge);
            y = static_cast<int32_t>(y + e->Hauteur() + kMarge);
            groupe->Ajouter(e);
        }
    }
    auto doc = std::make_shared<CDocument2D>(largeurMax + 2 * kMarge, y + 1);
    CAssertion::ObjetExistant(doc, CodeAssertion::kCreation);
    doc->AjouterGroupe(groupe.get(), 1);
    // The model's computation and the typesetting have dropped their working memory.
    platform::RendreMemoireLibre();
    return doc;
}

// ------------------------------------------------------------------ notifications

void CModeliseurDipole::ChangementStructureSchema(bool polesModifies) {
    const auto n = static_cast<int32_t>(NomsDesPolesDuSchema().size());
    const bool changement = polesModifies || n != nombrePolesSchema;
    nombrePolesSchema = n;
    if (resultatModelisation == CodeResultatModelisation::kAucunCalcul) {
        if (auto* p = changement ? PanneauAffiche() : nullptr)
            platform::AppelBoiteAOutils([&] { p->StructureSchemaModifiee(changement); });
        return;
    }
    modele->Reset();
    nomPole[1].clear();
    nomPole[2].clear();
    pole1AGauche = false;
    resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    if (auto* p = PanneauAffiche()) platform::AppelBoiteAOutils([&] { p->StructureSchemaModifiee(changement); });
}

void CModeliseurDipole::ChangementValeurNumerique() {
    if (!modele->correct) return;
    try {
        platform::CalculCedant cedant;
        modele->CalculValeursNumeriquesDesElements();
        if (cedant.Refusee()) throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        AbandonMemoireInsuffisante();
    }
    if (auto* p = PanneauAffiche()) platform::AppelBoiteAOutils([&] { p->MAJAffichage(); });
}

void CModeliseurDipole::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    // The chosen poles follow a renamed label whether the panel is shown or not, so
    // that no later drawing shows the old name.
    if (Contient(NomsDesPolesDuSchema(), nouvelle)) {
        if (platform::TexteEgal(nomPole[1], ancienne)) nomPole[1] = nouvelle;
        else if (platform::TexteEgal(nomPole[2], ancienne)) nomPole[2] = nouvelle;
        if (modele->correct) {
            modele->nomPole[1] = nomPole[1];
            modele->nomPole[2] = nomPole[2];
        }
        if (auto* p = PanneauAffiche()) platform::AppelBoiteAOutils([&] { p->ChangementNomPole(ancienne, nouvelle); });
    }
    // The formulas are written with the notations: those written beforehand are stale.
    modele->OublierTextes();
    if (auto* p = PanneauAffiche()) platform::AppelBoiteAOutils([&] { p->MAJAffichage(); });
}

void CModeliseurDipole::AppliquerPreference(const std::string& /*cle*/) {
    modele->OublierTextes();
    if (auto* p = PanneauAffiche()) platform::AppelBoiteAOutils([&] { p->MAJAffichage(); });
}
