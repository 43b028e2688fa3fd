#pragma once
// The modal dialog in which the user writes one formula definition: a notation, a
// unit and a formula typed in the formula editor. It refuses an empty notation, an
// empty formula and a formula larger than the editor allows (a beep and a red text for
// ten seconds, gone sooner once its cause has ended, the dialog staying open), and a
// formula whose text would read back as another than the editor shows, that holds an
// "=" or a bracket without its partner, or a number written with an exponent that
// takes in a notation of the circuit (2E1 is 20, not 2 times E1) (a beep and, under the
// editor, the cause and how to mend it, until it is mended; a refused copy is said there
// too). On an accepted OK
// it writes the three texts, one change flag per text and the typeset definition into
// the record it was given. It never validates the formula for the engine: the schema
// does, after the dialog closed.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <memory>
#include <string>

#include "formulas/CEditeurFormule2D.h"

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
    void canvasEditeurFormule_FormuleCopiee();
    void canvasEditeurFormule_FormuleModifiee();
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
    // Under the editor, why the formula is refused (its text would not read back as
    // shown, or it is not well formed) or a copy was, and on the next lines how to mend
    // it; it stays until its cause has ended.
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
    void CacherDefautTexte();
    void AjusterPlaceDuMessage();
    // The height that the message under the editor needs beyond one line, at this width.
    int HauteurDuMessage() const;
    // Whether the editor holds nothing but blanks.
    bool FormuleVide() const;
    // Why the formula may not be stored; nothing when it may.
    CEditeurFormule2D::DefautTexte DefautDeLaFormule() const;
    void DisposerControles();

    CDonneesGrandeur* donneesGrandeur = nullptr;
    // The circuit whose notations the formula may name.
    std::shared_ptr<CSchema> schema;
    // The lines that the message under the editor takes beyond its first.
    int hauteurMessage = 0;
    // The message under the editor is a refused copy's, given for this formula text.
    bool messageDeCopie = false;
    std::string texteAuMessage;
    static DialogueEditionGrandeur* instance;
};
