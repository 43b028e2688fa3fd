/*
 * Moves a circuit between the document and a file laid out as a header text, three window longs,
 * the regime written twice, then the schema's data. Writing builds the whole stream in memory
 * before the disk is touched; reading starts with LireEnTete, which settles the kind and version
 * of the file before its circuit is looked at. Opening fills a separate schema, then empties the
 * document with Reset and hands the new schema to PrendreSchema, while importing adds to the
 * schema in place. The member fichier ties these together: it holds the path that a plain save
 * writes to, and is empty when there is none.
 */
#include "app/CMarquot.h"

// The circuit controller's files: saving, exporting, reading a circuit file, opening,
// importing and the recent files.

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

namespace {

// Largest file read: far above any real circuit.
constexpr std::size_t kTailleMaxFichier = 64u * 1024u * 1024u;

// Saving puts this name in the header and opening compares it, so changing it would make existing
// circuit files refused.
const std::string& NomTypeCircuit() { return FileTypesZandrup::CircuitZandrup().Name; }

} // namespace

// ==================================================================== saving

bool CMarquot::Enregistrer() {
    if (fichier.empty()) return EnregistrerSous();
    return EnregistrerFichierDans(fichier);
}

bool CMarquot::EnregistrerSous() {
    std::string chemin = ModuleDialogues::gCheminEnregistrement("Save as", NomDuDocument(), FileTypesZandrup::CircuitZandrup());
    // An empty path means no file was chosen: nothing is written, and false tells the caller that
    // the document is still unsaved.
    if (chemin.empty()) return false;
    return EnregistrerFichierDans(chemin);
}

// Without a window three zeros are still written, because LireDonneesPilote skips exactly three
// longs before the regime; another count would shift everything read after them.
void CMarquot::EcrireDonneesPilote(CObjectStream& flux) const {
    int32_t l = 0, h = 0, s = 0;
    if (maFenetre != nullptr) maFenetre->Geometrie(l, h, s);
    flux.WriteLong(l);
    flux.WriteLong(h);
    flux.WriteLong(s);
}

void CMarquot::LireDonneesPilote(CObjectStream& flux) {
    for (int k = 0; k < 3; ++k) flux.ReadLong();   // the window keeps its present geometry
}

// The regime goes out twice because LireCircuit accepts only two equal values: a pair such as 1
// and 0 marks a damaged file. An error is not returned from here; it stays in the stream for the
// caller to test before writing.
void CMarquot::EcrireContenu(CObjectStream& flux) {
    flux.WriteLong(regime);
    if (!flux.AnErrorOccurred()) {
        flux.WriteLong(regime);
        schema->EcrireDonnees(flux);
    }
}

bool CMarquot::EnregistrerFichierDans(const std::string& chemin) {
    CAssertion::CodeCorrect(!chemin.empty(), "1609051");
    CObjectStream flux("");
    flux.WriteText(AppZandrup::EnTeteFichier(NomTypeCircuit()));
    EcrireDonneesPilote(flux);
    EcrireContenu(flux);
    if (!EcrireFichier(flux, chemin)) return false;
    // The path changes only once the write has succeeded, so a failed "Save as" leaves the
    // document tied to its former file and its modified state untouched.
    fichier = chemin;
    if (maFenetre) maFenetre->DonneesSynchroniseesAvecFichier();
    return true;
}

// Same content as a normal save, but a failure shows no message, and neither fichier nor the
// window's modified state changes: the document still counts as unsaved against its own file.
bool CMarquot::EcrireCopieDeSecours(const std::string& chemin) {
    if (chemin.empty()) return false;
    CObjectStream flux("");
    flux.WriteText(AppZandrup::EnTeteFichier(NomTypeCircuit()));
    EcrireDonneesPilote(flux);
    EcrireContenu(flux);
    if (flux.AnErrorOccurred()) return false;
    flux.Close();
    return platform::EnregistrerFichier(chemin, flux.GetStreamText());
}

bool CMarquot::ReprendreCopieDeSecours(const std::string& copie, const std::string& original) {
    if (!OuvrirFichier(copie)) return false;
    // OuvrirFichier has just taken the copy's path and told the window that it matches its file.
    // Both are undone here, so that the next save goes to the original and the recovered work
    // counts as modified; with an empty original, that save asks for a path.
    fichier = original;
    if (maFenetre) {
        maFenetre->Rafraichir();
        maFenetre->DonneesModifiees();
        maFenetre->MiseAJourTitreFenetre();
    }
    return true;
}

void CMarquot::Exporter() {
    std::string chemin = ModuleDialogues::gCheminEnregistrement("Export selection", "Untitled", FileTypesZandrup::CircuitZandrup());
    if (chemin.empty()) return;
    ExporterFichierDans(chemin);
}

bool CMarquot::ExporterFichierDans(const std::string& chemin) {
    CAssertion::CodeCorrect(!chemin.empty(), "3006071");
    CObjectStream flux("");
    // The export type in the header is what lets LireEnTete tell this file from a whole circuit.
    // The order up to the schema's data is that of a save, and ImporterFichier relies on it.
    flux.WriteText(AppZandrup::EnTeteFichier(kTypeExport));
    EcrireDonneesPilote(flux);
    flux.WriteLong(regime);
    if (!flux.AnErrorOccurred()) {
        flux.WriteLong(regime);
        schema->ExporterDonnees(flux);
    }
    return EcrireFichier(flux, chemin);
}

bool CMarquot::EcrireFichier(CObjectStream& flux, const std::string& chemin) {
    // A stream in error is given up before the disk is touched, so an incomplete circuit does not
    // replace a file already at that path.
    if (flux.AnErrorOccurred()) {
        ModuleDialogues::gBoiteMessage(kErreurEnregistrement);
        return false;
    }
    flux.Close();
    if (!platform::EnregistrerFichier(chemin, flux.GetStreamText())) {
        ModuleDialogues::gBoiteMessage(kErreurEnregistrement);
        return false;
    }
    return true;
}

// ==================================================================== reading

void CMarquot::MessageErreurFichier(const char* texte, const char* code) {
    // The code tells apart failures that share a text: kErreurOuverture serves for a missing file,
    // a failed read and a circuit that does not read.
    ModuleDialogues::gBoiteMessage(std::string(texte) + "\n" + "Error " + code);
}

// The codes follow the stages: 0 no such file, 1 failed read, 2 bad header or unexpected type, 3
// version, 4 left to the caller for the circuit itself. On success the stream stands just after
// the header; on nullptr the user has already been told why.
std::unique_ptr<CObjectStream> CMarquot::LireEnTete(const std::string& chemin, const std::string& typeAttendu,
                                                    const char* codes[5], std::string* lu) {
    if (chemin.empty() || !platform::FichierExiste(chemin)) {
        MessageErreurFichier(kErreurOuverture, codes[0]);
        return nullptr;
    }
    std::string contenu;
    if (!platform::LireFichier(chemin, contenu, kTailleMaxFichier)) {
        MessageErreurFichier(kErreurOuverture, codes[1]);
        return nullptr;
    }
    auto flux = std::make_unique<CObjectStream>(contenu);
    // Given out before the header is judged, so a caller that passes lu has the text even when the
    // file is then refused.
    if (lu != nullptr) *lu = contenu;
    const std::string entete = flux->AnErrorOccurred() ? std::string() : flux->ReadText();
    const std::string verdict = AppZandrup::EnTeteFichierAcceptable(entete);
    // Verdicts are compared as text: these literals must stay identical to what
    // EnTeteFichierAcceptable returns, or a refused header would pass as a good one.
    if (verdict == "en tete incorrect") {
        MessageErreurFichier(kFichierCorrompu, codes[2]);
        return nullptr;
    }
    // A sound file of the other kind: a whole circuit given to Import, or an exported
    // selection given to Open, is named for what it is.
    const std::string type = AppZandrup::TypeEnTete(entete);
    // The type comes before the version, so an export of a later version given to Open is reported
    // as an export, not as too recent.
    if (type != typeAttendu) {
        if (typeAttendu == kTypeExport && type == NomTypeCircuit()) ModuleDialogues::gBoiteMessage(kImportCircuitEntier);
        else if (typeAttendu == NomTypeCircuit() && type == kTypeExport) ModuleDialogues::gBoiteMessage(kOuvertureExport);
        else MessageErreurFichier(kFichierCorrompu, codes[2]);
        return nullptr;
    }
    if (verdict == "version du fichier non compatible") {
        MessageErreurFichier(kVersionPosterieure, codes[3]);
        return nullptr;
    }
    return flux;
}

std::shared_ptr<CSchema> CMarquot::LireCircuit(CObjectStream& flux) {
    const int32_t r1 = flux.AnErrorOccurred() ? 0 : flux.ReadLong();
    const int32_t r2 = flux.AnErrorOccurred() ? 0 : flux.ReadLong();
    if (flux.AnErrorOccurred() || (r1 != 0 && r1 != 1) || r1 != r2) {
        // Two readable but wrong values, such as 0 and 1, are no read error in themselves; marking
        // the stream makes a null result go with a stream in error.
        flux.SignalerErreur();
        return nullptr;
    }
    std::shared_ptr<CSchema> lu = (r1 == 1) ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    CAssertion::ObjetExistant(lu, "0000002");
    lu->LireDonnees(flux);
    if (!flux.AnErrorOccurred()) return lu;
    // A schema's making sets the components' regime: the document's comes back.
    CComposant::NouveauRegime(*schema);
    return nullptr;
}

void CMarquot::PrendreSchema(std::shared_ptr<CSchema> lu) {
    // Only an empty document, switched off and with no measuring instrument, takes another circuit.
    CAssertion::CodeCorrect(lu != nullptr && !allume && configuration->instrumentMesure.empty() && schema->SchemaVide(),
                            "2209074");
    // Both values are taken before NouveauSchema: r while lu still owns the schema, and
    // autreRegime against the regime the document had. A file of regime 1 opened over a document
    // of regime 1 thus leaves the tool bar alone.
    const int32_t r = lu->Regime();
    const bool autreRegime = r != regime;
    // The former value is put back at the end rather than false, so that a caller already reading
    // stays in that state.
    const bool lecture = enLecture;
    enLecture = true;
    NouveauSchema(r, std::move(lu));
    CComposant::NouveauRegime(*schema);
    configuration->NouveauRegime(r, schema);
    if (maFenetre && autreRegime) {
        maFenetre->ConfigurationBarreOutil(r);
        maFenetre->SetEtatBouton("boutonRegime", r == 1);
        maFenetre->ResetPanneaux();
    }
    enLecture = lecture;
}

bool CMarquot::OuvrirFichier(const std::string& chemin) {
    static const char* codes[5] = {"1609056", "1609057", "1709053", "1709054", "1709052"};
    // A file that does not read leaves the document exactly as it was: its file, name,
    // regime, definitions and elements.
    auto flux = LireEnTete(chemin, NomTypeCircuit(), codes);
    if (flux == nullptr) return false;
    // The circuit is read once, into a schema that is no part of the document.
    LireDonneesPilote(*flux);
    std::shared_ptr<CSchema> lu = LireCircuit(*flux);
    if (lu == nullptr) {
        MessageErreurFichier(kErreurOuverture, codes[4]);
        return false;
    }
    // The file reads: its circuit replaces the document's.
    if (maFenetre) maFenetre->FermetureInstrumentsMesure();
    // Reset has to come before PrendreSchema, which asserts that the circuit is off and the schema
    // empty; closing the instruments serves the same assertion. It also has to come before fichier
    // is set below, since it files the old path among the recent ones and clears it.
    Reset();
    PrendreSchema(std::move(lu));
    flux->Close();
    // Reached only when the circuit has been replaced, so a refused file leaves the number as it
    // was.
    ++numeroDocument;
    fichier = chemin;
    if (maFenetre) maFenetre->DonneesSynchroniseesAvecFichier();
    SignalerEtiquettesEcartees();
    return true;
}

void CMarquot::Ouvrir(const std::string& donne) {
    std::string chemin = donne;
    if (chemin.empty()) chemin = ModuleDialogues::gCheminOuverture("Open", FileTypesZandrup::CircuitZandrup());
    if (chemin.empty() || !platform::FichierExiste(chemin)) return;
    OuvrirFichier(chemin);
}

void CMarquot::OuvrirRecent(const std::string& chemin) {
    if (chemin.empty() || !platform::FichierExiste(chemin)) return;
    // The result needs no test: a refused file has shown its message and left the document as it
    // was, so the window merely redraws it.
    OuvrirFichier(chemin);
    if (maFenetre) {
        maFenetre->Rafraichir();
        maFenetre->MiseAJourTitreFenetre();
    }
}

void CMarquot::OuvrirRecentAvecQuestion(const std::string& chemin) {
    // Tested before the question, so that nobody is asked to save a document for a file that has
    // gone.
    if (chemin.empty() || !platform::FichierExiste(chemin)) return;
    // Chosen in a report's or the help's menu, or handed by the desktop: the question
    // and the circuit read show in the circuit window, brought to the front.
    if (maFenetre) maFenetre->AuPremierPlan();
    if (maFenetre && !maFenetre->EnregistrerAvantDeFermerEtValidation(false)) return;
    OuvrirRecent(chemin);
}

void CMarquot::Reset() {
    EteindreCircuit();
    // Done while fichier still holds the path. A document without a file, or whose file has been
    // deleted, adds nothing to the list.
    if (!fichier.empty() && platform::FichierExiste(fichier)) fichiersRecents->AjouterFichier(fichier);
    fichier.clear();
    const bool lecture = enLecture;
    enLecture = true;   // emptying the document is no change of the user's
    schema->Reset();
    enLecture = lecture;
    configuration->Reset();
    if (maFenetre) {
        maFenetre->ResetPanneaux();
        maFenetre->DonneesSynchroniseesAvecFichier();
    }
}

void CMarquot::Nouveaudocument() {
    if (maFenetre) maFenetre->FermetureInstrumentsMesure();
    Reset();
    ++numeroDocument;
    if (maFenetre) maFenetre->DonneesSynchroniseesAvecFichier();
}

void CMarquot::Importer() {
    std::string chemin = ModuleDialogues::gCheminOuverture("Import", FileTypesZandrup::CircuitZandrup());
    if (chemin.empty() || !platform::FichierExiste(chemin)) return;
    // ImporterFichier does not switch the circuit off, so it is done here, and only once a file is
    // chosen: a cancelled dialog leaves a running circuit on.
    EteindreCircuit();
    ImporterFichier(chemin);
}

bool CMarquot::ImporterFichier(const std::string& chemin) {
    static const char* codes[5] = {"3006074", "3006075", "3006076", "3006077", "3006078"};
    auto flux = LireEnTete(chemin, kTypeExport, codes);
    if (flux == nullptr) return false;
    LireDonneesPilote(*flux);
    const int32_t r1 = flux->ReadLong();
    const int32_t r2 = flux->ReadLong();
    if (flux->AnErrorOccurred() || (r1 != 0 && r1 != 1) || r1 != r2) {
        MessageErreurFichier(kErreurOuverture, codes[4]);
        return false;
    }
    // Opening would change the document's regime to the file's; an import joins existing elements,
    // so a file of regime 1 is refused in a document of regime 0 before any element is read.
    if (r1 != regime) {
        AfficherMessage(kImportAutreRegime, 2, true);
        return false;
    }
    // The elements go where the schematic canvas was last clicked, if it was.
    std::shared_ptr<CPosition> position;
    if (configuration->editeurSchema) position = configuration->editeurSchema->GetDernierePositionCliquee();
    // position keeps the point alive during the call, which receives a bare pointer, null when
    // there is no editor or no click.
    schema->ImporterDonnees(*flux, position.get());
    if (flux->AnErrorOccurred()) {
        MessageErreurFichier(kErreurOuverture, codes[4]);
        return false;
    }
    flux->Close();
    SignalerEtiquettesEcartees();
    return true;
}

void CMarquot::SignalerEtiquettesEcartees() {
    // Asked after a successful read or import, when the circuit is already in the document; an
    // empty text means there is nothing to report.
    const std::string ecartees = schema->MessageEtiquettesEcartees();
    if (!ecartees.empty()) AfficherMessage(ecartees, 2, true);
}

bool CMarquot::ConstruireMenuOuvrirFichierRecent(QMenu* menu) {
    if (!fichiersRecents) return false;
    return fichiersRecents->ConstruireMenuFichierRecent(menu);
}
