#pragma once
// The About window: the program's picture, its description, its version, the credit
// line, the release date and two links (the support mail address and the web site),
// which open with the system and then show in the visited colour; OK closes it.
#include <QDialog>

#include <string>

class QLabel;

class FenetreAProposDeZandrup : public QDialog {
    Q_OBJECT
public:
    // The maker's addresses, fixed in the program.
    static const std::string kAdresseSupport;
    static const std::string kSiteWeb;
    // The link colours: unvisited, visited.
    static constexpr unsigned kCouleurLien = 0x0F0FFF;
    static constexpr unsigned kCouleurLienVisite = 0xFF00FF;

    explicit FenetreAProposDeZandrup(QWidget* parent = nullptr);

    // A press on a link: the system opens it, the link takes the visited colour. False:
    // the press is not followed.
    bool StaticTextSupport_MouseDown(int x, int y);
    bool StaticTextSiteFerolin_MouseDown(int x, int y);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static void Colorer(QLabel* lien, unsigned rgb);

    QLabel* StaticTextSupport = nullptr;
    QLabel* StaticTextSiteFerolin = nullptr;
};
