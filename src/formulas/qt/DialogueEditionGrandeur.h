#pragma once
// The modal dialog in which the user writes one formula definition: a notation, a
// unit and a formula typed in the formula editor. It refuses an empty notation, an
// empty formula, a formula larger than the editor allows and a formula whose text
// would read back as another than the editor shows (a beep and a red text for ten
// seconds, the dialog staying open; the last says what to mend, as does a refused
// copy); on an accepted OK it writes the three
// texts, one change flag per text and the typeset definition into the record it was
// given. It never validates the formula: the schema does, after the dialog closed.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <memory>
#include <string>

class CCanvasEditeurFormule2D;
class CDonneesGrandeur;
class CSchema;

class DialogueEditionGrandeur : public QDialog {
    Q_OBJECT
public:
    // The dialog that exists, or a new one; each use ends by closing it, so that the
    // next use starts from a new dialog with an empty editor.
    static DialogueEditionGrandeur& Instance(QWidget* parent = nullptr);
    static bool Existe() { return instance != nullptr; }

    static constexpr int kPeriodeErreur = 10000;
    static constexpr const char* kTropLongue = "The formula is too long";

    void Initialisation(CDonneesGrandeur* donnees, bool regimeAC, const std::shared_ptr<CSchema>& schema);

    // ---- handlers
    void PushButtonOK_Action();
    void PushButtonAnnuler_Action();
    void EditFieldNotation_TextChange();
    void canvasEditeurFormule_AjustementScrollBars(int32_t w, int32_t h);
    void canvasEditeurFormule_FormuleTropLongue();
    void canvasEditeurFormule_FormuleNonCopiee(const std::string& cause, const std::string& conseil);
    void ScrollBarFormule_ValueChanged();
    void TimerErreur_Action();

    // ---- controls
    QPushButton* PushButtonOK = nullptr;
    QPushButton* PushButtonAnnuler = nullptr;
    QLabel* StaticTextNotation = nullptr;
    QLabel* StaticTextUnite = nullptr;
    QLabel* StaticTextFormule = nullptr;
    QLineEdit* EditFieldNotation = nullptr;
    QLineEdit* EditFieldUnite = nullptr;
    CCanvasEditeurFormule2D* canvasEditeurFormule = nullptr;
    QScrollBar* ScrollBarFormuleV = nullptr;
    QScrollBar* ScrollBarFormuleH = nullptr;
    QLabel* StaticTextNotationNonDefinie = nullptr;
    QLabel* StaticTextFormuleNonDefinie = nullptr;
    QLabel* StaticTextFormuleTropLongue = nullptr;
    // The cause when the formula's text would not read back as shown (how to mend it in
    // its tool tip).
    QLabel* StaticTextFormuleIllisible = nullptr;
    QLineEdit* EditFieldNotation2 = nullptr;
    QTimer* TimerErreur = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    explicit DialogueEditionGrandeur(QWidget* parent);
    ~DialogueEditionGrandeur() override;
    void Fermer();
    void Refus(QLabel* texte);
    void MontrerDefautTexte(const std::string& cause, const std::string& conseil);
    void DisposerControles();

    CDonneesGrandeur* donneesGrandeur = nullptr;
    static DialogueEditionGrandeur* instance;
};
