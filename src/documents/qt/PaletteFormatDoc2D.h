#pragma once
// The floating "Formats" window: the two colours of the page on display, the frame
// colours and transparency of the selected element, and the text format and title
// level of the selected text element. One palette for the application, attached to
// one report view at a time; it keeps no format of its own: the view fills it, and
// every change the user makes goes at once to the view.
#include <QPointer>
#include <QWidget>

#include <cstdint>

#include "platform/Color.h"

class CFormatTexte;
class CPopupMenuPolice;
class CPopupMenuTaillePolice;
class CSelecteurCouleur;
class ConteneurDoc2D;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class PaletteFormatDoc2D : public QWidget {
public:
    // The open palette; a new one, shown, when none is open.
    static PaletteFormatDoc2D* Palette();
    // The open palette or nullptr; creates nothing.
    static PaletteFormatDoc2D* PaletteOuverte();

    ~PaletteFormatDoc2D() override;

    // The view the palette acts on from now on (asserted given).
    void AttachementAuConteneurDoc(ConteneurDoc2D* conteneur);
    ConteneurDoc2D* Conteneur() const;

    void FormatPage(platform::Color fond, platform::Color bord);
    void ValidationFormatsElements(bool active);
    void FormatElement(bool transparent, platform::Color fond, platform::Color bord);
    void ValidationFormatsTexte(bool active);
    void FormatTexte(const CFormatTexte& format);
    void FormatTitre(bool titre, int32_t niveau);

    // The controls, for the tests.
    QGroupBox *GroupBoxPage, *GroupBoxElement, *GroupBoxTexte;
    CSelecteurCouleur *selecteurCouleurFondPage, *selecteurCouleurBordPage;
    QCheckBox* CheckBoxTransparence;
    QLabel *StaticTextCouleurFondElements, *StaticTextCouleurBordElements;
    CSelecteurCouleur *selecteurCouleurFondElement, *selecteurCouleurBordElement;
    CPopupMenuPolice* PopupMenuPolice;
    CPopupMenuTaillePolice* PopupMenuTaillePolice;
    QComboBox* PopupMenuAlignement;
    CSelecteurCouleur* selecteurCouleurTexte;
    QCheckBox *CheckBoxGras, *CheckBoxItalique, *CheckBoxSouligne, *CheckBoxTitre;
    QPushButton *BevelButtonNiveauInferieur, *BevelButtonNiveauSuperieur;
    QLabel* StaticTextValeurNiveauTitre;

private:
    PaletteFormatDoc2D();
    void CreateControls();
    int32_t NiveauAffiche() const;

    void PopupMenuPolice_Change();
    void PopupMenuTaillePolice_Change();
    void PopupMenuAlignement_Change();
    void selecteurCouleurTexte_CouleurChangee();
    void CheckBox_Action(QCheckBox* boite, const char* champ);
    void CheckBoxTitre_Action();
    void BevelButtonNiveauInferieur_Action();
    void BevelButtonNiveauSuperieur_Action();
    void selecteurCouleurElement_CouleurChangee();
    void CheckBoxTransparence_Action();
    void selecteurCouleurPage_CouleurChangee();

    QPointer<ConteneurDoc2D> conteneurDoc;
    bool MAJFormatsEnCours = false;
};
