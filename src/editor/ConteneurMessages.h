#pragma once
// The message panel at the bottom of the circuit window's second column: an icon
// (information or caution, which may blink) in its title band, beside its close box,
// and the message text below; the panel asks its window for the height the text
// needs.
#include <QTimer>

#include <string>

#include "core/CPilote.h"
#include "editor/CConteneurInstrument.h"

class CChampTexte;

class ConteneurMessages : public CConteneurInstrument {
public:
    explicit ConteneurMessages(QWidget* parent = nullptr);
    // True when shown; false when the panel is not placed in a window or cannot grow.
    bool AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant);
    int HauteurMinimum() const override;
    void Reset() override;
    void TimerIcone_Action();

    CChampTexte* champMessage = nullptr;
    QTimer* TimerIcone = nullptr;
    // 0 none, 1 information, 2 caution: the icon drawn now.
    int iconeMessage = 0;
    int saveIcone = 0;
    int nbTopTimer = 0;

protected:
    void DessinerConteneur(QPainter& g) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
