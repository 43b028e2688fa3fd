#pragma once
// The preferences window "Zandrup preferences": a toolbar of four panes ("Circuit",
// "Graph", "Oscilloscope", "Numerical values"), the pane chosen, and the "Default
// preferences" button. Every change is written to the preferences at once and so
// applied to the open circuit document. One window at a time; it remembers, for the
// run, the last pane shown and where it stood.
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "documents/qt/CSelecteurCouleur.h"
#include "platform/Color.h"

class CLitteral;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolBar;

// Base of the four panes: 480 x 250, a grey line along the last row.
class CConteneurPrefs : public QWidget {
    Q_OBJECT
public:
    explicit CConteneurPrefs(QWidget* parent);
    // Sets every control from the stored preferences.
    virtual void Initialisation() {}

protected:
    void paintEvent(QPaintEvent* e) override;
    bool initialisationEnCours = false;
};

class ConteneurPrefsSchema : public CConteneurPrefs {
    Q_OBJECT
public:
    explicit ConteneurPrefsSchema(QWidget* parent);
    void Initialisation() override;
    QRadioButton *RadioButtonNormeEU, *RadioButtonNormeUS, *RadioButtonAppareil, *RadioButtonFleche;
    QCheckBox *CheckBoxDessinerBornes, *CheckBoxQuadrillage;
    CSelecteurCouleur* selecteurCouleurQuadrillageSchema;
    QLabel* StaticTextCouleurQuadrillageSchema;
};

class ConteneurPrefsCourbe : public CConteneurPrefs {
    Q_OBJECT
public:
    explicit ConteneurPrefsCourbe(QWidget* parent);
    void Initialisation() override;
    QCheckBox* CheckBoxQuadrillageGraphe;
    CSelecteurCouleur* selecteurCouleurQuadrillageGraphe;
    QLabel* StaticTextCouleurQuadrillageGraphe;
};

class ConteneurPrefsOscillo : public CConteneurPrefs {
    Q_OBJECT
public:
    explicit ConteneurPrefsOscillo(QWidget* parent);
    void Initialisation() override;
    QCheckBox* CheckBoxQuadrillageOscillo;
    CSelecteurCouleur *selecteurCouleurQuadrillageOscillo, *selecteurCouleurFondOscillo;
    QLabel *StaticTextCouleurQuadrillageOscillo, *StaticTextCouleurFondOscillo;
};

class ConteneurPrefsValeurs : public CConteneurPrefs {
    Q_OBJECT
public:
    explicit ConteneurPrefsValeurs(QWidget* parent);
    ~ConteneurPrefsValeurs() override;
    void Initialisation() override;
    QComboBox* PopupMenuNombreChiffresSignificatifs;
    QRadioButton *RadioButtonDegre, *RadioButtonRadian;
    QLabel* StaticTextExemple;

private:
    void MiseAJourExemple();
    std::shared_ptr<CLitteral> litteralExample;
};

class DialoguePreferences : public QWidget {
    Q_OBJECT
public:
    // The open window, or a new one; shows it in front of the circuit window
    // (ModuleDialogues::gParent), to which it belongs.
    static DialoguePreferences* Afficher();
    // The open window, or nullptr.
    static DialoguePreferences* Instance();

    ~DialoguePreferences() override;
    void AfficherPrefs(const QString& nom);
    static int IndexOutil(const QString& nom);
    CConteneurPrefs* ConteneurAffiche() const { return conteneurAffiche; }
    QToolBar* BarreOutilPrefs() const { return barre; }
    QPushButton* BoutonParDefaut() const { return boutonParDefaut; }
    void BevelButtonPrefsParDefaut_Action();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit DialoguePreferences(QWidget* circuit);
    void barreOutilPrefs_Action(QAction* item);

    QToolBar* barre;
    QPushButton* boutonParDefaut;
    CConteneurPrefs* conteneurAffiche = nullptr;

    static QString prefsPrecedentes;
    static QPoint position;
    static bool premiereOuverture;
};
