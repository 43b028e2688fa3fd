#pragma once
// The circuit window: the menu bar, the toolbar `barreOutilMarquot`, and the panels
// of the document in two columns separated by the 10-pixel vertical splitter:
// column 1 holds the schematic panel and the component-list panel, column 2 the
// measuring instruments and the message panel, above a filler rectangle.
//
// Column 1 holds two containers, ConteneurSchema() and ConteneurNomenclature() (each
// with a zero-margin QVBoxLayout), in which InstallerConteneur places the schematic
// panel and the component-list panel made by the document's editor instruments;
// instrument panels and the message panel go to column 2.
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>

#include "editor/IFenetreInstruments.h"

class CConteneurInstrument;
class CBarreOutil;
class CMarquot;
class CMessagerUtilisateur;
class ConteneurEditeurNomenclature;
class ConteneurSchema;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

class FenetreZandrup : public QMainWindow, public IFenetreInstruments {
    Q_OBJECT
public:
    static constexpr int kLargeurSeparateur = 10;
    static constexpr int kLargeurMinColonne1 = 310;
    static constexpr int kHauteurMinSchema = 365;
    static constexpr int kHauteurMinNomenclature = 60;

    FenetreZandrup();
    ~FenetreZandrup() override;

    void SetPilote(CMarquot* p);
    // The controller is going away.
    void OublierPilote() { pilote = nullptr; }
    CMarquot* Pilote() const { return pilote; }

    // ---- panels
    QWidget* ConteneurSchema() const { return conteneurSchema; }
    QWidget* ConteneurNomenclature() const { return conteneurNomenclature; }
    ::ConteneurSchema* EditeurSchema() const { return editeurSchema; }
    ConteneurEditeurNomenclature* EditeurNomenclature() const { return editeurNomenclature; }
    QSplitter* Colonnes() const { return colonnes; }
    QSplitter* Colonne(int numero) const { return numero == 1 ? colonne1 : colonne2; }
    QWidget* SeparateurVertical() const;
    QWidget* RectangleDroit() const;
    // Places a panel at the bottom of column 2 (above the filler). False, with nothing
    // placed, when the column has no room for its minimum size. Before the window
    // shows, the panel takes its place and gets its room when the window is laid out.
    bool InstallerConteneur(QWidget* panneau);
    // A panel of the document: column 1 takes the schematic panel (in the upper
    // container) and the component-list panel (`jusquEnBas`, in the lower one);
    // column 2 as above. FinInstallation follows a placement.
    bool InstallerConteneur(CConteneurInstrument* panneau) override;
    // A panel closed: it leaves its column (its instrument is told by the panel).
    void SuppressionConteneur(QWidget* panneau);
    // The same, then the controller is told.
    void SuppressionConteneur(CConteneurInstrument* panneau) override;
    // The panel grows or shrinks by taking from or giving to the filler below it.
    bool AjustementHauteurConteneur(CConteneurInstrument* panneau, int difference) override;
    // Closes every panel of column 2 (instruments and message panel), last first.
    void FermetureInstrumentsMesure();
    // The document was emptied or replaced: the component list shows it again.
    void ResetPanneaux();
    // The document's messenger (nullptr without a controller) and the text of its
    // message panel (empty when none is shown).
    CMessagerUtilisateur* Messager() const;
    QString TexteMessage() const;

    // ---- size rules
    void AjusterLargeurMinimumFenetre();
    void AjusterHauteurMinimumFenetre();
    void RedimensionnementFenetre();
    // Width and height of the content area and the left edge of the vertical splitter.
    void Geometrie(int32_t& largeur, int32_t& hauteur, int32_t& separateur) const;

    // ---- document state
    void DonneesModifiees() override;
    void DonneesSynchroniseesAvecFichier();
    bool EstModifiee() const { return estModifiee; }
    // True when the operation may go on: not modified, "Don't save", or "Save" with
    // the document saved. False when the user cancels or the save did not happen.
    bool EnregistrerAvantDeFermerEtValidation(bool appQuitting);
    bool ValidationChangementRegime();
    void FinitionOuvertureFenetre();
    void Rafraichir();
    void MiseAJourTitreFenetre();
    void AppliquerPreference(const std::string& cle);

    // ---- menus and toolbar
    QAction* Item(const QString& nom) const;
    QToolBar* BarreOutil() const { return barreOutil; }
    // A panel-style toolbar the window may hold; none is set (the window's toolbar is
    // `barreOutilMarquot`).
    CBarreOutil* GetBarreOutil() const { return barre; }
    void Event_EnableMenuItems();
    void SetEtatBouton(const std::string& nom, bool etat);
    void ConfigurationBarreOutil(int32_t regime);
    void SuppressionBoutonBarreOutil(const QString& nom);
    void InsertionBoutonBarreOutil(const QString& nom);
    QAction* Bouton(const QString& nom) const;
    void barreOutilMarquot_Action(QAction* item);
    // Closes the window as the application quits (the save question has no Cancel).
    void Quitter();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConstruireMenus();
    void ConstruireBarreOutil();
    void ConstruireColonnes();
    void Relier(const char* nom, void (FenetreZandrup::*action)());
    void Commande(int32_t code);
    void _FichierNouveau_Action();
    void _FichierOuvrir_Action();
    void _FichierEnregistrer_Action();
    void _FichierEnregistrerSous_Action();
    void _FichierImporter_Action();
    void _FichierExporter_Action();
    void _menuMarcheArret_Action();
    void _menuRegimeContinu_Action();
    void _menuRegimeSinusoidal_Action();
    void _EditPreferences_Action();
    void _DocumentationAide_Action();
    void _DocumentationAProposDeZandrup_Action();
    void _MenuFenetre_Refresh();
    void EditionSchema(bool (::ConteneurSchema::*commande)());

    CMarquot* pilote = nullptr;
    QToolBar* barreOutil = nullptr;
    CBarreOutil* barre = nullptr;
    QSplitter* colonnes = nullptr;
    QSplitter* colonne1 = nullptr;
    QSplitter* colonne2 = nullptr;
    QWidget* conteneurSchema = nullptr;
    QWidget* conteneurNomenclature = nullptr;
    ::ConteneurSchema* editeurSchema = nullptr;
    ConteneurEditeurNomenclature* editeurNomenclature = nullptr;
    QFrame* rectangleDroit = nullptr;
    bool estModifiee = false;
    bool evtOpenEnCours = false;
    bool enTrainDeQuitter = false;
    bool premierAffichage = true;
    int largeurColonne2 = kLargeurMinColonne1;
};
