#pragma once
// The square picture button of tool palettes and panel toolbars. It stands for a tool
// (`numeroOutil`), behaves as a push (0), toggle (1) or sticky (2) button, shows a grey
// rounded outline while pressed or hovered, and raises `Action` after a completed
// click, by the mouse or by `Clic`. Its picture is prepared once, by `SetImage`: the
// picture given, scaled into the button with white made transparent, or the tool
// number written in grey when there is none. A picture given by `SetImageDifferee` is
// drawn and prepared only when the button is first painted or its picture asked for.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class CBoutonPalette : public QWidget {
public:
    explicit CBoutonPalette(QWidget* parent = nullptr);

    // ---- set by the owner before the button opens
    int32_t numeroOutil = 0;
    // 0 push, 1 toggle, 2 sticky (stays pressed until the program releases it).
    int32_t comportement = 0;
    // The picture adopted when the button opens; null for none.
    QPixmap imageInitiale;
    // When set (and `imageInitiale` null), gives the picture adopted when the button opens,
    // called only when the button is first painted or `ImageBouton` is asked for.
    std::function<QPixmap()> imageInitialeDifferee;
    // Read by the owning palette, not by the button.
    bool estUnOutilBloc = false;
    std::string blocClassID;

    // Raised after a completed click (mouse release inside, or `Clic`).
    std::function<void()> Action;

    // Fixes the size at 27 × 27 and prepares `imageInitiale`, then drops it. Runs once;
    // a button shown before its owner opened it opens then.
    void Event_Open();
    // Prepares the picture drawn from `picture`, or from the tool number when it is null.
    void SetImage(const QPixmap& picture);
    // The same with the picture the function gives, called when the button is first
    // painted or `ImageBouton` is asked for; until then the button keeps no picture.
    void SetImageDifferee(std::function<QPixmap()> source);
    // Releases a pressed button.
    void Reset();
    // A click by program: the behaviour's change of state, then `Action`.
    void Clic();
    bool Value() const { return enfonce; }
    bool Survole() const { return survole; }
    // The prepared picture ((Width − 2) × (Height − 2), white transparent); null before
    // `SetImage` (a picture waiting from `SetImageDifferee` is prepared first).
    const QImage& ImageBouton();

    // The mouse, in button coordinates. A False answer ignores the press: no release follows.
    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseEnter();
    void Event_MouseExit();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // Prepares the waiting picture, if any.
    void PreparerImageDifferee();

    QImage imageBouton;
    std::function<QPixmap()> imageDifferee;
    bool enfonce = false;
    bool survole = false;
    bool ouvert = false;
    // The press was taken: its release is the button's.
    bool relachementAttendu = false;
};
