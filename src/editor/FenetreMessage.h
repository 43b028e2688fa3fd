#pragma once
// A small message window of its own: the message view and an OK button. It is not
// modal and closes itself 15 seconds after it was made. It stands over the window it
// speaks for, as the program's dialogs do.
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ConteneurMessagesIndependant;
class QPushButton;

class FenetreMessage : public QWidget {
public:
    // `fenetre`: the window the message is about (the circuit window), or nullptr for the
    // active window.
    explicit FenetreMessage(QWidget* fenetre = nullptr);
    ConteneurMessagesIndependant* afficheurMessage = nullptr;
    QPushButton* PushButtonOK = nullptr;
    QTimer* TimerFermeture = nullptr;
    // Windows open now (for the tests and the application's quit).
    static int NombreOuvertes();
    // The step between two staggered message windows.
    static constexpr int kPasDecalage = 22;
    // Centred over its window (over the screen's free area when there is none), each
    // window opened while others are open a step lower and further right than the last
    // of them, back over the centre when it would leave the free area. Done when the
    // window is made and again once the message has given it its height.
    void Placer();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> fenetreDuMessage;
    static int ouvertes;
};
