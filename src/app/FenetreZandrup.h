#pragma once
// The circuit window: the menu bar, the toolbar `barreOutilMarquot`, and the panels
// of the document in two columns separated by the 10-pixel vertical splitter:
// column 1 holds the schematic panel and the component-list panel, column 2 the
// measuring instruments and the message panel, stacked from the top above a filler
// rectangle. Each panel but the one at the bottom of column 1 has a 10-pixel
// horizontal splitter under it. The window places every panel and splitter itself
// (CColonneFenetre keeps each column's bookkeeping) in its central area, whose
// content coordinates are the layout's.
//
// Column 1 holds two containers, ConteneurSchema() and ConteneurNomenclature() (each
// with a zero-margin QVBoxLayout), in which InstallerConteneur places the schematic
// panel and the component-list panel made by the document's editor instruments;
// instrument panels and the message panel go to column 2.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CColonneFenetre.h"
#include "app/FenetreAvecSeparateurs.h"
#include "editor/IFenetreInstruments.h"

class CConteneurInstrument;
class CListBoxNomenclature;
class CBarreOutil;
class CMarquot;
class CMessagerUtilisateur;
class ConteneurEditeurNomenclature;
class ConteneurSchema;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class CSeparateurHorizontal;
class CSeparateurVertical;
class QToolBar;

class FenetreZandrup : public QMainWindow, public IFenetreInstruments, public FenetreAvecSeparateurs {
    Q_OBJECT
public:
    static constexpr int kLargeurSeparateur = 10;
    static constexpr int kLargeurMinColonne1 = 310;
    static constexpr int kHauteurMinSchema = 365;
    static constexpr int kHauteurMinNomenclature = 60;
    // The component list's minimum height, and the least the schematic panel keeps on
    // the smallest screen the program accepts.
    static constexpr int kHauteurMinListe = 150;
    static constexpr int kHauteurMinSchemaPetitEcran = 200;
    // The free area of the screen the window opens on (the primary screen's available
    // size; a test may stand in another).
    static std::function<QSize()> tailleEcranDisponible;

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
    // Column 1 or 2.
    CColonneFenetre* Colonne(int numero) const { return colonne[numero == 1 ? 0 : 1].get(); }
    // The central area that holds the columns; the layout's coordinates are its own.
    QWidget* ZoneColonnes() const { return zone; }
    CSeparateurVertical* SeparateurVertical() const { return separateurVertical; }
    QWidget* RectangleDroit() const;
    // Places a panel at the bottom of column 2, with its splitter under it. False, with
    // nothing placed, when the column has no room for its minimum height (the panel's
    // minimum height, or its HauteurMinimum for an instrument panel) or width.
    bool InstallerConteneur(QWidget* panneau);
    // A panel of the document: column 1 takes the schematic panel (in the upper
    // container) and the component-list panel (`jusquEnBas`, in the lower one);
    // column 2 as above. FinInstallation follows a placement.
    bool InstallerConteneur(CConteneurInstrument* panneau) override;
    // A panel closed: it leaves its column (its instrument is told by the panel).
    void SuppressionConteneur(QWidget* panneau);
    // The same, then the controller is told.
    void SuppressionConteneur(CConteneurInstrument* panneau) override;
    // The panel grows or shrinks by moving the splitter under it: the panel below (or
    // the free area under the last panel of column 2) gives or takes the room. False,
    // with nothing changed, when either side would fall below its minimum. Only the
    // Solution's growth that cannot be given whole gives it back, as far as the room
    // under it allows, the height it had before its own requests first made it shorter.
    bool AjustementHauteurConteneur(CConteneurInstrument* panneau, int difference) override;
    // Shows the filler in the free area under column 2, or hides it when that area is
    // less than 50 pixels high.
    void PlacementRectangleEnBasADroite();

    // ---- splitters
    // Moves the boundary between the columns by dx when both keep 310 pixels.
    bool DragSeparateurVertical(int dx, CSeparateurVertical* separateur) override;
    // Moves the boundary under the splitter's panel by dy when the panel above and the
    // one below keep their minimum heights (without one below: when the splitter stays
    // inside the window). The caller moves the splitter. The heights the user drags
    // the panels to are theirs: nothing gives back an earlier height afterwards.
    bool DragSeparateurHorizontal(int dy, CSeparateurHorizontal* separateur) override;
    // Closes every panel of column 2 (instruments and message panel), last first.
    void FermetureInstrumentsMesure();
    // The document was emptied or replaced: the component list shows it again.
    void ResetPanneaux();
    // The document's messenger (nullptr without a controller) and the text of its
    // message panel (empty when none is shown).
    CMessagerUtilisateur* Messager() const;
    QString TexteMessage() const;

    // ---- size rules
    // Minimum width: column 1's minimum, the splitter and column 2 whole. Minimum
    // height: the schematic panel keeps its minimum (365) while the component list
    // keeps its height, and column 2 keeps all its panels.
    void AjusterLargeurMinimumFenetre();
    void AjusterHauteurMinimumFenetre();
    // After a change of size: column 1 takes the change of width and its schematic
    // panel the change of height; column 2 keeps its width and its panels' places.
    void RedimensionnementFenetre();
    // The schematic panel's minimum height in this window: 365, or less when the
    // screen the window opened on is too low for it (the window always fits).
    int HauteurMinimumSchema() const;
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
    // The document changed (opened, imported, a new regime): both lists are rebuilt,
    // the canvas takes the focus, and the whole window is drawn again.
    void Rafraichir();
    // The whole window is drawn again (a preference changed how things look).
    void Redessiner();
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
    // Shows the window (restored when minimised) in front of the others, active, so
    // that a command of another window that acts here shows its question or result.
    void AuPremierPlan();
    // Closes the window as the application quits (the save question has no Cancel).
    void Quitter();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConstruireMenus();
    void LegendeBouton(const std::string& nom, bool etat);
    void ConstruireBarreOutil();
    void ConstruireColonnes();
    void OuvertureColonnes();
    // Places a panel at the bottom of column `numero`; see InstallerConteneur.
    bool InstallerDansColonne(QWidget* panneau, int numero, bool jusquEnBas, int hauteurMinimum);
    // Lends panel n of the column up to `voulu` pixels of the free area under the
    // column's last panel (hauteurPretee); the pixels lent.
    int PreterZoneLibre(CColonneFenetre& c, int n, int voulu);
    // Panel n of the column k pixels taller (shorter when k < 0), its separator, the
    // panels under it and the column's bottom moved with it; no panel beyond the column.
    void GrandirPanneau(CColonneFenetre& c, int n, int k);
    // Lends the free area to the column's Solutions that need more height for their page.
    void ComblerZoneLibre(CColonneFenetre& c);
    // What ReprendreHauteurPretee can give back to the free area of the column.
    int HauteurPreteeReprenable(const CColonneFenetre& c) const;
    // Gives back to the free area of the column, up to `besoin` pixels, what its
    // Solutions took from it (hauteurPretee): each shrinks, the panels under it move up.
    void ReprendreHauteurPretee(CColonneFenetre& c, int besoin);
    void RetirerDeColonne(QWidget* panneau);
    // The move of DragSeparateurHorizontal, asked by the window itself or a panel.
    bool DeplacementSeparateur(int dy, CSeparateurHorizontal* separateur);
    int HauteurZone() const;
    int LargeurZone() const;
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
    // Cut, Copy, Paste and Select all, to the panel that has the keyboard focus.
    void Edition(const QString& nom);
    // The component list when it has the keyboard focus.
    CListBoxNomenclature* ListeAvecFocus() const;
    void _NouveauRapport_Action();
    void _RapportOuvrir_Action();
    // "Copy graph": the plot of the plot panel (graph, Bode plot, oscilloscope) used last.
    void _EditionCopierLaCourbe_Action();
    // The plot panel that holds the object, when it lies in this window, becomes the
    // one used last.
    void TraceUtilise(QObject* o);
    // The open plot panel of this window used last (clicked, focused or opened), if any.
    CConteneurInstrument* DernierTraceUtilise() const;

    CMarquot* pilote = nullptr;
    QToolBar* barreOutil = nullptr;
    CBarreOutil* barre = nullptr;
    QWidget* zone = nullptr;
    std::array<std::unique_ptr<CColonneFenetre>, 2> colonne;
    CSeparateurVertical* separateurVertical = nullptr;
    int largeurPrecedente = 0;
    int hauteurPrecedente = 0;
    QWidget* conteneurSchema = nullptr;
    QWidget* conteneurNomenclature = nullptr;
    ::ConteneurSchema* editeurSchema = nullptr;
    ConteneurEditeurNomenclature* editeurNomenclature = nullptr;
    QFrame* rectangleDroit = nullptr;
    bool estModifiee = false;
    bool evtOpenEnCours = false;
    bool enTrainDeQuitter = false;
    int hauteurOuverture = 640;
    // The height the Solution had before its own requests first made it shorter, until
    // it is given back or the user drags its splitter.
    std::map<const QWidget*, int> hauteurAvantReduction;
    // The panels whose height the user has set by dragging a splitter beside them: a
    // Solution among them no longer grows into the free area of its column.
    std::set<const QWidget*> hauteurChoisie;
    // The height a Solution took from the free area of its column beyond what its
    // request could have whole: a panel installed later takes it back, as far as it
    // needs, so that the Solution never stands in the way of another instrument.
    std::map<const QWidget*, int> hauteurPretee;
    // The plot panels in the order the student used them, the last used at the back.
    std::vector<QPointer<CConteneurInstrument>> tracesParUsage;
};
