/*
 * Shows the preferences window: a toolbar picks one of four panes, and each pane edits the shared
 * preferences object directly, with no confirmation step. A pane is built when it is chosen, its
 * constructor connects the controls to the setters, and Initialisation then fills them from the
 * preferences; the pane it replaces is discarded. At most one window exists, created or brought
 * forward by Afficher and destroyed when closed. Its position and last pane are kept in static
 * members, so the next window opens as the previous one was left.
 */
#include "app/DialoguePreferences.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include "algebra/CLitteral.h"
#include "app/ModuleDialogues.h"
#include "app/RessourcesZandrup.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// App::preferences must exist before a pane is built or used: the pointer is dereferenced without
// a test.
CPreferencesZandrup& P() { return *App::preferences; }

// Fits widget classes constructed from a text and a parent; combo boxes and colour selectors are
// made apart. Coordinates are relative to the parent, which also owns the widget, so callers may
// drop the result.
template <class W>
W* Controle(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l, int h) {
    auto* w = new W(texte, parent);
    w->setObjectName(nom);
    w->setGeometry(x, y, l, h);
    return w;
}

CSelecteurCouleur* Selecteur(QWidget* parent, const char* nom, int x, int y) {
    auto* s = new CSelecteurCouleur(parent);
    s->setObjectName(nom);
    s->setGeometry(x, y, 46, 18);
    return s;
}

} // namespace

// ==================================================================== panes

CConteneurPrefs::CConteneurPrefs(QWidget* parent) : QWidget(parent) { setFixedSize(480, 250); }

void CConteneurPrefs::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    // Declared after the guard, so the painter finishes and is destroyed while the guard is still
    // in place.
    QPainter p(this);
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

// Each pair of radio buttons has its own group box as parent. Qt makes sibling radio buttons
// exclusive, so the choice of norm and the choice of measure do not disturb each other.
ConteneurPrefsSchema::ConteneurPrefsSchema(QWidget* parent) : CConteneurPrefs(parent) {
    setObjectName("ConteneurPrefsSchema");
    auto* g1 = Controle<QGroupBox>(this, "GroupBox1", "Circuit drawing norm", 19, 20, 210, 90);
    RadioButtonNormeEU = Controle<QRadioButton>(g1, "RadioButtonNormeEU", "European norm", 31, 30, 171, 20);
    RadioButtonNormeUS = Controle<QRadioButton>(g1, "RadioButtonNormeUS", "US norm", 31, 57, 164, 20);
    auto* g2 = Controle<QGroupBox>(this, "GroupBox2", "Intensity or voltage measure", 249, 20, 210, 90);
    RadioButtonAppareil = Controle<QRadioButton>(g2, "RadioButtonAppareil", "Draw an instrument", 28, 31, 170, 20);
    RadioButtonFleche = Controle<QRadioButton>(g2, "RadioButtonFleche", "Draw an arrow", 28, 58, 170, 20);
    CheckBoxDessinerBornes =
        Controle<QCheckBox>(this, "CheckBoxDessinerBornes", "Draw components terminals", 19, 130, 253, 20);
    CheckBoxQuadrillage = Controle<QCheckBox>(this, "CheckBoxQuadrillage", "Draw circuit grid lines", 20, 170, 253, 20);
    selecteurCouleurQuadrillageSchema = Selecteur(this, "selecteurCouleurQuadrillageSchema", 209, 201);
    StaticTextCouleurQuadrillageSchema =
        Controle<QLabel>(this, "StaticTextCouleurQuadrillageSchema", "Grid lines color", 38, 201, 159, 20);

    // Changing the choice emits toggled twice, once for the button released and once for the one
    // pressed. Only the latter writes, so each handler stores just its own value.
    connect(RadioButtonNormeEU, &QRadioButton::toggled, this, [](bool on) { if (on) P().SetNormeSchema("normeEU"); });
    connect(RadioButtonNormeUS, &QRadioButton::toggled, this, [](bool on) { if (on) P().SetNormeSchema("normeUS"); });
    connect(RadioButtonAppareil, &QRadioButton::toggled, this,
            [](bool on) { if (on) P().SetRepresentationMesure("Appareil"); });
    connect(RadioButtonFleche, &QRadioButton::toggled, this,
            [](bool on) { if (on) P().SetRepresentationMesure("Fleche"); });
    connect(CheckBoxDessinerBornes, &QCheckBox::toggled, this, [](bool v) { P().SetDessinerBornesComposants(v); });
    // The colour of the grid can be chosen only while the grid is drawn, so its label and selector
    // follow the box.
    connect(CheckBoxQuadrillage, &QCheckBox::toggled, this, [this](bool v) {
        P().SetQuadrillageSchema(v);
        StaticTextCouleurQuadrillageSchema->setEnabled(v);
        selecteurCouleurQuadrillageSchema->setEnabled(v);
    });
    connect(selecteurCouleurQuadrillageSchema, &CSelecteurCouleur::CouleurChangee, this,
            [](platform::Color c) { P().SetCouleurQuadrillageSchema(c); });
}

// Checking a control here runs its toggled handler, which writes back the value just read. A norm
// other than "normeEU" shows as US, and a measure other than "Fleche" as an instrument.
void ConteneurPrefsSchema::Initialisation() {
    initialisationEnCours = true;
    (P().normeSchema() == "normeEU" ? RadioButtonNormeEU : RadioButtonNormeUS)->setChecked(true);
    (P().representationMesure() == "Fleche" ? RadioButtonFleche : RadioButtonAppareil)->setChecked(true);
    CheckBoxDessinerBornes->setChecked(P().dessinerBornesComposants());
    CheckBoxQuadrillage->setChecked(P().quadrillageSchema());
    selecteurCouleurQuadrillageSchema->SetCouleur(P().couleurQuadrillageSchema());
    // Set explicitly because toggled is emitted only on a change: a new box is already unchecked,
    // so a grid preference of false would run no handler and leave the colour controls enabled.
    StaticTextCouleurQuadrillageSchema->setEnabled(P().quadrillageSchema());
    selecteurCouleurQuadrillageSchema->setEnabled(P().quadrillageSchema());
    initialisationEnCours = false;
}

ConteneurPrefsCourbe::ConteneurPrefsCourbe(QWidget* parent) : CConteneurPrefs(parent) {
    setObjectName("ConteneurPrefsCourbe");
    CheckBoxQuadrillageGraphe =
        Controle<QCheckBox>(this, "CheckBoxQuadrillageGraphe", "Draw graph grid lines", 114, 48, 252, 20);
    selecteurCouleurQuadrillageGraphe = Selecteur(this, "selecteurCouleurQuadrillageGraphe", 315, 83);
    StaticTextCouleurQuadrillageGraphe =
        Controle<QLabel>(this, "StaticTextCouleurQuadrillageGraphe", "Grid lines color", 132, 83, 159, 20);
    connect(CheckBoxQuadrillageGraphe, &QCheckBox::toggled, this, [this](bool v) {
        P().SetQuadrillageGraphe(v);
        StaticTextCouleurQuadrillageGraphe->setEnabled(v);
        selecteurCouleurQuadrillageGraphe->setEnabled(v);
    });
    connect(selecteurCouleurQuadrillageGraphe, &CSelecteurCouleur::CouleurChangee, this,
            [](platform::Color c) { P().SetCouleurQuadrillageGraphe(c); });
}

// Can be called again on a pane already filled, as the default button does. The enabled states are
// set directly, for when the box keeps its value and emits nothing.
void ConteneurPrefsCourbe::Initialisation() {
    CheckBoxQuadrillageGraphe->setChecked(P().quadrillageGraphe());
    selecteurCouleurQuadrillageGraphe->SetCouleur(P().couleurQuadrillageGraphe());
    StaticTextCouleurQuadrillageGraphe->setEnabled(P().quadrillageGraphe());
    selecteurCouleurQuadrillageGraphe->setEnabled(P().quadrillageGraphe());
}

ConteneurPrefsOscillo::ConteneurPrefsOscillo(QWidget* parent) : CConteneurPrefs(parent) {
    setObjectName("ConteneurPrefsOscillo");
    StaticTextCouleurQuadrillageOscillo =
        Controle<QLabel>(this, "StaticTextCouleurQuadrillageOscillo", "Grid lines color", 132, 86, 159, 20);
    selecteurCouleurQuadrillageOscillo = Selecteur(this, "selecteurCouleurQuadrillageOscillo", 316, 86);
    CheckBoxQuadrillageOscillo =
        Controle<QCheckBox>(this, "CheckBoxQuadrillageOscillo", "Draw grid lines", 114, 54, 253, 20);
    StaticTextCouleurFondOscillo =
        Controle<QLabel>(this, "StaticTextCouleurFondOscillo", "Background color", 132, 116, 159, 20);
    selecteurCouleurFondOscillo = Selecteur(this, "selecteurCouleurFondOscillo", 316, 116);
    connect(CheckBoxQuadrillageOscillo, &QCheckBox::toggled, this, [this](bool v) {
        P().SetQuadrillageOscillo(v);
        StaticTextCouleurQuadrillageOscillo->setEnabled(v);
        selecteurCouleurQuadrillageOscillo->setEnabled(v);
    });
    connect(selecteurCouleurQuadrillageOscillo, &CSelecteurCouleur::CouleurChangee, this,
            [](platform::Color c) { P().SetCouleurQuadrillageOscillo(c); });
    // The background does not depend on the grid, so this selector stays enabled whatever the
    // check box says.
    connect(selecteurCouleurFondOscillo, &CSelecteurCouleur::CouleurChangee, this,
            [](platform::Color c) { P().SetCouleurFondOscillo(c); });
}

void ConteneurPrefsOscillo::Initialisation() {
    CheckBoxQuadrillageOscillo->setChecked(P().quadrillageOscillo());
    selecteurCouleurQuadrillageOscillo->SetCouleur(P().couleurQuadrillageOscillo());
    selecteurCouleurFondOscillo->SetCouleur(P().couleurFondOscillo());
    StaticTextCouleurQuadrillageOscillo->setEnabled(P().quadrillageOscillo());
    selecteurCouleurQuadrillageOscillo->setEnabled(P().quadrillageOscillo());
}

ConteneurPrefsValeurs::ConteneurPrefsValeurs(QWidget* parent) : CConteneurPrefs(parent) {
    setObjectName("ConteneurPrefsValeurs");
    Controle<QLabel>(this, "StaticText1", "Number of significant digits", 78, 150, 244, 20);
    PopupMenuNombreChiffresSignificatifs = new QComboBox(this);
    PopupMenuNombreChiffresSignificatifs->setObjectName("PopupMenuNombreChiffresSignificatifs");
    PopupMenuNombreChiffresSignificatifs->setGeometry(322, 149, 80, 20);
    // The entries must stay consecutive and start at 3, because the index is converted by adding
    // or subtracting 3: index 1 stands for 4 digits. They are added before the signal is
    // connected, so the selection Qt makes on the first insertion writes nothing.
    PopupMenuNombreChiffresSignificatifs->addItems({"3", "4", "5", "6"});
    auto* g = Controle<QGroupBox>(this, "GroupBox1", "Angles units", 78, 32, 198, 100);
    RadioButtonDegre = Controle<QRadioButton>(g, "RadioButtonDegre", QString::fromUtf8("degree (\u00B0)"), 52, 33, 100, 20);
    RadioButtonRadian = Controle<QRadioButton>(g, "RadioButtonRadian", "radian (rad)", 52, 65, 100, 20);
    Controle<QLabel>(this, "StaticText2", "Example :", 112, 181, 76, 20);
    StaticTextExemple = Controle<QLabel>(this, "StaticTextExemple", "", 200, 181, 172, 20);
    // The sample value has six significant digits, as many as the largest choice in the menu.
    litteralExample = std::make_shared<CLitteral>("U", 1.23456, 4, 1);

    connect(PopupMenuNombreChiffresSignificatifs, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Ignores the changes made by Initialisation, and the index -1 that a combo box reports
        // when nothing is selected.
        if (initialisationEnCours || i < 0) return;
        P().SetNombreChiffresSignificatifs(i + 3);
        // Comes after the setter, since the example's text is asked for anew at this point.
        MiseAJourExemple();
    });
    connect(RadioButtonDegre, &QRadioButton::toggled, this, [](bool on) { if (on) P().SetAnglesAffichesEnDegre(true); });
    connect(RadioButtonRadian, &QRadioButton::toggled, this,
            [](bool on) { if (on) P().SetAnglesAffichesEnDegre(false); });
}

ConteneurPrefsValeurs::~ConteneurPrefsValeurs() = default;

void ConteneurPrefsValeurs::MiseAJourExemple() { StaticTextExemple->setText(QString::fromStdString(litteralExample->Texte())); }

void ConteneurPrefsValeurs::Initialisation() {
    initialisationEnCours = true;
    // A count outside 3 to 6 has no entry and leaves the menu without a selection.
    PopupMenuNombreChiffresSignificatifs->setCurrentIndex(P().nombreChiffresSignificatifs() - 3);
    (P().anglesAffichesEnDegre() ? RadioButtonDegre : RadioButtonRadian)->setChecked(true);
    // The menu's handler returns early during the filling, so the example is refreshed here.
    MiseAJourExemple();
    initialisationEnCours = false;
}

// ==================================================================== window

QString DialoguePreferences::prefsPrecedentes;
// Held outside the window because closing destroys it. The position means nothing until a first
// window has been closed, or destroyed while visible.
QPoint DialoguePreferences::position;
bool DialoguePreferences::premiereOuverture = true;

namespace {
// A QPointer becomes null by itself when the window is destroyed, so Instance() then gives null
// and Afficher makes a new window.
QPointer<DialoguePreferences> gInstance;
// These are both the button labels and the keys that AfficherPrefs compares, so a change of
// wording must be made in both places. Their order is also that of the images and object names in
// the constructor.
const char* const kPanneaux[] = {"Circuit", "Graph", "Oscilloscope", "Numerical values"};
} // namespace

DialoguePreferences* DialoguePreferences::Instance() { return gInstance.data(); }

DialoguePreferences* DialoguePreferences::Afficher() {
    // The window belongs to the circuit window, so that it stays in front of it: each
    // change is applied to the circuit at once, and a change that solves it again behind
    // the waiting window gives the circuit window the front when that closes.
    QWidget* circuit = ModuleDialogues::gParent;
    if (gInstance.isNull()) {
        gInstance = new DialoguePreferences(circuit);
    } else if (circuit != nullptr && gInstance->parentWidget() != circuit) {
        // Changing the parent hides the window and may move it, hence the saved position and the
        // show() below. The flags are passed again because without them it would become a plain
        // child inside the circuit window. With no circuit window, the present parent is kept.
        const QPoint place = gInstance->pos();
        gInstance->setParent(circuit, gInstance->windowFlags());
        gInstance->move(place);
    }
    gInstance->show();
    gInstance->raise();
    return gInstance.data();
}

DialoguePreferences::DialoguePreferences(QWidget* circuit)
    : QWidget(circuit, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setObjectName("fenetrePreferences2");
    setAttribute(Qt::WA_DeleteOnClose);
    // The toolbar takes the first 32 pixels and the pane the next 250, down to 282; the default
    // button starts at 300.
    setFixedSize(480, 310 + 32);
    setWindowTitle("Zandrup preferences");

    barre = new QToolBar(this);
    barre->setObjectName("barreOutilPrefs");
    barre->setGeometry(0, 0, 480, 32);
    barre->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barre->setIconSize(QSize(RessourcesZandrup::kTailleImageBouton, RessourcesZandrup::kTailleImageBouton));
    const char* images[] = {"imageBoutonPrefSchema", "imageBoutonCourbe", "imageBoutonOscillo", "imageBoutonPrefValeurs"};
    const char* noms[] = {"ToolItemSchema", "ToolItemCourbe", "ToolItemOscillo", "ToolItemValeurs"};
    for (int k = 0; k < 4; ++k) {
        QAction* a = barre->addAction(QIcon(RessourcesZandrup::Image(images[k])), kPanneaux[k]);
        a->setObjectName(noms[k]);
        a->setCheckable(true);
    }
    connect(barre, &QToolBar::actionTriggered, this, &DialoguePreferences::barreOutilPrefs_Action);

    boutonParDefaut = new QPushButton("Default preferences", this);
    boutonParDefaut->setObjectName("BevelButtonPrefsParDefaut");
    boutonParDefaut->setGeometry(153, 32 + 268, 174, 22);
    // Clicking this button leaves the keyboard focus on the pane's control.
    boutonParDefaut->setFocusPolicy(Qt::NoFocus);
    connect(boutonParDefaut, &QPushButton::clicked, this, &DialoguePreferences::BevelButtonPrefsParDefaut_Action);

    // A name that matches no pane, as before the first opening, falls back to "Circuit".
    int i = IndexOutil(prefsPrecedentes);
    if (i < 0) {
        i = 0;
        prefsPrecedentes = "Circuit";
    }
    // setChecked does not emit actionTriggered, so the pane has to be shown by the explicit call
    // that follows.
    barre->actions()[i]->setChecked(true);
    AfficherPrefs(prefsPrecedentes);
    // The first window is left where the system places it; later ones return to the recorded
    // position.
    if (!premiereOuverture) move(position);
    premiereOuverture = false;
}

// After an ordinary close the window is already hidden, so the position stored by closeEvent
// stands.
DialoguePreferences::~DialoguePreferences() {
    // Closed with the circuit window: the next opening comes back at the same place.
    if (isVisible()) position = pos();
}

// The index is also the rank of the button in the toolbar: "Graph" gives 1. The comparison is
// exact, and an unknown name gives -1.
int DialoguePreferences::IndexOutil(const QString& nom) {
    for (int k = 0; k < 4; ++k)
        if (nom == kPanneaux[k]) return k;
    return -1;
}

void DialoguePreferences::barreOutilPrefs_Action(QAction* item) {
    // A click toggles a checkable action, so clicking the current pane's button has just unchecked
    // it. It is checked again and the pane stays as it is, without being rebuilt.
    if (!item->isChecked()) {
        item->setChecked(true);
        return;
    }
    // The buttons are made exclusive by hand; unchecking the others this way does not call this
    // method again.
    for (QAction* a : barre->actions())
        if (a != item) a->setChecked(false);
    AfficherPrefs(item->text());
}

void DialoguePreferences::AfficherPrefs(const QString& nom) {
    if (conteneurAffiche) {
        // Deletion waits for the event loop, so the old pane is hidden at once to keep it from
        // showing along with the new one.
        conteneurAffiche->hide();
        conteneurAffiche->deleteLater();
        conteneurAffiche = nullptr;
    }
    CConteneurPrefs* c = nullptr;
    if (nom == "Circuit") c = new ConteneurPrefsSchema(this);
    else if (nom == "Graph") c = new ConteneurPrefsCourbe(this);
    else if (nom == "Oscilloscope") c = new ConteneurPrefsOscillo(this);
    else if (nom == "Numerical values") c = new ConteneurPrefsValeurs(this);
    // nom must be one of the four names of kPanneaux; another one leaves c null.
    CAssertion::CodeCorrect(c != nullptr, "130608");
    c->move(0, 32);
    // Qt does not show a child added to a window already on screen, so the pane is shown
    // explicitly.
    c->show();
    c->Initialisation();
    conteneurAffiche = c;
    // Assigned last because the constructor passes prefsPrecedentes itself as nom, which must keep
    // its value until the pane is chosen.
    prefsPrecedentes = nom;
}

void DialoguePreferences::BevelButtonPrefsParDefaut_Action() {
    App::preferences->ResetPreferencesParDefaut();
    // Only the pane on display needs filling again; the others read the preferences when they are
    // next built.
    if (conteneurAffiche) conteneurAffiche->Initialisation();
}

void DialoguePreferences::closeEvent(QCloseEvent* e) {
    // The pane is a child of the window and is destroyed with it, so the pointer is dropped here
    // without a delete.
    conteneurAffiche = nullptr;
    position = pos();
    e->accept();
}
