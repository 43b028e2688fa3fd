// The picture button through real mouse events: push, toggle and radio behaviours
// released inside and outside, a press whose release was lost, the frame while
// hovered or on (never while disabled or pressed), the darkened on-picture and Reset.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "documents/qt/CBoutonOutil.h"

namespace {

struct Bouton {
    explicit Bouton(int32_t comportement, bool survole = false, bool quandTrue = false) {
        b = std::make_unique<CBoutonOutil>();
        b->comportement = comportement;
        b->encadreQuandSurvole = survole;
        b->encadreQuandTrue = quandTrue;
        QImage i(30, 30, QImage::Format_ARGB32);
        i.fill(QColor(200, 100, 50));
        b->imageFalse = i;
        b->resize(30, 30);
        b->Action = [this] { ++actions; };
        b->show();
        QApplication::processEvents();
    }
    void Presser() { QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(10, 10)); }
    // A release at (x, y) of the button (outside: beyond its size).
    void Relacher(int x = 10, int y = 10) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, y), b->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b.get(), &e);
    }
    std::unique_ptr<CBoutonOutil> b;
    int actions = 0;
};

TEST(CBoutonOutil, PushButtonActsOnReleaseInsideOnly) {
    Bouton p(CBoutonOutil::kPoussoir);
    p.Presser();
    EXPECT_TRUE(p.b->value());
    EXPECT_TRUE(p.b->ClicEnCours());
    p.Relacher();
    EXPECT_FALSE(p.b->value());
    EXPECT_FALSE(p.b->ClicEnCours());
    EXPECT_EQ(p.actions, 1);
    p.Presser();
    p.Relacher(40, 10);
    EXPECT_FALSE(p.b->value());
    EXPECT_EQ(p.actions, 1);
    // A real click.
    QTest::mouseClick(p.b.get(), Qt::LeftButton);
    EXPECT_EQ(p.actions, 2);
}

TEST(CBoutonOutil, PressAfterALostReleaseStartsOver) {
    Bouton p(CBoutonOutil::kPoussoir);
    p.Presser();
    // The release never comes (a pop-up took the mouse): the next press is a new click.
    EXPECT_NO_THROW(p.Presser());
    EXPECT_TRUE(p.b->value());
    EXPECT_TRUE(p.b->ClicEnCours());
    p.Relacher();
    EXPECT_FALSE(p.b->value());
    EXPECT_EQ(p.actions, 1);
    // A release that no press took changes nothing.
    EXPECT_NO_THROW(p.Relacher());
    EXPECT_FALSE(p.b->value());
    EXPECT_EQ(p.actions, 1);
    // A radio button whose release was lost stays on; its next press, refused, ends
    // the click, so that its frame shows again.
    Bouton r(CBoutonOutil::kRadio, false, true);
    r.Presser();
    EXPECT_TRUE(r.b->ClicEnCours());
    r.Presser();
    EXPECT_TRUE(r.b->value());
    EXPECT_FALSE(r.b->ClicEnCours());
    EXPECT_EQ(r.actions, 0);
}

TEST(CBoutonOutil, ToggleAndRadio) {
    struct Cas {
        int32_t comportement;
        bool avant, dedans;
        bool apres;
        int actions;
    };
    const Cas cas[] = {
        {CBoutonOutil::kBascule, false, true, true, 1},  {CBoutonOutil::kBascule, true, true, false, 1},
        {CBoutonOutil::kBascule, false, false, false, 0}, {CBoutonOutil::kBascule, true, false, true, 0},
        {CBoutonOutil::kRadio, false, true, true, 1},    {CBoutonOutil::kRadio, false, false, false, 0},
    };
    for (const Cas& k : cas) {
        Bouton p(k.comportement);
        p.b->SetValue(k.avant);
        p.Presser();
        EXPECT_EQ(p.b->value(), !k.avant);
        p.Relacher(k.dedans ? 10 : -5, 10);
        EXPECT_EQ(p.b->value(), k.apres) << k.comportement << k.avant << k.dedans;
        EXPECT_EQ(p.actions, k.actions) << k.comportement << k.avant << k.dedans;
    }
    // A radio button already on ignores the click entirely.
    Bouton r(CBoutonOutil::kRadio);
    r.b->SetValue(true);
    QTest::mouseClick(r.b.get(), Qt::LeftButton);
    EXPECT_TRUE(r.b->value());
    EXPECT_FALSE(r.b->ClicEnCours());
    EXPECT_EQ(r.actions, 0);
}

TEST(CBoutonOutil, FrameWhenHoveredOrOnButNotDisabledOrPressed) {
    auto cadre = [](CBoutonOutil& b) {
        const QImage g = b.grab().toImage();
        // The light outline's left edge, in the middle of the height.
        return QColor(g.pixel(0, 15)) == QColor(0xCC, 0xCC, 0xCC);
    };
    Bouton p(CBoutonOutil::kBascule, true, true);
    QEvent entree(QEvent::Enter);
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(p.b.get(), &sortie);   // wherever the pointer started
    EXPECT_FALSE(cadre(*p.b));
    QApplication::sendEvent(p.b.get(), &entree);
    EXPECT_TRUE(p.b->Survole());
    EXPECT_TRUE(cadre(*p.b));
    p.Presser();   // on, but the click is in progress
    EXPECT_FALSE(cadre(*p.b));
    p.Relacher();
    EXPECT_TRUE(cadre(*p.b));
    QApplication::sendEvent(p.b.get(), &sortie);
    EXPECT_FALSE(p.b->Survole());
    EXPECT_TRUE(cadre(*p.b));   // still on
    p.b->setEnabled(false);
    EXPECT_FALSE(cadre(*p.b));
    Bouton q(CBoutonOutil::kPoussoir, false, false);
    QApplication::sendEvent(q.b.get(), &entree);
    EXPECT_FALSE(cadre(*q.b));
}

TEST(CBoutonOutil, OnPictureIsTheOffPictureDarkened) {
    std::mt19937 alea(17);
    QImage i(30, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            i.setPixel(x, y, qRgba(static_cast<int>(alea() % 256), static_cast<int>(alea() % 256),
                                   x < 3 ? 255 : static_cast<int>(alea() % 256), 255));
    for (bool transparente : {true, false}) {
        const QImage f = CBoutonOutil::ImageFoncee(i, 0.2, transparente);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const QRgb a = i.pixel(x, y), b = f.pixel(x, y);
                auto attendu = [&](int v) { return transparente && v == 255 ? 255 : static_cast<int>(v * 0.8); };
                ASSERT_EQ(qRed(b), attendu(qRed(a)));
                ASSERT_EQ(qGreen(b), attendu(qGreen(a)));
                ASSERT_EQ(qBlue(b), attendu(qBlue(a)));
            }
    }
    EXPECT_EQ(qRed(CBoutonOutil::ImageFoncee(i, -3.0, false).pixel(5, 5)), 0);   // factor capped at 1
    EXPECT_TRUE(CBoutonOutil::ImageFoncee(QImage(), 0.2, true).isNull());
    // A shown button prepares both pictures at its size; on, it draws the dark one.
    Bouton p(CBoutonOutil::kBascule);
    ASSERT_EQ(p.b->ImageT().size(), QSize(30, 30));
    EXPECT_EQ(QColor(p.b->ImageT().pixel(12, 12)), QColor(160, 80, 40));
    p.b->SetValue(true);
    EXPECT_EQ(QColor(p.b->grab().toImage().pixel(12, 12)), QColor(160, 80, 40));
    p.b->SetValue(false);
    EXPECT_EQ(QColor(p.b->grab().toImage().pixel(12, 12)), QColor(200, 100, 50));
}

TEST(CBoutonOutil, ResetEnablesAndClearsADisabledRadioOnly) {
    Bouton r(CBoutonOutil::kRadio);
    r.b->SetValue(true);
    r.b->Reset();
    EXPECT_TRUE(r.b->value());   // enabled: nothing
    r.b->setEnabled(false);
    r.b->Reset();
    EXPECT_TRUE(r.b->isEnabled());
    EXPECT_FALSE(r.b->value());
    Bouton t(CBoutonOutil::kBascule);
    t.b->SetValue(true);
    t.b->setEnabled(false);
    t.b->Reset();
    EXPECT_FALSE(t.b->isEnabled());
    EXPECT_TRUE(t.b->value());
}

} // namespace
