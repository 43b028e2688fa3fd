#pragma once
// The help window: one document view in documentation mode (read-only, no selection)
// filling the window, under the application's menu bar, where Print prints the help and
// the application's items (the circuit document's File and Circuit items, reports,
// preferences, help) work as elsewhere; the editing items stay disabled. It fits itself
// to a whole page within the screen and shows the page of a named topic. It shows no
// modified mark and closes without a question.
#include <QMainWindow>

#include <memory>
#include <string>

#include "documents/qt/FenetreDoc2D.h"

class CDocument2D;
class ConteneurDoc2D;
class QAction;

class FenetreDocumentation : public QMainWindow, public FenetreDoc2D {
public:
    FenetreDocumentation();
    ~FenetreDocumentation() override;

    ConteneurDoc2D* Conteneur() const { return conteneur; }
    QAction* Item(const char* nom) const;

    void DimensionsLimitesConteneurDocModifiees() override;
    // The help shows no modified state.
    void DonneesModifiees(bool) {}
    // Width and height fitted to a whole page with its outline, within the main
    // screen's available area less 50 pixels each way.
    void AjustementDimensions();
    void AjustementDimensions(int largeurDisponible, int hauteurDisponible);
    // Shows the page of the outline title bearing the topic (case ignored); a topic
    // that names no title leaves the page shown.
    void AfficherLaRubrique(const std::string& rubrique);
    void Event_EnableMenuItems();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int HauteurBarre() const;

    ConteneurDoc2D* conteneur = nullptr;
};
