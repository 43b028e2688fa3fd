#include "editor/CChampTexte.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

CChampTexte::CChampTexte(QWidget* parent) : QTextEdit(parent) { Event_Open(); }

void CChampTexte::Event_Open() {
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    SetTailleTexte(12);
}

void CChampTexte::SetTailleTexte(int s) {
    taille = s;
    QFont f = font();
    f.setPixelSize(s);
    setFont(f);
}

int CChampTexte::HauteurTexte() const {
    if (toPlainText().isEmpty()) return 0;
    const int pas = taille / 3;
    QTextDocument* doc = document();
    doc->setTextWidth(width());
    // The top of the last line as the field lays the text out.
    QTextBlock bloc = doc->lastBlock();
    QTextLayout* mise = bloc.layout();
    if (mise == nullptr || mise->lineCount() == 0) return taille + 2 * pas;
    const QRectF cadreBloc = doc->documentLayout()->blockBoundingRect(bloc);
    const QTextLine derniere = mise->lineAt(mise->lineCount() - 1);
    const int haut = static_cast<int>(cadreBloc.top() + derniere.y());
    if (haut <= 0) return taille + 2 * pas;   // one line
    // The pixel row just above the last line, then one step and the text size.
    return (haut - 1) + pas + taille;
}
