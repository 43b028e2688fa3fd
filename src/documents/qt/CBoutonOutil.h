#pragma once
// The small square picture button of the panels' tool bars: it draws one of two
// pictures by its state, with a rounded frame while hovered or on when asked, and
// behaves as a push button (0), a toggle (1) or a radio button (2). `Action` runs
// when a click completes inside it.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class CBoutonOutil : public QWidget {
public:
    enum Comportement : int32_t { kPoussoir = 0, kBascule = 1, kRadio = 2 };

    explicit CBoutonOutil(QWidget* parent = nullptr);

    bool value() const { return valeurP; }
    // Stores the state and repaints, also when it does not change; raises no Action.
    void SetValue(bool v);
    // For a disabled radio button: enabled again and off. Nothing for the others.
    void Reset();
    bool SourisDansBouton(int32_t x, int32_t y) const;

    // Set by the host before the button is first shown.
    int32_t comportement = kPoussoir;
    bool transparenceImages = true;
    bool encadreQuandSurvole = false;
    bool encadreQuandTrue = false;
    QImage imageFalse;
    QImage imageTrue;

    // A completed click.
    std::function<void()> Action;

    bool ClicEnCours() const { return clicEnCours; }
    bool Survole() const { return boutonSurvole; }
    // The prepared pictures, for the tests (null before the button opened).
    const QImage& ImageF() const { return imageF; }
    const QImage& ImageT() const { return imageT; }

    // A copy of the picture with every colour channel v made v * (1 - |facteur|)
    // (the factor capped at 1); 255 stays 255 in a transparent picture.
    static QImage ImageFoncee(const QImage& image, double facteur, bool transparente);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void Event_Open();
    bool Event_MouseDown();
    void Event_MouseUp(int32_t x, int32_t y);

    bool valeurP = false;
    bool ouvert = false;
    QImage imageF, imageT;
    bool clicEnCours = false;
    bool boutonSurvole = false;
};
