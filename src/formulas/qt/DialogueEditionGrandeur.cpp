/*
 * Edits the notation, unit and formula of one record in a modal dialog that lives for a single
 * use. Initialisation copies the record's texts into the controls; nothing goes back until
 * PushButtonOK_Action has passed its checks. The editor reports through callbacks set in the
 * constructor, which drive the scroll bars and the red texts. Three of those texts expire with
 * TimerErreur, while the message under the editor stays until its cause ends and changes the
 * dialog's height through hauteurMessage. OK, Cancel and reject end in Fermer, which forgets the
 * record and schedules the deletion of the dialog.
 */
#include "formulas/qt/DialogueEditionGrandeur.h"

#include <QResizeEvent>

#include <algorithm>

#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "platform/Beep.h"

// Cleared by Fermer before the deferred deletion and again by the destructor, so that it does not
// outlive the dialog it points to.
DialogueEditionGrandeur* DialogueEditionGrandeur::instance = nullptr;

namespace {
// The size for which the fixed coordinates below are written; DisposerControles shifts and
// stretches the controls by the difference from it.
constexpr int kLargeur = 350;
constexpr int kHauteur = 256;
// Between a message of several lines and the buttons.
constexpr int kMarge = 4;

QLabel* Texte(QWidget* parent, const char* nom, const char* texte, int x, int y, int w, int h) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(x, y, w, h);
    return l;
}

// Starts hidden: Refus or MontrerDefautTexte shows it when there is something to say.
QLabel* TexteRouge(QWidget* parent, const char* nom, const char* texte, int x, int y, int w, int h) {
    auto* l = Texte(parent, nom, texte, x, y, w, h);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    l->setPalette(p);
    l->hide();
    return l;
}

// With tracking off, dragging the slider emits valueChanged on release only; a setValue from code
// still emits it at once. The range is a placeholder until
// canvasEditeurFormule_AjustementScrollBars sets the maximum.
QScrollBar* Barre(QWidget* parent, Qt::Orientation o, const char* nom) {
    auto* b = new QScrollBar(o, parent);
    b->setObjectName(nom);
    b->setRange(0, 100);
    b->setSingleStep(1);
    b->setPageStep(20);
    b->setTracking(false);
    b->hide();
    return b;
}
} // namespace

// The parent counts only when a dialog is created; it is ignored while one exists.
DialogueEditionGrandeur& DialogueEditionGrandeur::Instance(QWidget* parent) {
    if (instance == nullptr) instance = new DialogueEditionGrandeur(parent);
    return *instance;
}

DialogueEditionGrandeur::DialogueEditionGrandeur(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    // Qt holds back the resize event of a widget that is not yet shown, so resizeEvent does not
    // run here, before the controls it uses exist.
    resize(kLargeur, kHauteur);
    setMinimumSize(350, 250);
    setMaximumSize(32000, 32000);

    PushButtonOK = new QPushButton("OK", this);
    PushButtonOK->setObjectName("PushButtonOK");
    PushButtonOK->setDefault(true);
    // With autoDefault off on both buttons, focus on Cancel does not make it the default one, and
    // Enter stays with OK.
    PushButtonOK->setAutoDefault(false);
    PushButtonAnnuler = new QPushButton("Cancel", this);
    PushButtonAnnuler->setObjectName("PushButtonAnnuler");
    PushButtonAnnuler->setAutoDefault(false);
    StaticTextNotation = Texte(this, "StaticTextNotation", "Notation", 20, 26, 60, 20);
    StaticTextUnite = Texte(this, "StaticTextUnite", "Unit", 197, 26, 47, 20);
    StaticTextFormule = Texte(this, "StaticTextFormule", "Formula", 20, 59, 74, 20);
    EditFieldNotation = new QLineEdit(this);
    EditFieldNotation->setObjectName("EditFieldNotation");
    EditFieldNotation->setGeometry(94, 25, 80, 22);
    EditFieldUnite = new QLineEdit(this);
    EditFieldUnite->setObjectName("EditFieldUnite");
    EditFieldUnite->setGeometry(241, 25, 89, 22);
    canvasEditeurFormule = new CCanvasEditeurFormule2D(this);
    canvasEditeurFormule->setObjectName("canvasEditeurFormule");
    ScrollBarFormuleV = Barre(this, Qt::Vertical, "ScrollBarFormuleV");
    ScrollBarFormuleH = Barre(this, Qt::Horizontal, "ScrollBarFormuleH");
    StaticTextNotationNonDefinie =
        TexteRouge(this, "StaticTextNotationNonDefinie", "Undefined notation", 68, 3, 140, 14);
    StaticTextFormuleNonDefinie = TexteRouge(this, "StaticTextFormuleNonDefinie", "Undefined formula", 201, 62, 140, 14);
    StaticTextFormuleTropLongue = TexteRouge(this, "StaticTextFormuleTropLongue", kTropLongue, 201, 62, 140, 14);
    StaticTextFormuleIllisible = TexteRouge(this, "StaticTextFormuleIllisible", "", 20, 203, 310, 13);
    // HauteurDuMessage relies on the wrapping: a narrower dialog gives more lines and a larger
    // heightForWidth.
    StaticTextFormuleIllisible->setWordWrap(true);
    StaticTextFormuleIllisible->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EditFieldNotation2 = new QLineEdit(this);
    EditFieldNotation2->setObjectName("EditFieldNotation2");
    EditFieldNotation2->setGeometry(94, 61, 80, 21);
    // A display copy of the notation, shown after "Formula of "; it takes neither typing nor
    // focus.
    EditFieldNotation2->setReadOnly(true);
    EditFieldNotation2->setFrame(false);
    EditFieldNotation2->setFocusPolicy(Qt::NoFocus);
    EditFieldNotation2->hide();
    TimerErreur = new QTimer(this);
    TimerErreur->setInterval(kPeriodeErreur);

    QObject::connect(PushButtonOK, &QPushButton::clicked, this, [this] { PushButtonOK_Action(); });
    QObject::connect(PushButtonAnnuler, &QPushButton::clicked, this, [this] { PushButtonAnnuler_Action(); });
    QObject::connect(EditFieldNotation, &QLineEdit::textChanged, this, [this] { EditFieldNotation_TextChange(); });
    QObject::connect(TimerErreur, &QTimer::timeout, this, [this] { TimerErreur_Action(); });
    for (auto* b : {ScrollBarFormuleV, ScrollBarFormuleH})
        QObject::connect(b, &QScrollBar::valueChanged, this, [this] { ScrollBarFormule_ValueChanged(); });
    canvasEditeurFormule->AjustementScrollBars = [this](int32_t w, int32_t h) {
        canvasEditeurFormule_AjustementScrollBars(w, h);
    };
    // Moving a bar from here comes back through valueChanged to ScrollBarFormule_ValueChanged,
    // which scrolls the image. Qt clamps the value to the bar's range, so the maximum has to be up
    // to date first.
    canvasEditeurFormule->ScrollHorizontalEn = [this](int32_t x) { ScrollBarFormuleH->setValue(x); };
    canvasEditeurFormule->ScrollVerticalEn = [this](int32_t y) { ScrollBarFormuleV->setValue(y); };
    canvasEditeurFormule->FormuleTropLongue = [this] { canvasEditeurFormule_FormuleTropLongue(); };
    canvasEditeurFormule->FormuleNonCopiee = [this](const std::string& cause, const std::string& conseil) {
        canvasEditeurFormule_FormuleNonCopiee(cause, conseil);
    };
    canvasEditeurFormule->FormuleCopiee = [this] { canvasEditeurFormule_FormuleCopiee(); };
    canvasEditeurFormule->FormuleModifiee = [this] { canvasEditeurFormule_FormuleModifiee(); };
    setTabOrder(EditFieldNotation, EditFieldUnite);
    setTabOrder(EditFieldUnite, canvasEditeurFormule);
    // The editor and the scroll bars get their first geometry here.
    DisposerControles();

    // Opening.
    setWindowTitle("Formula definition");
    EditFieldNotation->setFocus();
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
    setPalette(p);
    setAutoFillBackground(true);
    QPalette p2 = EditFieldNotation2->palette();
    p2.setColor(QPalette::Base, QColor(0xF3, 0xF3, 0xF3));
    EditFieldNotation2->setPalette(p2);
}

DialogueEditionGrandeur::~DialogueEditionGrandeur() {
    // After Fermer, a new dialog may already be registered while this one awaits deletion; the
    // test keeps that one's pointer.
    if (instance == this) instance = nullptr;
}

void DialogueEditionGrandeur::DisposerControles() {
    // The room that a message under the editor takes beyond its one line lies between the
    // error line and the buttons.
    const int dw = width() - kLargeur, dh = height() - kHauteur - hauteurMessage;
    // The message's extra height is taken out of dh and added back for the buttons only. With
    // hauteurMessage 30 and a dialog grown from 256 to 286, dh is 0: the editor keeps its 98
    // pixels and the buttons move from 216 to 246.
    PushButtonOK->setGeometry(201 + dw, 216 + dh + hauteurMessage, 80, 20);
    PushButtonAnnuler->setGeometry(68 + dw, 216 + dh + hauteurMessage, 80, 20);
    canvasEditeurFormule->setGeometry(20, 89, 310 + dw, 98 + dh);
    ScrollBarFormuleV->setGeometry(330 + dw, 89, 16, 98 + dh);
    ScrollBarFormuleH->setGeometry(20, 187 + dh, 310 + dw, 17);
    StaticTextFormuleNonDefinie->setGeometry(201 + dw, 62, 140, 14);
    StaticTextFormuleTropLongue->setGeometry(20, 203 + dh, 180, 13);
    StaticTextFormuleIllisible->setGeometry(20, 203 + dh, 310 + dw, 13 + hauteurMessage);
}

int DialogueEditionGrandeur::HauteurDuMessage() const {
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // dialog is not on screen.
    if (StaticTextFormuleIllisible->isHidden()) return 0;
    // width() - 40 is the label's width in DisposerControles (310 + dw), and 13 its height for one
    // line. A wrapped height of 39 gives 39 - 13 + 4 = 30.
    return std::max(0, StaticTextFormuleIllisible->heightForWidth(width() - 40) - 13 + kMarge);
}

void DialogueEditionGrandeur::AjusterPlaceDuMessage() {
    // The dialog grows by the lines of the message under the editor, and gives them
    // back when it goes.
    const int besoin = HauteurDuMessage();
    if (besoin != hauteurMessage) {
        const int ecart = besoin - hauteurMessage;
        // Set before resize, which on a visible dialog calls resizeEvent at once; the layout done
        // there must already count the new height.
        hauteurMessage = besoin;
        resize(width(), height() + ecart);
    }
    // Still needed after resize, which sends no immediate event when the dialog is hidden or its
    // size does not change.
    DisposerControles();
}

void DialogueEditionGrandeur::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Resized by the student, the message keeps its lines whole, the editor giving way.
    if (e->size().width() != e->oldSize().width()) hauteurMessage = HauteurDuMessage();
    DisposerControles();
    // After the layout, because the bars' ranges are computed from the editor's new size.
    canvasEditeurFormule_AjustementScrollBars(canvasEditeurFormule->LargeurFormuleAffichee(),
                                              canvasEditeurFormule->HauteurFormuleAffichee());
}

// The record is kept by raw pointer and must stay alive until Fermer has run.
void DialogueEditionGrandeur::Initialisation(CDonneesGrandeur* donnees, bool, const std::shared_ptr<CSchema>& s) {
    CAssertion::CodeCorrect(donnees != nullptr, "2405063");
    donneesGrandeur = donnees;
    schema = s;
    EditFieldNotation->setText(QString::fromStdString(donnees->notation));
    // setText emits no textChanged when the text stays the same, as with an empty notation in a
    // new dialog, so the handler is called directly.
    EditFieldNotation_TextChange();
    EditFieldNotation2->setText(QString::fromStdString(donnees->notation));
    EditFieldUnite->setText(QString::fromStdString(donnees->unite));
    canvasEditeurFormule->InsererTexte(donnees->texteFormule);
}

void DialogueEditionGrandeur::EditFieldNotation_TextChange() {
    const QString t = EditFieldNotation->text();
    if (!t.isEmpty()) StaticTextNotationNonDefinie->hide();
    StaticTextFormule->setText(t.isEmpty() ? "Formula" : "Formula of ");
    EditFieldNotation2->setVisible(!t.isEmpty());
    EditFieldNotation2->setText(t);
}

// Starting a running timer restarts its full period, so a second refusal also prolongs a red text
// already on show.
void DialogueEditionGrandeur::Refus(QLabel* texte) {
    platform::Beep();
    texte->show();
    TimerErreur->start();
}

void DialogueEditionGrandeur::PushButtonOK_Action() {
    // No record before Initialisation or after Fermer, when the dialog may still exist until its
    // deferred deletion.
    if (donneesGrandeur == nullptr) return;
    // The checks stop at the first failure, so one click reports one problem.
    if (EditFieldNotation->text().isEmpty()) {
        Refus(StaticTextNotationNonDefinie);
        return;
    }
    if (FormuleVide()) {
        Refus(StaticTextFormuleNonDefinie);
        return;
    }
    // A formula larger than the editor allows is said, never dropped silently.
    if (!canvasEditeurFormule->FormuleDeDimensionsAcceptables()) {
        // Both texts start at the same place under the editor, so the lasting message has to go
        // before the timed one shows.
        CacherDefautTexte();
        Refus(StaticTextFormuleTropLongue);
        return;
    }
    // What is stored is what the editor shows, well formed: a formula whose text would
    // read back as another, that holds an "=" or a bracket without its partner, or a
    // number that takes in a notation, is refused, with what to mend under the editor
    // until it is mended.
    const CEditeurFormule2D::DefautTexte defaut = DefautDeLaFormule();
    if (defaut.Existe()) {
        platform::Beep();
        // Marks the message as a defect of the formula, so that
        // canvasEditeurFormule_FormuleModifiee checks the formula again at each change instead of
        // comparing texts.
        messageDeCopie = false;
        MontrerDefautTexte(defaut.cause, defaut.conseil);
        return;
    }
    // The record is first written here; a refused OK leaves it untouched.
    CDonneesGrandeur& d = *donneesGrandeur;
    const std::string notation = EditFieldNotation->text().toStdString();
    // Each flag compares old and new text, so it has to be set before the assignment that
    // overwrites the old one. Retyping the same text leaves it false.
    d.notationModifiee = d.notation != notation;
    d.notation = notation;
    const std::string formule = canvasEditeurFormule->TexteFormule();
    d.texteFormuleModifie = d.texteFormule != formule;
    d.texteFormule = formule;
    const std::string unite = EditFieldUnite->text().toStdString();
    d.uniteModifee = d.unite != unite;
    d.unite = unite;
    // Built from the notation just stored, hence after the assignments.
    d.elementFormule2D = canvasEditeurFormule->ElementDefinition2D(d.notation, formule);
    Fermer();
}

// The texts were never written, so clearing the three flags is enough to report no change.
void DialogueEditionGrandeur::PushButtonAnnuler_Action() {
    if (donneesGrandeur) {
        donneesGrandeur->notationModifiee = false;
        donneesGrandeur->texteFormuleModifie = false;
        donneesGrandeur->uniteModifee = false;
    }
    Fermer();
}

// Escape reaches a QDialog through reject; routing it here gives it the same clean-up as Cancel.
void DialogueEditionGrandeur::reject() { PushButtonAnnuler_Action(); }

void DialogueEditionGrandeur::Fermer() {
    TimerErreur->stop();
    donneesGrandeur = nullptr;
    // Released before done, so that code run by the dialog's closing signals gets a new dialog
    // from Instance.
    if (instance == this) instance = nullptr;
    // Cancel ends with Accepted too: the result code does not tell the two apart, the record's
    // flags do.
    done(QDialog::Accepted);
    // Deferred because the call usually comes from a signal of a child button, which must not be
    // destroyed while it is still emitting.
    deleteLater();
}

void DialogueEditionGrandeur::canvasEditeurFormule_AjustementScrollBars(int32_t w, int32_t h) {
    const int largeur = canvasEditeurFormule->width(), hauteur = canvasEditeurFormule->height();
    ScrollBarFormuleH->setVisible(largeur < w);
    // The maximum is the part that does not fit: a formula 500 wide in an editor of 310 scrolls
    // from 0 to 190. When it fits, the maximum 0 makes Qt bring the value back to 0, which also
    // scrolls the image back.
    ScrollBarFormuleH->setMaximum(largeur < w ? w - largeur : 0);
    ScrollBarFormuleV->setVisible(hauteur < h);
    ScrollBarFormuleV->setMaximum(hauteur < h ? h - hauteur : 0);
}

void DialogueEditionGrandeur::canvasEditeurFormule_FormuleTropLongue() { platform::Beep(); }

bool DialogueEditionGrandeur::FormuleVide() const {
    // Blanks alone define nothing.
    return canvasEditeurFormule->FormuleVide() ||
           canvasEditeurFormule->TexteFormule().find_first_not_of(' ') == std::string::npos;
}

CEditeurFormule2D::DefautTexte DialogueEditionGrandeur::DefautDeLaFormule() const {
    // The first defect found is the one reported; later checks run only when the earlier ones find
    // nothing, and the last one needs a schema.
    CEditeurFormule2D::DefautTexte d = canvasEditeurFormule->DefautTexteFormule();
    if (!d.Existe()) d = canvasEditeurFormule->DefautFormeFormule(false);
    if (!d.Existe() && schema) {
        const CSchema& s = *schema;
        d = canvasEditeurFormule->DefautNombreAvantNotation(
            [&s](const std::string& n) { return s.ContientLaNotation(n); });
    }
    return d;
}

void DialogueEditionGrandeur::MontrerDefautTexte(const std::string& cause, const std::string& conseil) {
    // Under the editor, the cause and how to mend it; the other red texts of that line
    // give way to it.
    StaticTextFormuleTropLongue->hide();
    const std::string texte = conseil.empty() ? cause : cause + "\n" + conseil;
    StaticTextFormuleIllisible->setText(QString::fromStdString(texte));
    // Shown before the height is adjusted, since a hidden label counts for 0 there.
    StaticTextFormuleIllisible->show();
    AjusterPlaceDuMessage();
}

void DialogueEditionGrandeur::CacherDefautTexte() {
    if (StaticTextFormuleIllisible->isHidden()) return;
    StaticTextFormuleIllisible->hide();
    AjusterPlaceDuMessage();
}

void DialogueEditionGrandeur::canvasEditeurFormule_FormuleNonCopiee(const std::string& cause,
                                                                    const std::string& conseil) {
    // The editor has beeped.
    messageDeCopie = true;
    // Kept to recognise a real change of the formula when the editor next reports one.
    texteAuMessage = canvasEditeurFormule->TexteFormule();
    MontrerDefautTexte(std::string(CCanvasEditeurFormule2D::kRienCopie) + " " + cause, conseil);
}

void DialogueEditionGrandeur::canvasEditeurFormule_FormuleCopiee() {
    // A defect reported by OK is not settled by a successful copy, so it stays.
    if (messageDeCopie) CacherDefautTexte();
}

void DialogueEditionGrandeur::canvasEditeurFormule_FormuleModifiee() {
    // Each red text goes once its cause has ended.
    if (!FormuleVide()) StaticTextFormuleNonDefinie->hide();
    if (canvasEditeurFormule->FormuleDeDimensionsAcceptables()) StaticTextFormuleTropLongue->hide();
    // While no message is shown, typing is not checked for defects; the checks follow the changes
    // only after a refused OK.
    if (StaticTextFormuleIllisible->isHidden()) return;
    if (messageDeCopie) {
        // A refused copy is said until the formula changes or a copy succeeds.
        if (canvasEditeurFormule->TexteFormule() != texteAuMessage) CacherDefautTexte();
        return;
    }
    const CEditeurFormule2D::DefautTexte d = DefautDeLaFormule();
    // Mending one defect may uncover another, whose message then replaces the first.
    if (d.Existe()) MontrerDefautTexte(d.cause, d.conseil);
    else CacherDefautTexte();
}

void DialogueEditionGrandeur::ScrollBarFormule_ValueChanged() {
    canvasEditeurFormule->ScrollImage(ScrollBarFormuleH->value(), ScrollBarFormuleV->value());
}

void DialogueEditionGrandeur::TimerErreur_Action() {
    // The message under the editor is left out, as it does not expire with time.
    StaticTextNotationNonDefinie->hide();
    StaticTextFormuleNonDefinie->hide();
    StaticTextFormuleTropLongue->hide();
    // A QTimer repeats by default; stopping it makes each refusal expire once.
    TimerErreur->stop();
}
