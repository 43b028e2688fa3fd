#include "app/CMarquot.h"

#include <QFileInfo>
#include <QTimer>

#include <new>

#include "analysis/CCircuit.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "app/AppZandrup.h"
#include "app/CConfigurationMarquot.h"
#include "app/CFichiersRecents.h"
#include "app/FenetreZandrup.h"
#include "app/ISolveurCircuit.h"
#include "app/ModuleDialogues.h"
#include "circuit/CSchema.h"
#include "circuit/CComposant.h"
#include "circuit/CSchemaAC.h"
#include "circuit/ISimulateurSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "core/FileTypesZandrup.h"
#include "editor/CConteneurInstrument.h"
#include "editor/CEditeurNomenclature.h"
#include "editor/CEditeurSchema.h"
#include "editor/CChampTexte.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurSchema.h"
#include "instruments/COscilloscope.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Fichiers.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Tas.h"

int32_t CMarquot::compteurPilotes = 0;
std::shared_ptr<ISolveurCircuit> CMarquot::solveur;

// Tells the controller of every change of its schema while the circuit is off (no
// resolution driver): the modified mark, then the notifications the driver would
// give, with nothing discarded.
class CMarquot::Observateur : public ISimulateurSchema {
public:
    explicit Observateur(CMarquot& p) : pilote(p) {}
    void StructureModifiee(bool) override { pilote.CircuitModifie(true, false, false); }
    void SolutionModifiee(bool) override { pilote.CircuitModifie(true, false, false); }
    void ValeurNumeriqueModifiee(int32_t grandeur) override {
        pilote.CircuitModifie();
        // 22: the AC frequency.
        if (grandeur == 22) pilote.FrequenceModifiee(false);
        else pilote.CircuitModifie(false, false, false);
    }
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override {
        pilote.NotationModifiee(ancienne, nouvelle);
    }

private:
    CMarquot& pilote;
};

CMarquot::CMarquot(const std::string& chemin, bool avecFenetre) {
    IDpilote = ++compteurPilotes;
    fichiersRecents = std::make_unique<CFichiersRecents>(FileTypesZandrup::CircuitZandrup().Extensions, IDpilote);
    observateur = std::make_unique<Observateur>(*this);
    NouveauSchema(0);
    configuration = std::make_unique<CConfigurationMarquot>(schema);
    CAssertion::ObjetExistant(configuration, "0000002");
    CInstrument::ChangementRegime(regime, configuration.get());
    App::SetPiloteActif(this);
    const bool avecFichier = !chemin.empty() && platform::FichierExiste(chemin);
    // A file that does not read leaves the new document as it is.
    if (avecFichier) OuvrirFichier(chemin);
    if (avecFenetre) CreationFenetre();
    // The window was made after the file was read: it shows the document now.
    if (avecFichier && maFenetre) {
        maFenetre->Rafraichir();
        maFenetre->MiseAJourTitreFenetre();
    }
}

CMarquot::~CMarquot() {
    // The driver works on the schema: it goes first.
    EteindreCircuit();
    if (maFenetre) maFenetre->OublierPilote();
    if (simulateur) simulateur->Menage();
    if (schema) schema->SetSimulateur(nullptr);
    if (App::GetPiloteActif() == this) App::SetPiloteActif(nullptr);
}

CMarquot* CMarquot::GetPiloteActif() { return dynamic_cast<CMarquot*>(App::GetPiloteActif()); }

CMarquot* CMarquot::GetPilote(int32_t id) {
    CMarquot* p = GetPiloteActif();
    return (p != nullptr && p->IDpilote == id) ? p : nullptr;
}

void CMarquot::CreationFenetre() { InitialisationFenetre(); }

void CMarquot::InitialisationFenetre() {
    maFenetre = new FenetreZandrup();
    CAssertion::ObjetExistant(maFenetre, "0509051");
    maFenetre->SetPilote(this);
    maFenetre->MiseAJourTitreFenetre();
    // Column 1: the schematic panel, then the component list down to the bottom.
    CConteneurInstrument* panneau = configuration->editeurSchema->NouveauConteneur();
    panneau->numeroColonne = 1;
    panneau->jusquEnBas = false;
    panneau->caseFermetureVisible = false;
    CAssertion::CodeCorrect(maFenetre->InstallerConteneur(panneau), "1209051");
    panneau = configuration->editeurNomenclature->NouveauConteneur();
    panneau->numeroColonne = 1;
    panneau->jusquEnBas = true;
    panneau->caseFermetureVisible = false;
    CAssertion::CodeCorrect(maFenetre->InstallerConteneur(panneau), "1209052");
    maFenetre->FinitionOuvertureFenetre();
    // Messages given while the document was read before the window existed.
    for (const auto& [texte, type] : messagesEnAttente) AfficherMessage(texte, type, false);
    messagesEnAttente.clear();
}

void CMarquot::FermetureFenetre() {
    // The window is closing: nothing of it is touched any more.
    maFenetre = nullptr;
    EteindreCircuit();
    if (!fichier.empty()) fichiersRecents->AjouterFichier(fichier);
    if (App::preferences) App::preferences->SetCheminsAccesFichiersRecents(fichiersRecents->CheminsAccesValides());
}

std::string CMarquot::NomDuDocument() const {
    if (!fichier.empty() && platform::FichierExiste(fichier))
        return QFileInfo(QString::fromStdString(fichier)).fileName().toStdString();
    return nomDocumentParDefaut + " " + std::to_string(numeroDocument);
}

void CMarquot::NouveauSchema(int32_t r, std::shared_ptr<CSchema> donne) {
    if (schema) schema->SetSimulateur(nullptr);
    if (donne != nullptr) schema = std::move(donne);
    else schema = (r == 1) ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    CAssertion::ObjetExistant(schema, "0000002");
    // The driver follows the schema and its regime.
    if (r == 1 && !CSimulateur::fabriqueChaineAC) simulateur.reset();
    else if (!simulateur) {
        simulateur = std::make_unique<CSimulateur>(schema, IDpilote);
        // The document's results go in the background: the switch-off, a new switch-on,
        // a Stop and the closing never wait for the destruction of a large result.
        simulateur->AbandonsEnFond(true);
    }
    if (simulateur && simulateur->GetSchema() != schema) simulateur->NouveauRegime(r, schema);
    CAssertion::CodeCorrect(r == 1 || simulateur != nullptr, "0000002");
    // While the circuit is off the schema's edits go to the controller itself.
    schema->SetSimulateur(observateur.get());
    regime = r;
}

// ==================================================================== circuit

bool CMarquot::SelectionSchemaNonVide() const { return schema->SelectionNonVide(); }

void CMarquot::SetSolveur(std::shared_ptr<ISolveurCircuit> s) { solveur = std::move(s); }
bool CMarquot::SolveurDisponible() { return solveur != nullptr; }

void CMarquot::AllumerCircuit() {
    if (simulateur) CAssertion::ObjetExistant(simulateur->GetCircuit(), "0303062");
    if (allume) return;
    try {
        Allumage();
    } catch (const std::bad_alloc&) {
        // A step around the solve that the memory could not hold (the driver's reset,
        // the window's texts and button): the circuit stays as it was left, off unless
        // it was already on, and the user reads why. A shortage may go on: this handling
        // is served under a guard, so that it ends whole.
        platform::GardeBoiteAOutils garde;
        if (!allume) SignalerEchecAllumage(CSolveur::kMemoireInsuffisante);
        ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this] {
            if (maFenetre) maFenetre->SetEtatBouton("boutonONOFF", allume);
        });
        platform::RendreMemoireLibreEnFond();
    }
}

void CMarquot::SignalerEchecAllumage(const std::string& echec) {
    // Said however short the memory is: a failure left half said would leave the
    // schema's edits with the driver or the button saying the circuit is on.
    platform::GardeBoiteAOutils garde;
    // No driver stays: the schema's edits come back to the controller.
    schema->SetSimulateur(observateur.get());
    // An open solution display shows the failure itself, otherwise the message panel
    // does; either way the panel keeps no message of an earlier computation beside it
    // (a stopped run's, a refused edit's). Saying it may find no memory either, and
    // then the memory message is what is said.
    ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this, &echec] {
        auto solution = configuration->InstrumentDeMesureExistant("CAfficheurSolution");
        if ((solution || echec.empty()) && maFenetre) configuration->messager->Reset();
        if (solution) {
            solution->Actualisation();
        } else if (!echec.empty()) {
            AfficherMessage(echec, 2, false);
        }
        if (auto filtre = configuration->InstrumentDeMesureExistant("CDescripteurFiltre")) filtre->Actualisation();
    });
}

void CMarquot::Allumage() {
    if (!solveur) {
        platform::Beep();
        return;
    }
    std::string echec;
    bool succes = false;
    // A timer or a repaint that the switch-on's yields let in and that the memory could
    // not hold ends it as a switch-on that the memory could not hold (the solve itself
    // takes those of its own run).
    platform::CalculCedant calcul;
    // What the instruments prepared for the refresh of this switching on serves it alone.
    struct FinPreparation {
        CConfigurationMarquot& c;
        ~FinPreparation() { c.FinPreparationInstruments(); }
    } finPreparation{*configuration};
    if (simulateur) {
        // A fresh analysis; while on, the schema's edits go to the driver, which reports them.
        ViderSimulateur();
        schema->SetSimulateur(simulateur.get());
        // The solve is followed, in the same run, by what the open instruments will show.
        struct Suite {
            CSimulateur& s;
            Suite(CSimulateur& sim, CConfigurationMarquot& c) : s(sim) {
                s.suiteResolution = [&c] { c.PreparationInstruments(); };
            }
            ~Suite() { s.suiteResolution = nullptr; }
        } suite(*simulateur, *configuration);
        succes = solveur->AllumerSimulateur(*simulateur, echec);
    } else {
        succes = solveur->Allumer(*schema, regime, echec);
    }
    if (succes) {
        try {
            // What the window makes of the results goes into the toolkit, where a
            // refused allocation is served from the memory reserve so that nothing is
            // left half made: counted, it gives the switch-on up as a refusal thrown here.
            const unsigned long servis = platform::GardeBoiteAOutils::RefusServis();
            if (calcul.Refusee()) throw std::bad_alloc();
            allume = true;
            // A Stop pressed on the waiting window of an instrument's refresh stops the
            // switching on: the circuit goes off as after a stopped solve.
            const long arrets = ModuleCalculSimulateur::NombreArretsDemandes();
            configuration->ActualisationInstruments(true, false, false);
            if (calcul.Refusee()) throw std::bad_alloc();
            if (ModuleCalculSimulateur::NombreArretsDemandes() != arrets) {
                succes = false;
                allume = false;
                echec = CSolution::kCalculsInterrompus;
                if (CSimulateur* s = simulateur ? simulateur.get() : solveur->Simulateur()) s->AbandonResultats(echec);
                configuration->ActualisationInstruments(false, true, false);
            }
            if (succes && maFenetre) {
                maFenetre->SetEtatBouton("boutonONOFF", true);
                AfficherMessage(kCircuitAllume, 1, false);
                // The user's definitions that have no value are said by name.
                CSimulateur* s = simulateur ? simulateur.get() : solveur->Simulateur();
                if (auto circuit = s ? s->GetCircuit() : nullptr) {
                    const std::string sansValeur = circuit->MessageGrandeursSansValeur();
                    if (!sansValeur.empty()) AfficherMessage(sansValeur, 2, false);
                }
            }
            if (calcul.Refusee() || platform::GardeBoiteAOutils::RefusServis() != servis) throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
            // What the instruments make of the results needs more memory than the
            // system gives: the results are given up and the circuit goes off with the
            // message of a circuit too large, as when its solve cannot be held. The
            // giving up is served under a guard, however long the shortage lasts.
            platform::GardeBoiteAOutils garde;
            succes = false;
            allume = false;
            echec = CSolveur::kMemoireInsuffisante;
            if (CSimulateur* s = simulateur ? simulateur.get() : solveur->Simulateur()) s->AbandonResultats(echec);
            // Nor does the circuit stay said to be on, in a message window either.
            if (maFenetre) configuration->messager->RetirerMessage(kCircuitAllume);
            ModuleManqueDeMemoire::gCalculSansManqueDeMemoire(
                [this] { configuration->ActualisationInstruments(false, true, false); });
        }
    }
    if (!succes) SignalerEchecAllumage(echec);
    if (maFenetre) maFenetre->SetEtatBouton("boutonONOFF", allume);
    // The previous results and the solve's own working memory are freed by now.
    platform::RendreMemoireLibreEnFond();
}

void CMarquot::TestResolution() {
    if (simulateur) simulateur->ResolutionCircuit();
}

void CMarquot::EteindreCircuit() {
    if (simulateur) CAssertion::ObjetExistant(simulateur->GetCircuit(), "0303063");
    if (!allume) return;
    Extinction();
    // The results are gone: the message panel closes and the instruments refresh.
    if (maFenetre) {
        configuration->messager->Reset();
        configuration->ActualisationInstruments(false, true, false);
    }
    platform::RendreMemoireLibreEnFond();
}

void CMarquot::Extinction() {
    allume = false;
    if (solveur) solveur->Eteindre();
    ViderSimulateur();
    // The schema's edits come back to the controller.
    schema->SetSimulateur(observateur.get());
    if (maFenetre) maFenetre->SetEtatBouton("boutonONOFF", false);
}

void CMarquot::ViderSimulateur() {
    if (!simulateur) return;
    if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit())) ac->StructureModifiee();
    if (simulateur->solution && simulateur->solution->calculee) simulateur->solution->Reset();
    if (simulateur->laStructure && simulateur->laStructure->analysee) simulateur->laStructure->Reset();
}

void CMarquot::CircuitModifie() {
    if (enLecture) return;
    if (maFenetre) maFenetre->DonneesModifiees();
}

void CMarquot::ChangerRegime(int32_t nouveau) {
    if (nouveau == regime || (nouveau != 0 && nouveau != 1)) return;
    if (maFenetre) {
        if (!maFenetre->ValidationChangementRegime()) return;
    } else {
        Nouveaudocument();
    }
    NouveauRegime(nouveau);
    if (maFenetre) {
        maFenetre->DonneesSynchroniseesAvecFichier();
        maFenetre->MiseAJourTitreFenetre();
        maFenetre->Rafraichir();
    }
}

void CMarquot::NouveauRegime(int32_t nouveau) {
    if (nouveau == regime) return;
    if (simulateur) CAssertion::ObjetExistant(simulateur->GetCircuit(), "2209073");
    // Only an empty document, switched off and with no measuring instrument, changes regime.
    CAssertion::CodeCorrect(!allume && configuration->instrumentMesure.empty() && schema->SchemaVide(), "2209074");
    CAssertion::CodeCorrect(nouveau == 0 || nouveau == 1, "2709072");
    NouveauSchema(nouveau);
    configuration->NouveauRegime(nouveau, schema);
    if (maFenetre) {
        maFenetre->ConfigurationBarreOutil(nouveau);
        maFenetre->SetEtatBouton("boutonRegime", nouveau == 1);
        maFenetre->ResetPanneaux();
    }
}

void CMarquot::CircuitModifie(bool modifie, bool resultatsEffaces, bool aoSature) {
    if (modifie) CircuitModifie();
    // The circuit stays on only when nothing was discarded.
    const bool enFonctionnement = allume && !resultatsEffaces;
    if (maFenetre != nullptr && !enLecture) {
        maFenetre->SetEtatBouton("boutonONOFF", enFonctionnement);
        if (aoSature) AfficherMessage("An amplifier is saturated, no AC solution found", 2, false);
        else configuration->messager->Reset();
        configuration->ActualisationInstruments(enFonctionnement, resultatsEffaces, modifie);
    }
    if (!resultatsEffaces || !allume) return;
    // The driver is still in its notification: it is dropped once the edit is over.
    // The instruments were told above.
    if (maFenetre) ExtinctionDifferee(0);
    else Extinction();
}

void CMarquot::ExtinctionDifferee(int delai) {
    QTimer::singleShot(delai, maFenetre, [this] {
        // The event loop also turns while a threaded run waits: its worker may be
        // writing what the extinction resets, so the extinction waits for its end.
        if (ModuleCalculSimulateur::ResolutionEnCours()) {
            ExtinctionDifferee(50);
            return;
        }
        if (allume) Extinction();
    });
}

void CMarquot::ValeursAbandonnees(const std::string& message) {
    // The instruments are told the results are gone and the circuit goes off; an open
    // Solution shows why itself, otherwise the message panel does.
    CircuitModifie(false, true, false);
    if (maFenetre != nullptr && !enLecture && !configuration->InstrumentDeMesureExistant("CAfficheurSolution"))
        AfficherMessage(message, 2, false);
}

void CMarquot::FrequenceModifiee(bool aoSature) {
    CAssertion::CodeCorrect(regime == 1, "2201081");
    if (!aoSature) {
        configuration->messager->Reset();
        messagesEnAttente.clear();
    } else {
        AfficherMessage(kMessageAOSature, 2, false);
    }
    configuration->FrequenceModifiee(allume);
}

void CMarquot::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    CircuitModifie();
    configuration->NotationModifiee(ancienne, nouvelle);
}

void CMarquot::ExecuterCommande(int32_t code) {
    switch (code) {
    case 1: AllumerCircuit(); break;
    case 2: EteindreCircuit(); break;
    case 3: MettreEnMarcheInstrumentMesure("CAfficheurSolution", true); break;
    case 4: MettreEnMarcheInstrumentMesure("CVerificateurEquation", true); break;
    case 5:
        if (regime == 1) platform::Beep();
        else MettreEnMarcheInstrumentMesure("CEditeurGrandeur", false);
        break;
    case 6: MettreEnMarcheInstrumentMesure("CGrapheur", true); break;
    case 7: MettreEnMarcheInstrumentMesure(regime == 1 ? "CModeliseurDipoleAC" : "CModeliseurDipole", false); break;
    case 8: ChangerRegime(1); break;
    case 9: ChangerRegime(0); break;
    case 10:
        if (regime == 1) MettreEnMarcheInstrumentMesure("COscilloscope", true);
        break;
    case 11:
        if (regime == 1) MettreEnMarcheInstrumentMesure("CDescripteurFiltre", true);
        break;
    case 12:
        if (regime == 1) MettreEnMarcheInstrumentMesure("CGrapheurBode", true);
        break;
    default: break;
    }
}

void CMarquot::MettreEnMarcheInstrumentMesure(const std::string& classID, bool allumer) {
    // The data object each class needs: the circuit facade, the schema or the driver.
    CSimulateur* leSimulateur = simulateur.get();
    CConfigurationMarquot::Donnee donnee;
    if (classID == "CAfficheurSolution" || classID == "CVerificateurEquation" || classID == "CDescripteurFiltre")
        donnee = leSimulateur ? leSimulateur->GetCircuit() : std::shared_ptr<CCircuit>();
    else if (classID == "CEditeurGrandeur" || classID == "CModeliseurDipole" || classID == "CModeliseurDipoleAC")
        donnee = schema;
    else if (classID == "CGrapheur" || classID == "COscilloscope" || classID == "CGrapheurBode")
        donnee = leSimulateur;
    else
        return;
    std::shared_ptr<CInstrument> instrument = configuration->LancerInstrumentDeMesure(classID, donnee);
    if (instrument == nullptr) {
        // A class whose instrument is not built yet.
        AfficherMessage(kInstrumentIndisponible, 2, false);
        return;
    }
    // The room is looked for again now; a further lack of it is said again below.
    EffacerMessagePasDePlace();
    bool affiche = true;
    // The panel is made and placed whole, even when an allocation is refused meanwhile.
    if (!instrument->ConteneurAffiche()) platform::AppelBoiteAOutils([&] {
        CAssertion::CodeCorrect(!instrument->ConteneurExistant(), "0403062");
        CConteneurInstrument* panneau = instrument->NouveauConteneur();
        CAssertion::ObjetExistant(panneau, "0000002");
        panneau->numeroColonne = 2;
        panneau->jusquEnBas = false;
        panneau->caseFermetureVisible = true;
        if (maFenetre == nullptr || !maFenetre->InstallerConteneur(panneau)) {
            panneau->Menage();
            delete panneau;
            configuration->InstrumentDeMesureSupprime(instrument.get());
            // Another graph open takes the place of the new one.
            instrument = configuration->InstrumentDeMesureExistant(classID);
            if (instrument == nullptr) {
                affiche = false;
                configuration->messager->AfficherMessage(kPasDePlace, maFenetre, 2, false);
            }
        }
    });
    if (!allumer) return;
    if (!LeCircuitEstAllume()) AllumerCircuit();
    else if (affiche) instrument->ActualisationDemandee();
}

void CMarquot::SuppressionConteneur(CConteneurInstrument* panneau) {
    if (panneau == nullptr || panneau->instrument == nullptr || !panneau->instrument->EstUnInstrumentDeMesure()) return;
    configuration->InstrumentDeMesureSupprime(panneau->instrument);
    // The instrument's model and documents go with its panel, which is deleted later:
    // what they held goes back to the system once the panel is gone.
    QObject::connect(panneau, &QObject::destroyed, [] { QTimer::singleShot(0, [] { platform::RendreMemoireLibre(); }); });
    // The column is still being rearranged: the caution closes once that is over.
    if (maFenetre && MessageAffiche(kPasDePlace))
        QTimer::singleShot(0, maFenetre, [f = maFenetre] {
            if (CMarquot* p = f->Pilote()) p->EffacerMessagePasDePlace();
        });
}

bool CMarquot::MessageAffiche(const std::string& texte) const {
    const CMessagerUtilisateur* m = configuration->messager.get();
    if (m == nullptr || !m->ConteneurAffiche() || m->Panneau() == nullptr) return false;
    return m->Panneau()->champMessage->toPlainText().toStdString() == texte;
}

void CMarquot::EffacerMessagePasDePlace() {
    if (MessageAffiche(kPasDePlace)) configuration->messager->Reset();
}

std::string CMarquot::TestConformiteSchema() const {
    const std::string verdict = schema->TestConformite();
    return verdict == "aucune erreur" ? configuration->TestConformiteSchema() : verdict;
}

void CMarquot::AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) {
    CAssertion::ObjetExistant(configuration->messager, "1709059");
    if (enEdition && type == 2) cautionEdition = texte;
    if (maFenetre) configuration->messager->AfficherMessage(texte, maFenetre, type, clignotant);
    else messagesEnAttente.emplace_back(texte, type);
}

void CMarquot::RetirerMessage(const std::string& texte) {
    if (!texte.empty() && MessageAffiche(texte)) configuration->messager->Reset();
}

void CMarquot::DebutEditionCircuit() {
    enEdition = true;
    cautionEdition.clear();
}

void CMarquot::FinEditionCircuit(bool acceptee) {
    enEdition = false;
    if (!acceptee) {
        // A refusal told by a beep alone leaves the earlier caution as it is.
        if (!cautionEdition.empty()) cautionRefus = cautionEdition;
    } else {
        // The refusal is over; a message shown since took its place and stays.
        if (!cautionRefus.empty() && MessageAffiche(cautionRefus)) configuration->messager->Reset();
        cautionRefus.clear();
    }
    cautionEdition.clear();
}

void CMarquot::AppliquerPreference(const std::string& cle) {
    // The driver's part: the schema, and the values of an AC circuit that is on.
    auto pilotage = [this, &cle] {
        if (simulateur != nullptr) simulateur->AppliquerPreference(cle);
        else schema->AppliquerPreference(cle);
    };
    // Every open measuring instrument is told; each takes the keys that concern it. The
    // list is copied: an instrument may close while it follows the change.
    auto instruments = [this, &cle] {
        for (const auto& i : std::vector<std::shared_ptr<CInstrument>>(configuration->instrumentMesure))
            if (i) i->AppliquerPreference(cle);
    };
    // The whole window is drawn again, with the lists read again.
    auto rafraichir = [this] {
        if (maFenetre) {
            maFenetre->ResetPanneaux();
            maFenetre->Redessiner();
        }
    };
    auto est = [&cle](std::initializer_list<const char*> cles) {
        for (const char* c : cles)
            if (cle == c) return true;
        return false;
    };
    if (est({"normeSchema"})) {
        pilotage();
        if (configuration->editeurSchema && App::preferences)
            configuration->editeurSchema->MAJNormeSchema(App::preferences->normeSchema());
        instruments();
        rafraichir();
    } else if (est({"representationMesure"})) {
        instruments();
        pilotage();
        rafraichir();
    } else if (est({"quadrillageSchema", "couleurQuadrillageSchema"})) {
        pilotage();
        rafraichir();
    } else if (est({"quadrillageGraphe", "couleurQuadrillageGraphe", "quadrillageOscillo",
                    "couleurQuadrillageOscillo", "couleurFondOscillo"})) {
        instruments();
    } else if (est({"nombreChiffresSignificatifs", "anglesAffichesEnDegre"})) {
        pilotage();
        instruments();
        // The values of an open Solution display are written anew.
        if (auto solution = configuration->InstrumentDeMesureExistant("CAfficheurSolution")) solution->Actualisation();
        if (maFenetre) maFenetre->AppliquerPreference(cle);
    } else if (est({"dessinerBornesComposants"})) {
        pilotage();
        rafraichir();
        instruments();
    }
}
