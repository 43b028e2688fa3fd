#pragma once
// The message view of a message window: an icon and the text, which resizes the
// window that holds it to the height of the text.
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <string>

#include "core/CPilote.h"

class CChampTexte;

class ConteneurMessagesIndependant : public QWidget {
public:
    explicit ConteneurMessagesIndependant(QWidget* parent = nullptr);
    void Afficher(const std::string& texte, TypeMessage type, bool clignotant);
    int HauteurMinimum() const { return 60; }
    // The icon's area (its canvas, in the view) and the icons' size; the icon is drawn
    // centred in the area.
    static constexpr QRect kCanvasIcone{6, 4, 50, 20};
    static constexpr int kTailleIcone = 20;
    void TimerIcone_Action();

    CChampTexte* ChampMessage = nullptr;
    QTimer* TimerIcone = nullptr;
    int iconeMessage = 0;
    int saveIcone = 0;
    int nbTopTimer = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};
