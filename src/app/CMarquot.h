#pragma once
// The circuit document controller: it owns the circuit (its schema and its regime),
// names the document, binds it to its file, and runs New, Open, Open recent, Save,
// Save as, Export, Import, the numbered commands of the circuit window and the
// regime change. The one controller of the process is reached through App.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/IPiloteSimulateur.h"
#include "core/CPilote.h"

class CConfigurationMarquot;
class CConteneurInstrument;
class CFichiersRecents;
class CObjectStream;
class CSchema;
class CSimulateur;
class FenetreZandrup;
class ISolveurCircuit;
class QMenu;

class CMarquot : public CPilote, public IPiloteSimulateur {
public:
    // Messages of the file operations.
    static constexpr const char* kErreurEnregistrement = "An error occurred. The file is not saved.";
    static constexpr const char* kErreurOuverture = "An error occurred when opening file.";
    static constexpr const char* kFichierCorrompu = "Corrupted file";
    static constexpr const char* kVersionPosterieure =
        "The file was saved with a later version of the application. It can't be opened";
    static constexpr const char* kImportAutreRegime =
        "Sorry, the imported file belongs to the other regime (DC or AC): its elements cannot be added to this circuit.";
    // The "Type fichier:" name written in the header of an export file, so that an
    // export is never opened as a circuit nor a circuit imported as an export.
    static constexpr const char* kTypeExport = "Selection Circuit Zandrup";
    // A sound file of the other kind given to Import or to Open.
    static constexpr const char* kImportCircuitEntier =
        "This file is a whole circuit, not an exported selection: open it with File > Open.";
    static constexpr const char* kOuvertureExport =
        "This file is an exported selection, not a whole circuit: add it to a circuit with File > Import.";
    // Messages of the instrument commands.
    static constexpr const char* kPasDePlace =
        "Not enough room inside the window to open an additional part. You can try to enlarge the window or to "
        "close other parts to get more available space";
    static constexpr const char* kInstrumentIndisponible = "Sorry, this instrument is not available yet.";
    // Shown once the circuit is switched on.
    static constexpr const char* kCircuitAllume = "The circuit is on and is correct.";

    // A controller numbered after the previous one; reads `fichier` when it names an
    // existing file (before the window exists), then makes the window when `avecFenetre`.
    explicit CMarquot(const std::string& fichier = std::string(), bool avecFenetre = true);
    ~CMarquot() override;

    // The current controller when its number is `id`.
    static CMarquot* GetPilote(int32_t id);
    static CMarquot* GetPiloteActif();

    std::string GetClassID() const { return "CPilote"; }
    int32_t GetIDpilote() const { return IDpilote; }
    std::string NomDuDocument() const;
    const std::string& Fichier() const { return fichier; }
    int32_t NumeroDocument() const { return numeroDocument; }
    FenetreZandrup* Fenetre() const { return maFenetre; }
    CSchema& Schema() const { return *schema; }
    std::shared_ptr<CSchema> SchemaPartage() const { return schema; }
    // The document's resolution driver: made with the schema, given each new schema
    // (New, Open, regime change) and kept while the circuit is off, so that the
    // instruments always have one. nullptr only in AC while the analysis layer's AC
    // chain is not registered.
    CSimulateur* Simulateur() const { return simulateur.get(); }
    CFichiersRecents* FichiersRecents() const { return fichiersRecents.get(); }
    // The panels and measuring instruments of the document.
    CConfigurationMarquot& Configuration() const { return *configuration; }

    // ---- file commands. Enregistrer and EnregistrerSous answer True when the
    // document was written; False when the dialog was cancelled or the save failed.
    bool Enregistrer();
    bool EnregistrerSous();
    bool EnregistrerFichierDans(const std::string& chemin);
    // Open: with an empty path asks for the file. No save question here.
    void Ouvrir(const std::string& chemin = std::string());
    void OuvrirRecent(const std::string& chemin);
    // Open recent as chosen in a menu (or a file handed by the desktop): the circuit
    // window comes to the front, then the save question, as File > Open.
    void OuvrirRecentAvecQuestion(const std::string& chemin);
    void Nouveaudocument();
    void Reset();
    void Exporter();
    bool ExporterFichierDans(const std::string& chemin);
    void Importer();
    bool ImporterFichier(const std::string& chemin);
    bool OuvrirFichier(const std::string& chemin);
    // The last resort of a lack of memory: the document written to `chemin` as Save
    // writes it, with nothing else changed (its file, its modified mark) and nothing
    // shown; false when it could not be written.
    bool EcrireCopieDeSecours(const std::string& chemin);
    // The next start: the circuit of a recovery copy read in, as the document of
    // `original` (none: an untitled one) with changes that its file does not have.
    bool ReprendreCopieDeSecours(const std::string& copie, const std::string& original);
    bool ConstruireMenuOuvrirFichierRecent(QMenu* menu);

    // ---- circuit
    int32_t RegimeDeFoctionnement() const { return regime; }
    bool LeCircuitEstAllume() const { return allume; }
    bool SelectionSchemaNonVide() const;
    void AllumerCircuit();
    void EteindreCircuit();
    // The regime change asked by the user: the save question, then a new empty
    // document of the regime.
    void ChangerRegime(int32_t nouveau);
    // Converts the (empty) document to the regime.
    void NouveauRegime(int32_t nouveau);
    void ExecuterCommande(int32_t code) override;
    // Shows the measuring instrument of the class, making it and its panel when
    // needed; then switches the circuit on, or refreshes the instrument, when asked.
    void MettreEnMarcheInstrumentMesure(const std::string& classID, bool allumer);
    // The window removed a panel: a measuring instrument leaves the configuration, and
    // the caution that the window had no room (the room it lacked is freed) closes.
    void SuppressionConteneur(CConteneurInstrument* panneau);
    // The message panel shows this text.
    bool MessageAffiche(const std::string& texte) const;
    // Closes the message panel when it shows the caution that the window had no room
    // for a further panel: that caution lasts only until the next instrument is asked
    // for, or a panel is closed.
    void EffacerMessagePasDePlace();
    // The document's own consistency check: "aucune erreur" when every check passes.
    std::string TestConformiteSchema() const;
    // Runs the resolution of the document's driver and nothing else: no button, message
    // or instrument is updated.
    void TestResolution();
    // The schema changed (the window shows the modified mark).
    void CircuitModifie();
    // What the resolution driver reports while the circuit is on: an edit (modified
    // mark), results discarded (the circuit goes off once the edit is over).
    void CircuitModifie(bool modifie, bool resultatsEffaces, bool aoSature) override;
    // AC only: the frequency changed while the circuit is on (the driver has dealt with
    // the solution); `aoSature` tells that no state was found, an amplifier saturating.
    void FrequenceModifiee(bool aoSature) override;
    void ValeursAbandonnees(const std::string& message) override;
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;

    void AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) override;
    void RetirerMessage(const std::string& texte) override;
    void DebutEditionCircuit() override;
    void FinEditionCircuit(bool acceptee) override;
    // A changed preference applied at once to the schema, the editors, the window and
    // the open measuring instruments; a key it does not know changes nothing.
    void AppliquerPreference(const std::string& cle);
    static constexpr const char* kMessageAOSature = "An amplifier is saturated, no AC solution found";
    void FermetureFenetre();
    // The window was made elsewhere (tests) or closes.
    void CreationFenetre();
    // Makes the window and installs the two editors' panels in column 1.
    void InitialisationFenetre();

    // The resolution used by the switch-on command; nullptr disables it.
    static void SetSolveur(std::shared_ptr<ISolveurCircuit> s);
    static bool SolveurDisponible();

    // Writes and reads the three window geometry Longs.
    void EcrireDonneesPilote(CObjectStream& flux) const;
    void LireDonneesPilote(CObjectStream& flux);

private:
    class Observateur;
    void MessageErreurFichier(const char* texte, const char* code);
    // Writes a finished stream into the file (safely replaced); on any failure shows
    // "An error occurred. The file is not saved." and answers False.
    static bool EcrireFichier(CObjectStream& flux, const std::string& chemin);
    // Reads a whole file into a stream and checks its header; the file's whole text is
    // given in `lu` when asked. Empty on failure (the message is shown with the codes
    // given).
    std::unique_ptr<CObjectStream> LireEnTete(const std::string& chemin, const std::string& typeAttendu,
                                              const char* codes[5], std::string* lu = nullptr);
    // The content of a circuit file after its window geometry (regime and circuit) read
    // into a new schema of the file's regime that is no part of the document; nullptr
    // (the stream in error, the document untouched) when it does not read whole.
    std::shared_ptr<CSchema> LireCircuit(CObjectStream& flux);
    // The document, emptied, takes the circuit read: its schema and regime, with the
    // editors and the driver on it.
    void PrendreSchema(std::shared_ptr<CSchema> lu);
    void EcrireContenu(CObjectStream& flux);
    // Once a file is open or imported: the caution naming the labels it left out.
    void SignalerEtiquettesEcartees();
    // The document's schema becomes `donne`, or a new empty one of the regime.
    void NouveauSchema(int32_t r, std::shared_ptr<CSchema> donne = nullptr);
    // The switch-on itself, which AllumerCircuit guards against a lack of memory.
    void Allumage();
    // A switch-on that ended off with `echec` (empty: no message of its own): the
    // schema's edits back to the controller, the failure shown where the user reads it.
    void SignalerEchecAllumage(const std::string& echec);
    // Drops the results and the driver, with no notification.
    void Extinction();
    // The extinction of an edit that discarded the results, run once the edit is over
    // and no threaded run is under way.
    void ExtinctionDifferee(int delai);
    // Forgets the driver's analysis and solution (the circuit is off).
    void ViderSimulateur();

    FenetreZandrup* maFenetre = nullptr;
    std::string fichier;
    int32_t IDpilote = 0;
    int32_t numeroDocument = 1;
    std::string nomDocumentParDefaut = "Circuit";
    std::unique_ptr<CFichiersRecents> fichiersRecents;
    int32_t regime = 0;
    bool allume = false;
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::unique_ptr<CConfigurationMarquot> configuration;
    std::unique_ptr<Observateur> observateur;
    bool enLecture = false;
    // While an edit runs, the caution it showed; after a refused edit, the caution that
    // told why, until an edit is accepted.
    bool enEdition = false;
    std::string cautionEdition;
    std::string cautionRefus;
    // Messages waiting for the window (a file read before it exists).
    std::vector<std::pair<std::string, TypeMessage>> messagesEnAttente;

    static int32_t compteurPilotes;
    static std::shared_ptr<ISolveurCircuit> solveur;
};
