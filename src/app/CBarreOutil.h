#pragma once
// Base of a panel-style toolbar: a container bound once to a document controller, to
// which it hands numbered command codes, drawn as a light grey plate with a bevelled
// border (lighter on the top and left, darker on the bottom and right).
#include <QWidget>

#include <cstdint>

class CPilote;
class QPainter;

class CBarreOutil : public QWidget {
public:
    explicit CBarreOutil(QWidget* parent = nullptr);

    // Binds the toolbar to its controller, once: a later call changes nothing. The first
    // controller must exist.
    virtual void SetPilote(CPilote* p);
    CPilote* Pilote() const { return pilote; }
    // Hands the code to the controller's numbered commands.
    virtual void ExecuterCommande(int32_t code);

protected:
    virtual void Event_Paint(QPainter& g);
    // Fills (x1, y1)-(x2, y2) with #F0F0F0 and draws the eight bevel lines on it.
    virtual void DessinerFond(QPainter& g, int x1, int y1, int x2, int y2);
    void paintEvent(QPaintEvent* e) override;

private:
    CPilote* pilote = nullptr;
};
