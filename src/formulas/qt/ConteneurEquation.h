#pragma once
// The panel of the equation checker: the student types an equation in the formula
// editor (or inserts a notation or an operator from the two pop-up buttons), clicks
// the check mark, and reads the verdict under the editor. After a check the editor
// shows the same equation with the complex notations drawn bold. The panel is
// active while the circuit runs. A check yields to the event loop: while it runs the
// panel takes nothing from the user, and a close or a deactivation asked meanwhile
// waits for its end. An equation whose text would read back as another formula than
// the editor shows, or that is not well formed (one "=" on the main line, outside
// every bracket; each bracket paired in its part; a term on each side of every
// operator; no empty part), is not checked: the result field says where the fault
// stands and how to mend it. A message about a refused copy or key stays only while
// its cause lasts: once a copy succeeds or the formula changes, the field shows again
// what it held before.
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/CConteneurInstrument.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CVerificateurEquation.h"

class CBoutonPalette;
class CCanvasEditeurFormule2D;

class ConteneurEquation : public CConteneurInstrument, public IConteneurEquation {
    Q_OBJECT
public:
    // The two insertion buttons: 0 the variable button, 1 the operator button; a
    // chosen row of its pop-up menu raises Action with the button's index and the row.
    class boutonMenuInsertion : public QToolButton {
    public:
        boutonMenuInsertion(int32_t index, QWidget* parent);
        const int32_t index;
        QMenu* menu = nullptr;
        std::function<void(int32_t, const std::string&)> Action;
        void AjouterLigne(const std::string& texte);
        void ViderMenu();
    };

    explicit ConteneurEquation(CVerificateurEquation& verificateur, QWidget* parent = nullptr);
    ~ConteneurEquation() override;

    static constexpr const char* kTropLongue = "The formula is too long";
    static constexpr const char* kOperateurs = "+,-,*,/,^,(,),=";

    // IConteneurEquation
    IConteneurInstrument* Interface() override { return this; }
    void Activation(const std::vector<std::string>& notations) override;
    void Desactivation() override;
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;

    // CConteneurInstrument
    int HauteurMinimum() const override { return ResultatAffiche() ? 250 : 150; }
    bool AnnulerFermetureConteneur() override;
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    bool ResultatAffiche() const;
    // The text with every notation of a complex quantity marked.
    std::string TexteEquationMisEnForme(const std::string& texte) const;
    // Each notation of the list marked in the text: an occurrence of its exact
    // spelling wherever it stands, one in another letter case only where it stands
    // alone (inside a longer notation the rewrite would change that notation); runs
    // of markers collapse to one.
    static std::string MarquerNotations(const std::string& texte, const std::vector<std::string>& notations);
    void AjustementScrollsBar();
    bool Actif() const { return actif; }
    bool VerificationEnCours() const { return verificationEnCours; }

    // ---- handlers
    void boutonVerificationEquation_Action();
    void boutonAideEquation_Action();
    void boutonGommeEquation_Action();
    void boutonMenuInsertion_Action(int32_t index, const std::string& ligne);
    void canvasEditeurFormule_AjustementScrollBars(int32_t w, int32_t h);
    void canvasEditeurFormule_ScrollHorizontalEn(int32_t x);
    void canvasEditeurFormule_ScrollVerticalEn(int32_t y);
    void canvasEditeurFormule_FormuleTropLongue();
    void canvasEditeurFormule_FormuleNonCopiee(const std::string& cause, const std::string& conseil);
    void canvasEditeurFormule_FormuleCopiee();
    void canvasEditeurFormule_FormuleModifiee();
    void ScrollBarFormule_ValueChanged();

    // ---- controls
    QLabel* StaticTextEquation = nullptr;
    CCanvasEditeurFormule2D* canvasEditeurFormule = nullptr;
    QScrollBar* ScrollBarFormuleV = nullptr;
    QScrollBar* ScrollBarFormuleH = nullptr;
    QPlainTextEdit* EditFieldResultat = nullptr;
    CBoutonPalette* boutonVerificationEquation = nullptr;
    CBoutonPalette* boutonAideEquation = nullptr;
    CBoutonPalette* boutonGommeEquation = nullptr;
    boutonMenuInsertion* boutonMenu[2] = {nullptr, nullptr};

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    CVerificateurEquation* Verificateur() const;
    void DisposerControles();
    void ActiverControles(bool oui);
    // Why the editor's text was not checked or not copied, for the student.
    void AfficherDefautTexte(const std::string& message);
    // The advice of a defect as it holds in the checker.
    static std::string ConseilIci(const CEditeurFormule2D::DefautTexte& defaut);
    // A verdict or a refusal of the check, which stays until the next check.
    void EcrireResultat(const std::string& texte);
    // A message about a refused key or copy: it goes, giving the field back what it held,
    // once its cause has ended (a later copy succeeds or the formula changes).
    void AfficherMessagePassager(const std::string& message);
    void FinMessagePassager();

    bool actif = false;
    bool verificationEnCours = false;
    // What was asked while a check ran, done at its end.
    bool fermetureDemandee = false;
    std::optional<std::vector<std::string>> activationDemandee;
    bool desactivationDemandee = false;
    bool messagePassager = false;
    QString texteAvantMessage;
    std::string texteAuMessage;
    // The height the result field gave to the editor when it is not shown.
    int32_t hauteurCedee = 0;
};
