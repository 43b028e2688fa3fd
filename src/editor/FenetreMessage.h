#pragma once
// A small message window of its own: the message view and an OK button. It is not
// modal and closes itself 15 seconds after it was made.
#include <QTimer>
#include <QWidget>

class ConteneurMessagesIndependant;
class QPushButton;

class FenetreMessage : public QWidget {
public:
    FenetreMessage();
    ConteneurMessagesIndependant* afficheurMessage = nullptr;
    QPushButton* PushButtonOK = nullptr;
    QTimer* TimerFermeture = nullptr;
    // Windows open now (for the tests and the application's quit).
    static int NombreOuvertes();
    // The step between two staggered message windows.
    static constexpr int kPasDecalage = 22;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Placer();
    static int ouvertes;
};
