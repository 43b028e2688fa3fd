#pragma once
// The message panel at the bottom of the circuit window's second column: an icon
// (information or caution, which may blink) and the message text; the panel asks its
// window for the height the text needs.
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "core/CPilote.h"

class CChampTexte;

class ConteneurMessages : public QWidget {
public:
    explicit ConteneurMessages(QWidget* parent = nullptr);
    // True when shown; false when the panel is not placed in a window or cannot grow.
    bool AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant);
    int HauteurMinimum() const;
    void Reset();
    void TimerIcone_Action();

    // The window's layout: changes the panel's height by the difference and answers
    // whether it could. Unset while the panel is not placed in a window.
    std::function<bool(int difference)> ajustementHauteur;

    CChampTexte* champMessage = nullptr;
    QTimer* TimerIcone = nullptr;
    // 0 none, 1 information, 2 caution: the icon drawn now.
    int iconeMessage = 0;
    int saveIcone = 0;
    int nbTopTimer = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};
