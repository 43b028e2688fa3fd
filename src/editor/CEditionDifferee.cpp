#include "editor/CEditionDifferee.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/GardeBoiteAOutils.h"

CEditionDifferee::CEditionDifferee(QAbstractItemView& v, std::function<bool(const QModelIndex&)> ouvrir)
    : QObject(&v), vue(v), ouvrirEditeur(std::move(ouvrir)) {
    minuterie.setSingleShot(true);
    QObject::connect(&minuterie, &QTimer::timeout, this, [this] {
        // Opened whole when the memory is short (the toolkit is not exception-safe).
        platform::GardeBoiteAOutils garde;
        Ouvrir();
    });
    vue.installEventFilter(this);
}

void CEditionDifferee::Demarrer(const QModelIndex& c) {
    cellule = c;
    minuterie.start(QApplication::doubleClickInterval());
}

void CEditionDifferee::Abandonner() {
    minuterie.stop();
    cellule = QPersistentModelIndex();
}

bool CEditionDifferee::Ouvrir() {
    const QModelIndex c = cellule;
    Abandonner();
    // A cell gone with a rebuild of the rows is not edited.
    return c.isValid() && ouvrirEditeur(c);
}

bool CEditionDifferee::ToucheSansFrappe(int touche) {
    switch (touche) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case 0:
    case Qt::Key_unknown:
        return true;
    default:
        break;
    }
    // Compose, the input methods' keys (Kanji, Hangul, candidates …) and the dead keys.
    return (touche >= Qt::Key_Multi_key && touche <= Qt::Key_Hangul_Special) ||
           (touche >= Qt::Key_Dead_Grave && touche <= Qt::Key_Dead_Longsolidusoverlay);
}

bool CEditionDifferee::ToucheQuiTape(const QKeyEvent& e) {
    const QString texte = e.text();
    if (texte.isEmpty()) return false;
    const QChar c = texte.at(0);
    // Formatting characters (joiners, direction marks), typed with Ctrl+Shift somewhere.
    if (c.category() == QChar::Other_Format) return true;
    // Ctrl or Alt alone, or Meta, with a key is a command; Ctrl and Alt together are AltGr
    // on the systems that report it so.
    const Qt::KeyboardModifiers m = e.modifiers();
    const bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
    if ((m & Qt::MetaModifier) || ctrl != alt) return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && texte.size() > 1 && texte.at(1).isLowSurrogate());
}

bool CEditionDifferee::OuvrirAvec(QEvent& e) {
    if (!Ouvrir()) return false;
    // The editor has the keyboard now: the event is its first text.
    QWidget* editeur = QApplication::focusWidget();
    if (editeur == nullptr || editeur == &vue || !vue.viewport()->isAncestorOf(editeur)) return false;
    QApplication::sendEvent(editeur, &e);
    return true;
}

bool CEditionDifferee::Touche(QKeyEvent& e) {
    if (ToucheQuiTape(e)) return OuvrirAvec(e);
    if (ToucheSansFrappe(e.key())) return false;
    Abandonner();
    return false;
}

bool CEditionDifferee::Saisie(QInputMethodEvent& e) {
    // An event that neither composes nor commits anything (attributes only) changes nothing.
    if (e.commitString().isEmpty() && e.preeditString().isEmpty()) return false;
    return OuvrirAvec(e);
}

bool CEditionDifferee::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != &vue || !EnAttente()) return QObject::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::ShortcutOverride: {
        // Before any shortcut of the window: a key that types is the editor's, as in any
        // line editor; another key that does something gives the edit up.
        auto& e = static_cast<QKeyEvent&>(*evenement);
        if (ToucheQuiTape(e)) e.accept();
        else if (!ToucheSansFrappe(e.key())) Abandonner();
        return false;
    }
    case QEvent::KeyPress:
        return Touche(static_cast<QKeyEvent&>(*evenement));
    case QEvent::InputMethod:
        return Saisie(static_cast<QInputMethodEvent&>(*evenement));
    default:
        return QObject::eventFilter(objet, evenement);
    }
}
